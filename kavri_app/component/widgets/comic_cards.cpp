/*
 * Turns comic records into painted cards: for a given width each layOut writes the drawing steps,
 * the height and the tap actions into a CardLayout, moving a running y down from the cover. The
 * actions hold copies of what they need from the record, and read the time tag and the signed-in
 * user only when tapped. The chapter card also places a like control, which rebound fills from the
 * record, and the collection cell wraps a series card and passes binding and sizes on to it.
 */
#include "kavri_app/component/widgets/comic_cards.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

ComicDynamicCard::CommentOpener& commentOpener() {
    using namespace cards;
    // One opener shared by all chapter cards, empty until set.
    static ComicDynamicCard::CommentOpener opener;
    return opener;
}

} // namespace

// ---- series

ComicAnthologyCard::ComicAnthologyCard(QWidget* parent) : cards::PaintedRow<MangaCollectionModel>(parent) {}

QString ComicAnthologyCard::route(const MangaCollectionModel& m, const QString& timeTag) {
    using namespace cards;
    // The time tag is passed in, so the route depends on the arguments alone.
    return routeText(u"/comic/detail"_s, {{u"id"_s, ValueUtil::shownText(m.GId)}, {u"timeTag"_s, timeTag}});
}

void ComicAnthologyCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const MangaCollectionModel& m = record();
    StepWriter w{l.steps, pictures()};
    l.radius = smallRadius;
    // The cover is taller than wide: a width of 160 gives 200, and the rows below bring the card
    // to 274.
    const double cover = std::round(width / 0.8);
    w.picture(QRectF(0, 0, width, cover), ValueUtil::shownText(m.Image), smallRadius, 512);
    // The lower corners of the cover stay square where the texts follow.
    double y = cover + 6;
    const double inner = width - 16;
    const QFont nameFont = pixelFont(14, true);
    w.text(QRectF(8, y, inner, 20),
           emoji::elidedText(QFontMetricsF(nameFont), nameFont, ValueUtil::shownText(m.Name), Qt::ElideRight,
                             inner),
           nameFont, nameText());
    y += 22;
    const QFont small = pixelFont(12);
    // A record without categories gives an empty line that still takes its 20 pixels, so cards of
    // one width keep one height.
    const QString cates = m.Cate ? m.Cate->join(u'/') : QString();
    w.text(QRectF(8, y, inner, 18),
           emoji::elidedText(QFontMetricsF(small), small, cates, Qt::ElideRight, inner), small, timeText());
    y += 20;
    w.text(QRectF(8, y, inner, 18), u"已更新"_s + ValueUtil::shownOr(m.EPTotal, u"0"_s) + u"话"_s, small,
           bodyText());
    y += 26;
    l.height = int(y);
    // m is captured by value, as the reference to the record may not outlast this layout.
    l.tap = [m] { navigation().toNamed(route(m, currentTimeTag())); };
}

// ---- chapter

ComicDynamicCard::ComicDynamicCard(ComicDynamicCardOptions options, QWidget* parent)
    : cards::PaintedRow<MangaHomeRecentlyModel>(parent), _options(std::move(options)) {
    // Has to come first: rebound and layOut both use likeControl() without a check.
    ensureLike();
}

void ComicDynamicCard::setCommentOpener(CommentOpener opener) {
    using namespace cards;
    // Takes effect at the next tap on any card's comments, also for cards already laid out; an
    // empty opener brings the default sheet back.
    commentOpener() = std::move(opener);
}

void ComicDynamicCard::rebound() {
    using namespace cards;
    const MangaHomeRecentlyModel& m = record();
    bool numeric = false;
    // Text that is not a plain whole number leaves numeric false, and the count is then shown as
    // 0.
    const qint64 count = ValueUtil::shownText(m.UpNum).toLongLong(&numeric);
    likeControl()->setState(ValueUtil::shownText(m.IsLiked) == u"1"_s, numeric ? count : 0);
    likeControl()->setRecordHandler(_options.onLike, ValueUtil::shownText(m.id));
}

void ComicDynamicCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const MangaHomeRecentlyModel& m = record();
    StepWriter w{l.steps, pictures()};
    l.radius = smallRadius;
    // Keeps a 343 to 257 shape: at width 343 the cover is 257 high, the counters start at y 330
    // and the card ends at 366.
    const double cover = std::round(width * 257.0 / 343.0);
    w.picture(QRectF(0, 0, width, cover), ValueUtil::shownText(m.Image), smallRadius, 512);
    double y = cover + 9;
    const QFont nameFont = pixelFont(14, true);
    const double inner = width - 16;
    w.text(QRectF(8, y, inner, 20),
           emoji::elidedText(QFontMetricsF(nameFont), nameFont, ValueUtil::shownText(m.GroupName),
                             Qt::ElideRight, inner),
           nameFont, nameText());
    y += 20 + 6;
    const QFont small = pixelFont(12);
    const QString chapter =
        u"第"_s + ValueUtil::shownText(m.ChapterNo) + u"话 "_s + ValueUtil::shownText(m.Name);
    w.text(QRectF(8, y, inner, 18),
           emoji::elidedText(QFontMetricsF(small), small, chapter, Qt::ElideRight, inner), small, bodyText());
    y += 18 + 20;

    // Counters: views, comments, like, spread between 27 of inner space at either side.
    const QRectF row(27, y, width - 54, 24);
    const QFont countFont = pixelFont(14);
    const QFontMetricsF cfm(countFont);
    const QString views = ValueUtil::shownOr(m.ViewNum, u"0"_s);
    const QString reviews = ValueUtil::shownOr(m.ReviewNum, u"0"_s);
    // A 24 pixel icon cell, a gap of 4 and the number.
    const double viewWidth = 24 + 4 + cfm.horizontalAdvance(views);
    const double reviewWidth = 24 + 4 + cfm.horizontalAdvance(reviews);
    const double likeWidth = likeControl()->sizeHint().width();
    // Half of what is left goes between each pair. At width 343 the row is 289 wide, so counters
    // of 60, 60 and 49 get gaps of 60; on a narrow card the gap stops shrinking at 8.
    const double gap = std::max(8.0, (row.width() - viewWidth - reviewWidth - likeWidth) / 2);
    double x = row.left();
    // The 18 by 12 eye is centred in its 24 pixel cell.
    Step eye{Step::mark, QRectF(x + 3, y + 6, 18, 12)};
    eye.glyph = LineIcon::cardEye;
    eye.ink = Ink::counter;
    l.steps.push_back(eye);
    // The box starts past the icon and gap, with one spare pixel beyond the measured text.
    w.text(QRectF(x + 28, y, viewWidth - 28 + 1, 24), views, countFont, counterText());
    x += viewWidth + gap;
    Step bubble{Step::mark, QRectF(x + 3, y + 3, 18, 20)};
    bubble.glyph = LineIcon::cardComment;
    bubble.ink = Ink::counter;
    l.steps.push_back(bubble);
    w.text(QRectF(x + 28, y, reviewWidth - 28 + 1, 24), reviews, countFont, counterText());
    l.regions.push_back({u"comments"_s, QRectF(x, y, reviewWidth, 24),
                         [onComment = _options.onComment, id = ValueUtil::shownText(m.id)] {
                             // The handler and id are copied and the card itself is not captured,
                             // so the sheet may answer after the card has been bound to another
                             // record or destroyed.
                             SheetResult onSend = [onComment, id](const QVariantList& values) {
                                 if (!onComment)
                                     return;
                                 // The values are text, a list and a voice, in that order. value()
                                 // gives an invalid QVariant past the end, so a short answer means
                                 // no voice, as an empty one does.
                                 const QVariant voice = values.value(2);
                                 onComment(values.value(0).toString(), values.value(1).toList(), id,
                                           voice.isValid() && !voice.toString().isEmpty()
                                               ? std::optional<QString>(voice.toString())
                                               : std::nullopt);
                             };
                             if (commentOpener())
                                 commentOpener()(std::move(onSend));
                             else
                                 DialogUtil::showCommentsEmojiPage(std::move(onSend), true);
                         }});
    x += reviewWidth + gap;
    // When the gap is held at 8 the counters can overrun the row; the like control is then pulled
    // back to end at the row's right edge, even if it overlaps the comments.
    l.like = QRect(int(std::min(x, row.right() - likeWidth)), int(y), int(likeWidth), 24);
    // The rest of the row opens nothing, in particular not the reader.
    l.regions.insert(l.regions.begin(), Region{u"counters"_s, QRectF(0, y - 6, width, 36), nullptr});
    y += 24 + 12;
    l.height = int(y);
    l.tap = [m] {
        const QString uid = signedInUid();
        navigation().toNamed(u"/comic/reader"_s, {{u"id"_s, ValueUtil::shownText(m.id)},
                                                  {u"timeTag"_s, currentTimeTag()},
                                                  {u"secure"_s, ValueUtil::shownText(m.MemberId) != uid}});
    };
}

ComicCollectionCell::ComicCollectionCell() {
    auto* card = new ComicAnthologyCard(this);
    _card = card;
    // Mouse events pass through to the cell, so the card's own tap action does not run here.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(card);
    setCursor(Qt::PointingHandCursor);
}

void ComicCollectionCell::bind(const MangaCollectionModel& comic, int index) {
    // The cast holds because the constructor puts nothing but a ComicAnthologyCard in _card.
    static_cast<ComicAnthologyCard*>(_card)->bind(comic, index);
}

int ComicCollectionCell::heightForWidth(int width) const {
    // The layout has no margins, so the card's height is the cell's.
    return _card->heightForWidth(width);
}

QSize ComicCollectionCell::sizeHint() const {
    return _card->sizeHint();
}

} // namespace kavri

#include "moc_comic_cards.cpp"
