// The runner: starts the application object, registers the platform services and hands over to app.
#include "kavri_app/desktop/platform/desktop_platform.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/guarded_application.h"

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
#else
    // Read once more from the application object below, which takes out the arguments Qt uses.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
#endif
    // The web engine, loaded later from its own library, needs GL contexts shared from before
    // the application object. Sharing them is not free: where no GPU answers (X11 without one)
    // it loads software GL for every window, which nearly doubles a window's start and its
    // memory. Only a reader window on a web document starts the engine, and it knows that from
    // its launch arguments; every other window shows documents as text (desktop_web_view.cpp).
    if (kavri::ReaderWindow::showsWebDocument(arguments))
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    kavri::GuardedApplication app(argc, argv);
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
