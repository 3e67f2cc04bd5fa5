// Where a notification row leads: the member rows by kind and GroupId, the notice rule by
// upType, GroupId and Review, and the collaborator-application pattern.
#include "kavri_app/component/widgets/messages_card.h"

#include <gtest/gtest.h>

using namespace kavri;
using namespace Qt::StringLiterals;

namespace {

// Builds a notification whose ids all differ, so a route made from the wrong field shows up: 55 is
// ProId, 9 aid, 31 AskId and 700 RId. RootRId is left alone and set by the reply cases. toUrl
// holds an in-app path, so a notice that falls back to it yields /topic/list.
MessageReceivedUpModel row(const char* group, const char* upType = "1", const QString& review = {}) {
    MessageReceivedUpModel m;
    m.GroupId = QString::fromUtf8(group);
    m.upType = QString::fromUtf8(upType);
    m.ProId = u"55"_s;
    m.aid = u"9"_s;
    m.AskId = u"31"_s;
    m.RId = u"700"_s;
    m.Review = review;
    m.Name_cn = u"通知"_s;
    m.toUrl = u"/topic/list"_s;
    return m;
}

// A fixed time tag lets whole routes be compared as strings; it comes back as timeTag=1700 on
// those that carry one.
const QString now = u"1700"_s;

} // namespace

// Kind and group decide together. A photo row leads to /portfolio/detail with ProId 55 under
// likemine, but to /comments/detail with RId 700 and fromType=photo under remine. ocAsk is the
// remine row here that goes by AskId instead.
TEST(NotificationRouting, MemberRows) {
    struct Row {
        const char* kind;
        const char* group;
        QString route;
    } rows[] = {
        {"likemine", "object", u"/dynamic/detail?id=55&timeTag=1700"_s},
        {"likemine", "photo", u"/portfolio/detail?id=55&timeTag=1700"_s},
        {"atmine", "mbshop", u"/chowk/goods/detail?id=55&timeTag=1700"_s},
        {"atmine", "review", u"/comments/detail?id=55"_s},
        {"likemine", "games", u"/activities/portfolio?pid=55&aid=9&timeTag=1700"_s},
        {"remine", "ocAsk", u"/oc/ask/detail?askId=31&timeTag=1700"_s},
        {"likemine", "ocStory", u"/oc/story/detail?id=55&timeTag=1700"_s},
        {"remine", "photo", u"/comments/detail?id=700&fromType=photo"_s},
    };
    for (const Row& r : rows) {
        const NoticeTarget t = MessagesCard::memberRowTarget(row(r.group), QString::fromUtf8(r.kind), now);
        EXPECT_EQ(t.kind, NoticeTarget::page) << r.kind << r.group;
        EXPECT_EQ(t.route, r.route) << r.kind << r.group;
    }
    // A reply prefers its thread's root; "null" counts as none.
    MessageReceivedUpModel reply = row("object");
    reply.RootRId = u"null"_s;
    // The text "null" is skipped, so the id falls back to the reply's own RId, 700.
    EXPECT_EQ(MessagesCard::memberRowTarget(reply, u"remine"_s, now).route,
              u"/comments/detail?id=700&fromType=object"_s);
    reply.RootRId = u"650"_s;
    EXPECT_EQ(MessagesCard::memberRowTarget(reply, u"remine"_s, now).route,
              u"/comments/detail?id=650&fromType=object"_s);
    // A character has no route string: the target has a kind of its own and carries ProId 55 in
    // its fourth member.
    EXPECT_EQ(MessagesCard::memberToPage(row("character"), now),
              (NoticeTarget{NoticeTarget::ocDetail, {}, {}, u"55"_s, {}}));
    // The reader's route has no query; the id travels in the arguments, so comparing the route
    // alone would miss a lost id.
    const NoticeTarget manga = MessagesCard::memberToPage(row("manga"), now);
    EXPECT_EQ(manga.route, u"/comic/reader"_s);
    EXPECT_EQ(manga.arguments.value(u"id"_s), u"55"_s);
    // An unknown group leads nowhere here even though the row has a toUrl. Notices differ:
    // "somethingNew" below falls back to that address.
    EXPECT_EQ(MessagesCard::memberToPage(row("unknown"), now).kind, NoticeTarget::none);
}

// Group and upType choose the page, and for some groups the wording of Review decides further. The
// three talk rows share upType 2: a rejection leads to /topic/applyCollaborator, an application to
// /topic/mangeTeam, and the same kind of application with a line break in its postscript to the
// topic's own page.
TEST(NotificationRouting, Notices) {
    const QString applied = u"路过的猫 申请成为【# 雨天】协作者。附言：想一起维护话题"_s;
    struct Row {
        const char* group;
        const char* upType;
        QString review;
        NoticeTarget::Kind kind;
        QString route;
    } rows[] = {
        {"photo", "1", {}, NoticeTarget::page, u"/portfolio/detail?id=55&timeTag=1700"_s},
        {"restore", "1", {}, NoticeTarget::page, u"/chowk/goods/detail?id=55&timeTag=1700"_s},
        {"ocDesign", "1", {}, NoticeTarget::page, u"/oc/designDetail?id=55"_s},
        {"somethingNew", "1", {}, NoticeTarget::page, u"/topic/list"_s},
        {"photo", "3", {}, NoticeTarget::none, {}},
        {"order", "4", {}, NoticeTarget::page, u"/mine/orders/ship?id=55"_s},
        {"order", "5", {}, NoticeTarget::page, u"/mine/orders/detail?id=55"_s},
        {"order", "2", {}, NoticeTarget::none, {}},
        {"tipping", "5", {}, NoticeTarget::page, u"/creatorDonation/subscribe"_s},
        {"tipping", "4", {}, NoticeTarget::page, u"/creatorDonation/received"_s},
        {"raffle", "2", {}, NoticeTarget::page, u"/dynamic/detail?id=55&timeTag=1700"_s},
        {"crowds", "5", u"你支持的项目已结束"_s, NoticeTarget::page, u"/chowk/crowdfunding/mine"_s},
        {"crowds", "2", u"雨天书店刚刚发布了项目动态。点击查看详情，第一时间了解项目最新情况。"_s,
         NoticeTarget::page, u"/chowk/crowdfunding/projectCommunication"_s},
        {"talk", "2",
         u"你对【# 雨天】的协作者申请暂未通过审核，建议你多发布优质作品、积极参与话题互动，30天后可再次申请。"_s,
         NoticeTarget::page, u"/topic/applyCollaborator"_s},
        {"talk", "2", applied, NoticeTarget::page, u"/topic/mangeTeam"_s},
        {"talk", "2", u"路过的猫 申请成为【# 雨天】协作者。附言：想一起\n维护话题"_s, NoticeTarget::page,
         u"/topic/detail?id=55&timeTag=1700"_s},
    };
    for (const Row& r : rows) {
        const NoticeTarget t = MessagesCard::noticeTarget(row(r.group, r.upType, r.review), now);
        EXPECT_EQ(t.kind, r.kind) << r.group << r.upType;
        EXPECT_EQ(t.route, r.route) << r.group << r.upType;
    }
    // The table compares only kind and route, so what a target carries besides them is checked
    // separately from here on. The ended project sets isComplete for the page it opens.
    EXPECT_EQ(
        MessagesCard::noticeTarget(row("crowds", "5", u"已结束"_s), now).arguments.value(u"isComplete"_s),
        true);
    // Review is empty here; the title in Name_cn is what makes the identity "invited".
    MessageReceivedUpModel plan = row("mbPlan", "2");
    plan.Name_cn = u"企划邀请"_s;
    EXPECT_EQ(MessagesCard::noticeTarget(plan, now).arguments.value(u"identity"_s), u"invited"_s);
    // A notice about a plan order links the order page, which has the order's actions.
    MessageReceivedUpModel handedIn = row("mbPlan", "1");
    handedIn.Name_cn = u"画师已交稿"_s;
    handedIn.toUrl = u"/plan/order/detail?id=55"_s;
    EXPECT_EQ(MessagesCard::noticeTarget(handedIn, now),
              (NoticeTarget{NoticeTarget::page, u"/plan/order/detail?id=55"_s, {}, {}, {}}));
    // The reason is the part of Review after "驳回原因：", so this text yields 图片模糊.
    const NoticeTarget refused =
        MessagesCard::noticeTarget(row("ocDesign", "2", u"设计未通过。驳回原因：图片模糊"_s), now);
    EXPECT_EQ(refused.kind, NoticeTarget::refusedDesign);
    EXPECT_EQ(refused.reason, u"图片模糊"_s);
    // An address from the server opens outside only when it is a web address.
    MessageReceivedUpModel web = row("other");
    // With a group that has no page of its own, the form of toUrl decides: /topic/list gave a page
    // in the table, https gives outside, and the file address below gives none.
    web.toUrl = u"https://example.com/news"_s;
    EXPECT_EQ(MessagesCard::noticeTarget(web, now).kind, NoticeTarget::outside);
    web.toUrl = u"file:///etc/passwd"_s;
    EXPECT_EQ(MessagesCard::noticeTarget(web, now).kind, NoticeTarget::none);
    // The link line.
    EXPECT_TRUE(MessagesCard::showsLookLink(row("photo", "4")));
    // Both fields count: a photo notice has the link with upType 4 but not with 2, and vipdeposit
    // lacks it even with 1.
    EXPECT_FALSE(MessagesCard::showsLookLink(row("vipdeposit", "1")));
    EXPECT_FALSE(MessagesCard::showsLookLink(row("photo", "2")));
}

// Going by the texts accepted, true means an application to become a collaborator, not a refusal
// of one.
TEST(NotificationRouting, TopicApplyPattern) {
    // An empty postscript still counts as an application.
    EXPECT_TRUE(MessagesCard::isTopicApplyRefuse(u"阿木 申请成为【# 夏日祭】协作者。附言："_s));
    EXPECT_TRUE(MessagesCard::isTopicApplyRefuse(u"阿木 申请成为【# 夏日祭】协作者。附言：一起"_s));
    EXPECT_FALSE(MessagesCard::isTopicApplyRefuse(u"阿木 申请成为【# 夏日祭】协作者。附言：一起\n加油"_s));
    // Even a final line break must fail. In a QRegularExpression a plain $ also matches just
    // before one, so a pattern ending that way would accept this text.
    EXPECT_FALSE(MessagesCard::isTopicApplyRefuse(u"阿木 申请成为【# 夏日祭】协作者。附言：一起\n"_s));
    // The space between the name and 申请 is required.
    EXPECT_FALSE(MessagesCard::isTopicApplyRefuse(u"阿木申请成为【# 夏日祭】协作者。附言：一起"_s));
}
