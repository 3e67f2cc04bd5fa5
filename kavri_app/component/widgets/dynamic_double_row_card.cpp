/*
 * Shows one record as a compact tile and answers taps, long presses and likes on it. bind() stores
 * the record and drops the cached Layout; layoutFor() rebuilds it through Builder, which turns the
 * record into paint steps, named tap regions and places for child widgets. Painting, height
 * queries and hit tests read that same cached Layout, so what is drawn and what reacts stay in
 * step. The like control and the voice player are child widgets, placed by resizeEvent(), which
 * bind() also calls by hand. Presses start a timer that ends in either a long press or, on
 * release, a tap.
 */
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/card_paint.h"
#include "kavri_app/component/widgets/comment_audio.h"
#include "kavri_app/component/widgets/topic_widget.h"
#include "kavri_app/config/emoji_map_changes.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"
#include "kavri_app/models/dynamic_tipping.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

// textBlockHeight() and Builder::post() both break text with this font. If they used different
// ones, the block's height and its lines would no longer agree.
QFont textBlockFont() {
    QFont f = cards::roleFont(cards::TextRole::small);
    f.setBold(false);
    return f;
}

// The chip of a post's or story's first topic: "#name#" in red on the chip fill, or the topic's
// picture (square for a character's topic) and the name in bold; names shortened to 5.
QRectF appendPostTopicChip(std::vector<cards::Step>& steps, QPointF at, const TopicNameEntity& topic,
                           double maxWidth, cards::CardPictures* pictures) {
    const bool character = !ValueUtil::isEmptyString(topic.OCid);
    QString name = ValueUtil::shownText(topic.talkName);
    // Without a picture the chip is text alone, and the function returns here before the character
    // prefix is cut off the name.
    if (ValueUtil::isEmptyString(topic.Image)) {
        const QString chip = u"#"_s + ValueUtil::truncateString(name, 5) + u"#"_s;
        // The extra 12 leaves 6 on each side of the centred text; on a narrow tile the box stops
        // at maxWidth.
        const double cw = QFontMetricsF(cards::roleFont(cards::TextRole::small)).horizontalAdvance(chip) + 12;
        const QRectF box(at, QSizeF(std::min(cw, maxWidth), 20));
        cards::Step f{cards::Step::fill, box};
        f.ink = cards::Ink::chip;
        f.radius = 10;
        steps.push_back(f);
        cards::Step t{cards::Step::text, box, chip};
        t.role = cards::TextRole::small;
        t.ink = cards::Ink::red;
        t.align = Qt::AlignCenter;
        steps.push_back(t);
        return box;
    }
    // A character's topic keeps what follows the last underscore: "a_b_Name" becomes "Name".
    // Without an underscore lastIndexOf gives -1, so mid(0) keeps the whole name. This has to come
    // before the cut to 5, or the prefix would use up the five characters.
    if (character)
        name = name.mid(name.lastIndexOf(u'_') + 1);
    name = ValueUtil::truncateString(name, 5);
    QFont bold = cards::roleFont(cards::TextRole::small);
    bold.setBold(true);
    const QSize edge = character ? QSize(21, 21) : QSize(28, 21);
    const double tw = QFontMetricsF(bold).horizontalAdvance(name);
    // Picture, a gap of 4, the text and 6 at the right end: a name 40 wide beside a 28 wide
    // picture gives a chip 78 wide.
    const QRectF box(at, QSizeF(std::min(edge.width() + 4 + tw + 6, maxWidth), 21));
    cards::Step f{cards::Step::fill, box};
    f.ink = cards::Ink::chip;
    f.radius = cards::smallRadius;
    steps.push_back(f);
    cards::Step picture{cards::Step::picture, QRectF(at, QSizeF(edge)), ValueUtil::shownText(topic.Image)};
    picture.radius = cards::smallRadius;
    steps.push_back(picture);
    // The paint step holds just the URL, so the picture is requested separately, here with three
    // times its drawn width (84 for 28).
    pictures->request(picture.value, edge.width() * 3);
    cards::Step t{cards::Step::text, QRectF(at.x() + edge.width() + 4, at.y(), tw + 1, 21), name};
    t.font = bold;
    t.ink = cards::Ink::name;
    steps.push_back(t);
    return box;
}

} // namespace

// Starts from the shared values and then sets three fields by this tile's own defaults. An absent
// isMyself becomes "0", so the record counts as someone else's and the menu offers a report
// instead of edit and delete. A present value is kept as it is, whatever its text.
PostSheetValues doubleRowSheetValues(const DynamicListModel& p) {
    PostSheetValues v = PostSheetValues::of(p);
    // A record read without the key holds "null" here, which is neither own nor someone else's.
    v.isMyself = p.isMyself.value_or(u"0"_s);
    v.isTop = p.IsTop.value_or(u"0"_s);
    v.viewType = p.ViewType.value_or(QString());
    return v;
}

// Two branches cover "1" (own) and "0" (someone else's). With another value, such as the text
// "null", neither runs and the list comes back empty.
QList<cards::SheetEntry> doubleRowSheetEntries(const PostSheetValues& v, const DynamicDoubleRowOptions& o,
                                               QWidget* context) {
    QList<cards::SheetEntry> out;
    // Pin and delete are always offered on one's own tile, whether or not the page handles them.
    if (v.isMyself == u"1"_s) {
        if (v.kind == PostKind::post || v.kind == PostKind::artwork)
            out << post_sheet::edit(v);
        out << post_sheet::visibility(v, o.onViewType);
        out << post_sheet::pin(v, context, o.onTop);
        out << post_sheet::remove(v, context, o.onDelete);
    } else if (v.isMyself == u"0"_s) {
        // The callback is copied into the entry because the menu can outlast the options
        // reference; whether it is set is checked when the entry is chosen.
        if (o.isFeed && v.kind == PostKind::goods)
            out << cards::SheetEntry{u"对商品分享不感兴趣"_s, {}, {}, [on = o.onNotInterested] {
                                         if (on)
                                             on();
                                     }};
        out << post_sheet::report(v, false);
    }
    return out;
}

// The result of one layout pass, in tile coordinates. It depends on the record, the width and the
// known emoji, so a change to one of them calls for a new Layout.
struct DynamicDoubleRowCard::Layout {
    // The cache key for layoutFor(); -1 marks a Layout that has not been given a width yet.
    int width = -1;
    int height = 0;
    // Order matters: backgrounds are added before the text and glyphs that lie on them.
    std::vector<cards::Step> steps;
    // tapAt() searches these from the back, so a region added later wins where two overlap.
    std::vector<cards::Region> regions;
    // Stays an invalid rectangle when the tile has no like, and resizeEvent() then hides the
    // control.
    QRect like;
    QRectF copyText; // where a long press copies the post's text
    QRect voice;     // the voice tile's place, over its painted bar
    QString voiceClip;
    // False for a locked record: a tap outside the regions then does nothing.
    bool cardTap = false;
};

QStringList DynamicDoubleRowCard::shownTexts() const {
    return cards::shownTexts(layoutFor(width()).steps);
}

DynamicDoubleRowCard::DynamicDoubleRowCard(DynamicDoubleRowOptions options, QWidget* parent)
    : BoundRow<DynamicListModel>(parent), _options(std::move(options)),
      _pictures(new cards::CardPictures(this)), _like(new cards::LikeControl(this)) {
    // Qt no longer clears the background before painting, so paintEvent() must fill the whole
    // rectangle itself, the corners outside the rounded card included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    _like->setIconSize(16, cards::TextRole::tiny);
    // Hidden until resizeEvent() has a layout that gives it a place.
    _like->hide();
    // Its texts were broken with the custom emoji known then: laid out again with the new ones.
    connect(&EmojiMapChanges::instance(), &EmojiMapChanges::changed, this, [this] {
        _layout.reset();
        updateGeometry();
        update();
    });
}

// Defined after Layout, since deleting a held Layout needs the complete type.
DynamicDoubleRowCard::~DynamicDoubleRowCard() = default;

// Counts the wrapped lines of the whole text, 6 in from each side as post() draws them, and holds
// the height between 140 and 210. At a line spacing of 17, five lines (85) give 140, ten give 170
// and fifteen (255) give 210.
int DynamicDoubleRowCard::textBlockHeight(const QString& body, int width) {
    bool cut = false;
    const QFont f = textBlockFont();
    const int lines =
        int(cards::wrapInlineLines(body, ZorvConfig::localEmojiUrls(), f, width - 12, 0, &cut).size());
    const int h = int(std::ceil(lines * QFontMetricsF(f).lineSpacing()));
    return std::clamp(h, 140, 210);
}

// Tiles are reused, so what belongs to the previous record goes first: the pending long press, the
// pictures and the layout. The second argument is not used.
void DynamicDoubleRowCard::bind(const DynamicListModel& post, int) {
    cancelHold();
    _held = false;
    _post = post;
    // This comes before the layout is rebuilt, because Builder places the new record's picture
    // requests on the same object.
    _pictures->reset();
    _layout.reset();
    _like->setState(ValueUtil::shownText(post.up_on) == u"on"_s, post.UpNum);
    // The handler keeps a guarded pointer instead of this, as a like may still be running when the
    // tile is destroyed.
    QPointer<DynamicDoubleRowCard> self(this);
    _like->setHandler([self](bool) { return likeFromTile(self); });
    updateGeometry();
    // Qt sends no resize event when the width stays the same, so the like control and the voice
    // player would keep the places of the former record. A tile without a width waits for its
    // first real resize.
    if (width() > 0)
        resizeEvent(nullptr);
    update();
}

// A coroutine that may be suspended while the tile goes away, so it takes the guarded pointer by
// value and tests it again after the wait. It yields true only when the like succeeded and the
// tile still exists.
QCoro::Task<bool> DynamicDoubleRowCard::likeFromTile(QPointer<DynamicDoubleRowCard> self) {
    if (!self)
        co_return false;
    // A local copy lives in the coroutine's own frame, so the address passed to likeByKind() stays
    // valid during the wait even if the tile is deleted.
    DynamicListModel copy = self->_post;
    const PostKind kind = postKindOf(copy);
    DynamicCardOptions options;
    options.onLike = self->_options.onLike;
    options.onLikeItem = self->_options.onLikeItem;
    // Without a like callback an ordinary post or artwork neither sends nor moves.
    if ((kind == PostKind::post || kind == PostKind::artwork || kind == PostKind::contestEntry ||
         kind == PostKind::unset) &&
        !options.onLike)
        co_return false;
    const bool ok = co_await DynamicCard::likeByKind(&copy, options);
    if (!ok || !self)
        co_return false;
    // Flips the stored state: "on" becomes empty, and another value becomes "on". The cached
    // layout can stay, because no paint step depends on it.
    self->_post.up_on = ValueUtil::shownText(self->_post.up_on) == u"on"_s ? QString() : u"on"_s;
    co_return true;
}

int DynamicDoubleRowCard::heightForWidth(int width) const {
    return layoutFor(width).height;
}

// Before the tile has a width, 180 is assumed, the same fallback that tapAt(), longPressAt() and
// regionRect() use.
QSize DynamicDoubleRowCard::sizeHint() const {
    const int w = width() > 0 ? width() : 180;
    return {w, layoutFor(w).height};
}

// The event is left unread on purpose of the call in bind(), which passes nullptr; code added here
// must not use it.
void DynamicDoubleRowCard::resizeEvent(QResizeEvent*) {
    if (width() <= 0)
        return;
    const Layout& l = layoutFor(width());
    _like->setVisible(l.like.isValid());
    if (l.like.isValid())
        _like->setGeometry(l.like);
    if (l.voice.isValid() && !l.voiceClip.isEmpty()) {
        // The comments' tile in the bar's size: it plays the first entry's clip, one clip at a time.
        if (!_voice) {
            // Created at the first record with a clip and then kept, owned by the tile as its
            // parent. The size matches the 114 by 32 bar in Builder::post(), so the two have to
            // change together.
            _voice = new CommentAudio({}, 32, 114, 16, 18, this);
            _voice->setObjectName(u"postVoice"_s);
        }
        _voice->setAudioUrl(l.voiceClip);
        _voice->setGeometry(l.voice);
        _voice->show();
    } else if (_voice) {
        // The player is kept for a later record, but its URL is emptied so that the earlier
        // record's clip does not stay on it.
        _voice->setAudioUrl(QString());
        _voice->hide();
    }
}

// Lays one record out at one tile width, top to bottom: the body of the record's kind, then
// (but for goods, which end in their own row) the topic chip and the author row.
struct DynamicDoubleRowCard::Builder {
    Builder(const DynamicDoubleRowCard& tile, Layout& layout, int width);

    void goods();
    void character();
    void story();
    void cover(); // an artwork's, entry's or chapter's
    void locked();
    void post(); // a post, or a kind without a body of its own
    void topicChip();
    void authorRow();

    void addText(QRectF box, QString t, cards::TextRole role, cards::Ink ink,
                 int align = Qt::AlignLeft | Qt::AlignVCenter);
    void addPicture(QRectF box, const QString& url, qreal radius, bool blur = false);
    void addFill(QRectF box, cards::Ink ink, qreal radius);
    void addGlyph(QRectF box, LineIcon g, cards::Ink ink);
    void lines(const QString& t, cards::TextRole role, cards::Ink ink, int maxLines);
    void unlockButton(QRectF over, bool centred);

    // These references point into the tile and the Layout being filled, so a Builder must not
    // outlive the layoutFor() call that made it.
    Layout& l;
    const DynamicListModel& p;
    const PostKind kind;
    const bool isLocked;
    // Held at 60 or more for a very narrow tile, while Layout::width keeps the real width for the
    // cache check.
    const double w;
    const double pad = 6;
    // The running top edge: each body and row starts here and moves it past what it added. Its
    // final value, rounded up, is the tile's height.
    double y = 0;
    cards::CardPictures* const pictures;
    // Region callbacks copy this pointer. They run long after the Builder is gone, and it tells
    // them whether the tile still exists.
    const QPointer<const DynamicDoubleRowCard> self;
    // Must be declared before the next two members, which are computed from it; members are
    // initialised in order of declaration.
    const QList<VpicEntity> mediaList;
    const QString first;
    const QString countText;
};

DynamicDoubleRowCard::Builder::Builder(const DynamicDoubleRowCard& tile, Layout& layout, int width)
    : l(layout), p(tile._post), kind(postKindOf(tile._post)), isLocked(cards::isLocked(tile._post.Tippings)),
      w(std::max(60, width)), pictures(tile._pictures), self(&tile),
      mediaList(tile._post.vpic.value_or(QList<VpicEntity>())),
      first(mediaList.isEmpty() ? QString() : ValueUtil::shownText(mediaList.first().vpic)),
      countText(QString::number(mediaList.size()) + u"P"_s) {}

void DynamicDoubleRowCard::Builder::addText(QRectF box, QString t, cards::TextRole role, cards::Ink ink,
                                            int align) {
    cards::Step s{cards::Step::text, box, std::move(t)};
    s.role = role;
    s.ink = ink;
    s.align = align;
    l.steps.push_back(std::move(s));
}

// Adds the paint step and requests the picture in one go. Avatars do not go through here, since
// they need the circle flag and are requested without the 512.
void DynamicDoubleRowCard::Builder::addPicture(QRectF box, const QString& url, qreal radius, bool blur) {
    cards::Step s{cards::Step::picture, box, url};
    s.radius = radius;
    s.blur = blur;
    l.steps.push_back(std::move(s));
    pictures->request(url, 512);
}

void DynamicDoubleRowCard::Builder::addFill(QRectF box, cards::Ink ink, qreal radius) {
    cards::Step f{cards::Step::fill, box};
    f.ink = ink;
    f.radius = radius;
    l.steps.push_back(f);
}

void DynamicDoubleRowCard::Builder::addGlyph(QRectF box, LineIcon g, cards::Ink ink) {
    cards::Step s{cards::Step::mark, box};
    s.glyph = g;
    s.ink = ink;
    l.steps.push_back(s);
}

// Wraps to the padded width and moves y by one line height for each resulting line, so the block
// takes just the room its text needs.
void DynamicDoubleRowCard::Builder::lines(const QString& t, cards::TextRole role, cards::Ink ink,
                                          int maxLines) {
    bool cut = false;
    const QFont f = cards::roleFont(role);
    const double lh = QFontMetricsF(f).lineSpacing();
    for (const cards::InlineLine& line :
         cards::wrapInlineLines(t, ZorvConfig::localEmojiUrls(), f, w - 2 * pad, maxLines, &cut)) {
        cards::addInlineLine(l.steps, pictures, line, QRectF(pad, y, w - 2 * pad, lh), role, ink);
        y += lh;
    }
}

// Call this only for a locked record: it takes the first entry of Tippings without checking that
// there is one.
void DynamicDoubleRowCard::Builder::unlockButton(QRectF over, bool centred) {
    const DynamicTipping tip = p.Tippings->first();
    const QString label = cards::tippingText(ValueUtil::shownText(tip.Cate), tip.Price);
    // Built with the layout, time tag included, so taps on the button open the same route until
    // the next layout.
    const QString route = cards::unlockRoute(ValueUtil::shownOr(tip.TipId, u"0"_s),
                                             ValueUtil::shownText(p.MemberId), currentTimeTag());
    // 12 on each side of the label, but at least 12 narrower than the box in total: a label 60
    // wide gives a button of 84.
    const double bw =
        std::min(over.width() - 12,
                 QFontMetricsF(cards::roleFont(cards::TextRole::counter)).horizontalAdvance(label) + 24);
    // The button is 30 high, so centring starts it 15 above the middle. Otherwise 14 stay free
    // below: in a square of 180 it runs from 136 to 166.
    const QRectF button(over.center().x() - bw / 2, centred ? over.center().y() - 15 : over.bottom() - 44, bw,
                        30);
    cards::Step b{cards::Step::button, button, label};
    b.ink = cards::Ink::green;
    l.steps.push_back(b);
    l.regions.push_back({u"unlock"_s, button, [self = self, route] {
                             if (self)
                                 navigation().toNamed(route);
                         }});
}

void DynamicDoubleRowCard::Builder::goods() {
    const QRectF cover(0, 0, w, w * 0.75);
    addPicture(cover, ValueUtil::shownText(p.coverUrl), cards::smallRadius);
    // A record without a stock value is treated as "0" and gets the sold-out label too.
    if (ValueUtil::shownOr(p.Stock, u"0"_s) == u"0"_s) {
        cards::Step sold{cards::Step::colourLabel, QRectF(w - 52, 0, 52, 20), u"已售罄"_s};
        sold.fg = Qt::white;
        sold.bg = QColor(0, 0, 0, 138);
        sold.border = sold.bg;
        l.steps.push_back(sold);
    }
    y = cover.bottom() + 6;
    addText(QRectF(pad, y, w - 2 * pad, 20),
            emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::name)),
                              cards::roleFont(cards::TextRole::name), ValueUtil::shownText(p.Name_cn),
                              Qt::ElideRight, w - 2 * pad),
            cards::TextRole::name, cards::Ink::name);
    y += 22;
    double lx = pad;
    // Captures lx by reference, so each call puts its label to the right of the one before: a text
    // 40 wide makes a label of 50 and moves the next one by 54.
    auto label = [&](const QString& t, QColor fg, QColor bg, QColor border) {
        const double lw = QFontMetricsF(cards::roleFont(cards::TextRole::badge)).horizontalAdvance(t) + 10;
        cards::Step s{cards::Step::colourLabel, QRectF(lx, y, lw, 18), t};
        s.fg = fg;
        s.bg = bg;
        s.border = border;
        l.steps.push_back(s);
        lx += lw + 4;
    };
    // Consignment takes precedence: such goods get this label in place of the custom or ready-made
    // one.
    if (ValueUtil::shownText(p.IsConsignment) == u"1"_s) {
        label(u"精选寄售"_s, Qt::white, QColor(QRgb(0xFFFF8324)), QColor(QRgb(0xFFFFDD00)));
    } else {
        const bool custom = ValueUtil::shownText(p.shopModel) == u"定制"_s;
        const QColor c = custom ? cards::accentRed : QColor(QRgb(0xFF16A2FF));
        label(custom ? u"定制"_s : u"成品"_s, Qt::white, c, c);
    }
    // Virtual goods take text, fill and border colours from the record, with the text colour as
    // border when none is given. Other goods have white text, and one colour serves as both fill
    // and border.
    if (ValueUtil::shownText(p.shopCatetype) == u"虚拟商品"_s) {
        const QColor fg = cards::hexColor(p.TagsColor, u"5CE485"_s);
        label(ValueUtil::shownOr(p.shopCate, u"其他创作"_s), fg, cards::hexColor(p.TagsBgColor, u"EBFFF1"_s),
              ValueUtil::isEmptyString(p.TagsBorderColor) ? fg
                                                          : cards::hexColor(p.TagsBorderColor, u"5CE485"_s));
    } else {
        const QColor bg = cards::hexColor(p.TagsBgColor, u"00CAE5"_s);
        label(ValueUtil::shownOr(p.shopCate, u"其他"_s), Qt::white, bg, bg);
    }
    y += 24;
    double px = pad;
    // The parts differ in size but share a bottom edge, so they read as one price. Each box is 1
    // wider than its measured text, while px moves by the text's width alone.
    auto part = [&](const QString& t, cards::TextRole role) {
        const double tw = QFontMetricsF(cards::roleFont(role)).horizontalAdvance(t);
        addText(QRectF(px, y, tw + 1, 24), t, role, cards::Ink::price, Qt::AlignLeft | Qt::AlignBottom);
        px += tw;
    };
    // A price of 12.50 is drawn as the sign, "12" and ".50" in three sizes. Without a usable price
    // nothing is drawn, yet y still moves on, so the row keeps its height.
    if (const std::optional<Money> price = money::shownSplit(p.PriceLeft, p.PriceRight)) {
        part(u"￥"_s, cards::TextRole::price);
        part(price->yuanPart(), cards::TextRole::priceLarge);
        part(u"."_s + price->fenPart(), cards::TextRole::priceMedium);
    }
    y += 28;
    cards::Step avatar{cards::Step::picture, QRectF(pad, y + 3, 18, 18),
                       ValueUtil::shownText(p.SourceMemberAvatar)};
    avatar.circle = true;
    l.steps.push_back(avatar);
    pictures->request(avatar.value);
    addText(QRectF(pad + 24, y, w - 2 * pad - 24 - 56, 24), ValueUtil::shownText(p.SourceMemberName),
            cards::TextRole::small, cards::Ink::time);
    // The name's box leaves 56 free at the right for this 52 wide control, which keeps a gap of 4.
    // At a width of 180 the name ends at 118 and the like starts at 122.
    l.like = QRect(int(w - pad - 52), int(y), 52, 24);
    y += 30;
}

void DynamicDoubleRowCard::Builder::character() {
    y = pad;
    const QRectF panel(pad, y, w - 2 * pad, 68);
    addFill(panel, cards::Ink::panel, cards::smallRadius);
    addPicture(QRectF(pad + 8, y + 8, 52, 52), ValueUtil::shownText(p.coverUrl), cards::avatarPanelRadius);
    // 8 to the picture, 52 for the picture and 8 after it.
    const double tx = pad + 68;
    addText(QRectF(tx, y + 6, w - tx - pad, 18),
            emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::name)),
                              cards::roleFont(cards::TextRole::name), ValueUtil::shownText(p.Name_cn),
                              Qt::ElideRight, w - tx - pad),
            cards::TextRole::name, cards::Ink::name);
    // A character reuses fields of goods: shopModel holds the age here and shopCatetype the
    // species, while goods() compares the same fields with shop terms.
    addText(QRectF(tx, y + 26, w - tx - pad, 16), u"年龄："_s + ValueUtil::shownText(p.shopModel),
            cards::TextRole::small, cards::Ink::time);
    addText(QRectF(tx, y + 44, w - tx - pad, 16), u"种族："_s + ValueUtil::shownText(p.shopCatetype),
            cards::TextRole::small, cards::Ink::time);
    y += 76;
}

void DynamicDoubleRowCard::Builder::story() {
    y = pad;
    addText(QRectF(pad, y, w - 2 * pad, 22),
            emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::name)),
                              cards::roleFont(cards::TextRole::name),
                              ValueUtil::shownOr(p.Name_cn, u"无题"_s), Qt::ElideRight, w - 2 * pad),
            cards::TextRole::name, cards::Ink::name);
    y += 24;
    lines(ValueUtil::shownText(p.BriefDescription_cn), cards::TextRole::counter, cards::Ink::body, 2);
}

void DynamicDoubleRowCard::Builder::cover() {
    const bool comic = kind == PostKind::comic;
    // A comic's cover is 4:3, so 180 wide gives 135 high; the others are square.
    const QRectF box(0, 0, w, comic ? w * 0.75 : w);
    // An artwork shows its first media picture, the other kinds their cover URL. Under a lock the
    // picture is blurred and the unlock button lies on top.
    addPicture(box, kind == PostKind::artwork ? first : ValueUtil::shownText(p.coverUrl), cards::smallRadius,
               isLocked);
    if (isLocked)
        unlockButton(box, true);
    if (kind == PostKind::artwork)
        l.steps.push_back(cards::Step{cards::Step::count, box, countText});
    y = box.bottom() + 6;
    addText(QRectF(pad, y, w - 2 * pad, 20),
            emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::name)),
                              cards::roleFont(cards::TextRole::name),
                              ValueUtil::shownOr(p.Name_cn, u"无题"_s), Qt::ElideRight, w - 2 * pad),
            cards::TextRole::name, cards::Ink::name);
    y += 22;
    // A comic passes 0 as the line limit, the value textBlockHeight() also uses to count a whole
    // text; the others stop at two lines.
    lines(ValueUtil::shownText(p.BriefDescription_cn), cards::TextRole::counter, cards::Ink::time,
          comic ? 0 : 2);
}

// Replaces the body of a locked post: its media is neither drawn nor requested, and a glyph on a
// plain square tells a video from other content.
void DynamicDoubleRowCard::Builder::locked() {
    const QRectF square(0, 0, w, w);
    addFill(square, cards::Ink::panel, cards::smallRadius);
    addGlyph(QRectF(w / 2 - 34, 24, 68, 50),
             ValueUtil::shownText(p.isVideo) == u"1"_s ? LineIcon::play : LineIcon::lockImage,
             cards::Ink::counter);
    unlockButton(square, false);
    y = w + 6;
}

void DynamicDoubleRowCard::Builder::post() {
    // Text is shown for the post kind alone; the other kinds that end up here leave their
    // description out. When this is true the description holds a value, which the dereferences
    // below rely on.
    const bool withText = kind == PostKind::post && !ValueUtil::isEmptyString(p.BriefDescription_cn);
    if (mediaList.isEmpty()) {
        // With neither media nor text the body is just the top padding, and the chip and author
        // row follow directly.
        if (!withText) {
            y = pad;
            return;
        }
        const int h = textBlockHeight(*p.BriefDescription_cn, int(w));
        const QRectF block(0, 0, w, h);
        l.copyText = block;
        addFill(block, cards::Ink::panel, cards::smallRadius);
        bool cut = false;
        const QFont font = textBlockFont();
        const std::vector<cards::InlineLine> ls = cards::wrapInlineLines(
            *p.BriefDescription_cn, ZorvConfig::localEmojiUrls(), font, w - 12, 10, &cut);
        const double lh = QFontMetricsF(font).lineSpacing();
        const double shown = double(ls.size()) * lh;
        // Text shorter than the smallest block is centred both ways: three lines of 17 make 51, so
        // in a block of 140 they start at 44.5. Longer text starts at the top and is left-aligned.
        double ty = shown < 140 ? (h - shown) / 2 : 0;
        for (const cards::InlineLine& line : ls) {
            cards::addInlineLine(l.steps, pictures, line, QRectF(6, ty, w - 12, lh), cards::TextRole::small,
                                 cards::Ink::body,
                                 (shown < 140 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
            ty += lh;
            // Leaves out lines that would start below the block: at 24 a line and a block of 210,
            // the tenth would start at 216.
            if (ty > h)
                break;
        }
        y = h + 6;
        return;
    }
    const QRectF box(0, 0, w, w);
    if (ValueUtil::shownText(p.isVideo) == u"2"_s) {
        const QString uri = ValueUtil::shownText(mediaList.first().uri);
        // A first entry equal to the clip's own address is not an image, so a plain fill takes the
        // picture's place.
        if (first.isEmpty() || first == uri)
            addFill(box, cards::Ink::voice, cards::smallRadius);
        else
            addPicture(box, first, cards::smallRadius);
        const QRectF bar(box.center().x() - 57, box.center().y() - 16, 114, 32);
        addFill(bar, cards::Ink::voice, 16);
        addGlyph(QRectF(bar.left() + 18, bar.top() + 8, 16, 16), LineIcon::play, cards::Ink::white);
        addGlyph(QRectF(bar.left() + 40, bar.top() + 8, 50, 16), LineIcon::wave, cards::Ink::white);
        // Without a clip address the bar is still painted, but it gets neither a player nor a tap
        // region.
        if (!uri.isEmpty()) {
            l.voice = bar.toAlignedRect();
            l.voiceClip = imageUrl(uri);
            // The player is looked up at tap time because resizeEvent() may create it after this
            // layout is built.
            l.regions.push_back({u"voice"_s, bar, [self = self] {
                                     if (self && self->_voice)
                                         self->_voice->tap();
                                 }});
        }
    } else {
        addPicture(box, first, cards::smallRadius);
        if (ValueUtil::shownText(p.isVideo) == u"1"_s)
            addGlyph(QRectF(box.center().x() - 21, box.center().y() - 21, 42, 42), LineIcon::play,
                     cards::Ink::white);
        else
            l.steps.push_back(cards::Step{cards::Step::count, box, countText});
    }
    y = box.bottom() + 6;
    if (withText) {
        const double top = y;
        lines(*p.BriefDescription_cn, cards::TextRole::counter, cards::Ink::body, 2);
        // Covers just the text lines, so a long press on the picture above still opens the menu.
        l.copyText = QRectF(0, top, w, y - top);
    }
}

// The chip of the first topic: artworks and activity entries show the topic chip widget's form
// (also under a lock); posts and stories their own shorter one.
void DynamicDoubleRowCard::Builder::topicChip() {
    const QList<TopicNameEntity> talks = p.talks.value_or(QList<TopicNameEntity>());
    const bool photoChip = kind == PostKind::artwork || kind == PostKind::contestEntry;
    // A lock hides the chip of a post or story, but not that of an artwork or contest entry.
    // Characters and comics have none.
    const bool postChip = kind != PostKind::character && kind != PostKind::comic && !photoChip && !isLocked;
    if (talks.isEmpty() || (!photoChip && !postChip))
        return;
    y += 4;
    const TopicNameEntity& topic = talks.first();
    QRectF box;
    if (photoChip) {
        const TopicChipSpec chip{topic.talkName.value_or(QString()), ValueUtil::shownText(topic.id),
                                 ValueUtil::shownText(topic.Image)};
        box = QRectF(QPointF(pad, y), appendTopicChip(l.steps, QPointF(pad, y), chip, pictures));
    } else {
        box = appendPostTopicChip(l.steps, QPointF(pad, y), topic, w - 2 * pad, pictures);
    }
    // The id is copied into the callback, since the record may be replaced later; the time tag is
    // taken at the moment of the tap.
    l.regions.push_back({u"topic"_s, box, [self = self, id = ValueUtil::shownText(topic.id)] {
                             if (self)
                                 navigation().toNamed(routeText(
                                     u"/topic/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
                         }});
    y += box.height() + 4;
}

void DynamicDoubleRowCard::Builder::authorRow() {
    y += 2;
    cards::Step avatar{cards::Step::picture, QRectF(pad, y + 4, 16, 16), ValueUtil::shownText(p.mbr_pic)};
    avatar.circle = true;
    l.steps.push_back(avatar);
    pictures->request(avatar.value);
    // The VIP ink needs both the colour value and the active state; one alone leaves the normal
    // name colour.
    const bool vip = ValueUtil::shownText(p.mbr_VIPSkinColor) == u"FF5555"_s &&
                     ValueUtil::shownText(p.mbr_VIPState) == u"1"_s;
    // A character's tile has no like.
    const bool character = kind == PostKind::character;
    // Leaves room for the avatar and, except for characters, the like: a width of 180 gives 90, or
    // 146 for a character.
    const double nameWidth = w - 2 * pad - 22 - (character ? 0 : 56);
    addText(QRectF(pad + 22, y, nameWidth, 24),
            emoji::elidedText(QFontMetricsF(cards::roleFont(cards::TextRole::small)),
                              cards::roleFont(cards::TextRole::small), ValueUtil::shownText(p.mbr_FirstName),
                              Qt::ElideRight, nameWidth),
            cards::TextRole::small, vip ? cards::Ink::vip : cards::Ink::name);
    // Covers the avatar and the name together and ends 4 before the like control.
    l.regions.push_back(
        {u"author"_s, QRectF(pad, y, nameWidth + 22, 24), [self = self, id = ValueUtil::shownText(p.mbr_id)] {
             if (self)
                 navigation().toNamed(
                     routeText(u"/painter/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
         }});
    if (!character)
        l.like = QRect(int(w - pad - 52), int(y), 52, 24);
    y += 30;
}

// Const, yet it fills the cache and requests pictures. One width is remembered, so asking for
// another replaces the Layout, and a reference returned earlier is then dangling; do not hold one
// across calls that may lay out again or bind.
const DynamicDoubleRowCard::Layout& DynamicDoubleRowCard::layoutFor(int width) const {
    if (_layout && _layout->width == width)
        return *_layout;
    auto l = std::make_unique<Layout>();
    l->width = width;
    Builder b(*this, *l, width);
    switch (b.kind) {
    case PostKind::goods:
        b.goods();
        break;
    case PostKind::character:
        b.character();
        break;
    case PostKind::story:
        b.story();
        break;
    case PostKind::artwork:
    case PostKind::contestEntry:
    case PostKind::comic:
        b.cover();
        break;
    // These kinds swap their whole body for the locked one, whereas cover() deals with a lock
    // inside its own drawing.
    case PostKind::post:
    case PostKind::unset:
    case PostKind::other:
        if (b.isLocked)
            b.locked();
        else
            b.post();
        break;
    }
    if (b.kind != PostKind::goods) {
        b.topicChip();
        b.authorRow();
    }
    l->height = int(std::ceil(b.y));
    // With a lock, just the regions react, such as the unlock button and the author.
    l->cardTap = !b.isLocked;
    _layout = std::move(l);
    return *_layout;
}

// Gives the first region of that name, or nothing when the record has none, such as "topic" for a
// post without topics.
std::optional<QRect> DynamicDoubleRowCard::regionRect(const QString& name) const {
    for (const cards::Region& r : layoutFor(width() > 0 ? width() : 180).regions)
        if (r.name == name)
            return r.box.toAlignedRect();
    return std::nullopt;
}

void DynamicDoubleRowCard::tapAt(QPoint at) {
    const Layout& l = layoutFor(width() > 0 ? width() : 180);
    // From last to first, so the region added later gets the tap where two overlap.
    for (auto it = l.regions.rbegin(); it != l.regions.rend(); ++it) {
        if (it->box.contains(at)) {
            // Copied out first: the action may navigate or rebind the tile, which would destroy
            // the Layout that holds it. For the same reason nothing of the layout is touched after
            // the call.
            const auto act = it->act;
            if (act)
                act();
            return;
        }
    }
    if (!l.cardTap)
        return;
    const auto target =
        DynamicCard::wholeCardTarget(_post, _options.origin, cards::signedInUid(), currentTimeTag());
    if (!target)
        return;
    // This page is opened through a coroutine, which a plain event handler cannot await, so it is
    // spawned.
    if (target->route == u"/oc/detail"_s)
        spawn(InterceptPage::toOCDetail(target->arguments.value(u"id"_s).toString(),
                                        target->arguments.value(u"timeTag"_s).toString()));
    else
        navigation().toNamed(target->route, target->arguments);
}

// The callback goes along with the menu only; when the text is copied or long presses are off it
// is dropped uncalled. Copying works even with enableLongPress off.
void DynamicDoubleRowCard::longPressAt(QPoint at, std::function<void(cards::ActionSheet*)> shown) {
    const Layout& l = layoutFor(width() > 0 ? width() : 180);
    // Copying the text comes before the menu.
    if (l.copyText.contains(at) && !ValueUtil::isEmptyString(_post.BriefDescription_cn)) {
        UtilsHelper::doCopy(*_post.BriefDescription_cn);
        return;
    }
    if (!_options.enableLongPress)
        return;
    cards::showActionSheet(this, doubleRowSheetEntries(doubleRowSheetValues(_post), _options, this),
                           std::move(shown));
}

// An id of 0 means no timer is pending, so calling this again does nothing.
void DynamicDoubleRowCard::cancelHold() {
    if (_holdTimer)
        scheduler().cancel(_holdTimer);
    _holdTimer = 0;
}

void DynamicDoubleRowCard::mousePressEvent(QMouseEvent* event) {
    // The list under the tile sees the press too, so a drag that starts here still scrolls.
    cancelHold();
    _held = false;
    _pressedAt = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const QPoint at = _pressedAt;
        _holdTimer = scheduler().singleShot(kLongPressMs, this, [this, at] {
            // The timer has fired, so its id is cleared and cancelHold() will not cancel it later.
            // _held then keeps the release that follows from counting as a tap as well.
            _holdTimer = 0;
            _held = true;
            longPressAt(at);
        });
    }
    event->ignore();
}

void DynamicDoubleRowCard::mouseMoveEvent(QMouseEvent* event) {
    // Small movements below the threshold keep the long press alive; from the threshold on the
    // gesture is a drag.
    if ((event->position().toPoint() - _pressedAt).manhattanLength() >= AppScrollBehavior::kDragThreshold)
        cancelHold();
    event->ignore();
}

void DynamicDoubleRowCard::mouseReleaseEvent(QMouseEvent* event) {
    cancelHold();
    const QPoint at = event->position().toPoint();
    const bool still = (at - _pressedAt).manhattanLength() < AppScrollBehavior::kDragThreshold;
    // A tap needs the left button, a release close to the press and no long press in between.
    if (event->button() == Qt::LeftButton && still && !_held)
        tapAt(at);
    _held = false;
    event->accept();
}

void DynamicDoubleRowCard::contextMenuEvent(QContextMenuEvent* event) {
    // A press may have started the hold timer already; without this the menu could open a second
    // time.
    cancelHold();
    longPressAt(event->pos());
    event->accept();
}

void DynamicDoubleRowCard::hideEvent(QHideEvent*) {
    // A recycled tile must not open a menu for the record it showed before.
    cancelHold();
}

void DynamicDoubleRowCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Fills the corners that the rounded card leaves open, which the opaque paint attribute
    // requires.
    p.fillRect(rect(), controls::containerBackground());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cards::cardBackground());
    p.drawRoundedRect(QRectF(rect()), cards::smallRadius, cards::smallRadius);
    cards::paintSteps(p, layoutFor(width()).steps, *_pictures);
}

} // namespace kavri

#include "moc_dynamic_double_row_card.cpp"
