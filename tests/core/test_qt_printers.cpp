// A failed comparison of Qt's texts shows the texts themselves, as the page showed them.
#include "support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

struct PrintedCase {
    const char* what;
    std::string printed;
    std::string expected;
};

} // namespace

TEST(QtPrinters, AFailureShowsTheTextsThemselves) {
    const QString longText(1000, QLatin1Char('9'));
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
