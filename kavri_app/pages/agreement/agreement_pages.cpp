#include "kavri_app/pages/agreement/agreement_pages.h"

#include "kavri_app/component/embedded_web_view.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/pages/agreement/document_title_bar.h"
#include "kavri_app/pages/start_style.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/route/page_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {
const PageRegistration kUser("AgreementUser", [](const RouteInfo&) -> QWidget* { return new AgreementUser; });
const PageRegistration kPrivacy("AgreementPrivacy",
                                [](const RouteInfo&) -> QWidget* { return new AgreementPrivacy; });
const PageRegistration kService("AgreementService",
                                [](const RouteInfo&) -> QWidget* { return new AgreementService; });
} // namespace

QString agreementUrl(const QString& path, const QDate& day) {
    QString base = AppSettings::webBaseAddress();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + path + QString::number(day.year()) + QString::number(day.month()) +
           QString::number(day.day());
}

AgreementWebView::AgreementWebView(QString url, QWidget* parent) : QWidget(parent), _url(std::move(url)) {
    const StartStyle& s = StartStyle::current();
    auto* v = new QVBoxLayout(this);
    if (QWidget* web = createEmbeddedWebView(_url, this)) {
        web->setObjectName(QStringLiteral("embeddedWebView"));
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(web);
        return;
    }
    // No embedded web view can start here: the document opens in the browser instead.
    v->setContentsMargins(s.margin, 48, s.margin, s.margin);
    v->setSpacing(20);
    auto* text = new QLabel(QStringLiteral("当前系统缺少 WebView2 运行时，无法在应用内展示该文档。"), this);
    text->setObjectName(QStringLiteral("webViewMissing"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setFont(StartStyle::font(15));
    text->setStyleSheet(QStringLiteral("color:%1;").arg(StartStyle::css(s.muted)));
    v->addWidget(text);
    _browser = new QPushButton(QStringLiteral("用浏览器打开"), this);
    _browser->setObjectName(QStringLiteral("openInBrowser"));
    _browser->setCursor(Qt::PointingHandCursor);
    _browser->setFixedSize(160, 40);
    _browser->setFont(StartStyle::font(15, true));
    _browser->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%9;border:none;border-radius:20px;}")
            .arg(StartStyle::css(s.primary))
            .arg(StartStyle::css(StartStyle::current().onPrimary)));
    connect(_browser, &QPushButton::clicked, this, [this] { launchExternal(_url); });
    v->addWidget(_browser, 0, Qt::AlignHCenter);
    v->addStretch();
}

AgreementPage::AgreementPage(const QString& title, const QString& path, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("agreementPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, StartStyle::current().page);
    setPalette(pal);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new DocumentTitleBar(title, this));
    _view = new AgreementWebView(agreementUrl(path, clock().now().date()), this);
    v->addWidget(_view, 1);
}

AgreementUser::AgreementUser(QWidget* parent)
    : AgreementPage(QStringLiteral("用户协议"), QStringLiteral("/privacy/user.htm?time="), parent) {}
AgreementPrivacy::AgreementPrivacy(QWidget* parent)
    : AgreementPage(QStringLiteral("隐私政策"), QStringLiteral("/privacy/privacy.html?time="), parent) {}
AgreementService::AgreementService(QWidget* parent)
    : AgreementPage(QStringLiteral("服务协议"), QStringLiteral("/privacy/service.htm?time="), parent) {}

} // namespace kavri
