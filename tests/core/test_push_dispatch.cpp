/*
 * Feeds raw push frames to PushDispatch and checks which bus events come out, in what order and
 * with which texts. The eventType inside Data picks the events, and the tests run the Qt event
 * loop before they read what was heard. Bad frames are dropped and counted, with the log line held
 * to one a period by the Scheduler in the container. The last test opens a connection to the local
 * service instead. Dispatcher, bus and socket outlive a single test, so tests that register a
 * scheduler reset the container at their end.
 */
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/websocket/push_dispatch.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::waitUntil;

namespace {

// Listens from construction on and keeps the events in order of arrival. The callback captures
// this, which holds because the QObject member makes the struct impossible to copy. Create it
// before the dispatch it should hear.
struct Heard {
    QObject context;
    QList<EventbusEntity> events;
    Heard() {
        EventBusUtils::instance().on(&context, [this](const EventbusEntity& e) { events << e; });
    }
    // Writes each event as kind/value/id. A missing value prints like an empty one, so
    // "messageListRefresh//" has neither a value nor an id.
    QStringList words() const {
        QStringList out;
        for (const auto& e : events)
            out << nameOf(e.kind) + "/" + e.value.value_or("") + "/" + e.id();
        return out;
    }
};

// The frames contain Chinese text, so the bytes have to be read as UTF-8.
QString frame(const char* text) {
    return QString::fromUtf8(text);
}

TEST(PushDispatch, FramesBecomeEventsInOrder) {
    struct Case {
        const char* frame;
        QStringList events;
    };
    // The whole frame travels as the value of chatNewMessage. With an empty list messageTopRefresh
    // takes the place of messageListRefresh; with two messages only the first one feeds the
    // conversation row, and its numeric 10001 becomes text. Heartbeats, unknown types and frames
    // without a type give no event and are no error.
    const Case cases[] = {
        {R"({"Data":{"eventType":"NEWMSGCHAT","lists":[]}})",
         {R"(chatNewMessage/{"Data":{"eventType":"NEWMSGCHAT","lists":[]}}/)", "messageTopRefresh/1/",
          "messageBottomRefresh/1/"}},
        {R"({"Data":{"eventType":"NEWMSGCHAT","lists":[{"content":"你好","to":10001},{"content":"x","to":"2"}]}})",
         {R"(chatNewMessage/{"Data":{"eventType":"NEWMSGCHAT","lists":[{"content":"你好","to":10001},{"content":"x","to":"2"}]}}/)",
          "messageListRefresh/你好/10001", "messageBottomRefresh/1/"}},
        // A picture without text shows as "[图片]" in the conversation list at once.
        {R"({"Data":{"eventType":"NEWMSGCHAT","lists":[{"type":"image","content":"","imgUrl":"a.jpg","to":"7"}]}})",
         {R"(chatNewMessage/{"Data":{"eventType":"NEWMSGCHAT","lists":[{"type":"image","content":"","imgUrl":"a.jpg","to":"7"}]}}/)",
          "messageListRefresh/[图片]/7", "messageBottomRefresh/1/"}},
        // A recall also has the conversation list read again, so its preview shows the recall.
        {R"({"Data":{"eventType":"UNDOMSGCHAT","EId":"9876"}})", {"chatUndo/9876/", "messageListRefresh//"}},
        {R"({"Data":{"eventType":"NEWMINE"}})", {"mineBottomRefresh/1/"}},
        {R"({"Data":{"eventType":"HEARTBEAT"}})", {}},
        {R"({"Data":{"eventType":"SOMETHINGNEW"}})", {}},
        {R"({"Data":{}})", {}},
        {R"({})", {}},
    };
    for (const Case& c : cases) {
        // A new listener for each case keeps events of one frame out of the next. The event loop
        // has to run while it is still alive.
        Heard heard;
        PushDispatch::dispatch(frame(c.frame));
        QCoreApplication::processEvents();
        EXPECT_EQ(heard.words(), c.events) << c.frame;
    }
}

TEST(PushDispatch, AConversationRowTakesThePushedMessagesTime) {
    Heard heard;
    PushDispatch::dispatch(frame(
        R"({"Data":{"eventType":"NEWMSGCHAT","lists":[{"content":"晚上好","to":"7","AccTime":"2026-12-15 23:02:00"}]}})"));
    PushDispatch::dispatch(
        frame(R"({"Data":{"eventType":"NEWMSGCHAT","lists":[{"content":"无时间","to":"7"}]}})"));
    QCoreApplication::processEvents();
    QStringList times;
    for (const EventbusEntity& e : heard.events)
        if (e.is(EventKind::messageListRefresh))
            times << e.extra1.value_or("-");
    // "2026-12-15 23:02:00" is shortened to "12-15 23:02" in extra1. The second message has no
    // AccTime, so extra1 stays unset and the test prints "-".
    EXPECT_EQ(times, (QStringList{"12-15 23:02", "-"}));
}

TEST(PushDispatch, RewardComboCarriesItsDataAndBadFramesAreLoggedNotDispatched) {
    Heard heard;
    PushDispatch::dispatch(
        frame(R"({"Data":{"eventType":"REWARDCOMBO","comboData":{"count":3,"ratio":1.0}}})"));
    QCoreApplication::processEvents();
    ASSERT_EQ(heard.events.size(), 1);
    EXPECT_EQ(heard.words().first(), "ocRankReward/1/");
    // The combo data goes through as parsed: 3 stays an integer and 1.0 stays a real.
    EXPECT_EQ(json::write(*heard.events.first().comboData), QByteArray(R"({"count":3,"ratio":1.0})"));

    ManualScheduler timers;
    di().putRef<Scheduler>(&timers);
    kavri::testing::LogCapture log;
    // Drops the combo event from above, so that the empty list checked at the end speaks for the
    // bad frames alone.
    heard.events.clear();
    // Pairs each frame with the reason expected in the log. The checks go down level by level: the
    // JSON itself, then Data, then the field its event type needs.
    const std::pair<const char*, const char*> bad[] = {
        {"not json", "推送消息不是 JSON 对象"},
        {"[1,2]", "推送消息不是 JSON 对象"},
        {R"({"Message":"no data"})", "推送消息缺少 Data"},
        {R"({"Data":{"eventType":"UNDOMSGCHAT","EId":5}})", "撤回消息的 EId 不是文本"},
        {R"({"Data":{"eventType":"NEWMSGCHAT","lists":"x"}})", "新消息的 lists 不是数组"},
        {R"({"Data":{"eventType":"NEWMSGCHAT","lists":[1]}})", "新消息不是对象"},
        {R"({"Data":{"eventType":"REWARDCOMBO","comboData":[]}})", "打赏连击的 comboData 不是对象"},
    };
    for (const auto& [text, reason] : bad) {
        timers.advance(PushDispatch::kRejectionLogPeriodMs); // each alone in its own second
        PushDispatch::dispatch(frame(text));
        EXPECT_TRUE(log.contains(QStringLiteral("推送消息已丢弃 1 条: ") + reason)) << text;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.events.isEmpty());
    EXPECT_EQ(log.count("Uncaught error: "), 0) << "a rejected frame is no error";
    // The container still points at the local timers, so it is cleared before they go out of
    // scope.
    di().reset();
}

// A flood of bad frames costs a check each and one log line a second, not a stack trace each.
TEST(PushDispatch, AFloodOfBadFramesIsSkippedCheaplyWithOneLogLineASecond) {
    ManualScheduler timers;
    di().putRef<Scheduler>(&timers);
    // Moves past the period of any rejection logged by an earlier test, so the first bad frame
    // here is logged at once.
    timers.advance(PushDispatch::kRejectionLogPeriodMs);
    Heard heard;
    kavri::testing::LogCapture log;
    QElapsedTimer elapsed;
    elapsed.start();
    // Even numbers send the lists frame and odd ones "not json". Frame 0 is logged at once as 1
    // dropped; frames 1 to 9999 are only counted and appear as 9999 in one line when the period
    // ends, under the reason of a "not json" frame.
    for (int i = 0; i < 10000; ++i)
        PushDispatch::dispatch(i % 2 ? frame("not json")
                                     : frame(R"({"Data":{"eventType":"NEWMSGCHAT","lists":7}})"));
    // A generous bound of 2 seconds for 10000 frames, or 0.2 ms each.
    EXPECT_LT(elapsed.elapsed(), 2000);
    EXPECT_EQ(log.lines().filter("推送消息已丢弃").size(), 1) << "only the first, until the second ends";
    timers.advance(PushDispatch::kRejectionLogPeriodMs);
    EXPECT_TRUE(log.contains("推送消息已丢弃 9999 条: 推送消息不是 JSON 对象"));
    timers.advance(PushDispatch::kRejectionLogPeriodMs * 5);
    EXPECT_EQ(log.lines().filter("推送消息已丢弃").size(), 2) << "a quiet second logs nothing";
    EXPECT_EQ(log.count("Uncaught error: "), 0);

    // A good frame among them still goes through at once.
    PushDispatch::dispatch(frame(R"({"Data":{"eventType":"NEWMINE"}})"));
    QCoreApplication::processEvents();
    EXPECT_EQ(heard.words(), QStringList{"mineBottomRefresh/1/"});
    di().reset();
}

TEST(PushDispatch, InitWhileSignedOutBindsWithNulls) {
    ManualScheduler timers;
    di().putRef<Scheduler>(&timers);
    // The socket is a singleton, so state from earlier tests is cleared before the URL is set; the
    // URL in turn has to be in place before initSocketServices connects.
    WebSocketUtils::instance().resetForTests();
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    WebSocketUtils::instance().setUrl(QUrl(service.pushUrl()));
    PushDispatch::initSocketServices(); // the local service greets every connection with INIT
    QVariantList received;
    // The bind message is sent in reply to INIT, so the service is asked again and again until it
    // has received something.
    ASSERT_TRUE(waitUntil([&] {
        received = service.push({}).value("received").toList();
        return !received.isEmpty();
    }));
    const QVariantMap bind = received.first().toMap();
    const QVariantMap params = bind.value("Command").toMap().value("BINGCLIENT").toMap();
    EXPECT_TRUE(json::isNull(bind.value("SessionId")));
    // contains() tells a key sent as null from a key left out, which value() alone would not show
    // clearly.
    EXPECT_TRUE(params.contains("lUid") && json::isNull(params.value("lUid")));
    EXPECT_EQ(params.value("platform").toString(), "ft_app");

    // Sign-out closes the connection for good: no reconnection, sends are dropped.
    kavri::testing::await(ZorvConfig::deleteAuthentication());
    EXPECT_TRUE(WebSocketUtils::instance().isManualClose());
    EXPECT_EQ(WebSocketUtils::instance().socketStatus(), SocketStatus::socketStatusClosed);
    // Lets the longest reconnect delay pass, so a reconnection still scheduled would have fired by
    // now.
    timers.advance(WebSocketUtils::maxReconnectDelay);
    EXPECT_FALSE(WebSocketUtils::instance().isConnected());
    WebSocketUtils::instance().resetForTests();
    di().reset();
}

} // namespace
