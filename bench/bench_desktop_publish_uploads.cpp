// Nine 12-megapixel photos picked at once into the artwork form, against the local service: how
// long the batch takes through the upload-slot model, against the same files compressed and
// uploaded twice each in a plain loop; and how long a key typed into the title takes to paint
// while the batch runs, against the same key on an idle form.
//
// --photo=WIDTHxHEIGHT changes the photos' size; run by ctest (a brief --benchmark_min_time) the
// photos are small, so the smoke run stays short.
#include "bench_program.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/publish/common/work_form_view.h"
#include "kavri_app/pages/home/publish/portfolio/publish_illustration_logic.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/image_compress.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "nine_photos.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace bench_desktop_publish_uploads {

namespace {

kavri::bench::PhotoSize photoSize;

// The plain loop: read, compress, upload the copy and the original, one file after the other.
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
        auto second = kavri::ApiService::instance().upload2Image(bytes, stem + QStringLiteral("-o.jpg"),
                                                                 QStringLiteral("photo"));
        co_await std::move(second);
    }
}

void BM_NinePhotosPicked(benchmark::State& state) {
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

        auto* logic = kavri::di().put(std::make_unique<kavri::PublishIllustrationLogic>());
        auto* form = new kavri::WorkFormView(logic, kavri::WorkFormOptions{});
        form->resize(420, 860);
        form->show();
        QLineEdit* title = form->titleField()->edit();
        title->setFocus();
        kavri::bench::PaintClock clock(title);
        clock.timer.start();
        for (int i = 0; i < 10; ++i)
            QCoreApplication::processEvents();
        std::vector<double> idle;
        for (int i = 0; i < 15; ++i) {
            idle.push_back(kavri::bench::keyToPaintMs(title, clock));
            kavri::bench::pauseBetweenKeys([] { return true; });
        }

        QElapsedTimer batch;
        batch.start();
        logic->images()->add(photos.paths);
        std::vector<double> busy;
        while (logic->images()->isBusy()) {
            busy.push_back(kavri::bench::keyToPaintMs(title, clock));
            kavri::bench::pauseBetweenKeys([&] { return logic->images()->isBusy(); });
        }
        const double batchMs = double(batch.nsecsElapsed()) / 1e6;
        if (logic->images()->doneCount() != 9)
            state.SkipWithError("not every photo was stored");

        state.counters["plain_loop_ms"] = plainMs;
        state.counters["batch_ms"] = batchMs;
        state.counters["batch_ratio"] = batchMs / plainMs;
        state.counters["key_idle_ms"] = kavri::bench::medianOf(idle);
        state.counters["key_busy_median_ms"] = kavri::bench::medianOf(busy);
        state.counters["key_busy_max_ms"] = busy.empty() ? 0 : *std::max_element(busy.begin(), busy.end());
        state.counters["key_ratio"] = kavri::bench::medianOf(idle) > 0
                                          ? kavri::bench::medianOf(busy) / kavri::bench::medianOf(idle)
                                          : 0;
        state.counters["keys_during_batch"] = double(busy.size());
        delete form;
        kavri::di().remove<kavri::PublishIllustrationLogic>();
    }
    kavri::LocalStorage::close();
    kavri::LocalStorage::setDefaultPath({});
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_publish_uploads) {
    QApplication app(argc, argv);
    photoSize = kavri::bench::takePhotoSize(argc, argv);
    benchmark::RegisterBenchmark("BM_NinePhotosPicked", BM_NinePhotosPicked)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_publish_uploads
