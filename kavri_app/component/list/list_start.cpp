/*
 * Defers a callback until a list is shown, by an event filter that is a child of the list, or runs
 * it at once if the list is already visible.
 */
#include "kavri_app/component/list/list_start.h"

#include <QEvent>

namespace kavri {

namespace {

class FirstShowWatch final : public QObject {
public:
    FirstShowWatch(QWidget* list, std::function<void()> start) : QObject(list), _start(std::move(start)) {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && _start) {
            // The callback is taken out and the filter removed before the call, so a further show
            // event during start() cannot run it twice.
            const std::function<void()> start = std::move(_start);
            _start = nullptr;
            watched->removeEventFilter(this);
            start();
        }
        return false;
    }

private:
    std::function<void()> _start;
};

} // namespace

void onFirstShow(QWidget* list, std::function<void()> start) {
    if (!list || !start)
        return;
    if (list->isVisible()) {
        start();
        return;
    }
    new FirstShowWatch(list, std::move(start));
}

} // namespace kavri
