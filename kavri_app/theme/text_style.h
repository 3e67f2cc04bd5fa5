#pragma once
// One text style of the theme: size in logical pixels, weight, how an overlong line ends, colour.
#include <QColor>
#include <QFont>
#include <QString>

namespace kavri {

struct TextStyle {
    enum class Weight { inherit, regular, bold };
    enum class Overflow { inherit, ellipsis, visible };

    int size = 14;
    Weight weight = Weight::inherit;
    Overflow overflow = Overflow::inherit;
    QColor color;

    // `base` with this style's size and weight.
    QFont font(const QFont& base = QFont()) const;
    // The style as widget style-sheet declarations ("font-size: 14px; color: #...").
    QString css() const;
    bool operator==(const TextStyle&) const = default;
};

// "#AARRGGBB"-free colour text for style sheets, keeping alpha ("rgba(r, g, b, a)").
QString cssColor(const QColor& c);

} // namespace kavri
