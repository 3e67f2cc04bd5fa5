// Each account of the local service is its own: 星野工作室 is no member until it pays for a
// membership, which then is its own and leaves the demo account's as it was; every account keeps
// its own address books, and the seller sends its own return address; the campaign initiator is
// verified by name where the demo account is not, until it verifies itself.
#include "core/service_session.h"

#include <QDateTime>
#include <functional>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Holds two accounts signed in to one service for the length of a test: the demo account through
// kDemoSession, and 星野工作室 through seller. The helpers take a session and ask the service afresh on
// each call, so a result kept in a variable is a snapshot from before whatever change comes next.
class ServiceAccounts : public ServiceSession {
protected:
    // The base SetUp must run first, since signIn needs the service it prepares. A fatal assertion
    // here keeps the test body from running, so no test goes on with an empty seller session.
    void SetUp() override {
        ServiceSession::SetUp();
        seller = signIn("13800000017");
        ASSERT_FALSE(seller.isEmpty());
    }
    // Reads the memberInfo part of the VIPGOODS answer. If that part is absent the map is empty,
    // and its values then equal neither "0" nor "1", so a comparison fails instead of passing by
    // accident.
    QVariantMap memberInfo(const QString& session) {
        return data(session, "VIPGOODS").toMap().value("memberInfo").toMap();
    }
    // Turns the wallet's AmountCan text into whole fen, so that differences between two readings
    // can be compared exactly, without floating-point rounding.
    qint64 balanceOf(const QString& session) {
        return amountFen(data(session, "INCOMEWALLET").toMap().value("AmountCan").toString());
    }
    // Works for commands that answer with a plain list of addresses. An answer that is no list
    // gives an empty result, which is why a caller that loops over the ids must first assert that
    // there are some.
    QStringList addressIds(const QString& session, const char* command) {
        QStringList ids;
        for (const QVariant& v : data(session, command).toList())
            ids << v.toMap().value("AId").toString();
        return ids;
    }
    // Session of 星野工作室, set in SetUp. Lambdas in the tests reach it through this and compare
    // against it to tell which of the two accounts they were given.
    QString seller;
};

TEST_F(ServiceAccounts, AMembershipIsThePayersOwn) {
    // Taken before the payment, because the last checks compare the demo account's end time with
    // this snapshot.
    const QVariantMap demoBefore = memberInfo(kDemoSession);
    ASSERT_EQ(demoBefore.value("VIPState"), "1");
    EXPECT_EQ(memberInfo(seller).value("VIPState"), "0") << "星野工作室 is no member";
    EXPECT_EQ(data(seller, "SPACEINFO").toMap().value("VIPState"), "0");

    QVariantMap plan;
    // Picks a plan whose PlanId is empty; when several match, the last one wins. With no match the
    // map stays empty and the assertion below stops the test before an order is placed with no
    // plan id.
    for (const QVariant& v : data(seller, "VIPGOODS").toMap().value("vipGoods").toList())
        if (v.toMap().value("PlanId").toString().isEmpty())
            plan = v.toMap();
    ASSERT_FALSE(plan.isEmpty());
    // Must be read before DOPAY: the price check further down is the fall from this balance.
    const qint64 walletBefore = balanceOf(seller);
    // Buying takes two steps. VIPDEPOSIT opens an order and answers its BookNumber, and DOPAY
    // settles the order of that number; the membership is read again after the second step.
    const QString book = data(seller, "VIPDEPOSIT", {{"gid", plan.value("id")}, {"payment", "kvpay"}})
                             .toMap()
                             .value("BookNumber")
                             .toString();
    data(seller, "DOPAY", {{"BookNumber", book}});

    const QVariantMap paid = memberInfo(seller);
    EXPECT_EQ(paid.value("VIPState"), "1");
    const qint64 days = plan.value("Days").toLongLong();
    // The seller had no membership, so its time runs from now and not from an earlier end. A plan
    // of 30 days, for instance, ends 30 * 86400 = 2592000 seconds ahead; the 120 seconds allow for
    // the time that passes between the payment and this line.
    EXPECT_NEAR(paid.value("VIPEndTime").toLongLong(), QDateTime::currentSecsSinceEpoch() + days * 86400,
                120);
    EXPECT_EQ(data(seller, "SPACEINFO").toMap().value("VIPState"), "1");
    // Before minus after, so a charge comes out positive and must equal the plan's price to the
    // fen.
    EXPECT_EQ(walletBefore - balanceOf(seller), amountFen(plan.value("Price").toString()));
    EXPECT_EQ(memberInfo(kDemoSession).value("VIPEndTime"), demoBefore.value("VIPEndTime"))
        << "the demo account's membership is not extended by another's payment";
    // Exactly one deposit row: the purchase is recorded, and the seller's list holds nothing
    // besides it.
    EXPECT_EQ(everyRow(seller, "PAGEDEPOSITS").size(), 1);
}

TEST_F(ServiceAccounts, EveryAccountKeepsItsOwnAddressBooks) {
    // Both books go through the same check. The assertion that the seller's list is not empty
    // matters, because the loop over its ids would otherwise pass without comparing anything.
    for (const char* book : {"SHIPPINGADDRESS", "RETURNADDRESS"}) {
        SCOPED_TRACE(book);
        const QStringList demo = addressIds(kDemoSession, book);
        const QStringList own = addressIds(seller, book);
        ASSERT_FALSE(own.isEmpty()) << "星野工作室 has addresses of its own";
        for (const QString& id : own)
            EXPECT_FALSE(demo.contains(id));
    }
    data(seller, "CREATEADDRESS",
         {{"Type", "shipping"},
          {"Name", "星野"},
          {"Phone", "13800000017"},
          {"Province", "江苏省"},
          {"City", "苏州市"},
          {"Area", "姑苏区"},
          {"AddressLine1", "观前街 1 号"},
          {"IsDefault", "0"}});
    // Both books are read again after the creation, so an address filed under the wrong account
    // would show up in the demo account's list.
    const QStringList demo = addressIds(kDemoSession, "SHIPPINGADDRESS");
    const QVariantList own = data(seller, "SHIPPINGADDRESS").toList();
    // One address from the start plus the one just created. The last row is then looked up among
    // the demo account's ids.
    EXPECT_EQ(own.size(), 2);
    EXPECT_FALSE(demo.contains(own.last().toMap().value("AId").toString()));
}

// A return the seller agrees to sends the seller's own return address to the buyer.
TEST_F(ServiceAccounts, AReturnGoesToTheSellersOwnAddress) {
    // The buyer's first shipping address. Calling value(0) on an empty list yields an invalid
    // variant, so addr would be an empty string here and not an out-of-range read.
    const QString addr =
        data(kDemoSession, "SHIPPINGADDRESS").toList().value(0).toMap().value("AId").toString();
    const QString book =
        data(kDemoSession, "CREATECHOWKORDER",
             {{"gid", "5202"}, {"quantity", "1"}, {"addrId", addr}, {"payment", "kvpay"}, {"remark", ""}})
            .toMap()
            .value("BookNumber")
            .toString();
    // The order is taken through payment by the buyer, then confirmation and shipping by the
    // seller, before the buyer asks for a return. BookNumber serves as the order's oid in the
    // later commands.
    data(kDemoSession, "DOPAY", {{"BookNumber", book}});
    data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
    data(seller, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF10"}});
    // Asked for before the refund request, so the amount and count sent are the largest the
    // service itself allows for this order and need not be written into the test.
    const QVariantMap info = data(kDemoSession, "REFUNDINFO", {{"oid", book}}).toMap();
    data(kDemoSession, "REFUNDBUYER",
         {{"oid", book},
          {"type", "return"},
          {"reason", "商品损坏"},
          {"amount", info.value("RefundPriceMax")},
          {"count", info.value("RefundCountMax")},
          {"content", ""},
          {"image", QVariantList{}},
          {"isOverTime", "0"},
          {"eid", ""}});
    // The seller's own first return address is chosen and its AId is sent with the agreement. The
    // whole map is kept because its name and street are the expected values below.
    const QVariantMap own = data(seller, "RETURNADDRESS").toList().value(0).toMap();
    data(seller, "DOREFUNDSELLER", {{"oid", book}, {"addrId", own.value("AId")}});
    // Read with the buyer's session, as the point is what the buyer is told. The refund names its
    // fields differently: ReAddrName must match the address's FirstName, and ReAddressLine1 its
    // AddressLine1.
    const QVariantMap refund =
        data(kDemoSession, "GOODSORDERINFO", {{"oid", book}}).toMap().value("refund").toMap();
    EXPECT_EQ(refund.value("ReAddrName"), own.value("FirstName"));
    EXPECT_EQ(refund.value("ReAddressLine1"), own.value("AddressLine1"));
}

// In a chat each side sees the bubble and pendant the other wears, and no one wears another's.
TEST_F(ServiceAccounts, EachSideOfAChatSeesWhatTheOtherWears) {
    // The answer is a list of groups, each with its items; the bubbles are the items of the first
    // group.
    const QVariantList bubbles = data(kDemoSession, "MINECATESKINS", {{"cate", "气泡"}})
                                     .toList()
                                     .value(0)
                                     .toMap()
                                     .value("items")
                                     .toList();
    ASSERT_FALSE(bubbles.isEmpty());
    // Puts a bubble on the demo account, so that there is something for the other side to see.
    data(kDemoSession, "USEDSKIN", {{"pid", bubbles.last().toMap().value("ProId")}, {"cate", "气泡"}});
    // MEANDPART describes both sides of a chat. Fields starting with Me belong to the asking
    // account, the others to the member named by uid, so here SkinBubbleImage is that of 星野工作室.
    const QVariantMap mine = data(kDemoSession, "MEANDPART", {{"uid", "20017"}}).toMap();
    ASSERT_FALSE(mine.value("MeSkinBubbleImage").toString().isEmpty()) << "the demo account wears a bubble";
    EXPECT_EQ(mine.value("SkinBubbleImage"), "") << "星野工作室 wears none";
    // The same chat asked from the other end. What was a Me field in the first answer must now be
    // the plain field, which is why the two maps are compared crosswise.
    const QVariantMap theirs = data(seller, "MEANDPART", {{"uid", "10001"}}).toMap();
    EXPECT_EQ(theirs.value("SkinBubbleImage"), mine.value("MeSkinBubbleImage"));
    EXPECT_EQ(theirs.value("SkinAvatarImage"), mine.value("MeSkinAvatarImage"));
    EXPECT_EQ(theirs.value("MeSkinBubbleImage"), "");
}

// The seeded notices are the demo account's; another account's lists start empty.
TEST_F(ServiceAccounts, EveryAccountHasItsOwnNotices) {
    // The demo account's list is checked too: without rows on that side, an empty list for the
    // seller would say nothing about whether the two are kept apart.
    for (const char* list : {"SYSNOTICE", "UPMINELIST", "REVIEWMINELIST"}) {
        SCOPED_TRACE(list);
        EXPECT_FALSE(everyRow(kDemoSession, list).isEmpty());
        EXPECT_TRUE(everyRow(seller, list).isEmpty());
    }
    EXPECT_EQ(data(seller, "MSGFLAG").toMap().value("newUpNum"), "0");
}

// The campaign initiator passed the real-name check; the demo account, which the desktop cannot
// verify, has not.
// Verification by name is the member's own, and every answer that tells of it says the same: the
// profile the pages read and the label panel's real-name condition. The demo account passing the
// check is verified in both from then on.
TEST_F(ServiceAccounts, VerificationByNameIsTheMembersOwnInEveryAnswer) {
    // Puts both answers into one string, such as "1 / 1", so a single comparison fails when either
    // is wrong or the two disagree. If the panel has no real-name entry the text ends in "no
    // condition", which matches none of the expected values.
    const auto verified = [this](const QString& session) {
        QString panel = "no condition";
        for (const QVariant& v : data(session, "APPLYMEMBERSIGNPANEL").toList())
            if (v.toMap().value("title") == "实名认证")
                panel = v.toMap().value("isPass").toString();
        return data(session, "SPACEINFO").toMap().value("IsRealVerification").toString() + " / " + panel;
    };
    EXPECT_EQ(verified(seller), "1 / 1") << "the campaign initiator";
    EXPECT_EQ(verified(kDemoSession), "0 / 0");
    // Goes through ask instead of data, because the Result code of the refusal is what is tested.
    // The two numbers share their first seventeen digits, whose weighted sum is 167; 167 mod 11 is
    // 2, which calls for the check character X, so the one ending in 1 is refused.
    EXPECT_EQ(ask(kDemoSession, "ID2METAVERIFY", {{"name", "墨舟"}, {"code", "110105194912310021"}})
                  .value("Result")
                  .toInt(),
              -1)
        << "a number whose check character is wrong";
    // A refused attempt must leave both answers as they were.
    EXPECT_EQ(verified(kDemoSession), "0 / 0");
    data(kDemoSession, "ID2METAVERIFY", {{"name", "墨舟"}, {"code", "11010519491231002X"}});
    // The same account and name pass with the right check character, and the profile and the panel
    // must change together.
    EXPECT_EQ(verified(kDemoSession), "1 / 1");
    EXPECT_EQ(verified(seller), "1 / 1");
}

// Two accounts signed in at once: 星野工作室 starts with state of its own in every kind, enough
// for two pages of each list, and none of the demo account's.
TEST_F(ServiceAccounts, TheSecondAccountStartsWithItsOwnState) {
    // Each row names a list command, its parameters and the fewest rows the seller must have. It
    // is a lower bound, so more seeded rows do not break the test.
    const struct {
        const char* command;
        QVariantMap params;
        qsizetype atLeast;
    } lists[] = {
        {"PAGERECEIPTASKS", {}, 11},  {"PAGEREPLIEDASKS", {}, 11},   {"PAGEMINESUBSCRIBE", {}, 11},
        {"PAGEGETMETIPPING", {}, 11}, {"PAGEMANAGETIPPING", {}, 11}, {"MINEFOLLOWMEMBERS", {}, 11},
        {"MINEFENSMEMBERS", {}, 11},
    };
    // Makes one "id/mbr_id" text for each row of a list. Two lists are equal only if they have the
    // same records of the same members in the same order.
    const auto ids = [this](const QString& session, const char* command, const QVariantMap& params) {
        QStringList out;
        for (const QVariant& v : everyRow(session, command, params))
            out << v.toMap().value("id").toString() + "/" + v.toMap().value("mbr_id").toString();
        return out;
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.command);
        // The count shows that the seller has enough of its own, and the inequality that its list
        // is not simply the demo account's. One differing row is enough for the second check, so
        // shared rows are allowed.
        const QStringList own = ids(seller, l.command, l.params);
        EXPECT_GE(own.size(), l.atLeast);
        EXPECT_NE(own, ids(kDemoSession, l.command, l.params));
    }
    const QVariantList topics = data(seller, "MINEFOLLOWTOPICS").toList();
    EXPECT_GE(topics.size(), 4);
    EXPECT_NE(topics, data(kDemoSession, "MINEFOLLOWTOPICS").toList());
    // Without Uid, OWNEROC answers the asking account's own characters. The size is asserted
    // before the first is looked at.
    const QVariantList ocs = data(seller, "OWNEROC").toMap().value("character").toList();
    ASSERT_EQ(ocs.size(), 3) << "its own characters, the hidden one among them";
    EXPECT_EQ(ocs.value(0).toMap().value("MemberId"), "20017");
    // The same characters asked for by the other account, through Uid. Three for the owner against
    // two for a visitor leaves exactly the hidden one out.
    EXPECT_EQ(data(kDemoSession, "OWNEROC", {{"Uid", "20017"}}).toMap().value("character").toList().size(), 2)
        << "others do not see the hidden one";
    // Checked apart from the inequality below, since an empty cart would also differ from the demo
    // account's filled one and pass there.
    EXPECT_FALSE(data(seller, "SKINCARTS").toMap().value("carts").toList().isEmpty());
    EXPECT_NE(data(seller, "SKINCARTS").toMap().value("carts"),
              data(kDemoSession, "SKINCARTS").toMap().value("carts"));
    EXPECT_EQ(data(seller, "SPACEINFO").toMap().value("UUID"), "KV20017");
    // Without Uid, PAINTERSPACE answers the asker's own page. IsMyself has to follow the session:
    // it is "1" for both accounts on their own page and "0" when the seller opens that of 10001.
    const QVariantMap ownPage = data(seller, "PAINTERSPACE").toMap();
    EXPECT_EQ(ownPage.value("mbr_Uid"), "20017") << "its own creator page is its own";
    EXPECT_EQ(ownPage.value("IsMyself"), "1");
    EXPECT_EQ(data(seller, "PAINTERSPACE", {{"Uid", "10001"}}).toMap().value("IsMyself"), "0");
    EXPECT_EQ(data(kDemoSession, "PAINTERSPACE").toMap().value("IsMyself"), "1");
    EXPECT_EQ(data(seller, "TALKHEADER", {{"id", "303"}}).toMap().value("isself"), "1")
        << "it helps run 约稿返图";
    EXPECT_EQ(data(kDemoSession, "TALKHEADER", {{"id", "303"}}).toMap().value("isself"), "0");
    for (const char* activity : {"78", "80"})
        EXPECT_EQ(data(seller, "GETGAMESDETAIL", {{"id", activity}}).toMap().value("IsMineAdd"), "1")
            << activity << ": it took part with a work of its own";
    // The counterexample to the two activities above: an answer of "1" for whatever is asked would
    // fail here.
    EXPECT_EQ(data(seller, "GETGAMESDETAIL", {{"id", "77"}}).toMap().value("IsMineAdd"), "0");
}

// What one account changes is its own: the other, signed in at the same time, reads its own as
// before; what one makes for the other (an ask, an application, a sponsorship) reaches the other.
// Where 星野工作室 starts with its own (whom it follows, what its wardrobe holds), it does not read
// the demo account's; what is everyone's (a like's count) moves for both.
TEST_F(ServiceAccounts, WhatOneAccountChangesTheOtherDoesNotSeeAsItsOwn) {
    // Gives the row count as text, so it can be joined with other readings into one string.
    const auto rows = [this](const QString& session, const char* command, QVariantMap params = {}) {
        return QString::number(everyRow(session, command, params).size());
    };
    // Joins the values under key with commas. With onlyKey given, just the rows where it equals
    // onlyValue are kept; with a null onlyKey the test stops there, so onlyValue may be null as
    // well.
    const auto joined = [](const QVariantList& list, const char* key, const char* onlyKey = nullptr,
                           const char* onlyValue = nullptr) {
        QStringList out;
        for (const QVariant& v : list)
            if (!onlyKey || v.toMap().value(onlyKey).toString() == onlyValue)
                out << v.toMap().value(key).toString();
        return out.join(',');
    };
    // The mark a post or an artwork carries for its reader, and the reader's feed of those it follows.
    const auto followMark = [this](const QString& s, const char* id) {
        return data(s, "GETCOMMUNITYINFO", {{"ProId", id}}).toMap().value("mbr_IsFollow").toString();
    };
    // A reply to one of the demo account's received asks, which both accounts can read and like.
    QString askId, replyId;
    // Takes the first received ask that has a reply; the test on askId keeps later matches from
    // replacing it.
    for (const QVariant& v : everyRow(kDemoSession, "PAGERECEIPTASKS"))
        if (askId.isEmpty() && v.toMap().value("ReplyNum").toInt() > 0)
            askId = v.toMap().value("id").toString();
    ASSERT_FALSE(askId.isEmpty());
    // Captures askId and replyId by reference and so behaves in two ways. While replyId is empty
    // it returns the first reply; once that is filled in below, it finds that same reply again for
    // either account, even if the order of the list has changed.
    const auto reply = [&](const QString& s) {
        for (const QVariant& v : everyRow(s, "OCREPLYS", {{"askId", askId}}))
            if (replyId.isEmpty() || v.toMap().value("id") == replyId)
                return v.toMap();
        return QVariantMap();
    };
    // This first call fixes the reply. It must come before the table is run, or the readings of
    // the two accounts might be about different replies.
    replyId = reply(kDemoSession).value("id").toString();
    ASSERT_FALSE(replyId.isEmpty());
    // A comment on a post, which both accounts read and like.
    const auto comment = [&](const QString& s) {
        return everyRow(s, "GETCOMMENTS", {{"ProId", "20480"}}).value(0).toMap();
    };
    const QString commentId = comment(kDemoSession).value("rid").toString();
    ASSERT_FALSE(commentId.isEmpty());
    const auto post = [this](const QString& s, const char* id) {
        return data(s, "GETCOMMUNITYINFO", {{"ProId", id}}).toMap();
    };
    // A running campaign the demo account follows.
    const auto campaign = [this](const QString& s) {
        return data(s, "DETAILCROWDS", {{"cid", "38"}}).toMap();
    };
    // The first matching value, or an empty string if no row matches: from "12,15" it keeps "12".
    // It asks the service when called, so in the table it sees the state at the moment of the
    // change.
    const auto firstOf = [&](const QString& s, const char* command, QVariantMap params, const char* key,
                             const char* onlyKey, const char* onlyValue) {
        return joined(data(s, command, params).toList(), key, onlyKey, onlyValue).section(',', 0, 0);
    };
    // Each row is one kind of state: how to read it for an account, and what the seller does to
    // change it. The loop after the table runs the same checks on all rows, so a new kind needs a
    // new row and no new code.
    const struct {
        const char* kind;
        std::function<QString(const QString&)> read;
        std::function<void()> change; // by 星野工作室
        bool ownStart = false;        // 星野工作室 starts with its own, not the demo account's
        // Left empty for kinds that have no shared count. An empty std::function tests false, and
        // the loop then skips the checks on it.
        std::function<QString(const QString&)> everyones = {}; // what both read alike, moved by the change
    } kinds[] = {
        {"a followed author, as its posts say",
         [&](const QString& s) {
             // Two readings in one string, the author's mark and the size of the follow feed. The
             // seller's string counts as changed when either part moves, while the demo account's
             // must keep both. The same holds for the other rows that join readings with a slash.
             return followMark(s, "20480") + "/" + rows(s, "GETCOMMUNITYSA", {{"orderby", "follow"}});
         },
         [&] {
             data(seller, "FOLLOWME", {{"MemberId", "1000"}});
         },
         true},
        {"a followed author, as its artworks say", [&](const QString& s) { return followMark(s, "31004"); },
         [&] {
             data(seller, "FOLLOWME", {{"MemberId", "1104"}});
         },
         true},
        {"a liked reply to an ask", [&](const QString& s) { return reply(s).value("isUpReview").toString(); },
         [&] {
             data(seller, "OCREPLYLIKED", {{"replyId", replyId}});
         },
         false, [&](const QString& s) { return reply(s).value("upNum").toString(); }},
        {"a liked comment on a post",
         [&](const QString& s) {
             // The comment is found by its place in the list, so its rid is part of the reading.
             // If another comment came to the front, the demo account's reading would change and
             // the row would fail.
             return comment(s).value("rid").toString() + "/" + comment(s).value("isUpReview").toString();
         },
         [&] {
             data(seller, "REVIEWUP", {{"rid", commentId}});
         },
         false, [&](const QString& s) { return comment(s).value("up_num").toString(); }},
        {"an owned card",
         [&](const QString& s) {
             // The ids tell which cards are held and the MemberId values whose they are, so a card
             // listed under the wrong holder is seen as well.
             return joined(everyRow(s, "PAGEMINECARDS"), "id") + "/" +
                    joined(everyRow(s, "PAGEMINECARDS"), "MemberId");
         },
         [&] {
             // Uses the first card the seller holds at that moment, so the row depends on no fixed
             // card id.
             data(seller, "USEDCARDS",
                  {{"cardId", everyRow(seller, "PAGEMINECARDS").value(0).toMap().value("id")}});
         },
         true},
        {"a shown emoji pack",
         [&](const QString& s) { return joined(data(s, "MINEEMOJISLIST").toList(), "ProId"); },
         [&] {
             // Picks a bought pack with IsDisplay "0". A pack that is shown already would leave
             // the list the same, and the seller's reading would not change.
             data(seller, "MINEADDEMOJI",
                  {{"id", firstOf(seller, "MINEBUYEMOJISLIST", {}, "id", "IsDisplay", "0")}});
         },
         true},
        {"an owned sticker and the sticker face worn",
         [&](const QString& s) {
             // The first part lists the stickers owned, the second the one set as the sticker
             // face, which is found by IsSet "1".
             return joined(data(s, "MINESTICKERS").toList(), "Sid") + "/" +
                    joined(data(s, "MINESTICKERS", {{"type", "StickerFace"}}).toList(), "Sid", "IsSet", "1");
         },
         [&] {
             // Chooses a sticker that is not set yet, as setting the worn one again would change
             // nothing in the reading.
             data(seller, "SAVESTICKERFACE",
                  {{"sid", firstOf(seller, "MINESTICKERS", {{"type", "StickerFace"}}, "Sid", "IsSet", "0")},
                   {"isFace", "1"}});
         },
         true},
        {"a favourite post", [&](const QString& s) { return post(s, "20487").value("wish_on").toString(); },
         [&] {
             data(seller, "PRODUCTSWISH", {{"ProId", "20487"}});
         },
         true, [&](const QString& s) { return post(s, "20487").value("wishNum").toString(); }},
        {"a raffle entered",
         [&](const QString& s) { return post(s, "20613").value("IsJoinRaffle").toString(); },
         [&] {
             data(seller, "DORAFFLEDYNAMIC", {{"ProId", "20613"}});
         },
         false,
         [&](const QString& s) {
             // The number of entrants sits in the first raffle of the post, and not on the post
             // itself as the other shared counts do.
             return post(s, "20613").value("Raffles").toList().value(0).toMap().value("JoinNum").toString();
         }},
        {"a followed campaign", [&](const QString& s) { return campaign(s).value("IsFollow").toString(); },
         [&] {
             data(seller, "DOFOLLOWCROWDS", {{"cid", "38"}});
         },
         true, [&](const QString& s) { return campaign(s).value("FollowNum").toString(); }},
        {"a followed topic",
         [&](const QString& s) {
             // ownStart is left false, so the two accounts may begin with the same mark. The row
             // needs just that isFollow comes out different for the seller and stays the same for
             // the demo account.
             return data(s, "TALKHEADER", {{"id", "300"}}).toMap().value("isFollow").toString();
         },
         [&] {
             data(seller, "CANCELFOLLOWTIPIC", {{"tid", "300"}});
         }},
        {"a team application",
         [&](const QString& s) {
             // Counts the applications shown to the asking account. The demo account's count has
             // to stay as it was although the application does reach it, which it sees through
             // MANAGERMEMBERS in a later test.
             return QString::number(data(s, "APPLYCOLLABORATORPLANE", {{"id", "302"}})
                                        .toMap()
                                        .value("talkApplys")
                                        .toList()
                                        .size());
         },
         [&] {
             data(seller, "APPLYCOLLABORATORSAVE", {{"id", "302"}, {"remark", "想帮忙整理厚涂教程"}});
         }},
        {"a clock-in",
         [&](const QString& s) {
             return data(s, "SIGNINTIPIC", {{"tid", "300"}})
                 .toMap()
                 .value("MineInfo")
                 .toMap()
                 .value("TipicSignInValue")
                 .toString();
         },
         [&] {
             data(seller, "DOTIPICSIGNIN", {{"tid", "300"}});
         }},
        {"a followed character's tag",
         [&](const QString& s) {
             // The mark is read on character 801 but changed through its tag 3801, so the row also
             // checks that the two are tied together.
             return data(s, "INFOOC", {{"ocid", "801"}}).toMap().value("isFollow").toString();
         },
         [&] {
             data(seller, "DOFOLLOWTIPIC", {{"tid", "3801"}});
         }},
        {"a followed member", [&](const QString& s) { return rows(s, "MINEFOLLOWMEMBERS"); },
         [&] {
             // The reading is a count, so following a new member raises it and leaving a followed
             // one lowers it; either passes. Earlier rows sent FOLLOWME as well, which does no
             // harm because the count is read afresh just before this change.
             data(seller, "FOLLOWME", {{"MemberId", "20200"}});
         }},
        {"a character",
         [&](const QString& s) {
             return QString::number(data(s, "OWNEROC").toMap().value("character").toList().size());
         },
         [&] {
             // The null id stands where an existing character would have its own. The number of
             // characters has to change, so saving over an existing one would fail the row.
             data(seller, "SAVEOC", {{"id", QVariant()}, {"Name", "雾港少年"}, {"Face", "oc/801.png"}});
         }},
        {"a sponsorship", [&](const QString& s) { return rows(s, "PAGEMINESUBSCRIBE"); },
         [&] {
             // As with a membership, the sponsorship is ordered first and then paid by its
             // BookNumber; both steps belong to the one change.
             const QString book =
                 data(seller, "ORDERTATIPPING", {{"tid", "82"}, {"payment", "kvpay"}, {"month", "1"}})
                     .toMap()
                     .value("BookNumber")
                     .toString();
             data(seller, "DOPAY", {{"BookNumber", book}});
         }},
        {"a favourite folder",
         [&](const QString& s) {
             // Gives each folder as "GId:Total", so a new folder shows up even when it is empty.
             QStringList out;
             for (const QVariant& v : data(s, "FAVORITEGROUPSBYTOTAL", {{"cate", "dynamic-wish"}}).toList())
                 out << v.toMap().value("GId").toString() + ":" + v.toMap().value("Total").toString();
             return out.join(',');
         },
         [&] {
             data(seller, "SAVEGROUPS", {{"cate", "dynamic-wish"}, {"name", "雾港夜景"}});
         },
         true},
        {"a post moved into a folder",
         [&](const QString& s) {
             // Just the totals, in folder order. The move has to shift a count between folders, as
             // from "3,1" to "4,0"; one that leaves the totals alike would not pass.
             return joined(data(s, "FAVORITEGROUPSBYTOTAL", {{"cate", "dynamic-wish"}}).toList(), "Total");
         },
         [&] {
             data(seller, "MOVELASTFAVORITEGROUP",
                  {{"gid", firstOf(seller, "FAVORITEGROUPSBYTOTAL", {{"cate", "dynamic-wish"}}, "GId",
                                   nullptr, nullptr)},
                   {"cate", "dynamic-wish"}});
         },
         true},
        {"a factory favourite",
         [&](const QString& s) {
             // Joins the list of favourites with the mark on the factory's own page, and both must
             // stay put for the demo account.
             return joined(everyRow(s, "WKSFAVBYMACHINE"), "id") + "/" +
                    data(s, "WKSDETAIL", {{"id", "7001"}}).toMap().value("isWish").toString();
         },
         [&] {
             data(seller, "MBPRODUCTSWISH2", {{"id", "7001"}});
         },
         true},
        {"a favourite goods item",
         [&](const QString& s) {
             return data(s, "CHOWKDETAIL", {{"id", "5202"}}).toMap().value("isWish").toString();
         },
         [&] {
             // The same command as for the factory above, now with the id of a goods item; the
             // difference lies in the id and in the page it is read from.
             data(seller, "MBPRODUCTSWISH2", {{"id", "5202"}});
         }},
        {"a liked story",
         [&](const QString& s) {
             // The story is looked up by id because its place on the wall may differ. If it is
             // missing, the reading is empty before and after, and the check that the seller's
             // reading changed fails instead of passing unnoticed.
             for (const QVariant& v : everyRow(s, "OCTAGSTORYWALL", {{"ocid", "801"}}))
                 if (v.toMap().value("id") == "4507")
                     return v.toMap().value("IsMeLiked").toString();
             return QString();
         },
         [&] {
             data(seller, "OCSTORYLIKE", {{"id", "4507"}});
         },
         true,
         [&](const QString& s) {
             for (const QVariant& v : everyRow(s, "OCTAGSTORYWALL", {{"ocid", "801"}}))
                 if (v.toMap().value("id") == "4507")
                     return v.toMap().value("UpNum").toString();
             return QString();
         }},
        {"a favourite comic",
         [&](const QString& s) {
             return data(s, "MANGADETAIL", {{"gid", "88"}}).toMap().value("IsFaved").toString();
         },
         [&] {
             data(seller, "DOFAVMANGA", {{"gid", "88"}});
         },
         true,
         [&](const QString& s) {
             return data(s, "MANGADETAIL", {{"gid", "88"}}).toMap().value("FavNum").toString();
         }},
        {"a liked chapter",
         [&](const QString& s) {
             return data(s, "DETAILCHAPTER", {{"cid", "88001"}}).toMap().value("IsLiked").toString();
         },
         [&] {
             data(seller, "LIKECHAPTER", {{"cid", "88001"}});
         },
         true,
         [&](const QString& s) {
             return data(s, "DETAILCHAPTER", {{"cid", "88001"}}).toMap().value("UpNum").toString();
         }},
        {"a creator page's cover",
         [&](const QString& s) { return data(s, "PAINTERSPACE").toMap().value("mbr_Banner").toString(); },
         [&] {
             data(seller, "MODIFYMEMBERCOVER", {{"cover", "upload/cover_20017.jpg"}});
         }},
        {"a worn bubble", // as the other side of a chat sees it
         [&](const QString& s) {
             // The sessions are swapped on purpose. To read what the seller wears, the demo
             // account asks about 20017; to read what the demo account wears, the seller asks
             // about 10001. The result is still the state of s, as in the other rows.
             return data(s == seller ? kDemoSession : seller, "MEANDPART",
                         {{"uid", s == seller ? "20017" : "10001"}})
                 .toMap()
                 .value("SkinBubbleImage")
                 .toString();
         },
         [&] {
             data(seller, "USEDSKIN", {{"pid", "1002"}, {"cate", "气泡"}});
         }},
    };
    // The rows share one service and run in order, so a change made by one is still there for the
    // next. That is why the readings to compare with are taken anew inside the loop, right before
    // each change.
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        const QString demoBefore = k.read(kDemoSession);
        const QString ownBefore = k.read(seller);
        if (k.ownStart) {
            // Asked just of kinds marked ownStart. For the others the two accounts may start
            // alike, and that is no error.
            EXPECT_NE(ownBefore, demoBefore) << "星野工作室 starts with its own";
        }
        // Read once, for the demo account, before the change. For a kind without a shared reading
        // the empty string is a mere filler that no check uses.
        const QString everyonesBefore = k.everyones ? k.everyones(kDemoSession) : QString();
        k.change();
        // The first check proves that the change took effect; without it, a command that did
        // nothing would satisfy the one on the demo account.
        EXPECT_NE(k.read(seller), ownBefore) << "the change is 星野工作室's";
        EXPECT_EQ(k.read(kDemoSession), demoBefore) << "and not the demo account's";
        if (k.everyones) {
            // The shared value must differ from before and then be equal for both readers, so a
            // count kept separately for each account fails here.
            EXPECT_NE(k.everyones(kDemoSession), everyonesBefore) << "what is everyone's moves";
            EXPECT_EQ(k.everyones(seller), k.everyones(kDemoSession)) << "for both alike";
        }
    }
}

// A post one member publishes carries each reader's own follow of its author, the demo account's
// too: followed before it was published, it is in the follower's feed of those it follows, and
// leaving the author takes it out again.
TEST_F(ServiceAccounts, ANewPostCarriesEachReadersFollowOfItsAuthor) {
    // Takes the first row of the community feed as the newest post. The assertion on mbr_id below
    // makes sure that it really is the one 星野工作室 has just published.
    const auto newest = [this](const QString& s) { return everyRow(s, "GETCOMMUNITYSA").value(0).toMap(); };
    const auto inFollowFeed = [this](const QString& s, const QString& id) {
        for (const QVariant& v : everyRow(s, "GETCOMMUNITYSA", {{"orderby", "follow"}}))
            if (v.toMap().value("ProId") == id)
                return true;
        return false;
    };
    // The follow has to come before the post, since the test is whether a record created later
    // takes on a follow that already exists.
    data(kDemoSession, "FOLLOWME", {{"MemberId", "20017"}});
    data(seller, "SAVEDYNAMIC", {{"isVideo", "0"}, {"content", "星野的新动态"}, {"viewType", "1"}});
    const QVariantMap made = newest(seller);
    ASSERT_EQ(made.value("mbr_id").toString(), "20017");
    const QString id = made.value("ProId").toString();
    EXPECT_EQ(made.value("mbr_IsFollow").toString(), "0") << "its author does not follow itself";
    // The demo account's feed must start with the same post; otherwise the mark read next would be
    // about another one.
    EXPECT_EQ(newest(kDemoSession).value("ProId").toString(), id);
    EXPECT_EQ(newest(kDemoSession).value("mbr_IsFollow").toString(), "1")
        << "the demo account follows its author";
    EXPECT_TRUE(inFollowFeed(kDemoSession, id));
    EXPECT_FALSE(inFollowFeed(seller, id));

    // FOLLOWME works as a switch: sent a second time for the same member it ends the follow. The
    // post must then lose its mark and leave the demo account's follow feed.
    data(kDemoSession, "FOLLOWME", {{"MemberId", "20017"}});
    EXPECT_EQ(newest(kDemoSession).value("mbr_IsFollow").toString(), "0");
    EXPECT_FALSE(inFollowFeed(kDemoSession, id));
    EXPECT_EQ(newest(seller).value("mbr_IsFollow").toString(), "0");
}

// Following an author marks every record of it followed for the follower, its posts, artworks and
// campaign updates alike, and leaving it clears them all; the other account's marks stay as they were.
TEST_F(ServiceAccounts, FollowingAnAuthorMarksEveryRecordOfItFollowed) {
    // Every mark the reader finds on the author's posts, artworks and campaign updates, by record.
    // A list the author may have nothing in answers no rows.
    const auto rowsOf = [this](const QString& s, const char* command, QVariantMap params) {
        // Asks for up to 1000 rows in one page. It uses ask and walks down to the list, and a
        // missing Data or list on the way ends as an empty list.
        params.insert("page", 1);
        params.insert("page_count", 1000);
        return ask(s, command, params).value("Data").toMap().value("list").toList();
    };
    const auto marks = [&](const QString& s, const QString& author) {
        // Works in two stages. Posts and artworks are first gathered as ids and their marks then
        // read from the detail answer; campaign updates carry their mark in the list row itself
        // and go straight to out.
        QStringList out, ids;
        for (const QVariant& v : rowsOf(s, "GETCOMMUNITYSA", {{"memberId", author}}))
            ids << v.toMap().value("ProId").toString();
        // This list is asked for without naming an author, so the rows of others are filtered out
        // here.
        for (const QVariant& v : everyRow(s, "PORTFOLIOS", {{"queryType", "new"}}))
            if (v.toMap().value("mbr_id") == author)
                ids << v.toMap().value("ProId").toString();
        for (const QString& id : ids) {
            const QVariantMap d = data(s, "GETCOMMUNITYINFO", {{"ProId", id}}).toMap();
            out << id + "=" + d.value("mbr_IsFollow").toString();
        }
        // Goes through campaign ids 31 to 52, both included. The updates of a campaign outside
        // that range would not be compared.
        for (int cid = 31; cid <= 52; ++cid)
            for (const QVariant& v : rowsOf(s, "CROWDSDYNAMIC", {{"cid", QString::number(cid)}}))
                if (v.toMap().value("mbr_id") == author)
                    out << v.toMap().value("ProId").toString() + "=" +
                               v.toMap().value("mbr_IsFollow").toString();
        return out;
    };
    // Returns the marks that do not have the wanted value, so an empty string means that they all
    // agree. With {"7=1", "8=0"} and "1" it returns "8=0", which a failure message then prints.
    // The result is a std::string so that GoogleTest can show it as text.
    const auto all = [](const QStringList& marks, const char* mark) {
        QStringList other;
        for (const QString& m : marks)
            if (!m.endsWith(QString("=") + mark))
                other << m;
        return other.join(", ").toStdString();
    };
    // 1102 has posts and artworks, 20021 campaigns with updates, 20017 a campaign the demo account
    // follows though it follows not its initiator.
    for (const QString& author : QStringList{"1102", "20021", "20017"}) {
        for (const QString& follower : {kDemoSession, seller}) {
            // 20017 is the seller's own account, and an account is not made to follow itself.
            if (author == "20017" && follower == seller)
                continue;
            SCOPED_TRACE((author + " followed by " + follower).toStdString());
            const QString other = follower == seller ? kDemoSession : seller;
            // Both snapshots are taken before the first switch. The other account's is compared
            // after each of the two.
            const QStringList otherBefore = marks(other, author);
            const QStringList before = marks(follower, author);
            ASSERT_FALSE(before.isEmpty());
            // The starting state is read from the first record instead of being assumed, as some
            // authors may be followed from the start and others not. The next check makes sure
            // that the remaining records agree with it.
            const char* was = before.first().endsWith("=1") ? "1" : "0";
            EXPECT_EQ(all(before, was), "") << "every record of the author agrees";
            // Switches once to the opposite state and once back: starting from "0" it expects "1"
            // and then "0". The pair of calls leaves the follow as it was found, so the next pass
            // starts from the seeded state.
            for (const char* now : {was[0] == '1' ? "0" : "1", was}) {
                data(follower, "FOLLOWME", {{"MemberId", author}});
                const QStringList after = marks(follower, author);
                // Needed besides the check on the marks, because a shorter list could still agree
                // in itself while records had gone missing.
                EXPECT_EQ(after.size(), before.size());
                EXPECT_EQ(all(after, now), "") << "all of them now " << now;
                EXPECT_EQ(marks(other, author), otherBefore) << "the other account's marks are its own";
            }
        }
    }
}

// A like counts once for each member that likes: two members' likes of an ask's reply count two,
// and one member taking its like back takes back its own only.
TEST_F(ServiceAccounts, EachMembersLikeOfAReplyCountsOnce) {
    QString askId;
    for (const QVariant& v : everyRow(kDemoSession, "PAGERECEIPTASKS"))
        if (askId.isEmpty() && v.toMap().value("ReplyNum").toInt() > 0)
            askId = v.toMap().value("id").toString();
    ASSERT_FALSE(askId.isEmpty());
    // A nested reply is liked as a reply of its own.
    data(kDemoSession, "ADDOCREPLYS",
         {{"askId", askId},
          {"reOCid", "801"},
          {"contents", "我来补一句"},
          {"rid", everyRow(kDemoSession, "OCREPLYS", {{"askId", askId}}).value(0).toMap().value("id")}});
    // Looks for a reply by id among the top-level replies and the ones nested directly under them.
    // An id that is not found gives an empty map, whose upNum reads as 0.
    const auto find = [&](const QString& s, const QString& id) {
        for (const QVariant& v : everyRow(s, "OCREPLYS", {{"askId", askId}})) {
            if (v.toMap().value("id") == id)
                return v.toMap();
            for (const QVariant& n : v.toMap().value("reReplys").toList())
                if (n.toMap().value("id") == id)
                    return n.toMap();
        }
        return QVariantMap();
    };
    // Read again after the nested reply was added, so that its reReplys already hold it.
    const QVariantMap top = everyRow(kDemoSession, "OCREPLYS", {{"askId", askId}}).value(0).toMap();
    const QString nested = top.value("reReplys").toList().value(0).toMap().value("id").toString();
    ASSERT_FALSE(nested.isEmpty());
    for (const QString& id : {top.value("id").toString(), nested}) {
        SCOPED_TRACE(id.toStdString());
        // The count before either account has liked. The states below are measured from it, so
        // likes already there do not matter.
        const int before = find(kDemoSession, id).value("upNum").toInt();
        // Gives the reader's own mark and the rise in the count: "1/2" means that this account
        // likes the reply and that two likes were added in all.
        const auto state = [&](const QString& s) {
            const QVariantMap r = find(s, id);
            return r.value("isUpReview").toString() + "/" +
                   QString::number(r.value("upNum").toInt() - before);
        };
        // Both accounts like the same reply, so the count must rise by two. If a second member's
        // like replaced the first, the rise would be one; if it worked as a switch for both, it
        // would be none.
        data(seller, "OCREPLYLIKED", {{"replyId", id}});
        data(kDemoSession, "OCREPLYLIKED", {{"replyId", id}});
        EXPECT_EQ(state(seller), "1/2");
        EXPECT_EQ(state(kDemoSession), "1/2");
        // The same command again takes the seller's like back. The count falls from two to one for
        // both readers, while the marks now differ: "0/1" for the seller and "1/1" for the demo
        // account.
        data(seller, "OCREPLYLIKED", {{"replyId", id}});
        EXPECT_EQ(state(seller), "0/1");
        EXPECT_EQ(state(kDemoSession), "1/1") << "the demo account's like stands";
    }
}

// What one account makes for the other reaches it: an ask put to a character, an application to a
// team the other runs, a sponsorship of the other's scheme with the money it moves.
TEST_F(ServiceAccounts, WhatOneAccountMakesForTheOtherReachesIt) {
    // Both counts are taken before the ask is put, one to see it arrive and the other to see that
    // it is not filed with the asker's own received asks.
    const qsizetype asked = everyRow(kDemoSession, "PAGERECEIPTASKS").size();
    const qsizetype ownAsks = everyRow(seller, "PAGERECEIPTASKS").size();
    data(seller, "SAVEOCASKS", {{"ocid", "801"}, {"contents", "白夜会画星图吗？"}});
    const QVariantList received = everyRow(kDemoSession, "PAGERECEIPTASKS");
    // The exact size is asserted before the first row is read, since that row is taken to be the
    // new ask.
    ASSERT_EQ(received.size(), asked + 1);
    EXPECT_EQ(received.value(0).toMap().value("MemberId"), "20017");
    EXPECT_EQ(received.value(0).toMap().value("FirstName"), "星野工作室");
    EXPECT_EQ(everyRow(seller, "PAGERECEIPTASKS").size(), ownAsks);
    // The owner answers: the asker finds its ask among those answered.
    const QString askId = received.value(0).toMap().value("id").toString();
    // The owner replies under the ask's id, and the asker must find that same id in its list of
    // answered asks, so both accounts speak of one record.
    data(kDemoSession, "ADDOCREPLYS", {{"askId", askId}, {"reOCid", "801"}, {"contents", "会的"}});
    bool answered = false;
    for (const QVariant& v : everyRow(seller, "PAGEREPLIEDASKS"))
        answered = answered || v.toMap().value("id") == askId;
    EXPECT_TRUE(answered);

    data(seller, "APPLYCOLLABORATORSAVE", {{"id", "302"}, {"remark", "想帮忙"}});
    const QVariantMap team = data(kDemoSession, "MANAGERMEMBERS", {{"id", "302"}}).toMap();
    bool applied = false;
    // Both the id and the name have to be found on the same application, so two separate rows
    // cannot satisfy the check between them.
    for (const QVariant& v : team.value("applys").toList())
        applied = applied || (v.toMap().value("ApplyMemberId") == "20017" &&
                              v.toMap().value("MemberFirstName") == "星野工作室");
    EXPECT_TRUE(applied);
    EXPECT_EQ(data(seller, "MANAGERMEMBERS", {{"id", "302"}}).toMap().value("isMineSelf"), "0");

    // The demo account sponsors 星野工作室's scheme; 星野工作室 receives it, less 5 %.
    const qint64 got = everyRow(seller, "PAGEGETMETIPPING").size();
    const qint64 demoGot = everyRow(kDemoSession, "PAGEGETMETIPPING").size();
    const qint64 before = balanceOf(seller);
    const QString book = data(kDemoSession, "ORDERTATIPPING", {{"tid", "52"}, {"payment", "kvpay"}})
                             .toMap()
                             .value("BookNumber")
                             .toString();
    data(kDemoSession, "DOPAY", {{"BookNumber", book}});
    const QVariantList rows = everyRow(seller, "PAGEGETMETIPPING");
    ASSERT_EQ(rows.size(), got + 1);
    EXPECT_EQ(rows.value(0).toMap().value("FirstName"), "墨舟演示");
    EXPECT_EQ(everyRow(kDemoSession, "PAGEGETMETIPPING").size(), demoGot);
    // The rise in the wallet must equal the IncomeAmount of the new row to the fen, so the list
    // and the balance tell the same sum. The next check rules out that both are zero.
    EXPECT_EQ(balanceOf(seller) - before, amountFen(rows.value(0).toMap().value("IncomeAmount").toString()));
    EXPECT_GT(balanceOf(seller), before);
}

// A card given to the other account becomes its own, recorded as received from the giver; a VIP
// voucher so given makes its new holder a member when it uses it, and leaves the giver as it was.
TEST_F(ServiceAccounts, ACardGivenToTheOtherAccountIsItsOwn) {
    // Finds the first VIP voucher the demo account holds. Without one, the assertion ends the test
    // before an empty id is given away.
    QString voucher;
    for (const QVariant& v : everyRow(kDemoSession, "PAGEMINECARDS"))
        if (voucher.isEmpty() && v.toMap().value("Cate") == "vip")
            voucher = v.toMap().value("id").toString();
    ASSERT_FALSE(voucher.isEmpty());
    const qsizetype received = everyRow(seller, "PAGEMINEGETCARDS").size();
    data(kDemoSession, "SHARECARDS", {{"memberId", "20017"}, {"cardIds", voucher}});
    // Collects the holder from each row with the voucher's id. Comparing with a list of one shows
    // two things at once: the card is there exactly once, and its holder is now 20017.
    QStringList own;
    for (const QVariant& v : everyRow(seller, "PAGEMINECARDS"))
        if (v.toMap().value("id") == voucher)
            own << v.toMap().value("MemberId").toString();
    EXPECT_EQ(own, QStringList{"20017"});
    const QVariantList got = everyRow(seller, "PAGEMINEGETCARDS");
    // The list of received cards must grow by one, and its first row must name the giver and the
    // card.
    ASSERT_EQ(got.size(), received + 1);
    EXPECT_EQ(got.value(0).toMap().value("FirstName"), "墨舟演示");
    EXPECT_EQ(got.value(0).toMap().value("Title"), "VIP兑换券");
    for (const QVariant& v : everyRow(kDemoSession, "PAGEMINECARDS"))
        EXPECT_NE(v.toMap().value("id"), voucher) << "the giver has it no more";

    const QVariantMap demoBefore = memberInfo(kDemoSession);
    // Holding the voucher does not yet make the seller a member. This also fixes the starting
    // point for the end time checked below.
    ASSERT_EQ(memberInfo(seller).value("VIPState"), "0");
    data(seller, "USEDCARDS", {{"cardId", voucher}});
    const QVariantMap now = memberInfo(seller);
    EXPECT_EQ(now.value("VIPState"), "1");
    // With no earlier membership to extend, the voucher's 30 days run from its use: 30 * 86400 =
    // 2592000 seconds from now, give or take 120.
    EXPECT_NEAR(now.value("VIPEndTime").toLongLong(), QDateTime::currentSecsSinceEpoch() + 30 * 86400, 120);
    EXPECT_EQ(memberInfo(kDemoSession).value("VIPEndTime"), demoBefore.value("VIPEndTime"))
        << "the giver's membership is not extended by the voucher it gave";
}

} // namespace
