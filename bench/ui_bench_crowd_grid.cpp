// The crowdfunding home's grid: 200 loaded campaign cards in two columns, scrolled as a 60 Hz
// wheel scroll moves it (16 px a frame). Each iteration is one frame: the scroll plus the
// repaint of the viewport; "median" and "max" are those frames' times in milliseconds, against
// the frame targets (median at most 4 ms, none over 16 ms). Cards have no cover addresses, so
// no picture is fetched.
#include "bench_program.h"
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/list/item_layout.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/commerce/crowdfunding_cards.h"
#include "kavri_app/framework/core/dependency_container.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace ui_bench_crowd_grid {

namespace {

// All of them arrive as one page. In two columns they make 100 grid rows.
constexpr int kCampaigns = 200;
constexpr int kGridWidth = 420;
constexpr int kGridHeight = 860;

// Values depend only on the index, so each run binds the same cards. Ids run from 1000 to 1199
// without repeats. PreProgress wraps at 120, so index 119 gives 119, a card above 100, and index
// 120 gives 0 again.
QList<kavri::CrowdsOrderModel> campaigns() {
    QList<kavri::CrowdsOrderModel> list;
    for (int i = 0; i < kCampaigns; ++i) {
        kavri::CrowdsOrderModel c;
        c.id = QString::number(1000 + i);
        c.Title = QStringLiteral("第%1个众筹 · 原创角色周边与设定集，限定特典").arg(i);
        c.TotalMember = QString::number(20 + i * 3);
        c.DaysLeft = QString::number(i % 30);
        c.TotalAmount = QStringLiteral("%1.50").arg(1000 + i * 37);
        c.PreProgress = QString::number(i % 120);
        c.State = QStringLiteral("2");
        list << c;
    }
    return list;
}

// loadData() awaits nothing, so refreshData() runs to its end within the call and the list is full
// before a view exists.
class GridLogic final : public kavri::PagingController<kavri::CrowdsOrderModel> {
protected:
    std::unique_ptr<kavri::PagingState<kavri::CrowdsOrderModel>> getState() override {
        return std::make_unique<kavri::PagingState<kavri::CrowdsOrderModel>>();
    }
    QCoro::Task<std::optional<kavri::PagingData<kavri::CrowdsOrderModel>>> loadData() override {
        kavri::PagingData<kavri::CrowdsOrderModel> page;
        page.list = campaigns();
        // With pageIndex 1 the base tests 1 < 1, so hasMore turns false. Left unset, a non-empty
        // page would count as "more to come" and a later load would append the same 200 again.
        page.totalPages = 1;
        page.rowCount = QString::number(kCampaigns);
        co_return page;
    }
};

// Zero margins let the card fill the whole cell that grid() works out. The card is a child of the
// cell, which therefore deletes it.
class Cell final : public kavri::BoundRow<kavri::CrowdsOrderModel> {
public:
    Cell() {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        _card = new kavri::CrowdfundingCard(this);
        column->addWidget(_card);
    }
    void bind(const kavri::CrowdsOrderModel& c, int) override { _card->bind(c); }

private:
    kavri::CrowdfundingCard* _card;
};

// A width of 420 gives cells (420 - 5) / 2 = 207.5 wide and 291.5 high. Below a width of 5 the
// cell width stops at 0 instead of going negative.
kavri::GridGeometry grid(double width) {
    kavri::GridGeometry g;
    g.columns = 2;
    g.columnSpacing = 5;
    g.rowSpacing = 4;
    g.cellWidth = std::max(0.0, (width - 5) / 2);
    g.cellHeight = g.cellWidth + 84;
    return g;
}

void BM_CampaignGrid_ScrollFrame(benchmark::State& state) {
    // The controller is registered first because the view is built from its type alone, with no
    // pointer passed.
    auto* logic = kavri::di().put(std::make_unique<GridLogic>());
    auto loaded = logic->refreshData(); // answers at once
    std::unique_ptr<QWidget> view(
        kavri::buildRefreshGridGeneral<kavri::CrowdsOrderModel, GridLogic>(&grid, kavri::rowsOf<Cell>()));
    view->resize(kGridWidth, kGridHeight);
    view->show();
    QApplication::processEvents();
    // The cast is unchecked: it holds only while the builder returns a PagedListView.
    kavri::VirtualListView* list = static_cast<kavri::PagedListView*>(view.get())->list();
    list->settle();
    QImage frame(kGridWidth, kGridHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    double offset = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        offset += 16;
        // Back to the top once a full viewport no longer fits below the offset. The jump is timed
        // as a frame like the others.
        if (offset > list->contentExtent() - kGridHeight)
            offset = 0;
        list->scrollToOffset(offset);
        // render() paints before it returns, so the timer covers the painting; update() would only
        // queue it.
        view->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    // Sorted, the middle and last entries are the median and the maximum. For 600 frames the
    // median is times[300], the upper of the two middle values.
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median ms"] = times[times.size() / 2];
        state.counters["max ms"] = times.back();
    }
    state.counters["cards"] = logic->pagingState().dataList.size();
    // The view goes before the controller it shows, and logic must not be used after the removal.
    view.reset();
    kavri::di().remove<GridLogic>();
}

} // namespace

KAVRI_BENCH_PROGRAM(ui_bench_crowd_grid) {
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The fixed count gives one run of 600 frames, 9,600 px of scrolling, without trial runs to
    // find a count.
    benchmark::RegisterBenchmark("BM_CampaignGrid_ScrollFrame", BM_CampaignGrid_ScrollFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(600);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ui_bench_crowd_grid
