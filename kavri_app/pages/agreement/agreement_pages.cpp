/*
 * Shows an agreement document under a title bar. The view stacks the document, a loading layer and
 * a failure layer in one grid cell, and setState decides which is seen. The document comes through
 * an embedded web view when one can be created; otherwise it is fetched as HTML and put into a
 * text browser. Both ways start in Loading and end in Shown or Failed, and the retry button starts
 * the same way again. The page can close while a load is running, so the load callbacks and the
 * fetch hold the view through a QPointer.
 */
#include "kavri_app/pages/agreement/agreement_pages.h"

#include "kavri_app/component/embedded_web_view.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/url_launcher.h"
#include "kavri_app/request/bounded_body.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/start_style.h"
#include "kavri_app/utils/image/image_loader.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace kavri {

namespace {
// These constants exist for their initialisers, which register the page classes while static
// objects are being built.
const PageRegistered kUser = registerPage<AgreementUser>(PageName::AgreementUser);
const PageRegistered kPrivacy = registerPage<AgreementPrivacy>(PageName::AgreementPrivacy);
const PageRegistered kService = registerPage<AgreementService>(PageName::AgreementService);
} // namespace

namespace {

constexpr qint64 kMaxDocumentBytes = 4 * 1024 * 1024;
constexpr int kFetchTimeoutMs = 15000;

// The layer paints the page colour itself; without a background of its own, the document beneath
// would show through.
QWidget* filling(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, StartStyle::current().page);
    w->setPalette(pal);
    return w;
}

QPushButton* roundButton(const QString& text, bool primary, QWidget* parent) {
    const StartStyle s = StartStyle::current();
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(160, 40);
    b->setFont(StartStyle::font(15, true));
    b->setStyleSheet(StartStyle::filledButtonSheet(primary ? s.primary : s.panel,
                                                   primary ? s.onPrimary : s.ink, s.compactButtonRadius));
    return b;
}

} // namespace

// Both layers are built before the web view because its events write to them through setState.
// After that, either _web or _text is created, and the retry button is connected to match.
AgreementWebView::AgreementWebView(QString url, QWidget* parent) : QWidget(parent), _url(std::move(url)) {
    const StartStyle s = StartStyle::current();
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);

    // Loading: a centred progress indicator over the view.
    _loading = filling(this);
    _loading->setObjectName(QStringLiteral("documentLoading"));
    auto* lv = new QVBoxLayout(_loading);
    _progress = new QProgressBar(_loading);
    _progress->setObjectName(QStringLiteral("documentProgress"));
    _progress->setRange(0, 100);
    _progress->setTextVisible(false);
    _progress->setFixedSize(160, 4);
    lv->addStretch();
    lv->addWidget(_progress, 0, Qt::AlignHCenter);
    lv->addStretch();

    // Failed: what happened, and the system browser.
    _failure = filling(this);
    _failure->setObjectName(QStringLiteral("documentFailure"));
    auto* fv = new QVBoxLayout(_failure);
    fv->setContentsMargins(s.margin, s.margin, s.margin, s.margin);
    fv->setSpacing(20);
    _failureText = new Label(_failure);
    _failureText->setObjectName(QStringLiteral("webViewMissing"));
    _failureText->setWordWrap(true);
    _failureText->setAlignment(Qt::AlignCenter);
    _failureText->setFont(StartStyle::font(16));
    _failureText->setStyleSheet(StartStyle::textSheet(s.muted));
    // Room for three wrapped lines: the overlapping layers give the text no height of its own.
    _failureText->setMinimumHeight(QFontMetrics(_failureText->font()).lineSpacing() * 3);
    _browser = roundButton(QStringLiteral("用浏览器打开"), true, _failure);
    _browser->setObjectName(QStringLiteral("openInBrowser"));
    _retry = roundButton(QStringLiteral("重新加载"), false, _failure);
    _retry->setObjectName(QStringLiteral("retryLoad"));
    fv->addStretch();
    fv->addWidget(_failureText);
    fv->addWidget(_browser, 0, Qt::AlignHCenter);
    fv->addWidget(_retry, 0, Qt::AlignHCenter);
    fv->addStretch();
    connect(_browser, &QPushButton::clicked, this, [this] { openInBrowser(); });

    // An event may arrive after the view is gone; the QPointer is null then, where a captured this
    // would dangle.
    QPointer<AgreementWebView> self(this);
    WebViewEvents events;
    events.progress = [self](int percent) {
        if (self)
            self->_progress->setValue(percent);
    };
    events.finished = [self](bool ok) {
        if (!self)
            return;
        if (ok)
            qInfo().noquote() << QStringLiteral("文档已在网页组件中显示: ") + self->_url;
        // The failure text is passed in both cases, but setState uses it only for Failed.
        self->setState(ok ? State::Shown : State::Failed, QStringLiteral("文档加载失败，请检查网络后重试"));
    };
    // Uses nothing of the view, so it needs no check of self.
    events.leaving = [](const QString& address) {
        if (urlLauncher().canLaunch(address))
            launchExternal(address);
    };
    _web = createEmbeddedWebView(_url, this, std::move(events));
    if (_web) {
        _web->setObjectName(QStringLiteral("embeddedWebView"));
        grid->addWidget(_web, 0, 0);
        connect(_retry, &QPushButton::clicked, this, [this] {
            setState(State::Loading);
            // The call goes by name, so the embedded widget must have an invokable "reload"; a
            // mismatch shows up only at run time, not when compiling.
            QMetaObject::invokeMethod(_web, "reload");
        });
    } else {
        // No embedded web view can start here: the document is shown as text instead.
        _text = new QTextBrowser(this);
        _text->setObjectName(QStringLiteral("documentText"));
        _text->setFrameShape(QFrame::NoFrame);
        // Otherwise the browser would follow a clicked link itself and replace the document;
        // anchorClicked is still emitted.
        _text->setOpenLinks(false);
        _text->setFont(StartStyle::font(14));
        _text->setStyleSheet(StartStyle::documentSheet(s.page, s.ink));
        connect(_text, &QTextBrowser::anchorClicked, this,
                [](const QUrl& link) { launchExternal(link.toString()); });
        grid->addWidget(_text, 0, 0);
        connect(_retry, &QPushButton::clicked, this, [this] { startText(); });
    }
    // Sharing cell 0,0 with the document makes each layer cover the whole view.
    grid->addWidget(_loading, 0, 0);
    grid->addWidget(_failure, 0, 0);
    // The web view's load has no other call here that shows the loading layer; startText sets the
    // state again for itself.
    setState(State::Loading);
    if (_text)
        startText();
}

void AgreementWebView::setState(State state, const QString& failure) {
    _state = state;
    _loading->setVisible(state == State::Loading);
    _failure->setVisible(state == State::Failed);
    // A retry must not begin with the percentage of the failed load.
    if (state == State::Loading)
        _progress->setValue(0);
    if (state == State::Failed)
        _failureText->setText(failure);
    // Overlapping siblings are drawn in stacking order, so the visible layer is lifted above the
    // document. Shown needs no lift, as both layers are hidden.
    if (state != State::Shown)
        (state == State::Loading ? _loading : _failure)->raise();
}

void AgreementWebView::startText() {
    setState(State::Loading);
    spawn(fetch(QPointer<AgreementWebView>(this), _url));
}

// Works on its parameters instead of this. They are copied into the coroutine's frame, so url
// stays valid after the view has closed and self can be tested after the wait.
QCoro::Task<void> AgreementWebView::fetch(QPointer<AgreementWebView> self, QString url) {
    // The fallback text of a missing embedded web view: the document cannot be shown in here.
    const QString missing = QStringLiteral("当前系统缺少 WebView2 运行时，无法在应用内展示该文档。");
    const QUrl address(url);
    // An address that is not allowed fails before any request is made. Nothing has been awaited
    // yet, so self is used without a check.
    if (!AppSettings::isAllowedServiceUrl(address)) {
        self->setState(State::Failed, missing);
        co_return;
    }
    QNetworkRequest request(address);
    // Qt measures this from the last bytes moved, so a slow but steady download may take longer
    // than 15 seconds in all.
    request.setTransferTimeout(kFetchTimeoutMs);
    // The process's one manager outlives every view, so a reply always finishes even when its
    // page has closed.
    const auto progress = [self](qint64 done, qint64 total) {
        // The total is -1 when the server gives no length, and 0 would divide by zero; the bar
        // then stays where it is. Multiplying first keeps the fraction: 512000 of 2048000 gives
        // 25.
        if (self && total > 0)
            self->_progress->setValue(int(done * 100 / total));
    };
    QCoro::Task<FetchedBody> fetching =
        boundedGet(ImageLoader::network(), request, kMaxDocumentBytes, self.data(), progress);
    const FetchedBody fetched = co_await std::move(fetching);
    // The page may have closed during the wait, so this comes before any use of self, on failure
    // too.
    if (!self)
        co_return;
    if (!fetched.ok()) {
        qWarning().noquote() << QStringLiteral("文档加载失败: ") + url;
        self->setState(State::Failed, missing);
        co_return;
    }
    // startText is connected and called only where _text was created, so _text is set here.
    self->_text->setHtml(QString::fromUtf8(fetched.body));
    self->setState(State::Shown);
}

void AgreementWebView::openInBrowser() {
    // Handed over only when the system says something can open it.
    if (urlLauncher().canLaunch(_url))
        launchExternal(_url);
}

AgreementPage::AgreementPage(const QString& title, const QString& path, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("agreementPage"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, StartStyle::current().page);
    setPalette(pal);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(new TitleBar(title, this));
    _view = new AgreementWebView(agreementUrl(path, clock().now().date()), this);
    // The stretch gives the view all the height that the title bar leaves.
    v->addWidget(_view, 1);
}

// The three pages differ only in title and path. Each path ends in an open "?time=", and the base
// class hands agreementUrl the current date along with it.
AgreementUser::AgreementUser(QWidget* parent)
    : AgreementPage(QStringLiteral("用户协议"), QStringLiteral("/privacy/user.htm?time="), parent) {}
AgreementPrivacy::AgreementPrivacy(QWidget* parent)
    : AgreementPage(QStringLiteral("隐私政策"), QStringLiteral("/privacy/privacy.html?time="), parent) {}
AgreementService::AgreementService(QWidget* parent)
    : AgreementPage(QStringLiteral("服务协议"), QStringLiteral("/privacy/service.htm?time="), parent) {}

} // namespace kavri

#include "moc_agreement_pages.cpp"
