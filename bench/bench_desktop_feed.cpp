// Opening the home feed with a page of 20 mixed posts from the local service: the request, the
// records' conversion, the feed's cards in a list and its first painted frame, against the
// conversion alone and the list built and painted from records already in memory. And one
// scrolled frame of a feed of 200 loaded posts.
#include "bench_program.h"
#include "bench_wait.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/shell/desktop_shell_page.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/navigator.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_view.h"
#include "kavri_app/platform/native_process.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/route/app_routes.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/image_memory_cache.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "machine_probe.h"
#include "signed_in_service.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "thread_cpu.h"
#include "thread_sched.h"
#include "timed_application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#ifdef __linux__
#include <malloc.h>
#endif

namespace bench_desktop_feed {

namespace {

using kavri::DynamicListModel;

// --breakdown prints what the slowest scrolled frames held.
bool breakdown = false;
// --frames-to=FILE writes each scrolled frame's time and processor time (ms), a line each, for
// the last run of the scroll bench. The scroll is the same in every run of the program, so the
// least time of a frame over a few runs is what it costs when no stall of the machine hits it.
const char* framesTo = nullptr;

kavri::PagingParams pageOfTwenty() {
    QVariantMap filters;
    filters.insert(QStringLiteral("orderby"), QStringLiteral("new"));
    filters.insert(QStringLiteral("index"), QStringLiteral("index"));
    return kavri::PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), 1, filters, 20);
}

using kavri::bench::TimedApplication;

// What one frame held, for --breakdown: the time spent building rows, binding them and
// painting the cards; the rest of the move (measuring, laying out, placing) follows from the
// frame's parts.
struct FrameCost {
    double total = 0, cpu = 0, move = 0, paint = 0, create = 0, bind = 0;
    int built = 0, bound = 0;
    int index = 0; // the frame's place in the run: the first pass down paints everything anew
    QList<double> cards;
    QStringList names;
    QStringList firstPaints; // cards painted for the first time since their bind, with their cost
    double firstPaint = 0;
    kavri::bench::ThreadSched d;
};

// Notes when each card starts painting; the cards of one repaint paint one after another, so
// a card's paint lasts until the next one starts (the last until the repaint returns).
struct PaintLog final : QObject {
    struct Entry {
        QObject* card;
        qint64 at;
    };
    QElapsedTimer clock;
    std::vector<Entry> entries;
    QHash<QObject*, QString> shows;
    QHash<QObject*, QString> freshlyBound; // card -> what it shows, until its first paint
    PaintLog() { clock.start(); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            entries.push_back({o, clock.nsecsElapsed()});
        return false;
    }
};

// The feed's own rows over a plain list of records.
class FeedAdapter final : public kavri::ListAdapter {
public:
    explicit FeedAdapter(QList<DynamicListModel> posts) : _posts(std::move(posts)) {}
    int count() const override { return int(_posts.size()); }
    QWidget* createRow(int) override {
        QElapsedTimer t;
        t.start();
        auto* row = new kavri::FeedCardRow(nullptr, QStringLiteral("new"));
        const double ms = t.nsecsElapsed() / 1e6;
        longestBuild = std::max(longestBuild, ms);
        if (log) {
            row->card()->installEventFilter(log);
            cost.create += ms;
            ++cost.built;
        }
        return row;
    }
    void bindRow(QWidget* row, int index) override {
        QElapsedTimer t;
        t.start();
        auto* card = static_cast<kavri::FeedCardRow*>(row);
        card->bind(_posts[index], index);
        if (log) {
            cost.bind += t.nsecsElapsed() / 1e6;
            ++cost.bound;
            const DynamicListModel& p = _posts[index];
            log->freshlyBound.insert(card->card(), log->shows[card->card()] =
                                                       QStringLiteral("#%1 %2 pics=%3 video=%4 lock=%5")
                                                           .arg(index)
                                                           .arg(p.GroupId.value_or(QString()))
                                                           .arg(p.vpic ? p.vpic->size() : 0)
                                                           .arg(p.isVideo.value_or(QString()))
                                                           .arg(p.Tippings && !p.Tippings->isEmpty()));
        }
    }
    PaintLog* log = nullptr;
    FrameCost cost;
    double longestBuild = 0; // ms, one row's build wherever it happened

private:
    QList<DynamicListModel> _posts;
};

struct FirstPaint final : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Builds the list over the records, shows it and waits for its first frame; the list and its
// adapter go afterwards (outside the measured time).
double showList(QList<DynamicListModel> posts, const QElapsedTimer& since) {
    FeedAdapter adapter(std::move(posts));
    auto* view = new kavri::VirtualListView;
    kavri::setUpFeedList(view);
    view->setAdapter(&adapter);
    // The first paint of anything in the window: the rows paint themselves.
    FirstPaint probe;
    qApp->installEventFilter(&probe);
    view->resize(420, 900);
    view->show();
    while (!probe.painted)
        QCoreApplication::processEvents();
    const double ms = since.nsecsElapsed() / 1e6;
    qApp->removeEventFilter(&probe);
    view->setAdapter(nullptr);
    delete view;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

struct Service : kavri::bench::SignedInService {
    QByteArray pageBody; // the service's answer to the page request, as it came
    QList<DynamicListModel> page;

    Service() : SignedInService(true) {
        auto answer = kavri::testing::await(kavri::ApiService::instance().getDynamicList(pageOfTwenty()));
        if (answer)
            page = answer->list.value_or(QList<DynamicListModel>());
        // The same request once more by hand, to keep the raw answer for the conversion alone.
        pageBody = answerBody(QStringLiteral("GETCOMMUNITYSA"));
    }
};

Service& service() {
    static Service s;
    return s;
}

void BM_FeedOpenFromTheServiceToFirstPaint(benchmark::State& state) {
    Service& s = service();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto answer = kavri::testing::await(kavri::ApiService::instance().getDynamicList(pageOfTwenty()));
        const double ms = showList(
            answer ? answer->list.value_or(QList<DynamicListModel>()) : QList<DynamicListModel>(), t);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["posts"] = double(s.page.size());
}

void BM_FeedPageConversion(benchmark::State& state) {
    Service& s = service();
    const kavri::HttpAnswer answer{200, s.pageBody};
    std::size_t posts = 0;
    for (auto _ : state) {
        auto page = kavri::RequestClient::handleResponse<kavri::PagingData<DynamicListModel>>(answer, {});
        posts = page && page->list ? page->list->size() : 0;
        benchmark::DoNotOptimize(page);
    }
    state.counters["posts"] = double(posts);
    state.counters["bytes"] = double(s.pageBody.size());
}

void BM_FeedCardsBuildAndFirstPaint(benchmark::State& state) {
    Service& s = service();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        state.SetIterationTime(showList(s.page, t) / 1000.0);
    }
}

// One frame: the move by a wheel step, then the paint of what changed (the window's pending
// update, as the event loop would send it). Answers when the move ended, from the start.
[[gnu::noinline]] qint64 scrollFrame(kavri::VirtualListView& view, double step) {
    QElapsedTimer t;
    t.start();
    view.scrollToOffset(view.scrollOffset() + step);
    const qint64 moved = t.nsecsElapsed();
    QCoreApplication::sendPostedEvents(view.window(), QEvent::UpdateRequest);
    return moved;
}

// Scrolling a feed of 200 loaded posts as a 60 Hz wheel scroll: each frame moves the list by
// one step and paints what changed, as the window's pending update does in the event loop.
// Between frames the event loop gets what is left of the 16.7 ms frame period and runs whatever
// is pending then (pictures that arrived, queued work, rows built ahead); that time is not part
// of a frame, but its longest single turn is reported (idle_worst_ms), since a turn that long
// delays the frame after it.
// After each frame, in its idle time, a fixed piece of arithmetic of about 1 ms is timed too
// (machine_probe.h): its runs that took 3 ms or more beyond their median are stalls of the
// machine, not of our code, and a frame of 4 ms or more in a run with as many such stalls may be
// one of them.
void BM_FeedScrollFrameOf200(benchmark::State& state) {
    auto& app = *static_cast<TimedApplication*>(qApp);
    Service& s = service();
    QList<DynamicListModel> posts;
    for (int i = 0; posts.size() < 200; ++i) {
        DynamicListModel p = s.page[i % s.page.size()];
        p.id = QString::number(900000 + i);
        posts << p;
    }
    FeedAdapter adapter(posts);
    kavri::VirtualListView view;
    kavri::setUpFeedList(&view);
    view.setAdapter(&adapter);
    view.resize(420, 900);
    view.show();
    QCoreApplication::processEvents();
    PaintLog log;
    std::vector<FrameCost> frames;
    if (breakdown) {
        adapter.log = &log;
        for (QWidget* w : view.viewport()->findChildren<kavri::DynamicCard*>())
            w->installEventFilter(&log);
    }
    constexpr qint64 framePeriodNs = 16'666'667;
    double worst = 0;
    double worstCpu = 0;
    double idleWorst = 0;
    QByteArray idleWorstWhat;
    const int builtAtStart = view.createdRowCount();
    int builtAhead = 0;
    double step = 60;
    int frameCount = 0;
    int worstFrame = -1;
    int slowFrames = 0;                                // of 4 ms or more
    int firstPassEnd = -1;                             // the last frame of the first pass down
    std::vector<std::pair<double, double>> frameTimes; // wall and processor time of each frame
    kavri::bench::MachineProbe probe;
    for (auto _ : state) {
        adapter.cost = {};
        log.entries.clear();
        // Read outside the timed region, and only for --breakdown: it opens a file.
        const kavri::bench::ThreadSched p0 =
            breakdown ? kavri::bench::threadSchedNow() : kavri::bench::ThreadSched{};
        QElapsedTimer t;
        t.start();
        const qint64 cpu0 = kavri::bench::threadCpuNs();
        if (view.atEnd() && step > 0) {
            step = -60;
            if (firstPassEnd < 0)
                firstPassEnd = frameCount - 1;
        } else if (view.scrollOffset() <= 0 && step < 0)
            step = 60;
        const qint64 moved = scrollFrame(view, step);
        ++frameCount;
        const double ms = t.nsecsElapsed() / 1e6;
        const double cpuMs = (kavri::bench::threadCpuNs() - cpu0) / 1e6;
        const kavri::bench::ThreadSched p1 =
            breakdown ? kavri::bench::threadSchedNow() : kavri::bench::ThreadSched{};
        if (ms > worst)
            worstFrame = frameCount - 1;
        if (ms >= 4.0)
            ++slowFrames;
        worst = std::max(worst, ms);
        worstCpu = std::max(worstCpu, cpuMs);
        state.SetIterationTime(ms / 1000.0);
        frameTimes.emplace_back(ms, cpuMs);
        if (breakdown) {
            FrameCost c = adapter.cost;
            c.total = ms;
            c.cpu = cpuMs;
            c.d = p1 - p0;
            c.move = moved / 1e6;
            c.paint = ms - c.move;
            const qint64 end = log.clock.nsecsElapsed();
            for (std::size_t i = 0; i < log.entries.size(); ++i) {
                const auto& e = log.entries[i];
                const double each = ((i + 1 < log.entries.size() ? log.entries[i + 1].at : end) - e.at) / 1e6;
                c.cards << each;
                c.names << log.shows.value(e.card);
                const auto it = log.freshlyBound.find(e.card);
                if (it == log.freshlyBound.end())
                    continue;
                c.firstPaint += each;
                c.firstPaints << it.value();
                log.freshlyBound.erase(it);
            }
            c.index = int(frames.size());
            frames.push_back(c);
        }
        probe.run();
        // The rest of the frame period: the event loop sleeps or handles what comes.
        bool due = false;
        QTimer::singleShot(std::max<qint64>(0, (framePeriodNs - t.nsecsElapsed()) / 1'000'000),
                           Qt::PreciseTimer, [&due] { due = true; });
        app.longestMs = 0;
        const int builtBefore = view.createdRowCount();
        while (!due)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (app.longestMs > idleWorst) {
            idleWorst = app.longestMs;
            idleWorstWhat = app.longestWhat;
        }
        builtAhead += view.createdRowCount() - builtBefore;
    }
    if (breakdown) {
        std::sort(frames.begin(), frames.end(),
                  [](const FrameCost& a, const FrameCost& b) { return a.total > b.total; });
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const FrameCost& c = frames[i];
            if (i >= 12 && c.built == 0)
                continue;
            QStringList each;
            for (int k = 0; k < c.cards.size(); ++k)
                each << QString::number(c.cards[k], 'f', 2) + u'[' + c.names[k] + u']';
            std::printf("frame #%d %.2f ms (processor %.2f): move %.2f (build %d rows %.2f, bind %d %.2f, "
                        "measure and layout %.2f), "
                        "paint %.2f (first paints %.2f of %s)\n  cards painted: %s\n",
                        c.index, c.total, c.cpu, c.move, c.built, c.create, c.bound, c.bind,
                        c.move - c.create - c.bind, c.paint, c.firstPaint,
                        qPrintable(c.firstPaints.join(QStringLiteral(", "))), qPrintable(each.join(u' ')));
            std::printf(
                "  sched: on processor %.2f ms, run delay %.2f ms, slices %lld, page faults %ld minor %ld "
                "major, switches %ld voluntary %ld involuntary\n",
                c.d.processorNs / 1e6, c.d.runDelayNs / 1e6, c.d.slices, c.d.minorFaults, c.d.majorFaults,
                c.d.voluntary, c.d.involuntary);
        }
    }
    // The frame targets count the UI thread's own time: its processor time per frame.
    const auto median = [&frameTimes](auto pick) {
        std::vector<double> v;
        for (const auto& f : frameTimes)
            v.push_back(pick(f));
        if (v.empty())
            return 0.0;
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["median_ms"] = median([](const auto& f) { return f.first; });
    state.counters["median_cpu_ms"] = median([](const auto& f) { return f.second; });
    int overBudgetCpu = 0;
    for (const auto& f : frameTimes)
        overBudgetCpu += f.second > 16.0;
    state.counters["frames_cpu_over_16ms"] = overBudgetCpu;
    state.counters["worst_ms"] = worst;
    state.counters["worst_cpu_ms"] = worstCpu;
    state.counters["worst_frame"] = worstFrame; // its place in the run
    state.counters["frames_4ms_or_more"] = slowFrames;
    state.counters["idle_worst_ms"] = idleWorst;
    state.counters["probe_worst_stall_ms"] = probe.worstStallMs();
    state.counters["probe_stalls_3ms_or_more"] = probe.stallsOf(3.0);
    state.counters["rows_built"] = view.createdRowCount();
    state.counters["rows_built_ahead"] = builtAhead;
    state.counters["longest_row_build_ms"] = adapter.longestBuild;
    if (framesTo) {
        if (FILE* f = std::fopen(framesTo, "w")) {
            for (const auto& [ms, cpuMs] : frameTimes)
                std::fprintf(f, "%.4f %.4f\n", ms, cpuMs);
            std::fclose(f);
        }
    }
    if (breakdown)
        std::printf(
            "%d frames, the first pass down ended with frame #%d; longest idle turn %.2f ms (%s); rows "
            "built before the first frame %d, in frames %d, ahead on idle turns %d; longest build %.2f ms\n",
            frameCount, firstPassEnd, idleWorst, idleWorstWhat.constData(), builtAtStart,
            view.createdRowCount() - builtAtStart - builtAhead, builtAhead, adapter.longestBuild);
    view.setAdapter(nullptr);
}

#ifdef __linux__
double residentMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
double heapBytes() {
    return double(mallinfo2().uordblks);
}
// What the allocator has handed out, the large blocks it maps apart included.
double heapAndMappedBytes() {
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd);
}
#else
double residentMiB() {
    return 0;
}
double heapBytes() {
    return 0;
}
double heapAndMappedBytes() {
    return 0;
}
#endif

// What the feed costs in memory: the heap a loaded post's record holds (every seeded post, page
// by page, as the feed loads them), and the process's resident size with the feed's first page
// shown and painted, and after scrolling through every seeded post with its pictures. Linux only
// (elsewhere the figures read 0).
void BM_FeedMemory(benchmark::State& state) {
    Service& s = service();
    for (auto _ : state) {
        QList<DynamicListModel> posts;
        const double heap0 = heapBytes();
        for (int page = 1;; ++page) {
            kavri::PagingParams params = pageOfTwenty();
            params.page = page;
            auto answer = kavri::testing::await(kavri::ApiService::instance().getDynamicList(params));
            const QList<DynamicListModel> got =
                answer ? answer->list.value_or(QList<DynamicListModel>()) : QList<DynamicListModel>();
            posts << got;
            if (got.size() < 20 || page >= 50)
                break;
        }
        const double perPost = posts.isEmpty() ? 0 : (heapBytes() - heap0) / double(posts.size());

        FeedAdapter first(s.page);
        kavri::VirtualListView view;
        kavri::setUpFeedList(&view);
        view.setAdapter(&first);
        view.resize(420, 900);
        view.show();
        kavri::bench::waitUntil([&] { return view.boundRowCount() > 0; }, 20000);
        kavri::bench::waitFor(500); // the first screen's pictures
        const double shownMiB = residentMiB();

        FeedAdapter all(posts);
        view.setAdapter(&all);
        kavri::bench::settle();
        while (!view.atEnd()) {
            view.scrollToOffset(view.scrollOffset() + 300);
            QCoreApplication::sendPostedEvents(view.window(), QEvent::UpdateRequest);
            kavri::bench::waitFor(1000.0 / 60);
        }
        kavri::bench::waitFor(500);
        state.counters["posts"] = double(posts.size());
        state.counters["bytes_per_post"] = perPost;
        state.counters["resident_feed_shown_MiB"] = shownMiB;
        state.counters["resident_after_every_post_MiB"] = residentMiB();
        view.setAdapter(nullptr);
    }
}

// The list of the feed the window shows: of the feeds' lists, the one on screen.
kavri::VirtualListView* shownFeed(QWidget* window) {
    for (QWidget* feed : window->findChildren<QWidget*>(QStringLiteral("feedList")))
        if (feed->isVisible())
            if (auto* list = feed->findChild<kavri::VirtualListView*>())
                return list;
    return nullptr;
}

// Down the list at 60 Hz, a fast wheel's step a frame, to its end; the list loads its next pages
// as it nears the end, as it does for the user. Done when the end stays the end for half a
// second, that is when no page came any more.
void scrollToTheEnd(kavri::VirtualListView* list) {
    for (int quiet = 0; quiet < 30;) {
        const bool end = list->atEnd();
        if (!end)
            list->scrollToOffset(list->scrollOffset() + 300);
        QCoreApplication::sendPostedEvents(list->window(), QEvent::UpdateRequest);
        kavri::bench::waitFor(1000.0 / 60);
        quiet = end && list->atEnd() ? quiet + 1 : 0;
    }
}

// The program's own feed in its signed-in window, as the user scrolls it: the resident size of the
// process with the first screen shown, after scrolling down through every seeded post with its
// pictures, and after each of three more passes back up to the top and down again. What the
// pictures take past the first screen must stay bounded, and a pass over pictures seen before
// adds nothing. Linux only (elsewhere the figures read 0). Measured in a process of its own,
// which this program starts again for it (feedMemoryTo): what other benchmarks of one process
// left in its heaps and code pages moved these figures by ten megabytes.
using Figures = std::vector<std::pair<std::string, double>>;

std::optional<Figures> measureFeedMemoryInTheShell(QString* why) {
    service();
    Figures out;
    // The program's window: its navigator at the home route, which makes the shell with the
    // home's controllers. As the program's start does.
    kavri::native::returnLargeBlocksToTheSystem();
    kavri::registerDesktopPages();
    auto window = std::make_unique<QWidget>();
    auto* navigator = new kavri::Navigator(kavri::getRoutes(), window.get());
    kavri::di().putRef<kavri::Navigation>(navigator, {}, true);
    auto* box = new QVBoxLayout(window.get());
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(navigator->view());
    window->resize(1280, 860);
    window->show();
    navigator->toNamed(QStringLiteral("/home"));
    kavri::VirtualListView* list = nullptr;
    if (!kavri::bench::waitUntil(
            [&] { return (list = shownFeed(window.get())) && list->boundRowCount() > 0; }, 20000)) {
        *why = QStringLiteral("the window showed no feed");
        return std::nullopt;
    }
    kavri::bench::waitFor(800); // the first screen's pictures
    const double first = residentMiB();
    out.emplace_back("heap_in_use_first_screen_MiB", heapAndMappedBytes() / 1048576.0);
    scrollToTheEnd(list);
    kavri::bench::waitFor(500);
    const double feed = residentMiB();
    out.emplace_back("posts", list->itemCount());
    out.emplace_back("resident_first_screen_MiB", first);
    out.emplace_back("resident_after_the_feed_MiB", feed);
    out.emplace_back("growth_past_first_screen_MiB", feed - first);
    double last = feed;
    for (int pass = 1; pass <= 3; ++pass) {
        while (list->scrollOffset() > 0) {
            list->scrollToOffset(std::max(0.0, list->scrollOffset() - 300));
            QCoreApplication::sendPostedEvents(list->window(), QEvent::UpdateRequest);
            kavri::bench::waitFor(1000.0 / 60);
        }
        scrollToTheEnd(list);
        kavri::bench::waitFor(500);
        const double now = residentMiB();
        const std::string n = std::to_string(pass);
        out.emplace_back("resident_after_pass_" + n + "_MiB", now);
        out.emplace_back("growth_of_pass_" + n + "_MiB", now - last);
        last = now;
    }
    out.emplace_back("pictures_kept_MiB", double(kavri::imageMemoryCache().bytes()) / 1048576.0);
    out.emplace_back("heap_in_use_MiB", heapAndMappedBytes() / 1048576.0);
#ifdef __linux__
    malloc_trim(0);
    out.emplace_back("resident_trimmed_MiB", residentMiB());
#endif
    window.reset();
    kavri::di().remove<kavri::Navigation>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return out;
}

// Where the process started for the measurement writes its figures, a "name value" line each
// (or "error why"); set in that process only.
const char* const kFeedMemoryTo = "KAVRI_BENCH_FEED_MEMORY_TO";

void BM_FeedMemoryInTheShell(benchmark::State& state) {
    for (auto _ : state) {
        const QTemporaryDir dir;
        const QString to = dir.filePath(QStringLiteral("figures.txt"));
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kFeedMemoryTo), to);
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("bench_desktop_feed")});
        if (!child.waitForFinished(600000) || child.exitCode() != 0)
            return state.SkipWithError("the measuring process failed");
        QFile file(to);
        if (!file.open(QIODevice::ReadOnly))
            return state.SkipWithError("the measuring process wrote no figures");
        for (const QByteArray& line : file.readAll().split('\n')) {
            const int space = line.indexOf(' ');
            if (space <= 0)
                continue;
            if (line.startsWith("error ")) {
                static std::string why; // the message is read after this returns
                why = line.mid(space + 1).toStdString();
                return state.SkipWithError(why.c_str());
            }
            state.counters[line.left(space).toStdString()] = line.mid(space + 1).toDouble();
        }
    }
}

// The measuring process's whole run.
int feedMemoryInThisProcess(const QString& to) {
    QString why;
    const std::optional<Figures> figures = measureFeedMemoryInTheShell(&why);
    QFile file(to);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    if (!figures)
        file.write("error " + why.toUtf8() + '\n');
    else
        for (const auto& [name, value] : *figures)
            file.write(QByteArray::fromStdString(name) + ' ' + QByteArray::number(value, 'f', 3) + '\n');
    return 0;
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_feed) {
    TimedApplication app(argc, argv);
    if (const QString to = qEnvironmentVariable(kFeedMemoryTo); !to.isEmpty())
        return feedMemoryInThisProcess(to);
    for (int i = 1; i < argc;) {
        const bool isBreakdown = std::strcmp(argv[i], "--breakdown") == 0;
        const bool isFrames = std::strncmp(argv[i], "--frames-to=", 12) == 0;
        if (!isBreakdown && !isFrames) {
            ++i;
            continue;
        }
        if (isBreakdown)
            breakdown = true;
        else
            framesTo = argv[i] + 12;
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
    }
    benchmark::RegisterBenchmark("BM_FeedOpenFromTheServiceToFirstPaint",
                                 BM_FeedOpenFromTheServiceToFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FeedPageConversion", BM_FeedPageConversion)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FeedCardsBuildAndFirstPaint", BM_FeedCardsBuildAndFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FeedMemory", BM_FeedMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FeedMemoryInTheShell", BM_FeedMemoryInTheShell)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FeedScrollFrameOf200", BM_FeedScrollFrameOf200)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_feed
