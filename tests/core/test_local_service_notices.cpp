// What one account does to another's things reaches the other as it happens: 星野工作室 (20017)
// and the demo account (10001) act on each other's posts, comments, goods, campaign and plan, and
// after each act the receiver's own list holds the notice once, at its head, its badge counts it,
// its program heard one push, and the notice names the receiver's own side of what it is about.
#include "core/service_session.h"

#include <QDateTime>
#include <QWebSocket>
#include <functional>

using namespace kavri;
using namespace kavri::testing;

namespace {

// A program's push connection, bound to its member as the app binds it; counts the frames that
// tell the program a notice came.
class PushListener {
public:
    // Construction blocks until the service reports the uid as bound, so a listener that exists
    // without a failure is ready to hear pushes. The handler captures this without a receiver
    // object. That holds because the connection ends with _socket, which is a member, so the
    // listener must stay where it was built.
    PushListener(LocalService& service, const QString& uid) {
        QObject::connect(&_socket, &QWebSocket::textMessageReceived, [this, uid](const QString& text) {
            // Text that does not parse falls back to an empty QVariant and then to an empty map.
            // It has no eventType, so it is passed over like any other event not named below.
            const QVariantMap data =
                json::parse(text.toUtf8()).value_or(QVariant()).toMap().value("Data").toMap();
            // The service speaks first: INIT is answered with BINGCLIENT, which carries the uid.
            // INIT itself is not counted, so binding leaves heard() at 0.
            if (data.value("eventType") == "INIT")
                _socket.sendTextMessage(QString::fromUtf8(json::write(QVariantMap{
                    {"SessionId", QVariant()},
                    {"Command",
                     QVariantMap{{"BINGCLIENT", QVariantMap{{"lUid", uid}, {"platform", "ft_app"}}}}}})));
            else if (data.value("eventType") == "NEWMSGCHAT")
                ++_heard;
        });
        // open() returns before the connection is made, so the wait is what keeps an act from
        // running before this uid is bound. A failed wait is recorded with the uid and does not
        // stop the test.
        _socket.open(QUrl(service.pushUrl()));
        EXPECT_TRUE(waitUntil([&] { return service.pushBound(uid); })) << uid.toStdString();
    }
    int heard() const { return _heard; }

private:
    QWebSocket _socket;
    int _heard = 0;
};

// Both accounts share one service: kDemoSession acts as the buyer, backer and applicant, while
// maker sells the goods and publishes the campaign and the plan. The helpers act through the
// service's own commands and hand back ids for the tests to compare with notices.
class ServiceNotices : public ServiceSession {
protected:
    // The base SetUp comes first because signIn needs the running service. An empty session is a
    // fatal failure here, and GoogleTest then skips the test body instead of sending commands with
    // no session.
    void SetUp() override {
        ServiceSession::SetUp();
        maker = signIn("13800000017");
        ASSERT_FALSE(maker.isEmpty());
    }
    // Takes the first address in the member's list. With no address, value(0) gives an empty
    // variant and the result is an empty string, not a crash.
    QString address(const QString& session) {
        return data(session, "SHIPPINGADDRESS").toList().value(0).toMap().value("AId").toString();
    }
    // Finds a post by its exact text in the feed the demo account sees. The first match wins, so
    // each test must give its posts distinct texts.
    QString newestPost(const QString& content) {
        for (const QVariant& v : everyRow(kDemoSession, "GETCOMMUNITYSA"))
            if (v.toMap().value("BriefDescription_cn") == content)
                return v.toMap().value("ProId").toString();
        // ADD_FAILURE marks the test failed without returning, which suits a function with a
        // return value, where the ASSERT macros cannot be used. The empty id then goes on to the
        // caller.
        ADD_FAILURE() << "the post is not in the feed";
        return {};
    }
    // A work the member publishes to its public works, by its id.
    QString work(const QString& session, const QString& title) {
        // The answer to the save is not used; the id comes from the feed below. A work is matched
        // there by Name_cn, whereas a post is matched by BriefDescription_cn.
        data(session, "SAVEPRODUCTS",
             {{"thumbImage", QVariantList{"pic/20501_0_s.jpg"}},
              {"PicPath", QVariantList{"pic/20501_0.jpg"}},
              {"Title", title},
              {"Description", "新作"},
              {"viewType", "1"},
              {"openDown", "1"},
              {"Tags", QVariantList{}},
              {"ocids", ""},
              {"gid", ""},
              {"pubtime", ""}});
        for (const QVariant& v : everyRow(kDemoSession, "GETCOMMUNITYSA"))
            if (v.toMap().value("Name_cn") == title)
                return v.toMap().value("ProId").toString();
        ADD_FAILURE() << "the work is not in the feed";
        return {};
    }
    // talks holds topic names as plain strings, while aites holds maps with the id and firstName
    // of each member called. Title stays empty, so the content is the only text by which
    // newestPost can find the post.
    QString post(const QString& session, const QString& content, const QVariantList& talks = {},
                 const QVariantList& aites = {}) {
        data(session, "SAVEDYNAMIC",
             {{"isVideo", "0"},
              {"content", content},
              {"image", QVariantList{}},
              {"oImage", QVariantList{}},
              {"viewType", "1"},
              {"Title", ""},
              {"gid", ""},
              {"ocids", ""},
              {"pollTitles", QVariantList{}},
              {"pollType", "0"},
              {"endDayTime", "0"},
              {"isRaffle", "0"},
              {"talks", talks},
              {"aites", aites},
              {"openDown", "1"},
              {"pubtime", ""}});
        return newestPost(content);
    }
    // An empty rid makes a comment on the post itself, and the id of an existing comment makes a
    // reply to it. The result is the new comment's own id, or an empty string if the answer has
    // none.
    QString comment(const QString& session, const QString& proId, const QString& content,
                    const QString& rid = {}, const QVariantList& aites = {}) {
        return data(session, "ADDCONTACTS",
                    {{"proid", proId},
                     {"rid", rid},
                     {"content", content},
                     {"aites", aites},
                     {"GroupId", ""},
                     {"image", ""}})
            .toMap()
            .value("rid")
            .toString();
    }
    // Places an order as the demo account and pays for it under the returned BookNumber. Each call
    // makes a separate order, so a test can take one through shipping and another through a
    // refund.
    QString paidOrder() {
        const QString book = data(kDemoSession, "CREATECHOWKORDER",
                                  {{"gid", "5202"},
                                   {"skuId", ""},
                                   {"quantity", "1"},
                                   {"addrId", address(kDemoSession)},
                                   {"payment", "kvpay"},
                                   {"remark", ""}})
                                 .toMap()
                                 .value("BookNumber")
                                 .toString();
        data(kDemoSession, "DOPAY", {{"BookNumber", book}});
        return book;
    }
    QString publishCampaign() {
        // Both dates count from now, so the campaign is still open whenever the test runs, and the
        // goods ship after it ends. Run on 1 May, it ends on 31 May and ships on 10 June.
        const QString end = QDateTime::currentDateTime().addDays(30).toString("yyyy-MM-dd HH:mm:ss");
        const QString ship = QDateTime::currentDateTime().addDays(40).toString("yyyy-MM-dd");
        data(maker, "SAVECROWDS",
             {{"title", "雾港夜行画集"},
              {"cate", "1"},
              {"amount", "5000"},
              {"endtime", end},
              {"covers", QVariantList{"demo/cover.jpg"}},
              {"thumbs", QVariantList{"demo/cover.jpg"}},
              {"tiers", QVariantList{QVariantMap{{"tierTitle", "画集一本"},
                                                 {"tierDescription", "包邮"},
                                                 {"tierPrice", "88.00"},
                                                 {"tierShipTime", ship},
                                                 {"tierStockNum", "100"},
                                                 {"tierShipType", "0"},
                                                 {"tierThumbs", QVariantList{"demo/cover.jpg"}}}}}});
        // The search is made from the demo account, so finding the campaign also shows that its
        // later backer can see it.
        for (const QVariant& v : everyRow(kDemoSession, "SEARCHCROWDS", {{"state", "all"}}))
            if (v.toMap().value("Title") == "雾港夜行画集")
                return v.toMap().value("id").toString();
        ADD_FAILURE() << "the campaign is not found";
        return {};
    }
    QString publishPlan() {
        data(maker, "SAVEPLAN",
             {{"id", ""},
              {"GroupId", "Normal"},
              {"Title", "雾港头像约稿"},
              {"Description", "需要一张头像。"},
              {"Cate", "头像"},
              {"AmountMin", "100"},
              {"AmountMax", "300"},
              {"Usage", "Personal"},
              {"IsOpen", "1"},
              {"PreEndTime", "2027-3-1"},
              {"Images", QVariantList{QVariantMap{{"Proid", ""}, {"Path", "upload/ref.png"}}}},
              {"Nodes", QVariantList{QVariantMap{{"Name", "草稿"}, {"Pre", "30"}},
                                     QVariantMap{{"Name", "成稿"}, {"Pre", "100"}}}},
              {"ocids", ""}});
        // The plan is looked up in its publisher's own list among those in state APPLING, the
        // state in which the first test then applies to it.
        for (const QVariant& v : everyRow(maker, "MINEPLANS", {{"state", "APPLING"}}))
            if (v.toMap().value("Title") == "雾港头像约稿")
                return v.toMap().value("id").toString();
        ADD_FAILURE() << "the plan is not its publisher's";
        return {};
    }
    // Reads what the order allows first and sends the same maximum amount and count back, so the
    // request stays within the service's limits without fixed prices in the test.
    void askRefund(const QString& book) {
        const QVariantMap info = data(kDemoSession, "REFUNDINFO", {{"oid", book}}).toMap();
        data(kDemoSession, "REFUNDBUYER",
             {{"oid", book},
              {"type", "refund"},
              {"reason", "双方协商一致"},
              {"amount", info.value("RefundPriceMax")},
              {"count", info.value("RefundCountMax")},
              {"content", ""},
              {"image", QVariantList{}},
              {"isOverTime", "0"},
              {"eid", ""}});
    }

    // The session of account 20017, filled by SetUp; commands take it as their first argument in
    // the place of kDemoSession.
    QString maker;
};

struct Told {
    const char* command; // the receiver's list
    const char* counter; // its badge in MSGFLAG
    QVariantMap row;     // what the newest row of the list says (a part of it)
};

// The acts form one story and must run in table order. The comment act fills demoComment for the
// reply and the like after it, the paid order fills book for the shipping and the receipt, and the
// application must exist before the choice. A new act belongs after whatever it depends on.
TEST_F(ServiceNotices, EveryActReachesTheOtherAccountOnceAndOpensItsOwnSide) {
    PushListener makerPush(service, "20017"), demoPush(service, "10001");
    // What the acts work on.
    const QString makersPost = post(maker, "雾港的清晨");
    const QString makersWork = work(maker, "雾港夜行");
    // The last row of the feed is used as a post that stood before the two published just above.
    // last() needs a non-empty list, which those two posts provide.
    const QString seededPost =
        everyRow(kDemoSession, "GETCOMMUNITYSA").last().toMap().value("ProId").toString();
    // Empty until the acts fill them. The lambdas capture by reference, so a later act reads the
    // value an earlier one stored.
    QString demoComment, book;
    // A second order kept for the refund act, because book has already been received by the time
    // that act runs. Its payment also tells the maker, but the loop reads the list before each
    // act, so that notice does not disturb the counts.
    const QString refunded = paidOrder();
    const QString campaign = publishCampaign();
    const QString plan = publishPlan();

    // perform both carries out the act and returns the expected fields, since many of them, such
    // as a new comment's id, are known only afterwards. The lambdas refer to locals of this test
    // and must not outlive it.
    const struct {
        const char* act;
        bool toMaker;                         // else to the demo account
        std::function<QVariantMap()> perform; // what the newest row must say
        const char* command;
        const char* counter;
    } acts[] = {
        {"a like of a post", true,
         [&] {
             // PRODUCTSUP works as a switch: this first call gives the like, and the same call
             // after the loop takes it back.
             data(kDemoSession, "PRODUCTSUP", {{"proid", makersPost}});
             return QVariantMap{{"GroupId", "object"},
                                {"ProId", makersPost},
                                {"mbr_Uid", "10001"},
                                {"upType", "赞了你的作品"},
                                {"Name_cn", "雾港的清晨"}};
         },
         "UPMINELIST", "newUpNum"},
        {"a like of a work", true,
         [&] {
             data(kDemoSession, "PRODUCTSUP", {{"proid", makersWork}});
             // "photo" opens the work's own page, as the seeded likes of works do.
             return QVariantMap{{"GroupId", "photo"},
                                {"ProId", makersWork},
                                {"mbr_Uid", "10001"},
                                {"upType", "赞了你的作品"},
                                {"Name_cn", "雾港夜行"}};
         },
         "UPMINELIST", "newUpNum"},
        {"a comment on a post", true,
         [&] {
             demoComment = comment(kDemoSession, makersPost, "光影好舒服");
             return QVariantMap{{"GroupId", "object"},
                                {"ProId", makersPost},
                                {"RId", demoComment},
                                {"mbr_Uid", "10001"},
                                {"Name_cn", "光影好舒服"}};
         },
         "REVIEWMINELIST", "newReviewNum"},
        {"a reply to a comment", false,
         [&] {
             // The receiver is the author of the comment, not the owner of the post. RId is the
             // reply's own id, and RootRId is the comment it answers.
             const QString reply = comment(maker, makersPost, "谢谢喜欢", demoComment);
             return QVariantMap{{"GroupId", "object"},
                                {"RId", reply},
                                {"RootRId", demoComment},
                                {"mbr_Uid", "20017"},
                                {"upType", "回复了你的评论"}};
         },
         "REVIEWMINELIST", "newReviewNum"},
        {"a like of a comment", false,
         [&] {
             // For a liked comment ProId holds the comment's id, not the post's, and GroupId
             // "review" tells the two apart.
             data(maker, "REVIEWUP", {{"rid", demoComment}});
             return QVariantMap{{"GroupId", "review"},
                                {"ProId", demoComment},
                                {"mbr_Uid", "20017"},
                                {"upType", "赞了你的评论"}};
         },
         "UPMINELIST", "newUpNum"},
        {"an @ in a comment", true,
         [&] {
             // The comment goes on the seeded post and not on makersPost, where a comment already
             // brings the maker a notice of its own in another list. That keeps the one-push check
             // about the @ alone.
             const QString rid = comment(kDemoSession, seededPost, "@星野工作室 来看", {},
                                         {QVariantMap{{"id", "20017"}, {"firstName", "星野工作室"}}});
             return QVariantMap{{"ProId", seededPost}, {"RId", rid}, {"upType", "在评论中@了你"}};
         },
         "ATMINELIST", "newAtNum"},
        {"an @ in a post", false,
         [&] {
             const QString id =
                 post(maker, "@墨舟演示 新图", {}, {QVariantMap{{"id", "10001"}, {"firstName", "墨舟演示"}}});
             return QVariantMap{{"GroupId", "object"}, {"ProId", id}, {"upType", "在动态中@了你"}};
         },
         "ATMINELIST", "newAtNum"},
        {"a follow", true,
         [&] {
             // Rows of this list describe the follower, so the member is under mbr_id here and not
             // under mbr_Uid as in the likes and comments.
             data(kDemoSession, "FOLLOWME", {{"MemberId", "20017"}});
             return QVariantMap{{"mbr_id", "10001"}, {"mbr_FirstName", "墨舟演示"}};
         },
         "MINEFENLISTS", "newFensNum"},
        {"a paid order", true,
         [&] {
             book = paidOrder();
             return QVariantMap{{"GroupId", "order"}, {"ProId", book}, {"upType", "4"}};
         },
         "SYSNOTICE", "newNoticeNum"},
        {"the goods shipped", false,
         [&] {
             data(maker, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF1001"}});
             return QVariantMap{{"GroupId", "order"}, {"ProId", book}, {"upType", "5"}};
         },
         "SYSNOTICE", "newNoticeNum"},
        {"a receipt", true,
         [&] {
             // The payment notice for this order has the same GroupId, ProId and upType, so
             // Name_cn is what proves that the newest row is the receipt.
             data(kDemoSession, "ACCEPTBUYER", {{"oid", book}});
             return QVariantMap{
                 {"GroupId", "order"}, {"ProId", book}, {"upType", "4"}, {"Name_cn", "订单已完成"}};
         },
         "SYSNOTICE", "newNoticeNum"},
        {"a refund asked", true,
         [&] {
             // As with the receipt, the title is needed: the earlier payment of this order gave
             // the maker a notice with the same three other fields.
             askRefund(refunded);
             return QVariantMap{
                 {"GroupId", "order"}, {"ProId", refunded}, {"upType", "4"}, {"Name_cn", "买家申请退款"}};
         },
         "SYSNOTICE", "newNoticeNum"},
        {"a backing", true,
         [&] {
             // A backing is ordered by tier, so the id of the campaign's only tier is read first.
             // The notice must name the campaign, not the tier or the order number.
             const QString tier = data(kDemoSession, "DETAILCROWDS", {{"cid", campaign}})
                                      .toMap()
                                      .value("tiers")
                                      .toList()
                                      .value(0)
                                      .toMap()
                                      .value("id")
                                      .toString();
             const QString backed = data(kDemoSession, "ORDERCROWDS",
                                         {{"gid", tier},
                                          {"quantity", 1},
                                          {"addrId", address(kDemoSession)},
                                          {"payment", "kvpay"}})
                                        .toMap()
                                        .value("BookNumber")
                                        .toString();
             data(kDemoSession, "DOPAY", {{"BookNumber", backed}});
             // "4" opens the initiator's own campaigns, not the ones it backed.
             return QVariantMap{{"GroupId", "crowds"}, {"ProId", campaign}, {"upType", "4"}};
         },
         "SYSNOTICE", "newNoticeNum"},
        {"an application", true,
         [&] {
             // The amount of 200 lies within the plan's range of 100 to 300.
             data(kDemoSession, "APPLYPLAN",
                  {{"pid", plan},
                   {"Amount", "200"},
                   {"Days", "7"},
                   {"BeginTime", "2027-1-5"},
                   {"Images", QVariantList{}}});
             // Any title but "企划邀请" opens the plan as its publisher's.
             return QVariantMap{{"GroupId", "mbPlan"}, {"ProId", plan}, {"Name_cn", "收到新的应征"}};
         },
         "SYSNOTICE", "newNoticeNum"},
        {"a choice", false,
         [&] {
             // The application's id is not known from APPLYPLAN here, so the publisher reads it
             // from the plan's list, which holds the single application made by the act before.
             // Choosing, creating the payment and paying are three commands, yet the applicant
             // must hear one push in all.
             const QString eid =
                 everyRow(maker, "MINEPLANENLIST", {{"id", plan}}).value(0).toMap().value("id").toString();
             data(maker, "CHOOSEPLAN", {{"id", eid}});
             const QVariantMap made = data(maker, "DOPAYPLAN", {{"id", eid}, {"nid", "0"}}).toMap();
             data(maker, "DOPAY", {{"BookNumber", made.value("BookNumber")}});
             return QVariantMap{{"GroupId", "mbPlan"}, {"Name_cn", "企划已选定"}};
         },
         "SYSNOTICE", "newNoticeNum"},
    };
    // Each act is measured against a clean start: read the list, note the pushes, act, then check
    // the push, the badge, the list and the badge again. Reading the list clears the badge, so
    // these steps cannot change places.
    for (const auto& a : acts) {
        SCOPED_TRACE(a.act);
        const QString receiver = a.toMaker ? maker : kDemoSession;
        const PushListener& push = a.toMaker ? makerPush : demoPush;
        // The receiver has read its list: nothing unread stands before the act.
        everyRow(receiver, a.command);
        // This stops the whole test when it fails, because a badge that is not at zero would make
        // the later check for "1" meaningless.
        ASSERT_EQ(data(receiver, "MSGFLAG").toMap().value(a.counter), "0");
        // Taken after the list is read and just before the act, so pushes from the preparation and
        // from earlier acts do not count.
        const int heardBefore = push.heard();
        const QVariantMap expected = a.perform();
        EXPECT_TRUE(waitUntil([&] { return push.heard() > heardBefore; })) << "no push";
        // The badge must be asked for before the list is read below, since that reading sets it
        // back to "0".
        EXPECT_EQ(data(receiver, "MSGFLAG").toMap().value(a.counter), "1") << "the badge counts it once";
        const QVariantList rows = everyRow(receiver, a.command);
        ASSERT_FALSE(rows.isEmpty());
        const QVariantMap newest = rows.first().toMap();
        // Only the fields the act named are compared, as strings, so a number 1 and the text "1"
        // are equal. A field missing from the row reads as an empty string and fails against any
        // expected text.
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            EXPECT_EQ(newest.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
        // The newest row matches itself, so the count is at least 1; a second row equal in every
        // field makes it 2.
        int same = 0;
        for (const QVariant& v : rows)
            same += v.toMap() == newest ? 1 : 0;
        EXPECT_EQ(same, 1) << "the notice stands once";
        // The wait above ends at the first new push, and this later check catches an extra one
        // heard during the requests in between. With 3 heard before, 4 passes and 5 fails.
        EXPECT_EQ(push.heard(), heardBefore + 1) << "one push";
        EXPECT_EQ(data(receiver, "MSGFLAG").toMap().value(a.counter), "0") << "read with its list";
        // An order notice opens the page of the receiver's side: "4" the seller's, "5" the buyer's.
        if (newest.value("GroupId") == "order") {
            // The order is asked for in the receiver's own session with the id from the notice, so
            // this shows that the notice leads to an order that account can open.
            const QVariantMap info =
                data(receiver, "GOODSORDERINFO", {{"oid", newest.value("ProId")}}).toMap();
            EXPECT_FALSE(info.isEmpty());
            EXPECT_EQ(newest.value("upType"), a.toMaker ? "4" : "5");
        }
    }

    // A like taken back and given again still stands once.
    data(kDemoSession, "PRODUCTSUP", {{"proid", makersPost}});
    // The call before this one takes back the like from the first act, and this one gives it
    // again.
    data(kDemoSession, "PRODUCTSUP", {{"proid", makersPost}});
    int likes = 0;
    // The post is checked as well as the member, because the demo account's like of the work is in
    // the same list. Reading the list also clears newUpNum, which the check for "0" below relies
    // on.
    for (const QVariant& v : everyRow(maker, "UPMINELIST"))
        likes += v.toMap().value("ProId") == makersPost && v.toMap().value("mbr_Uid") == "10001";
    EXPECT_EQ(likes, 1);
    // A member's own acts on its own things tell no one.
    const int heard = makerPush.heard();
    // The demo account has liked this post too, but this call acts on the maker's own like. Since
    // no push is due there is nothing to wait for, so the count is compared after both badges are
    // read.
    data(maker, "PRODUCTSUP", {{"proid", makersPost}});
    comment(maker, makersPost, "自己顶一下");
    EXPECT_EQ(data(maker, "MSGFLAG").toMap().value("newUpNum"), "0");
    EXPECT_EQ(data(maker, "MSGFLAG").toMap().value("newReviewNum"), "0");
    EXPECT_EQ(makerPush.heard(), heard);
}

// A seller's command on an order from the buyer's account is refused with a message the page shows,
// and the order is as it was.
TEST_F(ServiceNotices, AnOrderCommandFromAnAccountNotOfItsSideIsRefused) {
    // The order is paid and then shipped by its real seller first, so it is at the stage where a
    // receipt is due. ACCEPTBUYER from the maker is then refused for its side and not for the
    // order's state.
    const QString book = paidOrder();
    data(maker, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF2001"}});
    // The explicit QString gives both pairs the same type, which a braced list in a range-based
    // for requires.
    for (const auto& [session, command] :
         {std::pair{QString(kDemoSession), "SHIPORDERSELLER"}, std::pair{maker, "ACCEPTBUYER"}}) {
        // ask gives the whole answer, so Result and Message can be read from a refusal. The code
        // differs from the real SF2001, so a shipping command that went through would show in
        // DeliveryNum.
        const QVariantMap answer = ask(session, command, {{"oid", book}, {"code", "SF9999"}});
        EXPECT_NE(answer.value("Result").toInt(), 1) << command;
        EXPECT_EQ(answer.value("Message").toString(), "无权操作该订单") << command;
    }
    const QVariantMap info = data(kDemoSession, "GOODSORDERINFO", {{"oid", book}}).toMap();
    // Both refused commands would leave a trace: a second shipping would replace the number, and a
    // receipt would move the state on from "wait-received".
    EXPECT_EQ(info.value("order").toMap().value("DeliveryNum"), "SF2001");
    EXPECT_EQ(info.value("order").toMap().value("ShipState"), "wait-received");
}

// A new post's topics are topics: a name the service knows is that topic, a new name starts one,
// and the post is in each topic's feed; a header asked for without an id is refused.
TEST_F(ServiceNotices, ANewPostsTopicsOpenTheirOwnTopics) {
    // The first name is new to the service and the second is already seeded, so one post covers
    // both cases. The checks below rely on the topics coming back in the order given.
    const QString id = post(maker, "厚涂练习第一天", {"厚涂", "每日一画"});
    const QVariantMap made = data(kDemoSession, "GETCOMMUNITYINFO", {{"ProId", id}}).toMap();
    const QVariantList talks = made.value("talks").toList();
    // A fatal check, because the lines below index talks[0] and talks[1] directly.
    ASSERT_EQ(talks.size(), 2);
    EXPECT_EQ(talks[1].toMap().value("id"), "300") << "the seeded topic of that name";
    const QString fresh = talks[0].toMap().value("id").toString();
    EXPECT_FALSE(fresh.isEmpty());
    EXPECT_NE(fresh, "300");
    // Both the new and the seeded topic must answer with a header under their own id and list the
    // post in their feed.
    for (const QString& tid : {fresh, QString("300")}) {
        const QVariantMap header = data(kDemoSession, "TALKHEADER", {{"id", tid}}).toMap();
        EXPECT_EQ(header.value("id"), tid);
        bool listed = false;
        for (const QVariant& v : everyRow(kDemoSession, "GETCOMMUNITYSA", {{"talkId", tid}}))
            listed = listed || v.toMap().value("ProId") == id;
        EXPECT_TRUE(listed) << tid.toStdString();
    }
    // The topic carries the name as it was written in the post. isself depends on who asks: for
    // the same topic it is "0" for the demo account and "1" for the maker, whose post started it.
    EXPECT_EQ(data(kDemoSession, "TALKHEADER", {{"id", fresh}}).toMap().value("tName"), "厚涂");
    EXPECT_EQ(data(kDemoSession, "TALKHEADER", {{"id", fresh}}).toMap().value("isself"), "0");
    EXPECT_EQ(data(maker, "TALKHEADER", {{"id", fresh}}).toMap().value("isself"), "1") << "its starter's";
    // The same name in a later post is the same topic.
    const QString again = post(kDemoSession, "我也来厚涂", {"厚涂"});
    // The second post comes from the other account, so the equal id shows that topics are shared
    // between members and not kept for each one.
    EXPECT_EQ(data(kDemoSession, "GETCOMMUNITYINFO", {{"ProId", again}})
                  .toMap()
                  .value("talks")
                  .toList()
                  .value(0)
                  .toMap()
                  .value("id"),
              fresh);
    EXPECT_NE(ask(kDemoSession, "TALKHEADER", {{"id", ""}}).value("Result").toInt(), 1);
}

} // namespace
