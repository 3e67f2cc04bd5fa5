// Loads the app library as the runner does (its symbols seen by what loads later), then the
// media plugin, which takes the core's players it subclasses from the app library: exit 0 when
// the plugin loads and its factory is there, else the loader's reason.
#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <app library> <media plugin>\n", argv[0]);
        return 2;
    }
    QLibrary app(QString::fromLocal8Bit(argv[1]));
    app.setLoadHints(QLibrary::ExportExternalSymbolsHint);
    if (!app.load()) {
        std::fprintf(stderr, "%s\n", qPrintable(app.errorString()));
        return 1;
    }
    QLibrary plugin(QString::fromLocal8Bit(argv[2]));
    plugin.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!plugin.resolve("kavriCreateAudioPlayers")) {
        std::fprintf(stderr, "%s\n", qPrintable(plugin.errorString()));
        return 1;
    }
    return 0;
}
