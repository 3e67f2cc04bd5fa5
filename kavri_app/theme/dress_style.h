#pragma once
// Colours and sizes of the dress-up mall (home, categories, item pages, bag, search, membership
// mall) and of the member's own dress-up pages, by name. Neutral colours follow the theme at
// paint time.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::dress_style {

// The mall's red: the chosen tab, prices, the check mark, the red buttons and borders.
inline const QColor red{brand::red};
inline const QColor redPale{QRgb(0xFFFFECEC)};
inline const QColor onRed{QRgb(0xFFFFFFFF)};
// Labels of the tabs not shown ("我的" always) and of the category tabs not chosen.
inline const QColor navGrey{QRgb(0xFF666666)};
inline const QColor tabGrey{QRgb(0xFF6E7580)};
// The mall's page grey behind the cards.
inline const QColor pageGrey{QRgb(0xFFF5F6FA)};
inline const QColor cardWhite{QRgb(0xFFFFFFFF)};
inline const QColor ink{QRgb(0xFF1F2329)};
inline const QColor secondaryInk{QRgb(0xFF8A8F99)};
inline const QColor hairline{QRgb(0xFFE9EAEE)};
// The VIP privilege card and the "VIP专属" badge.
inline const QColor goldTop{QRgb(0xFFFBE7C1)};
inline const QColor goldBottom{QRgb(0xFFF2CF92)};
inline const QColor goldInk{QRgb(0xFF7A4A12)};
inline const QColor badgeGold{QRgb(0xFFF6D08A)};
inline const QColor badgeInk{QRgb(0xFF6B3F0C)};
// The check mark when off, the carousel's dots not shown, the filter panel's veil.
inline const QColor checkOff{QColor::fromRgba(0x66000000)};
inline const QColor dotOff{QColor::fromRgba(0x80000000)};
inline const QColor dotOn{QRgb(0xFFFFFFFF)};
inline const QColor veil{QColor::fromRgba(0x4D000000)};
inline const QColor labelBack{QColor::fromRgba(0x99000000)};
// The membership mall's header and its gold accents.
inline const QColor vipHeader{QRgb(0xFF2B2118)};
inline const QColor vipGold{QRgb(0xFFE9C07F)};
inline const QColor vipGradientLeft{QRgb(0xFFF9E2B8)};
inline const QColor vipGradientRight{QRgb(0xFFE9B567)};
inline const QColor emptyBlock{QRgb(0xFFE4E6EC)};

inline constexpr int cardRadius = 8;
inline constexpr int bagBarHeight = 83;
inline constexpr int gridRowGap = 12;
inline constexpr int gridColumnGap = 6;

} // namespace kavri::dress_style
