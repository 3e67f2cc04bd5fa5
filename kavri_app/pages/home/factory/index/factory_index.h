#pragma once
// "/factory": the factory's entrance. The red header with the name, the favourites, orders and
// history shortcuts and the search opener; under it the category tiles in the server's order
// and the "热门定制" and "新品尝鲜" showcases, all from one WKSHOME answer, pulled down to reload.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/factory_home_data_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace kavri {

class RefreshController;
class VirtualListView;

// A category tile's look: the name shown, its picture and the two colours of its gradient.
struct FactoryCategory {
    QString name;
    QString image;
    QColor topColor;
    QColor bottomColor;
};

class FactoryIndexState {
public:
    // The fixed looks by the name the server lists; every other name gets "更多".
    static FactoryCategory categoryFor(const QString& serverName);
};

class FactoryIndexController final : public Controller {
    Q_OBJECT
public:
    FactoryIndexController();
    ~FactoryIndexController() override;
    void onInit() override;

    QCoro::Task<void> getData();
    const std::optional<FactoryHomeDataEntity>& homeData() const { return _homeData; }
    RefreshController* refreshController() const { return _refresh; }
    static FactoryIndexController* to();

private:
    std::optional<FactoryHomeDataEntity> _homeData;
    RefreshController* _refresh;
    int _loads = 0; // an older load's answer never overwrites a newer one
};

class FactoryIndexPage final : public QWidget {
    Q_OBJECT
public:
    explicit FactoryIndexPage(FactoryIndexController* controller, QWidget* parent = nullptr);
    VirtualListView* body() const { return _body; }

private:
    QPointer<FactoryIndexController> _c;
    VirtualListView* _body = nullptr;
};

} // namespace kavri
