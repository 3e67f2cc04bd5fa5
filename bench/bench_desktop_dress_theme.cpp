// Wearing the "深夜色" colouring from the theme page while a feed of 200 loaded posts and the
// reader column's page are open: from the tap on "保存" (USEDSKIN to the local service) until the
// window has painted in the dark colours, and back. The target is a quarter of a second.
#include "bench_program.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/component/widgets/dynamic_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/dress_up_mall/dress_mine/dress_mine_own/dress_mine_own.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_view.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace bench_desktop_dress_theme {

namespace {

using kavri::DynamicListModel;

// Serves the feed's rows from a list held in memory, so scrolling and binding ask nothing of the
// service. createRow ignores its index and makes one kind of row, which is what lets bindRow cast
// without a check and put any post into any row.
class DressThemeFeed final : public kavri::ListAdapter {
public:
    explicit DressThemeFeed(QList<DynamicListModel> posts) : _posts(std::move(posts)) {}
    int count() const override { return int(_posts.size()); }
    QWidget* createRow(int) override { return new kavri::FeedCardRow(nullptr, QStringLiteral("new")); }
    void bindRow(QWidget* row, int index) override {
        static_cast<kavri::FeedCardRow*>(row)->bind(_posts[index], index);
    }

private:
    QList<DynamicListModel> _posts;
};

// Counts paints of the window's widgets after a mode change.
struct DressThemePaints final : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++paints;
        // False lets the event go on to its widget; true would swallow the paint that is being
        // timed.
        return false;
    }
};

// Holds what the runs share: the local service, a temporary preferences file, a signed-in profile
// and 200 posts. The constructor's order matters: addresses are exported before the first request,
// and the storage path is set before init.
struct DressThemeService {
    kavri::testing::LocalService local;
    QTemporaryDir dir;
    QList<DynamicListModel> posts;

    DressThemeService() {
        local.exportAddresses();
        kavri::LocalStorage::setDefaultPath(dir.filePath(QStringLiteral("preferences.json")));
        kavri::testing::await(kavri::LocalStorage::init());
        kavri::LocalMemberEntity member;
        member.token = QStringLiteral("demo-session-0001");
        member.uid = QStringLiteral("10001");
        kavri::ZorvConfig::setProfile(member);
        kavri::ZorvConfig::setIsLogin(true);
        QVariantMap filters;
        filters.insert(QStringLiteral("orderby"), QStringLiteral("new"));
        filters.insert(QStringLiteral("index"), QStringLiteral("index"));
        auto page = kavri::testing::await(kavri::ApiService::instance().getDynamicList(
            kavri::PagingParams::create(QStringLiteral("GETCOMMUNITYSA"), 1, filters, 20)));
        // A failed request gives an empty list here, and the feed then has no posts; the "posts"
        // counter shows it.
        const QList<DynamicListModel> some =
            page ? page->list.value_or(QList<DynamicListModel>()) : QList<DynamicListModel>();
        // Repeats the page's posts until there are 200. With 20 on the page, i = 20 takes some[0]
        // again under the id 910020, so ids stay distinct. The isEmpty check comes first because
        // an empty page would make i % 0 undefined.
        for (int i = 0; !some.isEmpty() && posts.size() < 200; ++i) {
            DynamicListModel p = some[i % some.size()];
            p.id = QString::number(910000 + i);
            posts << p;
        }
    }
};

void BM_WearNightColouringRepaintsTheWindow(benchmark::State& state) {
    // Static, so the sign-in and the page request happen once although the library may call this
    // function several times while it settles the iteration count.
    static DressThemeService s;
    kavri::ThemeController* theme = kavri::ThemeController::ensureRegistered();
    // Begins in light, so that the first switch of the loop, to dark, is a real change.
    theme->setThemeMode(kavri::ThemeMode::light);
    QWidget window;
    // What the root view does: every mode change re-themes the open windows.
    kavri::follow(theme, &window, [theme] { kavri::applyTheme(theme->current()); });
    auto* row = new QHBoxLayout(&window);
    row->setContentsMargins(0, 0, 0, 0);
    DressThemeFeed adapter(s.posts);
    auto* feed = new kavri::VirtualListView(&window);
    kavri::setUpFeedList(feed);
    feed->setAdapter(&adapter);
    row->addWidget(feed, 3);
    kavri::RouteInfo route;
    route.parameters.insert(QStringLiteral("cate"), QStringLiteral("主题"));
    auto* logic = kavri::di().put(std::make_unique<kavri::DressMineOwnLogic>(route));
    auto* reader = new kavri::DressMineOwnView(logic, &window);
    row->addWidget(reader, 2);
    window.resize(1280, 900);
    window.show();
    kavri::testing::waitUntil([logic] { return !logic->items().isEmpty(); });
    QCoreApplication::processEvents();

    DressThemePaints paints;
    double worst = 0;
    for (auto _ : state) {
        double both = 0;
        // Ending on light leaves each iteration the same starting state as the first.
        for (const kavri::ThemeMode mode : {kavri::ThemeMode::dark, kavri::ThemeMode::light}) {
            // The choice is made before the clock starts; the timed part begins with save().
            logic->setDefaultTheme(mode);
            QElapsedTimer t;
            t.start();
            const bool worn = kavri::testing::await(logic->save());
            // The whole window painted in the new colours: one synchronous repaint after the
            // palette change the mode change sent.
            qApp->installEventFilter(&paints);
            // Delivers what the mode change queued before the repaint, so that work counts in the
            // time too. The filter is on only for these two calls, so paints handled while save()
            // was awaited are not in "paints".
            QCoreApplication::sendPostedEvents();
            window.repaint();
            qApp->removeEventFilter(&paints);
            const double ms = t.nsecsElapsed() / 1e6;
            worst = std::max(worst, ms);
            if (!worn || kavri::ZorvConfig::themeMode() != mode)
                state.SkipWithError("the colouring was not worn");
            // With 120 ms to dark and 80 ms back, both is 200 and the iteration is reported as 0.1
            // s.
            both += ms;
        }
        // One switch's time: the mean of the way there and back.
        state.SetIterationTime(both / 2 / 1000.0);
    }
    state.counters["posts"] = double(s.posts.size());
    state.counters["worst_ms"] = worst;
    // Summed over all iterations of this run and both directions, not per switch.
    state.counters["paints"] = double(paints.paints);
    // Judged by the slowest single switch rather than the mean; exactly 250 ms still passes.
    state.counters["within_250ms"] = worst <= 250 ? 1 : 0;
    // The adapter is a local declared after the window, so it is destroyed first; detaching it
    // keeps the list from holding a dangling pointer while the window is torn down.
    feed->setAdapter(nullptr);
    kavri::di().remove<kavri::DressMineOwnLogic>();
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_dress_theme) {
    QApplication app(argc, argv);
    // Manual time makes the library use the seconds given to SetIterationTime, which leaves
    // setDefaultTheme and the checks out of the result.
    benchmark::RegisterBenchmark("BM_WearNightColouringRepaintsTheWindow",
                                 BM_WearNightColouringRepaintsTheWindow)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_dress_theme
