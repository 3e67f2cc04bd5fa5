/*
 * Loads what the personal tab shows and repeats the load when certain app events arrive. A reload
 * fetches the member's record, starts the campaign request beside it, then fetches the counters,
 * copies some values into app-wide settings and signals the view. Coroutines hold a guarded
 * pointer to the controller and check it after a wait before touching its members. Closing cancels
 * the event subscription.
 */
#include "kavri_app/pages/home/mine/index/mine_index_controller.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/app_version_entity.h"
#include "kavri_app/models/panel_aaarrr_model.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/request/request.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/other_utils.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// A record's text, an absent one ("null") as empty text.
} // namespace

// A member who is not signed in gets neither a load nor a subscription, so later events do not
// start one either.
void MineIndexController::onInit() {
    Controller::onInit();
    if (!ZorvConfig::isLogin())
        return;
    spawn(firstLoad());
}

QCoro::Task<void> MineIndexController::firstLoad() {
    // The subscription comes after the first reload, so an event of the first moments does not
    // start a second reload beside it.
    const QPointer<MineIndexController> self(this);
    co_await pullData();
    // The closed check matters as well as the pointer: onClose has then already cancelled _bus,
    // and subscribing now would leave a subscription behind it.
    if (!self || isClosed())
        co_return;
    _bus = ZorvConfig::eventBus().on(this, [this](const EventbusEntity& e) {
        if (reloadsOn(e))
            spawn(pullData());
    });
}

void MineIndexController::onClose() {
    _bus.cancel();
    Controller::onClose();
}

bool MineIndexController::reloadsOn(const EventbusEntity& e) {
    // A campaign backed (paid) changes the "支持" count the tab shows.
    return e.isAnyOf({EventKind::painterFollow, EventKind::mineRefresh, EventKind::mineBottomRefresh,
                      EventKind::memberState, EventKind::dressPropUsage, EventKind::dressTheme,
                      EventKind::dressHead, EventKind::crowdCheckout});
}

// The lambda is no coroutine itself; it hands on pullBody's task, so no coroutine frame depends on
// its capture.
QCoro::Task<void> MineIndexController::pullData() {
    // The action captures only the plain pointer: it runs at once, and the body keeps its guard.
    co_await request([this]() -> QCoro::Task<void> { return pullBody(); });
}

QCoro::Task<void> MineIndexController::pullBody() {
    const QPointer<MineIndexController> self(this);
    ++_reloads;
    ApiService& api = ApiService::instance();
    std::optional<MemberSelfEntity> member = co_await api.getMemberSelf();
    if (!self)
        co_return;
    // An absent answer clears the tab's record, while the app-wide user below is replaced just by
    // a present one.
    _memberSelf = member;
    if (member)
        co_await UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(*member));
    if (!self)
        co_return;
    // Not awaited, so a slow campaign does not hold back the counters; panel() signals its own
    // update.
    spawn(panel());
    std::optional<MessageNewEntity> answer = co_await api.getMessageNewNum();
    if (!self)
        co_return;
    keepFlags(answer);
    if (_memberSelf && ZorvConfig::profile()) {
        // In memory only: whatever saves the profile later saves them with it.
        ZorvConfig::editProfile([&](LocalMemberEntity& held) {
            held.headImage = ValueUtil::shownText(_memberSelf->Face);
            held.vipState = ValueUtil::shownText(_memberSelf->VIPState);
            held.vipEndDay = _memberSelf->vipEnd();
            held.IsShowOnline = ValueUtil::shownText(_memberSelf->IsShowOnline);
            held.IsAutoReply = ValueUtil::shownText(_memberSelf->IsAutoReply);
            held.IsOffAutoReply = ValueUtil::shownText(_memberSelf->IsOffAutoReply);
            held.Phone = ValueUtil::shownText(_memberSelf->Phone);
            held.IsNotFollowGoods = ValueUtil::shownText(_memberSelf->IsNotFollowGoods);
        });
    }
    if (_flags && _flags->version) {
        const AppVersionEntity& v = *_flags->version;
        if (isNewerVersion(v.var_name.value_or(QStringLiteral("null")),
                           v.protocol.value_or(QStringLiteral("null")), AppSettings::appVersion(),
                           AppSettings::buildNumber()))
            _upgrade = QStringLiteral("1");
    }
    update();
}

// An absent answer clears the counters and sets goods-off to false, but leaves the emoji key as it
// was.
void MineIndexController::keepFlags(const std::optional<MessageNewEntity>& answer) {
    _flags = answer;
    if (answer)
        spawn(ZorvConfig::setEmojiKey(answer->chatUrlMapEmojiKey));
    ZorvConfig::setIsGoodsOff(answer && answer->IsGoodsOff == QStringLiteral("1"));
}

QCoro::Task<void> MineIndexController::getIsDeactivate() {
    const QPointer<MineIndexController> self(this);
    std::optional<MessageNewEntity> answer = co_await ApiService::instance().getMessageNewNum();
    if (self)
        keepFlags(answer);
}

QCoro::Task<void> MineIndexController::panel() {
    const QPointer<MineIndexController> self(this);
    std::optional<PanelAaarrrModel> campaign = co_await ApiService::instance().panelAaarrr();
    if (!self)
        co_return;
    // An absent campaign empties the image and hides the banner. The clock's milliseconds are
    // divided by 1000 because the window is compared in seconds.
    _bannerImage = campaign ? ValueUtil::shownText(campaign->AAARRRBanner) : QString();
    _popupVisible = campaign && bannerWindowContains(campaign->AAARRRStartTime, campaign->AAARRREndTime,
                                                     clock().nowMs() / 1000);
    update();
}

// Lasts until the next panel() works out the visibility again.
void MineIndexController::doClosePopup() {
    _popupVisible = false;
    update();
}

// With "100" and "200", the seconds 100 and 200 are inside and 201 is outside. An end of "abc"
// becomes 0, so a present-day time lies past it.
bool MineIndexController::bannerWindowContains(const std::optional<QString>& start,
                                               const std::optional<QString>& end, qint64 nowSeconds) {
    if (!start || !end)
        return false;
    const qint64 from = start->toLongLong();
    const qint64 to = end->toLongLong();
    return from <= nowSeconds && nowSeconds <= to;
}

bool MineIndexController::isNewerVersion(const QString& version, const QString& build,
                                         const QString& appVersion, const QString& appBuild) {
    // Catching here lets pullBody reach its final update even when the version parts cannot be
    // compared.
    try {
        return OtherUtils::isUpgrade(version, build, appVersion, appBuild);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace kavri

#include "moc_mine_index_controller.cpp"
