#pragma once
// Sizes and colours of the wallet's pages (the wallet home with the messaging deposit, the
// withdrawal, recharge and record pages), by name. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::wallet_style {

inline constexpr int cardRadius = 10;
inline constexpr int inset = 16;
inline constexpr int entryHeight = 52;
inline constexpr int accountRowHeight = 40;
inline constexpr int radioSide = 19;
inline constexpr int tipDialogWidth = 306;
inline constexpr int buttonHeight = 44;
inline constexpr int accountSheetHeight = 200;

// The accent of the wallet: the header's background, the entries' icons, "全部" and "查看原因".
inline const QColor accent{brand::red};
inline const QColor accentTint{QRgb(0xFFFFECEC)};
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor onAccentSoft{QColor::fromRgba(0xCCFFFFFF)};
inline const QColor amountRed{QRgb(0xFFFF4143)};
inline const QColor stateAmber{QRgb(0xFFF5A623)};
inline const QColor groupBlue{QRgb(0xFF3D7EFF)};
inline const QColor channelBlue{QRgb(0xFF1677FF)};
inline const QColor ruleRed{QRgb(0xFFFF4143)};
inline const QColor struck{QRgb(0xFF9A9A9A)};
inline const QColor ring{QRgb(0xFFCECECE)};
inline const QColor white{QRgb(0xFFFFFFFF)};
inline const QColor buttonIdle{QRgb(0xFFCECECE)};
inline const QColor noticeFill{QRgb(0xFFFFF7E8)};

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
inline QColor divider() {
    return controls::chipFill();
}

} // namespace kavri::wallet_style
