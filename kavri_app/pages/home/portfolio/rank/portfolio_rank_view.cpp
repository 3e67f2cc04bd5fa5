/*
 * Shows the artwork ranking and turns taps into calls on the logic. The page builds its widgets
 * once in its constructor; after that rebuild(), run through follow(), copies the logic's type,
 * date, bounds and works into them. A tap on a tab or arrow changes only the logic, and the screen
 * catches up through rebuild(). The works are one painted widget without a child per work, so
 * painting and hit testing share coverRect() and unlockRect(). heightForWidth() repeats the same
 * arithmetic to size the scrolled content, so a change to the spacing belongs in both.
 */
#include "kavri_app/pages/home/portfolio/rank/portfolio_rank_view.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/portfolio/home/portfolio_home_view.h"
#include "kavri_app/pages/home/portfolio/rank/portfolio_rank_logic.h"
#include "kavri_app/theme/portfolio_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace pfs = portfolio_style;

namespace {

// The side margin of the works, which heightForWidth() also leaves free below the last row.
constexpr int kSide = pfs::tabInset;
constexpr int kFirstTop = 12;
constexpr int kAfterFirst = 4;

// A chevron that is pale and ignores taps at its bound.
class RankArrow final : public QWidget {
public:
    RankArrow(bool forward, std::function<void()> onTap) : _forward(forward), _onTap(std::move(onTap)) {
        setFixedSize(pfs::rankArrowSize, pfs::rankArrowSize);
        setCursor(Qt::PointingHandCursor);
        setObjectName(forward ? QStringLiteral("rankNext") : QStringLiteral("rankPrevious"));
    }

protected:
    // The enabled state alone picks the colour, so rebuild() shows a bound just by disabling the
    // arrow.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(isEnabled() ? pfs::selected : pfs::arrowDisabled, 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        const qreal c = width() / 2.0, h = 5;
        // The tip and the back lie 2.5 pixels either side of the middle and swap with the
        // direction. In a widget 24 wide, c is 12: the forward tip is at 14.5 and its back at 9.5.
        const qreal tip = _forward ? c + 2.5 : c - 2.5, back = _forward ? c - 2.5 : c + 2.5;
        p.drawPolyline(QPolygonF{QPointF(back, c - h), QPointF(tip, c), QPointF(back, c + h)});
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Qt sends the release to the widget that was pressed even when the pointer has left it,
        // so the rect() test lets the user cancel by sliding off.
        if (isEnabled() && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) &&
            _onTap)
            callCopy(_onTap);
    }

private:
    bool _forward;
    std::function<void()> _onTap;
};

// Index 0 is the first place. From index 3 on the path is empty, which paintWork() takes as no
// badge.
QString badgeFor(int index) {
    if (index == 0)
        return QStringLiteral("assets/images/icon_oc_rank_first.png");
    if (index == 1)
        return QStringLiteral("assets/images/icon_oc_rank_second.png");
    if (index == 2)
        return QStringLiteral("assets/images/icon_oc_rank_third.png");
    return {};
}

QString unlockText(const DynamicTipping& tier) {
    return cards::tippingText(tier.Cate.value_or(QString()), tier.Price);
}

} // namespace

// ---- the works

RankWorksView::RankWorksView(QWidget* parent) : QWidget(parent), _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("rankWorks"));
    // The scroll area reads the size policy to decide whether the content's height follows its
    // width; without this flag it would not ask heightForWidth().
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setCursor(Qt::PointingHandCursor);
}

// Replaces the whole list, with the first work at index 0 and the rest after it. Without a first
// work the rest is dropped too, as the layout has no place for cells without the large cover.
void RankWorksView::setWorks(const std::optional<HomeIllustrationModel>& first,
                             const QList<HomeIllustrationModel>& rest) {
    _works.clear();
    if (first)
        _works << *first << rest;
    // Pictures and veils belong to the previous list and go before the new requests are made;
    // clearing the veils also keeps the hash from growing with each date the user steps through.
    _pictures->reset();
    _veiled.clear();
    for (const HomeIllustrationModel& w : std::as_const(_works)) {
        // paintWork() derives the address in the same way and looks the picture up by it, so both
        // places must change together or the lookup misses. A work without a cover makes no
        // request.
        const QString cover = ValueUtil::shownText(w.coverUrl);
        if (!cover.isEmpty())
            _pictures->request(cards::pictureAddress(cover), 720);
    }
    // The number of rows may have changed, so the layout has to ask for the height again; a
    // repaint alone would leave the old scroll range.
    updateGeometry();
    update();
}

int RankWorksView::pendingPictures() const {
    return _pictures->pending();
}

// Index 0 is a square over the full inner width; the others are cells of two columns below it.
// Index 4 gives i = 3, so row 3 / 2 = 1 and column 3 % 2 = 1: the right cell of the second row.
QRectF RankWorksView::coverRect(int index) const {
    const qreal inner = width() - 2 * kSide;
    if (index == 0)
        return QRectF(kSide, kFirstTop, inner, inner);
    const qreal cell = (inner - pfs::rankGridColumnSpacing) / 2;
    const qreal cellHeight = cell / pfs::rankCellAspect;
    const int i = index - 1;
    // The brackets keep i / 2 a whole-number division, giving the row before it meets the
    // real-valued height. Without them the right cell would sit half a row lower than the left
    // one.
    const qreal top = kFirstTop + inner + kAfterFirst + (i / 2) * (cellHeight + pfs::rankGridRowSpacing);
    return QRectF(kSide + (i % 2) * (cell + pfs::rankGridColumnSpacing), top, cell, cellHeight);
}

// Works from the width it is given and not from width(), because the layout asks about a size the
// widget does not have yet.
int RankWorksView::heightForWidth(int width) const {
    if (_works.isEmpty())
        return 0;
    const qreal inner = width - 2 * kSide;
    const qreal cell = (inner - pfs::rankGridColumnSpacing) / 2;
    const qreal cellHeight = cell / pfs::rankCellAspect;
    // The works after the first, halved and rounded up: 4 works leave 3 cells and give 4 / 2 = 2
    // rows, while a single work gives 1 / 2 = 0.
    const int rows = int((_works.size() - 1 + 1) / 2);
    // The lower limit of 0 keeps a single work, which has no rows, from subtracting a row gap.
    return int(kFirstTop + inner + kAfterFirst + rows * cellHeight +
               std::max(0, rows - 1) * pfs::rankGridRowSpacing + kSide);
}

QSize RankWorksView::sizeHint() const {
    return {375, heightForWidth(375)};
}

// Gives the label's box centred on the cover, or nothing for an index out of range or a work that
// is not locked. Painting and tapping both use it, so the label reacts exactly where it is drawn.
// Reading tipping() without a test relies on isLocked() holding only for works that have one.
std::optional<QRectF> RankWorksView::unlockRect(int index) const {
    if (index < 0 || index >= _works.size() || !cards::isLocked(_works[index].Tippings))
        return std::nullopt;
    const QFont font = pixelFont(pfs::unlockFontSize);
    const QFontMetricsF fm(font);
    const QString label = unlockText(*_works[index].tipping());
    // The text gets 10 pixels on the left and right and 8 above and below. The font must be the
    // one paintWork() sets, or the text would no longer fit its box.
    const QSizeF size(fm.horizontalAdvance(label) + 20, fm.height() + 16);
    const QRectF cover = coverRect(index);
    return QRectF(cover.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

void RankWorksView::paintWork(QPainter& p, int index) {
    const HomeIllustrationModel& w = _works[index];
    const QRectF box = coverRect(index);
    const QString cover = ValueUtil::shownText(w.coverUrl);
    const QString address = cover.isEmpty() ? QString() : cards::pictureAddress(cover);
    // Stays null for a work without a cover and while there is no picture for the address; the
    // badge and the label are painted all the same.
    const QImage* image = address.isEmpty() ? nullptr : _pictures->picture(address);
    const bool locked = cards::isLocked(w.Tippings);
    if (locked && image) {
        // Blurring is too slow to repeat at each repaint, so the result is kept by address; two
        // locked works with the same cover share one veil.
        auto it = _veiled.find(address);
        if (it == _veiled.end())
            it = _veiled.insert(address, cards::blurred(*image, 5));
        // Points into the hash, which holds only until the next insertion; the picture is painted
        // before another work can add one.
        image = &it.value();
    }
    cards::paintPicture(p, box, image, pfs::rankCoverRadius);
    const QString badge = badgeFor(index);
    if (!badge.isEmpty()) {
        const int bw = index == 0 ? pfs::rankFirstBadgeWidth : pfs::rankBadgeWidth;
        // Multiplying before dividing keeps the proportion in whole numbers: a width of 30 gives
        // 1380 / 38 = 36, whereas 46 / 38 first would give 1.
        const QSize size(bw, bw * 46 / 38);
        p.drawImage(QRectF(box.left() + 8, box.top(), size.width(), size.height()),
                    AssetIcon::render(badge, size, p.device()->devicePixelRatioF(), std::nullopt));
    }
    if (const std::optional<QRectF> label = unlockRect(index)) {
        p.setPen(Qt::NoPen);
        p.setBrush(pfs::unlockFill);
        p.drawRoundedRect(*label, pfs::unlockRadius, pfs::unlockRadius);
        p.setPen(pfs::unlockText);
        p.setFont(pixelFont(pfs::unlockFontSize));
        p.drawText(*label, Qt::AlignCenter, unlockText(*w.tipping()));
    }
}

void RankWorksView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < _works.size(); ++i)
        paintWork(p, i);
}

// The label lies over the cover, so it is tested first; the other way round, the cover would take
// the tap and the unlock page could not be reached. The first hit ends the search, and a tap in a
// gap does nothing.
void RankWorksView::tapAt(QPointF at) {
    for (int i = 0; i < _works.size(); ++i) {
        const HomeIllustrationModel& w = _works[i];
        if (const std::optional<QRectF> label = unlockRect(i); label && label->contains(at)) {
            const DynamicTipping tier = *w.tipping();
            navigation().toNamed(cards::unlockRoute(tier.TipId.value_or(QString()),
                                                    ValueUtil::orEmpty(w.MemberId), currentTimeTag()));
            return;
        }
        if (coverRect(i).contains(at)) {
            openIllustration(w); // a locked work does nothing: only its label acts
            return;
        }
    }
}

void RankWorksView::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton)
        tapAt(e->position());
}

// ---- the page

PortfolioRankView::PortfolioRankView(PortfolioRankLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("PortfolioRankView"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pfs::page());
    setPalette(pal);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(logic->title(), this));

    auto* strip = new QWidget(this);
    strip->setFixedHeight(pfs::tabBarHeight);
    // The types on the left and the day with its arrows on the right; where a narrow column has no
    // room for both on one line, the day goes on a line of its own under the types, whole.
    auto* lines = new QBoxLayout(QBoxLayout::LeftToRight, strip);
    lines->setContentsMargins(pfs::tabInset, 0, pfs::tabInset, 0);
    lines->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* dayRow = new QHBoxLayout;
    dayRow->setSpacing(0);
    lines->addLayout(row, 1);
    lines->addLayout(dayRow);
    // The tabs and arrows hold the logic through a QPointer, so a tap that comes after it is gone
    // does nothing.
    const QPointer<PortfolioRankLogic> guarded(logic);
    const QList<std::pair<QString, QString>> types{{QStringLiteral("日榜"), PortfolioRankLogic::daily},
                                                   {QStringLiteral("周榜"), PortfolioRankLogic::weekly},
                                                   {QStringLiteral("月榜"), PortfolioRankLogic::monthly}};
    for (const auto& [label, value] : types) {
        auto* tab = textLabel(label, pfs::tabFontSize, pfs::rankTabIdle, strip);
        tab->setFixedWidth(pfs::rankTabWidth);
        tab->setCursor(Qt::PointingHandCursor);
        tab->setObjectName(QStringLiteral("rankTab_") + value);
        // rebuild() reads this property back to find the selected tab, so the order of the tabs
        // and their labels can change freely.
        tab->setProperty("rankType", value);
        // A QLabel has no click signal, so a filter listens for the release. The tab owns its
        // filter, and returning false lets the label still handle the event.
        class TypeTap final : public QObject {
        public:
            TypeTap(QPointer<PortfolioRankLogic> l, QString type, QObject* parent)
                : QObject(parent), _logic(std::move(l)), _type(std::move(type)) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::MouseButtonRelease && _logic)
                    _logic->setRankType(_type);
                return false;
            }

        private:
            QPointer<PortfolioRankLogic> _logic;
            QString _type;
        };
        tab->installEventFilter(new TypeTap(guarded, value, tab));
        row->addWidget(tab);
        _tabs << tab;
    }
    row->addStretch();
    _previous = new RankArrow(false, [guarded] {
        if (guarded)
            guarded->decrease();
    });
    _date = textLabel(QString(), pfs::rankDateFontSize, pfs::ink(), strip);
    _date->setObjectName(QStringLiteral("rankDate"));
    _date->setContentsMargins(4, 0, 4, 0);
    _next = new RankArrow(true, [guarded] {
        if (guarded)
            guarded->increase();
    });
    dayRow->addStretch();
    dayRow->addWidget(_previous);
    dayRow->addWidget(_date);
    dayRow->addWidget(_next);
    column->addWidget(strip);
    // Chooses between one line and two whenever the strip is resized or its content asks for a new
    // layout, as a longer date text does.
    class StripFit final : public QObject {
    public:
        StripFit(QWidget* strip, QBoxLayout* lines, QHBoxLayout* types, QHBoxLayout* day)
            : QObject(strip), _strip(strip), _lines(lines), _types(types), _day(day) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest) {
                // The tabs count with their minimum width and the day with its preferred one, so
                // the date is never planned as cut off. With margins of 12, tabs of 150 and a day
                // of 180, 354 is needed: a strip 340 wide stacks them.
                const int needs =
                    2 * pfs::tabInset + _types->minimumSize().width() + _day->sizeHint().width();
                const bool stacked = _strip->width() < needs;
                const auto direction = stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight;
                // Changing the direction and height brings on further resize and layout events,
                // which come back here; acting only on a real change ends that loop.
                if (_lines->direction() != direction) {
                    _lines->setDirection(direction);
                    _strip->setFixedHeight(stacked ? 2 * pfs::tabBarHeight : pfs::tabBarHeight);
                }
            }
            return false;
        }

    private:
        QWidget* _strip;
        QBoxLayout* _lines;
        QHBoxLayout* _types;
        QHBoxLayout* _day;
    };
    strip->installEventFilter(new StripFit(strip, lines, row, dayRow));

    // The order of the pages is fixed: 0 loading, 1 empty, 2 works. rebuild() and bodyState() use
    // these numbers.
    _body = new QStackedWidget(this);
    auto* loading = new QWidget;
    auto* loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, pfs::rankLoadingTop, 0, 0);
    loadingColumn->addWidget(new WaveSpinner(25), 0, Qt::AlignHCenter);
    loadingColumn->addStretch();
    _body->addWidget(loading);
    _body->addWidget(new EmptyView);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Makes the works as wide as the viewport, so only their height can exceed it and the page
    // scrolls vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _works = new RankWorksView;
    scroll->setWidget(_works);
    _body->addWidget(scroll);
    column->addWidget(_body, 1);
    // Comes last because rebuild() uses the tabs, arrows, date and body made above.
    follow(logic, this, [this] { rebuild(); });
}

QString PortfolioRankView::bodyState() const {
    switch (_body->currentIndex()) {
    case 0:
        return QStringLiteral("loading");
    case 1:
        return QStringLiteral("empty");
    default:
        return QStringLiteral("works");
    }
}

void PortfolioRankView::rebuild() {
    for (QLabel* tab : std::as_const(_tabs)) {
        const bool selected = tab->property("rankType").toString() == _logic->rankType();
        tab->setFont(pixelFont(pfs::tabFontSize, selected));
        QPalette pal = tab->palette();
        pal.setColor(QPalette::WindowText, selected ? pfs::selected : pfs::rankTabIdle);
        tab->setPalette(pal);
    }
    // The strip is brought up to date before the loading test below, so the new date and the
    // arrows' bounds show while the works are still on their way.
    _date->setText(_logic->dateText());
    _previous->setEnabled(!_logic->isStart());
    _next->setEnabled(!_logic->isEnd());
    _previous->update();
    _next->update();
    // Leaves the works widget untouched behind the spinner; its old list is replaced once a loaded
    // ranking has a first work.
    if (_logic->loading()) {
        _body->setCurrentIndex(0);
        return;
    }
    if (!_logic->first()) {
        _body->setCurrentIndex(1);
        return;
    }
    _works->setWorks(_logic->first(), _logic->rest());
    _body->setCurrentIndex(2);
}

} // namespace kavri

#include "moc_portfolio_rank_view.cpp"
