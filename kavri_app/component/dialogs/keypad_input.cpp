/*
 * Edits a typed number as text, one key at a time, and formats numbers for the keypad. The update
 * functions hold no state: each takes the current text and returns the next one, so a refused key
 * gives back the text it was handed. keypadUpdateSingle settles a leading point itself and leaves
 * the other keys to keypadUpdate. The fee preview scales the value in integers where they fit and
 * ends in fixedTwo, which rounds to hundredths.
 */
#include "kavri_app/component/dialogs/keypad_input.h"

#include <QLocale>
#include <cmath>

namespace kavri {

namespace {

std::optional<double> readNumber(const QString& text) {
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Rounds a finite real to two decimals, half away from zero on its exact binary value, and writes
// it with exactly two decimals.
QString fixedTwo(double value) {
    const bool negative = std::signbit(value);
    double a = std::fabs(value);
    if (a >= 1e15)
        return QString::number(value, 'f', 2);
    int exp = 0;
    const double m = std::frexp(a, &exp); // a = m * 2^exp, 0.5 <= m < 1
    // The 53-bit mantissa as an integer makes the remainder below exact. 7.125 is 712.5
    // hundredths: the remainder is exactly half a unit, so 712 becomes 713 and the text is "7.13".
    const auto mant = static_cast<__int128>(std::ldexp(m, 53));
    const int shift = 53 - exp; // a = mant / 2^shift
    __int128 hundredths = 0;
    if (shift <= 0) {
        hundredths = (mant << -shift) * 100;
    } else if (shift < 120) {
        const __int128 scaled = mant * 100;
        const __int128 unit = static_cast<__int128>(1) << shift;
        hundredths = scaled >> shift;
        const __int128 rest = scaled - (hundredths << shift);
        if (2 * rest >= unit)
            ++hundredths;
    }
    const auto whole = static_cast<qint64>(hundredths / 100);
    const auto cents = static_cast<int>(hundredths % 100);
    QString out =
        QString::number(whole) + QLatin1Char('.') + QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    // A negative value that rounds to nothing loses its sign: -0.001 reads "0.00".
    if (negative && hundredths != 0)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace

QString realText(double value) {
    QString s = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Exponent form is left alone, because ".0" after an exponent would no longer read as a
    // number.
    if (!s.contains(QLatin1Char('.')) && !s.contains(QLatin1Char('e')))
        s += QStringLiteral(".0");
    return s;
}

QString plainNumberText(double value) {
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

double keypadNumber(const QString& text) {
    return readNumber(text).value_or(0);
}

KeyResult keypadUpdate(bool rangeEnd, const QString& text, bool allowDecimal, std::optional<double> max,
                       const QString& key) {
    if (key == QLatin1String("c"))
        return {};
    if (key == QLatin1String("x"))
        return {text.isEmpty() ? text : text.chopped(1), {}};
    if (key == QLatin1String(".")) {
        if (!allowDecimal || text.contains(QLatin1Char('.')) || (text.isEmpty() && rangeEnd))
            return {text, {}};
        return {text + key, {}};
    }
    if (key.size() != 1 || !key.at(0).isDigit())
        return {text, {}};
    if (text.isEmpty()) {
        if (key == QLatin1String("0") && rangeEnd)
            return {text, {}};
        return {key, {}};
    }
    // A lone "0" is replaced, so "0" followed by "5" reads "5" and not "05".
    if (text == QLatin1String("0") && !rangeEnd)
        return {key, {}};
    // At most two decimals: in "12.34" the point is at 2 and the size is 5, so two digits follow
    // it and a further one is refused.
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot >= 0 && text.size() - dot - 1 >= 2)
        return {text, {}};
    const QString candidate = text + key;
    const auto value = readNumber(candidate);
    if (!value)
        return {text, {}};
    // The candidate is tested before it is taken. With a maximum of 100, "10" and then "5" would
    // make 105, so the text stays "10" and the toast is returned with it.
    if (max && *value > *max)
        return {text, QStringLiteral("输入数字不能大于") + realText(*max)};
    return {candidate, {}};
}

KeyResult keypadUpdateSingle(const QString& text, bool allowDecimal, std::optional<double> max,
                             const QString& key) {
    if (key == QLatin1String(".") && (text.isEmpty() || text == QLatin1String("0")))
        return {QStringLiteral("0."), {}};
    return keypadUpdate(false, text, allowDecimal, max, key);
}

QString keypadAfterFee(const QString& input) {
    if (input.isEmpty())
        return {};
    const double v = keypadNumber(input);
    // Exact decimal arithmetic on the value's shortest text: v − v × 0.05 = v × 95 / 100.
    const QString s = QString::number(v, 'g', QLocale::FloatingPointShortest);
    bool plainDecimal = !s.contains(QLatin1Char('e')) && !s.contains(QLatin1Char('E'));
    QString digits = s;
    bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    const qsizetype dot = digits.indexOf(QLatin1Char('.'));
    const int decimals = dot < 0 ? 0 : int(digits.size() - dot - 1);
    digits.remove(QLatin1Char('.'));
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    // Exponent text, digits that do not fit, or an n that would overflow when multiplied by 95
    // fall back to floating point.
    if (!plainDecimal || !ok || n > (std::numeric_limits<qlonglong>::max() / 95))
        return fixedTwo(v * 0.95);
    QString exact = QString::number(n * 95);
    const int scale = decimals + 2;
    // Zeros in front guarantee a digit before the point. "0.5" gives n = 5 and scale = 3; 475 is
    // padded to "0475" and becomes "0.475".
    while (exact.size() <= scale)
        exact.prepend(QLatin1Char('0'));
    exact.insert(exact.size() - scale, QLatin1Char('.'));
    if (negative)
        exact.prepend(QLatin1Char('-'));
    return fixedTwo(exact.toDouble());
}

bool MaxValueTextInputFormatter::accepts(const QString& newValue) const {
    bool ok = false;
    const qlonglong n = newValue.toLongLong(&ok);
    return !ok || n <= _max;
}

QString MaxValueTextInputFormatter::formatEditUpdate(const QString& oldValue, const QString& newValue) const {
    return accepts(newValue) ? newValue : oldValue;
}

} // namespace kavri
