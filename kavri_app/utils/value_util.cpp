/*
 * Converts and checks texts from the server: counts, prices, numerals, identity numbers and
 * colours. Unusable input raises no error but gives a neutral answer such as 0, an empty text,
 * false or no value. The functions build on each other, so a change to stringToInt() also alters
 * steppedCount(), and one to formatDoublePrice() alters formatStringPrice(). Apart from the clock
 * read for the current minute, results depend on the arguments alone.
 */
#include "kavri_app/utils/value_util.h"

#include "kavri_app/json/json.h"
#include "kavri_app/platform/clock.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace kavri {

bool ValueUtil::isEmptyString(const std::optional<QString>& s) {
    return !s || s->isEmpty() || *s == QLatin1String("null");
}

bool ValueUtil::isEmpty(const QVariant& v) {
    if (json::isNull(v))
        return true;
    // Compares the exact stored type; a value of another type, such as the number 0 or false, is
    // not empty.
    const QMetaType t = v.metaType();
    if (t == QMetaType::fromType<QString>())
        return v.toString().isEmpty();
    if (t == QMetaType::fromType<QVariantList>() || t == QMetaType::fromType<QStringList>())
        return v.toList().isEmpty();
    if (t == QMetaType::fromType<QVariantMap>())
        return v.toMap().isEmpty();
    if (t == QMetaType::fromType<QVariantHash>())
        return v.toHash().isEmpty();
    return false;
}

QString ValueUtil::steppedCount(const std::optional<QString>& count, qint64 delta) {
    // "5" with -1 gives "4" and "0" with -1 stays "0". A missing or unreadable count starts from
    // 0, so +1 gives "1".
    return QString::number(std::max<qint64>(0, stringToInt(count) + delta));
}

QString ValueUtil::truncateString(const QString& text, int n) {
    if (n < 1)
        n = 1;
    // With n = 5, "abcdefg" becomes "abcd...", while a text of exactly five units is returned
    // whole.
    if (text.size() > n)
        return text.left(n - 1) + QStringLiteral("...");
    return text;
}

QString ValueUtil::curDatetimeMinute() {
    return curDatetimeMinute(clock().now().toLocalTime());
}

QString ValueUtil::curDatetimeMinute(const QDateTime& now) {
    const QDateTime local = now.toLocalTime();
    const QDate d = local.date();
    const QTime t = local.time();
    // Each part after the year is padded to two digits, so 5 March 2024, 07:09 gives 202403050709
    // and such texts sort by time.
    return QString::number(d.year()) + QStringLiteral("%1%2%3%4")
                                           .arg(d.month(), 2, 10, QLatin1Char('0'))
                                           .arg(d.day(), 2, 10, QLatin1Char('0'))
                                           .arg(t.hour(), 2, 10, QLatin1Char('0'))
                                           .arg(t.minute(), 2, 10, QLatin1Char('0'));
}

QString ValueUtil::formatDoublePrice(double x) {
    // Has to come first: converting an infinity or NaN to an integer below would be undefined.
    if (!std::isfinite(x))
        return QString::number(x);
    if (std::fmod(x, 1.0) == 0.0) {
        // Below this bound a double holds whole numbers exactly and the cast fits; it also turns
        // -0.0 into "0". Larger values are written in fixed notation to avoid an exponent.
        if (std::fabs(x) < 9.0e15)
            return QString::number(qint64(x));
        return QString::number(x, 'f', 0);
    }
    // The shortest text that reads back as x; json::realText never rounds.
    QString s = QString::fromLatin1(json::realText(x));
    // A very small price may come with an exponent; fixed notation writes it out, as in 0.0000001.
    if (s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('E')))
        s = QString::number(x, 'f', QLocale::FloatingPointShortest);
    // Zeros are cut only behind a decimal point, so 1.50 becomes 1.5 and the zeros of a whole
    // number are never touched.
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}

QString ValueUtil::formatStringPrice(const QString& text) {
    bool ok = false;
    const double x = text.trimmed().toDouble(&ok);
    // " 12.50 " gives "12.5"; a text that is not a number gives "0".
    return formatDoublePrice(ok ? x : 0.0);
}

// Strips one sign, checks the digits by pattern and only then converts. Text such as "12.5",
// "1,000" or "--5" gives 0, and so does a number too large for 64 bits.
qint64 ValueUtil::stringToInt(const std::optional<QString>& text) {
    QString s = text.value_or(QStringLiteral("0")).trimmed();
    bool negative = false;
    QString body = s;
    if (body.startsWith(QLatin1Char('-')) || body.startsWith(QLatin1Char('+'))) {
        negative = body.startsWith(QLatin1Char('-'));
        body = body.mid(1);
    }
    bool ok = false;
    qint64 v = 0;
    if (body.startsWith(QLatin1String("0x")) || body.startsWith(QLatin1String("0X"))) {
        const QString hex = body.mid(2);
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]+$"));
        // toLongLong() would itself accept a sign or a second prefix after the "0x"; the pattern
        // refuses both.
        if (!hexDigits.match(hex).hasMatch())
            return 0;
        v = hex.toLongLong(&ok, 16);
    } else {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        if (!digits.match(body).hasMatch())
            return 0;
        // Parse with the sign attached so that the most negative 64-bit value still fits.
        v = (negative ? QStringLiteral("-") + body : body).toLongLong(&ok, 10);
        return ok ? v : 0;
    }
    if (!ok)
        return 0;
    // Only hexadecimal input gets here; its sign is applied last, so "-0x10" gives -16.
    return negative ? -v : v;
}

bool ValueUtil::hasEmoji(const QString& text) {
    // Needs one to twenty characters between two colons on the same line: ":a:" matches, "::"
    // alone does not.
    static const QRegularExpression code(QStringLiteral("\\:.{1,20}?\\:"));
    return code.match(text).hasMatch();
}

QString ValueUtil::intToChineseNum(int n) {
    if (n < 0)
        return {};
    if (n == 0)
        return QStringLiteral("零");
    static const QString digits[] = {QStringLiteral("零"), QStringLiteral("一"), QStringLiteral("二"),
                                     QStringLiteral("三"), QStringLiteral("四"), QStringLiteral("五"),
                                     QStringLiteral("六"), QStringLiteral("七"), QStringLiteral("八"),
                                     QStringLiteral("九")};
    static const QString units[] = {QString(), QStringLiteral("十"), QStringLiteral("百"),
                                    QStringLiteral("千")};
    // Above 9999 the highest unit stays "千": whatever is above the thousands is written as a
    // number of thousands (12000 gives 十二千), which keeps the result readable and finite.
    if (n > 9999) {
        // 12345 splits into 12 and 345 and gives 十二千三百四十五. Each recursion divides by 1000, so it
        // soon falls to 9999 or less.
        const int thousands = n / 1000;
        const int rest = n % 1000;
        QString out = intToChineseNum(thousands) + units[3];
        if (rest == 0)
            return out;
        // A gap in the hundreds is spoken as one 零: 12050 gives 十二千零五十.
        if (rest < 100)
            out += digits[0];
        // Standing alone, 15 is written 十五, but after a higher unit it needs its 一: 12015 gives
        // 十二千零一十五.
        return out + intToChineseNum(rest).replace(QRegularExpression(QStringLiteral("^十")),
                                                   QStringLiteral("一十"));
    }
    const QString s = QString::number(n);
    const int len = int(s.size());
    QString out;
    // Zeros are held back until another digit follows, so 1005 gives 一千零五 with a single 零 and 1200
    // gives 一千二百 with none.
    bool pendingZero = false;
    for (int i = 0; i < len; ++i) {
        const int d = s.at(i).digitValue();
        const int pos = len - 1 - i;
        if (d == 0) {
            pendingZero = !out.isEmpty();
            continue;
        }
        if (pendingZero)
            out += digits[0];
        pendingZero = false;
        // Only a leading ten drops its 一: 15 is 十五, but 115 is 一百一十五.
        if (d == 1 && pos == 1 && i == 0)
            out += units[1];
        else
            out += digits[d] + units[pos];
    }
    return out;
}

bool ValueUtil::verifyCardId(const QString& text) {
    if (text.isEmpty())
        return false;
    static const QRegularExpression form(
        QStringLiteral("^\\d{6}(18|19|20)?\\d{2}(0[1-9]|1[012])(0[1-9]|[12]\\d|3[01])\\d{3}(\\d|X)$"));
    if (!form.match(text).hasMatch())
        return false;
    static const int regions[] = {11, 12, 13, 14, 15, 21, 22, 23, 31, 32, 33, 34, 35, 36, 37, 41, 42, 43,
                                  44, 45, 46, 50, 51, 52, 53, 54, 61, 62, 63, 64, 65, 71, 81, 82, 91};
    const int region = text.left(2).toInt();
    if (std::find(std::begin(regions), std::end(regions), region) == std::end(regions))
        return false;
    // The century is optional in the pattern, so 16 characters can pass it; the sum and the check
    // below need all 18.
    if (text.size() != 18)
        return false;
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    static const char checks[] = "10X98765432";
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += text.at(i).digitValue() * weights[i];
    // The remainder picks the check character: a sum of 167 leaves 2, which selects X.
    return text.at(17) == QLatin1Char(checks[sum % 11]);
}

std::optional<quint32> hexColorValue(const QString& text) {
    QString s = text.isEmpty() ? QStringLiteral("FFDEDE") : text;
    s = s.toUpper().remove(QLatin1Char('#'));
    // Six digits carry no alpha and become opaque: "#5ce485" turns into FF5CE485.
    if (s.size() == 6)
        s.prepend(QStringLiteral("FF"));
    // Eight digits at most always fit 32 bits. A lone "#" is empty by now and is refused; only an
    // empty argument gets the default colour.
    static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{1,8}$"));
    if (!hex.match(s).hasMatch())
        return std::nullopt;
    bool ok = false;
    const quint32 v = s.toUInt(&ok, 16);
    if (!ok)
        return std::nullopt;
    return v;
}

QColor HexColor(const QString& text) {
    const auto v = hexColorValue(text);
    if (!v)
        return {};
    // fromRgba() keeps the alpha, which the QColor constructor for a plain QRgb ignores.
    return QColor::fromRgba(*v);
}

bool ValueUtil::isBadgeCount(const std::optional<QString>& s) {
    static const QRegularExpression badge(QStringLiteral("^\\d{1,6}\\+?$"));
    const QString t = shownText(s).trimmed();
    // "12" and "99+" pass; "0", "000" and a number of seven digits do not. A "null" has become
    // empty and fails the pattern.
    return badge.match(t).hasMatch() && t != QLatin1String("0") && !t.startsWith(QLatin1String("00"));
}

} // namespace kavri
