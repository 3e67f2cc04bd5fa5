// The editor's export of one 4000 x 3000 picture with a free, a frame and a tiled watermark:
// the compositor's render against a bare QPainter draw of the same layers, and the whole
// export (render, PNG, upload compression) in workers while the UI thread keeps turning.
#include "bench_program.h"
#include "kavri_app/component/widgets/my_image_editor/canvas_compositor.h"
#include "kavri_app/component/widgets/my_image_editor/editor_records.h"
#include "kavri_app/utils/image/image_util.h"
#include "thread_cpu.h"
#include "timed_application.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace ui_bench_canvas_export {

using namespace kavri;

namespace {

QByteArray encoded(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

struct Fixture {
    CanvasGeometry geometry = canvasGeometry({4000, 3000}, {1080, 960});
    QList<std::shared_ptr<MyLayer>> layers;
    CanvasScene scene;

    Fixture() {
        MyImageItem item;
        QImage photo(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); x += 1)
                photo.setPixel(x, y, qRgb(x % 256, y % 256, (x + y) % 256));
        item.width = 4000;
        item.height = 3000;
        item.decoded = photo;
        layers.append(std::make_shared<MyBackgroundLayerData>(item));
        const QSizeF source(4000, 3000);
        auto free = watermarkLayerFor(encoded({200, 80}, QColor(255, 255, 255, 160)), std::nullopt, source,
                                      geometry.pixelRatio);
        free->offset = QPointF(300, 500);
        layers.append(free);
        layers.append(watermarkLayerFor(encoded({100, 400}, QColor(0, 0, 0, 90)), QStringLiteral("边框"),
                                        source, geometry.pixelRatio));
        layers.append(watermarkLayerFor(encoded({60, 60}, QColor(255, 0, 0, 60)), QStringLiteral("全屏"),
                                        source, geometry.pixelRatio));
        scene = sceneFromLayers(layers, geometry.canvas);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_BarePainter_DrawLayers(benchmark::State& state) {
    Fixture& f = fixture();
    const double k = f.geometry.exportScale;
    for (auto _ : state) {
        QImage out(f.geometry.exportPixels, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(), QSizeF(f.geometry.exportPixels)), f.scene.layers[0].picture);
        const CanvasLayer& free = f.scene.layers[1];
        p.drawImage(QRectF(free.offset * k, QSizeF(120 * k, 48 * k)), free.picture);
        const CanvasLayer& frame = f.scene.layers[2];
        p.drawImage(QRectF(0, 0, frame.size / 4 * k, frame.size * k), frame.picture);
        const CanvasLayer& tile = f.scene.layers[3];
        const TileGrid grid = tileGrid(tile.width);
        for (int i = 0; i < kTileCount; ++i)
            p.drawImage(QPointF((i % grid.columns) * grid.cell * k, (i / grid.columns) * grid.cell * k),
                        tile.picture);
        p.end();
        benchmark::DoNotOptimize(out.constBits());
    }
}

void BM_Compositor_Render(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const QImage out = renderCanvas(f.scene, f.geometry.exportPixels);
        benchmark::DoNotOptimize(out.constBits());
    }
}

QCoro::Task<void> exportOnce(CanvasScene scene, QSize pixels, QEventLoop* loop) {
    auto rendering = exportCanvas(std::move(scene), pixels);
    const std::optional<QByteArray> png = co_await std::move(rendering);
    if (png) {
        auto compressing = ImageUtil::compressPictures(*png, QStringLiteral("png"));
        co_await std::move(compressing);
    }
    loop->quit();
}

using kavri::bench::TimedApplication;

// The UI thread's longest block while the export runs in workers, with the event loop asleep
// until something comes (never polled): its longest turn, the starting call included. Beside it
// a timer due every millisecond gives the most processor time the UI thread spent between two
// ticks (many short turns in a row are a block too) and how late a tick came after it was due,
// which also counts waits for a processor and the machine's own stalls: no block of the UI
// thread's, but what a user on this machine would have seen.
void BM_Export_OffUiThread(benchmark::State& state) {
    Fixture& f = fixture();
    auto* app = static_cast<TimedApplication*>(QCoreApplication::instance());
    double latestTick = 0, worstBusy = 0;
    app->longestMs = 0;
    app->longestWhat.clear();
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer sinceTick;
        qint64 cpuAt = kavri::bench::threadCpuNs();
        constexpr int kTickMs = 1;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            // Taken as due a period after the one before: after a late tick Qt keeps to its schedule,
            // so the next one reads early, never late.
            latestTick = std::max(latestTick, sinceTick.nsecsElapsed() / 1e6 - kTickMs);
            const qint64 cpu = kavri::bench::threadCpuNs();
            worstBusy = std::max(worstBusy, (cpu - cpuAt) / 1e6);
            cpuAt = cpu;
            sinceTick.restart();
        });
        tick.start(kTickMs);
        sinceTick.start();
        app->timing = true;
        QElapsedTimer starting;
        starting.start();
        auto task = exportOnce(f.scene, f.geometry.exportPixels, &loop);
        app->note(starting.nsecsElapsed() / 1e6, "the export's start");
        if (!task.isReady())
            loop.exec();
        app->timing = false;
    }
    state.counters["ui_max_block_ms"] = app->longestMs;
    state.counters["ui_max_busy_ms"] = worstBusy;
    state.counters["ui_max_late_ms"] = latestTick;
    state.SetLabel(("longest: " + app->longestWhat).toStdString());
}

} // namespace

KAVRI_BENCH_PROGRAM(ui_bench_canvas_export) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    app.timing = false; // only while an export runs
    benchmark::RegisterBenchmark("BM_BarePainter_DrawLayers", BM_BarePainter_DrawLayers)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Compositor_Render", BM_Compositor_Render)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_Export_OffUiThread", BM_Export_OffUiThread)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ui_bench_canvas_export
