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
#include "nine_photos.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace bench_desktop_publish_plan_references {

namespace {

kavri::bench::PhotoSize photoSize;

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

void BM_NineReferencesPicked(benchmark::State& state) {
    kavri::testing::LocalService service;
    service.exportAddresses();
    QTemporaryDir prefs;
    kavri::LocalStorage::setDefaultPath(prefs.filePath(QStringLiteral("preferences.json")));
    kavri::ZorvConfig::resetForTest();
    kavri::testing::await(kavri::LocalStorage::init());
    kavri::bench::NinePhotos photos(photoSize);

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
        kavri::bench::PaintClock clock(requirement->viewport());
        clock.timer.start();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        const auto always = [] { return true; };
        std::vector<double> idle;
        for (int i = 0; i < 15; ++i) {
            idle.push_back(kavri::bench::keyToPaintMs(requirement, clock));
            kavri::bench::pauseBetweenKeys(always);
        }
        requirement->clear();

        QElapsedTimer batch;
        batch.start();
        logic->addLocalImages(photos.paths);
        std::vector<double> busy;
        while (logic->uploads()->isBusy()) {
            if (requirement->toPlainText().size() >= kavri::PublishPlanLogic::kDescriptionLimit)
                requirement->clear();
            busy.push_back(kavri::bench::keyToPaintMs(requirement, clock));
            kavri::bench::pauseBetweenKeys([&] { return logic->uploads()->isBusy(); });
        }
        const double batchMs = double(batch.nsecsElapsed()) / 1e6;
        // The same keys with the nine tiles shown and nothing running.
        requirement->clear();
        std::vector<double> after;
        for (int i = 0; i < 15; ++i) {
            after.push_back(kavri::bench::keyToPaintMs(requirement, clock));
            kavri::bench::pauseBetweenKeys(always);
        }
        if (logic->images().size() != 9)
            state.SkipWithError("not every photo was stored");

        state.counters["plain_loop_ms"] = plainMs;
        state.counters["batch_ms"] = batchMs;
        state.counters["batch_ratio"] = batchMs / plainMs;
        state.counters["key_idle_ms"] = kavri::bench::medianOf(idle);
        state.counters["key_busy_median_ms"] = kavri::bench::medianOf(busy);
        state.counters["key_with_tiles_ms"] = kavri::bench::medianOf(after);
        state.counters["key_busy_max_ms"] = busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end());
        state.counters["key_ratio"] = kavri::bench::medianOf(idle) > 0
                                          ? kavri::bench::medianOf(busy) / kavri::bench::medianOf(idle)
                                          : 0;
        state.counters["keys_during_batch"] = double(busy.size());
        delete page;
    }
    kavri::LocalStorage::close();
    kavri::LocalStorage::setDefaultPath({});
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_publish_plan_references) {
    QApplication app(argc, argv);
    photoSize = kavri::bench::takePhotoSize(argc, argv);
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
