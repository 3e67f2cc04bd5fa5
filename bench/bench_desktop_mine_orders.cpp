// "我买到的" against the local service on loopback:
// - one of its lists (全部) opened alone: the page request answered, its rows built and the first
//   frame painted;
// - the whole page opened, its nine lists asking for their first pages at once, to the first
//   painted frame of the shown list: the counter "ratio" holds it against the list alone (the
//   target is at most 3);
// - 200 loaded orders scrolled as a 60 Hz wheel scroll moves the list (16 px a frame): the UI
//   thread's time per frame ("median ms", "max ms"; targets 4 and 16).
#include "bench_program.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/pages/home/mine/orders/list/mine_orders_lists.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace bench_desktop_mine_orders {

using namespace kavri;
namespace kt = kavri::testing;

namespace {

// Times the buyer's order lists by building their controllers and views, rendering them into an
// image and reporting the elapsed time as manual iteration time. The benchmarks share one service
// object, made on first use, and skip with an error when it is not ready. Controllers belong to
// the dependency container and views to the benchmark functions, so each view is destroyed before
// the controller it shows is removed. The scrolling benchmark first collects orders through a
// normal list controller, then serves them from memory so that no request falls into its frames.
constexpr int kOrdersWidth = 420;
constexpr int kOrdersHeight = 860;

// The destructor body runs before the members are destroyed, so the storage is closed while its
// temporary directory still exists. When the local service is not running the constructor returns
// early and ready stays false, which is what the benchmarks test.
struct OrdersService {
    kt::LocalService local;
    QTemporaryDir dir;
    bool ready = false;
    OrdersService() {
        if (!local.isRunning())
            return;
        local.exportAddresses();
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(dir.path()));
        DesktopDb::bootstrap();
        // The path has to be set first, because init() is called without one and the preferences
        // should land in the temporary directory.
        LocalStorage::setDefaultPath(dir.filePath(QStringLiteral("preferences.json")));
        kt::await(LocalStorage::init());
        LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
        ready = true;
    }
    ~OrdersService() {
        AppImageCacheManager::shutdown();
        ZorvConfig::setProfile(LocalMemberEntity{});
        ZorvConfig::setIsLogin(false);
        LocalStorage::close();
        di().remove<PlatformFolders>();
    }
};

std::unique_ptr<OrdersService> ordersService;

// A failed start is kept too: later calls get the same object with ready still false, and nothing
// is tried again.
OrdersService& theOrdersService() {
    if (!ordersService)
        ordersService = std::make_unique<OrdersService>();
    return *ordersService;
}

class BenchOrderRow final : public BoundRow<OrderListModel> {
public:
    BenchOrderRow() {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(12, 6, 12, 6);
        _card = new ChowkOrdersColumn(true, {}, this);
        box->addWidget(_card);
    }
    void bind(const OrderListModel& order, int) override { _card->bind(order); }
    bool hasHeightForWidth() const override { return true; }
    // The 24 and 12 are the layout's margins, left plus right and top plus bottom. For a row 420
    // wide the card is asked for its height at 396, and 12 is added to the answer. Change them
    // together with the margins in the constructor.
    int heightForWidth(int width) const override { return _card->heightForWidth(width - 24) + 12; }

private:
    ChowkOrdersColumn* _card;
};

// Milliseconds from the list's controller being made to the first frame that shows its rows.
double oneListToFirstPaint() {
    const order_rules::OrderListSpec spec = order_rules::buyerLists().first();
    QElapsedTimer t;
    // Started before the controller is made, so its construction, the request and the building of
    // the view all count.
    t.start();
    auto* list = di().put<MineOrdersTabPageController>(
        std::make_unique<MineOrdersBuyTabPageController>(order_rules::listFilters(spec, false)), spec.tag);
    RefreshListOptions<OrderListModel> o;
    o.tag = spec.tag;
    std::unique_ptr<QWidget> view(
        buildRefreshList<OrderListModel, MineOrdersTabPageController>(rowsOf<BenchOrderRow>(), o));
    view->resize(kOrdersWidth, kOrdersHeight);
    view->show();
    kt::waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }, 20000);
    QImage frame(kOrdersWidth, kOrdersHeight, QImage::Format_ARGB32_Premultiplied);
    // render() paints synchronously into the image, so the frame is complete when the call returns
    // and does not depend on when the window system asks for a paint.
    view->render(&frame);
    // Read before the teardown below, which stays out of the figure.
    const double ms = t.nsecsElapsed() / 1e6;
    view.reset();
    di().remove<MineOrdersTabPageController>(spec.tag);
    return ms;
}

double pageToFirstPaint() {
    QElapsedTimer t;
    t.start();
    auto* c = di().put(std::make_unique<MineOrdersBuyController>());
    auto page = std::make_unique<MineOrdersBuyPage>(c);
    page->resize(kOrdersWidth, kOrdersHeight);
    page->show();
    // The page's controller holds one list controller per tag; only the one on show ends the
    // measured time, while the others may still be loading.
    MineOrdersTabPageController* shown = c->list(c->shownTag());
    kt::waitUntil([shown] { return shown && !shown->pagingState().isFirstLoad && !shown->isLoading(); },
                  20000);
    QImage frame(kOrdersWidth, kOrdersHeight, QImage::Format_ARGB32_Premultiplied);
    page->render(&frame);
    const double ms = t.nsecsElapsed() / 1e6;
    // Let the other lists finish before the page goes, so the next run starts quiet.
    for (const auto& spec : order_rules::buyerLists())
        kt::waitUntil([c, &spec] { return c->list(spec.tag) && !c->list(spec.tag)->isLoading(); }, 20000);
    page.reset();
    di().remove<MineOrdersBuyController>();
    // A deleteLater() is not carried out by plain event processing outside an event loop, so the
    // deferred deletions are flushed here, after both page and controller are gone. Otherwise old
    // widgets could pile up from run to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_MineOrdersOneListToFirstPaint(benchmark::State& state) {
    if (!theOrdersService().ready) {
        state.SkipWithError("the local service did not start");
        return;
    }
    for (auto _ : state)
        state.SetIterationTime(oneListToFirstPaint() / 1000);
}

void BM_MineOrdersBuyPageToFirstPaint(benchmark::State& state) {
    if (!theOrdersService().ready) {
        state.SkipWithError("the local service did not start");
        return;
    }
    // Both are measured in every iteration, so a slow spell of the machine touches the two alike.
    // Only the page's time is reported as the iteration time.
    std::vector<double> alone, page;
    for (auto _ : state) {
        alone.push_back(oneListToFirstPaint());
        const double ms = pageToFirstPaint();
        page.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::sort(alone.begin(), alone.end());
    std::sort(page.begin(), page.end());
    // Medians are taken at size / 2, the upper middle for an even count. With 8, 10, 12 ms alone
    // and 20, 27, 40 ms for the page, the ratio is 27 / 10 = 2.7. The test keeps an empty or zero
    // divisor out.
    if (!alone.empty() && alone[alone.size() / 2] > 0)
        state.counters["ratio"] = page[page.size() / 2] / alone[alone.size() / 2];
}

// Answers a load with all its rows as a single page, without suspending, so rows must be filled
// before the refresh that is to show them.
class ScrolledOrders final : public PagingController<OrderListModel> {
public:
    QList<OrderListModel> rows;

protected:
    std::unique_ptr<PagingState<OrderListModel>> getState() override {
        return std::make_unique<PagingState<OrderListModel>>();
    }
    QCoro::Task<std::optional<PagingData<OrderListModel>>> loadData() override {
        PagingData<OrderListModel> page;
        page.list = rows;
        page.totalPages = 1;
        page.rowCount = QString::number(rows.size());
        co_return page;
    }
};

void BM_MineOrdersScroll200(benchmark::State& state) {
    if (!theOrdersService().ready) {
        state.SkipWithError("the local service did not start");
        return;
    }
    // 200 orders as the service lists them: its pages of 全部, repeated.
    QList<OrderListModel> loaded;
    {
        auto* list = di().put<MineOrdersTabPageController>(
            std::make_unique<MineOrdersBuyTabPageController>(
                order_rules::listFilters(order_rules::buyerLists().first(), false)),
            QStringLiteral("bench"));
        kt::waitUntil([list] { return !list->pagingState().isFirstLoad && !list->isLoading(); }, 20000);
        while (list->pagingState().hasMore && list->pagingState().dataList.size() < 200) {
            const auto before = list->pagingState().dataList.size();
            kt::await(list->loadMoreData());
            kt::waitUntil([list] { return !list->isLoading(); }, 20000);
            // A page that adds nothing ends the loop, which would otherwise go on for as long as
            // hasMore stayed true.
            if (list->pagingState().dataList.size() == before)
                break;
        }
        loaded = list->pagingState().dataList;
        di().remove<MineOrdersTabPageController>(QStringLiteral("bench"));
    }
    // An empty list would also make the modulo below divide by zero.
    if (loaded.isEmpty()) {
        state.SkipWithError("no orders");
        return;
    }
    auto* orders = di().put(std::make_unique<ScrolledOrders>(), QStringLiteral("scrolled"));
    // Cycles through the loaded orders: with 30 of them, row 30 is order 0 again and row 199 is
    // order 19. If more than 200 were loaded, only the first 200 are used.
    while (orders->rows.size() < 200)
        orders->rows << loaded.at(orders->rows.size() % loaded.size());
    RefreshListOptions<OrderListModel> o;
    o.tag = QStringLiteral("scrolled");
    std::unique_ptr<QWidget> view(
        buildRefreshList<OrderListModel, ScrolledOrders>(rowsOf<BenchOrderRow>(), o));
    view->resize(kOrdersWidth, kOrdersHeight);
    view->show();
    kt::await(orders->refreshData());
    QApplication::processEvents();
    // The cast is unchecked and relies on buildRefreshList returning a PagedListView.
    VirtualListView* list = static_cast<PagedListView*>(view.get())->list();
    list->settle();
    // One image serves all frames, which keeps its allocation out of the times.
    QImage frame(kOrdersWidth, kOrdersHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    double offset = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        // Goes back to the top once the viewport would pass the end. With a content extent of 4000
        // the limit is 3140, so 3136 is the last offset and the next step, 3152, becomes 0. That
        // jump is timed like any other frame.
        offset += 16;
        if (offset > list->contentExtent() - kOrdersHeight)
            offset = 0;
        list->scrollToOffset(offset);
        view->render(&frame);
        const double ms = t.nsecsElapsed() / 1e6;
        times.push_back(ms);
        state.SetIterationTime(ms / 1000);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        state.counters["median ms"] = times[times.size() / 2];
        state.counters["max ms"] = times.back();
    }
    state.counters["orders"] = orders->pagingState().dataList.size();
    view.reset();
    di().remove<ScrolledOrders>(QStringLiteral("scrolled"));
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_mine_orders) {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_MineOrdersOneListToFirstPaint", BM_MineOrdersOneListToFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MineOrdersBuyPageToFirstPaint", BM_MineOrdersBuyPageToFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // The fixed count makes one iteration one frame: 300 frames cover at most 4800 px, and the
    // median and maximum come from exactly those.
    benchmark::RegisterBenchmark("BM_MineOrdersScroll200", BM_MineOrdersScroll200)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(300);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Goes before the container is reset, since its destructor still removes the folders from
    // there, and before app leaves scope.
    ordersService.reset();
    di().reset();
    return 0;
}

} // namespace bench_desktop_mine_orders
