// The server commands of the account, chat, post, artwork, topic and goods screens against
// the local service: what differs from the common envelope rules, the answers that a method
// shapes itself, the comment callbacks, and one call of every command.
#include "api_fakes.h"
#include "command_fixture.h"
#include "support/await.h"
#include "support/demo_member.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/activity_banner_model.h"
#include "kavri_app/models/activity_detail_model.h"
#include "kavri_app/models/activity_list_model.h"
#include "kavri_app/models/activity_portfolio_detail_model.h"
#include "kavri_app/models/activity_portfolio_model.h"
#include "kavri_app/models/address_model.h"
#include "kavri_app/models/app_version_entity.h"
#include "kavri_app/models/apply_collaborator_plane_model.h"
#include "kavri_app/models/apply_member_sign_panel_model.h"
#include "kavri_app/models/black_list_model.h"
#include "kavri_app/models/black_room_model.h"
#include "kavri_app/models/cate_member_sign_model.h"
#include "kavri_app/models/chowk_checkout_info_entity.h"
#include "kavri_app/models/chowk_detail_entity.h"
#include "kavri_app/models/comic_detail_chapter_model.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/models/contact_model.h"
#include "kavri_app/models/design_sell_by_member_model.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/emoji_list_model.h"
#include "kavri_app/models/emoji_setting_model.h"
#include "kavri_app/models/goods_modify_entity.h"
#include "kavri_app/models/goods_review_list_model.h"
#include "kavri_app/models/group_model.h"
#include "kavri_app/models/history_dynamic_model.h"
#include "kavri_app/models/home_illustration_model.h"
#include "kavri_app/models/invite_aaarrr_list_model.h"
#include "kavri_app/models/keyword_entity.h"
#include "kavri_app/models/keyword_total_entity.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/models/login_entity.h"
#include "kavri_app/models/manga_chapter_number_model.h"
#include "kavri_app/models/manga_collection_model.h"
#include "kavri_app/models/manga_detail_model.h"
#include "kavri_app/models/manga_home_recently_model.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/market_show_good.h"
#include "kavri_app/models/meandpart_entity.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/message_list_model.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/models/message_receivedup_model.h"
#include "kavri_app/models/mine_emoji_model.h"
#include "kavri_app/models/mine_manuscript_model.h"
#include "kavri_app/models/mine_sticker_model.h"
#include "kavri_app/models/oc_ask_model.h"
#include "kavri_app/models/office_push_model.h"
#include "kavri_app/models/painter_detail_model.h"
#include "kavri_app/models/painter_list_model.h"
#include "kavri_app/models/panel_aaarrr_model.h"
#include "kavri_app/models/portfolio_flow_model.h"
#include "kavri_app/models/question_answer_model.h"
#include "kavri_app/models/recommended_tag.h"
#include "kavri_app/models/sell_last_entity.h"
#include "kavri_app/models/share_friend_model.h"
#include "kavri_app/models/signin_topic_model.h"
#include "kavri_app/models/topic_detail_model.h"
#include "kavri_app/models/topic_list_model.h"
#include "kavri_app/models/topic_manage_member_model.h"
#include "kavri_app/models/topic_stickers_model.h"
#include "kavri_app/models/total_timing_dynamic_model.h"
#include "kavri_app/models/watermark_model.h"
#include "kavri_app/request/config.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/storage/local_storage.h"
#include <QTemporaryDir>
#include <QTimeZone>
#include <functional>

using namespace kavri;
using namespace kavri::testing;
using namespace std::chrono_literals;

namespace {

// Adds a signed-in demo member to the common fixture. The tests send commands through api to the
// local service, then look at the recorded envelope, the returned value or the feedback that was
// shown. A test that needs a special answer installs it with answerWith or service.fault first,
// because the answer has to be in place before the command goes out.
class Commands : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, and control comes back
        // here. Without this check the sign-in would go ahead on a half-built fixture and could
        // bury the first failure under later ones.
        if (HasFatalFailure())
            return;
        kavri::testing::signInDemoMember();
    }
    void TearDown() override {
        // The prompt is set through a static call, so it is not tied to one test's fixture. The
        // comment test installs a lambda that refers to a local counter; left in place, it would
        // write to a dead variable if a later test triggered it. It is therefore replaced before
        // the base fixture is torn down.
        ApiService::setSecureBindingPrompt({});
        CommandFixture::TearDown();
    }

    // Makes the service answer the named command with this JSON text in place of its own data. The
    // body arrives as UTF-8 bytes and is decoded as such, so Chinese text in the raw literals
    // survives. Callers use it to reach answers that the seeded data does not give, such as a
    // negative Result or a list with odd entries.
    void answerWith(const QString& command, const QByteArray& body, int status = 0) {
        QVariantMap f{
            {"command", command}, {"body", QString::fromUtf8(body)}, {"contentType", "application/json"}};
        // Zero means that the caller gave no status: the key is then left out of the fault instead
        // of being passed as a status of 0.
        if (status)
            f.insert("status", status);
        service.fault(f);
    }
};

// Builds the paging for a first page. The page size is not set here but comes from PagingParams:
// the post feed row below expects page 1 with a page_count of 10. Whether the filters reach the
// envelope is up to the method called: MBSHOPPRODUCTSLIST sends its state filter on, while
// PAGEREPLIEDASKS must drop x.
PagingParams paging(const QString& command, const QVariantMap& filters = {}) {
    return PagingParams::create(command, 1, filters);
}

// Fixes the type held by the variant to qint64. A bare literal such as 20 would give a variant
// holding an int, and the checks would then depend on how variants of two different integer types
// compare.
QVariant integer(qint64 v) {
    return QVariant::fromValue<qint64>(v);
}

// One command whose envelope differs from the common rules in a way its callers rely on.
struct EnvelopeCase {
    const char* what;
    // Takes the service as an argument, so the table can be built without a fixture at hand. The
    // task is void because the test judges what was sent and not what came back.
    std::function<QCoro::Task<void>(ApiService&)> send;
    QString command;
    qint64 version;
    QVariantMap expected;    // parameters that must be sent with these values
    QStringList absent = {}; // keys that must not be sent
    bool exact = false;      // the parameter object is exactly `expected`
};

// Lets commands with different result types share one function type by waiting for the answer and
// throwing it away. The task is taken by value and so moves into this coroutine's own frame, where
// it lives until the wait ends. A reference would point to a temporary that dies when the row's
// lambda returns.
template <class T> QCoro::Task<void> drop(QCoro::Task<T> task) {
    co_await std::move(task);
}

// The last two fields of a row have defaults, so a row that stops after its expected map checks
// just the keys it lists. A row that wants an exact match has to write out an empty absent list
// first to reach the flag behind it. A new rule needs a new row here and no change to the test.
QList<EnvelopeCase> envelopeCases() {
    // Several rows expect this value although their lambda passes no platform, so it has to be
    // added on the way to the envelope. In rows with an exact match, such as the message counters,
    // losing it fails the comparison of the whole map.
    const QString platform = "ft_app";
    return {
        {"followed topics use version 3",
         [](ApiService& a) { return drop(a.getMyFollowTopics()); },
         "MINEFOLLOWTOPICS",
         3,
         {{"platform", platform}}},
        {"post feeds use version 6 and the paging command",
         [](ApiService& a) {
             // The filter is merged with the paging keys into one flat object: page 1, page_count
             // 10 and orderby new end up side by side under the command that the paging names.
             return drop(a.getDynamicList(paging("GETCOMMUNITYSA", {{"orderby", "new"}})));
         },
         "GETCOMMUNITYSA",
         6,
         {{"page", integer(1)}, {"page_count", integer(10)}, {"orderby", "new"}}},
        {"post detail uses version 3 and always sends appWidth",
         [](ApiService& a) { return drop(a.getDynamicDetail("900")); },
         "GETCOMMUNITYINFO",
         3,
         {{"ProId", "900"}, {"appWidth", ""}}},
        {"message counters send System with version 5",
         [](ApiService& a) { return drop(a.getMessageNewNum()); },
         "MSGFLAG",
         5,
         {{"System", "windows"}, {"platform", platform}},
         {},
         true},
        {"the version check sends System with version 3",
         [](ApiService& a) { return drop(a.getAppPackageConfig()); },
         "CHECKVERSION",
         3,
         {{"System", "windows"}, {"platform", platform}},
         {},
         true},
        {"conversation list uses version 4",
         [](ApiService& a) { return drop(a.getMessageList(paging("MSGLIST"))); },
         "MSGLIST",
         4,
         {{"page", integer(1)}}},
        {"quick-search counts: version 4, the keyword alone",
         [](ApiService& a) { return drop(a.getHotTotal("猫")); },
         "QUICKSEARCHTOTAL",
         4,
         {{"keyword", "猫"}},
         {},
         true},
        {"hot keywords send an empty object",
         [](ApiService& a) { return drop(a.getHotKeywords()); },
         "HOTKEYWORDS",
         2,
         {},
         {},
         true},
        {"marketplace keywords send an empty object",
         [](ApiService& a) { return drop(a.hotShopKeyWords()); },
         "HOTSHOPKEYWORDS",
         2,
         {},
         {},
         true},
        {"contacts: fixed page size 20",
         [](ApiService& a) { return drop(a.msgPageContacts(3, "g1")); },
         "MSGPAGECONTACTS",
         2,
         {{"page", integer(3)}, {"page_count", integer(20)}, {"groupId", "g1"}}},
        {"history: fixed page size 20",
         [](ApiService& a) { return drop(a.historyDynamic(2, "like")); },
         "HISTORYDYNAMIC",
         2,
         {{"page", integer(2)}, {"page_count", integer(20)}, {"cateType", "like"}}},
        {"favourite goods: version 3, page size 20",
         [](ApiService& a) { return drop(a.favoritePageGoods(1, "7")); },
         "FAVORITEPAGEGOODS",
         3,
         {{"page_count", integer(20)}, {"groupId", "7"}}},
        {"manuscripts: the caller's command, page size 20",
         [](ApiService& a) { return drop(a.mineManuscript(1, "MINEPLANBUYED")); },
         "MINEPLANBUYED",
         2,
         {{"page", integer(1)}, {"page_count", integer(20)}}},
        {"own goods keep their command whatever the paging holds",
         [](ApiService& a) {
             // The paging deliberately names another command. The method has to ignore that name
             // and send MBSHOPPRODUCTSLIST, yet still pass on the filter, so state 2 must arrive.
             return drop(a.mbShopProductsList(paging("OTHER", {{"state", "2"}})));
         },
         "MBSHOPPRODUCTSLIST",
         3,
         {{"state", "2"}}},
        {"asked questions send no filters",
         [](ApiService& a) {
             // The paging holds a filter that must not be sent. The page number still has to get
             // through, so the row checks both sides: page is 1 and x is missing.
             return drop(a.messageAsk(paging("PAGEREPLIEDASKS", {{"x", "1"}})));
         },
         "PAGEREPLIEDASKS",
         2,
         {{"page", integer(1)}},
         {"x"}},
        {"creator lists use version 3",
         [](ApiService& a) {
             return drop(a.getPainterList(paging("MEMBERSWITHPAINTER", {{"kw", "a"}})));
         },
         "MEMBERSWITHPAINTER",
         3,
         {{"kw", "a"}}},
        {"a post like uses the lower-case key",
         [](ApiService& a) { return drop(a.doLikeDynamic("5")); },
         "PRODUCTSUP",
         2,
         {{"proid", "5"}},
         {"ProId"}},
        {"an entry vote uses the lower-case key",
         [](ApiService& a) { return drop(a.gameProductsVote("6")); },
         "GAMEPRODUCTSVOTE",
         2,
         {{"proid", "6"}},
         {"ProId"}},
        {"a vote sends its second argument as the post",
         [](ApiService& a) {
             // Guards the argument order: the option list comes first and the post second, so o1
             // and o2 must appear as OptionIds and 77 as ProId.
             return drop(a.voteDynamic(QVariantList{"o1", "o2"}, "77"));
         },
         "VOTEDYNAMIC",
         2,
         {{"ProId", "77"}, {"OptionIds", QVariantList{"o1", "o2"}}}},
        {"a sticker of an activity names the games channel",
         [](ApiService& a) { return drop(a.receiveSticker("s1", "g9")); },
         "RECEIVESTICKER",
         2,
         {{"id", "s1"}, {"channel", "games"}, {"channelId", "g9"}, {"platform", platform}},
         {},
         true},
        {"adding a collaborator keeps its server spelling",
         [](ApiService& a) { return drop(a.manageAddCollaborator("t1", "u1")); },
         "MANAGERADDCOLLABORATOR",
         2,
         {{"id", "t1"}, {"uid", "u1"}}},
        {"removing goods from a topic",
         [](ApiService& a) { return drop(a.topicDeleteGoods("T", "G")); },
         "TIPICDELETEGOODS",
         2,
         {{"gid", "G"}, {"tid", "T"}}},
        {"a group rename sends empty ids, not null",
         [](ApiService& a) { return drop(a.saveMsgGroups("好友")); },
         "SAVEMSGGROUPS",
         2,
         {{"Name", "好友"}, {"gid", ""}, {"cid", ""}}},
        {"a topic ranking sends an empty topic id",
         [](ApiService& a) {
             // This row and the next differ in the optional last argument. Given, it is sent as
             // tagId even when it holds no text; left out, the tagId key must not appear at all. A
             // method that tested the text for emptiness instead of testing whether the argument
             // was given would fail here.
             return drop(a.portfolioTops("daily", "20261215", "TOPICPORTFOLIOTOPS", QString("")));
         },
         "TOPICPORTFOLIOTOPS",
         2,
         {{"topType", "daily"}, {"date", "20261215"}, {"tagId", ""}}},
        {"the ranking leaves the topic out when there is none",
         [](ApiService& a) { return drop(a.portfolioTops("weekly", "202650", "PORTFOLIOTOPS")); },
         "PORTFOLIOTOPS",
         2,
         {{"topType", "weekly"}},
         {"tagId"}},
        {"restock notices",
         [](ApiService& a) { return drop(a.restockNotice("g5")); },
         "RESTOCKNOTICE",
         2,
         {{"platform", platform}, {"gid", "g5"}},
         {},
         true},
        {"a goods reply with empty content is sent unchanged",
         [](ApiService& a) { return drop(a.saveGoodsReply("g1", "")); },
         "SAVEGOODSREPLY",
         2,
         {{"gid", "g1"}, {"content", ""}}},
        {"goods share posts use version 3",
         [](ApiService& a) { return drop(a.shareGoodsDynamic("g2")); },
         "SHAREGOODSDYNAMIC",
         3,
         {{"id", "g2"}}},
        {"the black list merges its filter",
         [](ApiService& a) {
             // Both sources have to survive the merge: the type from the caller's filter and the
             // platform that the caller never mentions.
             return drop(a.getBlackList(paging("BLACKLIST", {{"type", "chatblack"}})));
         },
         "BLACKLIST",
         2,
         {{"type", "chatblack"}, {"platform", platform}}},
    };
}

} // namespace

// Runs the table above against the service. For a row it sends the command, reads back the
// envelope that arrived, and checks the version, the session, the command name and then the
// parameters. The rows do not build on each other, so they can be reordered or extended freely.
TEST_F(Commands, EnvelopesFollowEachCommandsOwnRules) {
    for (const EnvelopeCase& c : envelopeCases()) {
        // The rows share the same assertions, so the trace is what tells in a failure message
        // which row was running.
        SCOPED_TRACE(c.what);
        service.reset();
        await(c.send(api));
        const QVariantMap envelope = lastEnvelope();
        // Reading the version through toLongLong compares the number itself, whatever numeric type
        // the decoded JSON gave the variant.
        EXPECT_EQ(envelope.value("Version").toLongLong(), c.version);
        EXPECT_EQ(envelope.value("SessionId").toString(), "demo-session-0001");
        const QVariantMap commands = envelope.value("Command").toMap();
        // The Command object must hold this one key and no other. The check is fatal because with
        // a wrong name the parameter map below would be empty: the absent keys would then seem to
        // be correctly missing and the rest would fail with misleading messages.
        ASSERT_EQ(commands.keys(), QStringList{c.command});
        const QVariantMap params = commands.value(c.command).toMap();
        // Whole-map equality also catches keys that were added by mistake, which the loops below
        // cannot see. For the two keyword rows the expected map is empty, so the loop over it does
        // nothing and this comparison is their sole check of the parameters.
        if (c.exact) {
            EXPECT_EQ(params, c.expected);
        }
        // Runs for exact rows as well. A mismatch then comes with the name of the key, where the
        // map comparison alone would leave the reader to search for it.
        for (auto it = c.expected.cbegin(); it != c.expected.cend(); ++it)
            EXPECT_EQ(params.value(it.key()), it.value()) << qPrintable(it.key());
        // Tests for the key and not for its value, so a key sent with null or with no text counts
        // as sent. For a post like this means that ProId may not go along beside proid.
        for (const QString& key : c.absent)
            EXPECT_FALSE(params.contains(key)) << qPrintable(key);
    }
}

// Covers three forms of SessionId. With a member signed in, the code check still goes out with a
// blank id, while an ordinary command carries the member's session. Once the profile is gone, an
// ordinary command sends null instead. The blank and the null are different values in the envelope
// and must not be swapped.
TEST_F(Commands, SignInAndCodeCommandsGoWithoutTheSession) {
    await(api.checkSMSCode("13800000000", "000000", "bind"));
    EXPECT_EQ(lastEnvelope().value("SessionId"), QVariant(QString("")));
    await(api.getMemberSelf());
    EXPECT_EQ(lastEnvelope().value("SessionId").toString(), "demo-session-0001");
    // Has to come after the first two checks. While the member is still there, the first shows
    // that the command itself leaves the session out, and the second needs a session to send. From
    // here on there is none to take.
    ZorvConfig::setProfile(std::nullopt);
    await(api.getShippingAddress());
    // The helper is used because the value to find is a JSON null, not a piece of text that could
    // be compared as in the line for the code check.
    EXPECT_TRUE(json::isNull(lastEnvelope().value("SessionId")));
}

TEST_F(Commands, ReleaseTimeTravelsAsWholeEpochSecondsWhateverTheZone) {
    // Shanghai is eight hours ahead of UTC, so 20:00:00.999 there is 12:00:00.999 UTC. The 999
    // milliseconds tell cutting off from rounding: the command must send 1797768000, and a rounded
    // value would be 1797768001.
    const QDateTime moment(QDate(2026, 12, 20), QTime(20, 0, 0, 999), QTimeZone("Asia/Shanghai"));
    // The method returns an optional, so this asks for two things at once: that an answer came and
    // that it was true.
    EXPECT_EQ(await(api.setTimingGoods("g1", moment)), std::optional<bool>(true));
    const QVariantMap params = lastEnvelope().value("Command").toMap().value("SETTIMINGGOODS").toMap();
    // The expected value is built from a UTC time, independent of the zone of the machine that
    // runs the test. It is turned into text because pubtime travels as a string of digits and not
    // as a number.
    EXPECT_EQ(params.value("pubtime"),
              QVariant(QString::number(
                  QDateTime(QDate(2026, 12, 20), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch())));
    EXPECT_EQ(params.value("id"), QVariant("g1"));
}

// Goes through the methods that build their own result from the answer instead of handing on a
// converted record. For most of them a normal answer is followed by odd or failed ones, to pin
// down the value that the caller gets when there is nothing to show. Those fallbacks are plain
// values, so callers do not have to handle a missing result.
TEST_F(Commands, AnswersThatTheMethodShapesItself) {
    // Category tags: the first three groups, an empty list on failure.
    const QList<QStringList> tags = await(api.getCateTags());
    // Fatal, because the next line reads index 2 and would go past the end of a shorter list.
    ASSERT_EQ(tags.size(), 3);
    EXPECT_EQ(tags.at(2), (QStringList{"现货", "预售"}));
    // Four groups go in and three come out: the cut is made at the third group, and the fourth is
    // dropped without an error. The bare number 2 in the second group becomes the text 2, so one
    // entry of another type does not cost the group.
    answerWith("GETCATETAGS", R"({"Result":1,"Data":[["a"],["b",2],["c"],["ignored"]]})");
    EXPECT_EQ(await(api.getCateTags()), (QList<QStringList>{{"a"}, {"b", "2"}, {"c"}}));
    // A refused command gives the same empty list as an answer without groups, so callers cannot
    // tell the two apart from the result.
    answerWith("GETCATETAGS", R"({"Result":-1,"Message":"维护中"})");
    EXPECT_TRUE(await(api.getCateTags()).isEmpty());

    // New-goods notice: the text form of "isNew", "0" for everything else.
    EXPECT_EQ(await(api.getNewNotice()), "1");
    // Pairs an answer with the text it must give. Just the first holds a usable isNew; then come a
    // null value, a missing key, a Result of 0 and a negative Result, which take different paths
    // through the method but must end at 0.
    const QList<std::pair<QByteArray, QString>> notices = {
        {R"({"Result":1,"Data":{"isNew":"1"}})", "1"},
        {R"({"Result":1,"Data":{"isNew":null}})", "0"},
        {R"({"Result":1,"Data":{}})", "0"},
        {R"({"Result":0,"Message":"暂无数据"})", "0"},
        {R"({"Result":-2,"Message":"失败"})", "0"},
    };
    // The body is added to the failure message, since the pairs have no names of their own.
    for (const auto& [body, expected] : notices) {
        answerWith("GETNEWNOTICE", body);
        EXPECT_EQ(await(api.getNewNotice()), expected) << body.constData();
    }
    // Here no answer comes back at all, unlike the refusals above, which are complete JSON
    // answers. The method has to swallow this failure too and return its usual fallback.
    service.fault({{"command", "GETNEWNOTICE"}, {"drop", "before"}});
    EXPECT_EQ(await(api.getNewNotice()), "0");

    // Chat avatars: objects with a member id, one object alone, nothing on failure.
    answerWith(
        "MSGCHATAVATARS",
        R"({"Result":1,"Data":[{"MemberId":"1","FirstName":"甲","Face":"a.png"},{"FirstName":"无名"},3,)"
        R"({"MemberId":2,"FirstName":"乙"},{"MemberId":"1","FirstName":"甲2"}]})");
    // Five entries go in and two members come out. The object without a MemberId and the bare
    // number 3 are skipped. The numeric MemberId 2 is stored under the text key 2. Member 1
    // appears twice and takes one place in the map.
    const auto avatars = await(api.getChatAvatars("1,2"));
    ASSERT_EQ(avatars.size(), 2);
    // When a member id is repeated the later entry wins, so the second name replaces the first.
    EXPECT_EQ(avatars.value("1").name, "甲2");
    // The entry for member 2 has no Face key. That does not cost the member its place in the map;
    // the field just stays blank.
    EXPECT_EQ(avatars.value("2").face, "");
    // Data is a single object here instead of a list. The method has to treat it as a list of one,
    // so member 9 is found by its id as before.
    answerWith("MSGCHATAVATARS", R"({"Result":1,"Data":{"MemberId":"9","FirstName":"丙","Face":"c.png"}})");
    EXPECT_EQ(await(api.getChatAvatars("9")).value("9").face, "c.png");
    // A refusal gives an empty map, in the same way that the category tags fall back to an empty
    // list.
    answerWith("MSGCHATAVATARS", R"({"Result":-1,"Message":"失败"})");
    EXPECT_TRUE(await(api.getChatAvatars("9")).isEmpty());

    // The automatic reply is the text under "ReplyContent".
    EXPECT_EQ(await(api.getChatReply()), std::optional<QString>("您好，我暂时不在，稍后回复您。"));
}

// Sends the same comment under different answers and compares three outcomes: whether the caller
// gets a value, which toasts appear, and how often the secure binding prompt is called. They are
// checked together because they do not follow from each other: a comment can be accepted and still
// show a toast of the error kind, or be refused with no toast at all.
TEST_F(Commands, CommentCallbacksShowTheOutcomeAndReportItHonestly) {
    int prompts = 0;
    // The lambda counts calls instead of opening anything. It keeps a reference to the local
    // counter, so it must not be called once this test has returned; TearDown takes it out again.
    ApiService::setSecureBindingPrompt([&prompts] { ++prompts; });
    struct Case {
        const char* what;
        QVariantMap fault; // empty: the local service's own answer
        bool accepted;
        // The toasts in the order in which they must appear, with text and kind. An empty list
        // means that none may be shown.
        QList<RecordingFeedback::Toast> toasts;
        int prompts;
    };
    // Builds the same kind of map as answerWith but returns it instead of handing it to the
    // service. The table is filled before the first case runs, and the service is reset at the
    // start of each case, so the fault can be installed only later, inside the loop.
    const auto body = [](int status, const QByteArray& text) {
        QVariantMap f{{"command", "ADDCONTACTS"},
                      {"body", QString::fromUtf8(text)},
                      {"contentType", "application/json"}};
        // A case that passes 0 describes an answer with no special status, so the key is left out.
        if (status)
            f.insert("status", status);
        return f;
    };
    // An accepted answer whose data comes with a message other than the usual one shows that
    // message, but as an error toast. Without data the usual success text appears and the server's
    // own message is not shown. The refusal that asks for a secure binding gives a toast and one
    // prompt, while the error answer with code 1082 gives the prompt alone. A lost connection
    // shows the weak network text and no prompt.
    const QList<Case> cases = {
        {"published", {}, true, {{"评论成功", ToastKind::Success}}, 0},
        {"accepted with another message",
         body(0, R"({"Result":1,"Message":"审核后可见","Data":{}})"),
         true,
         {{"审核后可见", ToastKind::Error}},
         0},
        {"accepted without data",
         body(0, R"({"Result":1,"Message":"已发布"})"),
         true,
         {{"评论成功", ToastKind::Success}},
         0},
        {"refused until a secure binding",
         body(0, R"({"Result":0,"Message":"请先进行安全绑定"})"),
         false,
         {{"请先进行安全绑定", ToastKind::Error}},
         1},
        {"an error answer with code 1082",
         body(500, R"({"Result":0,"Message":"x","ErrorCode":1082})"),
         false,
         {},
         1},
        {"refused for another reason",
         body(0, R"({"Result":-1,"Message":"内容违规"})"),
         false,
         {{"内容违规", ToastKind::Error}},
         0},
        {"the connection is lost",
         {{"command", "ADDCONTACTS"}, {"drop", "before"}},
         false,
         {{"弱网络环境，稍后重试", ToastKind::Error}},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The service, the recorded feedback and the counter are shared by the cases. They are
        // cleared before the fault is installed and the comment is sent, so the counts below
        // belong to this case alone. Installing the fault before the reset would risk losing it.
        service.reset();
        feedback.toasts.clear();
        feedback.snackbars.clear();
        prompts = 0;
        // An empty map stands for the service's own answer, so nothing is installed and the seeded
        // reply is used.
        if (!c.fault.isEmpty())
            service.fault(c.fault);
        // The arguments are the same in all the cases, so the answer is the one thing that differs
        // between them. Only the presence of a value is compared, not what it holds.
        EXPECT_EQ(await(api.doCommentDynamic("900", "好看", QVariantList{}, "", "")).has_value(), c.accepted);
        // Fatal, because the loop below uses one index for both lists and would read past the end
        // of the recorded toasts if there were fewer than expected.
        ASSERT_EQ(feedback.toasts.size(), c.toasts.size());
        for (int i = 0; i < c.toasts.size(); ++i) {
            EXPECT_EQ(feedback.toasts.at(i).text, c.toasts.at(i).text);
            EXPECT_EQ(feedback.toasts.at(i).kind, c.toasts.at(i).kind);
        }
        // The outcome has to be reported through toasts alone; a snackbar beside them would tell
        // the user the same thing twice.
        EXPECT_TRUE(feedback.snackbars.isEmpty());
        // Compares the exact number of calls, so a prompt that opened twice for one refusal would
        // fail as surely as one that did not open.
        EXPECT_EQ(prompts, c.prompts);
    }
    // Read once after the loop. The cases send identical arguments, so it makes no difference to
    // these checks which of them the envelope comes from.
    const QVariantMap params = lastEnvelope().value("Command").toMap().value("ADDCONTACTS").toMap();
    EXPECT_EQ(params.value("GroupId"), QVariant(""));
    EXPECT_EQ(params.value("rid"), QVariant(""));
    // Just the presence of the key is checked. Its content is left open here, so the test does not
    // depend on what is reported about the device.
    EXPECT_TRUE(params.contains("gDeviceInfo"));
}

namespace {

// Reduces an optional record to whether it exists. A record with no useful content still counts,
// so this shows that the answer was accepted and converted, not that its fields are right. The
// record type is deduced from the task, which spares the rows from naming it.
template <class T> QCoro::Task<bool> present(QCoro::Task<std::optional<T>> task) {
    const std::optional<T> value = co_await std::move(task);
    co_return value.has_value();
}
// Treats a missing answer and an answer of false alike, as a failure. For the commands that report
// a plain success this is stricter than present, which would let a false through.
QCoro::Task<bool> flagged(QCoro::Task<std::optional<bool>> task) {
    const std::optional<bool> value = co_await std::move(task);
    co_return value.value_or(false);
}
// For methods that return a container and not an optional. They report a failure as an empty
// result, as the test of shaped answers shows for tags and avatars, so emptiness is the one sign
// of trouble available here.
template <class T> QCoro::Task<bool> nonEmpty(QCoro::Task<T> task) {
    const T value = co_await std::move(task);
    co_return !value.isEmpty();
}

// The name is used in failure messages. The call brings differently typed answers down to one bool
// through present, flagged or nonEmpty, so the sweep can treat the rows alike.
struct SweepRow {
    const char* method;
    std::function<QCoro::Task<bool>(ApiService&)> call;
};

// The order of the rows matters, because they run one after another against the same service and
// changes stay in place. A message group is added before the sort that names it, and topic 303 is
// followed before it is unfollowed and blocked before it is unblocked. A new row belongs behind
// the rows it depends on and before the account deletion.
QList<SweepRow> everyCommand() {
    return {
        {"settingPWD", [](ApiService& a) { return flagged(a.settingPWD(QString("1"))); }},
        {"doSaveProfileCover", [](ApiService& a) { return flagged(a.doSaveProfileCover(QVariantMap())); }},
        {"doBindWx", [](ApiService& a) { return present(a.doBindWx(QString("1"))); }},
        {"cancelBindWx", [](ApiService& a) { return flagged(a.cancelBindWx()); }},
        {"getAliAuthUrl", [](ApiService& a) { return present(a.getAliAuthUrl()); }},
        {"getAlipayInfo", [](ApiService& a) { return present(a.getAlipayInfo(QString("1"))); }},
        {"cancelBindAlipay", [](ApiService& a) { return flagged(a.cancelBindAlipay()); }},
        {"doVerifyCard",
         [](ApiService& a) {
             return flagged(a.doVerifyCard({{"name", "林晓"}, {"code", "11010519491231002X"}}));
         }},
        {"passRealVerification", [](ApiService& a) { return flagged(a.passRealVerification()); }},
        {"cateMemberSign", [](ApiService& a) { return present(a.cateMemberSign()); }},
        {"applyMemberSignPanel", [](ApiService& a) { return present(a.applyMemberSignPanel()); }},
        {"applyMemberSign",
         [](ApiService& a) { return flagged(a.applyMemberSign(QString("7101"), QString("6"))); }},
        {"getShippingAddress", [](ApiService& a) { return present(a.getShippingAddress()); }},
        {"getReturnAddress", [](ApiService& a) { return present(a.getReturnAddress()); }},
        {"getAddress", [](ApiService& a) { return present(a.getAddress(QString("101"))); }},
        {"doSaveAddress",
         [](ApiService& a) {
             return flagged(a.doSaveAddress({{"Aid", ""},
                                             {"Type", "shipping"},
                                             {"Name", "林晓"},
                                             {"Phone", "13800000001"},
                                             {"Province", "上海市"},
                                             {"City", "上海市"},
                                             {"Area", "徐汇区"},
                                             {"AddressLine1", "漕溪北路 88 号"},
                                             {"IsDefault", "0"}}));
         }},
        {"doDeleteAddress", [](ApiService& a) { return flagged(a.doDeleteAddress(QString("103"))); }},
        {"getGoodsReply", [](ApiService& a) { return present(a.getGoodsReply()); }},
        {"saveChatReply", [](ApiService& a) { return flagged(a.saveChatReply(QString("1"))); }},
        {"saveGoodsReply",
         [](ApiService& a) { return flagged(a.saveGoodsReply(QString("7101"), QString("1"))); }},
        {"setAutoReply", [](ApiService& a) { return flagged(a.setAutoReply(QString("1"))); }},
        {"setOffAutoReply", [](ApiService& a) { return flagged(a.setOffAutoReply(QString("1"))); }},
        {"setOpenDown", [](ApiService& a) { return flagged(a.setOpenDown(QString("1"))); }},
        {"setOnline", [](ApiService& a) { return flagged(a.setOnline(QString("1"))); }},
        {"getBlackList", [](ApiService& a) { return present(a.getBlackList(paging("BLACKLIST"))); }},
        {"doAddBlack",
         [](ApiService& a) { return flagged(a.doAddBlack(QString("20301"), QString("black"))); }},
        {"doRemoveBlack",
         [](ApiService& a) { return flagged(a.doRemoveBlack(QString("20200"), QString("black"))); }},
        {"blackRooms", [](ApiService& a) { return present(a.blackRooms(paging("BLACKROOMS"))); }},
        {"newerQuestions", [](ApiService& a) { return present(a.newerQuestions()); }},
        {"passNewer", [](ApiService& a) { return flagged(a.passNewer()); }},
        {"inviteAaarrrList", [](ApiService& a) { return present(a.inviteAaarrrList()); }},
        {"panelAaarrr", [](ApiService& a) { return present(a.panelAaarrr()); }},
        {"receiveAaarrr", [](ApiService& a) { return flagged(a.receiveAaarrr(QString("1"))); }},
        {"bindAaarrr", [](ApiService& a) { return flagged(a.bindAaarrr(QString("QX7K2"))); }},
        {"getAppPackageConfig", [](ApiService& a) { return present(a.getAppPackageConfig()); }},
        {"pageOfficePush", [](ApiService& a) { return present(a.pageOfficePush()); }},
        {"getMessageList", [](ApiService& a) { return present(a.getMessageList(paging("MSGLIST"))); }},
        {"getMeAndPart", [](ApiService& a) { return present(a.getMeAndPart(QString("1"))); }},
        {"doSendChat",
         [](ApiService& a) {
             // Content is plain text here and type says txt. The multi-message row below sends a
             // list in the same key.
             return present(
                 a.doSendChat(QVariantMap{{"MemberId", "10002"}, {"Content", "你好"}, {"type", "txt"}}));
         }},
        {"doSendMultiChat",
         [](ApiService& a) {
             // Content has to be a list in this command even for a single picture, which is how it
             // differs from the row above.
             return present(a.doSendMultiChat(QVariantMap{
                 {"MemberId", "10002"}, {"Content", QVariantList{"demo/cover.jpg"}}, {"type", "image"}}));
         }},
        {"undoChat", [](ApiService& a) { return flagged(a.undoChat(QString("500001"))); }},
        {"doReadChat", [](ApiService& a) { return flagged(a.doReadChat(QString("1"))); }},
        {"msgChatSync",
         [](ApiService& a) { return present(a.msgChatSync(QString("10001_10002"), qint64(1))); }},
        {"updateFullSync", [](ApiService& a) { return flagged(a.updateFullSync(QString("1"), qint64(1))); }},
        {"remarkMember", [](ApiService& a) { return flagged(a.remarkMember(QString("1"), QString("1"))); }},
        {"doHideMsgList", [](ApiService& a) { return flagged(a.doHideMsgList(QString("1"))); }},
        {"topMsgList", [](ApiService& a) { return flagged(a.topMsgList(QString("1"), QString("1"))); }},
        {"msgContacts", [](ApiService& a) { return present(a.msgContacts()); }},
        {"msgPageContacts",
         [](ApiService& a) { return present(a.msgPageContacts(qint64(1), QString("1"))); }},
        {"addMsgGroups", [](ApiService& a) { return present(a.addMsgGroups(QString("1"))); }},
        {"saveMsgGroups",
         [](ApiService& a) {
             // Group 5 has to stay in place after this change: the sort two rows further down
             // names 9, 7, 6 and 5, which is what remains once group 8 has been deleted.
             return flagged(a.saveMsgGroups(QString("约稿"), QString("5"), QString("81")));
         }},
        // The seeded groups 5 to 8, and 9 that addMsgGroups made.
        {"deleteMsgGroups", [](ApiService& a) { return flagged(a.deleteMsgGroups(QString("8"))); }},
        {"sortMSGGroups", [](ApiService& a) { return flagged(a.sortMSGGroups(QString("9,7,6,5"))); }},
        {"getMessageReceivedUpList",
         [](ApiService& a) { return present(a.getMessageReceivedUpList(paging("UPMINELIST"))); }},
        {"messageAsk", [](ApiService& a) { return present(a.messageAsk(paging("PAGERECEIPTASKS"))); }},
        {"mineFenLists", [](ApiService& a) { return present(a.mineFenLists(paging("MINEFENLISTS"))); }},
        {"mineInteractLists", [](ApiService& a) { return present(a.mineInteractLists()); }},
        {"chatEmojiMapUrl", [](ApiService& a) { return present(a.chatEmojiMapUrl()); }},
        {"chatEmojiSetting", [](ApiService& a) { return present(a.chatEmojiSetting()); }},
        {"mineEmojiList", [](ApiService& a) { return present(a.mineEmojiList()); }},
        {"mineBuyEmojiList", [](ApiService& a) { return present(a.mineBuyEmojiList()); }},
        {"mineAddEmoji", [](ApiService& a) { return flagged(a.mineAddEmoji(QString("1"))); }},
        {"mineRemoveEmoji", [](ApiService& a) { return flagged(a.mineRemoveEmoji(QString("1"))); }},
        {"sortEmoji", [](ApiService& a) { return flagged(a.sortEmoji(QString("2,3"))); }},
        {"mineStickers", [](ApiService& a) { return present(a.mineStickers(QString("1"))); }},
        {"saveStickerFace",
         [](ApiService& a) { return flagged(a.saveStickerFace(QString("101"), QString("1"))); }},
        {"getDynamicList", [](ApiService& a) { return present(a.getDynamicList(paging("GETCOMMUNITYSA"))); }},
        {"getDynamicDetail",
         [](ApiService& a) { return present(a.getDynamicDetail(QString("20480"), QString("1280"))); }},
        {"historyDynamic", [](ApiService& a) { return present(a.historyDynamic(qint64(1), QString("1"))); }},
        {"totalTimingDynamic", [](ApiService& a) { return present(a.totalTimingDynamic()); }},
        {"doSaveDynamic",
         [](ApiService& a) {
             // A post of text alone: the picture list is sent but empty, and isVideo is the number
             // 0 where many other rows pass their flags as text.
             return flagged(a.doSaveDynamic(
                 QVariantMap{{"content", "雪夜"}, {"isVideo", 0}, {"image", QVariantList()}}));
         }},
        {"pubDynamic", [](ApiService& a) { return flagged(a.pubDynamic(QString("1"))); }},
        {"visibleDynamic",
         [](ApiService& a) { return flagged(a.visibleDynamic(QString("1"), QString("1"))); }},
        {"getTopDynamic", [](ApiService& a) { return flagged(a.getTopDynamic(QString("1"), QString("1"))); }},
        {"doDeleteDynamic", [](ApiService& a) { return flagged(a.doDeleteDynamic(QString("1"))); }},
        {"doLikeDynamic", [](ApiService& a) { return present(a.doLikeDynamic(QString("1"))); }},
        {"voteDynamic",
         [](ApiService& a) {
             // A single choice is still passed as a list, since the method hands its first
             // argument on as OptionIds.
             return flagged(a.voteDynamic(QVariant(QVariantList{QString("1")}), QString("1")));
         }},
        {"doRaffleDynamic", [](ApiService& a) { return flagged(a.doRaffleDynamic(QString("1"))); }},
        // The activity commands and the topic commands act on what the service keeps: seeded ids.
        {"gameProductsVote", [](ApiService& a) { return flagged(a.gameProductsVote(QString("24103"))); }},
        {"pageComments", [](ApiService& a) { return present(a.pageComments(paging("GETCOMMENTS"))); }},
        {"getCommentsDetail",
         [](ApiService& a) { return present(a.getCommentsDetail(QString("21001000"))); }},
        {"doLikeComment", [](ApiService& a) { return flagged(a.doLikeComment(QString("1"))); }},
        {"doDeleteComment", [](ApiService& a) { return flagged(a.doDeleteComment(QString("1"))); }},
        {"authorDeleteComments", [](ApiService& a) { return flagged(a.authorDeleteComments(QString("1"))); }},
        {"authorTopComments", [](ApiService& a) { return flagged(a.authorTopComments(QString("1"))); }},
        {"doSaveComplaints",
         [](ApiService& a) {
             return flagged(a.doSaveComplaints(QVariantMap{
                 {"EId", "21001"}, {"Text", "垃圾广告"}, {"Images", QVariantList{"upload/1.png"}}}));
         }},
        {"getActivityBanners", [](ApiService& a) { return present(a.getActivityBanners()); }},
        {"getActivities", [](ApiService& a) { return present(a.getActivities(paging("PAGEGAMES"))); }},
        {"getActivityDetail", [](ApiService& a) { return present(a.getActivityDetail(QString("77"))); }},
        {"gamesDynamic",
         [](ApiService& a) {
             // The method takes nothing but the paging, so the activity id travels as a filter. It
             // is the same activity 77 that the detail row before asks for by argument.
             return present(a.gamesDynamic(paging("GAMESDYNAMIC", {{"id", "77"}})));
         }},
        {"getActivityPortfolio",
         [](ApiService& a) {
             // Again activity 77 as a filter. Its detail, its posts and its entries are thus read
             // from one seeded activity, and changing the id means changing it in these rows
             // together.
             return present(a.getActivityPortfolio(paging("GETGAMEPRODUCTSLIST", {{"id", "77"}})));
         }},
        {"getActivityPortfolioDetail",
         [](ApiService& a) { return present(a.getActivityPortfolioDetail(QString("24001"))); }},
        {"doSaveGAMESPortfolio",
         [](ApiService& a) {
             return flagged(a.doSaveGAMESPortfolio(
                 QVariantMap{{"Aid", "1"}, {"Title", "灯下"}, {"Pic", "art/31010_0.jpg"}}));
         }},
        {"getPainterList",
         [](ApiService& a) { return present(a.getPainterList(paging("MEMBERSWITHPAINTER"))); }},
        {"getSharePainterList",
         [](ApiService& a) { return present(a.getSharePainterList(paging("MEMBERSWITHPAINTER"))); }},
        {"getPainterDetail", [](ApiService& a) { return present(a.getPainterDetail(QString("1"))); }},
        {"doFollowPainter", [](ApiService& a) { return flagged(a.doFollowPainter(QString("1"))); }},
        {"painterGroups", [](ApiService& a) { return present(a.painterGroups(QString("1"))); }},
        {"getMineFollow",
         [](ApiService& a) { return present(a.getMineFollow(paging("MINEFOLLOWMEMBERS"))); }},
        {"lastFollowMembers", [](ApiService& a) { return present(a.lastFollowMembers(QString("1"))); }},
        {"getFlowPortfolios",
         [](ApiService& a) { return present(a.getFlowPortfolios(paging("FLOWMINEPORTFOLIOS"))); }},
        {"portFolioPageFlowPortFolios",
         [](ApiService& a) { return present(a.portFolioPageFlowPortFolios(qint64(1), QString("1"))); }},
        {"getFavoriteGroups", [](ApiService& a) { return present(a.getFavoriteGroups()); }},
        {"dosSaveProducts",
         [](ApiService& a) {
             // thumbImage is a list even when it holds one picture.
             return flagged(a.dosSaveProducts(
                 QVariantMap{{"Title", "雪夜"}, {"thumbImage", QVariantList{QString("art/31010_0.jpg")}}}));
         }},
        {"getHotKeywords", [](ApiService& a) { return present(a.getHotKeywords()); }},
        {"getHotTotal", [](ApiService& a) { return present(a.getHotTotal(QString("1"))); }},
        {"mangaGroups", [](ApiService& a) { return present(a.mangaGroups(paging("MANGAGROUPS"))); }},
        {"mangaHomeLastMod", [](ApiService& a) { return present(a.mangaHomeLastMod(QString("1"))); }},
        {"mangaDetail", [](ApiService& a) { return present(a.mangaDetail(QString("88"))); }},
        {"detailChapter", [](ApiService& a) { return present(a.detailChapter(QString("88001"))); }},
        {"likeChapter", [](ApiService& a) { return present(a.likeChapter(QString("1"))); }},
        {"deleteChapter", [](ApiService& a) { return flagged(a.deleteChapter(QString("8820"))); }},
        {"doFavManga", [](ApiService& a) { return present(a.doFavManga(QString("88"))); }},
        {"mangaCate", [](ApiService& a) { return present(a.mangaCate()); }},
        {"getMangaChapterNumbers",
         [](ApiService& a) { return present(a.getMangaChapterNumbers(QString("1"))); }},
        {"doComicAnthology", [](ApiService& a) { return present(a.doComicAnthology(QVariantMap())); }},
        {"pubMangaChapter",
         [](ApiService& a) {
             // Image takes one path and Images a list, and here both name the same picture, so the
             // row needs no second file name.
             return flagged(
                 a.pubMangaChapter(QVariantMap{{"GroupId", "8812"},
                                               {"ChapterNo", "1"},
                                               {"Image", "art/31010_0.jpg"},
                                               {"Images", QVariantList{QString("art/31010_0.jpg")}}}));
         }},
        {"doFavoriteDynamic", [](ApiService& a) { return present(a.doFavoriteDynamic(QString("1"))); }},
        {"getFavoriteGroupsByTotal",
         [](ApiService& a) { return present(a.getFavoriteGroupsByTotal(QString("dynamic-wish"))); }},
        {"moveFavoriteGroup",
         [](ApiService& a) {
             // Folder 701 is read again by the getGroupInfo row further down, so it still has to
             // exist after this move.
             return flagged(a.moveFavoriteGroup(QString("701"), QString("dynamic-wish"), QString("1")));
         }},
        {"favoritePageDynamic",
         [](ApiService& a) { return present(a.favoritePageDynamic(qint64(1), QString("1"))); }},
        {"favoritePageGoods",
         [](ApiService& a) { return present(a.favoritePageGoods(qint64(1), QString("1"))); }},
        {"favoritePageFlowPortfolios",
         [](ApiService& a) { return present(a.favoritePageFlowPortfolios(qint64(1), QString("1"))); }},
        {"doDeleteFavGood", [](ApiService& a) { return flagged(a.doDeleteFavGood(QString("1"))); }},
        {"getGroupInfo",
         [](ApiService& a) { return present(a.getGroupInfo(QString("701"))); }}, // a seeded folder
        {"doSaveGroup",
         [](ApiService& a) {
             // Creates a folder from a name and a category and passes no folder id, so it does not
             // touch folder 701, which the getGroupInfo row has just read.
             return flagged(a.doSaveGroup(QVariantMap{{"name", "新收藏夹"}, {"cate", "dynamic-wish"}}));
         }},
        {"doDeleteGroup", [](ApiService& a) { return flagged(a.doDeleteGroup(QString("1"), QString("1"))); }},
        {"sortGroups", [](ApiService& a) { return flagged(a.sortGroups(QString("1"))); }},
        {"mineManuscript",
         [](ApiService& a) { return present(a.mineManuscript(qint64(1), QString("MINEPLANPRINTED"))); }},
        {"watermark", [](ApiService& a) { return present(a.watermark()); }},
        {"addWatermark", [](ApiService& a) { return flagged(a.addWatermark(QString("1"))); }},
        {"deleteWatermark", [](ApiService& a) { return flagged(a.deleteWatermark(QString("1"))); }},
        {"getTopicList", [](ApiService& a) { return present(a.getTopicList(paging("TALKTOP"))); }},
        {"getMyFollowTopics", [](ApiService& a) { return present(a.getMyFollowTopics()); }},
        {"mineManagerTopics", [](ApiService& a) { return present(a.mineManagerTopics()); }},
        {"getRecommendTopics", [](ApiService& a) { return present(a.getRecommendTopics()); }},
        {"myUnFollowTalks", [](ApiService& a) { return present(a.myUnFollowTalks()); }},
        {"suggestionTopics", [](ApiService& a) { return present(a.suggestionTopics()); }},
        {"getTopicDetail", [](ApiService& a) { return present(a.getTopicDetail(QString("300"))); }},
        {"doFollowTopic", [](ApiService& a) { return present(a.doFollowTopic(QString("303"))); }},
        {"cancelFollowTopic", [](ApiService& a) { return present(a.cancelFollowTopic(QString("303"))); }},
        {"doBlackTopic", [](ApiService& a) { return present(a.doBlackTopic(QString("303"))); }},
        {"cancelBlackTopic", [](ApiService& a) { return present(a.cancelBlackTopic(QString("303"))); }},
        {"saveTopic",
         [](ApiService& a) {
             return flagged(a.saveTopic({{"tid", "300"}, {"description", "每天一张"}}));
         }},
        {"topicPortfolios",
         [](ApiService& a) {
             // The topic goes in as the tagId filter, although other rows call the same kind of id
             // tid. It is topic 300, the one whose detail and description are used above.
             return present(a.topicPortfolios(paging("TOPICPORTFOLIOS", {{"tagId", "300"}})));
         }},
        {"deleteTopicDynamic",
         [](ApiService& a) { return flagged(a.deleteTopicDynamic(QString("302"), QString("23201"))); }},
        {"managerMember", [](ApiService& a) { return present(a.managerMember(QString("300"))); }},
        {"applyCollaboratorPlane",
         [](ApiService& a) { return present(a.applyCollaboratorPlane(QString("305"))); }},
        {"applyCollaboratorSave",
         [](ApiService& a) {
             // Follows the row that loads the application panel of the same topic 305, in the
             // order in which a member would meet the two steps.
             return flagged(a.applyCollaboratorSave(QString("305"), QString("想整理水彩教程")));
         }},
        {"manageAuditCollaborator",
         [](ApiService& a) {
             // Begins the changes to the collaborators of topic 300. The two rows after it add
             // member 20404 and then remove the same member, so these two must keep their order.
             return flagged(a.manageAuditCollaborator(QString("300"), QString("43"), QString("3")));
         }},
        {"manageAddCollaborator",
         [](ApiService& a) { return flagged(a.manageAddCollaborator(QString("300"), QString("20404"))); }},
        {"manageRemoveCollaborator",
         [](ApiService& a) { return flagged(a.manageRemoveCollaborator(QString("300"), QString("20404"))); }},
        {"signInTopic", [](ApiService& a) { return present(a.signInTopic(QString("302"))); }},
        {"doTagClockIn", [](ApiService& a) { return flagged(a.doTagClockIn(QString("302"))); }},
        {"doTopicSignIn",
         [](ApiService& a) { return flagged(a.doTopicSignIn(QString("302"), QString("1"))); }},
        {"topicStickers",
         [](ApiService& a) {
             // TIPIC is how the command is spelled, here as in TIPICDELETEGOODS. Correcting the
             // word would send a different command. The topic id is a filter again, under tid this
             // time.
             return present(a.topicStickers(paging("TIPICSTICKERS", {{"tid", "302"}})));
         }},
        {"saveTopicStickers",
         [](ApiService& a) {
             // The values are text throughout, the number of sign-in days included. Passing 3 as a
             // number would send another JSON type.
             return flagged(a.saveTopicStickers({{"tid", "302"},
                                                 {"sid", ""},
                                                 {"title", "新贴纸"},
                                                 {"banner", "sticker/8101.png"},
                                                 {"signInDay", "3"}}));
         }},
        {"receiveTopicSticker",
         [](ApiService& a) { return flagged(a.receiveTopicSticker(QString("302"), QString("8103"))); }},
        {"deleteTopicStickers",
         [](ApiService& a) { return flagged(a.deleteTopicStickers(QString("302"), QString("8112"))); }},
        {"receiveSticker",
         [](ApiService& a) { return flagged(a.receiveSticker(QString("81"), QString("77"))); }},
        {"saveTopicGames",
         [](ApiService& a) {
             // The two picture fields are lists, and resultImages is sent empty instead of being
             // left out. The state and the check-in flag are text, and the days are plain dates
             // without a time.
             return flagged(a.saveTopicGames({{"tid", "302"},
                                              {"aid", ""},
                                              {"banner", "game/80_sub.png"},
                                              {"title", "新活动"},
                                              {"description", "说明"},
                                              {"startDay", "2026-12-20"},
                                              {"endDay", "2026-12-30"},
                                              {"detailImages", QStringList{"game/80_sub.png"}},
                                              {"resultImages", QStringList{}},
                                              {"state", "1"},
                                              {"isCheckIn", "0"},
                                              {"groupId", "normal"}}));
         }},
        {"deleteTopicGames",
         [](ApiService& a) { return flagged(a.deleteTopicGames(QString("302"), QString("80"))); }},
        {"addTopicGoods",
         [](ApiService& a) { return flagged(a.addTopicGoods(QString("302"), QString("5201"))); }},
        {"topicAuthGoods",
         [](ApiService& a) {
             // The three goods rows of topic 302 use the separate ids 5201, 401 and 6001, so none
             // of them works on what another has just changed.
             return flagged(a.topicAuthGoods(QString("302"), QString("401"), QString("2")));
         }},
        {"topicDeleteGoods",
         [](ApiService& a) { return flagged(a.topicDeleteGoods(QString("302"), QString("6001"))); }},
        {"addTopicOCDesign",
         [](ApiService& a) { return flagged(a.addTopicOCDesign(QString("301"), QString("7101"))); }},
        {"deleteTopicOCDesign",
         [](ApiService& a) { return flagged(a.deleteTopicOCDesign(QString("301"), QString("7102"))); }},
        {"setNotFollowRaffle", [](ApiService& a) { return flagged(a.setNotFollowRaffle(QString("1"))); }},
        {"setNotFollowGoods", [](ApiService& a) { return flagged(a.setNotFollowGoods(QString("1"))); }},
        {"getAllGoods", [](ApiService& a) { return present(a.getAllGoods(paging("ALLGOODS"))); }},
        {"mbShopProductsList",
         [](ApiService& a) { return present(a.mbShopProductsList(paging("MBSHOPPRODUCTSLIST"))); }},
        {"getSellGoods", [](ApiService& a) { return present(a.getSellGoods()); }},
        {"twoRowGoods", [](ApiService& a) { return present(a.twoRowGoods(QString("1"))); }},
        {"hotShopKeyWords", [](ApiService& a) { return present(a.hotShopKeyWords()); }},
        {"chowkDetail", [](ApiService& a) { return present(a.chowkDetail(QString("5201"))); }},
        {"getGoodsSell", [](ApiService& a) { return present(a.getGoodsSell(QString("6001"))); }},
        {"designSellByMember", [](ApiService& a) { return present(a.designSellByMember(QString("1"))); }},
        {"getGoodsReviews",
         [](ApiService& a) {
             // The goods item whose reviews are wanted is a filter in the paging, while the
             // neighbouring rows pass their goods id as an argument.
             return present(a.getGoodsReviews(paging("GOODSREVIEWS", {{"id", "6001"}})));
         }},
        {"getChowkCheckoutInfo",
         [](ApiService& a) { return present(a.getChowkCheckoutInfo(QString("5201"))); }},
        {"goodsInfoByColumn", [](ApiService& a) { return present(a.goodsInfoByColumn(QString("5201"))); }},
        {"doLikeGoods", [](ApiService& a) { return flagged(a.doLikeGoods(QString("6001"))); }},
        {"restockNotice", [](ApiService& a) { return flagged(a.restockNotice(QString("6001"))); }},
        {"shareGoodsDynamic", [](ApiService& a) { return flagged(a.shareGoodsDynamic(QString("6001"))); }},
        {"topMeGoods", [](ApiService& a) { return flagged(a.topMeGoods(QString("6023"))); }},
        {"hideGoodsDynamic", [](ApiService& a) { return flagged(a.hideGoodsDynamic()); }},
        {"publishGoods",
         [](ApiService& a) {
             return flagged(a.publishGoods(QVariantMap{{"State", "0"}}));
         }},
        {"saveQuickGoods",
         [](ApiService& a) {
             // One of the demo account's own goods: only its seller edits a goods item.
             return flagged(a.saveQuickGoods(QVariantMap{{"ProId", "5401"}}));
         }},
        {"goodsModifyInfo", [](ApiService& a) { return present(a.goodsModifyInfo(QString("5201"))); }},
        {"doSellGoods", [](ApiService& a) { return flagged(a.doSellGoods(QString("1"), QString("1"))); }},
        {"cancelUpSell", [](ApiService& a) { return flagged(a.cancelUpSell(QString("1"))); }},
        {"pubGoods", [](ApiService& a) { return flagged(a.pubGoods(QString("1"))); }},
        {"doDownGoods", [](ApiService& a) { return flagged(a.doDownGoods(QString("1"))); }},
        {"doDeleteGoods", [](ApiService& a) { return flagged(a.doDeleteGoods(QString("1"))); }},
        {"getChatReply", [](ApiService& a) { return present(a.getChatReply()); }},
        {"getChatAvatars", [](ApiService& a) { return nonEmpty(a.getChatAvatars("10002,10003")); }},
        {"doCommentDynamic",
         [](ApiService& a) { return present(a.doCommentDynamic("900", "好看", QVariantList{}, "", "")); }},
        {"portfolioTops",
         [](ApiService& a) { return present(a.portfolioTops("daily", "20261215", "PORTFOLIOTOPS")); }},
        {"getCateTags", [](ApiService& a) { return nonEmpty(a.getCateTags()); }},
        {"setTimingGoods",
         [](ApiService& a) { return flagged(a.setTimingGoods("1", QDateTime::currentDateTimeUtc())); }},
        // Last: the account goes, and its session with it.
        {"accountDeletion", [](ApiService& a) { return flagged(a.accountDeletion()); }},
    };
}

} // namespace

// One call of every command: a wrong command name, record type or seeded answer shows up as
// a missing value, a failure message or a conversion complaint in the log.
TEST_F(Commands, EveryCommandGetsAnAnswerItCanConvert) {
    // Created before the first command, so that complaints logged from the first row on are
    // caught.
    LogCapture log;
    // There is no reset between the rows, unlike in the envelope test. Later rows rely on what
    // earlier ones left behind, such as message group 9, and a reset would take that away.
    for (const SweepRow& row : everyCommand()) {
        SCOPED_TRACE(row.method);
        // The log and the toasts are emptied before the call, so what is found afterwards comes
        // from this row and the failure is put down to the right method.
        log.clear();
        feedback.toasts.clear();
        // Not fatal on purpose of coverage: the remaining rows still run, so one pass over the
        // table shows the broken commands together. A row that fails can bring down later ones
        // that needed its effect, so the first failure is the one to start with.
        EXPECT_TRUE(await(row.call(api))) << row.method;
        // A conversion problem does not have to show in the returned value, since present accepts
        // a record whatever its fields hold. The marker in the log reveals it, and the captured
        // lines are printed to show which field was meant.
        EXPECT_FALSE(log.contains("--JsonConvert--")) << qPrintable(log.lines().join('\n'));
        // Success toasts are allowed, because some commands announce that they worked, as
        // publishing a comment does. Any other kind fails the row and adds the text shown to the
        // user.
        for (const auto& toast : feedback.toasts)
            if (toast.kind != ToastKind::Success)
                ADD_FAILURE() << row.method << ": " << qPrintable(toast.text);
        // Snackbars are not emptied inside the loop, so the list has to stay empty over the whole
        // sweep, and the first row reported here is the one that showed something.
        EXPECT_TRUE(feedback.snackbars.isEmpty());
    }
}
