#pragma once
// Sizes and colours of the publishing forms (artworks, activity entries, work editing, comic
// anthologies and chapters, sponsorship plans) and of the picture strip they share. Neutral
// colours follow the theme at paint time through the shared controls.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::publish_style {

inline constexpr int inset = 16;
inline constexpr int rowHeight = 49; // tag, goods, visibility, schedule rows
inline constexpr int chipRowHeight = 44;
inline constexpr int tile = 80; // a picture of the strip
inline constexpr int tileRadius = 10;
inline constexpr int tileSpacing = 8;
inline constexpr int badge = 20; // the remove mark at a tile's corner
inline constexpr int buttonHeight = 44;
inline constexpr int titleFontSize = 16;
inline constexpr int bodyFontSize = 14;
inline constexpr int smallFontSize = 12;
inline constexpr int chipFontSize = 13;

inline const QColor accent{controls::accentRed};
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor badgeFill{QColor::fromRgba(0xCC000000)};
inline const QColor badgeCross{QRgb(0xFFFFFFFF)};
inline const QColor uploadVeil{QColor::fromRgba(0x80000000)}; // over a picture still uploading
inline const QColor failedVeil{QColor::fromRgba(0xB3000000)};
inline const QColor veilText{QRgb(0xFFFFFFFF)};
inline const QColor progressTrack{QColor::fromRgba(0x59FFFFFF)};
inline const QColor progressBar{QRgb(0xFFFFFFFF)};
inline const QColor failedMark{QRgb(0xFFFF6B6B)};
inline const QColor bannerFill{QColor::fromRgba(0x99000000)}; // "会员可编辑图片"
inline const QColor dashedBorder{QRgb(0xFFC4C4C4)};
inline const QColor coverButton{QRgb(0xFFFF8A3D)}; // "设置封面"
inline const QColor gradientDark{QColor::fromRgba(0xB3000000)};
inline const QColor dimmedText{QRgb(0xFFBBBBBB)};
inline const QColor paleYellow{QRgb(0xFFFFF6D6)}; // a recommended tag that is chosen
inline const QColor paleYellowInk{QRgb(0xFFB8860B)};

inline QColor page() {
    return controls::pageBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}
inline QColor secondary() {
    return controls::textSecondary();
}
inline QColor hint() {
    return controls::textMuted();
}
inline QColor fill() {
    return controls::chipFill();
}
inline QColor divider() {
    return controls::containerBackground();
}

} // namespace kavri::publish_style
