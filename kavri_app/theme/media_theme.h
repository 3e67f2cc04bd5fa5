/*
 * Gives fixed colours through small inline functions and sizes as compile-time constants. Nothing
 * here reads the current theme, so these values are the same in light and dark mode.
 */
#pragma once
// Colours and sizes of the video edit page, its trim strips and the voice recorder sheet.
#include "kavri_app/theme/brand_palette.h"
#include <QColor>

namespace kavri::media_theme {

// The one-argument QRgb constructor ignores the alpha byte and yields an opaque colour, so
// changing the leading FF in these literals has no effect.
inline QColor pageBackground() {
    return QColor(0xFF000000);
}
inline QColor pageText() {
    return QColor(0xFFFFFFFF);
}
inline QColor progressTrack() {
    return QColor(0xFFF44336);
}
inline QColor progressBar() {
    return QColor(0xFFFFFFFF);
}
inline QColor spinnerTrack() {
    return QColor(0xFFFFFFFF);
}
inline QColor spinnerArc() {
    return QColor(0xFF2196F3);
}
inline QColor stripPlaceholder() {
    return QColor(0xFF424242);
}
inline QColor trimFrame() {
    return QColor(0xFFFFFFFF);
}

inline QColor recorderRed() {
    return QColor(brand::red);
}
inline QColor recorderGrey() {
    return QColor(0xFFF5F6FA);
}
inline QColor recorderDark() {
    return QColor(0xFF0F1826);
}
inline QColor recorderHint() {
    return QColor(0xFF707070);
}
inline QColor recorderBar() {
    return QColor(0xFFFFFFFF);
}
// Uses the four-channel constructor because this colour needs its alpha: 128 of 255 is black at
// about half opacity.
inline QColor recorderBackdrop() {
    return QColor(0, 0, 0, 128);
}
inline QColor recorderText() {
    return QColor(0xFFFFFFFF);
}

inline constexpr int actionFontSize = 14;
inline constexpr int stripLabelFontSize = 12;
inline constexpr int stripLabelSpace = 8;
inline constexpr int titleFontSize = 17;
inline constexpr int actionTrailingSpace = 16;
inline constexpr int stripBottomSpace = 30;
inline constexpr int recorderTimerFontSize = 24;
inline constexpr int recorderFontSize = 14;

} // namespace kavri::media_theme
