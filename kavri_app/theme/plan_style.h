#pragma once
// Colours and sizes of the commission-plan pages (square, creator search, detail, applying,
// checkout and the member's own plans), by name. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::plan_style {

inline constexpr int bottomBarHeight = 82;
inline constexpr int floatingBarHeight = 52;
inline constexpr int plusButtonSize = 64;
inline constexpr int chipRowHeight = 39;

inline const QColor accent{brand::red};          // the chosen option, "选定画师", red buttons
inline const QColor price{QRgb(0xFFFF4143)};     // amounts
inline const QColor idle{QRgb(0xFFA9AFB8)};      // "选定画师" with nobody chosen, grey buttons
inline const QColor subtitle{QRgb(0xFF707070)};  // an option's explanation
inline const QColor dot{QRgb(0xFFFF3B30)};       // red dots and badges
inline const QColor memberRed{QRgb(0xFFFF5555)}; // a member name in the members' red
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor greyButton{QRgb(0xFFEFEFEF)};
inline const QColor greyButtonText{QRgb(0xFF8A8A8A)};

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

} // namespace kavri::plan_style
