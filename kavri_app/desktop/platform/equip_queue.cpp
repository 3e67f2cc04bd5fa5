#include "kavri_app/desktop/platform/equip_queue.h"

#include <QTimer>
#include <utility>

namespace kavri {

EquipQueue::EquipQueue(std::function<void(QObject*)> equip) : _equip(std::move(equip)) {}

void EquipQueue::add(QObject* standIn, bool libraryIsReady, const std::function<void()>& prepare) {
    _waiting.append(standIn);
    if (libraryIsReady) {
        scheduleNext();
    } else if (!_preparing) {
        _preparing = true;
        prepare();
    }
}

void EquipQueue::libraryReady() {
    _preparing = false;
    scheduleNext();
}

void EquipQueue::scheduleNext() {
    if (_scheduled)
        return;
    _scheduled = true;
    // With _turns as context, destroying the queue cancels the posted turn.
    QTimer::singleShot(0, &_turns, [this] {
        _scheduled = false;
        equipNext();
    });
}

void EquipQueue::equipNext() {
    while (!_waiting.isEmpty()) {
        const QPointer<QObject> next = _waiting.takeFirst();
        if (!next)
            continue;
        _equip(next.data());
        break;
    }
    _waiting.removeAll(nullptr);
    if (!_waiting.isEmpty())
        scheduleNext();
}

} // namespace kavri
