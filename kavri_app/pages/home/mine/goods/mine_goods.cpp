/*
 * Keeps the member's own goods in one list per state and runs the seller's actions on them.
 * MineGoodsController's onInit puts a MineGoodsTabPageController per title into the container
 * under its listTag, and each of these loads its own pages through loadData. The public actions
 * all pass through act, which holds back a second command for a goods id that still waits. A
 * command the server accepts emits goodsRefresh on the event bus; every open list hears it and
 * reloads, so the actions never touch the lists directly.
 */
#include "kavri_app/pages/home/mine/goods/mine_goods.h"

#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_goods.h"

namespace kavri {

namespace {

// The constant matters for its initialiser: the page is registered while the program's statics are
// set up.
const PageRegistered kMineGoodsPage =
    registerPage<MineGoodsPage, MineGoodsController>(PageName::MineGoodsPage, BindingName::MineGoodsBinding);

QVariantMap shelfStateFilter(const QString& state) {
    return {{QStringLiteral("state"), state}};
}

} // namespace

// ---- one state's list

MineGoodsTabPageController::MineGoodsTabPageController(QString filter) : _filter(std::move(filter)) {}

std::unique_ptr<MineGoodsState> MineGoodsTabPageController::getState() {
    return std::make_unique<MineGoodsState>();
}

void MineGoodsTabPageController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
    // Every list reloads whatever its filter, because one action can change two of them: goods
    // taken down leave the "2" list and turn up in the "3" list.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::goodsRefresh))
            spawn(refreshData());
    });
}

void MineGoodsTabPageController::onClose() {
    // Cancelled before the base closes, so no refresh event can start a load on a closing
    // controller.
    _bus.cancel();
    PagingController::onClose();
}

QCoro::Task<std::optional<PagingData<MarketGoods>>> MineGoodsTabPageController::loadData() {
    const QPointer<MineGoodsTabPageController> self(this);
    const PagingParams paging = PagingParams::create(QStringLiteral("MBSHOPPRODUCTSLIST"),
                                                     pagingState().pageIndex, shelfStateFilter(_filter));
    std::optional<PagingData<MarketGoods>> page = co_await goodsApi().mbShopProductsList(paging);
    // The container may have dropped this list while the request waited, so the state is touched
    // only through the weak pointer. The flag is cleared for an empty answer too.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the page's controller

const QStringList& MineGoodsController::titles() {
    static const QStringList names{QStringLiteral("在售"), QStringLiteral("已下架"), QStringLiteral("审核中"),
                                   QStringLiteral("草稿"), QStringLiteral("定时上架")};
    return names;
}

QString MineGoodsController::listTag(int index) {
    return QStringLiteral("mine-goods-list-%1").arg(index);
}

QString MineGoodsController::filterOf(int index) {
    // Index for index the same order as titles(): tab 0 lists "2" and tab 4 lists "6". The page's
    // row options test the indexes 2, 3 and 4 as well, so a new order has to be carried through
    // all three places.
    static const QStringList states{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("1"),
                                    QStringLiteral("0"), QStringLiteral("6")};
    return index >= 0 && index < states.size() ? states.at(index) : QString();
}

QDateTime MineGoodsController::releaseMoment(const PickerDateTime& picked, const QDateTime& now) {
    const PickerDateTime whole = completeReleaseDate(picked, now);
    // Parts still unset after completion fall back to this year, January, the 1st and 00:00; a
    // result holding only year 2031 and month 5 gives 2031-05-01 00:00:00.
    const QDate day(whole.year.value_or(now.date().year()), whole.month.value_or(1), whole.day.value_or(1));
    return QDateTime(day, QTime(whole.hour.value_or(0), whole.minute.value_or(0), 0));
}

void MineGoodsController::onInit() {
    Controller::onInit();
    for (int i = 0; i < titles().size(); ++i) {
        // Clears whatever an earlier opening left under the tag, so each opening starts with a new
        // list.
        di().remove<MineGoodsTabPageController>(listTag(i));
        di().put(std::make_unique<MineGoodsTabPageController>(filterOf(i)), listTag(i));
    }
}

void MineGoodsController::onClose() {
    for (int i = 0; i < titles().size(); ++i)
        di().remove<MineGoodsTabPageController>(listTag(i));
    Controller::onClose();
}

MineGoodsTabPageController* MineGoodsController::list(int index) const {
    return di().find<MineGoodsTabPageController>(listTag(index));
}

void MineGoodsController::setTab(int index) {
    if (index < 0 || index >= titles().size() || index == _current)
        return;
    _current = index;
    update();
}

QCoro::Task<bool> MineGoodsController::act(Action action, QString id, QString extra, QDateTime at) {
    // An empty id or one already waiting is refused before anything is sent; other goods can still
    // be acted on at the same time.
    if (id.isEmpty() || _busy.contains(id))
        co_return false;
    const QPointer<MineGoodsController> self(this);
    _busy.insert(id);
    std::optional<bool> done;
    switch (action) {
    case Action::now:
        done = co_await goodsApi().pubGoods(id);
        break;
    case Action::timing:
        done = co_await goodsApi().setTimingGoods(id, at);
        break;
    case Action::down:
        done = co_await goodsApi().doDownGoods(id);
        break;
    case Action::remove:
        done = co_await goodsApi().doDeleteGoods(id);
        break;
    case Action::sell:
        done = co_await goodsApi().doSellGoods(id, extra);
        break;
    case Action::cancel:
        done = co_await goodsApi().cancelUpSell(id);
        break;
    }
    // The id is released on failure as well, so the member can try again.
    if (self)
        self->_busy.remove(id);
    // No answer and a refusal end alike: no toast and no event.
    if (!done.value_or(false))
        co_return false;
    feedback().toast(action == Action::sell ? QStringLiteral("审核中，耐心等待~")
                                            : QStringLiteral("操作成功"),
                     ToastKind::Success);
    // Nothing from here on needs the controller, so the event goes out even if the page was closed
    // during the wait.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::goodsRefresh, QStringLiteral("1")));
    co_return true;
}

QCoro::Task<bool> MineGoodsController::onNow(QString id) {
    const QString none;
    const QDateTime unset;
    co_return co_await act(Action::now, id, none, unset);
}

QCoro::Task<bool> MineGoodsController::setTimingGoods(QString id, PickerDateTime picked) {
    const QDateTime at = releaseMoment(picked, clock().now());
    const QString none;
    co_return co_await act(Action::timing, id, none, at);
}

QCoro::Task<bool> MineGoodsController::doDown(QString id) {
    const QString none;
    const QDateTime unset;
    co_return co_await act(Action::down, id, none, unset);
}

QCoro::Task<bool> MineGoodsController::doDelete(QString id) {
    const QString none;
    const QDateTime unset;
    co_return co_await act(Action::remove, id, none, unset);
}

QCoro::Task<bool> MineGoodsController::doSell(QString id, QString mode) {
    const QDateTime unset;
    co_return co_await act(Action::sell, id, mode, unset);
}

QCoro::Task<bool> MineGoodsController::onCancelAudit(QString id) {
    const QString none;
    const QDateTime unset;
    co_return co_await act(Action::cancel, id, none, unset);
}

} // namespace kavri

#include "moc_mine_goods.cpp"
