#include "kavri_app/pages/home/index/home_controller.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/umeng/umeng_analytics.h"

#include <QPointer>
#include <QTimer>

namespace kavri {

HomeController::HomeController(QString page) : toPage(std::move(page)), _api(&ApiService::instance()) {
    if (!di().isRegistered<MessageTabOpener>())
        di().putRef<MessageTabOpener>(this, {}, true);
}

HomeController::~HomeController() {
    if (di().isRegistered<MessageTabOpener>() && di().find<MessageTabOpener>() == this)
        di().remove<MessageTabOpener>();
}

HomeController* HomeController::to() { return di().find<HomeController>(); }

void HomeController::onInit() {
    QPointer<HomeController> self(this);
    // One turn later, so the guard's own redirect has settled first.
    QTimer::singleShot(0, this, [this] {
        if (!ZorvConfig::isLogin)
            navigation().offAllNamed(QStringLiteral("/login/password"));
        else if (ZorvConfig::isNeedProfile)
            navigation().offAllNamed(QStringLiteral("/login/profile"));
    });
    spawn(getProfile());
    bool ok = false;
    if (toPage.toInt(&ok) == 2 && ok) {
        setCurPage(2);
        tapMesageIndex();
    }
    // A link that started the program waits until a signed-in home is there to receive it.
    if (ZorvConfig::isLogin)
        UniLinksService::init();
    if (!ZorvConfig::gDeviceInfo().isEmpty() && ZorvConfig::isLogin)
        spawn(startSignedInServices());
}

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
    _bus = ZorvConfig::eventBus().on(this, [this](const EventbusEntity& e) {
        if (e.is(u"messageBottom", u"doRefresh") || e.is(u"mineBottom", u"doRefresh") || e.is(u"dress", u"theme"))
            update();
    });
}

void HomeController::onClose() { _bus.cancel(); }

void HomeController::setCurPage(int index) {
    curPage = index;
    loadPage(index);
    update();
}

void HomeController::loadPage(int index) {
    if (index < 0 || index >= int(pageLoaded.size()) || pageLoaded[size_t(index)])
        return;
    pageLoaded[size_t(index)] = true;
    Q_EMIT pageCreated(index);
}

void HomeController::tapMesageIndex() {
    auto& bus = ZorvConfig::eventBus();
    const QString one = QStringLiteral("1");
    bus.emit(EventbusEntity::of(QStringLiteral("messageList"), QStringLiteral("doRefresh"), one));
    bus.emit(EventbusEntity::of(QStringLiteral("messageBottom"), QStringLiteral("doRefresh"), one));
    bus.emit(EventbusEntity::of(QStringLiteral("messageBottom"), QStringLiteral("doRefresh"), one));
    bus.emit(EventbusEntity::of(QStringLiteral("messageTop"), QStringLiteral("doRefresh"), one));
}

void HomeController::closeShow(bool show) {
    showBanners = show;
    update();
}

QCoro::Task<void> HomeController::getProfile() {
    QPointer<HomeController> self(this);
    auto answer = co_await _api->getMemberSelf();
    if (!self)
        co_return;
    memberSelf = answer;
    if (answer && ZorvConfig::profile) {
        // Kept in memory only; the stored profile is written at sign-in and profile saves.
        ZorvConfig::profile->headImage = answer->Face;
    }
    update();
}

} // namespace kavri
