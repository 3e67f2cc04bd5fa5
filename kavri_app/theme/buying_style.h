#pragma once
// Sizes and colours of the buying pages (the goods checkout, the crowdfunding home, detail and
// checkout sheet), by name. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::buying_style {

inline constexpr int barHeight = 49; // the pay bar and the detail's bottom bar
inline constexpr int cardRadius = 8;
inline constexpr int cardInset = 12;
inline constexpr int addressCardHeight = 58;
inline constexpr int chipSpacing = 8;
inline constexpr int specTextLength = 12; // a longer spec text shows 11 characters and "..."

inline const QColor price{QRgb(0xFFFF4143)};
inline const QColor payEnabled{QRgb(0xFFF1AE3C)};
inline const QColor payDisabled{QRgb(0xFFCECECE)};
inline const QColor chipChosenText{QRgb(0xFFFF5656)};
inline const QColor chipChosenFill{QRgb(0xFFFFECEC)};
inline const QColor stepperIdle{QRgb(0xFF9A9A9A)};
inline const QColor quantityDark{QRgb(0xFF333333)};
inline const QColor soldOutTag{QColor::fromRgba(0x99000000)};
inline const QColor virtualTagText{QRgb(0xFF5CE485)};
inline const QColor virtualTagFill{QRgb(0xFFEBFFF1)};
inline const QColor physicalTagFill{QRgb(0xFF00CAE5)};
inline const QColor customTagFill{QRgb(0xFFFF9D4D)};
inline const QColor addressMark{QRgb(0xFF3AC295)};
inline const QColor white{QRgb(0xFFFFFFFF)};
inline const QColor channelMark{QRgb(0xFFF5A623)};
inline const QColor payRed{QRgb(0xFFFF4143)};
inline const QColor progressTrack{QRgb(0xFFF0F0F0)};
inline const QColor endedText{QRgb(0xFF9A9A9A)};
inline const QColor endedFill{QRgb(0xFFE8E8E8)};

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
inline QColor chipIdleFill() {
    return controls::chipFill();
}

} // namespace kavri::buying_style
