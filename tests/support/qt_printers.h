#pragma once
// How a failed assertion shows Qt's texts: as the text itself, quoted, in UTF-8, as the page
// showed it. Without these GoogleTest takes a QString for a container and prints its characters
// as numbers, which says nothing of "¥0.00" against "￥0.00". The test support hands this header
// to every program that uses it as part of its precompiled header, so each file of a program
// prints the same way. A long text (a five-megabyte value) shows its start and how much was left
// out. A QVariant prints as the JSON-like value it holds, integers and reals apart ("3" against
// "3.0"), so a failed comparison of parsed answers says which key differs.
#include <QByteArray>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVariant>
#include <QVariantHash>
#include <QVariantList>
#include <QVariantMap>
#include <cmath>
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

inline void printVariant(const QVariant& v, std::ostream* os, int depth = 0);

template <typename Map> void printVariantMap(const Map& m, std::ostream* os, int depth) {
    *os << '{';
    bool first = true;
    for (auto it = m.cbegin(); it != m.cend(); ++it) {
        *os << (first ? "" : ", ");
        first = false;
        printQuoted(it.key(), os);
        *os << ": ";
        printVariant(it.value(), os, depth + 1);
    }
    *os << '}';
}

// Nested values deeper than a parsed answer goes are left out rather than printed without end.
inline void printVariant(const QVariant& v, std::ostream* os, int depth) {
    if (depth > 16) {
        *os << "...";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        *os << "(invalid)";
        return;
    case QMetaType::Nullptr:
        *os << "null";
        return;
    case QMetaType::Bool:
        *os << (v.toBool() ? "true" : "false");
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        *os << v.toString().toStdString();
        return;
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        QString t = QString::number(d, 'g', 17);
        if (std::isfinite(d) && !t.contains(QLatin1Char('.')) && !t.contains(QLatin1Char('e')))
            t += QLatin1String(".0");
        *os << t.toStdString();
        return;
    }
    case QMetaType::QString:
        printQuoted(v.toString(), os);
        return;
    case QMetaType::QByteArray:
        *os << "bytes ";
        printQuoted(QString::fromUtf8(v.toByteArray().left(kPrintedCharacters * 4)), os);
        return;
    case QMetaType::QVariantMap:
        printVariantMap(v.toMap(), os, depth);
        return;
    case QMetaType::QVariantHash:
        printVariantMap(v.toHash(), os, depth);
        return;
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        const QVariantList l = v.toList();
        *os << '[';
        for (qsizetype i = 0; i < l.size(); ++i) {
            *os << (i > 0 ? ", " : "");
            printVariant(l[i], os, depth + 1);
        }
        *os << ']';
        return;
    }
    default:
        break;
    }
    // Any other kind by its type's name, with its text where it has one.
    *os << v.typeName();
    if (v.canConvert<QString>()) {
        *os << ' ';
        printQuoted(v.toString(), os);
    }
}

} // namespace kavri::testing

inline void PrintTo(const QVariant& v, std::ostream* os) {
    kavri::testing::printVariant(v, os);
}

// A map or list of values as the one value it is: GoogleTest would print a map's values alone.
inline void PrintTo(const QVariantMap& m, std::ostream* os) {
    kavri::testing::printVariant(QVariant(m), os);
}

inline void PrintTo(const QVariantHash& m, std::ostream* os) {
    kavri::testing::printVariant(QVariant(m), os);
}

inline void PrintTo(const QVariantList& l, std::ostream* os) {
    kavri::testing::printVariant(QVariant(l), os);
}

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
