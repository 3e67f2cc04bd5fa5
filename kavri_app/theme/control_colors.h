#pragma once
// The colours of the shared containers and controls, by name. Themed ones are read when
// painting (the current theme's, or the light constants when no theme is registered), so a
// mode change shows at the next paint; the rest are the same in both modes.
#include "kavri_app/theme/brand_palette.h"
#include "kavri_app/theme/theme_config.h"
#include "kavri_app/theme/theme_controller.h"

#include <QColor>

namespace kavri::controls {

inline const MyColorsTheme* themeColors() {
    const CustomizeThemeData* t = currentTheme();
    return t ? t->colors : nullptr;
}
inline bool isDark() {
    const MyColorsTheme* c = themeColors();
    return c && c == &MyColorsTheme::baseDarkColor();
}
// Text: 0xFF0F1826 / 0xFFCCCCCC.
inline QColor textPrimary() {
    const MyColorsTheme* c = themeColors();
    return c ? c->baseTitleColor : ThemeConfig::lightBaseTitleColor;
}
// Secondary text: 0xFF868686 / 0xFF828282.
inline QColor textSecondary() {
    const MyColorsTheme* c = themeColors();
    return c ? c->baseTextColor : ThemeConfig::lightBaseTextColor;
}
// Muted labels: 0xFF707070 / 0xFFCCCCCC.
inline QColor textMuted() {
    return isDark() ? ThemeConfig::darkTertiaryText : ThemeConfig::lightTertiaryText;
}
// Page background: white / 0xFF151515.
inline QColor pageBackground() {
    const MyColorsTheme* c = themeColors();
    return c ? c->container : ThemeConfig::lightContainer;
}
// Container (grey behind cards): 0xFFF5F6FA / 0xFF07070E.
inline QColor containerBackground() {
    const MyColorsTheme* c = themeColors();
    return c ? c->background : ThemeConfig::lightBackground;
}
// Sheet panels: 0xFFF8F8F8 / 0xFF242328.
inline QColor sheetBackground() {
    return isDark() ? ThemeConfig::darkSecondaryContainer : ThemeConfig::lightSecondaryContainer;
}
// Search box fill: 0xFFF8F8F8 / 0xFF333333.
inline QColor searchBoxFill() {
    return isDark() ? ThemeConfig::darkSecondary : ThemeConfig::lightSecondary;
}
// Unselected chips: 0xFFF5F6FA / 0xFF333333.
inline QColor chipFill() {
    return isDark() ? ThemeConfig::darkTertiaryContainer : ThemeConfig::lightTertiaryContainer;
}
// Small body text (the refresh header's "done" text).
inline QColor smallBodyText() {
    return isDark() ? ThemeConfig::darkFourthText : ThemeConfig::lightFourthText;
}
inline QColor radioSelected() {
    const MyColorsTheme* c = themeColors();
    return c ? c->radioSelectedColor : ThemeConfig::lightRadioSelectedColor;
}

// Fixed colours.
inline const QColor accent{brand::deepRed};        // spinner, badges, cursor
inline const QColor accentRed{brand::red};         // selected chips, labels, indicators
inline const QColor timelineRed{QRgb(0xFFFF4143)}; // timeline line and dots
inline const QColor giftPink{QRgb(0xFFFF2D55)};    // gift ring and card glow
inline const QColor giftRing{QRgb(0xFF161824)};
inline const QColor ringGrey{QRgb(0xFF9A9A9A)};     // unselected marks
inline const QColor selectionDot{QRgb(0xFFFF6D6E)}; // inner dot of the dot mark
inline const QColor switchOn{QRgb(0xFFFF4966)};
inline const QColor starAmber{QRgb(0xFFFFB400)}; // filled rating stars
inline const QColor switchOff{QRgb(0xFFF8F8F8)};
inline const QColor switchOffEdge{QRgb(0xFFDCDCDC)}; // outlines a near-white off track on a white card
inline const QColor refreshDrop{QRgb(0xFFB0B5BD)};
inline const QColor footerText{QRgb(0xFF9A9A9A)};
inline const QColor blockedText{QRgb(0xFFCCCCCC)};
inline const QColor errorText{QRgb(0xFFFF0000)};
inline const QColor giftCard{QColor::fromRgba(0xE6000000)};
inline const QColor announcementBox{QColor::fromRgba(0x1F000000)};
inline const QColor announcementTag{QRgb(0xFF40AFFF)};
inline const QColor dressMineBar{QRgb(0xFFF5F6FA)};
inline const QColor generalBar{QRgb(0xFFFDEDD0)};

} // namespace kavri::controls
