// The runner: starts the application object, registers the platform services and hands over to app.
#include "kavri_app/desktop/platform/desktop_platform.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/guarded_application.h"

int main(int argc, char** argv) {
    kavri::GuardedApplication app(argc, argv);
    kavri::registerDesktopPlatformServices();
    return kavri::runApplication(app, app.arguments().mid(1));
}
