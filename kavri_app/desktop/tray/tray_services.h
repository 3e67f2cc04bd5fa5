#pragma once
// What the tray needs of the system: a tray icon with a menu, desktop notifications, and the
// main window's visibility and close requests. The Qt implementations live beside this file;
// tests register fakes. Where the system has no tray, the icon service says so and the program
// carries on without one.
#include <QList>
#include <QString>
#include <functional>

namespace kavri {

struct TrayMenuItem {
    QString key; // empty for a separator
    QString label;
};

class TrayIconService {
public:
    virtual ~TrayIconService() = default;
    virtual bool isAvailable() const = 0;
    // An empty path keeps the default icon.
    virtual void setIcon(const QString& path) = 0;
    virtual void setToolTip(const QString& text) = 0;
    virtual void setMenu(const QList<TrayMenuItem>& items) = 0;
    virtual void show() = 0;
    virtual void remove() = 0;

    std::function<void()> onLeftClick;
    std::function<void(const QString& key)> onMenuItem;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    // False when notifications cannot be shown on this system.
    virtual bool setup(const QString& appName) = 0;
    virtual void show(const QString& title, const QString& body, std::function<void()> onClick) = 0;
};

class TrayWindow {
public:
    virtual ~TrayWindow() = default;
    virtual bool isVisible() const = 0;
    virtual bool isMinimized() const = 0;
    virtual bool isActive() const = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void restore() = 0;
    virtual void focus() = 0;
    // While set, a close request is refused and reported to onCloseRequest instead.
    virtual void setPreventClose(bool prevent) = 0;
    // Closes the window for good, which ends the program.
    virtual void destroy() = 0;

    std::function<void()> onCloseRequest;
};

TrayIconService* trayIconService();
NotificationService* notificationService();
TrayWindow* trayWindow();

} // namespace kavri
