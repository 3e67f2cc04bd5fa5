/*
 * Loads the data of the marketplace home and keeps it for the page to read. The home controller
 * registers three feed controllers, creates them at once, and then fetches banners, notice and
 * preview rows side by side. Each result is stored first and announced by an update id afterwards,
 * so a listener reads finished state. An on-sale event reaches the feeds and the home separately,
 * and each reloads its own goods. Code after a wait goes through a guarded pointer, because the
 * controller may be gone by then.
 */
#include "kavri_app/pages/home/chowk/index/chowk_index_controller.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/service/api_service_adwords.h"
#include "kavri_app/service/api_service_goods.h"

#include <QPointer>

namespace kavri {

namespace {

QString onSellText(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

PagingParams goodsFeedParams(int page, const QString& sort, const QString& onSell) {
    QVariantMap filters;
    filters.insert(QStringLiteral("sort"), sort);
    filters.insert(QStringLiteral("isOnSell"), onSell);
    return PagingParams::create(QStringLiteral("ALLGOODS"), page, filters);
}

} // namespace

// ---- one feed

ChowkIndexTabPageController::ChowkIndexTabPageController(QString sort)
    : _sort(std::move(sort)), _onSell(onSellText(ZorvConfig::isOnSell())) {}

std::unique_ptr<ChowkIndexState> ChowkIndexTabPageController::getState() {
    return std::make_unique<ChowkIndexState>();
}

void ChowkIndexTabPageController::onInit() {
    PagingController::onInit();
    // A signed-out visitor sees the header only: the feeds are the member's.
    if (!ZorvConfig::isLogin())
        return;
    spawn(refreshData());
    // The return above skips this subscription too, so a signed-out visitor's feed loads nothing
    // on a later event.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::painterFollow))
            spawn(refreshData());
        else if (e.is(EventKind::onSell) && e.value)
            setOnSell(*e.value);
    });
}

void ChowkIndexTabPageController::onClose() {
    _bus.cancel();
    PagingController::onClose();
}

void ChowkIndexTabPageController::setOnSell(const QString& value) {
    // The value is stored before the refresh starts, because loadData builds its filters from it.
    _onSell = value;
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> ChowkIndexTabPageController::loadData() {
    const QPointer<ChowkIndexTabPageController> self(this);
    const PagingParams params = goodsFeedParams(pagingState().pageIndex, _sort, _onSell);
    std::optional<PagingData<MarketGoods>> page = co_await goodsApi().getAllGoods(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the home

void ChowkIndexController::onInit() {
    Controller::onInit();
    _onSell = ZorvConfig::isOnSell();
    // The preview rows follow the on-sale switch as the feeds do, so a sold-out item never
    // shows above a feed that hides it.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::onSell) && e.value) {
            _onSell = *e.value == QLatin1String("1");
            spawn(loadTwoRowGoods());
        }
    });
    static const char* const sorts[] = {"hot", "new", "follow"};
    // The order of the sorts must match kTabTitles, since the index is both tab position and tag.
    // Each factory captures its own copy of the sort, as it runs only when the controller is first
    // looked up.
    for (int i = 0; i < 3; ++i) {
        const QString sort = QLatin1String(sorts[i]);
        di().lazyPut<ChowkIndexTabPageController>(
            [sort] { return std::make_unique<ChowkIndexTabPageController>(sort); }, tabTag(i));
    }
    // The three feeds load together, also those whose grid is not shown yet.
    for (int i = 0; i < 3; ++i)
        tab(i);
    spawn(loadDataInParallel());
}

void ChowkIndexController::onClose() {
    _bus.cancel();
    Controller::onClose();
}

ChowkIndexTabPageController* ChowkIndexController::tab(int index) const {
    return di().find<ChowkIndexTabPageController>(tabTag(index));
}

void ChowkIndexController::jumpToPage(int index) {
    if (index < 0 || index >= kTabTitles.size() || index == _tab)
        return;
    _tab = index;
    update({kHeader});
}

// A QCoro task runs as soon as it is created, so all three requests are under way before the first
// wait. Awaiting each call directly would run them one after another.
QCoro::Task<void> ChowkIndexController::loadDataInParallel() {
    QCoro::Task<void> banners = pullBannerData();
    QCoro::Task<void> notice = getNewNotice();
    QCoro::Task<void> rows = loadTwoRowGoods();
    co_await banners;
    co_await notice;
    co_await rows;
}

QCoro::Task<void> ChowkIndexController::pullBannerData() {
    const QPointer<ChowkIndexController> self(this);
    // Clearing sends no update, so the old carousel stays on screen until the answer arrives. An
    // absent answer still sends the update, with an empty list.
    _banners.clear();
    std::optional<QList<AdwordsInfo>> answer = co_await adwordsApi().adwordsInfo(QStringLiteral("chowk"));
    if (!self)
        co_return;
    if (answer)
        self->_banners.append(*answer);
    self->update({kBanners});
}

QCoro::Task<void> ChowkIndexController::getNewNotice() {
    const QPointer<ChowkIndexController> self(this);
    const QString notice = co_await goodsApi().getNewNotice();
    if (!self)
        co_return;
    self->_newNotice = notice;
    self->update({kHeader});
}

QCoro::Task<void> ChowkIndexController::loadTwoRowGoods() {
    const QPointer<ChowkIndexController> self(this);
    std::optional<MarketShowGood> rows = co_await goodsApi().twoRowGoods(onSellText(_onSell));
    if (!self)
        co_return;
    // An absent answer replaces the earlier rows as well, so the preview blocks do not keep goods
    // from the previous on-sale setting.
    self->_twoRow = std::move(rows);
    self->update({kHeader});
}

} // namespace kavri

#include "moc_chowk_index_controller.cpp"
