#pragma once
// "/settings" ("设置"): the settings pages, the silent and the explicit update check (a newer
// release only marks "检查更新"), the feedback chat with the customer-service account and
// "退出登录".
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/app_version_entity.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;

namespace kavri {

class SettingsIndexController final : public Controller {
    Q_OBJECT
public:
    void onInit() override;

    // "1" once a check found a newer release; it stays so while the controller lives.
    const QString& versionFlag() const { return _versionFlag; }
    const std::optional<AppVersionEntity>& lastVersion() const { return _lastVersion; }
    bool signingOut() const { return _signingOut; }

    // The silent check, run at start.
    QCoro::Task<void> pullData();
    // "检查更新": the same, saying so when nothing newer exists.
    QCoro::Task<void> getAppPackageConfig();
    // The feedback chat's route: the customer-service account the home page last recorded.
    static QString feedbackRoute();
    // "退出登录": the sign-out, then the password sign-in in place of every route.
    QCoro::Task<void> signOut();

    static inline const QString kVersionId = QStringLiteral("version");

private:
    static QCoro::Task<void> check(QPointer<SettingsIndexController> self, bool explicitly);
    static QCoro::Task<void> checkNow(QPointer<SettingsIndexController> self, bool explicitly);

    QString _versionFlag = QStringLiteral("0");
    std::optional<AppVersionEntity> _lastVersion;
    bool _signingOut = false;
};

class SettingsIndexPage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsIndexPage(SettingsIndexController* controller, QWidget* parent = nullptr);

private:
    QWidget* buttonBottom();
    QPointer<SettingsIndexController> _c;
};

} // namespace kavri
