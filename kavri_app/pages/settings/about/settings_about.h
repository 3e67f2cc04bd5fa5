#pragma once
// "/settings/about" ("关于墨舟"): the logo, the version and the privacy policy, which opens in the
// reader column when the shell has one and as its own route otherwise.
#include "kavri_app/framework/core/controller.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class SettingsAboutController final : public Controller {
    Q_OBJECT
public:
    void onInit() override;
    // The application's version; empty until it was read.
    const QString& version() const { return _version; }

    // "《隐私政策》": in the reader column, else the agreement route.
    static void openPrivacy();

    static inline const QString kVersionId = QStringLiteral("version");

private:
    void getAppInfo();
    QString _version;
};

class SettingsAboutPage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAboutPage(SettingsAboutController* controller, QWidget* parent = nullptr);
};

} // namespace kavri
