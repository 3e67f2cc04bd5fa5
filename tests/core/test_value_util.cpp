/*
 * Checks the ValueUtil helpers and the HexColor parser against literal expectations, with no
 * fixture and no state shared between tests. Most tests walk a table of inputs and expected
 * results, and stream the input into the failure message so that a broken row can be told from its
 * neighbours. The checks are EXPECT rather than ASSERT, so one wrong row does not hide the rows
 * after it. Many rows are there for odd inputs, such as absent text, the word "null", overflow or
 * a wrong length, because callers get a fallback value for these and not an error.
 */
#include "kavri_app/json/json.h"
#include "kavri_app/utils/value_util.h"

#include <gtest/gtest.h>
#include <tuple>

using namespace kavri;

namespace {

TEST(ValueUtil, Emptiness) {
    EXPECT_TRUE(ValueUtil::isEmptyString(std::nullopt));
    EXPECT_TRUE(ValueUtil::isEmptyString(QString("")));
    // The word "null" counts as no text, but only in exactly this spelling: "NULL" and a single
    // space are both real text.
    EXPECT_TRUE(ValueUtil::isEmptyString(QString("null")));
    EXPECT_FALSE(ValueUtil::isEmptyString(QString(" ")));
    EXPECT_FALSE(ValueUtil::isEmptyString(QString("NULL")));

    EXPECT_TRUE(ValueUtil::isEmpty(QVariant()));
    EXPECT_TRUE(ValueUtil::isEmpty(json::null()));
    EXPECT_TRUE(ValueUtil::isEmpty(QString("")));
    EXPECT_TRUE(ValueUtil::isEmpty(QVariantList()));
    EXPECT_TRUE(ValueUtil::isEmpty(QVariantMap()));
    // Unlike isEmptyString, isEmpty takes the word "null" as a value. Zero and false are values
    // too; only invalid, null and zero-length contents are empty.
    EXPECT_FALSE(ValueUtil::isEmpty(QString("null")));
    EXPECT_FALSE(ValueUtil::isEmpty(QVariant::fromValue<qint64>(0)));
    EXPECT_FALSE(ValueUtil::isEmpty(false));
    EXPECT_TRUE(ValueUtil::isEmptyList(nullptr));
}

TEST(ValueUtil, OptionalTextReadings) {
    const struct {
        std::optional<QString> in;
        const char* orEmpty;
        const char* shown;
        const char* shownOr;
        const char* zero;
        // orNullWord fills in only for absent text: an empty string stays empty, whereas the other
        // four readings treat absent, "" and "null" alike.
        const char* nullWord;
    } cases[] = {
        {std::nullopt, "", "", "—", "0", "null"},
        {QString(""), "", "", "—", "0", ""},
        {QString("null"), "", "", "—", "0", "null"},
        {QString("NULL"), "NULL", "NULL", "NULL", "NULL", "NULL"},
        {QString(" "), " ", " ", " ", " ", " "},
        {QString("0"), "0", "0", "0", "0", "0"},
        {QString("12"), "12", "12", "12", "12", "12"},
    };
    for (const auto& c : cases) {
        // The quotes tell an empty string from an absent one in a failure message, and c.in is
        // dereferenced only when it is set.
        const std::string name = c.in ? "\"" + c.in->toStdString() + "\"" : "(none)";
        EXPECT_EQ(ValueUtil::orEmpty(c.in), QString(c.orEmpty)) << name;
        EXPECT_EQ(ValueUtil::shownText(c.in), QString(c.shown)) << name;
        EXPECT_EQ(ValueUtil::shownOr(c.in, "—"), QString(c.shownOr)) << name;
        EXPECT_EQ(ValueUtil::shownOrZero(c.in), QString(c.zero)) << name;
        EXPECT_EQ(ValueUtil::orNullWord(c.in), QString(c.nullWord)) << name;
    }
}

TEST(ValueUtil, SteppedCountReadsLikeStringToIntAndStopsAtZero) {
    // The text is read as stringToInt reads it, then delta is added and the sum is held at zero or
    // above. "0x10" reads as 16 and gives 17; "abc" reads as 0, and 0 - 1 is raised back to 0.
    const std::tuple<std::optional<QString>, qint64, const char*> cases[] = {
        {QString("41"), 1, "42"}, {QString("1"), -1, "0"},    {QString("0"), -1, "0"},
        {std::nullopt, 1, "1"},   {QString("null"), 1, "1"},  {QString("abc"), -1, "0"},
        {QString(" 7 "), 1, "8"}, {QString("0x10"), 1, "17"},
    };
    for (const auto& [in, delta, out] : cases)
        EXPECT_EQ(ValueUtil::steppedCount(in, delta), QString(out))
            << in.value_or("(none)").toStdString() << delta;
}

TEST(ValueUtil, TruncationCountsUtf16UnitsAndAddsThreeDots) {
    // A text longer than the limit keeps one unit fewer than the limit before the dots: limit 4
    // keeps "abc", limit 1 keeps nothing. The result can therefore be longer than the limit; a
    // text of exactly the limit is left alone.
    EXPECT_EQ(ValueUtil::truncateString("abcdef", 4), "abc...");
    EXPECT_EQ(ValueUtil::truncateString("abcdef", 6), "abcdef");
    EXPECT_EQ(ValueUtil::truncateString("abcdef", 1), "...");
    EXPECT_EQ(ValueUtil::truncateString("墨舟画师", 3), "墨舟...");
}

TEST(ValueUtil, MinuteStampIsTwelveLocalDigits) {
    // The 59 seconds are cut off, not rounded up to 09:08, and month, day and hour are padded to
    // two digits.
    const QDateTime t(QDate(2024, 1, 5), QTime(9, 7, 59), Qt::LocalTime);
    EXPECT_EQ(ValueUtil::curDatetimeMinute(t), "202401050907");
}

TEST(ValueUtil, Prices) {
    // No rounding to cents takes place: 0.1 + 0.2 shows every digit needed to read the same double
    // back.
    const std::pair<double, const char*> doubles[] = {
        {12.0, "12"}, {-3.0, "-3"}, {12.5, "12.5"}, {9.99, "9.99"}, {0.1 + 0.2, "0.30000000000000004"},
        {0.0, "0"},
    };
    for (const auto& [x, text] : doubles)
        EXPECT_EQ(ValueUtil::formatDoublePrice(x), QString(text)) << x;
    const std::pair<const char*, const char*> texts[] = {
        {"12.50", "12.5"}, {"100.00", "100"}, {" 7 ", "7"}, {"abc", "0"}, {"", "0"},
    };
    for (const auto& [in, out] : texts)
        EXPECT_EQ(ValueUtil::formatStringPrice(in), QString(out)) << in;
}

TEST(ValueUtil, StringToInt) {
    // The whole text must be an integer once outer spaces are gone, so "12.5" gives 0 and not 12.
    // One past the largest qint64 also gives 0 rather than the nearest limit.
    const std::pair<std::optional<QString>, qint64> cases[] = {
        {std::nullopt, 0},
        {QString("42"), 42},
        {QString(" 42 "), 42},
        {QString("-17"), -17},
        {QString("+5"), 5},
        {QString("12.5"), 0},
        {QString("0x1F"), 31},
        {QString("abc"), 0},
        {QString(""), 0},
        {QString("9223372036854775807"), 9223372036854775807LL},
        {QString("9223372036854775808"), 0},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(ValueUtil::stringToInt(in), out) << in.value_or("(none)").toStdString();
}

TEST(ValueUtil, ParseListKeepsElementsOfTheWantedType) {
    // Elements of another type are skipped, not converted: the number 1 does not become "1". A
    // value that is no list gives an empty list, not a list of one.
    const QVariantList mixed{QString("a"), QVariant::fromValue<qint64>(1), QString("b"), json::null()};
    EXPECT_EQ(ValueUtil::parseList<QString>(mixed), (QList<QString>{"a", "b"}));
    EXPECT_TRUE(ValueUtil::parseList<QString>(QString("a")).isEmpty());
}

TEST(ValueUtil, EmojiCodes) {
    EXPECT_TRUE(ValueUtil::hasEmoji("看 :smile: 这里"));
    // There must be something between the colons, on one line, and 21 characters are already too
    // many.
    EXPECT_FALSE(ValueUtil::hasEmoji("a::b"));
    EXPECT_FALSE(ValueUtil::hasEmoji("[呵呵]"));
    EXPECT_FALSE(ValueUtil::hasEmoji(":" + QString(21, 'x') + ":"));
    EXPECT_FALSE(ValueUtil::hasEmoji(":a\nb:"));
}

TEST(ValueUtil, ChineseNumerals) {
    // Ten to nineteen start with 十 alone, but inside a larger number the 一 is kept, as in 110. A
    // run of zeros between digits is read as one 零 (1001, 2005), and a negative number gives an
    // empty text.
    const std::pair<int, const char*> cases[] = {
        {0, "零"},          {1, "一"},          {10, "十"},
        {12, "十二"},       {20, "二十"},       {53, "五十三"},
        {100, "一百"},      {101, "一百零一"},  {110, "一百一十"},
        {1000, "一千"},     {1001, "一千零一"}, {1010, "一千零一十"},
        {1100, "一千一百"}, {2005, "二千零五"}, {9999, "九千九百九十九"},
        {-1, ""},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(ValueUtil::intToChineseNum(n), QString::fromUtf8(text)) << n;
}

TEST(ValueUtil, ResidentIdCheck) {
    // 11010519491231002X is the standard's own worked example.
    const std::pair<const char*, bool> cases[] = {
        {"11010519491231002X", true},
        {"11010519491231002x", false}, // lower-case check character
        {"110105491231002", false},    // the 15-digit form
        {"10010519491231002X", false}, // region 10
        {"99010519491231002X", false}, // region 99
        {"110105194912310021", false}, // wrong check character
        {"", false},
        {"110105194902310026", true}, // 31 February passes: only the ranges are checked
    };
    // The last character must match the weighted sum of the first 17 digits modulo 11. For the
    // first row the sum is 167, remainder 2, which stands for X; for the February row it is 160,
    // remainder 6, which matches its final 6.
    for (const auto& [id, ok] : cases)
        EXPECT_EQ(ValueUtil::verifyCardId(id), ok) << id;
}

TEST(HexColor, ServerColourTexts) {
    // Six digits get an opaque FF alpha in front, while eight already carry their own. "FFF" is
    // neither widened to six digits nor given an alpha, so it stays 0x00000FFF, and an empty text
    // takes the default colour.
    const std::pair<const char*, quint32> cases[] = {
        {"", 0xFFFFDEDE},    {"#5ce485", 0xFF5CE485},  {"80FFFFFF", 0x80FFFFFF},
        {"FFF", 0x00000FFF}, {"##da5556", 0xFFDA5556},
    };
    for (const auto& [text, argb] : cases) {
        EXPECT_EQ(hexColorValue(text), argb) << text;
        EXPECT_EQ(HexColor(text).rgba(), argb) << text;
    }
    // Text that is not hexadecimal gives no value from the function and an invalid colour from the
    // class.
    EXPECT_EQ(hexColorValue("zz1234"), std::nullopt);
    EXPECT_FALSE(HexColor("not a colour").isValid());
}

} // namespace
