/*
 * Copies the current theme's colours into a palette by value, so a palette already taken does not
 * follow a later theme change.
 */
#include "kavri_app/component/util/element_palette.h"

#include "kavri_app/theme/customize_theme_data.h"
#include "kavri_app/theme/theme_config.h"
#include "kavri_app/theme/theme_controller.h"

namespace kavri {

ElementPalette ElementPalette::current() {
    ElementPalette p;
    const CustomizeThemeData* theme = currentTheme();
    // Without theme colours all four fall back together to the light constants. The text style is
    // tested separately below, as a theme may have one without the other.
    if (const MyColorsTheme* c = theme ? theme->colors : nullptr) {
        p.background = c->background;
        p.baseTitleColor = c->baseTitleColor;
        p.baseTextColor = c->baseTextColor;
        p.primary = c->primary;
    } else {
        p.background = ThemeConfig::lightBackground;
        p.baseTitleColor = ThemeConfig::lightBaseTitleColor;
        p.baseTextColor = ThemeConfig::lightBaseTextColor;
        p.primary = ThemeConfig::lightPrimary;
    }
    // The storage page's count is plain text: black in the light theme.
    p.fileSizeText = theme && theme->textTheme ? theme->textTheme->plain16.color : QColor(Qt::black);
    return p;
}

} // namespace kavri
