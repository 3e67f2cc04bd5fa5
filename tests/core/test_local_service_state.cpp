// What the local service shows follows what happened: a written review shows on its goods for
// every member, a purchase counts as sold, a backing raises the campaign's list totals, a
// withdrawn refund leaves an accepted order accepted, a new post was never edited, a recharge is
// money in, and the seeded pages name what they are (the customer-service account, the factory
// product of a factory order, a clock-in topic's rewards, the free-amount scheme's posts).
#include "core/service_session.h"

#include <QMap>
#include <functional>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Adds order and lookup helpers to the shared session fixture. The requests go through data() or
// everyRow() with an explicit session, so one test can act as buyer, seller or visitor in turn.
class ServiceState : public ServiceSession {
protected:
    // Takes the first saved address of the session's own account. With an empty list the chain of
    // value() calls yields an empty string instead of crashing, so an order would then go out with
    // an empty addrId.
    QString address(const QString& session) {
        return data(session, "SHIPPINGADDRESS").toList().value(0).toMap().value("AId").toString();
    }
    // A goods order of the demo account, paid from its wallet.
    QString paidOrder(const QString& gid) {
        // CREATECHOWKORDER makes the order but does not pay it. The book number it answers is the
        // key for later steps, passed as "BookNumber" when paying and as "oid" in the order
        // commands.
        const QString book = data(kDemoSession, "CREATECHOWKORDER",
                                  {{"gid", gid},
                                   {"quantity", "1"},
                                   {"addrId", address(kDemoSession)},
                                   {"payment", "kvpay"},
                                   {"remark", ""}})
                                 .toMap()
                                 .value("BookNumber")
                                 .toString();
        // Paying is a separate request. Callers count a sale or let the seller act right after
        // this helper returns, so the payment has to happen here.
        data(kDemoSession, "DOPAY", {{"BookNumber", book}});
        return book;
    }
    // Scans the rows in order and returns the first whose id matches, or an empty map if none
    // does. Reading a key of an empty map gives 0 or an empty string, so callers should assert
    // that the row was found.
    QVariantMap listed(const QString& command, const QString& id, const QVariantMap& params = {}) {
        for (const QVariant& v : everyRow(kDemoSession, command, params))
            if (v.toMap().value("id") == id)
                return v.toMap();
        return {};
    }
    // The answer nests the order beside its goods, and this returns just the "order" part. The
    // session decides whose view of the order is read.
    QVariantMap orderOf(const QString& session, const QString& book) {
        return data(session, "GOODSORDERINFO", {{"oid", book}}).toMap().value("order").toMap();
    }
};

TEST_F(ServiceState, AWrittenReviewShowsOnItsGoodsForEveryMember) {
    const QString seller = signIn("13800000017");
    const QString other = signIn("13800000031");
    const QString book = paidOrder("5202");
    // The order has to go through its states in turn before it can be reviewed: the seller
    // confirms and ships, then the buyer accepts. Each command is sent with the session of the
    // side that performs it.
    data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
    data(seller, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF8"}});
    data(kDemoSession, "ACCEPTBUYER", {{"oid", book}});
    data(kDemoSession, "REVIEWORDERBUYER",
         {{"oid", book},
          {"star", "4"},
          {"content", "明信片很好看"},
          {"image", QVariantList{"upload/r1.png"}}});
    // The empty string stands for a visitor without a session, so the review is also read by
    // someone who is not signed in.
    for (const QString& s : {kDemoSession, seller, other, QString()}) {
        SCOPED_TRACE(s.toStdString());
        // An exact count of 1 rests on goods 5202 having no seeded review. Seeding one for it
        // would break this check and the list size below.
        EXPECT_EQ(data(s, "CHOWKDETAIL", {{"id", "5202"}}).toMap().value("ReviewNum"), "1");
        const QVariantList reviews =
            data(s, "GOODSREVIEWS", {{"id", "5202"}, {"page", 1}, {"page_count", 10}})
                .toMap()
                .value("list")
                .toList();
        // Stops the test here on an empty list, because reviews[0] below would be out of bounds.
        ASSERT_EQ(reviews.size(), 1);
        const QVariantMap r = reviews[0].toMap();
        EXPECT_EQ(r.value("ProId"), "5202");
        // The star is sent as "4" and read back with one decimal, so the comparison is on the text
        // "4.0".
        EXPECT_EQ(r.value("Star"), "4.0");
        EXPECT_EQ(r.value("Content"), "明信片很好看");
        EXPECT_EQ(r.value("Images").toList(), QVariantList{"upload/r1.png"});
        // The author is the demo account whichever session reads the review. A service that filled
        // in the reader's own id would fail for the seller, the other member and the visitor.
        EXPECT_EQ(r.value("mbr_Uid"), "10001");
        EXPECT_EQ(r.value("mbr_FirstName"), "墨舟演示");
    }
    // The seeded reviews stay with their own goods.
    const qint64 seeded = data({}, "GOODSREVIEWS", {{"id", "6001"}, {"page", 1}, {"page_count", 100}})
                              .toMap()
                              .value("list")
                              .toList()
                              .size();
    EXPECT_GT(seeded, 0);
    // Compares the detail's counter with the number of rows fetched. This holds while the seeded
    // reviews fit in the single page of 100 requested above.
    EXPECT_EQ(data({}, "CHOWKDETAIL", {{"id", "6001"}}).toMap().value("ReviewNum").toLongLong(), seeded);
}

// Every list that shows a goods item's "已售N" counts the purchases made here on top of its own
// seeded count: the marketplace, the seller's shelf, the member's goods on sale and a topic's
// related goods.
TEST_F(ServiceState, APurchaseCountsAsSoldInEveryList) {
    const QString seller = signIn("13800000017");
    // Returns an empty string when the goods item is not in the list, which keeps "not listed"
    // distinct from a sold count of "0".
    const auto soldIn = [](const QVariantList& rows, const QString& id) {
        for (const QVariant& v : rows)
            if (v.toMap().value("id") == id)
                return v.toMap().value("SellNum").toString();
        return QString();
    };
    // The lists are wrapped as callables because each is fetched twice, once before and once after
    // the purchases. Storing the rows would compare the old answer with itself.
    const std::function<QVariantList()> market = [&] { return everyRow(kDemoSession, "ALLGOODS"); };
    const std::function<QVariantList()> shelf = [&] {
        return everyRow(seller, "MBSHOPPRODUCTSLIST", {{"state", "2"}});
    };
    const std::function<QVariantList()> onSale = [&] { return data(kDemoSession, "GETSELLGOODS").toList(); };
    const std::function<QVariantList()> topic = [&] {
        return everyRow(kDemoSession, "TIPICAPPLYGOODS", {{"tid", "302"}});
    };
    const struct {
        const char* list;
        QString goods;
        // A reference, so the four named functions above must outlive the table; they are locals
        // of the same test and do.
        const std::function<QVariantList()>& rows;
    } lists[] = {
        {"ALLGOODS", "5202", market},
        {"MBSHOPPRODUCTSLIST", "5202", shelf},
        {"GETSELLGOODS", "5202", onSale},
        {"TIPICAPPLYGOODS", "6017", topic},
    };
    // Runs parallel to lists: before[i] is the count read from lists[i], and the final loop relies
    // on that order.
    QStringList before;
    for (const auto& l : lists) {
        before << soldIn(l.rows(), l.goods);
        // An empty count would later convert to 0 and could pass for a real starting value, so it
        // is reported here.
        EXPECT_FALSE(before.last().isEmpty()) << l.list << " shows " << l.goods.toStdString();
    }
    // Orders to place per goods item, not per list. Three lists show 5202, and each must rise by
    // the same 2, while the topic's 6017 rises by 1.
    const QMap<QString, int> bought{{"5202", 2}, {"6017", 1}};
    for (auto it = bought.cbegin(); it != bought.cend(); ++it)
        for (int n = 0; n < it.value(); ++n)
            paidOrder(it.key());
    for (qsizetype i = 0; i < before.size(); ++i) {
        const auto& l = lists[i];
        SCOPED_TRACE(std::string(l.list) + " " + l.goods.toStdString());
        // If a list showed "30" for 5202 before, it must show "32" now, since two orders of
        // quantity 1 were paid in between.
        EXPECT_EQ(soldIn(l.rows(), l.goods).toStdString(),
                  QString::number(before[i].toLongLong() + bought.value(l.goods)).toStdString());
    }
}

TEST_F(ServiceState, ABackingRaisesTheCampaignListsTotals) {
    // Read before the backing is made, as the totals are checked by difference and not against
    // fixed seeded figures.
    const QVariantMap before = listed("SEARCHCROWDS", "46", {{"state", ""}});
    ASSERT_FALSE(before.isEmpty());
    const QVariantMap made =
        data(kDemoSession, "ORDERCROWDS",
             {{"gid", "461"}, {"quantity", 1}, {"addrId", address(kDemoSession)}, {"payment", "kvpay"}})
            .toMap();
    // Totals are read after this payment, so the test says nothing about whether an unpaid backing
    // counts.
    data(kDemoSession, "DOPAY", {{"BookNumber", made.value("BookNumber")}});
    const QVariantMap after = listed("SEARCHCROWDS", "46", {{"state", ""}});
    const QVariantMap detail = data(kDemoSession, "DETAILCROWDS", {{"cid", "46"}}).toMap();
    EXPECT_EQ(after.value("TotalMember").toLongLong(), before.value("TotalMember").toLongLong() + 1);
    // Amounts are strings, so both sides are converted before adding. The amount added is the
    // order's own TotalPay, so a change in the tier's price does not break the test.
    EXPECT_EQ(amountFen(after.value("TotalAmount").toString()),
              amountFen(before.value("TotalAmount").toString()) +
                  amountFen(made.value("TotalPay").toString()));
    // The list row and the campaign's detail must agree on the same figures. PreProgress is
    // checked only this way, with no expected value worked out here.
    for (const char* key : {"TotalMember", "TotalAmount", "PreProgress"})
        EXPECT_EQ(after.value(key), detail.value(key)) << key;
}

TEST_F(ServiceState, AWithdrawnRefundLeavesAnAcceptedOrderAccepted) {
    const QString seller = signIn("13800000017");
    const QString book = paidOrder("5202");
    data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
    // Captured after the seller confirms and before the refund is requested, so it is the state
    // the order must return to.
    const QString accepted = orderOf(kDemoSession, book).value("OrderStateTitle").toString();
    data(kDemoSession, "REFUNDBUYER",
         {{"oid", book},
          {"type", "refund"},
          {"reason", "其他"},
          {"amount", "1.00"},
          {"count", "1"},
          {"content", ""},
          {"image", QVariantList{}}});
    data(kDemoSession, "CANCELREFUNDORDERBUYER", {{"oid", book}});
    // Pins the title itself. Without it, two equal but wrong or empty titles would satisfy the
    // comparison that follows.
    EXPECT_EQ(accepted, "卖家已接单");
    EXPECT_EQ(orderOf(kDemoSession, book).value("OrderStateTitle"), accepted);
    EXPECT_EQ(orderOf(kDemoSession, book).value("IsConfirm"), "1");
    // The buyer's and the seller's order lists say the same.
    for (const auto& [session, side] : {std::pair{kDemoSession, 0}, std::pair{seller, 1}}) {
        // Side 0 asks for the orders the account bought, side 1 for those it sold, so each session
        // is paired with its own role.
        SCOPED_TRACE(side);
        QVariantMap row;
        for (const QVariant& v : everyRow(session, "MYORDERS", {{"Type", side}}))
            if (v.toMap().value("BookNumber") == book)
                row = v.toMap();
        ASSERT_FALSE(row.isEmpty());
        EXPECT_EQ(row.value("OrderStateTitle").toString().toStdString(), accepted.toStdString());
    }
}

TEST_F(ServiceState, ANewPostWasNeverEdited) {
    data(kDemoSession, "SAVEDYNAMIC", {{"isVideo", "0"}, {"content", "今天的练习"}, {"viewType", "1"}});
    // Takes the first row, so the new post has to head the feed. The assertion on its text below
    // stops the test if another post is there.
    const QVariantMap post = everyRow(kDemoSession, "GETCOMMUNITYSA").value(0).toMap();
    ASSERT_EQ(post.value("BriefDescription_cn"), "今天的练习");
    // toString() turns an absent value into an empty string, so a post passes whether ModifyTime
    // is left out or sent blank.
    EXPECT_EQ(post.value("ModifyTime").toString(), "");
    // The same command as before, now with a ProId, which makes it an edit of that post instead of
    // a new one.
    data(kDemoSession, "SAVEDYNAMIC",
         {{"ProId", post.value("ProId")},
          {"isVideo", "0"},
          {"content", "今天的练习（改）"},
          {"viewType", "1"}});
    EXPECT_NE(data(kDemoSession, "GETCOMMUNITYINFO", {{"ProId", post.value("ProId")}})
                  .toMap()
                  .value("ModifyTime")
                  .toString(),
              "");
}

TEST_F(ServiceState, ARechargeIsMoneyIn) {
    const QString book =
        data(kDemoSession, "KVDEPOSIT", {{"amount", "100"}}).toMap().value("BookNumber").toString();
    // The deposit is settled through the service's test control route as an Alipay payment, not
    // with DOPAY as the wallet orders are.
    service.control("/_test/pay", {{"BookNumber", book}, {"channel", "alipay"}});
    int recharges = 0;
    for (const QVariant& v : everyRow(kDemoSession, "MINETRANS")) {
        const QVariantMap row = v.toMap();
        if (row.value("Type") != "kvdeposit")
            continue;
        ++recharges;
        EXPECT_EQ(row.value("InType"), "in") << row.value("BookNumber").toString().toStdString();
    }
    // Counting the matching rows keeps the loop from passing with nothing checked. One recharge
    // alone would also fail, as it could not show that both kinds are there.
    EXPECT_GE(recharges, 2) << "the seeded recharge and this one";
}

TEST_F(ServiceState, TheCustomerServiceAccountIsCalledByItsName) {
    const QVariantMap flags = data(kDemoSession, "MSGFLAG").toMap();
    // The suffix builds the key names, giving customerUid with customerName, then customerUid2
    // with customerName2.
    for (const char* suffix : {"", "2"}) {
        const QString uid = flags.value(QString("customerUid") + suffix).toString();
        const QString name = flags.value(QString("customerName") + suffix).toString();
        ASSERT_FALSE(uid.isEmpty());
        EXPECT_EQ(data(kDemoSession, "MEANDPART", {{"uid", uid}}).toMap().value("FirstName"), name);
        // The chat avatars are a second source for the name. One id is asked for, so the first
        // entry is the account in question.
        EXPECT_EQ(
            data(kDemoSession, "MSGCHATAVATARS", {{"ids", uid}}).toList().value(0).toMap().value("FirstName"),
            name);
    }
}

TEST_F(ServiceState, AFactoryOrderShowsItsOwnProduct) {
    int factoryOrders = 0;
    for (const QVariant& v : everyRow(kDemoSession, "MYORDERS", {{"Type", 0}})) {
        const QVariantMap goods = v.toMap().value("goods").toMap();
        // Goods orders share this list, and their ids do not belong to the factory's product
        // detail, so they are skipped.
        if (v.toMap().value("Type") != "machine")
            continue;
        ++factoryOrders;
        SCOPED_TRACE(goods.value("id").toString().toStdString());
        const QVariantMap product = data(kDemoSession, "WKSDETAIL", {{"id", goods.value("id")}}).toMap();
        EXPECT_EQ(goods.value("Title"), product.value("Title"));
        EXPECT_EQ(goods.value("PicPath"), product.value("PicPath"));
    }
    // Fails if no factory order is listed, in which case the loop above would have compared
    // nothing.
    EXPECT_GT(factoryOrders, 0);
}

// A topic that takes clock-ins rewards them: a super topic with stickers, any other with OC designs.
TEST_F(ServiceState, EveryClockInTopicHasTheRewardsOfItsKind) {
    for (const char* tid : {"300", "301", "302"}) {
        SCOPED_TRACE(tid);
        const QVariantMap header = data(kDemoSession, "TALKHEADER", {{"id", tid}}).toMap();
        ASSERT_EQ(header.value("IsSignIn"), "1");
        // The header's flag picks the command: "1" asks for TIPICSTICKERS, anything else for
        // TIPICOCDESIGN.
        const bool super = header.value("IsSuper") == "1";
        const QVariantList rewards = data(kDemoSession, super ? "TIPICSTICKERS" : "TIPICOCDESIGN",
                                          {{"tid", tid}, {"page", 1}, {"page_count", 50}})
                                         .toMap()
                                         .value("list")
                                         .toList();
        EXPECT_FALSE(rewards.isEmpty());
    }
}

TEST_F(ServiceState, EverySponsorshipSchemeUnlocksPosts) {
    const QVariantList schemes =
        data(kDemoSession, "PAGETATIPPING", {{"taId", "20017"}, {"page", 1}, {"page_count", 50}})
            .toMap()
            .value("list")
            .toList();
    // Without at least one scheme the loop below would not run and the test would pass unproved.
    ASSERT_FALSE(schemes.isEmpty());
    for (const QVariant& v : schemes) {
        const QVariantMap s = v.toMap();
        SCOPED_TRACE(s.value("Title").toString().toStdString());
        // The scheme's id is sent as tid along with its owner's uid, so each scheme is asked for
        // its own posts.
        const QVariantList posts = data(kDemoSession, "TATIPPINGDYNAMIC",
                                        {{"taUid", "20017"},
                                         {"tid", s.value("id")},
                                         {"cateType", "other"},
                                         {"page", 1},
                                         {"page_count", 10}})
                                       .toMap()
                                       .value("list")
                                       .toList();
        EXPECT_FALSE(posts.isEmpty());
    }
}

} // namespace

// An order looked at before it was paid reads, once paid, the stock the sale left: it was taken
// into the orders at the first look, with the stock of that moment.
TEST_F(ServiceState, AnOrderReadBeforeItsPaymentShowsTheStockLeftAfterTheSale) {
    // Sends a new request on each call, so the two readings below come from separate answers of
    // the service.
    const auto stockOf = [&](const QString& book) {
        return data(kDemoSession, "GOODSORDERINFO", {{"oid", book}})
            .toMap()
            .value("goods")
            .toMap()
            .value("overNum");
    };
    const QString book =
        data(kDemoSession, "CREATECHOWKORDER",
             {{"gid", "5202"}, {"quantity", "1"}, {"addrId", address(kDemoSession)}, {"payment", "kvpay"}})
            .toMap()
            .value("BookNumber")
            .toString();
    ASSERT_FALSE(book.isEmpty());
    // This read is part of the scenario and not just a baseline: it must come before the payment,
    // or the order would first be looked at after the sale.
    const qint64 shown = stockOf(book).toString().toLongLong();
    // Rules out an empty answer, which converts to 0, and leaves at least one item to sell.
    ASSERT_GT(shown, 0);
    data(kDemoSession, "DOPAY", {{"BookNumber", book}});
    // The order is for one item, so a first reading of 8 must become 7. A stock figure kept from
    // the first look would still read 8.
    EXPECT_EQ(stockOf(book).toString().toLongLong(), shown - 1);
}
