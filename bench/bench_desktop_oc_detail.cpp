// An OC with 12 sections and 20 works: INFOOC's answer to the first painted header and archive,
// against its two parts measured alone (the answer's conversion into the record, and the page
// built and painted once without the event loop); the opening may cost at most three times the
// two together. Then a works tab of 200 loaded works scrolled as a 60 Hz wheel scroll, against
// the frame targets: the UI thread's own time per frame at most 4 ms at the median and none over
// 16 ms.
//
// The answer is made here in the form the local service sends it, so no network time is in the
// figures. Every address points at a closed loopback port: the other requests of the page fail at
// once and pictures are drawn as placeholders.
#include "bench_program.h"
#include "first_frame_probe.h"
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/waterfall_item.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/json/json.h"
#include "kavri_app/json/json_element.h"
#include "kavri_app/models/flow_image_entity.h"
#include "kavri_app/models/info_oc_model.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_view.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "thread_cpu.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <vector>

namespace bench_desktop_oc_detail {

using namespace kavri;

namespace {

constexpr int kSections = 12;
constexpr int kWorks = 200;
constexpr int kWidth = 420;
constexpr int kHeight = 880;

QByteArray ocAnswer() {
    QVariantList sections;
    for (int i = 0; i < kSections; ++i) {
        QVariantList images;
        for (int k = 0; k < 1 + i % 4; ++k)
            images << QStringLiteral("oc/700/p%1.png").arg(i * 4 + k);
        sections << QVariantMap{{"id", QString::number(i + 1)},
                                {"MemberId", "1000"},
                                {"OCid", "700"},
                                {"OCTitle", QStringLiteral("设定 %1").arg(i + 1)},
                                {"OCDescribe", QString(40 + i * 9, QChar(0x6625))},
                                {"Del", "0"},
                                {"images", images}};
    }
    QVariantList works;
    for (int i = 0; i < 20; ++i)
        works << QVariantMap{{"ProId", QString::number(6801 + i)},
                             {"GroupId", "portfolio"},
                             {"Title", QStringLiteral("作品 %1").arg(i)}};
    const QVariantMap oc{{"id", "700"},
                         {"MemberId", "1000"},
                         {"IsTop", "0"},
                         {"IsHide", "0"},
                         {"OCName", "阿离"},
                         {"OCFace", "oc/700.png"},
                         {"OCGender", "女"},
                         {"OCRace", "狐妖"},
                         {"OCJob", "巫女"},
                         {"OCAge", "17"},
                         {"OCBirthday", "03-14"},
                         {"TotalProducts", "20"},
                         {"TotalReviewNum", "18"},
                         {"TotalUpNum", "342"},
                         {"TagId", "301"},
                         {"TagName", "阿离的小窝"},
                         {"TagTotalFocusNum", "58"},
                         {"isFollow", "1"},
                         {"IsOpenDown", "0"},
                         {"FirstName", "青柠汽水"},
                         {"IsAgeHide", "0"},
                         {"IsRaceHide", "0"},
                         {"IsJobHide", "1"},
                         {"IsBirthdayHide", "1"},
                         {"list", works},
                         {"profiles", sections}};
    return json::write(QVariantMap{{"Result", 1}, {"Message", "成功"}, {"Data", oc}});
}

const QByteArray& answerBytes() {
    static const QByteArray bytes = ocAnswer();
    return bytes;
}

std::optional<InfoOcModel> convertOc(const QByteArray& bytes) {
    JsonDocument document;
    if (!document.parse(bytes))
        return std::nullopt;
    const std::optional<JsonElement> data = document.root().member("Data");
    return data ? JsonConvert::convert<InfoOcModel>(*data) : std::nullopt;
}

RouteInfo ocRoute(const InfoOcModel& m, const QString& timeTag) {
    RouteInfo route;
    route.name = "/oc/detail/oc_detail";
    route.arguments = {{"id", "700"}, {"timeTag", timeTag}, {"model", QVariant::fromValue(m)}};
    return route;
}

int nextTimeTag = 1;

void BM_OcAnswerToRecord(benchmark::State& state) {
    for (auto _ : state) {
        std::optional<InfoOcModel> oc = convertOc(answerBytes());
        if (!oc || !oc->profiles || oc->profiles->size() != kSections)
            state.SkipWithError("the answer did not convert");
        benchmark::DoNotOptimize(oc);
    }
}

// The page over a loaded record, built, laid out and painted once into a picture.
void BM_OcPageBuildAlone(benchmark::State& state) {
    const InfoOcModel oc = *convertOc(answerBytes());
    QImage canvas(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const QString tag = QString::number(nextTimeTag++);
        auto* logic = di().put<OCDetailLogic>(std::make_unique<OCDetailLogic>(ocRoute(oc, tag)),
                                              OCDetailLogic::tagFor("700", tag));
        {
            OCDetailView page(logic);
            page.resize(kWidth, kHeight);
            QPainter p(&canvas);
            page.render(&p);
            benchmark::DoNotOptimize(canvas.bits());
        }
        di().remove<OCDetailLogic>(OCDetailLogic::tagFor("700", tag));
    }
}

// From the answer's bytes to the first painted header and archive: the record is converted, the
// controller starts with it, the page is built and shown and its first frame painted.
void BM_OcAnswerToFirstPaint(benchmark::State& state) {
    int widgets = 0;
    for (auto _ : state) {
        const QString tag = QString::number(nextTimeTag++);
        QElapsedTimer t;
        t.start();
        // The first frame that paints an archive section.
        kavri::bench::FirstFrameProbe probe(&t, [](QObject* r) { return qobject_cast<OcProfileItem*>(r); });
        const std::optional<InfoOcModel> oc = convertOc(answerBytes());
        auto* logic = di().put<OCDetailLogic>(std::make_unique<OCDetailLogic>(ocRoute(*oc, tag)),
                                              OCDetailLogic::tagFor("700", tag));
        {
            OCDetailView page(logic);
            page.resize(kWidth, kHeight);
            page.show();
            if (!probe.wait()) {
                state.SkipWithError("the archive was not painted");
                break;
            }
            state.SetIterationTime(probe.framedNs / 1e9);
            widgets = int(page.findChildren<QWidget*>().size());
        }
        di().remove<OCDetailLogic>(OCDetailLogic::tagFor("700", tag));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    state.counters["widgets"] = widgets;
    state.counters["sections"] = kSections;
}

// --- the works tab scrolled ---

// The works tab's rows over records held here: nothing is loaded.
class HeldWorks final : public PagingController<PortfolioFlowModel> {
public:
    explicit HeldWorks(QList<PortfolioFlowModel> works) : _works(std::move(works)) {}
    void onInit() override {
        PagingController::onInit();
        pagingState().dataList = _works;
        pagingState().hasMore = false;
        pagingState().isFirstLoad = false;
    }

protected:
    std::unique_ptr<PagingState<PortfolioFlowModel>> getState() override {
        return std::make_unique<PagingState<PortfolioFlowModel>>();
    }
    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> loadData() override { co_return std::nullopt; }

private:
    QList<PortfolioFlowModel> _works;
};

void BM_OcWorksScrollFrameOf200(benchmark::State& state) {
    static const double ratios[] = {1.0, 0.75, 1.333, 0.571};
    QList<PortfolioFlowModel> works;
    for (int i = 0; i < kWorks; ++i) {
        PortfolioFlowModel w;
        w.ProId = QString::number(6801 + i);
        w.GroupId = QString("portfolio");
        w.State = QString("2");
        w.ViewType = QString("1");
        FlowImageItem image;
        image.imageUrl = QStringLiteral("pic/oc_work_%1.jpg").arg(i % 24 + 1, 2, 10, QChar('0'));
        w.images = QList<FlowImageItem>{image};
        w.aspectRatio = ratios[i % 4];
        works << w;
    }
    di().put<HeldWorks>(std::make_unique<HeldWorks>(works), "ocWorksBench");
    WaterfallOptions<PortfolioFlowModel> o;
    o.tag = "ocWorksBench";
    o.enablePullDown = false;
    o.isShowMore = false;
    o.padding = Insets{8, 8, 8, 8};
    o.crossAxisSpacing = 6;
    o.mainAxisSpacing = 6;
    QWidget* list = buildRefreshWaterfall<PortfolioFlowModel, HeldWorks>(WaterfallItem::rows(), std::move(o));
    list->resize(kWidth, kHeight - 56 - 37 - 63);
    list->show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    auto* view = list->findChild<VirtualListView*>();
    std::vector<double> cpu;
    for (auto _ : state) {
        cpu.clear();
        view->scrollToOffset(0);
        QCoreApplication::processEvents();
        double step = 40;
        for (int frame = 0; frame < 600; ++frame) {
            if (view->scrollOffset() + view->viewportExtent() >= view->contentExtent() - 1)
                step = -40;
            else if (view->scrollOffset() <= 0 && step < 0)
                break;
            const qint64 start = kavri::bench::threadCpuNs();
            view->scrollToOffset(view->scrollOffset() + step);
            QCoreApplication::sendPostedEvents(view->window(), QEvent::UpdateRequest);
            cpu.push_back((kavri::bench::threadCpuNs() - start) / 1e6);
            QCoreApplication::processEvents();
        }
    }
    std::vector<double> sorted = cpu;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
    const double worst = sorted.empty() ? 0 : sorted.back();
    state.counters["frames"] = double(cpu.size());
    state.counters["median_cpu_ms"] = median;
    state.counters["worst_cpu_ms"] = worst;
    state.counters["frames_cpu_over_16ms"] =
        double(std::count_if(cpu.begin(), cpu.end(), [](double ms) { return ms > 16; }));
    delete list;
    di().remove<HeldWorks>("ocWorksBench");
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_oc_detail) {
    qputenv("KAVRI_API_BASE", "http://127.0.0.1:9/");
    qputenv("KAVRI_PUSH_URL", "ws://127.0.0.1:9/");
    qputenv("KAVRI_IMAGE_HOST", "http://127.0.0.1:9/img/");
    QApplication app(argc, argv);
    // The program opens its preferences before any page, and the page reads them.
    QTemporaryDir prefs;
    kavri::testing::await(LocalStorage::init(prefs.filePath(QStringLiteral("preferences.json"))));
    benchmark::RegisterBenchmark("BM_OcAnswerToRecord", BM_OcAnswerToRecord)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_OcPageBuildAlone", BM_OcPageBuildAlone)
        ->Unit(benchmark::kMicrosecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("BM_OcAnswerToFirstPaint", BM_OcAnswerToFirstPaint)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_OcWorksScrollFrameOf200", BM_OcWorksScrollFrameOf200)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    di().reset();
    LocalStorage::close();
    return 0;
}

} // namespace bench_desktop_oc_detail
