#pragma once
// The arithmetic of the on-screen keypad, apart from its widgets: which key edits a value how,
// the preview of what a creator receives after the platform's 5 % fee, and the check of a field
// against a maximum.
#include <QString>
#include <optional>

namespace kavri {

struct KeyResult {
    QString text;
    // A toast to show, when the key was refused for going over the maximum.
    QString toast;
};

// One key on a value: "0".."9", "." (decimal point), "c" (clear) and "x" (backspace).
// rangeEnd: the value is an end of a range (never starts with "0" or ".").
KeyResult keypadUpdate(bool rangeEnd, const QString& text, bool allowDecimal, std::optional<double> max,
                       const QString& key);

// The single value's own rule first ("." on "" or "0" gives "0."), then keypadUpdate.
KeyResult keypadUpdateSingle(const QString& text, bool allowDecimal, std::optional<double> max,
                             const QString& key);

// The value less 5 %, with exactly two decimals, rounded half up on the nearest real number:
// "100" → "95.00", "7.5" → "7.13", "0.5" → "0.47"; empty for an empty value.
QString keypadAfterFee(const QString& input);

// A number as a real is written: "9999.0", "12.5".
QString realText(double value);
// A number as the caller gave it: 9999 reads "9999", 12.5 reads "12.5".
QString plainNumberText(double value);

// Reads a value the keypad typed; 0 when it is no number.
double keypadNumber(const QString& text);

// Refuses an edit whose whole number would be greater than max; text that is not a whole number
// counts as 0, so it passes.
class MaxValueTextInputFormatter {
public:
    explicit MaxValueTextInputFormatter(qint64 max) : _max(max) {}
    QString formatEditUpdate(const QString& oldValue, const QString& newValue) const;
    bool accepts(const QString& newValue) const;

private:
    qint64 _max;
};

} // namespace kavri
