// Opening a creator's home page whose first page of posts holds ten posts, from the local service:
// from the route's binding to its painted header and first painted card, against the conversion of
// the header and posts answers and the same header and cards built and painted from records in
// memory, each measured alone.
#include "bench_program.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/painter_detail_model.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_controller.h"
#include "kavri_app/pages/home/painter/detail/painter_detail_page.h"
#include "kavri_app/pages/home/painter/detail/painter_header.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "signed_in_service.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace bench_desktop_painter {

namespace {

using kavri::DynamicListModel;

// Names the first page of member 1000's posts. The header request and the timed route use the same
// id, so the three benchmarks work on one creator.
kavri::PagingParams creatorPosts() {
    return kavri::PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), 1,
                                       {{QStringLiteral("memberId"), QStringLiteral("1000")},
                                        {QStringLiteral("square"), QStringLiteral("1")},
                                        {QStringLiteral("orderby"), QStringLiteral("new")}});
}

// The header and a post card both painted.
struct HeaderAndCardPaint final : QObject {
    // Both flags only ever go from false to true, so each measured round needs a probe of its own.
    bool header = false;
    bool card = false;
    // Installed on the application object, so it sees the events of widgets it holds no pointer
    // to. It marks a paint as it is about to be delivered. The waiting loops look at done() only
    // after processEvents returns, when that paint has run.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::Paint)
            return false;
        // A card is known by its type, the header by the start of its object name. Renaming that
        // object would leave header false and the waiting loops running.
        if (qobject_cast<kavri::DynamicCard*>(o))
            card = true;
        else if (o->objectName().startsWith(QStringLiteral("painterHeader_")))
            header = true;
        // False lets the event go on to its widget; true would swallow the paint being measured.
        return false;
    }
    bool done() const { return header && card; }
};

// Fetches both answers once and keeps them in two forms: the raw bodies for the conversion
// benchmark, and the converted records for the one that builds from memory.
struct CreatorService : kavri::bench::SignedInService {
    QByteArray postsBody;
    QByteArray headerBody;
    QList<DynamicListModel> posts;
    kavri::PainterDetailModel header;
    int routes = 0;

    CreatorService() : SignedInService(true) {
        auto answer = kavri::testing::await(kavri::ApiService::instance().getDynamicList(creatorPosts()));
        // Without an answer the list stays empty, and posts_on_first_page then reports 0.
        if (answer)
            posts = answer->list.value_or(QList<DynamicListModel>());
        postsBody = answerBody(QStringLiteral("GETCOMMUNITYSA"));
        auto record =
            kavri::testing::await(kavri::ApiService::instance().getPainterDetail(QStringLiteral("1000")));
        if (record)
            header = *record;
        headerBody = answerBody(QStringLiteral("PAINTERSPACE"));
    }
};

// Built on the first call, which comes from a benchmark and so after the QApplication exists.
// Callers fetch it before their timing loop, which keeps its start and its two requests out of the
// figures.
CreatorService& service() {
    static CreatorService s;
    return s;
}

// Returns the milliseconds from just before the route is filled in until header and card are
// painted. Taking the page down again is not timed.
double openCreatorToFirstCard(CreatorService& s) {
    HeaderAndCardPaint probe;
    qApp->installEventFilter(&probe);
    QElapsedTimer t;
    t.start();
    kavri::RouteInfo route;
    // The first opening gets id 7101 and timeTag "7101", the second 7102, so no opening shares its
    // route with an earlier one.
    route.id = 7100 + ++s.routes;
    route.name = QStringLiteral("/painter/detail");
    route.parameters.insert(QStringLiteral("id"), QStringLiteral("1000"));
    route.parameters.insert(QStringLiteral("timeTag"), QString::number(route.id));
    kavri::PageRegistry::instance().binding(kavri::BindingName::PainterDetailBinding)(route);
    QWidget* page = kavri::PageRegistry::instance().page(kavri::PageName::PainterDetailPage)(route);
    page->resize(420, 900);
    page->show();
    // Sleeps until events arrive instead of spinning, because most of this wait can be for the
    // service's answers.
    while (!probe.done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Read before any cleanup, so the teardown below stays out of the result.
    const double ms = t.nsecsElapsed() / 1e6;
    qApp->removeEventFilter(&probe);
    // The page goes before the controller of its route, so no widget is left that could still use
    // a removed controller.
    delete page;
    kavri::di().remove<kavri::PainterDetailController>(kavri::PainterDetailController::tagFor(route));
    // Runs the pending deleteLater calls now; otherwise they would be carried out inside the next
    // timed opening.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_CreatorOpenToHeaderAndFirstCard(benchmark::State& state) {
    CreatorService& s = service();
    // SetIterationTime wants seconds: an opening of 85 ms is passed as 0.085.
    for (auto _ : state)
        state.SetIterationTime(openCreatorToFirstCard(s) / 1000.0);
    state.counters["posts_on_first_page"] = double(s.posts.size());
}

// Converts the two recorded bodies as answers with status 200, with no request made. The reported
// time is for both conversions together.
void BM_CreatorAnswersConversion(benchmark::State& state) {
    CreatorService& s = service();
    const kavri::HttpAnswer posts{200, s.postsBody};
    const kavri::HttpAnswer header{200, s.headerBody};
    for (auto _ : state) {
        auto page = kavri::RequestClient::handleResponse<kavri::PagingData<DynamicListModel>>(posts, {});
        auto record = kavri::RequestClient::handleResponse<kavri::PainterDetailModel>(header, {});
        // Keeps the compiler from dropping a conversion whose result nobody reads.
        benchmark::DoNotOptimize(page);
        benchmark::DoNotOptimize(record);
    }
}

// A paging controller with nothing to load: the benchmark writes the posts into its state, and
// loadData ends at once without a page.
class CreatorPostsList final : public kavri::PagingController<DynamicListModel> {
protected:
    std::unique_ptr<kavri::PagingState<DynamicListModel>> getState() override {
        return std::make_unique<kavri::PagingState<DynamicListModel>>();
    }
    QCoro::Task<std::optional<kavri::PagingData<DynamicListModel>>> loadData() override {
        co_return std::nullopt;
    }
};

// The header and the same ten cards in the same list container, from records in memory.
void BM_CreatorHeaderAndCardsBuiltAlone(benchmark::State& state) {
    CreatorService& s = service();
    int n = 0;
    for (auto _ : state) {
        HeaderAndCardPaint probe;
        qApp->installEventFilter(&probe);
        QElapsedTimer t;
        t.start();
        auto* host = new QWidget;
        auto* v = new QVBoxLayout(host);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(kavri::painter::buildHeader(s.header, {}, {}));
        // Tags run "bench-creator-cards-1", "-2" and so on. The count restarts whenever the
        // library calls this function again, which works because each round removes its
        // controller.
        const QString tag = QStringLiteral("bench-creator-cards-%1").arg(++n);
        auto* list = kavri::di().put(std::make_unique<CreatorPostsList>(), tag);
        // The state is filled before the list is built, as if the first page had arrived and no
        // other followed.
        list->pagingState().dataList = s.posts;
        list->pagingState().isFirstLoad = false;
        list->pagingState().hasMore = false;
        kavri::RowSpec<DynamicListModel> rows{[](int) -> kavri::BoundRow<DynamicListModel>* {
            return new kavri::DynamicCard(kavri::DynamicCardOptions{});
        }};
        kavri::RefreshListOptions<DynamicListModel> o;
        // Must be the tag the controller was put under, since the list is given no pointer to it.
        o.tag = tag;
        // Stretch 1 gives the list all the height the header leaves.
        v->addWidget(
            kavri::buildRefreshList<DynamicListModel, CreatorPostsList>(std::move(rows), std::move(o)), 1);
        host->resize(420, 1400);
        host->show();
        // Polls without sleeping, unlike the page opening: the records are already in memory.
        while (!probe.done())
            QCoreApplication::processEvents();
        // Nanoseconds to seconds: 25,000,000 ns becomes 0.025.
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        qApp->removeEventFilter(&probe);
        // Deletes the header and the list with it, as the layout made them children of host; only
        // then is the controller removed.
        delete host;
        kavri::di().remove<CreatorPostsList>(tag);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_painter) {
    QApplication app(argc, argv);
    // Manual time is needed here and for the third benchmark, as both report through
    // SetIterationTime and leave their cleanup out. The conversion has no cleanup and uses the
    // library's own clock.
    benchmark::RegisterBenchmark("BM_CreatorOpenToHeaderAndFirstCard", BM_CreatorOpenToHeaderAndFirstCard)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CreatorAnswersConversion", BM_CreatorAnswersConversion)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CreatorHeaderAndCardsBuiltAlone", BM_CreatorHeaderAndCardsBuiltAlone)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_painter
