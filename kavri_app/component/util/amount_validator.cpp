/*
 * Accepts or rejects each edit of an amount field, and rewrites accepted text without its leading
 * zeros.
 */
#include "kavri_app/component/util/amount_validator.h"

#include <QRegularExpression>

namespace kavri {

AmountValidator::AmountValidator(int decimals, QObject* parent) : QValidator(parent), _decimals(decimals) {}

// A zero goes only while another digit follows, so "00.5" stops at "0.5" and "000" at "0".
QString AmountValidator::withoutLeadingZeros(const QString& text) {
    qsizetype zeros = 0;
    while (zeros + 1 < text.size() && text.at(zeros) == u'0' && text.at(zeros + 1).isDigit())
        ++zeros;
    return text.mid(zeros);
}

// Empty text, "." and "5." all pass, so callers must handle them. The cursor moves back by the
// digits removed: "01100" with the cursor at 5 becomes "1100" with it at 4.
QValidator::State AmountValidator::validate(QString& input, int& pos) const {
    const QRegularExpression form(_decimals > 0 ? QStringLiteral("^\\d*(\\.\\d{0,%1})?$").arg(_decimals)
                                                : QStringLiteral("^\\d*$"));
    if (!form.match(input).hasMatch())
        return Invalid;
    const QString kept = withoutLeadingZeros(input);
    pos = std::max(0, pos - int(input.size() - kept.size()));
    input = kept;
    return Acceptable;
}

void AmountValidator::fixup(QString& input) const {
    input = withoutLeadingZeros(input);
}

} // namespace kavri
