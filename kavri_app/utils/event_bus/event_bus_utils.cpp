#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include "kavri_app/framework/core/errors.h"

namespace kavri {

bool EventSubscription::isActive() const {
    return _id != 0 && EventBusUtils::instance().isActive(*this);
}

void EventSubscription::cancel() {
    EventBusUtils::instance().off(*this);
}

EventBusUtils& EventBusUtils::instance() {
    static EventBusUtils* bus = new EventBusUtils; // lives for the whole process, never closed
    return *bus;
}

void EventBusUtils::emit(const EventbusEntity& event) {
    std::vector<quint64> receivers;
    receivers.reserve(_listeners.size());
    for (const auto& [id, entry] : _listeners)
        receivers.push_back(id);
    if (receivers.empty())
        return; // nobody listens: the event is lost, as for a broadcast stream
    // Queued calls on one object run in the order they were posted, which keeps events in order.
    QMetaObject::invokeMethod(
        this, [this, event, receivers = std::move(receivers)] { deliver(event, receivers); },
        Qt::QueuedConnection);
}

void EventBusUtils::deliver(const EventbusEntity& event, const std::vector<quint64>& receivers) {
    for (quint64 id : receivers) {
        auto it = _listeners.find(id);
        if (it == _listeners.end())
            continue; // cancelled since the emit, possibly by an earlier listener of this event
        if (it->second.hasContext && !it->second.context) {
            _listeners.erase(it);
            continue;
        }
        // A copy: the listener may cancel itself (or others) while it runs.
        Listener listener = it->second.listener;
        try {
            listener(event);
        } catch (...) {
            // One failing listener must not keep the event from the others.
            reportUncaught(std::current_exception());
        }
    }
}

EventSubscription EventBusUtils::on(QObject* context, Listener listener) {
    const quint64 id = _nextId++;
    Entry entry;
    entry.context = context;
    entry.hasContext = context != nullptr;
    entry.listener = std::move(listener);
    _listeners.emplace(id, std::move(entry));
    if (context)
        connect(context, &QObject::destroyed, this, [this, id] { _listeners.erase(id); });
    return EventSubscription(id);
}

void EventBusUtils::off(EventSubscription& subscription) {
    _listeners.erase(subscription._id);
    subscription._id = 0;
}

} // namespace kavri
