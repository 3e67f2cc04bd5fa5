#pragma once
// "我的收藏集" ("/dress_mine_collection"): the collections the member features, as a carousel
// with its counter, then all the member's collections as a grid; "设置" leads to the two display
// settings pages, which ask this page to reload after their saves (setTop, setAll).
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/dress_mine_kit_model.h"
#include "kavri_app/models/kit.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace kavri {

namespace cards {
class CardPictures;
}

// A collection's small icon: its "Thumbnail", or its "Banner" when that is empty or the image
// host's bare address.
QString kitThumbnail(const Kit& kit);
// The detail route of a collection: its tag is the id followed by the title.
QString kitDetailRoute(const QString& id, const QString& title);
// "NO." and the collection's number.
QString kitNumberText(const Kit& kit);

class DressMineCollectionLogic final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    QCoro::Task<void> loadData();
    void setTopIndex(int position);
    // After the sort page saved: only the list of all collections reloads.
    QCoro::Task<void> setAll();
    // After the featuring page saved: the carousel empties, starts again at 1 and reloads.
    QCoro::Task<void> setTop();

    const std::optional<DressMineKitModel>& kits() const { return _kits; }
    QList<Kit> topKits() const;
    QList<Kit> allKits() const;
    int topIndex() const { return _topIndex; }
    // "  1/3  ".
    QString counterText() const;

private:
    std::optional<DressMineKitModel> _kits;
    int _topIndex = 1;
    quint64 _load = 0;
};

// The featured collections side by side: the current page centred and enlarged, its
// neighbours smaller; no wrap-around, no turning by itself. A tap on a neighbour, a drag or the
// wheel turns; a tap on the current page opens it.
class KitCarousel final : public QWidget {
    Q_OBJECT
public:
    explicit KitCarousel(QList<Kit> kits, QWidget* parent = nullptr);
    int current() const { return _current; }
    void turnTo(int index);
    QSize sizeHint() const override { return {360, 350}; }

signals:
    void turned(int index);
    void opened(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    QRectF pageBox(int offset) const;
    QList<Kit> _kits;
    int _current = 0;
    QPointF _pressAt;
    cards::CardPictures* _pictures;
};

class DressMineCollectionView final : public QWidget {
    Q_OBJECT
public:
    explicit DressMineCollectionView(DressMineCollectionLogic* logic, QWidget* parent = nullptr);
    void openSettings();
    KitCarousel* carousel() const { return _carousel; }
    QLabel* counter() const { return _counter; }

private:
    void rebuildTop();
    void rebuildAll();
    QPointer<DressMineCollectionLogic> _logic;
    QVBoxLayout* _top;
    QVBoxLayout* _all;
    KitCarousel* _carousel = nullptr;
    QLabel* _counter = nullptr;
};

} // namespace kavri
