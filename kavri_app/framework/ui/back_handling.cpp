#include "kavri_app/framework/ui/back_handling.h"

#include <QWidget>

namespace kavri {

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
    return nullptr;
}

} // namespace kavri
