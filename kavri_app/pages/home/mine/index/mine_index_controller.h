#pragma once
// The personal tab's data: the member's own record, the unread counters and red dots, the
// invitation campaign's banner with its time window and whether a newer version exists. It
// also keeps the app-wide copies of a few member settings (the held member record, the signed-in
// profile's fields in memory, the emoji key and the goods-off flag) up to date.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class MineIndexController final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    void onClose() override;
    const std::optional<MemberSelfEntity>& memberSelf() const { return _memberSelf; }
    const std::optional<MessageNewEntity>& flags() const { return _flags; }
    const QString& bannerImage() const { return _bannerImage; }
    bool popupVisible() const { return _popupVisible; }
    const QString& upgrade() const { return _upgrade; } // "1" once a newer version was seen; never back

    // The whole reload: the record, the campaign (not waited for), the counters, the profile's
    // fields and the version comparison, then one update.
    QCoro::Task<void> pullData();
    QCoro::Task<void> panel();
    void doClosePopup();
    // Only the counters again (before the own goods open); no update.
    QCoro::Task<void> getIsDeactivate();

    // Whether the campaign runs at `nowSeconds`, both ends included; a bound that is absent hides
    // it and one that is no integer counts as 0.
    static bool bannerWindowContains(const std::optional<QString>& start, const std::optional<QString>& end,
                                     qint64 nowSeconds);
    // The server's version and build against the app's; a part that is no whole number (an
    // absent "var_name" arrives as "null") makes no upgrade.
    static bool isNewerVersion(const QString& version, const QString& build, const QString& appVersion,
                               const QString& appBuild);
    // The events that reload the tab.
    static bool reloadsOn(const EventbusEntity& e);

    int reloads() const { return _reloads; }

private:
    std::optional<MemberSelfEntity> _memberSelf;
    std::optional<MessageNewEntity> _flags;
    QString _bannerImage;
    bool _popupVisible = false;
    QString _upgrade = QStringLiteral("0");

    QCoro::Task<void> firstLoad();
    QCoro::Task<void> pullBody();
    void keepFlags(const std::optional<MessageNewEntity>& answer);

    EventSubscription _bus;
    int _reloads = 0;
};

} // namespace kavri
