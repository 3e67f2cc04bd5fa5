#pragma once
// Sizes, fonts and colours of the shared dialogs and sheets. Colours come from the current theme
// where a dialog follows it, else from the named light colours.
#include "kavri_app/theme/my_colors_theme.h"
#include "kavri_app/theme/theme_config.h"

#include <QColor>
#include <QFont>

namespace kavri {

struct DialogMetrics {
    static constexpr int widthCap = 320;     // a dialog is never wider
    static constexpr int sideMargin = 16;    // inside the cap, at both sides
    static constexpr int confirmRadius = 8;  // the question dialog
    static constexpr int cardRadius = 6;     // the content and text dialogs
    static constexpr int sheetRadius = 10;   // bottom sheets' upper corners
    static constexpr int barHeight = 42;     // the red bar of a card dialog
    static constexpr int slimBarHeight = 36; // the red bar of the question and withdrawal dialogs
    static constexpr int payRowHeight = 59;
    static constexpr int payRowInset = 38;
    static constexpr int rechargeBarHeight = 67;
    static constexpr int buttonRadius = 6;
    static constexpr int keyHeight = 50;
    static constexpr int keypadDisplayHeight = 42;
    static constexpr int keypadBottomSpace = 34;
    static constexpr int confirmButtonWidth = 76;
    static constexpr int confirmButtonHeight = 27;
    static constexpr int cursorHeight = 15;
    static constexpr int textLimit = 15;     // the naming field
    static constexpr int trackingLimit = 20; // a courier tracking number
    static constexpr int priceDigits = 5;    // the order price field
    static constexpr int priceMax = 30000;   // yuan
    static constexpr int withdrawalHeight = 250;
    static constexpr double withdrawalShare = 0.9;
    static constexpr int iconSize = 20;
    // Font sizes in points.
    static constexpr int textXs = 12;
    static constexpr int textS = 13;
    static constexpr int textM = 14;
    static constexpr int textL = 16;
    static constexpr int textXl = 18;
    static constexpr int textHuge = 32;
};

// The fixed colours of the dialogs that keep a light look in both themes.
struct DialogColors {
    static inline const QColor white{QRgb(0xFFFFFFFF)};
    static inline const QColor black{QRgb(0xFF000000)};
    static inline const QColor hint{QRgb(0xFF9A9A9A)};
    static inline const QColor grey{QRgb(0xFF868686)};
    static inline const QColor lightGreyFill{QRgb(0xFFF5F6FA)};
    static inline const QColor divider{QRgb(0xFFEBEDF0)};
    static inline const QColor darkGrey{QRgb(0xFF505050)};
    static inline const QColor inactiveButton{QRgb(0xFFC9CED6)};
};

inline QFont dialogFont(int points, bool bold = false) {
    QFont f;
    f.setPointSize(points);
    f.setBold(bold);
    return f;
}

// The colours of the current theme, or the light ones when none is registered.
const MyColorsTheme& dialogThemeColors();

} // namespace kavri
