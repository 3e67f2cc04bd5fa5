/*
 * Draws the gift sheet from the state held in a shared RewardPanelLogic and turns taps back into
 * calls on it. The view follows the logic, and a change runs RewardPanelView::rebuild, which
 * refreshes the tabs, the badge and the claim button and then both grids. Buttons and cells call
 * setters or actions on the logic and leave the redrawing to that rebuild. Two signals take their
 * own path: giftSent puts a notice in a lane and ticketClaimed raises a toast over the window. The
 * view's constructor needs a live logic, so the sheet registration at the end looks it up first.
 */
#include "kavri_app/pages/home/oc/reward/reward_panel_view.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/oc/reward/reward_panel_logic.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace ost = oc_style;

namespace {

constexpr int kGiftColumns = 4;
// Has to hold the tallest cell that paintEvent lays out: 3 inset, 8 gap, 56 image, 5 gap, then 17
// for the title and 14 each for price and count, which makes 117 of the 124.
constexpr int kGiftCellHeight = 124;
constexpr int kGiftImage = 56;
constexpr int kGiftLaneHeight = 50;
constexpr int kGiftPanelMaxWidth = 560;
// Left free on both sides of the grid; cellRect takes it off the width twice before dividing into
// columns.
constexpr int kGiftGridInset = 10;
constexpr int kClaimToastMs = 2000;

// Measuring and painting both take their font from here, so a text gets the width that sizeHint
// computed for it.
QFont giftFont(int size, bool bold = false) {
    return pixelFont(size, bold);
}

} // namespace

// A text that answers a tap, optionally on a rounded fill.
class GiftTextButton final : public QWidget {
public:
    GiftTextButton(QString text, int size, QColor ink, std::function<void()> onTap, QWidget* parent = nullptr)
        : QWidget(parent), _text(std::move(text)), _size(size), _ink(std::move(ink)),
          _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        // With a fixed policy the layout gives the button exactly its sizeHint, so whatever
        // changes the hint has to call updateGeometry.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // Replaces the whole look at once: a call without bold resets it to regular, and a nullopt
    // fill takes the pill away. Fill and bold also change the size hint, hence updateGeometry as
    // well as update.
    void setLook(const QString& text, const QColor& ink, std::optional<QColor> fill, bool bold = false) {
        _text = text;
        _ink = ink;
        _fill = fill;
        _bold = bold;
        updateGeometry();
        update();
    }
    void setChevron(bool on) {
        _chevron = on;
        updateGeometry();
    }
    QString text() const { return _text; }
    std::optional<QColor> fill() const { return _fill; }
    // Public, so the action can also be run without a mouse event; the release handler goes
    // through here too.
    void tap() { callCopy(_onTap); }
    QSize sizeHint() const override {
        const QFontMetrics fm(giftFont(_size, _bold));
        // A filled button needs room for its round ends, a bare text just a sliver. A text 40 wide
        // gives 40 + 28 = 68 by 28 with a fill, and 44 wide without one; the chevron adds 12 to
        // either.
        const int pad = _fill ? 14 : 2;
        return {fm.horizontalAdvance(_text) + 2 * pad + (_chevron ? 12 : 0), _fill ? 28 : fm.height() + 6};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_fill) {
            p.setPen(Qt::NoPen);
            p.setBrush(*_fill);
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        p.setFont(giftFont(_size, _bold));
        p.setPen(_ink);
        // The text is centred in what is left beside the chevron, using the same 12 pixels that
        // sizeHint adds for it.
        QRect box = rect();
        if (_chevron)
            box.setRight(box.right() - 12);
        p.drawText(box, Qt::AlignCenter, _text);
        if (_chevron)
            paintIcon(p, LineIcon::chevron, QRectF(width() - 12, height() / 2.0 - 6, 12, 12), _ink);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // The tap counts on release and inside the button, so dragging off before letting go
        // cancels it.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            tap();
    }

private:
    QString _text;
    int _size;
    QColor _ink;
    std::optional<QColor> _fill;
    bool _bold = false;
    bool _chevron = false;
    std::function<void()> _onTap;
};

// "LV." and the level above the bar of the intimacy points.
class GiftBadge final : public QWidget {
public:
    GiftBadge() { setFixedSize(72, 30); }
    // Hides QWidget::show() by name: this one stores the values and repaints, and does not make
    // the badge visible. The fill is clamped to 0..1, so a share above 1 cannot run past the end
    // of the track.
    void show(const QString& level, double fill) {
        _level = level;
        _fill = std::clamp(fill, 0.0, 1.0);
        update();
    }
    QString level() const { return _level; }
    double fillValue() const { return _fill; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setFont(giftFont(11, true));
        p.setPen(ost::giftBarFill);
        p.drawText(QRectF(0, 0, width(), 18), Qt::AlignRight | Qt::AlignVCenter, _level);
        // The bar sits flush with the right edge, like the level text above it. A fill of 0.25
        // paints 16 of the 64 pixels.
        const QRectF track(width() - 64, 21, 64, 5);
        p.setPen(Qt::NoPen);
        p.setBrush(ost::giftBarTrack);
        p.drawRoundedRect(track, 2.5, 2.5);
        // At zero the bar is skipped altogether and the bare track remains.
        if (_fill > 0) {
            p.setBrush(ost::giftBarFill);
            p.drawRoundedRect(QRectF(track.left(), track.top(), track.width() * _fill, track.height()), 2.5,
                              2.5);
        }
    }

private:
    QString _level;
    double _fill = 0;
};

namespace {

// The round question mark beside the tabs.
class GiftHelpMark final : public QWidget {
public:
    GiftHelpMark() { setFixedSize(18, 18); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(ost::giftMuted, 1.2));
        // The inset of 1.5 keeps the 1.2 wide stroke inside the 18 pixel square instead of being
        // cut at its edge.
        p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
        p.setFont(giftFont(11, true));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("?"));
    }
};

// The ticket of the claim row: a red stub with two notches.
class GiftTicketMark final : public QWidget {
public:
    GiftTicketMark() { setFixedSize(40, 30); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath body;
        body.addRoundedRect(QRectF(2, 4, 36, 22), 4, 4);
        QPainterPath notches;
        // The circles are centred on the left and right edges of the stub, so subtracting them
        // bites a half circle of radius 4 out of each side and lets the panel show through.
        notches.addEllipse(QPointF(2, 15), 4, 4);
        notches.addEllipse(QPointF(38, 15), 4, 4);
        p.fillPath(body.subtracted(notches), ost::giftStrip);
        p.setPen(ost::giftText);
        p.setFont(giftFont(10, true));
        p.drawText(QRectF(2, 4, 36, 22), Qt::AlignCenter, QStringLiteral("VIP"));
    }
};

// The pill in the middle of the window after a claim: "今日领取获得", the ticket and "×1".
class TicketClaimToast final : public QWidget {
public:
    TicketClaimToast(QWidget* window, const QString& banner) : QWidget(window) {
        setObjectName(QStringLiteral("ticketClaimToast"));
        // Taps go through the pill to whatever lies under it while it is showing.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(22, 10, 22, 10);
        row->setSpacing(8);
        row->addWidget(textLabel(QStringLiteral("今日领取获得"), 15, ost::giftToastText, true));
        auto* picture = ImageHelper::loadWHImage(cards::pictureAddress(banner), 36, 36);
        picture->setFixedSize(36, 36);
        row->addWidget(picture);
        row->addWidget(textLabel(QStringLiteral("×1"), 15, ost::giftToastText, true));
        // The size must be settled before the move, because the centring reads width() and
        // height().
        adjustSize();
        move((window->width() - width()) / 2, (window->height() - height()) / 2);
        // A child added to a window that is already on screen stays hidden until it is shown
        // explicitly; raise then puts it above its siblings, the sheet included.
        show();
        raise();
        // The toast ends itself after 2000 ms. Its creator keeps no pointer, and the window as
        // parent owns it until then.
        scheduler().singleShot(kClaimToastMs, this, [this] { deleteLater(); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The pill is drawn 4 pixels smaller on each side to leave the glow room inside the
        // widget.
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        // Four outlines, drawn from the outside in and growing stronger towards the pill: alpha
        // 0.12 at i = 4, 0.48 at i = 1. The radius grows with i, so the outlines stay parallel to
        // the pill.
        for (int i = 4; i >= 1; --i) {
            QColor glow = ost::giftGlow;
            glow.setAlphaF(0.12 * (5 - i));
            p.setPen(QPen(glow, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(r.adjusted(-i, -i, i, i), r.height() / 2 + i, r.height() / 2 + i);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(ost::giftToastGround);
        p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    }
};

// The dark ground of the panel with its rounded top corners.
class GiftPanelGround final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath ground;
        // The shape runs 16 pixels past the bottom, where its lower corners are clipped away; that
        // leaves just the top ones round.
        ground.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, 16), 16, 16);
        p.fillPath(ground, ost::giftGround);
    }
};

} // namespace

// ---- the grid

GiftGrid::GiftGrid(RewardPanelLogic* logic, int tab, QWidget* parent)
    : QWidget(parent), _c(logic), _tab(tab), _pictures(new cards::CardPictures(this)) {
    setObjectName(tab == 0 ? QStringLiteral("recomGrid") : QStringLiteral("backpackGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Lets the layout ask heightForWidth, so that the scroll area gives the grid the height of all
    // its rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
    rebuild();
}

// Zero stands for a missing logic as well as for a list that has not arrived. Loops bounded by
// count() can therefore use _c without a check of their own.
int GiftGrid::count() const {
    if (!_c)
        return 0;
    const auto& list = _tab == 0 ? _c->recomGoods() : _c->mineGoods();
    return list ? int(list->size()) : 0;
}

// Each tab keeps its own choice in the logic, so switching tabs does not lose it. The result is -1
// when the logic is gone and may lie outside the list, which is why rebuild checks it against
// count().
int GiftGrid::selected() const {
    if (!_c)
        return -1;
    return _tab == 0 ? _c->recomIndex() : _c->backpackIndex();
}

// Cells fill row by row. At a width of 375 the inner width is 355 and a cell is 88 wide, so index
// 5 lands in column 1, row 1, at x = 98, y = 124. The 3 pixels lost in the division stay free on
// the right. Painting, hit testing and the ring all rely on this rectangle.
QRect GiftGrid::cellRect(int index) const {
    const int inner = width() - 2 * kGiftGridInset;
    const int cell = inner / kGiftColumns;
    return QRect(kGiftGridInset + (index % kGiftColumns) * cell, (index / kGiftColumns) * kGiftCellHeight,
                 cell, kGiftCellHeight);
}

// The width is ignored because the number of columns is fixed. Rounding up gives 5 gifts two rows,
// 256 pixels with the 8 of bottom space; an empty list gives 8.
int GiftGrid::heightForWidth(int) const {
    const int rows = (count() + kGiftColumns - 1) / kGiftColumns;
    return rows * kGiftCellHeight + 8;
}

QSize GiftGrid::sizeHint() const {
    return {375, heightForWidth(375)};
}

// Brings the grid in line with the logic: asks for the pictures, adds or removes the combo ring,
// then lays out and repaints. It may run any number of times, since the ring is touched only when
// the wish for it and its presence differ.
void GiftGrid::rebuild() {
    for (int i = 0; i < count(); ++i)
        if (const auto gift = _c->giftAt(_tab, i))
            _pictures->requestCovering(cards::pictureAddress(ValueUtil::orEmpty(gift->Banner)),
                                       QSizeF(kGiftImage, kGiftImage));
    // The ring belongs to the tab being shown and to a chosen cell that exists. Both grids run
    // this test, so at most one of them wants it.
    const bool wantsRing = _c && _c->combo() && _c->tab() == _tab && selected() >= 0 && selected() < count();
    if (wantsRing && !_ring) {
        CircularCountDownOptions o;
        o.fillColor = ost::giftStrip;
        o.ringColor = ost::giftGround;
        o.backgroundColor = ost::giftStrip;
        o.textColor = ost::giftText;
        o.duration = 3;
        o.width = 50;
        o.height = 50;
        o.strokeWidth = 5;
        // The controller lives in the logic, not in the grid, so the logic can drive the countdown
        // while the ring comes and goes.
        o.controller = &_c->countDownController();
        // The remaining time is ignored; the ring carries a fixed word while its stroke runs down.
        o.timeFormatterFunction = [](const std::function<QString(qint64)>&, qint64) {
            return QStringLiteral("连击");
        };
        // The callbacks hold a guarded pointer instead of this or a raw one, so a countdown that
        // outlasts the logic finds null and does nothing.
        QPointer<RewardPanelLogic> c = _c;
        o.onStart = [c] {
            qDebug().noquote() << "Countdown Started";
            if (c)
                c->setCombo(true);
        };
        o.onComplete = [c] {
            qDebug().noquote() << "Countdown Ended";
            if (c)
                c->setCombo(false);
        };
        o.onChange = [](const QString& value) { qDebug().noquote() << "Countdown Changed " << value; };
        _ring = new CircularCountDownTimer(o, this);
        _ring->setObjectName(QStringLiteral("comboRing"));
        _ring->show();
    } else if (!wantsRing && _ring) {
        // Deleted later, not at once, because onComplete clears the combo from within the ring and
        // a rebuild that follows must not destroy the object still running. Hiding covers the
        // wait, and the null lets the next combo make a new ring.
        _ring->deleteLater();
        _ring->hide();
        _ring = nullptr;
    }
    // Runs on every rebuild, also when the ring was already there, because the choice may have
    // moved to another cell.
    placeRing();
    // The number of rows may have changed, and with it the height that the scroll area has to
    // give.
    updateGeometry();
    update();
}

void GiftGrid::placeRing() {
    if (!_ring)
        return;
    const QRect cell = cellRect(selected());
    // Half of the 50 pixel ring goes to either side of the cell's centre, which puts it over the
    // upper part of the gift image.
    _ring->setGeometry(cell.center().x() - 25, cell.top() + 2, 50, 50);
    _ring->raise();
}

void GiftGrid::resizeEvent(QResizeEvent*) {
    // A new width changes the cell width, so the ring has to be moved along with its cell.
    placeRing();
}

void GiftGrid::tapCell(int index) {
    if (!_c || index < 0 || index >= count())
        return;
    // The first tap chooses and a second tap on the same cell acts. With nothing chosen selected()
    // is negative, so a tap can never act straight away.
    if (index != selected()) {
        if (_tab == 0)
            _c->setRecomIndex(index);
        else
            _c->setBackpackIndex(index);
        return;
    }
    spawn(_c->actOnSelected(_tab));
}

void GiftGrid::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton)
        return;
    // Goes through the same rectangles that were painted. A release in the side insets or past the
    // last gift matches none and is dropped.
    for (int i = 0; i < count(); ++i)
        if (cellRect(i).contains(e->position().toPoint())) {
            tapCell(i);
            return;
        }
}

void GiftGrid::paintEvent(QPaintEvent*) {
    if (!_c)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count(); ++i) {
        const std::optional<TicketGoods> gift = _c->giftAt(_tab, i);
        if (!gift)
            continue;
        // Three pixels off each side keep neighbouring frames apart: a cell of 88 by 124 is drawn
        // as 82 by 118.
        const QRectF cell = QRectF(cellRect(i)).adjusted(3, 3, -3, -3);
        const bool chosen = i == selected();
        const QString owned = QStringLiteral("拥有") + ValueUtil::orEmpty(gift->Total) + QStringLiteral("个");
        if (chosen) {
            p.setPen(QPen(ost::giftFrame, 1));
            p.setBrush(ost::giftCellGround);
            p.drawRoundedRect(cell, 8, 8);
        }
        const QRectF image(cell.center().x() - kGiftImage / 2.0, cell.top() + 8, kGiftImage, kGiftImage);
        cards::paintPicture(p, image,
                            _pictures->picture(cards::pictureAddress(ValueUtil::orEmpty(gift->Banner))), 6);
        // From here y is the top of the next text line. The plain cell moves it down line by line,
        // so leaving out the price pulls the owned count up.
        double y = image.bottom() + 5;
        p.setPen(ost::giftText);
        if (!chosen) {
            p.setFont(giftFont(12));
            p.drawText(QRectF(cell.left(), y, cell.width(), 17), Qt::AlignHCenter | Qt::AlignVCenter,
                       ValueUtil::orEmpty(gift->Title));
            y += 17;
            if (giftShowsPrice(*gift)) {
                p.setFont(giftFont(10));
                p.setPen(ost::giftMuted);
                // A price that comes out empty draws nothing, not a lone currency sign, but its
                // line still takes up the 14 pixels.
                p.drawText(QRectF(cell.left(), y, cell.width(), 14), Qt::AlignCenter,
                           money::shownAsSent(gift->Price).isEmpty()
                               ? QString()
                               : QString(money::shownAsSent(gift->Price) + QStringLiteral("元")));
                y += 14;
            }
            p.setFont(giftFont(10));
            p.setPen(ost::giftMuted);
            p.drawText(QRectF(cell.left(), y, cell.width(), 14), Qt::AlignCenter, owned);
        } else {
            p.setFont(giftFont(10));
            p.setPen(ost::giftMuted);
            // The chosen cell gives up title and price to make room for the action strip along its
            // bottom edge.
            p.drawText(QRectF(cell.left(), y, cell.width(), 16), Qt::AlignCenter, owned);
            QPainterPath strip;
            const QRectF band(cell.left(), cell.bottom() - 24, cell.width(), 24);
            QPainterPath clip;
            clip.addRoundedRect(cell, 8, 8);
            strip.addRect(band);
            // The strip is cut with the rounded cell, so its lower corners follow the frame
            // instead of sticking out as square ones.
            p.fillPath(clip.intersected(strip), ost::giftStrip);
            p.setPen(ost::giftText);
            p.setFont(giftFont(12, true));
            p.drawText(band, Qt::AlignCenter, giftActionText(*gift));
        }
    }
}

// ---- the sheet

RewardPanelView::RewardPanelView(RewardPanelLogic* logic, QString ocId, std::function<void()> close,
                                 QWidget* parent)
    : QWidget(parent), _c(logic), _ocId(std::move(ocId)), _close(std::move(close)) {
    setObjectName(QStringLiteral("rewardPanelView"));
    setAttribute(Qt::WA_TranslucentBackground);
    // The lanes, lowest first, fading upwards.
    for (int i = 0; i < RewardPanelLogic::kLanes; ++i) {
        auto* holder = new QWidget(this);
        // Notices lie over the window without catching taps, so a press on one reaches the sheet
        // and closes it like any other press above the panel.
        holder->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* lane = new TicketAnimation(holder);
        lane->setObjectName(QStringLiteral("giftLane%1").arg(i + 1));
        if (i > 0) {
            // The fade sits on the holder and leaves the lane itself without an effect. It takes
            // 0.2 per step, so the second lane is at 0.8 and the third at 0.6; the lowest stays
            // opaque and needs none.
            auto* fade = new QGraphicsOpacityEffect(holder);
            fade->setOpacity(1.0 - 0.2 * i);
            holder->setGraphicsEffect(fade);
        }
        // Holders and lanes are filled in step, and place() pairs them by index.
        _laneHolders << holder;
        _lanes << lane;
    }
    _panel = new GiftPanelGround(this);
    _panel->setObjectName(QStringLiteral("giftPanel"));
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(8);
    // The title row: the tabs, the help mark and the intimacy badge.
    auto* title = new QHBoxLayout;
    title->setContentsMargins(16, 0, 16, 0);
    title->setSpacing(16);
    // The button callbacks capture this guarded pointer, so one that runs after the sheet is
    // destroyed does nothing.
    QPointer<RewardPanelView> self(this);
    auto* tabs = new QWidget;
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(18);
    for (int i = 0; i < 2; ++i) {
        auto* tab = new GiftTextButton(i == 0 ? QStringLiteral("推荐") : QStringLiteral("背包"), 16,
                                       ost::giftMuted, [self, i] {
                                           if (self && self->_c)
                                               self->_c->setTab(i);
                                       });
        // rebuild() finds the active tab by this name, so the two formats must stay the same. The
        // number counts from 0, while the lane names count from 1.
        tab->setObjectName(QStringLiteral("giftTab%1").arg(i));
        tabRow->addWidget(tab);
    }
    _tabBar = tabs;
    title->addWidget(tabs);
    title->addWidget(new GiftHelpMark);
    title->addStretch(1);
    _badge = new GiftBadge;
    _badge->setObjectName(QStringLiteral("intimacyBadge"));
    title->addWidget(_badge);
    column->addLayout(title);
    _pages = new QStackedWidget;
    // Pages and grids are added in tab order: 0 has the claim row on top, 1 the link to the
    // records. setCurrentIndex(tab) and grid(tab) rely on that order.
    for (int t = 0; t < 2; ++t) {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(6);
        if (t == 0) {
            _claimRow = new QWidget;
            _claimRow->setObjectName(QStringLiteral("claimRow"));
            auto* row = new QHBoxLayout(_claimRow);
            row->setContentsMargins(16, 4, 16, 4);
            row->setSpacing(10);
            row->addWidget(new GiftTicketMark);
            auto* lines = new QVBoxLayout;
            lines->setSpacing(2);
            lines->addWidget(textLabel(QStringLiteral("会员每日领取专属月票"), 14, ost::giftText, true));
            lines->addWidget(textLabel(QStringLiteral("给你最爱的OC献上一票吧"), 11, ost::giftMuted));
            row->addLayout(lines, 1);
            // Text and colours given here last until the first rebuild(), which sets them from the
            // claim state.
            _claimButton = new GiftTextButton(QStringLiteral("领取月票"), 13, ost::giftText, [self] {
                if (self && self->_c)
                    spawn(self->_c->claimTicket());
            });
            _claimButton->setObjectName(QStringLiteral("claimButton"));
            row->addWidget(_claimButton);
            v->addWidget(_claimRow);
        } else {
            auto* row = new QHBoxLayout;
            row->setContentsMargins(16, 0, 16, 0);
            row->addStretch(1);
            auto* link = new GiftTextButton(QStringLiteral("查看记录"), 12, ost::giftMuted, [self] {
                if (!self)
                    return;
                // The panel closes first; the records open over the window.
                self->closeSheet();
                // Uses nothing of the view, so it does not matter what the close callback has done
                // to it by now.
                navigation().toNamed(QStringLiteral("/oc/backpackRecord"));
            });
            link->setChevron(true);
            link->setObjectName(QStringLiteral("recordsLink"));
            _recordsLink = link;
            row->addWidget(link);
            v->addLayout(row);
        }
        auto* area = new QScrollArea;
        area->setFrameShape(QFrame::NoFrame);
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Viewport and scroll area are both made see-through, so that the panel's ground shows
        // behind the gifts.
        area->viewport()->setAutoFillBackground(false);
        area->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
        auto* grid = new GiftGrid(logic, t);
        // The grid is made without a parent; the scroll area takes ownership of it here.
        area->setWidget(grid);
        // setWidget fills the widget's background; the panel's dark ground shows through instead.
        grid->setAutoFillBackground(false);
        _grids << grid;
        v->addWidget(area, 1);
        _pages->addWidget(page);
    }
    column->addWidget(_pages, 1);

    // From here on the logic is used directly, so it must not be null. Following and connecting
    // come before initData, so that changes and signals from the loading already find the view
    // listening.
    follow(logic, this, [this] { rebuild(); });
    connect(logic, &RewardPanelLogic::giftSent, this, [this](const QString& banner) { addTicket(banner); });
    connect(logic, &RewardPanelLogic::ticketClaimed, this,
            [this](const QString& banner) { showClaimToast(banner); });
    rebuild();
    logic->initData(_ocId);
}

GiftGrid* RewardPanelView::grid(int tab) const {
    // A tab outside the list gives null instead of an assertion.
    return _grids.value(tab);
}

QSize RewardPanelView::sizeHint() const {
    // Tall enough for the panel and one step for each lane above it, the same measures that
    // place() works with.
    return {420, RewardPanelLogic::kLanes * ost::giftLaneStep + ost::giftPanelHeight};
}

void RewardPanelView::closeSheet() {
    if (_close)
        _close();
}

// Copies the logic's state into the widgets and keeps none of it here. The constructor calls it
// once to fill the sheet before the data is asked for.
void RewardPanelView::rebuild() {
    if (!_c)
        return;
    const int tab = _c->tab();
    _pages->setCurrentIndex(tab);
    // GiftTextButton has no Q_OBJECT of its own, so the search matches by QWidget's meta object.
    // The tab bar must therefore hold nothing but these buttons.
    const auto tabs = _tabBar->findChildren<GiftTextButton*>();
    for (GiftTextButton* t : tabs) {
        const bool on = t->objectName() == QStringLiteral("giftTab%1").arg(tab);
        t->setLook(t->text(), on ? ost::giftText : ost::giftMuted, std::nullopt, on);
    }
    _badge->show(_c->levelText(), _c->indicatorValue());
    // Just the string "1" counts as claimed; an empty or different value leaves the ticket on
    // offer.
    const bool claimed = _c->isGetToday() == QLatin1String("1");
    // Once claimed, the button loses its fill and turns into muted text, which also makes it
    // smaller.
    _claimButton->setLook(claimed ? QStringLiteral("已领取") : QStringLiteral("领取月票"),
                          claimed ? ost::giftMuted : ost::giftText,
                          claimed ? std::nullopt : std::optional<QColor>(ost::giftStrip));
    for (GiftGrid* g : std::as_const(_grids))
        g->rebuild();
}

// The lane is picked from the queue lengths, listed in lane order so that the answer can be used
// as an index. Hidden lanes count as 0. An index outside the list gives a null lane, and the
// notice is dropped.
void RewardPanelView::addTicket(const QString& banner) {
    QList<int> queues;
    for (TicketAnimation* lane : std::as_const(_lanes))
        queues << (lane->isVisible() ? lane->queued() : 0);
    const int chosen = chooseGiftLane(queues);
    TicketAnimation* lane = _lanes.value(chosen);
    if (!lane || !lane->isVisible())
        return; // a lane off the screen takes nothing
    GiftData gift;
    gift.imageUrl = cards::pictureAddress(banner);
    gift.count = 1;
    lane->addGift(gift);
}

void RewardPanelView::showClaimToast(const QString& banner) {
    // The toast is a child of the window, so it is centred there and does not vanish with the
    // sheet. When the view is itself the window, no toast is made.
    if (QWidget* w = window(); w && w != this)
        new TicketClaimToast(w, banner);
}

void RewardPanelView::place() {
    // A wide window gets a panel of a phone's width at its bottom centre, so a row of four gifts
    // stays one glance wide.
    const int panelWidth = std::min(width(), kGiftPanelMaxWidth);
    // A view 1200 wide gets a panel of 560 starting at x = 320; one of 400 is filled from edge to
    // edge with left = 0.
    const int left = (width() - panelWidth) / 2;
    const int panelTop = height() - ost::giftPanelHeight;
    _panel->setGeometry(left, panelTop, panelWidth, ost::giftPanelHeight);
    for (int i = 0; i < _laneHolders.size(); ++i) {
        QWidget* holder = _laneHolders.at(i);
        // Lane 0 stands directly on the panel's top edge and each further lane one step higher.
        // The 12 pixels on either side keep the notices inside the panel's width.
        holder->setGeometry(left + 12, panelTop - ost::giftLaneStep * i - kGiftLaneHeight, panelWidth - 24,
                            kGiftLaneHeight);
        // The lane has no layout, so it has to be sized by hand to fill its holder.
        _lanes.at(i)->setGeometry(0, 0, holder->width(), kGiftLaneHeight);
    }
}

void RewardPanelView::resizeEvent(QResizeEvent*) {
    place();
}

void RewardPanelView::mousePressEvent(QMouseEvent* event) {
    // Above and beside the panel is the window: a tap there closes the sheet.
    if (!_panel->geometry().contains(event->position().toPoint())) {
        // Accepted here so that the press does not travel on to the widget beneath the sheet.
        event->accept();
        closeSheet();
        return;
    }
    QWidget::mousePressEvent(event);
}

// ---- registration

namespace {

// The panel's controller is made on the first opening and kept; each opening hands it its OC.
const SheetControllerRegistration
    kRewardPanelController("RewardPanelLogic", {[](const QVariantMap&) {
                                                    // A second call finds the logic already there and
                                                    // leaves it, with its state, untouched.
                                                    if (!di().find<RewardPanelLogic>())
                                                        di().put(std::make_unique<RewardPanelLogic>(), {},
                                                                 true);
                                                },
                                                [] { di().remove<RewardPanelLogic>(); }});

// Opens without a sheet when the logic has not been registered, since the view's constructor would
// use a null pointer. A request without an ocId passes an empty string on to initData.
const SheetRegistration kRewardPanelSheet("RewardPanelView", [](const SheetRequest& request) -> QWidget* {
    auto* logic = di().find<RewardPanelLogic>();
    if (!logic)
        return nullptr;
    return new RewardPanelView(logic, request.values.value(QStringLiteral("ocId")).toString(), request.close);
});

} // namespace

} // namespace kavri

#include "moc_reward_panel_view.cpp"
