#pragma once
// Sizes and colours of the topic and activity pages, by name. Neutral colours follow the theme
// at paint time through the shared controls.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/control_colors.h"

#include <QColor>

namespace kavri::topic_style {

inline constexpr int sideMargin = 16;
inline constexpr int tabBarHeight = 40;
inline constexpr int sortRowHeight = 36;
inline constexpr int filterBandHeight = 32;
inline constexpr int dropDownWidth = 140;
inline constexpr int floatingButton = 52;
inline constexpr int submitButtonWidth = 125;
inline constexpr int submitButtonHeight = 44;
inline constexpr int submitLift = 42; // the submit area's distance from the page's bottom edge

// The kinds of topic: the cover block's colour (shown at half opacity) and the title colour.
inline const QColor ocBlock{QRgb(0xFFFF7285)};
inline const QColor superBlock{QRgb(0xFF72E2FF)};
inline const QColor ordinaryBlock{QRgb(0xFFFFFFFF)};
inline const QColor ocTitle{QRgb(0xFFFF2D55)};
inline const QColor superTitle{QRgb(0xFFFF9500)};

inline const QColor followRed{brand::deepRed};
inline const QColor accentRed{brand::red};
inline const QColor selectedFill{QRgb(0xFFFDEEEE)};
inline const QColor idleFill{QRgb(0xFFF5F6FA)};
inline const QColor idleText{QRgb(0xFF9A9A9A)};
inline const QColor pendingBlue{QRgb(0xFF3D7FFF)};
inline const QColor periodSelected{QRgb(0xFFCC4F50)};
inline const QColor periodDone{QRgb(0xFF2FBF71)};
inline const QColor vipRed{QRgb(0xFFFF5555)};
inline const QColor onAccent{QRgb(0xFFFFFFFF)};
inline const QColor makeUpFill{QRgb(0xFFB8BCC6)};
inline const QColor dialogScrim{QColor::fromRgba(0x66000000)};
// A collaborator application's state chip: under review, accepted, not accepted.
inline const QColor reviewFill{QRgb(0xFFFEF3C7)};
inline const QColor reviewInk{QRgb(0xFF92400E)};
inline const QColor acceptedFill{QRgb(0xFFD1FAE5)};
inline const QColor acceptedInk{QRgb(0xFF065F46)};
inline const QColor refusedFill{QRgb(0xFFFCE4EC)};
inline const QColor refusedInk{QRgb(0xFFC62828)};
// The preference page: a switch that is off, the thin lines between rows and topics.
inline const QColor switchOff{QRgb(0xFFEBEBEB)};
inline const QColor thinLine{QRgb(0xFFF0F0F0)};

inline QColor page() {
    return controls::pageBackground();
}
inline QColor container() {
    return controls::containerBackground();
}
inline QColor card() {
    return controls::pageBackground();
}
inline QColor ink() {
    return controls::textPrimary();
}
inline QColor muted() {
    return controls::textSecondary();
}

} // namespace kavri::topic_style
