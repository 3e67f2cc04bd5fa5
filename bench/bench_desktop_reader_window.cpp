// Opening a detail in a reader window from the click a user makes in the main window, to the first
// painted frame of that window, against the same click starting the bare window (bare_window.cpp,
// the start-up benchmark's yardstick). The main window is the program's own (startMainWindow),
// signed in as the local service's demo account with the service answering, and fills a full-HD
// screen, as a window does that has no room left to grow a reader column beside it: the click on
// a goods tile in 集市, a post in the home feed, the store in 我的 or the factory's entry in 集市
// then opens the item in a reader window (this program started again with the launch text), which
// reports its first frame's monotonic time, processor time and peak memory
// (KAVRI_FIRST_FRAME_REPORT) and ends there (KAVRI_EXIT_ON_FIRST_FRAME). Main window and reader
// share their home, as they do in the program. The main window keeps a spare reader process, as
// the program's does once idle, and each click comes when the spare is ready (as a user's click
// a moment after the last window); KAVRI_BENCH_NO_SPARE=1 starts every reader at the click
// instead. Reader and bare window take turns, so a drift of
// the machine reaches both; each pair gives a ratio, and the medians are reported:
//   - click_to_frame_ms (and its worst): from the click to the reader window's first painted frame;
//   - bare_click_to_frame_ms: the same click starting the bare window;
//   - ratio: the two, pair by pair;
//   - main_turn_ms: the main window's longest turn from the click to the reader's frame (the
//     click's handling, which starts the reader process, and what it paints);
//   - painted_share: how much of the main window repainted from the click to the reader's frame
//     (1 is the whole window);
//   - frame_cpu_ms, frame_MiB: the reader process's processor time and peak memory at its frame;
//   - spare_MiB, spare_pss_MiB: what the waiting spare reader holds just before the click, its
//     resident size and its proportional share (Linux).
// With spares, the bare window is started ahead as a spare too (bare_window.cpp), so its click
// pays only what a spare leaves for the click: the floor does the same work.
// Offscreen, the screen is made full HD by the platform's configuration file. Pin to two cores by
// hand for figures (taskset -c 0,1), in a Release build; KAVRI_BENCH_ROUNDS sets the pairs (2).
// BM_ReaderWindowFirstSeconds follows the same clicks past the reader's first frame, through its
// first 3 s, in a fresh home and in the warm one (its rounds: KAVRI_BENCH_ROUNDS, else one):
//   - longest_turn_ms (and its worst), longest_turn_cpu_ms: the reader's longest UI turn after its
//     first frame, and the UI thread's own time in it;
//   - turns_over_16ms: how many of its turns took more than 16 ms;
//   - before_frame_longest_ms: its longest turn that began before the frame (the opening itself).
// KAVRI_BENCH_TURNS=1 prints each round's longest turn, =all every turn of 8 ms or more.
#include "bench_program.h"
#include "bench_wait.h"
#include "kavri_app/component/widgets/commerce/goods_card.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/platform/window_ops.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/app_scroll_behavior.h"
#include "kavri_app/framework/ui/keyboard_use.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/guarded_application.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "program_window.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "ui_turn_watch.h"

#include <QApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench_desktop_reader_window {

namespace {

using kavri::DesktopSection;
using kavri::ReaderWindow;

QString besideUs(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

using kavri::bench::ProgramHome;
using MainWindow = kavri::bench::ProgramWindow;

kavri::testing::LocalService& service() {
    static kavri::testing::LocalService s;
    return s;
}

// The main window in its home, filling the screen; the readers it starts take this process's
// environment, and end at their first frame, which they report.
bool startSignedIn(MainWindow& main, const ProgramHome& home) {
    service().exportAddresses();
    home.enter();
    qputenv("KAVRI_EXIT_ON_FIRST_FRAME", "1");
    qputenv("KAVRI_FIRST_FRAME_REPORT", home.report().toLocal8Bit());
    return main.start(home);
}

// What the user clicks for one item: its section, then the point of the widget found there.
struct Target {
    QWidget* widget = nullptr;
    QPoint at;
};
using Finder = std::function<Target(const MainWindow&)>;

// How much of the main window its paints cover, as the union of the painted rectangles.
class PaintedArea final : public QObject {
public:
    explicit PaintedArea(QWidget* window) : _window(window) { qApp->installEventFilter(this); }
    ~PaintedArea() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->window() == _window) {
                const QRect r = static_cast<QPaintEvent*>(event)->rect();
                _painted += QRect(w->mapTo(_window, r.topLeft()), r.size());
            }
        }
        return false;
    }
    double share() const {
        const double whole = double(_window->width()) * _window->height();
        double area = 0;
        for (const QRect& r : _painted)
            area += double(r.width()) * r.height();
        return whole > 0 ? area / whole : 0;
    }

private:
    QWidget* _window;
    QRegion _painted;
};

// What a waiting spare holds (Linux; elsewhere 0): its resident size, and its proportional share
// of it (the pages it shares with the main window, the libraries' code above all, counted once
// between the processes that map them).
struct SpareMemory {
    double residentMiB = 0, proportionalMiB = 0;
};

SpareMemory spareMemory(qint64 pid) {
    SpareMemory out;
    if (pid <= 0)
        return out;
    const auto field = [](const QString& path, const QByteArray& name) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return 0.0;
        for (const QByteArray& line : file.readAll().split('\n'))
            if (line.startsWith(name))
                return line.mid(name.size()).trimmed().split(' ').first().toDouble() / 1024.0;
        return 0.0;
    };
    const QString proc = QStringLiteral("/proc/%1/").arg(pid);
    out.residentMiB = field(proc + QStringLiteral("status"), "VmRSS:");
    out.proportionalMiB = field(proc + QStringLiteral("smaps_rollup"), "Pss:");
    return out;
}

struct Opened {
    bool ok = false;
    const char* why = "";
    double clickToFrameMs = 0, clickTurnMs = 0, paintedShare = 0, cpuMs = 0, peakMiB = 0;
    SpareMemory spare;
};

// The report's three fields, once the started window has written them.
QList<QByteArray> reportFields(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    return fields.size() == 3 ? fields : QList<QByteArray>{};
}

bool spares() {
    return !qEnvironmentVariableIsSet("KAVRI_BENCH_NO_SPARE");
}

// The item found anew for each click: a page may have built its widgets again since.
Opened clickOpen(const ProgramHome& home, const MainWindow& main, const QString& program,
                 const Finder& find) {
    QFile::remove(home.report());
    ReaderWindow::setProgram(program);
    Opened out;
    // The bare window's click finds a spare of its own waiting, as the reader's does: the floor
    // does the same work from the click on.
    if (spares())
        ReaderWindow::keepSpare(program);
    if (spares() && !kavri::bench::waitUntil([] { return ReaderWindow::spareReady(); }, 20000)) {
        out.why = "no spare reader became ready";
        return out;
    }
    kavri::bench::waitFor(100);
    kavri::bench::settle();
    if (spares())
        out.spare = spareMemory(ReaderWindow::spareProcessId());
    Target t;
    if (!kavri::bench::waitUntil([&] { return (t = find(main)).widget != nullptr; }, 10000)) {
        out.why = "the item to click is not shown";
        return out;
    }
    PaintedArea painted(main.app);
    UiTurnWatch watch;
    watch.restart();
    const qint64 clicked = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
    QTest::mouseClick(t.widget, Qt::LeftButton, {}, t.at);
    QList<QByteArray> fields;
    if (!kavri::bench::waitUntil([&] { return !(fields = reportFields(home.report())).isEmpty(); }, 30000)) {
        out.why = ReaderWindow::running() ? "the window did not report its first frame" : "no window opened";
        return out;
    }
    out.clickTurnMs = watch.longestMs;
    out.paintedShare = painted.share();
    // The window ends at its frame; the next opening starts from none.
    if (!kavri::bench::waitUntil([] { return ReaderWindow::running() == 0; }, 30000)) {
        out.why = "the window did not end at its first frame";
        return out;
    }
    out.clickToFrameMs = (fields[0].toLongLong() - clicked) / 1e6;
    out.cpuMs = fields[1].toDouble();
    out.peakMiB = fields[2].toDouble() / 1024.0;
    out.ok = out.clickToFrameMs > 0;
    return out;
}

ProgramHome& home() {
    static ProgramHome h;
    return h;
}

// Started once, at the first benchmark, and kept to the end of the process.
MainWindow* mainWindow() {
    static MainWindow* main = [] {
        auto* m = new MainWindow;
        if (!startSignedIn(*m, home())) {
            delete m;
            return static_cast<MainWindow*>(nullptr);
        }
        return m;
    }();
    return main;
}

void BM_ReaderWindowFromTheClick(benchmark::State& state, DesktopSection section, Finder find) {
    const QString program = besideUs("kavri");
    const QString bare = besideUs("kavri_bare_window");
    if (!QFile::exists(program) || !QFile::exists(bare))
        return state.SkipWithError("the program or the bare window is not built beside the benchmarks");
    if (!service().isRunning())
        return state.SkipWithError("no local service");
    MainWindow* main = mainWindow();
    if (!main)
        return state.SkipWithError("the main window did not start signed in");
    if (spares())
        ReaderWindow::keepSpare(program);
    main->choose(section);
    if (!kavri::bench::waitUntil([&] { return find(*main).widget != nullptr; }, 20000))
        return state.SkipWithError("the item to click is not shown");
    kavri::bench::waitFor(500); // its pictures
    // Not counted: the disk cache and the font cache filled, the service's answers drawn once.
    clickOpen(home(), *main, program, find);
    clickOpen(home(), *main, bare, find);
    std::vector<double> reader, yardstick, ratio, turn, painted, cpu, memory, spareRss, sparePss;
    for (auto _ : state) {
        const Opened a = clickOpen(home(), *main, program, find);
        const Opened b = clickOpen(home(), *main, bare, find);
        if (!a.ok || !b.ok)
            return state.SkipWithError(a.ok ? b.why : a.why);
        state.SetIterationTime(a.clickToFrameMs / 1000.0);
        reader.push_back(a.clickToFrameMs);
        yardstick.push_back(b.clickToFrameMs);
        ratio.push_back(a.clickToFrameMs / b.clickToFrameMs);
        turn.push_back(a.clickTurnMs);
        painted.push_back(a.paintedShare);
        cpu.push_back(a.cpuMs);
        memory.push_back(a.peakMiB);
        spareRss.push_back(a.spare.residentMiB);
        sparePss.push_back(a.spare.proportionalMiB);
    }
    using kavri::bench::medianOf;
    state.counters["click_to_frame_ms"] = medianOf(reader);
    state.counters["click_to_frame_worst_ms"] = *std::max_element(reader.begin(), reader.end());
    state.counters["bare_click_to_frame_ms"] = medianOf(yardstick);
    state.counters["ratio"] = medianOf(ratio);
    state.counters["main_turn_ms"] = medianOf(turn);
    state.counters["painted_share"] = *std::max_element(painted.begin(), painted.end());
    state.counters["frame_cpu_ms"] = medianOf(cpu);
    state.counters["frame_MiB"] = medianOf(memory);
    state.counters["spare_MiB"] = medianOf(spareRss);
    state.counters["spare_pss_MiB"] = medianOf(sparePss);
}

// A reader window's first seconds, from the same click: the reader goes on past its first frame
// as the user's does and reports every turn of its UI thread of 8 ms or more until its frame is
// 3 s old (KAVRI_TURN_REPORT, platform/turn_report.h). In a fresh home (HOME and XDG_CACHE_HOME a
// folder of their own, so the media framework has no registry and the pictures no cache) or in
// the warm one the main window shares.
struct FirstSeconds {
    bool ok = false;
    const char* why = "";
    double clickToFrameMs = 0;
    double longestAfterMs = 0, longestAfterCpuMs = 0, longestBeforeMs = 0;
    int over16 = 0;
    QByteArray worst;  // the longest turn after the frame, as the report gives it
    QByteArray report; // the whole report
};

// Sets the variables for its lifetime and puts back what they were.
class EnvironmentChange {
public:
    void set(const char* key, const QByteArray& value) {
        keep(key);
        qputenv(key, value);
    }
    void unset(const char* key) {
        keep(key);
        qunsetenv(key);
    }
    ~EnvironmentChange() {
        for (auto it = _was.rbegin(); it != _was.rend(); ++it) {
            if (it->second)
                qputenv(it->first, *it->second);
            else
                qunsetenv(it->first);
        }
    }

private:
    void keep(const char* key) {
        _was.emplace_back(key, qEnvironmentVariableIsSet(key) ? std::optional<QByteArray>(qgetenv(key))
                                                              : std::nullopt);
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> _was;
};

FirstSeconds watchFirstSeconds(const ProgramHome& home, const MainWindow& main, const QString& program,
                               const Finder& find, bool freshHome) {
    FirstSeconds out;
    const QString turns = home.path() + QStringLiteral("/turns.txt");
    QFile::remove(turns);
    QFile::remove(home.report());
    QTemporaryDir fresh(QDir::tempPath() + QStringLiteral("/kavri-fresh-home-XXXXXX"));
    {
        // The spare takes the environment when it starts: it is started anew inside it.
        EnvironmentChange env;
        env.unset("KAVRI_EXIT_ON_FIRST_FRAME");
        env.set("KAVRI_TURN_REPORT", turns.toLocal8Bit());
        if (freshHome) {
            QDir().mkpath(fresh.path() + QStringLiteral("/cache"));
            env.set("HOME", fresh.path().toLocal8Bit());
            env.set("XDG_CACHE_HOME", (fresh.path() + QStringLiteral("/cache")).toLocal8Bit());
        }
        ReaderWindow::setProgram(program);
        if (spares()) {
            ReaderWindow::dropSpare();
            ReaderWindow::keepSpare(program);
            if (!kavri::bench::waitUntil([] { return ReaderWindow::spareReady(); }, 20000)) {
                out.why = "no spare reader became ready";
                return out;
            }
        }
        // KAVRI_BENCH_CLICK_AFTER_MS: a longer rest before the click, for a profiler to attach.
        bool rested = false;
        const int rest = qEnvironmentVariableIntValue("KAVRI_BENCH_CLICK_AFTER_MS", &rested);
        kavri::bench::waitFor(rested && rest > 0 ? rest : 100);
        kavri::bench::settle();
        Target t;
        if (!kavri::bench::waitUntil([&] { return (t = find(main)).widget != nullptr; }, 10000)) {
            out.why = "the item to click is not shown";
            return out;
        }
        const qint64 clicked = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
        QTest::mouseClick(t.widget, Qt::LeftButton, {}, t.at);
        if (!kavri::bench::waitUntil([&] { return QFile::exists(turns) && ReaderWindow::running() == 0; },
                                     40000)) {
            out.why = "the window did not report its first seconds";
            return out;
        }
        const QList<QByteArray> frame = reportFields(home.report());
        if (frame.isEmpty()) {
            out.why = "the window did not report its first frame";
            return out;
        }
        out.clickToFrameMs = (frame[0].toLongLong() - clicked) / 1e6;
        // Before the spare the next round starts, which takes the environment put back.
        if (spares())
            ReaderWindow::dropSpare();
    }
    QFile file(turns);
    if (!file.open(QIODevice::ReadOnly)) {
        out.why = "no turn report";
        return out;
    }
    out.report = file.readAll();
    for (const QByteArray& line : out.report.split('\n')) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() < 7 || f[0] != "turn")
            continue;
        const double from = f[1].toDouble(), wall = f[2].toDouble(), cpu = f[3].toDouble();
        if (from < 0) {
            out.longestBeforeMs = std::max(out.longestBeforeMs, wall);
            continue;
        }
        out.over16 += wall > 16.0;
        if (wall > out.longestAfterMs) {
            out.longestAfterMs = wall;
            out.longestAfterCpuMs = cpu;
            out.worst = line;
        }
    }
    out.ok = out.clickToFrameMs > 0;
    return out;
}

void BM_ReaderWindowFirstSeconds(benchmark::State& state, const std::string& name, DesktopSection section,
                                 Finder find, bool freshHome) {
    const QString program = besideUs("kavri");
    if (!QFile::exists(program))
        return state.SkipWithError("the program is not built beside the benchmarks");
    if (!service().isRunning())
        return state.SkipWithError("no local service");
    MainWindow* main = mainWindow();
    if (!main)
        return state.SkipWithError("the main window did not start signed in");
    main->choose(section);
    if (!kavri::bench::waitUntil([&] { return find(*main).widget != nullptr; }, 20000))
        return state.SkipWithError("the item to click is not shown");
    kavri::bench::waitFor(500); // its pictures
    // Not counted in the warm home: the first reader there fills its caches.
    if (!freshHome)
        watchFirstSeconds(home(), *main, program, find, false);
    std::vector<double> longest, longestCpu, before, frame, over;
    for (auto _ : state) {
        const FirstSeconds r = watchFirstSeconds(home(), *main, program, find, freshHome);
        if (!r.ok)
            return state.SkipWithError(r.why);
        state.SetIterationTime(r.longestAfterMs / 1000.0);
        longest.push_back(r.longestAfterMs);
        longestCpu.push_back(r.longestAfterCpuMs);
        before.push_back(r.longestBeforeMs);
        frame.push_back(r.clickToFrameMs);
        over.push_back(r.over16);
        // KAVRI_BENCH_TURNS=1: each run's longest turn after the frame; =all: every turn reported.
        if (qgetenv("KAVRI_BENCH_TURNS") == "all")
            std::fprintf(stderr, "%s:\n%s", name.c_str(), r.report.constData());
        else if (qEnvironmentVariableIsSet("KAVRI_BENCH_TURNS"))
            std::fprintf(stderr, "%s: longest turn after the frame: %s\n", name.c_str(),
                         r.worst.isEmpty() ? "none of 8 ms" : r.worst.constData());
    }
    using kavri::bench::medianOf;
    state.counters["longest_turn_ms"] = medianOf(longest);
    state.counters["longest_turn_worst_ms"] = *std::max_element(longest.begin(), longest.end());
    state.counters["longest_turn_cpu_ms"] = medianOf(longestCpu);
    state.counters["turns_over_16ms"] = *std::max_element(over.begin(), over.end());
    state.counters["before_frame_longest_ms"] = medianOf(before);
    state.counters["click_to_frame_ms"] = medianOf(frame);
    // What follows starts its spares from the environment put back.
    if (spares())
        ReaderWindow::keepSpare(besideUs("kavri"));
}

// The middle of what shows of `w` (a tile low in the window shows its top).
Target shownMiddle(const MainWindow& main, QWidget* w) {
    return w ? Target{w, main.shownPart(w).center()} : Target{};
}

Target goodsTile(const MainWindow& main) {
    return shownMiddle(main, main.shown<kavri::GoodsCard>([](kavri::GoodsCard* c) {
        return c->target().startsWith(QLatin1String("/chowk/goods/detail"));
    }));
}

Target postInTheFeed(const MainWindow& main) {
    QPoint at;
    kavri::DynamicCard* card = main.shown<kavri::DynamicCard>([&](kavri::DynamicCard* c) {
        const auto target = kavri::DynamicCard::wholeCardTarget(c->record(), {}, {}, {});
        if (!target || !target->route.startsWith(QLatin1String("/dynamic/detail")))
            return false;
        const auto text = c->regionRect(QStringLiteral("text"));
        if (!text || !main.shownPart(c).contains(text->center()))
            return false;
        at = text->center();
        return true;
    });
    return card ? Target{card, at} : Target{};
}

Target named(const MainWindow& main, const char* name) {
    return shownMiddle(
        main, main.shown<QWidget>([name](QWidget* w) { return w->objectName() == QLatin1String(name); }));
}

} // namespace

} // namespace bench_desktop_reader_window

KAVRI_BENCH_PROGRAM(bench_desktop_reader_window) {
    using namespace bench_desktop_reader_window;
    const QTemporaryDir platformDir;
    kavri::bench::fullHdOffscreen(platformDir);
    kavri::GuardedApplication app(argc, argv);
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("KAVRI_BENCH_ROUNDS", &ok);
    const int rounds = ok && asked > 0 ? asked : 2;
    const struct {
        const char* name;
        DesktopSection section;
        Finder find;
    } items[] = {
        {"BM_ReaderWindowFromTheClick/goodsDetail", DesktopSection::market, goodsTile},
        {"BM_ReaderWindowFromTheClick/postDetail", DesktopSection::home, postInTheFeed},
        {"BM_ReaderWindowFromTheClick/dressMall", DesktopSection::mine,
         [](const MainWindow& m) { return named(m, "mineStore"); }},
        {"BM_ReaderWindowFromTheClick/factory", DesktopSection::market,
         [](const MainWindow& m) { return named(m, "factoryEntry"); }},
    };
    for (const auto& r : items)
        benchmark::RegisterBenchmark(r.name, BM_ReaderWindowFromTheClick, r.section, r.find)
            ->Iterations(rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    for (const auto& r : items) {
        const std::string item = std::string(r.name).substr(std::strlen("BM_ReaderWindowFromTheClick/"));
        for (const bool fresh : {true, false}) {
            const std::string name = "BM_ReaderWindowFirstSeconds/" + item + (fresh ? "/fresh" : "/warm");
            // Each round lasts the reader's 3 s: one unless more are asked for.
            benchmark::RegisterBenchmark(name.c_str(), BM_ReaderWindowFirstSeconds, name, r.section, r.find,
                                         fresh)
                ->Iterations(ok && asked > 0 ? asked : 1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    const int code = kavri::bench::runRegisteredBenchmarks(argc, argv);
    ReaderWindow::endAll();
    // As the program ends: the windows, pages before the controllers they reach, while every
    // library's statics are whole.
    kavri::LocalStorage::flushNow();
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : QApplication::topLevelWidgets())
        windows.append(w);
    for (const QPointer<QWidget>& w : std::as_const(windows))
        delete w.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    kavri::di().reset();
    return code;
}
