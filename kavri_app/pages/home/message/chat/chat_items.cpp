/*
 * Turns chat messages into the row widgets of the message list. buildChatItem looks a message up
 * by day and index, takes its kind from chat_rules, gathers the sender's look in a Side and hands
 * both to the builder for that kind, which wraps text, picture or card in a bubble or row. Taps
 * leave through the callbacks copied from ChatItemContext or through navigation, and long presses
 * through ChatTapBox. Pictures are ChatPicture widgets, fed from a local copy when there is one
 * and from the address otherwise. Two static caches, of decoded thumbnails and of rounded avatars,
 * are shared by all rows.
 */
#include "kavri_app/pages/home/message/chat/chat_items.h"
#include "kavri_app/pages/home/message/message_rules.h"

#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/comm_chat_rich_text_helper.h"
#include "kavri_app/component/widgets/custom_border_image.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/theme/chat_colors.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/text_style.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QCache>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace kavri {

using cards::CardPictures;
using cards::paintCircleAvatar;
using cards::paintCountLabel;
using cards::paintPicture;

using chat_rules::ItemKind;
namespace colors = chat_colors;

// ---- boxes ----------------------------------------------------------------------------------

ChatTapBox::ChatTapBox(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_Hover);
}

ChatTapBox::~ChatTapBox() = default;

// An empty fill makes the box paint nothing itself, as a skinned bubble needs. The outline is not
// kept but worked out from the current rect at each paint, so a resize needs no further call here.
void ChatTapBox::setFill(std::optional<QColor> fill, qreal radius, SquareCorner square) {
    _fill = fill;
    _radius = radius;
    _square = square;
    update();
}

// The route lives in a dynamic property that the release handler reads when no onTap is set. Cards
// that set the property beside an onTap keep it as a mark on the widget; their tap never follows
// it.
void ChatTapBox::setRoute(const QString& route) {
    setProperty("route", route);
}

void ChatTapBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = rect();
    if (!_fill)
        return;
    p.fillPath(chatBoxOutline(r, _radius, _square), *_fill);
}

// The radii are capped at half of each side on its own, so a low box gets elliptic corners instead
// of overlapping arcs: 236 by 30 with radius 20 gives rx 20 and ry 15.
QPainterPath chatBoxOutline(const QRectF& r, qreal radius, ChatTapBox::SquareCorner square) {
    QPainterPath path;
    const qreal rx = std::min(radius, r.width() / 2);
    const qreal ry = std::min(radius, r.height() / 2);
    // A zero or negative radius must leave here too, because the arcs below would be built on
    // empty boxes. A rounded rectangle with no radius is the plain rectangle.
    if (square == ChatTapBox::SquareCorner::none || rx <= 0 || ry <= 0) {
        path.addRoundedRect(r, rx, ry);
        return path;
    }
    // One outline, clockwise: a rounded rectangle and a square over one corner would overlap
    // and need merging for every paint.
    const QSizeF arc(2 * rx, 2 * ry);
    // arcTo takes the box of the whole ellipse, not of the quarter that is drawn, so these boxes
    // are two radii wide and high and sit in the corners of the rectangle. Angles count from three
    // o'clock, and a negative sweep runs clockwise.
    const QRectF topLeft(r.topLeft(), arc);
    const QRectF topRight(QPointF(r.right() - arc.width(), r.top()), arc);
    const QRectF bottomRight(QPointF(r.right() - arc.width(), r.bottom() - arc.height()), arc);
    const QRectF bottomLeft(QPointF(r.left(), r.bottom() - arc.height()), arc);
    if (square == ChatTapBox::SquareCorner::topLeft) {
        // The path starts on the sharp corner itself. arcTo first draws a line from the current
        // point to the start of its arc, so the top edge needs no lineTo of its own.
        path.moveTo(r.topLeft());
        path.arcTo(topRight, 90, -90);
    } else {
        // arcMoveTo puts the start at the left end of the arc without drawing; going straight to
        // arcTo would pull in a line from the path's origin. The lineTo after the arc then makes
        // the sharp top right corner.
        path.arcMoveTo(topLeft, 180);
        path.arcTo(topLeft, 180, -90);
        path.lineTo(r.topRight());
    }
    path.arcTo(bottomRight, 0, -90);
    path.arcTo(bottomLeft, 270, -90);
    // Closing draws the left edge, from the end of the bottom left arc back to wherever the path
    // began, so it serves both branches.
    path.closeSubpath();
    return path;
}

void ChatTapBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // An earlier press may still have its timer or its filter on a child, for instance when
        // its release never arrived. It is ended first, so at most one timer and one watched child
        // exist at a time.
        endPress();
        _longFired = false;
        if (onLongPress) {
            _pressTimer = startTimer(500);
            // A child that passed the press on still gets its release (and may act on it, as a
            // picture opens the viewer): the long press ends there too.
            if (QWidget* child = childAt(event->position().toPoint())) {
                _pressChild = child;
                child->installEventFilter(this);
            }
        }
        // Accepting keeps the press from going on to the widgets around this box, so with nested
        // boxes the innermost one takes it and starts its own timer.
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

// Stops the timer and stops watching the child. It may be called when no press is held, which lets
// press, release, hide and timer all use it. It leaves _longFired alone, because the release that
// follows a long press still has to see it.
void ChatTapBox::endPress() {
    if (_pressTimer) {
        killTimer(_pressTimer);
        _pressTimer = 0;
    }
    if (_pressChild)
        _pressChild->removeEventFilter(this);
    _pressChild = nullptr;
}

bool ChatTapBox::eventFilter(QObject* watched, QEvent* event) {
    // The filter observes and does not consume: the event goes on to the child, which can still
    // act on it. Hide counts as an end as well, since a hidden child may get no release.
    if (watched == _pressChild &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::Hide))
        endPress();
    return QWidget::eventFilter(watched, event);
}

void ChatTapBox::hideEvent(QHideEvent* event) {
    // A page that another covers (the viewer a tap opened) holds no press any more.
    endPress();
    QWidget::hideEvent(event);
}

void ChatTapBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() != _pressTimer)
        return;
    // A timer from startTimer repeats until it is killed, so the press is ended before the
    // callback runs. _longFired is set before the callback too, so that a release arriving
    // afterwards is not taken for a tap.
    endPress();
    _longFired = true;
    if (onLongPress)
        onLongPress();
}

// A tap needs the left button, a release inside the box and no long press since the press. Held
// for 600 ms, for example, the timer fires at 500 ms and the release falls through to the base
// class. onTap comes before the route, and after either of them nothing more of this box is
// touched.
void ChatTapBox::mouseReleaseEvent(QMouseEvent* event) {
    endPress();
    if (event->button() == Qt::LeftButton && !_longFired && rect().contains(event->position().toPoint())) {
        if (onTap) {
            const auto tap = onTap; // the tap may rebuild the list and delete this box
            tap();
            return;
        }
        const QString route = property("route").toString();
        if (!route.isEmpty()) {
            navigation().toNamed(route);
            return;
        }
    }
    QWidget::mouseReleaseEvent(event);
}

// The platform's context menu request, such as a right click, runs the long press action at once,
// without the timer. The callback is copied first for the same reason as in the tap. Without one
// the request goes on to the parent.
void ChatTapBox::contextMenuEvent(QContextMenuEvent* event) {
    if (onLongPress) {
        const auto press = onLongPress;
        press();
        event->accept();
        return;
    }
    QWidget::contextMenuEvent(event);
}

// ---- pictures -------------------------------------------------------------------------------

namespace {

// Decoded local copies at thumbnail size, so a row bound again does not read its file again.
QCache<QString, QImage>& localThumbs() {
    // Entries are inserted at the default cost of 1, so 200 is a number of pictures, not of bytes.
    // The cache owns the images and drops the least recently used first, so a pointer from
    // object() should be copied from at once.
    static QCache<QString, QImage> cache(200);
    return cache;
}

// The width is part of the key because the decoded size follows the box: the same file quoted at
// 40 px and shown at 120 px makes two entries. The height is left out, so boxes of equal width
// share an entry; the local copies shown from this file are all in square boxes.
QString localThumbKey(const QString& path, QSize box) {
    return path + QLatin1Char('@') + QString::number(box.width());
}

// On a worker: the file's picture decoded to cover twice the box, never larger than it is.
QImage decodeLocalThumb(const QString& path, QSize box) {
    const std::optional<QByteArray> bytes = readPlainFileNoFollow(path);
    // An unreadable file and one above the loader's size limit both end as a null image, which
    // readLocal answers by asking for the address. The size is checked before decoding. A 120 px
    // box asks for 240 by 240.
    if (!bytes || bytes->size() > ImageLoader::kMaxPictureBytes)
        return {};
    return ImageLoader::decode(*bytes, box.width() * 2, box.height() * 2, 1).image;
}

// Gives a path just when the cache knows one and the file is still there; the cache's word alone
// is not enough, since the file may have been removed. Every other case, an empty id or address
// and no cache included, is nullopt, and the callers fall back to the address.
std::optional<QString> localCopy(const QString& eid, const QString& url) {
    if (eid.isEmpty() || url.isEmpty())
        return std::nullopt;
    const std::shared_ptr<ChatImageCache> cache = ChatImageCache::instance();
    if (!cache)
        return std::nullopt;
    const std::optional<QString> path = cache->getLocalPathSync(eid, url);
    if (path && QFileInfo::exists(*path))
        return path;
    return std::nullopt;
}

// A rounded avatar's picture (or placeholder colour), size and pixel ratio, as plain numbers:
// every avatar's paint looks one up, and spelling them out as text cost more than the copy.
struct ChatAvatarKey {
    // Keeps the two meanings of the number below apart: a picture's cache key could equal a
    // colour's value, and the placeholder would then be drawn for a face.
    bool shown = false;
    qint64 picture = 0; // the picture's cache key, or the placeholder's colour
    qreal width = 0;
    qreal height = 0;
    qreal ratio = 0;
    bool operator==(const ChatAvatarKey&) const = default;
};

// Hashes the same fields that the defaulted comparison reads, so equal keys hash alike. A field
// added to the struct that changes the drawn result belongs in both.
size_t qHash(const ChatAvatarKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.shown, k.picture, k.width, k.height, k.ratio);
}

// Rounded avatars by that key. An avatar is small (40 px, 6 KiB at ratio 1) and a chat shows two
// faces, a list a few dozen.
QCache<ChatAvatarKey, QImage>& roundedAvatars() {
    // The limit counts images, as the insert gives no cost. At 40 px and ratio 1 an image is 40 *
    // 40 * 4 = 6400 bytes, so a full cache holds about 800 KiB, and four times that at ratio 2.
    static QCache<ChatAvatarKey, QImage> cache(128);
    return cache;
}

// The returned image belongs to the cache and may be deleted by a later insert, so it is for
// drawing right away and not for keeping. A picture whose pixels change gets a new cacheKey and so
// a new entry; the placeholder's colour is in the key, so a theme with another chip colour does
// not find the old copy.
const QImage* roundedAvatar(const QImage* image, QSizeF size, qreal dpr) {
    const bool shown = image && !image->isNull();
    const ChatAvatarKey key{shown, shown ? image->cacheKey() : qint64(controls::chipFill().rgba()),
                            size.width(), size.height(), dpr};
    if (const QImage* hit = roundedAvatars().object(key))
        return hit;
    // The copy is made in device pixels: 40 px at ratio 1.5 is 60 by 60. Setting the ratio before
    // painting lets the code below draw in logical units, and the fill is needed because a new
    // QImage starts with undefined pixels.
    auto* out = new QImage((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    out->setDevicePixelRatio(dpr);
    out->fill(Qt::transparent);
    {
        // The painter sits in its own block so that it has finished with the image before the
        // cache takes it and the caller draws it.
        QPainter q(out);
        q.setRenderHint(QPainter::Antialiasing);
        cards::paintPicture(q, QRectF(QPointF(0, 0), size), shown ? image : nullptr, size.width() / 2);
    }
    // The cache takes ownership here. Returning the pointer afterwards holds because a cost of 1
    // fits the limit; an entry costlier than the whole cache would be deleted by the insert
    // itself.
    roundedAvatars().insert(key, out);
    return out;
}

} // namespace

void paintChatAvatar(QPainter& p, const QRectF& box, const QImage* image, const QImage* frame) {
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QTransform& t = p.deviceTransform();
    // The device transform includes the pixel ratio, which is why its scale is compared with the
    // ratio below and not with 1. For a box at (8, 8) of 40 px in an unshifted painter, ratio 1.25
    // gives corner 10 and size 50, both whole, so the copy is used; ratio 1.1 gives 8.8 and the
    // box is drawn clipped.
    const QPointF at = t.map(box.topLeft());
    // The copy lands on whole device pixels only under a plain shift by whole pixels; anything
    // else (a scaled or rotated painter, a box off the pixel grid, a painter without
    // antialiasing) is drawn clipped as before.
    const bool onGrid = p.testRenderHint(QPainter::Antialiasing) && t.type() <= QTransform::TxScale &&
                        qFuzzyCompare(t.m11(), dpr) && qFuzzyCompare(t.m22(), dpr) && at == at.toPoint() &&
                        box.size() * dpr == (box.size() * dpr).toSize();
    if (!onGrid) {
        paintCircleAvatar(p, box, image, frame);
        return;
    }
    p.drawImage(box.topLeft(), *roundedAvatar(image, box.size(), dpr));
    // The frame goes on after the face and reaches 8 px past it on each side: a 40 px face carries
    // a 56 px frame. Whoever calls this must leave that margin around the box, or the frame is cut
    // off.
    if (frame && !frame->isNull())
        p.drawImage(box.adjusted(-8, -8, 8, 8), *frame);
}

ChatPicture::ChatPicture(QSize size, qreal radius, QWidget* parent)
    : QWidget(parent), _size(size), _radius(radius), _pictures(new CardPictures(this)) {
    setFixedSize(size);
}

// Sources are tried in order: a cached thumbnail is shown at once, an uncached local file is read
// by readLocal, and the address is requested when there is no local path. The address is kept in
// all cases, since the painting and the fallback in readLocal look the picture up by it.
void ChatPicture::setPicture(const QString& url, const QString& localPath) {
    _url = url;
    _local = QImage();
    // Numbers the binding, so that a read begun for an earlier picture can tell that it is late.
    // It must go up even when the new picture has no local path, or the old read would still put
    // its image in.
    ++_localAsk;
    if (!localPath.isEmpty()) {
        if (const QImage* kept = localThumbs().object(localThumbKey(localPath, _size))) {
            _local = *kept;
        } else {
            // Read and decoded off the UI thread: the opening's first frame has no time for a
            // file; the placeholder shows until the picture is in.
            spawn(readLocal(QPointer<ChatPicture>(this), _localAsk, localPath, url));
            return;
        }
    }
    if (_local.isNull() && !url.isEmpty())
        _pictures->request(url, _size.width() * 2);
    update();
}

// The parameters are taken by value because the coroutine outlives the call that starts it;
// references would dangle after the first co_await. The widget is read before that point, while
// its caller still holds it, and afterwards only behind the check of self.
QCoro::Task<void> ChatPicture::readLocal(QPointer<ChatPicture> self, quint64 ask, QString path, QString url) {
    const QSize box = self->_size;
    // The lambda carries its own copies of path and box and touches neither the widget nor the
    // cache, since it runs on a worker.
    auto work = inWorker([path, box] { return decodeLocalThumb(path, box); });
    const QImage image = co_await std::move(work);
    // The thumbnail is stored before asking whether the widget still wants it, so the work also
    // serves a row that was deleted or bound again meanwhile. A failed decode is not stored, and
    // the next binding tries the file again.
    if (!image.isNull())
        localThumbs().insert(localThumbKey(path, box), new QImage(image));
    // Two ways to be late: the widget is gone, or setPicture ran again. If ask 1 is still reading
    // when a second picture makes _localAsk 2, the first image lands in the cache but is not
    // shown.
    if (!self || self->_localAsk != ask)
        co_return;
    self->_local = image;
    // A copy that no longer reads is shown from the address instead.
    if (image.isNull() && !url.isEmpty())
        self->_pictures->request(url, box.width() * 2);
    self->update();
}

void ChatPicture::setFrame(const QString& url) {
    _frame = url;
    if (!url.isEmpty())
        _pictures->request(url);
}

void ChatPicture::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // A local copy wins over the downloaded picture. While neither is in, the painting gets no
    // image and shows the placeholder.
    const QImage* image = !_local.isNull() ? &_local : _pictures->picture(_url);
    if (_circle) {
        // The inset leaves the room that the frame needs: a 56 px widget draws a 40 px face, and
        // the frame grows back to the full 56.
        const QRectF box = QRectF(rect()).adjusted(8, 8, -8, -8);
        paintChatAvatar(p, box, image, _frame.isEmpty() ? nullptr : _pictures->picture(_frame));
        return;
    }
    paintPicture(p, rect(), image, _radius);
    if (!_countLabel.isEmpty())
        paintCountLabel(p, rect(), _countLabel);
}

// Without an onTap the release goes to the base class, which ignores it, and so reaches the box
// around the picture. That is how a picture inside a card lets the card take the tap.
void ChatPicture::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && onTap && rect().contains(event->position().toPoint())) {
        const auto tap = onTap;
        tap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

// ---- pieces ---------------------------------------------------------------------------------

namespace {

QLabel* makeLabel(const QString& t, int size, const QColor& color, bool bold = false, bool wrap = true) {
    auto* l = new Label(t);
    QFont f = l->font();
    f.setPixelSize(size);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, color);
    l->setPalette(pal);
    l->setWordWrap(wrap);
    // The texts come from messages and profiles. A QLabel left to guess the format would render
    // tags found in them as markup; as plain text they appear just as they were typed.
    l->setTextFormat(Qt::PlainText);
    return l;
}

QWidget* greyLine(const QString& t) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("chatGreyLine"));
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(16, 6, 16, 6);
    QLabel* label = makeLabel(t, 11, colors::greyLine);
    label->setAlignment(Qt::AlignCenter);
    l->addWidget(label);
    return box;
}

// The click handlers call this when the tap happens, not when the row is built, so opening the
// same row twice gives two different tags.
QString timeTag() {
    return UtilsHelper::currentTimeMillis();
}

// What a row needs to know of its sender's look, copied out of the controller so that the builders
// need not ask again which side they are on. An empty string means that there is no such picture;
// an empty colour means the theme's text colour.
struct Side {
    bool isMe = false;
    QString face;
    QString frame;
    QString bubble;
    double distance = 360;
    std::optional<QColor> color;
    QString border;
};

// The controller's right side is the user's own and the left the partner's. Before the two
// profiles are loaded, face and border stay empty while the skin fields are still read. A missing
// distance falls back to 360, the same number as the struct's default.
Side sideOf(const MessageChatController& c, bool isMe) {
    Side s;
    s.isMe = isMe;
    const auto& r = c.meAndPart();
    s.face = r ? ValueUtil::shownText(isMe ? r->MeFace : r->Face) : QString();
    s.frame = ValueUtil::shownText(isMe ? c.rightAvatarFrame() : c.leftAvatarFrame());
    s.bubble = ValueUtil::shownText(isMe ? c.rightBubbleImage() : c.leftBubbleImage());
    s.distance = (isMe ? c.rightBubbleDistance() : c.leftBubbleDistance()).value_or(360);
    s.color = chat_rules::hexColor(ValueUtil::shownText(isMe ? c.rightBubbleColor() : c.leftBubbleColor()));
    s.border = r ? ValueUtil::shownText(isMe ? r->MeSkinBorderImage : r->SkinBorderImage) : QString();
    return s;
}

// A message row: its margins, the avatar's box and the room a bubble never fills, then the
// column's margins and a plain bubble's padding around its text.
constexpr int kRowMargin = 8;
// These widths lay the row out and are also subtracted in bubbleTextWidth. A margin changed in a
// layout but not here would make wrapped text wider or narrower than the room it has.
constexpr int kAvatarBox = 56;
constexpr int kBubbleGap = 46;
constexpr int kColumnMargin = 2;
constexpr int kTextPad = 10;

QWidget* avatarOf(const ChatItemContext& ctx, const Side& side, const QString& senderId) {
    auto* avatar = new ChatPicture(QSize(kAvatarBox, kAvatarBox), 20);
    avatar->setObjectName(QStringLiteral("chatAvatar"));
    avatar->setCircle(true);
    avatar->setFrame(side.frame);
    avatar->setPicture(side.face);
    if (!side.isMe) {
        // The callback is copied because the context arrives by reference and the tap comes long
        // after this call. The other lambdas in these builders copy what they use for the same
        // reason. The own avatar gets no onTap, so tapping it opens nothing.
        const auto open = ctx.open;
        avatar->onTap = [open, senderId] {
            open(QStringLiteral("/painter/detail?id=") + senderId + QStringLiteral("&timeTag=") + timeTag());
        };
    }
    return avatar;
}

// The avatar and a column on the sender's side, with the 46 px that a bubble never fills.
QWidget* sideRow(const ChatItemContext& ctx, const Side& side, const QString& senderId, QWidget* column) {
    auto* row = new QWidget;
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(kRowMargin, 4, kRowMargin, 4);
    l->setSpacing(0);
    QWidget* avatar = avatarOf(ctx, side, senderId);
    // The two branches mirror each other: the stretch pushes the row to the sender's edge, and the
    // gap keeps its width even when the stretch has shrunk to nothing. Top alignment holds the
    // avatar beside the first line of a tall bubble.
    if (side.isMe) {
        l->addStretch(1);
        l->addSpacing(kBubbleGap);
        l->addWidget(column, 0, Qt::AlignTop);
        l->addWidget(avatar, 0, Qt::AlignTop);
    } else {
        l->addWidget(avatar, 0, Qt::AlignTop);
        l->addWidget(column, 0, Qt::AlignTop);
        l->addSpacing(kBubbleGap);
        l->addStretch(1);
    }
    return row;
}

QVBoxLayout* columnLayout(QWidget* column, bool isMe) {
    auto* l = new QVBoxLayout(column);
    l->setContentsMargins(kColumnMargin, 8, kColumnMargin, 0);
    l->setSpacing(4);
    l->setAlignment(isMe ? Qt::AlignRight : Qt::AlignLeft);
    return l;
}

// The widest a plain bubble's text is in a row `rowWidth` wide; none when the width is not known
// yet. A skinned bubble takes its text at the text's own width, so it is given none either.
std::optional<int> bubbleTextWidth(const ChatItemContext& ctx, const Side& side) {
    if (ctx.rowWidth <= 0 || !side.bubble.isEmpty())
        return std::nullopt;
    // For a row of 400 px this is 400 - 16 - 56 - 46 - 4 - 20 = 258. At 142 px or less nothing is
    // left, and the text is then given no width rather than zero or a negative one.
    const int w = ctx.rowWidth - 2 * kRowMargin - kAvatarBox - kBubbleGap - 2 * kColumnMargin - 2 * kTextPad;
    return w > 0 ? std::optional<int>(w) : std::nullopt;
}

QWidget* textView(const QString& content, std::optional<QColor> color, std::optional<int> width) {
    CommChatRichTextHelper::Options o;
    o.fontSize = 15;
    o.width = width;
    // The theme colour is read once, while the row is built. A row that should follow a change of
    // theme has to be built again.
    o.color = color ? color : std::optional<QColor>(colors::text());
    o.imageSize = 30;
    QWidget* view = CommChatRichTextHelper::getRichText(
        chat_rules::shownTextStart(content, chat_rules::kBubbleTextLength), ZorvConfig::localEmojiUrls(), o);
    view->setObjectName(QStringLiteral("chatText"));
    return view;
}

QWidget* autoReplyView(const QString& content, std::optional<QColor> color, std::optional<int> width) {
    CommChatRichTextHelper::Options o;
    o.fontSize = 15;
    o.width = width;
    QTextCharFormat head = CommChatRichTextHelper::getDefaultTextStyle(colors::autoReply, 15);
    // The prefix is a span of its own with its own colour, so a skin's text colour changes the
    // reply after it and leaves the prefix as it is.
    o.firstSpan = std::make_pair(QStringLiteral("[自动回复]"), head);
    o.style = CommChatRichTextHelper::getDefaultTextStyle(color.value_or(colors::text()), 15);
    // Plain text: no emoji or mention spans in an automatic reply.
    QWidget* view = CommChatRichTextHelper::getRichText(
        chat_rules::shownTextStart(content, chat_rules::kBubbleTextLength), {}, o);
    view->setObjectName(QStringLiteral("chatAutoReply"));
    return view;
}

// Both lists get one entry at the same position: what to show first, a local file if there is one,
// and the address behind it. The viewer callback receives them as a pair, so they must stay
// equally long.
ViewerPages singlePage(const QString& eid, const QString& url) {
    ViewerPages v;
    v.shown << localCopy(eid, url).value_or(url);
    v.remote << url;
    return v;
}

QWidget* quoteBox(const ChatItemContext& ctx, const Cites& cites) {
    auto* box = new ChatTapBox;
    box->setObjectName(QStringLiteral("chatQuote"));
    box->setFill(colors::quoteBox, 8);
    auto* l = new QHBoxLayout(box);
    l->setContentsMargins(8, 6, 8, 6);
    l->setSpacing(4);
    const QString name = ValueUtil::shownText(cites.firstName);
    // Just the type "image" gets a thumbnail; any other type, a missing one included, is shown as
    // name and text.
    if (ValueUtil::shownText(cites.type) == QLatin1String("image")) {
        l->addWidget(makeLabel(name + QLatin1Char(':'), 14, colors::greyLine, false, false));
        const QString eid = ValueUtil::shownText(cites.eId);
        const QString url = ValueUtil::shownText(cites.imgUrl);
        auto* thumb = new ChatPicture(QSize(40, 40), 4);
        thumb->setObjectName(QStringLiteral("chatQuoteImage"));
        thumb->setPicture(url, localCopy(eid, url).value_or(QString()));
        const auto openViewer = ctx.openViewer;
        thumb->onTap = [openViewer, eid, url] {
            // The pages are put together at the tap, so a local copy saved after the row was built
            // is already used.
            const ViewerPages v = singlePage(eid, url);
            openViewer(v.shown, v.remote, 0);
        };
        l->addWidget(thumb);
    } else {
        QLabel* t =
            makeLabel(name + QLatin1Char(':') + ValueUtil::shownText(cites.content), 14, colors::greyLine);
        t->setMaximumWidth(260);
        l->addWidget(t);
    }
    return box;
}

// Puts the content in a bubble on the sender's side. A skin applies to text and automatic replies
// alone, so pictures stay on the plain surface. plainCard is for content that is a card already:
// it turns off the skin, the quote and the fraud warning but keeps the avatar and the long press
// menu.
QWidget* bubbleItem(const ChatItemContext& ctx, const MessageChatEntity& m, const QString& dayTime,
                    const Side& side, ItemKind kind, bool plainCard, QWidget* content) {
    auto* column = new QWidget;
    QVBoxLayout* cl = columnLayout(column, side.isMe);
    auto* bubble = new ChatTapBox;
    bubble->setObjectName(QStringLiteral("chatBubble"));
    const bool skinned =
        !plainCard && !side.bubble.isEmpty() && (kind == ItemKind::text || kind == ItemKind::autoReply);
    if (skinned) {
        // The skin is a nine-slice frame around the text, mirrored on the partner's side.
        bubble->setFill(std::nullopt);
        content = new CustomBorderImage(side.bubble, side.distance, content, 24, !side.isMe);
        content->setObjectName(QStringLiteral("chatBubbleSkin"));
    } else if (side.isMe && kind == ItemKind::autoReply) {
        bubble->setFill(std::nullopt); // an own automatic reply is given no theme, so no fill
    } else {
        // The square corner is the upper one beside the avatar: right for own messages, left for
        // the partner's.
        bubble->setFill(colors::surface(), 8,
                        side.isMe ? ChatTapBox::SquareCorner::topRight : ChatTapBox::SquareCorner::topLeft);
    }
    auto* bl = new QVBoxLayout(bubble);
    // A skin's frame brings its own room around the text.
    const int pad = skinned ? 0 : kind == ItemKind::image ? 4 : kTextPad;
    bl->setContentsMargins(pad, pad, pad, pad);
    bl->addWidget(content);
    // The menu may open long after this call, when the controller's list has changed, so the
    // message is copied instead of referenced. The bubble itself is held by a guarded pointer, and
    // the menu is skipped once it is gone.
    const MessageChatEntity copy = m;
    const auto openMenu = ctx.openMenu;
    QPointer<ChatTapBox> anchor(bubble);
    const bool isMe = side.isMe;
    bubble->onLongPress = [openMenu, copy, dayTime, isMe, anchor] {
        if (anchor)
            openMenu(copy, dayTime, isMe, anchor);
    };
    cl->addWidget(bubble, 0, side.isMe ? Qt::AlignRight : Qt::AlignLeft);
    if (!plainCard) {
        // A message may carry several cites, of which the first is shown, and just under text
        // messages.
        if (kind == ItemKind::text && m.cites && !m.cites->isEmpty())
            cl->addWidget(quoteBox(ctx, m.cites->first()), 0, side.isMe ? Qt::AlignRight : Qt::AlignLeft);
        // The warning goes under the partner's messages and never under own ones. A missing flag
        // counts as false.
        if (!side.isMe && m.to_ulook.value_or(false)) {
            QWidget* warn = greyLine(QStringLiteral("对方涉嫌欺诈违规行为，请提高警惕，避免受骗。"));
            warn->setObjectName(QStringLiteral("chatFraudWarning"));
            cl->addWidget(warn);
        }
    }
    return sideRow(ctx, side, ValueUtil::shownText(m.mbr_id), column);
}

QWidget* imageContent(const ChatItemContext& ctx, const MessageChatController& c,
                      const MessageChatEntity& m) {
    const QString url = ValueUtil::shownText(m.imgUrl);
    const QString eid = ValueUtil::shownText(m.eId);
    auto* thumb = new ChatPicture(QSize(120, 120), 6);
    thumb->setObjectName(QStringLiteral("chatImage"));
    thumb->setPicture(url, localCopy(eid, url).value_or(QString()));
    // An address that is not in the controller's list gives -1, which is raised to 0, so the
    // viewer opens at the first entry. The list and the ids are copied here with the position, so
    // that all three describe the same moment; pictures that arrive later join when the row is
    // built again.
    const int at = std::max(0, int(c.imageUrls().indexOf(url)));
    const QStringList urls = c.imageUrls();
    const QHash<QString, QString> eids = c.imageEIds();
    const auto openViewer = ctx.openViewer;
    thumb->onTap = [openViewer, urls, eids, at] {
        const ViewerPages v = viewerPagesFor(urls, eids, at);
        if (!v.shown.isEmpty())
            openViewer(v.shown, v.remote, v.start);
    };
    return thumb;
}

// A card on the theme's card colour, with the common frame's avatar on the sender's side.
ChatTapBox* cardBox(int radius = 6) {
    auto* card = new ChatTapBox;
    card->setFill(colors::surface(), radius);
    return card;
}

// Sets a card beside the avatar without a bubble around it, so these cards have neither the
// bubble's padding nor its message menu. The builders make their widgets without a parent; adding
// them to a layout hands them to the row, and the finished row belongs to the caller.
QWidget* framedCard(const ChatItemContext& ctx, const Side& side, const QString& senderId, QWidget* card) {
    auto* column = new QWidget;
    QVBoxLayout* cl = columnLayout(column, side.isMe);
    cl->addWidget(card, 0, side.isMe ? Qt::AlignRight : Qt::AlignLeft);
    return sideRow(ctx, side, senderId, column);
}

QWidget* divider(int height = 1) {
    auto* line = new QWidget;
    line->setFixedHeight(height);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, colors::page());
    line->setPalette(pal);
    return line;
}

// The title, content, a rule and "查看详情" with the sender's border image: notice, order and
// extension cards look alike.
ChatTapBox* noticeLikeCard(const QString& title, const QString& content, const QString& border, int radius,
                           int contentSize) {
    ChatTapBox* card = cardBox(radius);
    card->setFixedWidth(236);
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(12, 10, 12, 8);
    l->setSpacing(6);
    l->addWidget(makeLabel(title, 14, colors::text(), true));
    l->addWidget(makeLabel(content, contentSize, colors::text()));
    l->addWidget(divider());
    auto* bottom = new QHBoxLayout;
    if (!border.isEmpty()) {
        // This picture has no onTap, so a tap on it passes on to the card and follows the card's
        // route.
        auto* b = new ChatPicture(QSize(24, 24), 4);
        b->setObjectName(QStringLiteral("chatBorderImage"));
        b->setPicture(border);
        bottom->addWidget(b);
    }
    bottom->addStretch(1);
    bottom->addWidget(makeLabel(QStringLiteral("查看详情"), 12, colors::accent, false, false));
    l->addLayout(bottom);
    return card;
}

QWidget* planRow(const PlanInfo& plan) {
    auto* row = new QWidget;
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    auto* banner = new ChatPicture(QSize(56, 56), 6);
    banner->setPicture(ValueUtil::shownText(plan.Banner));
    l->addWidget(banner);
    auto* texts = new QVBoxLayout;
    texts->addWidget(makeLabel(ValueUtil::shownText(plan.Title), 14, colors::text(), true));
    // A plan without an amount to show gets no price line, rather than an empty label that would
    // still take up height.
    if (const std::optional<Money> amount = money::shown(plan.Amount))
        texts->addWidget(makeLabel(money::withSign(u"¥", amount), 14, colors::priceRed, false, false));
    l->addLayout(texts, 1);
    return row;
}

void addPlanFooter(QVBoxLayout* l) {
    l->addWidget(divider());
    auto* foot = new QHBoxLayout;
    foot->addWidget(makeLabel(QStringLiteral("前往企划详情"), 12, colors::secondaryText(), false, false));
    foot->addStretch(1);
    foot->addWidget(makeLabel(QStringLiteral("›"), 16, colors::secondaryText(), false, false));
    l->addLayout(foot);
}

// An absent list and an empty one are treated alike. The entry is returned as a copy, so it does
// not depend on the message staying in place.
template <class T> std::optional<T> firstOf(const std::optional<QList<T>>& list) {
    if (list && !list->isEmpty())
        return list->first();
    return std::nullopt;
}

QWidget* refundNoticeCard(const ChatItemContext& ctx, const MessageChatEntity& m, const QString& extendId) {
    auto* row = new QWidget;
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(60, 6, 60, 6);
    ChatTapBox* card = cardBox();
    card->setObjectName(QStringLiteral("chatRefundCard"));
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(0, 12, 0, 0);
    l->setSpacing(6);
    QLabel* head = makeLabel(QStringLiteral("是否申请自动退款？"), 14, colors::text(), true);
    head->setAlignment(Qt::AlignCenter);
    l->addWidget(head);
    QLabel* sub =
        makeLabel(QStringLiteral("卖家未按时发货，申请后72小时内会有处理结果"), 11, colors::secondaryText());
    sub->setAlignment(Qt::AlignCenter);
    sub->setContentsMargins(12, 0, 12, 0);
    l->addWidget(sub);
    l->addWidget(divider(2));
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(0);
    auto* cancel = new ChatTapBox;
    cancel->setObjectName(QStringLiteral("refundCancel"));
    auto* cancelL = new QHBoxLayout(cancel);
    cancelL->addWidget(makeLabel(QStringLiteral("取消"), 14, colors::secondaryText(), false, false), 0,
                       Qt::AlignCenter);
    const QString eid = ValueUtil::shownText(m.eId);
    // The button can outlive the controller, so the tap goes through a guarded pointer and does
    // nothing once the controller is gone. The cancel button calls the controller, while the apply
    // button has just a route and is handled by the box itself.
    QPointer<MessageChatController> controller = ctx.controller;
    cancel->onTap = [controller, eid] {
        if (controller)
            spawn(controller->undoChat(eid));
    };
    auto* apply = new ChatTapBox;
    apply->setObjectName(QStringLiteral("refundApply"));
    auto* applyL = new QHBoxLayout(apply);
    applyL->addWidget(makeLabel(QStringLiteral("申请退款"), 14, colors::accent, false, false), 0,
                      Qt::AlignCenter);
    apply->setRoute(QStringLiteral("/mine/orders/refund?id=") + extendId +
                    QStringLiteral("&title=申请退款&isOverTime=1&type=refund&eid=") + eid);
    buttons->addWidget(cancel, 1);
    auto* vrule = divider();
    // Replaces the 1 px height that divider() fixed, which turns the level rule into an upright
    // one between the two buttons.
    vrule->setFixedSize(1, 40);
    buttons->addWidget(vrule);
    buttons->addWidget(apply, 1);
    l->addLayout(buttons);
    rl->addWidget(card);
    return row;
}

QWidget* planCard(const ChatItemContext& ctx, const MessageChatEntity& m, ItemKind kind, const Side& side) {
    const QString sender = ValueUtil::shownText(m.mbr_id);
    const QString title = ValueUtil::shownText(m.title);
    const QString content = ValueUtil::shownText(m.content);
    const QString extendId = ValueUtil::shownText(m.extendId);
    const std::optional<PlanInfo> plan = firstOf(m.planInfo);
    ChatTapBox* card = cardBox();
    card->setObjectName(kind == ItemKind::planStart ? QStringLiteral("chatPlanStartCard")
                        : kind == ItemKind::plan    ? QStringLiteral("chatPlanCard")
                                                    : QStringLiteral("chatPlanManuscriptCard"));
    card->setRoute(QStringLiteral("/plan/order/detail?id=") + extendId);
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(12, 10, 12, 8);
    l->setSpacing(6);
    l->addWidget(makeLabel(title, 14, colors::text(), true));
    l->addWidget(makeLabel(content, kind == ItemKind::plan ? 12 : 11,
                           kind == ItemKind::plan ? colors::secondaryText() : colors::text()));
    // A manuscript shows its banner large, and does so even without plan data, as a placeholder.
    // The other two kinds get the small plan row, and none at all when the message carries no
    // plan.
    if (kind == ItemKind::planManuscript) {
        auto* banner = new ChatPicture(QSize(201, 201), 6);
        banner->setPicture(plan ? ValueUtil::shownText(plan->Banner) : QString());
        l->addWidget(banner);
    } else if (plan) {
        l->addWidget(planRow(*plan));
    }
    addPlanFooter(l);
    // A start card is a notice to both sides: it spans the row with no avatar and must return
    // before the fixed width below is set.
    if (kind == ItemKind::planStart) {
        auto* row = new QWidget;
        auto* rl = new QHBoxLayout(row);
        rl->setContentsMargins(16, 6, 16, 6);
        rl->addWidget(card);
        return row;
    }
    // The manuscript width follows from its picture: 201 px and the margins of 12 on both sides
    // make 225. Changing one of them means changing the others.
    card->setFixedWidth(kind == ItemKind::planManuscript ? 225 : 236);
    return framedCard(ctx, side, sender, card);
}

QWidget* planInviteCard(const ChatItemContext& ctx, const MessageChatEntity& m, const Side& side) {
    const QString sender = ValueUtil::shownText(m.mbr_id);
    const std::optional<PlanInfo> plan = firstOf(m.planInfo);
    ChatTapBox* card = cardBox();
    card->setObjectName(QStringLiteral("chatPlanInviteCard"));
    card->setFixedWidth(236);
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(12, 10, 12, 10);
    l->setSpacing(6);
    l->addWidget(makeLabel(plan ? ValueUtil::shownText(plan->Title) : QString(), 16, colors::text(), true));
    l->addWidget(
        makeLabel((plan ? ValueUtil::shownText(plan->PreEndTimeTitle) : QString()) + QStringLiteral(" 截稿"),
                  12, colors::secondaryText()));
    if (const std::optional<Money> amount = plan ? money::shown(plan->Amount) : std::nullopt)
        l->addWidget(makeLabel(money::withSign(u"¥", amount), 15, colors::priceRed, true));
    const QString id = plan ? ValueUtil::shownText(plan->id) : QString();
    card->setProperty("route", QStringLiteral("/chowk/plan/detail"));
    // The id and the identity travel as arguments, not in the address, so the card needs an onTap;
    // the bare route in the property would open the page without them. With no plan in the message
    // the id is empty.
    card->onTap = [id] {
        navigation().toNamed(
            QStringLiteral("/chowk/plan/detail"),
            {{QStringLiteral("id"), id}, {QStringLiteral("identity"), QStringLiteral("normal")}});
    };
    return framedCard(ctx, side, sender, card);
}

QWidget* photoCard(const ChatItemContext& ctx, const MessageChatEntity& m, const Side& side) {
    const QString sender = ValueUtil::shownText(m.mbr_id);
    const auto info = firstOf(m.portfolioInfo);
    auto* picture = new ChatPicture(QSize(187, 240), 6);
    picture->setObjectName(QStringLiteral("chatPhotoCard"));
    picture->setPicture(info ? ValueUtil::shownText(info->Image) : QString());
    // A count of 12 is shown as "12P".
    picture->setCountLabel((info ? ValueUtil::shownText(info->ImageCount) : QString()) + QLatin1Char('P'));
    // The "%1" stands where the time tag belongs. The route is built once with the gap in it, and
    // the tap fills it through arg(), so each opening carries its own time.
    const QString route = chat_rules::portfolioRoute(info ? ValueUtil::shownText(info->GroupId) : QString(),
                                                     info ? ValueUtil::shownText(info->ProId) : QString(),
                                                     QStringLiteral("%1"));
    picture->setProperty("route", route);
    const auto open = ctx.open;
    picture->onTap = [open, route] { open(route.arg(timeTag())); };
    return framedCard(ctx, side, sender, picture);
}

QWidget* mangaCard(const ChatItemContext& ctx, const MessageChatEntity& m, const Side& side) {
    const QString sender = ValueUtil::shownText(m.mbr_id);
    const auto info = firstOf(m.mangaInfo);
    ChatTapBox* card = cardBox();
    card->setObjectName(QStringLiteral("chatMangaCard"));
    // The height is shared out as 210 for the cover, 4 of spacing and 6 at the bottom, which
    // leaves 25 px for one line of the name. That is why the name does not wrap.
    card->setFixedSize(168, 245);
    auto* l = new QVBoxLayout(card);
    l->setContentsMargins(0, 0, 0, 6);
    l->setSpacing(4);
    auto* cover = new ChatPicture(QSize(168, 210), 6);
    cover->setPicture(info ? ValueUtil::shownText(info->Image) : QString());
    // The cover lets the mouse through, so press and release go straight to the card, and the
    // whole card acts as one button.
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(cover);
    QLabel* name =
        makeLabel(info ? ValueUtil::shownText(info->Name) : QString(), 13, colors::text(), true, false);
    name->setContentsMargins(8, 0, 8, 0);
    l->addWidget(name);
    const QString gid = info ? ValueUtil::shownText(info->GId) : QString();
    card->setProperty("route", QString(QStringLiteral("/comic/detail?id=") + gid));
    const auto open = ctx.open;
    card->onTap = [open, gid] {
        open(QStringLiteral("/comic/detail?id=") + gid + QStringLiteral("&timeTag=") + timeTag());
    };
    return framedCard(ctx, side, sender, card);
}

// Chooses the card for the kinds that buildChatItem does not handle itself. A kind without a case
// here ends as a grey line with the message's content, so it still appears in the list.
QWidget* businessCard(const ChatItemContext& ctx, const MessageChatController& c, const MessageChatEntity& m,
                      ItemKind kind, const Side& side) {
    const QString sender = ValueUtil::shownText(m.mbr_id);
    const QString title = ValueUtil::shownText(m.title);
    const QString content = ValueUtil::shownText(m.content);
    const QString extendId = ValueUtil::shownText(m.extendId);
    const QString extendFrom = ValueUtil::shownText(m.extendFrom);
    const QString own = ctx.ownUid;
    switch (kind) {
    case ItemKind::order:
    case ItemKind::postponed: {
        ChatTapBox* card = noticeLikeCard(title, content, side.border, 6, 10);
        card->setObjectName(kind == ItemKind::order ? QStringLiteral("chatOrderCard")
                                                    : QStringLiteral("chatPostponedCard"));
        card->setRoute(kind == ItemKind::order
                           ? chat_rules::orderRoute(extendFrom, sender, own, extendId)
                           : chat_rules::postponedRoute(extendFrom, sender, own, extendId));
        return framedCard(ctx, side, sender, card);
    }
    case ItemKind::refundNotice:
        return refundNoticeCard(ctx, m, extendId);
    case ItemKind::planStart:
    case ItemKind::plan:
    case ItemKind::planManuscript:
        return planCard(ctx, m, kind, side);
    case ItemKind::chatPlan:
        return planInviteCard(ctx, m, side);
    case ItemKind::photo:
        return photoCard(ctx, m, side);
    case ItemKind::manga:
        return mangaCard(ctx, m, side);
    default:
        break;
    }
    Q_UNUSED(c);
    return greyLine(content);
}

QWidget* characterCard(const ChatItemContext& ctx, const Character& oc) {
    auto* row = new QWidget;
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(12, 6, 12, 6);
    ChatTapBox* card = cardBox(10);
    card->setObjectName(QStringLiteral("chatCharacterCard"));
    auto* l = new QHBoxLayout(card);
    l->setContentsMargins(12, 12, 12, 12);
    l->setSpacing(12);
    auto* face = new ChatPicture(QSize(72, 72), 8);
    face->setPicture(ValueUtil::shownText(oc.OCFace));
    face->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(face);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(makeLabel(ValueUtil::shownText(oc.OCName), 15, colors::text(), true, false));
    QStringList facts;
    // Empty facts are left out before joining, so a character with just a gender and a job reads
    // as two words with one dot between them and no stray separators.
    for (const auto& v : {oc.OCGender, oc.OCRace, oc.OCJob, oc.OCAge})
        if (!ValueUtil::shownText(v).isEmpty())
            facts << ValueUtil::shownText(v);
    texts->addWidget(makeLabel(facts.join(QStringLiteral(" · ")), 12, colors::secondaryText()));
    texts->addStretch(1);
    l->addLayout(texts, 1);
    // The entry's own id is preferred, and OCid steps in when it is empty.
    QString id = ValueUtil::shownText(oc.id);
    if (id.isEmpty())
        id = ValueUtil::shownText(oc.OCid);
    card->setProperty("route", QStringLiteral("/oc/detail/oc_detail"));
    card->onTap = [id] {
        navigation().toNamed(QStringLiteral("/oc/detail/oc_detail"), {{QStringLiteral("id"), id},
                                                                      {QStringLiteral("timeTag"), timeTag()},
                                                                      {QStringLiteral("secure"), false}});
    };
    rl->addWidget(card);
    return row;
}

} // namespace

// Writes down all that sideOf reads for both sides, so two equal strings mean that rows built from
// either state have the same look. A field added to Side has to be added here as well, or its
// change would go unnoticed by a comparison.
QString chatRowLook(const MessageChatController& c) {
    QStringList parts;
    for (const bool isMe : {true, false}) {
        const Side s = sideOf(c, isMe);
        parts << s.face << s.frame << s.bubble << QString::number(s.distance)
              << (s.color ? s.color->name(QColor::HexArgb) : QString()) << s.border;
    }
    // The separator is a control character that ordinary text does not contain. Joined without it,
    // "ab" and "c" would give the same string as "a" and "bc".
    return parts.join(QChar(0x1f));
}

// Turns the controller's order round for the viewer. With addresses a, b, c and index 0, the pages
// become c, b, a and the start is 3 - 1 - 0 = 2, which is a again.
ViewerPages viewerPagesFor(const QStringList& imageUrls, const QHash<QString, QString>& imageEIds,
                           int index) {
    ViewerPages v;
    for (const QString& url : imageUrls) {
        const QString eid = imageEIds.value(url);
        // Both lists are prepended in step, so a page has its shown source and its address at the
        // same position. An address without an id looks up as an empty string, for which localCopy
        // finds nothing.
        v.shown.prepend(localCopy(eid, url).value_or(url));
        v.remote.prepend(url);
    }
    // An index outside the list is pulled back to a page that exists. The inner max keeps the
    // upper bound at 0 for an empty list, since clamp must not get an upper bound below its lower
    // one.
    v.start = std::clamp(int(v.shown.size()) - 1 - index, 0, std::max(0, int(v.shown.size()) - 1));
    return v;
}

QString chatFieldPlaceholder() {
    return QStringLiteral("发个消息聊聊吧");
}

QFont chatFieldFont(QFont base) {
    base.setPixelSize(14);
    return base;
}

// The one place where a chat field is set up, so that fields built under different object names
// share font, placeholder and emoji set. The transparent base lets whatever lies behind the field
// show through.
RichInput* buildChatField(const QString& objectName) {
    auto* field = new RichInput;
    field->setObjectName(objectName);
    field->setPlaceholderText(chatFieldPlaceholder());
    field->setFont(chatFieldFont(field->font()));
    field->setFrameShape(QFrame::NoFrame);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setCustomEmoji(ZorvConfig::localEmojiUrls());
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, colors::text());
    field->setPalette(pal);
    return field;
}

QWidget* buildChatWarningBanner(const QString& objectName) {
    auto* warning = new QWidget;
    warning->setObjectName(objectName);
    warning->setFixedHeight(24);
    fillBackground(warning, colors::accent);
    auto* wl = new QHBoxLayout(warning);
    wl->setContentsMargins(0, 0, 0, 0);
    TextStyle ws;
    ws.size = 12;
    ws.color = colors::white;
    auto* marquee = new MarqueeText(
        QStringLiteral(
            "警告：交易以app内订单为准，不要扫描陌生人发送的二维码，交易存在问题请及时联系app内官方客服！"
            "客服工作时间：9:30-12:00、14:00-18:30（周一至周五）非工作时间请留言") +
            QString(11, QLatin1Char(' ')),
        ws);
    // On the banner's own colour, so the text's moves repaint the text alone, not what is under it.
    marquee->setAutoFillBackground(true);
    wl->addWidget(marquee);
    return warning;
}

QWidget* buildDayLabel(const QString& dayTime) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("chatDayLabel"));
    auto* l = new QVBoxLayout(box);
    l->setContentsMargins(0, 12, 0, 0);
    QLabel* t = makeLabel(dayTime, 10, colors::offlineGrey, false, false);
    t->setAlignment(Qt::AlignCenter);
    l->addWidget(t);
    return box;
}

// Never returns null: a missing controller, a day or index out of range, or a day without messages
// gives an empty widget, so a list asking for a row that has just gone still gets one. The widget
// has no parent, and the caller takes it over.
QWidget* buildChatItem(const ChatItemContext& ctx, int day, int index) {
    MessageChatController* c = ctx.controller.data();
    if (!c || day < 0 || day >= c->dayGroups().size())
        return new QWidget;
    // The group and the message are references into the controller's data and hold for this call
    // alone. The builders copy whatever their click handlers need later.
    const MessageChatModel& group = c->dayGroups()[day];
    if (!group.chatLogs || index < 0 || index >= group.chatLogs->size())
        return new QWidget;
    const MessageChatEntity& m = (*group.chatLogs)[index];
    const QString dayTime = ValueUtil::shownText(group.dayTime);
    // Whose message it is follows from comparing the sender's id with the own id in the context.
    // Side, alignment, avatar tap and menu all depend on this one result.
    const bool isMe = ValueUtil::shownText(m.mbr_id) == ctx.ownUid;
    const Side side = sideOf(*c, isMe);
    const ItemKind kind = chat_rules::itemKindOf(m);
    QWidget* item = nullptr;
    switch (kind) {
    case ItemKind::recalled:
        item = greyLine(chat_rules::recalledLine(m, isMe));
        item->setObjectName(QStringLiteral("chatRecalledLine"));
        break;
    case ItemKind::image:
        item = bubbleItem(ctx, m, dayTime, side, kind, false, imageContent(ctx, *c, m));
        break;
    case ItemKind::text:
        item = bubbleItem(ctx, m, dayTime, side, kind, false,
                          textView(ValueUtil::shownText(m.content), side.color, bubbleTextWidth(ctx, side)));
        break;
    case ItemKind::autoReply:
        item = bubbleItem(
            ctx, m, dayTime, side, kind, false,
            autoReplyView(ValueUtil::shownText(m.content), side.color, bubbleTextWidth(ctx, side)));
        break;
    case ItemKind::character:
        // Taking the first entry needs a list that is there and not empty, so itemKindOf may
        // answer character just for messages that carry one.
        item = characterCard(ctx, m.character->first());
        break;
    case ItemKind::characterLine:
        item = greyLine(ValueUtil::shownText(m.content));
        break;
    case ItemKind::notice: {
        ChatTapBox* card = noticeLikeCard(ValueUtil::shownText(m.title), ValueUtil::shownText(m.content),
                                          side.border, 10, 10);
        card->setObjectName(QStringLiteral("chatNoticeCard"));
        card->setFill(colors::surface(), 10);
        // The card takes the tap for its route itself. It has no long press action, so a context
        // menu request passes through it to the bubble, which opens the message menu.
        card->setRoute(chat_rules::noticeRoute(
            ValueUtil::shownText(m.type), ValueUtil::shownText(m.extendFrom), ValueUtil::shownText(m.mbr_id),
            ctx.ownUid, ValueUtil::shownText(m.extendId)));
        // The plain bubble around the card carries the avatar and the message menu.
        item = bubbleItem(ctx, m, dayTime, side, kind, true, card);
        break;
    }
    default:
        item = businessCard(ctx, *c, m, kind, side);
        break;
    }
    // Set on the outermost widget whatever the kind, so a row can be matched to its message
    // without knowing how it is built inside.
    item->setProperty("messageId", ValueUtil::shownText(m.eId));
    item->setProperty("messageKind", int(kind));
    return item;
}

} // namespace kavri

#include "moc_chat_items.cpp"
