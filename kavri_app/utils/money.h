#pragma once
// Money as the server speaks it (decimal text such as "19.90") held as whole fen.
//
// Amounts never pass through floating point: a real cannot hold 0.1 exactly, so sums and
// comparisons made with doubles drift ("0.1 + 0.2" is not "0.3"). Every amount that is
// added, multiplied or compared goes through Money; the records keep the server's text.
//
// Rounding is half away from zero at the fen ("9.595" is 9.60, "-9.595" is -9.60).
// Text that is not an amount ("null", "", "abc", "1.2.3") gives no Money at all, so a
// missing price can never turn into a silent 0.
#include "kavri_app/models/amount.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <optional>

namespace kavri {

class Money {
public:
    constexpr Money() = default;
    static constexpr Money fromFen(qint64 fen) { return Money(fen); }

    // Decimal text: optional blanks around, optional sign, digits with at most one ".",
    // any number of decimals (rounded to the fen). Exponents, hex, "NaN" and anything else
    // are refused. Amounts beyond ten thousand billion yuan are refused too, so that sums
    // and products of accepted amounts stay far inside 64 bits.
    static std::optional<Money> parse(QStringView text);

    constexpr qint64 fen() const { return _fen; }
    constexpr bool isZero() const { return _fen == 0; }
    constexpr bool isNegative() const { return _fen < 0; }

    // Nothing when the result leaves the accepted range.
    std::optional<Money> plus(Money other) const;
    std::optional<Money> minus(Money other) const;
    std::optional<Money> times(qint64 count) const;
    // Times an exact decimal factor given as text ("0.05", "3", "1.5"), rounded half up to
    // the fen; nothing when the factor is not a decimal number or the result is too large.
    std::optional<Money> times(QStringView decimalFactor) const;

    // "59.70": always two decimals.
    QString text() const;
    // "59.7", "12", "0.05": trailing zeros of the fraction dropped, and the "." with them.
    QString shortText() const;
    // "59.7", "12.0", "0.05": the short text with ".0" after a whole amount, as the pay sheets
    // and the factory write a figured amount ("1068.5", "60.0").
    QString figureText() const;
    // The yuan and fen parts of text(): "59" and "70"; a negative amount keeps its sign on
    // the yuan part ("-0" and "50" for -0.50).
    QString yuanPart() const;
    QString fenPart() const;

    friend constexpr auto operator<=>(Money, Money) = default;

private:
    constexpr explicit Money(qint64 fen) : _fen(fen) {}
    qint64 _fen = 0;
};

// A price per piece, kept exact to a millionth of a yuan: the server quotes some unit prices
// below the fen ("0.125"), and rounding those before multiplying would be wrong by up to
// half a fen per piece. Only a line total (times) is rounded, half away from zero at the fen.
class UnitPrice {
public:
    constexpr UnitPrice() = default;

    // Decimal text as Money::parse takes it; decimals beyond the sixth are rounded half away
    // from zero. Nothing for what is no amount or lies beyond Money's range.
    static std::optional<UnitPrice> parse(QStringView text);

    // The line total of count pieces; nothing when it leaves Money's range.
    std::optional<Money> times(qint64 count) const;
    // The price itself at the fen, for showing it.
    Money rounded() const;
    // "2.50", "0.125", "-1.333333": at least two decimals, no trailing zeros beyond them.
    QString text() const;

    friend constexpr auto operator<=>(UnitPrice, UnitPrice) = default;

private:
    constexpr explicit UnitPrice(qint64 micro) : _micro(micro) {}
    qint64 _micro = 0; // millionths of a yuan
};

namespace money {

// The amount in a text, or nothing (see Money::parse).
inline std::optional<Money> parse(QStringView text) {
    return Money::parse(text);
}
inline std::optional<Money> parse(const std::optional<QString>& text) {
    return text ? Money::parse(*text) : std::nullopt;
}
// A record's amount to figure with (a negative one included); nothing for no amount, and for a
// text longer than any amount can be.
std::optional<Money> parse(const Amount& amount);
// A record's price per piece, exact below the fen; nothing as parse() gives nothing.
std::optional<UnitPrice> unitPrice(const Amount& amount);

// Sum of two amount texts; nothing when either is no amount.
std::optional<Money> sum(QStringView a, QStringView b);
// Unit price text times a count; nothing when the price is no amount.
std::optional<Money> times(QStringView unitPrice, qint64 count);

// -1, 0 or 1 as a is less than, equal to or more than b; nothing when either is no amount.
std::optional<int> compare(QStringView a, QStringView b);

// "59.70" for an amount text ("59.7", "59.695"), nothing for no amount.
std::optional<QString> format(QStringView text);

// The longest text that can hold an amount: a longer one ("99999999999999999999", a
// five-megabyte string) is no amount, refused before it is read, logged or laid out.
inline constexpr qsizetype kLongestAmountText = Amount::kLongestText;

// ---- amounts on show --------------------------------------------------------------------
// A price or amount a view shows after "￥" or "¥" is read, never pasted: these give the
// amount, or nothing for a missing value (absent, empty or "null") and for a bad one (no
// amount, negative, or beyond Money's range), so the view shows its own empty form or hides
// the line. Each bad text is logged once.
std::optional<Money> shown(const Amount& text);
// The server's split form of a price, the yuan part and the fen part ("28" and "50"): each a
// plain run of digits, the fen part one or two of them; a missing fen part counts as 0. Nothing
// when either part is bad and when the yuan part is missing (no price is no "0.00").
std::optional<Money> shownSplit(const Amount& yuan, const Amount& fen);
// The split form drawn apart, each part as it came ("12" and "5" stay "12" and "5", so a page
// draws "12.5" where the server wrote it so), a missing part as the page's own default ("0",
// "00"); nothing when either part is bad, as shownSplit() decides.
struct SplitParts {
    QString yuanPart;
    QString fenPart;
};
std::optional<SplitParts> shownParts(const Amount& yuan, const Amount& fen, const QString& missingWhole,
                                     const QString& missingDecimals);
// True for a text the server sends for "no value": absent, empty or "null".
bool isMissing(const std::optional<QString>& text);
bool isMissing(const Amount& amount);
inline bool isMissing(const QString& text) {
    return isMissing(std::optional<QString>(text));
}

// The text a page writes for a server amount, read through shown(): two decimals ("28.00"),
// or the empty text for a missing or bad value, so the page shows no amount at all.
QString shownText(const Amount& text);
// The same in the shortest decimal form ("28.5", "12", "0.05").
QString shownShortText(const Amount& text);
// For a page that shows the amount as the server wrote it ("12", "12.5", "12.50"): that text
// when it is a plain amount of at most two decimals, the two-decimal form of one with more
// ("12.345" is "12.35"), the empty text for a missing or bad value.
QString shownAsSent(const Amount& text);
// The same, with `missing` written for an absent, empty or "null" value (a page's "0").
QString shownAsSent(const Amount& text, const QString& missing);
// A sign or currency before the amount as sent ("¥12.5"); the empty text when there is none.
QString shownAsSentWith(QStringView before, const Amount& text);
// The same, with `missing` after the sign for an absent, empty or "null" value ("¥0").
QString shownAsSentWith(QStringView before, const Amount& text, const QString& missing);
// A sign, currency or label before the two-decimal amount ("¥28.00", "-28.00"); the empty text
// for a missing or bad value, so "¥" or "-" never stands before nothing or before a pasted text.
QString shownWith(QStringView before, const Amount& text);

// What a user typed into an amount field, after its sign, while it is an amount being typed
// (digits, one point, at most two decimals: "12", "12.", "0.5"); the empty text otherwise, so a
// field's text is never shown as money before the field's own check accepted it.
QString typedWith(QStringView before, const QString& typed);

// An amount the page figured or read itself, after its sign: "¥12.50" (withSign) or "¥12.5"
// (shortWithSign); the empty text when there is none.
QString withSign(QStringView before, const std::optional<Money>& amount);
QString shortWithSign(QStringView before, const std::optional<Money>& amount);
QString figureWithSign(QStringView before, const std::optional<Money>& amount);

} // namespace money
} // namespace kavri
