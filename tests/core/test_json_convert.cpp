// The conversion registry: scalar rules, records by name, plain lists and pages of items.
#include "json_doc.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "support/log_capture.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::JsonDoc;
using kavri::testing::LogCapture;

namespace {

// Reads the value of {"v": json} as T; "nothing" when the registry gave nothing.
template <class T> std::optional<T> asValue(const char* json) {
    // The argument is raw JSON, so a text needs its own quotes: R"("12")" is a text and "12" a
    // number. The document stays alive until the conversion has returned.
    JsonDoc doc(std::string("{\"v\":") + json + "}");
    return JsonConvert::convert<T>(doc.member("v"));
}

} // namespace

// Fractions are cut towards zero, so "-12.9" gives -12, and values beyond 64 bits stop at the
// nearest limit, so "1e30" gives the maximum. Text that is no number gives nothing.
TEST(JsonConvert, IntegersFromTextsNumbersAndTheirLimits) {
    struct Case {
        const char* json;
        std::optional<qint64> expected;
        // Whether the conversion leaves a line in the log. "abc" fails silently, while "NaN" and
        // "Infinity" fail with a message.
        bool printed;
    };
    const Case cases[] = {
        {R"("12")", 12, false},
        {R"("12.9")", 12, false},
        {R"("-12.9")", -12, false},
        {R"(" 42 ")", 42, false},
        {R"("0x1F")", 31, false},
        {R"("-0x1F")", -31, false},
        {R"("3.9")", 3, false},
        {R"("1e30")", std::numeric_limits<qint64>::max(), false},
        {R"("-1e30")", std::numeric_limits<qint64>::min(), false},
        {R"("99999999999999999999")", std::numeric_limits<qint64>::max(), false},
        {R"("abc")", std::nullopt, false},
        {R"("")", std::nullopt, false},
        {R"("NaN")", std::nullopt, true},
        {R"("Infinity")", std::nullopt, true},
        {"7", 7, false},
        {"2.7", 2, false},
        {"true", std::nullopt, false},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row keeps one row's message from counting for the next.
        LogCapture log;
        EXPECT_EQ(asValue<qint64>(c.json), c.expected) << c.json;
        EXPECT_EQ(log.contains(QStringLiteral("--JsonConvert--asT<int> [int] [")), c.printed) << c.json;
    }
}

TEST(JsonConvert, TextsRealsFlagsAndDates) {
    EXPECT_EQ(asValue<QString>("5"), QStringLiteral("5"));
    // A real keeps its fraction when turned into text: 3.0 reads "3.0", not "3".
    EXPECT_EQ(asValue<QString>("3.0"), QStringLiteral("3.0"));
    EXPECT_EQ(asValue<QString>("1.5"), QStringLiteral("1.5"));
    // The quoted word is ordinary text. A bare null and an absent member both give nothing.
    EXPECT_EQ(asValue<QString>(R"("null")"), QStringLiteral("null"));
    EXPECT_EQ(asValue<QString>("false"), QStringLiteral("false"));
    EXPECT_EQ(asValue<QString>("null"), std::nullopt);
    JsonDoc empty("{}");
    EXPECT_EQ(JsonConvert::convert<QString>(empty.member("v")), std::nullopt);

    EXPECT_EQ(asValue<double>("3"), 3.0);
    EXPECT_EQ(asValue<double>(R"(" 1.5e2 ")"), 150.0);
    {
        LogCapture log;
        EXPECT_EQ(asValue<double>(R"("abc")"), std::nullopt);
        // Hexadecimal text is accepted for integers but not for reals. Both refusals here are
        // logged, hence the count of 2.
        EXPECT_EQ(asValue<double>(R"("0x10")"), std::nullopt);
        EXPECT_EQ(log.count(QStringLiteral("--JsonConvert--asT<double> [double]")), 2);
    }

    struct Flag {
        const char* json;
        bool expected;
    };
    // Unrecognised text gives false rather than nothing, and the match is case-sensitive: "true"
    // counts, "True" does not.
    for (const Flag f : {Flag{R"("1")", true}, Flag{R"("0")", false}, Flag{R"("true")", true},
                         Flag{R"("True")", false}, Flag{R"("TRUE")", false}, Flag{"true", true},
                         Flag{"1", true}, Flag{"0", false}, Flag{R"("yes")", false}})
        EXPECT_EQ(asValue<bool>(f.json), f.expected) << f.json;

    // A date without a zone is read as local time; one with a zone is compared as an instant.
    EXPECT_EQ(asValue<QDateTime>(R"("2024-01-31 08:00:00")"), QDateTime(QDate(2024, 1, 31), QTime(8, 0)));
    EXPECT_EQ(asValue<QDateTime>(R"("2024-01-31T08:00:00Z")"),
              QDateTime(QDate(2024, 1, 31), QTime(8, 0), QTimeZone::utc()));
    // 08:00 at two hours ahead of UTC is 06:00 UTC, and the 250 milliseconds are kept.
    EXPECT_EQ(asValue<QDateTime>(R"("2024-01-31T08:00:00.250+02:00")"),
              QDateTime(QDate(2024, 1, 31), QTime(6, 0, 0, 250), QTimeZone::utc()));
    EXPECT_EQ(asValue<QDateTime>(R"("2024-01-31")"), QDateTime(QDate(2024, 1, 31), QTime(0, 0)));
    LogCapture log;
    EXPECT_EQ(asValue<QDateTime>(R"("abc")"), std::nullopt);
    // A day the month doesn't have is refused, not rolled over into March.
    EXPECT_EQ(asValue<QDateTime>(R"("2024-02-30")"), std::nullopt);
    EXPECT_EQ(log.count(QStringLiteral("--JsonConvert--asT<DateTime> [DateTime]")), 2);
}

TEST(JsonConvert, RecordsByNameAndWhatIsNotARecord) {
    JsonDoc doc(R"({"a":{"IncomeAmountCan":12.5},"b":{},"c":"text","d":[{"IncomeAmountCan":1}]})");
    // A number meant for a text field is converted to its text, so 12.5 arrives as "12.5".
    EXPECT_EQ(JsonConvert::convert<KavriBalanceEntity>(doc.member("a"))->IncomeAmountCan,
              QStringLiteral("12.5"));
    // Inside a record an absent text field becomes the word "null", unlike a lone absent value,
    // which gives nothing.
    EXPECT_EQ(JsonConvert::convert<KavriBalanceEntity>(doc.member("b"))->IncomeAmountCan,
              QStringLiteral("null"));

    LogCapture log;
    EXPECT_FALSE(JsonConvert::convert<KavriBalanceEntity>(doc.member("c")));
    EXPECT_TRUE(
        log.contains(QStringLiteral("--JsonConvert--asT<KavriBalanceEntity> [KavriBalanceEntity] [")));
    // Drops the message from the failed text, so the emptiness check below sees the next
    // conversion alone.
    log.clear();
    // A list wanted as one record fits no row of the list table: nothing, silently.
    EXPECT_FALSE(JsonConvert::convert<KavriBalanceEntity>(doc.member("d")));
    EXPECT_TRUE(log.lines().isEmpty());
    // An object wanted as a list is looked up by the list's name, which no record row holds.
    EXPECT_FALSE(JsonConvert::convert<QList<KavriBalanceEntity>>(doc.member("a")));
    EXPECT_TRUE(log.contains(QStringLiteral("List<KavriBalanceEntity> not found-_fromJsonSingle")));
    // The failed list lookup reports itself in its own words and must not add the general
    // conversion message.
    EXPECT_FALSE(log.contains(QStringLiteral("--JsonConvert--asT")));
}
