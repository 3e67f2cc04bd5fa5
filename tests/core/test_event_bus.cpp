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
    bus.emit(EventbusEntity::of("chat", "undo", {}, "lost")); // nobody listens yet: never delivered
    auto sub = bus.on(&page, [&](const EventbusEntity& e) { seen << e.type.value_or("?") + ":" + e.id(); });
    drain();
    EXPECT_TRUE(seen.isEmpty());

    bus.emit(EventbusEntity::of("chat", "undo", {}, "1"));
    bus.emit(EventbusEntity::of("order", "doRefresh", {}, "2"));
    EXPECT_TRUE(seen.isEmpty()) << "a listener ran inside emit()";
    QObject late;
    QStringList lateSeen;
    auto lateSub = bus.on(&late, [&](const EventbusEntity& e) { lateSeen << e.id(); });
    drain();
    EXPECT_EQ(seen, (QStringList{"chat:1", "order:2"}));
    EXPECT_TRUE(lateSeen.isEmpty()) << "an event reached a subscription made after its emit";
    sub.cancel();
    lateSub.cancel();
}

TEST(EventBus, CancellingInsideTheCallbackStopsLaterEvents) {
    auto& bus = EventBusUtils::instance();
    QObject page;
    int calls = 0;
    EventSubscription sub;
    sub = bus.on(&page, [&](const EventbusEntity&) {
        ++calls;
        bus.off(sub);
    });
    bus.emit(EventbusEntity::of("mine", "doRefresh"));
    bus.emit(EventbusEntity::of("mine", "doRefresh"));
    drain();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(sub.isActive());
    bus.emit(EventbusEntity::of("mine", "doRefresh"));
    drain();
    EXPECT_EQ(calls, 1);
}

TEST(EventBus, AGonePageAndAFailingListenerDoNotDisturbTheOthers) {
    auto& bus = EventBusUtils::instance();
    const int before = bus.subscriptionCount();
    QStringList seen;
    auto* gone = new QObject;
    bus.on(gone, [&](const EventbusEntity&) { seen << "gone"; });
    QObject failing, healthy;
    auto f = bus.on(&failing, [&](const EventbusEntity&) { throw std::runtime_error("bad listener"); });
    auto h = bus.on(&healthy, [&](const EventbusEntity& e) { seen << e.action.value_or(""); });
    kavri::testing::LogCapture log;
    bus.emit(EventbusEntity::of("dynamic", "doLike", "1", "9"));
    delete gone; // after the emit, before the delivery
    drain();
    EXPECT_EQ(seen, QStringList{"doLike"});
    EXPECT_TRUE(log.contains("Uncaught error: bad listener"));
    f.cancel();
    h.cancel();
    EXPECT_EQ(bus.subscriptionCount(), before);
}

TEST(EventbusEntity, CarriesOnlyWhatTheEmitterSet) {
    const auto e = EventbusEntity::of("recharge");
    EXPECT_EQ(e.type, QString("recharge"));
    EXPECT_FALSE(e.action || e.value || e.eventId || e.currentEvent || e.comboData);
    EXPECT_EQ(e.id(), "");
    EXPECT_TRUE(e.is(u"recharge"));
    EXPECT_FALSE(e.is(u"recharge", u"doRefresh"));
    EXPECT_TRUE(EventbusEntity::of("chat", "undo").is(u"chat", u"undo"));
}

} // namespace
