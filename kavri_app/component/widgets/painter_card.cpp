/*
 * Lays out a painter's list card: avatar, buttons, name, counters and an optional strip of works.
 * Work runs from the top down with y as the running edge, while the buttons are placed from the
 * right and leave the rest of the row to the name and counters. followLook and counters turn the
 * record into labels without touching the card. Tap actions carry their own copies of the id and
 * callbacks, so they do not depend on the locals of layOut.
 */
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/widgets/works_strip.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr double kPainterPad = 16;
constexpr double kPainterFrame = 56;
constexpr QSizeF kPainterButton{55, 21};
const QColor kVipBrown{QRgb(0xFF74460C)};

QString painterRoute(const QString& id) {
    using namespace cards;
    // The tap actions call this when they run, so timeTag is taken at the tap and not when the
    // card was laid out.
    return routeText(u"/painter/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}});
}

} // namespace

PainterCard::PainterCard(PainterCardOptions options, QWidget* parent)
    : cards::PaintedRow<PainterListModel>(parent), _options(std::move(options)) {}

// The second value asks for a filled button, used while the label still invites a follow. In
// mutual mode isFollow is not read: isMineFens "1" wins even when listKind is "follow", then
// listKind decides.
PainterCard::FollowLook PainterCard::followLook(const PainterListModel& m, bool mutualMode,
                                                const QString& listKind) {
    if (mutualMode) {
        if (ValueUtil::shownText(m.isMineFens) == u"1"_s)
            return {u"互相关注"_s, false};
        if (listKind == u"follow"_s)
            return {u"已关注"_s, false};
        return {u"关注"_s, true};
    }
    if (ValueUtil::shownText(m.isFollow) == u"1"_s)
        return {u"已关注"_s, false};
    return {u"关注"_s, true};
}

// A count that could not be read leaves its words out ("获赞 abc" never shows); reviews and works
// show only when there are some.
QStringList PainterCard::counters(const PainterListModel& m) {
    QStringList out{counts::shownWith(u"获赞 ", m.UpNum), counts::shownWith(u"粉丝 ", m.FansNum)};
    // An absent or unreadable count falls back to 0 here and is left out like a real zero.
    if (m.GoodsReviewNum.valueOr(0) > 0)
        out << counts::shownWith(u"评价 ", m.GoodsReviewNum);
    if (m.PhotoNum.valueOr(0) > 0)
        out << counts::shownWith(u"作品 ", m.PhotoNum);
    // Blank entries would otherwise take up a gap in the row that layOut spaces out.
    out.removeAll(QString());
    return out;
}

void PainterCard::layOut(cards::CardLayout& l, int width) const {
    using namespace cards;
    const PainterListModel& m = record();
    StepWriter w{l.steps, pictures()};
    l.radius = smallRadius;
    const double pad = kPainterPad;
    double y = 12;
    const QString id = ValueUtil::shownText(m.mbr_id);

    // Framed avatar: a 40 picture inside the 56 square of the dress-up frame.
    const QRectF frame(pad, y, kPainterFrame, kPainterFrame);
    // The frame spans 16 to 72 across; 8 px off each side leaves the 40 px face, from 24 to 64.
    const QRectF face = frame.adjusted(8, 8, -8, -8);
    Step& avatar = w.picture(face, ValueUtil::shownText(m.mbr_Pic), face.width() / 2, 120);
    // This must come before the next w.picture call, which may move the steps and leave the
    // reference dangling.
    avatar.circle = true;
    // Added after the face, so the dress-up frame is painted over it.
    if (!ValueUtil::isEmptyString(m.mbr_SkinAvatarImage))
        w.picture(frame, *m.mbr_SkinAvatarImage, 0, 168);
    // The badge starts 12 px inside the face's lower right corner and is 14 px wide, so it sticks
    // out by 2 px.
    if (ValueUtil::shownText(m.mbr_MemberType) == u"3"_s)
        l.marks.push_back({CardMark::official, QRectF(face.right() - 12, face.bottom() - 12, 14, 14)});
    l.regions.push_back({u"avatar"_s, frame, [id] { navigation().toNamed(painterRoute(id)); }});

    // Buttons at the right end: follow, then add.
    double right = width - pad;
    const QFont buttonFont = pixelFont(12);
    const double buttonTop = frame.center().y() - kPainterButton.height() / 2;
    auto button = [&](const QString& name, const QString& label, bool filled, std::function<void()> act) {
        const QRectF box(right - kPainterButton.width(), buttonTop, kPainterButton.width(),
                         kPainterButton.height());
        w.pill(box, label, buttonFont, filled ? Qt::white : accentRed, filled ? accentRed : QColor(Qt::white),
               accentRed, box.height() / 2);
        // The tap area is larger than the pill. The 4 px on each side use up the 8 px gap between
        // two buttons exactly, so their areas meet without overlapping.
        l.regions.push_back({name, box.adjusted(-4, -6, 4, 6), std::move(act)});
        right = box.left() - 8;
    };
    if (_options.showAdd)
        button(u"add"_s, u"添加"_s, true,
               [onAdd = _options.onAdd, name = ValueUtil::shownText(m.mbr_FirstName), id,
                pic = ValueUtil::shownText(m.mbr_Pic)] {
                   if (onAdd)
                       onAdd(name, id, pic);
               });
    if (_options.showFollow) {
        // Laid out after "add" so that it stands left of it.
        const FollowLook look = followLook(m, _options.mutualMode, _options.listKind);
        button(u"follow"_s, look.label, look.filled, [onFollow = _options.onFollow, id] {
            if (onFollow)
                onFollow(id);
        });
    }

    // Name, membership badge and counters.
    const double nx = frame.right() + 8;
    // With both buttons on a 375 px card this is 233 - 80 = 153; the floor of 40 applies to narrow
    // cards.
    const double areaWidth = std::max(40.0, right - nx);
    // The colour needs an active membership too: "FF5555" with another state keeps the normal name
    // colour.
    const bool vipColour = ValueUtil::shownText(m.mbr_VIPSkinColor) == u"FF5555"_s &&
                           ValueUtil::shownText(m.mbr_VIPState) == u"1"_s;
    QFont nameFont = roleFont(TextRole::name);
    const QString name = ValueUtil::truncateString(ValueUtil::shownText(m.mbr_FirstName), 10);
    const QFontMetricsF nfm(nameFont);
    const bool vip = ValueUtil::shownText(m.mbr_VIPState) == u"1"_s;
    const QFont vipFont = pixelFont(12, true);
    // Medal 14, gap 2, the word, and 4 between name and medal. This is taken off before the name
    // is shortened, so a long name does not push the badge out of the area.
    const double badgeWidth = vip ? 14 + 2 + QFontMetricsF(vipFont).horizontalAdvance(u"VIP"_s) + 4 : 0;
    const QString shown =
        emoji::elidedText(nfm, nameFont, name, Qt::ElideRight, std::max(20.0, areaWidth - badgeWidth));
    // The badge follows the name as shown, so a short name keeps it close. The extra pixel gives
    // the text some slack against rounding.
    const double nameWidth = std::min(emoji::horizontalAdvance(shown, nameFont) + 1, areaWidth - badgeWidth);
    const double nameTop = y + 7;
    w.text(QRectF(nx, nameTop, nameWidth, 22), shown, nameFont, vipColour ? vipRed : nameText());
    if (vip) {
        const double bx = nx + nameWidth + 4;
        l.marks.push_back({CardMark::vipMedal, QRectF(bx, nameTop + 3, 14, 16)});
        w.text(QRectF(bx + 16, nameTop, badgeWidth - 16, 22), u"VIP"_s, vipFont, kVipBrown);
    }
    const QStringList counts = counters(m);
    const QFont countFont = roleFont(TextRole::small);
    const QFontMetricsF cfm(countFont);
    double sum = 0;
    // The widths are summed first so that the space left can be shared. With two counters of 93 px
    // together in 153, the gap is 60 / (1 + 5) = 10. The added 5 also keeps the divisor above zero
    // when there are no counters.
    for (const QString& c : counts)
        sum += cfm.horizontalAdvance(c);
    // Equal gaps between the counters, five of them after the last.
    const double gap = std::max(6.0, (areaWidth - sum) / (counts.size() - 1 + 5));
    double cx = nx;
    for (const QString& c : counts) {
        // The counter that reaches the end of the area is cut to the room left and elided; those
        // after it find no width and are dropped.
        const double cw = std::min(cfm.horizontalAdvance(c) + 1, std::max(0.0, nx + areaWidth - cx));
        if (cw <= 0)
            break;
        w.text(QRectF(cx, nameTop + 26, cw, 18), emoji::elidedText(cfm, countFont, c, Qt::ElideRight, cw),
               TextRole::small, Ink::time);
        cx += cw + gap;
    }
    // One region covers the name and the counters at the full height of the frame, and opens the
    // same page as the avatar.
    l.regions.push_back({u"name"_s, QRectF(nx, y, areaWidth, kPainterFrame),
                         [id] { navigation().toNamed(painterRoute(id)); }});
    y = frame.bottom() + 10;

    // The works strip.
    const QList<PainterListEntity> works = m.list.value_or(QList<PainterListEntity>());
    if (!works.isEmpty()) {
        QList<StripTile> tiles;
        for (const PainterListEntity& e : works) {
            // The values are matched to the fields of StripTile by position, so their order has to
            // follow its declaration.
            StripTile t{ValueUtil::shownText(e.ProId),
                        ValueUtil::shownText(e.GroupId),
                        ValueUtil::shownText(e.PicPath),
                        ValueUtil::shownText(e.PicNum),
                        ValueUtil::shownText(e.Aid),
                        ValueUtil::shownText(e.gameState),
                        std::nullopt};
            // The check has to come first, as the next line reads the first element of Tippings.
            if (cards::isLocked(e.Tippings))
                t.lock = e.Tippings->first();
            tiles << t;
        }
        // The strip's height follows the card's width: 375 / 3.5 rounds down to 107, so the card
        // becomes 78 + 107 + 12 = 197 high.
        const double side = std::floor(width / 3.5);
        l.strip = layWorksStrip(tiles, QRectF(pad, y, width - 2 * pad, side), activityOrange, id, pictures());
        y += side + 12;
    }
    // Rounded up, so a fraction of a pixel does not cut off the bottom.
    l.height = int(std::ceil(y));
}

} // namespace kavri

#include "moc_painter_card.cpp"
