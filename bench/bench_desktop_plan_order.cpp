// The commission order page against the local service. Twenty large manuscripts picked at once
// by the painter: how long a switch between the two tabs takes to paint while the batch goes up,
// against the same switch on an idle page. And the first frame of an order of five nodes of nine
// pictures each (with their progress entries), against the same order without pictures.
//
// --photo=WIDTHxHEIGHT changes the manuscripts' size; run by ctest (a brief --benchmark_min_time)
// they are small, so the smoke run stays short.
#include "bench_program.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_view.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "nine_photos.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace bench_desktop_plan_order {

namespace {

// Set in the program's body before the benchmarks run, and read when the manuscripts are written.
kavri::bench::PhotoSize manuscriptSize;

// Switches to the other tab and returns the milliseconds until the view's next paint. With the
// switch at 5,000,000 ns and the paint stamped 12,000,000 ns the result is 7.0. The clock's timer
// must be running and the view shown, or there is no paint to wait for.
double tabSwitchMs(kavri::PlanOrderDetailView* view, kavri::bench::PaintClock& clock) {
    // Taken before the switch, so that a changed stamp can only come from a later paint.
    const qint64 before = clock.lastPaintNs;
    const qint64 at = clock.timer.nsecsElapsed();
    view->showTab(view->tab() == 0 ? 1 : 0);
    // Asks for a repaint of the whole view, so the wait below does not depend on what showTab
    // itself repaints.
    view->update();
    kavri::bench::waitUntil([&] { return clock.lastPaintNs != before; });
    return double(clock.lastPaintNs - at) / 1e6;
}

// The surroundings both benchmarks need: a local service, preferences in a temporary folder and a
// signed-in demo member. It has to outlive the views and logics used with it.
struct OrderBench {
    kavri::testing::LocalService service;
    QTemporaryDir prefs;
    OrderBench() {
        service.exportAddresses();
        // The path is set before init opens the storage, which keeps the run away from the user's
        // own preferences. Signing in comes last, once the storage is ready.
        kavri::LocalStorage::setDefaultPath(prefs.filePath(QStringLiteral("preferences.json")));
        kavri::ZorvConfig::resetForTest();
        kavri::testing::await(kavri::LocalStorage::init());
        kavri::testing::signInDemoMember(true);
    }
    // The container is emptied first, while storage and service still exist for whatever its
    // objects do on the way out. The temporary folder is a member, so it is removed after this
    // body, when the storage is closed.
    ~OrderBench() {
        kavri::di().reset();
        kavri::LocalStorage::close();
        kavri::LocalStorage::setDefaultPath({});
    }
    // Runs the route's binding, then waits until the order has loaded once. No page is built; the
    // caller makes its own view. The container owns the returned logic, which is null if the
    // binding registered none under this route's tag.
    kavri::PlanOrderDetailLogic* open(const QString& id, int routeId) {
        kavri::RouteInfo r;
        r.id = routeId;
        r.name = QStringLiteral("/plan/order/detail");
        r.parameters.insert(QStringLiteral("id"), id);
        kavri::PageRegistry::instance().binding(kavri::BindingName::PlanOrderDetailBinding)(r);
        auto* logic = kavri::di().find<kavri::PlanOrderDetailLogic>(kavri::PlanOrderDetailLogic::tagFor(r));
        if (logic)
            kavri::bench::waitUntil([&] { return logic->loadedOnce(); });
        return logic;
    }
};

void BM_TwentyManuscriptsPicked(benchmark::State& state) {
    OrderBench bench;
    QTemporaryDir dir;
    QStringList paths;
    // The files are written before anything is timed. Each QFile closes at the end of its pass, so
    // its bytes are on disk before the path is picked.
    for (int i = 0; i < 20; ++i) {
        QFile f(dir.filePath(QStringLiteral("manuscript_%1.jpg").arg(i)));
        f.open(QIODevice::WriteOnly);
        f.write(kavri::bench::photo(manuscriptSize.width, manuscriptSize.height, i, 20));
        paths << f.fileName();
    }
    for (auto _ : state) {
        kavri::PlanOrderDetailLogic* logic = bench.open(QStringLiteral("203"), 1);
        // Leaves before a view exists, so there is nothing to delete; OrderBench cleans up the
        // rest.
        if (!logic || !logic->isPainter()) {
            state.SkipWithError("the painter's order did not load");
            return;
        }
        auto* view = new kavri::PlanOrderDetailView(logic);
        view->resize(420, 860);
        view->show();
        kavri::bench::PaintClock clock(view);
        clock.timer.start();
        // Lets the first layout and paints pass, so they don't count as part of the first idle
        // switch.
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        // The baseline: fifteen switches before any upload has begun.
        std::vector<double> idle;
        for (int i = 0; i < 15; ++i)
            idle.push_back(tabSwitchMs(view, clock));
        QElapsedTimer batch;
        batch.start();
        logic->addPicked(paths);
        std::vector<double> busy;
        // Goes on switching for as long as the batch runs, so the number of samples depends on the
        // uploads' speed. It may be zero if the batch ends at once.
        while (logic->manuscripts()->isBusy()) {
            busy.push_back(tabSwitchMs(view, clock));
            kavri::bench::pauseBetweenKeys([&] { return logic->manuscripts()->isBusy(); });
        }
        // Includes the last switch and pause, since the end of the batch is noticed only between
        // two switches.
        const double batchMs = double(batch.nsecsElapsed()) / 1e6;
        // Twenty picked plus the two the order is expected to bring make 22. SkipWithError only
        // marks the run as failed; the code below still runs and deletes the view.
        if (logic->manuscripts()->doneCount() != 22)
            state.SkipWithError("not every manuscript was stored");
        // The same page once the batch is done: twenty more tiles to paint, no upload running.
        std::vector<double> after;
        // These switches paint as many tiles as the finished batch left, so comparing busy with
        // them takes the cost of the extra tiles out of the ratio.
        for (int i = 0; i < 15; ++i)
            after.push_back(tabSwitchMs(view, clock));
        state.counters["batch_ms"] = batchMs;
        state.counters["tab_idle_ms"] = kavri::bench::medianOf(idle);
        state.counters["tab_idle_after_ms"] = kavri::bench::medianOf(after);
        state.counters["tab_busy_median_ms"] = kavri::bench::medianOf(busy);
        // max_element on an empty vector gives end(), which must not be dereferenced.
        state.counters["tab_busy_max_ms"] = busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end());
        // Idle 4 ms and busy 6 ms give 1.5. A zero median gives 0 instead of a division by zero.
        state.counters["tab_ratio"] = kavri::bench::medianOf(idle) > 0
                                          ? kavri::bench::medianOf(busy) / kavri::bench::medianOf(idle)
                                          : 0;
        state.counters["tab_ratio_same_tiles"] =
            kavri::bench::medianOf(after) > 0 ? kavri::bench::medianOf(busy) / kavri::bench::medianOf(after)
                                              : 0;
        state.counters["switches_during_batch"] = double(busy.size());
        // Before the bench goes out of scope, because the container it resets holds the logic this
        // view uses.
        delete view;
    }
}

// An order of five nodes; with pictures, nine on each node and on each node's progress entry.
kavri::PlanOrderDetailModel fiveNodeOrder(bool pictures) {
    kavri::PlanOrderDetailModel m;
    m.id = QStringLiteral("53");
    m.MemberId = QStringLiteral("20017");
    m.PlanMemberId = QStringLiteral("10001");
    m.Title = QStringLiteral("原创角色立绘约稿");
    m.State = QStringLiteral("PENDING");
    m.EnlistAmount = QStringLiteral("500.00");
    m.EnlistPayAmount = QStringLiteral("300.00");
    m.EnlistEndTimeTitle = QStringLiteral("2027-01-10");
    QStringList images;
    // Even places take the tall picture and odd ones the cover: five tall and four covers, from
    // just two files.
    for (int i = 0; i < 9; ++i)
        images << (i % 2 ? QStringLiteral("demo/cover.jpg") : QStringLiteral("demo/tall.jpg"));
    QList<kavri::OrderNode> nodes;
    QList<kavri::NodeProgress> logs;
    const char* const names[] = {"草稿", "线稿", "上色", "细化", "成稿"};
    for (int i = 0; i < 5; ++i) {
        kavri::OrderNode n;
        n.id = QString::number(i + 1);
        n.Name = QString::fromUtf8(names[i]);
        // Runs 20, 40, 60, 80, 100 over the five nodes.
        n.Pre = QString::number((i + 1) * 20);
        n.IsPayed = QStringLiteral("1");
        n.IsUpload = QStringLiteral("1");
        // The first four nodes are confirmed; the fifth is the current one and still open.
        n.IsConfirm = i < 4 ? QStringLiteral("1") : QStringLiteral("0");
        n.IsCurrent = i == 4 ? QStringLiteral("1") : QStringLiteral("0");
        n.Amount = QStringLiteral("100.00");
        // Here and in the progress entry below lies the only difference between the two variants.
        // With pictures the order holds 5 x 9 + 5 x 9 = 90 of them.
        n.Images = pictures ? images : QStringList();
        nodes << n;
        kavri::NodeProgress p;
        p.id = n.id;
        p.Name = n.Name;
        p.Pre = n.Pre;
        kavri::ProgressIntroduction log;
        log.Remark = QStringLiteral("画师上传了稿件");
        log.AccTimeTitle = QStringLiteral("2026-12-10 18:00");
        log.Images = pictures ? images : QStringList();
        p.Logs = QList<kavri::ProgressIntroduction>{log};
        logs << p;
    }
    m.Nodes = nodes;
    m.NodeLogs = logs;
    return m;
}

// Times a new view from its construction to its first paint. The order is applied before the timer
// starts, so loading it is not counted. The logic lives on the stack, outside the container, and
// the view must be deleted before it goes.
double firstFrameMs(const kavri::PlanOrderDetailModel& order) {
    kavri::PlanOrderDetailLogic logic;
    logic.applyDetail(order);
    QElapsedTimer timer;
    timer.start();
    auto* view = new kavri::PlanOrderDetailView(&logic);
    view->resize(420, 860);
    // Attached before show(), so the first paint cannot be missed; a stamp other than 0 means it
    // has happened.
    kavri::bench::PaintClock clock(view);
    clock.timer.start();
    view->show();
    kavri::bench::waitUntil([&] { return clock.lastPaintNs != 0; });
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    delete view;
    return ms;
}

void BM_FirstFrameOfFiveNodesOfNinePictures(benchmark::State& state) {
    OrderBench bench;
    for (auto _ : state) {
        std::vector<double> plain, pictured;
        // Plain and pictured frames take turns, so a slow spell of the machine touches both. The
        // median of seven keeps one odd frame from deciding the result.
        for (int i = 0; i < 7; ++i) {
            plain.push_back(firstFrameMs(fiveNodeOrder(false)));
            pictured.push_back(firstFrameMs(fiveNodeOrder(true)));
        }
        // Read these counters, not the benchmark's own time, which spans all fourteen frames with
        // their setup and cleanup.
        state.counters["plain_first_frame_ms"] = kavri::bench::medianOf(plain);
        state.counters["pictures_first_frame_ms"] = kavri::bench::medianOf(pictured);
        state.counters["first_frame_ratio"] =
            kavri::bench::medianOf(plain) > 0
                ? kavri::bench::medianOf(pictured) / kavri::bench::medianOf(plain)
                : 0;
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_plan_order) {
    QApplication app(argc, argv);
    // Has to come before Initialize, which parses the same arguments, and before the run, which
    // reads the size.
    manuscriptSize = kavri::bench::takePhotoSize(argc, argv);
    // One iteration is fixed because the body takes its own samples and expects an order nothing
    // has been added to. Real time is used because the wait for uploads is not processor time of
    // this thread.
    benchmark::RegisterBenchmark("BM_TwentyManuscriptsPicked", BM_TwentyManuscriptsPicked)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_FirstFrameOfFiveNodesOfNinePictures",
                                 BM_FirstFrameOfFiveNodesOfNinePictures)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_plan_order
