// The page of "/home": the desktop shell.
#include "kavri_app/desktop/shell/desktop_shell_page.h"

#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/pages/home/index/home_index_page.h"
#include "kavri_app/route/page_registry.h"

#include <QPointer>

namespace kavri {

namespace {

// Making the shell also links HomeController's forcedUpdate signal to the upgrade dialog. The
// shell is the connection's context object, so the link ends when either side is destroyed.
QWidget* buildShell(const RouteInfo& route) {
    HomeController* home = di().find<HomeController>(); // the shell's first build starts it
    auto* shell = new DesktopShell(route);
    if (home) {
        QObject::connect(home, &HomeController::forcedUpdate, shell, [shell, home](const QString& url) {
            // The slot runs while home is emitting, so the raw pointer still holds here. The
            // dialog's callback can run much later, after the controller is gone, so it checks the
            // guard first.
            QPointer<HomeController> guard(home);
            UpgradeDialog::open(shell->window(), [guard, url] {
                if (guard)
                    guard->loadUpdateApp(url);
            });
        });
    }
    return shell;
}

} // namespace

void registerDesktopPages() {
    registerPage(PageName::DesktopShell, &buildShell);
}

} // namespace kavri
