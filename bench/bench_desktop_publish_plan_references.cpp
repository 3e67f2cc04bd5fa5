// Nine 12-megapixel reference pictures picked at once on the plan wizard's second step, against
// the local service: how long the batch takes through the wizard's upload slots, against the same
// files compressed and uploaded once each in a plain loop; and how long a key typed into the
// requirement takes to paint while the batch runs, against the same key on an idle step.
//
// --photo=WIDTHxHEIGHT changes the photos' size; run by ctest (a brief --benchmark_min_time) the
// photos are small, so the smoke run stays short.
#include "bench_program.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_logic.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_view.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/image_compress.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>

namespace bench_desktop_publish_plan_references {

namespace {

int photoWidth = 4000;
int photoHeight = 3000;

// A photo-like picture: gradients and noise, so the encoder works as on a real photo.
QByteArray photo(int w, int h, int seed) {
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int n = int(random.bounded(24));
            line[x] =
                qRgb((x * 255 / w + n + seed * 30) & 255, (y * 255 / h + n) & 255, ((x + y) / 16 + n) & 255);
        }
    }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 92);
    return out;
}

struct Photos {
    QTemporaryDir dir;
    QStringList paths;
    Photos() {
        for (int i = 0; i < 9; ++i) {
            QFile f(dir.filePath(QStringLiteral("IMG_%1.jpg").arg(i)));
            f.open(QIODevice::WriteOnly);
            f.write(photo(photoWidth, photoHeight, i));
            paths << f.fileName();
        }
    }
};

// The plain loop: read, compress, upload the copy, one file after the other.
QCoro::Task<void> plainLoop(QStringList paths) {
    int i = 0;
    for (const QString& path : paths) {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        const QByteArray bytes = f.readAll();
        const kavri::CompressResult copy =
            kavri::compressAndEncodeImage(kavri::CompressRequest{bytes, kavri::CompressFit::optimal, 1080});
        const QString stem = QStringLiteral("plain-%1").arg(i++);
        auto first = kavri::ApiService::instance().upload2Image(copy.bytes, stem + QStringLiteral(".jpg"),
                                                                QStringLiteral("photo"));
        co_await std::move(first);
    }
}

// When the requirement last began to paint.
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

// Types one key into the field and waits for its paint; the time from the key to the paint.
double keyToPaintMs(QPlainTextEdit* edit, PaintClock& clock) {
    const qint64 before = clock.lastPaintNs;
    const qint64 at = clock.timer.nsecsElapsed();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QCoreApplication::sendEvent(edit, &release);
    while (clock.lastPaintNs == before)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return double(clock.lastPaintNs - at) / 1e6;
}

// The pause between two keys, the same with the batch running or not: keys typed back to back
// find the caches warm, keys with a pause between them do not, and that alone doubles a key.
constexpr int kKeyGapMs = 30;

void pauseBetweenKeys(const std::function<bool()>& stillWaiting) {
    QElapsedTimer gap;
    gap.start();
    while (gap.elapsed() < kKeyGapMs && stillWaiting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_NineReferencesPicked(benchmark::State& state) {
    kavri::testing::LocalService service;
    service.exportAddresses();
    QTemporaryDir prefs;
    kavri::LocalStorage::setDefaultPath(prefs.filePath(QStringLiteral("preferences.json")));
    kavri::ZorvConfig::resetForTest();
    kavri::testing::await(kavri::LocalStorage::init());
    Photos photos;

    for (auto _ : state) {
        QElapsedTimer plain;
        plain.start();
        kavri::testing::await(plainLoop(photos.paths));
        const double plainMs = double(plain.nsecsElapsed()) / 1e6;

        auto logic = std::make_unique<kavri::PublishPlanLogic>();
        logic->nextPage(); // the text and references step
        auto* page = new kavri::PublishPlanView(logic.get());
        page->resize(420, 860);
        page->show();
        QPlainTextEdit* requirement = page->descriptionField();
        requirement->setFocus();
        PaintClock clock(requirement->viewport());
        clock.timer.start();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        const auto always = [] { return true; };
        std::vector<double> idle;
        for (int i = 0; i < 15; ++i) {
            idle.push_back(keyToPaintMs(requirement, clock));
            pauseBetweenKeys(always);
        }
        requirement->clear();

        QElapsedTimer batch;
        batch.start();
        logic->addLocalImages(photos.paths);
        std::vector<double> busy;
        while (logic->uploads()->isBusy()) {
            if (requirement->toPlainText().size() >= kavri::PublishPlanLogic::kDescriptionLimit)
                requirement->clear();
            busy.push_back(keyToPaintMs(requirement, clock));
            pauseBetweenKeys([&] { return logic->uploads()->isBusy(); });
        }
        const double batchMs = double(batch.nsecsElapsed()) / 1e6;
        // The same keys with the nine tiles shown and nothing running.
        requirement->clear();
        std::vector<double> after;
        for (int i = 0; i < 15; ++i) {
            after.push_back(keyToPaintMs(requirement, clock));
            pauseBetweenKeys(always);
        }
        if (logic->images().size() != 9)
            state.SkipWithError("not every photo was stored");

        state.counters["plain_loop_ms"] = plainMs;
        state.counters["batch_ms"] = batchMs;
        state.counters["batch_ratio"] = batchMs / plainMs;
        state.counters["key_idle_ms"] = median(idle);
        state.counters["key_busy_median_ms"] = median(busy);
        state.counters["key_with_tiles_ms"] = median(after);
        state.counters["key_busy_max_ms"] = busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end());
        state.counters["key_ratio"] = median(idle) > 0 ? median(busy) / median(idle) : 0;
        state.counters["keys_during_batch"] = double(busy.size());
        delete page;
    }
    kavri::LocalStorage::close();
    kavri::LocalStorage::setDefaultPath({});
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_publish_plan_references) {
    QApplication app(argc, argv);
    for (int i = 1; i < argc;) {
        if (std::strncmp(argv[i], "--photo=", 8) == 0) {
            std::sscanf(argv[i] + 8, "%dx%d", &photoWidth, &photoHeight);
        } else {
            if (std::strncmp(argv[i], "--benchmark_min_time=", 21) == 0 && std::atof(argv[i] + 21) < 0.1) {
                photoWidth = 1200; // the smoke run
                photoHeight = 900;
            }
            ++i;
            continue;
        }
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
    }
    benchmark::RegisterBenchmark("BM_NineReferencesPicked", BM_NineReferencesPicked)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_publish_plan_references
