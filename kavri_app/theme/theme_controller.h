#pragma once
// Holds the theme mode of the application and its two themes; the root view follows it and
// re-themes every open window when the mode changes.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/theme/global_theme_data.h"

namespace kavri {

struct ThemeDataItem {
    const GlobalThemeData* light = nullptr;
    const GlobalThemeData* dark = nullptr;
};

class ThemeController final : public Controller {
    Q_OBJECT
public:
    ThemeController();
    ThemeMode themeMode() const { return _themeMode; }
    const ThemeDataItem& themes() const { return _themes; }

    // The registered controller; null before one is registered.
    static ThemeController* to();
    // Registers one (permanent) unless one is registered already, and returns it.
    static ThemeController* ensureRegistered();

    // Sets the mode here and in the configuration, stores it ("light" or "dark") without
    // waiting for the write, then tells the followers to rebuild.
    void setThemeMode(ThemeMode mode);
    // The mode another process of the program stored: set here and followed, not stored again.
    void followStoredMode(ThemeMode mode);

    const GlobalThemeData& current() const {
        return _themeMode == ThemeMode::dark ? *_themes.dark : *_themes.light;
    }

private:
    ThemeMode _themeMode;
    ThemeDataItem _themes;
};

// The current theme's primary colour; the light theme's before a controller is registered.
QColor themePrimary();

// Gives the application and every open window the palette of `theme`; widgets that paint
// from currentTheme() repaint on the palette change.
void applyTheme(const GlobalThemeData& theme);

// The extension of the current theme; null when no theme is registered, and screens then fall
// back to the ThemeConfig constants.
const CustomizeThemeData* currentTheme();

} // namespace kavri
