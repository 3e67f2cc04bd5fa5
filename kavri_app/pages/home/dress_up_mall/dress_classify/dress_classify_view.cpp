/*
 * Draws the category browser: a row of tabs over a stack with one page per kind, and in each page
 * a sort bar, a paged grid and a source panel. Taps on tabs, sorts and sources change only the
 * controllers; their updates come back through follow, which builds the tabs, the bar or the panel
 * anew from the state. Pages start as empty placeholders and are swapped for real ones when their
 * tab is first chosen. A grid cell can be bound repeatedly and keeps its card as long as the
 * card's layout fits the product.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_view.h"

#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_item_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_main_logic.h"
#include "kavri_app/theme/dress_style.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cst = dress_style;

// The chosen look is written into the style sheet at creation, so a change of choice needs a new
// button; rebuildBar makes them all again for that reason.
QPushButton* classifyButton(const QString& text, bool on, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFlat(true);
    b->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;background:transparent;font-size:13px;color:") +
                (on ? cst::red.name() : cst::ink.name()) +
                (on ? QStringLiteral(";font-weight:bold;}") : QStringLiteral(";}"))));
    return b;
}

QPushButton* sourceButton(const QString& text, bool on, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(32);
    b->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;border-radius:4px;font-size:13px;background:") +
                (on ? cst::redPale.name() : cst::cardWhite.name()) + QStringLiteral(";color:") +
                (on ? cst::red.name() : cst::ink.name()) + QStringLiteral(";}")));
    return b;
}

} // namespace

// A null kind makes bind take the kind from each product. An empty string that is not null counts
// as a fixed kind, so callers must pass the right one of the two.
DressMallCell::DressMallCell(dress_kinds::CardPlace place, const QString& kind, QWidget* parent)
    : BoundRow<DressProductModel>(parent), _place(place), _kind(kind) {}

void DressMallCell::bind(const DressProductModel& product, int) {
    _product = product;
    // A search cell's card follows its own item's kind; a kind's grid keeps one card.
    const QString kind = _kind.isNull() ? product.Cate1.value_or(QString()) : _kind;
    const dress_kinds::MallCard wanted = dress_kinds::mallCardFor(_place, kind);
    // The card is replaced only when the product needs another layout; otherwise the same widget
    // takes the new product, which spares building it anew while cells are bound again.
    if (!_card || _card->kind() != wanted) {
        delete _card;
        _card = DressMallCard::create(_place, kind, this);
        // The card leaves taps alone, because in the category grid the item click already opens
        // the product's route.
        _card->setOpensOnTap(false);
        _card->show();
    }
    // A cell that has no width yet lays its card out for 110 pixels; once the cell gets its real
    // width, resizeEvent sets the product again if the card's width differs.
    _card->setProduct(product, width() > 0 ? width() : 110);
    _card->move(0, 0);
}

// The card is in no layout and does not follow the cell by itself. The product kept by bind lets
// it be laid out for the new width without another bind.
void DressMallCell::resizeEvent(QResizeEvent*) {
    if (_card && _card->width() != width()) {
        _card->setProduct(_product, width());
        _card->move(0, 0);
    }
}

DressClassifyItemView::DressClassifyItemView(QString cate, QWidget* parent)
    : QWidget(parent), _cate(std::move(cate)) {
    setObjectName(QStringLiteral("dressClassifyItem"));
    // Each kind has its list under its own kind word (the mall's binding registers them).
    _logic = DressClassifyItemLogic::to(_cate);
    QVBoxLayout* l = blocks::columnOf(this);
    _bar = new QWidget(this);
    _bar->setFixedHeight(40);
    l->addWidget(_bar);
    _listArea = new QWidget(this);
    QVBoxLayout* la = blocks::columnOf(_listArea);
    l->addWidget(_listArea, 1);
    // Without a registered list the page stays an empty bar and an empty area, and grid() returns
    // null.
    if (!_logic)
        return;
    // Must come before the grid is made, since the column count and aspect read below are set
    // here.
    _logic->init(_cate);
    const DressClassifyItemState& s = _logic->state();
    const QString kind = _cate;
    // The row factory may run long after this constructor has returned, so it holds its own copy
    // of the kind.
    RowSpec<DressProductModel> rows{[kind](int) -> BoundRow<DressProductModel>* {
        return new DressMallCell(dress_kinds::CardPlace::Category, kind);
    }};
    GridGeneralOptions<DressProductModel> o;
    // The grid is given no pointer to the list, only this tag, so it must be the same word that
    // found the logic above; otherwise the grid and the bar would work on different lists.
    o.tag = _cate;
    o.onItemClick = [](const DressProductModel& p, int) { navigation().toNamed(DressMallCard::routeOf(p)); };
    _grid = buildRefreshGridGeneral<DressProductModel, DressClassifyItemLogic>(
        GridLayout::fixedColumns(s.crossAxisCount, cst::gridRowGap, cst::gridColumnGap, s.childAspectRatio),
        std::move(rows), std::move(o));
    _grid->setObjectName(QStringLiteral("dressClassifyGrid"));
    la->setContentsMargins(16, 0, 16, 0);
    la->addWidget(_grid);
    // The grid follows the list itself; the bar and the source panel follow the sort and source.
    follow(_logic.data(), this, [this] {
        rebuildBar();
        rebuildFilter();
    });
    rebuildBar();
    rebuildFilter();
}

void DressClassifyItemView::rebuildBar() {
    // This can run while a click on one of these buttons is still being handled, as setSort
    // updates the view, so the old ones are handed to retire and not deleted on the spot.
    for (QWidget* w : _bar->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        blocks::retire(w);
    // A widget takes only one layout at a time, so the old one has to go before rowOf sets the
    // next. Deleting a layout does not delete the widgets it arranged.
    delete _bar->layout();
    QHBoxLayout* h = blocks::rowOf(_bar, 0, QMargins(12, 0, 16, 0));
    const DressClassifyItemState& s = _logic->state();
    const std::pair<const char*, const char*> sorts[] = {{"推荐", "hot"}, {"销量", "sell"}, {"最新", "new"}};
    for (const auto& [label, word] : sorts) {
        QPushButton* b = classifyButton(QString::fromUtf8(label), s.sort == QLatin1String(word), _bar);
        b->setObjectName(QStringLiteral("sort_") + QLatin1String(word));
        b->setFixedWidth(48);
        const QPointer<DressClassifyItemLogic> logic = _logic;
        const QString sort = QLatin1String(word);
        connect(b, &QPushButton::clicked, this, [logic, sort] {
            if (logic)
                logic->setSort(sort);
        });
        h->addWidget(b);
    }
    h->addStretch(1);
    if (!s.isCollection) {
        // The default label doubles as the mark for no source chosen. After "kv" is picked the
        // name is "官方出品", so the button shows that in red; the cancel button must put back exactly
        // "筛选" for it to turn plain again.
        const bool chosen = s.filterName != QStringLiteral("筛选");
        QPushButton* f = classifyButton(
            s.filterName + (s.isFilter ? QStringLiteral(" ▴") : QStringLiteral(" ▾")), chosen, _bar);
        f->setObjectName(QStringLiteral("filterButton"));
        const QPointer<DressClassifyItemLogic> logic = _logic;
        connect(f, &QPushButton::clicked, this, [logic] {
            if (logic)
                logic->setIsFilter();
        });
        h->addWidget(f);
    }
}

// Runs on each update of the list: an open panel is dropped and, while isFilter is set, built
// again so that it marks the current source.
void DressClassifyItemView::rebuildFilter() {
    if (_filter) {
        blocks::retire(_filter);
        _filter = nullptr;
    }
    if (!_logic->state().isFilter)
        return;
    // The panel over the list; the rest of the list area is veiled and takes no taps.
    _filter = new QWidget(_listArea);
    _filter->setObjectName(QStringLiteral("dressFilterPanel"));
    // Placed by hand, outside the list area's layout, so that it lies over the grid and takes no
    // room from it.
    _filter->setGeometry(_listArea->rect());
    _filter->setAutoFillBackground(true);
    QPalette pal = _filter->palette();
    pal.setColor(QPalette::Window, cst::veil);
    _filter->setPalette(pal);
    QVBoxLayout* v = blocks::columnOf(_filter);
    auto* panel = new QWidget(_filter);
    panel->setAutoFillBackground(true);
    QPalette pp = panel->palette();
    pp.setColor(QPalette::Window, cst::pageGrey);
    panel->setPalette(pp);
    QVBoxLayout* pv = blocks::columnOf(panel, 12, QMargins(16, 12, 16, 16));
    pv->addWidget(textLabel(QStringLiteral("筛选类型"), 14, cst::ink, true, panel));
    auto* row = new QHBoxLayout;
    row->setSpacing(10);
    const QString current = _logic->state().filter;
    const std::pair<const char*, const char*> sources[] = {
        {"kv", "官方出品"}, {"diy", "客官创意"}, {"vip", "VIP精选"}};
    for (const auto& [word, label] : sources) {
        QPushButton* b = sourceButton(QString::fromUtf8(label), current == QLatin1String(word), panel);
        b->setObjectName(QStringLiteral("source_") + QLatin1String(word));
        const QPointer<DressClassifyItemLogic> logic = _logic;
        const QString w = QLatin1String(word);
        const QString n = QString::fromUtf8(label);
        connect(b, &QPushButton::clicked, this, [logic, w, n] {
            if (logic)
                logic->upDateFilter(w, n);
        });
        row->addWidget(b, 1);
    }
    pv->addLayout(row);
    auto* cancel = new QPushButton(QStringLiteral("取消筛选"), panel);
    cancel->setObjectName(QStringLiteral("sourceCancel"));
    cancel->setFixedHeight(32);
    cancel->setStyleSheet(QString(QStringLiteral("QPushButton{border:1px solid ") + cst::red.name() +
                                  QStringLiteral(";border-radius:4px;color:") + cst::red.name() +
                                  QStringLiteral(";background:transparent;font-size:13px;}")));
    const QPointer<DressClassifyItemLogic> logic = _logic;
    // An empty source lifts the restriction, and the label is the one rebuildBar reads as no
    // choice. The flip inside upDateFilter closes this panel as well.
    connect(cancel, &QPushButton::clicked, this, [logic] {
        if (logic)
            logic->upDateFilter(QString(), QStringLiteral("筛选"));
    });
    pv->addWidget(cancel);
    v->addWidget(panel);
    // The stretch holds the panel at the top and leaves the rest of the area to the veil.
    v->addStretch(1);
    // A child added to a parent that is already visible stays hidden until it is shown explicitly.
    _filter->show();
    _filter->raise();
}

// A null logic is allowed: the stack then has no pages and rebuild returns at once, leaving just
// the header with its back button.
DressClassifyView::DressClassifyView(DressClassifyLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressClassifyView"));
    QVBoxLayout* l = blocks::columnOf(this);
    auto* header = new QWidget(this);
    header->setFixedHeight(48);
    QHBoxLayout* h = blocks::rowOf(header, 4, QMargins(8, 0, 8, 0));
    auto* back = new QPushButton(QStringLiteral("‹"), header);
    back->setObjectName(QStringLiteral("classifyBack"));
    back->setFixedSize(32, 32);
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:26px;color:#1F2329;}"));
    // Back goes to the home; the mall stays open.
    connect(back, &QPushButton::clicked, this, [] {
        if (DressMainLogic* shell = DressMainLogic::to())
            shell->updateIndex(0);
    });
    h->addWidget(back);
    auto* tabScroll = new QScrollArea(header);
    tabScroll->setFrameShape(QFrame::NoFrame);
    tabScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabScroll->setWidgetResizable(true);
    tabScroll->viewport()->setAutoFillBackground(false);
    _tabs = new QWidget;
    _tabs->setObjectName(QStringLiteral("dressClassifyTabs"));
    _tabs->setAutoFillBackground(false);
    _tabRow = blocks::rowOf(_tabs, 14);
    tabScroll->setWidget(_tabs);
    h->addWidget(tabScroll, 1);
    l->addWidget(header);
    _pages = new QStackedWidget(this);
    // One empty placeholder per kind makes the stack index equal to the tab index from the start.
    // _built runs parallel to it, and a null entry means that the page has not been built yet.
    for (int i = 0; i < (logic ? logic->kinds().size() : 0); ++i) {
        _pages->addWidget(new QWidget(_pages));
        _built.append(nullptr);
    }
    l->addWidget(_pages, 1);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    rebuild();
}

DressClassifyItemView* DressClassifyView::pageOf(int tab) {
    if (tab < 0 || tab >= _built.size())
        return nullptr;
    if (!_built[tab]) {
        QWidget* placeholder = _pages->widget(tab);
        // For tab 2 the new page goes in at 2 and pushes the placeholder to 3; taking the
        // placeholder out brings the former page 3 back to 3, so the indexes still match the tabs.
        // The stack does not delete what it removes, hence the deleteLater.
        _built[tab] = new DressClassifyItemView(_logic->kinds().at(tab), _pages);
        _pages->insertWidget(tab, _built[tab]);
        _pages->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    return _built[tab];
}

void DressClassifyView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), cst::pageGrey);
}

void DressClassifyView::rebuild() {
    if (!_logic)
        return;
    // The tab widgets carry their chosen look from creation, so the whole row is made again on
    // each update.
    clearLayout(_tabRow);
    const int current = _logic->currentTab();
    for (int i = 0; i < _logic->kinds().size(); ++i) {
        const bool on = i == current;
        auto* tab = blocks::tapBox(
            [logic = _logic, i] {
                if (logic)
                    logic->initTabIndex(i);
            },
            _tabs);
        tab->setObjectName(QStringLiteral("kindTab_%1").arg(i));
        QVBoxLayout* tv = blocks::columnOf(tab, 3, QMargins(0, 8, 0, 4));
        QLabel* label = textLabel(_logic->kinds().at(i), 14, on ? cst::red : cst::tabGrey, on, tab);
        // Lets a tap on the text fall through to the tab box beneath, which is what reacts to it.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        tv->addWidget(label, 0, Qt::AlignHCenter);
        auto* bar = new QWidget(tab);
        bar->setFixedSize(16, 3);
        // Tabs that are not chosen keep a transparent bar of the same size, so that the labels do
        // not shift when the choice moves.
        bar->setStyleSheet(on ? QString(QStringLiteral("background:") + cst::red.name() +
                                        QStringLiteral(";border-radius:1px;"))
                              : QStringLiteral("background:transparent;"));
        tv->addWidget(bar, 0, Qt::AlignHCenter);
        _tabRow->addWidget(tab);
    }
    _tabRow->addStretch(1);
    // The page is built before the stack turns to it, so that the index below shows the real page
    // and not its placeholder.
    pageOf(current);
    _pages->setCurrentIndex(current);
}

} // namespace kavri

#include "moc_dress_classify_view.cpp"
