// Nine 12-megapixel photos picked into the new post, against the local service: how long after
// the pick the nine places are painted, how long until every thumbnail shows, against the same
// photos compressed and uploaded alone in a plain loop, and the longest stretch the UI thread
// was away from its event loop meanwhile (a frame is 16 ms). Each figure is the median of a few
// rounds, with the worst round beside it ("_worst").
//
// --photo=WIDTHxHEIGHT changes the photos' size; run by ctest (a brief --benchmark_min_time) the
// photos are small, so the smoke run stays short.
#include "bench_program.h"
#include "bench_wait.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_controller.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/upload/upload_recipe.h"
#include "machine_probe.h"
#include "nine_photos.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace bench_desktop_publish_composer {

namespace {

kavri::bench::PhotoSize composerPhotoSize;
int composerRounds = 3;

// The same work alone: each photo prepared as the composer prepares it, then its one copy sent.
struct AloneTimes {
    double compressMs = 0;
    double uploadMs = 0;
};

QCoro::Task<AloneTimes> composerAlone(QStringList paths) {
    AloneTimes out;
    int i = 0;
    for (const QString& path : paths) {
        QElapsedTimer t;
        t.start();
        const kavri::PreparedPicture picture = kavri::preparePicture(path, {.keepOriginal = false});
        out.compressMs += double(t.nsecsElapsed()) / 1e6;
        t.restart();
        auto sending = kavri::ApiService::instance().upload2Image(
            picture.upload, QStringLiteral("alone-%1.").arg(i++) + picture.uploadSuffix,
            QStringLiteral("photo"));
        co_await std::move(sending);
        out.uploadMs += double(t.nsecsElapsed()) / 1e6;
    }
    co_return out;
}

// Every paint of the strip: when, and how many tiles it held and how many were finished.
class StripPaints final : public QObject {
public:
    StripPaints(kavri::UploadStrip* strip, kavri::ComposerLogic* logic) : _strip(strip), _logic(logic) {
        strip->installEventFilter(this);
        timer.start();
    }
    struct Paint {
        qint64 ns;
        int tiles;
        int done;
    };
    QList<Paint> paints;
    QElapsedTimer timer;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            paints.append({timer.nsecsElapsed(), _strip->tileCount(), _logic->uploadCount()});
        return false;
    }

private:
    kavri::UploadStrip* _strip;
    kavri::ComposerLogic* _logic;
};

double composerThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The event loop's pulse: a precise 1 ms timer. A late beat is time the UI thread was away from
// its loop; the processor time it used between two beats is the part that was its own work (the
// rest it waited for a processor, which the photos' compression in the worker also wants).
class LoopPulse final : public QObject {
public:
    LoopPulse() {
        _timer.setTimerType(Qt::PreciseTimer);
        _timer.setInterval(1);
        QObject::connect(&_timer, &QTimer::timeout, this, [this] {
            const qint64 now = _clock.nsecsElapsed();
            const double cpu = composerThreadCpuMs();
            if (_last > 0) {
                const double gap = double(now - _last) / 1e6;
                longest = std::max(longest, gap);
                if (gap > 16.0)
                    ++overFrame;
                busiest = std::max(busiest, cpu - _lastCpu);
                if (cpu - _lastCpu > 16.0)
                    ++busyOverFrame;
            }
            _last = now;
            _lastCpu = cpu;
        });
        _clock.start();
        _timer.start();
    }
    double longest = 0;
    int overFrame = 0;
    double busiest = 0;
    int busyOverFrame = 0;

private:
    QTimer _timer;
    QElapsedTimer _clock;
    qint64 _last = 0;
    double _lastCpu = 0;
};

void BM_NinePhotosIntoTheNewPost(benchmark::State& state) {
    kavri::testing::LocalService service;
    service.exportAddresses();
    QTemporaryDir prefs;
    kavri::LocalStorage::setDefaultPath(prefs.filePath(QStringLiteral("preferences.json")));
    kavri::ZorvConfig::resetForTest();
    kavri::testing::await(kavri::LocalStorage::init());
    kavri::testing::signInDemoMember(true);
    kavri::bench::NinePhotos photos(composerPhotoSize);
    kavri::bench::MachineProbe probe;

    // The machine is shared: each figure is given as the median round and the worst round of a
    // few; the probe, run between rounds and never on the UI thread's turns being timed, shows
    // how large the stalls other programs caused were.
    const int rounds = std::min<int>(int(state.range(0)), composerRounds);
    for (auto _ : state) {
        std::vector<double> aloneMs, compressMs, uploadMs, placesMs, shownMs, ratio, gapMs, busyMs;
        std::vector<double> overFrame, busyOverFrame;
        for (int round = 0; round < rounds; ++round) {
            const AloneTimes alone = kavri::testing::await(composerAlone(photos.paths));
            const double aloneRound = alone.compressMs + alone.uploadMs;
            for (int i = 0; i < 10; ++i)
                probe.run();

            kavri::PublishDynamicController logic;
            auto* view = new kavri::ComposerView(&logic);
            view->resize(420, 880);
            view->show();
            kavri::bench::settle();
            StripPaints paints(view->strip(), &logic);
            LoopPulse pulse;
            const qint64 picked = paints.timer.nsecsElapsed();
            logic.addImages(photos.paths);
            // Until a paint after the last upload shows nine finished tiles.
            const auto allShown = [&] {
                return std::any_of(paints.paints.cbegin(), paints.paints.cend(),
                                   [](const StripPaints::Paint& p) { return p.done == 9; });
            };
            if (!kavri::bench::waitUntil(allShown, 600000))
                state.SkipWithError("not every photo was shown");
            double places = -1;
            double shown = -1;
            for (const StripPaints::Paint& p : paints.paints) {
                if (places < 0 && p.tiles == 9)
                    places = double(p.ns - picked) / 1e6;
                if (shown < 0 && p.done == 9)
                    shown = double(p.ns - picked) / 1e6;
            }
            aloneMs.push_back(aloneRound);
            compressMs.push_back(alone.compressMs);
            uploadMs.push_back(alone.uploadMs);
            placesMs.push_back(places);
            shownMs.push_back(shown);
            ratio.push_back(aloneRound > 0 ? shown / aloneRound : 0);
            gapMs.push_back(pulse.longest);
            overFrame.push_back(pulse.overFrame);
            busyMs.push_back(pulse.busiest);
            busyOverFrame.push_back(pulse.busyOverFrame);
            delete view;
            kavri::bench::settle();
            for (int i = 0; i < 10; ++i)
                probe.run();
        }
        const auto report = [&state](const char* name, const std::vector<double>& v) {
            state.counters[std::string(name)] = kavri::bench::medianOf(v);
            state.counters[std::string(name) + "_worst"] =
                v.empty() ? 0 : *std::max_element(v.begin(), v.end());
        };
        report("alone_compress_ms", compressMs);
        report("alone_upload_ms", uploadMs);
        report("alone_ms", aloneMs);
        report("places_painted_ms", placesMs);
        report("all_shown_ms", shownMs);
        report("shown_ratio", ratio);
        report("loop_longest_gap_ms", gapMs);
        report("gaps_over_frame", overFrame);
        report("ui_longest_busy_ms", busyMs);
        report("ui_busy_over_frame", busyOverFrame);
        state.counters["machine_worst_stall_ms"] = probe.worstStallMs();
    }
    kavri::LocalStorage::close();
    kavri::LocalStorage::setDefaultPath({});
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_publish_composer) {
    QApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (kavri::bench::isBriefRun(argv[i]))
            composerRounds = 1; // the smoke run
    composerPhotoSize = kavri::bench::takePhotoSize(argc, argv);
    benchmark::RegisterBenchmark("BM_NinePhotosIntoTheNewPost", BM_NinePhotosIntoTheNewPost)
        ->Arg(3)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_publish_composer
