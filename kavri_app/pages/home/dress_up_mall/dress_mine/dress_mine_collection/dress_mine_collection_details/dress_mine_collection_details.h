#pragma once
// A collection's detail ("/dress_mine/collection/details?tag=&id="): the decorations it holds,
// one previewed large, and "立即装扮", which wears the collection (USEDSKIN, "收藏集"). Each copy
// of the page has its own controller under the route's tag (the collection's id and title).
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/dress_collection_detail_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace kavri {

// The name shown under a decoration of a collection, by its kind.
QString kitSubKindName(const QString& kind);

class DressMineCollectionDetailsLogic final : public Controller {
    Q_OBJECT
public:
    explicit DressMineCollectionDetailsLogic(const RouteInfo& route);
    void onInit() override;
    QCoro::Task<void> loadData();
    void setIndex(int index);
    // Wears the collection; nothing is sent while no detail is loaded.
    QCoro::Task<bool> usedSkin();

    const QString& kid() const { return _kid; }
    const std::optional<DressCollectionDetailModel>& detail() const { return _detail; }
    int index() const { return _index; }
    bool busy() const { return _busy; }

private:
    QString _kid;
    std::optional<DressCollectionDetailModel> _detail;
    int _index = 0;
    bool _busy = false;
};

class DressMineCollectionDetailsView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineCollectionDetailsView(DressMineCollectionDetailsLogic* logic,
                                            QWidget* parent = nullptr);
    QPushButton* wearButton() const { return _wear; }

private:
    void rebuild();
    QPointer<DressMineCollectionDetailsLogic> _logic;
    QVBoxLayout* _column;
    QWidget* _bar;
    QLabel* _title;
    QPushButton* _wear;
};

} // namespace kavri
