// kavri_gallery [--out FOLDER] [GALLERY ...]
// Lays out the galleries of the shared cards and controls (tests/uikit/gallery/), every one or
// those named, and saves each of their pages as FOLDER/<gallery>_<page>.png for a person to look
// at; a page taller than a screen also in pieces (<gallery>_<page>_<n>.png). The gallery tests
// check the same pages; this only draws them. `--list` names the galleries.
#include "gallery/gallery.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/sealed_process.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>

using namespace kavri::gallery;

namespace {

constexpr int kPieceHeight = 1400;

class SavingSink final : public Sink {
public:
    SavingSink(QString folder, QString gallery) : _folder(std::move(folder)), _gallery(std::move(gallery)) {}

    void page(QWidget& page, const QString& name, kavri::ThemeMode) override {
        const QPixmap shot = page.grab();
        const QString base = QDir(_folder).filePath(_gallery + "_" + name);
        if (!shot.save(base + ".png")) {
            failed("cannot write " + base + ".png");
            return;
        }
        std::printf("%s.png\n", qPrintable(base));
        if (shot.height() > kPieceHeight)
            for (int y = 0, part = 0; y < shot.height(); y += kPieceHeight, ++part)
                shot.copy(0, y, shot.width(), kPieceHeight).save(QString("%1_%2.png").arg(base).arg(part));
    }

    void failed(const QString& why) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(_gallery), qPrintable(why));
        _failed = true;
    }

    bool hasFailed() const { return _failed; }

private:
    QString _folder;
    QString _gallery;
    bool _failed = false;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The galleries start local services and fill caches: all of it in a home of the tool's own.
    kavri::testing::sealHome();
    QApplication app(argc, argv);
    QApplication::setApplicationName("kavri-gallery");
    kavri::testing::sealAddresses();
    // Switching the theme keeps the choice, as the program does.
    kavri::testing::await(kavri::LocalStorage::init());

    QString folder = QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/gallery");
    QStringList chosen;
    const QStringList args = QCoreApplication::arguments().mid(1);
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size()) {
            folder = args[++i];
        } else if (args[i] == "--list") {
            for (const Gallery& g : galleries())
                std::printf("%s\n", g.name);
            return 0;
        } else {
            chosen << args[i];
        }
    }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
        return 1;
    }
    bool ok = true;
    int ran = 0;
    for (const Gallery& g : galleries()) {
        if (!chosen.isEmpty() && !chosen.contains(QString::fromLatin1(g.name)))
            continue;
        ++ran;
        SavingSink sink(folder, QString::fromLatin1(g.name));
        g.run(sink);
        ok = ok && !sink.hasFailed();
    }
    if (ran == 0) {
        std::fprintf(stderr, "no gallery named %s (--list names them)\n", qPrintable(chosen.join(", ")));
        return 2;
    }
    return ok ? 0 : 1;
}
