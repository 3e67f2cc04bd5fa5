/*
 * Loads the splash adverts, shows one with a countdown and leaves for the home page exactly when
 * the first of several exits fires. A load that throws or yields no usable advert goes home at
 * once. Otherwise the countdown, or opening the advert, ends in cancelTimer, which also navigates.
 * Leaving destroys the controller, so members must not be touched afterwards.
 */
#include "kavri_app/pages/splash/splash_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/umeng/umeng_analytics.h"
#include "kavri_app/utils/other_utils.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QRandomGenerator>

namespace kavri {

namespace {
constexpr int kTargetDelayMs = 300;
}

SplashLogic::SplashLogic() : _api(&ApiService::instance()) {}

void SplashLogic::onInit() {
    if (ZorvConfig::isLogin() && UmengAnalytics::takeFirstInit())
        spawn(UmengAnalytics::init());
    spawn(loadData());
}

void SplashLogic::onClose() {
    if (_timer)
        scheduler().cancel(_timer);
    _timer = 0;
}

QCoro::Task<void> SplashLogic::loadData() {
    // Turns null if the controller dies during the await, so the handler below never calls into a
    // dead object.
    QPointer<SplashLogic> self(this);
    try {
        co_await loadDataImpl();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("Splash 初始化失败，直接进入首页: ") +
                                    QString::fromUtf8(e.what());
        if (self)
            self->goHome();
    }
}

QCoro::Task<void> SplashLogic::loadDataImpl() {
    QPointer<SplashLogic> self(this);
    const auto answer = co_await _api->adwordsInfo(QStringLiteral("load"));
    if (!self)
        co_return;
    QList<AdwordsInfo> shown;
    // A missing answer counts as an empty list, so it takes the same way home as a list with no
    // advert in State "2".
    for (const AdwordsInfo& a : answer.value_or(QList<AdwordsInfo>{}))
        if (a.State == QStringLiteral("2"))
            shown << a;
    if (shown.isEmpty()) {
        goHome();
        co_return;
    }
    // bounded(n) excludes n: three adverts give index 0 to 2. The empty check above keeps n at
    // least 1.
    _advert = shown.at(QRandomGenerator::global()->bounded(int(shown.size())));
    startTimer();
    update();
}

void SplashLogic::startTimer() {
    _timer = scheduler().periodic(1000, this, [this] {
        // Tested before the decrement, so 0 is shown for a full tick: from 2, the ticks show 1,
        // then 0, and the third leaves.
        if (_countdown == 0) {
            cancelTimer();
            return;
        }
        --_countdown;
        _skipLabel = QStringLiteral("跳过 ") + QString::number(_countdown);
        update();
    });
}

bool SplashLogic::timerRunning() const {
    return _timer && scheduler().isActive(_timer);
}

void SplashLogic::goHome() {
    if (_left)
        return;
    _left = true;
    navigation().offAllNamed(QStringLiteral("/home"));
}

void SplashLogic::cancelTimer() {
    const Scheduler::Id timer = std::exchange(_timer, 0);
    if (timer)
        scheduler().cancel(timer);
    goHome(); // this controller is gone after it
}

void SplashLogic::openAdvert() {
    // Copied out first, because cancelTimer ends this controller's life.
    const QString url = _advert && _advert->Url ? *_advert->Url : QString();
    cancelTimer();
    if (url.isEmpty() || url == QLatin1String("null"))
        return;
    // The target opens on top of the home shell; nothing here outlives the splash route.
    scheduler().singleShot(kTargetDelayMs, QCoreApplication::instance(),
                           [url] { OtherUtils::jumpAdvertisement(url, {}); });
}

} // namespace kavri

#include "moc_splash_logic.cpp"
