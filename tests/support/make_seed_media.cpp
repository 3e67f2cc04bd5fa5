// make_seed_media DIR: writes the local service's seeded media into DIR, so that the demo's voice
// and video posts play: "clip.mp4", twelve seconds of H.264 (else MPEG-4) with a tone, and
// "voice.m4a", eight seconds of a soft AAC-LC melody. Made by the build, never kept in the
// repository; the service answers every seeded video and voice address with them.
#include "plugins/media_tools/ffmpeg_media_tools.h"
#include "support/test_clip.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

constexpr int kRate = 44100;

// Notes of a small rising phrase, each a quarter second, softened at both ends.
QByteArray melody(int seconds) {
    static const double notes[] = {523.25, 587.33, 659.25, 783.99, 659.25, 587.33, 523.25, 392.00};
    const int frames = kRate * seconds;
    QByteArray pcm(frames * 2 * int(sizeof(qint16)), Qt::Uninitialized);
    auto* out = reinterpret_cast<qint16*>(pcm.data());
    const int perNote = kRate / 4;
    for (int i = 0; i < frames; ++i) {
        const double f = notes[(i / perNote) % 8];
        const int inNote = i % perNote;
        const double envelope = std::min(1.0, std::min(inNote, perNote - inNote) / 800.0);
        const auto v = qint16(std::lround(6000 * envelope * std::sin(2 * M_PI * f * i / kRate)));
        out[2 * i] = out[2 * i + 1] = v;
    }
    return pcm;
}

QString writeVoice(const QString& path) {
    std::unique_ptr<kavri::MediaTools> tools(kavriCreateMediaTools());
    auto made = tools->aacFileEncoder(path, kavri::AudioEncoding{kRate, 2, 96000});
    if (!made)
        return made.error;
    std::shared_ptr<kavri::AudioFileEncoder> encoder = *made.value;
    if (!encoder->write(melody(8)) || !encoder->finish())
        return encoder->error();
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // The clip's frames are drawn with a font: a GUI application without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_media DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(dir.path()))
        return 1;
    // Written under a temporary name first: a build stopped half-way leaves no broken file behind.
    const QString clipTemp = dir.filePath(QStringLiteral("clip.partial.mp4"));
    const QString voiceTemp = dir.filePath(QStringLiteral("voice.partial.m4a"));
    kavri::testing::TestClip clip;
    clip.durationMs = 12'000;
    clip.width = 320;
    clip.height = 180;
    QString error = kavri::testing::writeTestClip(clipTemp, clip);
    if (error.isEmpty())
        error = writeVoice(voiceTemp);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "make_seed_media: %s\n", qPrintable(error));
        return 1;
    }
    for (const auto& [from, to] : {std::pair{clipTemp, QStringLiteral("clip.mp4")},
                                   std::pair{voiceTemp, QStringLiteral("voice.m4a")}}) {
        QFile::remove(dir.filePath(to));
        if (!QFile::rename(from, dir.filePath(to)))
            return 1;
    }
    return 0;
}
