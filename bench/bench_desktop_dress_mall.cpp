// The dress-up mall's lists. A kind's tab with 20 loaded pages (240 theme cards, three a row)
// scrolled as a 60 Hz wheel scroll moves it (16 px a frame), paced at 60 Hz through the window's
// paint path (paced_frames.h): the UI thread's own time per frame against the frame targets
// (median at most 4 ms, none over 16 ms), and "cells built" the rows that exist (only those in
// view and a margin). Then 1,000 mixed search results in the six-slot waterfall, placed as the
// list asks on every frame: "layouts" counts how often the positions were worked out (once per
// width). The grid's cards show their covers and creators' faces from the local service, all
// loaded before the frames are timed (the image host has them drawn already, as a real one has
// its files); the waterfall's records carry no pictures.
#include "bench_program.h"
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_view.h"
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_view.h"
#include "paced_frames.h"
#include "signed_in_service.h"
#include "support/pictures_settled.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace bench_desktop_dress_mall {

namespace {

constexpr int kDressItems = 240;
constexpr int kDressWidth = 420;
constexpr int kDressHeight = 860;

const char* const kFaces[] = {"kv", "ql", "tz"};

QList<kavri::DressProductModel> dressItems() {
    QList<kavri::DressProductModel> list;
    for (int i = 0; i < kDressItems; ++i) {
        kavri::DressProductModel p;
        p.id = QString::number(1100 + i);
        p.Title = QStringLiteral("第%1款星河主题·限定").arg(i);
        p.Cate1 = QStringLiteral("主题");
        p.PriceLeft = QString::number(6 + i % 30);
        p.PriceRight = i % 3 ? QStringLiteral("50") : QStringLiteral("00");
        p.IsVIP = i % 5 == 3 ? QStringLiteral("1") : QStringLiteral("0");
        // The service's 36 theme covers and three creators' faces.
        p.PicPath = QStringLiteral("dress/theme/cover_%1.jpg").arg(1100 + i % 36);
        p.SourceFace = QStringLiteral("dress/creator/avatar_%1.png").arg(QLatin1String(kFaces[i % 3]));
        list << p;
    }
    return list;
}

class DressGridLogic final : public kavri::PagingController<kavri::DressProductModel> {
protected:
    std::unique_ptr<kavri::PagingState<kavri::DressProductModel>> getState() override {
        return std::make_unique<kavri::PagingState<kavri::DressProductModel>>();
    }
    QCoro::Task<std::optional<kavri::PagingData<kavri::DressProductModel>>> loadData() override {
        kavri::PagingData<kavri::DressProductModel> page;
        page.list = dressItems();
        page.totalPages = 1;
        page.rowCount = QString::number(kDressItems);
        co_return page;
    }
};

kavri::bench::SignedInService& service() {
    static kavri::bench::SignedInService s(true, [] {
        QStringList paths;
        for (int i = 0; i < 36; ++i)
            paths << QStringLiteral("dress/theme/cover_%1.jpg").arg(1100 + i);
        for (const char* face : kFaces)
            paths << QStringLiteral("dress/creator/avatar_%1.png").arg(QLatin1String(face));
        return paths;
    }());
    return s;
}

void BM_DressKindGrid_ScrollFrame(benchmark::State& state) {
    service();
    auto* logic = kavri::di().put(std::make_unique<DressGridLogic>());
    auto loaded = logic->refreshData(); // answers at once
    kavri::RowSpec<kavri::DressProductModel> rows{[](int) -> kavri::BoundRow<kavri::DressProductModel>* {
        return new kavri::DressMallCell(kavri::dress_kinds::CardPlace::Category, QStringLiteral("主题"));
    }};
    std::unique_ptr<QWidget> view(kavri::buildRefreshGridGeneral<kavri::DressProductModel, DressGridLogic>(
        kavri::GridLayout::fixedColumns(3, 12, 6, 0.561), std::move(rows)));
    view->resize(kDressWidth, kDressHeight);
    view->show();
    QApplication::processEvents();
    kavri::VirtualListView* list = static_cast<kavri::PagedListView*>(view.get())->list();
    list->settle();
    // Every card's pictures loaded once, a screen at a time, as a first pass of the user's would.
    for (double at = 0;; at += kDressHeight / 2.0) {
        list->scrollToOffset(std::min(at, list->contentExtent() - kDressHeight));
        kavri::bench::settle();
        if (!kavri::bench::waitUntil([&] { return kavri::testing::picturesSettled(view.get()); },
                                     kavri::testing::kPicturesWaitMs))
            return state.SkipWithError("the cards' pictures did not load");
        if (at >= list->contentExtent() - kDressHeight)
            break;
    }
    list->scrollToOffset(0);
    kavri::bench::settle();
    kavri::bench::PacedFrames frames;
    double offset = 0;
    for (auto _ : state) {
        frames.frame(view.get(), [&] {
            offset += 16;
            if (offset > list->contentExtent() - kDressHeight)
                offset = 0;
            list->scrollToOffset(offset);
        });
    }
    frames.report(state);
    state.counters["cards"] = logic->pagingState().dataList.size();
    state.counters["cells built"] = double(view->findChildren<kavri::DressMallCell*>().size());
    view.reset();
    kavri::di().remove<DressGridLogic>();
}

void BM_DressWaterfall_PlacedOncePerWidth(benchmark::State& state) {
    const QStringList words{QStringLiteral("气泡"),   QStringLiteral("主题"), QStringLiteral("挂件"),
                            QStringLiteral("收藏集"), QStringLiteral("边框"), QStringLiteral("物品")};
    QStringList kinds;
    for (int i = 0; i < 1000; ++i)
        kinds << words.at((i * 7) % words.size());
    kavri::DressWaterfallLayout layout([&kinds] { return kinds; });
    QVector<QRectF> rects(kinds.size());
    const QVector<double> extents(kinds.size(), 100);
    double width = kDressWidth;
    int frames = 0;
    for (auto _ : state) {
        // Sixty frames at one width, then the window is one step wider.
        if (++frames % 60 == 0)
            width += 8;
        layout.place(extents, width, rects, 0);
        benchmark::DoNotOptimize(rects.data());
    }
    state.counters["frames"] = frames;
    state.counters["layouts"] = layout.layouts();
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_dress_mall) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Three seconds of frames.
    benchmark::RegisterBenchmark("BM_DressKindGrid_ScrollFrame", BM_DressKindGrid_ScrollFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(180);
    benchmark::RegisterBenchmark("BM_DressWaterfall_PlacedOncePerWidth", BM_DressWaterfall_PlacedOncePerWidth)
        ->Iterations(600);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_dress_mall
