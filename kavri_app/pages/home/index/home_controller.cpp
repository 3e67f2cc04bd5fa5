/*
 * Drives the home page: it sends a user without a sign-in or finished profile to the login routes,
 * starts the signed-in services and turns fetched message flags into badge, red dot, skin and
 * update signal. onInit starts the work, and the last step of startSignedInServices subscribes to
 * the event bus, whose events then lead to pullData or updateMessagesNewNum. Both store their
 * answer in _messageFlags. Coroutines that use members after an await first test a QPointer,
 * because the controller may be destroyed while they wait.
 */
#include "kavri_app/pages/home/index/home_controller.h"

#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/app_version_entity.h"
#include "kavri_app/request/request.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/umeng/umeng_analytics.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>
#include <QTimer>

namespace kavri {

// The MessageTabOpener role goes to the first controller that finds it free; a later one leaves
// the existing registration alone.
HomeController::HomeController(QString page) : _toPage(std::move(page)), _api(&ApiService::instance()) {
    if (!di().isRegistered<MessageTabOpener>())
        di().putRef<MessageTabOpener>(this, {}, true);
}

HomeController::~HomeController() {
    // The identity test keeps a controller that never got the role from removing another one's
    // registration.
    if (di().isRegistered<MessageTabOpener>() && di().find<MessageTabOpener>() == this)
        di().remove<MessageTabOpener>();
}

HomeController* HomeController::to() {
    return di().find<HomeController>();
}

void HomeController::onInit() {
    QPointer<HomeController> self(this);
    // One turn later, so the guard's own redirect has settled first.
    QTimer::singleShot(0, this, [this] {
        // Sign-in is tested before the profile, so a signed-out user goes to the password page
        // whatever the profile state. The timer is bound to this and does not fire once the
        // controller is destroyed.
        if (!ZorvConfig::isLogin())
            navigation().offAllNamed(QStringLiteral("/login/password"));
        else if (ZorvConfig::isNeedProfile())
            navigation().offAllNamed(QStringLiteral("/login/profile"));
    });
    spawn(getProfile());
    bool ok = false;
    // ok tells a real number from unreadable text, which toInt turns into 0. "2" opens the
    // messages tab; "0" and "abc" leave the first tab selected.
    if (_toPage.toInt(&ok) == 2 && ok) {
        setCurPage(2);
        tapMessageIndex();
    }
    // A link that started the program waits until a signed-in home is there to receive it.
    if (ZorvConfig::isLogin())
        UniLinksService::init();
    if (!ZorvConfig::gDeviceInfo().isEmpty() && ZorvConfig::isLogin())
        spawn(startSignedInServices());
}

// The steps run in order, and an exception from either awaited call ends the whole start: no
// analytics, no socket timer and no bus subscription follow.
QCoro::Task<void> HomeController::startSignedInServices() {
    QPointer<HomeController> self(this);
    try {
        co_await ZorvConfig::initPush();
        co_await ZorvConfig::initLocalEmoji();
    } catch (const std::exception&) {
        co_return; // the later steps need these; the home page works without them
    }
    if (!self)
        co_return;
    if (UmengAnalytics::takeFirstInit())
        spawn(UmengAnalytics::init());
    // The connection is tested when the timer fires, not when it is set, so a socket connected
    // during the delay is not started again.
    scheduler().singleShot(kSocketStartDelayMs, this, [] {
        if (!WebSocketUtils::instance().isConnected())
            ZorvConfig::initSocketServices();
    });
    // The handler captures a bare this; _bus holds the subscription so that onClose can end it. A
    // theme change needs only flags and skin, so it takes the lighter refresh.
    _bus = ZorvConfig::eventBus().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::messageBottomRefresh, EventKind::mineBottomRefresh}))
            spawn(pullData());
        else if (e.is(EventKind::dressTheme))
            spawn(updateMessagesNewNum());
    });
}

void HomeController::onReady() {
    if (!ZorvConfig::isLogin())
        return;
    if (_curPage != 2)
        spawn(pullData());
    // The activity banners are switched off in this build.
    _showBanners = false;
}

void HomeController::onClose() {
    _bus.cancel();
}

// Fields absent from the answer leave the earlier icon or colour in place, so a partial answer
// never blanks the skin.
void HomeController::setIcon(const std::optional<MessageNewEntity>& flags) {
    if (!flags)
        return;
    const Text* icons[] = {&flags->SkinIndexIcon1, &flags->SkinIndexIcon2, &flags->SkinIndexIcon3,
                           &flags->SkinIndexIcon4, &flags->SkinIndexIcon5, &flags->SkinIndexIcon6,
                           &flags->SkinIndexIcon7, &flags->SkinIndexIcon8};
    // The bound is the size of _skinIndexIcons, so the local icons array must have at least as
    // many entries, in the same order. The first star follows the pointer, the second reads the
    // optional's text.
    for (size_t i = 0; i < _skinIndexIcons.size(); ++i)
        if (*icons[i])
            _skinIndexIcons[i] = **icons[i];
    if (flags->SkinIndexButtonColor)
        _skinButtonColor = *flags->SkinIndexButtonColor;
}

// Replaces the raw flags and the skin only; the badge and red dot strings are worked out in
// pullDataBody.
QCoro::Task<void> HomeController::updateMessagesNewNum() {
    QPointer<HomeController> self(this);
    auto flags = co_await _api->getMessageNewNum();
    // A refresh that failed keeps the counts shown until an answer replaces them.
    if (!self || !flags)
        co_return;
    _messageFlags = flags;
    setIcon(flags);
    update();
}

QCoro::Task<void> HomeController::pullData() {
    // The action captures only the plain pointer: it runs at once, and the body keeps its
    // own guard. (A guard object captured in the action has been seen destroyed twice by
    // the request wrapper.)
    co_await request([this]() -> QCoro::Task<void> { return pullDataBody(); });
}

QCoro::Task<void> HomeController::pullDataBody() {
    QPointer<HomeController> self(this);
    auto flags = co_await _api->getMessageNewNum();
    if (!self || !flags)
        co_return; // the badges keep the last counts until an answer replaces them
    _messageFlags = flags;
    setIcon(flags);
    // The badge keeps the text as received but needs a positive number: "3" shows "3", while "0",
    // a missing value or text that is no whole number gives an empty badge.
    const QString count = flags && flags->newMessNum ? *flags->newMessNum : QString();
    _messageBadge = count.toLongLong() > 0 ? count : QString();
    keepAppWideValues(flags);
    if (flags)
        co_await ZorvConfig::setEmojiKey(flags->chatUrlMapEmojiKey);
    // Saving the emoji key was another wait, so the guard is tested again before members are
    // written. flags is a local copy and stays valid throughout.
    if (!self)
        co_return;
    // Only the exact text "1" raises a dot; a missing value counts as no. Either role is enough.
    const bool buyer = flags && flags->reddotBuyer == QStringLiteral("1");
    const bool seller = flags && flags->reddotSeller == QStringLiteral("1");
    _mineRedDot = buyer || seller ? QStringLiteral("1") : QStringLiteral("0");
    update();
    if (!flags || !flags->version)
        co_return;
    const AppVersionEntity& v = *flags->version;
    const bool newer = OtherUtils::isUpgrade(v.var_name.value_or(QStringLiteral("null")),
                                             v.protocol.value_or(QStringLiteral("null")),
                                             AppSettings::appVersion(), AppSettings::buildNumber());
    if (!newer)
        co_return;
    // A newer version raises the dot even if both roles gave "0". The next pull works it out
    // afresh.
    _mineRedDot = QStringLiteral("1");
    update();
    // The signal needs isForce "1" and the first tab selected; on another tab the newer version
    // shows only as the red dot. A missing address is sent as an empty string.
    if (v.isForce == QStringLiteral("1") && _curPage == 0)
        Q_EMIT forcedUpdate(v.apk_url.value_or(QString()));
}

void HomeController::keepAppWideValues(const std::optional<MessageNewEntity>& flags) {
    ZorvConfig::setCustomerServiceUid(flags ? ValueUtil::shownText(flags->customerUid) : QString());
    ZorvConfig::setCustomerServiceName(flags ? ValueUtil::shownText(flags->customerName) : QString());
    ZorvConfig::setIsGoodsOff(flags && flags->IsGoodsOff == QStringLiteral("1"));
}

void HomeController::loadUpdateApp(const QString&) {}

// The page is marked as loaded before update and pageChosen, so whoever reacts to them already
// sees it in pageLoaded.
void HomeController::setCurPage(int index) {
    _curPage = index;
    loadPage(index);
    update();
    Q_EMIT pageChosen(index);
}

void HomeController::loadPage(int index) {
    // The negative test must precede the conversion to size_t. With four pages, indexes 0 to 3
    // pass and 4 is ignored; a flag once true is never reset.
    if (index < 0 || index >= int(_pageLoaded.size()) || _pageLoaded[size_t(index)])
        return;
    _pageLoaded[size_t(index)] = true;
}

// messageBottomRefresh also reaches this controller's own handler once it has subscribed, and
// starts pullData.
void HomeController::tapMessageIndex() {
    auto& bus = ZorvConfig::eventBus();
    const QString one = QStringLiteral("1");
    bus.emit(EventbusEntity::of(EventKind::messageListRefresh, one));
    bus.emit(EventbusEntity::of(EventKind::messageBottomRefresh, one));
    bus.emit(EventbusEntity::of(EventKind::messageBottomRefresh, one));
    bus.emit(EventbusEntity::of(EventKind::messageTopRefresh, one));
}

// Despite the name, show is stored as given: HomeIndexController passes true for its first tab and
// false for the others.
void HomeController::closeShow(bool show) {
    _showBanners = show;
    update();
}

QCoro::Task<void> HomeController::getProfile() {
    QPointer<HomeController> self(this);
    auto answer = co_await _api->getMemberSelf();
    if (!self)
        co_return;
    // An empty answer clears _memberSelf too; only the profile in ZorvConfig and the user in
    // UserManager are left alone.
    _memberSelf = answer;
    if (!answer) {
        update(); // the failure was shown; the profile and the member record stay
        co_return;
    }
    if (ZorvConfig::profile()) {
        // Kept in memory only; the stored profile is written at sign-in and profile saves.
        ZorvConfig::editProfile([&](LocalMemberEntity& held) {
            held.headImage = answer->Face;
            held.vipState = answer->VIPState;
            held.vipEndDay = answer->vipEnd();
            held.IsShowOnline = answer->IsShowOnline;
            held.IsAutoReply = answer->IsAutoReply;
            held.IsOffAutoReply = answer->IsOffAutoReply;
        });
    }
    // UserManager receives its own shared, read-only copy, independent of this controller's
    // lifetime.
    co_await UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(*answer));
    if (self)
        update();
}

} // namespace kavri

#include "moc_home_controller.cpp"
