#include "kavri_app/framework/ui/back_handling.h"

#include <QWidget>

namespace kavri {

namespace {
// The topmost shown pop-up inside `widget`, its children searched top first and each child's
// own inside it before the child itself (a sheet inside a page lies over that page).
BackDismissible* topmostInside(QWidget* widget) {
    const QObjectList& children = widget->children(); // in stacking order, the top one last
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (!(*it)->isWidgetType())
            continue;
        auto* child = static_cast<QWidget*>(*it);
        if (!child->isVisible() || child->isWindow())
            continue;
        if (BackDismissible* inner = topmostInside(child))
            return inner;
        auto* popup = dynamic_cast<BackDismissible*>(child);
        if (popup && popup->isDismissibleNow())
            return popup;
    }
    return nullptr;
}
} // namespace

BackDismissible* topmostPopup(QWidget* window) {
    if (!window)
        return nullptr;
    const QObjectList& children = window->children(); // in stacking order, the top one last
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        if (!(*it)->isWidgetType() || !static_cast<QWidget*>(*it)->isVisible())
            continue;
        auto* popup = dynamic_cast<BackDismissible*>(*it);
        if (popup && popup->isDismissibleNow())
            return popup;
    }
    // Then a layer that a page holds inside itself (a viewer's action sheet).
    return topmostInside(window);
}

} // namespace kavri
