/*
 * Paints two crowdfunding cards: a campaign tile with cover, backers, days left and a progress
 * bar, and an own-list row with a state label and action buttons. In both, bind stores the values
 * and asks for a relayout, and lay turns them into paint steps and click regions and sets the
 * height it used. The row derives label and buttons from one value struct through two static
 * functions. A button's caption is also its key: a click brings it back to act, which picks the
 * callback or prompt, so the captions in actionsFor and act must agree.
 */
#include "kavri_app/component/widgets/commerce/crowdfunding_cards.h"

#include "kavri_app/models/state_words.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

using namespace Qt::StringLiterals;

namespace kavri {

using namespace commerce;

// "45" gives 0.45 and "150" gives 1.5, as nothing is capped here; layProgress limits the drawn
// width instead. An empty text, "45.5" or "45%" fails the integer parse and gives 0.
double crowdProgress(const QString& preProgress) {
    bool ok = false;
    const int n = preProgress.trimmed().toInt(&ok);
    return ok ? n / 100.0 : 0;
}

namespace {

// The track goes down first and the filled part over it, both rounded by half the track's height.
// A zero or negative value leaves the bare track.
void layProgress(PaintedCard::Canvas& c, const QRectF& track, double value) {
    c.fill(track, controls::chipFill(), track.height() / 2);
    if (value > 0) {
        // Past the end the bar is clipped to its track.
        const double w = std::min(track.width(), track.width() * value);
        c.fill(QRectF(track.left(), track.top(), w, track.height()), cards::accentRed, track.height() / 2);
    }
}

} // namespace

void CrowdfundingCard::bind(const CrowdsOrderModel& campaign) {
    _campaign = campaign;
    relayout();
}

void CrowdfundingCard::lay(Canvas& c, double width) {
    // 84 is the strip under the square cover. The amount line and the bar are placed up from width
    // + 84, which is also the final height, so all of these must change together.
    c.fill(QRectF(0, 0, width, width + 84), controls::containerBackground(), 8);
    c.picture(QRectF(0, 0, width, width), _campaign.coverUrl(), 8);
    const double pad = 8, cw = width - 2 * pad;
    double y = width + 6;
    // No backer count read, no backer line: never "支持者 null人".
    if (_campaign.TotalMember.isKnown())
        c.runs(pad, y + 16,
               {{u"支持者 "_s, px(11), cards::timeText()},
                {_campaign.TotalMember.text(), px(11), cards::nameText()},
                {u"人"_s, px(11), cards::timeText()}});
    const QString days = ValueUtil::orNullWord(_campaign.DaysLeft);
    const QFontMetricsF fm(px(11));
    // The days text is right-aligned by hand: its three pieces are measured as one string in the
    // font they are drawn with, and that width plus 2 is taken off the right padding edge.
    const double dw = fm.horizontalAdvance(u"剩余时间 "_s + days + u"天"_s) + 2;
    c.runs(width - pad - dw, y + 16,
           {{u"剩余时间 "_s, px(11), cards::timeText()},
            {days, px(11), cards::nameText()},
            {u"天"_s, px(11), cards::timeText()}});
    y += 18;
    bool cut = false;
    // Title lines start at width + 24 and take 16 each, so two of them end at width + 56, clear of
    // the amount line placed at width + 76.
    for (const QString& l :
         cards::wrapLines(ValueUtil::shownText(_campaign.Title), px(12, true), cw, 2, &cut)) {
        c.text(QRectF(pad, y, cw, 16), l, px(12, true), cards::nameText());
        y += 16;
    }
    c.runs(pad, width + 84 - 8,
           {{money::shownAsSentWith(u"￥", _campaign.TotalAmount) + u" "_s, px(12, true), cards::priceRed},
            {u"已筹"_s, px(11), cards::timeText()}});
    // The bar fills the bottom 6 pixels from edge to edge, without the side padding of the texts.
    layProgress(c, QRectF(0, width + 84 - 6, width, 6),
                crowdProgress(ValueUtil::orNullWord(_campaign.PreProgress)));
    c.height = width + 84;
}

// ---- own lists

void MyCrowdfundingCard::bind(MyCrowdfundingValues values) {
    _v = std::move(values);
    relayout();
}

// A backer's label departs from the campaign's own state in two cases: goods on their way after a
// success, and a refund asked for or done while the campaign runs. An owner sees the plain state
// even when afState or shipState is set.
CrowdLabel MyCrowdfundingCard::labelFor(const MyCrowdfundingValues& v) {
    const CrowdState s = crowdState(v.state);
    // Must come before the switch, whose Succeeded case would otherwise return 已成功 for a backer
    // whose goods are already shipped.
    if (!v.isOwner && s == CrowdState::Succeeded &&
        crowdShipState(v.shipState) == CrowdShipState::WaitReceived)
        return {u"已发货"_s, QColor(QRgb(0xFFFF4B06)), QColor(QRgb(0xFFF5CAA8))};
    switch (s) {
    case CrowdState::UnderReview:
        return {u"审核中"_s, QColor(QRgb(0xFF92400E)), QColor(QRgb(0xFFFEF3C7))};
    case CrowdState::Running: {
        QString t = u"众筹中"_s;
        // Only the wording follows the refund; the colours stay those of a running campaign in all
        // three variants.
        const AfterSaleState af = afterSaleState(v.afState);
        if (!v.isOwner && af == AfterSaleState::Done)
            t = u"已退款"_s;
        else if (!v.isOwner && af == AfterSaleState::Treating)
            t = u"退款申请中"_s;
        return {t, QColor(QRgb(0xFF1D4ED8)), QColor(QRgb(0xFFDBEAFE))};
    }
    case CrowdState::NotApproved:
        return {u"审核未通过"_s, QColor(QRgb(0xFFC62828)), QColor(QRgb(0xFFFCE4EC))};
    case CrowdState::Failed:
        return {u"众筹失败"_s, QColor(QRgb(0xFF991B1B)), QColor(QRgb(0xFFFEE2E2))};
    case CrowdState::Succeeded:
        return {u"已成功"_s, QColor(QRgb(0xFF065F46)), QColor(QRgb(0xFFD1FAE5))};
    case CrowdState::Unknown:
        break;
    }
    // The empty text tells lay to draw no label and to reserve no width for one.
    return {QString(), Qt::transparent, Qt::transparent};
}

// An owner's buttons follow the campaign state; a backer's follow the after-sale state and a
// failed campaign. A backer with a refund under way gets 删除 and 订单详情, one without gets 订单详情 alone.
// The list order is the order on screen from left to right.
QStringList MyCrowdfundingCard::actionsFor(const MyCrowdfundingValues& v) {
    const CrowdState s = crowdState(v.state);
    if (v.isOwner) {
        switch (s) {
        case CrowdState::UnderReview:
            return {u"编辑"_s};
        case CrowdState::Running:
            return {u"管理"_s, u"查看详情"_s, u"更新进度"_s};
        case CrowdState::NotApproved:
            return {u"查看反馈"_s, u"编辑"_s};
        case CrowdState::Failed:
            return {u"删除"_s};
        case CrowdState::Succeeded:
            // Only an empty count drops the brackets, so the default "0" reads 待发货(0). Because the
            // count is part of the caption, act recognises this button by its prefix.
            return {v.waitShipCount.isEmpty() ? u"待发货"_s
                                              : QString(u"待发货("_s + v.waitShipCount + u")"_s)};
        case CrowdState::Unknown:
            break;
        }
        return {};
    }
    const AfterSaleState af = afterSaleState(v.afState);
    QStringList out;
    if (af == AfterSaleState::Treating || af == AfterSaleState::Done || s == CrowdState::Failed)
        out << u"删除"_s;
    out << u"订单详情"_s;
    return out;
}

void MyCrowdfundingCard::bottomManage() {
    // The sheet's entry may be chosen after the card is destroyed; the QPointer is null by then
    // and the entry does nothing.
    QPointer<MyCrowdfundingCard> self(this);
    prompts().sheet(this, {cards::SheetEntry{u"增加回报档位"_s, {}, {}, [self] {
                                                 if (self && self->_v.onAddTier)
                                                     self->_v.onAddTier();
                                             }}});
}

// A callback that was not set makes its button do nothing. 查看详情 and 订单详情 share onDetail, and a
// missing remark shows as an empty notice.
void MyCrowdfundingCard::act(const QString& b) {
    auto call = [](const std::function<void()>& f) {
        if (f)
            f();
    };
    if (b == u"管理"_s)
        bottomManage();
    else if (b == u"查看详情"_s || b == u"订单详情"_s)
        call(_v.onDetail);
    else if (b == u"更新进度"_s)
        call(_v.onUpdateProgress);
    else if (b == u"查看反馈"_s)
        prompts().notice(this, _v.remark.value_or(QString()));
    else if (b == u"编辑"_s)
        call(_v.onEdit);
    else if (b == u"删除"_s)
        call(_v.onDelete);
    else if (b.startsWith(u"待发货"_s))
        call(_v.onShipping);
}

void MyCrowdfundingCard::lay(Canvas& c, double width) {
    const double x0 = 16, cw = width - 32;
    // The height is 0 for now, as it is known only after the buttons are placed. This must stay
    // the first thing drawn, because the end of the method reaches it as steps.front().
    c.fill(QRectF(0, 0, width, 0), controls::containerBackground(), 8);
    double y = 12;
    const CrowdLabel label = labelFor(_v);
    const QFont lf = px(11, true);
    const double lw = label.text.isEmpty() ? 0 : QFontMetricsF(lf).horizontalAdvance(label.text) + 16;
    const QFont tf = px(15, true);
    // The title takes its natural width so that the label follows it directly, but leaves room for
    // the label and a gap of 8. At a width of 360, cw is 328, and a label of 50 limits the title
    // to 270.
    const double titleW = std::min(QFontMetricsF(tf).horizontalAdvance(_v.title) + 2, cw - lw - 8);
    c.elided(QRectF(x0, y, titleW, 22), _v.title, tf, cards::nameText());
    if (!label.text.isEmpty())
        c.label(QRectF(x0 + titleW + 8, y + 2, lw, 18), label.text, label.fg, label.bg, label.bg, lf);
    y += 30;
    c.picture(QRectF(x0, y, 72, 72), _v.cover, 6);
    const double fx = x0 + 84, fw = cw - 84;
    auto item = [&](double iy, const QString& name, const QString& value) {
        c.text(QRectF(fx, iy, fw, 18), name, px(12), cards::timeText());
        c.text(QRectF(fx, iy, fw, 18), value, px(12, true), cards::nameText(),
               Qt::AlignRight | Qt::AlignVCenter);
    };
    item(y, u"已筹"_s, money::shownAsSentWith(u"￥", _v.totalAmount));
    item(y + 19, u"目标"_s, money::shownAsSentWith(u"￥", _v.amount));
    item(y + 38, u"支持者"_s, _v.totalMember);
    layProgress(c, QRectF(fx, y + 62, fw, 6), crowdProgress(_v.preProgress));
    // The whole card outside its buttons opens the campaign: its box grows to the card's height
    // below, and the buttons laid out after it lie on top.
    const qsizetype cardRegion = c.regions.size();
    // This box is provisional. The region's index is kept, not a reference, since adding the
    // button regions may move the elements.
    c.region(u"card"_s, QRectF(0, 0, width, y + 72), [this] {
        if (_v.onTap)
            _v.onTap();
    });
    y += 84;
    c.line(x0, y, cw);
    y += 10;
    const QStringList actions = actionsFor(_v);
    if (!actions.isEmpty()) {
        // The buttons share the row evenly: three of them in 328 lose 20 to gaps and get about
        // 102.7 each. The division relies on the check above that the list is not empty.
        const double gap = 10, bw = (cw - gap * (actions.size() - 1)) / actions.size();
        for (int i = 0; i < actions.size(); ++i) {
            const QRectF box(x0 + i * (bw + gap), y, bw, 30);
            c.outline(box, actions[i], cards::nameText(), cards::timeText(), QColor(), 15, px(13));
            // The caption is copied into the handler, since the actions list is gone by the time
            // of a click.
            c.region(actions[i], box, [this, b = actions[i]] { act(b); });
        }
        y += 30 + 12;
    }
    // Only now is the height known: 136 without buttons, 178 with them. Background and card region
    // both grow to it.
    c.steps.front().box = QRectF(0, 0, width, y);
    c.regions[cardRegion].box = QRectF(0, 0, width, y);
    c.height = y;
}

} // namespace kavri

#include "moc_crowdfunding_cards.cpp"
