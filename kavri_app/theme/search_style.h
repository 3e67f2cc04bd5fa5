#pragma once
// Sizes and colours of the search pages, by name. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::search_style {

inline constexpr int routeTopGap = 44;    // opened as a route
inline constexpr int embeddedTopGap = 16; // inside the shell
inline constexpr int keywordBoxHeight = 30;
inline constexpr int tabBarHeight = 40;
inline constexpr int tabLabelSize = 16;
inline constexpr int chipSpacing = 10;
inline constexpr int chipHeight = 30;
inline constexpr int chipPadding = 12;
inline constexpr int chipTextSize = 13;
inline constexpr int sectionTitleSize = 15;
inline constexpr int bannerHeight = 70;
inline constexpr int bannerRadius = 10;
inline constexpr int countLineSize = 12;
inline constexpr int sideMargin = 16;

inline const QColor tabSelected{brand::red};
inline const QColor tabIdle{QRgb(0xFFA9AFB8)};
inline const QColor clearRed = controls::accentRed;

inline QColor ink() {
    return controls::textPrimary();
}
inline QColor muted() {
    return controls::textSecondary();
}
inline QColor chipFill() {
    return controls::chipFill();
}
inline QColor page() {
    return controls::pageBackground();
}
inline QColor separator() {
    return controls::containerBackground();
}

} // namespace kavri::search_style
