#pragma once
// The two complete themes: the control settings both share, the app bar and the extension of
// each variant, and the sizes and spacings every screen lays out with.
#include "kavri_app/theme/customize_theme_data.h"
#include "kavri_app/theme/text_style.h"

#include <QPalette>

namespace kavri {

// Sizes by name; screens never write a spacing or radius of their own.
struct ThemeMetrics {
    static constexpr int spacingXs = 4;
    static constexpr int spacingS = 8;
    static constexpr int spacingM = 12;
    static constexpr int spacingL = 16;
    static constexpr int spacingXl = 24;
    static constexpr int appBarHeight = 44;
    static constexpr int sliderTrackHeight = 12;
};

struct AppBarTheme {
    QColor background;
    int elevation = 0;
    bool centerTitle = true;
    TextStyle titleStyle;
    QColor iconColor;
    int iconWeight = 700;
    QColor statusBar; // transparent
    bool lightStatusIcons = false;
    QColor navigationBar;
};

// The toast, loading and snackbar look.
struct OverlayTheme {
    BoxDecoration toast; // a dark rounded bubble in both variants
    TextStyle toastText;
    int toastPaddingH = 16;
    int toastPaddingV = 10;
    BoxDecoration loading;
    TextStyle loadingText;
    QColor spinner;
    BoxDecoration snackbar;
    TextStyle snackbarTitle;
    TextStyle snackbarMessage;
};

struct GlobalThemeData {
    QColor primaryColor;
    QColor splashColor;    // transparent: no ink ripples
    QColor highlightColor; // transparent
    QColor textButtonColor;
    QColor textButtonOverlay;
    int sliderTrackHeight = 12;
    QColor sliderActive;
    QColor sliderInactive; // the primary colour at 20 %
    QColor switchThumb;
    QColor switchTrackOn;
    QColor switchTrackOff;
    QColor switchOutlineOn;  // transparent
    QColor switchOutlineOff; // black at alpha 0x0F
    AppBarTheme appBarTheme;
    OverlayTheme overlay;
    const CustomizeThemeData* extension = nullptr;

    // The widget palette of this theme (window, base, text and highlight from the extension).
    QPalette palette() const;

    static const GlobalThemeData& lightThemeData();
    static const GlobalThemeData& darkThemeData();
};

const AppBarTheme& baseLightAppBarTheme();
const AppBarTheme& baseDarkAppBarTheme();

} // namespace kavri
