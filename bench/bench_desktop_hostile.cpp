// Hostile answers against the local service: the goods detail opened with its answer rewritten by
// each hostile kind (five-megabyte and 100,000-character texts, 10,000 emoji with joiners,
// direction overrides, five-megabyte amounts, a valid answer with a ten-megabyte extra field),
// from its route to the first frame that shows the goods. Each reports the UI thread's longest
// stretch of its own processor time in the opening (counter "longest_cpu_ms", which should stay
// under 50 ms), the same up to a tenth of a second after that frame, when what is off screen is
// laid out ("longest_cpu_after_ms", as bounded), and the process's resident memory after the page closed
// against before it opened
// ("resident_growth_mb"). The crowdfunding detail is timed the same way against its answer with
// the long texts and the emoji in its title, remark, initiator, tiers and reviews.
#include "bench_program.h"
#include "goods_detail_opening.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_view.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_controller.h"
#include "kavri_app/pages/home/chowk/detail/goods_detail_page.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "signed_in_service.h"
#include "support/await.h"
#include "ui_turn_watch.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

namespace bench_desktop_hostile {

namespace {

const QString kGoods = QStringLiteral("6013");

kavri::bench::SignedInService& service() {
    static kavri::bench::SignedInService s(false);
    return s;
}

// The emoji of a family joined by zero-width joiners, as many times as asked.
QString joinedEmoji(int times) {
    const QString unit = QString::fromUtf8("👩\u200d👩\u200d👧");
    QString out;
    out.reserve(unit.size() * times);
    for (int i = 0; i < times; ++i)
        out += unit;
    return out;
}

enum class Kind { Clean, Texts5MB, Texts100k, Emoji10k, Overrides, Amounts5MB, ExtraField10MB };

// The seeded answer's data with the hostile kind written into it.
QVariantMap hostile(QVariantMap goods, Kind kind) {
    const QStringList texts = {QStringLiteral("Title"), QStringLiteral("Description"),
                               QStringLiteral("mbr_FirstName")};
    const auto each = [&](const QVariant& v) {
        for (const QString& k : texts)
            goods.insert(k, v);
    };
    switch (kind) {
    case Kind::Clean:
        break;
    case Kind::Texts5MB:
        // Five megabytes of UTF-8 each: three of them keep the answer under the request layer's bound.
        each(QString(5'000'000 / 3, QChar(u'长')));
        break;
    case Kind::Texts100k:
        each(QString(100'000, QChar(u'长')));
        break;
    case Kind::Emoji10k:
        each(joinedEmoji(10'000));
        break;
    case Kind::Overrides:
        for (const QString& k : texts)
            goods.insert(k, QString(QChar(0x202E) + goods.value(k).toString()));
        break;
    case Kind::Amounts5MB:
        for (const char* k : {"PriceLeft", "ShipPrice", "Price"})
            goods.insert(QString::fromLatin1(k), QString(5'000'000, QLatin1Char('9')));
        break;
    case Kind::ExtraField10MB:
        goods.insert(QStringLiteral("Padding"), QString(10'000'000, QLatin1Char('x')));
        break;
    }
    return goods;
}

QString answerOf(const QVariant& data) {
    return QString::fromUtf8(
        kavri::json::write(QVariantMap{{QStringLiteral("Result"), 1},
                                       {QStringLiteral("Message"), QStringLiteral("成功")},
                                       {QStringLiteral("Data"), data}}));
}

// The process's resident size now; 0 where the system does not tell it.
qint64 residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return 0;
}

void BM_GoodsDetailHostile(benchmark::State& state, Kind kind) {
    kavri::bench::SignedInService& s = service();
    const auto seeded = kavri::testing::await(kavri::ApiService::instance().call<QVariant>(
        QStringLiteral("CHOWKDETAIL"), {{QStringLiteral("id"), kGoods}},
        kavri::CommandOptions::ofVersion(2)));
    if (!seeded)
        return state.SkipWithError("no seeded goods");
    const QString body = answerOf(hostile(seeded->toMap(), kind));
    // Every opening its own route and time tag, across the kinds: a detail controller is tagged by them.
    static int route = 0;
    double longestCpu = 0;
    double longestCpuAfter = 0;
    double growthMb = 0;
    for (auto _ : state) {
        s.local.fault({{QStringLiteral("command"), QStringLiteral("CHOWKDETAIL")},
                       {QStringLiteral("body"), body},
                       {QStringLiteral("contentType"), QStringLiteral("application/json")},
                       {QStringLiteral("times"), 1}});
        const qint64 before = residentBytes();
        QElapsedTimer t;
        t.start();
        UiTurnWatch turns;
        const char* error = nullptr;
        const std::optional<qint64> framed =
            kavri::bench::openGoodsDetailToPainted(kGoods, 9000 + ++route, &t, 60000, &error, [&] {
                longestCpu = std::max(longestCpu, turns.longestCpuMs);
            });
        if (!framed)
            return state.SkipWithError(error);
        longestCpuAfter = std::max(longestCpuAfter, turns.longestCpuMs);
        state.SetIterationTime(*framed / 1e9);
        growthMb = std::max(growthMb, (residentBytes() - before) / 1e6);
    }
    state.counters["longest_cpu_ms"] = longestCpu;
    state.counters["longest_cpu_after_ms"] = longestCpuAfter;
    state.counters["resident_growth_mb"] = growthMb;
}

// The crowdfunding campaign's answer with the kind's text in every text a member wrote.
QVariantMap hostileCampaign(QVariantMap campaign, Kind kind) {
    if (kind == Kind::Clean)
        return campaign;
    const QString text = kind == Kind::Emoji10k ? joinedEmoji(10'000) : QString(100'000, QChar(u'长'));
    for (const char* k : {"Title", "Remark", "FirstName"})
        campaign.insert(QString::fromLatin1(k), text);
    for (const char* list : {"tiers", "reviews"}) {
        QVariantList rows = campaign.value(QString::fromLatin1(list)).toList();
        for (QVariant& row : rows) {
            QVariantMap m = row.toMap();
            for (const char* k : {"Title", "Description", "Content", "FirstName"})
                if (m.contains(QString::fromLatin1(k)))
                    m.insert(QString::fromLatin1(k), text);
            row = m;
        }
        campaign.insert(QString::fromLatin1(list), rows);
    }
    return campaign;
}

void BM_CrowdfundingDetailHostile(benchmark::State& state, Kind kind) {
    kavri::bench::SignedInService& s = service();
    const QString campaign = QStringLiteral("31");
    const auto seeded = kavri::testing::await(kavri::ApiService::instance().call<QVariant>(
        QStringLiteral("DETAILCROWDS"), {{QStringLiteral("cid"), campaign}}));
    if (!seeded)
        return state.SkipWithError("no seeded campaign");
    const QString body = answerOf(hostileCampaign(seeded->toMap(), kind));
    static int route = 0;
    double longestCpu = 0;
    double longestCpuAfter = 0;
    for (auto _ : state) {
        s.local.fault({{QStringLiteral("command"), QStringLiteral("DETAILCROWDS")},
                       {QStringLiteral("body"), body},
                       {QStringLiteral("contentType"), QStringLiteral("application/json")},
                       {QStringLiteral("times"), 1}});
        QElapsedTimer t;
        t.start();
        UiTurnWatch turns;
        kavri::RouteInfo info;
        info.id = 19000 + ++route;
        info.name = QStringLiteral("/chowk/crowdfunding/detail");
        info.parameters.insert(QStringLiteral("id"), campaign);
        info.parameters.insert(QStringLiteral("timeTag"), QString::number(info.id));
        kavri::PageRegistry::instance().binding(kavri::BindingName::CrowdfundingDetailBinding)(info);
        std::unique_ptr<QWidget> widget(
            kavri::PageRegistry::instance().page(kavri::PageName::CrowdfundingDetailView)(info));
        auto* page = qobject_cast<kavri::CrowdfundingDetailView*>(widget.get());
        if (!page)
            return state.SkipWithError("no crowdfunding detail page");
        const QWidget* window = page;
        kavri::bench::FirstFrameProbe probe(&t, [page, window](QObject* r) {
            return page->logic()->detailModel().has_value() && r->isWidgetType() &&
                   static_cast<QWidget*>(r)->window() == window;
        });
        page->resize(420, 900);
        page->show();
        const bool shown = probe.wait(60000);
        longestCpu = std::max(longestCpu, turns.longestCpuMs);
        if (shown)
            kavri::bench::waitFor(100);
        longestCpuAfter = std::max(longestCpuAfter, turns.longestCpuMs);
        widget.reset();
        kavri::di().remove<kavri::CrowdfundingDetailLogic>(
            kavri::detailTagOf(QStringLiteral("CrowdfundingDetailLogic"), info));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!shown)
            return state.SkipWithError("the campaign was not painted");
        state.SetIterationTime(probe.framedNs / 1e9);
    }
    state.counters["longest_cpu_ms"] = longestCpu;
    state.counters["longest_cpu_after_ms"] = longestCpuAfter;
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_desktop_hostile) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::pair<const char*, Kind> kinds[] = {
        {"BM_GoodsDetailHostile/clean", Kind::Clean},
        {"BM_GoodsDetailHostile/texts_5MB", Kind::Texts5MB},
        {"BM_GoodsDetailHostile/texts_100k", Kind::Texts100k},
        {"BM_GoodsDetailHostile/emoji_10k", Kind::Emoji10k},
        {"BM_GoodsDetailHostile/overrides", Kind::Overrides},
        {"BM_GoodsDetailHostile/amounts_5MB", Kind::Amounts5MB},
        {"BM_GoodsDetailHostile/extra_field_10MB", Kind::ExtraField10MB},
    };
    for (const auto& [name, kind] : kinds)
        benchmark::RegisterBenchmark(name, BM_GoodsDetailHostile, kind)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    for (const auto& [name, kind] :
         {std::pair<const char*, Kind>{"BM_CrowdfundingDetailHostile/clean", Kind::Clean},
          std::pair<const char*, Kind>{"BM_CrowdfundingDetailHostile/texts_100k", Kind::Texts100k},
          std::pair<const char*, Kind>{"BM_CrowdfundingDetailHostile/emoji_10k", Kind::Emoji10k}})
        benchmark::RegisterBenchmark(name, BM_CrowdfundingDetailHostile, kind)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench_desktop_hostile
