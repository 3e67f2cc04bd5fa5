// Every id the local service shows opens: each list, card and notice a member sees names posts,
// goods, orders, characters, stories, asks, plans, campaigns, topics, activities, members and
// dress-up items, and the detail command the program sends for each of them answers it. A new
// user's first tap never meets "商品不存在或已下架".
#include "core/service_session.h"

#include <QSet>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Every value of `key` anywhere in an answer, split at commas when `list` says the key holds several.
void collect(const QVariant& v, const QString& key, QSet<QString>& out, bool list = false) {
    // Keys are only matched inside maps. A list is walked for the maps it holds, so a bare value
    // in a list is passed over, even when the list itself stands under the wanted key.
    if (v.typeId() == QMetaType::QVariantMap) {
        const QVariantMap m = v.toMap();
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            // A map or list under the wanted key is descended into rather than recorded, since an
            // id can only be a plain value.
            if (it.key() == key && it->typeId() != QMetaType::QVariantMap &&
                it->typeId() != QMetaType::QVariantList) {
                // With `list` set, "12,,15" gives 12 and 15. Without it the whole text is one id.
                // Empty text, "0" and "null" count as naming nothing, so an unset field does not
                // become an id to open.
                for (const QString& id :
                     list ? it->toString().split(',', Qt::SkipEmptyParts) : QStringList{it->toString()})
                    if (!id.isEmpty() && id != "0" && id != "null")
                        out.insert(id.trimmed());
            } else {
                collect(it.value(), key, out, list);
            }
        }
    } else if (v.typeId() == QMetaType::QVariantList) {
        for (const QVariant& x : v.toList())
            collect(x, key, out, list);
    }
}

// The rows of an answer: its "list", else the answer when it is a list.
QVariantList rowsOf(const QVariant& data) {
    // A missing "list" gives no rows and no error here. The emptiness check in expectEveryOneOpens
    // is what notices when a kind of id was found nowhere.
    if (data.typeId() == QMetaType::QVariantList)
        return data.toList();
    return data.toMap().value("list").toList();
}

class ServiceIds : public ServiceSession {
protected:
    // The parameters are a copy, so the caller's map stays as it was, and the paging values
    // replace ones given under the same keys. One page is read: a row past the 200th is not
    // collected.
    QVariant paged(const QString& command, QVariantMap params = {}) {
        params.insert("page", 1);
        params.insert("page_count", 200);
        return data(kDemoSession, command, params);
    }
    // Asks the detail command of every id, once each, and names those it refuses.
    void expectEveryOneOpens(const char* kind, const QSet<QString>& ids, const QString& command,
                             const QString& param, const QVariantMap& more = {}) {
        SCOPED_TRACE(kind);
        // An empty set fails. Otherwise a renamed field or an emptied list would leave nothing to
        // ask and the check would pass without testing anything.
        EXPECT_FALSE(ids.isEmpty()) << "no " << kind << " was shown";
        QStringList refused;
        for (const QString& id : ids) {
            // Starts from `more` for each id, so one id's parameters never carry over into the
            // next request.
            QVariantMap params = more;
            params.insert(param, id);
            const QVariantMap answer = ask(kDemoSession, command, params);
            if (answer.value("Result").toInt() != 1)
                refused << id + " (" + answer.value("Message").toString() + ")";
        }
        // A QSet has no fixed order, so sorting keeps the failure message the same from run to
        // run.
        refused.sort();
        EXPECT_TRUE(refused.isEmpty())
            << command.toStdString() << " refuses " << refused.join(", ").toStdString();
    }
};

// Ids are first gathered into one set per kind and then opened. An id shown by several lists is
// therefore asked for once, and a set must be complete before its expectEveryOneOpens call. A new
// list belongs above the check of the kind it feeds.
TEST_F(ServiceIds, EveryIdAListCardOrNoticeShowsOpens) {
    QSet<QString> posts, goods, factory, orders, ocs, stories, asks, plans, campaigns, topics, activities,
        members, dress;

    // The feed and the notices: posts, their goods, members, topics, activities and characters.
    const QVariant feed = paged("GETCOMMUNITYSA");
    for (const QVariant& v : rowsOf(feed)) {
        const QVariantMap p = v.toMap();
        const QString group = p.value("GroupId").toString();
        // A "mbshop" row of the feed names two things: its ProId is the post and its AttrId the
        // goods on it. A row with ProId 12 and AttrId 34 adds post 12 and goods 34.
        if (group == "object" || group == "mbshop")
            posts.insert(p.value("ProId").toString());
        if (group == "mbshop" && !QStringList{"", "0"}.contains(p.value("AttrId").toString()))
            goods.insert(p.value("AttrId").toString());
        if (!p.value("Aid").toString().isEmpty() && p.value("Aid") != "0")
            activities.insert(p.value("Aid").toString());
    }
    collect(feed, "mbr_id", members);
    collect(feed, "talkIds", topics, true);
    // Characters are looked for in the rows alone when the answer has a filled "list", and in the
    // whole answer otherwise. Members and topics above are taken from anywhere in it.
    collect(feed.toMap().value("list").toList().isEmpty() ? feed : feed.toMap().value("list"), "OCid", ocs);
    for (const char* notices : {"UPMINELIST", "REVIEWMINELIST", "ATMINELIST", "MINEFENLISTS", "SYSNOTICE"}) {
        SCOPED_TRACE(notices);
        for (const QVariant& v : rowsOf(paged(notices))) {
            const QVariantMap n = v.toMap();
            const QString group = n.value("GroupId").toString(), id = n.value("ProId").toString();
            // GroupId decides which command can open ProId. Here "mbshop" means goods, unlike in
            // the feed, where the same group's ProId is a post. An "object" row of REVIEWMINELIST
            // matches no branch and adds only its member.
            if (group == "object" && QString(notices) != "REVIEWMINELIST")
                posts.insert(id);
            else if (group == "mbshop")
                goods.insert(id);
            else if (group == "ocAsk")
                asks.insert(n.value("AskId").toString());
            else if (group == "character")
                ocs.insert(id);
            else if (group == "OCStory" || group == "ocStory")
                stories.insert(id);
            else if (group == "mbPlan")
                plans.insert(id);
            // The member stands under either name depending on the list, so both are tried; the
            // set drops the repeat when a row has both.
            for (const char* who : {"mbr_Uid", "mbr_id"})
                if (!n.value(who).toString().isEmpty() && n.value(who) != "1")
                    members.insert(n.value(who).toString());
        }
    }

    // The marketplace and the member's own shelf and orders.
    for (const QVariant& v : rowsOf(paged("ALLGOODS"))) {
        // Goods of the "machine" group go to a set of their own because they are opened by
        // WKSDETAIL, the others by CHOWKDETAIL.
        const QVariantMap g = v.toMap();
        (g.value("GroupId") == "machine" ? factory : goods).insert(g.value("id").toString());
    }
    for (const QVariant& v : rowsOf(paged("MBSHOPPRODUCTSLIST", {{"state", "2"}})))
        goods.insert(v.toMap().value("id").toString());
    // Both values of Type are read into one set, as GOODSORDERINFO has to open the orders of
    // either list for the same member.
    for (const int side : {0, 1})
        for (const QVariant& v : rowsOf(paged("MYORDERS", {{"Type", side}})))
            orders.insert(v.toMap().value("BookNumber").toString());

    // Characters, their stories and the asks their answers answer.
    collect(data(kDemoSession, "REWARDBOARDTOPS", {{"topType", "daily"}}), "id", ocs);
    for (const QVariant& v : rowsOf(data(kDemoSession, "OWNEROC", {{"Uid", "10001"}})))
        ocs.insert(v.toMap().value("id").toString());
    // Walks a copy of the characters known so far. Those added further down, from the notices and
    // the search, are opened too, but their answers and stories are not gathered.
    for (const QString& oc : QSet<QString>(ocs)) {
        collect(paged("OCALLREPLYS", {{"ocid", oc}}), "askId", asks);
        for (const QVariant& v : rowsOf(paged("OCTAGSTORYWALL", {{"ocid", oc}})))
            stories.insert(v.toMap().value("id").toString());
    }
    for (const QVariant& v : rowsOf(paged("PAGERECEIPTASKS")))
        asks.insert(v.toMap().value("id").toString());
    // A row here carries the ask's id in AskId, while a row of PAGERECEIPTASKS is the ask itself
    // and carries it in id.
    for (const QVariant& v : rowsOf(paged("PAGEREPLIEDASKS")))
        asks.insert(v.toMap().value("AskId").toString());

    // Plans, campaigns, topics, activities and the dress-up shop.
    for (const QVariant& v : rowsOf(paged("PLANSQUARE")))
        plans.insert(v.toMap().value("id").toString());
    for (const QVariant& v : rowsOf(paged("MINEPLANS")))
        plans.insert(v.toMap().value("id").toString());
    for (const QVariant& v : rowsOf(paged("SEARCHCROWDS", {{"state", "all"}})))
        campaigns.insert(v.toMap().value("id").toString());
    for (const char* list : {"MINEFOLLOWTOPICS", "MINEMANAGERTOPICS"})
        for (const QVariant& v : rowsOf(paged(list)))
            topics.insert(v.toMap().value("id").toString());
    for (const QVariant& v : rowsOf(paged("PAGEGAMES")))
        activities.insert(v.toMap().value("id").toString());
    // The shop's front page nests its items two deep, products within each of the recoms, so
    // rowsOf does not reach them.
    for (const QVariant& recom : data(kDemoSession, "SKININDEX").toMap().value("recoms").toList())
        for (const QVariant& v : recom.toMap().value("products").toList())
            dress.insert(v.toMap().value("id").toString());
    for (const QVariant& v : rowsOf(paged("SKINSEARCH")))
        dress.insert(v.toMap().value("id").toString());

    // The system notices, opened as their kind says, and the chats' cards and partners.
    QSet<QString> designs, comics, entries;
    // The same notices are read a second time for the groups that the first pass leaves out. Some
    // groups count only with a certain upType or wording: an "order" notice with upType 4 adds its
    // order, one with upType 3 adds nothing.
    for (const QVariant& v : rowsOf(paged("SYSNOTICE"))) {
        const QVariantMap n = v.toMap();
        const QString group = n.value("GroupId").toString(), id = n.value("ProId").toString(),
                      up = n.value("upType").toString();
        if (group == "photo" || group == "raffle")
            posts.insert(id);
        else if (group == "mbshop" || group == "restore")
            goods.insert(id);
        else if (group == "ocDesign" && up == "1")
            designs.insert(id);
        else if (group == "manga")
            comics.insert(id);
        else if (group == "games")
            entries.insert(id);
        else if (group == "order" && (up == "4" || up == "5"))
            orders.insert(id);
        else if (group == "crowds" && n.value("Review").toString().contains("刚刚发布了项目动态"))
            campaigns.insert(id);
        else if (group == "talk")
            topics.insert(id);
        else if (group == "mbPlan")
            plans.insert(id);
        else if (group == "character")
            ocs.insert(id);
        else if (group == "OCStory")
            stories.insert(id);
    }
    for (const QVariant& c : rowsOf(paged("MSGLIST"))) {
        const QVariantMap conversation = c.toMap();
        if (conversation.value("type") != "chat")
            continue; // the ask box and the announcements open lists of their own
        members.insert(conversation.value("mbr_id").toString());
        // Asks for the conversation from entry 0 on. Only "portfolio" and "manga" messages carry a
        // card whose extendId is opened; other messages are passed over.
        for (const QVariant& v :
             data(kDemoSession, "MSGCHATSYNC",
                  {{"conversationId", conversation.value("ConversationId")}, {"afterEId", 0}})
                 .toMap()
                 .value("list")
                 .toList()) {
            const QVariantMap m = v.toMap();
            if (m.value("type") == "portfolio")
                posts.insert(m.value("extendId").toString());
            else if (m.value("type") == "manga")
                comics.insert(m.value("extendId").toString());
        }
    }
    // Rows without a member id put an empty string into the set through the plain inserts above,
    // which do not filter as collect does.
    members.remove("");
    // These three sets are complete here. Topics, characters and members still grow from the
    // search lists below, so their checks wait.
    expectEveryOneOpens("designs", designs, "OCDESIGNDETAIL", "gid");
    expectEveryOneOpens("comics", comics, "MANGADETAIL", "gid");
    expectEveryOneOpens("activity entries", entries, "GAMEPRODUCTSDETAIL2", "ProId");

    // The search's lists of topics, characters and members.
    for (const QVariant& v : rowsOf(paged("TALKTOP", {{"kw", ""}})))
        topics.insert(v.toMap().value("id").toString());
    for (const QVariant& v : rowsOf(paged("SEARCHOC", {{"keyword", ""}})))
        ocs.insert(v.toMap().value("id").toString());
    for (const char* type : {"", "member"})
        for (const QVariant& v : rowsOf(paged("MEMBERSWITHPAINTER", {{"type", type}, {"kw", ""}})))
            members.insert(v.toMap().value("mbr_id").toString());
    // The orders the member's plans and applications became, and its backed campaigns' orders.
    QSet<QString> planOrders, campaignOrders;
    // With a state given, the ids from MINEPLANS are kept as orders for PLANORDERDETAIL, apart
    // from the plans that PLANDETAIL opens.
    for (const char* state : {"PENDING", "FINISH"}) {
        for (const QVariant& v : rowsOf(paged("MINEPLANS", {{"state", state}})))
            planOrders.insert(v.toMap().value("id").toString());
        // An application names its order in Pid, not id, and counts only when its own ApplyState
        // is the state asked for.
        for (const QVariant& v : rowsOf(paged("MINEENLIST", {{"state", state}})))
            if (v.toMap().value("ApplyState") == state)
                planOrders.insert(v.toMap().value("Pid").toString());
    }
    for (const QVariant& v : rowsOf(paged("PAGESUPPORTCROWDS")))
        campaignOrders.insert(v.toMap().value("BookNumber").toString());
    expectEveryOneOpens("plan orders", planOrders, "PLANORDERDETAIL", "id");
    expectEveryOneOpens("campaign orders", campaignOrders, "DETAILCROWDSORDERS", "oid");

    // Each command takes the id under its own parameter name, so the last argument has to match
    // the command beside it.
    expectEveryOneOpens("posts", posts, "GETCOMMUNITYINFO", "ProId");
    expectEveryOneOpens("goods", goods, "CHOWKDETAIL", "id");
    expectEveryOneOpens("factory products", factory, "WKSDETAIL", "id");
    expectEveryOneOpens("orders", orders, "GOODSORDERINFO", "oid");
    expectEveryOneOpens("characters", ocs, "INFOOC", "ocid");
    expectEveryOneOpens("stories", stories, "OCSTORYDETAIL", "id");
    expectEveryOneOpens("asks", asks, "GETASKSDETAIL", "askId");
    expectEveryOneOpens("plans", plans, "PLANDETAIL", "id");
    expectEveryOneOpens("campaigns", campaigns, "DETAILCROWDS", "cid");
    expectEveryOneOpens("topics", topics, "TALKHEADER", "id");
    expectEveryOneOpens("activities", activities, "GETGAMESDETAIL", "id");
    expectEveryOneOpens("members", members, "PAINTERSPACE", "Uid");
    expectEveryOneOpens("dress-up items", dress, "SKINDETAIL", "sid");
}

// A remark is the remarking member's name for the other: it shows in the chat with them, and
// only to the member who gave it.
TEST_F(ServiceIds, ARemarkShowsToItsAuthor) {
    data(kDemoSession, "REMARKMEMBER", {{"memberId", "10002"}, {"remark", "林老师"}});
    EXPECT_EQ(data(kDemoSession, "MEANDPART", {{"uid", "10002"}}).toMap().value("RemarkName"), "林老师");
    // A second session asks about the same member 10002, which shows that the remark is kept per
    // author and not on the member.
    const QString seller = signIn("13800000017");
    EXPECT_EQ(data(seller, "MEANDPART", {{"uid", "10002"}}).toMap().value("RemarkName").toString(), "");
    // An empty remark clears the earlier one. toString() in the check makes a missing field and an
    // empty one equal.
    data(kDemoSession, "REMARKMEMBER", {{"memberId", "10002"}, {"remark", ""}});
    EXPECT_EQ(data(kDemoSession, "MEANDPART", {{"uid", "10002"}}).toMap().value("RemarkName").toString(), "");
}

// An answered ask of another member's character opens and takes a reply like one of the member's own.
TEST_F(ServiceIds, AnAskAnotherCharacterAnsweredOpensWithItsReplies) {
    QSet<QString> asked;
    collect(data(kDemoSession, "OCALLREPLYS", {{"ocid", "700"}, {"page", 1}, {"page_count", 50}}), "askId",
            asked);
    // Has to stop the test when nothing was found, as reading the first element of an empty set is
    // undefined.
    ASSERT_FALSE(asked.isEmpty());
    // Which ask comes first can differ between runs, so the checks below rely on nothing but its
    // character, 700.
    const QString id = *asked.begin();
    const QVariantMap detail = data(kDemoSession, "GETASKSDETAIL", {{"askId", id}}).toMap();
    EXPECT_EQ(detail.value("OCid"), "700");
    EXPECT_FALSE(detail.value("Contents").toString().isEmpty());
    // Counts the rows of one page of 50, so the comparison at the end needs an ask with fewer than
    // 50 replies at the start.
    const auto replies = [&] {
        return rowsOf(data(kDemoSession, "OCREPLYS", {{"askId", id}, {"page", 1}, {"page_count", 50}}))
            .size();
    };
    const qsizetype before = replies();
    EXPECT_GT(before, 0);
    // Replies as character 801 to an ask that belongs to character 700; exactly one more row must
    // then be listed.
    data(kDemoSession, "ADDOCREPLYS", {{"askId", id}, {"reOCid", "801"}, {"contents", "我也想知道"}});
    EXPECT_EQ(replies(), before + 1);
}

} // namespace
