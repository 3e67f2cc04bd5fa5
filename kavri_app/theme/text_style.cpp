/*
 * Turns a theme text style into a QFont or into style-sheet declarations; both leave an inherited
 * weight unset, so the base font or the surrounding style decides it.
 */
#include "kavri_app/theme/text_style.h"

namespace kavri {

QFont TextStyle::font(const QFont& base) const {
    QFont f(base);
    f.setPixelSize(size);
    if (weight == Weight::bold)
        f.setWeight(QFont::Bold);
    else if (weight == Weight::regular)
        f.setWeight(QFont::Normal);
    return f;
}

QString TextStyle::css() const {
    QString s = QStringLiteral("font-size: %1px; color: %2;").arg(size).arg(cssColor(color));
    if (weight == Weight::bold)
        s += QStringLiteral(" font-weight: 700;");
    else if (weight == Weight::regular)
        s += QStringLiteral(" font-weight: 400;");
    return s;
}

QString cssColor(const QColor& c) {
    if (c.alpha() == 255)
        return c.name(QColor::HexRgb);
    // The alpha stays an integer from 0 to 255, so half-transparent black gives rgba(0, 0, 0,
    // 128).
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace kavri
