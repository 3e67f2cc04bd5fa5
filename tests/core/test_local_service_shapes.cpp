// What a member makes through the local service is shaped like what the service was seeded with:
// read back through every list and detail that shows it, a new post, vote, comment, goods item,
// order, factory order, character and campaign carries every key the seeded records of its kind
// carry, with a value of the same kind (text, number, list, map). A record short of a key is drawn
// with "null" or nothing by the client, as a new vote once was: grey and never sent. Seeded and new
// records of a kind come out of one place: the keys all seeded ones carry are the new one's keys.
#include "core/service_session.h"

#include <QDateTime>
#include <QFileInfo>

using namespace kavri;
using namespace kavri::testing;

namespace {

QString kindOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
        return "text";
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
        return "list";
    case QMetaType::QVariantMap:
        return "map";
    case QMetaType::Bool:
        return "bool";
    case QMetaType::Nullptr:
    case QMetaType::UnknownType:
        return "null";
    default:
        return "number";
    }
}

// The keys every seeded record carries, each with the kinds of value the seeded records gave it.
QMap<QString, QSet<QString>> shapeOf(const QVariantList& seeded) {
    QMap<QString, QSet<QString>> shape;
    bool first = true;
    for (const QVariant& v : seeded) {
        const QVariantMap m = v.toMap();
        if (first) {
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                shape[it.key()] << kindOf(it.value());
            first = false;
            continue;
        }
        for (auto it = shape.begin(); it != shape.end();) {
            if (!m.contains(it.key())) {
                it = shape.erase(it);
                continue;
            }
            it.value() << kindOf(m.value(it.key()));
            ++it;
        }
    }
    return shape;
}

// A number written as text and a text written as a number are the same kind to the client's
// readers, which hold every value as text; so are a null and a text where seeds give both.
bool sameKind(const QSet<QString>& seeded, const QString& made) {
    if (seeded.contains(made))
        return true;
    const QSet<QString> scalar{"text", "number"};
    return (scalar.contains(made) && seeded.intersects(scalar)) ||
           (made == "null" && seeded.contains("text") && seeded.size() > 1);
}

void expectShaped(const QVariantMap& made, const QVariantList& seeded, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_FALSE(seeded.isEmpty()) << "no seeded record to compare with";
    ASSERT_FALSE(made.isEmpty()) << "the new record is not shown";
    const auto shape = shapeOf(seeded);
    for (auto it = shape.cbegin(); it != shape.cend(); ++it) {
        EXPECT_TRUE(made.contains(it.key())) << "missing " << it.key().toStdString();
        if (made.contains(it.key())) {
            EXPECT_TRUE(sameKind(it.value(), kindOf(made.value(it.key()))))
                << it.key().toStdString() << " is " << kindOf(made.value(it.key())).toStdString()
                << ", seeded as " << QStringList(it.value().values()).join("/").toStdString();
        }
    }
}

// Seeded records and new ones come out of one place: the keys every seeded record of the kind
// carries are the new record's keys, no more and no fewer.
void expectOneShape(const QVariantMap& made, const QVariantList& seeded, const std::string& where) {
    SCOPED_TRACE(where);
    ASSERT_FALSE(seeded.isEmpty());
    ASSERT_FALSE(made.isEmpty());
    const QStringList first = seeded.first().toMap().keys();
    QSet<QString> common(first.cbegin(), first.cend());
    for (const QVariant& v : seeded) {
        const QStringList own = v.toMap().keys();
        common &= QSet<QString>(own.cbegin(), own.cend());
    }
    const QStringList madeKeys = made.keys();
    const QSet<QString> mine(madeKeys.cbegin(), madeKeys.cend());
    QStringList onlySeeded = (common - mine).values(), onlyMade = (mine - common).values();
    onlySeeded.sort();
    onlyMade.sort();
    EXPECT_EQ(onlySeeded.join(','), "") << "seeded records carry keys the new one lacks";
    EXPECT_EQ(onlyMade.join(','), "") << "the new record carries keys not every seeded one has";
}

QVariantMap withKey(const QVariantList& rows, const char* key, const QVariant& value) {
    for (const QVariant& v : rows)
        if (v.toMap().value(key) == value)
            return v.toMap();
    return {};
}

class ServiceShapes : public ServiceSession {
protected:
    void SetUp() override {
        ServiceSession::SetUp();
        seller = signIn("13800000017");
        ASSERT_FALSE(seller.isEmpty());
    }
    QVariantList feed(const QString& session) { return everyRow(session, "GETCOMMUNITYSA"); }
    QString address(const QString& session) {
        return data(session, "SHIPPINGADDRESS").toList().value(0).toMap().value("AId").toString();
    }
    QVariantMap postParams(const QString& content) {
        return {{"isVideo", "0"},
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
                {"talks", QVariantList{}},
                {"aites", QVariantList{}},
                {"openDown", "1"},
                {"pubtime", ""}};
    }
    QString seller;
};

// Posts of every kind, read by their author and by another member in the feed and the detail.
TEST_F(ServiceShapes, EveryNewPostIsShapedLikeTheSeededOnesOfItsKind) {
    const QVariantList seededFeed = feed(kDemoSession);
    QVariantList seededVotes, seededOcs;
    for (const QVariant& v : seededFeed) {
        if (!v.toMap().value("PollOptions").toList().isEmpty())
            seededVotes << v;
        seededOcs += v.toMap().value("DynamicOCs").toList();
    }
    QVariantMap vote = postParams("选哪个配色");
    vote.insert("Title", "配色投票");
    vote.insert("pollType", "1");
    vote.insert("endDayTime", "15");
    vote.insert("pollTitles",
                QVariantList{QVariantMap{{"PollTitle", "蓝色"}}, QVariantMap{{"PollTitle", "橙色"}}});
    QVariantMap showcase = postParams("我家的孩子");
    showcase.insert("ocids", "801");
    const struct {
        const char* name;
        QVariantMap params;
        bool isVote;
    } kinds[] = {
        {"text", postParams("今天的练习"), false}, {"vote", vote, true}, {"characters", showcase, false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.name);
        data(seller, "SAVEDYNAMIC", k.params);
        const QString content = k.params.value("content").toString();
        for (const QString& reader : {seller, kDemoSession}) {
            const QVariantMap row = withKey(feed(reader), "BriefDescription_cn", content);
            expectShaped(row, seededFeed, "feed of " + reader.toStdString());
            const QVariantMap detail =
                data(reader, "GETCOMMUNITYINFO", {{"ProId", row.value("ProId")}}).toMap();
            expectShaped(detail, seededFeed, "detail of " + reader.toStdString());
            EXPECT_EQ(detail.value("mbr_id"), "20017") << "signed by its author";
            EXPECT_EQ(detail.value("mbr_FirstName"), "星野工作室");
            EXPECT_EQ(detail.value("isMyself"), reader == seller ? "1" : "0");
            if (k.isVote) {
                expectShaped(detail, seededVotes, "vote");
                EXPECT_EQ(detail.value("IsMineVote"), "0");
                EXPECT_FALSE(detail.value("EndDayTimeTitle").toString().isEmpty());
                for (const QVariant& o : detail.value("PollOptions").toList())
                    expectShaped(o.toMap(), seededVotes.value(0).toMap().value("PollOptions").toList(),
                                 "option");
            }
            for (const QVariant& oc : detail.value("DynamicOCs").toList()) {
                expectShaped(oc.toMap(), seededOcs, "character");
                EXPECT_FALSE(oc.toMap().value("OCName").toString().isEmpty());
                EXPECT_FALSE(oc.toMap().value("OCFace").toString().isEmpty());
            }
        }
    }
}

// The seeded posts of every list and a post a member makes come out of one shape: each list's
// posts carry every key of the new post, and the keys all seeded posts share are the new post's
// keys, no more and no fewer (a list's own marks, a topic's or an activity's, are its own).
TEST_F(ServiceShapes, SeededPostsAndNewOnesShareOneShape) {
    data(seller, "SAVEDYNAMIC", postParams("雾港的清晨"));
    const QVariantMap made = withKey(feed(kDemoSession), "BriefDescription_cn", "雾港的清晨");
    ASSERT_FALSE(made.isEmpty());
    const QStringList keys = made.keys();
    const struct {
        const char* list;
        const char* command;
        QVariantMap params;
    } lists[] = {
        {"the feed", "GETCOMMUNITYSA", {}},
        {"the scheduled posts", "GETCOMMUNITYSA", {{"orderby", "timing"}}},
        {"a creator's feed", "GETCOMMUNITYSA", {{"memberId", "1000"}}},
        {"a topic's feed", "GETCOMMUNITYSA", {{"talkId", "300"}}},
        {"an activity's entries", "GAMESDYNAMIC", {{"id", "77"}}},
        {"a campaign's updates", "CROWDSDYNAMIC", {{"cid", "32"}}},
    };
    QSet<QString> common(keys.cbegin(), keys.cend());
    for (const auto& l : lists) {
        SCOPED_TRACE(l.list);
        const QVariantList rows = everyRow(kDemoSession, l.command, l.params);
        ASSERT_FALSE(rows.isEmpty());
        for (const QVariant& v : rows) {
            if (v.toMap().value("ProId") == made.value("ProId"))
                continue;
            QStringList lacking;
            for (const QString& k : keys)
                if (!v.toMap().contains(k))
                    lacking << k;
            EXPECT_EQ(lacking.join(','), "")
                << "seeded post " << v.toMap().value("ProId").toString().toStdString();
            const QStringList own = v.toMap().keys();
            common &= QSet<QString>(own.cbegin(), own.cend());
        }
    }
    QStringList shared = common.values(), madeKeys = keys;
    shared.sort();
    madeKeys.sort();
    EXPECT_EQ(shared.join(','), madeKeys.join(','));
}

// Comments of another member on a seeded post, in the post's comment list.
TEST_F(ServiceShapes, ANewCommentIsShapedLikeTheSeededOnes) {
    const QString post = feed(kDemoSession).value(0).toMap().value("ProId").toString();
    const QVariantList seeded = everyRow(kDemoSession, "GETCOMMENTS", {{"ProId", post}});
    data(seller, "ADDCONTACTS", {{"proid", post}, {"content", "画得真好"}});
    for (const QString& reader : {seller, kDemoSession}) {
        const QVariantMap made =
            withKey(everyRow(reader, "GETCOMMENTS", {{"ProId", post}}), "content", "画得真好");
        expectShaped(made, seeded, "comments of " + reader.toStdString());
        expectOneShape(made, seeded, "comments of " + reader.toStdString() + ", one shape");
        EXPECT_EQ(made.value("mbr_id"), "20017");
        EXPECT_EQ(made.value("mbr_FirstName"), "星野工作室");
        EXPECT_EQ(made.value("isMyself"), reader == seller ? "1" : "0");
    }
}

// Goods a seller publishes: its own tab while under review, then the market, the search and the
// detail for another member once the review ended; the order the other member places for it,
// and a factory order, in the order lists and details of both sides.
TEST_F(ServiceShapes, NewGoodsAndTheirOrdersAreShapedLikeTheSeededOnes) {
    const QVariantList seededShelf = everyRow(seller, "MBSHOPPRODUCTSLIST");
    const QVariantList seededMarket = everyRow(kDemoSession, "ALLGOODS");
    const QVariantMap seededDetail =
        data(kDemoSession, "CHOWKDETAIL", {{"id", seededMarket.value(0).toMap().value("id")}}).toMap();
    const QVariantList seededBought = everyRow(kDemoSession, "MYORDERS", {{"Type", 0}});
    const QVariantList seededSold = everyRow(seller, "MYORDERS", {{"Type", 1}});
    QVariantList seededGoodsOrders, seededFactoryOrders;
    for (const QVariant& v : seededBought)
        (v.toMap().value("Type") == "machine" ? seededFactoryOrders : seededGoodsOrders) << v;
    QVariantList seededDetails;
    for (const QVariant& v : seededGoodsOrders.mid(0, 3))
        seededDetails << data(kDemoSession, "GOODSORDERINFO", {{"oid", v.toMap().value("BookNumber")}});

    data(seller, "SAVECHOWK",
         {{"State", "1"},
          {"Title", "雾港夜行 · 新版亚克力"},
          {"Description", "新品"},
          {"Catetype", "0"},
          {"PreSale", "0"},
          {"ShipType", "0"},
          {"ShipPrice", "8.00"},
          {"StockNum", "30"},
          {"FeeType", "0"},
          {"UPrice", 10.0},
          {"IsMAd", "0"},
          {"Pubmod", "now"},
          {"Banner", "shelves/goods_5401.jpg"},
          {"PicPath0", QVariantList{"shelves/goods_5401.jpg"}},
          {"CateTag", "立牌"}});
    const QVariantMap review =
        withKey(everyRow(seller, "MBSHOPPRODUCTSLIST"), "Title", "雾港夜行 · 新版亚克力");
    EXPECT_EQ(review.value("State"), "1") << "its seller sees it under review first";
    expectShaped(review, seededShelf, "the seller's tab");
    expectOneShape(review, seededShelf, "the seller's tab, one shape");
    EXPECT_EQ(review.value("Price"), "10.00");
    EXPECT_EQ(review.value("overNum"), "30");

    const QVariantMap listed = withKey(everyRow(kDemoSession, "ALLGOODS"), "Title", "雾港夜行 · 新版亚克力");
    expectShaped(listed, seededMarket, "the market");
    expectOneShape(listed, seededMarket, "the market, one shape");
    EXPECT_EQ(listed.value("State"), "2") << "its review ended";
    EXPECT_EQ(listed.value("mbr_Uid"), "20017");
    EXPECT_EQ(listed.value("mbr_FirstName"), "星野工作室");
    const QString gid = listed.value("id").toString();
    const QVariantMap detail = data(kDemoSession, "CHOWKDETAIL", {{"id", gid}}).toMap();
    expectShaped(detail, {seededDetail}, "the detail");
    expectShaped(withKey(everyRow(seller, "MBSHOPPRODUCTSLIST"), "id", gid), seededShelf, "on sale");

    const QString book = data(kDemoSession, "CREATECHOWKORDER",
                              {{"gid", gid},
                               {"skuId", ""},
                               {"quantity", "1"},
                               {"addrId", address(kDemoSession)},
                               {"payment", "kvpay"},
                               {"remark", ""}})
                             .toMap()
                             .value("BookNumber")
                             .toString();
    data(kDemoSession, "DOPAY", {{"BookNumber", book}});
    expectShaped(withKey(everyRow(kDemoSession, "MYORDERS", {{"Type", 0}}), "BookNumber", book),
                 seededGoodsOrders, "the buyer's list");
    expectOneShape(withKey(everyRow(kDemoSession, "MYORDERS", {{"Type", 0}}), "BookNumber", book),
                   seededGoodsOrders, "the buyer's list, one shape");
    expectShaped(withKey(everyRow(seller, "MYORDERS", {{"Type", 1}}), "BookNumber", book), seededSold,
                 "the seller's list");
    for (const QString& reader : {kDemoSession, seller}) {
        const QVariantMap info = data(reader, "GOODSORDERINFO", {{"oid", book}}).toMap();
        expectShaped(info, seededDetails, "order detail of " + reader.toStdString());
        for (const char* part : {"order", "goods", "refund", "postponed"}) {
            QVariantList parts;
            for (const QVariant& d : seededDetails)
                parts << d.toMap().value(part);
            expectShaped(info.value(part).toMap(), parts, std::string("order detail's ") + part);
            expectOneShape(info.value(part).toMap(), parts,
                           std::string("order detail's ") + part + ", one shape");
        }
    }

    const QString factoryBook = data(kDemoSession, "CREATECHOWKORDER",
                                     {{"gid", "7001"},
                                      {"quantity", "10"},
                                      {"specName", "10cm"},
                                      {"addrId", address(kDemoSession)},
                                      {"payment", "kvpay"},
                                      {"remark", ""}})
                                    .toMap()
                                    .value("BookNumber")
                                    .toString();
    data(kDemoSession, "DOPAY", {{"BookNumber", factoryBook}});
    const QVariantMap factoryRow =
        withKey(everyRow(kDemoSession, "MYORDERS", {{"Type", 0}}), "BookNumber", factoryBook);
    expectShaped(factoryRow, seededFactoryOrders, "a factory order");
    expectOneShape(factoryRow, seededFactoryOrders, "a factory order, one shape");
    EXPECT_EQ(factoryRow.value("Type"), "machine");
    const QVariantMap factoryInfo = data(kDemoSession, "GOODSORDERINFO", {{"oid", factoryBook}}).toMap();
    EXPECT_EQ(factoryInfo.value("goods").toMap().value("mbr_FirstName"), "墨舟工厂");
    EXPECT_EQ(factoryInfo.value("order").toMap().value("Price"), "5.00") << "the price of one piece";
}

// A character another member makes shows in its own showcase as the seeded ones show in theirs.
TEST_F(ServiceShapes, ANewCharacterIsShapedLikeTheSeededOnes) {
    const QVariantList seeded = data(kDemoSession, "OWNEROC").toMap().value("character").toList();
    const QVariantList before = data(seller, "OWNEROC").toMap().value("character").toList();
    for (const QVariant& v : before)
        EXPECT_EQ(v.toMap().value("MemberId"), "20017") << "the demo member's characters are its own";
    data(seller, "SAVEOC", {{"id", QVariant()}, {"Name", "雾港少年"}, {"Face", "oc/801.png"}, {"Age", "16"}});
    const QVariantList own = data(seller, "OWNEROC").toMap().value("character").toList();
    ASSERT_EQ(own.size(), before.size() + 1);
    QVariantMap made;
    for (const QVariant& v : own)
        if (v.toMap().value("OCName") == "雾港少年")
            made = v.toMap();
    ASSERT_FALSE(made.isEmpty());
    expectShaped(made, seeded, "the showcase");
    expectOneShape(made, seeded, "the showcase, one shape");
    EXPECT_EQ(made.value("MemberId"), "20017");
    EXPECT_EQ(data(kDemoSession, "OWNEROC").toMap().value("character").toList().size(), seeded.size());
}

// A work another member publishes heads the portfolio's newest works, for its author and for
// every other member, shaped like the seeded works.
TEST_F(ServiceShapes, ANewWorkHeadsTheNewestWorksShapedLikeTheSeededOnes) {
    const QVariantList seeded = everyRow(kDemoSession, "PORTFOLIOS", {{"queryType", "new"}});
    data(seller, "SAVEPRODUCTS",
         {{"thumbImage", QVariantList{"pic/20501_0_s.jpg"}},
          {"PicPath", QVariantList{"pic/20501_0.jpg"}},
          {"Title", "雾港夜行"},
          {"Description", "新作"},
          {"viewType", "1"},
          {"openDown", "1"},
          {"Tags", QVariantList{}},
          {"ocids", ""},
          {"gid", ""},
          {"pubtime", ""}});
    for (const QString& reader : {seller, kDemoSession}) {
        const QVariantMap first = everyRow(reader, "PORTFOLIOS", {{"queryType", "new"}}).value(0).toMap();
        EXPECT_EQ(first.value("Name_cn"), "雾港夜行") << reader.toStdString();
        expectShaped(first, seeded, "newest works of " + reader.toStdString());
        expectOneShape(first, seeded, "newest works of " + reader.toStdString() + ", one shape");
        EXPECT_EQ(first.value("mbr_id"), "20017");
        EXPECT_EQ(first.value("mbr_FirstName"), "星野工作室");
    }
}

// A campaign its verified initiator publishes is under review for it, then found, opened and
// backed by another member, shaped like the seeded campaigns in the list and the detail.
TEST_F(ServiceShapes, ANewCampaignIsFoundAndBackedShapedLikeTheSeededOnes) {
    const QVariantList seededRows = everyRow(kDemoSession, "SEARCHCROWDS", {{"state", "all"}});
    QVariantList seededDetails;
    for (const QVariant& v : seededRows.mid(0, 3))
        seededDetails << data(kDemoSession, "DETAILCROWDS", {{"cid", v.toMap().value("id")}});
    const QString end = QDateTime::currentDateTime().addDays(30).toString("yyyy-MM-dd HH:mm:ss");
    const QString ship = QDateTime::currentDateTime().addDays(40).toString("yyyy-MM-dd");
    data(seller, "SAVECROWDS",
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
    const QVariantMap row =
        withKey(everyRow(kDemoSession, "SEARCHCROWDS", {{"state", "all"}}), "Title", "雾港夜行画集");
    expectShaped(row, seededRows, "the campaign list");
    EXPECT_EQ(row.value("FirstName"), "星野工作室");
    const QVariantMap detail = data(kDemoSession, "DETAILCROWDS", {{"cid", row.value("id")}}).toMap();
    expectShaped(detail, seededDetails, "the campaign's detail");
    expectOneShape(detail, seededDetails, "the campaign's detail, one shape");
    QVariantList seededTiers;
    for (const QVariant& d : seededDetails)
        seededTiers += d.toMap().value("tiers").toList();
    for (const QVariant& t : detail.value("tiers").toList()) {
        expectShaped(t.toMap(), seededTiers, "a tier");
        expectOneShape(t.toMap(), seededTiers, "a tier, one shape");
    }
    const QString tier = detail.value("tiers").toList().value(0).toMap().value("id").toString();
    const QVariantMap backed =
        data(kDemoSession, "ORDERCROWDS",
             {{"gid", tier}, {"quantity", 1}, {"addrId", address(kDemoSession)}, {"payment", "kvpay"}})
            .toMap();
    EXPECT_FALSE(backed.value("BookNumber").toString().isEmpty()) << "the other member backs it";
}

// A story another member writes of a character joins the character's stories, signed by it.
TEST_F(ServiceShapes, ANewStoryIsShapedLikeTheSeededOnes) {
    const QVariantList seeded = everyRow(kDemoSession, "OCTAGSTORYWALL", {{"ocid", "801"}});
    data(seller, "SAVEOCSTORY",
         {{"ocid", "801"},
          {"title", "雾港来信"},
          {"contents", "第一封信"},
          {"viewType", "1"},
          {"state", "1"}});
    for (const QString& reader : {seller, kDemoSession}) {
        const QVariantMap made =
            withKey(everyRow(reader, "OCTAGSTORYWALL", {{"ocid", "801"}}), "Title", "雾港来信");
        expectShaped(made, seeded, "stories of " + reader.toStdString());
        expectOneShape(made, seeded, "stories of " + reader.toStdString() + ", one shape");
        EXPECT_EQ(made.value("MemberId"), "20017");
        EXPECT_EQ(made.value("FirstName"), "星野工作室");
    }
}

// What reaches a member of another's acts is shaped like the seeded notices of its list, and what the
// other member sees of a maker (its creator page, its groups of works, its characters in the search,
// the topic its post started, its membership) like what the seeds show of their makers.
TEST_F(ServiceShapes, NoticesAndAMakersPagesAreShapedLikeTheSeededOnes) {
    QMap<QString, QVariantList> seededNotices;
    const std::pair<const char*, const char*> lists[] = {{"likemine", "UPMINELIST"},
                                                         {"remine", "REVIEWMINELIST"},
                                                         {"atmine", "ATMINELIST"},
                                                         {"newFans", "MINEFENLISTS"},
                                                         {"notemine", "SYSNOTICE"}};
    for (const auto& [list, command] : lists)
        seededNotices.insert(list, everyRow(kDemoSession, command));

    QVariantMap made = postParams("雾港的黄昏");
    made.insert("talks", QVariantList{"雾港"});
    data(seller, "SAVEDYNAMIC", made);
    const QString post =
        withKey(feed(kDemoSession), "BriefDescription_cn", "雾港的黄昏").value("ProId").toString();
    data(kDemoSession, "PRODUCTSUP", {{"proid", post}});
    data(kDemoSession, "ADDCONTACTS", {{"proid", post}, {"content", "好看"}, {"rid", ""}});
    data(kDemoSession, "ADDCONTACTS",
         {{"proid", feed(kDemoSession).last().toMap().value("ProId")},
          {"content", "@星野工作室"},
          {"rid", ""},
          {"aites", QVariantList{QVariantMap{{"id", "20017"}, {"firstName", "星野工作室"}}}}});
    data(kDemoSession, "FOLLOWME", {{"MemberId", "20017"}});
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
    for (const auto& [list, command] : lists) {
        const QVariantMap told = everyRow(seller, command).value(0).toMap();
        expectShaped(told, seededNotices.value(list), std::string("a new notice of ") + list);
    }
    expectOneShape(everyRow(seller, "SYSNOTICE").value(0).toMap(), seededNotices.value("notemine"),
                   "a new system notice, one shape");
    expectOneShape(everyRow(seller, "UPMINELIST").value(0).toMap(), seededNotices.value("likemine"),
                   "a new like, one shape");

    // The creator page another member opens reads what the maker's own area reads.
    const QVariantMap page = data(kDemoSession, "PAINTERSPACE", {{"Uid", "20017"}}).toMap();
    expectShaped(page, {data(kDemoSession, "PAINTERSPACE", {{"Uid", "1000"}})}, "the creator page");
    const QVariantMap own = data(seller, "SPACEINFO").toMap();
    EXPECT_EQ(page.value("mbr_FirstName"), "星野工作室");
    EXPECT_EQ(page.value("UpNum"), own.value("UpNum"));
    EXPECT_EQ(page.value("FollowNum"), own.value("FocusNum"));
    EXPECT_EQ(page.value("FansNum").toInt(), own.value("FansNum").toInt() + 1)
        << "the demo account follows it now";
    EXPECT_FALSE(page.value("mbr_Banner").toString().isEmpty());
    EXPECT_FALSE(page.value("mbr_VIPGrade").toString().isEmpty());

    // A work it publishes is in its groups, not edited.
    data(seller, "SAVEPRODUCTS",
         {{"thumbImage", QVariantList{"pic/20501_0_s.jpg"}},
          {"PicPath", QVariantList{"pic/20501_0.jpg"}},
          {"Title", "雾港夜行"},
          {"Description", "新作"},
          {"viewType", "1"},
          {"openDown", "1"},
          {"Tags", QVariantList{}},
          {"ocids", ""},
          {"gid", ""},
          {"pubtime", ""}});
    const QVariantList groups = data(kDemoSession, "PAINTERGROUPS", {{"Uid", "20017"}}).toList();
    ASSERT_EQ(groups.size(), 1);
    expectOneShape(groups[0].toMap(), data(kDemoSession, "PAINTERGROUPS", {{"Uid", "1000"}}).toList(),
                   "a group");
    EXPECT_EQ(groups[0].toMap().value("Total"), "1");
    const QVariantMap work =
        everyRow(kDemoSession, "PORTFOLIOS",
                 {{"queryType", "member"}, {"taId", "20017"}, {"groupId", groups[0].toMap().value("GId")}})
            .value(0)
            .toMap();
    EXPECT_EQ(work.value("Name_cn"), "雾港夜行");
    EXPECT_EQ(work.value("ModifyTime").toString(), "") << "a new work was never edited";

    // Its new character is found by another member.
    const QVariantList seededFound = everyRow(kDemoSession, "SEARCHOC");
    data(seller, "SAVEOC", {{"id", QVariant()}, {"Name", "雾港少女"}, {"Face", "oc/801.png"}, {"Age", "16"}});
    const QVariantMap found =
        withKey(everyRow(kDemoSession, "SEARCHOC", {{"keyword", "雾港少女"}}), "OCName", "雾港少女");
    expectShaped(found, seededFound, "a found character");
    expectOneShape(found, seededFound, "a found character, one shape");
    EXPECT_EQ(found.value("MemberId"), "20017");

    // The topic its post started opens as the seeded topics do.
    const QString tid = data(kDemoSession, "GETCOMMUNITYINFO", {{"ProId", post}})
                            .toMap()
                            .value("talks")
                            .toList()
                            .value(0)
                            .toMap()
                            .value("id")
                            .toString();
    const QVariantMap topic = data(kDemoSession, "TALKHEADER", {{"id", tid}}).toMap();
    expectOneShape(topic, {data(kDemoSession, "TALKHEADER", {{"id", "300"}})}, "a new topic, one shape");
    EXPECT_EQ(topic.value("mbr_id"), "20017");
    // Its header has a banner and a small one, as the seeded topics' headers have.
    const QVariantMap banner = topic.value("vpic").toList().value(0).toMap();
    const QVariantMap seededBanner =
        data(kDemoSession, "TALKHEADER", {{"id", "300"}}).toMap().value("vpic").toList().value(0).toMap();
    for (const char* key : {"vpic", "ztpic"}) {
        EXPECT_FALSE(banner.value(key).toString().isEmpty()) << key;
        EXPECT_NE(banner.value(key), seededBanner.value(key)) << key << ": its own, not a seeded topic's";
        EXPECT_EQ(QFileInfo(banner.value(key).toString()).suffix(),
                  QFileInfo(seededBanner.value(key).toString()).suffix())
            << key;
    }

    // Its membership centre is its own.
    const QVariantMap info = data(seller, "VIPGOODS").toMap().value("memberInfo").toMap();
    EXPECT_EQ(info.value("MemberId"), "20017");
    EXPECT_EQ(info.value("FirstName"), "星野工作室");

    // The seller card of its goods reads its own trades: the orders waiting for it to ship, nothing
    // reviewed yet.
    const QVariantMap goods = data(kDemoSession, "CHOWKDETAIL", {{"id", "5202"}}).toMap();
    const QVariantList waiting = everyRow(seller, "MYORDERS", {{"Type", 1}, {"filter", "wait-ship"}});
    EXPECT_FALSE(waiting.isEmpty());
    EXPECT_EQ(goods.value("WaitTotal"), QString::number(waiting.size()));
    EXPECT_EQ(goods.value("TotalReview"), "0");
}

} // namespace
