#pragma once
// Small value rules applied to server data, which arrives as text.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace kavri {

class ValueUtil {
public:
    // True for none, "" and the text "null" (the server's spelling of a missing text).
    static bool isEmptyString(const std::optional<QString>& s);
    static bool isEmptyString(const QString& s) { return isEmptyString(std::optional<QString>(s)); }
    // True for none, "", an empty list and an empty map; "null" is not empty here.
    static bool isEmpty(const QVariant& v);
    static bool isEmptyList(const QVariantList* list) { return !list || list->isEmpty(); }
    static bool isEmptyList(const QVariantList& list) { return list.isEmpty(); }
    // The text, or empty when there is none: records keep a missing key as "null", which is no
    // text to show, send or compare. What must keep the word reads orNullWord.
    static QString orEmpty(const std::optional<QString>& s) { return shownText(s); }
    // The text as shown: empty for none and for the server's "null".
    static QString shownText(const std::optional<QString>& s) {
        return s && *s != QLatin1String("null") ? *s : QString();
    }
    // The text as shown, or `fallback` for none, "" and the server's "null".
    static QString shownOr(const std::optional<QString>& s, const QString& fallback) {
        return isEmptyString(s) ? fallback : *s;
    }
    // A count as shown: "0" for none, "" and "null".
    static QString shownOrZero(const std::optional<QString>& s) { return shownOr(s, QStringLiteral("0")); }
    // The text, or the word "null" for none: a missing text as route arguments, record
    // descriptions and state comparisons read it.
    static QString orNullWord(const std::optional<QString>& s) { return s.value_or(QStringLiteral("null")); }
    // Whether a badge's text ("12", "99+") is a count to show: digits, perhaps with "+", and not
    // 0; anything else ("abc", "null", "-1") shows no badge.
    static bool isBadgeCount(const std::optional<QString>& s);
    // A count after `delta` (a like, a vote, a follow), read as stringToInt reads it, never below 0.
    static QString steppedCount(const std::optional<QString>& count, qint64 delta);

    // Longer than n UTF-16 units: the first n - 1 and "..." (n + 2 in all).
    static QString truncateString(const QString& text, int n);

    // The local time to the minute as twelve digits, yyyyMMddHHmm (from the registered clock).
    static QString curDatetimeMinute();
    static QString curDatetimeMinute(const QDateTime& now);

    // A price without a decimal point when whole, else the shortest text that reads back.
    static QString formatDoublePrice(double x);
    static QString formatStringPrice(const QString& text);

    // The integer in the text (decimal with sign, or hexadecimal after "0x"); 0 otherwise.
    static qint64 stringToInt(const std::optional<QString>& text);
    static qint64 stringToInt(const QString& text) { return stringToInt(std::optional<QString>(text)); }

    // Elements of `value` that hold type T, when it is a list.
    template <class T> static QList<T> parseList(const QVariant& value) {
        QList<T> out;
        if (value.metaType() != QMetaType::fromType<QVariantList>())
            return out;
        for (const QVariant& item : value.toList())
            if (item.metaType() == QMetaType::fromType<T>())
                out.append(item.value<T>());
        return out;
    }

    // A custom emoji code such as :smile: somewhere in the text.
    static bool hasEmoji(const QString& text);

    // 0..9999 in Chinese numerals; "" for a negative number. The units end at "千", so a
    // larger number is written as a count of thousands and the rest (12000 gives 十二千).
    static QString intToChineseNum(int n);

    // A well-formed 18-character resident identity number with a valid check character.
    static bool verifyCardId(const QString& text);
};

// The colour of a server colour text: "#5ce485" is opaque, "80FFFFFF" keeps its alpha,
// "" stands for FFDEDE. A text that is not hexadecimal gives an invalid colour.
QColor HexColor(const QString& text);
// The ARGB value the text names; nothing when it is not hexadecimal.
std::optional<quint32> hexColorValue(const QString& text);

} // namespace kavri
