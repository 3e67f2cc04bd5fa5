// Every route of the table opened once against each hostile kind of answer, as the hostile walk
// opens them (walk_tests' HostileWalk, in a program of its own per kind): the UI thread's longest
// stretch of its own processor time (CLOCK_THREAD_CPUTIME_ID) over one turn of its event loop,
// and the route it happened on. Counters: "longest_cpu_ms" (should stay under 50 ms), its
// "longest_wall_ms", and the process's "resident_mb" after all routes. The route is printed.
// A brief run (CTest's) opens the goods detail and the wallet against two kinds only.
#include "bench_program.h"
#include "nine_photos.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace bench_desktop_hostile_walk {

namespace {

bool gBrief = false;

void BM_HostileWalk(benchmark::State& state, const char* kind) {
    double longestCpu = 0;
    double longestWall = 0;
    double residentMb = 0;
    QString worstRoute;
    for (auto _ : state) {
        QProcess walk;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KAVRI_HOSTILE_KIND"), QString::fromLatin1(kind));
        env.insert(QStringLiteral("KAVRI_HOSTILE_TURNS"), QStringLiteral("1"));
        if (gBrief && !env.contains(QStringLiteral("KAVRI_WALK_ONLY")))
            env.insert(QStringLiteral("KAVRI_WALK_ONLY"), QStringLiteral("/chowk/goods/detail,/mine/wallet"));
        walk.setProcessEnvironment(env);
        walk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        walk.start(QStringLiteral(KAVRI_WALK_TESTS_PATH), {QStringLiteral("--gtest_filter=HostileWalk.*")});
        QByteArray out;
        while (walk.state() != QProcess::NotRunning) {
            walk.waitForReadyRead(1000);
            out += walk.readAllStandardOutput();
        }
        out += walk.readAllStandardOutput();
        bool done = false;
        for (const QByteArray& line : out.split('\n')) {
            if (!line.startsWith("[hostile] "))
                continue;
            const QList<QByteArray> f = line.mid(10).split('|');
            if (f.value(0) == "turn" && f.value(2).toDouble() > longestCpu) {
                longestCpu = f.value(2).toDouble();
                longestWall = f.value(3).toDouble();
                worstRoute = QString::fromUtf8(f.value(1));
            } else if (f.value(0) == "resident") {
                residentMb = f.value(1).toLongLong() / 1e6;
            } else if (f.value(0) == "done") {
                done = true;
            }
        }
        if (!done)
            return state.SkipWithError("the walk ended before every route");
    }
    state.counters["longest_cpu_ms"] = longestCpu;
    state.counters["longest_wall_ms"] = longestWall;
    state.counters["resident_mb"] = residentMb;
    state.SetLabel(worstRoute.toStdString());
    std::printf("%s: longest UI-thread turn %.1f ms of its own time (%.1f ms wall) on %s\n", kind, longestCpu,
                longestWall, qPrintable(worstRoute));
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_hostile_walk) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        gBrief = gBrief || kavri::bench::isBriefRun(argv[i]);
    static const char* const kinds[] = {"clean",         "texts-5mb",    "texts-100k",   "emoji-10k",
                                        "overrides",     "amount-empty", "amount-null",  "amount-abc",
                                        "amount-minus1", "amount-1e400", "amount-nines", "amount-nan",
                                        "amounts-5mb",   "count-abc",    "count-null",   "answer-10mb"};
    for (const char* kind : kinds) {
        if (gBrief && std::strcmp(kind, "clean") != 0 && std::strcmp(kind, "texts-5mb") != 0)
            continue;
        benchmark::RegisterBenchmark((std::string("BM_HostileWalk/") + kind).c_str(), BM_HostileWalk, kind)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}

} // namespace bench_desktop_hostile_walk
