#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/json/json.h"
#include "kavri_app/utils/websocket/push_dispatch.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

struct Heard {
    QObject context;
    QList<EventbusEntity> events;
    Heard() {
        EventBusUtils::instance().on(&context, [this](const EventbusEntity& e) { events << e; });
    }
    QStringList words() const {
        QStringList out;
        for (const auto& e : events)
            out << e.type.value_or("") + "/" + e.action.value_or("") + "/" + e.value.value_or("") + "/" +
                       e.id();
        return out;
    }
};

QString frame(const char* text) {
    return QString::fromUtf8(text);
}

TEST(PushDispatch, FramesBecomeEventsInOrder) {
    struct Case {
        const char* frame;
        QStringList events;
    };
    const Case cases[] = {
        {R"({"Data":{"eventType":"NEWMSGCHAT","lists":[]}})",
         {R"(chat/newChatMessage/{"Data":{"eventType":"NEWMSGCHAT","lists":[]}}/)", "messageTop/doRefresh/1/",
          "messageBottom/doRefresh/1/"}},
        {R"({"Data":{"eventType":"NEWMSGCHAT","lists":[{"content":"你好","to":10001},{"content":"x","to":"2"}]}})",
         {R"(chat/newChatMessage/{"Data":{"eventType":"NEWMSGCHAT","lists":[{"content":"你好","to":10001},{"content":"x","to":"2"}]}}/)",
          "messageList/doRefresh/你好/10001", "messageBottom/doRefresh/1/"}},
        {R"({"Data":{"eventType":"UNDOMSGCHAT","EId":"9876"}})", {"chat/undo/9876/"}},
        {R"({"Data":{"eventType":"NEWMINE"}})", {"mineBottom/doRefresh/1/"}},
        {R"({"Data":{"eventType":"HEARTBEAT"}})", {}},
        {R"({"Data":{"eventType":"SOMETHINGNEW"}})", {}},
        {R"({"Data":{}})", {}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        Heard heard;
        PushDispatch::dispatch(frame(c.frame));
        QCoreApplication::processEvents();
        EXPECT_EQ(heard.words(), c.events) << c.frame;
    }
}

TEST(PushDispatch, RewardComboCarriesItsDataAndBadFramesAreLoggedNotDispatched) {
    Heard heard;
    PushDispatch::dispatch(
        frame(R"({"Data":{"eventType":"REWARDCOMBO","comboData":{"count":3,"ratio":1.0}}})"));
    QCoreApplication::processEvents();
    ASSERT_EQ(heard.events.size(), 1);
    EXPECT_EQ(heard.words().first(), "ocRank/doReward/1/");
    EXPECT_EQ(json::write(*heard.events.first().comboData), QByteArray(R"({"count":3,"ratio":1.0})"));

    kavri::testing::LogCapture log;
    heard.events.clear();
    for (const char* bad :
         {"not json", "[1,2]", R"({"Message":"no data"})", R"({"Data":{"eventType":"UNDOMSGCHAT","EId":5}})",
          R"({"Data":{"eventType":"NEWMSGCHAT","lists":"x"}})"})
        PushDispatch::dispatch(frame(bad));
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.events.isEmpty());
    EXPECT_EQ(log.count("Uncaught error: "), 5);
}

TEST(PushDispatch, InitWhileSignedOutBindsWithNulls) {
    ManualScheduler timers;
    di().putRef<Scheduler>(&timers);
    WebSocketUtils::instance().resetForTests();
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    WebSocketUtils::instance().setUrl(QUrl(service.pushUrl()));
    PushDispatch::initSocketServices(); // the local service greets every connection with INIT
    QVariantList received;
    ASSERT_TRUE(waitUntil([&] {
        received = service.push({}).value("received").toList();
        return !received.isEmpty();
    }));
    const QVariantMap bind = received.first().toMap();
    const QVariantMap params = bind.value("Command").toMap().value("BINGCLIENT").toMap();
    EXPECT_TRUE(json::isNull(bind.value("SessionId")));
    EXPECT_TRUE(params.contains("lUid") && json::isNull(params.value("lUid")));
    EXPECT_EQ(params.value("platform").toString(), "ft_app");

    // Sign-out closes the connection for good: no reconnection, sends are dropped.
    kavri::testing::await(ZorvConfig::deleteAuthentication());
    EXPECT_TRUE(WebSocketUtils::instance().isManualClose());
    EXPECT_EQ(WebSocketUtils::instance().socketStatus(), SocketStatus::socketStatusClosed);
    timers.advance(WebSocketUtils::maxReconnectDelay);
    EXPECT_FALSE(WebSocketUtils::instance().isConnected());
    WebSocketUtils::instance().resetForTests();
    di().reset();
}

} // namespace
