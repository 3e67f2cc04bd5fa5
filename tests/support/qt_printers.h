#pragma once
// How a failed assertion shows Qt's texts: as the text itself, quoted, in UTF-8, as the page
// showed it. Without these GoogleTest takes a QString for a container and prints its characters
// as numbers, which says nothing of "¥0.00" against "￥0.00". The test support hands this header
// to every program that uses it as part of its precompiled header, so each file of a program
// prints the same way. A long text (a five-megabyte value) shows its start and how much was left
// out.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <ostream>

namespace kavri::testing {

inline constexpr qsizetype kPrintedCharacters = 400;

// `text` quoted, with its quote marks, backslashes and control characters escaped.
inline void printQuoted(QStringView text, std::ostream* os) {
    const QStringView shown = text.left(kPrintedCharacters);
    QString out;
    out.reserve(shown.size() + 2);
    out += QLatin1Char('"');
    for (const QChar c : shown) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\n')) {
            out += QLatin1String("\\n");
        } else if (c == QLatin1Char('\t')) {
            out += QLatin1String("\\t");
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F) {
            out += QString::asprintf("\\x%02x", c.unicode());
        } else {
            out += c;
        }
    }
    out += QLatin1Char('"');
    *os << out.toStdString();
    if (text.size() > shown.size())
        *os << "... (" << text.size() << " characters in all)";
}

} // namespace kavri::testing

inline void PrintTo(const QString& text, std::ostream* os) {
    kavri::testing::printQuoted(text, os);
}

inline void PrintTo(QStringView text, std::ostream* os) {
    kavri::testing::printQuoted(text, os);
}

inline void PrintTo(QChar c, std::ostream* os) {
    kavri::testing::printQuoted(QStringView(&c, 1), os);
}

// Bytes as the UTF-8 text they mostly are in these tests (an answer, a file, a launch argument).
inline void PrintTo(const QByteArray& bytes, std::ostream* os) {
    *os << "bytes ";
    kavri::testing::printQuoted(QString::fromUtf8(bytes.left(kavri::testing::kPrintedCharacters * 4)), os);
    if (bytes.size() > kavri::testing::kPrintedCharacters * 4)
        *os << " of " << bytes.size();
}

inline void PrintTo(const QStringList& texts, std::ostream* os) {
    *os << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *os << ", ";
        kavri::testing::printQuoted(texts[i], os);
    }
    *os << '}';
}
