// The options sheet's SKU page with two options of 50 values (2,500 SKUs): opening it on that page
// (sheet built, first frame painted), and a 60 Hz wheel scroll through it, which should stay
// within the frame budget (median at most 4 ms of the UI thread, none over 16 ms).
#include "bench_program.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/pages/home/publish/goods/spec_setup/goods_spec_setup_logic.h"
#include "kavri_app/pages/home/publish/goods/spec_setup/goods_spec_setup_view.h"
#include "kavri_app/utils/chowk_spec_sku_manager.h"
#include "thread_cpu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace bench_desktop_spec_preview {

namespace {

// Builds a two-option product in memory and times the options sheet over it, once as an opening
// and once as a long scroll. previewLists makes the options and has ChowkSpecSkuManager fill in
// the SKUs; both benchmarks hand the lists to a GoodsSpecSetupLogic and show a GoodsSpecSetupView
// on top of it. The program entry creates the QApplication before the benchmarks run, because
// their bodies create widgets.
struct SpecPreviewLists {
    QList<kavri::ChowkGoodsSpec> specs;
    QList<kavri::ChowkGoodsSku> skus;
};

SpecPreviewLists previewLists() {
    SpecPreviewLists out;
    QStringList colours;
    QStringList sizes;
    for (int i = 0; i < 50; ++i) {
        colours << QStringLiteral("色") + QString::number(i);
        sizes << QStringLiteral("码") + QString::number(i);
    }
    out.specs = {kavri::ChowkGoodsSpec(QStringLiteral("颜色"), colours),
                 kavri::ChowkGoodsSpec(QStringLiteral("尺码"), sizes)};
    // out.skus is empty until the rebuild; 50 values of one option times 50 of the other give the
    // 2,500 SKUs.
    kavri::ChowkSpecSkuManager manager(out.specs, out.skus);
    manager.rebuildSkus();
    return out;
}

void BM_SpecPreviewOpenOn2500Skus(benchmark::State& state) {
    const SpecPreviewLists lists = previewLists();
    for (auto _ : state) {
        // The clock starts before the logic is built, so its construction counts, while making the
        // lists does not. The view and the logic are destroyed after the time is recorded.
        QElapsedTimer t;
        t.start();
        kavri::GoodsSpecSetupLogic logic(QStringLiteral("0"), lists.specs, lists.skus, 1);
        kavri::GoodsSpecSetupView view(&logic, {}, {});
        view.resize(420, 720);
        view.show();
        QApplication::processEvents();
        QImage frame(420, 720, QImage::Format_ARGB32_Premultiplied);
        // render() paints into the image before it returns, so the whole frame falls inside the
        // measured time.
        view.render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
    }
}

void BM_SpecPreviewScrollOf2500Skus(benchmark::State& state) {
    const SpecPreviewLists lists = previewLists();
    kavri::GoodsSpecSetupLogic logic(QStringLiteral("0"), lists.specs, lists.skus, 1);
    kavri::GoodsSpecSetupView view(&logic, {}, {});
    view.resize(420, 720);
    view.show();
    QApplication::processEvents();
    kavri::VirtualListView* list = view.skuList();
    std::vector<double> frames;
    for (auto _ : state) {
        // Each pass starts over from the top with no frames, so the counters below describe the
        // last pass.
        frames.clear();
        list->scrollToOffset(0);
        QApplication::processEvents();
        const double step = 40;
        // A long fling's worth: a thousand frames.
        while (frames.size() < 1000 &&
               list->scrollOffset() < list->contentExtent() - list->viewport()->height() - 1) {
            const qint64 cpu = kavri::bench::threadCpuNs();
            list->scrollToOffset(list->scrollOffset() + step);
            // Delivering the posted UpdateRequest here makes the window repaint at once, between
            // the two processor-time readings. Other events wait for processEvents below, outside
            // the figure.
            QCoreApplication::sendPostedEvents(view.window(), QEvent::UpdateRequest);
            frames.push_back((kavri::bench::threadCpuNs() - cpu) / 1e6);
            QApplication::processEvents();
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    state.counters["frames"] = double(frames.size());
    // With an even count this is the upper of the two middle values: index 500 of 1,000 frames. A
    // list that fits its viewport records no frame and reports 0.
    state.counters["median_cpu_ms"] = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    state.counters["worst_cpu_ms"] = sorted.empty() ? 0 : sorted.back();
    state.counters["frames_cpu_over_16ms"] =
        double(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 16; }));
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_spec_preview) {
    // Qt picks its platform plugin while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_SpecPreviewOpenOn2500Skus", BM_SpecPreviewOpenOn2500Skus)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SpecPreviewScrollOf2500Skus", BM_SpecPreviewScrollOf2500Skus)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_spec_preview
