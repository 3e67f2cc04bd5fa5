/*
 * Answers the desktop shell's colour requests. Themed colours are looked up at each call, with the
 * light set as fallback, so a caller that keeps a result must ask again after a theme change. The
 * accent, the close-button and barrier colours and the document palette do not depend on the
 * variant.
 */
#include "kavri_app/theme/desktop_theme.h"

#include "kavri_app/theme/theme_config.h"
#include "kavri_app/theme/theme_controller.h"

#include <algorithm>

namespace kavri {

namespace {
const MyColorsTheme& colors() {
    const CustomizeThemeData* theme = currentTheme();
    return theme && theme->colors ? *theme->colors : MyColorsTheme::baseLightColor();
}
// Dark is recognised by the address of the shared dark colours, not by their values; having no
// theme counts as light.
bool isDark() {
    const CustomizeThemeData* theme = currentTheme();
    return theme && theme->colors == &MyColorsTheme::baseDarkColor();
}
} // namespace

QColor DesktopColors::brand(const QString& skinColor) {
    QString hex = skinColor.trimmed();
    if (hex.startsWith(QLatin1Char('#')))
        hex = hex.mid(1);
    // Exactly six characters must remain after trimming and dropping one "#"; text of another
    // length, or text toUInt() cannot read, ends at the theme's accent.
    if (hex.size() == 6) {
        bool ok = false;
        // "#E6595A" becomes 0xE6595A here, and the OR below sets the alpha byte to make it opaque.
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
    // An alpha of 20 of 255 is about 8 %. Tinting with the title colour darkens a light surface
    // and lightens a dark one.
    return withAlpha(colors().baseTitleColor, 20);
}

QColor DesktopColors::focusRing() {
    return withAlpha(brand(), 200);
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

QColor DesktopColors::documentSeed() {
    return QColor(0xE6, 0x59, 0x5A);
}

QPalette DesktopColors::documentPalette() {
    // Tones of the seed's own hue: near-white surfaces with a trace of it, near-black text, and
    // the seed itself where the document marks a choice or a link.
    const QColor seed = documentSeed();
    // hslHueF() returns -1 for a grey, which this raises to 0, so a grey seed would give faintly
    // red tones. The present seed's hue is about 0.999.
    const float hue = std::max(0.0F, seed.hslHueF());
    const auto tone = [hue](float saturation, float lightness) {
        return QColor::fromHslF(hue, saturation, lightness);
    };
    // At this lightness even a saturation of 0.35 leaves only a trace of hue: red is about 0.990,
    // green and blue about 0.980.
    const QColor surface = tone(0.35F, 0.985F);
    const QColor surfaceVariant = tone(0.25F, 0.95F);
    const QColor onSurface = tone(0.12F, 0.11F);
    const QColor onSurfaceVariant = tone(0.10F, 0.35F);
    const QColor outline = tone(0.08F, 0.55F);
    QPalette p;
    // Both groups get the same colours, so the document looks the same when its window loses
    // focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Window, surface);
        p.setColor(group, QPalette::Base, surface);
        p.setColor(group, QPalette::AlternateBase, surfaceVariant);
        p.setColor(group, QPalette::Button, surfaceVariant);
        p.setColor(group, QPalette::WindowText, onSurface);
        p.setColor(group, QPalette::Text, onSurface);
        p.setColor(group, QPalette::ButtonText, onSurface);
        p.setColor(group, QPalette::PlaceholderText, onSurfaceVariant);
        p.setColor(group, QPalette::Mid, outline);
        p.setColor(group, QPalette::Highlight, seed);
        p.setColor(group, QPalette::HighlightedText, onAccent());
        p.setColor(group, QPalette::Link, seed);
        p.setColor(group, QPalette::ToolTipBase, surfaceVariant);
        p.setColor(group, QPalette::ToolTipText, onSurface);
    }
    // Disabled text takes the mid-grey outline tone to stand back from active text. Roles not set
    // for this group, such as Highlight and Link, are not derived from the seed.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, outline);
    p.setColor(QPalette::Disabled, QPalette::Window, surface);
    p.setColor(QPalette::Disabled, QPalette::Base, surface);
    p.setColor(QPalette::Disabled, QPalette::Button, surfaceVariant);
    return p;
}

QColor DesktopColors::avatarPlaceholder() {
    return QColor(128, 128, 128, 120);
}

// Replaces the alpha the colour had instead of scaling it; c is a copy, so the caller's colour
// stays unchanged.
QColor DesktopColors::withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

} // namespace kavri
