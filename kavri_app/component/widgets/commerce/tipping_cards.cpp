/*
 * Lays out five kinds of record row on the shared PaintedCard canvas. Each bind stores a model and
 * calls relayout; the matching lay reads that stored model, moving down the card as it issues
 * drawing steps and tap regions. Every lay starts with a background fill of zero height and ends
 * in finish, which gives that fill its real height once the content is placed. Taps open a route,
 * copy an order number or run the callback held by the invitation row.
 */
#include "kavri_app/component/widgets/commerce/tipping_cards.h"

#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/count.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

namespace kavri {

using namespace commerce;
using cards::Step;

namespace {

// Closes a layout; y is the whole card height, bottom padding included. The background has to be
// the first step on the canvas, since whatever sits at the front is stretched to the card size. A
// lay that drew something else first would have that step resized instead.
void finish(PaintedCard::Canvas& c, double width, double y) {
    c.steps.front().box = QRectF(0, 0, width, y);
    c.height = y;
}

} // namespace

// ---- subscriptions

void SubscribeTippingCard::bind(const PageSentTaTippingModel& model, const QString& kind) {
    _m = model;
    _kind = kind;
    relayout();
}

// The order of the tests decides the wording. A monthly subscription with a signed contract gives
// two lines, the next charge date first. "alone" gives the start time only. Everything else,
// including "expired" and a monthly one without a contract, falls through to a range: start A and
// end B read "支持时间：A-B".
QStringList SubscribeTippingCard::periodLines(const PageSentTaTippingModel& m, const QString& kind) {
    const QString acc = ValueUtil::orNullWord(m.AccTimeTitle), end = ValueUtil::orNullWord(m.EndTimeTitle);
    if (kind == u"monthly"_s && ValueUtil::orNullWord(m.IsSignContract) == u"1"_s)
        return {u"下次扣费时间："_s + end,
                u"首次订阅时间："_s + acc + counts::shownWith(u"·已续费", m.RenewTotal, u"次")};
    if (kind == u"alone"_s)
        return {u"支持时间："_s + acc};
    return {u"支持时间："_s + acc + u"-"_s + end};
}

void SubscribeTippingCard::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    double y = 12;
    const QString name = ValueUtil::orNullWord(_m.FirstName);
    // The measured name plus an 8 px gap; the second name gets the rest of the row and is elided
    // there.
    const double nw = emoji::horizontalAdvance(name, px(15, true)) + 8;
    c.text(QRectF(x0, y, nw, 22), name, px(15, true), cards::nameText());
    c.elided(QRectF(x0 + nw, y, cw - nw, 22), ValueUtil::shownText(_m.Name), px(13), cards::timeText());
    y += 30;
    const QStringList lines = periodLines(_m, _kind);
    const bool contract = _kind == u"monthly"_s && ValueUtil::orNullWord(_m.IsSignContract) == u"1"_s;
    for (int i = 0; i < lines.size(); ++i) {
        const bool accent = contract && i == 0;
        c.text(QRectF(x0, y, cw, 20), lines[i], px(12, accent), accent ? subscribePink : cards::timeText());
        y += 22;
    }
    y += 4;
    c.line(x0, y, cw);
    y += 8;
    const bool expired = _kind == u"expired"_s;
    const QString link = expired ? u"查看作者主页"_s : u"查看权益"_s;
    const QRectF box(x0, y, cw, 24);
    c.text(box, link, px(13), subscribePink, Qt::AlignCenter);
    const QString creator = ValueUtil::orNullWord(_m.toMemberId), tip = ValueUtil::orNullWord(_m.TipId);
    // The captures are copies, so a tap uses the ids this layout was made with and does not read
    // _m. An expired subscription leads to the creator's page, any other to the checkout page for
    // its tip.
    c.region(link, box, [expired, creator, tip] {
        if (expired)
            openRoute(routeText(u"/painter/detail"_s, {{u"id"_s, creator}, {u"timeTag"_s, timeTag()}}));
        else
            openRoute(routeText(u"/creatorDonation/checkout"_s, {{u"tipId"_s, tip}, {u"taId"_s, creator}}));
    });
    // The link is 24 high with 8 below it. With one period line y is 76 here and the card is 108
    // high; with two lines, 98 and 130.
    finish(c, width, y + 32);
}

// ---- received

void ReceivedTippingCard::bind(const PageGetMeTippingModel& model) {
    _m = model;
    relayout();
}

void ReceivedTippingCard::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    const double y = 12;
    c.picture(QRectF(x0, y, 40, 40), ValueUtil::shownText(_m.Face), 20, true);
    const QString amount = money::shownAsSentWith(u"+¥", _m.IncomeAmount);
    const double aw = emoji::horizontalAdvance(amount, px(16, true)) + 4;
    // The amount is measured first and the text column takes what is left, after 50 for the avatar
    // with its gap and 8 before the amount. On a card 360 wide with aw 70, the column is 200 wide,
    // from 66 to 266, and the amount starts at 274.
    const double tx = x0 + 50, tw = cw - 50 - aw - 8;
    c.elided(QRectF(tx, y, tw, 20), ValueUtil::shownText(_m.FirstName), px(14, true), cards::nameText());
    c.elided(QRectF(tx, y + 20, tw, 18), ValueUtil::shownText(_m.Name), px(12), cards::timeText());
    c.text(QRectF(tx, y + 38, tw, 18), ValueUtil::shownText(_m.AccTimeTitle), px(11), cards::timeText());
    c.text(QRectF(x0 + cw - aw, y, aw, 40), amount, px(16, true), cards::priceRed,
           Qt::AlignRight | Qt::AlignVCenter);
    // The three text rows take 20 + 18 + 18 = 56, more than the 40 px avatar, so they set the
    // height: 80 in all.
    finish(c, width, y + 56 + 12);
}

// ---- membership purchases

void VipPageDepositsCard::bind(const VipPageDepositsEntity& model) {
    _m = model;
    relayout();
}

void VipPageDepositsCard::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    double y = 12;
    c.fill(QRectF(x0, y, 24, 24), cards::accentRed, 12);
    c.picture(QRectF(x0 + 4, y + 4, 16, 16), u"assets/images/icon_vip_recharge.png"_s);
    c.text(QRectF(x0 + 32, y, cw / 2, 24), u"墨舟VIP"_s, px(15, true), cards::nameText());
    const QString days = ValueUtil::orNullWord(_m.Days);
    const double dw = emoji::horizontalAdvance(days, px(15, true));
    // The day count is built from the right edge leftwards as unit, number, plus sign, so each
    // width is needed before the next piece can be placed. With the right edge at 344 and uw 20,
    // dw 18, pw 10, the unit starts at 324, the number at 305 and the plus at 295.
    const double uw = QFontMetricsF(px(13)).horizontalAdvance(u" 天"_s) + 2;
    c.text(QRectF(x0 + cw - uw, y, uw, 24), u" 天"_s, px(13), cards::nameText());
    c.text(QRectF(x0 + cw - uw - dw - 1, y, dw + 1, 24), days, px(15, true), cards::nameText());
    const double pw = QFontMetricsF(px(15, true)).horizontalAdvance(u"+"_s) + 1;
    c.text(QRectF(x0 + cw - uw - dw - pw - 1, y, pw, 24), u"+"_s, px(15, true), cards::nameText());
    y += 34;
    const QList<std::pair<QString, QString>> rows{{u"开通时间"_s, ValueUtil::orNullWord(_m.StartTimeTitle)},
                                                  {u"有效期至"_s, ValueUtil::orNullWord(_m.EndTimeTitle)},
                                                  {u"开通来源"_s, ValueUtil::orNullWord(_m.DepositTypeTitle)},
                                                  {u"订单号"_s, ValueUtil::orNullWord(_m.BId)}};
    for (const auto& [label, value] : rows) {
        c.text(QRectF(x0, y, 70, 20), label, px(12), cards::timeText());
        const double vw = emoji::horizontalAdvance(value, px(12)) + 2;
        // The cap of cw - 110 reserves 70 for the label and 40 for the copy link, which therefore
        // ends within the content width however long the order number is.
        c.text(QRectF(x0 + 70, y, std::min(vw, cw - 110), 20), value, px(12), cards::nameText());
        // The row is recognised by its label, so this text has to match the one in the list above.
        if (label == u"订单号"_s) {
            const QRectF copy(x0 + 70 + std::min(vw, cw - 110), y, 40, 20);
            c.text(copy, u" 复制"_s, px(12), cards::accentRed);
            const QString bid = ValueUtil::orNullWord(_m.BId);
            c.region(u"复制"_s, copy, [bid] {
                QGuiApplication::clipboard()->setText(bid);
                feedback().toast(u"已复制"_s, ToastKind::Success);
            });
        }
        y += 24;
    }
    // Four rows of 24 bring y to 142, which makes the card 150 high; another row adds 24.
    finish(c, width, y + 8);
}

// ---- OC gift records

void OCRewardRecordItem::bind(const OcRewardRecordModel& model) {
    _m = model;
    relayout();
}

void OCRewardRecordItem::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    double y = 10;
    c.picture(QRectF(x0, y + 1, 18, 18), ValueUtil::shownText(_m.Face), 9, true);
    // Shortened before it is measured, because the chevron and the tap area are both placed from
    // this width.
    const QString name = ValueUtil::truncateString(ValueUtil::shownText(_m.FirstName), 15);
    const double nw = emoji::horizontalAdvance(name, px(13)) + 2;
    c.text(QRectF(x0 + 24, y, nw, 20), name, px(13), cards::nameText());
    Step chevron{Step::mark, QRectF(x0 + 26 + nw, y + 4, 10, 12)};
    chevron.glyph = LineIcon::arrow;
    chevron.ink = cards::Ink::counter;
    c.steps.push_back(chevron);
    const QString member = ValueUtil::orNullWord(_m.MemberId);
    // Covers avatar, name and chevron: the chevron ends at 36 + nw from x0 and the area runs 4 px
    // further.
    c.region(u"giver"_s, QRectF(x0, y, 40 + nw, 20), [member] {
        openRoute(routeText(u"/painter/detail"_s, {{u"id"_s, member}, {u"timeTag"_s, timeTag()}}));
    });
    y += 26;
    const QString gift =
        u"投出 "_s + ValueUtil::orNullWord(_m.Quantity) + u"个"_s + ValueUtil::orNullWord(_m.Title);
    const double gw = emoji::horizontalAdvance(gift, px(12)) + 2;
    c.text(QRectF(x0, y, gw, 20), gift, px(12), cards::nameText());
    c.picture(QRectF(x0 + gw + 4, y + 1, 18, 18), ValueUtil::shownText(_m.Image));
    // Shares its row with the gift text and picture: they start at the left while this is
    // right-aligned over the full width, hence the unchanged y.
    c.text(QRectF(x0, y, cw, 20),
           u"人气值+"_s + ValueUtil::shownOr(_m.PopularValue, u"1"_s) + u",亲密值+"_s +
               ValueUtil::shownOr(_m.IntimateValue, u"1"_s),
           px(12), cards::accentRed, Qt::AlignRight | Qt::AlignVCenter);
    y += 24;
    c.text(QRectF(x0, y, cw, 16), ValueUtil::shownText(_m.AccTimeTitle), px(10), cards::timeText());
    finish(c, width, y + 24);
}

// ---- invitation tasks

void InvitationActivityItem::bind(const InvitationPanelTasks& task) {
    _t = task;
    relayout();
}

// Received is tested before claimable, so a task with both flags at "1" reads "已领取" and offers no
// claim.
QString InvitationActivityItem::pillText(const InvitationPanelTasks& t) {
    if (ValueUtil::orNullWord(t.IsReceived) == u"1"_s)
        return u"已领取"_s;
    if (ValueUtil::orNullWord(t.CanReceive) == u"1"_s)
        return u"领奖励"_s;
    return u"未完成"_s;
}

void InvitationActivityItem::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    const double y = 10;
    c.elided(QRectF(x0, y, cw - 76, 20), ValueUtil::shownText(_t.Title), px(14, true), taskRed);
    c.elided(QRectF(x0, y + 22, cw - 76, 18), ValueUtil::shownText(_t.Remark), px(12), cards::timeText());
    const QRectF pill(x0 + cw - 66, y + 6, 66, 28);
    // The pill's wording also selects its style below, so a text changed in pillText must be
    // changed in these comparisons too.
    const QString text = pillText(_t);
    if (text == u"已领取"_s) {
        c.outline(pill, text, taskBrightRed, taskBrightRed, QColor(), 14, px(12));
    } else if (text == u"领奖励"_s) {
        c.fill(pill, cards::accentRed, 14);
        c.outline(pill, text, Qt::white, QColor(), QColor(), 14, px(12));
        // Only the claimable state registers a region; the other two pills are drawn without one.
        // The callback is read from the card when the tap happens.
        c.region(text, pill, [this] { callCopy(_onReceive); });
    } else {
        c.outline(pill, text, taskDarkRed, taskDarkRed, QColor(), 14, px(12));
    }
    // Content of 40 between margins of 10 gives 60, and the pill, from 16 to 44, sits in the
    // middle of it.
    finish(c, width, y + 40 + 10);
}

} // namespace kavri

#include "moc_tipping_cards.cpp"
