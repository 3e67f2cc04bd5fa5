// Each rail section clicked for the first time in the program's own main window, signed in as
// the demo account against the local service:
// - frame_ms: from the click to the end of the first frame painted after it (the section's page
//   built, laid out and painted);
// - longest_turn_ms: the longest the UI thread was away from its event loop from the click until
//   the section's answers have arrived (the page follows its controllers as they come in), and
//   longest_turn_cpu_ms its own processor time in its busiest turn;
// - filled_ms: from the click to the last paint of the window while the answers come in, the
//   section as the user sees it filled (the paint's start; a quarter of a second without one
//   ends the wait, and a page still painting after three seconds reads about 3,000).
// A user's first click of a section pays for what nothing before it used: its code read from
// disk, its fonts, its pictures decoded. So every round is a process of this benchmark of its
// own, which starts the main window as the program does, at the window size of the benchmark's
// name (the shell's own first size, a laptop's and a full-HD screen's), waits for the home's
// answers, clicks the section's rail button where it is drawn and tells what it measured. The
// rounds share one home, whose disk caches a first round not counted fills, as a returning
// user's are. A frame is 16.7 ms at 60 Hz. KAVRI_BENCH_ROUNDS sets the rounds (1); CTest's brief
// run clicks at the shell's own size only.
#include "bench_program.h"
#include "first_frame_probe.h"
#include "program_window.h"
#include "support/local_service_fixture.h"
#include "ui_turn_watch.h"

#include "kavri_app/main/guarded_application.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>

namespace bench_desktop_sections {

namespace {

using kavri::DesktopSection;

// In a round's process: the section and the window's size it clicks at.
constexpr const char* kRoundVariable = "KAVRI_SECTION_ROUND";
constexpr const char* kHomeVariable = "KAVRI_SECTION_HOME";

struct Round {
    bool ok = false;
    QString why;
    double frameMs = 0, turnMs = 0, turnCpuMs = 0, filledMs = 0;
};

// When the window was last painted, in ms on `clock`: the start of the paint's frame.
class LastPaint final : public QObject {
public:
    LastPaint(QWidget* window, const QElapsedTimer* clock) : _window(window), _clock(clock) {
        qApp->installEventFilter(this);
    }
    ~LastPaint() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* receiver, QEvent* e) override {
        if (e->type() == QEvent::Paint && receiver->isWidgetType() &&
            static_cast<QWidget*>(receiver)->window() == _window)
            ms = _clock->nsecsElapsed() / 1e6;
        return false;
    }
    double ms = 0;

private:
    QWidget* _window;
    const QElapsedTimer* _clock;
};

// How long a section is given to fill: a page still painting by then (an animation) reads about
// as much.
constexpr int kFillMs = 3000;

// One round, in this process: the main window started, the section clicked, what it cost told on
// the standard output as "[section] frame turn cpu filled".
int clickInThisProcess(DesktopSection section, QSize size) {
    const kavri::bench::ProgramHome home(qEnvironmentVariable(kHomeVariable));
    kavri::bench::ProgramWindow main;
    if (!main.start(home, QRect(QPoint(0, 0), size))) {
        std::printf("[section] error the main window did not start signed in\n");
        return 1;
    }
    QWidget* button = main.sectionButton(section);
    QWidget* window = main.app;
    kavri::bench::FirstFrameProbe probe(nullptr, [window](QObject* r) {
        return r->isWidgetType() && static_cast<QWidget*>(r)->window() == window;
    });
    UiTurnWatch watch;
    QElapsedTimer clock;
    kavri::bench::settle();
    watch.restart();
    clock.start();
    probe.arm(&clock);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    if (!probe.wait()) {
        std::printf("[section] error no frame was painted after the click\n");
        return 1;
    }
    const double frameMs = probe.framedNs / 1e6;
    // The section's answers arrive meanwhile (the local service answers in a few ms) and are
    // drawn: the last paint of the window marks the page as the user sees it filled.
    LastPaint last(window, &clock);
    kavri::bench::waitUntil([&] { return clock.nsecsElapsed() / 1e6 - std::max(frameMs, last.ms) > 250; },
                            kFillMs);
    // The busiest turn's place on the system's monotonic clock, to profile that turn alone
    // (perf record -k CLOCK_MONOTONIC).
    std::fprintf(stderr, "[section] busiest turn from %.3f to %.3f ms of the monotonic clock\n",
                 watch.longestCpuFromMs, watch.longestCpuToMs);
    std::printf("[section] %.3f %.3f %.3f %.3f\n", frameMs, std::max(watch.longestMs, frameMs),
                watch.longestCpuMs, std::max(frameMs, last.ms));
    std::fflush(stdout);
    return 0;
}

// One round in a process of its own.
Round clickInAProcess(const kavri::bench::ProgramHome& home, DesktopSection section, QSize size) {
    QProcess round;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRoundVariable),
               QStringLiteral("%1 %2 %3").arg(int(section)).arg(size.width()).arg(size.height()));
    env.insert(QString::fromLatin1(kHomeVariable), home.path());
    round.setProcessEnvironment(env);
    round.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    round.start(QCoreApplication::applicationFilePath(), {QStringLiteral("bench_desktop_sections")});
    QByteArray out;
    while (round.state() != QProcess::NotRunning) {
        round.waitForReadyRead(1000);
        out += round.readAllStandardOutput();
    }
    out += round.readAllStandardOutput();
    Round r;
    for (const QByteArray& line : out.split('\n')) {
        if (!line.startsWith("[section] "))
            continue;
        const QList<QByteArray> f = line.mid(10).split(' ');
        if (f.value(0) == "error") {
            r.why = QString::fromUtf8(line.mid(16));
            continue;
        }
        r.frameMs = f.value(0).toDouble();
        r.turnMs = f.value(1).toDouble();
        r.turnCpuMs = f.value(2).toDouble();
        r.filledMs = f.value(3).toDouble();
        r.ok = r.frameMs > 0;
    }
    if (!r.ok && r.why.isEmpty())
        r.why = QStringLiteral("the round ended without a figure");
    return r;
}

kavri::testing::LocalService& service() {
    static kavri::testing::LocalService s;
    return s;
}

kavri::bench::ProgramHome& home() {
    static kavri::bench::ProgramHome h;
    return h;
}

void BM_SectionFirstClick(benchmark::State& state, DesktopSection section, QSize size) {
    if (!service().isRunning())
        return state.SkipWithError("no local service");
    // The home's disk caches filled once, by a round not counted.
    static const bool warmed = clickInAProcess(home(), section, size).ok;
    if (!warmed)
        return state.SkipWithError("the first round did not click");
    std::vector<double> frames, turns, cpu, filled;
    for (auto _ : state) {
        const Round r = clickInAProcess(home(), section, size);
        if (!r.ok)
            return state.SkipWithError(qPrintable(r.why));
        frames.push_back(r.frameMs);
        turns.push_back(r.turnMs);
        cpu.push_back(r.turnCpuMs);
        filled.push_back(r.filledMs);
        state.SetIterationTime(r.frameMs / 1000.0);
    }
    using kavri::bench::medianOf;
    state.counters["frame_ms"] = medianOf(frames);
    state.counters["frame_worst_ms"] = *std::max_element(frames.begin(), frames.end());
    state.counters["longest_turn_ms"] = medianOf(turns);
    state.counters["longest_turn_worst_ms"] = *std::max_element(turns.begin(), turns.end());
    state.counters["longest_turn_cpu_ms"] = medianOf(cpu);
    state.counters["filled_ms"] = medianOf(filled);
    state.counters["filled_worst_ms"] = *std::max_element(filled.begin(), filled.end());
}

} // namespace

} // namespace bench_desktop_sections

KAVRI_BENCH_PROGRAM(bench_desktop_sections) {
    using namespace bench_desktop_sections;
    const QTemporaryDir platformDir;
    kavri::bench::fullHdOffscreen(platformDir);
    kavri::GuardedApplication app(argc, argv);
    if (const QStringList round = qEnvironmentVariable(kRoundVariable).split(' '); round.size() == 3) {
        const int code =
            clickInThisProcess(DesktopSection(round[0].toInt()), QSize(round[1].toInt(), round[2].toInt()));
        std::fflush(stdout);
        // The round is told. Its process ends without taking the program down piece by piece:
        // what it wrote lies in the shared home or in the folders of the process that started it.
        std::_Exit(code);
    }
    service().exportAddresses();
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("KAVRI_BENCH_ROUNDS", &ok);
    const int rounds = ok && asked > 0 ? asked : 1;
    const struct {
        const char* name;
        DesktopSection section;
    } sections[] = {
        {"BM_SectionFirstClick/market", DesktopSection::market},
        {"BM_SectionFirstClick/message", DesktopSection::message},
        {"BM_SectionFirstClick/contacts", DesktopSection::contacts},
        {"BM_SectionFirstClick/mine", DesktopSection::mine},
    };
    QList<QSize> sizes{QSize(1077, 820)};
    if (ok)
        sizes << QSize(1440, 900) << QSize(1920, 1080);
    for (const QSize size : sizes)
        for (const auto& s : sections)
            benchmark::RegisterBenchmark((std::string(s.name) + "/" + std::to_string(size.width()) + "x" +
                                          std::to_string(size.height()))
                                             .c_str(),
                                         BM_SectionFirstClick, s.section, size)
                ->UseManualTime()
                ->Iterations(rounds)
                ->Unit(benchmark::kMillisecond);
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}
