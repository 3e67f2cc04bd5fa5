// A failed comparison of Qt's texts shows the texts themselves, as the page showed them.
#include "support/qt_printers.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// One row of a table: printed is already computed when the table is built, and what names the row
// in a failure.
struct PrintedCase {
    const char* what;
    std::string printed;
    std::string expected;
};

} // namespace

TEST(QtPrinters, AFailureShowsTheTextsThemselves) {
    // Longer than kPrintedCharacters, so the printer has to cut it. The remark with the full count
    // of 1000 stands outside the closing quote and cannot be taken for part of the text.
    const QString longText(1000, QLatin1Char('9'));
    // Quotes, backslashes and line breaks come out escaped, so each text stays on one line. A null
    // QString prints like an empty one, and the word bytes tells a QByteArray from a QString.
    const PrintedCase cases[] = {
        {"a price", ::testing::PrintToString(QString::fromUtf8("￥0.00")), "\"￥0.00\""},
        {"an empty text", ::testing::PrintToString(QString()), "\"\""},
        {"quotes and a line break", ::testing::PrintToString(QString::fromUtf8("说\"好\"\n\\")),
         "\"说\\\"好\\\"\\n\\\\\""},
        {"a control character", ::testing::PrintToString(QString(QChar(0x01))), "\"\\x01\""},
        {"a view", ::testing::PrintToString(QStringView(u"墨舟")), "\"墨舟\""},
        {"a character", ::testing::PrintToString(QChar(u'¥')), "\"¥\""},
        {"bytes", ::testing::PrintToString(QByteArray("{\"Result\":1}")), "bytes \"{\\\"Result\\\":1}\""},
        {"a list", ::testing::PrintToString(QStringList{"默认", "高贵红"}), "{\"默认\", \"高贵红\"}"},
        {"an optional text", ::testing::PrintToString(std::optional<QString>(QString("上浮"))), "(\"上浮\")"},
        {"a long text", ::testing::PrintToString(longText),
         "\"" + std::string(kavri::testing::kPrintedCharacters, '9') + "\"... (1000 characters in all)"},
    };
    for (const PrintedCase& c : cases)
        EXPECT_EQ(c.printed, c.expected) << c.what;
}

// A parsed answer prints as the value it holds, integers and reals apart and nested values
// whole, so a failed comparison shows which key differs, not the bytes of a QVariant.
TEST(QtPrinters, AFailureShowsTheValuesAVariantHolds) {
    // QVariantMap sorts by key, so the expected text begins with Name although Result comes first
    // here. Tags holds a null and an invalid QVariant side by side, which must print differently.
    const QVariantMap answer{
        {"Result", 1},  {"Price", 3.0},
        {"Rate", 0.25}, {"Name", QString::fromUtf8("墨舟")},
        {"Open", true}, {"Tags", QVariantList{qint64(7), QVariant::fromValue(nullptr), QVariant()}}};
    // 3 and 3.0 differ only in the type held, and the printed form has to show it. A date is
    // printed with its type name in front of the text, so it cannot be mistaken for a string.
    const PrintedCase cases[] = {
        {"a whole number", ::testing::PrintToString(QVariant(qint64(3))), "3"},
        {"a real that is whole", ::testing::PrintToString(QVariant(3.0)), "3.0"},
        {"a text", ::testing::PrintToString(QVariant(QString::fromUtf8("￥0.00"))), "\"￥0.00\""},
        {"an answer", ::testing::PrintToString(QVariant(answer)),
         "{\"Name\": \"墨舟\", \"Open\": true, \"Price\": 3.0, \"Rate\": 0.25, \"Result\": 1, "
         "\"Tags\": [7, null, (invalid)]}"},
        {"a map itself", ::testing::PrintToString(QVariantMap{{"id", "7"}}), "{\"id\": \"7\"}"},
        {"a list itself", ::testing::PrintToString(QVariantList{"a", 2}), "[\"a\", 2]"},
        {"a date", ::testing::PrintToString(QVariant(QDate(2026, 12, 30))), "QDate \"2026-12-30\""},
    };
    for (const PrintedCase& c : cases)
        EXPECT_EQ(c.printed, c.expected) << c.what;
}
