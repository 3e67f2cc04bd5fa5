// The runner: starts the application object, registers the platform services and hands over to app.
#include "kavri_app/desktop/platform/desktop_platform.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/guarded_application.h"

int main(int argc, char** argv) {
    // The embedded web view, loaded later from its own library, can only start when GL
    // contexts are shared from the beginning; the attribute itself costs nothing.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kavri::GuardedApplication app(argc, argv);
    kavri::registerDesktopPlatformServices();
    return kavri::runApplication(app, app.arguments().mid(1));
}
