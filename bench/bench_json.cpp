// Reading and writing dynamic JSON values.
#include "bench_program.h"
#include "kavri_app/json/json.h"

#include <benchmark/benchmark.h>

namespace bench_json {

// Builds one compact page of twenty items with ids 1000 to 1019, mixing strings, integers, a
// fraction and a nested array so that several kinds of value get parsed and written.
static QByteArray feedPage() {
    QByteArray s = "{\"Result\":1,\"Message\":\"成功\",\"Data\":{\"page\":1,\"total_pages\":5,\"list\":[";
    for (int i = 0; i < 20; ++i) {
        // The comma goes before each item except the first, because JSON allows none after the
        // last.
        if (i)
            s += ',';
        s += "{\"id\":\"" + QByteArray::number(1000 + i) +
             "\",\"title\":\"一条动态\",\"price\":\"19.90\",\"ratio\":1.5,\"likes\":12,\"imgs\":[\"a.jpg\","
             "\"b.jpg\"]}";
    }
    s += "]}}";
    return s;
}

static void BM_ParseToVariant(benchmark::State& state) {
    const QByteArray page = feedPage();
    for (auto _ : state)
        benchmark::DoNotOptimize(kavri::json::parse(page));
    state.SetBytesProcessed(int64_t(state.iterations()) * page.size());
}

static void BM_Write(benchmark::State& state) {
    // Parsed once ahead of the loop, so the timing covers the write alone.
    const QVariant v = *kavri::json::parse(feedPage());
    for (auto _ : state)
        benchmark::DoNotOptimize(kavri::json::write(v));
}

KAVRI_BENCH_PROGRAM(bench_json) {
    benchmark::RegisterBenchmark("BM_ParseToVariant", BM_ParseToVariant);
    benchmark::RegisterBenchmark("BM_Write", BM_Write);
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}

} // namespace bench_json
