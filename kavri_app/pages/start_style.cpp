/*
 * Maps the current theme's colour roles onto the style fields, and builds the fonts and
 * style-sheet colour texts that go with them.
 */
#include "kavri_app/pages/start_style.h"

#include "kavri_app/theme/customize_theme_data.h"
#include "kavri_app/theme/my_colors_theme.h"
#include "kavri_app/theme/theme_controller.h"

#include <QApplication>

namespace kavri {

const StartStyle& StartStyle::current() {
    // Re-read on each use, so a theme switch reaches pages built afterwards.
    static StartStyle style;
    // Starting from the defaults keeps fields without a theme role, such as skipBack, at their
    // header values. The object is shared: a reference from an earlier call sees the new colours,
    // a copy does not.
    style = StartStyle{};
    const CustomizeThemeData* theme = currentTheme();
    const MyColorsTheme* c = theme ? theme->colors : nullptr;
    if (!c)
        c = &MyColorsTheme::baseLightColor();
    style.primary = c->primary;
    style.page = c->container;
    style.panel = c->secondaryContainer;
    style.ink = c->baseTitleColor;
    style.muted = c->secondaryTextColor;
    style.hint = c->fourthText;
    return style;
}

QFont StartStyle::font(int pixelSize, bool bold) {
    QFont f = QApplication::font();
    f.setFamily(QStringLiteral("Noto Sans CJK SC"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

QString StartStyle::css(const QColor& c) {
    if (c.alpha() == 255)
        return c.name();
    // QColor::name() leaves alpha out, so translucent colours take this form: skipBack becomes
    // "rgba(0,0,0,102)".
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace kavri
