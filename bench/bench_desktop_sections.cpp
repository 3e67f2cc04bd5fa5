// A signed-in shell against the local service, each rail section clicked for the first time:
// - frame_ms: from the click to the end of the first frame painted after it (the section's page
//   built, laid out and painted);
// - longest_turn_ms: the longest the UI thread was away from its event loop from the click until
//   the section's answers have arrived (the page follows its controllers as they come in).
// Each round starts a fresh shell at the window size of the benchmark's name (the shell's own first
// size, a laptop's and a full-HD screen's), waits for the home's answers, then clicks the
// section's rail button where it is drawn. A frame is 16.7 ms at 60 Hz. KAVRI_BENCH_ROUNDS sets
// the rounds (1).
#include "bench_program.h"
#include "bench_wait.h"
#include "first_frame_probe.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"
#include "ui_turn_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <string>

namespace bench_desktop_sections {

namespace {

using kavri::DesktopSection;

kavri::RouteInfo homeRoute() {
    kavri::RouteInfo r;
    r.id = 9101;
    r.name = QStringLiteral("/home");
    return r;
}

struct Service {
    kavri::testing::LocalService service;
    QTemporaryDir prefs;
    Service() {
        service.exportAddresses();
        kavri::LocalStorage::setDefaultPath(prefs.filePath(QStringLiteral("preferences.json")));
        kavri::testing::await(kavri::LocalStorage::init());
        kavri::testing::signInDemoMember(true);
    }
};

void BM_SectionFirstClick(benchmark::State& state, DesktopSection section, QSize size) {
    static Service service;
    if (!service.service.isRunning())
        return state.SkipWithError("no local service");
    std::vector<double> frames, turns;
    for (auto _ : state) {
        auto* shell = new kavri::DesktopShell(homeRoute());
        shell->resize(size);
        shell->show();
        // The home's own answers first: they are not the section's.
        kavri::bench::waitFor(800);
        QWidget* button = shell->rail()->sectionButton(section);
        kavri::bench::FirstFrameProbe probe(nullptr, [shell](QObject* r) {
            return r->isWidgetType() && static_cast<QWidget*>(r)->window() == shell;
        });
        UiTurnWatch watch;
        QElapsedTimer clock;
        watch.restart();
        clock.start();
        probe.arm(&clock);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        probe.wait();
        const double frameMs = probe.framedNs / 1e6;
        // The section's answers arrive meanwhile (the local service answers in a few ms).
        kavri::bench::waitFor(800);
        frames.push_back(frameMs);
        turns.push_back(std::max(watch.longestMs, frameMs));
        state.SetIterationTime(frameMs / 1000.0);
        delete shell;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        kavri::di().reset();
        kavri::testing::signInDemoMember(true);
    }
    using kavri::bench::medianOf;
    state.counters["frame_ms"] = medianOf(frames);
    state.counters["frame_worst_ms"] = frames.empty() ? 0 : *std::max_element(frames.begin(), frames.end());
    state.counters["longest_turn_ms"] = medianOf(turns);
    state.counters["longest_turn_worst_ms"] =
        turns.empty() ? 0 : *std::max_element(turns.begin(), turns.end());
}

} // namespace

} // namespace bench_desktop_sections

KAVRI_BENCH_PROGRAM(bench_desktop_sections) {
    using namespace bench_desktop_sections;
    QApplication app(argc, argv);
    // One round each as CTest runs it; KAVRI_BENCH_ROUNDS for figures.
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
    for (const QSize size : {QSize(1077, 820), QSize(1440, 900), QSize(1920, 1080)})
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
