/*
 * Builds the mall's search page, with a stack of lists under a tab row, and the membership search
 * page with a single list. A binding registers the controllers by tag, and the page and its lists
 * look them up by the same tag. Submitted text goes to the controllers, which load the lists; in
 * the mall's search an update also redraws the tab row and switches the stack. Each list
 * controller must be initialised before its list is built.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_cards.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/dress_style.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace sst = dress_style;

const PageRegistered kDressSearchView = [] {
    PageRegistry::instance().addBinding(BindingName::DressSearchBinding, [](const RouteInfo&) {
        di().lazyPut<DressSearchLogic>([] { return std::make_unique<DressSearchLogic>(); });
        // One list controller per tab, told apart by the tab's word as tag; the page later looks
        // them up with the same words.
        for (const QString& word : DressSearchLogic::tabWords())
            di().lazyPut<DressSearchItemLogic>([] { return std::make_unique<DressSearchItemLogic>(); }, word);
    });
    return registerPage(PageName::DressSearchView, [](const RouteInfo&) -> QWidget* {
        return new DressSearchView(di().find<DressSearchLogic>());
    });
}();

const PageRegistered kVipMallSearchView = [] {
    PageRegistry::instance().addBinding(BindingName::VipMallSearchBinding, [](const RouteInfo&) {
        di().lazyPut<DressSearchItemLogic>([] { return std::make_unique<DressSearchItemLogic>(); },
                                           QStringLiteral("vip"));
    });
    return registerPage(PageName::VipMallSearchView, [](const RouteInfo&) -> QWidget* {
        return new VipMallSearchView(di().find<DressSearchItemLogic>(QStringLiteral("vip")));
    });
}();

QWidget* dressSearchRow(std::function<void(const QString&)> onSubmit, QWidget* parent) {
    auto* row = new QWidget(parent);
    QHBoxLayout* h = blocks::rowOf(row, 10, QMargins(16, 8, 16, 8));
    SearchWidgetOptions o;
    o.hintText = QStringLiteral("搜索装扮");
    o.height = 30;
    o.bgColor = sst::cardWhite;
    auto* box = new SearchWidget(std::move(onSubmit), o, row);
    box->setObjectName(QStringLiteral("dressSearchBox"));
    h->addWidget(box, 1);
    h->addWidget(textLabel(QStringLiteral("搜索"), 14, sst::ink, true, row));
    return row;
}

} // namespace

// Builds the list for the controller registered under the tag: a waterfall of mixed kinds, or a
// fixed grid of one kind. Without a controller it returns an empty widget, so in the stack the
// later pages keep their index.
QWidget* buildDressSearchList(const QString& tag, bool waterfall) {
    DressSearchItemLogic* logic = di().find<DressSearchItemLogic>(tag);
    if (!logic)
        return new QWidget;
    // The waterfall mixes kinds, so its cells get no fixed one; in a grid the tag itself is the
    // kind.
    const QString kind = waterfall ? QString() : tag;
    RowSpec<DressProductModel> rows;
    rows.create = [kind](int) -> BoundRow<DressProductModel>* {
        return new DressMallCell(dress_kinds::CardPlace::Search, kind);
    };
    PagedListConfig config;
    config.body = {true, true, false};
    config.refresh = {true, true};
    if (waterfall) {
        const QPointer<DressSearchItemLogic> c(logic);
        rows.kindOf = [](const DressProductModel& p, int) {
            return int(dress_kinds::mallCardFor(dress_kinds::CardPlace::Search, p.Cate1.value_or(QString())));
        };
        rows.knownExtent = [](const DressProductModel& p, int, double width) {
            // Six slots with five gaps of 6. At a width of 390 a slot is 60; a "收藏集" spans three
            // slots and two gaps, 192, and others span two slots and one gap, 126. Two of the
            // former or three of the latter with their gaps make 390 again. The height is that
            // width over the kind's aspect.
            const double slot = (width - 30) / 6;
            const QString k = p.Cate1.value_or(QString());
            const double w = k == QStringLiteral("收藏集") ? 3 * slot + 12 : 2 * slot + 6;
            return w / dress_kinds::aspectOf(k);
        };
        config.layout = [c] {
            // The layout gets a function, not a list, so it can read the kinds of the products
            // loaded by then. The guarded pointer gives no kinds once the controller is gone.
            return std::make_unique<DressWaterfallLayout>([c] {
                QStringList kinds;
                if (c)
                    for (const DressProductModel& p : c->state().dataList)
                        kinds.append(p.Cate1.value_or(QString()));
                return kinds;
            });
        };
        config.padding = {16, 0, 16, 0};
    } else {
        const DressSearchItemState& s = logic->state();
        // Columns and aspect are copied now, so a later init() would not change this grid: "收藏集"
        // has two columns, the other kinds three.
        config.layout = [columns = s.columns, aspect = s.aspectRatio] {
            return std::make_unique<GridLayout>(
                GridLayout::fixedColumns(columns, sst::gridRowGap, sst::gridColumnGap, aspect));
        };
        config.padding = {16, 0, 16, 0};
    }
    config.emptyView = [] { return new EmptyView(EmptyViewOptions{}); };
    return detail::pagedView<DressProductModel, DressSearchItemLogic>(
        tag, false, std::move(rows),
        [](const DressProductModel& p, int) { navigation().toNamed(DressMallCard::routeOf(p)); },
        std::move(config));
}

DressSearchView::DressSearchView(DressSearchLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("dressSearchView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, sst::pageGrey);
    setPalette(pal);
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("搜索"), this));
    const QPointer<DressSearchLogic> owner = _logic;
    l->addWidget(dressSearchRow(
        [owner](const QString& text) {
            if (owner)
                owner->setKeyword(text.trimmed());
        },
        this));
    _tabs = new QWidget(this);
    _tabs->setObjectName(QStringLiteral("dressSearchTabs"));
    blocks::rowOf(_tabs, 14, QMargins(16, 0, 16, 0));
    l->addWidget(_tabs);
    _pages = new QStackedWidget(this);
    // The pages go in by the order of the words, so a tab's index is also its page's index. init()
    // comes before the list is built, because the grid copies its columns and aspect at that
    // moment.
    for (const QString& word : DressSearchLogic::tabWords()) {
        if (DressSearchItemLogic* item = di().find<DressSearchItemLogic>(word))
            item->init(word);
        _pages->addWidget(buildDressSearchList(word, word == QStringLiteral("全部")));
    }
    l->addWidget(_pages, 1);
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    rebuild();
}

// Tabs and pages stay hidden until the first keyword. The tab row is made anew on each update,
// while the pages are built once and only shown or switched, so a change of tab does not rebuild a
// list.
void DressSearchView::rebuild() {
    const bool searched = _logic && !_logic->isFirstSearch();
    _tabs->setVisible(searched);
    _pages->setVisible(searched);
    if (!_logic)
        return;
    QLayout* row = _tabs->layout();
    clearLayout(row);
    const QStringList& words = DressSearchLogic::tabWords();
    for (int i = 0; i < words.size(); ++i) {
        const bool on = i == _logic->currentTab();
        auto* tab = blocks::tapBox(
            [logic = _logic, i] {
                if (logic)
                    logic->setTab(i);
            },
            _tabs);
        tab->setObjectName(QStringLiteral("searchTab_%1").arg(i));
        QVBoxLayout* v = blocks::columnOf(tab, 3, QMargins(0, 6, 0, 4));
        QLabel* label = textLabel(words[i], 14, on ? sst::red : sst::tabGrey, on, tab);
        // Lets the click pass through the label to the box around it, which handles the tap.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        v->addWidget(label, 0, Qt::AlignHCenter);
        auto* bar = new QWidget(tab);
        // The bar is there under each tab and is merely transparent when the tab is not current,
        // so the labels keep their height when the choice moves.
        bar->setFixedSize(16, 3);
        bar->setStyleSheet(on ? QString(QStringLiteral("background:") + sst::red.name() + QStringLiteral(";"))
                              : QStringLiteral("background:transparent;"));
        v->addWidget(bar, 0, Qt::AlignHCenter);
        // The cast holds because blocks::rowOf gave the tab row a QHBoxLayout in the constructor.
        static_cast<QHBoxLayout*>(row)->addWidget(tab);
    }
    // Packs the tabs to the left.
    static_cast<QHBoxLayout*>(row)->addStretch(1);
    _pages->setCurrentIndex(_logic->currentTab());
}

VipMallSearchView::VipMallSearchView(DressSearchItemLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("vipMallSearchView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, sst::pageGrey);
    setPalette(pal);
    QVBoxLayout* l = blocks::columnOf(this);
    auto* bar = new TitleBar(QStringLiteral("搜索"), this);
    // The bar needs its own background switched on, or its palette colour would not be painted
    // over the page's grey.
    bar->setAutoFillBackground(true);
    QPalette bp = bar->palette();
    bp.setColor(QPalette::Window, sst::vipHeader);
    bar->setPalette(bp);
    l->addWidget(bar);
    const QPointer<DressSearchItemLogic> owner = _logic;
    l->addWidget(dressSearchRow(
        [owner](const QString& text) {
            if (owner)
                owner->setKey(text.trimmed(), QString());
        },
        this));
    // Sets the filter before a keyword can be submitted, so that each request of this page carries
    // it.
    if (_logic)
        _logic->init(QStringLiteral("vip"), QStringLiteral("vip"));
    l->addWidget(buildDressSearchList(QStringLiteral("vip"), true), 1);
}

} // namespace kavri

#include "moc_dress_search_view.cpp"
