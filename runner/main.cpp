// The runner: starts the application object, registers the platform services and hands over to app.
#include "kavri_app/desktop/platform/desktop_platform.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/guarded_application.h"

#include <QIcon>

#ifdef _WIN32
#include "runner/windows/win32_platform.h"

#include <QAbstractNativeEventFilter>
#include <windows.h>

namespace {
// Every top-level window of the process keeps its title bar on the user's light or dark setting.
class TitleBarThemeFilter final : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "windows_generic_MSG") {
            const MSG* msg = static_cast<const MSG*>(message);
            kavri::runner::followTitleBarTheme(msg->hwnd, msg->message, msg->wParam);
            // Fonts installed or removed while the program runs: it takes them up after this message.
            if (msg->message == WM_FONTCHANGE)
                kavri::scheduleFontReload();
        }
        return false;
    }
};
} // namespace
#endif

int main(int argc, char** argv) {
    QStringList arguments;
#ifdef _WIN32
    kavri::runner::attachConsole();
    // Libraries and data come from the program's own folder, never from the working folder.
    SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    QCoreApplication::addLibraryPath(QString::fromStdWString(kavri::runner::programFolder()));
    for (const std::string& a : kavri::runner::commandLineArgumentsUtf8())
        arguments << QString::fromStdString(a);
#endif
    // The embedded web view, loaded later from its own library, can only start when GL
    // contexts are shared from the beginning; the attribute itself costs nothing.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kavri::GuardedApplication app(argc, argv);
    app.setWindowIcon(QIcon(QStringLiteral(":/assets/images/app_icon.ico")));
#ifdef _WIN32
    TitleBarThemeFilter titleBarTheme;
    app.installNativeEventFilter(&titleBarTheme);
#else
    arguments = app.arguments().mid(1);
#endif
    // Once per process, main window or reader window alike.
    kavri::registerDesktopPlatformServices();
    return kavri::runApplication(app, arguments);
}
