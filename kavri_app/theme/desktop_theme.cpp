#include "kavri_app/theme/desktop_theme.h"

#include "kavri_app/theme/theme_config.h"
#include "kavri_app/theme/theme_controller.h"

namespace kavri {

namespace {
const MyColorsTheme& colors() {
    const CustomizeThemeData* theme = currentTheme();
    return theme && theme->colors ? *theme->colors : MyColorsTheme::baseLightColor();
}
bool isDark() {
    const CustomizeThemeData* theme = currentTheme();
    return theme && theme->colors == &MyColorsTheme::baseDarkColor();
}
} // namespace

QColor DesktopColors::brand(const QString& skinColor) {
    QString hex = skinColor.trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex = hex.mid(1);
    if (hex.size() == 6) {
        bool ok = false;
        const uint rgb = hex.toUInt(&ok, 16);
        if (ok)
            return QColor(QRgb(0xFF000000u | rgb));
    }
    return ThemeConfig::buttonPrimary;
}

QColor DesktopColors::pageBackground() {
    return colors().background;
}

QColor DesktopColors::surface() {
    return colors().container;
}

QColor DesktopColors::onSurface() {
    return colors().baseTitleColor;
}

QColor DesktopColors::onSurfaceVariant() {
    return colors().secondaryTextColor;
}

QColor DesktopColors::secondaryText() {
    return colors().describeColor;
}

QColor DesktopColors::divider() {
    return isDark() ? ThemeConfig::darkSecondary : ThemeConfig::secondaryTitleLight;
}

QColor DesktopColors::hover() {
    return withAlpha(colors().baseTitleColor, 20);
}

QColor DesktopColors::closeHover() {
    return QColor(232, 17, 35);
}

QColor DesktopColors::barrier() {
    return QColor(0, 0, 0, 82);
}

QColor DesktopColors::onAccent() {
    return QColor(Qt::white);
}

QColor DesktopColors::avatarPlaceholder() {
    return QColor(128, 128, 128, 120);
}

QColor DesktopColors::withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

} // namespace kavri
