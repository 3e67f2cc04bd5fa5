// The seller's page of an order delivered as 40 files ("/mine/orders/ship"), opened by its route
// against the local service on loopback:
// - first frame: from opening the route to the first painted frame of the loaded order, for the
//   order with its 40 files and for its twin delivered without files; "ratio" holds the one
//   against the other (target at most 2: the sizes come after the first frame);
// - sizes: from opening the route until all 40 sizes are painted ("all sizes ms") and from the
//   first frame on ("after frame ms"), against the slowest of the 40 HEAD answers when each is
//   asked alone ("slowest HEAD ms"; "ratio" and "after frame ratio", target at most 2). Beside
//   them, the same 40 HEADs asked one after another ("40 in a row ms") and all at once without
//   the page ("40 at once ms"): the floor the transport sets ("over floor": the page's sizes
//   against it). Run with answers as fast as
//   loopback gives them and held 40 ms each, as a far image host takes.
#include "bench_program.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/pages/home/mine/orders/ship/mine_orders_ship_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/upload/remote_file_size.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <numeric>
#include <vector>

namespace bench_desktop_mine_orders_ship {

using namespace kavri;
namespace kt = kavri::testing;

namespace {

constexpr int kShipBenchWidth = 420;
constexpr int kShipBenchHeight = 860;
constexpr int kShipBenchFiles = 40;
// The seeded sales: 40 delivered files, and the same order without them.
const QString kShipBenchWithFiles = QStringLiteral("KV20261201940");
const QString kShipBenchWithout = QStringLiteral("KV20261201941");

struct ShipBenchService {
    kt::LocalService local;
    QTemporaryDir home;
    bool ready = false;
    ShipBenchService() {
        if (!local.isRunning())
            return;
        local.exportAddresses();
        LocalStorage::setDefaultPath(home.filePath(QStringLiteral("preferences.json")));
        kt::await(LocalStorage::init());
        kt::signInDemoMember();
        ready = true;
    }
    ~ShipBenchService() {
        AppImageCacheManager::shutdown();
        LocalStorage::close();
    }
};

std::unique_ptr<ShipBenchService> shipBenchService;

ShipBenchService& theShipBenchService() {
    if (!shipBenchService)
        shipBenchService = std::make_unique<ShipBenchService>();
    return *shipBenchService;
}

struct ShipBenchOpening {
    double firstFrameMs = -1;
    double allSizesMs = -1; // from opening; -1 when the order has no files or they never came
    int files = 0;
};

bool shipBenchSizesIn(const MineOrdersShipController* c) {
    const QList<OrderDeliveredFile>& files = c->files();
    return !files.isEmpty() && std::all_of(files.cbegin(), files.cend(), [](const OrderDeliveredFile& f) {
        return f.sizeText != QLatin1String("0");
    });
}

// Opens the route for `oid`, paints its first frame with the order in and, for an order with
// files, waits for every size and paints again.
ShipBenchOpening openShipPage(const QString& oid) {
    static int routeIds = 0;
    RouteInfo route;
    route.id = ++routeIds;
    route.name = QStringLiteral("/mine/orders/ship");
    route.parameters.insert(QStringLiteral("id"), oid);
    const QString tag = detailTagOf(unqualifiedClassName(MineOrdersShipController::staticMetaObject), route);
    ShipBenchOpening out;
    QImage frame(kShipBenchWidth, kShipBenchHeight, QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer t;
    t.start();
    PageRegistry::instance().binding(BindingName::MineOrdersShipBinding)(route);
    std::unique_ptr<QWidget> page(PageRegistry::instance().page(PageName::MineOrdersShipPage)(route));
    page->resize(kShipBenchWidth, kShipBenchHeight);
    page->show();
    auto* c = di().find<MineOrdersShipController>(tag);
    if (c && kt::waitUntil([c] { return c->loads() > 0; }, 20000)) {
        page->render(&frame);
        out.firstFrameMs = t.nsecsElapsed() / 1e6;
        out.files = c->files().size();
        if (out.files > 0 && kt::waitUntil([c] { return shipBenchSizesIn(c); }, 20000)) {
            page->render(&frame);
            out.allSizesMs = t.nsecsElapsed() / 1e6;
        }
    }
    // A reload still out would answer into the next opening.
    kt::waitUntil([c] { return !c || !c->loading(); }, 20000);
    page.reset();
    di().remove<MineOrdersShipController>(tag);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

struct ShipBenchHeads {
    double slowest = -1, median = -1, total = -1; // total: the 40 asked one after another
};

// The delivered files' HEAD answers, each asked alone through the page's own size query.
ShipBenchHeads singleHeadAnswers(const QStringList& paths) {
    std::vector<double> times;
    for (const QString& path : paths) {
        QElapsedTimer t;
        t.start();
        const std::optional<qint64> size = kt::await(imageHostFileSize(path));
        if (!size)
            return {};
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times.back(), times[times.size() / 2], std::accumulate(times.begin(), times.end(), 0.0)};
}

// The 40 HEAD answers asked all at once through the same query, without the page: the floor the
// page's sizes stand on.
double allHeadsAtOnce(const QStringList& paths) {
    int left = paths.size();
    QElapsedTimer t;
    t.start();
    std::vector<QCoro::Task<void>> asked;
    for (const QString& path : paths)
        asked.push_back([](QString p, int* left) -> QCoro::Task<void> {
            co_await imageHostFileSize(p);
            --*left;
        }(path, &left));
    kt::waitUntil([&left] { return left == 0; }, 20000);
    return t.nsecsElapsed() / 1e6;
}

void BM_MineOrdersShipFirstFrame(benchmark::State& state) {
    if (!theShipBenchService().ready) {
        state.SkipWithError("the local service did not start");
        return;
    }
    openShipPage(kShipBenchWithout); // the first opening pays for connections and fonts
    std::vector<double> without, with;
    for (auto _ : state) {
        const ShipBenchOpening bare = openShipPage(kShipBenchWithout);
        const ShipBenchOpening full = openShipPage(kShipBenchWithFiles);
        if (bare.firstFrameMs < 0 || full.firstFrameMs < 0 || bare.files != 0 ||
            full.files != kShipBenchFiles) {
            state.SkipWithError("the seeded orders did not open as expected");
            return;
        }
        without.push_back(bare.firstFrameMs);
        with.push_back(full.firstFrameMs);
        state.SetIterationTime(full.firstFrameMs / 1000);
    }
    state.counters["without files ms"] = kavri::bench::medianOf(without);
    state.counters["with files ms"] = kavri::bench::medianOf(with);
    if (kavri::bench::medianOf(without) > 0)
        state.counters["ratio"] = kavri::bench::medianOf(with) / kavri::bench::medianOf(without);
}

// Arg: how long the service holds each HEAD answer, in ms (0: as fast as loopback answers; 40:
// about what a far image host takes, where asking one after another would show).
void BM_MineOrdersShipAllSizes(benchmark::State& state) {
    if (!theShipBenchService().ready) {
        state.SkipWithError("the local service did not start");
        return;
    }
    QStringList paths;
    for (int i = 1; i <= kShipBenchFiles; ++i)
        paths << QStringLiteral("orders/delivery/chapter_03/page_%1.psd").arg(i, 2, 10, QLatin1Char('0'));
    if (const int held = static_cast<int>(state.range(0)); held > 0)
        for (const QString& path : paths)
            theShipBenchService().local.fault(
                {{QStringLiteral("path"), QString(QStringLiteral("/img/") + path)},
                 {QStringLiteral("delayMs"), held},
                 {QStringLiteral("times"), 1000000}});
    openShipPage(kShipBenchWithFiles);
    std::vector<double> sizes, afterFrame, slowest, medianHead, oneByOne, atOnce;
    for (auto _ : state) {
        const ShipBenchOpening full = openShipPage(kShipBenchWithFiles);
        const ShipBenchHeads heads = singleHeadAnswers(paths);
        if (full.allSizesMs < 0 || heads.slowest < 0) {
            state.SkipWithError("the sizes did not arrive");
            return;
        }
        sizes.push_back(full.allSizesMs);
        afterFrame.push_back(full.allSizesMs - full.firstFrameMs);
        slowest.push_back(heads.slowest);
        medianHead.push_back(heads.median);
        oneByOne.push_back(heads.total);
        atOnce.push_back(allHeadsAtOnce(paths));
        state.SetIterationTime(full.allSizesMs / 1000);
    }
    state.counters["all sizes ms"] = kavri::bench::medianOf(sizes);
    state.counters["after frame ms"] = kavri::bench::medianOf(afterFrame);
    state.counters["slowest HEAD ms"] = kavri::bench::medianOf(slowest);
    state.counters["median HEAD ms"] = kavri::bench::medianOf(medianHead);
    state.counters["40 in a row ms"] = kavri::bench::medianOf(oneByOne);
    state.counters["40 at once ms"] = kavri::bench::medianOf(atOnce);
    if (kavri::bench::medianOf(slowest) > 0) {
        state.counters["ratio"] = kavri::bench::medianOf(sizes) / kavri::bench::medianOf(slowest);
        state.counters["after frame ratio"] =
            kavri::bench::medianOf(afterFrame) / kavri::bench::medianOf(slowest);
    }
    if (kavri::bench::medianOf(atOnce) > 0)
        state.counters["over floor"] = kavri::bench::medianOf(afterFrame) / kavri::bench::medianOf(atOnce);
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_mine_orders_ship) {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_MineOrdersShipFirstFrame", BM_MineOrdersShipFirstFrame)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MineOrdersShipAllSizes", BM_MineOrdersShipAllSizes)
        ->Arg(0)
        ->Arg(40)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    shipBenchService.reset();
    di().reset();
    return 0;
}

} // namespace bench_desktop_mine_orders_ship
