// Opening the home feed with a page of 20 mixed posts from the local service: the request, the
// records' conversion, the feed's cards in a list and its first painted frame, against the
// conversion alone and the list built and painted from records already in memory. And one
// scrolled frame of a feed of 200 loaded posts.
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_view.h"
#include "kavri_app/request/request_client.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/json/json.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkReply>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using kavri::DynamicListModel;

kavri::PagingParams pageOfTwenty() {
    QVariantMap filters;
    filters.insert(QStringLiteral("orderby"), QStringLiteral("new"));
    filters.insert(QStringLiteral("index"), QStringLiteral("index"));
    return kavri::PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), 1, filters, 20);
}

// The feed's own rows over a plain list of records.
class FeedAdapter final : public kavri::ListAdapter {
public:
    explicit FeedAdapter(QList<DynamicListModel> posts) : _posts(std::move(posts)) {}
    int count() const override { return int(_posts.size()); }
    QWidget* createRow(int) override { return new kavri::FeedCardRow(nullptr, QStringLiteral("new")); }
    void bindRow(QWidget* row, int index) override {
        static_cast<kavri::FeedCardRow*>(row)->bind(_posts[index], index);
    }

private:
    QList<DynamicListModel> _posts;
};

struct FirstPaint final : QObject {
    bool painted = false;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

// Builds the list over the records, shows it and waits for its first frame; the list and its
// adapter go afterwards (outside the measured time).
double showList(QList<DynamicListModel> posts, const QElapsedTimer& since) {
    FeedAdapter adapter(std::move(posts));
    auto* view = new kavri::VirtualListView;
    view->setAdapter(&adapter);
    // The first paint of anything in the window: the rows paint themselves.
    FirstPaint probe;
    qApp->installEventFilter(&probe);
    view->resize(420, 900);
    view->show();
    while (!probe.painted)
        QCoreApplication::processEvents();
    const double ms = since.nsecsElapsed() / 1e6;
    qApp->removeEventFilter(&probe);
    view->setAdapter(nullptr);
    delete view;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

struct Service {
    kavri::testing::LocalService local;
    QTemporaryDir dir;
    QByteArray pageBody; // the service's answer to the page request, as it came
    QList<DynamicListModel> page;

    Service() {
        local.exportAddresses();
        kavri::LocalStorage::setDefaultPath(dir.filePath(QStringLiteral("preferences.json")));
        kavri::testing::await(kavri::LocalStorage::init());
        kavri::LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        kavri::ZorvConfig::profile = member;
        kavri::ZorvConfig::isLogin = true;
        auto answer = kavri::testing::await(kavri::ApiService::instance().getDynamicList(pageOfTwenty()));
        if (answer)
            page = answer->list.value_or(QList<DynamicListModel>());
        // The same request once more by hand, to keep the raw answer for the conversion alone.
        const QVariantMap sent = local.requestsFor(QStringLiteral("GETCOMMUNITYSA")).last().toMap();
        QNetworkAccessManager nam;
        QNetworkRequest request(QUrl(local.baseUrl() + QStringLiteral("/gateway")));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        QNetworkReply* reply = nam.post(request, kavri::json::write(sent.value(QStringLiteral("envelope"))));
        kavri::testing::waitUntil([reply] { return reply->isFinished(); });
        pageBody = reply->readAll();
        reply->deleteLater();
    }
};

Service& service() {
    static Service s;
    return s;
}

void BM_FeedOpenFromTheServiceToFirstPaint(benchmark::State& state) {
    Service& s = service();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        auto answer = kavri::testing::await(kavri::ApiService::instance().getDynamicList(pageOfTwenty()));
        const double ms = showList(
            answer ? answer->list.value_or(QList<DynamicListModel>()) : QList<DynamicListModel>(), t);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["posts"] = double(s.page.size());
}
BENCHMARK(BM_FeedOpenFromTheServiceToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_FeedPageConversion(benchmark::State& state) {
    Service& s = service();
    const kavri::HttpAnswer answer{200, s.pageBody};
    std::size_t posts = 0;
    for (auto _ : state) {
        auto page = kavri::RequestClient::handleResponse<kavri::PagingData<DynamicListModel>>(answer, {});
        posts = page && page->list ? page->list->size() : 0;
        benchmark::DoNotOptimize(page);
    }
    state.counters["posts"] = double(posts);
    state.counters["bytes"] = double(s.pageBody.size());
}
BENCHMARK(BM_FeedPageConversion)->Unit(benchmark::kMillisecond);

void BM_FeedCardsBuildAndFirstPaint(benchmark::State& state) {
    Service& s = service();
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        state.SetIterationTime(showList(s.page, t) / 1000.0);
    }
}
BENCHMARK(BM_FeedCardsBuildAndFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);

// One frame of scrolling a feed of 200 loaded posts: move by a wheel step and paint at once.
void BM_FeedScrollFrameOf200(benchmark::State& state) {
    Service& s = service();
    QList<DynamicListModel> posts;
    for (int i = 0; posts.size() < 200; ++i) {
        DynamicListModel p = s.page[i % s.page.size()];
        p.id = QString::number(900000 + i);
        posts << p;
    }
    FeedAdapter adapter(posts);
    kavri::VirtualListView view;
    view.setAdapter(&adapter);
    view.resize(420, 900);
    view.show();
    QCoreApplication::processEvents();
    double worst = 0;
    double step = 60;
    for (auto _ : state) {
        QElapsedTimer t;
        t.start();
        if (view.atEnd() && step > 0)
            step = -60;
        else if (view.scrollOffset() <= 0 && step < 0)
            step = 60;
        view.scrollToOffset(view.scrollOffset() + step);
        view.viewport()->repaint();
        const double ms = t.nsecsElapsed() / 1e6;
        worst = std::max(worst, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    state.counters["worst_ms"] = worst;
    state.counters["rows_built"] = view.createdRowCount();
    view.setAdapter(nullptr);
}
BENCHMARK(BM_FeedScrollFrameOf200)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
