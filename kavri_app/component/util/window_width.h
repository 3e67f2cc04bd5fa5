#pragma once
// Tells a controller the width of the window its view shows in, as the window is resized or the
// view moves to another window. The watch belongs to the view and goes with it, so the controller
// keeps only the last width it was told and never calls back into the view.
#include <QWidget>
#include <functional>

namespace kavri {

void reportWindowWidth(QWidget* view, std::function<void(double width)> report);

} // namespace kavri
