// The post card on its recycle path: building a card and binding it to a record against
// binding a built card to another record, binding it again to the same post after a like (the
// partial refresh of a feed), and one paint from the cached layout. The records cycle through
// more distinct texts than the line memo keeps, so "another record" always lays its text out.
#include "bench_program.h"
#include "kavri_app/component/widgets/dynamic_card.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace ui_bench_cards {

using namespace kavri;
using namespace Qt::StringLiterals;

namespace {

QList<DynamicListModel> makePosts(int n) {
    QList<DynamicListModel> out;
    for (int i = 0; i < n; ++i) {
        DynamicListModel p;
        p.id = QString::number(1000 + i);
        p.GroupId = u"object"_s;
        p.mbr_FirstName = u"创作者%1"_s.arg(i);
        p.vdate = u"2026-12-01 10:00"_s;
        QString text = u"第%1条动态：今天画了一张新的原创角色，"_s.arg(i);
        for (int k = 0; k < 1 + i % 4; ++k)
            text += u"配色参考了夏天傍晚的天空，背景是一条安静的小街。"_s;
        p.BriefDescription_cn = text;
        QList<VpicEntity> media(1 + i % 9); // addresses left empty: no loads start
        p.vpic = media;
        p.UpNum = QString::number(i);
        p.ViewNum = u"120"_s;
        p.contactNum = u"3"_s;
        p.isVideo = u"0"_s;
        out << p;
    }
    return out;
}

constexpr int kBenchPosts = 2048;

const QList<DynamicListModel>& posts() {
    static const QList<DynamicListModel> p = makePosts(kBenchPosts);
    return p;
}

void BM_PostCard_BuildAndBind(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        DynamicCard card;
        card.resize(420, 10);
        card.bind(posts()[i++ % kBenchPosts]);
        benchmark::DoNotOptimize(card.heightForWidth(420));
    }
}

void BM_PostCard_Rebind(benchmark::State& state) {
    DynamicCard card;
    card.resize(420, 10);
    card.bind(posts()[0]);
    int i = 1;
    for (auto _ : state) {
        card.bind(posts()[i++ % kBenchPosts]);
        benchmark::DoNotOptimize(card.heightForWidth(420));
    }
}

void BM_PostCard_RebindSamePostAfterALike(benchmark::State& state) {
    DynamicCard card;
    card.resize(420, 10);
    DynamicListModel post = posts()[3];
    card.bind(post);
    qint64 likes = 0;
    for (auto _ : state) {
        post.UpNum = QString::number(++likes);
        card.bind(post);
        benchmark::DoNotOptimize(card.heightForWidth(420));
    }
}

void BM_PostCard_PaintCachedLayout(benchmark::State& state) {
    DynamicCard card;
    card.bind(posts()[5]);
    card.resize(420, card.heightForWidth(420));
    QImage target(card.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        card.render(&target);
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(ui_bench_cards) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::RegisterBenchmark("BM_PostCard_BuildAndBind", BM_PostCard_BuildAndBind)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PostCard_Rebind", BM_PostCard_Rebind)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PostCard_RebindSamePostAfterALike", BM_PostCard_RebindSamePostAfterALike)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_PostCard_PaintCachedLayout", BM_PostCard_PaintCachedLayout)
        ->Unit(benchmark::kMicrosecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace ui_bench_cards
