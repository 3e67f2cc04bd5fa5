// The shared paged containers: body choice, footer texts, grid and waterfall geometry, a
// virtualised list that keeps widgets only for what is on screen, and a paged list whose
// refresh and load-more overlap.
#include "list_fakes.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include "kavri_app/component/list/item_layout.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/scheduler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

TEST(PagedList, BodyChoice) {
    struct Case {
        const char* name;
        BodyRule rule;
        bool firstLoad;
        qint64 page;
        RefreshStatus header;
        bool noItems;
        ListBody expected;
        bool failed = false;
    };
    const BodyRule list{false, true, true};       // buildRefreshList defaults
    const BodyRule listLoading{true, true, true}; // isShowLoading
    const BodyRule listNoEmpty{false, false, true};
    const BodyRule grid{false, true, false}; // grids that do not wait for the first answer
    const Case cases[] = {
        {"first load, no loading view", list, true, 1, RefreshStatus::idle, true, ListBody::items},
        {"first load with isShowLoading", listLoading, true, 1, RefreshStatus::idle, true,
         ListBody::firstLoad},
        {"empty first page", list, false, 1, RefreshStatus::idle, true, ListBody::empty},
        {"empty after a completed pull", list, false, 1, RefreshStatus::completed, true, ListBody::empty},
        {"empty while refreshing shows an empty list", list, false, 1, RefreshStatus::refreshing, true,
         ListBody::items},
        {"empty, isShowEmpty false", listNoEmpty, false, 1, RefreshStatus::idle, true, ListBody::items},
        {"empty page but more pages (page 2)", list, false, 2, RefreshStatus::idle, true, ListBody::items},
        {"items", list, false, 2, RefreshStatus::idle, false, ListBody::items},
        {"loading view only on page 1", listLoading, true, 2, RefreshStatus::idle, true, ListBody::items},
        {"grid shows empty before the first answer", grid, true, 1, RefreshStatus::idle, true,
         ListBody::empty},
        {"a failed first page", list, false, 1, RefreshStatus::idle, true, ListBody::failed, true},
        {"a failed first page where empty shows nothing", listNoEmpty, false, 1, RefreshStatus::completed,
         true, ListBody::failed, true},
        {"a failed load after items", list, false, 2, RefreshStatus::idle, false, ListBody::items, true},
        {"a failed first page while refreshing again", list, false, 1, RefreshStatus::refreshing, true,
         ListBody::items, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseBody(c.rule, c.firstLoad, c.page, c.header, c.noItems, c.failed), c.expected)
            << c.name;
}

TEST(PagedList, FooterTexts) {
    EXPECT_EQ(footerText(FooterStatus::idle, true), QStringLiteral("上拉加载更多"));
    EXPECT_EQ(footerText(FooterStatus::canLoading, true), QStringLiteral("松开加载更多"));
    EXPECT_EQ(footerText(FooterStatus::loading, true), QStringLiteral("加载中......"));
    EXPECT_EQ(footerText(FooterStatus::noMore, true), QStringLiteral("~没有更多了~"));
    EXPECT_EQ(footerText(FooterStatus::noMore, false), QString());
    EXPECT_FALSE(footerText(FooterStatus::failed, true).isEmpty());
}

TEST(ItemLayouts, GoodsGridColumns) {
    struct Case {
        double width;
        int columns;
        double cellWidth;
        double cellHeight;
    };
    const Case cases[] = {
        {200, 2, 96.5, 184.375}, {375, 2, 184, 250}, {447, 2, 220, 277},        {448, 3, 144.6667, -1},
        {1000, 5, 194.4, 257.8}, {1129, 6, -1, -1},  {2000, 6, 327.5, 357.625},
    };
    const GridLayout grid(GridLayout::goods());
    for (const Case& c : cases) {
        const GridGeometry g = grid.geometry(c.width);
        EXPECT_EQ(g.columns, c.columns) << c.width;
        if (c.cellWidth > 0) {
            EXPECT_NEAR(g.cellWidth, c.cellWidth, 1e-3) << c.width;
        }
        if (c.cellHeight > 0) {
            EXPECT_NEAR(g.cellHeight, c.cellHeight, 1e-3) << c.width;
        }
        EXPECT_EQ(g.columnSpacing, 7);
        EXPECT_EQ(g.rowSpacing, 10);
    }
}

TEST(ItemLayouts, MaxWidthGrid) {
    const GridLayout grid(GridLayout::maxWidth(0.78));
    EXPECT_EQ(grid.geometry(226).columns, 1);
    EXPECT_DOUBLE_EQ(grid.geometry(226).cellWidth, 226);
    EXPECT_EQ(grid.geometry(227).columns, 2);
    EXPECT_DOUBLE_EQ(grid.geometry(227).cellWidth, 110.5);
    const GridGeometry g = grid.geometry(453);
    EXPECT_EQ(g.columns, 3);
    EXPECT_DOUBLE_EQ(g.cellWidth, 147);
    EXPECT_NEAR(g.cellHeight, 188.46, 0.01);

    QVector<QRectF> rects;
    grid.place(QVector<double>(4, g.cellHeight), 453, rects, 0);
    EXPECT_EQ(rects[3].topLeft(), QPointF(0, g.cellHeight + 6)); // the fourth cell starts row 2
    EXPECT_DOUBLE_EQ(rects[2].x(), 2 * (147 + 6));
}

TEST(ItemLayouts, WaterfallPlacesByHeight) {
    const WaterfallLayout fall(2, 8, 10);
    // Two columns of 180 in 370 with 10 between them: a 0.5-ratio tile is 360 high.
    EXPECT_DOUBLE_EQ(fall.itemCrossExtent(370), 180);
    QVector<QRectF> rects;
    fall.place({180 / 0.5, 100, 100, 100, 50, 70}, 370, rects, 0);
    EXPECT_EQ(rects[0], QRectF(0, 0, 180, 360));
    EXPECT_EQ(rects[1], QRectF(190, 0, 180, 100)); // the shorter column takes the next
    EXPECT_EQ(rects[2], QRectF(190, 108, 180, 100));
    EXPECT_EQ(rects[3], QRectF(190, 216, 180, 100));
    EXPECT_EQ(rects[4], QRectF(190, 324, 180, 50));
    EXPECT_EQ(rects[5], QRectF(0, 368, 180, 70)); // the right column now ends lower (374)
}

namespace {

class NumberAdapter final : public ListAdapter {
public:
    int n = 1000;
    int count() const override { return n; }
    QWidget* createRow(int) override { return new NumberRow; }
    void bindRow(QWidget* row, int index) override { static_cast<NumberRow*>(row)->bind(index, index); }
};

} // namespace

TEST(VirtualListView, BuildsOnlyWhatIsOnScreenAndRecycles) {
    NumberAdapter adapter;
    VirtualListView view;
    view.resize(300, 600);
    view.setAdapter(&adapter);
    view.show();
    view.settle();
    // Rows are 40 to 80 high: 600 px plus 100 px of margin below hold at most 18 rows.
    EXPECT_LE(view.createdRowCount(), 20);
    EXPECT_GE(view.boundRowCount(), 8);
    ASSERT_NE(view.rowAt(0), nullptr);
    EXPECT_EQ(view.itemRect(0), QRectF(0, 0, 300, 40));
    EXPECT_EQ(view.itemRect(1), QRectF(0, 40, 300, 50));
    const int createdAtStart = view.createdRowCount();

    // Scrolling far down reuses the rows that left; nothing new is made.
    for (int step = 1; step <= 40; ++step)
        view.scrollToOffset(step * 600);
    EXPECT_LE(view.createdRowCount(), createdAtStart + 4);
    EXPECT_EQ(view.rowAt(0), nullptr);
    const int first = int(view.scrollOffset() / 60);
    bool found = false;
    for (int i = first - 20; i < first + 20; ++i)
        if (auto* row = static_cast<NumberRow*>(view.rowAt(i))) {
            EXPECT_EQ(row->number, i);
            found = true;
        }
    EXPECT_TRUE(found);
}

TEST(VirtualListView, FollowsPageKeysHomeEndAndTheArrows) {
    NumberAdapter adapter;
    adapter.n = 60;
    VirtualListView view;
    view.resize(300, 600);
    view.setAdapter(&adapter);
    view.show();
    view.settle();
    EXPECT_EQ(view.focusPolicy(), Qt::StrongFocus); // Tab and a click reach it
    QTest::keyClick(&view, Qt::Key_PageDown);
    EXPECT_EQ(view.scrollOffset(), 600);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.scrollOffset(), 640);
    QTest::keyClick(&view, Qt::Key_Up);
    QTest::keyClick(&view, Qt::Key_PageUp);
    EXPECT_EQ(view.scrollOffset(), 0);
    QTest::keyClick(&view, Qt::Key_End);
    view.settle();
    EXPECT_TRUE(view.atEnd());
    EXPECT_GT(view.scrollOffset(), 600);
    QTest::keyClick(&view, Qt::Key_Home);
    EXPECT_EQ(view.scrollOffset(), 0);
}

TEST(VirtualListView, HeightsAreCachedAndDroppedOnWidthChange) {
    class WrapRow final : public QWidget {
    public:
        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int w) const override { return 30000 / w; }
    };
    class WrapAdapter final : public ListAdapter {
    public:
        int count() const override { return 50; }
        QWidget* createRow(int) override { return new WrapRow; }
        void bindRow(QWidget*, int) override {}
    } adapter;
    VirtualListView view;
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(300, 400);
    view.setAdapter(&adapter);
    view.show();
    view.settle();
    EXPECT_DOUBLE_EQ(view.itemRect(1).y(), 100);
    view.resize(600, 400);
    view.settle();
    EXPECT_DOUBLE_EQ(view.itemRect(1).y(), 50);
    EXPECT_DOUBLE_EQ(view.itemRect(1).height(), 50);
}

namespace {
// A row of wrapped text: as tall as its width makes it, four heights in turn.
class WrappedRow final : public QWidget {
public:
    int index = 0;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return (30000 + 3000 * (index % 4)) / w; }
};
} // namespace

// A list whose width changes (a window resized, a column narrowed while a page covered it) keeps
// the record the user was reading at the top of its view, and back at a width it had it stands
// exactly where it stood, with the rows it measured there.
TEST(VirtualListView, AWidthChangeKeepsTheRecordBeingRead) {
    class WrapAdapter final : public ListAdapter {
    public:
        int count() const override { return 200; }
        QWidget* createRow(int) override { return new WrappedRow; }
        void bindRow(QWidget* row, int index) override { static_cast<WrappedRow*>(row)->index = index; }
    } adapter;
    QWidget window;
    window.resize(700, 500);
    auto* view = new VirtualListView(&window);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setGeometry(0, 0, 300, 400);
    view->setAdapter(&adapter);
    window.show();
    view->settle();
    view->scrollToOffset(view->itemRect(40).y() + view->itemRect(40).height() / 2);
    const auto topRow = [&] {
        for (int i = 0; i < 200; ++i)
            if (view->rowAt(i) && view->itemRect(i).bottom() > 0)
                return i;
        return -1;
    };
    const int top = topRow();
    ASSERT_GE(top, 30);
    const double into = -view->itemRect(top).y() / view->itemRect(top).height();
    const double y = view->itemRect(top).y();
    ASSERT_GT(into, 0.1);
    for (const bool hidden : {false, true}) {
        if (hidden)
            view->hide();
        view->resize(600, 400);
        view->settle();
        view->resize(450, 400);
        view->settle();
        if (hidden)
            view->show();
        view->settle();
        EXPECT_EQ(topRow(), top) << "hidden " << hidden;
        EXPECT_NEAR(view->itemRect(top).y(), -into * view->itemRect(top).height(), 2) << "hidden " << hidden;
        view->resize(300, 400);
        view->settle();
        EXPECT_EQ(topRow(), top) << "hidden " << hidden;
        EXPECT_NEAR(view->itemRect(top).y(), y, 2) << "hidden " << hidden;
    }
}

// A goods grid made wider, then narrower, then given its first width back within one turn (a
// column's neighbours laid out in steps) shows the same goods where they stood.
TEST(VirtualListView, AGridBackAtItsWidthAfterTwoOthersStandsWhereItStood) {
    NumberAdapter adapter;
    adapter.n = 120;
    QWidget window;
    window.resize(1400, 700);
    auto* view = new VirtualListView(&window);
    view->setItemLayout(std::make_unique<GridLayout>(GridLayout::goods()));
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setGeometry(0, 0, 880, 600);
    view->setAdapter(&adapter);
    window.show();
    view->settle();
    view->scrollToOffset(569);
    view->settle();
    const double before = view->scrollOffset();
    ASSERT_GT(before, 500);
    for (const QList<int>& widths : {QList<int>{1285, 475, 880}, QList<int>{475, 880}}) {
        for (int w : widths)
            view->resize(w, 600);
        view->settle();
        EXPECT_NEAR(view->scrollOffset(), before, 1) << widths.first();
        for (int w : widths) {
            view->resize(w, 600);
            view->settle();
        }
        EXPECT_NEAR(view->scrollOffset(), before, 1) << widths.first() << " settled at each";
    }
}

// Records an adapter holds by the time the list's width changes are placed at the new width with the
// rest; the record being read stays at the top.
TEST(VirtualListView, RecordsArrivingAtANewWidthJoinTheRecordBeingRead) {
    class GrowingAdapter final : public ListAdapter {
    public:
        int n = 100;
        int count() const override { return n; }
        QWidget* createRow(int) override { return new WrappedRow; }
        void bindRow(QWidget* row, int index) override { static_cast<WrappedRow*>(row)->index = index; }
    } adapter;
    QWidget window;
    window.resize(700, 500);
    auto* view = new VirtualListView(&window);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setGeometry(0, 0, 300, 400);
    view->setAdapter(&adapter);
    window.show();
    view->settle();
    view->scrollToOffset(view->itemRect(40).y());
    view->settle();
    const auto topRow = [&] {
        for (int i = 0; i < adapter.n; ++i)
            if (view->rowAt(i) && view->itemRect(i).bottom() > 0)
                return i;
        return -1;
    };
    const int top = topRow();
    ASSERT_GE(top, 30);
    // An owner that adds records and lets the next layout pass find them, as the width changes.
    adapter.n = 160;
    view->resize(450, 400);
    view->settle();
    EXPECT_EQ(view->itemCount(), 160);
    EXPECT_EQ(topRow(), top);
}

TEST(VirtualListView, AShownRowThatAsksForAnotherHeightIsMeasuredAgain) {
    class GrowingRow final : public QWidget {
    public:
        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int) const override { return h; }
        int h = 100;
    };
    class GrowingAdapter final : public ListAdapter {
    public:
        int count() const override { return 20; }
        QWidget* createRow(int) override { return new GrowingRow; }
        void bindRow(QWidget* row, int index) override {
            static_cast<GrowingRow*>(row)->h = grown.value(index, 100);
        }
        QHash<int, int> grown;
    } adapter;
    VirtualListView view;
    view.resize(300, 500);
    view.setAdapter(&adapter);
    view.show();
    view.settle();
    ASSERT_DOUBLE_EQ(view.itemRect(2).y(), 200);
    // The second row's picture arrived: it grows and says so, as a tile does.
    adapter.grown.insert(1, 160);
    auto* row = static_cast<GrowingRow*>(view.rowAt(1));
    ASSERT_NE(row, nullptr);
    row->h = 160;
    row->updateGeometry();
    ASSERT_TRUE(waitUntil([&] { return view.itemRect(2).y() == 260; }));
    EXPECT_DOUBLE_EQ(view.itemRect(1).height(), 160);
}

namespace {

// Every third record has a row of kind 1, the others kind 0; rows are told apart by kind and
// remember what was built when.
class TwoKindAdapter final : public ListAdapter {
public:
    int n = 1000;
    int count() const override { return n; }
    int kindOf(int index) const override { return index % 3 == 0 ? 1 : 0; }
    QWidget* createRow(int) override {
        ++built;
        return new NumberRow;
    }
    void bindRow(QWidget* row, int index) override { static_cast<NumberRow*>(row)->bind(index, index); }
    int built = 0;
};

// Runs the event loop for a few turns (each turn fires the view's idle timer once).
void idleTurns(int turns = 8) {
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents();
}

bool hasSpares(const VirtualListView& view) {
    return view.spareRowCount(0) > 0 && view.spareRowCount(1) > 0;
}

} // namespace

// Idle turns leave a spare row of each kind the records hold, so a scrolled frame takes a
// built row and only binds it; the rows made stay those on screen at most plus the spares.
TEST(VirtualListView, IdleTurnsBuildASpareOfEachKindSoFramesOnlyBind) {
    TwoKindAdapter adapter;
    VirtualListView view;
    view.resize(300, 600);
    view.setAdapter(&adapter);
    view.show();
    view.settle();
    ASSERT_TRUE(waitUntil([&] { return hasSpares(view); }));
    idleTurns();
    const int builtAhead = adapter.built;
    idleTurns();
    EXPECT_EQ(adapter.built, builtAhead) << "one spare of each kind, then nothing";

    int mostBound = view.boundRowCount();
    for (int step = 1; step <= 300; ++step) {
        const int before = adapter.built;
        view.scrollToOffset(step * 45);
        EXPECT_EQ(adapter.built, before) << "frame " << step << " built a row";
        mostBound = std::max(mostBound, view.boundRowCount());
        ASSERT_TRUE(waitUntil([&] { return hasSpares(view); }));
    }
    // 600 px and 100 px of margin on each side hold at most 20 rows of 40 px or more.
    EXPECT_LE(mostBound, 21);
    EXPECT_LE(view.createdRowCount(), mostBound + 2);
    EXPECT_EQ(view.createdRowCount(), adapter.built) << "every row made is counted";
    EXPECT_EQ(view.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
              view.createdRowCount());
}

// A list that is not on screen (another page of a stack) builds nothing ahead; shown again,
// it does.
TEST(VirtualListView, AHiddenListBuildsNothingAhead) {
    TwoKindAdapter adapter;
    QStackedWidget stack;
    stack.resize(300, 600);
    auto* other = new QWidget;
    auto* view = new VirtualListView;
    stack.addWidget(other);
    stack.addWidget(view);
    stack.setCurrentWidget(other);
    stack.show();
    view->setAdapter(&adapter);
    view->settle();
    const int built = adapter.built;
    idleTurns();
    EXPECT_EQ(adapter.built, built);
    EXPECT_FALSE(hasSpares(*view));

    stack.setCurrentWidget(view);
    ASSERT_TRUE(waitUntil([&] { return hasSpares(*view); }));
    // Hidden again with records of a new length: still nothing.
    stack.setCurrentWidget(other);
    const int shownBuilt = adapter.built;
    adapter.n = 2000;
    view->itemsAppended(1000);
    view->settle();
    idleTurns();
    EXPECT_EQ(adapter.built, shownBuilt);
}

namespace {

// Rows of the given heights; every bind is logged with the width the row had then. A row's height
// is its own, or, as a page's rows have it, that of a widget deep in the row: in a panel of its own
// layout, which stands in a layout nested in the row's.
class TallRowsAdapter final : public ListAdapter {
public:
    explicit TallRowsAdapter(QVector<int> rowHeights, bool nested = false)
        : heights(std::move(rowHeights)), _nested(nested) {}
    int count() const override { return int(heights.size()); }
    QWidget* createRow(int) override {
        if (!_nested)
            return new Row;
        auto* row = new QWidget;
        auto* column = new QVBoxLayout(row);
        column->setContentsMargins(0, 0, 0, 0);
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 0, 0, 0);
        auto* panel = new QWidget;
        auto* inPanel = new QVBoxLayout(panel);
        inPanel->setContentsMargins(0, 0, 0, 0);
        inPanel->addWidget(new Row);
        line->addWidget(panel);
        column->addLayout(line);
        return row;
    }
    void bindRow(QWidget* row, int index) override {
        Row* sized = static_cast<Row*>(row);
        if (_nested)
            for (QWidget* inside : row->findChildren<QWidget*>())
                if (auto* found = dynamic_cast<Row*>(inside))
                    sized = found;
        sized->height = heights[index];
        sized->updateGeometry();
        binds.append({index, row->width()});
    }
    struct Bind {
        int index;
        int width;
    };
    QVector<int> heights;
    QVector<Bind> binds;

private:
    class Row final : public QWidget {
    public:
        bool hasHeightForWidth() const override { return true; }
        int heightForWidth(int) const override { return height; }
        QSize sizeHint() const override { return {100, height}; }
        int height = 0;
    };
    bool _nested;
};

// How many rows, one under the other from the top, start within `reach`.
int rowsStartingWithin(const QVector<int>& heights, int reach) {
    int top = 0;
    int rows = 0;
    for (const int h : heights) {
        if (top > reach)
            break;
        ++rows;
        top += h;
    }
    return rows;
}

} // namespace

// A row is bound only where the rows measured above it leave it in view or in the margin below:
// rows taller than the list's estimate (a comment of a long text) bind none of the rows they push
// out, and each row in reach is bound once, at the width it shows at. A list on a page of a stack
// that is not chosen binds nothing until it is chosen. A row whose height comes from deep in its
// layout measures as the record just bound, not as the row was before.
TEST(VirtualListView, BindsOnlyTheRowsInReachAndNoneOnAPageNotChosen) {
    QVector<int> tallFirst(30, 40);
    tallFirst[0] = 2000;
    const struct Case {
        const char* name;
        QVector<int> heights;
        bool chosenLater;
        bool nested = false;
    } cases[] = {
        {"every row taller than the view", QVector<int>(20, 900), false},
        {"a tall first row over short ones", tallFirst, false},
        {"rows a little taller than the estimate", QVector<int>(30, 130), false},
        {"rows shorter than the estimate", QVector<int>(40, 30), false},
        {"tall rows on a page chosen later", QVector<int>(20, 900), true},
        {"short rows on a page chosen later", QVector<int>(40, 30), true},
        {"nested rows taller than the view", QVector<int>(20, 900), false, true},
        {"a tall nested first row over short ones", tallFirst, false, true},
        {"nested rows on a page chosen later", QVector<int>(20, 900), true, true},
    };
    for (const Case& c : cases) {
        TallRowsAdapter adapter(c.heights, c.nested);
        QStackedWidget stack;
        stack.resize(300, 600);
        auto* view = new VirtualListView;
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // one width throughout
        auto* other = new QWidget;
        stack.addWidget(view);
        stack.addWidget(other);
        stack.setCurrentWidget(c.chosenLater ? other : view);
        stack.show();
        view->setAdapter(&adapter);
        view->settle();
        idleTurns();
        if (c.chosenLater) {
            EXPECT_TRUE(adapter.binds.isEmpty()) << c.name;
            stack.setCurrentWidget(view);
            idleTurns();
        }
        view->settle();
        // 600 px of view and 100 px of margin below it.
        const int reach = rowsStartingWithin(c.heights, 700);
        EXPECT_EQ(view->boundRowCount(), reach) << c.name;
        EXPECT_EQ(adapter.binds.size(), reach) << c.name << ": each row in reach once, no other";
        for (const TallRowsAdapter::Bind& b : adapter.binds) {
            EXPECT_LT(b.index, reach) << c.name;
            EXPECT_EQ(b.width, 300) << c.name << ": row " << b.index;
        }
        for (int i = 0; i < reach; ++i)
            EXPECT_EQ(view->itemRect(i).height(), c.heights[i]) << c.name << ": row " << i;
    }
}

// A list of fixed height in a page that scrolls (the comments under a post) binds at first only
// the rows where the page shows it, with the margin below them, and the rest of its reach on later
// turns, a row a turn; a list settled on purpose binds its whole reach at once.
TEST(VirtualListView, RowsWhereThePageAroundHidesTheListAreBoundOnLaterTurns) {
    NumberAdapter adapter;
    adapter.n = 50;
    QVector<int> heights;
    for (int i = 0; i < adapter.n; ++i)
        heights << 40 + 10 * (i % 5);
    for (const bool settled : {false, true}) {
        QScrollArea page;
        page.setFrameShape(QFrame::NoFrame);
        page.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        page.resize(300, 400);
        auto* content = new QWidget;
        content->setFixedSize(300, 900);
        auto* view = new VirtualListView(content);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // 300 px of post above it: 100 px of the list's 600 show.
        view->setGeometry(0, 300, 300, 600);
        page.setWidget(content);
        page.show();
        view->setAdapter(&adapter);
        const int reach = rowsStartingWithin(heights, 700);
        if (settled) {
            view->settle();
            EXPECT_EQ(view->boundRowCount(), reach);
            continue;
        }
        // The list's own pass, as the records' arrival queues it.
        QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
        const int shown = view->boundRowCount();
        EXPECT_EQ(shown, rowsStartingWithin(heights, 199)) << "what shows and its margin";
        QCoreApplication::processEvents();
        EXPECT_LE(view->boundRowCount(), shown + 1) << "a row a turn after it";
        idleTurns(reach);
        EXPECT_EQ(view->boundRowCount(), reach);
        for (int i = 0; i < reach; ++i)
            EXPECT_EQ(view->itemRect(i).height(), heights[i]) << "row " << i;
    }
}

// A row back from the pool is measured as the record it is bound to now, in the frame that binds
// it: not as the one it showed before, to be corrected a turn later, once the row was shown.
TEST(VirtualListView, ARowBoundAgainMeasuresAsItsNewRecord) {
    QVector<int> heights;
    for (int i = 0; i < 60; ++i)
        heights << (i % 3 == 0 ? 300 : 60);
    TallRowsAdapter adapter(heights, true);
    VirtualListView view;
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.resize(300, 600);
    view.setAdapter(&adapter);
    view.show();
    view.settle();
    for (int step = 1; step <= 12; ++step) {
        view.scrollToOffset(step * 250);
        for (int i = 0; i < adapter.count(); ++i)
            if (view.rowAt(i)) {
                ASSERT_EQ(view.itemRect(i).height(), heights[i]) << "row " << i << " at step " << step;
            }
    }
}

namespace {

// Where the bar's style puts its handle now.
QRect handleOf(const QScrollBar* bar) {
    QStyleOptionSlider o;
    o.initFrom(bar);
    o.subControls = QStyle::SC_All;
    o.orientation = bar->orientation();
    if (bar->orientation() == Qt::Horizontal)
        o.state |= QStyle::State_Horizontal;
    o.minimum = bar->minimum();
    o.maximum = bar->maximum();
    o.sliderPosition = bar->sliderPosition();
    o.sliderValue = bar->value();
    o.singleStep = bar->singleStep();
    o.pageStep = bar->pageStep();
    o.upsideDown = bar->invertedAppearance();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider, bar);
}

} // namespace

// With a background the viewport is opaque and a scroll moves what it drew: only the rows that
// come into view paint, the scroll bar repaints around its handle, and not at all when its handle
// stays on the same pixels (a long list scrolled a little), and what the window shows is what a
// full paint of the list shows, at either end of the list as well.
TEST(VirtualListView, AnOpaqueListScrollsByMovingWhatItDrew) {
    NumberAdapter adapter;
    VirtualListView view;
    view.setBackground([] { return QColor(Qt::white); });
    view.resize(300, 600);
    view.setAdapter(&adapter);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.windowHandle()->isExposed(); }));
    view.settle();
    QCoreApplication::sendPostedEvents(&view, QEvent::UpdateRequest);

    struct PaintCount final : QObject {
        QSet<QObject*> painted;
        QRegion bar; // what the scroll bar painted
        QObject* barWidget = nullptr;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Paint) {
                painted.insert(o);
                if (o == barWidget)
                    bar += static_cast<QPaintEvent*>(e)->region();
            }
            return false;
        }
    } paints;
    paints.barWidget = view.verticalScrollBar();
    view.verticalScrollBar()->installEventFilter(&paints);
    ASSERT_TRUE(view.verticalScrollBar()->isVisible());
    const int barHeight = view.verticalScrollBar()->height();
    // 1e9 goes to the end; 30000 leaves it again.
    const QList<int> offsets{37,   74,   111,           112,   113,   400, 390, 1000,
                             1037, 1500, 1'000'000'000, 30000, 30037, 20,  0};
    int handleStayed = 0;
    for (const int offset : offsets) {
        for (QWidget* row : view.viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            row->installEventFilter(&paints);
        paints.painted.clear();
        paints.bar = {};
        const QScrollBar* bar = view.verticalScrollBar();
        const QRect handleBefore = handleOf(bar);
        // At either end the style may draw its arrows otherwise: leaving or reaching one repaints.
        const auto inside = [bar] { return bar->value() > bar->minimum() && bar->value() < bar->maximum(); };
        const bool insideBefore = inside();
        view.scrollToOffset(offset);
        QCoreApplication::sendPostedEvents(&view, QEvent::UpdateRequest);
        if (insideBefore && inside() && handleOf(bar) == handleBefore) {
            ++handleStayed;
            EXPECT_TRUE(paints.bar.isEmpty()) << "the handle stayed at offset " << offset;
        }
        if (offset == 74 || offset == 111) {
            EXPECT_LE(paints.painted.size(), 3)
                << "a 37 px step paints the rows it uncovers, of " << view.boundRowCount();
            EXPECT_LT(paints.bar.boundingRect().height(), barHeight / 4) << "offset " << offset;
        }
        const QImage shown =
            view.screen()->grabWindow(view.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage full = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), full.size());
        EXPECT_TRUE(shown == full) << "offset " << offset;
    }
    EXPECT_GE(handleStayed, 2) << "scrolls of a pixel move no handle of a list this long";
    view.screen()->grabWindow(view.winId()).save(outputPath(QStringLiteral("virtual_list_scrolled.png")));
}

class PagedListTest : public ::testing::Test {
protected:
    void SetUp() override {
        _scheduler = new ManualScheduler;
        di().put(std::unique_ptr<Scheduler>(_scheduler));
        logic = di().put(std::make_unique<NumberListLogic>(), QStringLiteral("numbers"));
    }
    void TearDown() override {
        delete view;
        di().remove<NumberListLogic>(QStringLiteral("numbers"));
        di().remove<Scheduler>();
    }
    PagedListView* build(RefreshListOptions<int> o = {}) {
        o.tag = QStringLiteral("numbers");
        QWidget* w = buildRefreshList<int, NumberListLogic>(rowsOf<NumberRow>(), o);
        view = qobject_cast<PagedListView*>(w);
        EXPECT_NE(view, nullptr);
        view->resize(320, 480);
        view->show();
        view->list()->settle();
        return view;
    }
    PendingLoad* last() { return logic->pending.isEmpty() ? nullptr : logic->pending.last(); }
    NumberListLogic* logic = nullptr;
    PagedListView* view = nullptr;
    ManualScheduler* _scheduler = nullptr;
};

TEST_F(PagedListTest, FirstPageEmptyThenItemsThenEnd) {
    build({.isShowLoading = true});
    spawn(logic->refreshData());
    EXPECT_EQ(view->body(), ListBody::firstLoad);
    ASSERT_NE(last(), nullptr);
    last()->answerWith(numbers(0, 20, 2));
    waitUntil([&] { return logic->pagingState().dataList.size() == 20; }, 2000);
    view->list()->settle();
    EXPECT_EQ(view->body(), ListBody::items);
    EXPECT_LE(view->list()->createdRowCount(), 14);
    EXPECT_EQ(view->refresh()->footerStatus(), FooterStatus::idle);

    // Reaching the end loads page 2; the footer says so while it loads, then shows the end.
    view->list()->scrollToOffset(1e6);
    ASSERT_EQ(logic->pending.size(), 2);
    EXPECT_EQ(last()->page, 2);
    EXPECT_EQ(view->refresh()->footerStatus(), FooterStatus::loading);
    last()->answerWith(numbers(20, 20, 2));
    waitUntil([&] { return view->refresh()->footerStatus() == FooterStatus::noMore; }, 2000);
    EXPECT_EQ(logic->pagingState().dataList.size(), 40);
    EXPECT_EQ(view->refresh()->footer()->text(), QStringLiteral("~没有更多了~"));
}

TEST_F(PagedListTest, RefreshDuringLoadMoreKeepsOneConsistentList) {
    build();
    spawn(logic->refreshData());
    last()->answerWith(numbers(0, 20, 5));
    waitUntil([&] { return logic->pagingState().dataList.size() == 20; }, 2000);
    view->list()->scrollToOffset(1e6);
    ASSERT_EQ(logic->pending.size(), 2);
    PendingLoad* loadMore = last();

    // A pull while page 2 is on its way: the list starts again; no further load-more starts
    // while the refresh runs.
    view->refresh()->requestRefresh();
    ASSERT_EQ(logic->pending.size(), 3);
    PendingLoad* refresh = last();
    EXPECT_EQ(refresh->page, 1);
    view->refresh()->requestLoadMore();
    spawn(logic->loadMoreData());
    EXPECT_EQ(logic->pending.size(), 3);

    // The late page 2 of the old list is dropped; the fresh page 1 is the list.
    loadMore->answerWith(numbers(20, 20, 5));
    refresh->answerWith(numbers(100, 20, 5));
    waitUntil([&] { return view->refresh()->headerStatus() == RefreshStatus::completed; }, 2000);
    const QList<int>& items = logic->pagingState().dataList;
    ASSERT_EQ(items.size(), 20);
    EXPECT_EQ(items.first(), 100);
    EXPECT_EQ(items.last(), 119);
    view->list()->scrollToOffset(0);
    auto* row = static_cast<NumberRow*>(view->list()->rowAt(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->number, 100);

    // "刷新完成" shows for 600 ms, then the header goes back.
    _scheduler->advance(600);
    EXPECT_EQ(view->refresh()->headerStatus(), RefreshStatus::idle);
}

TEST_F(PagedListTest, EmptyFirstPageShowsTheEmptyViewWithItsTitle) {
    build({.emptyTitle = QStringLiteral("还没有作品")});
    spawn(logic->refreshData());
    last()->answerWith(numbers(0, 0, 1));
    waitUntil([&] { return view->body() == ListBody::empty; }, 2000);
    auto* empty = qobject_cast<EmptyView*>(view->list()->placeholder());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->title(), QStringLiteral("还没有作品"));
}

TEST_F(PagedListTest, CountHeaderShowsTheTotal) {
    build({.rowCountName = QStringLiteral("作品")});
    EXPECT_EQ(view->countHeader()->text(), QStringLiteral("0个作品"));
    spawn(logic->refreshData());
    last()->answerWith(numbers(0, 7, 1));
    waitUntil([&] { return logic->pagingState().dataList.size() == 7; }, 2000);
    EXPECT_EQ(view->countHeader()->text(), QStringLiteral("7个作品"));
}

TEST(PagedListLookup, MissingControllerShowsTheError) {
    std::unique_ptr<QWidget> w(
        buildRefreshList<int, NumberListLogic>(rowsOf<NumberRow>(), {.tag = QStringLiteral("nope")}));
    auto* label = qobject_cast<QLabel*>(w.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Controller nope not found"));
    std::unique_ptr<QWidget> h(buildRefreshHorizontalList<int, NumberListLogic>(rowsOf<NumberRow>()));
    EXPECT_EQ(qobject_cast<QLabel*>(h.get())->text(), QStringLiteral("Controller null not found"));
}

TEST_F(PagedListTest, ATapOnARowReportsItsRecordAndASafeSpaceFollowsTheLast) {
    QList<int> tapped;
    build({.onItemClick = [&](const int& n, int i) { tapped << n << i; }, .isSafeSpace = true});
    spawn(logic->refreshData());
    last()->answerWith(numbers(500, 3, 1));
    waitUntil([&] { return logic->pagingState().dataList.size() == 3; }, 2000);
    view->list()->settle();
    const QPoint inSecond = view->list()->itemRect(1).center().toPoint();
    QWidget* viewport = view->list()->viewport();
    QMouseEvent press(QEvent::MouseButtonPress, inSecond, viewport->mapToGlobal(inSecond), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inSecond, viewport->mapToGlobal(inSecond), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &press);
    QCoreApplication::sendEvent(viewport, &release);
    EXPECT_EQ(tapped, (QList<int>{501, 1}));
    // Rows of 40, 50 and 60 px, the 60 px blank, then the 60 px footer.
    EXPECT_DOUBLE_EQ(view->list()->contentExtent(), 40 + 50 + 60 + 60 + 60);
}

TEST_F(PagedListTest, EveryMemberBuildsAndChoosesItsOwnBody) {
    const QString tag = QStringLiteral("numbers");
    auto bodyOf = [](QWidget* w) {
        auto* v = qobject_cast<PagedListView*>(w);
        EXPECT_NE(v, nullptr);
        return v ? v->body() : ListBody::items;
    };
    // Before the first answer: the plain grids already show the empty view, the others not.
    std::unique_ptr<QWidget> grid(buildRefreshGrid<int, NumberListLogic>(rowsOf<NumberRow>(), {}, tag));
    std::unique_ptr<QWidget> general(buildRefreshGridGeneral<int, NumberListLogic>(
        GridLayout::fixedColumns(3, 8, 8, 1.0), rowsOf<NumberRow>(), {.tag = tag}));
    std::unique_ptr<QWidget> factory(buildRefreshFactoryGrid<int, NumberListLogic>(rowsOf<NumberRow>(), tag));
    std::unique_ptr<QWidget> goods(
        buildRefreshGridGoods<int, NumberListLogic>(rowsOf<NumberRow>(), {.tag = tag}));
    std::unique_ptr<QWidget> fall(
        buildRefreshWaterfall<int, NumberListLogic>(rowsOf<NumberRow>(), {.tag = tag}));
    EXPECT_EQ(bodyOf(grid.get()), ListBody::empty);
    EXPECT_EQ(bodyOf(general.get()), ListBody::empty);
    EXPECT_EQ(bodyOf(factory.get()), ListBody::empty);
    EXPECT_EQ(bodyOf(goods.get()), ListBody::items);
    EXPECT_EQ(bodyOf(fall.get()), ListBody::firstLoad); // the waterfall always shows its loading view

    // The topic picker finds its controller by type alone.
    di().put(std::make_unique<NumberListLogic>());
    QString created;
    std::unique_ptr<QWidget> topic(buildRefreshTopic<int, NumberListLogic>(
        rowsOf<NumberRow>(), QStringLiteral("猫"), [&](const QString& k) { created = k; }, {}));
    EXPECT_EQ(bodyOf(topic.get()), ListBody::firstLoad);
    auto* topicLogic = di().find<NumberListLogic>();
    spawn(topicLogic->refreshData());
    topicLogic->pending.last()->answerWith(numbers(0, 0, 1));
    waitUntil([&] { return bodyOf(topic.get()) == ListBody::empty; }, 2000);
    auto* keyword = topic->findChild<QLabel*>(QStringLiteral("topicKeyword"));
    ASSERT_NE(keyword, nullptr);
    EXPECT_EQ(keyword->text(), QStringLiteral("#猫#"));
    topic.reset();
    di().remove<NumberListLogic>();
}
