// "发货管理" of a succeeded campaign holding 200 backer orders, opened by its route against the
// local service: the list scrolled as a 60 Hz wheel scroll moves it (16 px a frame), each
// iteration one frame painted ("median ms" and "max ms", against the frame targets: median at most
// 4 ms, none over 16 ms). The service's answer for the list is the campaign's seeded orders
// repeated, each with a book number of its own.
#include "bench_program.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_fund_order_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace bench_desktop_shipping_list {

namespace {

// Size of both the page and the image it is rendered into, so one frame holds the whole page.
constexpr int kShippingWidth = 420;
constexpr int kShippingHeight = 880;
constexpr int kShippingOrders = 200;

// The seeded answer to the page's own last PAGECROWDSORDERS, with its list made 200 orders long.
QVariantMap twoHundredOrders(kavri::testing::LocalService& local) {
    const QString name = QStringLiteral("PAGECROWDSORDERS");
    QVariantMap envelope = local.requestsFor(name).last().toMap().value(QStringLiteral("envelope")).toMap();
    QVariantMap command = envelope.value(QStringLiteral("Command")).toMap();
    QVariantMap params = command.value(name).toMap();
    params.insert(QStringLiteral("page_count"), 1000); // every seeded order in one answer
    // The nested maps were taken out as copies, so each changed one is put back into its parent,
    // from the inside out.
    command.insert(name, params);
    envelope.insert(QStringLiteral("Command"), command);
    QNetworkAccessManager nam;
    QNetworkRequest request(QUrl(local.baseUrl() + QStringLiteral("/gateway")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = nam.post(request, kavri::json::write(envelope));
    kavri::testing::waitUntil([reply] { return reply->isFinished(); });
    // A body that does not parse becomes an empty map and so an empty list. The caller then sees
    // that the count of orders is not 200 and skips.
    const QVariantMap answer = kavri::json::parse(reply->readAll()).value_or(QVariant()).toMap();
    reply->deleteLater();
    const QVariantList seeded =
        answer.value(QStringLiteral("Data")).toMap().value(QStringLiteral("list")).toList();
    QVariantList rows;
    // The emptiness test also guards the modulo below from dividing by zero. With 7 seeded orders,
    // row 7 starts again from order 0.
    for (int i = 0; !seeded.isEmpty() && i < kShippingOrders; ++i) {
        QVariantMap row = seeded.at(i % seeded.size()).toMap();
        // The index is padded to eight digits, so row 7 gets CF202600000007 and no two rows share
        // a number.
        row.insert(QStringLiteral("BookNumber"), QStringLiteral("CF2026%1").arg(i, 8, 10, QLatin1Char('0')));
        rows << row;
    }
    return {{QStringLiteral("row_count"), rows.size()},
            {QStringLiteral("page"), 1},
            {QStringLiteral("total_pages"), 1},
            {QStringLiteral("list"), rows}};
}

// Everything up to the loop is preparation and is not timed: storage, sign-in, the page's first
// load, then a refresh that brings in the 200 orders.
void BM_ShippingList_ScrollFrame(benchmark::State& state) {
    kavri::testing::LocalService local;
    local.exportAddresses();
    QTemporaryDir home;
    // The path is set before init(), so the preferences are kept in the temporary folder, which
    // outlives the close() at the end.
    kavri::LocalStorage::setDefaultPath(home.filePath(QStringLiteral("preferences.json")));
    kavri::testing::await(kavri::LocalStorage::init());
    kavri::testing::signInDemoMember();

    kavri::RouteInfo route;
    route.id = 1;
    route.name = QStringLiteral("/chowk/crowdfunding/shippingManagement");
    route.parameters.insert(QStringLiteral("id"), QStringLiteral("45"));
    route.parameters.insert(QStringLiteral("timeTag"), QStringLiteral("1"));
    // The binding runs before the page is built. The logic is then looked up in the container
    // under the tag derived from the same route.
    kavri::PageRegistry::instance().binding(kavri::BindingName::CrowdShippingManagementBinding)(route);
    std::unique_ptr<QWidget> page(
        kavri::PageRegistry::instance().page(kavri::PageName::CrowdShippingManagementView)(route));
    auto* logic = kavri::di().find<kavri::CrowdShippingManagementLogic>(
        kavri::CrowdShippingManagementLogic::tagFor(route));
    kavri::CrowdFundOrderLogic* orders = logic ? logic->orders() : nullptr;
    // Without a logic this stays false, so the wait fails and the benchmark is skipped before the
    // null pointer is used.
    const auto settled = [&] { return orders && !orders->pagingState().isFirstLoad && !orders->isLoading(); };
    if (!kavri::testing::waitUntil(settled)) {
        state.SkipWithError("the order list did not load");
        return;
    }
    // The argument is evaluated first, so its own request to the gateway still gets the seeded
    // answer. The prepared one is in place only afterwards, for the refresh on the next line.
    local.answerOnce(QStringLiteral("PAGECROWDSORDERS"), twoHundredOrders(local));
    kavri::testing::await(orders->refreshData());
    if (orders->pagingState().dataList.size() != kShippingOrders) {
        state.SkipWithError("the 200 orders did not arrive");
        return;
    }
    page->resize(kShippingWidth, kShippingHeight);
    page->show();
    // Lets the shown page handle its pending events, layout among them, before the first timed
    // frame.
    QApplication::processEvents();
    auto* list = page->findChild<kavri::VirtualListView*>();
    if (!list) {
        state.SkipWithError("no list on the page");
        return;
    }
    list->settle();
    QImage frame(kShippingWidth, kShippingHeight, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> times;
    double offset = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        offset += 16;
        // Past the last full view the scroll starts again at the top. 600 frames cover at most
        // 9,600 px, so a list with more than that to scroll never wraps.
        if (offset > list->contentExtent() - list->height())
            offset = 0;
        list->scrollToOffset(offset);
        // render() paints the page into the image before it returns, so the clock covers the whole
        // frame without waiting for the event loop or a screen.
        page->render(&frame);
        benchmark::DoNotOptimize(frame.bits());
        // Each frame's time is kept because the library's own figure is an average, which would
        // hide a single slow frame.
        times.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) {
        // For 600 sorted times this is index 300, the upper of the two middle ones.
        state.counters["median ms"] = times[times.size() / 2];
        state.counters["max ms"] = times.back();
    }
    state.counters["orders"] = orders->pagingState().dataList.size();
    // The page goes first, while the logic it shows is still in the container. The orders pointer
    // is not used after this point.
    page.reset();
    kavri::di().reset();
    kavri::LocalStorage::close();
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_shipping_list) {
    QApplication app(argc, argv);
    // The fixed count makes each run scroll the same distance, ten seconds' worth at 60 Hz.
    benchmark::RegisterBenchmark("BM_ShippingList_ScrollFrame", BM_ShippingList_ScrollFrame)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(600);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_shipping_list
