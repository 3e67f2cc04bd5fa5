// The comic reader on its chapter of 60 tall pages, against the local service on loopback:
// - the chapter's DETAILCHAPTER answer converted into its record, alone;
// - the first screen's pages decoded at the list's width, alone;
// - opening the reader on the chapter to the first screen painted with its pages, which may cost
//   at most three times the two above together (the network's share is in the opening only);
// - scrolling the chapter down at 60 Hz for five seconds (paced_frames.h): the UI thread's own time
//   per frame through the window's paint path (median at most 4 ms, none over 16 ms), with the
//   pages decoded off the UI thread, and the most pages held at once, which stays bounded
//   however long the chapter is.
#include "bench_program.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
#include "kavri_app/models/comic_detail_chapter_model.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/pages/home/comic/comic_chapter_view.h"
#include "kavri_app/pages/home/comic/comic_reader_logic.h"
#include "kavri_app/pages/home/comic/comic_reader_view.h"
#include "kavri_app/platform/desktop_db.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "paced_frames.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/pictures_settled.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace bench_desktop_comic_reader {

using namespace kavri;
namespace kt = kavri::testing;

namespace {

const QString kTallChapter = QStringLiteral("89003");
constexpr int kReaderWidth = 420;
constexpr int kReaderHeight = 880;
constexpr int kScreenPages = 2; // a tall page is about 1.3 screens at this width

struct Service {
    kt::LocalService local;
    QTemporaryDir dir;
    bool ready = false;
    Service() {
        if (!local.isRunning())
            return;
        local.exportAddresses();
        // A real image host has its files already: the pages the first screens show are drawn
        // before anything is measured (the rest are drawn as the scroll asks for them, on the
        // service's threads).
        QStringList first;
        for (int i = 1; i <= 4; ++i)
            first << QStringLiteral("manga/89/89003/tall_%1.jpg").arg(i);
        local.control(QStringLiteral("/_test/pictures"), {{QStringLiteral("paths"), first}});
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(dir.path()));
        DesktopDb::bootstrap();
        LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        ZorvConfig::setProfile(member);
        ZorvConfig::setIsLogin(true);
        ready = true;
    }
    ~Service() {
        AppImageCacheManager::shutdown();
        ZorvConfig::setProfile(LocalMemberEntity{});
        ZorvConfig::setIsLogin(false);
        di().remove<PlatformFolders>();
    }
    QByteArray picture(const QString& path) {
        QNetworkAccessManager net;
        QNetworkReply* reply = net.get(QNetworkRequest(QUrl(cards::pictureAddress(path))));
        kt::waitUntil([reply] { return reply->isFinished(); }, 20000);
        const QByteArray bytes = reply->readAll();
        reply->deleteLater();
        return bytes;
    }
};

std::unique_ptr<Service> service;

Service& theService() {
    if (!service)
        service = std::make_unique<Service>();
    return *service;
}

// The record of the tall chapter as the service answers it, read once.
QByteArray chapterAnswer() {
    static QByteArray bytes;
    if (bytes.isEmpty()) {
        auto record = kt::await(ApiService::instance().detailChapter(kTallChapter));
        if (record)
            bytes = json::write(QVariantMap{{"Result", 1}, {"Message", "成功"}, {"Data", record->toJson()}});
    }
    return bytes;
}

void BM_TallChapterAnswerToRecord(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    const QByteArray bytes = chapterAnswer();
    for (auto _ : state) {
        JsonDocument document;
        document.parse(bytes);
        auto data = document.root().member("Data");
        auto record = data ? JsonConvert::convert<ComicDetailChapterModel>(*data) : std::nullopt;
        if (!record || !record->Images || record->Images->size() != 60)
            state.SkipWithError("the answer did not convert");
        benchmark::DoNotOptimize(record);
    }
}

void BM_FirstScreenDecodesAlone(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    std::vector<QByteArray> files;
    for (int i = 1; i <= kScreenPages; ++i)
        files.push_back(theService().picture(QStringLiteral("manga/89/89003/tall_%1.jpg").arg(i)));
    for (auto _ : state) {
        for (const QByteArray& f : files) {
            QImage img = QImage::fromData(f);
            img = img.scaledToWidth(kReaderWidth, Qt::SmoothTransformation);
            benchmark::DoNotOptimize(img.bits());
        }
    }
}

struct OpenReader {
    std::unique_ptr<ComicReaderView> view;
    ComicReaderLogic* logic = nullptr;
    QString tag;
    explicit OpenReader(int n) {
        RouteInfo route;
        route.parameters.insert("id", kTallChapter);
        route.parameters.insert("timeTag", QString::number(n));
        tag = detailTagOf(QStringLiteral("ComicReaderLogic"), route);
        logic = di().put(ComicReaderLogic::fromRoute(route), tag);
        view = std::make_unique<ComicReaderView>(logic);
        view->resize(kReaderWidth, kReaderHeight);
        view->show();
    }
    ~OpenReader() {
        view.reset();
        di().remove<ComicReaderLogic>(tag);
    }
};

void BM_OpenTallChapterToFirstPaintedPages(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    int n = 0;
    for (auto _ : state) {
        AppImageCacheManager::shutdown(); // each opening decodes its pages anew
        QElapsedTimer t;
        t.start();
        OpenReader open(++n);
        ComicReaderView* view = open.view.get();
        const bool shown = kt::waitUntil(
            [view] {
                ComicChapterView* page = view->currentPage();
                return page && page->list()->boundRowCount() > 1 && kt::picturesSettled(view);
            },
            20000);
        state.SetIterationTime(t.nsecsElapsed() / 1e9);
        if (!shown)
            return state.SkipWithError("the chapter's pages were not painted");
    }
}

void BM_ScrollTallChapter(benchmark::State& state) {
    if (!theService().ready)
        return state.SkipWithError("no local service");
    OpenReader open(1000);
    ComicReaderView* view = open.view.get();
    if (!kt::waitUntil([view] { return view->currentPage() && kt::picturesSettled(view); }, 20000))
        return state.SkipWithError("the chapter did not open");
    VirtualListView* list = view->currentPage()->list();
    kavri::bench::PacedFrames frames;
    int held = 0;
    for (auto _ : state) {
        list->scrollToOffset(0);
        kavri::bench::settle();
        // Five seconds of the pass at 60 Hz (the whole chapter would take forty).
        for (int f = 0; f < 300 && !list->atEnd(); ++f) {
            // 1440 px a second at 60 Hz.
            frames.frame(view->window(), [list] { list->scrollToOffset(list->scrollOffset() + 24); });
            held = std::max(held, list->boundRowCount());
        }
    }
    frames.report(state);
    state.counters["rows_held_max"] = held;
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_comic_reader) {
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_TallChapterAnswerToRecord", BM_TallChapterAnswerToRecord)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_FirstScreenDecodesAlone", BM_FirstScreenDecodesAlone)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_OpenTallChapterToFirstPaintedPages",
                                 BM_OpenTallChapterToFirstPaintedPages)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ScrollTallChapter", BM_ScrollTallChapter)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    service.reset();
    di().reset();
    return 0;
}

} // namespace bench_desktop_comic_reader
