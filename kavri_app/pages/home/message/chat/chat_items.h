#pragma once
// One list item of the chat per message: a recalled line, a bubble (text, picture, automatic
// reply) with its quotation and fraud warning, a character card, a notice card or one of the
// business cards. Items keep no state: they are made again from the controller on every bind.
#include "kavri_app/models/message_chat_entity.h"
#include "kavri_app/pages/home/message/message_rules.h"

#include <QCoro/QCoroTask>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kavri {

namespace cards {
class CardPictures;
}
class MessageChatController;
class RichInput;

// A box that paints its own fill (a bubble, a card) and answers a tap and a long press (the
// mouse held for half a second, or the context-menu click of the desktop).
class ChatTapBox : public QWidget {
    Q_OBJECT
public:
    enum class SquareCorner { none, topLeft, topRight };
    explicit ChatTapBox(QWidget* parent = nullptr);
    ~ChatTapBox() override;

    std::function<void()> onTap;
    std::function<void()> onLongPress;
    void setFill(std::optional<QColor> fill, qreal radius = 8, SquareCorner square = SquareCorner::none);
    // A route that a tap opens; kept as the "route" property so it can be read back.
    void setRoute(const QString& route);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endPress();

    std::optional<QColor> _fill;
    qreal _radius = 8;
    SquareCorner _square = SquareCorner::none;
    int _pressTimer = 0;
    bool _longFired = false;
    // The child that ignored the press (a picture): the press's release goes to it, not here.
    QPointer<QWidget> _pressChild;
    void timerEvent(QTimerEvent* event) override;
};

// The outline a box fills: a rounded rectangle, with one corner square when asked.
QPainterPath chatBoxOutline(const QRectF& rect, qreal radius, ChatTapBox::SquareCorner square);

// A picture of a fixed size, cropped to cover, from a local file when one is given and reads,
// else from its address.
class ChatPicture final : public QWidget {
    Q_OBJECT
public:
    ChatPicture(QSize size, qreal radius, QWidget* parent = nullptr);
    void setPicture(const QString& url, const QString& localPath = {});
    void setCircle(bool circle) { _circle = circle; }
    void setFrame(const QString& url);
    void setCountLabel(const QString& text) { _countLabel = text; }
    std::function<void()> onTap;
    QString url() const { return _url; }
    bool showsLocalFile() const { return !_local.isNull(); }
    QSize sizeHint() const override { return _size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSize _size;
    qreal _radius;
    bool _circle = false;
    QString _url;
    QString _frame;
    QString _countLabel;
    static QCoro::Task<void> readLocal(QPointer<ChatPicture> self, quint64 ask, QString path, QString url);

    QImage _local;
    quint64 _localAsk = 0; // a later setPicture makes an earlier local read stale
    cards::CardPictures* _pictures;
};

// A round avatar in `box` with its frame over it, as cards::paintCircleAvatar draws it. The
// rounded picture is made once per picture, size and pixel ratio and then only copied: clipping
// to a circle rasterises the clip path on every paint, once for each avatar on screen.
void paintChatAvatar(QPainter& p, const QRectF& box, const QImage* image, const QImage* frame);

// What an item needs of its page besides the controller.
struct ChatItemContext {
    QPointer<MessageChatController> controller;
    QString ownUid;
    // The message menu, anchored to the bubble.
    std::function<void(const MessageChatEntity&, const QString& dayTime, bool isMe, QWidget* anchor)>
        openMenu;
    // The image viewer: paths shown (oldest first), their remote addresses, the first page.
    std::function<void(const QStringList& shown, const QStringList& remote, int index)> openViewer;
    std::function<void(const QString& route)> open;
    // The width of the row being built, when known (0: not yet): a text is then laid out at the
    // width its bubble gives it as it is built, once.
    int rowWidth = 0;
};

// The list item of the message at (day, index) of the controller's day groups.
QWidget* buildChatItem(const ChatItemContext& context, int day, int index);
// Everything a message item takes from the controller besides its own message (the two sides'
// avatars, frames, bubble skins, text colours and card borders): items made under the same look
// from the same message are alike.
QString chatRowLook(const MessageChatController& c);
// The day label above a group's messages.
QWidget* buildDayLabel(const QString& dayTime);
// The 24 px band under a conversation's title that scrolls the fraud warning and the service
// hours, shown in a chat and in the customer service alike.
QWidget* buildChatWarningBanner(const QString& objectName);
// The message field of a chat and of the customer service alike: 14 px, no frame, on the bar's
// own fill, with the emoji of the map; each adds its own height and scrolling.
RichInput* buildChatField(const QString& objectName);
// The field's placeholder and its font made from `base`, for what stands in its place until it
// is made.
QString chatFieldPlaceholder();
QFont chatFieldFont(QFont base);

// The viewer's pages for a tap on the image at `index` of the conversation's images (newest
// first): oldest first, each the local copy when there is one, and the page to start on.
struct ViewerPages {
    QStringList shown;
    QStringList remote;
    int start = 0;
};
ViewerPages viewerPagesFor(const QStringList& imageUrls, const QHash<QString, QString>& imageEIds, int index);

} // namespace kavri
