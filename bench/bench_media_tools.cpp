// The media tools on a generated clip of about 10 MiB: a cut by stream copy against a plain
// copy of the same file, and one thumbnail frame.
#include "bench_program.h"
#include "kavri_app/platform/media_tools.h"
#include "plugins/media_tools/ffmpeg_media_tools.h"
#include "support/test_clip.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench_media_tools {

namespace {

struct Clip {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<kavri::MediaTools> tools{kavriCreateMediaTools()};
    Clip() {
        path = dir.filePath("big.mp4");
        kavri::testing::TestClip spec;
        spec.width = 1280;
        spec.height = 720;
        spec.videoBitRate = 8'000'000;
        spec.noise = true;
        const QString failed = kavri::testing::writeTestClip(path, spec);
        if (!failed.isEmpty())
            qFatal("clip: %s", qPrintable(failed));
    }
};

Clip& clip() {
    static Clip c;
    return c;
}

void BM_CopyFile(benchmark::State& state) {
    Clip& c = clip();
    const QString out = c.dir.filePath("copy.mp4");
    for (auto _ : state) {
        QFile::remove(out);
        QFile::copy(c.path, out);
    }
    state.counters["MiB"] = double(QFileInfo(c.path).size()) / (1 << 20);
}

void BM_CutByStreamCopy(benchmark::State& state) {
    Clip& c = clip();
    const QString out = c.dir.filePath("cut.mp4");
    for (auto _ : state) {
        QFile::remove(out);
        // The whole clip, so the bytes written match the plain copy's.
        auto cut = c.tools->cut(c.path, out, 0, 10'000);
        if (!cut)
            state.SkipWithError(qPrintable(cut.error));
    }
}

void BM_ThumbnailOneFrame(benchmark::State& state) {
    Clip& c = clip();
    qint64 t = 0;
    for (auto _ : state) {
        t = (t + 1370) % 10'000; // a different place each time, never a cached one
        auto jpeg = c.tools->thumbnailJpeg(c.path, t, 50, 75);
        if (!jpeg)
            state.SkipWithError(qPrintable(jpeg.error));
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_media_tools) {
    QGuiApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_CopyFile", BM_CopyFile)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_CutByStreamCopy", BM_CutByStreamCopy)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ThumbnailOneFrame", BM_ThumbnailOneFrame)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

} // namespace bench_media_tools
