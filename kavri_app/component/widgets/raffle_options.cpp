/*
 * Shows a post's raffle as one painted card with a single button. RaffleInputs::of() flattens the
 * post into display strings, and the widget derives everything from that copy. Before the draw the
 * card lists the conditions and a countdown, and the button checks the conditions and then calls
 * onRaffle; afterwards the button opens the list of winners. Only the countdown is a child widget.
 * Height, button area, countdown position and painting each add up the same row heights, so a
 * change to a row must be made in all of them.
 */
#include "kavri_app/component/widgets/raffle_options.h"

#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/dynamic_raffle.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDialog>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kRafflePad = 12;
const QColor chipOn{QRgb(0xFFFF5656)};

// The theme is asked on each call, so every repaint picks up the current one.
QColor rafflePanel() {
    return controls::isDark() ? QColor(QRgb(0xFF242328)) : QColor(QRgb(0xFFF8F8F8));
}
QColor mutedFill() {
    return controls::isDark() ? QColor(QRgb(0xFF656565)) : QColor(QRgb(0xFFA9AFB8));
}

} // namespace

RaffleInputs RaffleInputs::of(const DynamicListModel& post) {
    RaffleInputs in;
    // A local copy, which keeps the reference to the first raffle valid below. Later raffles of
    // the post are not read.
    const auto raffles = post.Raffles.value_or(QList<DynamicRaffle>());
    if (!raffles.isEmpty()) {
        const DynamicRaffle& r = raffles.first();
        in.title = ValueUtil::shownText(r.RaffleTitle);
        in.brief = ValueUtil::shownText(r.RaffleBrief);
        in.winNum = ValueUtil::shownOr(r.WinNum, u"0"_s);
        in.joinNum = ValueUtil::shownOr(r.JoinNum, u"0"_s);
        in.attendType = ValueUtil::shownOr(r.AttendType, u"0"_s);
        in.lotteryTime = ValueUtil::shownOr(r.LotteryTime, u"0"_s);
        in.raffleState = ValueUtil::shownOr(r.RaffleState, u"1"_s);
        // Splitting an empty string gives a list with one empty entry, which would become a
        // condition without a name that nobody can meet. The check leaves the list alone instead.
        if (!ValueUtil::shownText(r.AttendMethod).isEmpty())
            in.attendMethods = ValueUtil::shownText(r.AttendMethod).split(u',');
        in.winMembers = r.WinMembers.value_or(QList<DynamicWinMember>());
    }
    // These come from the post itself and are filled in even when it has no raffle.
    in.isReviewed = ValueUtil::shownOr(post.IsReviewed, u"0"_s);
    in.upOn = ValueUtil::shownOr(post.up_on, u"0"_s);
    in.wishOn = ValueUtil::shownOr(post.wish_on, u"0"_s);
    in.isFollow = ValueUtil::shownOr(post.mbr_IsFollow, u"0"_s);
    in.isJoinRaffle = ValueUtil::shownOr(post.IsJoinRaffle, u"0"_s);
    in.isMyself = ValueUtil::shownOr(post.isMyself, u"0"_s);
    return in;
}

RaffleOptions::RaffleOptions(RaffleInputs inputs, QWidget* parent) : QWidget(parent), _in(std::move(inputs)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The size policy has to announce this, or layouts would not ask heightForWidth().
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    const qint64 left = getDiff(_in.lotteryTime);
    // Without time left no countdown exists, so its later uses test the pointer first.
    if (drawAhead() && left > 0)
        _countdown = new TimerCountDown(left, {}, cards::timeText(), false, 12, this);
}

// Milliseconds until the draw, never below 0. The input is in whole seconds: "1000" with the clock
// at 940000 ms gives 1000000 - 940000 = 60000, one minute.
qint64 RaffleOptions::getDiff(const QString& lotteryTime) {
    bool ok = false;
    const qint64 seconds = lotteryTime.trimmed().toLongLong(&ok);
    if (!ok)
        return 0; // a time that is not whole seconds shows no countdown
    return std::max<qint64>(0, seconds * 1000 - clock().nowMs());
}

QString RaffleOptions::conditionLabel(const QString& word) {
    static const QHash<QString, QString> labels{{u"fans"_s, u"关注"_s},
                                                {u"doLike"_s, u"点赞"_s},
                                                {u"doReview"_s, u"评论"_s},
                                                {u"doFav"_s, u"收藏"_s}};
    // A word that is not in the table is shown as it came.
    return labels.value(word, word);
}

bool RaffleOptions::isConditionCompleted(const QString& word) const {
    if (word == u"doLike"_s)
        return _in.upOn == u"on"_s;
    if (word == u"doFav"_s)
        return _in.wishOn == u"on"_s;
    if (word == u"doReview"_s)
        return _in.isReviewed == u"1"_s;
    // Any other word counts as not done, so isCanRaffle() stops at it. The follow condition is not
    // answered here; it comes from attendType and isFollow.
    return false;
}

// The chips in the order they are drawn: following first, if required, then the methods in the
// order the post gives them. For "fans" with "doLike,doFav" that makes three.
QList<std::pair<QString, bool>> RaffleOptions::conditionItems() const {
    QList<std::pair<QString, bool>> out;
    if (_in.attendType == u"fans"_s)
        out.append({conditionLabel(u"fans"_s), _in.isFollow == u"1"_s});
    for (const QString& w : _in.attendMethods)
        out.append({conditionLabel(w), isConditionCompleted(w)});
    return out;
}

// Stops at the first unmet condition and names it in a toast, so one tap gives at most one
// message. Because of the toast it belongs to a tap and not to painting; conditionItems() gives
// the same states silently.
bool RaffleOptions::isCanRaffle() const {
    if (_in.attendType == u"fans"_s && _in.isFollow != u"1"_s) {
        feedback().toast(u"需要关注才能参与抽奖"_s);
        return false;
    }
    for (const QString& w : _in.attendMethods) {
        if (!isConditionCompleted(w)) {
            feedback().toast(u"还需要完成"_s + conditionLabel(w));
            return false;
        }
    }
    return true;
}

// The order matters: someone who has joined gets no message at all, and the owner is turned away
// before being told about conditions. The joined state is not changed here; onRaffle has to see to
// that.
void RaffleOptions::tapJoin() {
    if (_in.isJoinRaffle == u"1"_s)
        return;
    if (_in.isMyself == u"1"_s) {
        feedback().toast(u"“不能参与自己的抽奖”"_s);
        return;
    }
    if (isCanRaffle() && _in.onRaffle)
        _in.onRaffle();
}

QString RaffleOptions::buttonText() const {
    if (!drawAhead())
        return u"查看中奖名单"_s;
    return _in.isJoinRaffle == u"1"_s ? u"已参加抽奖"_s : u"参加抽奖"_s;
}

QString RaffleOptions::countdownText() const {
    return _countdown ? _countdown->text() : QString();
}

int RaffleOptions::heightForWidth(int) const {
    // The width plays no part, as the texts do not wrap. Padding, title and brief make 60. Before
    // the draw the rows add 146, for 218 with the bottom padding; after it the gap and button add
    // 52, for 124.
    int h = kRafflePad + 22 + 10 + 16;
    if (drawAhead())
        h += 10 + 16 + 6 + 22 + 10 + 16 + 10 + 16 + 12 + 28;
    else
        h += 24 + 28;
    return h + kRafflePad;
}

QSize RaffleOptions::sizeHint() const {
    return {360, heightForWidth(360)};
}

QRect RaffleOptions::buttonRect() const {
    // Measured up from the bottom, which must meet the place paintEvent() reaches from the top:
    // 218 - 12 - 28 = 178 before the draw, 124 - 12 - 28 = 84 after it.
    return {kRafflePad, heightForWidth(width()) - kRafflePad - 28, width() - 2 * kRafflePad, 28};
}

void RaffleOptions::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_countdown) {
        const QSize s = _countdown->sizeHint();
        // The sum is 150, the top of the line with the number of participants, so the countdown
        // sits at that line's right end.
        const int y = kRafflePad + 22 + 10 + 16 + 10 + 16 + 6 + 22 + 10 + 16 + 10;
        _countdown->setGeometry(width() - kRafflePad - s.width(), y, s.width(), 16);
    }
}

void RaffleOptions::mouseReleaseEvent(QMouseEvent* event) {
    if (buttonRect().contains(event->position().toPoint())) {
        if (drawAhead())
            tapJoin();
        else
            showWinners();
    }
    // Accepted wherever it fell, so a release on the card does not go on to the widget behind it.
    event->accept();
}

void RaffleOptions::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(rafflePanel());
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    const int w = width() - 2 * kRafflePad;
    int y = kRafflePad;
    p.setFont(pixelFont(16, true));
    p.setPen(cards::nameText());
    p.drawText(QRect(kRafflePad, y, w, 22), Qt::AlignLeft | Qt::AlignVCenter, _in.title);
    y += 22 + 10;
    p.setFont(pixelFont(12));
    p.drawText(QRect(kRafflePad, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter, _in.brief);
    y += 16;
    if (!drawAhead()) {
        y += 24;
        p.setPen(QPen(cards::accentRed, 1));
        p.setBrush(Qt::NoBrush);
        // A pen of width 1 is centred on the path; moving it in by half a pixel keeps the line on
        // whole pixels and inside the rectangle.
        p.drawRoundedRect(QRectF(kRafflePad, y, w, 28).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setFont(pixelFont(12));
        p.drawText(QRect(kRafflePad, y, w, 28), Qt::AlignCenter, buttonText());
        return;
    }
    y += 10;
    p.setFont(pixelFont(12, true));
    p.drawText(QRect(kRafflePad, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter, u"参与条件"_s);
    y += 16 + 6;
    int x = kRafflePad;
    const QFont chipFont = pixelFont(10);
    // One row without wrapping, as heightForWidth() counts 22 for it. A label 20 wide gives a chip
    // of 64, so the next one starts at 12 + 64 + 6 = 82.
    for (const auto& [label, done] : conditionItems()) {
        const int cw = QFontMetrics(chipFont).horizontalAdvance(label) + 44;
        const QRectF chip(x, y, cw, 22);
        p.setPen(QPen(done ? chipOn : cards::lineButton, 1));
        p.setBrush(done ? QBrush(chipOn) : QBrush(Qt::NoBrush));
        p.drawRoundedRect(chip.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        p.setFont(chipFont);
        p.setPen(done ? QColor(Qt::white) : cards::timeText());
        p.drawText(chip, Qt::AlignCenter, label);
        x += cw + 6;
    }
    y += 22 + 10;
    p.setFont(pixelFont(12));
    p.setPen(cards::nameText());
    p.drawText(QRect(kRafflePad, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter,
               u"抽选人数："_s + _in.winNum + u" 人"_s);
    y += 16 + 10;
    p.setPen(cards::timeText());
    p.drawText(QRect(kRafflePad, y, w, 16), Qt::AlignLeft | Qt::AlignVCenter,
               u"已有 "_s + _in.joinNum + u" 人参与"_s);
    // The caption is right-aligned to end 2 px before the countdown, whose width was set in
    // resizeEvent().
    if (_countdown)
        p.drawText(QRect(kRafflePad, y, w - _countdown->width() - 2, 16), Qt::AlignRight | Qt::AlignVCenter,
                   u"剩余时间 "_s);
    y += 16 + 12;
    const bool joined = _in.isJoinRaffle == u"1"_s;
    p.setPen(Qt::NoPen);
    // Once joined, the button only shows a state: it is muted, and tapJoin() returns at once.
    p.setBrush(joined ? mutedFill() : cards::accentRed);
    p.drawRoundedRect(QRectF(kRafflePad, y, w, 28), 6, 6);
    p.setPen(joined ? controls::containerBackground() : QColor(Qt::white));
    p.drawText(QRect(kRafflePad, y, w, 28), Qt::AlignCenter, buttonText());
}

void RaffleOptions::showWinners() {
    QWidget* window = this->window();
    auto* dialog = new QDialog(window, Qt::FramelessWindowHint);
    // The dialog is shown without waiting, so nothing here could delete it afterwards; closing it
    // does.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // A window of 400 by 800 gives 336 by 480; neither side goes below 200.
    dialog->resize(std::max(200, window->width() - 64), std::max(200, window->height() * 6 / 10));
    auto* box = new QVBoxLayout(dialog);
    auto* head = new QHBoxLayout;
    auto* title = new Label(u"中奖名单"_s);
    title->setFont(pixelFont(20, true));
    auto* close = new QPushButton(u"×"_s);
    close->setFlat(true);
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::close);
    head->addStretch();
    head->addWidget(title);
    head->addStretch();
    head->addWidget(close);
    box->addLayout(head);
    box->addSpacing(18);
    auto* area = new QScrollArea;
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    rows->setSpacing(6);
    for (const DynamicWinMember& m : _in.winMembers) {
        auto* row = new QPushButton(ValueUtil::shownText(m.FirstName));
        row->setFlat(true);
        row->setFont(pixelFont(12, true));
        const QString id = ValueUtil::shownText(m.MemberId);
        // The id is captured by value because the handler runs long after the loop. The time tag
        // is taken at the click, and the dialog stays open behind the navigation.
        QObject::connect(row, &QPushButton::clicked, row, [id] {
            navigation().toNamed(
                routeText(u"/painter/detail"_s, {{u"id"_s, id}, {u"timeTag"_s, currentTimeTag()}}));
        });
        rows->addWidget(row, 0, Qt::AlignLeft);
    }
    // The list is stretched to the height of the scroll area; this keeps a few names at the top
    // instead of spread out.
    rows->addStretch();
    area->setWidget(list);
    box->addWidget(area);
    // Needs the size set above: the dialog's own centre is subtracted from the window's centre in
    // screen coordinates.
    dialog->move(window->mapToGlobal(window->rect().center()) - dialog->rect().center());
    dialog->show();
}

} // namespace kavri

#include "moc_raffle_options.cpp"
