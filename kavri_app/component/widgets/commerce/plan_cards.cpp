/*
 * Draws the cards for commissioned plans: plans posted, invited to, applied for or on the plaza,
 * plus artist search rows, applicants, milestones and a percentage field. Binding stores the
 * record and calls relayout(); lay derives labels and positions from it and records drawing steps
 * and tap regions. The label functions turn server states and notice flags into a text with a
 * style, and the order of their tests decides which message wins. Tap handlers read the card's
 * fields when they run, and those that wait for a dialog or keypad first check that the card still
 * exists.
 */
#include "kavri_app/component/widgets/commerce/plan_cards.h"

#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/count.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kavri {

using namespace commerce;

namespace {

// Just the exact text "1" counts as set; a missing value or other text reads as not set.
bool flag(const std::optional<QString>& s) {
    return s.value_or(QString()) == u"1"_s;
}

struct StyleColours {
    QColor fg, bg, border;
};

// The style none falls through to empty colours, which layPlanLabel does not reach because it
// returns before asking for them.
StyleColours coloursOf(PlanLabelStyle s) {
    switch (s) {
    case PlanLabelStyle::notice:
        return {cards::accentRed, QColor(QRgb(0xFFF8CDCD)), QColor(QRgb(0xFFF8CDCD))};
    case PlanLabelStyle::waiting:
        return {QColor(QRgb(0xFFFF8324)), QColor(QRgb(0xFFFFD9BC)), QColor(QRgb(0xFFFFE9C5))};
    case PlanLabelStyle::accepted:
        return {filterRed, filterRedFill, filterRedFill};
    case PlanLabelStyle::closed:
        return {deepText, clockGrey, clockGrey};
    case PlanLabelStyle::none:
        break;
    }
    return {};
}

// `right` is the label's right edge; the label extends 64 to the left of it. The card header
// shortens its title by 72, which is this width and a gap of 8.
void layPlanLabel(PaintedCard::Canvas& c, double right, double y, const PlanLabel& l) {
    if (l.style == PlanLabelStyle::none)
        return;
    const StyleColours sc = coloursOf(l.style);
    c.label(QRectF(right - 64, y, 64, 18), l.text, sc.fg, sc.bg, sc.border, px(12));
}

// The common end states, shared by the three label tables.
std::optional<PlanLabel> endState(PlanState s, bool cancelIsStop) {
    // Gives a label just for states in which the plan is over. Applying, Pending and Unknown yield
    // no value, so each caller decides what those mean for it. `cancelIsStop` changes the wording
    // of a cancelled plan: "已取消" for the one who posted it, "已终止" for invitations and
    // applications.
    switch (s) {
    case PlanState::Reject:
        return PlanLabel{u"已拒绝"_s, PlanLabelStyle::closed};
    case PlanState::Expired:
        return PlanLabel{u"已失效"_s, PlanLabelStyle::closed};
    case PlanState::Finish:
        return PlanLabel{u"已完结"_s, PlanLabelStyle::closed};
    case PlanState::RefundCancel:
        return PlanLabel{u"已终止"_s, PlanLabelStyle::closed};
    case PlanState::Cancel:
        return PlanLabel{cancelIsStop ? u"已终止"_s : u"已取消"_s, PlanLabelStyle::closed};
    case PlanState::Applying:
    case PlanState::Pending:
    case PlanState::Unknown:
        break;
    }
    return std::nullopt;
}

void openPainter(const QString& id) {
    openRoute(routeText(u"/painter/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, timeTag()}}));
}

// Lays out an optional lead word, the round face and the name from left to right within `w`. The
// tap region covers face and name but not the lead.
void layPerson(PaintedCard::Canvas& c, double x, double y, double w, const QString& face, const QString& name,
               const QString& id, const QString& lead = {}) {
    double px0 = x;
    if (!lead.isEmpty()) {
        const double lw = QFontMetricsF(px(12)).horizontalAdvance(lead) + 6;
        c.text(QRectF(x, y, lw, 20), lead, px(12), cards::timeText());
        px0 += lw;
    }
    c.picture(QRectF(px0, y, 20, 20), face, 10, true);
    // The name gets what the lead, the face and its gap leave over. With w = 211.5 and a lead 42
    // wide that is at most 143.5; a shorter name also shrinks the tap region to fit.
    const double nw = std::min(w - (px0 - x) - 26, QFontMetricsF(px(12)).horizontalAdvance(name) + 2);
    c.elided(QRectF(px0 + 26, y, nw, 20), name, px(12), cards::nameText());
    // The id is captured by value, because the tap comes long after the caller's string may be
    // gone.
    c.region(u"person"_s, QRectF(px0, y, 26 + nw, 20), [id] { openPainter(id); });
}

// "约稿次数 3  粉丝 8": each figure the record could read, none in place of one it could not.
QString figuresOf(const PlanListModel& applicant) {
    QStringList out{counts::shownWith(u"约稿次数 ", applicant.PlanNum),
                    counts::shownWith(u"粉丝 ", applicant.FansNum)};
    // Dropping the empty figures before joining keeps the separator from standing alone: with no
    // readable fan count the result is just "约稿次数 3".
    out.removeAll(QString());
    return out.join(u"  "_s);
}

} // namespace

// News comes before the state, so even a finished plan shows "进度更新" while its notice is new. A
// plan that has not ended gets a default label.
PlanLabel postedPlanLabel(const MinePlanModel& p) {
    if (flag(p.HasNewNotice))
        return {u"进度更新"_s, PlanLabelStyle::notice};
    return endState(p.stateKind(), false).value_or(PlanLabel{});
}

// The tests run from most to least urgent: a new notice, a refusal recorded on the plan's side,
// then the application's own state. While that is Applying, the invitation's answer tells "已接受"
// from "邀请中".
PlanLabel invitePlanLabel(const InviteMeModel& i) {
    if (flag(i.HasNewNotice))
        return {u"进度更新"_s, PlanLabelStyle::notice};
    if (i.pStateKind() == PlanState::Reject)
        return {u"已拒绝"_s, PlanLabelStyle::closed};
    const PlanState s = i.applyStateKind();
    if (s == PlanState::Applying)
        return i.agreeStateKind() == InvitationAnswer::Accepted
                   ? PlanLabel{u"已接受"_s, PlanLabelStyle::accepted}
                   : PlanLabel{u"邀请中"_s, PlanLabelStyle::waiting};
    if (s == PlanState::Pending)
        return {u"已接受"_s, PlanLabelStyle::accepted};
    // Applying and Pending were handled above, so the fallback is reached only by an Unknown
    // state, which is shown as ended.
    return endState(s, true).value_or(PlanLabel{u"已终止"_s, PlanLabelStyle::closed});
}

// Pending is tested before the notice, the reverse of the invitation table's order, so such an
// application carries no label even when it has news.
PlanLabel enlistPlanLabel(const InviteMeModel& a) {
    const PlanState s = a.applyStateKind();
    if (s == PlanState::Pending)
        return {};
    if (flag(a.HasNewNotice))
        return {u"进度更新"_s, PlanLabelStyle::notice};
    if (s == PlanState::Applying)
        return {u"待选中"_s, PlanLabelStyle::waiting};
    return endState(s, true).value_or(PlanLabel{u"已终止"_s, PlanLabelStyle::closed});
}

// The words returned here also steer the layout: PlanCard::lay compares them with "已选定" and "已邀请"
// to decide whether to draw a person after them. Changing either text here means changing it
// there.
QString postedPlanLeft(const MinePlanModel& p) {
    const PlanState state = p.stateKind();
    if (ValueUtil::orNullWord(p.GroupId) == u"Normal"_s) {
        if (state == PlanState::Applying) {
            // A count without a value is taken as 0 and so reads as still waiting. A count of 3
            // gives "已有 3 位画师应征".
            if (p.ApplyNum.valueOr(0) == 0)
                return u"等待画师应征"_s;
            return counts::shownWith(u"已有 ", p.ApplyNum, u" 位画师应征");
        }
        return u"已选定"_s;
    }
    // For plans outside the Normal group someone was invited from the start, so what remains is
    // whether that person is settled, which Pending and Finish both mean.
    return state == PlanState::Pending || state == PlanState::Finish ? u"已选定"_s : u"已邀请"_s;
}

// At most one message is shown, and a closed recruitment hides the others. The rest depend on the
// group: new applicants for Normal, an accepted invitation for Targeted while the plan is still
// Applying. Otherwise the text is empty.
QString postedPlanRight(const MinePlanModel& p) {
    if (flag(p.CloseState))
        return u"停止招募"_s;
    if (ValueUtil::orNullWord(p.GroupId) == u"Normal"_s && flag(p.HasNewEnlist))
        return u"有新画师应征"_s;
    if (ValueUtil::orNullWord(p.GroupId) == u"Targeted"_s && flag(p.HasApplyEnlist) &&
        p.stateKind() == PlanState::Applying)
        return u"画师已接受邀请"_s;
    return {};
}

// The kind set by a bind tells lay which of the stored records to read. The other records keep
// what an earlier bind left in them, so kind and record have to be set together.
void PlanCard::bind(const MinePlanModel& plan) {
    _kind = PlanCardKind::posted;
    _posted = plan;
    relayout();
}

void PlanCard::bind(const InviteMeModel& invite, bool isInvitation) {
    // Invitations and applications share one record type and one field; the kind alone decides
    // which label table and layout apply to it.
    _kind = isInvitation ? PlanCardKind::invite : PlanCardKind::enlist;
    _invite = invite;
    relayout();
}

void PlanCard::bind(const PlanPlazaModel& plan) {
    _kind = PlanCardKind::plaza;
    _plaza = plan;
    relayout();
}

// The kinds share the background, the margins and the closing lines; in between, each case
// advances y by the height it used. A new case has to do the same, or the card is cut short.
void PlanCard::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    // Has no height yet and must remain the first step, since the end of lay finds it through
    // steps.front() and stretches it over the card.
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    double y = 12;
    const QFont title = px(15, true);
    // Draws the title line and moves y past it. The title has the full width unless a label needs
    // the space.
    auto header = [&](const QString& t, const PlanLabel& l) {
        c.elided(QRectF(x0, y, cw - (l.style == PlanLabelStyle::none ? 0 : 72), 22), t, title,
                 cards::nameText());
        layPlanLabel(c, x0 + cw, y + 2, l);
        y += 30;
    };
    // Takes its own position and leaves y alone, so that other text can be set on the same line.
    auto money = [&](double ty, const QString& t) {
        c.text(QRectF(x0, ty, cw, 22), t, px(15, true), cards::priceRed);
    };
    switch (_kind) {
    case PlanCardKind::posted: {
        header(ValueUtil::shownText(_posted.Title), postedPlanLabel(_posted));
        c.text(QRectF(x0, y, cw, 18), ValueUtil::shownText(_posted.PreEndTime) + u" 截稿"_s, px(12),
               cards::timeText());
        y += 28;
        c.line(x0, y, cw);
        y += 10;
        const QString left = postedPlanLeft(_posted);
        // Both words mean there is an artist to show, so they become the lead before that artist's
        // face and name. The other texts stand alone.
        if (left == u"已选定"_s || left == u"已邀请"_s)
            layPerson(c, x0, y, cw / 2 + 40, ValueUtil::shownText(_posted.ToFace),
                      ValueUtil::shownText(_posted.ToFirstName), ValueUtil::shownText(_posted.ToMemberId),
                      left);
        else
            c.text(QRectF(x0, y, cw / 2, 20), left, px(12), cards::timeText());
        // Set against the right edge of the same row. A stopped recruitment is grey, while the
        // other messages call for attention in red.
        const QString right = postedPlanRight(_posted);
        c.text(QRectF(x0, y, cw, 20), right, px(12),
               right == u"停止招募"_s ? cards::timeText() : cards::accentRed,
               Qt::AlignRight | Qt::AlignVCenter);
        y += 20;
        break;
    }
    case PlanCardKind::invite: {
        header(ValueUtil::shownText(_invite.PTitle), invitePlanLabel(_invite));
        // A bound left out or unreadable shows no range at all, never one the card made up.
        const QString least = kavri::money::shownAsSentWith(u"¥", _invite.AmountMin);
        // The upper bound is written without the sign, which the lower one already carries:
        // "¥100-300".
        const QString most = kavri::money::shownAsSent(_invite.AmountMax);
        if (!least.isEmpty() && !most.isEmpty())
            money(y, least + u"-"_s + most);
        // Shares its line with the amount range, one at either end, so y moves once for the two
        // and the line stays when the range is missing.
        c.text(QRectF(x0, y, cw, 22), ValueUtil::shownText(_invite.PreEndTime) + u" 截稿"_s, px(12),
               cards::timeText(), Qt::AlignRight | Qt::AlignVCenter);
        y += 30;
        layPerson(c, x0, y, cw, ValueUtil::shownText(_invite.PFace),
                  ValueUtil::orNullWord(_invite.PFirstName), ValueUtil::shownText(_invite.PMemberId));
        y += 20;
        break;
    }
    case PlanCardKind::enlist: {
        header(ValueUtil::shownText(_invite.PTitle), enlistPlanLabel(_invite));
        // A fee left out or unreadable shows none, never one the card made up.
        const QString fee = kavri::money::shownAsSentWith(u"¥", _invite.Amount);
        // While applying, the fee stands beside its caption on one line. In the other states the
        // deadline takes a line of its own and the fee follows below, which makes the card 126
        // high rather than 104.
        if (_invite.applyStateKind() == PlanState::Applying) {
            const double lw = QFontMetricsF(px(12)).horizontalAdvance(u"期望稿酬"_s) + 6;
            c.text(QRectF(x0, y, lw, 22), u"期望稿酬"_s, px(12), cards::timeText());
            c.text(QRectF(x0 + lw, y, cw - lw, 22), fee, px(15, true), cards::priceRed);
            y += 30;
        } else {
            c.text(QRectF(x0, y, cw, 18), ValueUtil::shownText(_invite.PreEndTime) + u" 截稿"_s, px(12),
                   cards::timeText());
            y += 22;
            money(y, fee);
            y += 30;
        }
        layPerson(c, x0, y, cw, ValueUtil::shownText(_invite.PFace),
                  ValueUtil::orNullWord(_invite.PFirstName), ValueUtil::shownText(_invite.PMemberId));
        y += 20;
        break;
    }
    case PlanCardKind::plaza: {
        // Leaves room for the picture of 96 and a gap of 12. At width 375 the text column is 235
        // wide.
        const double tw = cw - 96 - 12;
        c.elided(QRectF(x0, y, tw, 22), ValueUtil::shownText(_plaza.Title), title, cards::nameText());
        bool cut = false;
        // The description moves its own position, not y, so the lines below it stay put when it is
        // short. Two lines end at 58, just above the category at 60.
        double ty = y + 24;
        for (const QString& l :
             cards::wrapLines(ValueUtil::shownText(_plaza.Description), px(12), tw, 2, &cut)) {
            c.text(QRectF(x0, ty, tw, 17), l, px(12), cards::timeText());
            ty += 17;
        }
        c.text(QRectF(x0, y + 60, tw, 16), ValueUtil::shownText(_plaza.Cate), px(11), cards::timeText());
        c.text(QRectF(x0, y + 76, tw, 20), _plaza.shownPrice(u"¥"), px(15, true), cards::priceRed);
        // Uses the same box as the price, which is set from the left while the deadline is set
        // from the right.
        c.text(QRectF(x0, y + 76, tw, 20), ValueUtil::shownText(_plaza.PreEndTime), px(11), cards::timeText(),
               Qt::AlignRight | Qt::AlignVCenter);
        c.picture(QRectF(x0 + cw - 96, y, 96, 96), ValueUtil::shownText(_plaza.Banner), 6);
        y += 96;
        break;
    }
    }
    y += 12;
    // Gives the background its final height now that the chosen case has been laid out.
    c.steps.front().box = QRectF(0, 0, width, y);
    c.height = y;
}

// ---- creator search row

QStringList PlanSearchPainterCard::figures(const PainterListModel& p) {
    // The same figures as the painter card beside it in other lists.
    return PainterCard::counters(p);
}

void PlanSearchPainterCard::bind(const PainterListModel& painter, bool selected) {
    _painter = painter;
    _selected = selected;
    relayout();
}

// Draws the artist's line with the selection mark at its right end, then a strip of works when
// there are some. There is no background step here, so nothing has to be resized at the end.
void PlanSearchPainterCard::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    double y = 12;
    c.picture(QRectF(x0 + 8, y + 8, 40, 40), ValueUtil::shownText(_painter.mbr_Pic), 20, true);
    // The decoration is drawn after the face so that it lies on top. It is 56 wide, and the face
    // of 40 is inset by 8 to sit in its middle.
    if (!ValueUtil::isEmptyString(_painter.mbr_SkinAvatarImage))
        c.picture(QRectF(x0, y, 56, 56), *_painter.mbr_SkinAvatarImage);
    const bool vip = ValueUtil::orNullWord(_painter.mbr_VIPState) == u"1"_s;
    // The red name needs both an active VIP state and this exact colour text; a colour left on a
    // member without VIP has no effect.
    const bool red = vip && ValueUtil::orNullWord(_painter.mbr_VIPSkinColor) == u"FF5555"_s;
    const QString name = ValueUtil::truncateString(ValueUtil::shownText(_painter.mbr_FirstName), 10);
    // Measured on the shortened name, because the VIP label is placed 4 after its end.
    const double nw = QFontMetricsF(px(15, true)).horizontalAdvance(name) + 2;
    c.text(QRectF(x0 + 66, y + 6, nw, 22), name, px(15, true), red ? cards::vipRed : cards::nameText());
    if (vip)
        c.label(QRectF(x0 + 70 + nw, y + 9, 30, 16), u"VIP"_s, Qt::white, cards::vipRed, cards::vipRed,
                px(10, true));
    // Ends 30 before the right edge, which leaves the radio mark its 20 and a gap of 10.
    c.text(QRectF(x0 + 66, y + 32, cw - 66 - 30, 18), figures(_painter).join(u"  "_s), px(12),
           cards::timeText());
    layThemeRadio(c, QRectF(x0 + cw - 20, y + 18, 20, 20), _selected, 16);
    y += 64;
    const auto works = _painter.list.value_or(QList<PainterListEntity>{});
    if (!works.isEmpty()) {
        // Three and a half tiles to the width, so the strip is cut at the right edge. At width 375
        // a tile is about 107 and they start at 16, 131, 246 and 361.
        const double tile = width / 3.5;
        double x = x0;
        for (const PainterListEntity& w : works) {
            const QRectF box(x, y, tile, tile);
            c.picture(box, ValueUtil::shownText(w.PicPath), 6);
            // A work without a readable picture count reads "0P", so its label is not left empty.
            const QString count = ValueUtil::shownOr(w.PicNum, u"0"_s) + u"P"_s;
            const double cwid = QFontMetricsF(px(10)).horizontalAdvance(count) + 8;
            c.label(QRectF(box.right() - cwid - 4, box.bottom() - 18, cwid, 14), count, Qt::white,
                    cards::countLabelFill, cards::countLabelFill, px(10));
            if (ValueUtil::orNullWord(w.GroupId) == u"games"_s)
                c.label(QRectF(box.left() + 4, box.top() + 4, 30, 14), u"活动"_s, Qt::white, stateOrange,
                        stateOrange, px(10));
            x += tile + 8;
            // Stops once the next tile would start beyond the card. In that example the fifth
            // would start near 477, so four are drawn however many works there are.
            if (x > width)
                break;
        }
        // Space for the strip is added only when there are works; without them the row ends at 76.
        y += tile + 12;
    }
    c.height = y;
}

// ---- applicant row

EnlistUserCard::EnlistUserCard(std::function<void()> onChoose, std::function<void()> onCancelInvite,
                               QWidget* parent)
    : PaintedCard(parent), _onChoose(std::move(onChoose)), _onCancelInvite(std::move(onCancelInvite)) {}

// The plan's kind comes separately from the applicant's record: it decides on the heading, while
// the record's own GroupId helps decide whether fee and dates are shown.
void EnlistUserCard::bind(const PlanListModel& applicant, const QString& planKind) {
    _applicant = applicant;
    _planKind = planKind;
    relayout();
}

void EnlistUserCard::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    const InvitationAnswer agree = _applicant.agreeStateKind();
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    double y = 12;
    // Only a targeted plan has this heading about the invitation. An answer that is neither
    // Pending nor Accepted reads as a refusal, which matches the button at the bottom.
    if (_planKind == u"Targeted"_s) {
        const QString head = agree == InvitationAnswer::Pending    ? u"正在邀请画师"_s
                             : agree == InvitationAnswer::Accepted ? u"画师已接受邀请"_s
                                                                   : u"画师拒绝邀请"_s;
        c.text(QRectF(x0, y, cw, 20), head, px(14, true), cards::nameText());
        y += 28;
        c.line(x0, y, cw);
        y += 12;
    }
    const QString id = ValueUtil::shownText(_applicant.MemberId);
    c.picture(QRectF(x0 + 8, y + 8, 40, 40), ValueUtil::shownText(_applicant.Face), 20, true);
    if (!ValueUtil::isEmptyString(_applicant.SkinAvatarImage))
        c.picture(QRectF(x0, y, 56, 56), *_applicant.SkinAvatarImage);
    const bool red = ValueUtil::orNullWord(_applicant.VIPState) == u"1"_s &&
                     ValueUtil::orNullWord(_applicant.VIPSkinColor) == u"FF5555"_s;
    c.text(QRectF(x0 + 66, y + 6, cw - 66, 22),
           ValueUtil::truncateString(ValueUtil::shownText(_applicant.FirstName), 10), px(15, true),
           red ? cards::vipRed : cards::nameText());
    c.text(QRectF(x0 + 66, y + 32, cw - 66, 18), figuresOf(_applicant), px(12), cards::timeText());
    // Covers the left 60 percent of the applicant's line, and the id is copied into the handler
    // for the later tap.
    c.region(u"person"_s, QRectF(x0, y, cw * 0.6, 56), [id] { openPainter(id); });
    y += 64;
    // Fee, dates and samples appear for an applicant of the Normal group or once an invitation is
    // accepted. An invitation still pending goes straight from the person to the button.
    if (ValueUtil::orNullWord(_applicant.GroupId) == u"Normal"_s || agree == InvitationAnswer::Accepted) {
        c.text(QRectF(x0, y, cw, 22), kavri::money::shownAsSentWith(u"¥", _applicant.Amount), px(15, true),
               cards::priceRed);
        c.text(QRectF(x0, y, cw, 22),
               u"预计"_s + ValueUtil::orNullWord(_applicant.BeginTimeTitle) + u"开始  "_s +
                   ValueUtil::orNullWord(_applicant.EndTimeTitle) + u"前交稿"_s,
               px(12), cards::timeText(), Qt::AlignRight | Qt::AlignVCenter);
        y += 30;
        const auto samples = _applicant.EnlistPhotoImages.value_or(QList<PhotoImages>{});
        if (!samples.isEmpty()) {
            // The full list is gathered first because each sample's handler hands the viewer every
            // path along with its own index. A sample without a path keeps its place, so the
            // indexes still match.
            QStringList paths;
            for (const PhotoImages& s : samples)
                paths << ValueUtil::orNullWord(s.Path);
            // Three columns with two gaps of 12 between them; with cw = 343 a tile is about 106.
            const double tile = (cw - 24) / 3;
            for (int i = 0; i < samples.size(); ++i) {
                const QRectF box(x0 + (i % 3) * (tile + 12), y + (i / 3) * (tile + 12), tile, tile);
                c.picture(box, paths[i], 6);
                c.region(u"sample:"_s + QString::number(i), box, [paths, i] {
                    navigation().toNamed(u"/PhotoScreen"_s, {{u"imgList"_s, paths},
                                                             {u"openDown"_s, false},
                                                             {u"isDown"_s, false},
                                                             {u"index"_s, i}});
                });
            }
            // Rounds up to whole rows: four samples give (4 + 2) / 3 = 2 rows. The height is then
            // two tiles, the gap between them and 12 below.
            const int rows = int((samples.size() + 2) / 3);
            y += rows * tile + (rows - 1) * 12 + 12;
        }
    }
    const QRectF button(x0, y, cw, 36);
    // The answer picks the one button: withdraw while it is pending, choose once accepted, and
    // otherwise a grey "已拒绝" whose region has no action.
    if (agree == InvitationAnswer::Pending) {
        c.outline(button, u"取消邀请"_s, cards::accentRed, cards::accentRed, QColor(), 18, px(14));
        c.region(u"取消邀请"_s, button, [this] {
            // The card can be destroyed while the question is open. The guarded pointer then turns
            // null, and confirming does nothing instead of touching a dead card.
            QPointer<EnlistUserCard> self(this);
            prompts().confirmContent(this, u"确认取消邀请？"_s, u"取消邀请后将自动关闭企划"_s, [self] {
                if (self)
                    callCopy(self->_onCancelInvite);
            });
        });
    } else if (agree == InvitationAnswer::Accepted) {
        c.outline(button, u"选定"_s, Qt::white, cards::accentRed, cards::accentRed, 18, px(14));
        c.region(u"选定"_s, button, [this] { callCopy(_onChoose); });
    } else {
        c.outline(button, u"已拒绝"_s, Qt::white, greyButton, greyButton, 18, px(14));
        c.region(u"已拒绝"_s, button, {});
    }
    y += 36 + 12;
    c.steps.front().box = QRectF(0, 0, width, y);
    c.height = y;
}

// ---- milestones

namespace {

// Holds the one save function shared by the milestone cards. It returns a reference to a static,
// created on first use, so setSaver can replace the function in place. The default asks for
// permission first and starts the save from the callback passed with that request.
std::function<void(QString)>& saver() {
    static std::function<void(QString)> s = [](QString url) {
        ImageUtil::checkPermission({}, [url] { spawn(ImageUtil::saveOriginal(url)); }, {});
    };
    return s;
}

} // namespace

// Affects cards already laid out as well, since they fetch the function at the tap. It has to be
// callable, because the download handler calls it without a check.
void PlanOrderNodeCard::setSaver(std::function<void(QString)> s) {
    saver() = std::move(s);
}

// Whether the card is unfolded is not reset here, so a milestone the user opened stays open when
// fresh data arrives.
void PlanOrderNodeCard::bind(const OrderNode& node, bool isCurrent, bool isFinished) {
    _node = node;
    _isCurrent = isCurrent;
    _isFinished = isFinished;
    relayout();
}

void PlanOrderNodeCard::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    double y = 12;
    const QString name = ValueUtil::shownText(_node.Name);
    const double nw = QFontMetricsF(px(15, true)).horizontalAdvance(name) + 2;
    // A long name is held to cw - 60, which leaves room for the gap of 8 and the "已完成" label of 48
    // after it.
    c.text(QRectF(x0, y, std::min(nw, cw - 60), 22), name, px(15, true), cards::nameText());
    if (ValueUtil::orNullWord(_node.IsConfirm) == u"1"_s)
        c.label(QRectF(x0 + std::min(nw, cw - 60) + 8, y + 3, 48, 16), u"已完成"_s, cards::priceRed,
                doneBadgeFill, doneBadgeFill, px(11));
    y += 30;
    c.line(x0, y, cw);
    y += 10;
    const QStringList images = _node.Images.value_or(QStringList{});
    // Draws the manuscripts three to a row from the current y and then moves y below them. It is
    // shared by the current milestone and by an unfolded earlier one.
    auto gridOf = [&] {
        const double tile = (cw - 24) / 3;
        for (int i = 0; i < images.size(); ++i) {
            // A row is 46 higher than its tile: 4 of gap, 20 for the download mark, 16 for a time
            // set below it and 6 before the next row.
            const double cx = x0 + (i % 3) * (tile + 12), cy = y + (i / 3) * (tile + 46);
            const QRectF box(cx, cy, tile, tile);
            c.picture(box, images[i], 10);
            c.region(u"manuscript:"_s + QString::number(i), box, [images, i] {
                navigation().toNamed(
                    u"/PhotoScreen"_s,
                    {{u"imgList"_s, images}, {u"openDown"_s, false}, {u"isDown"_s, false}, {u"index"_s, i}});
            });
            const QRectF down(cx, cy + tile + 4, 20, 20);
            c.picture(down, u"assets/images/icon_plan_order_image_download.png"_s);
            // The address is copied into the handler, but the save function is looked up at the
            // tap, so a later setSaver still takes effect.
            c.region(u"download:"_s + QString::number(i), down, [url = images[i]] { saver()(url); });
            // In a narrow card the upload time goes under the download mark rather than past its tile.
            const QString when = ValueUtil::shownText(_node.UploadTimeTitle);
            const bool beside = QFontMetricsF(px(10)).horizontalAdvance(when) <= tile - 24;
            c.text(beside ? QRectF(cx + 24, cy + tile + 4, tile - 24, 20)
                          : QRectF(cx, cy + tile + 24, tile, 16),
                   when, px(10), cards::timeText());
        }
        const int rows = int((images.size() + 2) / 3);
        // The check keeps y from moving up by 4 when there are no images, as an unfolded milestone
        // can be empty.
        if (rows > 0)
            y += rows * (tile + 46) - 12 + 8;
    };
    // Draws the word and makes its full line a button. `open` is the state the tap switches to,
    // and relayout() is needed because the card's height changes with it.
    auto foldButton = [&](const QString& t, bool open) {
        const QRectF box(x0, y, cw, 24);
        c.text(box, t, px(13), cards::accentRed, Qt::AlignCenter);
        c.region(t, box, [this, open] {
            _expanded = open;
            relayout();
        });
        y += 28;
    };
    // The milestone in progress is shown unfolded and has no fold button, with a waiting text
    // while nothing is uploaded. Others, and the current one once finished, start from _expanded
    // and can be switched.
    if (_isCurrent && !_isFinished) {
        if (images.isEmpty()) {
            c.text(QRectF(x0, y, cw, 22), u"等待上传稿件"_s, px(13), cards::timeText(), Qt::AlignCenter);
            y += 26;
        } else {
            gridOf();
        }
    } else if (!_expanded) {
        foldButton(u"展开"_s, true);
    } else {
        gridOf();
        foldButton(u"收起"_s, false);
    }
    y += 6;
    c.steps.front().box = QRectF(0, 0, width, y);
    c.height = y;
}

// The callback decides on the mode: without one the value is plain text, with one it becomes a
// field that opens the keypad.
void PlanNodeTextArea::bind(QString name, std::optional<QString> value, int min, int max,
                            std::function<void(QString)> onChanged) {
    _name = std::move(name);
    _value = std::move(value);
    _min = min;
    _max = max;
    _onChanged = std::move(onChanged);
    relayout();
}

void PlanNodeTextArea::openKeypad() {
    if (!_onChanged)
        return;
    KeypadOptions o;
    o.initialValue = _value;
    o.max = _max;
    o.min = _min;
    // Only whole numbers can be entered, in keeping with the integer bounds.
    o.allowDecimal = false;
    o.title = u"输入数字"_s;
    o.hintText = QString();
    // The keypad may still be open when this field is gone, so its answer goes through a guarded
    // pointer and is dropped in that case.
    QPointer<PlanNodeTextArea> self(this);
    // The confirmed text is handed on but not stored here; the field goes on showing _value until
    // bind brings a new one.
    o.onConfirm = [self](const QString& v) {
        if (self)
            callCopy(self->_onChanged, v);
    };
    showNumericKeypad(this, std::move(o));
}

void PlanNodeTextArea::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    c.text(QRectF(x0, 8, cw / 2, 28), _name, px(14, true), cards::nameText());
    if (!_onChanged) {
        c.text(QRectF(x0, 8, cw, 28), _value.value_or(QString()) + u"%"_s, px(14), cards::nameText(),
               Qt::AlignRight | Qt::AlignVCenter);
    } else {
        // The box ends 16 before the right margin, which leaves a gap of 2 and 14 for the percent
        // sign outside it.
        const QRectF box(x0 + cw - 16 - 70, 8, 70, 28);
        c.fill(box, controls::chipFill(), 4);
        // With no value yet, the grey word "进度" stands in as a hint; a given value is written in
        // the normal text colour.
        c.text(box, _value.value_or(u"进度"_s), px(14), _value ? cards::nameText() : cards::timeText(),
               Qt::AlignCenter);
        c.text(QRectF(x0 + cw - 14, 8, 14, 28), u"%"_s, px(14), cards::nameText());
        c.region(u"keypad"_s, box, [this] { openKeypad(); });
    }
    // The same height in both modes: a line of 28 with 8 above and below.
    c.height = 44;
}

} // namespace kavri

#include "moc_plan_cards.cpp"
