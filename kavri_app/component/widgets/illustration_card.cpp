/*
 * Draws a work's tile from a list of paint steps and tap regions computed for one width and kept
 * until the work, the width or the cover changes. Sizing, painting and hit-testing go through
 * layoutFor(), which builds that list on demand and requests the pictures it needs. An arriving
 * cover drops the list again, because its proportions decide the tile's height. The like control
 * is a real child widget, so resizeEvent() places it from the same layout instead of painting it.
 */
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr double kIllustrationPad = 6;
constexpr int kIllustrationCoverMin = 100;
constexpr int kIllustrationCoverMax = 240;
constexpr int kIllustrationDecodeWidth = 512;
constexpr int kIllustrationRowHeight = 24;
constexpr int kIllustrationLikeWidth = 52;

// The loader's picture for an empty address, drawn where a work has no cover at all.
const QString kIllustrationEmptyCover = u":/assets/empty.png"_s;

QFont illustrationTitleFont() {
    QFont f = cards::roleFont(cards::TextRole::small);
    f.setBold(false);
    return f;
}

QFont unlockFont() {
    QFont f = cards::roleFont(cards::TextRole::body);
    f.setBold(false);
    return f;
}

} // namespace

// Boxes are in widget coordinates. The starting width of -1 matches no real width, and the like
// rectangle stays out of the regions because its widget takes its own clicks.
struct IllustrationCard::Layout {
    int width = -1;
    int height = 0;
    std::vector<cards::Step> steps;
    std::vector<cards::Region> regions;
    QRect like;
};

IllustrationCard::IllustrationCard(LikeHandler onLike, QWidget* parent)
    : BoundRow<HomeIllustrationModel>(parent), _onLike(std::move(onLike)),
      _pictures(new cards::CardPictures(this)), _like(new cards::LikeControl(this)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Qt layouts ask heightForWidth() only when the size policy carries this flag.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _like->setIconSize(16, cards::TextRole::tiny);
    // Hidden until resizeEvent() has a width to place it by.
    _like->hide();
    // The cover's height follows its picture: when it arrives the tile is laid out again and
    // tells its container that its height may have changed.
    _pictures->onArrived([this](const QString& url) {
        // Only the cover of the work bound now matters here: an avatar, or a picture requested for
        // an earlier work, leaves the layout as it is.
        const QString cover = coverOf(_work);
        if (url != (cover.isEmpty() ? kIllustrationEmptyCover : cover))
            return;
        // Read before the reset. With no layout yet, -1 differs from any computed height, so the
        // container is told.
        const int before = _layout ? _layout->height : -1;
        _layout.reset();
        if (width() > 0 && layoutFor(width()).height != before)
            updateGeometry();
        // A new cover height moves the like control even when the widget keeps its size, so the
        // placement is run by hand; the handler does not read its event.
        resizeEvent(nullptr);
    });
}

// Defined here because Layout is a complete type only in this file.
IllustrationCard::~IllustrationCard() = default;

// The work's own cover wins, then the first of its pictures. An empty result means neither exists,
// and callers swap in the placeholder address.
QString IllustrationCard::coverOf(const HomeIllustrationModel& work) {
    if (!ValueUtil::isEmptyString(work.coverUrl))
        return *work.coverUrl;
    const QList<IllustrationVpic> pictures = work.vpic.value_or(QList<IllustrationVpic>());
    return pictures.isEmpty() ? QString() : ValueUtil::shownText(pictures.first().vpic);
}

// Scales the picture to the tile's width and clamps the height. At width 180, a 400x300 picture
// gives 135, while a 400x600 one gives 270 and is cut to 240. Before the size is known the cover
// is square within the same limits, which also keeps a zero width out of the division.
int IllustrationCard::coverHeight(QSize picture, int width) {
    if (picture.isEmpty())
        return std::clamp(width, kIllustrationCoverMin, kIllustrationCoverMax);
    const double own = double(width) * picture.height() / picture.width();
    return std::clamp(int(std::lround(own)), kIllustrationCoverMin, kIllustrationCoverMax);
}

// The new work must be stored and the old layout dropped before anything below asks for a size. A
// count that does not parse as a whole number is shown as 0.
void IllustrationCard::bind(const HomeIllustrationModel& work, int) {
    _work = work;
    _pictures->reset();
    _layout.reset();
    bool whole = false;
    const qint64 count = ValueUtil::shownText(work.UpNum).toLongLong(&whole);
    _like->setState(work.up_on.value_or(QString()) == u"on"_s, whole ? count : 0);
    _like->setRecordHandler(_onLike, work.id.value_or(QString()));
    updateGeometry();
    // A tile rebound at an unchanged width gets no resize event from Qt, yet the like control may
    // have to move.
    if (width() > 0)
        resizeEvent(nullptr);
    update();
}

int IllustrationCard::heightForWidth(int width) const {
    return layoutFor(width).height;
}

QSize IllustrationCard::sizeHint() const {
    const int w = width() > 0 ? width() : 180;
    return {w, layoutFor(w).height};
}

void IllustrationCard::resizeEvent(QResizeEvent*) {
    if (width() <= 0)
        return;
    const Layout& l = layoutFor(width());
    _like->setGeometry(l.like);
    _like->show();
}

// Holds one layout at a time, so asking for another width replaces it. The returned reference is
// good only until that happens or the layout is reset.
const IllustrationCard::Layout& IllustrationCard::layoutFor(int width) const {
    if (_layout && _layout->width == width)
        return *_layout;
    auto l = std::make_unique<Layout>();
    l->width = width;
    const HomeIllustrationModel& work = _work;
    // The floor keeps the arithmetic below positive on very narrow tiles; the cache key above
    // stays the real width so the next lookup matches.
    const double w = std::max(60, width);
    const double pad = kIllustrationPad;
    // Tap actions hold this guarded pointer and do nothing once the card is gone.
    const QPointer<const IllustrationCard> self(this);

    const QString address = coverOf(work);
    const QString cover = address.isEmpty() ? kIllustrationEmptyCover : address;
    _pictures->request(cover, kIllustrationDecodeWidth);
    // Null until the picture has arrived; the square height then stands in and the arrival handler
    // lays the tile out again.
    const QImage* image = _pictures->picture(cover);
    const QSize pictureSize = image ? image->size() : QSize();
    const QRectF coverBox(0, 0, w, coverHeight(pictureSize, int(w)));
    const bool locked = cards::isLocked(work.Tippings);
    cards::Step picture{cards::Step::picture, coverBox, cover};
    picture.blur = locked;
    l->steps.push_back(picture);
    if (locked) {
        const DynamicTipping tip = work.Tippings->first();
        const QString label = cards::tippingText(ValueUtil::shownText(tip.Cate), tip.Price);
        const QString route = cards::unlockRoute(ValueUtil::shownOr(tip.TipId, u"0"_s),
                                                 ValueUtil::shownText(work.MemberId), currentTimeTag());
        const QFont font = unlockFont();
        // The text plus 12 at each side, capped inside the padding: on a 180 wide tile a label of
        // 60 gives a button 84 wide starting at x 48.
        const double bw = std::min(w - 2 * pad, QFontMetricsF(font).horizontalAdvance(label) + 24);
        const QRectF button(coverBox.center().x() - bw / 2, coverBox.center().y() - 16, bw, 32);
        cards::Step b{cards::Step::outline, button, label};
        b.bg = cards::unlockGreen;
        b.fg = Qt::white;
        b.radius = cards::smallRadius;
        b.font = font;
        l->steps.push_back(b);
        l->regions.push_back({u"unlock"_s, button, [self, route] {
                                  if (self)
                                      navigation().toNamed(route);
                              }});
    }

    // From here y runs down the tile as each part takes its height. Without a title the creator
    // row moves up directly under the cover.
    double y = coverBox.bottom() + pad;
    const QString title = ValueUtil::shownOr(work.Name_cn, ValueUtil::shownText(work.Title));
    if (!title.isEmpty()) {
        bool cut = false;
        const QFont font = illustrationTitleFont();
        const double lh = QFontMetricsF(font).lineSpacing();
        for (const QString& line : cards::wrapLines(title, font, w - 2 * pad, 0, &cut)) {
            cards::Step s{cards::Step::text, QRectF(pad, y, w - 2 * pad, lh), line};
            s.font = font;
            s.ink = cards::Ink::name;
            l->steps.push_back(std::move(s));
            y += lh;
        }
        y += 2;
    }

    // Four down centres the 16 high avatar in the 24 high row.
    cards::Step avatar{cards::Step::picture, QRectF(pad, y + 4, 16, 16), ValueUtil::shownText(work.mbr_pic)};
    avatar.circle = true;
    l->steps.push_back(avatar);
    _pictures->request(avatar.value);
    // Leaves room for the avatar with its gap of 6 and for the like control: at width 180 that is
    // 180 - 12 - 22 - 52 = 94.
    const double nameWidth = w - 2 * pad - 22 - kIllustrationLikeWidth;
    cards::Step name{cards::Step::text, QRectF(pad + 22, y, nameWidth, kIllustrationRowHeight),
                     emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::small)),
                                       cards::roleFont(cards::TextRole::small),
                                       ValueUtil::shownText(work.mbr_FirstName), Qt::ElideRight, nameWidth)};
    name.role = cards::TextRole::small;
    name.ink = cards::Ink::name;
    l->steps.push_back(std::move(name));
    // Covers avatar and name together. At width 180 it ends at x 122, exactly where the like
    // rectangle starts, so the two never compete for a tap.
    l->regions.push_back(
        {u"creator"_s, QRectF(pad, y, nameWidth + 22, kIllustrationRowHeight),
         [self, id = ValueUtil::shownText(work.mbr_id)] {
             if (self)
                 navigation().toNamed(
                     routeText(u"/painter/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
         }});
    l->like =
        QRect(int(w - pad - kIllustrationLikeWidth), int(y), kIllustrationLikeWidth, kIllustrationRowHeight);
    y += kIllustrationRowHeight + pad;
    // Rounded up so fractional line heights do not cut the bottom. A square 180 cover without a
    // title gives 180 + 6 + 24 + 6 = 216.
    l->height = int(std::ceil(y));
    _layout = std::move(l);
    return *_layout;
}

// The box is widened outwards to whole pixels. A name the present layout lacks, such as "unlock"
// on an unlocked work, gives nothing.
std::optional<QRect> IllustrationCard::regionRect(const QString& name) const {
    for (const cards::Region& r : layoutFor(width() > 0 ? width() : 180).regions)
        if (r.name == name)
            return r.box.toAlignedRect();
    return std::nullopt;
}

bool IllustrationCard::tapAt(QPoint at) {
    const Layout& l = layoutFor(width() > 0 ? width() : 180);
    for (const cards::Region& r : l.regions) {
        if (r.box.contains(at)) {
            // Copied first, since the action may lead to a rebind that destroys the layout holding
            // it.
            const auto act = r.act;
            if (act)
                act();
            return true;
        }
    }
    return false;
}

void IllustrationCard::mousePressEvent(QMouseEvent* event) {
    // The grid under the tile sees the press too: it scrolls on a drag and opens on a tap.
    _pressedAt = event->position().toPoint();
    event->ignore();
}

void IllustrationCard::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    // Horizontal and vertical travel are added, so 3 across and 4 down count as 7. A longer move
    // is a scroll and must not trigger a region.
    const bool still = (at - _pressedAt).manhattanLength() < AppScrollBehavior::kDragThreshold;
    if (event->button() == Qt::LeftButton && still && tapAt(at)) {
        event->accept();
        return;
    }
    event->ignore();
}

void IllustrationCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The widget is declared opaque, so Qt does not clear it beforehand; this fill gives the
    // corners outside the rounded clip their colour.
    p.fillRect(rect(), controls::containerBackground());
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(rect()), cards::smallRadius, cards::smallRadius);
    p.setClipPath(tile);
    p.fillRect(rect(), cards::cardBackground());
    cards::paintSteps(p, layoutFor(width()).steps, *_pictures);
}

} // namespace kavri

#include "moc_illustration_card.cpp"
