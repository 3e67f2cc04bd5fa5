#pragma once
// Sizes and colours of the comment pages (input sheet, mention picker, comment list and thread,
// report form), by name. Neutral colours follow the theme through the shared controls.
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::comment_style {

inline constexpr double sheetShare = 0.8; // of the window's height: picker and comment list
inline constexpr int fieldMaxHeight = 100;
inline constexpr int toolIcon = 28;
inline constexpr int toolRow = 44;
inline constexpr int publishWidth = 64;
inline constexpr int publishHeight = 30;
inline constexpr int emojiPanel = 300;
inline constexpr int emojiStrip = 49;
inline constexpr int emojiStripIcon = 34;
inline constexpr int emojiDecode = 200;
inline constexpr int memberAvatar = 32;
inline constexpr int memberRow = 52;
inline constexpr int listBar = 75;
inline constexpr int threadAvatar = 40;
inline constexpr int threadFrame = 56;

inline const QColor mention{QRgb(0xFF4A90E2)}; // "@name", "回复 name :" and reply names
inline const QColor publish{QRgb(0xFFFF4143)}; // "发布", "发送"
inline const QColor publishText{QRgb(0xFFFFFFFF)};
inline const QColor chipFill{QColor::fromRgba(0x1A4A90E2)};
inline const QColor badge{QRgb(0xFFFF8C3A)}; // "发起人", "已支持"
inline const QColor liked{QRgb(0xFFFF4143)};
inline const QColor highlight{QColor::fromRgba(0x14000000)}; // the chosen emoji pack's cell

inline QColor page() {
    return controls::pageBackground();
}
inline QColor sheet() {
    return controls::sheetBackground();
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

} // namespace kavri::comment_style
