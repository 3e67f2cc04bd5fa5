#pragma once
// Waiting for a sheet or dialog to finish opening, in place of a pause as long as its animation.
#include "kavri_app/framework/ui/window_sheet.h"
#include "support/local_service_fixture.h"

#include <QPointer>
#include <QWidget>

namespace kavri::testing {

// Whether the layer holding `inside` has played its opening (false when it is in none).
inline bool inOpenLayer(QWidget* inside) {
    for (QWidget* w = inside; w; w = w->parentWidget())
        if (auto* layer = qobject_cast<WindowLayer*>(w))
            return layer->isOpen();
    return false;
}

// Waits until the layer holding `inside` has played its opening.
inline bool waitOpened(QWidget* inside) {
    QPointer<QWidget> watched(inside);
    return waitUntil([&watched] { return watched && inOpenLayer(watched); });
}

// The newest widget of that kind in the window, open or not.
template <typename T> T* newestOf(QWidget& window) {
    const auto all = window.findChildren<T*>();
    return all.isEmpty() ? nullptr : all.last();
}

// The newest widget of that kind in the window if its layer is open now, else nullptr: what a
// test asks when it expects none, where newestOpened would wait out its whole bound first.
template <typename T> T* openedNow(QWidget& window) {
    T* found = newestOf<T>(window);
    return found && inOpenLayer(found) ? found : nullptr;
}

// The newest widget of that kind in the window, once the layer holding it has opened.
template <typename T> T* newestOpened(QWidget& window) {
    T* found = nullptr;
    waitUntil([&] {
        found = newestOf<T>(window);
        return found && inOpenLayer(found);
    });
    return found;
}

} // namespace kavri::testing
