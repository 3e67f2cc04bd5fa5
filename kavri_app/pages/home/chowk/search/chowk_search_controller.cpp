/*
 * Turns each choice made in the goods search into state and then into a fresh list of results. A
 * new keyword, sort or price range is written to the paging state first; restart() then tells the
 * page and spawns refreshData(), and loadData() builds its request from that same state. Hot
 * keywords and history take a separate path through pullData(), which runs when the controller is
 * ready, after a non-empty search and after the history is cleared. The coroutines can outlive the
 * controller, so they check a QPointer after waiting and before they touch it again.
 */
#include "kavri_app/pages/home/chowk/search/chowk_search_controller.h"

#include "kavri_app/component/util/search_history.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QPointer>

namespace kavri {

// Only the route parameter "in" with the value "shell" gives a tag; any other route gets a null
// string and so the untagged controller.
QString ChowkSearchController::tagFor(const RouteInfo& route) {
    return routeParameter(route, QStringLiteral("in")) == u"shell" ? QStringLiteral("desktopShell")
                                                                   : QString();
}

QString ChowkSearchController::chipText(const QString& keyword) {
    // Counted in characters, so an emoji is never cut in half.
    const QList<uint> characters = keyword.toUcs4();
    // Eight characters come back unchanged, while nine are cut: "abcdefghi" becomes "abcdefgh...".
    if (characters.size() <= kChipCharacters)
        return keyword;
    const QList<uint> shown = characters.first(kChipCharacters);
    return QString(QString::fromUcs4(reinterpret_cast<const char32_t*>(shown.constData()), shown.size()) +
                   QStringLiteral("..."));
}

std::unique_ptr<ChowkSearchState> ChowkSearchController::getState() {
    return std::make_unique<ChowkSearchState>();
}

void ChowkSearchController::onInit() {
    PagingController::onInit();
    // Copied from the app-wide setting before any load, because loadData() sends this field and
    // not the setting.
    _onSell = ZorvConfig::isOnSell();
}

void ChowkSearchController::onReady() {
    PagingController::onReady();
    spawn(pullData());
}

QCoro::Task<void> ChowkSearchController::pullData() {
    // Signed out, the hot keywords and the history stay absent and loaded() is not emitted.
    if (!ZorvConfig::isLogin())
        co_return;
    const QPointer<ChowkSearchController> self(this);
    std::optional<QList<KeywordEntity>> hot = co_await goodsApi().hotShopKeyWords();
    if (!self)
        co_return;
    // The new answer replaces the old list even when it is absent, so the hot chips then
    // disappear.
    self->pagingState().hotKeywords = std::move(hot);
    QStringList history = co_await ZorvConfig::getLocalKeywords();
    if (!self)
        co_return;
    self->pagingState().history = std::move(history);
    // Sent once, after both lists are in place, so a pull redraws the page a single time.
    self->update({kSearchHome});
    Q_EMIT self->loaded();
}

void ChowkSearchController::saveLocalKeywords(const QString& keyword) {
    // Nothing while the history was never read (signed out); a keyword already saved keeps its
    // place and nothing is written.
    search::recordAndStore(pagingState().history, keyword);
}

void ChowkSearchController::doSearch(const QString& text) {
    ChowkSearchState& s = pagingState();
    s.searchText = text;
    if (text.isEmpty()) {
        s.resultsShown = false;
        update({kSearchHome});
        return;
    }
    saveLocalKeywords(text);
    spawn(pullData());
    // Results that appear get a filter bar at its start, so they are filtered as it shows.
    if (!s.resultsShown) {
        // Sort, price and bar are reset together so that the tabs agree with what loadData()
        // sends. A second search made over visible results skips this and keeps, for example, an
        // ascending price order.
        s.sort = QStringLiteral("hot");
        s.priceDesc.clear();
        s.goodPrice.clear();
        s.filterBar = chowk_search::FilterBarState::initial();
    }
    s.keyword = text;
    s.resultsShown = true;
    update({kSearchHome});
    restart();
}

QCoro::Task<void> ChowkSearchController::doClearLocalKeyword() {
    const QPointer<ChowkSearchController> self(this);
    co_await ZorvConfig::saveLocalKeywords({});
    if (self)
        co_await self->pullData();
}

// Sort and price range stay as they are here; doSearch() resets them when results next appear.
void ChowkSearchController::setSearch() {
    pagingState().keyword.clear();
    pagingState().resultsShown = false;
    update({kSearchHome});
}

void ChowkSearchController::setOnSell(bool on) {
    // The field and the setting change before the event goes out, so a listener that reads either
    // one finds the new value.
    _onSell = on;
    ZorvConfig::setIsOnSell(on);
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::onSell, on ? QStringLiteral("1") : QStringLiteral("0")));
    spawn(LocalStorage::setBool(QStringLiteral("isOnSell"), on));
    update({kSearchHome});
}

void ChowkSearchController::setSortCategory(const QString& name) {
    ChowkSearchState& s = pagingState();
    // The names must match the rows of the filter bar's sort list exactly. An unknown name leaves
    // the order as it was but still reloads.
    if (name == u"综合") {
        s.sort = QStringLiteral("hot");
        s.priceDesc.clear();
    } else if (name == u"原价升序") {
        s.sort = QStringLiteral("price");
        s.priceDesc = QStringLiteral("false");
    } else if (name == u"原价降序") {
        s.sort = QStringLiteral("price");
        s.priceDesc = QStringLiteral("true");
    }
    restart();
}

void ChowkSearchController::setSort(bool sales) {
    // Sales shares the sort field with the price order, so turning it on drops that order and
    // turning it off returns to "hot".
    pagingState().sort = sales ? QStringLiteral("sales") : QStringLiteral("hot");
    pagingState().priceDesc.clear();
    restart();
}

void ChowkSearchController::setPriceCategory(const QString& range) {
    // The range arrives as text such as "20-90"; an empty one lifts the limit.
    pagingState().goodPrice = range;
    restart();
}

void ChowkSearchController::restart() {
    update({kSearchHome});
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> ChowkSearchController::loadData() {
    // The state is read entirely before the wait, so a filter changed while the request runs does
    // not alter that request.
    const ChowkSearchState& s = pagingState();
    QVariantMap filters;
    filters.insert(QStringLiteral("sort"), s.sort);
    filters.insert(QStringLiteral("priceDesc"), s.priceDesc);
    filters.insert(QStringLiteral("goodPrice"), s.goodPrice);
    filters.insert(QStringLiteral("keyword"), s.keyword);
    filters.insert(QStringLiteral("isOnSell"), _onSell ? QStringLiteral("1") : QStringLiteral("0"));
    const PagingParams params = PagingParams::create(QStringLiteral("ALLGOODS"), s.pageIndex, filters);
    const QPointer<ChowkSearchController> self(this);
    std::optional<PagingData<MarketGoods>> page = co_await goodsApi().getAllGoods(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_chowk_search_controller.cpp"
