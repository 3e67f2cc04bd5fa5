/*
 * Keeps the program reachable from the system tray while its window is hidden, and tells the user
 * of new chat messages. Once init() has connected the window, icon and event bus, a close request
 * hides the window, and chat events lead both to a delayed unread count and to a possible
 * notification. The unread number comes from the message centre when it has one, otherwise from
 * the last count of the chat store. Much of the tray's work depends on _initialised, which init()
 * sets and dispose() clears. A notification's click leads back through the tray to show the
 * window.
 */
#include "kavri_app/desktop/tray/desktop_tray.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/tray/tray_services.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/pages/home/message/index/message_index_controller.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/route_builder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cstdlib>
#include <stdexcept>

namespace kavri {

namespace {
const QString kAppName = QStringLiteral("墨舟");
const QString kIconResource = QStringLiteral(":/assets/images/app_icon.ico");
bool gNotifierReady = false;
// The unread total the chat store gave last; the tray reads it without waiting.
int gStoreUnread = 0;

// Sums the unread counts of all stored conversations and refreshes the tooltip only when the total
// has changed. A store that fails counts as 0.
QCoro::Task<void> recountStoreUnread() {
    auto store = ChatStorage::instance();
    if (!store)
        co_return;
    try {
        const auto conversations = co_await store->getConversations();
        qint64 sum = 0;
        for (const auto& c : conversations)
            sum += c.unreadCount;
        if (int(sum) == gStoreUnread)
            co_return;
        gStoreUnread = int(sum);
    } catch (const std::exception&) {
        if (gStoreUnread == 0)
            co_return;
        gStoreUnread = 0;
    }
    DesktopTray::instance().refreshUnread();
}

// The message centre's unread counters, while its controller holds an answer with a number.
std::optional<int> countersUnread() {
    const auto* index = di().find<MessageIndexController>();
    if (!index || !index->messageNew() || !index->messageNew()->newMessNum)
        return std::nullopt;
    bool ok = false;
    // Text that is not a whole number gives no value, so the caller falls back to the store's
    // total: " 12 " counts as 12, while "12+" counts as nothing.
    const int n = index->messageNew()->newMessNum->trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}
} // namespace

DesktopTray& DesktopTray::instance() {
    // Created on first use and never deleted, so it is not torn down by static destruction while
    // other objects may still call it.
    static DesktopTray* tray = new DesktopTray();
    return *tray;
}

DesktopTray::DesktopTray() {
    useDefaults();
}

// These three functions are replaceable; resetForTests puts the defaults back.
void DesktopTray::useDefaults() {
    unreadCount = [] { return countersUnread().value_or(gStoreUnread); };
    // _Exit ends the process without running destructors or atexit handlers, so it cannot get
    // stuck in a teardown that has already failed.
    forceExit = [](int code) { std::_Exit(code); };
    myUid = [] { return ZorvConfig::isLogin() ? ZorvConfig::profileUid() : std::nullopt; };
}

// With 3 unread the text is "墨舟 - 3 条新消息"; zero or a negative number gives the name alone.
QString DesktopTray::toolTipFor(int unread) {
    if (unread < 1)
        return kAppName;
    return kAppName + QStringLiteral(" - ") + QString::number(unread) + QStringLiteral(" 条新消息");
}

// Copies the icon out of the program's resources into a real file and returns its path. On failure
// it logs and returns none, and init() then shows the tray icon without setting one.
std::optional<QString> DesktopTray::resolveIconPath(const QString& folder, const QString& resource) {
    QFile source(resource);
    if (!source.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << QStringLiteral("托盘图标不可用（用系统默认图标）: ") + source.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = source.readAll();
    // The folder's own separator rules, never a hand-made "\\".
    const QString path = QDir(folder).filePath(QStringLiteral("tray_icon.ico"));
    const QFileInfo existing(path);
    // A copy with the same byte count is reused, so the file is not written again at each start.
    if (existing.exists() && existing.size() == bytes.size())
        return path;
    if (QString why; !ensurePrivateFolder(folder, &why)) {
        qWarning().noquote() << QStringLiteral("托盘图标不可用（用系统默认图标）: ") + why;
        return std::nullopt;
    }
    // QSaveFile writes to a temporary file and replaces the target on commit, so a failed write
    // does not leave half an icon under the final name.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        qWarning().noquote() << QStringLiteral("托盘图标不可用（用系统默认图标）: ") + out.errorString();
        return std::nullopt;
    }
    return path;
}

// Does nothing when already running, in a reader process or without tray services, so
// enterShellMode can call it each time.
void DesktopTray::init() {
    if (_initialised || readerProcess)
        return;
    TrayIconService* icon = trayIconService();
    TrayWindow* window = trayWindow();
    if (!icon || !window)
        return; // no tray services in this process
    if (!icon->isAvailable()) {
        // No tray on this desktop: closing the window ends the program as usual.
        qWarning().noquote() << QStringLiteral("托盘初始化失败: ") + QStringLiteral("系统没有托盘");
        return;
    }
    // Set before the steps below, because refreshUnread returns early while it is false and the
    // first tooltip would be missing.
    _initialised = true;
    try {
        window->onCloseRequest = [this] { onWindowClose(); };
        window->setPreventClose(true);
        icon->onLeftClick = [this] { showWindow(); };
        icon->onMenuItem = [this](const QString& key) {
            if (key == QLatin1String("show"))
                showWindow();
            else if (key == QLatin1String("exit"))
                quit();
        };
        // Has its own error handling: the tray still comes up when notifications are unavailable.
        DesktopNotifier::init();
        if (const auto path = resolveIconPath(platformFolders().applicationSupport(), kIconResource))
            icon->setIcon(*path);
        icon->setMenu({{QStringLiteral("show"), QStringLiteral("打开主界面")},
                       {QString(), QString()},
                       {QStringLiteral("exit"), QStringLiteral("退出")}});
        icon->show();
        refreshUnread();
        _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    } catch (const std::exception& e) {
        _initialised = false;
        qWarning().noquote() << QStringLiteral("托盘初始化失败: ") + errorText(e);
    }
}

// A new chat message both updates the count and may notify; the two refresh events only update the
// count.
void DesktopTray::onEvent(const EventbusEntity& event) {
    const bool chat = event.is(EventKind::chatNewMessage);
    if (chat || event.isAnyOf({EventKind::messageListRefresh, EventKind::messageBottomRefresh}))
        scheduleUnreadRefresh();
    if (chat)
        notifyIncomingChat(event.value);
}

// Each event restarts the delay, so a burst of messages leads to one count instead of one for
// each.
void DesktopTray::scheduleUnreadRefresh() {
    Scheduler& s = scheduler();
    if (_timer)
        s.cancel(_timer);
    _timer = s.singleShot(kUnreadDelayMs, this, [this] {
        _timer = 0;
        // The store answers later; the tooltip follows when it has.
        if (ChatStorage::instance())
            spawn(recountStoreUnread());
        // Shows the number known now. If the store held 3 and has 5, the tooltip is set from 3
        // here and again from 5 once recountStoreUnread finishes, unless the message centre
        // supplies the number.
        refreshUnread();
    });
}

// Ignored unless the tray is running, so a store count that finishes after dispose() does no harm.
void DesktopTray::refreshUnread() {
    if (!_initialised)
        return;
    followCounters();
    try {
        int n = 0;
        try {
            n = unreadCount ? unreadCount() : 0;
        } catch (const std::exception&) {
            // A failing count is shown as 0, so the tooltip falls back to the plain name and does
            // not keep an old number.
            n = 0;
        }
        trayIconService()->setToolTip(toolTipFor(n));
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("更新托盘提示失败: ") + errorText(e);
    }
}

void DesktopTray::followCounters() {
    // The counters arrive a while after the event that asked for them: the tooltip follows each
    // new answer of the message centre that is open now.
    auto* index = di().find<MessageIndexController>();
    if (!index || index == _counters)
        return;
    // Remembered so that repeated refreshes do not connect to the same controller again, which
    // would run refreshUnread several times for each answer.
    _counters = index;
    connect(index, &Controller::updated, this, [this](const QStringList& ids) {
        if (ids.contains(MessageIndexController::kInfoId))
            refreshUnread();
    });
}

void DesktopTray::notifyIncomingChat(const std::optional<QString>& value) {
    if (!value || value->isEmpty())
        return;
    // Without a signed-in user there is nobody to match the message's recipient against, so no
    // notification is made.
    const auto uid = myUid ? myUid() : std::nullopt;
    if (!uid || uid->isEmpty())
        return;
    DesktopNotifier::onIncomingChat(*value, *uid);
}

// True unless the user is already looking at the window: a hidden, minimised or merely unfocused
// window notifies, an active one does not. If the window's state cannot be read, it notifies, so a
// message is not missed.
bool DesktopTray::shouldNotify() const {
    if (!_initialised)
        return false;
    if (_hidden)
        return true;
    try {
        TrayWindow* w = trayWindow();
        if (!w || !w->isVisible() || w->isMinimized())
            return true;
        return !w->isActive();
    } catch (const std::exception&) {
        return true;
    }
}

void DesktopTray::showWindow() {
    try {
        TrayWindow* w = trayWindow();
        if (!w)
            return;
        // Restored before it is shown, so a window that was minimised when hidden does not come
        // back minimised.
        if (w->isMinimized())
            w->restore();
        w->show();
        w->focus();
        _hidden = false;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("显示主窗口失败: ") + errorText(e);
    }
}

// Runs for close requests while closing is prevented. During quit() the request is not turned into
// hiding, or the program could not end.
void DesktopTray::onWindowClose() {
    if (!_quitting)
        hideToTray();
}

void DesktopTray::hideToTray() {
    if (!_initialised)
        return;
    try {
        trayWindow()->hide();
        _hidden = true;
        if (!DesktopPrefs::trayHintShown()) {
            // Stored before the hint is sent, so it is tried once and not repeated at every close,
            // even if the notification does not appear.
            DesktopPrefs::saveTrayHintShown();
            DesktopNotifier::notify(QStringLiteral("已最小化到托盘：右键托盘图标可退出，左键可重新打开"),
                                    QStringLiteral("墨舟还在后台运行"));
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("隐藏到托盘失败: ") + errorText(e);
    }
}

void DesktopTray::resetForTests() {
    DesktopTray& tray = instance();
    tray.dispose();
    tray._quitting = false;
    tray._counters = nullptr;
    tray.useDefaults();
}

// The order matters: _quitting stops a close from hiding the window, dispose() removes the icon
// and handlers, and only then is the window destroyed.
void DesktopTray::quit() {
    _quitting = true;
    dispose();
    try {
        TrayWindow* w = trayWindow();
        if (!w)
            throw std::runtime_error("no window");
        // Repeated here because dispose() returns early when the tray was not running.
        w->setPreventClose(false);
        w->destroy();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("退出应用失败，强制退出: ") + errorText(e);
        // Reached when the window is missing or cannot be destroyed; the program must still end
        // once the user has chosen to exit.
        forceExit(0);
    }
}

// Undoes init() and can be called at any time; a second call returns at once. After it, init() can
// start the tray again, as happens when the shell is left and entered.
void DesktopTray::dispose() {
    if (!_initialised)
        return;
    _initialised = false;
    if (_timer) {
        // A pending count would otherwise still fire after the tray is gone.
        scheduler().cancel(_timer);
        _timer = 0;
    }
    _events.cancel();
    // Each step on its own: one failing must not keep the window from closing normally.
    try {
        if (TrayIconService* icon = trayIconService()) {
            icon->onLeftClick = nullptr;
            icon->onMenuItem = nullptr;
            icon->remove();
        }
    } catch (const std::exception&) {
    }
    try {
        if (TrayWindow* w = trayWindow()) {
            // The handler and the prevention go together: with closing still prevented and no
            // handler, a click on the close button would do nothing.
            w->onCloseRequest = nullptr;
            w->setPreventClose(false);
        }
    } catch (const std::exception&) {
    }
    _hidden = false;
}

// ---- notifications ------------------------------------------------------------------------

bool DesktopNotifier::initialised() {
    return gNotifierReady;
}

void DesktopNotifier::resetForTests() {
    gNotifierReady = false;
}

// The ready flag is set only on success, so a failed setup is tried again at the next init(), and
// until then notify() stays silent.
void DesktopNotifier::init() {
    if (gNotifierReady)
        return;
    try {
        NotificationService* n = notificationService();
        if (!n || !n->setup(kAppName))
            throw std::runtime_error("notifications unavailable");
        gNotifierReady = true;
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("系统通知初始化失败: ") + errorText(e);
    }
}

void DesktopNotifier::notify(const QString& body, const QString& title, std::function<void()> onClick) {
    if (!gNotifierReady)
        return;
    try {
        notificationService()->show(title, body, std::move(onClick));
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("弹出系统通知失败: ") + errorText(e);
    }
}

// Picks the message to announce from a pushed text of the form Data → lists. Text that is not JSON
// throws, which onIncomingChat logs; JSON of another shape gives none without a log line.
std::optional<QVariantMap> DesktopNotifier::choose(const QString& pushed, const QString& myUid) {
    QString error;
    const auto root = json::parse(pushed.toUtf8(), &error);
    if (!root)
        throw std::runtime_error(error.toStdString());
    if (root->metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant data = root->toMap().value(QStringLiteral("Data"));
    if (data.metaType().id() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariant lists = data.toMap().value(QStringLiteral("lists"));
    if (lists.metaType().id() != QMetaType::QVariantList)
        return std::nullopt;
    std::optional<QVariantMap> chosen;
    for (const QVariant& item : lists.toList()) {
        const QVariantMap m = item.toMap();
        // Compared as text, so both the number 1 and the string "1" mark a withdrawn message,
        // which is skipped.
        if (m.value(QStringLiteral("IsUndo")).toString() == QLatin1String("1"))
            continue;
        // Later entries overwrite earlier ones: of two messages to this user in one push, the last
        // in the list is announced.
        if (m.value(QStringLiteral("to")).toString() == myUid)
            chosen = m;
    }
    return chosen;
}

void DesktopNotifier::onIncomingChat(const QString& pushed, const QString& myUid) {
    // Tested before parsing, so a push that would not be announced costs nothing more.
    if (!gNotifierReady || !DesktopTray::instance().shouldNotify())
        return;
    try {
        const auto message = choose(pushed, myUid);
        if (!message)
            return;
        const QString name = message->value(QStringLiteral("mbr_FirstName")).toString();
        const QString sender = message->value(QStringLiteral("mbr_id")).toString();
        // The sender and name are captured by value, because the click can come long after the
        // parsed message is gone.
        notify(preview(*message), name.isEmpty() ? QStringLiteral("新消息") : name, [sender, name] {
            DesktopTray::instance().showWindow();
            // The click opens the conversation it tells of (in the shell: beside the list).
            if (isOutsideId(sender))
                navigation().toNamed(
                    routeText(QStringLiteral("/message/chat"),
                              {{QStringLiteral("uid"), sender}, {QStringLiteral("pName"), name}}));
        });
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("解析新消息失败: ") + errorText(e);
    }
}

// Media types show a label in brackets, and images and files add their text when there is any: an
// image with the text "cat" gives "[图片] cat". Other types are treated as plain text.
QString DesktopNotifier::preview(const QVariantMap& message) {
    const QString type = message.value(QStringLiteral("type")).toString();
    const QString content = message.value(QStringLiteral("content")).toString().trimmed();
    if (type == QLatin1String("image"))
        return content.isEmpty() ? QStringLiteral("[图片]") : QStringLiteral("[图片] ") + content;
    if (type == QLatin1String("audio"))
        return QStringLiteral("[语音]");
    if (type == QLatin1String("video"))
        return QStringLiteral("[视频]");
    if (type == QLatin1String("file"))
        return content.isEmpty() ? QStringLiteral("[文件]") : QStringLiteral("[文件] ") + content;
    if (content.isEmpty())
        return QStringLiteral("[新消息]");
    // The lazy match ends at the nearest colon, so ":a::b:" becomes two placeholders and not one.
    static const QRegularExpression emoji(QStringLiteral(":.{1,20}?:"));
    QString text = content;
    text.replace(emoji, QStringLiteral("[表情]"));
    // Measured after the replacement, so an emoji code counts as its four-character placeholder
    // and is not cut in half. A text of 75 characters becomes the first 60 and an ellipsis.
    if (text.size() <= 60)
        return text;
    return text.left(60) + QStringLiteral("…");
}

} // namespace kavri
