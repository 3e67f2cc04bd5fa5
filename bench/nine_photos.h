#pragma once
// What the benchmarks that pick large photos share: the photos, the clock that times an input
// to its paint, and the pause between two keys.
#include "bench_wait.h"
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace kavri::bench {

// The photos' size: 12 megapixels, or as --photo=WIDTHxHEIGHT says.
struct PhotoSize {
    int width = 4000;
    int height = 3000;
};

// Whether this is ctest's brief smoke run (a --benchmark_min_time under 0.1 s).
inline bool isBriefRun(const char* argument) {
    return std::strncmp(argument, "--benchmark_min_time=", 21) == 0 && std::atof(argument + 21) < 0.1;
}

// Takes --photo=WIDTHxHEIGHT off the command line; a brief run uses small photos, so the smoke
// run stays short.
inline PhotoSize takePhotoSize(int& argc, char** argv) {
    PhotoSize size;
    for (int i = 1; i < argc;) {
        if (std::strncmp(argv[i], "--photo=", 8) == 0) {
            std::sscanf(argv[i] + 8, "%dx%d", &size.width, &size.height);
        } else {
            if (isBriefRun(argv[i]))
                size = PhotoSize{1200, 900};
            ++i;
            continue;
        }
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
    }
    return size;
}

// A photo-like picture: gradients and noise, so the encoder works as on a real photo. `hueStep`
// sets how far the seeds' red tints lie apart.
inline QByteArray photo(int w, int h, int seed, int hueStep = 30) {
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = int(random.bounded(24));
            line[x] = qRgb((x * 255 / w + n + seed * hueStep) & 255, (y * 255 / h + n) & 255,
                           ((x + y) / 16 + n) & 255);
        }
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return out;
}

// Nine photos as files in a folder of their own.
struct NinePhotos {
    QTemporaryDir dir;
    QStringList paths;
    explicit NinePhotos(PhotoSize size) {
        for (int i = 0; i < 9; ++i) {
            QFile f(dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i)));
            f.open(QIODevice::WriteOnly);
            f.write(photo(size.width, size.height, i));
            paths << f.fileName();
        }
    }
};

// When the watched widget last began to paint.
class PaintClock final : public QObject {
public:
    explicit PaintClock(QWidget* watched) { watched->installEventFilter(this); }
    qint64 lastPaintNs = 0;
    QElapsedTimer timer;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            lastPaintNs = timer.nsecsElapsed();
        return false;
    }
};

// Types one key into the field and waits for the clock's widget to paint; the time from the key
// to the paint.
inline double keyToPaintMs(QWidget* field, PaintClock& clock) {
    const qint64 before = clock.lastPaintNs;
    const qint64 at = clock.timer.nsecsElapsed();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(field, &release);
    waitUntil([&] { return clock.lastPaintNs != before; });
    return double(clock.lastPaintNs - at) / 1e6;
}

// The pause between two keys, the same with the batch running or not: keys typed back to back
// find the caches warm, keys with a pause between them do not, and that alone doubles a key.
inline constexpr int kKeyGapMs = 30;

inline void pauseBetweenKeys(const std::function<bool()>& stillWaiting) {
    QElapsedTimer gap;
    gap.start();
    waitUntil([&] { return gap.elapsed() >= kKeyGapMs || !stillWaiting(); });
}

} // namespace kavri::bench
