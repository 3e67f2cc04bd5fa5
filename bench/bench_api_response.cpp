// Decoding a feed page answer: the envelope, the page and its 20 items as dynamic values.
#include "bench_program.h"
#include "kavri_app/models/api_response/paging_data.h"
#include "kavri_app/request/request_client.h"

#include <benchmark/benchmark.h>

namespace bench_api_response {

namespace {

// A page shaped like the home feed's: 20 posts of about ninety keys, with nested member,
// picture and topic objects.
QByteArray feedPageAnswer() {
    // The values mix types on purpose of shape: counts come as strings here and as numbers there.
    // The paging figures agree with each other: 183 rows at 20 a page is 9.15, so 10 pages.
    QByteArray s =
        R"({"Result":1,"Message":"成功","ErrorCode":null,"Data":{"row_count":"183","page":1,"total_pages":10,"list":[)";
    for (int i = 0; i < 20; ++i) {
        if (i)
            s += ',';
        // Each item's ids and addresses derive from this number, 1000 to 1019, so the items
        // differ: for i = 3 the member id is "521003".
        const QByteArray n = QByteArray::number(1000 + i);
        s +=
            R"({"DynamicId":")" + n + R"(","MemberId":"52)" + n + R"(","FirstName":"画师)" + n +
            R"(","Face":"https://img.example/face/)" + n +
            R"(.jpg","Content":"今天画了一张新的原创角色设定，欢迎大家来评论区聊聊想法！#原创# #角色设定#",)";
        // Filler keys cycle through a string, an integer and a real number: Field0 is a text,
        // Field1 is 17, Field2 is 1.5, Field3 a text again.
        for (int k = 0; k < 70; ++k)
            s += "\"Field" + QByteArray::number(k) + "\":" +
                 (k % 3 == 0   ? QByteArray("\"文本值") + QByteArray::number(k) + "\""
                  : k % 3 == 1 ? QByteArray::number(k * 17)
                               : QByteArray("1.5")) +
                 ",";
        s += R"("Images":[)";
        for (int k = 0; k < 4; ++k)
            s += (k ? "," : "") + QByteArray(R"({"Url":"https://img.example/p/)") + n + "_" +
                 QByteArray::number(k) + R"(.jpg","Width":1080,"Height":1440,"Ratio":0.75})";
        s +=
            R"(],"Member":{"MemberId":"52)" + n +
            R"(","VIPState":"1","SkinAvatarImage":"","MemberType":"2"},"Topics":[{"Id":"7","Name":"原创"},{"Id":"9","Name":"角色设定"}],"UpNum":"128","CommentNum":"12","IsUp":"0","IsFav":"1","AddTime":"2026-12-14 20:31:07"})";
    }
    // Closes the list, then Data, then the envelope, in the order they were opened.
    s += "]}}";
    return s;
}

} // namespace

// The body is built once, outside the loop, while parsing and conversion both run in each
// iteration, so the time holds the two together.
static void BM_DecodeFeedPage(benchmark::State& state) {
    const QByteArray body = feedPageAnswer();
    for (auto _ : state) {
        const kavri::ParsedAnswer parsed(body);
        auto response = kavri::ApiResponse<kavri::PagingData<QVariant>>::fromJson(parsed.root());
        benchmark::DoNotOptimize(response);
    }
    // Iterations times the body's size lets the library report bytes per second, comparable
    // between the benchmarks here.
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
    state.counters["bytes"] = double(body.size());
}

// The whole unwrapping a command answer goes through: status, parse, convert, business test.
static void BM_HandleFeedPageAnswer(benchmark::State& state) {
    // The answer is made once with status 200 and handed to each iteration again.
    kavri::HttpAnswer answer{200, feedPageAnswer()};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            kavri::RequestClient::handleResponse<kavri::PagingData<QVariant>>(answer, {}));
    state.SetBytesProcessed(int64_t(state.iterations()) * answer.body.size());
}

// The envelope alone (a flag command's answer carrying the same page).
static void BM_DecodeEnvelopeOnly(benchmark::State& state) {
    // The body is the same as in BM_DecodeFeedPage, so the difference between the two is the cost
    // of converting the page rather than of parsing.
    const QByteArray body = feedPageAnswer();
    for (auto _ : state) {
        const kavri::ParsedAnswer parsed(body);
        benchmark::DoNotOptimize(kavri::ApiResponse<bool>::fromJson(parsed.root()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

KAVRI_BENCH_PROGRAM(bench_api_response) {
    benchmark::RegisterBenchmark("BM_DecodeFeedPage", BM_DecodeFeedPage);
    benchmark::RegisterBenchmark("BM_HandleFeedPageAnswer", BM_HandleFeedPageAnswer);
    benchmark::RegisterBenchmark("BM_DecodeEnvelopeOnly", BM_DecodeEnvelopeOnly);
    return kavri::bench::runRegisteredBenchmarks(argc, argv);
}

} // namespace bench_api_response
