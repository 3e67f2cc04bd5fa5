/*
 * Holds the state behind the topic preference page and the page of managed and followed topics,
 * and feeds the paged list of topics. Opening a page subscribes to the event bus and starts its
 * requests side by side; follow events later reload the followed list. The requests are coroutines
 * that can outlive their controller, so they hold a QPointer to it and test that after a wait
 * before touching members. Device flags are applied at once, while the goods and raffle settings
 * wait for the server's yes. Unread counts are cleared locally, in the lists already loaded.
 */
#include "kavri_app/pages/home/topic/setting/topic_setting_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_rules.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace topic_setting {

// Keeps what follows the last underscore of an "OC_" name: in "OC_12_Mika" that underscore is at
// index 5, so mid(6) gives "Mika". Other names keep their underscores. The cut to 14 comes last,
// so the prefix uses up none of that length.
QString shownName(const QString& name) {
    QString shown = name;
    if (shown.startsWith(QLatin1String("OC_")))
        shown = shown.mid(shown.lastIndexOf(QLatin1Char('_')) + 1);
    return ValueUtil::truncateString(shown, 14);
}

bool showsCount(const std::optional<QString>& count) {
    return ValueUtil::isBadgeCount(count);
}

QString detailRoute(const QString& id) {
    return routeText(QStringLiteral("/topic/detail"),
                     {{QStringLiteral("id"), id}, {QStringLiteral("timeTag"), currentTimeTag()}});
}

// Any mode other than "0" and "2", an empty one included, reads as off.
QString goodsModeText(const QString& mode) {
    if (mode == QLatin1String("0"))
        return QStringLiteral("开启");
    if (mode == QLatin1String("2"))
        return QStringLiteral("只看关注");
    return QStringLiteral("关闭");
}

// Runs through the whole list without stopping at a match, so duplicates of a topic are cleared
// too. A topic without an id compares as the empty string. The result says that the id was found,
// not that its count differed from "0" before.
bool clearCount(QList<TopicListModel>& topics, const QString& id) {
    bool found = false;
    for (TopicListModel& t : topics) {
        if (t.id.value_or(QString()) == id) {
            t.newDynamicCount = QStringLiteral("0");
            found = true;
        }
    }
    return found;
}

} // namespace topic_setting

namespace {

// Either kind makes both controllers read the followed list again; the event's content is not
// used.
bool isTopicFollowChange(const EventbusEntity& e) {
    return e.isAnyOf({EventKind::topicFollow, EventKind::ocFollow});
}

} // namespace

// ---- the preference page ---------------------------------------------------------------------------

void TopicSettingController::onInit() {
    Controller::onInit();
    // The page opens showing what the feed uses now.
    _isSingle = ZorvConfig::isSingle();
    _showTagRed = ZorvConfig::isShowTagRed();
    _isOnSell = ZorvConfig::isOnSell();
    // Subscribed before the first requests start, so a follow change during loading already
    // triggers a newer read.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    spawn(getInfo());
    spawn(pullMyFollowData());
    spawn(myUnFollowTalks());
}

void TopicSettingController::onClose() {
    // The handler captures this, so the subscription ends before the controller closes.
    _bus.cancel();
    Controller::onClose();
}

void TopicSettingController::onEvent(const EventbusEntity& e) {
    if (isTopicFollowChange(e))
        spawn(pullMyFollowData());
}

// A list not yet loaded gives an empty one. While folded, 11 topics give the first 8, and 5 give
// all 5, since mid() stops at the end of the list.
QList<TopicListModel> TopicSettingController::shownFollowTopics() const {
    const QList<TopicListModel> all = _followTopics.value_or(QList<TopicListModel>());
    return _followFolded ? all.mid(0, kFoldedCount) : all;
}

QCoro::Task<void> TopicSettingController::getInfo() {
    const QPointer<TopicSettingController> self(this);
    std::optional<MemberSelfEntity> member = co_await accountApi().getMemberSelf();
    if (!self || self->isClosed())
        co_return;
    if (member)
        co_await UserManager::instance().setUser(std::make_shared<MemberSelfEntity>(*member));
    // Storing the user suspends a second time, so the controller may have gone since the check
    // above.
    if (!self)
        co_return;
    if (ZorvConfig::profile())
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) {
            edited.IsNotFollowGoods = member ? member->IsNotFollowGoods : std::nullopt;
        });
    self->_notFollowRaffle = ValueUtil::shownOrZero(member ? member->IsNotFollowRaffle : std::nullopt);
    self->_notFollowGoods = ValueUtil::shownOrZero(member ? member->IsNotFollowGoods : std::nullopt);
    Q_EMIT self->infoLoaded();
    self->update({kPreferences});
}

QCoro::Task<void> TopicSettingController::pullMyFollowData() {
    // Example: load 1 is waiting when an event starts load 2. If 2 answers first it is stored, and
    // 1 then fails the comparison with the counter and is dropped. An empty answer from the newest
    // load is stored as well, leaving the list unset rather than empty.
    const QPointer<TopicSettingController> self(this);
    // Only the newest of overlapping reloads is kept.
    const int load = ++_followLoad;
    std::optional<QList<TopicListModel>> answer = co_await topicApi().getMyFollowTopics();
    if (!self || self->isClosed() || load != self->_followLoad)
        co_return;
    self->_followTopics = std::move(answer);
    self->update({kFollowed});
}

QCoro::Task<void> TopicSettingController::myUnFollowTalks() {
    const QPointer<TopicSettingController> self(this);
    std::optional<QList<TopicListModel>> answer = co_await topicApi().myUnFollowTalks();
    if (!self || self->isClosed())
        co_return;
    self->_blockedTopics = std::move(answer);
    self->update({kBlocked});
}

void TopicSettingController::setSingle(bool single) {
    _isSingle = single;
    feedback().toast(QStringLiteral("设置成功"));
    // The flag is kept and stored whether or not the feed is open; an open feed follows at once.
    followReadingPreferences(single, std::nullopt);
    ZorvConfig::setSingle(single);
    update();
}

void TopicSettingController::setTagRed(bool on) {
    _showTagRed = on;
    feedback().toast(QStringLiteral("设置成功"));
    followReadingPreferences(std::nullopt, on);
    ZorvConfig::setShowTagRed(on);
    update();
}

// The config is set before the event goes out, so a listener that reads the config sees the same
// value as the event's "1" or "0". Storage is written in the background and nothing here waits for
// it.
void TopicSettingController::setOnSell(bool on) {
    _isOnSell = on;
    ZorvConfig::setIsOnSell(on);
    EventBusUtils::instance().emit(
        EventbusEntity::of(EventKind::onSell, on ? QStringLiteral("1") : QStringLiteral("0")));
    spawn(LocalStorage::setBool(QStringLiteral("isOnSell"), on));
    update();
}

// The mode is taken by value because it is used again after the wait, when a caller's string might
// no longer exist. The saving flag is raised before the request, so a second choice made meanwhile
// is ignored.
QCoro::Task<void> TopicSettingController::setNotFollowGoods(QString mode) {
    if (_savingGoods || mode == _notFollowGoods)
        co_return;
    const QPointer<TopicSettingController> self(this);
    _savingGoods = true;
    update();
    const std::optional<bool> done = co_await topicApi().setNotFollowGoods(mode);
    // Only destruction stops the work here, not closing: a mode the server took still reaches the
    // profile and the event bus if the page was closed during the wait.
    if (!self)
        co_return;
    self->_savingGoods = false;
    if (!(done && *done)) {
        self->update();
        co_return; // the request layer has shown why; the shown mode stays
    }
    self->_notFollowGoods = mode;
    if (ZorvConfig::profile()) {
        ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.IsNotFollowGoods = mode; });
        // Saved after the edit, so the stored profile carries the new mode.
        spawn(ZorvConfig::saveProfile(*ZorvConfig::profile()));
    }
    feedback().toast(QStringLiteral("设置成功"));
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::topicFollowGoods, QStringLiteral("1")));
    self->update();
}

// Flips the setting: "0" becomes "1", and any other value becomes "0". The new value is fixed
// before the request and shown only after the server accepts it.
QCoro::Task<void> TopicSettingController::setNotFollowRaffle() {
    if (_savingRaffle)
        co_return;
    const QPointer<TopicSettingController> self(this);
    const QString value = _notFollowRaffle == QLatin1String("0") ? QStringLiteral("1") : QStringLiteral("0");
    _savingRaffle = true;
    update();
    const std::optional<bool> done = co_await topicApi().setNotFollowRaffle(value);
    if (!self)
        co_return;
    self->_savingRaffle = false;
    if (!(done && *done)) {
        self->update();
        co_return;
    }
    feedback().toast(QStringLiteral("设置成功"));
    self->_notFollowRaffle = value;
    self->update();
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::topicFollowRaffle, QStringLiteral("1")));
    // The member is read again to refresh the shared user record, which happens even if this
    // controller is gone by then. The signal follows whether or not that read brought a member.
    std::optional<MemberSelfEntity> member = co_await accountApi().getMemberSelf();
    if (member)
        co_await UserManager::instance().setUser(std::make_shared<MemberSelfEntity>(*member));
    if (self)
        Q_EMIT self->infoLoaded();
}

// Folds or unfolds the blocked list; the followed list has its own flag in setFollowFold().
void TopicSettingController::setFold() {
    _blockedFolded = !_blockedFolded;
    update();
}

void TopicSettingController::setFollowFold() {
    _followFolded = !_followFolded;
    update();
}

void TopicSettingController::followClean(const QString& id) {
    bool found = false;
    // The call stands before "|| found" so that it runs whatever was found earlier; the other way
    // round, a match in the first list would skip the second. Lists not loaded yet are passed
    // over.
    if (_followTopics)
        found = topic_setting::clearCount(*_followTopics, id) || found;
    if (_blockedTopics)
        found = topic_setting::clearCount(*_blockedTopics, id) || found;
    if (found)
        update();
}

// ---- the managed and followed topics ---------------------------------------------------------------

void SeeAllTopicLogic::onInit() {
    Controller::onInit();
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (isTopicFollowChange(e))
            spawn(pullMyFollowData());
    });
    loadData();
}

void SeeAllTopicLogic::onClose() {
    _bus.cancel();
    Controller::onClose();
}

// The two lists load independently, and whichever answers first is shown first.
void SeeAllTopicLogic::loadData() {
    spawn(pullMyFollowData());
    spawn(pullMyManagerData());
}

QCoro::Task<void> SeeAllTopicLogic::pullMyFollowData() {
    const QPointer<SeeAllTopicLogic> self(this);
    const int load = ++_followLoad;
    std::optional<QList<TopicListModel>> answer = co_await topicApi().getMyFollowTopics();
    if (!self || self->isClosed() || load != self->_followLoad)
        co_return;
    // No answer is stored as an empty list, so unlike the preference page this one does not tell a
    // failed load from having no topics.
    self->_followTopics = answer.value_or(QList<TopicListModel>());
    self->update();
}

QCoro::Task<void> SeeAllTopicLogic::pullMyManagerData() {
    const QPointer<SeeAllTopicLogic> self(this);
    std::optional<QList<TopicListModel>> answer = co_await topicApi().mineManagerTopics();
    if (!self || self->isClosed())
        co_return;
    self->_managedTopics = answer.value_or(QList<TopicListModel>());
    self->update();
}

void SeeAllTopicLogic::followClean(const QString& id) {
    // Both calls are made before the results are joined. A topic can be managed and followed at
    // once, and a direct "||" would leave its count standing in the second list.
    const bool managed = topic_setting::clearCount(_managedTopics, id);
    const bool followed = topic_setting::clearCount(_followTopics, id);
    if (managed || followed)
        update();
}

// ---- every topic -----------------------------------------------------------------------------------

std::unique_ptr<TopicAddListsState> TopicAddListsController::getState() {
    return std::make_unique<TopicAddListsState>();
}

QCoro::Task<std::optional<PagingData<TopicListModel>>> TopicAddListsController::loadData() {
    const QPointer<TopicAddListsController> self(this);
    // The page index is read before the wait, while the controller is certain to exist.
    const PagingParams params = PagingParams::create(QStringLiteral("TALKTOP"), pagingState().pageIndex, {});
    std::optional<PagingData<TopicListModel>> page = co_await topicApi().getTopicList(params);
    // Cleared even when no page came back. The answer itself is returned whether or not the
    // controller still exists.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_topic_setting_logic.cpp"
