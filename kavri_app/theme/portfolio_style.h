#pragma once
// Sizes and colours of the artworks section of the home page and of the artwork ranking, by
// name. Neutral colours follow the theme at paint time through the shared controls.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::portfolio_style {

inline constexpr int sectionRadius = 6; // top corners of the section's background
inline constexpr int tabBarHeight = 37; // the 插画/漫画 bar and the ranking's type strip
inline constexpr int tabInset = 16;
inline constexpr int tabFontSize = 16;
inline constexpr int filterFontSize = 15;
inline constexpr int filterBarWidth = 20; // the mark under the selected filter
inline constexpr int filterBarHeight = 8;
inline constexpr int filterSpacing = 20;
inline constexpr int waterfallSpacing = 3;
inline constexpr int stripHeight = 289; // the comic collections strip
inline constexpr int collectionWidth = 168;
inline constexpr int headingFontSize = 16;
inline constexpr int rankTabWidth = 48;
inline constexpr int rankDateFontSize = 14;
inline constexpr int rankArrowSize = 16;
inline constexpr int rankCoverRadius = 12;
inline constexpr int rankFirstBadgeWidth = 38;
inline constexpr int rankBadgeWidth = 34;
inline constexpr int rankGridRowSpacing = 3;
inline constexpr int rankGridColumnSpacing = 7;
inline constexpr double rankCellAspect = 42.0 / 43.0; // width to height
inline constexpr int rankLoadingTop = 180;
inline constexpr int unlockFontSize = 15;
inline constexpr int unlockRadius = 6;

inline const QColor selected{controls::accentRed};
inline const QColor rankTabIdle{QRgb(0xFF707070)};
inline const QColor arrowDisabled{QRgb(0xFFEFC4C4)};
inline const QColor unlockFill{QRgb(0xFF3AC295)};
inline const QColor unlockText{QRgb(0xFFFFFFFF)};
inline const QColor lockVeil{QColor::fromRgba(0x0DFFFFFF)}; // white at 5 % over the blurred cover

inline QColor page() {
    return controls::pageBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}

} // namespace kavri::portfolio_style
