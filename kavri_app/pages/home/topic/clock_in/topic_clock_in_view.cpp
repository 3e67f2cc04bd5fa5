/*
 * Lays out a topic's clock-in page once and refills it from the logic whenever that reports a
 * change. The constructor makes the fixed parts (header value, week card with its button,
 * scrolling reward card) and hooks rebuild() to the logic. rebuild() then sets texts and colours,
 * and makes the day tiles and reward rows anew. Taps go the other way: the day button starts
 * doTagClockIn() and a reward button calls tapReward(), so the view holds no clock-in state of its
 * own. Whether the topic is a super topic picks the header, colours, wording and row sizes
 * throughout.
 */
#include "kavri_app/pages/home/topic/clock_in/topic_clock_in_view.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/topic_manage_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace clockInStyle = topic_manage_style;

constexpr double kClockTileRatio = 0.5733; // width over height

// A rounded white card.
class ClockCard final : public QWidget {
public:
    explicit ClockCard(QWidget* parent = nullptr) : QWidget(parent) {}

protected:
    // Paints just the rounded shape, so the page's gradient stays visible at the four corners.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(clockInStyle::card());
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

// One day of the week: clocked in (tint, the kind's mark and a check), or its status and date.
class ClockDayTile final : public QWidget {
public:
    // Copies the texts it paints, so a tile does not follow later changes of its day; rebuild()
    // replaces it instead. The status is worked out for a clocked-in day too, but is then neither
    // painted nor answered by status().
    ClockDayTile(const WeekDates& day, bool isSuper, QColor accent, QWidget* parent = nullptr)
        : QWidget(parent), _isSuper(isSuper), _accent(accent) {
        setObjectName(QStringLiteral("clockDay"));
        _weekday = ValueUtil::shownText(day.weekday);
        _date = ValueUtil::shownText(day.dateFormat);
        _signed = ValueUtil::orEmpty(day.isSignIn) == QLatin1String("1");
        // The ended day is asked first, so it reads 未打卡 on both kinds of topic. A day not ended
        // reads 待打卡 on a super topic and 亲密+1 on an OC topic.
        _status = day.isEnd() ? QStringLiteral("未打卡")
                  : isSuper   ? QStringLiteral("待打卡")
                              : QStringLiteral("亲密+1");
        // The tile paints its texts itself, so a screen reader needs this name: a weekday of 周一
        // that is clocked in gives "周一 已打卡".
        setAccessibleName(_weekday + QLatin1Char(' ') + (_signed ? QStringLiteral("已打卡") : _status));
        setMinimumWidth(36);
        setFixedHeight(76);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QString status() const { return _signed ? QString() : _status; }
    bool hasHeightForWidth() const override { return true; }
    // Height follows from the ratio, cut to a whole number: a width of 40 gives 40 / 0.5733 = 69.
    int heightForWidth(int w) const override { return int(w / kClockTileRatio); }
    QSize sizeHint() const override { return {40, heightForWidth(40)}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset keeps the smoothed edge inside the widget.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(_signed ? (_isSuper ? clockInStyle::superTint : clockInStyle::ocTint)
                           : clockInStyle::dayIdle);
        p.drawRoundedRect(box, 6, 6);
        const double w = box.width();
        const QRectF foot(box.left(), box.bottom() - 20, w, 18);
        QFont f = font();
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(clockInStyle::muted());
        p.drawText(foot, Qt::AlignCenter, _weekday);
        // A clocked-in day takes the whole tile above the weekday for its mark and check. The mark
        // shrinks with the tile but stops at 24: at the minimum width of 36 the box is 35 wide, 35
        // - 10 = 25, so the mark is 24.
        if (_signed) {
            // The kind's mark, then the accent circle with its check.
            const double mark = std::min(w - 10, 24.0);
            paintIcon(p, _isSuper ? LineIcon::starFilled : LineIcon::heartFilled,
                      QRectF(box.center().x() - mark / 2, box.top() + 8, mark, mark), _accent);
            // These offsets fit the fixed height of 76. With a mark of 24 the circle runs from 38
            // to 54 below the top of the box, and the weekday's strip starts at 55. A taller mark
            // or circle would run into the text.
            const QRectF dot(box.center().x() - 8, box.top() + 14 + mark, 16, 16);
            p.setBrush(_accent);
            p.setPen(Qt::NoPen);
            p.drawEllipse(dot);
            QPainterPath tick;
            tick.moveTo(dot.left() + 4, dot.center().y());
            tick.lineTo(dot.left() + 7, dot.bottom() - 4.5);
            tick.lineTo(dot.right() - 3.5, dot.top() + 5);
            p.setPen(QPen(clockInStyle::onAccent, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
            // Leaves before the status and date are drawn, as they would land on the mark and
            // circle.
            return;
        }
        f.setPixelSize(11);
        f.setBold(true);
        p.setFont(f);
        // The colour is chosen by comparing the text, so this literal has to stay the same as the
        // one the constructor sets for an ended day.
        p.setPen(_status == QStringLiteral("未打卡") ? clockInStyle::receivedGrey : _accent);
        p.drawText(QRectF(box.left(), box.top() + 10, w, 18), Qt::AlignCenter, _status);
        f.setBold(false);
        f.setPixelSize(10);
        p.setFont(f);
        p.setPen(clockInStyle::muted());
        p.drawText(QRectF(box.left(), box.top() + 30, w, 16), Qt::AlignCenter, _date);
    }

private:
    bool _isSuper;
    QColor _accent;
    QString _weekday, _date, _status;
    bool _signed = false;
};

// The category badge: white text on the category's colour.
QString categoryBadgeSheet(const QColor& fill) {
    // name() gives the colour as #rrggbb without its alpha, so a translucent fill comes out opaque
    // here.
    return QStringLiteral("QLabel { background: %1; color: %2; border-radius: 3px; padding: 1px 6px; }")
        .arg(fill.name(), clockInStyle::onAccent.name());
}

// The page is both the button's parent and the target of the close, so the button cannot outlive
// what it closes.
QWidget* clockBackButton(QWidget* page) {
    auto* back = new QPushButton(page);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(40, 40);
    back->setFlat(true);
    back->setCursor(Qt::PointingHandCursor);
    back->setFocusPolicy(Qt::NoFocus);
    back->setToolTip(QStringLiteral("返回"));
    auto* arrow = new AssetIcon(QStringLiteral("assets/2024/nav-black.png"), QSize(28, 28),
                                clockInStyle::onAccent, back);
    // The icon lies on top of the button and would otherwise take the clicks meant for it. Its
    // offset of 6 centres it: (40 - 28) / 2.
    arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
    arrow->move(6, 6);
    QObject::connect(back, &QPushButton::clicked, page, [page] { closePanelPage(page); });
    return back;
}

} // namespace

// Everything made here lives as long as the page. A null logic is allowed: the page then gets the
// OC layout with its placeholder texts, and rebuild() returns at once.
TopicClockInView::TopicClockInView(TopicClockInLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("TopicClockInView"));
    // Read once for the layout. The header texts and the presence of the intimacy bar are settled
    // here and are not revisited by rebuild().
    const bool super = logic && logic->isSuper();
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(52);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 12, 0);
    barRow->addWidget(clockBackButton(this));
    barRow->addStretch(1);
    page->addWidget(bar);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(clockInStyle::sideMargin, 4, clockInStyle::sideMargin, clockInStyle::bottomGap);
    body->setSpacing(14);
    page->addLayout(body, 1);

    // The header: days clocked in, or the intimacy level with its bar.
    auto* header = new QVBoxLayout;
    header->setSpacing(4);
    _headline = textLabel(super ? QStringLiteral("我的打卡天数") : QStringLiteral("与该OC亲密等级"), 14,
                          clockInStyle::onAccent, this);
    header->addWidget(_headline);
    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(10);
    _value = textLabel(QStringLiteral("0"), 30, clockInStyle::onAccent, true, this);
    _value->setObjectName(QStringLiteral("clockInValue"));
    valueRow->addWidget(_value);
    // The chip and its bar exist on an OC topic alone. On a super topic _bar stays null, which is
    // why rebuild() tests it before setting a value.
    if (!super) {
        auto* chip = new QWidget(this);
        chip->setObjectName(QStringLiteral("intimacyChip"));
        chip->setAutoFillBackground(false);
        auto* chipRow = new QHBoxLayout(chip);
        chipRow->setContentsMargins(8, 4, 10, 4);
        chipRow->setSpacing(6);
        auto* heart = new GlyphIcon(LineIcon::heartFilled, 14, chip);
        heart->setColor(clockInStyle::onAccent);
        chipRow->addWidget(heart);
        RoundedLinearProgressIndicator::Options o;
        o.height = 7;
        o.trackColor = clockInStyle::barTrack;
        o.barColor = clockInStyle::onAccent;
        _bar = new RoundedLinearProgressIndicator(o, chip);
        _bar->setObjectName(QStringLiteral("intimacyBar"));
        _bar->setFixedSize(64, 7);
        chipRow->addWidget(_bar);
        fillBackground(chip, clockInStyle::chipFill);
        valueRow->addWidget(chip, 0, Qt::AlignVCenter);
    }
    valueRow->addStretch(1);
    header->addLayout(valueRow);
    body->addLayout(header);

    // The week card.
    auto* weekCard = new ClockCard(this);
    weekCard->setObjectName(QStringLiteral("clockCard"));
    auto* wv = new QVBoxLayout(weekCard);
    wv->setContentsMargins(14, 14, 14, 14);
    wv->setSpacing(8);
    wv->addWidget(textLabel(QStringLiteral("每日打卡有好礼"), 16, clockInStyle::ink(), true, weekCard));
    _streak = textLabel(QString(), 12, clockInStyle::muted(), weekCard);
    _streak->setObjectName(QStringLiteral("clockStreak"));
    wv->addWidget(_streak);
    // Left empty here; rebuild() fills it with one tile a day.
    _week = new QGridLayout;
    _week->setSpacing(5);
    wv->addLayout(_week);
    // The handler asks canClockIn() again at the tap instead of relying on the look the button got
    // at the last rebuild, and the QPointer check covers a logic that is already gone.
    _clockIn = new PillButton(
        QStringLiteral("今日打卡"),
        [this] {
            if (_logic && _logic->canClockIn())
                spawn(_logic->doTagClockIn());
        },
        weekCard);
    _clockIn->setObjectName(QStringLiteral("clockInButton"));
    _clockIn->setFixedHeight(40);
    _clockIn->setPixelSize(15);
    _clockIn->setBold(true);
    wv->addWidget(_clockIn);
    body->addWidget(weekCard);

    // The reward card takes the rest of the height and scrolls its rows.
    auto* rewardCard = new ClockCard(this);
    rewardCard->setObjectName(QStringLiteral("rewardCard"));
    auto* rv = new QVBoxLayout(rewardCard);
    rv->setContentsMargins(14, 14, 14, 8);
    rv->setSpacing(8);
    _rewardTitle = textLabel(super ? QStringLiteral("打卡天数有好礼") : QStringLiteral("亲密值累计有好礼"),
                             16, clockInStyle::ink(), true, rewardCard);
    rv->addWidget(_rewardTitle);
    auto* scroll = new QScrollArea(rewardCard);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("background: transparent;"));
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it.
    auto* rows = new QWidget;
    _rewardRows = new QVBoxLayout(rows);
    _rewardRows->setContentsMargins(0, 0, 0, 0);
    _rewardRows->setSpacing(12);
    scroll->setWidget(rows);
    rv->addWidget(scroll, 1);
    body->addWidget(rewardCard, 1);

    if (logic)
        follow(logic, this, [this] { rebuild(); });
    // Fills the page at once with whatever the logic holds now, so the first showing does not
    // depend on a change being reported.
    rebuild();
}

// A page whose logic is gone falls back to the OC accent, the same side that paintEvent() takes.
QColor TopicClockInView::accent() const {
    return _logic && _logic->isSuper() ? clockInStyle::superAccent : clockInStyle::ocAccent;
}

// The gradient is built from the current height at each paint, so it spans the whole page after a
// resize too.
void TopicClockInView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool super = _logic && _logic->isSuper();
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, super ? clockInStyle::superTop : clockInStyle::ocTop);
    g.setColorAt(1, super ? clockInStyle::superBottom : clockInStyle::ocBottom);
    p.fillRect(rect(), g);
}

// Throws away the tiles and reward rows and makes them again, while the labels and the day button
// are kept and restyled. Anything stored in a tile or row is lost here, so lasting state belongs
// in the logic.
void TopicClockInView::rebuild() {
    if (!_logic)
        return;
    const QColor a = accent();
    // A super topic shows the bare number of days, an OC topic its level with a prefix: level 3
    // reads "LV.3".
    _value->setText(_logic->isSuper() ? _logic->signInValue()
                                      : QStringLiteral("LV.") + _logic->intimateLevel());
    if (_bar)
        _bar->setValue(_logic->indicatorValue());
    _streak->setText(QStringLiteral("已连续签到") + _logic->signInValue() + QStringLiteral("天"));

    clearLayout(_week);
    const auto& record = _logic->record();
    // A record or a week that has not arrived leaves the grid empty. Tiles run seven to a row:
    // index 6 lands in row 0, column 6, and index 7 starts row 1 at column 0.
    if (record && record->weekDates)
        for (int i = 0; i < record->weekDates->size(); ++i)
            _week->addWidget(new ClockDayTile(record->weekDates->at(i), _logic->isSuper(), a), i / 7, i % 7);

    // Without a today entry the button reads as done and does nothing.
    const bool open = _logic->canClockIn();
    _clockIn->setText(open ? QStringLiteral("今日打卡") : QStringLiteral("今日已打卡"));
    if (open)
        _clockIn->setColors(a, clockInStyle::onAccent);
    else
        _clockIn->setColors(QColor(), a, a);
    // While a clock-in is running the label still reads 今日打卡, but the button is disabled; the text
    // changes once canClockIn() turns false.
    _clockIn->setEnabled(open && !_logic->clockingIn());
    _clockIn->setCursor(open ? Qt::PointingHandCursor : Qt::ArrowCursor);

    clearLayout(_rewardRows);
    for (const ClockInReward& r : _logic->rewards())
        _rewardRows->addWidget(rewardRow(r));
    // The stretch goes in last, so a short list keeps its rows at the top of the card.
    _rewardRows->addStretch(1);
}

// Needs a live logic: it is read without a check, which holds because rebuild() has returned
// already when there is none. The row has no parent until the caller adds it to the layout.
QWidget* TopicClockInView::rewardRow(const ClockInReward& reward) {
    const bool super = _logic->isSuper();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("clockReward"));
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(10);
    // The picture's side sets the row's height as well: 47 gives a row of 51 for a sticker, 70
    // gives 74 for a design.
    const int side = super ? 47 : 70;
    // Rows keep their height in a short column; the card scrolls instead.
    row->setFixedHeight(side + 4);
    QWidget* picture = ImageHelper::loadWHCirImage(imageUrl(reward.image), side, side, super ? 4 : 8);
    picture->setFixedSize(side, side);
    h->addWidget(picture);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(
        textLabel(ValueUtil::truncateString(reward.title, 14), 14, clockInStyle::ink(), true, row));
    if (super) {
        text->addWidget(textLabel(QStringLiteral("累计") + reward.threshold + QStringLiteral("天可领取"), 12,
                                  clockInStyle::muted(), row));
    } else {
        auto* badge = textLabel(reward.category, 10, clockInStyle::onAccent, row);
        badge->setObjectName(QStringLiteral("rewardCategory"));
        // Dropping any '#' and putting one back accepts the colour with or without it: "FF8800"
        // and "#FF8800" both become "#FF8800". Text that makes no valid colour falls back to
        // rewardRed.
        QString hex = reward.cateColor();
        hex.remove(QLatin1Char('#'));
        const QColor fill(QString(QStringLiteral("#") + hex));
        badge->setStyleSheet(categoryBadgeSheet(fill.isValid() ? fill : clockInStyle::rewardRed));
        badge->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        text->addWidget(badge, 0, Qt::AlignLeft);
        // A design with no level of its own gets no level line, rather than a bare "LV.".
        if (!reward.threshold.isEmpty())
            text->addWidget(
                textLabel(QStringLiteral("亲密度 LV.") + reward.threshold, 12, clockInStyle::rewardRed, row));
    }
    h->addLayout(text, 1);
    // The two kinds are measured against different figures: a sticker against the days clocked in,
    // a design against the intimacy level. Swapping them would compare days with levels.
    const ClockInRewardState state = super ? TopicClockInLogic::stickerState(reward, _logic->signInValue())
                                           : TopicClockInLogic::designState(reward, _logic->intimateLevel());
    // The handler keeps a guarded pointer and its own copy of the reward. The reference passed in
    // points into the logic's list, which may be replaced before the tap comes.
    QPointer<TopicClockInLogic> logic = _logic;
    auto* button = new PillButton(
        state.label,
        [logic, reward] {
            if (logic && !logic->claiming(reward.id))
                logic->tapReward(reward);
        },
        row);
    button->setObjectName(QStringLiteral("rewardState"));
    button->setFixedSize(clockInStyle::stateButtonWidth, clockInStyle::stateButtonHeight);
    if (state.grey)
        button->setColors(clockInStyle::greyButton, clockInStyle::receivedGrey);
    else
        button->setColors(QColor(), clockInStyle::rewardRed, clockInStyle::rewardRed);
    // A reward not reached yet keeps its button enabled, since that tap tells the member why. A
    // received one, or one whose claim is running, is disabled.
    button->setEnabled(!state.grey && !_logic->claiming(reward.id));
    h->addWidget(button, 0, Qt::AlignVCenter);
    return row;
}

namespace {
// Initialising this constant runs the registration, which ties the page's name to the view, its
// logic and the function that makes the logic from a route.
const PageRegistered kTopicClockInView = registerPage<TopicClockInView, TopicClockInLogic>(
    PageName::TopicClockInView, BindingName::TopicClockInBinding, &TopicClockInLogic::fromRoute);
} // namespace

} // namespace kavri

#include "moc_topic_clock_in_view.cpp"
