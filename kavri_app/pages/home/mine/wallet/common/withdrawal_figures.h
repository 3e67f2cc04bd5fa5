#pragma once
// The figures of one withdrawal: the service fee at the wallet's rate, the part of it the
// fee-deduction quota pays, what is left of the quota and what arrives.
//
// The fee is the amount times a rate such as "0.006", so it falls below the fen ("1.05" at 1 %
// is 0.0105 yuan). It is kept exact, in hundred-millionths of a yuan, through every step and
// rounded (half up) only where a figure is written; comparisons with the quota are exact too.
#include "kavri_app/utils/money.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace kavri {

// An amount in hundred-millionths of a yuan.
class ExactYuan {
public:
    constexpr ExactYuan() = default;
    static constexpr qint64 perFen = 1'000'000;
    static ExactYuan ofMoney(Money m) { return ExactYuan(m.fen() * perFen); }
    // The amount times a decimal fraction given as text ("0.01"); nothing when the rate is no
    // decimal of at most six places or the product leaves the range.
    static std::optional<ExactYuan> times(Money amount, QStringView rate);

    constexpr qint64 units() const { return _units; }
    constexpr bool isZero() const { return _units == 0; }
    ExactYuan minus(ExactYuan other) const { return ExactYuan(_units - other._units); }
    // At the fen, half away from zero.
    Money rounded() const;
    // "0.7", "12.5", "0", "0.0105": the shortest decimal form.
    QString shortText() const;

    friend constexpr auto operator<=>(ExactYuan, ExactYuan) = default;

private:
    constexpr explicit ExactYuan(qint64 units) : _units(units) {}
    qint64 _units = 0;
};

// Everything the withdrawal page shows for an amount, rate and quota.
struct WithdrawalFees {
    Money amount;            // a; 0 for an amount that does not parse
    ExactYuan fee;           // F = a × rate
    Money quota;             // D
    ExactYuan covered;       // Q: F when D covers it, else D
    ExactYuan quotaLeft;     // D − F when D covers it, else 0
    ExactYuan feeAfterQuota; // F − D
    ExactYuan received;      // a − (F − Q)

    static WithdrawalFees of(QStringView amountText, QStringView rateText, Money quota);

    QString feeText() const { return fee.rounded().text(); }
    QString coveredText() const { return covered.rounded().text(); }
    QString quotaLeftText() const { return quotaLeft.rounded().text(); }
    QString receivedText() const { return received.rounded().text(); }
    bool quotaCoversFee() const { return ExactYuan::ofMoney(quota) >= fee; }
    // What follows the struck fee: nothing without a quota, " 本次提现免费" when it covers the
    // fee, else " ¥ " and the fee left to pay in its shortest form.
    QString deductibleText() const;
};

// The rate as whole percent: "0.01" is "1", "0.29" is "29" (exact: no floating point cuts it
// to 28), "0.015" is "1"; "0" for a rate that does not parse.
QString feeRatePercent(QStringView rateText);

} // namespace kavri
