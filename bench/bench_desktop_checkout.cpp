// "购买" to the painted goods checkout against the local service: the checkout's two commands
// (CHOWKINFOBYCOLUMN, SHIPPINGADDRESS) and the page built and painted from a loaded controller,
// each alone, and the whole opening (the route's binding, both loads, the page, its first
// frame). The opening should stay within three times the sum of the three.
// Beside it, from the same service: a goods detail page from its route to the first frame that
// shows the loaded goods, and the factory checkout sheet from the product page's "购买" to the
// first frame that shows its addresses and balance.
#include "bench_program.h"
#include "first_frame_probe.h"
#include "goods_detail_opening.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_logic.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_view.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/pages/home/factory/details/design_arguments.h"
#include "kavri_app/pages/home/factory/details/factory_checkout.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_launcher.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "signed_in_service.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench_desktop_checkout {

namespace {

const QString kCheckoutGoods = QStringLiteral("5201"); // SKUs, courier delivery

struct CheckoutService : kavri::bench::SignedInService {
    CheckoutService() : SignedInService(false) {}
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

// A route as a tap on the goods opens it: its name, its own id, the goods'.
kavri::RouteInfo routeTo(const QString& name, int id, const QString& goods) {
    kavri::RouteInfo info;
    info.id = id;
    info.name = name;
    info.parameters.insert(QStringLiteral("id"), goods);
    return info;
}

void BM_CheckoutOpenToPainted(benchmark::State& state) {
    checkoutService();
    int route = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const kavri::RouteInfo info = routeTo(QStringLiteral("/chowk/checkout"), ++route, kCheckoutGoods);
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

const QString kDetailGoods = QStringLiteral("6001");    // banner, video, buyers, reviews
const QString kFactoryProduct = QStringLiteral("7008"); // a ladder of lots, courier delivery

// The route to the first frame that paints the loaded goods: the binding, the page, the
// detail's answer, the page filled and painted.
void BM_GoodsDetailOpenToPainted(benchmark::State& state) {
    checkoutService();
    int route = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const char* error = nullptr;
        const std::optional<qint64> framed =
            kavri::bench::openGoodsDetailToPainted(kDetailGoods, 8000 + ++route, &t, 20000, &error);
        if (!framed)
            return state.SkipWithError(error);
        state.SetIterationTime(*framed / 1e9);
    }
}

// "购买" on a factory product page to the first frame of its checkout sheet that shows the
// addresses and the balance: the checkout registered, its loads answered, the sheet built over
// the window and painted.
void BM_FactoryCheckoutOpenToPainted(benchmark::State& state) {
    checkoutService();
    const auto product =
        kavri::testing::await(kavri::factoryApi().getFactoryProductsDetails(kFactoryProduct));
    if (!product)
        return state.SkipWithError("no factory product");
    int opened = 0;
    for (auto _ : state) {
        // The product page's window; the sheet opens over it and goes with it.
        auto window = std::make_unique<QWidget>();
        window->resize(420, 860);
        window->show();
        kavri::bench::settle();
        const QString timeTag = QStringLiteral("bench-%1").arg(++opened);
        QElapsedTimer t;
        t.start();
        kavri::FactoryCheckoutLogic* logic = nullptr;
        kavri::bench::FirstFrameProbe probe(&t, [&logic](QObject* r) {
            if (!logic || !logic->state().addressList || !logic->state().balance)
                return false;
            for (QObject* o = r; o; o = o->parent())
                if (qobject_cast<kavri::FactoryCheckout*>(o))
                    return true;
            return false;
        });
        logic = kavri::openFactoryCheckout(window.get(), *product, timeTag);
        if (!probe.wait(20000))
            return state.SkipWithError("the checkout sheet was not painted");
        state.SetIterationTime(probe.framedNs / 1e9);
        window.reset();
        QList<QPointer<QWidget>> sheets;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->findChild<kavri::FactoryCheckout*>())
                sheets << top;
        qDeleteAll(sheets);
        kavri::di().remove<kavri::FactoryCheckoutLogic>(kavri::factoryCheckoutTag(kFactoryProduct, timeTag));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    benchmark::RegisterBenchmark("BM_GoodsDetailOpenToPainted", BM_GoodsDetailOpenToPainted)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FactoryCheckoutOpenToPainted", BM_FactoryCheckoutOpenToPainted)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_checkout
