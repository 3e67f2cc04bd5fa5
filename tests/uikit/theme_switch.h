#pragma once
// Switching the application's theme in a test, the way the root view does for open windows.
#include "kavri_app/theme/theme_controller.h"
#include "kavri_app/utils/storage/local_storage.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace kavri::testing {

// Registers the theme controller when there is none, sets `mode` and lets every widget repaint.
// The program switches with its preferences open and keeps the choice there; a test without them
// takes the mode as a choice stored by another window arrives, with nowhere to save it.
inline void switchTheme(ThemeMode mode) {
    ThemeController* theme = ThemeController::ensureRegistered();
    if (LocalStorage::isOpen())
        theme->setThemeMode(mode);
    else
        theme->followStoredMode(mode);
    applyTheme(theme->current());
    QEvent changed(QEvent::ApplicationPaletteChange);
    for (QWidget* w : QApplication::allWidgets())
        QCoreApplication::sendEvent(w, &changed);
}

} // namespace kavri::testing
