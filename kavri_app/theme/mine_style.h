#pragma once
// Sizes and colours of the personal area's pages (the personal tab, the profile and folder
// editors, the follow lists, favourites, history, manuscripts, the penalty board and the quiz),
// by name. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::mine_style {

inline constexpr int backdropHeight = 238;
inline constexpr int cardRadius = 10;
inline constexpr int rowHeight = 49;
inline constexpr int contentInset = 16;

inline const QColor red{brand::red};
inline const QColor vipCard{brand::red};
inline const QColor vipCardText{QRgb(0xFFFFFFFF)};
inline const QColor vipButton{QRgb(0xFFFFFFFF)};
inline const QColor redDot{QRgb(0xFFFF3B30)};
inline const QColor openFolder{QRgb(0xFFF1AE3C)}; // the arrow of an open folder
inline const QColor penalty{QRgb(0xFFFF4143)};    // the reason and level on the penalty board
inline const QColor quizChosenFill{QRgb(0xFFFFECEC)};
inline const QColor quizIdleButton{QRgb(0xFFCECECE)};
inline const QColor progressTrack{QRgb(0xFFF0F0F0)};
inline const QColor swipeDelete{QRgb(0xFFFF4143)};
inline const QColor white{QRgb(0xFFFFFFFF)};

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
inline QColor noteFill() {
    return controls::chipFill();
}

} // namespace kavri::mine_style
