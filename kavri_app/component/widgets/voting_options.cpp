/*
 * Paints a poll panel and turns clicks on it into a selection of option ids. VoteInputs carries
 * the post's poll fields as display text, and the widget adds the ids picked so far. A mouse
 * release is tested against rowRect and buttonRect, the same boxes paintEvent draws into, and
 * leads to tapOption or tapButton. The isMineVote text "1" switches the whole panel to results:
 * rows show bars and counts, and taps on rows and button are ignored.
 */
#include "kavri_app/component/widgets/voting_options.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/theme/brand_palette.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/utils/value_util.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

using namespace Qt::StringLiterals;

namespace kavri {

namespace {

constexpr int kVotePad = 12;
constexpr int kRow = 28;
constexpr int kTitle = 24;
const QColor primary{brand::deepRed};

// Asked anew at each call, so the colours built on it follow a theme change at the next paint.
bool dark() {
    return controls::isDark();
}
QColor votePanel() {
    return dark() ? QColor(QRgb(0xFF333333)) : QColor(QRgb(0xFFF8F8F8));
}
QColor voteBackground() {
    return dark() ? QColor(QRgb(0xFF151515)) : QColor(Qt::white);
}
QColor mutedButton() {
    return dark() ? QColor(QRgb(0xFF656565)) : QColor(QRgb(0xFFA9AFB8));
}
QColor dividerGrey() {
    return dark() ? QColor(QRgb(0xFF2E2E30)) : QColor(QRgb(0xFFEBEDF0));
}
QColor highlight() {
    return dark() ? QColor(QRgb(0xFF2A1A1A)) : QColor(QRgb(0xFFFFECEC));
}

} // namespace

// Copies the poll fields with fallbacks for missing text. onVote stays unset here, and until the
// caller fills it in tapButton does nothing.
VoteInputs VoteInputs::of(const DynamicListModel& post) {
    VoteInputs in;
    in.title = ValueUtil::shownOr(post.Name_cn, u"投票标题"_s);
    in.options = post.PollOptions.value_or(QList<PollOption>());
    in.pollType = ValueUtil::shownOr(post.PollType, u"0"_s);
    in.voteNum = ValueUtil::shownOr(post.VoteNum, u"0"_s);
    in.isMineVote = ValueUtil::shownText(post.IsMineVote);
    in.endDayTime = ValueUtil::shownText(post.EndDayTime);
    in.endDayTimeTitle = ValueUtil::shownText(post.EndDayTimeTitle);
    return in;
}

double voteFraction(const std::optional<QString>& votePre) {
    bool ok = false;
    // The percent sign goes before the trim, so "12.5 %" still parses. A share of "150%" is
    // clamped to 1, which keeps the bar inside its row.
    const double share = ValueUtil::shownText(votePre).remove(u'%').trimmed().toDouble(&ok);
    return ok ? std::clamp(share / 100.0, 0.0, 1.0) : 0.0;
}

VotingOptions::VotingOptions(VoteInputs inputs, QWidget* parent) : QWidget(parent), _in(std::move(inputs)) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void VotingOptions::setInputs(VoteInputs inputs) {
    _in = std::move(inputs);
    // The height depends on the number of options, so the layout has to ask for it again.
    updateGeometry();
    update();
}

// For type "1" the list is cleared first, so it holds at most one id, and tapping the chosen
// option again leaves it empty. For type "2" each tap toggles its own id: tapping 3, 1, 3 leaves
// just 1. Another type leaves the selection as it was.
void VotingOptions::setVote(const QString& id) {
    if (_in.pollType == u"1"_s) {
        const bool had = _selected.contains(id);
        _selected.clear();
        if (!had)
            _selected << id;
    } else if (_in.pollType == u"2"_s) {
        if (!_selected.removeOne(id))
            _selected << id;
    }
    update();
}

// Decides the button's fill colour and nothing else; tapButton makes its own checks. It needs the
// exact text "0", so an empty isMineVote keeps the button muted.
bool VotingOptions::buttonActive() const {
    return _in.isMineVote == u"0"_s && !_selected.isEmpty();
}

QString VotingOptions::buttonText() const {
    return _in.isMineVote == u"1"_s ? u"已投票"_s : u"投票"_s;
}

QString VotingOptions::summaryText() const {
    const QString kind = _in.pollType == u"1"_s ? u"单选"_s : _in.pollType == u"2"_s ? u"多选"_s : QString();
    return kind + u"·已有"_s + _in.voteNum + u"名用户参与投票"_s;
}

QString VotingOptions::deadlineText() const {
    return _in.endDayTime == u"0"_s ? QString() : _in.endDayTimeTitle + u" 截止"_s;
}

// Hands over the ids in the order they were tapped, joined by commas, such as "3,1". The widget
// does not mark itself as voted; that state arrives with the next setInputs.
void VotingOptions::tapButton() {
    if (_in.isMineVote == u"1"_s || !_in.onVote)
        return;
    _in.onVote(_selected.join(u','));
}

void VotingOptions::tapOption(int i) {
    if (_in.isMineVote == u"1"_s || i < 0 || i >= _in.options.size())
        return;
    setVote(ValueUtil::shownText(_in.options[i].id));
}

// Rows start below the title at 12 + 24 + 8 = 44 and repeat every 34, so the second one is at 78.
QRect VotingOptions::rowRect(int i) const {
    return {kVotePad, kVotePad + kTitle + 8 + i * (kRow + 6), width() - 2 * kVotePad, kRow};
}

// Leaves 16 for the summary line and 14 of space under the rows. With two options the top is 44 +
// 68 + 30 = 142, and heightForWidth adds 28 + 12 to reach 182. The two sums must change together,
// or the button no longer fits the panel.
QRect VotingOptions::buttonRect() const {
    const int rows = int(_in.options.size());
    const int top = kVotePad + kTitle + 8 + rows * (kRow + 6) + 16 + 14;
    return {kVotePad, top, width() - 2 * kVotePad, 28};
}

int VotingOptions::heightForWidth(int) const {
    return kVotePad + kTitle + 8 + int(_in.options.size()) * (kRow + 6) + 16 + 14 + 28 + kVotePad;
}

QSize VotingOptions::sizeHint() const {
    return {360, heightForWidth(360)};
}

void VotingOptions::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (buttonRect().contains(at))
        tapButton();
    // Rows and button do not overlap, so one release acts on at most one of them.
    for (int i = 0; i < _in.options.size(); ++i)
        if (rowRect(i).contains(at))
            tapOption(i);
    event->accept();
}

void VotingOptions::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(votePanel());
    p.drawRoundedRect(QRectF(rect()), 12, 12);
    QFont title;
    title.setPixelSize(16);
    title.setBold(true);
    p.setFont(title);
    p.setPen(cards::nameText());
    emoji::drawText(
        p, QRect(kVotePad, kVotePad, width() - 2 * kVotePad, kTitle), Qt::AlignLeft | Qt::AlignVCenter,
        emoji::elidedText(QFontMetrics(title), title, _in.title, Qt::ElideRight, width() - 2 * kVotePad));
    QFont small;
    small.setPixelSize(12);
    const bool voted = _in.isMineVote == u"1"_s;
    for (int i = 0; i < _in.options.size(); ++i) {
        const PollOption& o = _in.options[i];
        const QRectF row = rowRect(i);
        p.setFont(small);
        if (!voted) {
            const bool chosen = _selected.contains(ValueUtil::shownText(o.id));
            p.setPen(QPen(chosen ? primary : dividerGrey(), 1));
            p.setBrush(voteBackground());
            // The half-pixel inset puts the 1-wide outline inside the row instead of across its
            // edge.
            p.drawRoundedRect(row.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
            p.setPen(chosen ? primary : cards::nameText());
            p.drawText(row, Qt::AlignCenter, ValueUtil::shownText(o.PollTitle));
            continue;
        }
        const bool mine = ValueUtil::shownText(o.IsMineChoose) == u"1"_s;
        p.setPen(Qt::NoPen);
        p.setBrush(voteBackground());
        p.drawRoundedRect(row, 6, 6);
        const double fraction = voteFraction(o.VotePre);
        if (fraction > 0) {
            // The clip keeps the square-ended bar within the row's rounded corners. Without the
            // restore it would also cut the text and the rows that follow.
            p.save();
            QPainterPath clip;
            clip.addRoundedRect(row, 6, 6);
            p.setClipPath(clip);
            p.fillRect(QRectF(row.left(), row.top(), row.width() * fraction, row.height()),
                       mine ? highlight() : dividerGrey());
            p.restore();
        }
        if (mine) {
            // The outline comes after the bar, which would otherwise paint over it.
            p.setPen(QPen(primary, 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(row.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        }
        const QRectF inner = row.adjusted(8, 0, -8, 0);
        const QColor muted = mine ? primary : cards::timeText();
        p.setPen(mine ? primary : cards::nameText());
        p.drawText(inner, Qt::AlignLeft | Qt::AlignVCenter, ValueUtil::shownText(o.PollTitle));
        const QString share = ValueUtil::isEmptyString(o.VotePre) ? u"0%"_s : *o.VotePre;
        const QFontMetrics fm(small);
        const int shareW = fm.horizontalAdvance(share);
        p.setPen(muted);
        p.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, share);
        // From the right edge come the share, 8 of space, the divider, then the vote count. In a
        // panel 360 wide inner ends at 340, so a share 24 wide puts the divider at 308 and the end
        // of the count at 300.
        p.fillRect(QRectF(inner.right() - shareW - 8, row.center().y() - 6, 1, 12), muted);
        p.drawText(inner.adjusted(0, 0, -shareW - 16, 0), Qt::AlignRight | Qt::AlignVCenter,
                   ValueUtil::shownOr(o.VoteTotal, u"0"_s) + u"人"_s);
    }
    QFont tiny;
    tiny.setPixelSize(10);
    p.setFont(tiny);
    p.setPen(cards::timeText());
    // Undoes the 16 + 14 that buttonRect reserved, which puts the line directly under the rows.
    const QRect line(kVotePad, buttonRect().top() - 14 - 16, width() - 2 * kVotePad, 16);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, summaryText());
    p.drawText(line, Qt::AlignRight | Qt::AlignVCenter, deadlineText());
    cards::paintButton(p, buttonRect(), buttonText(), buttonActive() ? primary : mutedButton());
}

} // namespace kavri

#include "moc_voting_options.cpp"
