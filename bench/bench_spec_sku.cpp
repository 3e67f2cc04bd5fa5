// Adding one value to goods with two options of 50 values (2,500 SKUs, all priced), beside a
// plain cartesian product that builds the same keys and texts (the floor). The rebuild keeps
// every existing SKU with its price, so it should stay within a small factor of the floor.
#include "bench_program.h"
#include "kavri_app/utils/chowk_spec_sku_manager.h"

#include <QHash>
#include <benchmark/benchmark.h>

namespace bench_spec_sku {

namespace {

QStringList specValuesOf(const QString& stem, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << stem + QString::number(i);
    return out;
}

QList<kavri::ChowkGoodsSpec> twoSpecs() {
    return {kavri::ChowkGoodsSpec(QStringLiteral("颜色"), specValuesOf(QStringLiteral("色"), 50)),
            kavri::ChowkGoodsSpec(QStringLiteral("尺码"), specValuesOf(QStringLiteral("码"), 50))};
}

void BM_PlainCartesian2500(benchmark::State& state) {
    const QList<kavri::ChowkGoodsSpec> specs = twoSpecs();
    for (auto _ : state) {
        QList<kavri::ChowkGoodsSku> skus;
        QHash<QString, qsizetype> byKey;
        skus.reserve(2550);
        const QStringList a = *specs.at(0).specValues;
        const QStringList b = *specs.at(1).specValues;
        for (const QString& x : a)
            for (const QString& y : b) {
                kavri::ChowkGoodsSku sku;
                sku.skuKey = x + QLatin1Char('|') + y;
                sku.specText = QStringLiteral("颜色:") + x + QStringLiteral(";尺码:") + y;
                sku.uPrice = QStringLiteral("12.0");
                sku.stockNum = QStringLiteral("-1");
                byKey.insert(*sku.skuKey, skus.size());
                skus.append(sku);
            }
        benchmark::DoNotOptimize(skus);
    }
}

void BM_AddValueTo2500Skus(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        QList<kavri::ChowkGoodsSpec> specs = twoSpecs();
        QList<kavri::ChowkGoodsSku> skus;
        kavri::ChowkSpecSkuManager manager(specs, skus);
        manager.rebuildSkus();
        for (const kavri::ChowkGoodsSku& s : QList<kavri::ChowkGoodsSku>(skus))
            manager.updateSkuByKey(*s.skuKey, QStringLiteral("5"), QStringLiteral("12.0"));
        state.ResumeTiming();
        manager.addSpecValue(QStringLiteral("颜色"), QStringLiteral("新色"));
        benchmark::DoNotOptimize(skus);
    }
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_spec_sku) {
    benchmark::RegisterBenchmark("BM_PlainCartesian2500", BM_PlainCartesian2500)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("BM_AddValueTo2500Skus", BM_AddValueTo2500Skus)
        ->Unit(benchmark::kMicrosecond);
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}

} // namespace bench_spec_sku
