// A feed page from its bytes to feed items, beside the parse alone (the floor).
#include "bench_program.h"
#include "kavri_app/generated/json/base/json_convert.h"
#include "kavri_app/json/json_element_p.h"
#include "kavri_app/models/dynamic_list_model.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace bench_records {

namespace {

// The seeded 20-item feed page of the local service, compact, in the answer envelope the
// service sends it in.
const std::string& feedPageBytes() {
    // The lambda runs on the first call and later calls share its string, so file reading and
    // minifying happen once. If it throws, the static stays unset and the next call tries again.
    static const std::string bytes = [] {
        const QString path = QStringLiteral(KAVRI_SOURCE_DIR "/local_service/seed/feed.json");
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString());
        const QByteArray seed = f.readAll();
        simdjson::dom::parser parser;
        // The elements point into the parser's own storage, so the parser has to live until minify
        // has turned them into text.
        const simdjson::dom::element items = parser.parse(seed.constData(), size_t(seed.size()))["items"];
        // The row count is fixed text, not counted from the seed; the conversions below also
        // expect exactly 20 items.
        return R"({"Result":1,"Message":"成功","Data":{"row_count":20,"page":1,"total_pages":1,"list":)" +
               simdjson::minify(items) + "}}";
    }();
    return bytes;
}

void BM_FeedPageParseOnly(benchmark::State& state) {
    const simdjson::padded_string bytes(feedPageBytes());
    // One parser serves every turn and keeps its buffers, so allocation is not paid on each parse.
    // Each parse invalidates the elements of the one before.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root = parser.parse(bytes);
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_FeedPageToRecords(benchmark::State& state) {
    const simdjson::padded_string bytes(feedPageBytes());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root = parser.parse(bytes);
        // A missing key makes simdjson throw here instead of giving an empty list.
        const kavri::JsonValue list =
            kavri::JsonElementAccess::wrap(simdjson::dom::element(root["Data"]["list"]));
        auto items = kavri::JsonConvert::convertListNotNull<kavri::DynamicListModel>(list);
        // A short or failed conversion is reported as an error, so it cannot pass for a faster
        // run.
        if (!items || items->size() != 20)
            state.SkipWithError("the page did not convert");
        benchmark::DoNotOptimize(items);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

// The same through the document type the request layer uses (it copies the bytes into a
// padded buffer first).
void BM_FeedPageDocumentToRecords(benchmark::State& state) {
    const QByteArray bytes = QByteArray::fromStdString(feedPageBytes());
    for (auto _ : state) {
        // A new document each turn puts its setup, the padded copy and its teardown into the
        // timing, unlike the single parser kept above.
        kavri::JsonDocument document;
        if (!document.parse(bytes))
            state.SkipWithError("the page did not parse");
        const kavri::JsonValue list = document.root().member("Data")->member("list");
        auto items = kavri::JsonConvert::convertListNotNull<kavri::DynamicListModel>(list);
        if (!items || items->size() != 20)
            state.SkipWithError("the page did not convert");
        benchmark::DoNotOptimize(items);
    }
    // Counts the same page bytes as the other two benchmarks, so their throughput figures compare
    // directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

} // namespace

KAVRI_BENCH_PROGRAM(bench_records) {
    benchmark::RegisterBenchmark("BM_FeedPageParseOnly", BM_FeedPageParseOnly);
    benchmark::RegisterBenchmark("BM_FeedPageToRecords", BM_FeedPageToRecords);
    benchmark::RegisterBenchmark("BM_FeedPageDocumentToRecords", BM_FeedPageDocumentToRecords);
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}

} // namespace bench_records
