/*
 * Computes a withdrawal's fee in integers, without floating point. A rate text becomes millionths,
 * times() multiplies it by the amount in fen, and rounded() brings the product back to whole fen
 * once. WithdrawalFees::of then splits that fee between the quota and the payout; text that does
 * not parse yields zero figures, not an error.
 */
#include "kavri_app/pages/home/mine/wallet/common/withdrawal_figures.h"

#include "kavri_app/component/dialogs/dialog_kit.h"

#include <QRegularExpression>
#include <limits>

namespace kavri {

namespace {

// A non-negative decimal with at most six places, in millionths ("0.29" is 290000).
std::optional<qint64> millionthsOf(QStringView text) {
    // At most six digits before the point keep the result below 10^12, far inside qint64. A sign,
    // an exponent or a bare ".5" does not match, while "1." does.
    static const QRegularExpression rateForm(QStringLiteral("^(\\d{1,6})(?:\\.(\\d{0,6}))?$"));
    const QRegularExpressionMatch m = rateForm.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // Padding and then cutting to six digits scales the fraction: "6" becomes "6000000" and then
    // "600000", "006" becomes "006000".
    const QString places = QString(m.captured(2) + QStringLiteral("000000")).left(6);
    return m.captured(1).toLongLong() * 1'000'000 + places.toLongLong();
}

} // namespace

std::optional<ExactYuan> ExactYuan::times(Money amount, QStringView rate) {
    const std::optional<qint64> millionths = millionthsOf(rate);
    if (!millionths)
        return std::nullopt;
    // fen × millionths is in hundred-millionths of a yuan.
    const __int128 product = static_cast<__int128>(amount.fen()) * *millionths;
    // Tested while the product is still 128 bits wide; after narrowing, an overflow could no
    // longer be seen.
    if (product > std::numeric_limits<qint64>::max() || product < std::numeric_limits<qint64>::min())
        return std::nullopt;
    return ExactYuan(static_cast<qint64>(product));
}

Money ExactYuan::rounded() const {
    const qint64 half = perFen / 2;
    // Integer division truncates toward zero, so a negative value is negated first to round the
    // same way: 1 050 000 units give 1 fen, 1 500 000 give 2, −1 500 000 give −2.
    const qint64 fen = _units >= 0 ? (_units + half) / perFen : -((-_units + half) / perFen);
    return Money::fromFen(fen);
}

QString ExactYuan::shortText() const {
    const qint64 magnitude = _units < 0 ? -_units : _units;
    const qint64 perYuan = perFen * 100;
    // Eight digits, since a yuan is 100 000 000 units: 1 050 000 is padded to "01050000", trimmed
    // to "0105" and printed as "0.0105".
    QString fraction = QStringLiteral("%1").arg(magnitude % perYuan, 8, 10, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    QString out = QString::number(magnitude / perYuan);
    if (!fraction.isEmpty())
        out += QLatin1Char('.') + fraction;
    return _units < 0 ? QString(QLatin1Char('-') + out) : out;
}

WithdrawalFees WithdrawalFees::of(QStringView amountText, QStringView rateText, Money quota) {
    WithdrawalFees f;
    f.amount = Money::parse(amountText).value_or(Money());
    f.exactFee = ExactYuan::times(f.amount, rateText).value_or(ExactYuan());
    f.fee = f.exactFee.rounded();
    f.quota = quota;
    // With a fee of 5.00 and a quota of 3.00, covered is 3.00, quotaLeft 0, feeAfterQuota 2.00,
    // and received is the amount less 2.00.
    const bool covers = quota >= f.fee;
    f.covered = covers ? f.fee : quota;
    f.quotaLeft = covers ? quota.minus(f.fee).value_or(Money()) : Money();
    f.feeAfterQuota = f.fee.minus(quota).value_or(Money());
    f.received = f.amount.minus(f.fee.minus(f.covered).value_or(Money())).value_or(Money());
    return f;
}

QString WithdrawalFees::deductibleText() const {
    // Tested first, because a zero quota also covers a zero fee and would otherwise be announced
    // as a free withdrawal.
    if (quota.isZero())
        return {};
    if (quotaCoversFee())
        return QStringLiteral(" 本次提现免费");
    return QStringLiteral(" ¥ ") + shortAmountText(feeAfterQuota.fen());
}

QString feeRatePercent(QStringView rateText) {
    const std::optional<qint64> millionths = millionthsOf(rateText);
    // Percent is millionths / 10 000, cut to its whole part.
    return QString::number(millionths ? *millionths / 10'000 : 0);
}

} // namespace kavri
