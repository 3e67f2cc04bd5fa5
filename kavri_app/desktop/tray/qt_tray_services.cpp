#include "kavri_app/desktop/tray/qt_tray_services.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QWidget>
#include <memory>

namespace kavri {

TrayIconService* trayIconService() {
    return di().find<TrayIconService>();
}
NotificationService* notificationService() {
    return di().find<NotificationService>();
}
TrayWindow* trayWindow() {
    return di().find<TrayWindow>();
}

namespace {

class QtTrayIcon final : public TrayIconService {
public:
    QtTrayIcon() {
        QObject::connect(&_icon, &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason r) {
            // The context menu opens by itself on a right click.
            if ((r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick) && onLeftClick)
                onLeftClick();
        });
        _icon.setIcon(QApplication::windowIcon());
    }
    bool isAvailable() const override { return QSystemTrayIcon::isSystemTrayAvailable(); }
    void setIcon(const QString& path) override {
        const QIcon icon(path);
        if (!path.isEmpty() && !icon.isNull())
            _icon.setIcon(icon);
    }
    void setToolTip(const QString& text) override { _icon.setToolTip(text); }
    void setMenu(const QList<TrayMenuItem>& items) override {
        _menu = std::make_unique<QMenu>();
        for (const TrayMenuItem& item : items) {
            if (item.key.isEmpty()) {
                _menu->addSeparator();
                continue;
            }
            const QString key = item.key;
            QObject::connect(_menu->addAction(item.label), &QAction::triggered, [this, key] {
                if (onMenuItem)
                    onMenuItem(key);
            });
        }
        _icon.setContextMenu(_menu.get());
    }
    void show() override { _icon.show(); }
    void remove() override { _icon.hide(); }
    QSystemTrayIcon& icon() { return _icon; }

private:
    QSystemTrayIcon _icon;
    std::unique_ptr<QMenu> _menu;
};

class TrayNotifications final : public NotificationService {
public:
    explicit TrayNotifications(QtTrayIcon* tray) : _tray(tray) {
        QObject::connect(&_tray->icon(), &QSystemTrayIcon::messageClicked, [this] { callCopy(_onClick); });
    }
    bool setup(const QString&) override { return QSystemTrayIcon::supportsMessages(); }
    void show(const QString& title, const QString& body, std::function<void()> onClick) override {
        _onClick = std::move(onClick);
        _tray->icon().showMessage(title, body, _tray->icon().icon());
    }

private:
    QtTrayIcon* _tray;
    std::function<void()> _onClick;
};

class QtTrayWindow final : public QObject, public TrayWindow {
public:
    explicit QtTrayWindow(QWidget* w) : _w(w) { w->installEventFilter(this); }
    bool isVisible() const override { return _w && _w->isVisible(); }
    bool isMinimized() const override { return _w && _w->isMinimized(); }
    bool isActive() const override { return _w && _w->isActiveWindow(); }
    void show() override {
        if (_w)
            _w->show();
    }
    void hide() override {
        if (_w)
            _w->hide();
    }
    void restore() override {
        if (_w)
            _w->showNormal();
    }
    void focus() override {
        if (_w) {
            _w->raise();
            _w->activateWindow();
        }
    }
    void setPreventClose(bool prevent) override { _prevent = prevent; }
    void destroy() override {
        if (!_w)
            throw std::runtime_error("the main window is gone");
        _w->close();
        QApplication::quit();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == _w && event->type() == QEvent::Close && _prevent) {
            event->ignore();
            if (onCloseRequest)
                onCloseRequest();
            return true;
        }
        return false;
    }

private:
    QPointer<QWidget> _w;
    bool _prevent = false;
};

} // namespace

void registerQtTrayServices(QWidget* window) {
    if (di().find<TrayWindow>())
        return;
    auto* icon = new QtTrayIcon();
    di().putRef<TrayIconService>(icon, {}, true);
    di().putRef<NotificationService>(new TrayNotifications(icon), {}, true);
    // Outlives the window on purpose: it holds the window weakly and refuses calls once it is gone.
    auto* w = new QtTrayWindow(window);
    di().putRef<TrayWindow>(w, {}, true);
}

} // namespace kavri
