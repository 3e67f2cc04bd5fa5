/*
 * Turns topic, story, activity and activity entry records into painted rows. Each layOut() reads
 * the bound record() and appends drawing steps through a StepWriter from back to front, so
 * backgrounds come before the pictures and texts on them. It also sets the row's height and tap.
 * Story cards place a like control as well, whose state rebound() keeps apart from the record, and
 * activity cards can add edit and delete regions. Tap handlers capture copies, because they run
 * after the layout has returned. The static route helpers build the addresses from a record
 * without needing a card.
 */
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/theme/theme_config.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

const QColor kStoryContents{QRgb(0xFF9A9A9A)};
// fromRgba() keeps the alpha of 0x7F, about half. The plain QColor(QRgb) constructor ignores alpha
// and would make the badge solid black.
const QColor kEntryBadge = QColor::fromRgba(0x7F000000);

// Lines of a text at most `maxLines`, each a text step, from `y`; answers the new y.
double wrappedText(cards::StepWriter& w, const QString& body, const QFont& font, const QColor& colour,
                   double x, double y, double width, int maxLines) {
    bool cut = false;
    const double lh = QFontMetricsF(font).lineSpacing();
    for (const QString& line : cards::wrapLines(body, font, width, maxLines, &cut)) {
        // Each line takes a box of one line spacing, so three lines of 20 from y = 18 answer 78,
        // where the caller goes on with its next element.
        w.text(QRectF(x, y, width, lh), line, font, colour);
        y += lh;
    }
    return y;
}

} // namespace

// ---- topic row

TopicCard::TopicCard(std::function<void(const TopicListModel&)> onTap, QWidget* parent)
    : cards::PaintedRow<TopicListModel>(parent), _onTap(std::move(onTap)) {}

QString TopicCard::detailRoute(const TopicListModel& m, const QString& timeTag) {
    using namespace cards;
    return routeText(u"/topic/detail"_s, {{u"id"_s, ValueUtil::shownText(m.id)}, {u"timeTag"_s, timeTag}});
}

// Cuts the name to the same 14 as layOut(), but knows no width, so the elision to the row's space
// happens only on the card.
QString TopicCard::shownName(const TopicListModel& m) {
    using namespace cards;
    return ValueUtil::truncateString(ValueUtil::shownText(m.tName), 14) + u"#"_s;
}

void TopicCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const TopicListModel& m = record();
    StepWriter w{l.steps, pictures()};
    const QRectF picture(16, 10, 72, 54);
    const QList<VpicEntity> pics = m.vpic.value_or(QList<VpicEntity>());
    w.picture(picture, pics.isEmpty() ? QString() : ValueUtil::shownText(pics.first().vpic), smallRadius,
              216);
    // The text column starts 10 right of the picture, at 98, and keeps 16 free at the row's right
    // edge. A row 375 wide leaves 261 for it; the floor of 20 keeps the width positive on a very
    // narrow row.
    const double x = picture.right() + 10;
    const double inner = std::max(20.0, width - 16 - x);
    const QFont nameFont = pixelFont(14);
    const QString name = ValueUtil::truncateString(ValueUtil::shownText(m.tName), 14);
    // The ellipsis goes before the closing "#", which always shows.
    const QFontMetricsF nfm(nameFont);
    // The width of "#" is taken off before eliding, so the name and its "#" together stay within
    // inner.
    const QString shown =
        emoji::elidedText(nfm, nameFont, name, Qt::ElideRight, inner - nfm.horizontalAdvance(u"#"_s)) +
        u"#"_s;
    w.text(QRectF(x, picture.top() + 4, inner, 22), shown, nameFont, nameText());
    const QFont small = pixelFont(10);
    const QFontMetricsF sfm(small);
    // A count that could not be read shows no line for it.
    const QString views = counts::shownWith(u"", m.viewNum, u" 浏览");
    const QString joins = counts::shownWith(u"", m.ContactNum, u" 参与");
    // One pixel is added to the measured width to give the text a little slack. The joins start 30
    // after this box, so they move left when the views text is empty.
    const double vw = sfm.horizontalAdvance(views) + 1;
    w.text(QRectF(x, picture.bottom() - 20, vw, 16), views, small, timeText());
    w.text(QRectF(x + vw + 30, picture.bottom() - 20, std::max(0.0, inner - vw - 30), 16), joins, small,
           timeText());
    l.height = int(picture.bottom() + 10);
    if (_onTap)
        l.tap = [onTap = _onTap, m] { onTap(m); };
}

// ---- story

TopicStoryCard::TopicStoryCard(TopicStoryCardOptions options, QWidget* parent)
    : cards::PaintedRow<OcStoryModel>(parent), _options(std::move(options)) {
    // rebound() and layOut() use likeControl() without a null test, so this has to run in the
    // constructor, before a record is bound.
    ensureLike();
}

QString TopicStoryCard::storyRoute(const OcStoryModel& m, const QString& tagName, const QString& timeTag) {
    using namespace cards;
    return routeText(
        u"/oc/story/detail"_s,
        {{u"id"_s, ValueUtil::shownText(m.id)}, {u"timeTag"_s, timeTag}, {u"tagName"_s, tagName}});
}

void TopicStoryCard::rebound() {
    using namespace cards;
    const OcStoryModel& m = record();
    const QString id = ValueUtil::shownText(m.id);
    // A list that rebuilds hands the same story in again: its count stays the card's own.
    if (_stateOf.isEmpty() || _stateOf != id) {
        bool numeric = false;
        const qint64 count = ValueUtil::shownText(m.UpNum).toLongLong(&numeric);
        // Only the text "1" counts as liked. A count that is not a whole number, such as "1.2k",
        // fails to parse and starts at 0.
        likeControl()->setState(ValueUtil::shownText(m.IsMeLiked) == u"1"_s, numeric ? count : 0);
        _stateOf = id;
    }
    // Set on every bind, outside the test above, so the control always reports the id of the story
    // now bound.
    likeControl()->setRecordHandler(_options.onLike, id);
}

void TopicStoryCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const OcStoryModel& m = record();
    StepWriter w{l.steps, pictures()};
    l.background = controls::containerBackground();
    const double boxLeft = 16;
    const double boxWidth = width - 32;
    // The box must be painted under the texts but its height depends on how they wrap, so it goes
    // in first and is found again by index. A pointer or reference could dangle once later steps
    // make the list grow.
    const size_t boxIndex = l.steps.size();
    w.fill(QRectF(boxLeft, 0, boxWidth, 0), cardBackground(), 8); // its height once the texts are in
    double y = 18;
    y = wrappedText(w, ValueUtil::shownText(m.Title), pixelFont(14, true), nameText(), boxLeft + 10, y,
                    boxWidth - 20, 3);
    y += 8;
    y = wrappedText(w, ValueUtil::shownText(m.Contents), pixelFont(11), kStoryContents, boxLeft + 10, y,
                    boxWidth - 20, 6);
    y += 18;
    // The box starts at 0, so y, with the 18 of lower padding already added, is its height.
    l.steps[boxIndex].box.setHeight(y);
    y += 10;
    // The returned reference points into the step list, so circle has to be set before the next
    // step is appended. The 16 high portrait sits 4 down, in the middle of the 24 high author
    // line.
    Step& face = w.picture(QRectF(boxLeft, y + 4, 16, 16), ValueUtil::shownText(m.Face), 8, 48);
    face.circle = true;
    w.text(QRectF(boxLeft + 20, y, boxWidth / 2, 24),
           ValueUtil::truncateString(ValueUtil::shownText(m.FirstName), 6), pixelFont(10), nameText());
    const int likeWidth = likeControl()->sizeHint().width();
    // The like control is placed by its own size hint against the box's right edge, so a longer
    // count grows to the left.
    l.like = QRect(int(boxLeft + boxWidth - likeWidth), int(y), likeWidth, 24);
    y += 24 + 8;
    l.height = int(y);
    if (_options.onTap)
        l.tap = [onTap = _options.onTap, m] { onTap(m); };
}

// ---- activity

ActivitiesCard::ActivitiesCard(ActivitiesCardOptions options, QWidget* parent)
    : cards::PaintedRow<ActivityListModel>(parent), _options(std::move(options)) {}

// Everything other than "2" and "3", an empty state included, takes the special colour.
QColor ActivitiesCard::stateColour(const QString& state) {
    using namespace cards;
    if (state == u"3"_s)
        return ThemeConfig::buttonLostFocus;
    if (state == u"2"_s)
        return ThemeConfig::buttonPrimary;
    return ThemeConfig::buttonSpecial;
}

void ActivitiesCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const ActivityListModel& m = record();
    StepWriter w{l.steps, pictures()};
    l.background = controls::containerBackground();
    const double left = 16;
    const double inner = width - 32;
    const size_t boxIndex = l.steps.size();
    // Cover comes from a 4:3 ratio: a row 375 wide has inner 343, and 343 / 1.333 rounds to 257.
    w.fill(QRectF(left, 0, inner, 0), cardBackground(), 8);
    // The cover's upper corners are round; its lower edge meets the texts square.
    const double cover = std::round(inner / (4.0 / 3.0));
    // The picture reaches 8 below the cover so that its lower round corners fall under the strip
    // filled next. The strip must follow the picture, or those corners would show.
    w.picture(QRectF(left, 0, inner, cover + 8), ValueUtil::shownText(m.subBanner), 8, 640);
    w.fill(QRectF(left, cover, inner, 8), cardBackground(), 0);
    {
        const QFont f = pixelFont(14);
        const QString title = ValueUtil::shownText(m.StateTitle);
        const double pw = QFontMetricsF(f).horizontalAdvance(title) + 24;
        // Without a title the pill would still draw its 24 of padding as an empty blob, so it is
        // left out.
        if (!title.isEmpty())
            w.pill(QRectF(left + inner - 10 - pw, cover - 20 - 26, pw, 26), title, f, Qt::white,
                   stateColour(ValueUtil::shownText(m.State)), QColor(), 13);
    }
    double y = cover + 10;
    const QFont titleFont = pixelFont(15, true);
    y = wrappedText(w, ValueUtil::shownText(m.Title), titleFont, nameText(), left + 10, y, inner - 20, 2);
    y += 6;
    // "参与人数 12  作品数 30": labels small, numbers emphasised.
    const QFont label = pixelFont(12);
    const QFont number = pixelFont(13, true);
    double x = left + 10;
    // Writes one run and moves x past it, so the runs follow each other whatever their widths. x
    // and y are captured by reference, and after the last run x marks the end of the counters for
    // the button test below.
    auto run = [&](const QString& t, const QFont& f, const QColor& c) {
        const double tw = QFontMetricsF(f).horizontalAdvance(t) + 1;
        w.text(QRectF(x, y, tw, 20), t, f, c);
        x += tw;
    };
    run(u"参与人数 "_s, label, timeText());
    run(m.MemberCount.text(), number, nameText());
    // An activity whose group is "unlimited" labels the same number as submissions rather than
    // works.
    run(ValueUtil::shownText(m.GroupId) == u"unlimited"_s ? u"  投稿数 "_s : u"  作品数 "_s, label,
        timeText());
    run(m.Works_Num.text(), number, nameText());
    if (_options.manage) {
        // Two buttons of 56 with gaps of 10 take 132 from the right. With left 16 and inner 343
        // they begin at 227, so counters ending past 217 push them down by 24; y keeps that shift,
        // so the box grows with them.
        const QFont f = pixelFont(12);
        // On a narrow column the buttons take a line of their own rather than cover the counters.
        if (x + 10 > left + inner - 10 - 56 - 10 - 56)
            y += 24;
        const QRectF remove(left + inner - 10 - 56, y + 1, 56, 18);
        const QRectF edit(remove.left() - 10 - 56, y + 1, 56, 18);
        w.pill(edit, u"修改"_s, f, Qt::white, accentRed, QColor(), 9);
        w.pill(remove, u"删除"_s, f, accentRed, QColor(), accentRed, 9);
        // The callback is tested at the tap, so the button shows even when the holder gave no
        // handler.
        l.regions.push_back({u"edit"_s, edit, [onEdit = _options.onEdit, m] {
                                 if (onEdit)
                                     onEdit(m);
                             }});
        l.regions.push_back(
            {u"delete"_s, remove, [onDelete = _options.onDelete, id = ValueUtil::shownText(m.id)] {
                 if (onDelete)
                     onDelete(id);
             }});
    }
    y += 20 + 12;
    l.steps[boxIndex].box.setHeight(y);
    l.height = int(y + 8);
    // The route is built at the tap rather than here, so timeTag carries the moment of opening and
    // not that of the layout.
    l.tap = [id = ValueUtil::shownText(m.id)] {
        navigation().toNamed(
            routeText(u"/activities/detail"_s, {{u"apid"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
    };
}

// ---- activity entry

ActivitiesPortfolioCard::ActivitiesPortfolioCard(std::function<void(const ActivityPortfolioModel&)> onTap,
                                                 QWidget* parent)
    : cards::PaintedRow<ActivityPortfolioModel>(parent), _onTap(std::move(onTap)) {}

QString ActivitiesPortfolioCard::entryRoute(const ActivityPortfolioModel& m, const QString& timeTag) {
    using namespace cards;
    return routeText(u"/activities/portfolio"_s, {{u"pid"_s, ValueUtil::shownText(m.id)},
                                                  {u"aid"_s, ValueUtil::shownText(m.Aid)},
                                                  {u"timeTag"_s, timeTag}});
}

void ActivitiesPortfolioCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const ActivityPortfolioModel& m = record();
    StepWriter w{l.steps, pictures()};
    l.background = controls::containerBackground();
    // The 96 under the square picture holds the rows below: 6 + 24 for the title, 24 for the
    // counters, 6 around the divider, 24 for the author, and 12 left at the bottom. A row that
    // changes its height needs this sum changed too.
    const double tileHeight = width + 96;
    // A faint shadow under the tile.
    w.fill(QRectF(1, 2, width - 2, tileHeight - 1), QColor(0, 0, 0, 18), 8);
    w.fill(QRectF(0, 0, width, tileHeight - 2), cardBackground(), 8);
    const double picture = width;
    w.picture(QRectF(0, 0, width, picture + 8), ValueUtil::shownText(m.Pic), 8, 512);
    // Covers the picture's lower round corners, as on the activity cover, so it has to come after
    // the picture.
    w.fill(QRectF(0, picture, width, 8), cardBackground(), 0);
    {
        const QFont f = pixelFont(10);
        const QString count = ValueUtil::shownOr(m.picNum, u"0"_s) + u"P"_s;
        const QSizeF size(QFontMetricsF(f).horizontalAdvance(count) + 8, QFontMetricsF(f).height() + 2);
        // The badge is placed from its lower right corner, 5 from the side and 6 above the
        // picture's end, so a longer count grows to the left.
        w.pill(QRectF(QPointF(width - 5 - size.width(), picture - 6 - size.height()), size), count, f,
               Qt::white, kEntryBadge, QColor(), 4);
    }
    double y = picture + 6;
    const QFont titleFont = pixelFont(13);
    w.text(QRectF(8, y, width - 16, 20),
           emoji::elidedText(QFontMetricsF(titleFont), titleFont, ValueUtil::shownText(m.Title),
                             Qt::ElideRight, width - 16),
           titleFont, nameText());
    y += 24;
    // Views, comments and likes spread over the width.
    const QFont small = pixelFont(11);
    const QFontMetricsF sfm(small);
    const QString values[] = {ValueUtil::shownOr(m.ViewNum, u"0"_s), ValueUtil::shownOr(m.ContactNum, u"0"_s),
                              ValueUtil::shownOr(m.UpNum, u"0"_s)};
    double sum = 0;
    for (const QString& v : values)
        sum += 18 + sfm.horizontalAdvance(v);
    // Three counters leave two gaps. On a tile of 180 with texts 6 wide, sum is 72 and each gap is
    // (164 - 72) / 2 = 46; long counts never bring it under 4.
    const double gap = std::max(4.0, (width - 16 - sum) / 2);
    double x = 8;
    for (int i = 0; i < 3; ++i) {
        const QRectF icon(x, y + 3, 14, 12);
        // The thumb goes to the layout's marks while the other two icons are plain steps. Its box
        // is 3 taller than theirs, reaching 2 higher and 1 lower.
        if (i == 2) {
            l.marks.push_back({CardMark::thumbUp, icon.adjusted(0, -2, 0, 1)});
        } else {
            Step g{Step::mark, icon};
            g.glyph = i == 0 ? LineIcon::cardEye : LineIcon::cardComment;
            g.ink = Ink::counter;
            l.steps.push_back(g);
        }
        const double vw = sfm.horizontalAdvance(values[i]) + 1;
        w.text(QRectF(x + 18, y, vw, 18), values[i], small, timeText());
        x += 18 + vw + gap;
    }
    y += 24;
    w.fill(QRectF(8, y, width - 16, 1), divider(), 0);
    y += 6;
    // An entry without an author gets an empty one, so the row keeps its shape and needs no
    // separate case.
    const MbrEntity author = m.mbr.value_or(MbrEntity());
    // As with the story's portrait, the reference is only good until the next step is appended.
    Step& face = w.picture(QRectF(8, y + 2, 20, 20), ValueUtil::shownText(author.pic), 10, 60);
    face.circle = true;
    const QFontMetricsF afm(small);
    w.text(QRectF(32, y, 50, 24),
           emoji::elidedText(afm, small, ValueUtil::shownText(author.firstname), Qt::ElideRight, 50), small,
           nameText());
    // Starts at 86, clear of the name that ends at 82, and runs to 8 from the right edge.
    w.text(QRectF(86, y, width - 94, 24), ValueUtil::shownText(m.EditTime), small, timeText(),
           Qt::AlignRight | Qt::AlignVCenter);
    l.height = int(tileHeight);
    if (_onTap)
        l.tap = [onTap = _onTap, m] { onTap(m); };
}

} // namespace kavri

#include "moc_topic_cards.cpp"
