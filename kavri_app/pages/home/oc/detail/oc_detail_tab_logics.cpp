/*
 * Loads and keeps the data behind the OC detail page's tabs, the page of all gift records and the
 * page that links works to an OC. Paged controllers supply one page per loadData() and start over
 * with refreshData(), while the entourage and rank controllers fill their own fields and call
 * update(). A controller can be destroyed while a request is out, so coroutines that touch it
 * after a co_await hold a QPointer and test it first. Linking or unlinking works reaches the works
 * tab only through the ocCreation event.
 */
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_oc.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/route_builder.h"

#include <QPointer>
#include <vector>

namespace kavri {

namespace {

QVariantMap ocTabFilter(const QString& key, const QString& value) {
    return {{key, value}};
}

QVariantMap askTabFilters(const QString& ocId) {
    return {{QStringLiteral("ocid"), ocId}, {QStringLiteral("sort"), QStringLiteral("new")}};
}

// `month` is the year and month run together, such as "202503".
QVariantMap rewardLogFilters(const QString& ocId, const QString& month) {
    return {{QStringLiteral("ocid"), ocId}, {QStringLiteral("filterMonth"), month}};
}

// A page of works with every tile's shape measured; the page as it came when it has no list.
QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
measuredWorks(std::optional<PagingData<PortfolioFlowModel>> page) {
    if (!page || !page->list || page->list->isEmpty())
        co_return page;
    // The list is shared so that it stays alive while the measuring is suspended. It is a copy,
    // and the page gets it back only when all ratios are in.
    auto works = std::make_shared<QList<PortfolioFlowModel>>(*page->list);
    co_await resolveAspectRatios(works);
    page->list = *works;
    co_return page;
}

} // namespace

// `works` must not be null and must keep its length and order until the task ends, because the
// ratios are written back by position. Three pictures that take 1, 3 and 2 seconds finish in about
// 3 and not in 6.
QCoro::Task<void> resolveAspectRatios(std::shared_ptr<QList<PortfolioFlowModel>> works) {
    // Every measure starts before the first is awaited, so a page waits for its slowest picture
    // rather than for all of them one after another.
    std::vector<QCoro::Task<double>> pending;
    pending.reserve(size_t(works->size()));
    for (const PortfolioFlowModel& w : *works)
        pending.push_back(PortfolioFlowModel::getAspectRatio(
            w.imageUrl().isEmpty() ? QString() : kavri::imageUrl(w.imageUrl())));
    for (size_t i = 0; i < pending.size(); ++i) {
        // The element is looked up only after the wait, so no reference into the list is held
        // while the coroutine is suspended.
        const double ratio = co_await std::move(pending[i]);
        (*works)[qsizetype(i)].aspectRatio = ratio;
    }
}

// --- answers ---

QCoro::Task<std::optional<PagingData<OcAllReplyModel>>> OCDetailAskLogic::loadData() {
    // The guard is taken before the request, and the request's arguments are read before the wait.
    // After it only the first-load flag needs the controller. That flag is cleared even when no
    // answer came, and the page is returned in either case.
    QPointer<OCDetailAskLogic> self(this);
    auto pending = ocApi().ocAllReplies(
        PagingParams::create(QStringLiteral("OCALLREPLYS"), pagingState().pageIndex, askTabFilters(_ocId)));
    std::optional<PagingData<OcAllReplyModel>> page = co_await std::move(pending);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// --- works ---

void OCDetailCreationLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
    // The linking page sends this event with the value "1" and no OC id, so every open works tab
    // reloads, whichever OC was changed.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::ocCreation))
            spawn(refreshData());
    });
}

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> OCDetailCreationLogic::loadData() {
    QPointer<OCDetailCreationLogic> self(this);
    auto pending = portfolioApi().getFlowPortfolios(PagingParams::create(
        QStringLiteral("FLOWMINEOCPORTFOLIOS"), pagingState().pageIndex,
        ocTabFilter(QStringLiteral("ocid"), _filters.value(QStringLiteral("ocid")).toString())));
    std::optional<PagingData<PortfolioFlowModel>> answer = co_await std::move(pending);
    // With the controller gone there is nobody to show the pictures, so the measuring is skipped.
    // It suspends once more, hence the second check further down.
    if (!self)
        co_return answer;
    auto measuring = measuredWorks(std::move(answer));
    std::optional<PagingData<PortfolioFlowModel>> page = co_await std::move(measuring);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// --- designs ---

void OCDetailDressLogic::onInit() {
    PagingController::onInit();
    // This event carries an OC's id, and a design published for another OC leaves the list alone.
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::publishOcDesign) && e.value.value_or(QString()) == _ocId)
            spawn(refreshData());
    });
    // The balance is read ahead because createOrder() hands the stored value to a wallet payment.
    spawn(getBalance());
    spawn(refreshData());
}

// A failed read keeps the balance that was known before.
QCoro::Task<void> OCDetailDressLogic::getBalance() {
    QPointer<OCDetailDressLogic> self(this);
    auto pending = readWalletBalance();
    const std::optional<Money> balance = co_await std::move(pending);
    if (self && balance)
        self->_balance = *balance;
}

QCoro::Task<std::optional<PagingData<ManageOcDesignModel>>> OCDetailDressLogic::loadData() {
    QPointer<OCDetailDressLogic> self(this);
    auto pending =
        ocApi().manageOcDesign(PagingParams::create(QStringLiteral("MANAGEOCDESIGN"), pagingState().pageIndex,
                                                    ocTabFilter(QStringLiteral("ocid"), _ocId)));
    std::optional<PagingData<ManageOcDesignModel>> page = co_await std::move(pending);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// An unknown channel ends with NoOrder before anything is sent. The outcome is returned even when
// the controller has gone meanwhile, but the toast and the new balance are then left out.
QCoro::Task<PaymentOutcome> OCDetailDressLogic::createOrder(QString channel, QString id,
                                                            std::optional<Money> price) {
    const std::optional<PayChannel> payChannel = payChannelOf(channel);
    if (!payChannel)
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    _payment = channel;
    PaymentOrder order;
    order.label = QStringLiteral("购买OC设计商品");
    order.channel = *payChannel;
    // The id and channel are captured by value because the payment flow calls this later, by
    // itself.
    order.create = [id, channel] { return ocApi().ocDesignCreateOrder(id, channel); };
    order.name = [](const OrderCreateEntity&) { return QStringLiteral("购买OC设计商品"); };
    order.badTotalText = QStringLiteral("价格不符合规格");
    // Only a wallet payment carries the expected price and the stored balance; the other channels
    // leave both unset.
    if (*payChannel == PayChannel::Wallet) {
        order.expectedTotal = price;
        order.walletBalance = _balance;
    }
    order.walletToast = false;
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    const QPointer<OCDetailDressLogic> self(this);
    QCoro::Task<PaymentOutcome> paying = PaymentFlow::pay(owner, std::move(order));
    PaymentOutcome outcome = co_await std::move(paying);
    // A purchase leaves the list as it is: the design stays on sale for others.
    if (self && outcome.paid()) {
        feedback().toast(QStringLiteral("购买成功"));
        spawn(self->getBalance());
    }
    co_return outcome;
}

// Sends the order with the channel "intimate" and bypasses the payment flow. The flag is raised
// before the first wait, so a second call during the request returns false and sends nothing. It
// drops again after a failure too, so the member can retry. Unlike a purchase, a successful claim
// reloads the list.
QCoro::Task<bool> OCDetailDressLogic::claim(QString id) {
    if (_claiming)
        co_return false;
    _claiming = true;
    QPointer<OCDetailDressLogic> self(this);
    auto sending = ocApi().ocDesignCreateOrder(id, QStringLiteral("intimate"));
    const std::optional<OrderCreateEntity> answer = co_await std::move(sending);
    if (!self)
        co_return answer.has_value();
    self->_claiming = false;
    if (answer) {
        feedback().toast(QStringLiteral("领取成功"));
        spawn(self->refreshData());
    }
    co_return answer.has_value();
}

// --- closest members ---

void OCDetailEntourageLogic::onInit() {
    spawn(loadData());
}

QCoro::Task<void> OCDetailEntourageLogic::loadData() {
    QPointer<OCDetailEntourageLogic> self(this);
    // Numbers the loads so that only the newest may store its answer. If the weekly list is load 1
    // and a tap on the month starts load 2, a late answer to load 1 finds 1 != 2 and is dropped.
    const quint64 load = ++_loads;
    _members.clear();
    auto pending = ocApi().ocFriends(_ocId, _topType);
    const std::optional<QList<OcFriendModel>> members = co_await std::move(pending);
    // A period switched meanwhile: its own load shows.
    if (!self || load != self->_loads)
        co_return;
    // A failed load leaves the list empty, since it was cleared at the start. The update() below
    // runs all the same, so the view shows the chosen period with its placeholder.
    if (members)
        self->_members = *members;
    self->update();
}

// Does not call update() itself: the new period becomes visible once its load has ended.
void OCDetailEntourageLogic::setTopType(const QString& topType) {
    _topType = topType;
    spawn(loadData());
}

// --- cheering rank ---

void OCDetailRankLogic::onInit() {
    // The two loads do not wait for each other, and each one calls update() when its own part is
    // there.
    spawn(ocRewardWall());
    spawn(ocRewardLogs());
}

QCoro::Task<void> OCDetailRankLogic::ocRewardWall() {
    QPointer<OCDetailRankLogic> self(this);
    const quint64 load = ++_wallLoads;
    auto pending = ocApi().ocRewardWall(_ocId, _topType);
    std::optional<OcRewardWallModel> wall = co_await std::move(pending);
    if (!self || load != self->_wallLoads)
        co_return;
    // A missing answer is stored as well, so a failed load clears the wall instead of leaving
    // another period's numbers under the new one. Until then the former wall stays.
    self->_wall = std::move(wall);
    self->update();
}

// Fetches page 1 only and sends no period, which is why setTopType() reloads the wall but not
// these records. A failed load leaves them empty.
QCoro::Task<void> OCDetailRankLogic::ocRewardLogs() {
    QPointer<OCDetailRankLogic> self(this);
    _records.clear();
    auto pending = ocApi().ocRewardLogs(
        PagingParams::create(QStringLiteral("OCREWARDLOGS"), 1, ocTabFilter(QStringLiteral("ocid"), _ocId)));
    const std::optional<PagingData<OcRewardRecordModel>> page = co_await std::move(pending);
    if (!self)
        co_return;
    if (page && page->list)
        self->_records = *page->list;
    self->update();
}

void OCDetailRankLogic::setTopType(const QString& topType) {
    _topType = topType;
    spawn(ocRewardWall());
}

// Any code other than "daily" and "monthly" counts as the all-time list.
QString OCDetailRankLogic::topTypeName(const QString& topType) {
    if (topType == QLatin1String("daily"))
        return QStringLiteral("日榜");
    if (topType == QLatin1String("monthly"))
        return QStringLiteral("月榜");
    return QStringLiteral("总榜");
}

// The parameter names must match those that OCRewardLogsAllLogic reads, in its constructor and in
// tagFor(), including the capital letters of "ocID".
QString OCDetailRankLogic::allLogsRoute() const {
    return routeText(QStringLiteral("/oc/detail/allLogs"),
                     {{QStringLiteral("ocID"), _ocId}, {QStringLiteral("timeTag"), currentTimeTag()}});
}

// --- all gift logs ---

OCRewardLogsAllState::OCRewardLogsAllState(const QDateTime& now)
    : filterMonth(now.toString(QStringLiteral("yyyyMM"))), openedAt(now),
      month(now.toString(QStringLiteral("MM"))), year(now.toString(QStringLiteral("yyyy"))) {}

OCRewardLogsAllLogic::OCRewardLogsAllLogic(const RouteInfo& route)
    : _ocId(routeParameter(route, QStringLiteral("ocID"))), _tag(tagFor(route)) {}

// The parts are joined without a separator: id "12" with time tag "345" gives
// "OCRewardLogsAllLogic12345". The page binding calls this too, so both sides must keep the same
// form.
QString OCRewardLogsAllLogic::tagFor(const RouteInfo& route) {
    return QStringLiteral("OCRewardLogsAllLogic") + routeParameter(route, QStringLiteral("ocID")) +
           routeParameter(route, QStringLiteral("timeTag"));
}

// The state starts at the current month, taken from the app's clock, and keeps that moment as the
// limit for the month picker.
std::unique_ptr<OCRewardLogsAllState> OCRewardLogsAllLogic::getState() {
    return std::make_unique<OCRewardLogsAllState>(QDateTime::fromMSecsSinceEpoch(clock().nowMs()));
}

void OCRewardLogsAllLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

// Pads to the widths the state starts with: 2025 and 3 become "2025", "03" and "202503". The texts
// are set before the reload because loadData() reads filterMonth when it builds its request.
// update() comes first, so the month bar changes without waiting for the records.
void OCRewardLogsAllLogic::setTime(int year, int month) {
    OCRewardLogsAllState& s = pagingState();
    s.year = QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    s.month = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    s.filterMonth = s.year + s.month;
    update();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<OcRewardRecordModel>>> OCRewardLogsAllLogic::loadData() {
    QPointer<OCRewardLogsAllLogic> self(this);
    auto pending =
        ocApi().ocRewardLogs(PagingParams::create(QStringLiteral("OCREWARDLOGS"), pagingState().pageIndex,
                                                  rewardLogFilters(_ocId, pagingState().filterMonth)));
    std::optional<PagingData<OcRewardRecordModel>> page = co_await std::move(pending);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// --- linking works ---

OCDetailAssociationCreationLogic::OCDetailAssociationCreationLogic(const RouteInfo& route)
    : _associationType(routeParameter(route, QStringLiteral("type"))),
      _ocid(routeParameter(route, QStringLiteral("ocid"))) {
    // The mode picks both the list to choose from and the title; paging, selection and sending are
    // shared by the two.
    if (isAdding()) {
        _command = QStringLiteral("FLOWMINEPORTFOLIOS");
        _title = QStringLiteral("添加关联作品");
    } else {
        _command = QStringLiteral("FLOWMINEOCPORTFOLIOS");
        _title = QStringLiteral("移除关联作品");
    }
}

void OCDetailAssociationCreationLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> OCDetailAssociationCreationLogic::loadData() {
    QPointer<OCDetailAssociationCreationLogic> self(this);
    auto pending = portfolioApi().getFlowPortfolios(
        PagingParams::create(_command, pagingState().pageIndex, ocTabFilter(QStringLiteral("ocid"), _ocid)));
    std::optional<PagingData<PortfolioFlowModel>> answer = co_await std::move(pending);
    if (!self)
        co_return answer;
    auto measuring = measuredWorks(std::move(answer));
    std::optional<PagingData<PortfolioFlowModel>> page = co_await std::move(measuring);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

bool OCDetailAssociationCreationLogic::isSelected(const QString& proId) const {
    return pagingState().selection.contains(proId);
}

// removeOne() reports whether the id was there, so one call covers both directions: from "a",
// toggling "b" gives "a", "b", and toggling "a" then leaves "b". The ids stay in the order they
// were chosen.
void OCDetailAssociationCreationLogic::toggle(const QString& proId) {
    QStringList& chosen = pagingState().selection;
    if (!chosen.removeOne(proId))
        chosen.append(proId);
    partialRefresh();
    update({QStringLiteral("selection")});
}

// Returns false without sending while an earlier call is still out. The "selection" update runs
// once after the flag is raised and once after it is lowered, on failure as well, so widgets
// listening to that id can follow it.
QCoro::Task<bool> OCDetailAssociationCreationLogic::confirm() {
    if (_sending)
        co_return false;
    QPointer<OCDetailAssociationCreationLogic> self(this);
    _sending = true;
    update({QStringLiteral("selection")});
    auto pending = isAdding() ? ocAddPortfolios() : ocRemovePortfolios();
    const bool done = co_await std::move(pending);
    if (!self)
        co_return done;
    self->_sending = false;
    self->update({QStringLiteral("selection")});
    co_return done;
}

// No answer counts as failure. The event goes out only on success and before confirm() resumes.
// Nothing of the controller is read after the wait, so no guard is needed here.
QCoro::Task<bool> OCDetailAssociationCreationLogic::ocAddPortfolios() {
    auto pending = ocApi().ocAddPortfolios(_ocid, pagingState().proIds());
    const bool done = (co_await std::move(pending)).value_or(false);
    if (done)
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::ocCreation, QStringLiteral("1")));
    co_return done;
}

// Sends the same event as adding does, so the works tab reloads in both cases.
QCoro::Task<bool> OCDetailAssociationCreationLogic::ocRemovePortfolios() {
    auto pending = ocApi().ocRemovePortfolios(_ocid, pagingState().proIds());
    const bool done = (co_await std::move(pending)).value_or(false);
    if (done)
        EventBusUtils::instance().emit(EventbusEntity::of(EventKind::ocCreation, QStringLiteral("1")));
    co_return done;
}

} // namespace kavri

#include "moc_oc_detail_tab_logics.cpp"
