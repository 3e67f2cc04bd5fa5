// The marketplace home against the local service on loopback:
// - the answers of its first requests (the three feeds' first pages, the two preview rows, the
//   banners and the new-goods notice) converted into their records, alone;
// - the home's goods cards built from records in memory (the two preview blocks and a feed's
//   first page in its grid) to their first painted frame, alone;
// - opening the home to its first painted feed, requests, answers and all, which may cost at
//   most three times the two above together;
// - scrolling a feed grid of 200 loaded goods cards as a 60 Hz wheel scroll: the UI thread's
//   processor time per frame (median at most 4 ms, none over 16 ms), with the cards' pictures
//   fetched and decoded off the UI thread as they come into view.
#include "bench_program.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/market_show_good.h"
#include "kavri_app/pages/home/chowk/goods_tile.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_controller.h"
#include "kavri_app/pages/home/chowk/index/chowk_index_page.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/service/api_service_adwords.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "machine_probe.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "thread_cpu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace bench_desktop_market {

using namespace kavri;
namespace kt = kavri::testing;

namespace {

constexpr int kHomeWidth = 420;
constexpr int kHomeHeight = 880;
// The home's header (banners, entries and the two preview blocks) is taller than a screen: the
// opening is measured in a window tall enough for the header and the feed's first row, and the
// cards alone are built at the same height.
constexpr int kOpeningHeight = 1760;
constexpr int kScrolledGoods = 200;
// --breakdown prints the phases of each opening.
bool breakdown = false;

// One answer of the service as it came, with the command that asked for it.
struct RawAnswer {
    QString command;
    QByteArray body;
};

// The home as a page shows it: its controller, the page, and the feeds' controllers it made.
struct OpenHome {
    std::unique_ptr<ChowkIndexPage> page;
    ChowkIndexController* controller = nullptr;
    OpenHome() {
        controller = di().put(std::make_unique<ChowkIndexController>());
        page = std::make_unique<ChowkIndexPage>(controller);
        page->resize(kHomeWidth, kOpeningHeight);
        page->show();
    }
    ~OpenHome() {
        page.reset();
        for (int i = 0; i < 3; ++i)
            di().remove<ChowkIndexTabPageController>(ChowkIndexController::tabTag(i));
        di().remove<ChowkIndexController>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    bool loaded() const {
        for (int i = 0; i < 3; ++i) {
            ChowkIndexTabPageController* tab = controller->tab(i);
            if (!tab || tab->isLoading() || tab->pagingState().isFirstLoad)
                return false;
        }
        return controller->twoRowGoods().has_value() && !controller->banners().isEmpty();
    }
};

// Notes the first paint of a goods card under `within`.
struct CardPainted final : QObject {
    QPointer<QWidget> within;
    bool painted = false;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint && !painted && within) {
            if (auto* card = qobject_cast<GoodsCard*>(o); card && within->isAncestorOf(card))
                painted = true;
        }
        return false;
    }
};

struct Service {
    kt::LocalService local;
    QTemporaryDir dir;
    bool ready = false;
    std::vector<RawAnswer> answers; // the home's first requests, answered as they came
    QList<MarketGoods> firstPage;   // the first feed's first page
    QList<MarketGoods> catalogue;   // every goods item the three feeds' first pages hold
    QList<MarketGoods> realRow, virtualRow;

    Service() {
        if (!local.isRunning())
            return;
        local.exportAddresses();
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(dir.path()));
        DesktopDb::bootstrap();
        LocalStorage::setDefaultPath(dir.filePath(QStringLiteral("preferences.json")));
        kt::await(LocalStorage::init());
        LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
        {
            // One opening to learn what the home asks for; its answers are asked for again by hand.
            OpenHome home;
            if (!kt::waitUntil([&home] { return home.loaded(); }, 20000))
                return;
            firstPage = home.controller->tab(0)->pagingState().dataList;
            QSet<QString> seen;
            for (int i = 0; i < 3; ++i)
                for (const MarketGoods& g : home.controller->tab(i)->pagingState().dataList)
                    if (!seen.contains(g.id.value_or(QString()))) {
                        seen.insert(g.id.value_or(QString()));
                        catalogue << g;
                    }
            realRow = home.controller->twoRowGoods()->realGoods.value_or(QList<MarketGoods>());
            virtualRow = home.controller->twoRowGoods()->virtualGoods.value_or(QList<MarketGoods>());
        }
        QNetworkAccessManager nam;
        for (const QVariant& r : local.requests()) {
            const QVariantMap sent = r.toMap();
            if (sent.value(QStringLiteral("path")) != QLatin1String("/gateway"))
                continue;
            // The first pages only: a feed whose end shows in the tall window asks for its second.
            const QVariantMap command =
                sent.value(QStringLiteral("envelope")).toMap().value(QStringLiteral("Command")).toMap();
            if (command.value(QStringLiteral("ALLGOODS")).toMap().value(QStringLiteral("page"), 1).toInt() !=
                1)
                continue;
            QNetworkRequest request(QUrl(local.baseUrl() + QStringLiteral("/gateway")));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
            QNetworkReply* reply = nam.post(request, json::write(sent.value(QStringLiteral("envelope"))));
            kt::waitUntil([reply] { return reply->isFinished(); });
            answers.push_back({sent.value(QStringLiteral("command")).toString(), reply->readAll()});
            reply->deleteLater();
        }
        // A real image host has its files already: the cards' pictures are drawn before anything
        // is measured.
        QStringList pictures;
        for (const MarketGoods& g : catalogue + realRow + virtualRow)
            pictures << g.PicPath.value_or(QString()) << g.mbr_Face.value_or(QString());
        pictures.removeAll(QString());
        pictures.removeDuplicates();
        local.control(QStringLiteral("/_test/pictures"), {{QStringLiteral("paths"), pictures}});
        ready = !firstPage.isEmpty();
    }
    ~Service() {
        AppImageCacheManager::shutdown();
        ZorvConfig::setProfile(LocalMemberEntity{});
        ZorvConfig::setIsLogin(false);
        LocalStorage::close();
        di().remove<PlatformFolders>();
    }
};

std::unique_ptr<Service> service;

Service& theService() {
    if (!service)
        service = std::make_unique<Service>();
    return *service;
}

// Converts one answer as the request layer does for its command; the records it held.
int convertAnswer(const RawAnswer& a) {
    const HttpAnswer answer{200, a.body};
    if (a.command == u"ALLGOODS") {
        auto page = RequestClient::handleResponse<PagingData<MarketGoods>>(answer, {});
        return page && page->list ? int(page->list->size()) : 0;
    }
    if (a.command == u"TWOROWGOODS") {
        auto rows = RequestClient::handleResponse<MarketShowGood>(answer, {});
        return rows ? int(rows->realGoods.value_or(QList<MarketGoods>()).size() +
                          rows->virtualGoods.value_or(QList<MarketGoods>()).size())
                    : 0;
    }
    if (a.command == u"ADWORDS") {
        auto banners = RequestClient::handleResponse<QList<AdwordsInfo>>(answer, {});
        return banners ? int(banners->size()) : 0;
    }
    auto other = RequestClient::handleResponse<QVariant>(answer, {});
    return other ? 1 : 0;
}

void BM_MarketHomeAnswersToRecords(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    int records = 0;
    for (auto _ : state) {
        records = 0;
        for (const RawAnswer& a : theService().answers)
            records += convertAnswer(a);
        benchmark::DoNotOptimize(records);
    }
    state.counters["answers"] = double(theService().answers.size());
    if (breakdown)
        for (const RawAnswer& a : theService().answers)
            std::printf("answer of %s: %lld bytes\n", qPrintable(a.command), qint64(a.body.size()));
    state.counters["records"] = records;
}

QCoro::Task<int> homeRequestsTogether() {
    QVariantMap hot{{QStringLiteral("sort"), QStringLiteral("hot")},
                    {QStringLiteral("isOnSell"), QStringLiteral("0")}};
    QVariantMap fresh = hot;
    fresh.insert(QStringLiteral("sort"), QStringLiteral("new"));
    QVariantMap follow = hot;
    follow.insert(QStringLiteral("sort"), QStringLiteral("follow"));
    auto a = goodsApi().getAllGoods(PagingParams::create(QStringLiteral("ALLGOODS"), 1, hot));
    auto b = goodsApi().getAllGoods(PagingParams::create(QStringLiteral("ALLGOODS"), 1, fresh));
    auto c = goodsApi().getAllGoods(PagingParams::create(QStringLiteral("ALLGOODS"), 1, follow));
    auto d = goodsApi().twoRowGoods(QStringLiteral("0"));
    auto e = adwordsApi().adwordsInfo(QStringLiteral("chowk"));
    auto f = goodsApi().getNewNotice();
    int answered = 0;
    answered += (co_await a).has_value();
    answered += (co_await b).has_value();
    answered += (co_await c).has_value();
    answered += (co_await d).has_value();
    answered += (co_await e).has_value();
    answered += !(co_await f).isEmpty();
    co_return answered;
}

// The home's six first requests sent together and answered, without any page: the network's and
// the service's share of the opening.
void BM_MarketHomeRequestsAnswered(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        const int answered = kt::await(homeRequestsTogether());
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (answered != 6)
            return state.SkipWithError("a request was not answered");
    }
}

// A feed's first page in memory: the grid's controller answers at once.
class FeedInMemory final : public PagingController<MarketGoods> {
public:
    explicit FeedInMemory(QList<MarketGoods> goods) : _goods(std::move(goods)) {}

protected:
    std::unique_ptr<PagingState<MarketGoods>> getState() override {
        return std::make_unique<PagingState<MarketGoods>>();
    }
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override {
        PagingData<MarketGoods> page;
        page.list = _goods;
        page.totalPages = 1;
        page.rowCount = QString::number(_goods.size());
        co_return page;
    }

private:
    QList<MarketGoods> _goods;
};

QWidget* goodsGrid(const QString& tag) {
    GoodsGridOptions o;
    o.tag = tag;
    o.padding = {16, 10, 16, 10};
    return buildGoodsTileGrid<FeedInMemory>(o); // the home's feeds' grid
}

void BM_MarketHomeCardsBuildToFirstPaint(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    Service& s = theService();
    for (auto _ : state) {
        auto* feed = di().put(std::make_unique<FeedInMemory>(s.firstPage), QStringLiteral("cardsAlone"));
        auto loaded = feed->refreshData(); // answers at once
        CardPainted probe;
        QElapsedTimer t;
        t.start();
        auto page = std::make_unique<QWidget>();
        auto* column = new QVBoxLayout(page.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(new MarketShowGoodPage(QStringLiteral("实体商品"), s.realRow, {}));
        column->addWidget(new MarketShowGoodPage(QStringLiteral("虚拟商品"), s.virtualRow, {}));
        QWidget* grid = goodsGrid(QStringLiteral("cardsAlone"));
        column->addWidget(grid, 1);
        probe.within = grid;
        qApp->installEventFilter(&probe);
        page->resize(kHomeWidth, kOpeningHeight);
        page->show();
        while (!probe.painted)
            QCoreApplication::processEvents();
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        qApp->removeEventFilter(&probe);
        page.reset();
        di().remove<FeedInMemory>(QStringLiteral("cardsAlone"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void BM_MarketHomeOpenToFirstPaintedFeed(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    for (auto _ : state) {
        AppImageCacheManager::shutdown(); // each opening decodes its pictures anew
        CardPainted probe;
        qApp->installEventFilter(&probe);
        QElapsedTimer t;
        t.start();
        OpenHome home;
        const double built = t.nsecsElapsed() / 1e6;
        probe.within = home.page->feeds()->widget(0);
        double answered = -1;
        const bool shown = kt::waitUntil(
            [&] {
                ChowkIndexTabPageController* feed = home.controller->tab(0);
                if (answered < 0 && feed && !feed->pagingState().isFirstLoad)
                    answered = t.nsecsElapsed() / 1e6;
                return probe.painted;
            },
            20000);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (breakdown)
            std::printf(
                "opening: page built %.2f ms, feed answered %.2f ms, first feed card painted %.2f ms\n",
                built, answered, t.nsecsElapsed() / 1e6);
        qApp->removeEventFilter(&probe);
        // The rest of the opening's answers land before the home goes.
        kt::waitUntil([&home] { return home.loaded(); }, 20000);
        if (!shown)
            return state.SkipWithError("the feed was not painted");
    }
}

// One frame: the move by a wheel step, then the paint of what changed, as the window's pending
// update is sent by the event loop.
[[gnu::noinline]] void marketScrollFrame(VirtualListView& list, double step) {
    list.scrollToOffset(list.scrollOffset() + step);
    QCoreApplication::sendPostedEvents(list.window(), QEvent::UpdateRequest);
}

// 200 loaded goods cards in the feeds' grid, scrolled down and up again as a 60 Hz wheel scroll
// (60 px a frame). Between frames the event loop has what is left of the frame period for what
// is pending (pictures that arrived, rows built ahead). The frame targets count the UI thread's
// own processor time per frame; its wall time is given beside it, with the machine probe's
// stalls (machine_probe.h) that explain a wall time far above it.
void BM_MarketScroll200GoodsCards(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    Service& s = theService();
    QList<MarketGoods> goods;
    for (int i = 0; goods.size() < kScrolledGoods; ++i) {
        MarketGoods g = s.catalogue[i % s.catalogue.size()];
        g.id = QString::number(800000 + i);
        goods << g;
    }
    AppImageCacheManager::shutdown();
    auto* feed = di().put(std::make_unique<FeedInMemory>(goods), QStringLiteral("scrolled"));
    auto loaded = feed->refreshData();
    std::unique_ptr<QWidget> grid(goodsGrid(QStringLiteral("scrolled")));
    grid->resize(kHomeWidth, kHomeHeight);
    grid->show();
    QCoreApplication::processEvents();
    VirtualListView* list = static_cast<PagedListView*>(grid.get())->list();
    list->settle();
    constexpr qint64 framePeriodNs = 16'666'667;
    std::vector<std::pair<double, double>> frames; // wall and processor ms of each frame
    bench::MachineProbe probe;
    double step = 60;
    for (auto _ : state) {
        if (list->atEnd() && step > 0)
            step = -60;
        else if (list->scrollOffset() <= 0 && step < 0)
            step = 60;
        QElapsedTimer t;
        t.start();
        const qint64 cpu0 = kavri::bench::threadCpuNs();
        marketScrollFrame(*list, step);
        const double ms = t.nsecsElapsed() / 1e6;
        frames.emplace_back(ms, (kavri::bench::threadCpuNs() - cpu0) / 1e6);
        state.SetIterationTime(ms / 1000.0);
        probe.run();
        bool due = false;
        QTimer::singleShot(std::max<qint64>(0, (framePeriodNs - t.nsecsElapsed()) / 1'000'000),
                           Qt::PreciseTimer, [&due] { due = true; });
        while (!due)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    const auto median = [&frames](bool cpu) {
        std::vector<double> v;
        for (const auto& f : frames)
            v.push_back(cpu ? f.second : f.first);
        if (v.empty())
            return 0.0;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    double worst = 0, worstCpu = 0;
    int overCpu = 0, worstFrame = -1;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& [ms, cpu] = frames[i];
        worst = std::max(worst, ms);
        if (cpu > worstCpu)
            worstFrame = int(i);
        worstCpu = std::max(worstCpu, cpu);
        overCpu += cpu > 16.0;
    }
    state.counters["worst_cpu_frame"] = worstFrame; // its place in the run
    state.counters["cards"] = double(feed->pagingState().dataList.size());
    state.counters["frames"] = double(frames.size());
    state.counters["median_cpu_ms"] = median(true);
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["frames_cpu_over_16ms"] = overCpu;
    state.counters["median_ms"] = median(false);
    state.counters["worst_ms"] = worst;
    state.counters["rows_built"] = list->createdRowCount();
    state.counters["probe_worst_stall_ms"] = probe.worstStallMs();
    grid.reset();
    di().remove<FeedInMemory>(QStringLiteral("scrolled"));
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_market) {
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--breakdown") == 0) {
            breakdown = true;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    benchmark::RegisterBenchmark("BM_MarketHomeAnswersToRecords", BM_MarketHomeAnswersToRecords)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_MarketHomeRequestsAnswered", BM_MarketHomeRequestsAnswered)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MarketHomeCardsBuildToFirstPaint", BM_MarketHomeCardsBuildToFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MarketHomeOpenToFirstPaintedFeed", BM_MarketHomeOpenToFirstPaintedFeed)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MarketScroll200GoodsCards", BM_MarketScroll200GoodsCards)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    service.reset();
    di().reset();
    return 0;
}

} // namespace bench_desktop_market
