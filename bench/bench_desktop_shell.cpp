// The signed-in desktop window: building the shell and painting its first frame, against a bare
// window with as many plain widgets; and one splitter step's relayout.
#include "bench_program.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <benchmark/benchmark.h>

namespace bench_desktop_shell {

namespace {

// Notes the first paint of a top-level window.
class FirstPaint final : public QObject {
public:
    bool painted = false;
    // Installed on the window alone, so the paint of a child widget does not set the flag.
    // Returning false lets the paint go on to the window.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Milliseconds from just before make() until the window's first paint, so building, layout and
// painting all count. The window is owned and deleted here, after the time is taken.
template <typename Make> double showUntilPainted(Make make) {
    QElapsedTimer t;
    t.start();
    QWidget* w = make();
    FirstPaint probe;
    w->installEventFilter(&probe);
    w->resize(1077, 820);
    w->show();
    // Showing a window may only queue its paint, so events are run until one arrives. Nothing else
    // ends the loop: make() must return a window that gets painted once shown.
    while (!probe.painted)
        QCoreApplication::processEvents();
    const double ms = t.nsecsElapsed() / 1e6;
    w->removeEventFilter(&probe);
    delete w;
    // Objects that called deleteLater() during the teardown go now, not inside the next
    // iteration's timed event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

kavri::RouteInfo homeRoute() {
    kavri::RouteInfo r;
    r.id = 9001;
    r.name = QStringLiteral("/home");
    return r;
}

// findChildren() searches the whole tree below the shell but leaves out the shell itself, hence
// the one added.
int shellWidgetCount() {
    kavri::DesktopShell shell(homeRoute());
    return int(shell.findChildren<QWidget*>().size()) + 1;
}

void BM_ShellFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        const double ms = showUntilPainted([] { return new kavri::DesktopShell(homeRoute()); });
        state.SetIterationTime(ms / 1000.0);
    }
    kavri::di().reset();
}

void BM_BareWindowFirstPaint(benchmark::State& state) {
    const int count = shellWidgetCount();
    kavri::di().reset();
    state.counters["widgets"] = count;
    for (auto _ : state) {
        const double ms = showUntilPainted([count] {
            auto* w = new QWidget;
            auto* grid = new QGridLayout(w);
            // Starts at 1 because the window is itself one of the count: for 300, 299 children are
            // added. Widget 45 lands in row 2, column 5.
            for (int i = 1; i < count; ++i)
                grid->addWidget(new QWidget, i / 20, i % 20);
            return w;
        });
        state.SetIterationTime(ms / 1000.0);
    }
}

// The same number of widgets, each showing a short text, as a page of plain controls would.
void BM_BareLabelWindowFirstPaint(benchmark::State& state) {
    const int count = shellWidgetCount();
    kavri::di().reset();
    state.counters["widgets"] = count;
    for (auto _ : state) {
        const double ms = showUntilPainted([count] {
            auto* w = new QWidget;
            auto* grid = new QGridLayout(w);
            for (int i = 1; i < count; ++i)
                grid->addWidget(new QLabel(QStringLiteral("消息 %1").arg(i)), i / 6, i % 6);
            return w;
        });
        state.SetIterationTime(ms / 1000.0);
    }
}

// The shell is never shown, so no first paint is in this figure, but its deletion is, as both lie
// inside the timed loop.
void BM_ShellConstruction(benchmark::State& state) {
    for (auto _ : state) {
        auto* shell = new kavri::DesktopShell(homeRoute());
        delete shell;
    }
    kavri::di().reset();
}

void BM_SplitterDragStep(benchmark::State& state) {
    kavri::DesktopShell shell(homeRoute());
    shell.resize(1077, 820);
    shell.show();
    QCoreApplication::processEvents();
    // The sign flips after each step, so the steps sum to 1 or 0 and the splitter does not wander
    // however many iterations run.
    double dx = 1;
    for (auto _ : state) {
        shell.dragListSplitter(dx);
        // Delivers the posted layout requests at once, so that the relayout falls within the step
        // that caused it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        dx = -dx;
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_shell) {
    QApplication app(argc, argv);
    // Manual time makes the library report what SetIterationTime() was given, leaving the window's
    // teardown out.
    benchmark::RegisterBenchmark("BM_ShellFirstPaint", BM_ShellFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareWindowFirstPaint", BM_BareWindowFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareLabelWindowFirstPaint", BM_BareLabelWindowFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ShellConstruction", BM_ShellConstruction)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_SplitterDragStep", BM_SplitterDragStep)->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Emptied while the QApplication still exists, as widgets and other Qt objects may need it
    // when they go.
    kavri::di().reset();
    return 0;
}

} // namespace bench_desktop_shell
