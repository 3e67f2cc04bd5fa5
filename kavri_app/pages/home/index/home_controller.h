#pragma once
// The controller of "/home": re-checks the sign-in, refreshes the member record, starts the
// services that need a signed-in user and keeps the model of the four home tabs.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/uni_links_service.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <array>
#include <optional>

class QWidget;

namespace kavri {

class ApiService;

class HomeController final : public Controller, public MessageTabOpener {
    Q_OBJECT
public:
    // toPage: the route parameter "toPage" ("0" when absent).
    explicit HomeController(QString toPage = QStringLiteral("0"));
    ~HomeController() override;

    static HomeController* to();

    int curPage = 0;
    QString messageBadge;
    QString mineRedDot = QStringLiteral("0");
    QString skinButtonColor;
    std::optional<MemberSelfEntity> memberSelf;
    QString toPage;
    bool showBanners = true;
    std::array<bool, 4> pageLoaded{true, false, false, false};

    void onInit() override;
    void onClose() override;

    void setCurPage(int index) override;
    void tapMesageIndex() override;
    void closeShow(bool show);
    QCoro::Task<void> getProfile();

Q_SIGNALS:
    // A tab's page was created (the view puts it in place).
    void pageCreated(int index);

private:
    void loadPage(int index);
    QCoro::Task<void> startSignedInServices();

    ApiService* _api;
    EventSubscription _bus;
};

} // namespace kavri
