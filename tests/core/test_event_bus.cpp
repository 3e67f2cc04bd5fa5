/*
 * Checks the order and lifetime rules of the shared event bus: emit queues an event, and listeners
 * run later, when the event loop turns. The tests therefore emit, look at what was seen, call
 * drain and look again. The bus outlives a test, so subscriptions are cancelled or end with their
 * owner; a listener left behind would write to locals that are gone.
 */
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Lets every queued delivery run.
void drain() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

TEST(EventBus, DeliversAfterEmitReturnsInOrderAndOnlyToEarlierSubscribers) {
    auto& bus = EventBusUtils::instance();
    QObject page;
    QStringList seen;
    bus.emit(EventbusEntity::of(EventKind::chatUndo, {}, "lost")); // nobody listens yet: never delivered
    auto sub = bus.on(&page, [&](const EventbusEntity& e) { seen << nameOf(e.kind) + ":" + e.id(); });
    drain();
    EXPECT_TRUE(seen.isEmpty());

    bus.emit(EventbusEntity::of(EventKind::chatUndo, {}, "1"));
    bus.emit(EventbusEntity::of(EventKind::orderRefresh, {}, "2"));
    EXPECT_TRUE(seen.isEmpty()) << "a listener ran inside emit()";
    // Subscribes between emit and delivery, so the two queued events must pass it by: who receives
    // an event is settled when it is emitted.
    QObject late;
    QStringList lateSeen;
    auto lateSub = bus.on(&late, [&](const EventbusEntity& e) { lateSeen << e.id(); });
    drain();
    EXPECT_EQ(seen, (QStringList{"chatUndo:1", "orderRefresh:2"}));
    EXPECT_TRUE(lateSeen.isEmpty()) << "an event reached a subscription made after its emit";
    sub.cancel();
    lateSub.cancel();
}

TEST(EventBus, CancellingInsideTheCallbackStopsLaterEvents) {
    auto& bus = EventBusUtils::instance();
    QObject page;
    int calls = 0;
    // Declared first so that the callback can reach the handle by reference; it is assigned before
    // the loop can deliver an event.
    EventSubscription sub;
    sub = bus.on(&page, [&](const EventbusEntity&) {
        ++calls;
        bus.off(sub);
    });
    // Both events are queued before the callback first runs, so the count stays at 1 only if
    // cancelling also stops a delivery that is already waiting.
    bus.emit(EventbusEntity::of(EventKind::mineRefresh));
    bus.emit(EventbusEntity::of(EventKind::mineRefresh));
    drain();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sub.isActive());
    bus.emit(EventbusEntity::of(EventKind::mineRefresh));
    drain();
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, AGonePageAndAFailingListenerDoNotDisturbTheOthers) {
    auto& bus = EventBusUtils::instance();
    const int before = bus.subscriptionCount();
    QStringList seen;
    auto* gone = new QObject;
    // No handle is kept: the subscription ends with its QObject, and the count at the end confirms
    // that it has left the bus.
    bus.on(gone, [&](const EventbusEntity&) { seen << "gone"; });
    QObject failing, healthy;
    auto f = bus.on(&failing, [&](const EventbusEntity&) { throw std::runtime_error("bad listener"); });
    auto h = bus.on(&healthy, [&](const EventbusEntity& e) { seen << nameOf(e.kind); });
    kavri::testing::LogCapture log;
    bus.emit(EventbusEntity::of(EventKind::dynamicLike, "1", "9"));
    delete gone; // after the emit, before the delivery
    drain();
    EXPECT_EQ(seen, QStringList{"dynamicLike"});
    EXPECT_TRUE(log.contains("Uncaught error: bad listener"));
    f.cancel();
    h.cancel();
    EXPECT_EQ(bus.subscriptionCount(), before);
}

TEST(EventbusEntity, CarriesOnlyWhatTheEmitterSet) {
    const auto e = EventbusEntity::of(EventKind::recharge);
    EXPECT_FALSE(e.value || e.eventId || e.currentEvent || e.extra1 || e.extra2 || e.comboData);
    EXPECT_EQ(e.id(), "");
    EXPECT_TRUE(e.is(EventKind::recharge));
    EXPECT_FALSE(e.is(EventKind::addressRefresh));
    EXPECT_TRUE(e.isAnyOf({EventKind::addressRefresh, EventKind::recharge}));
    EXPECT_FALSE(e.isAnyOf({EventKind::addressRefresh, EventKind::walletSend}));
    // The second argument becomes the value and the third the event id, which id() returns.
    const auto liked = EventbusEntity::of(EventKind::dynamicLike, "1", "9");
    EXPECT_EQ(liked.value, "1");
    EXPECT_EQ(liked.id(), "9");
    EXPECT_EQ(nameOf(EventKind::blackRoomPassed), "blackRoomPassed");
}

} // namespace
