#pragma once
// Sizes and colours of the creator pages (a creator's home page with its header layouts, tabs and
// sheets, and the creator lists of the home page) and of the member's own works and goods pages,
// by name. Neutral colours follow the theme at paint time.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::painter_style {

inline constexpr int sideMargin = 16;
inline constexpr int bannerHeight = 240;
inline constexpr int banBandHeight = 62;
inline constexpr int avatarBox = 140;
inline constexpr int avatarSize = 100;
inline constexpr int avatarTop = 178;    // the default and left layouts' avatar, from the top
inline constexpr int topAvatarTop = 128; // the top layout's avatar, from the top
inline constexpr int topAvatarBox = 112;
inline constexpr int topAvatarSize = 80;
inline constexpr int buttonHeight = 29;
inline constexpr int wideButtonWidth = 120;
inline constexpr int narrowButtonWidth = 70;
inline constexpr int tabBarHeight = 44;
inline constexpr int supportBarHeight = 57;
inline constexpr int reviewBarHeight = 39;
inline constexpr int sheetRowHeight = 49;
inline constexpr int indexTabBarHeight = 37;
inline constexpr int timingBannerHeight = 24;
inline constexpr int kitTileWidth = 110;
inline constexpr int kitTileHeight = 169;

inline const QColor red{brand::red};             // follow button, real-name badge, selected chips
inline const QColor vipRed{QRgb(0xFFFF5555)};    // a member's name in the red skin colour
inline const QColor messageOn{QRgb(0xFFFFAA00)}; // "私信" while private messages are allowed
inline const QColor messageOff{QRgb(0xFFA1A1A1)};
inline const QColor banYellow{QRgb(0xFFFFD100)};
inline const QColor banRed{QRgb(0xFFED1B24)};
inline const QColor banStripe{QColor::fromRgba(0x22000000)};
inline const QColor idGrey{QRgb(0xFF6E7580)};
inline const QColor medalText{QRgb(0xFF7A4A08)};
inline const QColor groupRed{brand::deepRed}; // the works tab's group count and menu
inline const QColor timingFill{QRgb(0xFFFDEEEE)};
inline const QColor supportFill{QRgb(0xFFFFF4E5)};
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor black{QRgb(0xFF000000)};
inline const QColor bannerShade{QColor::fromRgba(0x80000000)};
inline const QColor bannerEmpty{QRgb(0xFFD9DCE3)};
inline const QColor starFill{QRgb(0xFFFFB400)};
inline const QColor openGroup{QRgb(0xFFF1AE3C)};

inline QColor page() {
    return controls::pageBackground();
}
inline QColor container() {
    return controls::containerBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}
inline QColor secondary() {
    return controls::textSecondary();
}
inline QColor chip() {
    return controls::chipFill();
}

} // namespace kavri::painter_style
