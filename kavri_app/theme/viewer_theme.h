/*
 * Gives fixed colours through inline functions and sizes as compile-time constants; no theme is
 * asked, so the values are the same in light and dark mode. Opaque colours come from one
 * 0xFFRRGGBB number, and translucent ones from four separate channels with alpha last. The split
 * matters because QColor's single-number constructor ignores the alpha bits, so a translucent
 * value written that way would come out opaque.
 */
#pragma once
// Colours and sizes of the full-window image viewers and their action sheets.
#include <QColor>

namespace kavri::viewer {

inline QColor background() {
    return QColor(0xFF000000);
}
inline QColor counterText() {
    return QColor(0xFFFFFFFF);
}
inline QColor counterFill() {
    return QColor(0, 0, 0, 77);
} // 30 % black
inline QColor failedGlyph() {
    return QColor(0xFF9E9E9E);
}
inline QColor sheetFill() {
    return QColor(0xFFFFFFFF);
}
inline QColor sheetText() {
    return QColor(0xFF0F1826);
}
inline QColor sheetBand() {
    return QColor(0xFFF5F6FA);
}
inline QColor sheetDivider() {
    return QColor(0xFFEEEEEE);
}
inline QColor currentThumbBorder() {
    return QColor(0xFF67FFE0);
}

// The image pager dialog's close button: a white cross on 26 % black.
inline QColor pagerCloseFill() {
    return QColor(0, 0, 0, 66);
}
inline QColor pagerText() {
    return QColor(0xFFFFFFFF);
}
inline QColor transparent() {
    // Alpha 0 paints nothing yet is a valid colour, unlike a default-constructed QColor.
    return QColor(0, 0, 0, 0);
}

// The croppers and the image editor (dark pages).
inline QColor cropShade() {
    // 128 of 255 is black at about 50 %.
    return QColor(0, 0, 0, 128);
}
inline QColor cropFrame() {
    return QColor(0xFFFFFFFF);
}
inline QColor editorPanel() {
    return QColor(0xFF111111);
}
inline QColor editorChip() {
    return QColor(0xFF2A2A2A);
}
inline QColor editorText() {
    return QColor(0xFFFFFFFF);
}
inline QColor editorMuted() {
    return QColor(0xFF9E9E9E);
}
inline QColor editorAccent() {
    return QColor(0xFFF0433D);
}
inline QColor editorPill() {
    return QColor(0xFF3A3A3A);
}

inline constexpr int barHeight = 45;
inline constexpr int editorPanelHeight = 220;
inline constexpr int counterFontSize = 12;
inline constexpr int sheetRowHeight = 49;
inline constexpr int sheetRadius = 8;
inline constexpr int sheetBandHeight = 4;
inline constexpr int sheetFontSize = 14;
inline constexpr double maxZoom = 5;
inline constexpr double doubleClickZoom = 2.5;

} // namespace kavri::viewer
