// The chat page's controller against the local service and its push socket: opening a
// conversation, day groups, pushes and their storage rule, sending with the push notice,
// recalls, the foreground resync and the partner's values.
#include "chat_service_fixture.h"

#include "../api_fakes.h"
#include "../binding_fakes.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/chat/message_chat_controller.h"
#include "kavri_app/platform/account_binding_bridge.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "kavri_app/utils/chat/im/chat_sync_service.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"
#include "support/local_service_fixture.h"

using namespace kavri;
using namespace kavri::testing;

namespace {

// Ids are compared as numbers: as text "100" would come before "99", yet the pair gives 99_100.
// Both members of a pair thus reach the same conversation id whichever of them asks.
TEST(ChatConversationId, SmallerIdFirst) {
    EXPECT_EQ(MessageChatController::conversationIdFor("100", "99"), "99_100");
    EXPECT_EQ(MessageChatController::conversationIdFor("100", "100"), "100_100");
    EXPECT_EQ(MessageChatController::conversationIdFor("52", "7"), "7_52");
    // An id that is no number is still accepted and goes first; text order would have given
    // 52_abc.
    EXPECT_EQ(MessageChatController::conversationIdFor("52", "abc"), "abc_52");
    EXPECT_EQ(MessageChatController::tagFor("10002"), "MessageChatController10002");
    // An upload name is the stamp, a dash, the picture's index and the extension. WEBP becomes
    // png, while JPG keeps its capitals. For a path without a dot the last part of the path stands
    // in as the extension, so /p/noext at index 2 gives 1700-2.noext.
    EXPECT_EQ(MessageChatController::uploadNameFor("/p/photo.WEBP", 0, 1700), "1700-0.png");
    EXPECT_EQ(MessageChatController::uploadNameFor("/p/noext", 2, 1700), "1700-2.noext");
    EXPECT_EQ(MessageChatController::uploadNameFor("/p/a.JPG", 1, 1700), "1700-1.JPG");
    EXPECT_EQ(chatPanelTypeText(ChatPanelType::emoji), "ChatPanelType.emoji");
}

// Runs a real controller against the local service, the chat store and the push socket. Tests go
// through open(), which registers the controller and waits until it is at rest; TearDown finds it
// again through `partner`.
class ChatController : public ChatServiceFixture {
protected:
    void SetUp() override {
        ChatServiceFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The picture cache and the socket object are shared by the whole process. Both are put
        // back to their start here, so that a connection or a cached picture from an earlier test
        // cannot decide this one.
        AppImageCacheManager::shutdown();
        WebSocketUtils::instance().resetForTests();
    }
    void TearDown() override {
        // The controller goes first, while the socket, the picture cache and the service it uses
        // are still there. The base TearDown comes last for the same reason.
        di().remove<MessageChatController>(MessageChatController::tagFor(partner));
        // The conversation's image pass stops at its next batch once the controller is gone;
        // the copies it had started end here, not in the next test's service and picture cache.
        const std::weak_ptr<ChatImageCache> images = ChatImageCache::instance();
        // The weak pointer adds nothing to the count, so 1 or less means that no copy in progress
        // still holds the image cache besides its one regular owner.
        EXPECT_TRUE(waitUntil([&] { return images.use_count() <= 1; }, 10000));
        WebSocketUtils::instance().closeSocket();
        WebSocketUtils::instance().resetForTests();
        AppImageCacheManager::shutdown();
        ChatServiceFixture::TearDown();
    }

    // Opens the conversation as the chat page does and waits for its first sync to end. A second
    // opening finds the service's log and the store filled by the first, so only this
    // controller's own state tells when its opening is over.
    MessageChatController* open(const QString& uid = QStringLiteral("10002")) {
        // Set before anything can fail, so that TearDown removes the right controller even when
        // one of the waits below runs out.
        partner = uid;
        // Counted before the controller exists, because its first sync may go out as soon as it is
        // made. Waiting for more than this number keeps a second opening from being satisfied by
        // the requests of the first.
        const qsizetype syncs = service.requestsFor("MSGCHATSYNC").size();
        // The container takes ownership; the pointer returned to the test is good until remove()
        // is called with the same tag.
        auto* c = di().put(std::make_unique<MessageChatController>(uid), MessageChatController::tagFor(uid));
        // EXPECT is used because ASSERT needs a function that returns void. A wait that runs out
        // therefore marks the test failed but still hands the controller back.
        EXPECT_TRUE(waitUntil([&] { return service.requestsFor("MSGCHATSYNC").size() > syncs; }, 10000));
        EXPECT_TRUE(waitUntil(
            [c] {
                // Clear flags alone could also describe a controller that has not begun, so at
                // least one day group is required too. A partner with no messages at all would
                // therefore wait out the full ten seconds and fail.
                return !c->isOpening() && !c->isSyncRunning() && !c->isSyncing() && !c->isLoadingMore() &&
                       !c->dayGroups().isEmpty();
            },
            10000));
        EXPECT_TRUE(waitUntil([] { return WebSocketUtils::instance().isConnected(); }, 10000));
        // A connected socket is not yet one the service can push to: the client must first have
        // sent its BINGCLIENT frame. A push made before that could be lost.
        EXPECT_TRUE(waitUntil([&] { return bound(); }, 10000));
        return c;
    }
    // Asks the service which frames it received instead of asking the client what it sent, so a
    // true answer means that the frame has arrived.
    bool bound() {
        for (const QVariant& f : service.push({{"action", "state"}})["received"].toList())
            if (f.toMap()["Command"].toMap().contains("BINGCLIENT"))
                return true;
        return false;
    }
    // Gives back whole frames, with session and version, in the order the service lists them; the
    // tests compare them entire.
    QVariantList frames(const QString& command) {
        QVariantList out;
        for (const QVariant& f : service.push({{"action", "state"}})["received"].toList())
            if (f.toMap()["Command"].toMap().contains(command))
                out << f;
        return out;
    }
    // Counts over the day groups, since the controller keeps its messages there and not in one
    // flat list. A group without a list counts as 0.
    int shown(MessageChatController* c) {
        int n = 0;
        for (const auto& g : c->dayGroups())
            n += int(g.chatLogs ? g.chatLogs->size() : 0);
        return n;
    }
    // The pointer leads into a day group's message list, so it should be used at once and looked
    // up again after a push, a recall or a load. Null means that the message is not shown, though
    // it may well be in the store.
    const MessageChatEntity* find(MessageChatController* c, const QString& eid) {
        for (const auto& g : c->dayGroups())
            if (g.chatLogs)
                for (const auto& m : *g.chatLogs)
                    if (m.eId == eid)
                        return &m;
        return nullptr;
    }
    // The conversation id is passed apart from sender and receiver, so that a test can build a
    // frame whose id does not fit its two users.
    QVariantMap pushed(const QString& eid, const QString& from, const QString& to,
                       const QString& conversation) {
        QVariantMap m{{"eId", eid},
                      {"ConversationId", conversation},
                      {"mbr_id", from},
                      {"to", to},
                      {"type", "txt"},
                      {"content", "推送"},
                      {"dayTime", "2026-12-15 23:00"},
                      {"AccTime", "2026-12-15 23:02:00"},
                      {"IsUndo", "0"}};
        return {{"Data", QVariantMap{{"eventType", "NEWMSGCHAT"}, {"lists", QVariantList{m}}}}};
    }

    // Names the tag that TearDown removes; open() replaces it with the uid it was given.
    QString partner = QStringLiteral("10002");
};

TEST_F(ChatController, OpeningSyncsTheHistoryAndShowsTheNewestPageByDay) {
    MessageChatController* c = open();
    EXPECT_EQ(c->conversationId(), "10001_10002");
    const int first = shown(c);
    // The opening shows at least one page of 20, so the tests keep the exact count and measure
    // later loads against it.
    EXPECT_GE(first, 20);
    EXPECT_TRUE(c->hasMore());
    EXPECT_EQ(c->page(), 2);
    EXPECT_EQ(c->dayGroups().first().chatLogs->first().eId, "500300");
    // Groups newest first, each newest first, one group per "dayTime".
    QStringList days;
    // Starts at the largest value so that the first message passes, and is not reset between
    // groups. The order is therefore checked across the border of two days as well as inside each.
    qint64 previous = std::numeric_limits<qint64>::max();
    for (const auto& g : c->dayGroups()) {
        // A label seen twice would mean that messages of one "dayTime" were split over two groups.
        EXPECT_FALSE(days.contains(*g.dayTime));
        days << *g.dayTime;
        for (const auto& m : *g.chatLogs) {
            EXPECT_LT(m.eId->toLongLong(), previous);
            previous = m.eId->toLongLong();
            EXPECT_EQ(m.dayTime, g.dayTime);
        }
    }
    await(c->loadData());
    EXPECT_EQ(shown(c), first + 20);
    // The set of ids has to grow with the messages shown. If it fell behind, a message could be
    // shown twice; if it ran ahead, one could be left out.
    EXPECT_EQ(c->messageIds().size(), first + 20);
    EXPECT_EQ(await(store()->getMessageCount("10001_10002")), 300);
    // Loading an older page sends no second read mark; the one request is from the opening.
    EXPECT_EQ(service.requestsFor("DOREADSOCKETCHAT").size(), 1);
    // The partner's bubble skin (240 pixels wide in the demo), over 2.5.
    EXPECT_EQ(c->leftBubbleDistance(), 96.0);
    EXPECT_FALSE(c->rightBubbleDistance());
    EXPECT_TRUE(c->canChat());
    EXPECT_TRUE(c->emojiSettings());

    // Back in the foreground: one more sync, incremental from the cursor.
    c->onAppLifecycleChanged(Qt::ApplicationActive);
    // The opening took two requests, 200 messages and then the remaining 100 of the 300, so the
    // resync is the third. It asks from 500300, the newest id already stored, and not from 0.
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MSGCHATSYNC").size() == 3; }));
    EXPECT_EQ(service.requestsFor("MSGCHATSYNC")
                  .last()
                  .toMap()["envelope"]
                  .toMap()["Command"]
                  .toMap()["MSGCHATSYNC"]
                  .toMap()["afterEId"]
                  .toLongLong(),
              500300);
}

TEST_F(ChatController, PushesAreShownOnceAndStoredOnlyForTheSignedInUsersPairs) {
    MessageChatController* c = open();
    const int before = shown(c);
    service.push({{"action", "send"}, {"frame", pushed("600001", "10002", "10001", "10001_10002")}});
    ASSERT_TRUE(waitUntil([&] { return find(c, "600001"); }));
    EXPECT_EQ(c->dayGroups().first().chatLogs->first().eId, "600001");
    // The same id a second time: it must add neither a bubble nor a row, which the counts below
    // show as before + 1 and 301.
    service.push({{"action", "send"}, {"frame", pushed("600001", "10002", "10001", "10001_10002")}});
    // Another pair of users, and a forged conversation id: never stored.
    service.push({{"action", "send"}, {"frame", pushed("600002", "10002", "10003", "10002_10003")}});
    // The message is addressed to the signed-in user, but the id names 10003 in place of its
    // sender 10002, so the receiver alone is not enough to have it stored.
    service.push({{"action", "send"}, {"frame", pushed("600003", "10002", "10001", "10001_10003")}});
    // Another conversation of the user: stored and not shown; only the open one is marked read.
    service.push({{"action", "send"}, {"frame", pushed("600004", "10004", "10001", "10001_10004")}});
    // This frame was sent last over the same socket, so once it is stored the earlier ones have
    // arrived too. Without such a sign, the checks that something was not stored could pass merely
    // by coming too early.
    ASSERT_TRUE(waitUntil([&] { return await(store()->getMessageCount("10001_10004")) == 1; }));
    EXPECT_EQ(shown(c), before + 1);
    EXPECT_EQ(await(store()->getMessageCount("10001_10002")), 301);
    RawDb raw(dbPath());
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM chat_message WHERE e_id IN (600002, 600003)"), "0");
    // Asks the service anew on each call, so that it can be used inside waitUntil.
    const auto read = [&] {
        QStringList ids;
        for (const QVariant& r : service.requestsFor("DOREADSOCKETCHAT"))
            ids << r.toMap()["envelope"]
                       .toMap()["Command"]
                       .toMap()["DOREADSOCKETCHAT"]
                       .toMap()["conversationId"]
                       .toString();
        return ids;
    };
    // On opening, and for the pushed message of the open conversation only.
    ASSERT_TRUE(waitUntil([&] { return read().count("10001_10002") >= 2; }));
    EXPECT_FALSE(read().contains("10001_10004"));
}

TEST_F(ChatController, ASentTextComesBackOverThePushAndTheNoticeIsExact) {
    MessageChatController* c = open();
    Cites quote;
    quote.eId = QStringLiteral("500300");
    // The quote is state of the controller and not an argument of the send: it is set first, and
    // the next send takes it along.
    c->setCites(quote);
    ASSERT_TRUE(await(c->doSendEmoji(QStringLiteral("定稿啦"))));
    EXPECT_FALSE(c->cites());
    const QVariantMap sent = service.requestsFor("SENDMSG").last().toMap()["envelope"].toMap();
    EXPECT_EQ(sent["Version"], "5");
    // EId in the request is the quoted message, not the new one; the new message gets its id,
    // 500422, from the service.
    EXPECT_EQ(sent["Command"].toMap()["SENDMSG"].toMap()["EId"], "500300");
    ASSERT_TRUE(waitUntil([&] { return !frames("TOMSGCHAT").isEmpty(); }));
    const QVariantMap notice = frames("TOMSGCHAT").first().toMap();
    // Compared as written JSON, so that a number in place of a string also fails, for instance in
    // EId or Version. The maps are sorted by key, so the order on the wire plays no part.
    EXPECT_EQ(QString::fromUtf8(json::write(notice)),
              QString::fromUtf8(json::write(
                  QVariantMap{{"SessionId", "demo-session-0001"},
                              {"Version", qint64(2)},
                              {"Command", QVariantMap{{"TOMSGCHAT", QVariantMap{{"EId", "500422"},
                                                                                {"MemberId", "10002"},
                                                                                {"Content", "定稿啦"},
                                                                                {"type", "txt"},
                                                                                {"lUid", "10001"}}}}}})));
    ASSERT_TRUE(waitUntil([&] { return find(c, "500422"); }));
    EXPECT_EQ(find(c, "500422")->cites->first().eId, "500300");
    ASSERT_TRUE(waitUntil([&] { return await(store()->getMessageCount("10001_10002")) == 301; }));

    // A failed send puts the text and the quote back and posts nothing.
    QString restored;
    QObject::connect(c, &MessageChatController::draftRestored, c, [&](const QString& t) { restored = t; });
    c->setCites(quote);
    service.fault({{"command", "SENDMSG"}, {"status", 500}, {"body", "down"}});
    EXPECT_FALSE(await(c->doSendEmoji(QStringLiteral("这条没发出去"))));
    EXPECT_EQ(restored, "这条没发出去");
    ASSERT_TRUE(c->cites());
    EXPECT_EQ(c->cites()->eId, "500300");
    // Still the one notice of the first send; a notice for the failed one would announce a message
    // the server does not have.
    EXPECT_EQ(frames("TOMSGCHAT").size(), 1);
    // The word "null" is treated as no text at all: the send is refused and the user is asked to
    // enter a message.
    EXPECT_FALSE(await(c->doSendEmoji(QStringLiteral("null"))));
    EXPECT_EQ(feedback.toasts.last().text, "请输入私信内容");
}

// Messages that arrive while no push can (here: written from the member's other device) come
// in by the catch-up sync, every one of them, and scrolling back afterwards brings the page just
// older than the oldest shown although the local pages moved by as many.
TEST_F(ChatController, ACatchUpShowsEverythingMissedAndScrollingBackStillBringsOlderMessages) {
    MessageChatController* c = open();
    const int before = shown(c);
    ASSERT_EQ(c->page(), 2);
    // Refusing comes before dropping. The other way round, the client could reconnect in between
    // and receive the messages by push, and the catch-up would have nothing left to do.
    service.push({{"action", "mode"}, {"mode", "refuse"}});
    service.push({{"action", "drop"}});
    ASSERT_TRUE(waitUntil([] { return !WebSocketUtils::instance().isConnected(); }));
    // Sent straight to the gateway, so the controller learns nothing of them. 25 is more than a
    // page of 20: a catch-up that showed just the newest page would miss five.
    for (int i = 1; i <= 25; ++i) {
        const QVariantMap sent =
            service
                .control("/gateway",
                         {{"SessionId", "demo-session-0001"},
                          {"Version", qint64(2)},
                          {"Command", QVariantMap{{"SENDMSG", QVariantMap{{"MemberId", "10002"},
                                                                          {"type", "txt"},
                                                                          {"Content", "另一台设备"}}}}}})
                .toMap();
        ASSERT_EQ(sent.value("Result").toInt(), 1);
    }
    const qsizetype syncs = service.requestsFor("MSGCHATSYNC").size();
    c->onAppLifecycleChanged(Qt::ApplicationActive);
    ASSERT_TRUE(waitUntil([&] { return service.requestsFor("MSGCHATSYNC").size() > syncs; }));
    ASSERT_TRUE(waitUntil([&] { return !c->isSyncRunning(); }));
    EXPECT_EQ(shown(c), before + 25);
    EXPECT_EQ(c->messageIds().size(), before + 25);
    EXPECT_EQ(c->dayGroups().first().chatLogs->first().content, "另一台设备");

    // Counted from the newest, a second page of 20 would now be rows 21 to 40. Rows 21 to 25 came
    // with the catch-up and the others were on screen before, so it would bring nothing new. The
    // load has to start below the oldest message shown.
    await(c->loadData());
    EXPECT_EQ(shown(c), before + 25 + 20) << "a whole page older than the oldest shown";
    EXPECT_EQ(c->messageIds().size(), shown(c));
    service.push({{"action", "mode"}, {"mode", "accept"}});
}

TEST_F(ChatController, ARecallIsToldOnlyWhenTheServerMadeIt) {
    MessageChatController* c = open();
    // 500299 was written by the partner: the server refuses, nothing is posted or changed.
    EXPECT_FALSE(await(c->undoChat("500299")));
    EXPECT_TRUE(frames("TOMSGUNDO").isEmpty());
    // The shown message changes after the server has agreed, not before, so a refusal leaves
    // nothing to turn back.
    EXPECT_EQ(find(c, "500299")->IsUndo, "0");

    EXPECT_TRUE(await(c->undoChat("500300")));
    ASSERT_TRUE(waitUntil([&] { return !frames("TOMSGUNDO").isEmpty(); }));
    EXPECT_EQ(QString::fromUtf8(json::write(frames("TOMSGUNDO").first())),
              QString::fromUtf8(json::write(
                  QVariantMap{{"SessionId", "demo-session-0001"},
                              {"Version", qint64(2)},
                              {"Command", QVariantMap{{"TOMSGUNDO", QVariantMap{{"lUid", "10001"},
                                                                                {"MemberId", "10002"},
                                                                                {"EId", "500300"}}}}}})));
    EXPECT_EQ(find(c, "500300")->IsUndo, "1");
    // The shown copy is already changed when undoChat ends, but the row is waited for, as the
    // store may be written a little later.
    ASSERT_TRUE(waitUntil([&] {
        return RawDb(dbPath()).value("SELECT is_undo FROM chat_message WHERE e_id = 500300") == "1";
    }));

    // A pushed recall of a message not loaded still reaches the store.
    service.push(
        {{"action", "send"},
         {"frame", QVariantMap{{"Data", QVariantMap{{"eventType", "UNDOMSGCHAT"}, {"EId", "500003"}}}}}});
    ASSERT_TRUE(waitUntil([&] {
        return RawDb(dbPath()).value("SELECT is_undo FROM chat_message WHERE e_id = 500003") == "1";
    }));
}

TEST_F(ChatController, PartnerValuesFromTheRecord) {
    // Set before open(), because the controller reads the partner record while it opens.
    service.fault(
        {{"command", "MEANDPART"},
         {"contentType", "application/json"},
         {"body", R"({"Result":1,"Message":"成功","Data":{"MemberId":"10002","ClientId":"",)"
                  R"("MeIsBindWx":"0","MeIsBindAli":"0","MeHasMarginAmount":"0","ChatDisabledTime":"90",)"
                  R"("IsShowOnline":"1","MeIsPassNewer":"0","SkinBubbleImage":"demo/none.png",)"
                  R"("MeSkinAvatarImage":"demo/avatar.png"}})"}});
    MessageChatController* c = open();
    // The record gives 90 seconds and the controller keeps milliseconds: 90 * 1000 = 90000.
    EXPECT_EQ(c->endTime(), 90000);
    EXPECT_FALSE(c->canChat());
    EXPECT_TRUE(c->showOnline());
    EXPECT_FALSE(c->isOnline());
    EXPECT_EQ(c->passNewer(), "0");
    EXPECT_EQ(c->leftBubbleDistance(), 360.0);
    // The "Me" fields of the record belong to the signed-in user, whose messages stand on the
    // right; the fields without it dress the partner's side.
    EXPECT_EQ(c->rightAvatarFrame(), "demo/avatar.png");
    // Called without a value, it ends the countdown by setting it to 0.
    c->setEndTime();
    EXPECT_EQ(c->endTime(), 0);
    ASSERT_TRUE(await(c->remarkMember(QStringLiteral("画师老师"))));
    // The new remark is in the record already held, without the conversation being opened again.
    EXPECT_EQ(c->meAndPart()->RemarkName, "画师老师");
    ASSERT_TRUE(await(c->doAddChatBlack(QStringLiteral("10002"))));
    EXPECT_EQ(feedback.toasts.last().text, "操作成功");
}

// The next partner record says the member bound neither WeChat nor Alipay: the chat stays
// closed until a binding.
void unboundPartnerRecord(LocalService& service) {
    // Has to be called before open(): the answer waits for the next MEANDPART request, and a
    // controller already open has read its record.
    service.fault({{"command", "MEANDPART"},
                   {"contentType", "application/json"},
                   {"body", R"({"Result":1,"Message":"成功","Data":{"MemberId":"10002","ClientId":"",)"
                            R"("MeIsBindWx":"0","MeIsBindAli":"0","MeHasMarginAmount":"0"}})"}});
}

TEST_F(ChatController, BindingWeChatOrAlipayLetsTheUserSend) {
    MessageChatController* c = open();
    // No bridge is registered yet, so both bindings stop with a toast asking for the app to be
    // installed.
    await(c->bindWx());
    EXPECT_EQ(feedback.toasts.last().text, "请先安装微信");
    EXPECT_FALSE(await(c->bindAli()));
    EXPECT_EQ(feedback.toasts.last().text, "请先安装支付宝");
    // Removed here so that the next open() makes a controller that finds the bridge registered and
    // reads the unbound record.
    di().remove<MessageChatController>(MessageChatController::tagFor(partner));

    FakeBindingBridge bridge;
    bridge.alipayResult.insert(QStringLiteral("result"),
                               QStringLiteral("success=true&auth_code=AC123&user_id=1"));
    // Registered by reference: the bridge stays a local of this test, so its registration must be
    // gone before the test returns.
    di().putRef<AccountBindingBridge>(&bridge);
    unboundPartnerRecord(service);
    c = open();
    ASSERT_FALSE(c->canChat());
    await(c->bindWx());
    EXPECT_EQ(bridge.scopes, QStringList({"snsapi_userinfo"}));
    ASSERT_EQ(bridge.states.size(), 1);
    // The state ties an answer to its request, so it must be long enough not to be guessed, and
    // the second bindWx() below must use a different one.
    EXPECT_GE(bridge.states[0].size(), 32);
    // An answer with another state is not this request's: nothing is sent.
    Q_EMIT bridge.weChatAuthorized(QStringLiteral("forged"), QStringLiteral("other"));
    Q_EMIT bridge.weChatAuthorized(QStringLiteral("wx-code"), bridge.states[0]);
    // bindWx() ends once the request is handed to the bridge. The answer comes later as a signal
    // and is then sent to the server, so the result has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return c->canChat(); }));
    // The same answer again is not taken twice.
    Q_EMIT bridge.weChatAuthorized(QStringLiteral("wx-code"), bridge.states[0]);
    EXPECT_EQ(service.requestsFor("BINDWXOPENID")
                  .last()
                  .toMap()["envelope"]
                  .toMap()["Command"]
                  .toMap()["BINDWXOPENID"]
                  .toMap()["code"],
              "wx-code");
    // One request in all: neither the answer with the other state nor the repeated one reached the
    // server.
    EXPECT_EQ(service.requestsFor("BINDWXOPENID").size(), 1);
    await(c->bindWx());
    ASSERT_EQ(bridge.states.size(), 2);
    EXPECT_NE(bridge.states[0], bridge.states[1]);
    di().remove<MessageChatController>(MessageChatController::tagFor(partner));
    // The first binding opened the chat, so a new controller with a fresh unbound record is needed
    // to show that Alipay alone opens it too.
    unboundPartnerRecord(service);
    c = open();
    ASSERT_FALSE(c->canChat());
    // Unlike WeChat, the whole exchange is over when this call ends, so canChat() can be checked
    // at once.
    EXPECT_TRUE(await(c->bindAli()));
    EXPECT_TRUE(c->canChat());
    EXPECT_EQ(bridge.texts, QStringList({"apiname=com.alipay.account.auth&app_id=demo&target_id=demo"}));
    // The code is cut out of the bridge's result text, success=true&auth_code=AC123&user_id=1:
    // just AC123 is sent, without the parts around it.
    EXPECT_EQ(service.requestsFor("GETALIPAYINFO")
                  .last()
                  .toMap()["envelope"]
                  .toMap()["Command"]
                  .toMap()["GETALIPAYINFO"]
                  .toMap()["auth_code"],
              "AC123");
    EXPECT_EQ(feedback.toasts.last().text, "绑定成功");
    // The controller goes before the bridge it uses, and both before the local bridge object ends
    // with the test.
    di().remove<MessageChatController>(MessageChatController::tagFor(partner));
    di().remove<AccountBindingBridge>();
}

} // namespace
