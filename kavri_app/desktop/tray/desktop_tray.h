#pragma once
// The main window's tray icon and its chat notifications. Closing the shell window hides it to
// the tray (the first time with a hint); the icon brings it back and its menu quits. The tooltip
// counts unread messages; new chat messages raise a notification while the window is not in
// front. Reader windows have neither.
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

class DesktopTray final : public QObject {
    Q_OBJECT
public:
    static constexpr int kUnreadDelayMs = 500;

    static DesktopTray& instance();

    // Whether this process is a reader window (set at start-up); such a tray never starts.
    static inline bool readerProcess = false;

    void init();
    void dispose();
    void refreshUnread();
    void scheduleUnreadRefresh();
    bool shouldNotify() const;
    void showWindow();
    void hideToTray();
    void quit();
    void onWindowClose();

    bool initialised() const { return _initialised; }
    bool hiddenInTray() const { return _hidden; }
    bool quitting() const { return _quitting; }
    // A process quits once; tests that start the tray again after a quit begin from here, with
    // the default unread count, exit and uid.
    static void resetForTests();

    // "墨舟", or "墨舟 - N 条新消息".
    static QString toolTipFor(int unread);
    // Copies the icon bytes into folder as "tray_icon.ico" unless the same length is there.
    static std::optional<QString> resolveIconPath(const QString& folder, const QString& resource);

    // The unread count; the default takes the message centre's "newMessNum" while it holds a
    // number, else the chat store's total. Tests put their own.
    std::function<int()> unreadCount;
    // Ends the process when the window cannot be closed on quit.
    std::function<void(int)> forceExit;
    // Whose messages are "mine"; the default is the signed-in profile's uid.
    std::function<std::optional<QString>()> myUid;

private:
    DesktopTray();
    void useDefaults();
    void onEvent(const EventbusEntity& event);
    void notifyIncomingChat(const std::optional<QString>& value);
    void followCounters();

    bool _initialised = false;
    bool _quitting = false;
    bool _hidden = false;
    Scheduler::Id _timer = 0;
    EventSubscription _events;
    QPointer<QObject> _counters; // the message centre whose counters the tooltip follows
};

class DesktopNotifier {
public:
    static bool initialised();
    static void init();
    static void notify(const QString& body, const QString& title, std::function<void()> onClick = {});
    static void onIncomingChat(const QString& pushed, const QString& myUid);
    // The message a batch notifies about: the last one to me that was not withdrawn.
    static std::optional<QVariantMap> choose(const QString& pushed, const QString& myUid);
    static QString preview(const QVariantMap& message);
    static void resetForTests();
};

} // namespace kavri
