#pragma once
// The controller of "/home": re-checks the sign-in, refreshes the member record, starts the
// services that need a signed-in user and keeps the model of the four home tabs.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/message_new_entity.h"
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
    // The push connection starts this long after a signed-in home opened.
    static constexpr qint64 kSocketStartDelayMs = 500;
    // toPage: the route parameter "toPage" ("0" when absent).
    explicit HomeController(QString toPage = QStringLiteral("0"));
    ~HomeController() override;

    static HomeController* to();
    int curPage() const { return _curPage; }
    const QString& messageBadge() const { return _messageBadge; }
    const QString& mineRedDot() const { return _mineRedDot; }
    const QString& skinButtonColor() const { return _skinButtonColor; }
    const std::array<QString, 8>& skinIndexIcons() const { return _skinIndexIcons; }
    const std::optional<MessageNewEntity>& messageFlags() const { return _messageFlags; }
    const std::optional<MemberSelfEntity>& memberSelf() const { return _memberSelf; }
    const QString& toPage() const { return _toPage; }
    bool showBanners() const { return _showBanners; }
    const std::array<bool, 4>& pageLoaded() const { return _pageLoaded; }

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Unread counters, red dots, skin and the version check.
    QCoro::Task<void> pullData();
    // Counters and skin only.
    QCoro::Task<void> updateMessagesNewNum();
    void setIcon(const std::optional<MessageNewEntity>& flags);
    // The update step; the desktop has no installer to hand the address to.
    void loadUpdateApp(const QString& url);

    void setCurPage(int index) override;
    void tapMessageIndex() override;
    void closeShow(bool show);
    QCoro::Task<void> getProfile();

Q_SIGNALS:
    // A newer version must be installed: the view shows the "升级提示" dialog.
    void forcedUpdate(const QString& url);
    // A tab was chosen (a link to the messages, a start on "toPage"), also the one already
    // chosen: the desktop shell, which has its own sections, follows it.
    void pageChosen(int index);

private:
    int _curPage = 0;
    QString _messageBadge;
    QString _mineRedDot = QStringLiteral("0");
    QString _skinButtonColor;
    std::array<QString, 8> _skinIndexIcons;
    std::optional<MessageNewEntity> _messageFlags;
    std::optional<MemberSelfEntity> _memberSelf;
    QString _toPage;
    bool _showBanners = true;
    std::array<bool, 4> _pageLoaded{true, false, false, false};
    void loadPage(int index);
    QCoro::Task<void> pullDataBody();
    // The customer-service account and the goods-review pause, for the pages that read them.
    static void keepAppWideValues(const std::optional<MessageNewEntity>& flags);
    QCoro::Task<void> startSignedInServices();

    ApiService* _api;
    EventSubscription _bus;
};

} // namespace kavri
