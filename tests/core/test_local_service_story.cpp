// The local service tells one story: what a list shows can be bought as shown, an order keeps
// what it was made with, money moves both ways through both wallet records, the two accounts on
// the other side of the demo account's trades sign in and act as their side, and each member
// sees its own likes and the others' real names. Each case talks to a real service over HTTP,
// with the session of the account it acts as.
#include "kavri_app/json/json.h"
#include "support/local_service_fixture.h"

#include <QEventLoop>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

const QString kDemo = "demo-session-0001";

qint64 fenOf(const QString& amount) {
    const QString t = amount.startsWith('+') || amount.startsWith('-') ? amount.mid(1) : amount;
    const qint64 sign = amount.startsWith('-') ? -1 : 1;
    const QStringList parts = t.split('.');
    const qint64 whole = parts.value(0).toLongLong();
    const qint64 cents = (parts.value(1) + "00").left(2).toLongLong();
    return sign * (whole * 100 + cents);
}

class ServiceStory : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(service.isRunning()); }

    // The whole answer envelope of one command sent with `session`.
    QVariantMap ask(const QString& session, const QString& command, const QVariantMap& params = {}) {
        QVariantMap envelope{
            {"SessionId", session}, {"Version", 2}, {"Command", QVariantMap{{command, params}}}};
        QNetworkRequest req(QUrl(service.baseUrl() + "/gateway"));
        req.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* reply = nam.post(req, json::write(envelope));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const auto parsed = json::parse(reply->readAll());
        reply->deleteLater();
        return parsed ? parsed->toMap() : QVariantMap();
    }
    // The "Data" of a command that must succeed.
    QVariant data(const QString& session, const QString& command, const QVariantMap& params = {}) {
        const QVariantMap answer = ask(session, command, params);
        EXPECT_EQ(answer.value("Result").toInt(), 1)
            << command.toStdString() << ": " << answer.value("Message").toString().toStdString();
        return answer.value("Data");
    }
    QVariantList everyRow(const QString& session, const QString& command, QVariantMap params = {}) {
        params.insert("page", 1);
        params.insert("page_count", 1000);
        return data(session, command, params).toMap().value("list").toList();
    }
    QString signIn(const QString& phone) {
        return data({}, "LOGIN", {{"UserName", phone}, {"Password", "demo1234"}})
            .toMap()
            .value("SessionId")
            .toString();
    }

    qint64 balance() { return fenOf(data(kDemo, "INCOMEWALLET").toMap().value("AmountCan").toString()); }
    qint64 ledgerSum() {
        qint64 sum = 0;
        for (const QVariant& row : everyRow(kDemo, "INCOMETRANSACTIONS"))
            sum += fenOf(row.toMap().value("info").toString());
        return sum;
    }
    bool hasLog(const QString& info) {
        for (const QVariant& row : everyRow(kDemo, "INCOMETRANSACTIONS"))
            if (row.toMap().value("info").toString() == info)
                return true;
        return false;
    }
    QVariantMap trade(const QString& bookNumber, const QString& direction) {
        for (const QVariant& row : everyRow(kDemo, "MINETRANS"))
            if (row.toMap().value("BookNumber") == bookNumber && row.toMap().value("InType") == direction)
                return row.toMap();
        return {};
    }
    QString firstAddress() {
        return data(kDemo, "SHIPPINGADDRESS").toList().value(0).toMap().value("AId").toString();
    }
    // A goods order of the demo account; answers its book number and total.
    std::pair<QString, QString> order(const QString& gid, const QString& skuId = {}) {
        const QVariantMap made = data(kDemo, "CREATECHOWKORDER",
                                      {{"gid", gid},
                                       {"quantity", "1"},
                                       {"addrId", firstAddress()},
                                       {"skuId", skuId},
                                       {"payment", "kvpay"},
                                       {"remark", ""}})
                                     .toMap();
        return {made.value("BookNumber").toString(), made.value("TotalPay").toString()};
    }

    LocalService service;
    QNetworkAccessManager nam;
};

TEST_F(ServiceStory, TheTwoTradeAccountsSignInWithTheirOwnNumbers) {
    const struct {
        const char* phone;
        const char* uid;
        const char* name;
    } accounts[] = {{"13800000017", "20017", "星野工作室"}, {"13800000031", "20031", "白鹭小铺"}};
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.phone);
        const QString session = signIn(a.phone);
        ASSERT_FALSE(session.isEmpty());
        EXPECT_NE(session, kDemo);
        const QVariantMap self = data(session, "SPACEINFO").toMap();
        EXPECT_EQ(self.value("MemberId"), a.uid);
        EXPECT_EQ(self.value("FirstName"), a.name);
        EXPECT_NE(
            ask({}, "LOGIN", {{"UserName", a.phone}, {"Password", "demo12345"}}).value("Result").toInt(), 1);
    }
}

// Whatever the goods list shows is what its detail and its checkout name, price and sell.
TEST_F(ServiceStory, EveryListedGoodsItemIsCheckedOutAsListed) {
    const QVariantList listed = everyRow(kDemo, "ALLGOODS");
    QStringList ids;
    for (const QVariant& v : listed) {
        const QVariantMap row = v.toMap();
        const QString id = row.value("id").toString();
        SCOPED_TRACE(id.toStdString());
        ids << id;
        const QVariantMap checkout = data(kDemo, "CHOWKINFOBYCOLUMN", {{"id", id}}).toMap();
        EXPECT_EQ(checkout.value("Title"), row.value("Title"));
        EXPECT_EQ(checkout.value("Price"), row.value("Price"));
        EXPECT_EQ(checkout.value("overNum"), row.value("overNum"));
        EXPECT_EQ(data(kDemo, "CHOWKDETAIL", {{"id", id}}).toMap().value("Title"), row.value("Title"));
        // A price's whole and decimal parts say the same as the price.
        for (const char* key : {"Price", "UPrice"}) {
            const QString amount = row.value(key).toString();
            if (row.contains(QString(key) + "Right") && amount.contains('.')) {
                EXPECT_EQ(row.value(QString(key) + "Left").toString() + "." +
                              row.value(QString(key) + "Right").toString(),
                          amount)
                    << key;
            }
        }
    }
    for (const char* id : {"5204", "6001", "6013", "6024", "7001", "7002"})
        EXPECT_TRUE(ids.contains(id)) << id;
    // A market item, bought from its detail, becomes an order priced as listed.
    const auto [book, total] = order("6013");
    EXPECT_FALSE(book.isEmpty());
    EXPECT_EQ(total, "6.60");
}

TEST_F(ServiceStory, AnOrderKeepsTheAddressAndSpecificationItWasMadeWith) {
    const QVariantMap address = data(kDemo, "SHIPPINGADDRESS").toList().value(0).toMap();
    const auto [book, total] = order("5201", "9002");
    const QVariantMap detail = data(kDemo, "GOODSORDERINFO", {{"oid", book}}).toMap();
    const QVariantMap o = detail.value("order").toMap();
    EXPECT_EQ(o.value("AddrName"), address.value("FirstName"));
    EXPECT_EQ(o.value("AddrPhone"), address.value("Phone"));
    EXPECT_TRUE(o.value("Addr").toString().endsWith(address.value("AddressLine1").toString()));
    EXPECT_EQ(detail.value("goods").toMap().value("SpecName"), "尺寸:58mm;工艺:亮膜");
    EXPECT_EQ(o.value("TotalPay"), total);
    EXPECT_EQ(o.value("buyerFirstName"), "墨舟演示");
}

// Each wallet payment shows in "余额明细" and "交易记录" with its amount, a refund brings the money
// back the way it was paid, and the balance stays the sum of its records throughout.
TEST_F(ServiceStory, WalletPaymentsShowInBothRecordsAndRefundsComeBack) {
    ASSERT_EQ(ledgerSum(), balance());
    const QString bagLine =
        data(kDemo, "SKINCARTS").toMap().value("carts").toList().value(0).toMap().value("id").toString();
    const struct {
        const char* kind;
        QString command;
        QVariantMap params;
    } payments[] = {
        {"goods",
         "CREATECHOWKORDER",
         {{"gid", "5202"}, {"quantity", "1"}, {"addrId", firstAddress()}, {"payment", "kvpay"}}},
        {"sponsorship", "ORDERTATIPPING", {{"tid", "51"}, {"payment", "kvpay"}, {"month", "1"}}},
        {"crowdfunding",
         "ORDERCROWDS",
         {{"gid", "311"}, {"quantity", 1}, {"addrId", ""}, {"payment", "kvpay"}}},
        {"dress-up", "SKINCREATEORDER", {{"ids", bagLine}, {"payment", "kvpay"}}},
    };
    QString goodsOrder;
    for (const auto& p : payments) {
        SCOPED_TRACE(p.kind);
        const QVariantMap made = data(kDemo, p.command, p.params).toMap();
        const QString book = made.value("BookNumber").toString();
        const qint64 due = fenOf(made.value("TotalPay").toString());
        ASSERT_FALSE(book.isEmpty());
        ASSERT_GT(due, 0);
        const qint64 before = balance();
        data(kDemo, "DOPAY", {{"BookNumber", book}});
        EXPECT_EQ(balance(), before - due);
        EXPECT_TRUE(hasLog("-" + made.value("TotalPay").toString()));
        EXPECT_EQ(trade(book, "out").value("Amount"), made.value("TotalPay"));
        EXPECT_EQ(ledgerSum(), balance());
        if (p.command == "CREATECHOWKORDER")
            goodsOrder = book;
    }

    // The buyer cancels the paid order before it ships: the amount is back in the wallet.
    const QString paid = data(kDemo, "GOODSORDERINFO", {{"oid", goodsOrder}})
                             .toMap()
                             .value("order")
                             .toMap()
                             .value("TotalPay")
                             .toString();
    const qint64 before = balance();
    data(kDemo, "CANCELWITHPAYBUYER", {{"oid", goodsOrder}});
    EXPECT_EQ(data(kDemo, "GOODSORDERINFO", {{"oid", goodsOrder}})
                  .toMap()
                  .value("order")
                  .toMap()
                  .value("OrderStateTitle"),
              "已退款");
    EXPECT_EQ(balance(), before + fenOf(paid));
    EXPECT_TRUE(hasLog("+" + paid));
    EXPECT_EQ(trade(goodsOrder, "in").value("Amount"), paid);
    EXPECT_EQ(ledgerSum(), balance());

    // One paid through Alipay goes back to Alipay: the wallet does not move.
    const auto [outside, total] = order("5202");
    service.control("/_test/pay", {{"BookNumber", outside}, {"channel", "alipay"}});
    const qint64 untouched = balance();
    data(kDemo, "CANCELWITHPAYBUYER", {{"oid", outside}});
    EXPECT_EQ(balance(), untouched);
    EXPECT_EQ(ledgerSum(), balance());
}

TEST_F(ServiceStory, ADressUpPurchaseJoinsTheWardrobeAndLeavesTheBag) {
    data(kDemo, "SKINADDCART", {{"sid", "1801"}, {"quantity", "1"}});
    QStringList lines;
    for (const QVariant& v : data(kDemo, "SKINCARTS").toMap().value("carts").toList())
        if (QStringList{"1101", "1801"}.contains(v.toMap().value("ProId").toString()))
            lines << v.toMap().value("id").toString();
    ASSERT_EQ(lines.size(), 2);
    const QVariantMap made =
        data(kDemo, "SKINCREATEORDER", {{"ids", lines.join(',')}, {"payment", "kvpay"}}).toMap();
    data(kDemo, "DOPAY", {{"BookNumber", made.value("BookNumber")}});
    const QVariantList bag = data(kDemo, "SKINCARTS").toMap().value("carts").toList();
    for (const QVariant& v : bag)
        EXPECT_FALSE(lines.contains(v.toMap().value("id").toString()));
    EXPECT_EQ(bag.size(), 2) << "the pendant and the props are still in the bag";
    QStringList themes;
    for (const QVariant& group : data(kDemo, "MINECATESKINS", {{"cate", "主题"}}).toList())
        for (const QVariant& item : group.toMap().value("items").toList())
            themes << item.toMap().value("ProId").toString();
    EXPECT_TRUE(themes.contains("1101"));
    QStringList stickers;
    for (const QVariant& s : data(kDemo, "MINESTICKERS").toList())
        stickers << s.toMap().value("Sid").toString();
    EXPECT_TRUE(stickers.contains("1801"));
}

// The seller of the demo account's purchases acts on them as their seller; the buyer of its sales
// is no party to them.
TEST_F(ServiceStory, TheSellerOfAPurchaseShipsItAndNoOneElseCan) {
    const auto [book, total] = order("5202");
    data(kDemo, "DOPAY", {{"BookNumber", book}});
    const QString seller = signIn("13800000017");
    const QString buyer = signIn("13800000031");
    EXPECT_EQ(ask(buyer, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF1"}}).value("Message"),
              "无权操作该订单");
    EXPECT_EQ(ask(kDemo, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF1"}}).value("Message"),
              "无权操作该订单");
    data(seller, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF1"}});
    const QVariantMap seen = data(seller, "GOODSORDERINFO", {{"oid", book}}).toMap().value("order").toMap();
    EXPECT_EQ(seen.value("buyerFirstName"), "墨舟演示");
    EXPECT_EQ(
        data(kDemo, "GOODSORDERINFO", {{"oid", book}}).toMap().value("order").toMap().value("ShipState"),
        "wait-received");
}

// A campaign that succeeds settles its backings as the seeded campaigns that succeeded hold
// theirs, so its initiator's shipping list offers 发货 on each courier row.
TEST_F(ServiceStory, ACampaignThatSucceedsSettlesItsBackingsAsTheSeededSuccessesHoldThem) {
    const QString initiator = signIn("13800000017");
    const auto locks = [&](const QString& cid) {
        QMap<QString, QString> out;
        for (const QVariant& v : everyRow(initiator, "PAGECROWDSORDERS", {{"cid", cid}}))
            out.insert(v.toMap().value("BookNumber").toString(), v.toMap().value("LockState").toString());
        return out;
    };
    const QMap<QString, QString> running = locks("31");
    ASSERT_FALSE(running.isEmpty());
    for (const QString& lock : running)
        EXPECT_EQ(lock, "traning") << "a running campaign holds its backings";
    for (const QString& lock : locks("32"))
        EXPECT_EQ(lock, "finish") << "the seeded success";
    EXPECT_TRUE(service.control("/_test/crowdSucceeded", {{"cid", "31"}}).toMap().value("ok").toBool());
    const QMap<QString, QString> ended = locks("31");
    EXPECT_EQ(ended.keys(), running.keys());
    for (auto it = ended.cbegin(); it != ended.cend(); ++it)
        EXPECT_EQ(it.value(), "finish") << it.key().toStdString();
    EXPECT_FALSE(service.control("/_test/crowdSucceeded", {{"cid", "9999"}}).toMap().value("ok").toBool());
}

TEST_F(ServiceStory, APostOfNoActivityNamesNone) {
    const QVariantList feed = everyRow(kDemo, "GETCOMMUNITYSA");
    ASSERT_FALSE(feed.isEmpty());
    for (const QVariant& v : feed)
        EXPECT_NE(v.toMap().value("Aid").toString(), "0")
            << v.toMap().value("ProId").toString().toStdString();
}

// A like is its member's: the count is everyone's, the mark only the liker's.
TEST_F(ServiceStory, EachMemberSeesItsOwnLikes) {
    QString id, likedByDemo;
    for (const QVariant& v : everyRow(kDemo, "GETCOMMUNITYSA")) {
        const QVariantMap p = v.toMap();
        (p.value("up_on").toString() == "on" ? likedByDemo : id) = p.value("ProId").toString();
    }
    ASSERT_FALSE(id.isEmpty());
    ASSERT_FALSE(likedByDemo.isEmpty());
    const QString seller = signIn("13800000017");
    const auto post = [&](const QString& session, const QString& pid) {
        return data(session, "GETCOMMUNITYINFO", {{"ProId", pid}}).toMap();
    };
    EXPECT_EQ(post(seller, likedByDemo).value("up_on").toString(), "")
        << "the demo account's like is its own";
    const qint64 count = post(kDemo, id).value("UpNum").toLongLong();
    EXPECT_EQ(data(seller, "PRODUCTSUP", {{"proid", id}}).toMap().value("isUp"), "1");
    EXPECT_EQ(post(seller, id).value("up_on"), "on");
    EXPECT_EQ(post(kDemo, id).value("up_on").toString(), "");
    EXPECT_EQ(post(kDemo, id).value("UpNum").toLongLong(), count + 1);
    EXPECT_EQ(post(kDemo, likedByDemo).value("up_on"), "on");
}

TEST_F(ServiceStory, ChatsNameTheAccountsByTheirNicknames) {
    const QString seller = signIn("13800000017");
    QStringList names;
    for (const QVariant& v : data(seller, "MSGCHATAVATARS", {{"ids", "10001,20017,20031"}}).toList())
        names << v.toMap().value("FirstName").toString();
    EXPECT_EQ(names, (QStringList{"墨舟演示", "星野工作室", "白鹭小铺"}));
    EXPECT_EQ(data(seller, "MEANDPART", {{"uid", "10001"}}).toMap().value("FirstName"), "墨舟演示");
}

// The seeded locked posts and comic chapters are unlocked through a scheme the service answers.
TEST_F(ServiceStory, TheLockedPostsOfTheFeedCanBeSponsored) {
    for (const char* tid : {"31", "32"}) {
        SCOPED_TRACE(tid);
        const QVariantList offered =
            data(kDemo, "PAGETATIPPING", {{"taId", "1101"}, {"tipId", tid}, {"page", 1}})
                .toMap()
                .value("list")
                .toList();
        ASSERT_EQ(offered.size(), 1) << "the comic chapter's tier";
        EXPECT_EQ(offered[0].toMap().value("Price"), "9.90");
        EXPECT_EQ(ask(kDemo, "ORDERTATIPPING", {{"tid", tid}, {"payment", "kvpay"}, {"month", "1"}})
                      .value("Result")
                      .toInt(),
                  1);
    }
    QStringList schemes;
    for (const QVariant& v : everyRow(kDemo, "GETCOMMUNITYSA"))
        for (const QVariant& t : v.toMap().value("Tippings").toList())
            schemes << t.toMap().value("TipId").toString();
    ASSERT_FALSE(schemes.isEmpty());
    for (const QString& tid : schemes)
        EXPECT_EQ(ask(kDemo, "ORDERTATIPPING", {{"tid", tid}, {"payment", "kvpay"}, {"month", "1"}})
                      .value("Result")
                      .toInt(),
                  1)
            << tid.toStdString();
}

TEST_F(ServiceStory, OneMemberIsOneStory) {
    const QVariantMap self = data(kDemo, "SPACEINFO").toMap();
    const QVariantMap centre = data(kDemo, "VIPGOODS").toMap().value("memberInfo").toMap();
    for (const char* key : {"VIPState", "VIPStartTime", "VIPEndTime"})
        EXPECT_EQ(self.value(key), centre.value(key)) << key;
    // A character the boards rank is the same character on its own page.
    const QVariantList board = data(kDemo, "REWARDBOARDTOPS", {{"topType", "daily"}}).toList();
    ASSERT_FALSE(board.isEmpty());
    for (const QVariant& v : board) {
        const QVariantMap ranked = v.toMap();
        const QVariantMap oc = data(kDemo, "INFOOC", {{"ocid", ranked.value("id")}}).toMap();
        EXPECT_EQ(oc.value("OCName"), ranked.value("OCName")) << ranked.value("id").toString().toStdString();
        EXPECT_EQ(oc.value("MemberId"), ranked.value("MemberId"));
    }
}

} // namespace

// Each seller lists its own goods: the demo account's shelf and 星野工作室's hold no goods of the
// other, each has goods enough for two pages on sale, and neither can act on the other's goods.
TEST_F(ServiceStory, EachSellerListsOnlyItsOwnShelf) {
    const QString seller = signIn("13800000017");
    const auto ids = [&](const QString& session, const QString& state = {}) {
        QStringList out;
        QVariantMap params;
        if (!state.isEmpty())
            params.insert("state", state);
        for (const QVariant& v : everyRow(session, "MBSHOPPRODUCTSLIST", params))
            out << v.toMap().value("id").toString();
        return out;
    };
    const QStringList own = ids(kDemo);
    const QStringList theirs = ids(seller);
    ASSERT_FALSE(own.isEmpty());
    ASSERT_FALSE(theirs.isEmpty());
    for (const QString& id : own)
        EXPECT_FALSE(theirs.contains(id)) << id.toStdString();
    EXPECT_TRUE(theirs.contains("5202")) << "the goods the demo account buys are its seller's";
    EXPECT_GT(ids(kDemo, "2").size(), 10);
    for (const char* state : {"0", "1", "3", "6"})
        EXPECT_FALSE(ids(kDemo, state).isEmpty()) << state;

    EXPECT_EQ(ask(kDemo, "GOODSXIAJIA", {{"id", "5202"}}).value("Message"), "无权操作该商品");
    EXPECT_EQ(ask(seller, "GOODSXIAJIA", {{"id", own.first()}}).value("Message"), "无权操作该商品");
    EXPECT_TRUE(ids(seller, "2").contains("5202"));
    data(seller, "GOODSXIAJIA", {{"id", "5202"}});
    EXPECT_TRUE(ids(seller, "3").contains("5202"));
    EXPECT_EQ(ids(kDemo), own);

    // The demo account's goods on sale open their detail, as its own tabs open them.
    const QString onSale = ids(kDemo, "2").first();
    EXPECT_EQ(data(kDemo, "CHOWKDETAIL", {{"id", onSale}}).toMap().value("Uid"), "10001");
}

// Each seeded seller's card on its goods details is its own: two sellers read different figures, and
// every goods item of one seller reads the same.
TEST_F(ServiceStory, EachSeededSellerHasItsOwnCardOnEveryGoodsItItSells) {
    const char* keys[] = {"PreStar",     "TotalReview",    "PreOntime",
                          "PreComplete", "AvgConfirmTime", "WaitTotal"};
    const auto card = [&](const char* id) {
        const QVariantMap d = data(kDemo, "CHOWKDETAIL", {{"id", id}}).toMap();
        QStringList out;
        for (const char* key : keys)
            out << d.value(key).toString();
        return std::pair{d.value("Uid").toString(), out};
    };
    // 6001 and 6009 are sold by 20200, 6002 and 6010 by 20203, 6003 by 20206.
    const auto [first, firstCard] = card("6001");
    const auto [again, againCard] = card("6009");
    const auto [other, otherCard] = card("6002");
    const auto [otherAgain, otherAgainCard] = card("6010");
    const auto [third, thirdCard] = card("6003");
    ASSERT_EQ(first, again);
    ASSERT_EQ(other, otherAgain);
    ASSERT_NE(first, other);
    EXPECT_EQ(firstCard, againCard);
    EXPECT_EQ(otherCard, otherAgainCard);
    EXPECT_NE(firstCard, otherCard);
    EXPECT_NE(firstCard, thirdCard);
    EXPECT_NE(otherCard, thirdCard);
    for (const QString& figure : firstCard + otherCard + thirdCard)
        EXPECT_FALSE(figure.isEmpty());
}

// Each account has its own wallet, whose balance is the sum of its balance log: a wallet payment
// debits only the payer, the seller is paid once the buyer confirms receipt, and a refund goes
// back into the wallet that paid.
TEST_F(ServiceStory, EachAccountPaysFromAndIsPaidIntoItsOwnWallet) {
    const QString seller = signIn("13800000017");
    const QString buyer = signIn("13800000031");
    const auto balanceOf = [&](const QString& session) {
        return fenOf(data(session, "INCOMEWALLET").toMap().value("AmountCan").toString());
    };
    const auto ledgerOf = [&](const QString& session) {
        qint64 sum = 0;
        for (const QVariant& row : everyRow(session, "INCOMETRANSACTIONS"))
            sum += fenOf(row.toMap().value("info").toString());
        return sum;
    };
    EXPECT_EQ(balanceOf(kDemo), 106850);
    QSet<qint64> balances;
    for (const QString& s : {kDemo, seller, buyer}) {
        EXPECT_EQ(ledgerOf(s), balanceOf(s));
        balances.insert(balanceOf(s));
        for (const QVariant& row : everyRow(s, "MINETRANS"))
            EXPECT_EQ(row.toMap().value("MemberId").toString(), s == kDemo    ? "10001"
                                                                : s == seller ? "20017"
                                                                              : "20031");
    }
    EXPECT_EQ(balances.size(), 3) << "three wallets, three balances";

    const QString address = data(buyer, "SHIPPINGADDRESS").toList().value(0).toMap().value("AId").toString();
    const auto buy = [&] {
        const QVariantMap made =
            data(buyer, "CREATECHOWKORDER",
                 {{"gid", "5202"}, {"quantity", "1"}, {"addrId", address}, {"payment", "kvpay"}})
                .toMap();
        return std::pair{made.value("BookNumber").toString(), fenOf(made.value("TotalPay").toString())};
    };
    const qint64 demoBefore = balanceOf(kDemo);
    const qint64 sellerBefore = balanceOf(seller);
    const qint64 buyerBefore = balanceOf(buyer);
    const auto [book, due] = buy();
    data(buyer, "DOPAY", {{"BookNumber", book}});
    EXPECT_EQ(balanceOf(buyer), buyerBefore - due);
    EXPECT_EQ(balanceOf(kDemo), demoBefore);
    EXPECT_EQ(balanceOf(seller), sellerBefore) << "the seller is not paid before receipt";

    data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
    data(seller, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF2"}});
    data(buyer, "ACCEPTBUYER", {{"oid", book}});
    // ¥12.50 less the 5 % the seller bears, and the ¥8.00 shipping.
    EXPECT_EQ(balanceOf(seller), sellerBefore + 1187 + 800);
    EXPECT_EQ(due, 1250 + 800);
    EXPECT_EQ(balanceOf(kDemo), demoBefore);
    EXPECT_EQ(ledgerOf(seller), balanceOf(seller));
    EXPECT_TRUE([&] {
        for (const QVariant& row : everyRow(seller, "MINETRANS"))
            if (row.toMap().value("BookNumber") == book && row.toMap().value("InType") == "in")
                return true;
        return false;
    }());

    // Another one, cancelled before it ships: the money is back in the buyer's wallet.
    const auto [second, secondDue] = buy();
    data(buyer, "DOPAY", {{"BookNumber", second}});
    const qint64 paid = balanceOf(buyer);
    data(buyer, "CANCELWITHPAYBUYER", {{"oid", second}});
    EXPECT_EQ(balanceOf(buyer), paid + secondDue);
    EXPECT_EQ(balanceOf(kDemo), demoBefore);
    for (const QString& s : {kDemo, seller, buyer})
        EXPECT_EQ(ledgerOf(s), balanceOf(s));
}

// A commission's painter is paid by milestone: each milestone the owner confirms pays its fee
// into the painter's wallet, and the owner pays from its own.
TEST_F(ServiceStory, APainterIsPaidIntoItsWalletForEachConfirmedMilestone) {
    const QString painter = signIn("13800000017");
    const auto balanceOf = [&](const QString& session) {
        return fenOf(data(session, "INCOMEWALLET").toMap().value("AmountCan").toString());
    };
    const qint64 ownerBefore = balanceOf(kDemo);
    const qint64 painterBefore = balanceOf(painter);
    data(kDemo, "CHOOSEPLAN", {{"id", "9101"}});
    const QVariantMap made = data(kDemo, "DOPAYPLAN", {{"id", "9101"}, {"nid", "1"}}).toMap();
    data(kDemo, "DOPAY", {{"BookNumber", made.value("BookNumber")}});
    const qint64 first = fenOf(made.value("TotalPay").toString());
    EXPECT_EQ(balanceOf(kDemo), ownerBefore - first);
    EXPECT_EQ(balanceOf(painter), painterBefore);

    const auto nodes = [&] {
        return data(painter, "PLANORDERDETAIL", {{"id", "41"}}).toMap().value("Nodes").toList();
    };
    const auto current = [&] {
        for (const QVariant& n : nodes())
            if (n.toMap().value("IsCurrent") == "1")
                return n.toMap();
        return QVariantMap();
    };
    const QString firstNode = current().value("id").toString();
    data(painter, "UPLOADNODEIMAGES",
         {{"pid", "41"}, {"id", firstNode}, {"images", QVariantList{"plans/m1.png"}}});
    const QVariantMap paying = data(kDemo, "CONFIRMNODEWITHPAY", {{"pid", "41"}, {"id", firstNode}}).toMap();
    data(kDemo, "DOPAY", {{"BookNumber", paying.value("BookNumber")}});
    EXPECT_EQ(balanceOf(painter), painterBefore + first - (first * 5 + 50) / 100)
        << "the first milestone's fee, less the 5 % service fee";
    EXPECT_NE(current().value("id").toString(), firstNode);
    qint64 sum = 0;
    for (const QVariant& row : everyRow(painter, "INCOMETRANSACTIONS"))
        sum += fenOf(row.toMap().value("info").toString());
    EXPECT_EQ(sum, balanceOf(painter));
}

namespace {

void picturesNamedIn(const QVariant& v, QStringList& out) {
    if (v.metaType().id() == QMetaType::QVariantMap) {
        for (const QVariant& child : v.toMap())
            picturesNamedIn(child, out);
    } else if (v.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant& child : v.toList())
            picturesNamedIn(child, out);
    } else if (v.metaType().id() == QMetaType::QString) {
        const QString text = v.toString();
        if (QRegularExpression(R"(^[A-Za-z0-9_][A-Za-z0-9_./-]*\.(png|jpe?g|gif|webp)$)")
                .match(text)
                .hasMatch())
            out << text;
    }
}

} // namespace

// A picture an answer names is served, also one its handler made up rather than took from a seed:
// the wardrobe kits' icons, the header of a member the seeds do not describe (a plan's painter
// 20019, the topics' authors 20100-20102). Before, each answered 404 and showed an empty frame.
TEST_F(ServiceStory, EveryPictureAnAnswerNamesIsServed) {
    const struct {
        const char* command;
        QVariantMap params;
    } asks[] = {{"MINEKITS", {{"page", 1}}},
                {"PAINTERSPACE", {{"Uid", "20019"}}},
                {"PAINTERSPACE", {{"Uid", "20100"}}},
                {"PAINTERSPACE", {{"Uid", "20102"}}}};
    QStringList named;
    for (const auto& a : asks)
        picturesNamedIn(data(kDemo, a.command, a.params), named);
    EXPECT_TRUE(named.contains("wardrobe/kit_icon_1.png")) << named.join(' ').toStdString();
    EXPECT_TRUE(named.contains("avatar/20019.png"));
    EXPECT_TRUE(named.contains("avatar/20102.png"));
    for (const QString& path : named) {
        SCOPED_TRACE(path.toStdString());
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(service.imageHost() + path)));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        EXPECT_FALSE(QImage::fromData(reply->readAll()).isNull());
        reply->deleteLater();
    }
}

// An OC's design counts the works linked to its character as the character's own pages do.
TEST_F(ServiceStory, AnOcDesignCountsItsCharactersWorksAsTheCharacterDoes) {
    const QVariantMap design = data(kDemo, "OCDESIGNDETAIL", {{"gid", "1"}}).toMap();
    const QString oc = design.value("OCid").toString();
    ASSERT_FALSE(oc.isEmpty());
    const QVariantMap character = data(kDemo, "INFOOC", {{"ocid", oc}}).toMap();
    EXPECT_EQ(character.value("TotalProducts").toString(), "12");
    EXPECT_EQ(design.value("TotalProducts"), character.value("TotalProducts"));
}
