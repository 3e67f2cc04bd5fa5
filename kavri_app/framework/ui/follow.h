#pragma once
// Binds a view to its controller's update() signal.
#include "kavri_app/framework/core/controller.h"

#include <QWidget>

namespace kavri {

// Calls rebuild() now and on every update() of the controller that concerns `id` (an update
// without ids concerns everyone). The connection ends with the view or the controller.
template <class Fn> void follow(Controller* controller, QWidget* view, Fn rebuild, const QString& id = {}) {
    rebuild();
    QObject::connect(controller, &Controller::updated, view, [rebuild, id](const QStringList& ids) {
        if (ids.isEmpty() || (!id.isEmpty() && ids.contains(id)))
            rebuild();
    });
}

} // namespace kavri
