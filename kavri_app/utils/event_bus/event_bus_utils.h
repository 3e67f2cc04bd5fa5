#pragma once
// The app event bus of this process: one page tells the others that something changed.
//
// Delivery is always later than emit(): an event reaches the subscriptions that exist when it
// is emitted, each on a later turn of the event loop, in the order the events were emitted.
// Nothing is buffered for late subscribers. Each process (main window, reader window) has its
// own bus.
#include "kavri_app/utils/event_bus/eventbus_entity.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <vector>

namespace kavri {

// What on() hands back; keep it and pass it to off() (or cancel() it) when the page closes.
class EventSubscription {
public:
    EventSubscription() = default;
    bool isActive() const;
    void cancel();

private:
    friend class EventBusUtils;
    explicit EventSubscription(quint64 id) : _id(id) {}
    quint64 _id = 0;
};

class EventBusUtils final : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(const EventbusEntity&)>;

    static EventBusUtils& instance();

    // Queues the event for every current subscription and returns at once.
    void emit(const EventbusEntity& event);

    // Subscribes to every later event. The subscription also ends when `context` is destroyed,
    // so a listener never runs on a page that is gone.
    EventSubscription on(QObject* context, Listener listener);
    // Cancels it; events not yet delivered no longer reach its listener either.
    void off(EventSubscription& subscription);

    bool isActive(const EventSubscription& s) const { return _listeners.count(s._id) != 0; }
    int subscriptionCount() const { return int(_listeners.size()); }

private:
    EventBusUtils() = default;
    void deliver(const EventbusEntity& event, const std::vector<quint64>& receivers);

    struct Entry {
        QPointer<QObject> context;
        bool hasContext = false;
        Listener listener;
    };
    std::map<quint64, Entry> _listeners; // ordered by subscription, so earlier listeners hear first
    quint64 _nextId = 1;
};

} // namespace kavri
