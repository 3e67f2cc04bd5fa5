// "购买" to the painted goods checkout against the local service: the checkout's two commands
// (CHOWKINFOBYCOLUMN, SHIPPINGADDRESS) and the page built and painted from a loaded controller,
// each alone, and the whole opening (the route's binding, both loads, the page, its first
// frame). The opening should stay within three times the sum of the three.
#include "bench_program.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_logic.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_view.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench_desktop_checkout {

namespace {

const QString kCheckoutGoods = QStringLiteral("5201"); // SKUs, courier delivery

struct CheckoutService {
    kavri::testing::LocalService local;
    QTemporaryDir dir;
    CheckoutService() {
        local.exportAddresses();
        kavri::LocalStorage::setDefaultPath(dir.filePath(QStringLiteral("preferences.json")));
        kavri::testing::await(kavri::LocalStorage::init());
        kavri::LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        kavri::ZorvConfig::setProfile(member);
        kavri::ZorvConfig::setIsLogin(true);
    }
};

CheckoutService& checkoutService() {
    static CheckoutService s;
    return s;
}

double paintOnce(QWidget& page) {
    QElapsedTimer t;
    t.start();
    page.resize(420, 820);
    page.show();
    QApplication::processEvents();
    QImage frame(420, 820, QImage::Format_ARGB32_Premultiplied);
    page.render(&frame);
    benchmark::DoNotOptimize(frame.bits());
    return t.nsecsElapsed() / 1e6;
}

void BM_CheckoutInfoCommand(benchmark::State& state) {
    checkoutService();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kavri::testing::await(kavri::goodsApi().getChowkCheckoutInfo(kCheckoutGoods)));
}

void BM_CheckoutAddressCommand(benchmark::State& state) {
    checkoutService();
    for (auto _ : state)
        benchmark::DoNotOptimize(kavri::testing::await(kavri::accountSettingsApi().getShippingAddress()));
}

void BM_CheckoutPageBuildAndPaint(benchmark::State& state) {
    checkoutService();
    kavri::ChowkCheckoutLogic loaded(kCheckoutGoods);
    kavri::testing::await(loaded.pullData());
    for (auto _ : state) {
        kavri::ChowkCheckoutView page(&loaded);
        state.SetIterationTime(paintOnce(page) / 1000.0);
    }
}

void BM_CheckoutOpenToPainted(benchmark::State& state) {
    checkoutService();
    int route = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        kavri::RouteInfo info;
        info.id = ++route;
        info.name = QStringLiteral("/chowk/checkout");
        info.parameters.insert(QStringLiteral("id"), kCheckoutGoods);
        kavri::PageRegistry::instance().binding(kavri::BindingName::ChowkCheckoutBinding)(info);
        const QString tag = kavri::detailTagOf(QStringLiteral("ChowkCheckoutLogic"), info);
        auto* logic = kavri::di().find<kavri::ChowkCheckoutLogic>(tag);
        QSignalSpy loaded(logic, &kavri::ChowkCheckoutLogic::loaded);
        kavri::testing::waitUntil([&] { return loaded.count() > 0; });
        kavri::ChowkCheckoutView page(logic);
        paintOnce(page);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        kavri::di().remove<kavri::ChowkCheckoutLogic>(tag);
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_checkout) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_CheckoutInfoCommand", BM_CheckoutInfoCommand)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CheckoutAddressCommand", BM_CheckoutAddressCommand)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CheckoutPageBuildAndPaint", BM_CheckoutPageBuildAndPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CheckoutOpenToPainted", BM_CheckoutOpenToPainted)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_checkout
