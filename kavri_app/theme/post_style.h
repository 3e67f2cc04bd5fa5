#pragma once
// Sizes and colours of the post pages (feed, detail, preview, sponsor and scheduled lists),
// by name. Neutral colours follow the theme at paint time through the shared controls.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::post_style {

inline constexpr int tabRowHeight = 37;
inline constexpr int topicStripHeight = 37;
inline constexpr int topicChipImage = 21;
inline constexpr int blockRadius = 12; // the curved top corners of the feed's tab block
inline constexpr int detailToolbar = 56;
inline constexpr int detailTabRow = 29;
inline constexpr int commentBar = 49;
inline constexpr int commentField = 30;
inline constexpr int titleFlagOffset = 30; // scrolled this far, the title bar shows the author

inline const QColor badgeRed{QRgb(0xFFFF4143)};
inline const QColor badgeText{QRgb(0xFFFFFFFF)};
inline const QColor favouriteGold{QRgb(0xFFFFB400)};
inline const QColor previewBackground{QRgb(0xFF000000)};
inline const QColor previewPanel{QColor::fromRgba(0x99000000)};
inline const QColor previewText{QRgb(0xFFFFFFFF)};
inline const QColor previewCapsule{QColor::fromRgba(0x66000000)};
inline const QColor snackbarShadow{QColor::fromRgba(0x29000000)};
inline const QColor popScrim{QColor::fromRgba(0x99000000)};
inline const QColor shareQQ{QRgb(0xFF4A9DF8)};
inline const QColor shareWeChat{QRgb(0xFF3AC26B)};
inline const QColor shareMoments{QRgb(0xFF7BC850)};
inline const QColor shareQzone{QRgb(0xFFF7B500)};

inline QColor page() {
    return controls::pageBackground();
}
inline QColor container() {
    return controls::containerBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}
inline QColor muted() {
    return controls::textSecondary();
}
inline QColor field() {
    return controls::searchBoxFill();
}

} // namespace kavri::post_style
