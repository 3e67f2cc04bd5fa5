/*
 * Builds the screens around the votes for an OC: two tabs of its detail page and the page of all
 * its gift records. The views hold their controller in a QPointer, hand rebuild() to follow() and
 * run it once themselves at the end of construction, so what they show is read from the
 * controller. A period tap travels from the button row to the controller's setTopType(), and the
 * highlight moves only when a later rebuild() passes the new code back. The records page leaves
 * its rows to the paged list and refreshes just the month text. Its registration at the end ties
 * the page to a controller tagged from the route.
 */
#include "kavri_app/pages/home/oc/detail/oc_detail_reward_tabs.h"

#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/tipping_cards.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_pickers.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/pages/home/oc/reward/reward_widgets.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace ost = oc_style;

namespace {

// A QScrollArea of one column that the detail page scrolls once its header has folded.
QScrollArea* rewardTabScroll(QWidget* body) {
    // The area has no parent yet, so the caller must put it into a layout, while setWidget() makes
    // the area the owner of `body`. Switching the scroll bars off only hides them: their ranges
    // and values still work, which lets code move the content. A resizable widget also fills the
    // viewport when its content is short, and the stretches in the tabs' layouts rely on that.
    auto* area = new QScrollArea;
    area->setObjectName(QStringLiteral("ocTabScroll"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(body);
    return area;
}

// The fixed bar under the scrolling part that holds the vote button.
QWidget* voteBar(const QString& ocId) {
    // The id is captured by value, so the button's callback does not reach back into the view that
    // built the bar.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("voteBar"));
    fillBackground(bar, ost::card());
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(ost::inset, 8, ost::inset, 12);
    h->addWidget(oc_reward::voteButton([ocId] { DialogUtil::showRewardPanel(ocId); }, 40));
    return bar;
}

} // namespace

// Takes null: the question marks pass a QPointer to their view, which reads as null once the view
// is gone, and the document is then opened without a parent window.
void openOcRankRules(QWidget* from) {
    GeneralDocumentView::open(from ? from->window() : nullptr, QStringLiteral("《墨舟OC作品排行榜规则》"),
                              QStringLiteral("9"));
}

// ---- the period row

OcRangeRow::OcRangeRow(QList<Range> ranges, std::function<void(const QString&)> onPick, QWidget* parent)
    : QWidget(parent), _ranges(std::move(ranges)), _onPick(std::move(onPick)) {
    // The height is fixed at the 32 that sizeHint() reports, while the width takes what the layout
    // gives and is shared out by buttonRect().
    setObjectName(QStringLiteral("ocRangeRow"));
    setFixedHeight(32);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

// Changes the highlight only and never calls _onPick, so a view can call it from rebuild() without
// setting off another load.
void OcRangeRow::setCurrent(const QString& code) {
    _current = code;
    update();
}

// Painting and hit testing both use this rectangle, so the two agree. Each button gets an equal
// whole-pixel share of the width, less 3 at the sides and 2 above and below: at 300 x 32 with
// three ranges, index 1 starts at x 103 and is 94 wide and 28 high. The remainder of the division
// stays empty on the right. Without ranges the result is an empty rectangle, which also avoids a
// division by zero.
QRect OcRangeRow::buttonRect(int index) const {
    const int n = int(_ranges.size());
    if (n == 0)
        return {};
    const int w = width() / n;
    return QRect(index * w, 0, w, height()).adjusted(3, 2, -3, -2);
}

// An index outside the list and the code already chosen are both ignored. _current is left alone
// here: the owner hears of the pick and answers with setCurrent() when its state has changed.
void OcRangeRow::tap(int index) {
    if (index < 0 || index >= _ranges.size() || _ranges.at(index).code == _current)
        return;
    callCopy(_onPick, _ranges.at(index).code);
}

QSize OcRangeRow::sizeHint() const {
    return {300, 32};
}

void OcRangeRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(pixelFont(13));
    for (int i = 0; i < _ranges.size(); ++i) {
        const QRectF r = buttonRect(i);
        const bool on = _ranges.at(i).code == _current;
        // The pen has to be cleared in every round, because the text colour set for the previous
        // button would otherwise outline this one.
        p.setPen(Qt::NoPen);
        p.setBrush(on ? ost::rankChosenGround : ost::page());
        p.drawRoundedRect(r, 6, 6);
        p.setPen(on ? ost::rankAccent : ost::secondary());
        p.drawText(r, Qt::AlignCenter, _ranges.at(i).label);
    }
}

// The buttons do not overlap, so one release picks at most one of them, and a release in the 6
// pixel gap between two neighbours picks none.
void OcRangeRow::mouseReleaseEvent(QMouseEvent* e) {
    for (int i = 0; i < _ranges.size(); ++i)
        if (buttonRect(i).contains(e->position().toPoint()))
            tap(i);
}

// ---- the cheering rank

OCDetailRankView::OCDetailRankView(OCDetailRankLogic* logic, QString ocId, bool isOneself, QString timeTag,
                                   QWidget* parent)
    : QWidget(parent), _c(logic), _ocId(std::move(ocId)), _isOneself(isOneself),
      _timeTag(std::move(timeTag)) {
    // The vote bar is placed in the outer column and not in _body, so it stays put while the body
    // scrolls.
    setObjectName(QStringLiteral("ocDetailRankView"));
    fillBackground(this, ost::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _body = new QWidget;
    fillBackground(_body, ost::card());
    auto* v = new QVBoxLayout(_body);
    v->setContentsMargins(ost::inset, 12, ost::inset, 16);
    v->setSpacing(10);
    auto* top = new QHBoxLayout;
    // The row keeps this callback for as long as it lives, so it holds a guarded pointer and a tap
    // after the controller's end does nothing.
    QPointer<OCDetailRankLogic> c = logic;
    _ranges = new OcRangeRow({{QStringLiteral("日榜"), QStringLiteral("daily")},
                              {QStringLiteral("月榜"), QStringLiteral("monthly")},
                              {QStringLiteral("总榜"), QStringLiteral("total")}},
                             [c](const QString& code) {
                                 if (c)
                                     c->setTopType(code);
                             });
    top->addWidget(_ranges, 1);
    QPointer<OCDetailRankView> self(this);
    top->addWidget(new oc_reward::HelpMark(ost::hint(), [self] { openOcRankRules(self); }));
    v->addLayout(top);
    // rebuild() empties only this inner layout. The period row and the question mark sit beside it
    // in _body and therefore survive every refresh, with the row's highlight set through
    // setCurrent().
    _bodyLayout = new QVBoxLayout;
    _bodyLayout->setSpacing(10);
    v->addLayout(_bodyLayout);
    // Takes up the spare height, so short content stays at the top instead of spreading over the
    // viewport.
    v->addStretch(1);
    _area = rewardTabScroll(_body);
    column->addWidget(_area, 1);
    _vote = voteBar(_ocId);
    column->addWidget(_vote);
    _vote->setVisible(!_isOneself);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    // Has to come last, as it writes into _ranges and _bodyLayout. Without a controller it returns
    // at once and the tab shows only its fixed parts.
    rebuild();
}

// Ownership can change after construction. Only the vote bar depends on it, so no rebuild is
// needed.
void OCDetailRankView::setOneself(bool isOneself) {
    _isOneself = isOneself;
    _vote->setVisible(!isOneself);
}

// A missing wall and an empty value fall back alike, each half on its own: rank "3" with score
// "120" reads "排名：3/120", and without a wall the line is "排名：未上榜/0".
QString OCDetailRankView::rankLine() const {
    const std::optional<OcRewardWallModel> wall = _c ? _c->wall() : std::nullopt;
    const QString rank = wall ? ValueUtil::shownText(wall->currentRank) : QString();
    const QString score = wall ? ValueUtil::shownText(wall->currentScore) : QString();
    return QStringLiteral("排名：") + (rank.isEmpty() ? QStringLiteral("未上榜") : rank) +
           QStringLiteral("/") + (score.isEmpty() ? QStringLiteral("0") : score);
}

// Gives at most ten lines, and none without a controller, a wall or a list in it. Entries are
// taken from the front with none skipped, so line i belongs to wall entry i, and rebuild() depends
// on that. With topTime "2025-03" and the period "monthly" a line starts "于2025-03荣获墨舟月榜" and ends
// with the entry's rank(). The period name comes from the controller, not from the entry.
QStringList OCDetailRankView::wallLines() const {
    QStringList out;
    if (!_c || !_c->wall() || !_c->wall()->walls)
        return out;
    const QString name = OCDetailRankLogic::topTypeName(_c->topType());
    const QList<RewardWall>& walls = *_c->wall()->walls;
    for (qsizetype i = 0; i < std::min<qsizetype>(10, walls.size()); ++i)
        out << QStringLiteral("于") + ValueUtil::shownText(walls.at(i).topTime) + QStringLiteral("荣获墨舟") +
                   name + walls.at(i).rank();
    return out;
}

// Discards everything below the period row and builds it again from the controller's present
// state, so no widget made here may be kept in a field.
void OCDetailRankView::rebuild() {
    if (!_c)
        return;
    _ranges->setCurrent(_c->topType());
    clearLayout(_bodyLayout);
    const std::optional<OcRewardWallModel>& wall = _c->wall();
    auto* rank = textLabel(rankLine(), ost::titleFontSize, ost::ink(), true);
    rank->setObjectName(QStringLiteral("rankLine"));
    _bodyLayout->addWidget(rank);
    auto* scoreRow = new QHBoxLayout;
    scoreRow->setSpacing(6);
    scoreRow->addWidget(new oc_reward::VoteMark(18));
    const QString score = wall ? ValueUtil::shownText(wall->currentScore) : QString();
    auto* scoreText =
        textLabel(score.isEmpty() ? QStringLiteral("0") : score, ost::bodyFontSize, ost::rankVote, true);
    scoreText->setObjectName(QStringLiteral("scoreText"));
    scoreRow->addWidget(scoreText);
    scoreRow->addStretch(1);
    _bodyLayout->addLayout(scoreRow);
    // The heading depends on the list being there, not on its length: an empty list still gets the
    // heading with no lines under it, while a wall without a list gets neither.
    if (wall && wall->walls) {
        auto* heading = textLabel(QStringLiteral("荣耀墙"), ost::titleFontSize, ost::ink(), true);
        heading->setObjectName(QStringLiteral("wallHeading"));
        _bodyLayout->addWidget(heading);
        const QStringList lines = wallLines();
        for (int i = 0; i < lines.size(); ++i) {
            auto* row = new QHBoxLayout;
            row->setSpacing(6);
            // Indexing the wall with i is within range because wallLines() never returns more
            // lines than there are entries. The rank is compared as text, so toInt() below only
            // sees "1", "2" or "3"; medal() is given a place counted from zero, so rank "2" asks
            // for medal 1. Other ranks get an empty space of 20, the size asked for the medals, to
            // keep the lines aligned.
            const QString topRank = ValueUtil::shownText(wall->walls->at(i).topRank);
            if (topRank == QLatin1String("1") || topRank == QLatin1String("2") ||
                topRank == QLatin1String("3"))
                row->addWidget(oc_reward::medal(topRank.toInt() - 1, 20));
            else
                row->addSpacing(20);
            QLabel* line = plainTextLabel(lines.at(i), ost::smallFontSize, ost::secondary());
            line->setObjectName(QStringLiteral("wallLine"));
            row->addWidget(line, 1);
            _bodyLayout->addLayout(row);
        }
    }
    auto* logsHead = new QHBoxLayout;
    logsHead->addWidget(textLabel(QStringLiteral("最近打榜记录"), ost::titleFontSize, ost::ink(), true));
    logsHead->addStretch(1);
    auto* all = new QPushButton(QStringLiteral("全部 >"));
    all->setObjectName(QStringLiteral("allLogsLink"));
    all->setFlat(true);
    all->setCursor(Qt::PointingHandCursor);
    all->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;color:") + ost::hint().name() +
                               QStringLiteral(";font-size:13px;}")));
    // The route is put together at the click and not when the button is built, from whatever the
    // controller holds then. The button itself is the connection's context, so the connection goes
    // when the button is destroyed.
    QPointer<OCDetailRankLogic> c = _c;
    connect(all, &QPushButton::clicked, all, [c] {
        if (c)
            navigation().toNamed(c->allLogsRoute());
    });
    logsHead->addWidget(all);
    _bodyLayout->addLayout(logsHead);
    // The records are also empty while their first load runs, so this text shows until an answer
    // brings some.
    if (_c->records().isEmpty()) {
        auto* none = textLabel(QStringLiteral("暂无任何打榜记录"), ost::smallFontSize, ost::hint());
        none->setObjectName(QStringLiteral("noRecords"));
        none->setAlignment(Qt::AlignCenter);
        _bodyLayout->addWidget(none);
    } else {
        for (const OcRewardRecordModel& r : _c->records()) {
            auto* item = new OCRewardRecordItem;
            item->bind(r);
            _bodyLayout->addWidget(item);
        }
    }
}

// ---- the entourage

OCDetailEntourageView::OCDetailEntourageView(OCDetailEntourageLogic* logic, QString ocId, bool isOneself,
                                             QString timeTag, QWidget* parent)
    : QWidget(parent), _c(logic), _ocId(std::move(ocId)), _isOneself(isOneself),
      _timeTag(std::move(timeTag)) {
    setObjectName(QStringLiteral("ocDetailEntourageView"));
    fillBackground(this, ost::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Here the period row and the update line stand above the scroll area and stay in view, unlike
    // in the rank tab, where the period row scrolls with the content.
    auto* head = new QWidget;
    auto* hv = new QVBoxLayout(head);
    hv->setContentsMargins(ost::inset, 12, ost::inset, 4);
    hv->setSpacing(8);
    QPointer<OCDetailEntourageLogic> c = logic;
    _ranges = new OcRangeRow({{QStringLiteral("周榜"), QStringLiteral("week")},
                              {QStringLiteral("月榜"), QStringLiteral("monthly")},
                              {QStringLiteral("总榜"), QStringLiteral("total")}},
                             [c](const QString& code) {
                                 if (c)
                                     c->setTopType(code);
                             });
    hv->addWidget(_ranges);
    // The text and the question mark share one widget so that rebuild() can hide both together.
    _updateLine = new QWidget;
    _updateLine->setObjectName(QStringLiteral("entourageUpdateLine"));
    auto* line = new QHBoxLayout(_updateLine);
    line->setContentsMargins(0, 0, 0, 0);
    _updateText = textLabel(QString(), ost::smallFontSize, ost::hint());
    line->addWidget(_updateText);
    line->addStretch(1);
    // Guards the question mark's callback in case it runs after the view is gone;
    // openOcRankRules() accepts the null.
    QPointer<OCDetailEntourageView> self(this);
    line->addWidget(new oc_reward::HelpMark(ost::hint(), [self] { openOcRankRules(self); }));
    hv->addWidget(_updateLine);
    column->addWidget(head);
    _body = new QWidget;
    fillBackground(_body, ost::card());
    _bodyLayout = new QVBoxLayout(_body);
    _bodyLayout->setContentsMargins(ost::inset, 4, ost::inset, 16);
    _bodyLayout->setSpacing(12);
    _area = rewardTabScroll(_body);
    column->addWidget(_area, 1);
    _vote = voteBar(_ocId);
    column->addWidget(_vote);
    _vote->setVisible(!_isOneself);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    // Fills in the update text, which is still empty at this point, and shows the members the
    // controller already has.
    rebuild();
}

void OCDetailEntourageView::setOneself(bool isOneself) {
    _isOneself = isOneself;
    _vote->setVisible(!isOneself);
}

// Returns one name per member in the controller's order, each passed through truncateString() with
// 15. No member may be left out, because rebuild() looks up names by the member's position.
QStringList OCDetailEntourageView::memberNames() const {
    QStringList out;
    if (!_c)
        return out;
    for (const OcFriendModel& m : _c->members())
        out << ValueUtil::truncateString(ValueUtil::shownText(m.FirstName), 15);
    return out;
}

void OCDetailEntourageView::rebuild() {
    if (!_c)
        return;
    const QString topType = _c->topType();
    _ranges->setCurrent(topType);
    // Every code but "week" gives the month wording, "total" included, but for "total" the line is
    // hidden just below. For "week" it reads "榜单每周更新，统计周OC亲密度".
    const QString unit = topType == QLatin1String("week") ? QStringLiteral("周") : QStringLiteral("月");
    _updateText->setText(QStringLiteral("榜单每") + unit + QStringLiteral("更新，统计") + unit +
                         QStringLiteral("OC亲密度"));
    _updateLine->setVisible(topType != QLatin1String("total"));
    clearLayout(_bodyLayout);
    const QList<OcFriendModel>& members = _c->members();
    // With no members the loop below does not run, so the placeholder is followed only by the
    // closing stretch.
    if (members.isEmpty()) {
        EmptyViewOptions e;
        e.title = QStringLiteral("暂无数据");
        e.top = 0;
        _bodyLayout->addWidget(new EmptyView(e));
    }
    const QStringList names = memberNames();
    for (int i = 0; i < members.size(); ++i) {
        const OcFriendModel& m = members.at(i);
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("entourageRow"));
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(10);
        // Places follow the order of the list: indexes 0 to 2 get a medal and index 3 shows the
        // number 4. Medal and number are both 26 wide, so the pictures start at the same x in
        // every row.
        if (i < 3) {
            QWidget* medal = oc_reward::medal(i, 26);
            medal->setFixedSize(26, 26);
            h->addWidget(medal);
        } else {
            auto* place = textLabel(QString::number(i + 1), ost::titleFontSize, ost::secondary(), true);
            place->setObjectName(QStringLiteral("placeNumber"));
            place->setFixedWidth(26);
            place->setAlignment(Qt::AlignCenter);
            h->addWidget(place);
        }
        // An empty address goes to the loader as it is and is not turned into a picture address
        // first. The 21 handed over is half of the 42 pixel side set below.
        const QString faceUrl = ValueUtil::shownText(m.Face);
        QWidget* face =
            ImageHelper::loadCirImage(faceUrl.isEmpty() ? faceUrl : cards::pictureAddress(faceUrl), 21);
        face->setFixedSize(42, 42);
        h->addWidget(face);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(4);
        QLabel* name = plainTextLabel(names.at(i), ost::bodyFontSize, ost::ink(), true);
        name->setObjectName(QStringLiteral("memberName"));
        lines->addWidget(name);
        // A member without a level is shown as "LV.1".
        const QString level = ValueUtil::shownText(m.IntimateLevel);
        auto* badge = new oc_reward::IntimacyBadge(QStringLiteral("LV.") +
                                                   (level.isEmpty() ? QStringLiteral("1") : level));
        badge->setObjectName(QStringLiteral("intimacyLevel"));
        lines->addWidget(badge, 0, Qt::AlignLeft);
        h->addLayout(lines, 1);
        _bodyLayout->addWidget(row);
    }
    // The stretch belongs to the layout that each rebuild empties, so it is added again every
    // time; it keeps a short list at the top.
    _bodyLayout->addStretch(1);
}

// ---- all gift records

namespace {

// Lets the record item used in the rank tab serve as a row of the paged list, adding only the
// margins. The position passed to bind() has no influence on the row.
class RewardLogRow final : public BoundRow<OcRewardRecordModel> {
public:
    RewardLogRow() {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(ost::inset, 5, ost::inset, 5);
        _item = new OCRewardRecordItem;
        l->addWidget(_item);
    }
    void bind(const OcRewardRecordModel& record, int) override { _item->bind(record); }

private:
    OCRewardRecordItem* _item;
};

// The month bar: the shown year and month with a drop-down mark.
class RewardMonthBar final : public QWidget {
public:
    // The layout takes the label in as a child of this bar, while the view that made it keeps its
    // pointer and goes on setting the text.
    RewardMonthBar(QLabel* label, std::function<void()> onTap) : _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("monthBar"));
        setCursor(Qt::PointingHandCursor);
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(ost::inset, 10, ost::inset, 10);
        h->setSpacing(4);
        h->addWidget(label);
        h->addWidget(textLabel(QStringLiteral("▾"), ost::bodyFontSize, ost::secondary()));
        h->addStretch(1);
    }

protected:
    // Reacts to the left button only, and an empty callback is allowed.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
};

} // namespace

// Null once the controller has been destroyed, because _c is a guarded pointer.
OCRewardLogsAllLogic* OCRewardLogsAllView::logic() const {
    return _c;
}

OCRewardLogsAllView::OCRewardLogsAllView(OCRewardLogsAllLogic* logic, QWidget* parent)
    : QWidget(parent), _c(logic) {
    setObjectName(QStringLiteral("ocRewardLogsAllView"));
    fillBackground(this, ost::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("全部打榜记录")));
    _month = textLabel(QString(), ost::bodyFontSize, ost::ink(), true);
    _month->setObjectName(QStringLiteral("monthText"));
    QPointer<OCRewardLogsAllView> self(this);
    column->addWidget(new RewardMonthBar(_month, [self] {
        if (self)
            self->pickMonth();
    }));
    RefreshListOptions<OcRewardRecordModel> o;
    // The list is given the controller's own tag, which holds the OC's id and the time tag, so
    // that two open copies of this page do not mix up their records.
    o.tag = logic ? logic->tag() : QString();
    o.isShowMore = false;
    o.emptyTop = 0;
    column->addWidget(
        buildRefreshList<OcRewardRecordModel, OCRewardLogsAllLogic>(rowsOf<RewardLogRow>(), std::move(o)), 1);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    rebuild();
}

QString OCRewardLogsAllView::monthText() const {
    return _month->text();
}

// Year and month are texts already padded with zeros and are shown unchanged, for example
// "2025年03月".
void OCRewardLogsAllView::rebuild() {
    if (!_c)
        return;
    const OCRewardLogsAllState& s = _c->pagingState();
    _month->setText(s.year + QStringLiteral("年") + s.month + QStringLiteral("月"));
}

void OCRewardLogsAllView::pickMonth() {
    if (!_c)
        return;
    const OCRewardLogsAllState& s = _c->pagingState();
    const QDate today = QDateTime::fromMSecsSinceEpoch(clock().nowMs()).date();
    // Year and month are parsed separately, and each falls back to today's value if its text is no
    // number. "03" parses as 3.
    bool yearOk = false, monthOk = false;
    const int year = s.year.toInt(&yearOk);
    const int month = s.month.toInt(&monthOk);
    PickerDate select;
    select.year = yearOk ? year : today.year();
    select.month = monthOk ? month : today.month();
    // The upper limit is the month in which the page's state was created, not the month of the
    // tap. The lower limit is January 2025.
    PickerDate latest;
    latest.year = s.openedAt.date().year();
    latest.month = s.openedAt.date().month();
    PickerDate earliest;
    earliest.year = 2025;
    earliest.month = 1;
    // The pick goes straight to the controller and does not need this view to be alive. A pick
    // without a year or a month is dropped; a full one reaches setTime(), whose update() brings
    // the new month back into the bar.
    QPointer<OCRewardLogsAllLogic> c = _c;
    PanelPickers::showDatePicker(
        this,
        [c](const PickerDate& picked) {
            if (c && picked.year && picked.month)
                c->setTime(*picked.year, *picked.month);
        },
        latest, earliest, PickerDateMode::ym, select);
}

namespace {

// The route is copied into the factory, since that may run long after this function has returned.
// The tag comes from the same tagFor() that the controller's constructor uses, so the key it is
// registered under and the tag it reports are equal.
void bindRewardLogsAll(const RouteInfo& route) {
    di().lazyPut<OCRewardLogsAllLogic>([route] { return std::make_unique<OCRewardLogsAllLogic>(route); },
                                       OCRewardLogsAllLogic::tagFor(route));
}

// Initialising this constant is what registers the page, so it happens at program start without
// any call.
const PageRegistered kRewardLogsAllPage = registerTaggedPage<OCRewardLogsAllView, OCRewardLogsAllLogic>(
    PageName::OCRewardLogsAllView, BindingName::OCRewardLogsAllBinding, &bindRewardLogsAll);

} // namespace

} // namespace kavri

#include "moc_oc_detail_reward_tabs.cpp"
