#pragma once
// What the OC pages and the publishing forms share: the side inset, the button height, the three
// text sizes, the accent and the neutral text and fill colours. Each of the two styles takes this
// block under its own name; neutral colours follow the theme at paint time.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::form_style {

inline constexpr int inset = 16;
inline constexpr int buttonHeight = 44;
inline constexpr int tileRadius = 10;
inline constexpr int titleFontSize = 16;
inline constexpr int bodyFontSize = 14;
inline constexpr int smallFontSize = 12;

inline const QColor accent{controls::accentRed};
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor veilText{QRgb(0xFFFFFFFF)};

inline QColor ink() {
    return controls::textPrimary();
}
inline QColor secondary() {
    return controls::textSecondary();
}
inline QColor hint() {
    return controls::textMuted();
}
inline QColor fill() {
    return controls::chipFill();
}

} // namespace kavri::form_style
