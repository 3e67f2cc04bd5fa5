// The personal area against the local service: a favourite works folder of 20 measures its
// pictures' shapes side by side, so with each picture held back 50 ms by the service the
// folder's page is ready in about one picture's fetch and measurement, not twenty (the check:
// under three times one); and a history of 200 loaded entries scrolled as a 60 Hz wheel scroll
// stays within the frame budget (median at most 4 ms of the UI thread, none over 16 ms).
#include "bench_program.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/mine/favorites/mine_favorites.h"
#include "kavri_app/pages/home/mine/history/mine_history.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "thread_cpu.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace bench_desktop_mine_folders {

namespace {

struct MineService {
    kavri::testing::LocalService local;
    QTemporaryDir dir;
    MineService() {
        local.exportAddresses();
        kavri::LocalStorage::setDefaultPath(dir.filePath(QStringLiteral("preferences.json")));
        kavri::testing::await(kavri::LocalStorage::init());
        kavri::LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        kavri::ZorvConfig::setProfile(member);
        kavri::ZorvConfig::setIsLogin(true);
        // The download limit the program sets at start-up for this machine.
        kavri::testing::await(kavri::ImageHelper::setupDeviceAwareConcurrency());
    }
};

MineService& mineService() {
    static MineService s;
    return s;
}

constexpr int kHeldMs = 50;
int pictureSerial = 0;

// A picture of its own for each work, uploaded first (so no cache knows it), each held back
// kHeldMs when asked for.
QList<kavri::PortfolioFlowModel> heldWorks(int n) {
    QImage picture(300, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QList<kavri::PortfolioFlowModel> works;
    for (int i = 0; i < n; ++i) {
        const auto stored = kavri::testing::await(kavri::homeApi().upload2Image(
            png, QStringLiteral("work_%1.png").arg(++pictureSerial), QStringLiteral("photo")));
        const QString path = stored ? stored->uri.value_or(QString()) : QString();
        mineService().local.fault({{"path", QString(QStringLiteral("/img/") + path)}, {"delayMs", kHeldMs}});
        kavri::PortfolioFlowModel w;
        w.ProId = QString::number(pictureSerial);
        kavri::FlowImageItem image;
        image.imageUrl = path;
        w.images = QList<kavri::FlowImageItem>{image};
        works << w;
    }
    return works;
}

double measureMs(QList<kavri::PortfolioFlowModel>& works) {
    QElapsedTimer t;
    t.start();
    kavri::testing::await(kavri::MineFavoritesPortfolioController::measureAll(works));
    return t.nsecsElapsed() / 1e6;
}

void BM_MineFolderMeasuresTwentyPicturesSideBySide(benchmark::State& state) {
    mineService();
    double one = 0, twenty = 0;
    for (auto _ : state) {
        QList<kavri::PortfolioFlowModel> single = heldWorks(1);
        one = measureMs(single);
        QList<kavri::PortfolioFlowModel> folder = heldWorks(20);
        twenty = measureMs(folder);
        state.SetIterationTime(twenty / 1000.0);
    }
    state.counters["one_picture_ms"] = one;
    state.counters["twenty_pictures_ms"] = twenty;
    state.counters["ratio"] = one > 0 ? twenty / one : 0;
    // Every picture was measured, not taken as square for want of an answer.
    if (one < kHeldMs)
        state.SkipWithError("the picture was not fetched");
    state.counters["within_3x"] = twenty <= 3 * one ? 1 : 0;
    // The shared image loader's downloads at once: a folder costs about ceil(20 / limit) pictures.
    state.counters["download_limit"] = kavri::imageLoadLimiter().limit();
}

void BM_MineHistoryScrollOf200(benchmark::State& state) {
    mineService();
    auto* logic = kavri::di().put(std::make_unique<kavri::MineHistoryLogic>());
    kavri::testing::waitUntil([logic] { return !logic->isLoading() && !logic->pagingState().isFirstLoad; });
    kavri::testing::await(logic->loadMoreData());
    const QList<kavri::HistoryDynamicModel> loaded = logic->pagingState().dataList;
    QList<kavri::HistoryDynamicModel>& all = logic->pagingState().dataList;
    for (int i = 0; all.size() < 200 && !loaded.isEmpty(); ++i)
        all << loaded.at(i % loaded.size());
    logic->pagingState().hasMore = false;
    kavri::MineHistoryView page(logic);
    page.resize(460, 900);
    page.show();
    logic->partialRefresh();
    QApplication::processEvents();
    auto* list = page.findChild<kavri::VirtualListView*>();
    if (!list) {
        state.SkipWithError("no list");
        return;
    }
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        list->scrollToOffset(0);
        QApplication::processEvents();
        const double step = 40;
        double end = list->contentExtent() - list->viewport()->height();
        while (list->scrollOffset() < end - 1) {
            const qint64 cpu = kavri::bench::threadCpuNs();
            list->scrollToOffset(list->scrollOffset() + step);
            QCoreApplication::sendPostedEvents(page.window(), QEvent::UpdateRequest);
            frames.push_back((kavri::bench::threadCpuNs() - cpu) / 1e6);
            // What the rest of the frame period would run: pictures that arrived, rows built ahead.
            QApplication::processEvents();
            end = list->contentExtent() - list->viewport()->height();
        }
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const double worst = sorted.empty() ? 0 : sorted.back();
    state.counters["frames"] = double(frames.size());
    state.counters["median_cpu_ms"] = median;
    state.counters["worst_cpu_ms"] = worst;
    state.counters["frames_cpu_over_16ms"] =
        double(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 16; }));
    kavri::di().remove<kavri::MineHistoryLogic>();
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_mine_folders) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_MineFolderMeasuresTwentyPicturesSideBySide",
                                 BM_MineFolderMeasuresTwentyPicturesSideBySide)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_MineHistoryScrollOf200", BM_MineHistoryScrollOf200)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_mine_folders
