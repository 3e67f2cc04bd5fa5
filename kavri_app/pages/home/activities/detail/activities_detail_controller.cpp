/*
 * Drives an activity's detail page: it loads the detail, derives tabs and the running period from
 * it, and decides which submit actions are offered. For a logged-in user start() registers two
 * entry lists in the dependency container, one for everyone's entries and one for the user's own,
 * and then loads the detail; sort and period choices are passed on to those lists. A saved entry,
 * announced on the event bus, triggers a reload. A generation counter makes late answers harmless,
 * and onClose() raises it, ends the subscription and removes the lists. Further functions build
 * form routes and the activity's web address.
 */
#include "kavri_app/pages/home/activities/detail/activities_detail_controller.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QPointer>
#include <QUrl>
#include <QUrlQuery>

namespace kavri {

namespace {

// A count the server sends as text: 0 when missing or not a whole number.
qint64 activityCount(const std::optional<QString>& s) {
    bool ok = false;
    // "12" gives 12, while "1.5" or an empty text fails to parse and gives 0.
    const qint64 n = ValueUtil::orEmpty(s).toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

// ---- the entry lists

ActivitiesDetailTabPageController::ActivitiesDetailTabPageController(QVariantMap q) : _query(std::move(q)) {}

std::unique_ptr<ActivitiesDetailState> ActivitiesDetailTabPageController::getState() {
    return std::make_unique<ActivitiesDetailState>();
}

QCoro::Task<void> ActivitiesDetailTabPageController::setParam(QString sort) {
    // Replaces just this entry, so the activity id, the period and isMine survive the reload.
    _query.insert(QStringLiteral("sort"), sort);
    return refreshData();
}

QCoro::Task<void> ActivitiesDetailTabPageController::setId(QString checkInNo) {
    _query.insert(QStringLiteral("checkInNo"), checkInNo);
    return refreshData();
}

// With id "5" and sort "hot" alone in the query, checkInNo goes out as null and isMine as "0".
// Once setId() has run the key exists, so even a cleared period is sent as empty text and not as
// null.
QVariantMap ActivitiesDetailTabPageController::filters() const {
    const auto textOf = [this](const char* key) { return _query.value(QLatin1String(key)).toString(); };
    QVariantMap f;
    f.insert(QStringLiteral("id"), textOf("id"));
    f.insert(QStringLiteral("sort"), textOf("sort"));
    // No period picked yet: sent without a value.
    f.insert(QStringLiteral("checkInNo"),
             _query.contains(QStringLiteral("checkInNo")) ? QVariant(textOf("checkInNo")) : json::null());
    const QString mine = textOf("isMine");
    f.insert(QStringLiteral("isMine"), mine.isEmpty() ? QStringLiteral("0") : mine);
    return f;
}

QCoro::Task<std::optional<PagingData<DynamicListModel>>> ActivitiesDetailTabPageController::loadData() {
    const QPointer<ActivitiesDetailTabPageController> self(this);
    const PagingParams params =
        PagingParams::create(QStringLiteral("GAMESDYNAMIC"), pagingState().pageIndex, filters());
    std::optional<PagingData<DynamicListModel>> page = co_await ApiService::instance().gamesDynamic(params);
    // The list can be removed from the container while its request is running, so its state is
    // updated only if it still exists.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the web page

bool isOwnSecureHost(const QString& address) {
    // Both the scheme and the host have to match; port and path play no part in the comparison.
    const QUrl url(address);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        return false;
    for (const QString& own : {AppSettings::apiBaseUrl(), AppSettings::webBaseAddress(),
                               AppSettings::shareHost(), AppSettings::imageHost()}) {
        // A configured address without https is passed over, so it cannot make its host count as
        // the service's own.
        const QUrl ownUrl(own);
        if (ownUrl.scheme() == QLatin1String("https") && !ownUrl.host().isEmpty() &&
            ownUrl.host().compare(url.host(), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Extends the activity's address with id, token and time and keeps the query it already has: one
// ending in ?x=1, for id 7 at time 1000 and without a token, ends in ?x=1&id=7&time=1000. Anything
// but a valid http or https address with a host gives nullopt.
std::optional<QString> activityWebAddress(const QString& urlDetail, const QString& activityId,
                                          const QString& sessionId, qint64 nowMs) {
    // Strict parsing rejects a malformed address where the default mode would try to repair it;
    // surrounding blanks are removed first so that they do not cause a rejection.
    QUrl url(urlDetail.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return std::nullopt;
    QUrlQuery query(url);
    // QUrlQuery leaves a plus sign as it is, and servers commonly read that as a space. Encoded
    // beforehand, a+b arrives as a%2Bb.
    query.addQueryItem(QStringLiteral("id"), QString::fromLatin1(QUrl::toPercentEncoding(activityId)));
    // The session goes only to the service's own pages, and only over https.
    if (isOwnSecureHost(urlDetail))
        query.addQueryItem(QStringLiteral("token"), QString::fromLatin1(QUrl::toPercentEncoding(sessionId)));
    query.addQueryItem(QStringLiteral("time"), QString::number(nowMs));
    url.setQuery(query);
    return url.toString(QUrl::FullyEncoded);
}

// ---- the detail

ActivitiesDetailController::ActivitiesDetailController(QString activityId, QString origin, QString tag)
    : aid(std::move(activityId)), fromPage(std::move(origin)), timeTag(std::move(tag)) {}

// Without a timeTag parameter the route's own id takes its place, so route 12 gives "route12" and
// two open pages of one activity stay apart.
QString ActivitiesDetailController::timeTagOf(const RouteInfo& route) {
    const QString tag = routeParameter(route, QStringLiteral("timeTag"));
    return tag.isEmpty() ? QStringLiteral("route") + QString::number(route.id) : tag;
}

// Uses the same apid and timeTagOf() as fromRoute(), so the tag can be worked out from the route
// alone. With apid 7 and time tag 99 it ends in "799".
QString ActivitiesDetailController::tagFor(const RouteInfo& route) {
    return QStringLiteral("ActivitiesDetailController") + routeParameter(route, QStringLiteral("apid")) +
           timeTagOf(route);
}

std::unique_ptr<ActivitiesDetailController> ActivitiesDetailController::fromRoute(const RouteInfo& route) {
    return std::make_unique<ActivitiesDetailController>(routeParameter(route, QStringLiteral("apid")),
                                                        routeParameter(route, QStringLiteral("fromPage")),
                                                        timeTagOf(route));
}

// start() registers the lists under these tags, entries() looks them up and onClose() removes
// them, so all three have to agree. The tag depends on aid and timeTag, which must not change
// while the page is open.
QString ActivitiesDetailController::listTag() const {
    return QStringLiteral("ActivitiesDetailTabPageController") + aid + timeTag;
}

QString ActivitiesDetailController::mineListTag() const {
    return listTag() + QStringLiteral("mine");
}

// The lists are registered only for a logged-in user, so callers have to be ready for a null
// result.
ActivitiesDetailTabPageController* ActivitiesDetailController::entries() const {
    return di().find<ActivitiesDetailTabPageController>(listTag());
}

ActivitiesDetailTabPageController* ActivitiesDetailController::mineEntries() const {
    return di().find<ActivitiesDetailTabPageController>(mineListTag());
}

void ActivitiesDetailController::onInit() {
    Controller::onInit();
    // Gives the page a tab before any data is there; pullData() sets it again once the number of
    // tabs is known.
    _currentTab = initialTab();
    spawn(start());
}

// Without a login neither the lists nor the first load are started, and only the subscription is
// made. With one, the lists are registered before the wait so that they can be found while the
// detail is still loading.
QCoro::Task<void> ActivitiesDetailController::start() {
    const QPointer<ActivitiesDetailController> self(this);
    if (ZorvConfig::isLogin()) {
        const QString id = aid;
        di().put(std::make_unique<ActivitiesDetailTabPageController>(QVariantMap{
                     {QStringLiteral("id"), id}, {QStringLiteral("sort"), QStringLiteral("hot")}}),
                 listTag());
        di().put(std::make_unique<ActivitiesDetailTabPageController>(
                     QVariantMap{{QStringLiteral("id"), id},
                                 {QStringLiteral("sort"), QStringLiteral("hot")},
                                 {QStringLiteral("isMine"), QStringLiteral("1")}}),
                 mineListTag());
        co_await pullData();
        // onClose() may have run during the wait; subscribing after it would leave a subscription
        // that nothing cancels.
        if (!self || self->isClosed())
            co_return;
    }
    // The handler holds a bare pointer to the controller, which is why onClose() cancels _bus
    // before anything else.
    self->_bus =
        EventBusUtils::instance().on(self, [s = self.data()](const EventbusEntity& e) { s->onEvent(e); });
}

void ActivitiesDetailController::onClose() {
    _bus.cancel();
    ++_generation; // a load still on its way lands nowhere
    // Removes both lists under the tags used in start(), before the base class finishes closing.
    di().remove<ActivitiesDetailTabPageController>(listTag());
    di().remove<ActivitiesDetailTabPageController>(mineListTag());
    Controller::onClose();
}

void ActivitiesDetailController::onEvent(const EventbusEntity& e) {
    // A clock-in entry was saved: the periods, "我的投稿" and the counts follow.
    if (e.is(EventKind::publishActivities)) {
        // The picked period came from the detail that is about to be replaced, so the choice is
        // dropped before the reload.
        _selectedPeriod.reset();
        spawn(pullData());
    }
}

// The first running period wins if several are marked as current; nullopt means that none is
// running.
std::optional<int> ActivitiesDetailController::currentPeriodIndex(const QList<PeriodInfo>& periods) {
    for (int i = 0; i < periods.size(); ++i)
        if (periods.at(i).isCurrent())
            return i;
    return std::nullopt;
}

// The first two tabs are there even without a detail, so the result has at least two labels, which
// the clamp in pullData() relies on. The others are appended on condition: "结果公示" is at index 3
// after "我的投稿" but at index 2 without it, so a tab must be identified by its label and not by a
// fixed index.
QStringList ActivitiesDetailController::tabsFor(const std::optional<ActivityDetailModel>& d) {
    QStringList tabs;
    if (d && d->topicInfo())
        tabs << QStringLiteral("活动详情") << QStringLiteral("活动作品");
    else
        tabs << QStringLiteral("赛事详情") << QStringLiteral("参赛作品");
    if (!d)
        return tabs;
    if (ValueUtil::orEmpty(d->IsCheckIn) == u"1" && ValueUtil::orEmpty(d->IsMineAdd) == u"1")
        tabs << QStringLiteral("我的投稿");
    if (d->EndPath && !d->EndPath->isEmpty())
        tabs << QStringLiteral("结果公示");
    return tabs;
}

QCoro::Task<void> ActivitiesDetailController::pullData() {
    const QPointer<ActivitiesDetailController> self(this);
    // Each call takes a new number. If load 1 is still waiting when an event starts load 2,
    // _generation is 2, and the answer to load 1 finds 1 != 2 and is dropped.
    const quint64 generation = ++_generation;
    // Cleared before the wait as well, so that no clock-in for the old running period is offered
    // during the reload.
    _currentPeriod.reset();
    std::optional<ActivityDetailModel> answer = co_await portfolioApi().getActivityDetail(aid);
    // Only the newest load counts: an older one arriving late changes nothing.
    if (!self || self->isClosed() || generation != self->_generation)
        co_return;
    ++self->_loads;
    // An empty answer replaces the old detail too; the tabs then fall back to the basic two and no
    // submit action is shown.
    self->_detail = std::move(answer);
    self->_tabLabels = tabsFor(self->_detail);
    self->_currentPeriod.reset();
    self->_periodIndex = 0;
    if (self->_detail && ValueUtil::orEmpty(self->_detail->IsCheckIn) == u"1") {
        const QList<PeriodInfo> periods = self->_detail->Periods.value_or(QList<PeriodInfo>());
        if (const std::optional<int> current = currentPeriodIndex(periods)) {
            self->_currentPeriod = periods.at(*current);
            self->_periodIndex = *current;
        }
    }
    // Each load returns to the initial tab, limited to those that exist: an initial tab of 3 with
    // two labels becomes 1.
    self->_currentTab = std::clamp(self->initialTab(), 0, int(self->_tabLabels.size()) - 1);
    self->update();
}

void ActivitiesDetailController::setTab(int index) {
    // Choosing the tab already shown is ignored too, which spares its listeners a needless update.
    if (index == _currentTab || index < 0 || index >= _tabLabels.size())
        return;
    _currentTab = index;
    update({QStringLiteral("tab")});
}

QCoro::Task<bool> ActivitiesDetailController::receiveSticker(QString stickerId) {
    // aid is read before the wait and no member is used after it, so this coroutine needs no guard
    // on the controller. A missing answer counts as not received.
    const std::optional<bool> ok = co_await topicApi().receiveSticker(stickerId, aid);
    co_return ok.value_or(false);
}

// The choice is kept and shown even when there is no list to reload. Only the list of all entries
// is sorted again; the user's own keeps its order.
void ActivitiesDetailController::setSort(const QString& key) {
    _sort = key;
    update({QStringLiteral("sort")});
    if (ActivitiesDetailTabPageController* list = entries())
        spawn(list->setParam(key));
    else
        qDebug().noquote() << QStringLiteral("活动作品列表不可用: ") + listTag();
}

// Works as a toggle: picking period "3" filters both lists by it, and picking "3" again clears the
// choice and sends them an empty number. An index outside the loaded periods is ignored.
void ActivitiesDetailController::setCurrentPeriod(int index) {
    const QList<PeriodInfo> periods =
        _detail ? _detail->Periods.value_or(QList<PeriodInfo>()) : QList<PeriodInfo>();
    if (index < 0 || index >= periods.size())
        return;
    // Refers into the local copy of the periods, which lives until the end of the method.
    const PeriodInfo& picked = periods.at(index);
    if (_selectedPeriod &&
        ValueUtil::orEmpty(_selectedPeriod->checkInNo) == ValueUtil::orEmpty(picked.checkInNo))
        _selectedPeriod.reset();
    else
        _selectedPeriod = picked;
    const QString number = _selectedPeriod ? ValueUtil::orEmpty(_selectedPeriod->checkInNo) : QString();
    for (ActivitiesDetailTabPageController* list : {entries(), mineEntries()})
        if (list)
            spawn(list->setId(number));
    update();
}

bool ActivitiesDetailController::showsSubmit() const {
    return _detail && ValueUtil::orEmpty(_detail->State0) == u"1";
}

bool ActivitiesDetailController::isClockIn() const {
    return _detail && ValueUtil::orEmpty(_detail->IsCheckIn) == u"1";
}

// Making up an entry needs an open clock-in activity, a picked period that has ended and a total
// that is neither empty nor "0". showsSubmit() comes first because it also proves that _detail
// exists for the later accesses.
bool ActivitiesDetailController::showsMakeUp() const {
    return showsSubmit() && isClockIn() && _selectedPeriod && _selectedPeriod->isEnd() &&
           !ValueUtil::isEmptyString(_detail->CheckInReplaceTotal) &&
           ValueUtil::orEmpty(_detail->CheckInReplaceTotal) != u"0";
}

// Looks at the user's own count, unlike showsMakeUp(), so the action can be shown while none is
// left to use.
bool ActivitiesDetailController::makeUpAvailable() const {
    return _detail && activityCount(_detail->MineCheckInReplaceTotal) > 0;
}

bool ActivitiesDetailController::showsClockInSubmit() const {
    if (!showsSubmit() || !isClockIn())
        return false;
    // A picked period decides alone, so choosing a past one hides the action even while another is
    // running; with no choice, any running period is enough.
    return _selectedPeriod ? _selectedPeriod->isCurrent() : _currentPeriod.has_value();
}

bool ActivitiesDetailController::offersChooser() const {
    return _detail && ValueUtil::orEmpty(_detail->GroupId) == u"unlimited";
}

// Before the detail has arrived the id and topics are passed on as empty texts.
QString ActivitiesDetailController::worksFormRoute() const {
    return routeText(QStringLiteral("/publish/activities"),
                     {{QStringLiteral("id"), _detail ? ValueUtil::orEmpty(_detail->id) : QString()},
                      {QStringLiteral("topics"), _detail ? ValueUtil::orEmpty(_detail->Tags) : QString()}});
}

QString ActivitiesDetailController::clockInRoute() const {
    // The running period's number, whichever running period is picked.
    return routeText(QStringLiteral("/publish/activities"),
                     {{QStringLiteral("id"), _detail ? ValueUtil::orEmpty(_detail->id) : QString()},
                      {QStringLiteral("topics"), _detail ? ValueUtil::orEmpty(_detail->Tags) : QString()},
                      {QStringLiteral("checkInNo"),
                       _currentPeriod ? ValueUtil::orEmpty(_currentPeriod->checkInNo) : QString()},
                      {QStringLiteral("isReplace"), QStringLiteral("0")}});
}

// Unlike clockInRoute(), this sends the picked period's number, and isReplace is "1" to mark the
// entry as a make-up.
QString ActivitiesDetailController::makeUpRoute() const {
    return routeText(QStringLiteral("/publish/activities"),
                     {{QStringLiteral("id"), _detail ? ValueUtil::orEmpty(_detail->id) : QString()},
                      {QStringLiteral("topics"), _detail ? ValueUtil::orEmpty(_detail->Tags) : QString()},
                      {QStringLiteral("checkInNo"),
                       _selectedPeriod ? ValueUtil::orEmpty(_selectedPeriod->checkInNo) : QString()},
                      {QStringLiteral("isReplace"), QStringLiteral("1")}});
}

QVariantMap ActivitiesDetailController::postFormArguments() const {
    const QString id = _detail ? ValueUtil::orEmpty(_detail->id) : QString();
    return {{QStringLiteral("Aid"), id}, {QStringLiteral("id"), id}};
}

// Returns true only if the launch succeeded. The checks run from left to right, so the address is
// used only when activityWebAddress() returned one, and it is launched only if the launcher can
// handle it.
bool ActivitiesDetailController::openWebPage() {
    if (!_detail)
        return false;
    const std::optional<QString> address =
        activityWebAddress(ValueUtil::orEmpty(_detail->urlDetail), ValueUtil::orEmpty(_detail->id),
                           ZorvConfig::sessionId(), clock().nowMs());
    // The address may carry the session: it is never written to the log.
    if (!address || !urlLauncher().canLaunch(*address) || !launchExternal(*address)) {
        qWarning().noquote() << QStringLiteral("活动网页无法打开: ") + aid;
        return false;
    }
    return true;
}

} // namespace kavri

#include "moc_activities_detail_controller.cpp"
