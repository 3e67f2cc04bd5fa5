// kavri_local_service [--port N] [--push-port N] [--data-dir DIR] [--media-dir DIR] [--poison KIND]
// Port 0 picks a free port. Prints one line "kavri-local-service http=PORT push=PORT" once listening.
// kavri_local_service --spawner: forks such services on request (see spawn()).
#include "service.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>
#ifdef __linux__
#include <fcntl.h>
#include <sys/prctl.h>
#endif
#ifdef Q_OS_UNIX
#include <QSocketNotifier>
#include <csignal>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int signalPipe[2] = {-1, -1};

void onEndSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

// SIGTERM (what a parent's death and a plain kill send), SIGINT and SIGHUP end the event loop,
// so the service's own temporary folder is removed on the way out like any other ending. Caught
// before the folder is made; a signal that comes before the loop runs waits in the pipe.
void catchEndSignals() {
    if (pipe(signalPipe) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void quitWhenSignalled(QCoreApplication& app) {
    if (signalPipe[0] < 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
}
#endif

bool namesDataDir(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--data-dir") == 0 || qstrncmp(argv[i], "--data-dir=", 11) == 0)
            return true;
    return false;
}

#ifdef __linux__
// A test or demo that dies without stopping us must not leave us running, holding its ports and
// whatever file handles we inherited from it. False when `parent` went before the signal was set.
bool endWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    return getppid() == parent;
}
#endif

// What the port line adds for a service forked by the spawner: which request it answers and which
// process to stop.
std::string spawnedAs;
bool portsSaid = false;

int serve(int argc, char** argv);

#ifdef __linux__
// `--spawner`: reads and shapes the seeds once, then forks a service for each line on its input
// ("<id>\t<argument>\t<argument>..."), each on its own ports with its own state, as if started
// anew. A test program starts hundreds of services, and reading the seeds was most of each start.
// The forked service's port line names the id and its process; the spawner ends with its input.
int spawn() {
    local::LocalService::readSeedsAhead();
    // The forked services are not waited for: the spawner's only work is forking.
    signal(SIGCHLD, SIG_IGN);
    char* line = nullptr;
    size_t capacity = 0;
    ssize_t length;
    while ((length = getline(&line, &capacity, stdin)) > 0) {
        std::vector<std::string> fields;
        std::string field;
        for (ssize_t i = 0; i < length; ++i) {
            if (line[i] == '\t' || line[i] == '\n') {
                fields.push_back(field);
                field.clear();
            } else {
                field += line[i];
            }
        }
        if (!field.empty())
            fields.push_back(field);
        if (fields.empty() || fields.front().empty())
            continue;
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t spawner = getpid();
        const pid_t child = fork();
        if (child < 0) {
            std::printf("kavri-local-service id=%s failed\n", fields.front().c_str());
            std::fflush(stdout);
            continue;
        }
        if (child > 0)
            continue;
        std::free(line);
        signal(SIGCHLD, SIG_DFL);
        if (!endWithParent(spawner))
            _exit(1);
        // The spawner's input is its parent's to close; the service reads nothing from it.
        if (const int none = open("/dev/null", O_RDONLY); none >= 0) {
            dup2(none, STDIN_FILENO);
            close(none);
        }
        spawnedAs = " id=" + fields.front() + " pid=" + std::to_string(getpid());
        std::vector<std::string> arguments{std::string("kavri_local_service")};
        arguments.insert(arguments.end(), fields.begin() + 1, fields.end());
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        catchEndSignals();
        const int status = serve(int(arguments.size()), argv.data());
        if (!portsSaid)
            std::printf("kavri-local-service id=%s failed\n", fields.front().c_str());
        // The service has put its folders away; the seeds read ahead are the spawner's to free.
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(status);
    }
    std::free(line);
    return 0;
}
#endif

} // namespace

int main(int argc, char** argv) {
#ifdef __linux__
    if (!endWithParent(getppid()))
        return 1;
    if (argc == 2 && qstrcmp(argv[1], "--spawner") == 0)
        return spawn();
#endif
#ifdef Q_OS_UNIX
    catchEndSignals();
#endif
    return serve(argc, argv);
}

namespace {

int serve(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Whatever the service keeps for itself goes into one temporary folder of its own, removed
    // when it ends: the uploads unless a data folder is named, and Qt's runtime folder when none
    // is set (else Qt makes a shared "runtime-<user>" in the temporary folder, which nobody removes).
    const bool ownRuntime = qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR");
    std::unique_ptr<QTemporaryDir> own;
    if (ownRuntime || !namesDataDir(argc, argv)) {
        own =
            std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kavri_local_service-XXXXXX"));
        if (!own->isValid()) {
            std::fprintf(stderr, "kavri-local-service: no temporary folder\n");
            return 1;
        }
    }
    if (ownRuntime) {
        const QString runtime = own->filePath(QStringLiteral("runtime"));
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    }
    QGuiApplication app(argc, argv);
#ifdef Q_OS_UNIX
    quitWhenSignalled(app);
#endif
    // Qt splits the conversion of a large picture over its thread pool; the service draws one
    // picture an answer beside the client and other tests, where handing the rows around only
    // costs processor time.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    QCommandLineParser p;
    p.addOption(
        {QStringLiteral("port"), QStringLiteral("HTTP port"), QStringLiteral("port"), QStringLiteral("0")});
    p.addOption({QStringLiteral("push-port"), QStringLiteral("Push port"), QStringLiteral("port"),
                 QStringLiteral("0")});
    p.addOption({QStringLiteral("data-dir"), QStringLiteral("Folder for uploads"), QStringLiteral("dir")});
    p.addOption({QStringLiteral("media-dir"),
                 QStringLiteral("Folder of the seeded media (default: seed_media beside the program)"),
                 QStringLiteral("dir")});
    // For the tests that open every page against hostile answers (poison.h); never given otherwise.
    p.addOption(
        {QStringLiteral("poison"),
         QStringLiteral("Rewrite every answer with a hostile kind: ") + local::poisonNames().join(u' '),
         QStringLiteral("kind")});
    p.process(app);
    std::optional<local::Poison> poison;
    if (p.isSet(QStringLiteral("poison"))) {
        poison = local::poisonNamed(p.value(QStringLiteral("poison")));
        if (!poison) {
            std::fprintf(stderr, "kavri-local-service: no poison named %s\n",
                         qPrintable(p.value(QStringLiteral("poison"))));
            return 2;
        }
        // Poisoned answers of tens of megabytes follow one another: the freed memory of one is
        // kept for the next instead of handed back and faulted in afresh for every answer.
        mallopt(M_MMAP_THRESHOLD, 64 << 20);
        mallopt(M_TRIM_THRESHOLD, 512 << 20);
    }

    const QString dataDir = p.isSet(QStringLiteral("data-dir")) ? p.value(QStringLiteral("data-dir"))
                                                                : own->filePath(QStringLiteral("data"));
    local::LocalService service(dataDir);
    service.setMediaDir(p.isSet(QStringLiteral("media-dir"))
                            ? p.value(QStringLiteral("media-dir"))
                            : QCoreApplication::applicationDirPath() + QStringLiteral("/seed_media"));
    service.setPoison(poison);
    if (!service.listen(quint16(p.value(QStringLiteral("port")).toUInt()),
                        quint16(p.value(QStringLiteral("push-port")).toUInt()))) {
        std::fprintf(stderr, "kavri-local-service: cannot listen\n");
        return 1;
    }
    std::printf("kavri-local-service%s http=%u push=%u\n", spawnedAs.c_str(), service.httpPort(),
                service.pushPort());
    std::fflush(stdout);
    portsSaid = true;
    return app.exec();
}

} // namespace
