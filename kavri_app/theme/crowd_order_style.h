#pragma once
// Crowdfunding after the sale: the order detail, shipping, the delivery sheets, statistics and
// the backer's lists. Neutral colours follow the theme; the marks keep their meaning in both.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::crowd_order_style {

inline constexpr int barButtonHeight = 37;
inline constexpr int barButtonRadius = 6;
inline constexpr int coverSide = 82;
inline constexpr int avatarSide = 36;
inline constexpr int gridGap = 12;
inline constexpr int sheetRadius = 12;

inline const QColor active{QRgb(0xFFFF4143)};   // red bars, links and the price
inline const QColor inactive{QRgb(0xFFBDBDBD)}; // grey bars
inline const QColor onBar{QRgb(0xFFFFFFFF)};
inline const QColor link{QRgb(0xFF3A7AFE)};
inline const QColor shipBlue{QRgb(0xFF2F6BFF)};
inline const QColor waitText{QRgb(0xFFB3261E)};
inline const QColor waitFill{QRgb(0xFFFDE2E4)};
inline const QColor shippedText{QRgb(0xFF1B7F3B)};
inline const QColor shippedFill{QRgb(0xFFDDF5E3)};
inline const QColor totalWaiting{QRgb(0xFFF5A623)};
inline const QColor totalShipped{QRgb(0xFF2BB34B)};
inline const QColor removeMark{QColor::fromRgba(0xCC000000)};
inline const QColor downloadIdle{QRgb(0xFF9A9A9A)};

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
    return controls::chipFill();
}

} // namespace kavri::crowd_order_style
