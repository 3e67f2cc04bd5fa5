// Opening a post whose comments are very long: the post detail from its route's binding to the
// first painted comment card, its three comment lists answered by the local service with the
// same ten comments (three replies each), once as seeded and once with every comment and reply
// 70,000 characters long. Reported for each: the UI thread's longest turn and its processor time
// to that frame; and the long opening's ratio to the short one, measured in the same run.
#include "bench_program.h"
#include "bench_wait.h"
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/dynamic/detail/dynamic_detail_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "signed_in_service.h"
#include "support/local_service_fixture.h"
#include "thread_cpu.h"
#include "ui_turn_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace bench_desktop_post_comments {

namespace {

constexpr int kLongChars = 70000;

QString longText(const QString& start) {
    QString text = start;
    while (text.size() < kLongChars)
        text += QStringLiteral("这是一条非常非常长的评论，写了很多很多字。Some words in between, 123456. ");
    text.truncate(kLongChars);
    return text;
}

// Every comment's and reply's text made 70,000 characters long.
QByteArray lengthened(const QByteArray& body) {
    QVariantMap answer = kavri::json::parse(body).value_or(QVariant()).toMap();
    QVariantMap data = answer.value(QStringLiteral("Data")).toMap();
    QVariantList list = data.value(QStringLiteral("list")).toList();
    for (QVariant& v : list) {
        QVariantMap m = v.toMap();
        m.insert(QStringLiteral("content"), longText(m.value(QStringLiteral("content")).toString()));
        QVariantList replies = m.value(QStringLiteral("relist")).toList();
        for (QVariant& r : replies) {
            QVariantMap rm = r.toMap();
            rm.insert(QStringLiteral("content"), longText(rm.value(QStringLiteral("content")).toString()));
            r = rm;
        }
        m.insert(QStringLiteral("relist"), replies);
        v = m;
    }
    data.insert(QStringLiteral("list"), list);
    answer.insert(QStringLiteral("Data"), data);
    return kavri::json::write(answer);
}

struct PostService : kavri::bench::SignedInService {
    QByteArray shortBody;
    QByteArray longBody;
    int comments = 0;
    int routes = 0;

    PostService() : SignedInService(true) {
        // The answer the lists get, taken from one opening.
        openOnce();
        shortBody = answerBody(QStringLiteral("GETCOMMENTS"));
        longBody = lengthened(shortBody);
        comments = int(kavri::json::parse(shortBody)
                           .value_or(QVariant())
                           .toMap()
                           .value(QStringLiteral("Data"))
                           .toMap()
                           .value(QStringLiteral("list"))
                           .toList()
                           .size());
    }

    struct Opened {
        double longestTurnMs = 0;
        double uiCpuMs = 0;
        bool ok = false;
    };

    // Opens post 21001 as its route does and waits for its first painted comment card.
    Opened openOnce(const QByteArray& commentsBody = {}) {
        if (!commentsBody.isEmpty())
            local.fault({{QStringLiteral("command"), QStringLiteral("GETCOMMENTS")},
                         {QStringLiteral("times"), 3},
                         {QStringLiteral("body"), QString::fromUtf8(commentsBody)}});
        struct FirstCommentPaint final : QObject {
            bool painted = false;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Paint && qobject_cast<kavri::CommentsCard*>(o))
                    painted = true;
                return false;
            }
        } probe;
        qApp->installEventFilter(&probe);
        UiTurnWatch watch;
        const qint64 cpu0 = kavri::bench::threadCpuNs();
        kavri::RouteInfo route;
        route.id = 9000 + ++routes;
        route.name = QStringLiteral("/dynamic/detail");
        route.parameters.insert(QStringLiteral("id"), QStringLiteral("21001"));
        route.parameters.insert(QStringLiteral("timeTag"), QString::number(route.id));
        kavri::PageRegistry::instance().binding(kavri::BindingName::DynamicDetailBinding)(route);
        QWidget* page = kavri::PageRegistry::instance().page(kavri::PageName::DynamicDetailPage)(route);
        page->resize(420, 900);
        page->show();
        Opened o;
        o.ok = kavri::bench::waitUntil([&probe] { return probe.painted; }, 30000);
        o.uiCpuMs = (kavri::bench::threadCpuNs() - cpu0) / 1e6;
        o.longestTurnMs = watch.longestMs;
        qApp->removeEventFilter(&probe);
        delete page;
        kavri::di().remove<kavri::DynamicDetailController>(kavri::DynamicDetailController::tagFor(route));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Late answers of this opening land before the next one starts.
        kavri::bench::waitFor(50);
        return o;
    }
};

PostService& service() {
    static PostService s;
    return s;
}

double median(std::vector<double> v) {
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Short and long openings in turn, so a drift of the machine reaches both.
void BM_PostDetailOpenWithLongComments(benchmark::State& state) {
    PostService& s = service();
    std::vector<double> shortTurn, longTurn, shortCpu, longCpu;
    for (auto _ : state) {
        const auto a = s.openOnce(s.shortBody);
        const auto b = s.openOnce(s.longBody);
        if (!a.ok || !b.ok) {
            state.SkipWithError("the first comment card did not paint");
            return;
        }
        state.SetIterationTime(b.uiCpuMs / 1000.0);
        shortTurn.push_back(a.longestTurnMs);
        longTurn.push_back(b.longestTurnMs);
        shortCpu.push_back(a.uiCpuMs);
        longCpu.push_back(b.uiCpuMs);
    }
    state.counters["comments"] = s.comments;
    state.counters["short_longest_turn_ms"] = median(shortTurn);
    state.counters["long_longest_turn_ms"] = median(longTurn);
    state.counters["short_ui_cpu_ms"] = median(shortCpu);
    state.counters["long_ui_cpu_ms"] = median(longCpu);
    state.counters["long_to_short_cpu"] = median(shortCpu) > 0 ? median(longCpu) / median(shortCpu) : 0;
}

} // namespace

} // namespace bench_desktop_post_comments

KAVRI_BENCH_PROGRAM(bench_desktop_post_comments) {
    using namespace bench_desktop_post_comments;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_PostDetailOpenWithLongComments", BM_PostDetailOpenWithLongComments)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}
