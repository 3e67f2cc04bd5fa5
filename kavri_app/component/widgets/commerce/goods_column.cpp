/*
 * Paints a goods row with a header for some states, the goods themselves and an optional action
 * row, and turns presses into dialogs and callbacks. The State text steers it: bind uses it to
 * decide on a live countdown, lay to choose header and buttons, press and bottomConfirm to choose
 * the dialog. Button captions double as keys between rightButtons and press. The countdown is a
 * child widget over the painted row, so it is placed after a layout, in the box that lay measured.
 * Dialog answers that use the row hold it by QPointer, since the row may go while a dialog is
 * open.
 */
#include "kavri_app/component/widgets/commerce/goods_column.h"

#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QResizeEvent>

using namespace Qt::StringLiterals;

namespace kavri {

using namespace commerce;

GoodsColumn::GoodsColumn(GoodsColumnOptions options, QWidget* parent)
    : PaintedCard(parent), _o(std::move(options)) {}

GoodsColumn::~GoodsColumn() = default;

QString GoodsColumn::goodsId() const {
    return ValueUtil::shownText(_goods.id);
}

// The countdown exists only for state "1" with the end not yet reached. Binding again in that
// state keeps the widget and moves its end time; any other goods removes it.
void GoodsColumn::bind(const MarketGoods& goods) {
    _goods = goods;
    const QString state = ValueUtil::orNullWord(goods.State);
    const bool counting = state == u"1"_s && !goods.isEnd();
    if (counting) {
        if (!_timer) {
            TimerCountOptions t;
            t.color = cards::accentRed;
            t.isUpdate = true;
            t.size = 12;
            t.type = u"day"_s;
            QPointer<GoodsColumn> self(this);
            // The callback reads _o when the countdown ends, and checks the QPointer first in case
            // the row is gone.
            _timer = new TimerCount(
                [self] {
                    if (self && self->_o.onReviewTimerEnd)
                        self->_o.onReviewTimerEnd();
                },
                goods.modifyTimeTitle(), 240, t, this);
        } else {
            _timer->setEndTime(goods.modifyTimeTitle());
        }
        _timer->show();
    } else if (_timer) {
        // Deleting the widget makes the QPointer null by itself, which is what placeTimer and the
        // next bind test for.
        delete _timer.data();
    }
    // The relayout goes first, so that placeTimer measures with the new goods and not the old
    // ones.
    relayout();
    placeTimer();
}

// Only the caption differs: both open the same sheet through bottomConfirm, which for state "2"
// holds nothing but the take-down entry.
QString GoodsColumn::leftControl(const QString& state) {
    return state == u"2"_s ? u"下架"_s : u"更多"_s;
}

// Listed from left to right as seen on screen. State "6" and unknown states have no right buttons.
// A caption added here needs its branch in press, or the button does nothing.
QStringList GoodsColumn::rightButtons(const QString& state) {
    if (state == u"0"_s)
        return {u"编辑"_s, u"上架"_s};
    if (state == u"1"_s)
        return {u"取消审核"_s};
    if (state == u"2"_s)
        return {u"编辑"_s, u"在线编辑"_s};
    if (state == u"3"_s)
        return {u"编辑"_s, u"重新上架"_s};
    if (state == u"4"_s)
        return {u"编辑"_s};
    return {};
}

// bottomConfirm builds its entries separately by the same rules, so a change here belongs there
// too. State "6" without a time gives 立即上架, 设置时间 and 删除商品; state "0" gives 删除商品 alone.
QStringList GoodsColumn::moreEntries(const QString& state, const std::optional<QString>& pubTime) {
    if (state == u"2"_s)
        return {u"下架"_s};
    QStringList out;
    if (state == u"6"_s)
        out << u"立即上架"_s << (ValueUtil::isEmptyString(pubTime) ? u"设置时间"_s : u"更改时间"_s);
    out << u"删除商品"_s;
    return out;
}

// More than a test: when it returns true the toast has already been shown, and the caller only has
// to stop.
bool GoodsColumn::holidayRefuses() const {
    if (!ZorvConfig::isGoodsOff())
        return false;
    feedback().toast(u"节假日暂不审核商品，详情请关注墨舟公告"_s, ToastKind::Info);
    return true;
}

void GoodsColumn::lay(Canvas& c, double width) {
    // Either option gives the roomy layout, with 16 at the sides and 10 above and below; without
    // them the content runs to the side edges with 8 above and below.
    const bool wide = _o.showActions || _o.widePadding;
    const double side = wide ? 16 : 0, vertical = wide ? 10 : 8;
    const double x0 = side, cw = width - 2 * side;
    double y = vertical;
    const QString state = ValueUtil::orNullWord(_goods.State);
    const QString id = goodsId();

    // Status header.
    if (state == u"6"_s || state == u"1"_s) {
        const QFont f = px(12);
        if (state == u"6"_s) {
            // The clock icon, tinted grey.
            c.fill(QRectF(x0 + 2, y + 3, 12, 12), clockGrey, 6);
            // Two thin strips in the card's background colour cut the hands of the clock out of
            // the grey disc.
            c.fill(QRectF(x0 + 7.5, y + 5, 1.2, 4.5), cards::cardBackground(), 0);
            c.fill(QRectF(x0 + 7.5, y + 8.5, 4, 1.2), cards::cardBackground(), 0);
            const QRectF textBox(x0 + 22, y, cw - 22, 18);
            if (ValueUtil::isEmptyString(_goods.PubTimeTitle)) {
                c.text(textBox, u"点击设置定时上架时间"_s, f, cards::accentRed);
                // Only the prompt to set a time can be clicked. Once a time is set the header is
                // plain text, and the time is changed through the sheet of bottomConfirm.
                c.region(u"setTime"_s, textBox, [this] { pickTime(true); });
            } else {
                c.text(textBox, u"预定于"_s + *_goods.PubTimeTitle + u" 上架"_s, f, cards::accentRed);
            }
        } else if (_goods.isEnd()) {
            c.text(QRectF(x0, y, cw, 18), u"正在审核中，请耐心等候"_s, f, cards::accentRed);
        } else {
            const QString lead = u"审核中，预计剩余时间 "_s;
            c.text(QRectF(x0, y, cw, 18), lead, f, cards::accentRed);
            // The countdown starts where the measured lead text ends. This box is only recorded
            // here; placeTimer moves the widget into it.
            _timerBox = QRectF(x0 + QFontMetricsF(f).horizontalAdvance(lead), y, 160, 18);
        }
        y += 26;
    }

    // Main row.
    const QRectF pic(x0, y, 160, 120);
    c.picture(pic, ValueUtil::shownText(_goods.PicPath));
    if (soldOut(_goods))
        laySoldOut(c, pic, false, 12);
    // The 170 are the cover of 160 and a gap of 10. The text keeps at least 40 on a very narrow
    // row.
    const double tx = x0 + 170, tw = std::max(40.0, cw - 170);
    c.elided(QRectF(tx, y, tw, 22), ValueUtil::shownText(_goods.Title), px(16), cards::nameText());
    layBadges(c, tx, y + 30, _goods);
    layRowPrice(c, tx, y + 84, rowPriceParts(_goods), cards::priceRed, stockText(_goods), cards::timeText());
    c.picture(QRectF(tx, y + 98, 20, 20), ValueUtil::shownText(_goods.mbr_Face), 10, true);
    c.elided(QRectF(tx + 26, y + 98, tw - 26, 20), ValueUtil::shownText(_goods.mbr_FirstName), px(12),
             cards::timeText());
    // In states "1", "3" and "6" a tap opens nothing, even when the options allow taps. The region
    // is still added, and its handler returns at once.
    const bool inert = _o.tapDisabled || state == u"1"_s || state == u"3"_s || state == u"6"_s;
    // The gap down to the action row is the goods' too: a press there is no button's.
    c.region(u"row"_s, QRectF(x0, y, cw, _o.showActions ? 132 : 120), [this, inert, id] {
        if (inert)
            return;
        openRoute(routeText(u"/chowk/goods/detail"_s,
                            {{u"id"_s, id}, {u"from"_s, _o.origin}, {u"timeTag"_s, timeTag()}}));
    });
    y += 120;

    // Action row.
    if (_o.showActions) {
        y += 12;
        const QFont f = px(14);
        const QString left = leftControl(state);
        const QRectF leftBox(x0, y, 60, 30);
        c.text(leftBox, left, f, cards::timeText());
        c.region(left, leftBox, [this] { bottomConfirm(); });
        double bx = x0 + cw;
        const QStringList buttons = rightButtons(state);
        // Walked from last to first, because the buttons are placed from the right edge inwards.
        // In a row ending at 344, a last button 90 wide starts at 254, and one of 60 before it
        // starts at 184.
        for (auto it = buttons.crbegin(); it != buttons.crend(); ++it) {
            const double w = QFontMetricsF(f).horizontalAdvance(*it) + 28;
            bx -= w;
            const QRectF box(bx, y, w, 30);
            c.outline(box, *it, cards::nameText(), cards::timeText(), QColor(), 15, f);
            // The handler gets its own copy of the caption, as the list does not outlive this
            // call.
            c.region(*it, box, [this, name = *it] { press(name); });
            bx -= 10;
        }
        y += 30;
    }
    c.height = y + vertical;
}

void GoodsColumn::press(const QString& button) {
    const QString state = ValueUtil::orNullWord(_goods.State);
    const QString id = goodsId();
    // Holds the id and not the row, so the confirm dialogs below can run it even after the row is
    // destroyed.
    auto editor = [id](const QString& mode) {
        pushOrReplaceNamed(routeText(u"/publish/goods"_s, {{u"id"_s, id}, {u"type"_s, mode}}));
    };
    if (button == u"上架"_s || button == u"重新上架"_s) {
        if (!holidayRefuses())
            listingSheet();
    } else if (button == u"取消审核"_s) {
        QPointer<GoodsColumn> self(this);
        // The id is taken at the press, so the answer concerns the goods that were asked about
        // even if the row has been bound to others meanwhile.
        prompts().confirmContent(this, u"确认取消审核吗？"_s,
                                 u"取消审核可以编辑商品所有内容，但需要重新排队审核"_s, [self, id] {
                                     if (self && self->_o.onCancelReview)
                                         self->_o.onCancelReview(id);
                                 });
    } else if (button == u"编辑"_s) {
        // A draft opens at once, before the holiday check, which applies to editing in the other
        // states.
        if (state == u"0"_s) {
            editor(u"draft"_s);
            return;
        }
        if (holidayRefuses())
            return;
        // Goods in state "2" ask first, since the edit sends them back to review; the rest go
        // straight to the same editor mode.
        if (state == u"2"_s)
            prompts().confirmContent(this, u"编辑商品"_s, u"可编辑商品所有内容，但需要重新排队审核"_s,
                                     [editor] { editor(u"xiaJia"_s); });
        else
            editor(u"xiaJia"_s);
    } else if (button == u"在线编辑"_s) {
        // This edit needs no review, as its own title says, so the holiday check is left out.
        prompts().confirmContent(this, u"在线编辑商品无需审核"_s,
                                 u"可编辑商品类型标签、标价、出售数量、截止售卖时间、运费价格"_s,
                                 [editor] { editor(u"modify"_s); });
    }
}

void GoodsColumn::listingSheet() {
    QPointer<GoodsColumn> self(this);
    const QString id = goodsId();
    // The second of two steps: the sheet picks the mode, then this asks for confirmation and hands
    // id and mode to onSell. The row is checked at both, as it may vanish while either is open.
    auto ask = [self, id](const QString& mode) {
        if (!self)
            return;
        prompts().confirm(self, u"确认上架商品"_s, [self, id, mode] {
            if (self && self->_o.onSell)
                self->_o.onSell(id, mode);
        });
    };
    prompts().sheet(
        this,
        {cards::SheetEntry{u"自动上架"_s, u"商品审核通过后系统自动上架"_s, {}, [ask] { ask(u"now"_s); }},
         cards::SheetEntry{u"定时上架"_s, u"商品审核通过后设定上架时间"_s, {}, [ask] { ask(u"timing"_s); }}});
}

void GoodsColumn::bottomConfirm() {
    QPointer<GoodsColumn> self(this);
    const QString id = goodsId();
    const QString state = ValueUtil::orNullWord(_goods.State);
    // Builds the handler for an entry that needs a confirmation. It takes a pointer to the option
    // member, so one helper serves take-down, list-now and delete, which share a signature. The
    // callback is looked up when the user confirms, and skipped if it is not set.
    auto confirmThen = [self, id](const QString& question, auto member) {
        return [self, id, question, member] {
            if (!self)
                return;
            prompts().confirm(self, question, [self, id, member] {
                if (self && self->_o.*member)
                    (self->_o.*member)(id);
            });
        };
    };
    QList<cards::SheetEntry> entries;
    if (state == u"2"_s) {
        entries << cards::SheetEntry{u"下架"_s,
                                     u"下架商品可以编辑商品所有内容但需要审核"_s,
                                     {},
                                     confirmThen(u"确认下架商品吗？"_s, &GoodsColumnOptions::onTakeDown)};
    } else {
        if (state == u"6"_s) {
            entries << cards::SheetEntry{
                u"立即上架"_s, {}, {}, confirmThen(u"确认立即上架"_s, &GoodsColumnOptions::onListNow)};
            entries << cards::SheetEntry{ValueUtil::isEmptyString(_goods.PubTimeTitle) ? u"设置时间"_s
                                                                                       : u"更改时间"_s,
                                         {},
                                         {},
                                         [self] {
                                             if (self)
                                                 self->pickTime(false);
                                         }};
        }
        // Added last for each state other than "2"; goods in state "2" are offered no deletion
        // here.
        entries << cards::SheetEntry{
            u"删除商品"_s, {}, {}, confirmThen(u"确认删除商品"_s, &GoodsColumnOptions::onDelete)};
    }
    prompts().sheet(this, entries);
}

void GoodsColumn::pickTime(bool) {
    QPointer<GoodsColumn> self(this);
    ScheduledReleaseOptions o;
    o.title = u"定时上架"_s;
    o.onConfirm = [self](const PickerDateTime& picked) {
        // The wheels pick month to minute; the year completes inside the picker's window, so a
        // date earlier in the year than today is next year's, never one in the past.
        const PickerDateTime whole = completeReleaseDate(picked, clock().now());
        // Receives the completed date, not the raw pick, so the page need not work out the year.
        if (self && self->_o.onSetTime)
            self->_o.onSetTime(whole);
    };
    prompts().scheduledRelease(this, std::move(o));
}

void GoodsColumn::placeTimer() {
    if (!_timer)
        return;
    (void)steps(); // lays out, which measures where the countdown goes
    // The measured box has fractions of a pixel, while a widget's geometry takes whole ones, hence
    // toRect.
    _timer->setGeometry(_timerBox.toRect().adjusted(0, 0, 0, 0));
    _timer->raise();
}

void GoodsColumn::resizeEvent(QResizeEvent* event) {
    // The base class handles the new size first; the countdown is then placed again from the steps
    // for that size.
    PaintedCard::resizeEvent(event);
    placeTimer();
}

} // namespace kavri

#include "moc_goods_column.cpp"
