#pragma once
// Colours and sizes of the membership pages (the membership centre, the privilege detail, the plan
// card and its pay sheet, the renewal records) and of the sponsorship pages, by name. Neutral
// colours follow the theme at paint time.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::vip_style {

inline constexpr int inset = 16;
inline constexpr int cardRadius = 12;
inline constexpr int tileRadius = 10;
inline constexpr int buttonHeight = 44;

// The membership card: warm gold for an active member, grey otherwise.
inline const QColor goldTop{QRgb(0xFFF9E2B8)};
inline const QColor goldBottom{QRgb(0xFFE9C07F)};
inline const QColor goldInk{QRgb(0xFF6B4211)};
inline const QColor goldBand{QRgb(0xFF5A3A12)};
inline const QColor greyTop{QRgb(0xFF8E939B)};
inline const QColor greyBottom{QRgb(0xFF5F646C)};
inline const QColor greyBand{QRgb(0xFF464A50)};
inline const QColor onCard{QRgb(0xFFFFFFFF)};
inline const QColor activeRed{QRgb(0xFFE53935)};
inline const QColor linkGold{QRgb(0xFFFFD27A)};

// The accent: the badge, a chosen plan, the tab indicator, the pay buttons.
inline const QColor accent{brand::red};
inline const QColor accentPale{QRgb(0xFFFFF1F0)};
inline const QColor firstMonthBand{QRgb(0xFFFFD6D6)};
inline const QColor tick{QRgb(0xFF1AAD19)};
inline const QColor onAccent{QRgb(0xFFFFFFFF)};

// The sponsorship pages: a chosen amount or term, the unlock chips, incomes.
inline const QColor chosenGreen{QRgb(0xFF1DB954)};
inline const QColor chosenGreenPale{QRgb(0xFFE8F8EE)};
inline const QColor chipOrange{QRgb(0xFFFF6B3D)};
inline const QColor chipOrangePale{QRgb(0xFFFFF0EA)};
inline const QColor income{QRgb(0xFFFF4D4F)};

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
inline QColor line() {
    return controls::chipFill();
}

} // namespace kavri::vip_style
