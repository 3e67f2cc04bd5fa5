#pragma once
// Colours and sizes of the two publishing wizards (commission plan, crowdfunding campaign) and
// the tier editor's chips, by name. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::publish_wizard_style {

inline constexpr int chipRadius = 6;
inline constexpr int chosenChipRadius = 3;
inline constexpr int cardRadius = 12;
inline constexpr int coverSide = 120;
inline constexpr int smallTile = 66;

inline const QColor mark{QRgb(0xFFFF5656)};        // chosen chips, the required "*", timeline
inline const QColor price{QRgb(0xFFFF4143)};       // amounts
inline const QColor chipBorder{QRgb(0xFF707070)};  // a tier chip not chosen
inline const QColor sheetBorder{QRgb(0xFFA9AFB8)}; // a category chip not chosen
inline const QColor onMark{QRgb(0xFFFFFFFF)};
inline const QColor shade{QColor::fromRgba(0x99000000)}; // the darkened foot of an OC tile

inline QColor page() {
    return controls::containerBackground();
}
inline QColor card() {
    return controls::pageBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}
inline QColor secondary() {
    return controls::textSecondary();
}
inline QColor muted() {
    return controls::textMuted();
}
inline QColor field() {
    return controls::searchBoxFill();
}
inline QColor highlight() {
    return controls::chipFill();
}

} // namespace kavri::publish_wizard_style
