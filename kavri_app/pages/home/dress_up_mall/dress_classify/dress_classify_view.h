#pragma once
// The category browser: the back control (to the home) and one tab per kind over that kind's
// list: the sorts "推荐", "销量", "最新", the source filter "筛选" and the paged grid. Every
// kind's page stays once built, with its scroll, sort, source and pages.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/models/dress_product_model.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_item_logic.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QHBoxLayout;

namespace kavri {

class DressClassifyLogic;

class DressMallCard;

// One grid cell: the kind's mall card at the cell's width.
class DressMallCell final : public BoundRow<DressProductModel> {
public:
    explicit DressMallCell(dress_kinds::CardPlace place, const QString& kind, QWidget* parent = nullptr);
    void bind(const DressProductModel& product, int index) override;
    DressMallCard* card() const { return _card; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    dress_kinds::CardPlace _place;
    QString _kind;
    DressMallCard* _card = nullptr;
    DressProductModel _product;
};

class DressClassifyItemView final : public QWidget {
    Q_OBJECT
public:
    explicit DressClassifyItemView(QString cate, QWidget* parent = nullptr);
    DressClassifyItemLogic* logic() const { return _logic; }
    QWidget* grid() const { return _grid; }

private:
    void rebuildBar();
    void rebuildFilter();

    QString _cate;
    QPointer<DressClassifyItemLogic> _logic;
    QWidget* _bar = nullptr;
    QWidget* _listArea = nullptr;
    QWidget* _grid = nullptr;
    QWidget* _filter = nullptr;
};

class DressClassifyView final : public QWidget {
    Q_OBJECT
public:
    explicit DressClassifyView(DressClassifyLogic* logic, QWidget* parent = nullptr);
    QStackedWidget* pages() const { return _pages; }
    // The tab page of a kind, built on its first showing.
    DressClassifyItemView* pageOf(int tab);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();

    QPointer<DressClassifyLogic> _logic;
    QWidget* _tabs = nullptr;
    QHBoxLayout* _tabRow = nullptr;
    QStackedWidget* _pages;
    QList<DressClassifyItemView*> _built;
};

} // namespace kavri
