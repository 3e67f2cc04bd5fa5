#pragma once
// The logic of one private conversation between the signed-in user and one partner: the
// shown messages grouped by day, the local pages, the server sync, pushed messages and
// recalls, the return to the foreground; and the sending side: texts, cards and images, the
// recall, copying, blocking, the remark name and the partner's appearance values.
//
// It keeps the chat store of the account it was opened for, so nothing it started can land
// in another account's file. A pushed message is stored only when the signed-in user sent or
// receives it and its conversation id is the one of those two users.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/models/meandpart_entity.h"
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/models/message_chat_model.h"
#include "kavri_app/models/message_chatnewlist_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>

namespace kavri {

class ApiService;
class ChatStorage;
class ChatSyncService;
class ChatImageCache;
class Completion;
class SecureBindingDialogLogic;

enum class ChatPanelType { none, keyboard, emoji, tool };
QString chatPanelTypeText(ChatPanelType type); // "ChatPanelType.none", ...

class MessageChatController : public Controller {
    Q_OBJECT
public:
    const std::optional<QString>& injectedUid() const { return _injectedUid; }
    const QString& uid() const { return _uid; }
    const QString& conversationId() const { return _conversationId; }
    const QList<MessageChatModel>& dayGroups() const {
        return _dayGroups;
    } // newest group first, each newest message first
    const QSet<QString>& messageIds() const { return _messageIds; }
    const QStringList& imageUrls() const { return _imageUrls; }
    const QHash<QString, QString>& imageEIds() const { return _imageEIds; }
    int page() const { return _page; }
    bool hasMore() const { return _hasMore; }
    bool isLoadingMore() const { return _isLoadingMore; }
    bool isSyncing() const { return _isSyncing; }
    bool syncCancelled() const { return _syncCancelled; }
    bool isSending() const { return _isSending; }
    const std::optional<MeAndPartEntity>& meAndPart() const { return _meAndPart; }
    bool canChat() const { return _canChat; }
    const QString& passNewer() const { return _passNewer; }
    bool showOnline() const { return _showOnline; }
    bool isOnline() const { return _isOnline; }
    qint64 endTime() const { return _endTime; }
    const std::optional<QString>& chatBackground() const { return _chatBackground; }
    const std::optional<QString>& leftBubbleImage() const { return _leftBubbleImage; }
    const std::optional<QString>& rightBubbleImage() const { return _rightBubbleImage; }
    const std::optional<double>& leftBubbleDistance() const { return _leftBubbleDistance; }
    const std::optional<double>& rightBubbleDistance() const { return _rightBubbleDistance; }
    const std::optional<QString>& leftAvatarFrame() const { return _leftAvatarFrame; }
    const std::optional<QString>& rightAvatarFrame() const { return _rightAvatarFrame; }
    const std::optional<QString>& leftBubbleColor() const { return _leftBubbleColor; }
    const std::optional<QString>& rightBubbleColor() const { return _rightBubbleColor; }
    const std::optional<QList<EmojiSettingModel>>& emojiSettings() const { return _emojiSettings; }
    const std::optional<Cites>& cites() const { return _cites; }
    ChatPanelType keyboardType() const { return _keyboardType; }
    int emojiTab() const { return _emojiTab; }
    static constexpr int kPageSize = 20;

    explicit MessageChatController(std::optional<QString> injectedUid = std::nullopt, QString routeUid = {},
                                   QObject* parent = nullptr);
    ~MessageChatController() override;

    // "MessageChatController" + the partner's user id.
    static QString tagFor(const QString& uid);
    // The route's binding: registers the controller lazily under the tag of its "uid".
    static void bind(const RouteInfo& route);
    // The smaller user id (compared as integers, 0 when no number), "_", the larger.
    static QString conversationIdFor(const QString& own, const QString& partner);

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // ---- loading and sync ------------------------------------------------------------------
    QCoro::Task<void> loadData();
    void socketRefresh(const MessageChatNewListModel& model);
    void undo(const QString& eid);
    // The application's state changed; a return to the foreground syncs and reconnects.
    void onAppLifecycleChanged(Qt::ApplicationState state);
    // The push connection is back after an outage: what it did not carry comes by a sync.
    void onPushReconnected();
    QCoro::Task<void> syncFromServer();

    // ---- sending and actions -----------------------------------------------------------------
    // Each yields true once the server took it. A failed text send puts the text and the quote
    // back (draftRestored); a send while one is in flight is refused the same way.
    QCoro::Task<bool> doSendEmoji(QString text);
    QCoro::Task<bool> doSendID(QString objectId, QString kind);
    QCoro::Task<bool> doSendMultiEmoji(QStringList paths);
    // Picks pictures and uploads them one by one; yields the stored addresses of those that arrived.
    QCoro::Task<QStringList> pickMultiImage();
    void detectQRCode() {}
    QCoro::Task<bool> undoChat(QString eid);
    void doCopy(const QString& text);
    QCoro::Task<bool> doAddChatBlack(QString memberId);
    QCoro::Task<bool> doRemoveChatBlack(QString memberId);
    QCoro::Task<bool> remarkMember(QString remark);
    // Binding WeChat or Alipay lets the user send (through the shared binding flows, whose
    // confirmation sets canChat); bindAli yields true once the server confirmed it.
    SecureBindingDialogLogic* binding();
    QCoro::Task<void> bindWx();
    QCoro::Task<bool> bindAli();
    void setCites(const std::optional<Cites>& cites);
    void setKeyboardType(ChatPanelType type);
    void setEmojiTab(int tab);
    void setEndTime();
    // Width of a bubble image divided by 2.5; 360 when it does not load.
    static QCoro::Task<double> getDistance(QString address);
    QCoro::Task<void> pullMeAndPartData();
    QCoro::Task<void> pullEmojiSettingData();

    // The upload name of a picked file: milliseconds, "-", index, ".", extension ("png" for
    // none, "null" or webp).
    static QString uploadNameFor(const QString& path, int index, qint64 nowMs);

    // The day group of a "dayTime" text, or -1.
    int groupIndex(const QString& dayTime) const;
    // Shows the messages not shown yet, each in its day's group, the groups kept in order.
    void mergeChatsByDayTime(const QList<MessageChatEntity>& messages);
    // Adds the message at the end of its day's group, starting the group when the day is new.
    void appendToDayGroup(const MessageChatEntity& m);
    // The opening (page, partner record and emoji sets, read mark, listeners) still runs.
    bool isOpening() const { return _opening; }
    // A view that shows the conversation holds, as it is made, what the opening asks of the
    // server after the stored page (the push connection when it is down, the partner record and
    // the emoji sets, then the read mark and the sync) until it says that page has painted
    // (storedPageShown), or one frame's time (kAnimationFrameMs) after that page was read, whichever
    // comes first: the first frame then waits for none of it, and a view that never paints holds
    // nothing longer than a frame. Without a view the opening asks at once. Past that point of an
    // opening, or with none under way, a hold does nothing.
    void holdServerUntilShown();
    void storedPageShown();
    // Whether a stored page has been read (or its read failed) since the controller was made.
    bool storedPageRead() const { return _storedPageRead; }
    // A server sync runs (isSyncing tells only a full history sync).
    bool isSyncRunning() const { return _syncRunning; }
    std::shared_ptr<ChatStorage> storage() const { return _storage; }
    ChatSyncService* syncService() const { return _sync.get(); }

Q_SIGNALS:
    // A pushed message was shown: the view jumps to the newest end.
    void scrollToNewest();
    // A send did not go out: the text (and the quote, already set back) belong in the input.
    void draftRestored(const QString& text);
    void keyboardTypeChanged();
    void emojiTabChanged();

private:
    std::optional<QString> _injectedUid;
    QString _uid;
    QString _conversationId;
    QList<MessageChatModel> _dayGroups;
    QSet<QString> _messageIds;
    QStringList _imageUrls;
    QHash<QString, QString> _imageEIds;
    int _page = 1;
    qint64 _oldestShown = 0; // the lowest message id shown; the next older page starts below it
    bool _hasMore = true;
    bool _isLoadingMore = false;
    bool _isSyncing = false;
    bool _syncCancelled = false;
    bool _isSending = false;
    std::optional<MeAndPartEntity> _meAndPart;
    bool _canChat = true;
    QString _passNewer = QStringLiteral("1");
    bool _showOnline = false;
    bool _isOnline = true;
    qint64 _endTime = 0;
    std::optional<QString> _chatBackground;
    std::optional<QString> _leftBubbleImage;
    std::optional<QString> _rightBubbleImage;
    std::optional<double> _leftBubbleDistance;
    std::optional<double> _rightBubbleDistance;
    std::optional<QString> _leftAvatarFrame;
    std::optional<QString> _rightAvatarFrame;
    std::optional<QString> _leftBubbleColor;
    std::optional<QString> _rightBubbleColor;
    std::optional<QList<EmojiSettingModel>> _emojiSettings;
    std::optional<Cites> _cites;
    ChatPanelType _keyboardType = ChatPanelType::none;
    int _emojiTab = 0;
    QCoro::Task<void> initAsync();
    void setupEventListeners();
    void onEvent(const EventbusEntity& event);
    void mergeNewMessages(const QList<MessageChatEntity>& messages);
    void sortDayGroups(QSet<int> touched);
    // appendToDayGroup, answering the group's index.
    int addToDayGroup(const MessageChatEntity& m);
    QCoro::Task<void> runImagePass();
    QCoro::Task<void> preloadImageLocalPaths();
    void reconnectWebSocket();
    // An incremental sync for whatever arrived while no push could: one now, or one more
    // after the sync under way, whose answers may predate it.
    void catchUp();
    QCoro::Task<bool> sendAndNotify(QString command, QVariantMap fields);
    bool mayStorePushed(const MessageChatEntity& m) const;
    QString ownUid() const;

    ApiService* _api = nullptr;
    std::shared_ptr<ChatStorage> _storage;
    std::unique_ptr<ChatSyncService> _sync;
    EventSubscription _subscription;
    QString _routeUid;
    bool _syncRunning = false;
    bool _opening = false;
    // What the opening asks of the server waits for this while a view holds it.
    std::shared_ptr<Completion> _shownGate;
    bool _serverAsked = false;
    bool _storedPageRead = false;
    // While the opening waits for the partner record, the first page's sync waits with it.
    bool _syncHeld = false;
    bool _pushedSinceSort = false; // a pushed message went to the front of its group unsorted
    bool _syncWaiting = false;
    bool _syncAgain = false;
    std::unique_ptr<SecureBindingDialogLogic> _binding;
};

} // namespace kavri
