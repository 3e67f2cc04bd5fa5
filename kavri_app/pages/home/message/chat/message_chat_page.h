#pragma once
// The one-to-one chat page: the partner's name with the online dot, the warning banner, the
// messages by day (newest at the bottom, older pages on a pull at the top), the input bar and
// its panels, the more-actions sheet and the message menu. It keeps no conversation state: all
// of it is its MessageChatController's, looked up by tag for every build and action.
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/pages/home/message/message_rules.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace kavri {

class VirtualListView;
class ChatInputBar;
class ChatEmojiPanel;
class ChatRowsAdapter;
struct ChatItemContext;

// The small round dot before the partner's name: green while online, grey otherwise.
class OnlineDot final : public QWidget {
    Q_OBJECT
public:
    explicit OnlineDot(QWidget* parent = nullptr);
    void setOnline(bool online);
    bool online() const { return _online; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool _online = false;
};

class MessageChatPage final : public QWidget {
    Q_OBJECT
public:
    // The bottom panel container's own type; `data` says which custom panel "other" shows.
    enum class PanelKind { none, keyboard, other };

    explicit MessageChatPage(const RouteInfo& route, std::optional<QString> embedUid = std::nullopt,
                             QWidget* parent = nullptr);
    ~MessageChatPage() override;

    QString controllerTag() const;
    MessageChatController* controller() const;
    bool isEmbedded() const { return _embedUid.has_value(); }

    VirtualListView* list() const { return _list; }
    ChatInputBar* inputBar() const { return _bar; }
    QWidget* bottomPanel() const { return _panelHost; }
    PanelKind panelKind() const { return _panel; }
    ChatPanelType panelData() const { return _panelData; }
    QLabel* titleLabel() const { return _title; }
    QWidget* headerLabel() const { return _pullHeader; }

    // The controls' actions, as a tap runs them.
    void tapSend();
    void tapTools();
    void tapEmojiToggle();
    void tapField();
    void tapList();
    void showMoreSheet();
    // The message menu's strip for a message (shown anchored to `anchor`, or returned unshown
    // when there is none, for tests).
    QWidget* showMessageMenu(const MessageChatEntity& message, const QString& dayTime, bool isMe,
                             QWidget* anchor);
    // Runs the pull's refresh: the next older page, or "没有更多了" for 300 ms.
    void refreshOlder();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildAppBar(QVBoxLayout* column);
    void buildSyncProgress(QVBoxLayout* column);
    void buildMessageList(QVBoxLayout* column);
    void buildInputArea(QVBoxLayout* column);
    void rebuild();
    void rebuildRows();
    void setPanel(PanelKind kind, ChatPanelType data);
    void ensurePanels();
    void panelChanged(PanelKind kind, ChatPanelType data);
    bool passGate();
    void showBindingDialog();
    void runTool(int tool);
    void updatePullHeader(double pull);
    static QCoro::Task<void> loadOlder(QPointer<MessageChatPage> self);
    static QCoro::Task<void> sendImages(QPointer<MessageChatController> c);
    static QCoro::Task<void> sendTool(QPointer<MessageChatController> c, QString route, QString kind);
    static QCoro::Task<void> sendPortfolio(QPointer<MessageChatController> c);

    RouteInfo _route;
    std::optional<QString> _embedUid;
    QPointer<MessageChatController> _followed;
    QWidget* _appBar = nullptr;
    QLabel* _title = nullptr;
    OnlineDot* _onlineDot = nullptr;
    QWidget* _progress = nullptr;
    VirtualListView* _list = nullptr;
    QWidget* _pullHeader = nullptr;
    QLabel* _pullText = nullptr;
    QWidget* _muteHost = nullptr;
    qint64 _muteShown = -1;
    ChatInputBar* _bar = nullptr;
    QWidget* _panelHost = nullptr;
    ChatEmojiPanel* _emojiPanel = nullptr;
    QWidget* _toolPanel = nullptr;
    PanelKind _panel = PanelKind::none;
    ChatPanelType _panelData = ChatPanelType::none;
    std::unique_ptr<ChatRowsAdapter> _adapter;
    std::unique_ptr<ChatItemContext> _context;
    bool _refreshing = false;
    int _emojiSetsShown = -1;
    bool _firstRows = true;
    bool _marginAfterPaint = false; // the rows above the view wait for the first frame's paint
    bool _endWhenSized = false;     // rows came while the list was hidden: bind them at its end
    QString _rowLook;               // chatRowLook of the bound rows
    // The controller's requests after its stored page wait for the first paint that shows it.
    bool _holdsServer = false;
    bool _releaseAfterPaint = false;
    QImage _background;
    QString _backgroundUrl;
};

// The remark-name dialog: the current remark (may be empty) and what the confirm hands on.
QWidget* buildRemarkNameDialog(const QString& remark, std::function<void(const QString&)> onConfirm,
                               std::function<void()> close);

} // namespace kavri
