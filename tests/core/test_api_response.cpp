// Reading answer envelopes, pages and paging requests straight from parsed documents.
#include "kavri_app/json/json.h"
#include "kavri_app/models/api_response/paging_data.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/keyword_total_entity.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/request/request_client.h"

#include <gtest/gtest.h>

using namespace kavri;

namespace {

// The parsed document dies when this returns, so the response has to own all that the tests later
// read from it.
template <class T> ApiResponse<T> readAnswer(const QByteArray& text) {
    const ParsedAnswer parsed(text);
    return ApiResponse<T>::fromJson(parsed.root());
}

// Gives the code of the ApiException that reading threw, or nothing when the answer could be read.
// An exception of another type passes through and fails the calling test.
std::optional<int> failureCode(const QByteArray& text) {
    try {
        readAnswer<QVariant>(text);
    } catch (const ApiException& e) {
        return e.code();
    }
    return std::nullopt;
}

} // namespace

// Numbers sent as text are accepted: "2" reads as 2, and "12.7" loses its fraction and gives 12.
// Text that is no number, such as "abc", leaves the error code empty and does not fail the answer.
TEST(ApiResponse, ResultMessageAndErrorCodeAreReadAsTheServerMeansThem) {
    auto r = readAnswer<QVariant>(R"({"Result":"2","Message":null,"ErrorCode":"12.7"})");
    EXPECT_EQ(r.result, 2);
    EXPECT_FALSE(r.message);
    EXPECT_EQ(r.errorCode, 12);
    EXPECT_FALSE(r.data);

    r = readAnswer<QVariant>(R"({"Result":-1,"Message":5,"ErrorCode":"abc","Data":{"n":3.0}})");
    EXPECT_EQ(r.message, "5");
    EXPECT_FALSE(r.errorCode);
    // A number written with a decimal point stays a real in dynamic data, so 3.0 is not folded
    // into the integer 3.
    EXPECT_EQ(r.data->toMap().value("n").metaType().id(), QMetaType::Double);

    // Without an integer "Result" the answer cannot be read.
    EXPECT_EQ(failureCode(R"({"Message":"x"})"), -1);
    // The text "2" passes as an integer above, but the real 1.0 does not, even though its value is
    // whole.
    EXPECT_EQ(failureCode(R"({"Result":1.0})"), -1);
    EXPECT_EQ(failureCode(R"([1,2])"), -1);
    EXPECT_EQ(failureCode("not json"), -1);
}

// For a flag the value of "Data" plays no part, only its presence: "Data":false with "Result":1
// still gives true, and an empty list counts as present. A null counts as absent.
TEST(ApiResponse, DataFollowsTheRequestedKind) {
    // A flag: true unless "Result" is 0; nothing without "Data".
    EXPECT_EQ(readAnswer<bool>(R"({"Result":1,"Data":false})").data, true);
    EXPECT_EQ(readAnswer<bool>(R"({"Result":0,"Message":"暂无数据","Data":[]})").data, false);
    EXPECT_FALSE(readAnswer<bool>(R"({"Result":1})").data);
    EXPECT_FALSE(readAnswer<bool>(R"({"Result":1,"Data":null})").data);
    // Text keeps its form; a number gives its digits.
    EXPECT_EQ(readAnswer<QString>(R"({"Result":1,"Data":"abc"})").data, "abc");
    EXPECT_EQ(readAnswer<QString>(R"({"Result":1,"Data":3.0})").data, "3.0");
    // A list of an element type.
    EXPECT_EQ(readAnswer<QList<QVariant>>(R"({"Result":1,"Data":[1,"a"]})").data->size(), 2);

    const auto response = readAnswer<QVariant>(R"({"Result":1,"Message":"ok","Data":{"a":1}})");
    // The comparison is of exact text, so it also fixes that keys come out in alphabetical order
    // and that a missing error code is written as null, not left out.
    EXPECT_EQ(json::write(response.toJson()),
              R"({"Data":{"a":1},"ErrorCode":null,"Message":"ok","Result":1})");
}

TEST(ApiResponse, DataOfAnotherKindIsAFailureWithItsReasonNotSilentNothing) {
    struct Case {
        const char* text;
        const char* failure; // a fragment of the reason
    };
    // Generic, so that one check serves responses of every data type used below. The ASSERT leaves
    // only this lambda when no failure was recorded: the dereference after it is skipped, and the
    // remaining cases still run.
    const auto check = [](const auto& response, const Case& c) {
        EXPECT_FALSE(response.data) << c.text;
        ASSERT_TRUE(response.dataFailure) << c.text;
        EXPECT_TRUE(response.dataFailure->contains(QString::fromUtf8(c.failure)))
            << response.dataFailure->toStdString();
    };
    for (const Case& c :
         {Case{R"({"Result":1,"Data":[{"a":1}]})", "wanted Map<String, dynamic>, found List<dynamic>"},
          Case{R"({"Result":1,"Data":"x"})", "found String"}})
        check(readAnswer<QVariantMap>(c.text), c);
    for (const Case& c : {Case{R"({"Result":1,"Data":{"a":1}})", "wanted List<dynamic>, found Map"},
                          Case{R"({"Result":1,"Data":3})", "found int"}})
        check(readAnswer<QList<QVariant>>(c.text), c);
    // Elements are counted from 0, so "x" is element 1. A list of ints fails as a whole on one bad
    // element, unlike a list of records, which drops it.
    check(readAnswer<QList<qint64>>(R"({"Result":1,"Data":[1,"x"]})"), Case{"list of ints", "element 1"});
    check(readAnswer<PagingData<QVariant>>(R"({"Result":1,"Data":[]})"),
          Case{"[]", "wanted PagingData<dynamic>"});
    // Dynamic data takes any kind.
    EXPECT_EQ(readAnswer<QVariant>(R"({"Result":1,"Data":[1]})").data->toList().size(), 1);
}

// A list answer keeps the records it can read; only one of which none can be read fails.
TEST(ApiResponse, AListAnswerKeepsTheRecordsItCanRead) {
    // The unreadable "x" is left out without a failure and the later record moves up: the one
    // holding 2 stood at index 2 and is found at index 1.
    const auto some = readAnswer<QList<KavriBalanceEntity>>(
        R"({"Result":1,"Data":[{"IncomeAmountCan":1},"x",{"IncomeAmountCan":2}]})");
    EXPECT_FALSE(some.dataFailure);
    ASSERT_TRUE(some.data);
    ASSERT_EQ(some.data->size(), 2);
    EXPECT_EQ(some.data->at(1).IncomeAmountCan, "2");
    // Here neither the text nor the null gives a record, so the result is a failure that names the
    // count, not an empty list.
    const auto none = readAnswer<QList<KavriBalanceEntity>>(R"({"Result":1,"Data":["x",null]})");
    EXPECT_FALSE(none.data);
    ASSERT_TRUE(none.dataFailure);
    EXPECT_TRUE(none.dataFailure->contains("none of its 2 elements could be read"));
}

// A number too large for a real costs that value alone, as a value of the wrong kind does: the
// record reads as if it were null there, and its list keeps every record.
TEST(ApiResponse, ANumberOutOfRangeCostsOnlyThatValue) {
    // 1e400 lies beyond the largest double, about 1.8e308. The same answer with null in that place
    // is read beside it, and both records must write the same JSON.
    const auto huge = readAnswer<KeywordTotalEntity>(
        R"({"Result":1,"Data":{"totalDynamic":"5","totalTopic":1e400,"totalUser":"林","totalOC":30}})");
    const auto null = readAnswer<KeywordTotalEntity>(
        R"({"Result":1,"Data":{"totalDynamic":"5","totalTopic":null,"totalUser":"林","totalOC":30}})");
    EXPECT_FALSE(huge.dataFailure) << huge.dataFailure.value_or("").toStdString();
    ASSERT_TRUE(huge.data);
    ASSERT_TRUE(null.data);
    EXPECT_EQ(json::write(huge.data->toJson()), json::write(null.data->toJson()));
    EXPECT_EQ(huge.data->totalUser, "林");
    EXPECT_EQ(huge.data->totalOC, "30");

    const auto list = readAnswer<QList<KavriBalanceEntity>>(
        R"({"Result":1,"Data":[{"IncomeAmountCan":1},{"IncomeAmountCan":-1e999},{"IncomeAmountCan":2}]})");
    ASSERT_TRUE(list.data);
    ASSERT_EQ(list.data->size(), 3);
    EXPECT_EQ(list.data->at(0).IncomeAmountCan, "1");
    // The record with -1e999 keeps its place in the list, and only its balance is empty. Dropping
    // it would shift the third record to index 1.
    EXPECT_FALSE(list.data->at(1).balance());
    EXPECT_EQ(list.data->at(2).IncomeAmountCan, "2");
}

// A key that occurs twice gives its last value, in the envelope as in every record.
TEST(ApiResponse, ADuplicateKeyTakesItsLastOccurrence) {
    auto r = readAnswer<QVariant>(
        R"({"Result":1,"Message":"a","Data":1,"Result":0,"Message":"b","Data":{"x":2}})");
    EXPECT_EQ(r.result, 0);
    EXPECT_EQ(r.message, "b");
    EXPECT_EQ(r.data->toMap().value("x").toInt(), 2);
    // "Result" ends as 0 and "Message" as "b", so the business test has to fail; taking the first
    // occurrences, 1 and "a", it would pass.
    EXPECT_FALSE(RequestClient::isBusinessSuccess(r));
    // The last value wins even when the two differ in kind, here a number followed by text.
    r = readAnswer<QVariant>(R"({"Result":-1,"Result":"2"})");
    EXPECT_EQ(r.result, 2);
    const auto page =
        readAnswer<PagingData<QVariant>>(R"({"Result":1,"Data":{"page":1,"list":[],"page":3}})");
    EXPECT_EQ(page.data->page, 3);
}

// A positive "Result" passes. Zero passes only with the exact message for no data: one trailing
// space, or no message, makes it a failure. A negative one fails.
TEST(ApiResponse, TheBusinessTest) {
    const QList<std::tuple<QByteArray, bool>> table = {
        {R"({"Result":1})", true},
        {R"({"Result":2})", true},
        {R"({"Result":0,"Message":"暂无数据"})", true},
        {R"({"Result":0,"Message":"暂无数据 "})", false},
        {R"({"Result":0})", false},
        {R"({"Result":-1,"Message":"请登录","ErrorCode":1})", false},
    };
    for (const auto& [text, ok] : table)
        EXPECT_EQ(RequestClient::isBusinessSuccess(readAnswer<QVariant>(text)), ok) << text.constData();
    // The exception carries "Result" as its code, -5 here and not the 9 of "ErrorCode", together
    // with the server's message.
    try {
        RequestClient::handleBusinessResponse(
            readAnswer<QVariant>(R"({"Result":-5,"Message":"库存不足","ErrorCode":9})"));
        ADD_FAILURE() << "a failed Result passed";
    } catch (const ApiException& e) {
        EXPECT_EQ(e.code(), -5) << "ErrorCode plays no part in the business test";
        EXPECT_EQ(e.message(), "库存不足");
    }
}

// The row count is kept as text and falls back to "0" when null, while page numbers that are
// missing or unreadable stay empty.
TEST(PagingData, FieldsAndTheirFallbacks) {
    auto p =
        readAnswer<PagingData<QVariant>>(
            R"({"Result":1,"Data":{"row_count":48,"page":"2","total_pages":5,"list":[{"id":"1"},{"id":"2"}]}})")
            .data;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->rowCount, "48");
    EXPECT_EQ(p->page, 2);
    EXPECT_EQ(p->totalPages, 5);
    ASSERT_TRUE(p->list);
    EXPECT_EQ(p->list->at(1).toMap().value("id").toString(), "2");

    p = readAnswer<PagingData<QVariant>>(R"({"Result":1,"Data":{"row_count":null,"page":"x","list":null}})")
            .data;
    ASSERT_TRUE(p);
    EXPECT_EQ(p->rowCount, "0");
    EXPECT_FALSE(p->page);
    EXPECT_FALSE(p->totalPages);
    EXPECT_FALSE(p->list);

    // A "list" of the wrong kind gives an empty list, whereas the null one above gives no list at
    // all. Callers can tell the two apart.
    p = readAnswer<PagingData<QVariant>>(R"({"Result":1,"Data":{"list":"oops"}})").data;
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->list);
    EXPECT_TRUE(p->list->isEmpty());

    EXPECT_FALSE(readAnswer<PagingData<QVariant>>(R"({"Result":1,"Data":[]})").data)
        << "a page must be an object";

    // Fields left unset show their defaults: the row count is written as the text "0", the total
    // of pages as null.
    PagingData<QVariant> written;
    written.page = 1;
    written.list = QList<QVariant>{QVariant::fromValue<qint64>(7)};
    EXPECT_EQ(json::write(written.toJson()), R"({"list":[7],"page":1,"row_count":"0","total_pages":null})");
}

// The page size is 10 unless a fourth argument gives another.
TEST(PagingParams, CreateReadAndWrite) {
    PagingParams p = PagingParams::create("SKINSEARCH", 2);
    EXPECT_EQ(p.pageCount, 10);
    EXPECT_TRUE(p.model.isEmpty());
    EXPECT_EQ(PagingParams::create("SKINSEARCH", 2, {}, 12).pageCount, 12);

    auto fromJson = [](const QByteArray& text) {
        const ParsedAnswer parsed(text);
        return PagingParams::fromJson(parsed.root());
    };
    p = fromJson("{}");
    EXPECT_EQ(p.command, "Command");
    EXPECT_EQ(p.page, 1);
    EXPECT_TRUE(p.model.isEmpty());
    EXPECT_EQ(p.pageCount, 10);

    // In JSON the page is called "current" and the page size "size". The text "3" is read as a
    // number, while "lots" falls back to 10.
    p = fromJson(R"({"command":"PAGEGAMES","current":"3","size":"lots","model":{"tag":"a"}})");
    EXPECT_EQ(p.command, "PAGEGAMES");
    EXPECT_EQ(p.page, 3);
    EXPECT_EQ(p.pageCount, 10);
    EXPECT_EQ(p.model.value("tag").toString(), "a");
    EXPECT_TRUE(fromJson(R"({"model":"tag"})").model.isEmpty());

    // Reading the written form back gives the default "Command" and not "SKINSEARCH", so the
    // command has to travel apart from these parameters.
    const QByteArray written = json::write(PagingParams::create("SKINSEARCH", 4, {{"k", "v"}}).toJson());
    EXPECT_EQ(written, R"({"current":4,"model":{"k":"v"},"size":10})");
    EXPECT_EQ(fromJson(written).command, "Command") << "the command is not part of the JSON form";
}
