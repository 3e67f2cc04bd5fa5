/*
 * Builds the root widget: a navigator's page stack fills a margin-free column, with an overlay for
 * feedback, and both are registered in the container for other code to find. Route changes and
 * window events lead to the same two steps, which decide from the top page whether a title bar
 * shows and how wide the page's margins are. The first route is pushed by start(), not by the
 * constructor.
 */
#include "kavri_app/main/my_app.h"

#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/fills_window.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/screen_security_manager.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kavri {

namespace {
// False for no page, for the shell itself and for the embed router's page; any other page counts
// as covering the shell.
bool coversTheShell(const QWidget* page) {
    return page && !qobject_cast<const DesktopShell*>(page) &&
           page->objectName() != QLatin1String("contentEmbedRouter");
}
} // namespace

MyApp::MyApp(RouteTable routes, QWidget* parent)
    : QWidget(parent), _navigator(std::make_unique<Navigator>(std::move(routes))) {
    setObjectName(QStringLiteral("myApp"));
    setWindowTitle(QString::fromUtf8(kTitle));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_navigator->view());
    _overlay = new AppOverlay(this);
    _navigator->addObserver(&manager());
    _navigator->setKeptRoot(QStringLiteral("/home"));
    di().putRef<Navigation>(_navigator.get(), {}, true);
    di().putRef<Feedback>(_overlay, {}, true);
    connect(_navigator.get(), &Navigator::routeChanged, this, [this] {
        syncWindowBar();
        placePage();
    });
}

MyApp::~MyApp() {
    // Each entry is removed only while it still points at this window's object, so one registered
    // since by another owner stays. Members and child widgets are still alive here, as they go
    // after this body.
    if (di().find<Navigation>() == _navigator.get())
        di().remove<Navigation>();
    if (di().find<Feedback>() == _overlay)
        di().remove<Feedback>();
    _navigator->removeObserver(&manager());
}

bool MyApp::event(QEvent* event) {
    // Taking or dropping the frame makes the window anew (its native id changes).
    if (event->type() == QEvent::WinIdChange || event->type() == QEvent::Show)
        syncWindowBar();
    if (event->type() == QEvent::Resize)
        placePage();
    return QWidget::event(event);
}

void MyApp::syncWindowBar() {
    const bool frameless = windowFlags() & Qt::FramelessWindowHint;
    QWidget* top = _navigator->topPage();
    // A route that only hands its page to a column of the shell stays for one turn: no bar for it.
    const bool wanted = frameless && coversTheShell(top);
    // The bar is made the first time it is wanted; from then on it is kept and only shown or
    // hidden.
    if (!wanted && !_windowBar)
        return;
    if (!_windowBar) {
        _windowBar = new DesktopTitleBar(QString::fromUtf8(kTitle), this);
        // Index 0 puts the bar above the navigator's view, which the constructor added first.
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, _windowBar);
    }
    _windowBar->setVisible(wanted);
}

void MyApp::placePage() {
    QStackedWidget* view = _navigator->view();
    // The margins depend on the window's width, so they are set again on each resize as well as on
    // each route change.
    QWidget* top = _navigator->topPage();
    view->setContentsMargins(coversTheShell(top) && !fillsWindow(top) ? readablePageMargins(width())
                                                                      : QMargins());
}

void MyApp::start() {
    // The configuration has read the stored mode by now; from here on every mode change
    // re-themes all open windows at once.
    ThemeController* theme = ThemeController::ensureRegistered();
    follow(theme, this, [this, theme] {
        applyTheme(theme->current());
        _overlay->applyTheme(theme->current().overlay);
    });
    // A stack that already holds a route is left as it is.
    if (_navigator->stack().isEmpty())
        _navigator->toNamed(QString::fromLatin1(kInitialRoute));
}

} // namespace kavri
