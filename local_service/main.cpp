// kavri_local_service [--port N] [--push-port N] [--data-dir DIR] [--media-dir DIR]
// Port 0 picks a free port. Prints one line "kavri-local-service http=PORT push=PORT" once listening.
#include "service.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#ifdef __linux__
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

int main(int argc, char** argv) {
#ifdef __linux__
    // A test or demo that dies without stopping us must not leave us running, holding its
    // ports and whatever file handles we inherited from it.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        return 1;
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
    p.process(app);

    QTemporaryDir tmp;
    const QString dataDir =
        p.isSet(QStringLiteral("data-dir")) ? p.value(QStringLiteral("data-dir")) : tmp.path();
    local::LocalService service(dataDir);
    service.setMediaDir(p.isSet(QStringLiteral("media-dir"))
                            ? p.value(QStringLiteral("media-dir"))
                            : QCoreApplication::applicationDirPath() + QStringLiteral("/seed_media"));
    if (!service.listen(quint16(p.value(QStringLiteral("port")).toUInt()),
                        quint16(p.value(QStringLiteral("push-port")).toUInt()))) {
        std::fprintf(stderr, "kavri-local-service: cannot listen\n");
        return 1;
    }
    std::printf("kavri-local-service http=%u push=%u\n", service.httpPort(), service.pushPort());
    std::fflush(stdout);
    return app.exec();
}
