#pragma once
// "/settings/black" ("屏蔽设置"): whether others see the member online and may save the member's
// pictures, each switch changing only once the server agreed, and the way to the two block
// lists; "/settings/black/list/:type" ("黑名单" or "私信屏蔽名单"): the blocked members page by
// page, each released with one tap.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/black_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace kavri {

struct RouteInfo;

// The two privacy switches as the held member record has them, and their changes.
class PrivacySwitches final : public QObject {
    Q_OBJECT
public:
    PrivacySwitches();
    // "1": others see the member online.
    const QString& online() const { return _online; }
    // "1": others may save the member's pictures.
    const QString& openDown() const { return _openDown; }
    bool busy() const { return _busy; }

    // The switch "我的网络状态可见" turned on or off.
    QCoro::Task<void> setOnlineVisible(bool on);
    // The switch "图片不允许被保存" turned on (saving forbidden) or off.
    QCoro::Task<void> setSavingForbidden(bool on);

Q_SIGNALS:
    void changed();

private:
    QString _online = QStringLiteral("1");
    QString _openDown = QStringLiteral("1");
    bool _busy = false;
};

class SettingsBlack final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsBlack(QWidget* parent = nullptr);
    PrivacySwitches* switches() const { return _switches; }

private:
    void rebuild();
    PrivacySwitches* _switches;
    QWidget* _onlineBox = nullptr;
    QWidget* _downBox = nullptr;
};

class SettingsListBlackState final : public PagingState<BlackListModel> {};

class SettingsListBlackController final : public PagingController<BlackListModel, SettingsListBlackState> {
    Q_OBJECT
public:
    explicit SettingsListBlackController(const QString& type);
    static std::unique_ptr<SettingsListBlackController> fromRoute(const RouteInfo& route);

    void onInit() override;
    void onReady() override;
    void onClose() override;

    const QString& type() const { return _type; }
    const QString& title() const { return _title; }
    // "解除屏蔽" or "解除黑名单".
    QString releaseText() const;

    QCoro::Task<void> doRemoveBlack(QString memberId, QString type);

protected:
    std::unique_ptr<SettingsListBlackState> getState() override;
    QCoro::Task<std::optional<PagingData<BlackListModel>>> loadData() override;

private:
    QString _type;
    QString _title;
    EventSubscription _events;
    QString _releasing;
};

class SettingsListBlackPage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsListBlackPage(SettingsListBlackController* controller, QWidget* parent = nullptr);
};

} // namespace kavri
