#include "kavri_app/theme/theme_controller.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/theme/theme_carry.h"
#include "kavri_app/theme/theme_config.h"

#include <QApplication>
#include <QWidget>

namespace kavri {

ThemeController::ThemeController()
    : _themeMode(ZorvConfig::themeMode()), _themes{&GlobalThemeData::lightThemeData(),
                                                   &GlobalThemeData::darkThemeData()} {}

ThemeController* ThemeController::to() {
    return di().find<ThemeController>();
}

ThemeController* ThemeController::ensureRegistered() {
    if (auto* existing = to())
        return existing;
    return di().put<ThemeController>(std::make_unique<ThemeController>(), {}, true);
}

void ThemeController::setThemeMode(ThemeMode mode) {
    _themeMode = mode;
    ZorvConfig::setThemeMode(mode);
    spawn(ZorvConfig::saveThemeMode(mode == ThemeMode::light ? QStringLiteral("light")
                                                             : QStringLiteral("dark")));
    update();
}

void ThemeController::followStoredMode(ThemeMode mode) {
    if (mode == _themeMode)
        return;
    _themeMode = mode;
    ZorvConfig::setThemeMode(mode);
    update();
}

void applyTheme(const GlobalThemeData& theme) {
    // Every window that follows the theme calls this at a switch: the first carries the open
    // widgets over from the theme applied before, the others find it applied.
    static const GlobalThemeData* applied = nullptr;
    if (applied && applied != &theme)
        ThemeCarry(*applied, theme).carryAll();
    applied = &theme;
    const QPalette palette = theme.palette();
    QApplication::setPalette(palette);
    // A window given a palette of its own does not inherit the application's: give it the new
    // one too, so that no open window keeps the old mode.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_SetPalette))
            w->setPalette(palette);
}

const CustomizeThemeData* currentTheme() {
    auto* c = ThemeController::to();
    return c ? c->current().extension : nullptr;
}

QColor themePrimary() {
    if (ThemeController* c = ThemeController::to())
        return c->current().primaryColor;
    return ThemeConfig::lightPrimary;
}

} // namespace kavri

#include "moc_theme_controller.cpp"
