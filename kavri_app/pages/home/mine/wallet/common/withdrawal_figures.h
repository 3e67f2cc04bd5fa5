#pragma once
// The figures of one withdrawal: the service fee at the wallet's rate, the part of it the
// fee-deduction quota pays, what is left of the quota and what arrives.
//
// The fee is the amount times a rate such as "0.006", so it falls below the fen ("1.05" at 1 %
// is 0.0105 yuan): the product is taken exactly, in hundred-millionths of a yuan, and rounded
// half up to the fen, the unit money is paid in.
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

// Everything the withdrawal page shows for an amount, rate and quota. The fee is charged in
// whole fen: the exact product is rounded (half up) once, and the quota, what it leaves and
// what arrives are figured from that fee, so the page and its confirmation show the same fen.
struct WithdrawalFees {
    Money amount;        // a; 0 for an amount that does not parse
    ExactYuan exactFee;  // a × rate, before rounding
    Money fee;           // F: the exact fee at the fen
    Money quota;         // D
    Money covered;       // Q: F when D covers it, else D
    Money quotaLeft;     // D − F when D covers it, else 0
    Money feeAfterQuota; // F − D
    Money received;      // a − (F − Q)

    static WithdrawalFees of(QStringView amountText, QStringView rateText, Money quota);

    QString feeText() const { return fee.text(); }
    QString coveredText() const { return covered.text(); }
    QString quotaLeftText() const { return quotaLeft.text(); }
    QString receivedText() const { return received.text(); }
    bool quotaCoversFee() const { return quota >= fee; }
    // What follows the struck fee: nothing without a quota, " 本次提现免费" when it covers the
    // fee, else " ¥ " and the fee left to pay in its shortest form, as the confirmation writes it.
    QString deductibleText() const;
};

// The rate as whole percent: "0.01" is "1", "0.29" is "29" (exact: no floating point cuts it
// to 28), "0.015" is "1"; "0" for a rate that does not parse.
QString feeRatePercent(QStringView rateText);

} // namespace kavri
