/*
 * Shows a member's manuscript orders in two switchable tabs, each a scrolling list of pictures
 * grouped by month. The route's binding registers the tab owner and one list controller per tag
 * before the view looks them up. Each list controller loads pages through a coroutine, folds the
 * orders into month groups and calls update(); the list widget follows it and rebuilds its body
 * from those groups. Scrolling near the end or tapping the last row asks the controller for the
 * next page, and tapping a picture opens the whole order in the viewer. A generation counter keeps
 * answers from before a refresh out of the new list.
 */
#include "kavri_app/pages/home/mine/manuscript/mine_manuscript.h"

#include "kavri_app/component/manuscript_screen_view.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/request/request.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/theme/mine_style.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

const QString kPrintedTag = QStringLiteral("MINEPLANPRINTED");
const QString kBoughtTag = QStringLiteral("MINEPLANBUYED");

// The binding: the tab owner with the route, and the two lists once for the whole run, so a
// second opening shows them as they were left.
void bindManuscripts(const RouteInfo&) {
    di().lazyPut<MineManuscriptLogic>([] { return std::make_unique<MineManuscriptLogic>(); });
    // The tag is both the key the view finds the controller by and the command sent with its
    // requests. Without the isRegistered check each opening would put a new controller in place of
    // the one holding the loaded pages.
    for (const QString& tag : {kPrintedTag, kBoughtTag})
        if (!di().isRegistered<MineManuscriptPageLogic>(tag))
            di().put(std::make_unique<MineManuscriptPageLogic>(tag), tag, true);
}

// The value is a by-product: initialising it runs the lambda at load time, which ties the binding
// to its name.
const bool kManuscriptBinding = [] {
    PageRegistry::instance().addBinding(BindingName::MineManuscriptBinding, &bindManuscripts);
    return true;
}();
const PageRegistered kMineManuscriptView =
    registerPage(PageName::MineManuscriptView, [](const RouteInfo&) -> QWidget* {
        return new MineManuscriptView(di().find<MineManuscriptLogic>());
    });

// Orders without a month share the empty string, so neighbouring ones gather under a blank
// heading.
QString monthOf(const MineManuscriptModel& m) {
    return m.AccMonth.value_or(QString());
}

// A month's pictures: three square cells a row, 8 apart across and 4 down, each opening its order.
class ManuscriptGrid final : public QWidget {
public:
    explicit ManuscriptGrid(const ManuscriptEntity& group, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QStringLiteral("manuscriptGrid"));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        for (const ManuscriptEntity::Cell& cell : group.cells()) {
            // The order is copied because the tap handler keeps it: a refresh clears the
            // controller's groups while this grid may still be on screen.
            const MineManuscriptModel order = group.orders.at(cell.order);
            auto* tap = blocks::tapBox([order] { MineManuscriptView::openOrder(order); }, this);
            tap->setObjectName(QString(QStringLiteral("manuscriptCell_") + order.Pid.value_or(QString())));
            QWidget* image = ImageHelper::loadCirImage(blocks::picture(cell.image), 6);
            image->setParent(tap);
            // The picture covers its whole tap box, so it has to let the mouse through for the box
            // to receive the click.
            image->setAttribute(Qt::WA_TransparentForMouseEvents);
            _cells.append({tap, image});
        }
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        // Rounds up to whole rows: 4 cells give (4 + 2) / 3 = 2 rows, and at width 360 the height
        // is 2 * 114 + 4 = 232.
        const int rows = int((_cells.size() + 2) / 3);
        return rows == 0 ? 0 : rows * edge(width) + (rows - 1) * 4;
    }
    QSize sizeHint() const override { return {360, heightForWidth(360)}; }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        const int side = edge(width());
        for (int i = 0; i < _cells.size(); ++i) {
            const QRect box((i % 3) * (side + 8), (i / 3) * (side + 4), side, side);
            _cells.at(i).first->setGeometry(box);
            // The picture is a child of its tap box, so its position is relative to that box and
            // starts at 0, 0.
            _cells.at(i).second->setGeometry(0, 0, side, side);
        }
    }

private:
    // The 16 is the two gaps of 8 between three columns: width 360 gives (360 - 16) / 3 = 114,
    // with columns at 0, 122 and 244. The floor of 1 keeps very narrow widths from giving a zero
    // or negative side.
    static int edge(int width) { return std::max(1, (width - 16) / 3); }
    QList<std::pair<QWidget*, QWidget*>> _cells;
};

} // namespace

// ---- month groups ------------------------------------------------------------------------------

QList<ManuscriptEntity::Cell> ManuscriptEntity::cells() const {
    QList<Cell> out;
    for (int i = 0; i < orders.size(); ++i)
        if (orders.at(i).Images && !orders.at(i).Images->isEmpty())
            out.append({i, orders.at(i).Images->first()});
    return out;
}

QStringList ManuscriptEntity::images() const {
    QStringList out;
    for (const Cell& c : cells())
        out << c.image;
    return out;
}

// Joins neighbouring orders of equal month and carries on from the last group, so a month split
// across two pages stays one group. With "05" last, a page of 05, 05, 04 adds two orders to it and
// opens one new group. It does not sort or search back: 05, 04, 05 makes three groups.
void MineManuscriptPageLogic::appendGroups(QList<ManuscriptEntity>& groups,
                                           const QList<MineManuscriptModel>& orders) {
    // Unset means there is no group yet, which must differ from an empty month: otherwise a first
    // order without a month would be appended to a group that does not exist.
    std::optional<QString> running;
    if (!groups.isEmpty())
        running = groups.last().month;
    for (const MineManuscriptModel& order : orders) {
        const QString month = monthOf(order);
        if (running && *running == month)
            groups.last().orders.append(order);
        else
            groups.append({month, {order}});
        running = month;
    }
}

// Flattens the order's nodes in their order, one entry per picture under its node's name: a node
// with two pictures gives two entries of the same name, and one without pictures gives none.
QList<MineManuscriptPageLogic::ViewerFile>
MineManuscriptPageLogic::viewerFiles(const MineManuscriptModel& order) {
    QList<ViewerFile> out;
    for (const ManuscriptNode& node : order.Nodes.value_or(QList<ManuscriptNode>()))
        for (const QString& url : node.Images.value_or(QStringList()))
            out.append({node.Name.value_or(QString()), url});
    return out;
}

// ---- controllers ---------------------------------------------------------------------------------

void MineManuscriptLogic::setTab(int index) {
    // Any index other than 1 falls back to 0, so the value always names one of the two stacked
    // lists.
    _currentTab = index == 1 ? 1 : 0;
    update();
}

MineManuscriptPageLogic::MineManuscriptPageLogic(QString listCommand) : _command(std::move(listCommand)) {}

void MineManuscriptPageLogic::onInit() {
    Controller::onInit();
    spawn(refreshData());
}

QCoro::Task<void> MineManuscriptPageLogic::refreshData() {
    ++_generation; // a page still on its way belongs to the list before this refresh
    // The load being superseded returns without touching this flag, so it is cleared here.
    _loading = false;
    _page = 1;
    _hasMore = true;
    _records.clear();
    _groups.clear();
    co_await loadPage();
}

QCoro::Task<void> MineManuscriptPageLogic::loadMoreData() {
    // _page moves on after an answer has arrived, so a second call during a load would request the
    // same page again and append its orders twice.
    if (_loading)
        co_return;
    co_await loadPage();
}

QCoro::Task<void> MineManuscriptPageLogic::loadPage() {
    if (!_hasMore)
        co_return;
    // The controller may be destroyed while the request is pending; the guard is tested before any
    // member is read after the await.
    const QPointer<MineManuscriptPageLogic> self(this);
    const quint64 asked = _generation;
    _loading = true;
    ++_requests;
    update();
    std::optional<PagingData<MineManuscriptModel>> answer =
        co_await portfolioApi().mineManuscript(_page, _command);
    // Nothing may be changed here for an outdated answer: the flags, page number and lists already
    // belong to the newer load.
    if (!self || asked != _generation)
        co_return;
    _loading = false;
    _isFirstLoad = false;
    const QList<MineManuscriptModel> list =
        answer ? answer->list.value_or(QList<MineManuscriptModel>()) : QList<MineManuscriptModel>();
    if (!list.isEmpty()) {
        _records.append(list);
        appendGroups(_groups, list);
    }
    // A failed load ends the list until the next refresh.
    _hasMore = answer && (answer->totalPages ? _page < *answer->totalPages : !list.isEmpty());
    // _page is the next page to ask for, so it stays put at the end. With totalPages 3, page 2
    // moves on to 3, and page 3 ends the list since 3 < 3 is false. Without a total, loading goes
    // on until an empty page comes.
    if (_hasMore)
        ++_page;
    update();
}

// ---- views ---------------------------------------------------------------------------------------

void MineManuscriptView::openOrder(const MineManuscriptModel& order) {
    // The viewer gets every picture of the order's nodes, not just the one tapped. The list and id
    // are captured by value, as the page factory must not depend on the grid that was tapped.
    QList<ManuscriptScreenEntity> files;
    for (const MineManuscriptPageLogic::ViewerFile& f : MineManuscriptPageLogic::viewerFiles(order))
        files.append({f.name, f.url});
    const QString pid = order.Pid.value_or(QString());
    navigation().toPage(QStringLiteral("ManuscriptScreen"),
                        [files, pid]() -> QWidget* { return new ManuscriptScreen(files, 0, pid); });
}

MineManuscriptView::MineManuscriptView(MineManuscriptLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("mineManuscriptView"));
    fillBackground(this, mine_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    auto* strip = new TabStrip({QStringLiteral("创作的稿件"), QStringLiteral("购买的稿件")});
    strip->setObjectName(QStringLiteral("manuscriptTabs"));
    l->addWidget(publishBar(strip));
    auto* stack = new QStackedWidget(this);
    // The stack's order must match the strip's titles and currentTab: 0 is the printed list, 1 the
    // bought one.
    for (const QString& tag : {kPrintedTag, kBoughtTag})
        stack->addWidget(new ManuscriptMonthList(di().find<MineManuscriptPageLogic>(tag)));
    l->addWidget(stack, 1);
    if (!logic)
        return;
    // A tap changes just the controller's tab; the follower below then sets strip and stack
    // together, so the two cannot disagree.
    connect(strip, &TabStrip::tapped, this, [this](int index) {
        if (_logic)
            _logic->setTab(index);
    });
    follow(logic, this, [this, strip, stack] {
        strip->setCurrent(_logic->currentTab());
        stack->setCurrentIndex(_logic->currentTab());
    });
}

ManuscriptMonthList::ManuscriptMonthList(MineManuscriptPageLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QString(QStringLiteral("manuscriptList_") + (logic ? logic->command() : QString())));
    QVBoxLayout* l = blocks::columnOf(this);
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    l->addWidget(_scroll);
    if (!logic)
        return;
    // Reaching the end loads the next page.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
        // Loading starts within 40 pixels of the end: with a maximum of 1000, from 960 on. A body
        // too short to scroll never moves the bar, so there the tap row built in rebuild() is the
        // way to ask for more.
        if (_logic && value >= _scroll->verticalScrollBar()->maximum() - 40 && _logic->hasMore() &&
            !_logic->isLoading())
            spawn(_logic->loadMoreData());
    });
    follow(logic, this, [this] { rebuild(); });
}

void ManuscriptMonthList::rebuild() {
    // Read before the old body is taken out, because replacing the widget changes the bar's range.
    const int keep = _scroll->verticalScrollBar()->value();
    auto* body = new QWidget;
    fillBackground(body, mine_style::card());
    QVBoxLayout* l =
        blocks::columnOf(body, 8, QMargins(mine_style::contentInset, 8, mine_style::contentInset, 16));
    // The loading view stands until the first answer. A failed first load also clears the
    // first-load flag, so it ends in the empty view below.
    if (_logic->isFirstLoad() && _logic->page() == 1) {
        l->addWidget(new LoadingView, 1);
    } else if (_logic->groups().isEmpty()) {
        l->addWidget(new EmptyView(EmptyViewOptions{}), 1);
    } else {
        for (const ManuscriptEntity& group : _logic->groups()) {
            auto* head = new QWidget(body);
            QHBoxLayout* hl = blocks::rowOf(head, 4, QMargins(0, 8, 0, 0));
            QLabel* month = textLabel(group.month, 16, mine_style::ink(), true, head);
            month->setObjectName(QStringLiteral("manuscriptMonth"));
            hl->addWidget(month);
            // Counts cells, that is orders with at least one picture, not all orders or all
            // pictures. A month without any shows 0 and gets no grid.
            QLabel* count = textLabel(QString(QString::number(group.cells().size()) + QStringLiteral("张")),
                                      12, mine_style::secondary(), head);
            count->setObjectName(QStringLiteral("manuscriptCount"));
            hl->addWidget(count, 0, Qt::AlignBottom);
            hl->addStretch(1);
            l->addWidget(head);
            if (!group.cells().isEmpty())
                l->addWidget(new ManuscriptGrid(group, body));
        }
        // The pull-up's place: more loads on reaching the end, or on a tap here.
        if (_logic->hasMore()) {
            const QPointer<MineManuscriptPageLogic> logic(_logic);
            auto* more = blocks::tapBox(
                [logic] {
                    // No loading check is needed here, since loadMoreData() returns at once while
                    // a page is on its way.
                    if (logic)
                        spawn(logic->loadMoreData());
                },
                body);
            more->setObjectName(QStringLiteral("manuscriptMore"));
            blocks::rowOf(more, 0, QMargins(0, 8, 0, 8))
                ->addWidget(textLabel(QStringLiteral("加载更多"), 12, mine_style::muted(), more), 0,
                            Qt::AlignCenter);
            l->addWidget(more);
        }
        l->addStretch(1);
    }
    // Taking the old body out first matters: setWidget() would delete it on the spot, and a
    // rebuild can be set off by a tap on a row inside that body.
    blocks::retire(_scroll->takeWidget());
    _scroll->setWidget(body);
    // The bar clamps the value to its range, so a shorter body ends up at its own end.
    _scroll->verticalScrollBar()->setValue(keep);
}

} // namespace kavri

#include "moc_mine_manuscript.cpp"
