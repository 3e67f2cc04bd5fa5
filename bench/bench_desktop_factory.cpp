// The factory's category browser against the local service, with 8 categories of which four
// hold four subcategories each, so 20 chip lists besides the category and "全部" grids: while
// every grid's eager first page arrives, the longest turn of the UI thread, in its own processor
// time (the check: none over 16 ms, a 60 Hz frame; the wall time, which adds its waits for a
// processor, is kept beside it); and from the route's binding to the first painted product card
// of the visible grid, against one page's conversion plus the same grid built and painted from
// records in memory, each measured alone (the check: under three times those two). The turns are
// watched without keeping the event loop busy, so the UI thread sleeps between them as the
// program's does and leaves both processors to the service and the network thread meanwhile.
// Each figure of the openings is their median, with the worst opening's beside it.
#include "bench_program.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/workshop_list_model.h"
#include "kavri_app/pages/home/factory/common/factory_widgets.h"
#include "kavri_app/pages/home/factory/products/factory_products.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "signed_in_service.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "ui_turn_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace bench_desktop_factory {

namespace {

using kavri::WorkShopListModel;

// Eight categories: four with four subcategories (five chips each with "全部"), four without.
QVariantList benchCategories() {
    const std::pair<const char*, QStringList> shape[] = {
        {"亚克力制品", {"立牌", "挂件", "摇摇乐", "徽章"}},
        {"吧唧徽章", {"马口铁", "亚克力徽章", "异形", "双闪"}},
        {"纸制品", {"明信片", "镭射票", "色纸", "书签"}},
        {"纺织品", {"抱枕", "帆布袋", "T恤", "毛巾"}},
        {"贴纸", {}},
        {"pvc制品", {}},
        {"PU皮革品", {}},
        {"流麻制品", {}},
    };
    QVariantList out;
    for (const auto& [name, subs] : shape) {
        QVariantList sub;
        for (const QString& s : subs)
            sub << QVariantMap{{QStringLiteral("name"), s}};
        out << QVariantMap{{QStringLiteral("name"), QString::fromUtf8(name)},
                           {QStringLiteral("subCate"), sub}};
    }
    return out;
}

struct FirstProductPaint final : QObject {
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && qobject_cast<kavri::FactoryGoodsCard*>(o))
            painted = true;
        return false;
    }
};

struct FactoryService : kavri::bench::SignedInService {
    QByteArray pageBody;
    QList<WorkShopListModel> page;
    int routes = 0;

    FactoryService() : SignedInService(false) {
        const kavri::PagingParams first = kavri::PagingParams::create(QStringLiteral("WKSSEARCH"), 1);
        auto answer = kavri::testing::await(kavri::factoryApi().getFactoryGoodsList(first));
        if (answer)
            page = answer->list.value_or(QList<WorkShopListModel>());
        pageBody = answerBody(QStringLiteral("WKSSEARCH"));
    }
};

FactoryService& service() {
    static FactoryService s;
    return s;
}

struct Opened {
    double firstCardMs = 0;
    double longestTurnCpuMs = 0; // the longest turn by the UI thread's own time
    double longestTurnMs = 0;    // the longest turn by the clock
    double thatTurnCpuMs = 0;    // the UI thread's own time in the latter
    int grids = 0;
};

// Opens the browser as its route does (the "全部" tab shows), waits for its first painted card and
// then for every grid's first answer, watching the UI thread's turns all along.
Opened openBrowser(FactoryService& s) {
    s.local.answerOnce(QStringLiteral("GETWSCATE"), benchCategories());
    const qsizetype before = s.local.requestsFor(QStringLiteral("WKSSEARCH")).size();
    FirstProductPaint probe;
    qApp->installEventFilter(&probe);
    Opened out;
    kavri::RouteInfo route;
    route.id = 9000 + ++s.routes;
    route.name = QStringLiteral("/factory/products");
    QElapsedTimer t;
    {
        UiTurnWatch turns;
        t.start();
        kavri::PageRegistry::instance().binding(kavri::BindingName::FactoryProductsBinding)(route);
        QWidget* page = kavri::PageRegistry::instance().page(kavri::PageName::FactoryProductsView)(route);
        page->resize(420, 900);
        page->show();
        // From here on the pages arrive: the opening itself is not one of their turns.
        turns.restart();
        kavri::testing::waitUntil([&] { return probe.painted; }, 20000);
        out.firstCardMs = t.nsecsElapsed() / 1e6;
        // 25 grids: the tab "全部", 20 chips and four categories without chips. The waits look at
        // the page's own state: asking the service for its request log is a blocking round trip
        // and a parse of the whole log on this thread, a long turn of the benchmark's own.
        auto* logic = kavri::di().find<kavri::FactoryProductsLogic>();
        kavri::testing::waitUntil([&] { return logic && !logic->categoryList().isEmpty(); }, 20000);
        kavri::testing::waitUntil(
            [&] {
                for (const kavri::FactoryCategoryEntity& c : logic->categoryList()) {
                    const QString name = c.name.value_or(QString());
                    QStringList tags;
                    if (!c.subCate || c.subCate->isEmpty())
                        tags << kavri::ProductsAllController::tagFor(name);
                    for (const kavri::FactoryCategorySubCate& sub :
                         c.subCate.value_or(QList<kavri::FactoryCategorySubCate>()))
                        tags << kavri::ProductsAllController::tagFor(name, sub.name.value_or(QString()));
                    for (const QString& tag : tags) {
                        auto* grid = kavri::di().find<kavri::ProductsAllController>(tag);
                        if (!grid || grid->pagingState().isFirstLoad)
                            return false;
                    }
                }
                return true;
            },
            20000);
        out.longestTurnCpuMs = turns.longestCpuMs;
        out.longestTurnMs = turns.longestMs;
        out.thatTurnCpuMs = turns.longestTurnCpuMs;
        out.grids = int(s.local.requestsFor(QStringLiteral("WKSSEARCH")).size() - before);
        delete page;
    }
    qApp->removeEventFilter(&probe);
    kavri::di().reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

// One page's answer converted, then ten grid cards built and painted from those records.
double conversionAndGrid(FactoryService& s) {
    QElapsedTimer t;
    t.start();
    const kavri::HttpAnswer answer{200, s.pageBody};
    auto page = kavri::RequestClient::handleResponse<kavri::PagingData<WorkShopListModel>>(answer, {});
    const QList<WorkShopListModel> records = page ? page->list.value_or(QList<WorkShopListModel>()) : s.page;
    QWidget grid;
    grid.resize(420, 900);
    for (int i = 0; i < records.size(); ++i) {
        auto* row = new kavri::factory::ProductRow(true);
        row->setParent(&grid);
        row->bind(records.at(i), i);
        row->setGeometry((i % 2) * 210, (i / 2) * 300, 205, row->heightForWidth(205));
    }
    grid.show();
    QPixmap canvas(grid.size());
    grid.render(&canvas);
    return t.nsecsElapsed() / 1e6;
}

void BM_FactoryBrowserOpenToFirstPaintedCard(benchmark::State& state) {
    FactoryService& s = service();
    // The process's first paint of Chinese text loads its fonts, a turn of about 15 ms of its own
    // here; the program has paid that on its first screen long before a browser opens, so one
    // opening ahead of the timed ones does (under CTest the only timed one would pay it).
    static const bool warmed = (openBrowser(s), true);
    (void)warmed;
    std::vector<double> turnsCpu, turns, thatTurnCpu;
    int grids = 0;
    for (auto _ : state) {
        const Opened o = openBrowser(s);
        state.SetIterationTime(o.firstCardMs / 1000.0);
        turnsCpu.push_back(o.longestTurnCpuMs);
        turns.push_back(o.longestTurnMs);
        thatTurnCpu.push_back(o.thatTurnCpuMs);
        grids = o.grids;
    }
    using kavri::bench::medianOf;
    state.counters["longest_ui_turn_cpu_ms"] = medianOf(turnsCpu);
    state.counters["longest_ui_turn_cpu_worst_ms"] = *std::max_element(turnsCpu.begin(), turnsCpu.end());
    state.counters["longest_ui_turn_ms"] = medianOf(turns);
    state.counters["longest_ui_turn_worst_ms"] = *std::max_element(turns.begin(), turns.end());
    state.counters["longest_wall_turn_cpu_ms"] = medianOf(thatTurnCpu);
    state.counters["grids_asked"] = grids;
}

void BM_FactoryPageConversionAndGridPaint(benchmark::State& state) {
    FactoryService& s = service();
    for (auto _ : state)
        state.SetIterationTime(conversionAndGrid(s) / 1000.0);
    state.counters["products_in_page"] = double(s.page.size());
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_factory) {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_FactoryBrowserOpenToFirstPaintedCard",
                                 BM_FactoryBrowserOpenToFirstPaintedCard)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FactoryPageConversionAndGridPaint", BM_FactoryPageConversionAndGridPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_factory
