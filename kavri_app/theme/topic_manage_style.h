#pragma once
// Colours and sizes of a topic's clock-in page and of its managers' pages (clock-in settings,
// rewards, activities, stories, linked goods), by name.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::topic_manage_style {

// The clock-in page by the topic's kind: the page's gradient (top, bottom) and the accent of its
// buttons, outlines and check marks.
inline const QColor superAccent{QRgb(0xFF5D74D1)};
inline const QColor ocAccent{QRgb(0xFFFF768D)};
inline const QColor superTop{QRgb(0xFF8FA3F0)};
inline const QColor superBottom{QRgb(0xFFEEF1FC)};
inline const QColor ocTop{QRgb(0xFFFFA3B3)};
inline const QColor ocBottom{QRgb(0xFFFFF0F3)};
inline const QColor superTint{QRgb(0xFFE6EAFA)};
inline const QColor ocTint{QRgb(0xFFFFE8EC)};
inline const QColor dayIdle{QRgb(0xFFF3F4F6)};
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor barTrack{QColor::fromRgba(0x66FFFFFF)};
inline const QColor chipFill{QColor::fromRgba(0x33FFFFFF)};
inline const QColor receivedGrey{QRgb(0xFFB5B8BF)};
inline const QColor rewardRed{brand::red};
inline const QColor greyButton{QRgb(0xFFEEEEEE)};
inline const QColor greyButtonText{QRgb(0xFF8C8C8C)};
inline const QColor selectedFill{QRgb(0xFFFDEEEE)};
inline const QColor stateIdle{QRgb(0xFFF5F6FA)};
inline const QColor searchFill{QRgb(0xFFF5F5F5)};
inline const QColor ringGrey{QRgb(0xFFCCCCCC)};
inline const QColor dashedLine{QRgb(0xFFC8CCD2)};
inline const QColor failedTile{QRgb(0xFFFFE5E5)};

inline constexpr int sideMargin = 16;
inline constexpr int stateButtonWidth = 70;
inline constexpr int stateButtonHeight = 30;
inline constexpr int bottomGap = 83;
// The widest the activity pages grow over a whole window.
inline constexpr int columnWidth = 640;

inline QColor page() {
    return controls::pageBackground();
}
inline QColor card() {
    return controls::sheetBackground();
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

} // namespace kavri::topic_manage_style
