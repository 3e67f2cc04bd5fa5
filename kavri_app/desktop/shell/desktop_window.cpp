#include "kavri_app/desktop/shell/desktop_window.h"

namespace kavri {

void DesktopWindow::setup(QWidget* window) {
    static bool done = false;
    if (done || !window)
        return;
    done = true;
    window->resize(kCompactWidth, kCompactHeight);
    window->move(10, 10);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace kavri
