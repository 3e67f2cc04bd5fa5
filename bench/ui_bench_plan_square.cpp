// The plan square: opening it with a page of 10 plans (the page's conversion into records, the
// list built with its cards, and the first paint) against the conversion and the cards' build
// measured alone; and 200 loaded plans scrolled as a 60 Hz wheel scroll moves the list (16 px a
// frame), each iteration one frame ("median" and "max" in milliseconds, against the frame
// targets: median at most 4 ms, none over 16 ms). Cards have no cover addresses, so no picture
// is fetched.
#include "bench_program.h"
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace ui_bench_plan_square {

namespace {

constexpr int kSquareWidth = 420;
constexpr int kSquareHeight = 860;

// Numbers are written as strings. The remainder is taken before the multiplication, so index 8
// gives amounts 100 and 300; the minimum stays below the maximum for every index.
QVariantMap squarePlan(int i) {
    const char* const cates[] = {"插画", "头像", "立绘", "漫画", "设计", "其他"};
    return {{"id", QString::number(101 + i)},
            {"MemberId", QString::number(20017 + i % 4)},
            {"GroupId", "Normal"},
            {"Cate", QString::fromUtf8(cates[i % 6])},
            {"Title", QStringLiteral("第%1个企划 · 原创角色立绘约稿，可商用").arg(i)},
            {"Description", QStringLiteral("需要一张全身立绘，风格清新，细节见参考图，按节点验收。")},
            {"Banner", ""},
            {"AmountMin", QString::number(50 + i % 7 * 50)},
            {"AmountMax", QString::number(200 + i % 7 * 100)},
            {"PreEndTime", "2027-01-31"},
            {"ApplyNum", QString::number(i % 9)},
            {"Usage", "Business"},
            {"IsOpen", "1"},
            {"State", "APPLING"},
            {"ColseState", "0"},
            {"wid", ""}};
}

// Writes the whole answer, envelope included, so that a conversion starts from bytes and its cost
// includes parsing.
QByteArray squarePageBytes(int count) {
    QVariantList list;
    for (int i = 0; i < count; ++i)
        list << squarePlan(i);
    const QVariantMap data{{"row_count", count}, {"page", 1}, {"total_pages", 1}, {"list", list}};
    return kavri::json::write(QVariantMap{{"Result", 1}, {"Message", "成功"}, {"Data", data}});
}

// Bytes that do not parse, or a list that does not convert, give an empty list rather than an
// error, so callers have to look at the size. The answer must have a "Data" member, as
// squarePageBytes() writes it.
QList<kavri::PlanPlazaModel> convertSquarePage(const QByteArray& bytes) {
    kavri::JsonDocument document;
    if (!document.parse(bytes))
        return {};
    auto items = kavri::JsonConvert::convertListNotNull<kavri::PlanPlazaModel>(
        document.root().member("Data")->member("list"));
    return items ? *items : QList<kavri::PlanPlazaModel>();
}

// Input of SquareLogic::loadData(), which takes no arguments. It must be set before refreshData(),
// since the load reads it within that call.
QByteArray gSquareBytes;

// Converts the bytes anew at each load, which puts the conversion inside the time of a benchmark
// that refreshes in its loop.
class SquareLogic final : public kavri::PagingController<kavri::PlanPlazaModel> {
protected:
    std::unique_ptr<kavri::PagingState<kavri::PlanPlazaModel>> getState() override {
        return std::make_unique<kavri::PagingState<kavri::PlanPlazaModel>>();
    }
    QCoro::Task<std::optional<kavri::PagingData<kavri::PlanPlazaModel>>> loadData() override {
        kavri::PagingData<kavri::PlanPlazaModel> page;
        page.list = convertSquarePage(gSquareBytes);
        page.totalPages = 1;
        // Counts the plans that really converted. A failed conversion is reported as an empty page
        // with total "0", not as a failed load.
        page.rowCount = QString::number(page.list->size());
        co_return page;
    }
};

// The side margins of 12 leave the card 396 of the 420 px; BM_PlanSquare_BuildCards measures its
// cards at that same width.
class SquareRow final : public kavri::BoundRow<kavri::PlanPlazaModel> {
public:
    SquareRow() {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 6, 12, 6);
        _card = new kavri::PlanCard(this);
        column->addWidget(_card);
    }
    void bind(const kavri::PlanPlazaModel& plan, int) override { _card->bind(plan); }

private:
    kavri::PlanCard* _card;
};

void BM_PlanSquare_ConvertPage(benchmark::State& state) {
    const QByteArray bytes = squarePageBytes(10);
    for (auto _ : state) {
        auto plans = convertSquarePage(bytes);
        // Without this check a page that fails to parse would pass for a very quick conversion.
        if (plans.size() != 10)
            state.SkipWithError("the page did not convert");
        benchmark::DoNotOptimize(plans);
    }
}

// The plans are converted before the loop, so only the cards are timed: creating, binding,
// measuring and, at the end of each iteration, deleting them. Nothing is painted.
void BM_PlanSquare_BuildCards(benchmark::State& state) {
    const QList<kavri::PlanPlazaModel> plans = convertSquarePage(squarePageBytes(10));
    for (auto _ : state) {
        std::vector<std::unique_ptr<kavri::PlanCard>> cards;
        for (const kavri::PlanPlazaModel& plan : plans) {
            auto card = std::make_unique<kavri::PlanCard>();
            card->bind(plan);
            // Asking for the height makes the card work out its size for that width, which a card
            // that is never shown might otherwise put off.
            benchmark::DoNotOptimize(card->heightForWidth(kSquareWidth - 24));
            cards.push_back(std::move(card));
        }
    }
}

// The page arrives, the list is built and painted once.
void BM_PlanSquare_OpenToFirstPaint(benchmark::State& state) {
    gSquareBytes = squarePageBytes(10);
    QImage frame(kSquareWidth, kSquareHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // A new controller for each iteration, so every opening starts from an empty state.
        // Registration, conversion, building, painting and the teardown at the end all count in
        // the time.
        auto* logic = kavri::di().put(std::make_unique<SquareLogic>());
        auto loaded = logic->refreshData(); // answers at once
        std::unique_ptr<QWidget> view(
            kavri::buildRefreshList<kavri::PlanPlazaModel, SquareLogic>(kavri::rowsOf<SquareRow>()));
        view->resize(kSquareWidth, kSquareHeight);
        // render() lays out and paints a widget that was never shown, so neither show() nor an
        // event loop pass is needed here.
        view->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        view.reset();
        kavri::di().remove<SquareLogic>();
    }
}

void BM_PlanSquare_ScrollFrame(benchmark::State& state) {
    // Converting the 200 plans and building the view happen before the loop, outside the frame
    // times.
    gSquareBytes = squarePageBytes(200);
    auto* logic = kavri::di().put(std::make_unique<SquareLogic>());
    auto loaded = logic->refreshData();
    std::unique_ptr<QWidget> view(
        kavri::buildRefreshList<kavri::PlanPlazaModel, SquareLogic>(kavri::rowsOf<SquareRow>()));
    view->resize(kSquareWidth, kSquareHeight);
    view->show();
    QApplication::processEvents();
    kavri::VirtualListView* list = static_cast<kavri::PagedListView*>(view.get())->list();
    list->settle();
    QImage frame(kSquareWidth, kSquareHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    double offset = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        offset += 16;
        // The extent is read again each frame, so the wrap follows the list if its height changes
        // while scrolling.
        if (offset > list->contentExtent() - kSquareHeight)
            offset = 0;
        list->scrollToOffset(offset);
        view->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        // Nanoseconds to milliseconds: 2,500,000 becomes 2.5. The timer is read before the push,
        // so growing the vector never counts in a sample.
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median ms"] = times[times.size() / 2];
        state.counters["max ms"] = times.back();
    }
    // Shows whether all 200 plans arrived; a lower number means the frames scrolled a shorter
    // list. Read while the controller still exists.
    state.counters["plans"] = logic->pagingState().dataList.size();
    view.reset();
    kavri::di().remove<SquareLogic>();
}

} // namespace

KAVRI_BENCH_PROGRAM(ui_bench_plan_square) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Widgets need a living QApplication, so it is constructed before the benchmarks run and
    // outlasts them.
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_PlanSquare_ConvertPage", BM_PlanSquare_ConvertPage)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PlanSquare_BuildCards", BM_PlanSquare_BuildCards)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PlanSquare_OpenToFirstPaint", BM_PlanSquare_OpenToFirstPaint)
        ->Unit(benchmark::kMillisecond);
    // Each benchmark that loads through SquareLogic sets gSquareBytes itself, so they can run
    // alone or in another order.
    benchmark::RegisterBenchmark("BM_PlanSquare_ScrollFrame", BM_PlanSquare_ScrollFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(600);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ui_bench_plan_square
