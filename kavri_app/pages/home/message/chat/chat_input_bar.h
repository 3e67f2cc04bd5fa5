#pragma once
// The lower part of the chat page: the mute banner, the input bar (tools button, field, emoji
// toggle, send button, quote preview) and the bottom panels (emoji sets, tools). The bar shows
// the controller's state and calls its operations; which panel is open is the page's.
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/pages/home/message/chat/chat_items.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QLabel;
class QStackedWidget;
class QScrollArea;

namespace kavri {

class RichInput;

// The tools button: the add icon, turned by 135 degrees while the tool panel is open.
class ChatToolsButton final : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double turn READ turn WRITE setTurn)
public:
    explicit ChatToolsButton(QWidget* parent = nullptr);
    std::function<void()> onTap;
    void setOpen(bool open);
    double turn() const { return _turn; }
    void setTurn(double t);
    QSize sizeHint() const override { return {36, 36}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    double _turn = 0;
    bool _open = false;
    // The icon drawn for the theme's text colour and the screen's pixel ratio: the turn
    // animates it at every frame.
    QImage _icon;
    QColor _iconTint;
    qreal _iconRatio = 0;
};

class ChatInputBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 300;
    static inline const QString kLimitText = QStringLiteral("最多输入300个字");
    explicit ChatInputBar(QWidget* parent = nullptr);

    // An edit that made `before` into `after` (longer than the limit), cut down to the limit: the
    // text around the edit kept, of what the edit put in only the start that fits, never half of a
    // special text. `caret` is where the kept part of the edit ends.
    struct Fitted {
        QString text;
        int caret = 0;
    };
    static Fitted fitEdit(const QString& before, const QString& after,
                          const QHash<QString, QString>& customEmoji);

    // Made after the bar's first frame, or here when asked for before that.
    RichInput* field() const;
    ChatToolsButton* toolsButton() const { return _tools; }
    QWidget* emojiToggle() const { return _emoji; }
    QWidget* sendButton() const { return _send; }
    QWidget* quotePreview() const { return _quote; }
    QString quoteText() const;

    // Shows the controller's quote and panel.
    void showState(const MessageChatController& c);

    std::function<void()> onTools;
    std::function<void()> onSend;
    std::function<void()> onEmojiToggle;
    std::function<void()> onFieldTap;
    std::function<void()> onCancelQuote;

    // Takes the field's text and empties it.
    QString takeText();
    // Puts the emoji name in at the caret; the caret goes after it.
    void insertAtCaret(const QString& name);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class FieldStandIn;
    void makeField();
    void fitHeight();
    ChatToolsButton* _tools;
    RichInput* _field = nullptr;
    FieldStandIn* _fieldStandIn = nullptr;
    QHBoxLayout* _fieldRow = nullptr;
    QWidget* _emoji;
    ChatTapBox* _send;
    QWidget* _quote;
    QLabel* _quoteLabel;
    QWidget* _emojiIcon;
    QWidget* _keyboardIcon;
    QString _accepted;
};

// The red band "还剩 hh:mm:ss 将解除禁言" while the partner's mute runs.
QWidget* buildMuteBanner(qint64 endTimeMs, std::function<void()> onEnd);

// The emoji panel of the controller's sets: the grid of the selected set and the set strip.
class ChatEmojiPanel final : public QWidget {
    Q_OBJECT
public:
    ChatEmojiPanel(MessageChatController* controller, std::function<void(const QString& name)> onPick,
                   QWidget* parent = nullptr);
    void rebuild();
    QWidget* grid() const { return _grid; }

private:
    QPointer<MessageChatController> _controller;
    std::function<void(const QString&)> _onPick;
    QScrollArea* _gridArea;
    QWidget* _grid = nullptr;
    QWidget* _strip;
};

// The built-in emoji codes "[1]" ... "[48]" with their packaged pictures, in code order.
QList<Emoji> builtInEmojis();

// The four tools: album, character profile, my works, plan recruitment.
QWidget* buildToolPanel(std::function<void(int tool)> onTool);

} // namespace kavri
