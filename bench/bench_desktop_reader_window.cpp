// Opening a detail in a reader window, from the click to the first painted frame of that window,
// against the same click starting the bare window (bare_window.cpp, the start-up benchmark's
// yardstick). The button's click calls what the main window's "open in a window" does
// (ReaderWindow::open: this program started again with the launch text); the started process
// reports its first frame's monotonic time, processor time and peak memory
// (KAVRI_FIRST_FRAME_REPORT) and ends there (KAVRI_EXIT_ON_FIRST_FRAME). The reader runs in a
// home of its own, signed in as the local service's demo account, with the service answering.
// Reader and bare window take turns, so a drift of the machine reaches both; each pair gives a
// ratio, and the medians are reported:
//   - click_to_frame_ms: from the click to the reader window's first painted frame;
//   - bare_click_to_frame_ms: the same click starting the bare window;
//   - ratio: the two, pair by pair;
//   - frame_cpu_ms, frame_MiB: the reader process's processor time and peak memory at its frame.
// Pin to two cores by hand for figures (taskset -c 0,1), in a Release build; KAVRI_BENCH_ROUNDS
// sets the pairs (2).
#include "bench_program.h"
#include "bench_wait.h"
#include "kavri_app/desktop/reader/reader_window.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <functional>

namespace bench_desktop_reader_window {

namespace {

using kavri::ContentRef;
using kavri::ContentType;
using kavri::ReaderWindow;

QString besideUs(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

// The reader's home: the demo account signed in, past the introduction.
class ReaderHome {
public:
    ReaderHome() {
        for (const char* sub : {"/config", "/data/kavri", "/cache", "/state", "/tmp", "/runtime"})
            QDir().mkpath(_dir.path() + QString::fromLatin1(sub));
        QFile::setPermissions(_dir.path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile prefs(_dir.path() + QStringLiteral("/data/kavri/preferences.json"));
        if (prefs.open(QIODevice::WriteOnly))
            prefs.write(R"({"device_already_open":true,)"
                        R"("user_profile":"{\"token\":\"demo-session-0001\",\"uid\":\"10001\",)"
                        R"(\"name\":\"墨舟演示\"}"})");
    }
    QString report() const { return _dir.filePath(QStringLiteral("first-frame.txt")); }

    // Sets this process's environment to what the started process must get; ReaderWindow::open
    // starts it with this process's environment. The old values come back with the guard.
    struct Environment {
        QList<QPair<QByteArray, std::optional<QByteArray>>> saved;
        ~Environment() {
            for (const auto& [key, value] : saved)
                value ? qputenv(key.constData(), *value) : qunsetenv(key.constData());
        }
        void set(const char* key, const QString& value) {
            saved.append({key, qEnvironmentVariableIsSet(key) ? std::optional<QByteArray>(qgetenv(key))
                                                              : std::nullopt});
            qputenv(key, value.toLocal8Bit());
        }
    };
    void apply(Environment& env) const {
        const QString root = _dir.path();
        env.set("HOME", root);
        env.set("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
        env.set("XDG_DATA_HOME", root + QStringLiteral("/data"));
        env.set("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
        env.set("XDG_STATE_HOME", root + QStringLiteral("/state"));
        env.set("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
        env.set("TMPDIR", root + QStringLiteral("/tmp"));
        env.set("KAVRI_EXIT_ON_FIRST_FRAME", QStringLiteral("1"));
        env.set("KAVRI_FIRST_FRAME_REPORT", report());
    }

private:
    QTemporaryDir _dir{QDir::tempPath() + QStringLiteral("/kavri-reader-home-XXXXXX")};
};

struct Opened {
    bool ok = false;
    double clickToFrameMs = 0, cpuMs = 0, peakMiB = 0;
};

// Clicks a button whose click opens `ref` in a window of `program`, and waits for that window's
// first frame to be reported.
Opened clickOpen(const ReaderHome& home, const QString& program, const ContentRef& ref) {
    QFile::remove(home.report());
    ReaderHome::Environment env;
    home.apply(env);
    ReaderWindow::setProgram(program);
    QPushButton button(QStringLiteral("在新窗口打开"));
    QObject::connect(&button, &QPushButton::clicked, &button, [&ref] { ReaderWindow::open(ref); });
    button.resize(160, 40);
    button.show();
    kavri::bench::settle();
    const qint64 clicked = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    Opened out;
    if (!kavri::bench::waitUntil([] { return ReaderWindow::running() == 0; }, 30000))
        return out;
    QFile file(home.report());
    if (!file.open(QIODevice::ReadOnly))
        return out;
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    if (fields.size() != 3)
        return out;
    out.clickToFrameMs = (fields[0].toLongLong() - clicked) / 1e6;
    out.cpuMs = fields[1].toDouble();
    out.peakMiB = fields[2].toDouble() / 1024.0;
    out.ok = out.clickToFrameMs > 0;
    return out;
}

kavri::testing::LocalService& service() {
    static kavri::testing::LocalService s;
    return s;
}

void BM_ReaderWindowFromTheClick(benchmark::State& state, ContentRef ref) {
    const QString program = besideUs("kavri");
    const QString bare = besideUs("kavri_bare_window");
    if (!QFile::exists(program) || !QFile::exists(bare)) {
        state.SkipWithError("the program or the bare window is not built beside the benchmarks");
        return;
    }
    if (!service().isRunning()) {
        state.SkipWithError("no local service");
        return;
    }
    service().exportAddresses();
    const ReaderHome home;
    // Not counted: the disk cache and the font cache filled, the service's answers drawn once.
    clickOpen(home, program, ref);
    clickOpen(home, bare, ref);
    std::vector<double> reader, yardstick, ratio, cpu, memory;
    for (auto _ : state) {
        const Opened a = clickOpen(home, program, ref);
        const Opened b = clickOpen(home, bare, ref);
        if (!a.ok || !b.ok) {
            state.SkipWithError("a window did not report its first frame");
            return;
        }
        state.SetIterationTime(a.clickToFrameMs / 1000.0);
        reader.push_back(a.clickToFrameMs);
        yardstick.push_back(b.clickToFrameMs);
        ratio.push_back(a.clickToFrameMs / b.clickToFrameMs);
        cpu.push_back(a.cpuMs);
        memory.push_back(a.peakMiB);
    }
    using kavri::bench::medianOf;
    state.counters["click_to_frame_ms"] = medianOf(reader);
    state.counters["click_to_frame_worst_ms"] = *std::max_element(reader.begin(), reader.end());
    state.counters["bare_click_to_frame_ms"] = medianOf(yardstick);
    state.counters["ratio"] = medianOf(ratio);
    state.counters["frame_cpu_ms"] = medianOf(cpu);
    state.counters["frame_MiB"] = medianOf(memory);
}

ContentRef detail(ContentType type, const QString& id, const QString& route) {
    return ContentRef(type, id, std::nullopt, std::nullopt, route,
                      {{QStringLiteral("id"), id}, {QStringLiteral("timeTag"), QStringLiteral("1")}});
}

} // namespace

} // namespace bench_desktop_reader_window

KAVRI_BENCH_PROGRAM(bench_desktop_reader_window) {
    using namespace bench_desktop_reader_window;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bool ok = false;
    const int asked = qEnvironmentVariableIntValue("KAVRI_BENCH_ROUNDS", &ok);
    const int rounds = ok && asked > 0 ? asked : 2;
    const struct {
        const char* name;
        ContentRef ref;
    } refs[] = {
        {"BM_ReaderWindowFromTheClick/goodsDetail",
         detail(ContentType::goods, QStringLiteral("5202"), QStringLiteral("/chowk/goods/detail"))},
        {"BM_ReaderWindowFromTheClick/postDetail",
         detail(ContentType::dynamic, QStringLiteral("21001"), QStringLiteral("/dynamic/detail"))},
        {"BM_ReaderWindowFromTheClick/dressMall",
         ContentRef(ContentType::dressMain, QStringLiteral("dress"), std::nullopt, std::nullopt,
                    QStringLiteral("/dress_main"))},
        {"BM_ReaderWindowFromTheClick/factory",
         ContentRef(ContentType::factory, QStringLiteral("factory"), std::nullopt, std::nullopt,
                    QStringLiteral("/factory"))},
    };
    for (const auto& r : refs)
        benchmark::RegisterBenchmark(r.name, BM_ReaderWindowFromTheClick, r.ref)
            ->Iterations(rounds)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}
