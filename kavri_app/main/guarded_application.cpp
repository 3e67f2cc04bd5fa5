/*
 * Names the application and wraps event delivery so that an exception thrown by a handler is
 * reported, the event counts as unhandled and the event loop keeps running.
 */
#include "kavri_app/main/guarded_application.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/errors.h"

namespace kavri {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("kavri"));
    setApplicationVersion(AppSettings::appVersion());
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportUncaught(std::current_exception());
        return false;
    }
}

} // namespace kavri
