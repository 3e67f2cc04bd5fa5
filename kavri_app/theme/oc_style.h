#pragma once
// Sizes and colours of the OC pages: the editor and its dialogs, the OC pickers, the identity
// sheet and the ask pages. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::oc_style {

inline constexpr int inset = 16;
inline constexpr int bottomBarHeight = 83;
inline constexpr int buttonHeight = 44;
inline constexpr int avatarTile = 86;
inline constexpr int tileRadius = 10;
inline constexpr int cardGap = 10;
inline constexpr int titleFontSize = 16;
inline constexpr int bodyFontSize = 14;
inline constexpr int smallFontSize = 12;

inline const QColor accent{controls::accentRed};
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor idle{QRgb(0xFFCCCCCC)};                   // a confirm button with nothing chosen
inline const QColor outline{QRgb(0xFFB5B5B5)};                // the grey outlined button
inline const QColor askGround{QRgb(0xFFFFF0F3)};              // the ask's text on the reply form
inline const QColor chosenVeil{QColor::fromRgba(0x99555555)}; // "已选择" over an identity tile
inline const QColor veilText{QRgb(0xFFFFFFFF)};

inline QColor page() { // the grey ground behind cards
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
inline QColor hint() {
    return controls::textMuted();
}
inline QColor fill() {
    return controls::chipFill();
}

} // namespace kavri::oc_style
