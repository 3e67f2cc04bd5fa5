/*
 * Builds the about page and feeds its version line. The controller reads the version one
 * event-loop turn after it starts and announces it under a single id; the page follows that id and
 * rewrites the label. A tap on the policy link goes through a static method that needs no
 * controller instance, so the link works on a page built without one.
 */
#include "kavri_app/pages/settings/about/settings_about.h"

#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/manager/desktop/content_ref.h"
#include "kavri_app/pages/agreement/agreement_rules.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/settings_style.h"

#include <QDate>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// A namespace-scope constant, so the page and its controller are registered during static
// initialisation, before anything asks for the route.
const PageRegistered kSettingsAboutPage = registerPage<SettingsAboutPage, SettingsAboutController>(
    PageName::SettingsAboutPage, BindingName::SettingsAboutBinding);

// The policy as a web page in the reader column; false when the shell shows no reader.
bool openPrivacyInReader() {
    // A missing reader and a disabled one count alike; the caller then takes the agreement route.
    ContentReaderController* reader = ContentReaderController::to();
    if (!reader || !reader->enabled())
        return false;
    const QDate today = clock().now().date();
    const ContentRef ref(ContentType::url, agreementUrl(QStringLiteral("/privacy/privacy.html?time="), today),
                         QStringLiteral("隐私政策"));
    // The reader is opened over the home route, so any other route is left first; when home is
    // already current this step is skipped.
    if (navigation().currentRoute() != QLatin1String("/home"))
        navigation().until(QStringLiteral("/home"));
    reader->open(ref);
    return true;
}

} // namespace

// The timer has the controller as its context object, so Qt drops the call if the controller is
// destroyed before the next turn.
void SettingsAboutController::onInit() {
    Controller::onInit();
    // Read on the next turn, as the package information arrives: the line shows "v" until then.
    QTimer::singleShot(0, this, [this] { getAppInfo(); });
}

void SettingsAboutController::getAppInfo() {
    // The configured version comes first; the application settings fill in only when it has no
    // value.
    _version = ZorvConfig::appVersion().value_or(AppSettings::appVersion());
    update({kVersionId});
}

void SettingsAboutController::openPrivacy() {
    if (!openPrivacyInReader())
        navigation().toNamed(QStringLiteral("/agreement/privacy"));
}

SettingsAboutPage::SettingsAboutPage(SettingsAboutController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("settingsAboutPage"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("关于墨舟"), this));
    l->addSpacing(80);
    auto* logo = new AssetIcon(QStringLiteral("assets/logo.png"), QSize(80, 36), std::nullopt, this);
    logo->setObjectName(QStringLiteral("aboutLogo"));
    l->addWidget(logo, 0, Qt::AlignHCenter);
    l->addSpacing(6);
    QLabel* version = textLabel(QStringLiteral("v"), 14, settings_style::versionText, this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    l->addWidget(version, 0, Qt::AlignHCenter);
    l->addSpacing(10);
    auto* link = blocks::tapBox([] { SettingsAboutController::openPrivacy(); }, this);
    link->setObjectName(QStringLiteral("privacyLink"));
    blocks::rowOf(link)->addWidget(
        textLabel(QStringLiteral("《隐私政策》"), 12, settings_style::primary, link));
    l->addWidget(link, 0, Qt::AlignHCenter);
    l->addStretch(1);
    // Without a controller the label keeps its bare "v". With one, a version of "1.4.2" makes it
    // "v1.4.2", and the guarded pointer gives an empty version once the controller is gone.
    if (controller) {
        const QPointer<SettingsAboutController> c(controller);
        follow(
            controller, version,
            [version, c] { version->setText(QStringLiteral("v") + (c ? c->version() : QString())); },
            SettingsAboutController::kVersionId);
    }
}

} // namespace kavri

#include "moc_settings_about.cpp"
