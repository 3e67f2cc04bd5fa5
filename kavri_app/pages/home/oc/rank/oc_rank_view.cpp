/*
 * Builds and paints the OC tab: a bar of two titles over a stack with the popularity boards and
 * the newest OCs. What is shown lives in OCRankLogic; the views send taps to it and read its state
 * again when it reports an update. A full update restyles the period row and makes the board's
 * cards anew, while an update under kMine swaps the section of own and followed places alone.
 * Model rows first become Entry values with finished texts, so a card paints without knowing its
 * model. Static registration at the end ties this to the home page; the binding must have put the
 * controllers into the container before the section is built, since the section looks the logic up
 * there.
 */
#include "kavri_app/pages/home/oc/rank/oc_rank_view.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/logic/search_common_controller.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_reward_tabs.h"
#include "kavri_app/pages/home/oc/rank/oc_rank_logic.h"
#include "kavri_app/pages/home/oc/reward/reward_widgets.h"
#include "kavri_app/route/home_sections.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/intercept_page.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRectF>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextOption>
#include <QVBoxLayout>
#include <algorithm>

namespace kavri {

namespace ost = oc_style;

namespace {

// The side margin shared by the tab bar, the period row, the board and the newest cards.
// NewlyOcCard takes it off twice when it works out its picture, so its cards line up with those of
// the board.
constexpr int kRankInset = 12;
// The row painting uses fixed offsets that add up to this height: 12 above the face, 40 of face,
// 12 below. Another height needs those offsets changed as well.
constexpr int kRankRowHeight = 64;
constexpr int kRankHomeTab = 3; // the home page's "OC" tab
// Caps on the height of cards that are otherwise square: a first card 351 wide is 351 high, one
// 900 wide is 420 high.
constexpr int kRankFirstCardMaxHeight = 420;
constexpr int kRankSecondCardMaxHeight = 300;

// Shortens the name with a limit of 12 before it reaches a card. The painting code then elides the
// result to the pixels it has, so a name can be shortened twice.
QString rankName(const std::optional<QString>& t) {
    return ValueUtil::truncateString(ValueUtil::shownText(t), 12);
}

// For texts where an empty result should read as a number: a board row without a score shows 0
// rather than a gap beside the vote mark.
QString orZero(const QString& s) {
    return s.isEmpty() ? QStringLiteral("0") : s;
}

// A count that could not be read leaves its words out: no made-up 0, no "abc".
QString rankStatsLine(const Count& works, const Count& likes, const Count& comments) {
    // The tabs are a format that rankCoverLayout takes apart: one tab between a word and its
    // number, two between counts. "相关作品\t5\t\t总获赞\t12" becomes the two items "相关作品 5" and "总获赞
    // 12". Change the separators in both places or the counts run together.
    QStringList parts{counts::shownWith(u"相关作品\t", works), counts::shownWith(u"总获赞\t", likes),
                      counts::shownWith(u"总评论\t", comments)};
    // A null QString compares equal to an empty one, so this drops both kinds; left in, they would
    // make join put separators around nothing.
    parts.removeAll(QString());
    return parts.join(QStringLiteral("\t\t"));
}

// Shared by the board's cards and the newest list, so that both open an OC by way of InterceptPage
// and not by a route of their own.
void openRankedOc(const QString& id) {
    spawn(InterceptPage::toOCDetail(id, currentTimeTag()));
}

// The flag for the first place changes two things, the picture and how a missing score reads. The
// medal is an index from 0 to 2 for the first three places and -1 for a row, which has none.
RankEntryCard::Entry boardEntry(const RewardBoardTopsModel& m, bool first, int medal) {
    RankEntryCard::Entry e;
    e.id = ValueUtil::shownText(m.id);
    e.face = ValueUtil::shownText(m.OCFace);
    // The product image is for the first card alone, which falls back to the face when there is
    // none. The other places use the face as their picture, also on the larger second and third
    // cards.
    e.picture = first && !ValueUtil::isEmptyString(m.OCProductImage) ? ValueUtil::shownText(m.OCProductImage)
                                                                     : e.face;
    e.name = rankName(m.OCName);
    e.stats = rankStatsLine(m.OCProductTotal, m.OCProductUpTotal, m.OCProductReviewTotal);
    // The first card shows a missing score as nothing, the others as 0.
    e.score = first ? ValueUtil::shownText(m.Score) : orZero(ValueUtil::shownText(m.Score));
    e.place = orZero(ValueUtil::shownText(m.no));
    e.medal = medal;
    return e;
}

// Leaves the counts and the medal at the defaults of Entry, because the row painting reads
// neither.
RankEntryCard::Entry placeEntry(const RewardBoardTopModel& m) {
    RankEntryCard::Entry e;
    e.id = ValueUtil::shownText(m.currentOCid);
    e.face = ValueUtil::shownText(m.currentOCFace);
    e.picture = e.face;
    e.name = rankName(m.currentOCName);
    e.score = orZero(ValueUtil::shownText(m.currentScore));
    // An empty rank is a normal answer here, an OC that has no place on the board, so it gets
    // words and not the 0 that boardEntry would give.
    const QString rank = ValueUtil::shownText(m.currentRank);
    e.place = rank.isEmpty() ? QStringLiteral("未上榜") : rank;
    return e;
}

// A chevron of the date navigator: the accent while it steps, pale and deaf at its bound.
class RankDateArrow final : public QWidget {
public:
    RankDateArrow(bool forward, std::function<void()> onTap) : _forward(forward), _onTap(std::move(onTap)) {
        setFixedSize(22, 22);
        setCursor(Qt::PointingHandCursor);
        setObjectName(forward ? QStringLiteral("rankNext") : QStringLiteral("rankPrevious"));
    }
    // Tests the enabled state itself: Qt keeps mouse events from a disabled widget, but a direct
    // call to tap() would otherwise step past the bound.
    void tap() {
        if (isEnabled() && _onTap)
            callCopy(_onTap);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(isEnabled() ? ost::rankAccent : ost::rankPale, 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        // The widget is a fixed square, so half the width serves as the centre on both axes. With
        // 22 pixels c is 11: the forward chevron runs from x 8.5 to its tip at 13.5, and from y 6
        // to 16.
        const qreal c = width() / 2.0, h = 5;
        const qreal tip = _forward ? c + 2.5 : c - 2.5, back = _forward ? c - 2.5 : c + 2.5;
        p.drawPolyline(QPolygonF{QPointF(back, c - h), QPointF(tip, c), QPointF(back, c + h)});
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt sends the release to the widget that was pressed even when the pointer has left it,
        // so the position is tested: dragging off the arrow before letting go cancels the tap.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
            tap();
    }

private:
    bool _forward;
    std::function<void()> _onTap;
};

// Has no parent yet; the layout the button is added to gives it one. Without a focus policy a
// click leaves the keyboard focus where it was.
QPushButton* rankTextButton(const QString& text, const QString& name) {
    auto* b = new QPushButton(text);
    b->setObjectName(name);
    b->setFlat(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The style sheet holds the colour as fixed text, so a change of theme or of choice has to call
// this again. The 6 pixels of padding on each side are what the period row takes off its left
// margin.
void styleRankText(QPushButton* b, const QColor& ink, bool bold, int size = 14) {
    b->setStyleSheet(QString(
        QStringLiteral("QPushButton{border:none;background:transparent;padding:0 6px;color:") + ink.name() +
        QStringLiteral(";font-size:") + QString::number(size) + QStringLiteral("px;font-weight:") +
        (bold ? QStringLiteral("700") : QStringLiteral("400")) + QStringLiteral(";}")));
}

// A tab of the lower section: black with a short red bar under it when chosen, else grey.
class MineRankTab final : public QWidget {
public:
    MineRankTab(QString text, std::function<void()> onTap)
        : _text(std::move(text)), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        // Measured in bold although an unchosen tab is drawn in the regular weight, so choosing it
        // changes no size and setChosen needs just a repaint. The height is 30 or what text, gap
        // and bar need: a text 20 high needs 27 and gets 30, one 26 high gets 33.
        const QFontMetrics metrics(pixelFont(15, true));
        setFixedSize(metrics.horizontalAdvance(_text) + 8, std::max(30, textHeight() + kBarGap + kBarHeight));
    }
    // The chosen tab's bar lies below its text, never across the glyphs.
    static constexpr int kBarGap = 2;
    static constexpr int kBarHeight = 5;
    static int textHeight() { return QFontMetrics(pixelFont(15, true)).height(); }
    // At a height of 30 the bar covers 25 to 30, and textRect ends at 23, which leaves the gap of
    // 2 between them.
    QRectF barRect() const { return QRectF(width() / 2.0 - 12, height() - kBarHeight, 24, kBarHeight); }
    QRect textRect() const { return QRect(0, 0, width(), height() - kBarHeight - kBarGap); }
    void setChosen(bool chosen) {
        _chosen = chosen;
        update();
    }
    bool isChosen() const { return _chosen; }
    // The handler calls setMineRank, and an update under kMine makes showMine replace the section
    // that holds this tab together with its _onTap. The function therefore goes through callCopy
    // and is not run in place.
    void tap() { callCopy(_onTap); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(ost::rankAccent);
            p.drawRoundedRect(barRect(), 2.5, 2.5);
        }
        p.setFont(pixelFont(15, _chosen));
        p.setPen(_chosen ? ost::ink() : ost::rankGrey);
        p.drawText(textRect(), Qt::AlignHCenter | Qt::AlignBottom, _text);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            tap();
    }

private:
    QString _text;
    std::function<void()> _onTap;
    bool _chosen = false;
};

// The empty own list: the closed eye and "您还没有OC档案，去创建"; a tap opens the OC form and
// reloads once it has closed.
QCoro::Task<void> createOcThenReload(QPointer<OCRankLogic> logic) {
    // The pointer is a parameter by value, so the coroutine frame keeps its own copy. A reference
    // to the member of NoOwnOcView would dangle if the section was rebuilt while the form was
    // open.
    auto opening = toNamedForResult(QStringLiteral("/oc/add_oc"));
    co_await std::move(opening);
    // The controller may have gone while the coroutine was suspended. The form's result is not
    // looked at, so closing it without making an OC reloads too.
    if (logic)
        logic->loadData();
}

class NoOwnOcView final : public QWidget {
public:
    explicit NoOwnOcView(QPointer<OCRankLogic> logic) : _c(std::move(logic)) {
        setObjectName(QStringLiteral("noOwnOc"));
        setCursor(Qt::PointingHandCursor);
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(0, 16, 0, 16);
        v->setSpacing(8);
        v->addWidget(new AssetIcon(QString::fromLatin1(EmptyView::kPicture), QSize(100, 88)), 0,
                     Qt::AlignHCenter);
        auto* line = textLabel(QString(), ost::bodyFontSize, ost::secondary());
        // One rich text label lets the second half of the sentence have its own colour. Both
        // colours are read when the view is made; a theme switch reaches them because rebuild
        // makes the section anew.
        line->setTextFormat(Qt::RichText);
        line->setText(QString(QStringLiteral("您还没有OC档案，<span style=\"color:") + ost::rankLink.name() +
                              QStringLiteral("\">去创建</span>")));
        line->setAlignment(Qt::AlignCenter);
        v->addWidget(line);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton)
            spawn(createOcThenReload(_c));
    }

private:
    QPointer<OCRankLogic> _c;
};

} // namespace

// ---- one entry

RankEntryCard::RankEntryCard(Kind kind, Entry entry, bool canVote, QWidget* parent)
    : QWidget(parent), _kind(kind), _entry(std::move(entry)), _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("rankEntry"));
    setCursor(Qt::PointingHandCursor);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The initializer list has set _kind by now, so a height that depends on the kind of card can
    // be answered here, inside the constructor.
    policy.setHeightForWidth(hasHeightForWidth());
    setSizePolicy(policy);
    if (kind == Kind::row || kind == Kind::mine)
        setFixedHeight(kRankRowHeight);
    if (canVote) {
        // The callback keeps its own copy of the id and needs nothing from the card. The fixed
        // width is set here because rankFixedWidth reads it when the cover is laid out. Where
        // there is no button, the layout and painting code test _vote and give its room to the
        // texts.
        const QString id = _entry.id;
        _vote = oc_reward::voteButton([id] { DialogUtil::showRewardPanel(id); }, 26, this);
        _vote->setFixedWidth(58);
    }
}

namespace {

// These sizes are used both for measuring in rankCoverLayout and rankFixedWidth and for drawing.
// Font and measure must stay the same, or a text no longer fits the box worked out for it.
constexpr int kCoverNamePx = 16;
constexpr int kCoverStatsPx = 11;
constexpr double kCoverStatsLine = 16;
constexpr double kCoverStatsGap = 12;
constexpr double kCoverFixedGap = 8;
constexpr double kCoverScoreMark = 18; // the vote mark and its gap before the score
constexpr int kCoverScorePx = 13;

// The cover's texts in white: the name, and each count with its word.
void paintRankCover(QPainter& p, const RankCover& cover) {
    p.setPen(ost::rankNameOnCover);
    p.setFont(pixelFont(kCoverNamePx, true));
    p.drawText(cover.name, Qt::AlignLeft | Qt::AlignVCenter, cover.shownName);
    p.setFont(pixelFont(kCoverStatsPx));
    for (const auto& [text, box] : cover.stats)
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

// The score and the vote button of the first card's name row.
double rankFixedWidth(const QString& score, const QPushButton* vote) {
    // A score 40 pixels wide beside a button of 58 gives 18 + 40 + 8 + 58 = 124; without the
    // button it is 58.
    return kCoverScoreMark + QFontMetricsF(pixelFont(kCoverScorePx, true)).horizontalAdvance(score) +
           (vote ? kCoverFixedGap + vote->width() : 0);
}

} // namespace

// Works from the bottom up: the counts first, the name's line above them, then the face and the
// fixed items placed by that line. On a 351 square with one line of counts, the counts start at
// 321, the name at 287 and the face at 291; a second line of counts moves them all up by 16. A
// fixed width of 0 means a cover without score and button.
RankCover rankCoverLayout(const QRectF& box, const QString& name, const QString& stats, double fixedWidth) {
    RankCover out;
    // The texts start right of the face: 12 of margin, 44 of face and a gap of 10 make 66.
    const double left = box.left() + 66, right = box.right() - 12;
    // The counts, each whole with its word, flowing onto a new line where the line is full.
    const QFontMetricsF statsFont(pixelFont(kCoverStatsPx));
    // Starts with one empty line, so last() is valid from the first item on, and a cover without
    // counts still keeps the height of one line below its name.
    QList<QList<std::pair<QString, double>>> lines(1);
    double x = 0;
    for (const QString& item : stats.split(QStringLiteral("\t\t"), Qt::SkipEmptyParts)) {
        const QString text = QString(item).replace(QLatin1Char('\t'), QLatin1Char(' '));
        const double w = statsFont.horizontalAdvance(text);
        // The first item of a line is taken even when it is wider than the line, otherwise an
        // empty line would be left before it. On a 351 wide box 273 pixels are free: items of 100
        // and 100 reach 212 with their gap, and a third of 60 would reach 284, so it starts a new
        // line.
        if (!lines.last().isEmpty() && x + kCoverStatsGap + w > right - left) {
            lines.append(QList<std::pair<QString, double>>());
            x = 0;
        }
        x += (lines.last().isEmpty() ? 0 : kCoverStatsGap) + w;
        lines.last().append({text, w});
    }
    const double statsTop = box.bottom() - 14 - kCoverStatsLine * double(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double at = left;
        for (const auto& [text, w] : lines.at(i)) {
            // The extra pixel leaves room for rounding, so the last glyph is not cut at the edge
            // of its box. The step to the next item uses the plain width, as the line breaking
            // above did.
            out.stats.append(
                {text, QRectF(at, statsTop + kCoverStatsLine * double(i), w + 1, kCoverStatsLine)});
            at += w + kCoverStatsGap;
        }
    }
    const double nameTop = statsTop - 34;
    out.face = QRectF(box.left() + 12, nameTop + 4, 44, 44);
    // The fixed items at the row's end; too little left for three letters and the ellipsis, and
    // they take a row of their own above the name.
    const QFontMetricsF nameFont(pixelFont(kCoverNamePx, true));
    const double least = nameFont.horizontalAdvance(name.left(3) + QStringLiteral("…"));
    // With 124 of fixed items, a box 351 wide leaves the name 339 - 124 - 8 - 66 = 141 pixels and
    // they stay beside it. A box 200 wide leaves -10, so they move up by 30 and the name gets the
    // full 122.
    const bool lifted = fixedWidth > 0 && right - fixedWidth - kCoverFixedGap - left < least;
    out.fixed = QRectF(right - fixedWidth, lifted ? nameTop - 30 : nameTop, fixedWidth, 22);
    const double nameRight = fixedWidth > 0 && !lifted ? out.fixed.left() - kCoverFixedGap : right;
    // A box narrower than 78 pixels, the two side distances together, would give a negative width;
    // the name then gets 0.
    out.name = QRectF(left, nameTop, std::max(0.0, nameRight - left), 22);
    out.shownName =
        emoji::elidedText(nameFont, pixelFont(kCoverNamePx, true), name, Qt::ElideRight, out.name.width());
    return out;
}

RankCover RankEntryCard::coverLayout() const {
    // Worked out afresh for both resizeEvent, which places the button, and paintEvent, which draws
    // the score. The same inputs give the same row, so the two line up without a stored layout.
    return rankCoverLayout(QRectF(rect()), _entry.name, _entry.stats, rankFixedWidth(_entry.score, _vote));
}

int RankEntryCard::heightForWidth(int width) const {
    // Square on a phone's width; in a wide column the picture is cropped to a band instead of
    // a square taller than the window.
    if (_kind == Kind::first)
        return std::min(width, kRankFirstCardMaxHeight);
    if (_kind == Kind::second)
        return std::min(width, kRankSecondCardMaxHeight);
    return kRankRowHeight;
}

QSize RankEntryCard::sizeHint() const {
    // Fits a column of 375: less the two insets it is 351, and two second cards of 170 with their
    // gap of 12 come to about the same.
    if (_kind == Kind::first)
        return {351, 351};
    if (_kind == Kind::second)
        return {170, 170};
    return {351, kRankRowHeight};
}

QRectF RankEntryCard::pictureRect() const {
    // Also gives the size in which resizeEvent asks for the picture, so what is requested matches
    // what is painted. In a row the face ends at x 84 and the texts begin at 94.
    if (_kind == Kind::first || _kind == Kind::second)
        return QRectF(0, 0, width(), height());
    return QRectF(44, 12, 40, 40);
}

void RankEntryCard::resizeEvent(QResizeEvent*) {
    // Pictures are asked for here because their size follows the card's, which the constructor
    // does not know; Qt sends a resize before a widget is first shown. The reset has to come
    // before the requests, or it would apply to the new ones.
    _pictures->reset();
    const QString picture = cards::pictureAddress(_entry.picture);
    _pictures->requestCovering(picture, pictureRect().size());
    if (_kind == Kind::first)
        _pictures->requestCovering(cards::pictureAddress(_entry.face), QSizeF(44, 44));
    // Comes after the requests, so a card without a button still gets its pictures.
    if (!_vote)
        return;
    const int w = width(), h = height();
    // The margin of 12 is the one rankCoverLayout keeps on the right, so the button fills the last
    // part of the fixed box, after the score. The position depends on the height of the counts and
    // is therefore taken from the layout.
    if (_kind == Kind::first) // at the end of the fixed items, on their row
        _vote->move(w - _vote->width() - 12, int(coverLayout().fixed.top()) - 2);
    else if (_kind == Kind::second)
        _vote->move(w - _vote->width() - 8, h - 32);
    else
        _vote->move(w - _vote->width() - 4, (h - _vote->height()) / 2);
}

void RankEntryCard::open() {
    openRankedOc(_entry.id);
}

void RankEntryCard::mouseReleaseEvent(QMouseEvent* e) {
    // A click on the vote button is consumed by the button and does not get here, so voting does
    // not open the OC as well.
    if (e->button() == Qt::LeftButton)
        open();
}

void RankEntryCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double w = width(), h = height();
    // The room a row keeps free at its right end: 58 + 16 = 74 with a button, 8 without. On a 351
    // wide row the name gets 181 pixels, ending at 275, while the button starts at 289.
    const double voteRight = _vote ? _vote->width() + 16 : 8;
    if (_kind == Kind::first || _kind == Kind::second) {
        const QRectF box = pictureRect();
        cards::paintPicture(p, box, _pictures->picture(cards::pictureAddress(_entry.picture)), 10);
        // The shade lies over the picture and under the texts, to set the light letters off. It
        // begins at 55 percent of the height, and above that the first stop's transparency carries
        // on. The path has the same radius of 10 as the picture, so no dark corners stick out.
        QLinearGradient shade(0, h * 0.55, 0, h);
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(1, ost::rankCoverShade);
        QPainterPath clip;
        clip.addRoundedRect(box, 10, 10);
        p.fillPath(clip, shade);
        // The index is negative for entries without a medal, which must not reach medalAsset.
        if (_entry.medal >= 0) {
            const int side = _kind == Kind::first ? 40 : 30;
            const QImage medal = AssetIcon::render(oc_reward::medalAsset(_entry.medal), QSize(side, side),
                                                   devicePixelRatioF(), {});
            p.drawImage(QPointF(8, 6), medal);
        }
        const double textLeft = 10;
        // Where the score goes on a second card, in its bottom 28 pixels. The first card overrides
        // both values with its fixed box, to keep mark, score and button together.
        double scoreTop = h - 28, scoreLeft = textLeft;
        if (_kind == Kind::first) {
            const RankCover cover = coverLayout();
            p.setPen(QPen(ost::rankNameOnCover, 2));
            p.setBrush(Qt::NoBrush);
            // The ring is drawn one pixel outside the face with a pen of 2, so the stroke covers
            // the two pixels around the avatar and not the avatar itself.
            p.drawEllipse(cover.face.adjusted(-1, -1, 1, 1));
            cards::paintCircleAvatar(p, cover.face, _pictures->picture(cards::pictureAddress(_entry.face)),
                                     nullptr);
            paintRankCover(p, cover);
            scoreTop = cover.fixed.top();
            scoreLeft = cover.fixed.left();
        } else {
            // A second card has room for the name and the score but not for the counts: the name
            // takes h - 50 to h - 28, and the score follows directly below.
            p.setPen(ost::rankNameOnCover);
            p.setFont(pixelFont(14, true));
            const QString name = emoji::elidedText(QFontMetricsF(p.font()), p.font(), _entry.name,
                                                   Qt::ElideRight, w - textLeft - 10);
            emoji::drawText(p, QRectF(textLeft, h - 50, w - textLeft - 10, 22),
                            Qt::AlignLeft | Qt::AlignVCenter, name);
        }
        // The vote mark and the score.
        oc_reward::paintVoteMark(p, QRectF(scoreLeft, scoreTop + 4, 14, 14));
        p.setPen(ost::rankNameOnCover);
        p.setFont(pixelFont(kCoverScorePx, true));
        // The text is aligned left, so a box wider than the score does not move it. A score 40
        // wide without a button starts its group at 281 on a 351 card; the 52 pixels left are
        // raised to 80, which keeps rounding from cutting the last digit.
        p.drawText(QRectF(scoreLeft + kCoverScoreMark, scoreTop,
                          std::max(80.0, w - scoreLeft - kCoverScoreMark), 22),
                   Qt::AlignLeft | Qt::AlignVCenter, _entry.score);
        return;
    }
    // The rows: the place, the face, the name, the vote mark with the score.
    p.setPen(ost::secondary());
    // A place of more than three characters, such as 1000, drops from 15 to 11 pixels to suit the
    // column of 42.
    p.setFont(pixelFont(_entry.place.size() > 3 ? 11 : 15, true));
    p.drawText(QRectF(0, 0, 42, h), Qt::AlignCenter, _entry.place);
    cards::paintCircleAvatar(p, pictureRect(), _pictures->picture(cards::pictureAddress(_entry.picture)),
                             nullptr);
    p.setPen(ost::ink());
    p.setFont(pixelFont(14, true));
    const QString name =
        emoji::elidedText(QFontMetricsF(p.font()), p.font(), _entry.name, Qt::ElideRight, w - 96 - voteRight);
    emoji::drawText(p, QRectF(94, 12, w - 96 - voteRight, 20), Qt::AlignLeft | Qt::AlignVCenter, name);
    oc_reward::paintVoteMark(p, QRectF(94, 37, 14, 14));
    p.setPen(ost::rankVote);
    p.setFont(pixelFont(12, true));
    p.drawText(QRectF(112, 34, 120, 20), Qt::AlignLeft | Qt::AlignVCenter, _entry.score);
}

// ---- the popularity boards

OCRankPopularityView::OCRankPopularityView(OCRankLogic* logic, QWidget* parent) : QWidget(parent), _c(logic) {
    // The frame made here stays as long as the view; rebuild changes its texts, colours and
    // visibility and refills the board. The callbacks hold the logic weakly, because the container
    // owns it and may let it go before the view.
    setObjectName(QStringLiteral("ocRankPopularity"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* periods = new QWidget;
    periods->setObjectName(QStringLiteral("rankPeriods"));
    // The row asks for no width of its own: its date navigator moves under it when the column is
    // narrower than both (placeNavigator). Held at the width of both, the page stood wider than a
    // narrow column, which cut it and left the navigator's ">" on the column's edge.
    periods->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(periods);
    // The left margin is 6 smaller because the period buttons have 6 pixels of padding: their
    // text, not their edge, starts at the inset of 12.
    row->setContentsMargins(kRankInset - 6, 6, kRankInset, 6);
    row->setSpacing(2);
    QPointer<OCRankLogic> c = logic;
    // The all-time board has the value 3, not 2, as in OCRankState::rankType. The value travels
    // with the button as a property, so later code compares it and does not go by the button's
    // position.
    const std::pair<const char*, int> values[] = {{"日榜", 0}, {"月榜", 1}, {"总榜", 3}};
    for (const auto& [label, value] : values) {
        QPushButton* b = rankTextButton(QString::fromUtf8(label), QStringLiteral("rankPeriod%1").arg(value));
        b->setProperty("rankValue", value);
        const int v = value;
        connect(b, &QPushButton::clicked, this, [c, v] {
            if (c)
                c->setRankType(v);
        });
        _periods << b;
        row->addWidget(b);
    }
    QPointer<OCRankPopularityView> self(this);
    row->addWidget(new oc_reward::HelpMark(ost::rankGrey, [self] { openOcRankRules(self); }));
    row->addStretch(1);
    // The arrows and the date sit in one widget so that placeNavigator can move them between the
    // two rows as a whole. The stretch before it holds it at the right edge.
    _navigator = new QWidget;
    auto* nav = new QHBoxLayout(_navigator);
    nav->setContentsMargins(0, 0, 0, 0);
    nav->setSpacing(2);
    // The same two arrows serve both dated boards, so which step to take is decided at the tap
    // from the current type. The all-time board hides the navigator, so no tap arrives from there.
    _previous = new RankDateArrow(false, [c] {
        if (!c)
            return;
        if (c->state().rankType == 0)
            c->decreaseDay();
        else
            c->decreaseMonth();
    });
    _date = textLabel(QString(), 13, ost::ink());
    _date->setObjectName(QStringLiteral("rankDate"));
    _next = new RankDateArrow(true, [c] {
        if (!c)
            return;
        if (c->state().rankType == 0)
            c->increaseDay();
        else
            c->increaseMonth();
    });
    nav->addWidget(_previous);
    nav->addWidget(_date);
    nav->addWidget(_next);
    row->addWidget(_navigator);
    _periodRow = row;
    column->addWidget(periods);
    auto* below = new QWidget;
    below->setObjectName(QStringLiteral("rankNavigatorLine"));
    _navigatorRow = new QHBoxLayout(below);
    _navigatorRow->setContentsMargins(kRankInset - 6, 0, kRankInset, 4);
    _navigatorRow->addStretch(1);
    below->hide();
    column->addWidget(below);
    TextStyle noticeStyle;
    noticeStyle.size = 12;
    noticeStyle.color = ost::rankAccent;
    _notice = new CustomMarqueeText(QStringLiteral("结果月榜前10名可获得额外OC装扮设计次数，头像框、气泡等"),
                                    noticeStyle);
    _notice->setObjectName(QStringLiteral("monthlyNotice"));
    _notice->setContentsMargins(kRankInset, 0, kRankInset, 0);
    column->addWidget(_notice);
    _board = new QWidget;
    _board->setObjectName(QStringLiteral("rankBoard"));
    _boardLayout = new QVBoxLayout(_board);
    _boardLayout->setContentsMargins(kRankInset, 8, kRankInset, 24);
    _boardLayout->setSpacing(10);
    _area = new QScrollArea;
    _area->setObjectName(QStringLiteral("rankBoardScroll"));
    _area->setFrameShape(QFrame::NoFrame);
    // The board takes the width of the scroll area, and the cards work out their height from it.
    // With the horizontal bar off, content that kept its own width would be cut.
    _area->setWidgetResizable(true);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _area->setWidget(_board);
    column->addWidget(_area, 1);
    if (logic) {
        follow(logic, this, [this] { rebuild(); });
        follow(
            logic, this, [this] { showMine(); }, OCRankLogic::kMine);
    }
    if (ThemeController* theme = ThemeController::ensureRegistered())
        connect(theme, &Controller::updated, this, [this] {
            // The date label lives on through rebuild and keeps the ink it was given, so a theme
            // switch sets it here. The period buttons, with their colours in style sheets, get
            // theirs from rebuild.
            QPalette date = _date->palette();
            date.setColor(QPalette::WindowText, ost::ink());
            _date->setPalette(date);
            rebuild();
        });
    // Comes last because rebuild touches the notice, the board and the navigator, which must exist
    // by now. It also picks up whatever the logic already holds.
    rebuild();
}

void OCRankPopularityView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The choice of row depends on the width alone being too small for both parts, so a resize is
    // the moment to check it again.
    placeNavigator();
}

void OCRankPopularityView::placeNavigator() {
    if (!_periodRow || !_navigatorRow)
        return;
    // Adds up what one row would need. With margins of 18, four items of 50, a navigator of 150
    // and four gaps of 2, that is 376, so a view 375 wide puts the navigator below.
    const QMargins m = _periodRow->contentsMargins();
    int needs = m.left() + m.right();
    int items = 0;
    for (int i = 0; i < _periodRow->count(); ++i)
        if (QWidget* w = _periodRow->itemAt(i)->widget(); w && w != _navigator && !w->isHidden()) {
            needs += w->sizeHint().width();
            ++items;
        }
    // The navigator is skipped in the loop and added here once, so the sum is the same whichever
    // row holds it now. Counted just where it sits, it would jump back and forth between the rows.
    needs += _navigator->sizeHint().width() + _periodRow->spacing() * items;
    const bool under = needs > width();
    QWidget* line = _navigatorRow->parentWidget();
    // Already in the right row: adding it again would set off a new layout for nothing. Otherwise
    // addWidget takes it out of its former layout and gives it the new parent.
    if (under == (_navigator->parentWidget() == line))
        return;
    if (under)
        _navigatorRow->addWidget(_navigator);
    else
        _periodRow->addWidget(_navigator);
    // On the all-time board the navigator is hidden, and showing its line would leave an empty
    // strip above the board. rebuild applies the same condition when the type changes.
    const bool dated = _c && (_c->state().rankType == 0 || _c->state().rankType == 1);
    line->setVisible(under && dated);
}

QString OCRankPopularityView::dateText() const {
    // The label keeps its last date on the all-time board, so the navigator's state decides.
    // isHidden does not depend on the parents being shown, so this also answers before the view is
    // on screen.
    return _navigator->isHidden() ? QString() : _date->text();
}

QList<RankEntryCard*> OCRankPopularityView::entries() const {
    // Entries of the board before a rebuild are hidden until their deletion.
    const auto taken = [](const QWidget* w) {
        // A child that has not been shown yet counts as hidden too; the attribute tells it from
        // one that was hidden on purpose. The parent is tested as well, for cards in a section
        // that has been replaced. Cards of the own and followed places are part of the result.
        return w && w->testAttribute(Qt::WA_WState_ExplicitShowHide) && w->isHidden();
    };
    QList<RankEntryCard*> out;
    for (RankEntryCard* e : _board->findChildren<RankEntryCard*>())
        if (!taken(e) && !taken(e->parentWidget()))
            out << e;
    return out;
}

void OCRankPopularityView::tapPeriod(int value) {
    // Goes through the button's click and so takes the path of a real tap. The value is the rank
    // type, 0, 1 or 3; another value does nothing.
    for (QPushButton* b : std::as_const(_periods))
        if (b->property("rankValue").toInt() == value)
            b->click();
}

void OCRankPopularityView::tapMineTab(int value) {
    // There is no section while the whole board is expanded, as rebuildBoard leaves it out.
    if (!_mineSection)
        return;
    // MineRankTab has no Q_OBJECT and cannot be looked up by its own type, so it is found by name
    // and cast. The cast relies on buildMineSection giving these names to MineRankTab widgets and
    // to nothing else below the section.
    if (auto* tab = _mineSection->findChild<QWidget*>(QStringLiteral("mineTab%1").arg(value)))
        static_cast<MineRankTab*>(tab)->tap();
}

void OCRankPopularityView::rebuild() {
    if (!_c)
        return;
    const OCRankState& s = _c->state();
    for (QPushButton* b : std::as_const(_periods)) {
        const bool on = b->property("rankValue").toInt() == s.rankType;
        styleRankText(b, on ? ost::rankAccent : ost::rankGrey, on, 15);
    }
    const bool dated = s.rankType == 0 || s.rankType == 1;
    _navigator->setVisible(dated);
    if (_navigatorRow)
        _navigatorRow->parentWidget()->setVisible(dated && _navigator->parentWidget() ==
                                                               _navigatorRow->parentWidget());
    // For the all-time board the date and the arrows keep their last values out of sight, and are
    // set again when a dated board returns.
    if (dated) {
        _date->setText(s.rankType == 0 ? s.dailyRankDateText() : s.monthlyRankDateText());
        // This is where the view keeps to the bounds: on the first board the back arrow is
        // disabled, on the last one the forward arrow, and a disabled arrow ignores taps.
        _previous->setEnabled(!(s.rankType == 0 ? s.isDailyStart() : s.isMonthlyStart()));
        _next->setEnabled(!(s.rankType == 0 ? s.isDailyEnd() : s.isMonthlyEnd()));
        _previous->update();
        _next->update();
    }
    _notice->setVisible(s.rankType == 1);
    rebuildBoard();
}

void OCRankPopularityView::rebuildBoard() {
    const OCRankState& s = _c->state();
    // Both pointers lead into the layout being emptied, so they are cleared with it and set again
    // below if their widgets are made. A click on the expand button can be what led here, while
    // that button is still in the middle of its signal.
    clearLayout(_boardLayout);
    _expand = nullptr;
    _mineSection = nullptr;
    // The label goes on top and does not end the rebuild: whatever board the state still holds is
    // drawn below it.
    if (_c->isLoadingBoard()) {
        auto* loading = textLabel(QStringLiteral("处理中..."), ost::smallFontSize, ost::hint());
        loading->setObjectName(QStringLiteral("boardLoading"));
        loading->setAlignment(Qt::AlignCenter);
        _boardLayout->addWidget(loading);
    }
    const bool canVote = s.canVote();
    const RankBoardSplit& b = s.board;
    if (b.top1)
        _boardLayout->addWidget(
            new RankEntryCard(RankEntryCard::Kind::first, boardEntry(*b.top1, true, 0), canVote));
    // The third place is drawn beside the second, inside its row. With two places on the board the
    // stretch takes the right half, so the second card does not grow to the full width.
    if (b.top2) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(12);
        pair->addWidget(
            new RankEntryCard(RankEntryCard::Kind::second, boardEntry(*b.top2, false, 1), canVote), 1);
        if (b.top3)
            pair->addWidget(
                new RankEntryCard(RankEntryCard::Kind::second, boardEntry(*b.top3, false, 2), canVote), 1);
        else
            pair->addStretch(1);
        _boardLayout->addLayout(pair);
    }
    if (b.restList) {
        // A board of ten leaves seven in the rest: two rows and the button when folded, seven rows
        // and the button when expanded. A rest of two shows both and no button.
        const qsizetype shown = shownRestRows(b.restList->size(), s.showAll);
        for (qsizetype i = 0; i < shown; ++i)
            _boardLayout->addWidget(new RankEntryCard(RankEntryCard::Kind::row,
                                                      boardEntry(b.restList->at(i), false, -1), canVote));
        if (showsRankExpand(b.restList->size())) {
            _expand = rankTextButton(s.showAll ? QStringLiteral("查看我的OC >>")
                                               : QStringLiteral("查看全部榜单 >>"),
                                     QStringLiteral("rankExpand"));
            styleRankText(_expand, ost::rankAccent, false, 13);
            QPointer<OCRankLogic> c = _c;
            // The button is its own context object, so the connection ends with it when the next
            // rebuild clears the board.
            connect(_expand, &QPushButton::clicked, _expand, [c] {
                if (c)
                    c->setShowAll();
            });
            _boardLayout->addWidget(_expand);
        }
    }
    // The expanded board and the own section take each other's place, which is why the button's
    // text names the one it would bring back.
    if (!s.showAll) {
        _mineSection = buildMineSection();
        _boardLayout->addWidget(_mineSection);
    }
    // Takes up the spare height of a short board, so the cards stay at the top and are not spread
    // out.
    _boardLayout->addStretch(1);
}

QWidget* OCRankPopularityView::buildMineSection() {
    // Returns a section without a parent; the caller puts it into the board's layout. The chosen
    // tab and the rows are read from the state here, so a change of tab is shown by building a new
    // section.
    const OCRankState& s = _c->state();
    auto* section = new QWidget;
    section->setObjectName(QStringLiteral("mineRankSection"));
    auto* v = new QVBoxLayout(section);
    v->setContentsMargins(0, 6, 0, 0);
    v->setSpacing(6);
    auto* tabs = new QHBoxLayout;
    tabs->setSpacing(12);
    QPointer<OCRankLogic> c = _c;
    for (int value = 0; value < 2; ++value) {
        auto* tab =
            new MineRankTab(value == 0 ? QStringLiteral("我的OC") : QStringLiteral("我的关注"), [c, value] {
                if (c)
                    c->setMineRank(value);
            });
        tab->setObjectName(QStringLiteral("mineTab%1").arg(value));
        tab->setChosen(s.mineRankType == value);
        tabs->addWidget(tab);
    }
    tabs->addStretch(1);
    v->addLayout(tabs);
    // An empty own list gets the invitation to create an OC, an empty followed list leaves the
    // tabs alone. The member's own rows are made without a vote button, whatever canVote() says
    // for the board.
    if (s.mineRankType == 0) {
        if (s.mineList.isEmpty())
            v->addWidget(new NoOwnOcView(_c));
        for (const RewardBoardTopModel& m : s.mineList)
            v->addWidget(new RankEntryCard(RankEntryCard::Kind::mine, placeEntry(m), false));
    } else {
        // A followed OC can be voted for on any board.
        for (const RewardBoardTopModel& m : s.followList)
            v->addWidget(new RankEntryCard(RankEntryCard::Kind::mine, placeEntry(m), true));
    }
    return section;
}

void OCRankPopularityView::showMine() {
    // While the board is expanded there is nothing to swap; the lists wait in the state, and the
    // next rebuild that shows the section reads them.
    if (!_c || !_mineSection)
        return;
    QWidget* fresh = buildMineSection();
    // The new section takes the old one's place in the layout, and the cards above it stay as they
    // are. The pointer moves on only when the swap succeeded, so it keeps naming the section that
    // is in the layout.
    if (replaceRetiring(_mineSection, fresh))
        _mineSection = fresh;
}

// ---- the newest OCs

namespace {

class NewlyOcCard final : public BoundRow<Character> {
public:
    NewlyOcCard() : _pictures(new cards::CardPictures(this)) {
        setObjectName(QStringLiteral("newlyOcCard"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setCursor(Qt::PointingHandCursor);
    }
    void bind(const Character& oc, int) override {
        // A row can be bound again to another OC, so each text and both pictures are set anew.
        // Without a banner the face serves as the large picture too.
        _picture = ValueUtil::isEmptyString(oc.banner()) ? ValueUtil::shownText(oc.OCFace)
                                                         : ValueUtil::shownText(oc.banner());
        _face = ValueUtil::shownText(oc.OCFace);
        _name = rankName(oc.OCName);
        _stats = rankStatsLine(oc.TotalProducts, oc.TotalUpNum, oc.TotalReviewNum);
        // Asked for here and in resizeEvent, as either may come first: a bind before the row has a
        // width is turned away by request(), and the resize then asks.
        request();
        update();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Must agree with pictureBox: the picture plus 6 above and 6 below. A row 375 wide is 351
        // + 12 = 363 high, one 900 wide stops at 432.
        return std::min(width - 2 * kRankInset, kRankFirstCardMaxHeight) + 12;
    }
    QSize sizeHint() const override { return {375, heightForWidth(375)}; }

protected:
    void resizeEvent(QResizeEvent*) override { request(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = pictureBox();
        cards::paintPicture(p, box, _pictures->picture(cards::pictureAddress(_picture)), 10);
        QLinearGradient shade(0, box.top() + box.height() * 0.55, 0, box.bottom());
        shade.setColorAt(0, Qt::transparent);
        shade.setColorAt(1, ost::rankCoverShade);
        QPainterPath clip;
        clip.addRoundedRect(box, 10, 10);
        p.fillPath(clip, shade);
        // A fixed width of 0, since this card has neither score nor vote button: the name may run
        // to the right margin.
        const RankCover cover = rankCoverLayout(box, _name, _stats, 0);
        p.setPen(QPen(ost::rankNameOnCover, 2));
        p.drawEllipse(cover.face.adjusted(-1, -1, 1, 1));
        cards::paintCircleAvatar(p, cover.face, _pictures->picture(cards::pictureAddress(_face)), nullptr);
        paintRankCover(p, cover);
    }

private:
    QRectF pictureBox() const {
        const double side = width() - 2 * kRankInset;
        return QRectF(kRankInset, 6, side, std::min(side, double(kRankFirstCardMaxHeight)));
    }
    void request() {
        // Up to 24 pixels of width the insets leave no picture box, and a request would carry a
        // size of zero or less.
        if (width() <= 2 * kRankInset)
            return;
        _pictures->requestCovering(cards::pictureAddress(_picture), pictureBox().size());
        _pictures->requestCovering(cards::pictureAddress(_face), QSizeF(44, 44));
    }
    cards::CardPictures* _pictures;
    QString _picture, _face, _name, _stats;
};

} // namespace

OCRankNewlyView::OCRankNewlyView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ocRankNewly"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    RefreshListOptions<Character> o;
    // Has to stay the same as the name under which bindOcRank puts the SearchOCController, so that
    // this list works with that controller and not with another search.
    o.tag = QStringLiteral("newly");
    o.isShowEmpty = true;
    o.isShowLoading = true;
    o.onItemClick = [](const Character& oc, int) {
        // The id may be missing in a search result, in which case the OCid opens the detail page.
        openRankedOc(!ValueUtil::isEmptyString(oc.id) ? ValueUtil::shownText(oc.id)
                                                      : ValueUtil::shownText(oc.OCid));
    };
    column->addWidget(buildRefreshList<Character, SearchOCController>(rowsOf<NewlyOcCard>(), std::move(o)));
}

// ---- the tab

OCRankView::OCRankView(OCRankLogic* logic, QWidget* parent) : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("ocRankView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(kRankInset, 8, kRankInset, 4);
    row->setSpacing(20);
    // A title's position is also the index of its page: the popularity boards are added to the
    // stack first, the newest OCs second, and tabTitles must keep that order. Without a logic the
    // bar stays empty.
    const QStringList titles = logic ? logic->state().tabTitles : QStringList();
    for (int i = 0; i < titles.size(); ++i) {
        QLabel* label = textLabel(titles.at(i), 16, ost::ink());
        label->setObjectName(QStringLiteral("rankTab%1").arg(i));
        label->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal, so the view watches the labels' mouse releases in
        // eventFilter.
        label->installEventFilter(this);
        _tabLabels << label;
        row->addWidget(label);
    }
    row->addStretch(1);
    column->addWidget(bar);
    _pages = new QStackedWidget;
    _popularity = new OCRankPopularityView(logic);
    _newly = new OCRankNewlyView;
    _pages->addWidget(_popularity);
    _pages->addWidget(_newly);
    column->addWidget(_pages, 1);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    // The tab names keep the colour they were given: a theme switch gives it anew.
    if (ThemeController* theme = ThemeController::ensureRegistered())
        connect(theme, &Controller::updated, this, [this] { rebuild(); });
    rebuild();
}

bool OCRankView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease)
        for (int i = 0; i < _tabLabels.size(); ++i)
            if (watched == _tabLabels.at(i)) {
                tapTab(i);
                // Ends the event here, so the label does not handle a release that has already
                // switched the tab.
                return true;
            }
    return QWidget::eventFilter(watched, event);
}

void OCRankView::tapTab(int index) {
    // Does not turn the page itself: rebuild does so from currentTab() when the logic reports the
    // change, so titles and page cannot disagree.
    if (_c)
        _c->setTab(index);
}

void OCRankView::rebuild() {
    if (!_c)
        return;
    const int tab = _c->currentTab();
    for (int i = 0; i < _tabLabels.size(); ++i) {
        const bool on = i == tab;
        // The weight and the colour are set for both titles each time, so the one that was chosen
        // before goes back to plain.
        _tabLabels[i]->setFont(pixelFont(16, on));
        QPalette pal = _tabLabels[i]->palette();
        pal.setColor(QPalette::WindowText, on ? ost::rankAccent : ost::ink());
        _tabLabels[i]->setPalette(pal);
    }
    _pages->setCurrentIndex(tab);
}

// ---- registration

namespace {

// Made with the home page and kept as long as it lives; the newest OCs search on their own.
void bindOcRank(const RouteInfo&) {
    di().put(std::make_unique<OCRankLogic>());
    // Put in under a name, apart from other controllers of the same type, while the logic above is
    // found by its type alone.
    di().put(std::make_unique<SearchOCController>(), QStringLiteral("newly"));
}

bool registerOcRank() {
    PageRegistry::instance().addBinding(BindingName::OCRankBinding, &bindOcRank);
    registerHomeSection(kRankHomeTab, []() -> QWidget* {
        // Finds nothing if bindOcRank has not run, and the section is then a null widget instead
        // of a view without a controller.
        auto* logic = di().find<OCRankLogic>();
        return logic ? new OCRankView(logic) : nullptr;
    });
    return true;
}

// Runs registerOcRank during static initialization; its return value exists just to initialize
// this constant. The order between source files is not defined at that stage, so the registration
// must not rely on another file's globals being ready.
const bool kOcRankRegistered = registerOcRank();

} // namespace

} // namespace kavri

#include "moc_oc_rank_view.cpp"
