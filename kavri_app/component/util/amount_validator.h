#pragma once
// The validator of a field where a member types an amount of money: digits with at most one
// "." and at most `decimals` places after it. Leading zeros go as they are typed ("01100" is
// 1100, "00.5" is 0.5), so what the field shows is what is sent and read back.
#include <QValidator>

namespace kavri {

class AmountValidator final : public QValidator {
public:
    explicit AmountValidator(int decimals, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

    // The text without its leading zeros: "01100" → "1100", "000" → "0", "00.5" → "0.5".
    static QString withoutLeadingZeros(const QString& text);

private:
    int _decimals;
};

} // namespace kavri
