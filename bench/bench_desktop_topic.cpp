// Opening a topic whose feed holds 20 mixed posts, from the local service: from the route's
// binding to the first painted card of its hot posts, against the conversion of that answer and
// the same cards built and painted from records in memory, each measured alone. And one scrolled
// frame of a topic's post list of 200 loaded posts and of an activity's entries waterfall of 200.
#include "bench_program.h"
#include "first_frame_probe.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/component/widgets/dynamic_double_row_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/activities/detail/activities_detail_controller.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_controller.h"
#include "kavri_app/pages/home/topic/detail/topic_detail_page.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "machine_probe.h"
#include "paced_frames.h"
#include "signed_in_service.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>

namespace bench_desktop_topic {

namespace {

using kavri::DynamicListModel;

// Times the opening of a topic as a whole, its parts one by one, and the scrolling of long lists.
// TopicService signs in and fetches once, keeping both the decoded posts and the raw answer. The
// opening goes through the route's binding and page; the conversion replays the raw answer, and
// the card and scroll benchmarks put records straight into a paging controller's state. Where
// openings repeat, each pass takes down its widgets and controller before the next, so that none
// starts with the state of the last.
kavri::PagingParams topicPage() {
    return kavri::PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), 1,
                                       {{QStringLiteral("talkId"), QStringLiteral("300")},
                                        {QStringLiteral("orderby"), QStringLiteral("hot")}});
}

// pageBody is the undecoded answer for the topic's posts and page holds them decoded; entries are
// the activity's. routes counts the openings, so that each gets a route id of its own.
struct TopicService : kavri::bench::SignedInService {
    QByteArray pageBody;
    QList<DynamicListModel> page;
    QList<DynamicListModel> entries;
    int routes = 0;

    TopicService() : SignedInService(true) {
        auto answer = kavri::testing::await(kavri::ApiService::instance().getDynamicList(topicPage()));
        // A failed request or an answer without a list leaves page empty and the program goes on;
        // posts_in_topic_page then reads 0.
        if (answer)
            page = answer->list.value_or(QList<DynamicListModel>());
        pageBody = answerBody(QStringLiteral("GETCOMMUNITYSA"));
        auto games = kavri::testing::await(kavri::ApiService::instance().gamesDynamic(
            kavri::PagingParams::create(QStringLiteral("GAMESDYNAMIC"), 1,
                                        {{QStringLiteral("id"), QStringLiteral("77")},
                                         {QStringLiteral("sort"), QStringLiteral("new")}},
                                        20)));
        if (games)
            entries = games->list.value_or(QList<DynamicListModel>());
    }
};

// The frame waited for paints a post card.
bool isCard(QObject* receiver) {
    // The cast gives null for any other receiver, so the paints of the page or the list around the
    // cards do not end the wait.
    return qobject_cast<kavri::DynamicCard*>(receiver);
}

// Built on the first call, which the benchmarks make before their loops, so signing in and
// fetching are not measured.
TopicService& service() {
    static TopicService s;
    return s;
}

// Opens the topic page as its route does and waits for the first painted card of its hot posts.
double openTopicToFirstCard(TopicService& s) {
    QElapsedTimer t;
    t.start();
    // Set up before the page exists, so the first card cannot be painted unseen.
    kavri::bench::FirstFrameProbe probe(&t, isCard);
    kavri::RouteInfo route;
    // The first opening gets 7001, the next 7002, and timeTag carries the same number. The
    // controller's tag is worked out from this route again when it is removed.
    route.id = 7000 + ++s.routes;
    route.name = QStringLiteral("/topic/detail");
    route.parameters.insert(QStringLiteral("id"), QStringLiteral("300"));
    route.parameters.insert(QStringLiteral("timeTag"), QString::number(route.id));
    kavri::PageRegistry::instance().binding(kavri::BindingName::TopicDetailBinding)(route);
    QWidget* page = kavri::PageRegistry::instance().page(kavri::PageName::TopicDetailPage)(route);
    page->resize(420, 900);
    page->show();
    probe.wait();
    const double ms = probe.framedNs / 1e6;
    // The time has been taken by now, so taking the page down is not part of it.
    delete page;
    kavri::di().remove<kavri::TopicDetailController>(kavri::TopicDetailController::tagFor(route));
    // Delivers the pending deleteLater() calls now; left in the queue, they could run during the
    // next opening and add to its time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void BM_TopicOpenToFirstPaintedList(benchmark::State& state) {
    TopicService& s = service();
    // The opening is returned in milliseconds, while SetIterationTime takes seconds.
    for (auto _ : state)
        state.SetIterationTime(openTopicToFirstCard(s) / 1000.0);
    state.counters["posts_in_topic_page"] = double(s.page.size());
}

void BM_TopicPageConversion(benchmark::State& state) {
    TopicService& s = service();
    // The stored body is wrapped as a successful answer, so the loop decodes it without any
    // network request.
    const kavri::HttpAnswer answer{200, s.pageBody};
    for (auto _ : state) {
        auto page = kavri::RequestClient::handleResponse<kavri::PagingData<DynamicListModel>>(answer, {});
        benchmark::DoNotOptimize(page);
    }
}

// The same cards in the same list container, from records already in memory.
class TopicPostsList final : public kavri::PagingController<DynamicListModel> {
protected:
    std::unique_ptr<kavri::PagingState<DynamicListModel>> getState() override {
        return std::make_unique<kavri::PagingState<DynamicListModel>>();
    }
    // Answers with no page and sends no request, so the records placed in the state by postList
    // stay the whole content of the list.
    QCoro::Task<std::optional<kavri::PagingData<DynamicListModel>>> loadData() override {
        co_return std::nullopt;
    }
};

// Puts a controller holding the posts into the container under tag, then builds the list that
// names the same controller type and tag. The caller deletes the returned widget; the controller
// stays in the container until it is removed by that tag.
QWidget* postList(const QString& tag, const QList<DynamicListModel>& posts) {
    auto* list = kavri::di().put(std::make_unique<TopicPostsList>(), tag);
    list->pagingState().dataList = posts;
    // Together with hasMore below, this marks the records as loaded and complete, so the list has
    // cards to show and no further page to ask for.
    list->pagingState().isFirstLoad = false;
    list->pagingState().hasMore = false;
    kavri::RowSpec<DynamicListModel> rows{[](int) -> kavri::BoundRow<DynamicListModel>* {
        return new kavri::DynamicCard(kavri::DynamicCardOptions{});
    }};
    kavri::RefreshListOptions<DynamicListModel> o;
    o.tag = tag;
    return kavri::buildRefreshList<DynamicListModel, TopicPostsList>(std::move(rows), std::move(o));
}

void BM_TopicCardsBuildAndFirstPaint(benchmark::State& state) {
    TopicService& s = service();
    // At most the first ten posts; mid() gives what there is when the page holds fewer.
    const QList<DynamicListModel> firstPage = s.page.mid(0, 10);
    int n = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        kavri::bench::FirstFrameProbe probe(&t, isCard);
        // A new tag for each pass keeps its controller apart from the one before.
        const QString tag = QStringLiteral("bench-cards-%1").arg(++n);
        QWidget* list = postList(tag, firstPage);
        list->resize(420, 900);
        list->show();
        probe.wait();
        // Counted from before the controller and the list were made to the first painted card; the
        // clean-up below is left out.
        state.SetIterationTime(probe.framedNs / 1e9);
        delete list;
        kavri::di().remove<TopicPostsList>(tag);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A 60 Hz wheel scroll down and back: each frame moves the list by one step and paints what
// changed; the frame targets count the UI thread's own processor time.
void scrollFrames(benchmark::State& state, kavri::VirtualListView& view) {
    kavri::bench::PacedFrames frames;
    // The sign is the direction and is kept between frames. It turns only when the view is at an
    // edge and still heading towards it, so a view at offset 0 that is already moving down keeps
    // its +60.
    double step = 60;
    kavri::bench::MachineProbe probe;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        frames.frame(view.window(), [&] {
            if (view.atEnd() && step > 0)
                step = -60;
            else if (view.scrollOffset() <= 0 && step < 0)
                step = 60;
            view.scrollToOffset(view.scrollOffset() + step);
        });
        // The frame just run is the last entry of wallMs, so the iteration time is wall time.
        state.SetIterationTime(frames.wallMs.back() / 1000.0);
        // Runs between frames, after the time is recorded, so its own work is not counted in any
        // of them.
        probe.run();
    }
    frames.report(state);
    state.counters["probe_worst_stall_ms"] = probe.worstStallMs();
}

// Repeats the source until there are 200 posts, each with its own id: with 20 posts and base
// 800000, i = 25 copies post 5 as 800025. An empty source gives an empty list and never reaches
// the modulo by its size.
QList<DynamicListModel> twoHundred(const QList<DynamicListModel>& from, int base) {
    QList<DynamicListModel> out;
    for (int i = 0; !from.isEmpty() && out.size() < 200; ++i) {
        DynamicListModel p = from[i % from.size()];
        p.id = QString::number(base + i);
        out << p;
    }
    return out;
}

void BM_TopicPostsScrollFrameOf200(benchmark::State& state) {
    TopicService& s = service();
    QWidget* list = postList(QStringLiteral("bench-scroll-posts"), twoHundred(s.page, 800000));
    list->resize(420, 900);
    list->show();
    // Lets the showing and the first layout finish here, so that they do not land in the first
    // measured frame.
    QCoreApplication::processEvents();
    auto* view = list->findChild<kavri::VirtualListView*>();
    // view points to a child of list, so list is deleted only after the scroll is over.
    scrollFrames(state, *view);
    delete list;
}

void BM_ActivityEntriesScrollFrameOf200(benchmark::State& state) {
    TopicService& s = service();
    const QString tag = QStringLiteral("bench-scroll-entries");
    // This list uses the activity page's own controller type, so its state is filled and marked
    // complete before the waterfall is built over it. The ids start at 810000, clear of the 800000
    // to 800199 given to the topic's posts.
    auto* entries = kavri::di().put(std::make_unique<kavri::ActivitiesDetailTabPageController>(), tag);
    entries->pagingState().dataList = twoHundred(s.entries, 810000);
    entries->pagingState().isFirstLoad = false;
    entries->pagingState().hasMore = false;
    kavri::RowSpec<DynamicListModel> rows{[](int) -> kavri::BoundRow<DynamicListModel>* {
        return new kavri::DynamicDoubleRowCard(kavri::DynamicDoubleRowOptions{});
    }};
    kavri::WaterfallOptions<DynamicListModel> o;
    o.tag = tag;
    o.enablePullDown = false;
    o.crossAxisSpacing = 3;
    o.mainAxisSpacing = 3;
    QWidget* list = kavri::buildRefreshWaterfall<DynamicListModel, kavri::ActivitiesDetailTabPageController>(
        std::move(rows), std::move(o));
    list->resize(420, 900);
    list->show();
    QCoreApplication::processEvents();
    scrollFrames(state, *list->findChild<kavri::VirtualListView*>());
    delete list;
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_topic) {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_TopicOpenToFirstPaintedList", BM_TopicOpenToFirstPaintedList)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // No manual time here: the loop holds nothing but the conversion, so the library's own clock
    // measures it.
    benchmark::RegisterBenchmark("BM_TopicPageConversion", BM_TopicPageConversion)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TopicCardsBuildAndFirstPaint", BM_TopicCardsBuildAndFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_TopicPostsScrollFrameOf200", BM_TopicPostsScrollFrameOf200)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ActivityEntriesScrollFrameOf200", BM_ActivityEntriesScrollFrameOf200)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_topic
