#pragma once
// The marketplace order pages of both sides: lists, the order detail, the refund and exchange
// forms and the refund detail. Neutral colours follow the theme; the marks keep their meaning.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::mine_orders_style {

inline constexpr int barShort = 49;
inline constexpr int barTall = 79;
inline constexpr int stripHeight = 30;
inline constexpr int pillRadius = 15;
inline constexpr int gridGap = 12;
inline constexpr int snapshotBar = 56; // the snapshot's title bar, pinned over its header

inline const QColor price{QRgb(0xFFFF4143)};
inline const QColor primary{brand::deepRed};
inline const QColor label{QRgb(0xFF707070)};
inline const QColor onPrimary{QRgb(0xFFFFFFFF)};
inline const QColor downloadIdle{QRgb(0xFF505050)};
inline const QColor downloading{brand::red};
inline const QColor chipOff{QRgb(0xFFEEEEEE)};
inline const QColor amber{QRgb(0xFFFFA726)};
inline const QColor amberFill{QRgb(0xFFFFF3E0)};
inline const QColor dot{QRgb(0xFFFF3B30)};
inline const QColor greyButton{QRgb(0xFFBDBDBD)};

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

} // namespace kavri::mine_orders_style
