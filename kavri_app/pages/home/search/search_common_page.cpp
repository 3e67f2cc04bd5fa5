/*
 * Builds the results page around a SearchCommonController that it holds weakly. The constructor
 * lays out the header, one tab and one empty holder per title, then follows the controller: a
 * general update refreshes the post count, and a "tab" update switches the page. A tap on a tab
 * only asks the controller to jump; showTab runs when the controller reports the change, and has
 * buildPage fill the holder on the first visit. The lists get their records from their own
 * controller types, named as template arguments.
 */
#include "kavri_app/pages/home/search/search_common_page.h"

#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/logic/search_common_controller.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/search/search_result_rows.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/search_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace ss = search_style;

namespace {

TextStyle countLineStyle() {
    return TextStyle{ss::countLineSize, TextStyle::Weight::inherit, TextStyle::Overflow::inherit,
                     ss::muted()};
}

// A total that is missing or not a whole number is shown as 0: "12" gives "12个相关动态", while "1.2w"
// or an absent total gives "0个相关动态".
QString postCountText(const SearchCommonController& c) {
    QString total = c.keywordTotal() ? ValueUtil::orEmpty(c.keywordTotal()->totalDynamic) : QString();
    bool numeric = false;
    total.toLongLong(&numeric);
    return (numeric ? total : QStringLiteral("0")) + QStringLiteral("个相关动态");
}

void openTopic(const TopicListModel& topic) {
    navigation().toNamed(TopicCard::detailRoute(topic, currentTimeTag()));
}

// A free coroutine with by-value parameters: they are copied into its frame and last until it
// ends, whereas the captures of a lambda live only as long as the lambda. Once the controller is
// gone it does nothing.
QCoro::Task<void> followFromResults(QPointer<SearchCommonController> results, QString id) {
    if (results)
        co_await results->doFollow(std::move(id));
}

// Shared by the creator and the member tab. Each call of the factory makes a new row whose follow
// button goes through the results controller; the weak pointer lets a row outlive that controller.
RowSpec<PainterListModel> painterRows(QPointer<SearchCommonController> results) {
    return {[results](int) -> BoundRow<PainterListModel>* {
        PainterCardOptions o;
        o.showFollow = true;
        o.onFollow = [results](QString id) { spawn(followFromResults(results, std::move(id))); };
        return new search::SeparatedRow<PainterListModel, PainterCard>(new PainterCard(std::move(o)));
    }};
}

} // namespace

SearchCommonPage::SearchCommonPage(SearchCommonController* controller, QWidget* parent)
    : search::FocusDropArea(parent), _c(controller) {
    setObjectName(QStringLiteral("searchCommonPage"));
    fillBackground(this, ss::page());
    // Looked up before the layout is made, because the top margin below depends on whether onBack
    // is set.
    if (auto* actions = di().find<EmbeddedActions>(nameOf(PageName::SearchCommonPage)))
        onBack = actions->exit;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, onBack ? ss::embeddedTopGap : ss::routeTopGap, 0, 0);
    outer->setSpacing(4);
    // The box starts with the controller's current keyword; submitting a new one searches again on
    // this same page.
    _header = search::searchHeader(
        _c ? _c->keyword() : QString(), false, [this] { goBack(); },
        [this](const QString& text) {
            if (_c)
                _c->doSearch(text);
        },
        this);
    outer->addWidget(_header.row);

    auto* tabBar = new QWidget(this);
    tabBar->setObjectName(QStringLiteral("searchTabs"));
    tabBar->setFixedHeight(ss::tabBarHeight);
    auto* tr = new QHBoxLayout(tabBar);
    // Each tab adds its own inset of 8, so the first tab's content begins at sideMargin while its
    // tap area reaches 8 further out.
    tr->setContentsMargins(ss::sideMargin - 8, 0, ss::sideMargin - 8, 0);
    tr->setSpacing(0);
    // Without a controller there are no titles, hence no tabs and no pages, and the header alone
    // remains.
    const QStringList titles = _c ? _c->tabTitles : QStringList();
    for (int i = 0; i < titles.size(); ++i) {
        // The tap changes nothing here directly; colours and page follow when the controller
        // announces the new tab.
        auto* tab = new TapArea(
            [this, i] {
                if (_c)
                    _c->jumpToPage(i);
            },
            tabBar);
        tab->setObjectName(QStringLiteral("searchTab") + QString::number(i));
        tab->setCursor(Qt::PointingHandCursor);
        auto* tl = new QHBoxLayout(tab);
        tl->setContentsMargins(8, 0, 8, 0);
        QLabel* label = textLabel(titles.at(i), ss::tabLabelSize, ss::tabIdle, tab);
        label->setAlignment(Qt::AlignCenter);
        tl->addWidget(label);
        tr->addWidget(tab, 1);
        _tabs << tab;
        _tabLabels << label;
    }
    outer->addWidget(tabBar);

    _pages = new QStackedWidget(this);
    _pages->setObjectName(QStringLiteral("searchPages"));
    // _tabs, _tabLabels, _built and the stack's pages share one index. A null in _built marks a
    // holder whose list has not been made yet.
    for (int i = 0; i < titles.size(); ++i) {
        auto* holder = new QWidget(_pages);
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        _pages->addWidget(holder);
        _built << nullptr;
    }
    outer->addWidget(_pages, 1);

    if (_c) {
        follow(_c, this, [this] { rebuild(); });
        // Listens to the "tab" updates separately, so switching tabs does not depend on the
        // general update that refreshes the count.
        follow(
            _c, this, [this] { showTab(_c->currentTab()); }, QStringLiteral("tab"));
        // Called directly once, so the controller's current tab has its page as soon as the
        // constructor ends.
        showTab(_c->currentTab());
    }
    rebuild();
}

QWidget* SearchCommonPage::pageAt(int index) const {
    return _built.value(index);
}

// Inside the shell its callback decides where to go; otherwise the page closes itself.
void SearchCommonPage::goBack() {
    if (onBack)
        onBack();
    else
        closePanelPage(this);
}

// Only the post count needs refreshing here. _postCount stays null until the first tab is built,
// and buildPage then fills in the text itself.
void SearchCommonPage::rebuild() {
    if (_c && _postCount)
        _postCount->setText(postCountText(*_c));
}

// An index outside the stack is ignored, which also covers a page built without titles.
void SearchCommonPage::showTab(int index) {
    if (!_c || index < 0 || index >= _pages->count())
        return;
    for (int i = 0; i < _tabLabels.size(); ++i)
        setLabelColor(_tabLabels[i], i == index ? ss::tabSelected : ss::tabIdle);
    // Built at most once per tab: later visits find the same widget, so its list and scroll
    // position are not recreated. Adding it to the holder's layout gives it its parent.
    if (!_built[index]) {
        _built[index] = buildPage(index);
        _pages->widget(index)->layout()->addWidget(_built[index]);
    }
    _pages->setCurrentIndex(index);
}

// Needs a live _c, which showTab has checked. The case numbers must match the order of the
// controller's tabTitles; reordering the titles alone would put lists under the wrong tabs.
QWidget* SearchCommonPage::buildPage(int index) {
    const QPointer<SearchCommonController> results = _c;
    switch (index) {
    case 0: {
        auto* page = new QWidget;
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        // The posts tab has its own count line above the list, fed by the controller's total; the
        // other tabs give the list a rowCountName instead.
        _postCount = textLabel(postCountText(*_c), ss::countLineSize, ss::muted(), page);
        _postCount->setObjectName(QStringLiteral("postCountLine"));
        _postCount->setContentsMargins(ss::sideMargin, 6, ss::sideMargin, 6);
        column->addWidget(_postCount);
        RowSpec<DynamicListModel> rows{
            [results](int) -> BoundRow<DynamicListModel>* { return new search::PostResultRow(results); }};
        RefreshListOptions<DynamicListModel> o;
        o.isShowLoading = true;
        column->addWidget(
            buildRefreshList<DynamicListModel, SearchDynamicController>(std::move(rows), std::move(o)), 1);
        return page;
    }
    case 1: {
        _c->activityList(true);
        RefreshListOptions<ActivityListModel> o;
        // The one tab that sets a tag. ActivityLogic is also used for lists outside the search, so
        // the type alone would not tell this instance from those.
        o.tag = SearchCommonController::kActivitiesTag;
        o.isShowLoading = true;
        o.rowCountName = QStringLiteral("相关赛事");
        o.rowCountNameStyle = countLineStyle();
        RowSpec<ActivityListModel> rows{[](int) -> BoundRow<ActivityListModel>* {
            return new search::SeparatedRow<ActivityListModel, ActivitiesCard>(new ActivitiesCard);
        }};
        return buildRefreshList<ActivityListModel, ActivityLogic>(std::move(rows), std::move(o));
    }
    case 2: {
        RefreshListOptions<TopicListModel> o;
        o.isShowLoading = true;
        o.rowCountName = QStringLiteral("相关话题");
        o.rowCountNameStyle = countLineStyle();
        RowSpec<TopicListModel> rows{[](int) -> BoundRow<TopicListModel>* {
            return new search::SeparatedRow<TopicListModel, TopicCard>(new TopicCard(&openTopic));
        }};
        return buildRefreshList<TopicListModel, SearchTopicController>(std::move(rows), std::move(o));
    }
    case 3: {
        RefreshListOptions<Character> o;
        o.isShowLoading = true;
        o.rowCountName = QStringLiteral("相关OC");
        o.rowCountNameStyle = countLineStyle();
        // The card opens the character itself, through the check that it still exists.
        RowSpec<Character> rows{[](int) -> BoundRow<Character>* {
            return new search::SeparatedRow<Character, OCCard>(new OCCard);
        }};
        return buildRefreshList<Character, SearchOCController>(std::move(rows), std::move(o));
    }
    case 4:
    // Creators and members share the record type, row and options. Index 4 takes
    // SearchPainterController and the label "相关画师", index 5 SearchMemberController and "相关用户".
    case 5: {
        RefreshListOptions<PainterListModel> o;
        o.isShowLoading = true;
        o.rowCountName = index == 4 ? QStringLiteral("相关画师") : QStringLiteral("相关用户");
        o.rowCountNameStyle = countLineStyle();
        RowSpec<PainterListModel> rows = painterRows(results);
        if (index == 4)
            return buildRefreshList<PainterListModel, SearchPainterController>(std::move(rows), std::move(o));
        return buildRefreshList<PainterListModel, SearchMemberController>(std::move(rows), std::move(o));
    }
    // The last tab, goods, is a grid rather than a list, so it takes its own options type and
    // plain rows without a separator.
    default: {
        GoodsGridOptions o;
        o.isShowLoading = true;
        o.padding = {ss::sideMargin, 0, ss::sideMargin, 0};
        o.rowCountName = QStringLiteral("相关商品");
        o.rowCountNameStyle = countLineStyle();
        return buildRefreshGridGoods<MarketGoods, SearchGoodsController>(rowsOf<search::GoodsResultRow>(),
                                                                         std::move(o));
    }
    }
}

namespace {
// The keyword comes from the route, so the controller has it before the page reads it for the box.
std::unique_ptr<SearchCommonController> makeSearchCommon(const RouteInfo& route) {
    return std::make_unique<SearchCommonController>(SearchCommonController::keywordOf(route));
}

// A namespace-scope constant: its initializer registers the page, with its binding and controller
// factory, during static initialization, without a call from elsewhere.
const PageRegistered kSearchCommonPage = registerPage<SearchCommonPage, SearchCommonController>(
    PageName::SearchCommonPage, BindingName::SearchCommonBinding, &makeSearchCommon);
} // namespace

} // namespace kavri

#include "moc_search_common_page.cpp"
