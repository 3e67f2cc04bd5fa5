/*
 * Runs one private conversation: it shows stored messages, syncs newer ones from the server, takes
 * in pushes and sends. Stored pages, syncs and pushes all end in the same day groups, and
 * _messageIds keeps a message from being shown twice. Opening runs in a fixed order: local page,
 * partner record and emoji sets, read mark, sync, event subscription. A few flags order the syncs,
 * so that one runs at a time and requests made meanwhile collapse into one more. Coroutines hold a
 * QPointer to the controller and check it after waiting, because the chat may close at any await.
 */
#include "kavri_app/manager/chat/message_chat_controller.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
#include "kavri_app/manager/account/secure_binding_dialog_logic.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/chat_storage.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "kavri_app/utils/chat/im/chat_sync_service.h"
#include "kavri_app/utils/image/completion.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"

#include <QClipboard>
#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

namespace kavri {

namespace {

// Ids arrive as text but are ordered as numbers. " 42 " gives 42; an absent text or one like "4x"
// gives 0, which sorts below every positive id.
qint64 idNumber(const std::optional<QString>& id) {
    if (!id)
        return 0;
    bool ok = false;
    const qint64 n = id->trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// A record text that names something: none for an absent, empty or "null" text.
std::optional<QString> present(const std::optional<QString>& v) {
    if (ValueUtil::isEmptyString(v))
        return std::nullopt;
    return v;
}

// A recalled image does not count, so it is not added to the image list when its message is
// merged.
bool isImage(const MessageChatEntity& m) {
    return m.type == QStringLiteral("image") && m.IsUndo != QStringLiteral("1");
}

// The answer of a send command as text: the new message's id.
QString answerText(const QVariant& v) {
    // An empty text here makes sendAndNotify treat the send as failed, so a missing answer and a
    // JSON null must both end up empty.
    if (!v.isValid() || json::isNull(v))
        return {};
    if (v.metaType().id() == QMetaType::QString)
        return v.toString();
    if (v.metaType().id() == QMetaType::Double)
        return QString::fromLatin1(json::realText(v.toDouble()));
    if (v.metaType().id() == QMetaType::QVariantMap || v.metaType().id() == QMetaType::QVariantList)
        return QString::fromUtf8(json::write(v));
    return v.toString();
}

void emitBus(EventKind kind, const QString& value, const QString& id) {
    EventBusUtils::instance().emit(EventbusEntity::of(kind, value, id));
}

// A pushed frame's "Data" as the pushed batch; none when the frame does not read.
std::optional<MessageChatNewListModel> pushedBatch(const QString& frame) {
    JsonDocument doc;
    if (!doc.parse(frame.toUtf8()) || !doc.root().isObject())
        return std::nullopt;
    const JsonValue data = doc.root().member("Data");
    if (!data || !data->isObject())
        return std::nullopt;
    // Only the model reader is expected to throw. Catching here turns a malformed batch into a
    // dropped frame instead of an exception inside the event handler.
    try {
        return MessageChatNewListModel::fromJson(*data);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("推送的聊天消息无法读取: ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

// Runs a store write without waiting; a failure is logged and changes nothing shown.
QCoro::Task<void> quietly(QCoro::Task<void> task, QString what) {
    // The task was taken by value, so this coroutine owns it until it ends and the caller need not
    // keep it.
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qWarning().noquote() << what + QString::fromUtf8(e.what());
    }
}

// A free coroutine with its own copy of the id: it needs no controller, so the read mark still
// goes through when the chat closes meanwhile.
QCoro::Task<void> readChat(ApiService* api, QString conversationId) {
    co_await api->doReadChat(conversationId);
}

// Works on its own copy, so the fields of the send itself keep their device entries.
QVariantMap withoutDeviceInfo(QVariantMap fields) {
    fields.remove(QStringLiteral("gDeviceInfo"));
    fields.remove(QStringLiteral("platform"));
    return fields;
}

} // namespace

QString chatPanelTypeText(ChatPanelType type) {
    switch (type) {
    case ChatPanelType::none:
        return QStringLiteral("ChatPanelType.none");
    case ChatPanelType::keyboard:
        return QStringLiteral("ChatPanelType.keyboard");
    case ChatPanelType::emoji:
        return QStringLiteral("ChatPanelType.emoji");
    case ChatPanelType::tool:
        return QStringLiteral("ChatPanelType.tool");
    }
    return {};
}

MessageChatController::MessageChatController(std::optional<QString> injected, QString routeUid,
                                             QObject* parent)
    : Controller(parent), _injectedUid(std::move(injected)), _api(&ApiService::instance()),
      _routeUid(std::move(routeUid)) {}

MessageChatController::~MessageChatController() = default;

// The partner is part of the tag, so chats with different partners get controllers of their own in
// the container.
QString MessageChatController::tagFor(const QString& partner) {
    return QStringLiteral("MessageChatController") + partner;
}

void MessageChatController::bind(const RouteInfo& route) {
    const QString partner = route.parameters.value(QStringLiteral("uid"));
    // The factory holds its own copy of the partner id, because it may run after the route
    // reference has gone.
    di().lazyPut<MessageChatController>(
        [partner] { return std::make_unique<MessageChatController>(std::nullopt, partner); },
        tagFor(partner));
}

// Puts the smaller id first so that both sides arrive at the same text: own "7" with partner "12"
// gives "7_12", and own "12" with partner "7" gives "7_12" as well. The ids are compared as
// numbers; as text, "12" would come before "7". When they are equal, or neither can be read, the
// own id goes first.
QString MessageChatController::conversationIdFor(const QString& own, const QString& partner) {
    const qint64 mine = idNumber(own);
    const qint64 theirs = idNumber(partner);
    return theirs < mine ? partner + QLatin1Char('_') + own : own + QLatin1Char('_') + partner;
}

QString MessageChatController::ownUid() const {
    return ZorvConfig::profileUid().value_or(QString());
}

// A group without a day matches the empty text, the same text that addToDayGroup uses for a
// message without a day. Returns -1 when the day has no group yet.
int MessageChatController::groupIndex(const QString& dayTime) const {
    for (int i = 0; i < _dayGroups.size(); ++i)
        if (_dayGroups[i].dayTime.value_or(QString()) == dayTime)
            return i;
    return -1;
}

// ---- life cycle ----------------------------------------------------------------------------

void MessageChatController::onInit() {
    // An injected id wins over the route's, even when it is empty.
    _uid = _injectedUid ? *_injectedUid : _routeUid;
    const auto own = ZorvConfig::profileUid();
    // Without a profile the own id counts as "0", so partner "12" gives "0_12".
    _conversationId = conversationIdFor(own.value_or(QStringLiteral("0")), _uid);
    _storage = ChatStorage::instance();
    _sync = std::make_unique<ChatSyncService>(_api, _storage);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) { onAppLifecycleChanged(state); });
    connect(&WebSocketUtils::instance(), &WebSocketUtils::reconnected, this, [this] { onPushReconnected(); });
    // Must be set before the next line: the coroutine runs up to its first suspension inside that
    // call, and holdServerUntilShown and catchUp both look at this flag.
    _opening = true;
    spawn(initAsync());
}

void MessageChatController::onReady() {
    // Ends the loading notice that initAsync puts up when the push connection is down.
    feedback().dismissLoading();
}

void MessageChatController::onClose() {
    // An opening held for a view that never said it painted ends here.
    storedPageShown();
    // A running sync or image pass asks for this flag through its cancel callback and can stop
    // early; the flag does not itself end the coroutine.
    _syncCancelled = true;
    _subscription.cancel();
    emitBus(EventKind::messageListRefresh, QString(), _uid);
    if (auto* app = QCoreApplication::instance())
        disconnect(app, nullptr, this, nullptr);
    // The controller may live on for a while after closing, and a reconnect must not start a sync
    // for it then.
    disconnect(&WebSocketUtils::instance(), nullptr, this, nullptr);
}

QCoro::Task<void> MessageChatController::initAsync() {
    QPointer<MessageChatController> self(this);
    // Clears the flag on every way out, early returns included. It checks the pointer because the
    // coroutine may end after the controller has been destroyed.
    const auto ended = qScopeGuard([self] {
        if (self)
            self->_opening = false;
    });
    const bool pushDown = !WebSocketUtils::instance().isConnected();
    if (pushDown)
        feedback().showLoading(QStringLiteral("初始化..."));
    // The stored page shows first: it is one read of the local store, and nothing the partner
    // record or the emoji sets bring changes which messages it holds, only how they are drawn.
    // The server still hears the record and the sets first, then the read mark, then the sync.
    _syncHeld = true;
    // With the sync held, loadData only notes that a sync is wanted. A failed read of the store is
    // logged and the opening goes on to the server.
    try {
        co_await loadData();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取本地聊天记录失败: ") + QString::fromUtf8(e.what());
    }
    if (!self || isClosed())
        co_return;
    // The frame that shows the stored page pays for no request, nor for the push connection.
    // A view that is made but not painted (a minimised or covered window) holds it a frame's time
    // at most: the read mark, the sync and the push connection never wait on a paint that may not come.
    if (std::shared_ptr<Completion> gate = _shownGate) {
        const Scheduler::Id bound =
            scheduler().singleShot(kAnimationFrameMs, this, [this] { storedPageShown(); });
        // The local shared pointer keeps the gate alive here, since storedPageShown takes it out
        // of the member before completing it.
        co_await gate->wait();
        if (!self || isClosed())
            co_return;
        scheduler().cancel(bound);
    }
    // From here holdServerUntilShown makes no gate, as nothing would wait on it any more.
    _serverAsked = true;
    // Asked again: a return to the foreground while the page was held left the connection to this.
    if (!WebSocketUtils::instance().isConnected())
        ZorvConfig::initSocketServices();
    {
        // Both tasks start when they are created, so the two requests overlap, with the partner
        // record asked for first. The awaits below only wait until both have ended.
        QCoro::Task<void> partner = pullMeAndPartData();
        QCoro::Task<void> emoji = pullEmojiSettingData();
        co_await std::move(partner);
        co_await std::move(emoji);
    }
    if (!self || isClosed())
        co_return;
    spawn(readChat(_api, _conversationId));
    spawn(quietly(_storage->resetUnreadCount(_conversationId), QStringLiteral("重置未读数失败: ")));
    // Lifted before the waiting flag is read: from here loadData and catchUp start a sync
    // themselves. However many asked while it was held, a single sync starts below.
    _syncHeld = false;
    if (_syncWaiting) {
        _syncWaiting = false;
        spawn(syncFromServer());
    }
    spawn(preloadImageLocalPaths());
    spawn(runImagePass());
    setupEventListeners();
}

void MessageChatController::holdServerUntilShown() {
    // Works only during the opening and before the server is asked. A repeated call keeps the
    // existing gate, so the coroutine already waiting on it is still woken.
    if (_opening && !_serverAsked && !_shownGate)
        _shownGate = std::make_shared<Completion>();
}

void MessageChatController::storedPageShown() {
    // The member is emptied before the gate completes, so that of the view, the time limit and
    // onClose only the first has an effect and the later calls do nothing.
    if (std::shared_ptr<Completion> gate = std::exchange(_shownGate, nullptr))
        gate->complete();
}

// ---- local pages ---------------------------------------------------------------------------

QCoro::Task<void> MessageChatController::loadData() {
    // Returns at once while another read runs or when the end of the history was reached. _page is
    // the number of the next read, so 1 means that no stored page has been shown yet.
    if (_isLoadingMore || !_hasMore)
        co_return;
    QPointer<MessageChatController> self(this);
    _isLoadingMore = true;
    // The id set has to be emptied together with the groups; otherwise the merge would take the
    // rows read again for messages already shown and drop them.
    if (_page == 1) {
        _hasMore = true;
        _dayGroups.clear();
        _messageIds.clear();
        _imageUrls.clear();
        _imageEIds.clear();
        _oldestShown = 0;
    }
    // Kept until the loading flag is cleared and the view updated, then thrown on. Leaving
    // straight from the catch would keep _isLoadingMore set and block every later page.
    std::exception_ptr failure;
    try {
        // An older page is read from below the oldest message shown, not by its number: messages
        // saved above the shown ones meanwhile move nothing, and a page deep in a long history
        // is one step down the index.
        QList<MessageChatEntity> messages;
        if (_page > 1 && _oldestShown > 0)
            messages = co_await _storage->getMessagesBefore(_conversationId, _oldestShown);
        else
            messages = co_await _storage->getMessages(_conversationId, 1);
        if (!self)
            co_return;
        if (!messages.isEmpty()) {
            mergeChatsByDayTime(messages);
            // Images of older pages go to the end of the list, while syncs and pushes put theirs
            // at the front, so the list runs from new to old like the messages.
            for (const MessageChatEntity& m : messages) {
                if (isImage(m)) {
                    _imageUrls.append(ValueUtil::orEmpty(m.imgUrl));
                    _imageEIds.insert(ValueUtil::orEmpty(m.imgUrl), ValueUtil::orEmpty(m.eId));
                }
            }
            // Shown by the update below, once the loading has ended: a long history's rows are
            // gone through once a page, not twice.
            ++_page;
            // A short page is the last one. When the history ends exactly on a page boundary, the
            // next read comes back empty and ends the paging instead.
            if (messages.size() < kPageSize)
                _hasMore = false;
        } else {
            _hasMore = false;
        }
        // _page has already moved on: after the first page it is 2 and a sync is wanted, after the
        // second it is 3 and none is. An empty first read leaves it at 1, which also asks for the
        // sync.
        if (_page <= 2 && _syncHeld)
            _syncWaiting = true;
        else if (_page <= 2)
            spawn(syncFromServer());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    _isLoadingMore = false;
    _storedPageRead = true;
    update();
    if (failure)
        std::rethrow_exception(failure);
}

// Groups and their messages newest first by id, whatever order pages and syncs arrived in. Only
// the groups that took messages can be out of order, and only they are looked at: a history of
// ten thousand shown messages costs a page no more than a short one. A group already in order is
// left as it is (sorting moves every message twice even then).
void MessageChatController::sortDayGroups(QSet<int> touched) {
    // A pushed message goes to the front of its group unsorted: the next sort looks at them all.
    if (std::exchange(_pushedSinceSort, false))
        for (int g = 0; g < int(_dayGroups.size()); ++g)
            touched.insert(g);
    for (const int g : std::as_const(touched)) {
        if (g < 0 || g >= _dayGroups.size() || !_dayGroups[g].chatLogs)
            continue;
        QList<MessageChatEntity>& logs = *_dayGroups[g].chatLogs;
        // The ids are parsed once up front, so that the comparisons of the sort do not parse text
        // again and again.
        QList<qint64> ids;
        ids.reserve(logs.size());
        for (const MessageChatEntity& m : std::as_const(logs))
            ids.append(idNumber(m.eId));
        if (std::is_sorted(ids.begin(), ids.end(), std::greater<>()))
            continue;
        // Sorts positions, then moves each message once. Ids 5, 9, 7 give the order 1, 2, 0 and so
        // the messages 9, 7, 5. The stable sort leaves messages with equal ids in the order they
        // had.
        QList<qsizetype> order(logs.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&ids](qsizetype a, qsizetype b) { return ids[a] > ids[b]; });
        QList<MessageChatEntity> sorted;
        sorted.reserve(logs.size());
        for (const qsizetype i : std::as_const(order))
            sorted.append(std::move(logs[i]));
        logs = std::move(sorted);
    }
    // Each group's newest id is read once; the groups are then moved into that order, never
    // swapped through a temporary.
    QList<std::pair<qint64, qsizetype>> order;
    // The first message stands for its whole group, which holds only because the groups were put
    // in order above. An empty group counts as 0 and goes behind those with positive ids.
    order.reserve(_dayGroups.size());
    for (qsizetype i = 0; i < _dayGroups.size(); ++i) {
        const MessageChatModel& g = std::as_const(_dayGroups)[i];
        order.append({g.chatLogs && !g.chatLogs->isEmpty() ? idNumber(g.chatLogs->first().eId) : 0, i});
    }
    // Strictly greater, as the standard sorts require; with "greater or equal" two groups of the
    // same id would break their contract.
    const auto newerFirst = [](const auto& a, const auto& b) { return a.first > b.first; };
    if (std::is_sorted(order.begin(), order.end(), newerFirst))
        return;
    std::stable_sort(order.begin(), order.end(), newerFirst);
    QList<MessageChatModel> sorted;
    sorted.reserve(_dayGroups.size());
    for (const auto& [id, i] : order)
        sorted.append(std::move(_dayGroups[i]));
    // Group positions taken before this move, such as those in the touched set, no longer point to
    // the same groups.
    _dayGroups = std::move(sorted);
}

void MessageChatController::appendToDayGroup(const MessageChatEntity& m) {
    addToDayGroup(m);
}

// Appends without looking for duplicates, recording the id or sorting; the merge functions do all
// three. The returned position tells sortDayGroups which group to look at.
int MessageChatController::addToDayGroup(const MessageChatEntity& m) {
    // Tracks the smallest positive id, from below which loadData reads the next page; 0 means none
    // yet. Ids 90, 95, 80 in turn leave it at 90, 90 and 80. Unreadable ids count as 0 and are
    // passed over.
    if (const qint64 n = idNumber(m.eId); n > 0 && (_oldestShown <= 0 || n < _oldestShown))
        _oldestShown = n;
    const QString day = ValueUtil::orEmpty(m.dayTime);
    const int g = groupIndex(day);
    if (g < 0) {
        MessageChatModel group;
        group.dayTime = day;
        group.chatLogs = QList<MessageChatEntity>{m};
        _dayGroups.append(group);
        return int(_dayGroups.size()) - 1;
    }
    if (!_dayGroups[g].chatLogs)
        _dayGroups[g].chatLogs = QList<MessageChatEntity>();
    _dayGroups[g].chatLogs->append(m);
    return g;
}

void MessageChatController::mergeChatsByDayTime(const QList<MessageChatEntity>& messages) {
    QSet<int> touched;
    for (const MessageChatEntity& m : messages) {
        const QString id = ValueUtil::orEmpty(m.eId);
        // A stored page can hold rows that a sync or a push has already put on screen.
        if (_messageIds.contains(id))
            continue;
        _messageIds.insert(id);
        touched.insert(addToDayGroup(m));
    }
    // A sync that saved newer messages between two local pages shifts the pages; sorting keeps
    // the list in order while the gap fills as the user scrolls back.
    sortDayGroups(touched);
}

void MessageChatController::mergeNewMessages(const QList<MessageChatEntity>& messages) {
    // Filters before touching anything, so a batch that is wholly known costs no sort. The ids are
    // recorded only in the second loop.
    QList<MessageChatEntity> fresh;
    for (const MessageChatEntity& m : messages)
        if (!_messageIds.contains(ValueUtil::orEmpty(m.eId)))
            fresh.append(m);
    if (fresh.isEmpty())
        return;
    QStringList addresses;
    QStringList ids;
    QSet<int> touched;
    for (const MessageChatEntity& m : fresh) {
        _messageIds.insert(ValueUtil::orEmpty(m.eId));
        touched.insert(addToDayGroup(m));
        if (isImage(m)) {
            addresses.append(ValueUtil::orEmpty(m.imgUrl));
            ids.append(ValueUtil::orEmpty(m.eId));
        }
    }
    sortDayGroups(touched);
    // Walks backwards because each prepend goes to the very front: for new addresses a, b it puts
    // b and then a, and the list starts with a, b as the batch did.
    for (qsizetype i = addresses.size() - 1; i >= 0; --i) {
        _imageUrls.prepend(addresses[i]);
        _imageEIds.insert(addresses[i], ids[i]);
    }
}

// ---- server sync ---------------------------------------------------------------------------

QCoro::Task<void> MessageChatController::syncFromServer() {
    // One sync at a time: the first local page read during a sync would otherwise start a
    // second full sync of the same history.
    if (_syncRunning)
        co_return;
    // Every way out that leaves the controller alive has to reach the reset at the end, or no
    // later sync could start.
    _syncRunning = true;
    QPointer<MessageChatController> self(this);
    // A reference of its own, so the store outlives the awaits even when the controller does not.
    std::shared_ptr<ChatStorage> storage = _storage;
    try {
        const auto row = co_await storage->getConversation(_conversationId);
        if (!self)
            co_return;
        // A conversation without a stored row counts as not yet synced. One whose full history is
        // recorded syncs without the flag, so a mere catch-up is not presented as a first sync.
        _isSyncing = !(row && row->chatHistorySynced == 1);
        _syncCancelled = false;
        update();
        // When the screen is still empty, the first page is read as soon as the sync reports
        // progress, without waiting for the whole history. The loading flag keeps frequent reports
        // from starting several reads.
        ChatSyncService::Progress progress = [self](int) {
            if (self && self->_dayGroups.isEmpty() && !self->_isLoadingMore)
                spawn(self->loadData());
        };
        // A controller that no longer exists counts as cancelled, so the callback may safely be
        // asked after the chat is destroyed.
        ChatSyncService::Cancelled cancelled = [self] { return !self || self->_syncCancelled; };
        const bool saved = co_await _sync->syncConversation(_conversationId, progress, cancelled);
        if (!self)
            co_return;
        if (saved && !_syncCancelled) {
            // Everything the sync saved above the newest message shown belongs on screen: after
            // a spell without pushes that can be many pages. With nothing shown yet, the first
            // page is the start and older pages follow as the user scrolls back.
            const bool showedAny = !_messageIds.isEmpty();
            // The sync may have saved many pages, so the newest id on screen is the mark down to
            // which the store is read again.
            qint64 newestShown = 0;
            for (const QString& id : std::as_const(_messageIds))
                newestShown = std::max(newestShown, idNumber(id));
            QList<MessageChatEntity> fresh;
            // Pages come newest first. With 100 as the newest shown and 101 to 130 saved, the loop
            // gathers 130 down to 101 over as many pages as it takes and stops at 100.
            for (int p = 1;; ++p) {
                const QList<MessageChatEntity> rows = co_await storage->getMessages(_conversationId, p);
                if (!self)
                    co_return;
                bool reachedShown = false;
                for (const MessageChatEntity& m : rows) {
                    if (showedAny && idNumber(m.eId) <= newestShown) {
                        reachedShown = true;
                        break;
                    }
                    fresh.append(m);
                }
                // Ends after one page when the screen was empty, at the first known message, or at
                // a short page, which is the last in the store.
                if (!showedAny || reachedShown || rows.size() < kPageSize)
                    break;
            }
            if (!fresh.isEmpty()) {
                mergeNewMessages(fresh);
                // An earlier read of the empty store had ended the paging. A full page from the
                // sync means older rows may follow, so paging opens again, and page 2 makes
                // loadData continue below the oldest message instead of clearing the screen for a
                // first read.
                if (!showedAny && !_hasMore && fresh.size() > kPageSize - 1) {
                    _hasMore = true;
                    if (_page == 1)
                        _page = 2;
                }
                update();
                spawn(runImagePass());
            }
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("聊天同步失败: ") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return;
    _syncRunning = false;
    _isSyncing = false;
    update();
    // Requests that came during this sync are answered by one more run, whatever their number. The
    // exchange clears the flag first, so that run does not repeat itself without a new request.
    if (std::exchange(_syncAgain, false) && !isClosed())
        spawn(syncFromServer());
}

QCoro::Task<void> MessageChatController::runImagePass() {
    QPointer<MessageChatController> self(this);
    // The shared pointer keeps the cache alive over the awaits; without a cache there is no image
    // work and the pass ends here.
    std::shared_ptr<ChatImageCache> cache = ChatImageCache::instance();
    if (!cache)
        co_return;
    try {
        std::function<bool()> cancelled = [self] { return !self || self->_syncCancelled; };
        const int handled = co_await cache->syncConversationImages(_conversationId, cancelled);
        if (!self)
            co_return;
        // The local paths are read again only when the pass handled at least one image; otherwise
        // the ones loaded before still hold.
        if (handled > 0)
            co_await preloadImageLocalPaths();
        if (!self)
            co_return;
        // Comes after the image pass, so the check sees what that pass has done.
        co_await _sync->checkAndMarkFullSync(_conversationId);
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> MessageChatController::preloadImageLocalPaths() {
    std::shared_ptr<ChatImageCache> cache = ChatImageCache::instance();
    if (cache)
        co_await cache->preloadLocalPaths(_conversationId);
}

// ---- pushes and events ---------------------------------------------------------------------

void MessageChatController::setupEventListeners() {
    emitBus(EventKind::messageBottomRefresh, QStringLiteral("1"), QString());
    emitBus(EventKind::messageListRefresh, QString(), _uid);
    _subscription = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
}

void MessageChatController::onEvent(const EventbusEntity& event) {
    if (event.is(EventKind::chatNewMessage)) {
        // A frame that does not read is dropped here, with no change to the screen or the store.
        if (const auto batch = pushedBatch(event.value.value_or(QString())))
            socketRefresh(*batch);
        return;
    }
    if (event.is(EventKind::chatUndo)) {
        if (event.value && !event.value->isEmpty())
            undo(*event.value);
        return;
    }
    if (event.is(EventKind::blackRoomPassed)) {
        // The same text the partner record would carry, so the view follows without the record
        // being asked for again.
        _passNewer = QStringLiteral("1");
        update();
        return;
    }
    if (event.is(EventKind::walletSend)) {
        _canChat = true;
        return;
    }
    if (event.is(EventKind::refundOverTime)) {
        // Takes the message off the screen but leaves its id in _messageIds, so that a later merge
        // does not bring the row back. The group stays even when it is now empty.
        const QString id = event.value.value_or(QString());
        for (MessageChatModel& group : _dayGroups)
            if (group.chatLogs)
                group.chatLogs->removeIf(
                    [&id](const MessageChatEntity& m) { return ValueUtil::orEmpty(m.eId) == id; });
        update();
    }
}

bool MessageChatController::mayStorePushed(const MessageChatEntity& m) const {
    const QString own = ownUid();
    // The store must belong to the account signed in now; after a change of account a late push
    // could otherwise land in the wrong history.
    if (own.isEmpty() || _storage->uid() != own)
        return false;
    const QString from = ValueUtil::orEmpty(m.mbr_id);
    const QString to = ValueUtil::orEmpty(m.to);
    if (from != own && to != own)
        return false;
    // The id in the frame must match the one worked out from its two members: from "12" to "7"
    // only "7_12" is accepted.
    return ValueUtil::orEmpty(m.ConversationId) == conversationIdFor(from, to);
}

void MessageChatController::socketRefresh(const MessageChatNewListModel& model) {
    if (!model.lists || model.lists->isEmpty())
        return;
    const QString own = ownUid();
    QString toMarkRead;
    for (const MessageChatEntity& m : *model.lists) {
        // Both tests are needed: the partner may be sender or receiver, and the conversation id
        // then ties the message to this account's chat with that partner.
        const bool ours = (ValueUtil::orEmpty(m.mbr_id) == _uid || ValueUtil::orEmpty(m.to) == _uid) &&
                          ValueUtil::orEmpty(m.ConversationId) == _conversationId;
        // Only the open conversation is read; another one keeps its unread mark.
        if (ours && !own.isEmpty() && ValueUtil::orEmpty(m.to) == own)
            toMarkRead = ValueUtil::orEmpty(m.ConversationId);
        if (ours) {
            // A repeated push leaves the loop step here, before the store write, so it neither
            // shows nor saves the message twice.
            const QString id = ValueUtil::orEmpty(m.eId);
            if (_messageIds.contains(id))
                continue; // already shown, and already stored
            _messageIds.insert(id);
            const QString day = ValueUtil::orEmpty(m.dayTime);
            const int g = groupIndex(day);
            // A push is taken to be the newest message and goes to the front without a sort.
            // Should it have arrived out of order, the flag set below makes the next sort check
            // every group.
            if (g < 0) {
                MessageChatModel group;
                group.dayTime = day;
                group.chatLogs = QList<MessageChatEntity>{m};
                _dayGroups.prepend(group);
            } else if (!_dayGroups[g].chatLogs || _dayGroups[g].chatLogs->isEmpty()) {
                // A group can be left without messages when its last one was removed by an event;
                // it is filled again instead of a second group being made for the same day.
                _dayGroups[g].chatLogs = QList<MessageChatEntity>{m};
            } else {
                _dayGroups[g].chatLogs->prepend(m);
            }
            _pushedSinceSort = true;
            if (isImage(m)) {
                _imageUrls.prepend(ValueUtil::orEmpty(m.imgUrl));
                _imageEIds.insert(ValueUtil::orEmpty(m.imgUrl), id);
            }
        }
        // Messages of other conversations reach this point too: they are not shown here, but they
        // are stored when they belong to the account.
        if (mayStorePushed(m))
            spawn(quietly(_storage->saveMessage(m), QStringLiteral("保存推送消息失败: ")));
        else
            qWarning().noquote() << QStringLiteral("推送消息不属于当前账号的会话，不写入本地: ") +
                                        ValueUtil::orEmpty(m.eId);
    }
    update();
    QPointer<MessageChatController> self(this);
    // The signal is sent from the event loop once this handler has returned, so the update above
    // goes out before the view is asked to scroll. The pointer check covers a chat closed in
    // between.
    QTimer::singleShot(0, this, [self] {
        if (self)
            Q_EMIT self->scrollToNewest();
    });
    // Sent once for the whole batch, and only when it held a message addressed to this account in
    // the open chat.
    if (!ValueUtil::isEmptyString(toMarkRead))
        spawn(readChat(_api, toMarkRead));
}

void MessageChatController::undo(const QString& eid) {
    for (MessageChatModel& group : _dayGroups) {
        if (!group.chatLogs)
            continue;
        for (MessageChatEntity& m : *group.chatLogs) {
            if (ValueUtil::orEmpty(m.eId) != eid)
                continue;
            // The image leaves the image list while its message still counts as an image; the
            // message itself stays in its group and is only marked as recalled.
            if (m.type == QStringLiteral("image") && _imageUrls.contains(ValueUtil::orEmpty(m.imgUrl))) {
                _imageUrls.removeAll(ValueUtil::orEmpty(m.imgUrl));
                _imageEIds.remove(ValueUtil::orEmpty(m.imgUrl));
            }
            m.IsUndo = QStringLiteral("1");
            update();
            goto stored;
        }
    }
// Reached by the jump out of both loops and also when no shown message matched: a message on a
// page not yet loaded must still be marked in the store.
stored:
    spawn(quietly(_storage->undoMessage(eid), QStringLiteral("撤回消息写入失败: ")));
}

void MessageChatController::onAppLifecycleChanged(Qt::ApplicationState state) {
    // Only a return to the foreground matters; the other states change nothing here.
    if (state != Qt::ApplicationActive || isClosed())
        return;
    qDebug().noquote() << QStringLiteral("应用进入前台");
    // Messages may have been missed while the application was in the background, so a sync is
    // asked for whether or not the push connection is still up.
    catchUp();
    // An opening that holds the server for its page's first frame connects once that has painted.
    if (!(_opening && _shownGate))
        reconnectWebSocket();
}

void MessageChatController::onPushReconnected() {
    if (!isClosed())
        catchUp();
}

void MessageChatController::catchUp() {
    // While the chat opens, its own sync follows the partner record and the emoji sets; a
    // catch-up then only asks for that one.
    if (_opening && _syncHeld)
        _syncWaiting = true;
    else if (_syncRunning)
        _syncAgain = true;
    else
        spawn(syncFromServer());
}

void MessageChatController::reconnectWebSocket() {
    // A connection that is still up is left alone.
    if (!WebSocketUtils::instance().isConnected()) {
        qDebug().noquote() << QStringLiteral("WebSocket未连接，尝试重连");
        ZorvConfig::initSocketServices();
    }
}

// ---- partner values ------------------------------------------------------------------------

QCoro::Task<double> MessageChatController::getDistance(QString address) {
    try {
        // Gives the width of the loaded image divided by 2.5, so a width of 500 gives 200. An
        // image that cannot be loaded gives 360 instead of an error, and the partner values that
        // wait for this can still be set.
        const DecodedImage image = co_await ImageLoader::load(ImageSource(imageUrl(address)));
        co_return double(image.image.width()) / 2.5;
    } catch (const std::exception&) {
        co_return 360.0;
    }
}

QCoro::Task<void> MessageChatController::pullMeAndPartData() {
    QPointer<MessageChatController> self(this);
    // Also runs after a failed send, so every value below is worked out anew. Without a record,
    // sending is closed, the newer check counts as passed and the end time is 0.
    const std::optional<MeAndPartEntity> record = co_await _api->getMeAndPart(_uid);
    if (!self)
        co_return;
    _meAndPart = record;
    // Reads a field through a pointer to member; an absent record or an absent field counts as not
    // set, like any text other than "1".
    const auto is1 = [&](const std::optional<QString> MeAndPartEntity::*field) {
        return record && (*record).*field == QStringLiteral("1");
    };
    _canChat = is1(&MeAndPartEntity::MeIsBindAli) || is1(&MeAndPartEntity::MeIsBindWx) ||
               is1(&MeAndPartEntity::MeHasMarginAmount);
    _showOnline = is1(&MeAndPartEntity::IsShowOnline);
    _isOnline = record && present(record->ClientId);
    const std::optional<QString> background = record ? present(record->MeSkinCenterImage) : std::nullopt;
    const QString defaultBackground =
        AppSettings::imageHost() + QStringLiteral("/images/chat-bg-default.jpg");
    // The server's default picture leaves the current background as it is. Any other picture
    // replaces it, and an absent one clears it.
    if (!(background && *background == defaultBackground))
        _chatBackground = background;
    _passNewer = record ? record->MeIsPassNewer.value_or(QStringLiteral("1")) : QStringLiteral("1");
    // An absent or unreadable time becomes 0, the value setEndTime also writes.
    _endTime = record ? idNumber(record->ChatDisabledTime) * 1000 : 0;
    _leftBubbleImage = record ? present(record->SkinBubbleImage) : std::nullopt;
    _rightBubbleImage = record ? present(record->MeSkinBubbleImage) : std::nullopt;
    const QString left = ValueUtil::orEmpty(_leftBubbleImage);
    const QString right = ValueUtil::orEmpty(_rightBubbleImage);
    if (!left.isEmpty() || !right.isEmpty()) {
        // Gathered in locals first, because the members may be written only after the check that
        // the controller still exists.
        std::optional<double> l, r;
        if (!left.isEmpty())
            l = co_await getDistance(left);
        if (!right.isEmpty())
            r = co_await getDistance(right);
        if (!self)
            co_return;
        // Both sides are stored together; a side without a bubble image gets no distance.
        _leftBubbleDistance = l;
        _rightBubbleDistance = r;
        qDebug().noquote() << QStringLiteral("==============leftBubbleDistance=================");
    }
    _leftAvatarFrame = record ? present(record->SkinAvatarImage) : std::nullopt;
    _rightAvatarFrame = record ? present(record->MeSkinAvatarImage) : std::nullopt;
    _leftBubbleColor = record ? present(record->SkinBubbleColor) : std::nullopt;
    _rightBubbleColor = record ? present(record->MeSkinBubbleColor) : std::nullopt;
    // The title, the gate and the skins all follow the record.
    update();
}

QCoro::Task<void> MessageChatController::pullEmojiSettingData() {
    QPointer<MessageChatController> self(this);
    auto sets = co_await _api->chatEmojiSetting();
    if (!self)
        co_return;
    _emojiSettings = sets;
    update();
}

// ---- sending -------------------------------------------------------------------------------

// The send, then the push notice that tells the partner's connection; a send without an
// answer reloads the partner's record, so that a changed binding, mute or block shows.
QCoro::Task<bool> MessageChatController::sendAndNotify(QString command, QVariantMap fields) {
    QPointer<MessageChatController> self(this);
    std::optional<QVariant> answer;
    // The command only selects the call: a list of images goes through the multi send, all else
    // through the single one.
    if (command == QLatin1String("SENDMULTIMSG"))
        answer = co_await _api->doSendMultiChat(fields);
    else
        answer = co_await _api->doSendChat(fields);
    // A send counts as done only when the server gave a new message id, because the partner's
    // notice has to name that message.
    const QString newId = answer ? answerText(*answer) : QString();
    if (!newId.isEmpty()) {
        // The notice repeats the sent fields without the device entries and adds the sender and
        // the new id. The sent message is not put on screen here.
        QVariantMap notice = withoutDeviceInfo(fields);
        notice.insert(QStringLiteral("lUid"), ZorvConfig::profileUid().value_or(QString()));
        notice.insert(QStringLiteral("EId"), newId);
        WebSocketUtils::instance().postMessage(QStringLiteral("TOMSGCHAT"), notice);
        co_return true;
    }
    if (self)
        co_await pullMeAndPartData();
    co_return false;
}

QCoro::Task<bool> MessageChatController::doSendEmoji(QString message) {
    if (ValueUtil::isEmptyString(message)) {
        feedback().toast(QStringLiteral("请输入私信内容"), ToastKind::Info);
        co_return false;
    }
    // The text goes back to the input, since it may already have been cleared there; a quote
    // picked meanwhile is not touched.
    if (_isSending) {
        Q_EMIT draftRestored(message);
        co_return false;
    }
    QPointer<MessageChatController> self(this);
    // The quote is taken and cleared before the send, so that the input is free for the next
    // message while this one is under way.
    const std::optional<Cites> quoted = _cites;
    setCites(std::nullopt);
    QVariantMap fields;
    // Without a quote the key still goes out, with a JSON null as its value.
    fields.insert(QStringLiteral("EId"), quoted && quoted->eId ? QVariant(*quoted->eId) : json::null());
    fields.insert(QStringLiteral("MemberId"), _uid);
    fields.insert(QStringLiteral("Content"), message);
    fields.insert(QStringLiteral("type"), QStringLiteral("txt"));
    fields.insert(QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo());
    _isSending = true;
    bool sent = false;
    // An exception leaves sent at false and so ends on the same path as a refusal: the flag below
    // is cleared and the draft restored.
    try {
        const QString command = QStringLiteral("SENDMSG");
        sent = co_await sendAndNotify(command, fields);
    } catch (const std::exception& e) {
        qDebug().noquote() << QStringLiteral("E-request-handleException:") + QString::fromUtf8(e.what());
    }
    if (!self)
        co_return sent;
    _isSending = false;
    if (!sent) {
        // Nothing typed is lost: the text and the quote go back to the input.
        if (!_cites)
            setCites(quoted);
        Q_EMIT draftRestored(message);
    }
    co_return sent;
}

QCoro::Task<bool> MessageChatController::doSendID(QString objectId, QString kind) {
    // Refused without a signal, as there is no typed text to give back.
    if (_isSending)
        co_return false;
    QPointer<MessageChatController> self(this);
    QVariantMap fields;
    fields.insert(QStringLiteral("MemberId"), _uid);
    fields.insert(QStringLiteral("OCid"), objectId);
    fields.insert(QStringLiteral("type"), kind);
    fields.insert(QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo());
    _isSending = true;
    bool sent = false;
    // An exception counts as a failed send; passing it on would skip the reset of _isSending and
    // block every later send.
    try {
        const QString command = QStringLiteral("SENDMSG");
        sent = co_await sendAndNotify(command, fields);
    } catch (const std::exception&) {
    }
    if (self)
        _isSending = false;
    co_return sent;
}

QCoro::Task<bool> MessageChatController::doSendMultiEmoji(QStringList paths) {
    if (paths.isEmpty()) {
        feedback().toast(QStringLiteral("请输入私信内容"), ToastKind::Info);
        co_return false;
    }
    if (_isSending)
        co_return false;
    QPointer<MessageChatController> self(this);
    // All addresses travel as one list in a single command, so the images succeed or fail together
    // from the caller's side.
    QVariantList content;
    for (const QString& p : paths)
        content.append(p);
    QVariantMap fields;
    fields.insert(QStringLiteral("MemberId"), _uid);
    fields.insert(QStringLiteral("Content"), content);
    fields.insert(QStringLiteral("type"), QStringLiteral("image"));
    fields.insert(QStringLiteral("HasQcode"), QStringLiteral("0"));
    fields.insert(QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo());
    _isSending = true;
    feedback().showLoading(QStringLiteral("发送中..."));
    bool sent = false;
    try {
        const QString command = QStringLiteral("SENDMULTIMSG");
        sent = co_await sendAndNotify(command, fields);
    } catch (const std::exception&) {
    }
    // Runs even when the controller is gone, because the loading notice belongs to the application
    // and would otherwise stay up.
    feedback().dismissLoading();
    if (self)
        _isSending = false;
    co_return sent;
}

// Builds time, index and extension into a name: "/a/cat.jpg" at index 2 and time 1000 gives
// "1000-2.jpg", and "cat.webp" gives "1000-2.png". The index keeps the files of one selection
// apart when the clock gives the same millisecond twice.
QString MessageChatController::uploadNameFor(const QString& path, int index, qint64 nowMs) {
    const QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    QString ext = dot < 0 ? name : name.mid(dot + 1);
    if (ext.isEmpty() || ext == QLatin1String("null") ||
        ext.compare(QLatin1String("webp"), Qt::CaseInsensitive) == 0)
        ext = QStringLiteral("png");
    return QString::number(nowMs) + QLatin1Char('-') + QString::number(index) + QLatin1Char('.') + ext;
}

QCoro::Task<QStringList> MessageChatController::pickMultiImage() {
    QPointer<MessageChatController> self(this);
    QStringList uploadedAddresses;
    ImageFileDialog* dialog = di().find<ImageFileDialog>();
    if (!dialog)
        co_return uploadedAddresses;
    const QStringList files = dialog->openImages(true);
    // Uploads one file after the other, so the addresses keep the order of the selection. A file
    // that cannot be read or uploaded is left out, and the result may be shorter than the
    // selection.
    for (int i = 0; i < files.size(); ++i) {
        if (!self)
            co_return uploadedAddresses;
        feedback().showLoading(QStringLiteral("图片处理中..."));
        QFile f(files[i]);
        QByteArray bytes;
        if (f.open(QIODevice::ReadOnly))
            bytes = f.readAll();
        std::optional<UploadImageEntity> uploaded;
        if (!bytes.isEmpty()) {
            const QString name = uploadNameFor(files[i], i, clock().nowMs());
            const QString kind = QStringLiteral("chat");
            uploaded = co_await _api->upload2Image(bytes, name, kind);
        }
        feedback().dismissLoading();
        // When the chat has gone, the remaining files are not uploaded; the caller gets the
        // addresses gathered so far.
        if (!self)
            co_return uploadedAddresses;
        if (uploaded && uploaded->uri && !uploaded->uri->isEmpty())
            uploadedAddresses.append(*uploaded->uri);
    }
    co_return uploadedAddresses;
}

// ---- recall and actions --------------------------------------------------------------------

QCoro::Task<bool> MessageChatController::undoChat(QString eid) {
    QPointer<MessageChatController> self(this);
    const std::optional<bool> done = co_await _api->undoChat(eid);
    if (!(done && *done))
        co_return false; // the partner is told only of a recall the server made
    QVariantMap notice;
    notice.insert(QStringLiteral("lUid"), ZorvConfig::profileUid().value_or(QString()));
    // The record may not have arrived, or the chat may have closed during the await; the member id
    // is then empty.
    notice.insert(QStringLiteral("MemberId"),
                  self && self->_meAndPart ? ValueUtil::orEmpty(self->_meAndPart->MemberId) : QString());
    notice.insert(QStringLiteral("EId"), eid);
    WebSocketUtils::instance().postMessage(QStringLiteral("TOMSGUNDO"), notice);
    // The local change needs the controller, while the notice above does not: the server has
    // already made the recall, so the partner hears of it either way.
    if (self)
        undo(eid);
    co_return true;
}

void MessageChatController::doCopy(const QString& original) {
    qDebug().noquote() << original;
    if (original.isEmpty())
        return;
    QString rest = original;
    const auto& emoji = ZorvConfig::localEmojiUrls();
    // Removes every known emoji code: with "[smile]" as a code, "ok [smile]" leaves "ok ", and a
    // message made of codes alone leaves nothing to copy.
    for (auto it = emoji.cbegin(); it != emoji.cend(); ++it)
        rest.remove(it.key());
    qDebug().noquote() << rest;
    if (!rest.isEmpty()) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(rest);
        feedback().toast(QStringLiteral("已复制"), ToastKind::Success);
    } else {
        feedback().toast(QStringLiteral("表情不能复制"), ToastKind::Success);
    }
}

QCoro::Task<bool> MessageChatController::doAddChatBlack(QString memberId) {
    const QString kind = QStringLiteral("chatblack");
    // No member is used after this await, so the coroutine needs no pointer check here.
    const std::optional<bool> done = co_await _api->doAddBlack(memberId, kind);
    if (!(done && *done))
        co_return false;
    emitBus(EventKind::messageListRefresh, QStringLiteral("1"), QString());
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> MessageChatController::doRemoveChatBlack(QString memberId) {
    const QString kind = QStringLiteral("chatblack");
    const std::optional<bool> done = co_await _api->doRemoveBlack(memberId, kind);
    if (!(done && *done))
        co_return false;
    emitBus(EventKind::messageListRefresh, QStringLiteral("1"), QString());
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    co_return true;
}

QCoro::Task<bool> MessageChatController::remarkMember(QString remark) {
    QPointer<MessageChatController> self(this);
    const std::optional<bool> done = co_await _api->remarkMember(_uid, remark);
    // Also false when the chat closed during the request, although the server took the remark;
    // there is nothing left to update then.
    if (!(done && *done) || !self)
        co_return false;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    // Writes the new name into the loaded record, so the view shows it without asking the server
    // again.
    if (_meAndPart)
        _meAndPart->RemarkName = remark;
    update();
    co_return true;
}

SecureBindingDialogLogic* MessageChatController::binding() {
    // Made on first use and kept, so later calls share one object and its callback is set once.
    if (!_binding) {
        _binding = std::make_unique<SecureBindingDialogLogic>(_api);
        QPointer<MessageChatController> self(this);
        // A binding lets this conversation send, even one confirmed after the dialog closed.
        _binding->setOnBound([self] {
            if (!self)
                return;
            self->_canChat = true;
            self->update();
        });
    }
    return _binding.get();
}

QCoro::Task<void> MessageChatController::bindWx() {
    // The result is dropped, since the binding itself is confirmed later through the callback set
    // in binding().
    co_await binding()->bindWx();
}

QCoro::Task<bool> MessageChatController::bindAli() {
    // Not a coroutine itself: it hands the running task straight to the caller.
    return binding()->bindAli();
}

void MessageChatController::setCites(const std::optional<Cites>& value) {
    _cites = value;
    update();
}

void MessageChatController::setKeyboardType(ChatPanelType type) {
    _keyboardType = type;
    // Has a signal of its own instead of update(), so switching the panel does not announce a
    // change of the whole conversation.
    Q_EMIT keyboardTypeChanged();
}

void MessageChatController::setEmojiTab(int tab) {
    _emojiTab = tab;
    Q_EMIT emojiTabChanged();
}

void MessageChatController::setEndTime() {
    _endTime = 0;
    update();
}

} // namespace kavri
