#pragma once
// The tray services on Qt: QSystemTrayIcon for the icon, its menu and the notifications (which
// Qt hands to the desktop's notification service over D-Bus on Linux), and the main window's
// close interception through an event filter.
#include "kavri_app/desktop/tray/tray_services.h"

class QWidget;

namespace kavri {

// Registers the Qt tray services for the main window (once per process).
void registerQtTrayServices(QWidget* window);

} // namespace kavri
