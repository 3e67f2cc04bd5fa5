// The design tools' heavy work, each beside its floor measured in the same run:
// - the nine-entry preview composite at 2048 px rendered through the worker, against the same
//   layers and operators written out by hand with QPainter (the check: within 1.5 times);
// - the cut line of a 2048 × 2048 capture (decoding and PNG encoding aside), against a plain
//   two-pass squared distance transform of its mask (the check: within 4 times);
// - dragging a 4000 × 4000 artwork in the artwork panel: each frame's repaint (the check: within
//   a 60 Hz frame), and the UI thread's longest turn while a capture and a contour run on the
//   worker (the check: none over 16 ms).
#include "bench_program.h"
#include "bench_wait.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/factory/design/design_edit/design_edit_panels.h"
#include "kavri_app/pages/home/factory/design/design_general_logic.h"
#include "kavri_app/pages/home/factory/design/outline/design_general_border.h"
#include "kavri_app/utils/image/background_worker.h"
#include "ui_turn_watch.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>

namespace bench_desktop_design {

using namespace kavri;

namespace {

constexpr int kBenchSide = 2048;

QImage benchLayer(QSize size, QColor colour, bool round) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r =
        QRectF(image.rect())
            .adjusted(size.width() * 0.08, size.height() * 0.08, -size.width() * 0.08, -size.height() * 0.08);
    if (round)
        path.addEllipse(r);
    else
        path.addRoundedRect(r, r.width() * 0.1, r.height() * 0.1);
    p.fillPath(path, colour);
    return image;
}

// Every entry present: base, background, flash bottom, the see-through copy, the artwork under
// white ink, film, top light, edge covering and shadow.
DesignSnapshot benchSnapshot() {
    DesignSnapshot s;
    DesignAssetPaths paths;
    paths.shape = QStringLiteral("圆形双闪吧唧");
    s.assets = loadDesignAssets(paths, 1.0);
    s.aspectRatio = 1;
    s.canvas = QSizeF(kBenchSide / 2.0, kBenchSide / 2.0);
    s.previewBox = s.canvas;
    const auto picture = [](const QImage& image) {
        return DesignPicture{QStringLiteral("x.png"), image, image, image.size()};
    };
    s.artwork.picture = picture(benchLayer({kBenchSide, kBenchSide}, QColor(230, 80, 90), false));
    s.artwork.fitHeight = true;
    s.artwork.full = true;
    s.whiteInk = s.artwork;
    s.whiteInk.picture = picture(benchLayer({kBenchSide, kBenchSide}, Qt::black, true));
    s.background = s.artwork;
    s.background.picture = picture(benchLayer({kBenchSide, kBenchSide}, QColor(80, 160, 220), false));
    s.flags = {true, true, true, false, true, 0.7};
    return s;
}

template <class T> T benchWait(QCoro::Task<T> task) {
    std::optional<T> out;
    QEventLoop loop;
    auto run = [&]() -> QCoro::Task<void> {
        out = co_await std::move(task);
        loop.quit();
    };
    spawn(run());
    if (!out)
        loop.exec();
    return *out;
}

QCoro::Task<QByteArray> benchCompositeInWorker(DesignSnapshot shot) {
    auto job = [shot] { return renderDesignCapture(shot, DesignCapture::preview); };
    QByteArray png = co_await inWorker(job);
    co_return png;
}

// The same nine entries written out by hand.
QImage benchHandComposite(const DesignSnapshot& s) {
    const QSizeF box = s.previewBox;
    QImage out(int(box.width() * 2), int(box.height() * 2), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(2);
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF whole(QPointF(0, 0), box);
    p.drawImage(whole, s.assets.background);
    const QSizeF product = box * 0.8;
    const QRectF in(QPointF(0, 0), product);
    p.translate((box.width() - product.width()) / 2, (box.height() - product.height()) / 2);
    const auto layer = [&](const std::function<void(QPainter&)>& content, const QImage& mask,
                           QPainter::CompositionMode mode, double opacity) {
        QImage l(int(product.width() * 2), int(product.height() * 2), QImage::Format_ARGB32_Premultiplied);
        l.setDevicePixelRatio(2);
        l.fill(Qt::transparent);
        QPainter lp(&l);
        lp.setRenderHints(p.renderHints());
        content(lp);
        lp.setCompositionMode(mode);
        lp.drawImage(in, mask);
        lp.end();
        p.setOpacity(opacity);
        p.drawImage(in, l);
        p.setOpacity(1);
    };
    const auto art = [&](QPainter& lp, const QImage& image) {
        lp.save();
        lp.translate(product.width() / 2, product.height() / 2);
        lp.drawImage(QRectF(-product.width() / 2, -product.height() / 2, product.width(), product.height()),
                     image);
        lp.restore();
    };
    const auto atop = QPainter::CompositionMode_DestinationAtop;
    const auto keep = QPainter::CompositionMode_DestinationIn;
    layer([&](QPainter& lp) { lp.drawImage(in, s.assets.base); }, s.assets.previewMask, atop, 1);
    layer([&](QPainter& lp) { art(lp, s.background.picture.image); }, s.assets.previewMask, atop, 1);
    layer([&](QPainter& lp) { lp.drawImage(in, s.assets.craft); }, s.assets.previewMask, atop, 1);
    layer([&](QPainter& lp) { art(lp, s.artwork.picture.image); }, s.assets.previewMask, keep, 0.7);
    layer(
        [&](QPainter& lp) {
            art(lp, s.artwork.picture.image);
            lp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            art(lp, s.whiteInk.picture.image);
        },
        s.assets.previewMask, keep, 1);
    layer([&](QPainter& lp) { lp.drawImage(in, s.assets.craftFilm); }, s.assets.previewMask, keep, 1);
    p.drawImage(in, s.assets.topLight);
    layer([&](QPainter& lp) { lp.drawImage(in, s.assets.edgeCovering); }, s.assets.edgeMask, keep, 1);
    p.drawImage(in, s.assets.edgeShadow);
    return out;
}

// Each side's least time over a few alternating runs: the machine is shared, and a run the host
// or another build stalls says nothing of the work.
constexpr int kBenchTries = 4;

void BM_DesignCompositeThroughWorker(benchmark::State& state) {
    const DesignSnapshot shot = benchSnapshot();
    benchHandComposite(shot); // the raster engine's first use
    double worker = 1e9, hand = 1e9;
    for (auto _ : state) {
        for (int i = 0; i < kBenchTries; ++i) {
            QElapsedTimer t;
            t.start();
            const QByteArray png = benchWait(benchCompositeInWorker(shot));
            worker = std::min(worker, t.nsecsElapsed() / 1e6);
            benchmark::DoNotOptimize(png);
            t.restart();
            // The capture also encodes its PNG; the hand-written one pays the same encoding.
            const QByteArray handPng = encodeDesignPng(benchHandComposite(shot));
            hand = std::min(hand, t.nsecsElapsed() / 1e6);
            benchmark::DoNotOptimize(handPng);
        }
        state.SetIterationTime(worker / 1000.0);
    }
    state.counters["hand_written_ms"] = hand;
    state.counters["ratio_to_hand_written"] = worker / hand;
}

QImage benchCapture() {
    // An artwork capture: a blob with holes and spurs on transparency.
    QImage image(kBenchSide, kBenchSide, QImage::Format_RGBA8888);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(40, 120, 200));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(300, 300, 1400, 1200));
    p.drawRect(QRectF(900, 1400, 200, 400));
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.drawEllipse(QRectF(800, 700, 300, 300));
    return image;
}

void BM_DesignContourOfACapture(benchmark::State& state) {
    const QImage capture = benchCapture();
    std::vector<uint8_t> mask(size_t(kBenchSide) * kBenchSide);
    for (int y = 0; y < kBenchSide; ++y)
        for (int x = 0; x < kBenchSide; ++x)
            mask[size_t(y) * kBenchSide + x] = capture.constScanLine(y)[4 * x + 3] > 0;
    double contour = 1e9, floor = 1e9;
    for (auto _ : state) {
        for (int i = 0; i < kBenchTries; ++i) {
            QElapsedTimer t;
            t.start();
            OutlineImageContour generator(OutlineEffect::keychain, EffectParams{}, capture, 0xFFFF0000);
            const QImage out = generator.generate();
            contour = std::min(contour, t.nsecsElapsed() / 1e6);
            benchmark::DoNotOptimize(out);
            t.restart();
            const std::vector<qint64> d2 = squaredDistanceTransform(mask, kBenchSide, kBenchSide);
            floor = std::min(floor, t.nsecsElapsed() / 1e6);
            benchmark::DoNotOptimize(d2);
        }
        state.SetIterationTime(contour / 1000.0);
    }
    state.counters["distance_transform_ms"] = floor;
    state.counters["ratio_to_distance_transform"] = contour / floor;
}

QCoro::Task<QByteArray> benchContourInWorker(QByteArray png) {
    auto job = [png] { return outlineImageContour(OutlineEffect::none, {}, png, 0xFFFF0000); };
    QByteArray out = co_await inWorker(job);
    co_return out;
}

void BM_DesignDragBigArtwork(benchmark::State& state) {
    QImage big(4000, 4000, QImage::Format_ARGB32);
    big.fill(QColor(230, 120, 40));
    const QByteArray bytes = encodeDesignPng(big);
    const DesignPicture picture = decodeDesignPicture(QStringLiteral("big.png"), bytes);
    // Without the checkout's map the tool opens with its default settings.
    auto* logic = di().put<DesignGeneralLogic>(std::make_unique<DesignGeneralLogic>());
    logic->setPicture(picture);
    logic->initTempPicture();
    kavri::bench::waitUntil([&] { return logic->assetsReady(); });
    DesignViewEditPicture panel(logic);
    panel.resize(420, 760);
    panel.show();
    QCoreApplication::processEvents();
    const QByteArray capturePng = encodeDesignPng(benchCapture());
    std::vector<double> frames, frameCpu;
    double longestTurn = 0, longestTurnCpu = 0;
    double loopMs = 0;
    // Warm: the first paints of the panel (style sheets, the scaled assets) are not the drag's.
    for (int i = 0; i < 10; ++i) {
        logic->setTempTrans(QPointF(i, i));
        panel.canvas()->repaint();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        bool contourDone = false;
        // A capture and a contour on the worker while the drag runs.
        logic->saveLineImage();
        auto contour = [&]() -> QCoro::Task<void> {
            const QByteArray out = co_await benchContourInWorker(capturePng);
            benchmark::DoNotOptimize(out);
            contourDone = true;
        };
        spawn(contour());
        UiTurnWatch watch;
        watch.restart();
        logic->setTempStar(QPointF(100, 100));
        QElapsedTimer whole;
        whole.start();
        for (int i = 0; i < 60 || !contourDone || logic->capturesRunning() > 0; ++i) {
            QElapsedTimer t;
            t.start();
            const qint64 cpu0 = kavri::bench::threadCpuNs();
            logic->setTempTrans(QPointF(100 + i % 80, 100 + (i * 3) % 60));
            panel.canvas()->repaint();
            const double frameMs = t.nsecsElapsed() / 1e6;
            frames.push_back(frameMs);
            frameCpu.push_back((kavri::bench::threadCpuNs() - cpu0) / 1e6);
            // The rest of the 60 Hz frame belongs to the event loop, which sleeps until
            // something comes (the capture's and the contour's answers among it).
            t.restart();
            kavri::bench::waitFor(1000.0 / 60 - frameMs);
            loopMs = std::max(loopMs, t.nsecsElapsed() / 1e6 - std::max(0.0, 1000.0 / 60 - frameMs));
            if (whole.elapsed() > 20000)
                break;
        }
        logic->setTempEnd();
        longestTurn = std::max(longestTurn, watch.longestMs);
        longestTurnCpu = std::max(longestTurnCpu, watch.longestCpuMs);
        state.SetIterationTime(whole.nsecsElapsed() / 1e9);
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_frame_ms"] = frames[frames.size() / 2];
    state.counters["slowest_frame_ms"] = frames.back();
    state.counters["longest_ui_turn_ms"] = longestTurn;
    // The UI thread's own time: what is left of a frame or a turn once waits for a processor are
    // taken out (the capture and the contour run on the same two cores).
    std::sort(frameCpu.begin(), frameCpu.end());
    state.counters["median_frame_cpu_ms"] = frameCpu[frameCpu.size() / 2];
    state.counters["slowest_frame_cpu_ms"] = frameCpu.back();
    state.counters["longest_ui_turn_cpu_ms"] = longestTurnCpu;
    // How far past its frame the event loop handed back at worst: an event handled too long.
    state.counters["frame_overrun_ms"] = loopMs;
    di().reset();
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_design) {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_DesignCompositeThroughWorker", BM_DesignCompositeThroughWorker)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DesignContourOfACapture", BM_DesignContourOfACapture)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_DesignDragBigArtwork", BM_DesignDragBigArtwork)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_design
