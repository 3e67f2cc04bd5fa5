#pragma once
// Switching the application's theme in a test, the way the root view does for open windows.
#include "kavri_app/theme/theme_controller.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kavri::testing {

// Registers the theme controller when there is none, sets `mode` and lets every widget repaint.
inline void switchTheme(ThemeMode mode) {
    ThemeController* theme = ThemeController::ensureRegistered();
    theme->setThemeMode(mode);
    applyTheme(theme->current());
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* w : QApplication::allWidgets())
        QCoreApplication::sendEvent(w, &changed);
}

} // namespace kavri::testing
