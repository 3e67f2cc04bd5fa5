#include "kavri_app/utils/money.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace kavri;
using kavri::testing::LogCapture;

namespace {

QString textOf(const std::optional<Money>& m) {
    return m ? m->text() : QStringLiteral("<none>");
}

} // namespace

TEST(Money, ParsesDecimalTextToFenAndRefusesWhatIsNoAmount) {
    struct Case {
        const char* input;
        const char* expected; // "<none>": no amount
    };
    const Case cases[] = {
        {"19.9", "19.90"},
        {"0.1", "0.10"},
        {"12", "12.00"},
        {"12.50", "12.50"},
        {"9.595", "9.60"},
        {"9.594999", "9.59"},
        {"0.005", "0.01"},
        {"0.004", "0.00"},
        {"-9.595", "-9.60"},
        {"-0.5", "-0.50"},
        {" 7.1 ", "7.10"},
        {"+3", "3.00"},
        {".5", "0.50"},
        {"5.", "5.00"},
        {"0", "0.00"},
        {"0.00", "0.00"},
        {"null", "<none>"},
        {"", "<none>"},
        {"  ", "<none>"},
        {"abc", "<none>"},
        {"1.2.3", "<none>"},
        {"1e3", "<none>"},
        {"0x1F", "<none>"},
        {"NaN", "<none>"},
        {".", "<none>"},
        {"-", "<none>"},
        {"12元", "<none>"},
        {"1,000", "<none>"},
        {"99999999999999999999", "<none>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(Money::parse(QString::fromUtf8(c.input))), QString::fromUtf8(c.expected)) << c.input;
}

TEST(Money, SumsProductsAndComparisonsAreExact) {
    // The cases floating point gets wrong.
    EXPECT_EQ(textOf(money::times(u"19.9", 3)), "59.70");
    EXPECT_EQ(textOf(money::sum(u"0.1", u"0.2")), "0.30");
    EXPECT_EQ(textOf(money::times(u"9.9", 3)), "29.70");
    EXPECT_EQ(textOf(money::sum(u"10.5", u"5")), "15.50");
    EXPECT_EQ(money::compare(u"0.29", u"0.28"), 1);
    EXPECT_EQ(money::compare(u"0.28", u"0.29"), -1);
    EXPECT_EQ(money::compare(u"200", u"200.00"), 0);

    // Anything that is no amount gives no result, never a silent 0.
    EXPECT_FALSE(money::sum(u"null", u"5"));
    EXPECT_FALSE(money::sum(u"5", u""));
    EXPECT_FALSE(money::times(u"abc", 2));
    EXPECT_FALSE(money::compare(u"null", u"0"));
    EXPECT_FALSE(money::format(u"null"));
    EXPECT_EQ(money::format(u"59.7"), QStringLiteral("59.70"));
}

TEST(Money, DecimalFactorsRoundHalfUpAtTheFen) {
    const Money price = *Money::parse(u"19.90");
    EXPECT_EQ(textOf(price.times(u"0.05")), "1.00");  // 0.995 rounds up
    EXPECT_EQ(textOf(price.times(u"0.006")), "0.12"); // 0.1194
    EXPECT_EQ(textOf(price.times(u"3")), "59.70");
    EXPECT_EQ(textOf(Money::parse(u"0.10")->times(u"0.05")), "0.01"); // 0.005 rounds up
    EXPECT_EQ(textOf(Money::parse(u"-0.10")->times(u"0.05")), "-0.01");
    EXPECT_FALSE(price.times(u"null"));
    EXPECT_FALSE(price.times(u"5%"));

    // Results beyond the accepted range are refused rather than wrapped round.
    const Money big = *Money::parse(u"9000000000000");
    EXPECT_FALSE(big.times(2));
    EXPECT_FALSE(big.plus(big));
    EXPECT_TRUE(big.plus(Money::fromFen(1)));
}

TEST(Money, FormsOfDisplay) {
    struct Case {
        const char* input;
        const char* text;
        const char* shortText;
        const char* yuan;
        const char* fen;
    };
    const Case cases[] = {
        {"59.7", "59.70", "59.7", "59", "70"},   {"12", "12.00", "12", "12", "00"},
        {"12.05", "12.05", "12.05", "12", "05"}, {"0.5", "0.50", "0.5", "0", "50"},
        {"-0.5", "-0.50", "-0.5", "-0", "50"},   {"1234567.89", "1234567.89", "1234567.89", "1234567", "89"},
    };
    for (const auto& c : cases) {
        const auto m = Money::parse(QString::fromUtf8(c.input));
        ASSERT_TRUE(m) << c.input;
        EXPECT_EQ(m->text(), c.text);
        EXPECT_EQ(m->shortText(), c.shortText);
        EXPECT_EQ(m->yuanPart(), c.yuan);
        EXPECT_EQ(m->fenPart(), c.fen);
    }
}

// What a view may show after "￥": an amount that is money, never the text it came as.
TEST(Money, AmountsOnShow) {
    struct Case {
        std::optional<QString> text;
        std::optional<QString> shown; // Money::text(); none: nothing shown
    };
    const Case single[] = {
        {"12.5", "12.50"},
        {"0", "0.00"},
        {" 7 ", "7.00"},
        {"-28", std::nullopt},
        {"-500.00", std::nullopt},
        {"1e30", std::nullopt},
        {"abc", std::nullopt},
        {"null", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
        {"100000000000000000000", std::nullopt},
    };
    for (const Case& c : single) {
        const auto m = money::shown(c.text);
        EXPECT_EQ(m ? std::optional<QString>(m->text()) : std::nullopt, c.shown)
            << c.text.value_or("(absent)").toStdString();
    }
    struct Split {
        std::optional<QString> yuan, fen;
        std::optional<QString> shown;
    };
    const Split split[] = {
        {"28", "50", "28.50"},
        {"12", "5", "12.50"},
        {"39", std::nullopt, "39.00"},
        // No whole part is no price, never a "0.00" made up for it.
        {"null", "null", std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, "50", std::nullopt},
        {"0", "00", "0.00"},
        {"-28", "-50", std::nullopt},
        {"-500", "00", std::nullopt},
        {"1e30", "00", std::nullopt},
        {"abc", "00", std::nullopt},
        {"12", "500", std::nullopt},
        {"12.5", "00", std::nullopt},
        {"10000000000000000", "00", std::nullopt},
    };
    for (const Split& c : split) {
        const auto m = money::shownSplit(c.yuan, c.fen);
        EXPECT_EQ(m ? std::optional<QString>(m->text()) : std::nullopt, c.shown)
            << c.yuan.value_or("(absent)").toStdString() << " " << c.fen.value_or("(absent)").toStdString();
    }
    // A bad text is logged once, whatever shows it how often.
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        money::shown(QStringLiteral("坏的金额"));
        money::shownSplit(QStringLiteral("坏"), QStringLiteral("00"));
    }
    EXPECT_EQ(log.count("金额无法读取，不显示: \"坏的金额\""), 1);
    EXPECT_EQ(log.count("金额无法读取，不显示: \"坏.00\""), 1);
}

TEST(UnitPrice, StaysExactBelowTheFenAndOnlyTheLineTotalIsRounded) {
    struct Case {
        const char* price;
        qint64 count;
        const char* total;
        const char* shown; // the price itself
    };
    const Case cases[] = {
        {"0.125", 800, "100.00", "0.125"},    {"0.125", 1, "0.13", "0.125"},
        {"0.125", 3, "0.38", "0.125"},        {"0.333", 3, "1.00", "0.333"},
        {"2.5", 4, "10.00", "2.50"},          {"-0.125", 1, "-0.13", "-0.125"},
        {"0.0000005", 1, "0.00", "0.000001"}, {"1.23456789", 1000, "1234.57", "1.234568"},
    };
    for (const Case& c : cases) {
        const auto price = UnitPrice::parse(QString::fromLatin1(c.price));
        ASSERT_TRUE(price) << c.price;
        EXPECT_EQ(textOf(price->times(c.count)), c.total) << c.price << " x " << c.count;
        EXPECT_EQ(price->text(), c.shown) << c.price;
    }
    EXPECT_EQ(UnitPrice::parse(u"0.125")->rounded().text(), "0.13");
    for (const char* bad : {"", "abc", "null", "1e3", "2000000000000"})
        EXPECT_FALSE(UnitPrice::parse(QString::fromLatin1(bad))) << bad;
    EXPECT_FALSE(UnitPrice::parse(u"999999999999")->times(std::numeric_limits<qint64>::max()));
    EXPECT_LT(*UnitPrice::parse(u"0.124"), *UnitPrice::parse(u"0.125"));
}
