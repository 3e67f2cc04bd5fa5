#pragma once
// The splash screen: one start-up advertisement with a skip countdown, or straight home.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/platform/scheduler.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class ApiService;

class SplashLogic final : public Controller {
    Q_OBJECT
public:
    SplashLogic();
    const std::optional<AdwordsInfo>& advert() const { return _advert; }
    int countdown() const { return _countdown; }
    const QString& skipLabel() const { return _skipLabel; }

    void onInit() override;
    void onClose() override;
    QCoro::Task<void> loadData();
    void startTimer();
    // Leaves for "/home" and stops the countdown in the same step, so no tick follows.
    void cancelTimer();
    // A tap on the advertisement: home at once, its target 300 ms later.
    void openAdvert();
    bool timerRunning() const;

private:
    std::optional<AdwordsInfo> _advert;
    int _countdown = 3;
    QString _skipLabel = QStringLiteral("跳过 3");

    QCoro::Task<void> loadDataImpl();
    void goHome();

    ApiService* _api;
    Scheduler::Id _timer = 0;
    bool _left = false;
};

} // namespace kavri
