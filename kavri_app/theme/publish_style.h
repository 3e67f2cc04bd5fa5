#pragma once
// Sizes and colours of the publishing forms (artworks, activity entries, work editing, comic
// anthologies and chapters, sponsorship plans) and of the picture strip they share. Neutral
// colours follow the theme at paint time through the shared controls.
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/form_style.h"

#include <QColor>

namespace kavri::publish_style {

using form_style::accent;
using form_style::bodyFontSize;
using form_style::buttonHeight;
using form_style::fill;
using form_style::hint;
using form_style::ink;
using form_style::inset;
using form_style::onAccent;
using form_style::secondary;
using form_style::smallFontSize;
using form_style::tileRadius;
using form_style::titleFontSize;
using form_style::veilText;

inline constexpr int rowHeight = 49; // tag, goods, visibility, schedule rows
inline constexpr int chipRowHeight = 44;
inline constexpr int tile = 80; // a picture of the strip
inline constexpr int tileSpacing = 8;
inline constexpr int badge = 20; // the remove mark at a tile's corner
inline constexpr int chipFontSize = 13;

inline const QColor badgeFill{QColor::fromRgba(0xCC000000)};
inline const QColor badgeCross{QRgb(0xFFFFFFFF)};
inline const QColor uploadVeil{QColor::fromRgba(0x80000000)}; // over a picture still uploading
inline const QColor failedVeil{QColor::fromRgba(0xB3000000)};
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
inline QColor divider() {
    return controls::containerBackground();
}

} // namespace kavri::publish_style
