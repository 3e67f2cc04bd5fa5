#pragma once
// The main window's first appearance.
#include <QWidget>

namespace kavri {

class DesktopWindow {
public:
    // On the first call only: places the window at (10, 10) with a 420 × 880 client area,
    // shows it and gives it focus. Later calls do nothing.
    static void setup(QWidget* window);

    static constexpr int kCompactWidth = 420;
    static constexpr int kCompactHeight = 880;
};

} // namespace kavri
