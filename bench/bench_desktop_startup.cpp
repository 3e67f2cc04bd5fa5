// Start-up of the whole program, exec to its first painted frame, against a bare Qt Widgets
// window built beside it (bare_window.cpp: 420x880, four Chinese labels, ending at its first
// paint). Both are started as processes in turn, A B A B ..., so a drift of the machine's speed
// reaches both; each pair gives the ratios program / bare window, and the medians of the pairs
// are reported:
//   - frame_*: at the first painted frame, as each process reports it (KAVRI_FIRST_FRAME_REPORT):
//     the wall time from the spawn, the processor time and the peak resident memory so far. This
//     is the start-up; what the end of a process costs is not. (A process that shows no text
//     before it ends sets the fonts up while it ends: Qt's font database does that as it goes.)
//   - wall/cpu/memory_ratio: the whole processes, their ends included.
//   - firstOpen: a fresh home for every start, the introduction;
//   - signedOut: a home past the introduction with no one signed in, the sign-in screen (the one a
//     signed-out user sees at every start after the first);
//   - returning: a stored profile, the signed-in shell's first frame;
//   - returningAnswered: the same with the local service answering every request of the start
//     (the demo account's session), as a server close by does: its answers may come before the
//     first frame, and what they bring must not hold that frame back.
// Offscreen always, and on X11 when a display is there (DISPLAY). The program ends itself at
// its first frame when KAVRI_EXIT_ON_FIRST_FRAME is set. Apart from returningAnswered, every
// service address points at a loopback port that takes connections and never answers: a start whose server
// has not answered by its first frame, as a real server's round trip outlasts the start's last steps. (A
// refused connection ends each request at once, and its error is drawn in the first frame: that is the start
// without a network.) Pin to two cores by hand for figures (taskset -c 0,1), in a Release build;
// KAVRI_STARTUP_PAIRS sets the number of pairs (2 by default, as CTest runs it).
#include "bench_program.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace bench_desktop_startup {

namespace {

struct Usage {
    double wallMs = 0;
    double cpuMs = 0;   // user + system; 0 where the system does not report it
    double peakMiB = 0; // largest resident size; 0 where it cannot be read
};

struct Run {
    Usage whole;
    Usage frame; // at the first painted frame, as the process reported it
    bool ok = false;
};

// The ratios program / bare window of each pair, and the figures of each, for the whole
// processes or at their first frames; reported as medians.
struct Pairs {
    std::vector<double> wall, cpu, memory, programMs, bareMs, programMiB, bareMiB;

    void add(const Usage& program, const Usage& bare) {
        wall.push_back(program.wallMs / bare.wallMs);
        if (bare.cpuMs > 0)
            cpu.push_back(program.cpuMs / bare.cpuMs);
        if (bare.peakMiB > 0)
            memory.push_back(program.peakMiB / bare.peakMiB);
        programMs.push_back(program.wallMs);
        bareMs.push_back(bare.wallMs);
        programMiB.push_back(program.peakMiB);
        bareMiB.push_back(bare.peakMiB);
    }

    // As "<ratios>wall_ratio" and "program<figures>_ms": "frame_" and "_frame" for the frames.
    void report(benchmark::State& state, const std::string& ratios, const std::string& figures) const {
        using kavri::bench::medianOf;
        state.counters[ratios + "wall_ratio"] = medianOf(wall);
        state.counters[ratios + "cpu_ratio"] = medianOf(cpu);
        state.counters[ratios + "memory_ratio"] = medianOf(memory);
        state.counters["program" + figures + "_ms"] = medianOf(programMs);
        state.counters["bare" + figures + "_ms"] = medianOf(bareMs);
        state.counters["program" + figures + "_MiB"] = medianOf(programMiB);
        state.counters["bare" + figures + "_MiB"] = medianOf(bareMiB);
    }
};

// What the process wrote at its first frame: its monotonic clock, processor ms and peak KiB.
bool readFrameReport(const QString& path, qint64 spawnedNs, Run& run) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> fields = file.readAll().trimmed().split(' ');
    if (fields.size() != 3)
        return false;
    run.frame.wallMs = (fields[0].toLongLong() - spawnedNs) / 1e6;
    run.frame.cpuMs = fields[1].toDouble();
    run.frame.peakMiB = fields[2].toDouble() / 1024.0;
    return run.frame.wallMs > 0;
}

// Starts `program` with `environment` (KEY=VALUE texts) and waits for its end; the process
// reports its first frame to `reportPath`.
Run runProcess(const QString& program, const QStringList& environment, const QString& reportPath) {
    Run run;
    QFile::remove(reportPath);
#ifdef Q_OS_UNIX
    std::vector<QByteArray> envBytes;
    for (const QString& e : environment)
        envBytes.push_back(e.toLocal8Bit());
    std::vector<char*> envp;
    for (QByteArray& e : envBytes)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // A process this one starts counts this one's resident pages as its own peak (they are
    // shared until it executes), so the peak is taken by a small process in between, the time
    // program, that starts the one measured; its own processor time is a few hundredths of a ms.
    static const QByteArray timeProgram =
        QFile::exists(QStringLiteral("/usr/bin/time")) ? "/usr/bin/time" : "";
    QTemporaryDir peakDir;
    QByteArray peakFile = QFile::encodeName(peakDir.filePath(QStringLiteral("peak")));
    QByteArray path = QFile::encodeName(program);
    QByteArray timePath = timeProgram, format = "-f", formatText = "%M", output = "-o";
    std::vector<char*> argvList;
    if (!timeProgram.isEmpty())
        argvList = {timePath.data(), format.data(), formatText.data(), output.data(), peakFile.data()};
    argvList.push_back(path.data());
    argvList.push_back(nullptr);
    char** argv = argvList.data();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    QElapsedTimer clock;
    clock.start();
    const qint64 spawnedNs = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.whole.wallMs = clock.nsecsElapsed() / 1e6;
    auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.whole.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    if (!timeProgram.isEmpty()) {
        QFile peak(QString::fromLocal8Bit(peakFile));
        if (peak.open(QIODevice::ReadOnly))
            run.whole.peakMiB = peak.readAll().trimmed().split('\n').last().toDouble() / 1024.0; // KiB
    }
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && readFrameReport(reportPath, spawnedNs, run);
#else
    QProcess process;
    QProcessEnvironment env;
    for (const QString& e : environment) {
        const qsizetype eq = e.indexOf(QLatin1Char('='));
        env.insert(e.left(eq), e.mid(eq + 1));
    }
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    const qint64 spawnedNs = QDeadlineTimer::current(Qt::PreciseTimer).deadlineNSecs();
    process.start(program, {});
    if (!process.waitForFinished(60000))
        return run;
    run.whole.wallMs = clock.nsecsElapsed() / 1e6;
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
             readFrameReport(reportPath, spawnedNs, run);
#endif
    return run;
}

// Takes connections and sends nothing back. Connections wait in the system's queue while a
// started process runs; drop() closes them between runs, so the queue never fills.
class SilentServer {
public:
    SilentServer() {
        if (!_server.listen(QHostAddress::LocalHost, 0))
            qFatal("no loopback port to listen on: %s", qPrintable(_server.errorString()));
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(_server.serverPort()); }
    void drop() {
        while (_server.waitForNewConnection(0)) {
            QTcpSocket* connection = _server.nextPendingConnection();
            connection->abort();
            delete connection;
        }
    }

private:
    QTcpServer _server;
};

enum class Start { firstOpen, signedOut, returning, returningAnswered };

// Where the started processes send their requests.
struct Addresses {
    QString api, push, images;
};

// A home of its own for the started processes: nothing of this machine's user reaches them.
class ChildHome {
public:
    explicit ChildHome(Start start) : _start(start) {
        makeFolders();
        QFile::setPermissions(_dir.path() + "/runtime",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (start != Start::firstOpen)
            storePreferences(_dir.path() + "/.local/share/kavri/preferences.json", start);
    }

    // Before each start: a first open finds the home as new, without what the start before it
    // wrote (its preferences mark the introduction as seen).
    void prepare() const {
        if (_start != Start::firstOpen)
            return;
        for (const char* sub : {"/.config", "/.local", "/.cache", "/tmp"})
            QDir(_dir.path() + QString::fromLatin1(sub)).removeRecursively();
        makeFolders();
    }

    QStringList environment(const QString& platform, const Addresses& to) const {
        const QString root = _dir.path();
        QStringList env;
        // What the display needs, and nothing else of this process's environment.
        for (const char* keep : {"PATH", "DISPLAY", "XAUTHORITY", "LANG", "LC_ALL", "FONTCONFIG_FILE"})
            if (qEnvironmentVariableIsSet(keep))
                env << QString::fromLatin1(keep) + "=" + qEnvironmentVariable(keep);
        env << "HOME=" + root << "XDG_CONFIG_HOME=" + root + "/.config"
            << "XDG_DATA_HOME=" + root + "/.local/share"
            << "XDG_CACHE_HOME=" + root + "/.cache"
            << "XDG_STATE_HOME=" + root + "/.local/state"
            << "XDG_RUNTIME_DIR=" + root + "/runtime"
            << "TMPDIR=" + root + "/tmp"
            << "QT_QPA_PLATFORM=" + platform << "KAVRI_EXIT_ON_FIRST_FRAME=1"
            << "KAVRI_FIRST_FRAME_REPORT=" + reportPath();
        env << "KAVRI_API_BASE=" + to.api << "KAVRI_PUSH_URL=" + to.push << "KAVRI_IMAGE_HOST=" + to.images
            << "KAVRI_SHARE_HOST=" + to.api + "/h5/"
            << "KAVRI_WEB_BASE=" + to.api;
        return env;
    }

    QString reportPath() const { return _dir.filePath(QStringLiteral("first-frame.txt")); }

private:
    void makeFolders() const {
        for (const char* sub : {"/.config", "/.local/share", "/.cache", "/.local/state", "/tmp", "/runtime"})
            QDir().mkpath(_dir.path() + QString::fromLatin1(sub));
    }

    // The preferences of a home past the introduction, with what a returning user's last sign-in
    // left for a returning start (the local service's demo session when it answers).
    static void storePreferences(const QString& path, Start start) {
        QDir().mkpath(QFileInfo(path).path());
        const QString before = kavri::LocalStorage::isOpen() ? kavri::LocalStorage::path() : QString();
        kavri::LocalStorage::close();
        kavri::testing::await(kavri::LocalStorage::init(path));
        if (start == Start::returning || start == Start::returningAnswered) {
            kavri::LocalMemberEntity stored;
            stored.token = start == Start::returningAnswered ? QStringLiteral("demo-session-0001")
                                                             : QStringLiteral("bench-session-0001");
            stored.uid = QStringLiteral("10001");
            stored.name = QStringLiteral("墨舟演示");
            kavri::testing::await(
                kavri::LocalStorage::setJSON(QStringLiteral("user_profile"), stored.toJson()));
        }
        kavri::testing::await(kavri::LocalStorage::setBool(QStringLiteral("device_already_open"), true));
        kavri::LocalStorage::flushNow();
        kavri::LocalStorage::close();
        if (!before.isEmpty())
            kavri::testing::await(kavri::LocalStorage::init(before));
    }

    Start _start;
    QTemporaryDir _dir{QDir::tempPath() + "/kavri-startup-home-XXXXXX"};
};

QString besideUs(const char* name) {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
}

int pairCount() {
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("KAVRI_STARTUP_PAIRS", &ok);
    return ok && n > 0 ? n : 2;
}

void BM_StartUp(benchmark::State& state, QString platform, Start start) {
    const QString program = besideUs("kavri");
    const QString bare = besideUs("kavri_bare_window");
    if (!QFile::exists(program) || !QFile::exists(bare)) {
        state.SkipWithError("the program or the bare window is not built beside the benchmarks");
        return;
    }
    const ChildHome home(start);
    SilentServer server;
    Addresses to{server.address(), QStringLiteral("ws") + server.address().mid(4),
                 server.address() + "/img/"};
    if (start == Start::returningAnswered) {
        static kavri::testing::LocalService local;
        if (!local.isRunning()) {
            state.SkipWithError("the local service did not start");
            return;
        }
        to = {local.baseUrl(), local.pushUrl(), local.imageHost()};
    }
    const QStringList env = home.environment(platform, to);
    const QString report = home.reportPath();
    // A first run of each, not counted: the disk cache and the font cache filled.
    home.prepare();
    runProcess(program, env, report);
    runProcess(bare, env, report);
    server.drop();
    Pairs whole, frames;
    for (auto _ : state) {
        home.prepare();
        const Run a = runProcess(program, env, report);
        const Run b = runProcess(bare, env, report);
        server.drop();
        if (!a.ok || !b.ok) {
            state.SkipWithError("a start did not end at its first frame, or did not report it");
            return;
        }
        state.SetIterationTime(a.frame.wallMs / 1000.0);
        frames.add(a.frame, b.frame);
        whole.add(a.whole, b.whole);
    }
    frames.report(state, "frame_", "_frame");
    whole.report(state, "", "");
}

} // namespace

} // namespace bench_desktop_startup

KAVRI_BENCH_PROGRAM(bench_desktop_startup) {
    using namespace bench_desktop_startup;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // This process only writes the homes' preferences: no window of its own.
    QCoreApplication app(argc, argv);
    const int pairs = pairCount();
    auto add = [pairs](const char* name, const QString& platform, Start start) {
        benchmark::RegisterBenchmark(name, BM_StartUp, platform, start)
            ->Iterations(pairs)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    };
    add("BM_StartUp/offscreen/firstOpen", QStringLiteral("offscreen"), Start::firstOpen);
    add("BM_StartUp/offscreen/signedOut", QStringLiteral("offscreen"), Start::signedOut);
    add("BM_StartUp/offscreen/returning", QStringLiteral("offscreen"), Start::returning);
    add("BM_StartUp/offscreen/returningAnswered", QStringLiteral("offscreen"), Start::returningAnswered);
    if (!qEnvironmentVariableIsEmpty("DISPLAY")) {
        add("BM_StartUp/xcb/firstOpen", QStringLiteral("xcb"), Start::firstOpen);
        add("BM_StartUp/xcb/signedOut", QStringLiteral("xcb"), Start::signedOut);
        add("BM_StartUp/xcb/returning", QStringLiteral("xcb"), Start::returning);
        add("BM_StartUp/xcb/returningAnswered", QStringLiteral("xcb"), Start::returningAnswered);
    }
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}
