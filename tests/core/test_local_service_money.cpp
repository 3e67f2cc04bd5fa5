// Money is kept whole by the local service: whatever the trades of the demo account and of
// 星野工作室 do, what the wallets hold, what the trades hold for later, what went back out
// through Alipay or WeChat and the platform's service fees add up to the seeded wallets and what
// came in through them. A refund pays the buyer what the refund form promised, and what the buyer
// does not get back is the seller's; a sale pays its seller what the publishing form promised.
#include "core/service_session.h"

using namespace kavri;
using namespace kavri::testing;

namespace {

class ServiceMoney : public ServiceSession {
protected:
    void SetUp() override {
        ServiceSession::SetUp();
        seller = signIn("13800000017");
        other = signIn("13800000031");
        ASSERT_FALSE(seller.isEmpty());
        ASSERT_FALSE(other.isEmpty());
        start = wallets();
    }

    qint64 balanceOf(const QString& session) {
        return amountFen(data(session, "INCOMEWALLET").toMap().value("AmountCan").toString());
    }
    qint64 logSumOf(const QString& session) {
        qint64 sum = 0;
        for (const QVariant& row : everyRow(session, "INCOMETRANSACTIONS"))
            sum += amountFen(row.toMap().value("info").toString());
        return sum;
    }
    // Everything the three seeded wallets hold: spendable, frozen by withdrawals and deposits.
    qint64 wallets() {
        qint64 sum = 0;
        for (const QString& s : {kDemoSession, seller, other}) {
            const QVariantMap w = data(s, "INCOMEWALLET").toMap();
            sum += amountFen(w.value("Amount").toString()) + amountFen(w.value("MarginAmount").toString());
        }
        return sum;
    }
    QVariantMap books() { return service.control("/_test/books").toMap(); }
    qint64 heldBy(const QString& book) { return books().value("held").toMap().value(book).toLongLong(); }

    void expectWhole(const std::string& step) {
        SCOPED_TRACE(step);
        const QVariantMap b = books();
        EXPECT_EQ(wallets() + b.value("heldFen").toLongLong() + b.value("outFen").toLongLong() +
                      b.value("feeFen").toLongLong(),
                  start + b.value("inFen").toLongLong());
        EXPECT_EQ(b.value("fromBeforeFen").toLongLong(), 0) << "only trades of this test moved money";
        for (const QVariant& v : b.value("held").toMap())
            EXPECT_GE(v.toLongLong(), 0);
        for (const QString& s : {kDemoSession, seller, other})
            EXPECT_EQ(logSumOf(s), balanceOf(s));
    }

    QString address(const QString& session) {
        return data(session, "SHIPPINGADDRESS").toList().value(0).toMap().value("AId").toString();
    }
    // A goods order of the demo account, paid from its wallet; its book number and total.
    std::pair<QString, qint64> paidOrder(const QString& gid, const QString& sku = {}) {
        const QVariantMap made = data(kDemoSession, "CREATECHOWKORDER",
                                      {{"gid", gid},
                                       {"skuId", sku},
                                       {"quantity", "1"},
                                       {"addrId", address(kDemoSession)},
                                       {"payment", "kvpay"},
                                       {"remark", ""}})
                                     .toMap();
        const QString book = made.value("BookNumber").toString();
        data(kDemoSession, "DOPAY", {{"BookNumber", book}});
        return {book, amountFen(made.value("TotalPay").toString())};
    }
    QVariantMap refundInfo(const QString& book) {
        return data(kDemoSession, "REFUNDINFO", {{"oid", book}}).toMap();
    }
    void askRefund(const QString& book, const QString& amount) {
        data(kDemoSession, "REFUNDBUYER",
             {{"oid", book},
              {"type", "refund"},
              {"reason", "双方协商一致"},
              {"amount", amount},
              {"count", refundInfo(book).value("RefundCountMax")},
              {"content", ""},
              {"image", QVariantList{}},
              {"isOverTime", "0"},
              {"eid", ""}});
    }

    QString seller, other;
    qint64 start = 0;
};

// The refund form's own sum: the amount, and when the buyer bore the service fee, 5 % of the
// unit price for every piece on top.
qint64 promised(const QVariantMap& info, qint64 amount) {
    if (info.value("BType") != "mbshop" || info.value("FeeType") != "1")
        return amount;
    return amount +
           (amountFen(info.value("UPrice").toString()) * info.value("RefundCountMax").toLongLong() * 5 + 50) /
               100;
}

TEST_F(ServiceMoney, ARefundBeforeShippingPaysBackEverythingTheBuyerPaid) {
    // 原创角色吧唧: ¥12.60 with the buyer bearing the fee (¥12.00 unit price), ¥8.00 shipping.
    const auto [book, paid] = paidOrder("5201", "9002");
    ASSERT_EQ(paid, 2060);
    data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
    const QVariantMap info = refundInfo(book);
    EXPECT_EQ(info.value("RefundPriceMax"), "20.00") << "the goods without the fee, and the shipping";
    EXPECT_EQ(promised(info, 2000), 2060) << "实际到账 is what the buyer paid";

    const qint64 buyerBefore = balanceOf(kDemoSession);
    const qint64 sellerBefore = balanceOf(seller);
    askRefund(book, info.value("RefundPriceMax").toString());
    data(seller, "DOREFUNDSELLER", {{"oid", book}, {"addrId", QVariant()}});
    EXPECT_EQ(balanceOf(kDemoSession), buyerBefore + 2060);
    EXPECT_EQ(balanceOf(seller), sellerBefore);
    EXPECT_EQ(heldBy(book), 0);
    expectWhole("refunded before shipping");

    // Both records name the refund in the words they were written with.
    const QVariantMap log = everyRow(kDemoSession, "INCOMETRANSACTIONS").value(0).toMap();
    EXPECT_EQ(log.value("info"), "+20.60");
    EXPECT_EQ(log.value("groupTitle"), "商品");
    EXPECT_EQ(log.value("name"), "退款到余额：原创角色吧唧 · 星河旅人");
    const QVariantMap trade = everyRow(kDemoSession, "MINETRANS").value(0).toMap();
    EXPECT_EQ(trade.value("TypeTitle"), "商品退款");
    EXPECT_EQ(trade.value("InType"), "in");
}

// The shipping of goods that went out is the seller's; so is what a partial refund leaves.
TEST_F(ServiceMoney, WhatARefundDoesNotPayBackIsTheSellers) {
    const struct {
        const char* name;
        bool ship;
        QString amount; // "" for the most the form allows
        qint64 buyerGets, sellerGets;
    } cases[] = {
        {"whole, after shipping", true, "", 1260, 800},
        {"part, before shipping", false, "5.00", 560, 1500},
        {"part, after shipping", true, "5.00", 560, 1500},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const auto [book, paid] = paidOrder("5201", "9002");
        data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
        if (k.ship)
            data(seller, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF3"}});
        const QVariantMap info = refundInfo(book);
        EXPECT_EQ(info.value("RefundPriceMax"), k.ship ? "12.00" : "20.00");
        const QString amount = k.amount.isEmpty() ? info.value("RefundPriceMax").toString() : k.amount;
        EXPECT_EQ(promised(info, amountFen(amount)), k.buyerGets);
        const qint64 buyerBefore = balanceOf(kDemoSession);
        const qint64 sellerBefore = balanceOf(seller);
        askRefund(book, amount);
        data(seller, "DOREFUNDSELLER", {{"oid", book}, {"addrId", QVariant()}});
        EXPECT_EQ(balanceOf(kDemoSession) - buyerBefore, k.buyerGets);
        EXPECT_EQ(balanceOf(seller) - sellerBefore, k.sellerGets);
        EXPECT_EQ(k.buyerGets + k.sellerGets, paid);
        EXPECT_EQ(heldBy(book), 0);
        expectWhole(k.name);
    }
}

// A sale pays its seller what the publishing form promised ("实际收入": the price less 5 % when
// the seller bears the fee, the whole price when the buyer paid it on top) and the shipping; the
// fee goes to the platform's book. Both sides are told of the shipping and of the receipt.
TEST_F(ServiceMoney, ASaleCreditsItsSellerWhatThePublishingFormPromised) {
    const struct {
        const char* gid;
        const char* sku;
        qint64 income, fee;
    } cases[] = {
        {"5201", "9002", 1200 + 800, 60}, // ¥12.60 = ¥12.00 and the buyer's 5 %, ¥8.00 shipping
        {"5202", "", 1187 + 800, 63},     // ¥12.50 less the seller's 5 %, ¥8.00 shipping
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.gid);
        const auto [book, paid] = paidOrder(k.gid, k.sku);
        EXPECT_EQ(paid, k.income + k.fee);
        const qint64 sellerBefore = balanceOf(seller);
        const qint64 feeBefore = books().value("feeFen").toLongLong();
        data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
        data(seller, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF8"}});
        const QVariantMap shipped = everyRow(kDemoSession, "SYSNOTICE").value(0).toMap();
        EXPECT_EQ(shipped.value("Name_cn"), "订单已发货");
        EXPECT_EQ(shipped.value("ProId"), book);
        data(kDemoSession, "ACCEPTBUYER", {{"oid", book}});
        EXPECT_EQ(balanceOf(seller) - sellerBefore, k.income);
        EXPECT_EQ(books().value("feeFen").toLongLong() - feeBefore, k.fee);
        const QVariantMap done = everyRow(seller, "SYSNOTICE").value(0).toMap();
        EXPECT_EQ(done.value("Name_cn"), "订单已完成");
        EXPECT_EQ(done.value("ProId"), book);
        bool credited = false;
        for (const QVariant& v : everyRow(seller, "MINETRANS"))
            if (v.toMap().value("BookNumber") == book && v.toMap().value("InType") == "in") {
                credited = true;
                EXPECT_FALSE(v.toMap().value("PicPath").toString().isEmpty()) << "交易详情 shows the goods";
            }
        EXPECT_TRUE(credited);
        expectWhole(k.gid);
    }
}

// A campaign's backing is held until the backer received the reward, then it is the initiator's.
TEST_F(ServiceMoney, ACampaignsBackingIsSettledOnceTheRewardArrived) {
    const QVariantMap backed = data(kDemoSession, "ORDERCROWDS",
                                    {{"gid", "311"}, {"quantity", 1}, {"addrId", ""}, {"payment", "kvpay"}})
                                   .toMap();
    const QString book = backed.value("BookNumber").toString();
    data(kDemoSession, "DOPAY", {{"BookNumber", book}});
    const qint64 held = heldBy(book);
    ASSERT_GT(held, 0);
    ASSERT_EQ(data(kDemoSession, "DETAILCROWDSORDERS", {{"oid", book}})
                  .toMap()
                  .value("order")
                  .toMap()
                  .value("sellerUid"),
              "20017");
    const QString initiator = seller;
    const qint64 before = balanceOf(initiator);
    const auto sent = ask(initiator, "SHIPCROWDSORDERS", {{"oid", book}, {"code", "SF9"}});
    ASSERT_EQ(sent.value("Result").toInt(), 1) << sent.value("Message").toString().toStdString();
    data(kDemoSession, "BUYERACCEPTCROWDSORDER", {{"oid", book}});
    EXPECT_EQ(heldBy(book), 0);
    EXPECT_EQ(balanceOf(initiator) - before, held);
    expectWhole("settled");
}

// Every kind of trade the two accounts make, one after another, keeps the sum whole at every step.
TEST_F(ServiceMoney, EveryTradeOfBothAccountsKeepsTheMoneyWhole) {
    expectWhole("seeded");

    // A wallet recharge through Alipay comes in.
    const QString recharge =
        data(kDemoSession, "KVDEPOSIT", {{"amount", "100"}}).toMap().value("BookNumber").toString();
    service.control("/_test/pay", {{"BookNumber", recharge}, {"channel", "alipay"}});
    EXPECT_EQ(books().value("inFen").toLongLong(), 10000);
    expectWhole("recharge");

    // An order refunded before shipping, one after, and one paid through Alipay and cancelled.
    const auto [before, paidBefore] = paidOrder("5201", "9002");
    expectWhole("paid");
    data(seller, "CONFIRMORDERSELLER", {{"oid", before}});
    askRefund(before, refundInfo(before).value("RefundPriceMax").toString());
    data(seller, "DOREFUNDSELLER", {{"oid", before}, {"addrId", QVariant()}});
    expectWhole("refund before shipping");

    const auto [after, paidAfter] = paidOrder("5201", "9002");
    data(seller, "CONFIRMORDERSELLER", {{"oid", after}});
    data(seller, "SHIPORDERSELLER", {{"oid", after}, {"code", "SF4"}});
    askRefund(after, refundInfo(after).value("RefundPriceMax").toString());
    data(seller, "DOREFUNDSELLER", {{"oid", after}, {"addrId", QVariant()}});
    expectWhole("refund after shipping");

    const QString outside = data(kDemoSession, "CREATECHOWKORDER",
                                 {{"gid", "5202"},
                                  {"quantity", "1"},
                                  {"addrId", address(kDemoSession)},
                                  {"payment", "alipay"},
                                  {"remark", ""}})
                                .toMap()
                                .value("BookNumber")
                                .toString();
    service.control("/_test/pay", {{"BookNumber", outside}, {"channel", "alipay"}});
    expectWhole("paid through Alipay");
    data(kDemoSession, "CANCELWITHPAYBUYER", {{"oid", outside}});
    EXPECT_GT(books().value("outFen").toLongLong(), 0) << "the refund went back to Alipay";
    expectWhole("refunded to Alipay");

    // An exchange of received goods moves no money; the sale is paid once it is received.
    const auto [exchanged, paidExchanged] = paidOrder("5202");
    data(seller, "CONFIRMORDERSELLER", {{"oid", exchanged}});
    data(seller, "SHIPORDERSELLER", {{"oid", exchanged}, {"code", "SF5"}});
    data(kDemoSession, "DORESTOCKBUYER",
         {{"oid", exchanged},
          {"reason", "商品损坏"},
          {"count", "1"},
          {"image", QVariantList{"orders/x.png"}}});
    expectWhole("exchange");
    const auto [received, paidReceived] = paidOrder("5202");
    const qint64 sellerBefore = balanceOf(seller);
    const qint64 feeBefore = books().value("feeFen").toLongLong();
    data(seller, "CONFIRMORDERSELLER", {{"oid", received}});
    data(seller, "SHIPORDERSELLER", {{"oid", received}, {"code", "SF6"}});
    data(kDemoSession, "ACCEPTBUYER", {{"oid", received}});
    // ¥12.50 with the seller bearing the fee: ¥11.87 (5 % off, half a fen up) and ¥8.00 shipping.
    EXPECT_EQ(balanceOf(seller), sellerBefore + 1187 + 800);
    EXPECT_EQ(books().value("feeFen").toLongLong() - feeBefore, paidReceived - 1187 - 800);
    EXPECT_EQ(heldBy(received), 0);
    expectWhole("received");

    // A commission paid milestone by milestone to its end: everything held reaches the painter.
    data(kDemoSession, "CHOOSEPLAN", {{"id", "9101"}});
    const QVariantMap plan = data(kDemoSession, "DOPAYPLAN", {{"id", "9101"}, {"nid", "1"}}).toMap();
    data(kDemoSession, "DOPAY", {{"BookNumber", plan.value("BookNumber")}});
    expectWhole("commission paid");
    const qint64 painterBefore = balanceOf(seller);
    qint64 fee = amountFen(plan.value("TotalPay").toString());
    for (int guard = 0; guard < 10; ++guard) {
        const QVariantMap order = data(seller, "PLANORDERDETAIL", {{"id", "41"}}).toMap();
        if (order.value("State") == "FINISH")
            break;
        const QVariantList nodes = order.value("Nodes").toList();
        qsizetype at = -1;
        for (qsizetype i = 0; i < nodes.size(); ++i)
            if (nodes[i].toMap().value("IsCurrent") == "1")
                at = i;
        ASSERT_GE(at, 0);
        const QString node = nodes[at].toMap().value("id").toString();
        data(seller, "UPLOADNODEIMAGES",
             {{"pid", "41"}, {"id", node}, {"images", QVariantList{"plans/m.png"}}});
        const bool nextUnpaid = at + 1 < nodes.size() && nodes[at + 1].toMap().value("IsPayed") != "1";
        if (nextUnpaid) {
            const QVariantMap pay =
                data(kDemoSession, "CONFIRMNODEWITHPAY", {{"pid", "41"}, {"id", node}}).toMap();
            fee += amountFen(pay.value("TotalPay").toString());
            data(kDemoSession, "DOPAY", {{"BookNumber", pay.value("BookNumber")}});
        } else {
            data(kDemoSession, "CONFIRMNODEIMAGES", {{"pid", "41"}, {"id", node}});
        }
        expectWhole("milestone " + node.toStdString());
    }
    const QVariantMap finished = data(seller, "PLANORDERDETAIL", {{"id", "41"}}).toMap();
    EXPECT_EQ(finished.value("State"), "FINISH");
    // Each milestone pays the painter its fee less the 5 % service fee, as the application said.
    qint64 earned = 0;
    for (const QVariant& n : finished.value("Nodes").toList())
        if (n.toMap().value("IsPayed") == "1") {
            const qint64 amount = amountFen(n.toMap().value("Amount").toString());
            earned += amount - (amount * 5 + 50) / 100;
        }
    EXPECT_LT(earned, fee);
    EXPECT_EQ(balanceOf(seller), painterBefore + earned);
    EXPECT_EQ(heldBy("PL41"), 0);

    // A campaign backed from the wallet: held for the campaign.
    const QVariantMap backed = data(kDemoSession, "ORDERCROWDS",
                                    {{"gid", "311"}, {"quantity", 1}, {"addrId", ""}, {"payment", "kvpay"}})
                                   .toMap();
    data(kDemoSession, "DOPAY", {{"BookNumber", backed.value("BookNumber")}});
    expectWhole("campaign");

    // A withdrawal of the painter's earnings stays in the wallet, frozen, until it is paid out.
    data(seller, "DOWITHDRAWALINCOMEWALLET",
         {{"type", "1"},
          {"amount", "50.00"},
          {"name", "星野"},
          {"number", "6217000000000017"},
          {"mobile", "13800000017"}});
    expectWhole("withdrawal");
}

// Every kind of wallet payment writes its rows in the words of its kind, read back as written.
TEST_F(ServiceMoney, EveryPaymentsRowsReadBackInTheirOwnWords) {
    const QString bagLine = data(kDemoSession, "SKINCARTS")
                                .toMap()
                                .value("carts")
                                .toList()
                                .value(0)
                                .toMap()
                                .value("id")
                                .toString();
    const struct {
        const char* command;
        QVariantMap params;
        const char* groupTitle;
        const char* typeTitle;
    } payments[] = {
        {"CREATECHOWKORDER",
         {{"gid", "5202"}, {"quantity", "1"}, {"addrId", address(kDemoSession)}, {"payment", "kvpay"}},
         "商品",
         "商品购买"},
        {"ORDERTATIPPING", {{"tid", "51"}, {"payment", "kvpay"}, {"month", "1"}}, "发电", "发电"},
        {"ORDERCROWDS",
         {{"gid", "311"}, {"quantity", 1}, {"addrId", ""}, {"payment", "kvpay"}},
         "众筹",
         "众筹支持"},
        {"SKINCREATEORDER", {{"ids", bagLine}, {"payment", "kvpay"}}, "装扮", "装扮购买"},
        {"DOPAYPLAN", {{"id", "9101"}, {"nid", "1"}}, "企划", "企划订单"},
    };
    for (const auto& p : payments) {
        SCOPED_TRACE(p.command);
        const QString book = data(kDemoSession, p.command, p.params).toMap().value("BookNumber").toString();
        data(kDemoSession, "DOPAY", {{"BookNumber", book}});
        const QVariantMap log = everyRow(kDemoSession, "INCOMETRANSACTIONS").value(0).toMap();
        EXPECT_EQ(log.value("groupTitle"), p.groupTitle);
        EXPECT_TRUE(log.value("name").toString().startsWith("墨舟钱包支付："))
            << log.value("name").toString().toStdString();
        bool found = false;
        // The row is the payment's (a plan's row names its plan where the order's number stands).
        for (const QVariant& v : everyRow(kDemoSession, "MINETRANS"))
            if (v.toMap().value("PayNum") == "4200" + QString(book).remove("KV") &&
                v.toMap().value("InType") == "out") {
                found = true;
                EXPECT_EQ(v.toMap().value("TypeTitle"), p.typeTitle);
                EXPECT_EQ(v.toMap().value("PaymentMethodTitle"), "墨舟钱包");
                // 交易详情 shows what was bought; a plan payment opens its commission's order.
                if (QString(p.command) == "CREATECHOWKORDER" || QString(p.command) == "DOPAYPLAN") {
                    EXPECT_FALSE(v.toMap().value("PicPath").toString().isEmpty());
                }
                if (QString(p.command) == "DOPAYPLAN") {
                    EXPECT_EQ(v.toMap().value("Type"), "mbPlan");
                    EXPECT_EQ(v.toMap().value("IsPlan"), "1");
                    const QString pid = v.toMap().value("Pid").toString();
                    ASSERT_FALSE(pid.isEmpty());
                    EXPECT_EQ(data(kDemoSession, "PLANORDERDETAIL", {{"id", pid}}).toMap().value("id"), pid);
                    EXPECT_EQ(v.toMap().value("BookNumber"), "PL" + pid) << "企划ID names the plan";
                } else {
                    EXPECT_EQ(v.toMap().value("BookNumber"), book);
                }
            }
        EXPECT_TRUE(found);
    }
    expectWhole("every kind paid");
}

// Goods the seller was paid for and that the buyer sends back pay the refund out of the
// seller's wallet, and the platform gives back the fee it kept of the sale, as the order did not
// complete: the buyer gets what the refund form promised, the seller keeps what a refund before
// the payout would have left, and a refund never pays out money nobody holds.
TEST_F(ServiceMoney, ARefundAfterThePayoutTakesBackThePlatformsFee) {
    const struct {
        const char* name;
        const char* gid;
        const char* sku;
        QString amount; // "" for the most the form allows
        qint64 buyerGets, sellerKeeps;
    } cases[] = {
        // ¥12.00 and the buyer's ¥0.60 fee, ¥8.00 shipping: the fee goes back with the goods.
        {"buyer bore the fee, whole", "5201", "9002", "", 1260, 800},
        {"buyer bore the fee, part", "5201", "9002", "5.00", 560, 1500},
        // ¥12.50 of which the seller was paid ¥11.87: the platform's ¥0.63 pays the rest.
        {"seller bore the fee, whole", "5202", "", "", 1250, 800},
        {"seller bore the fee, part", "5202", "", "5.00", 500, 1550},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const qint64 sellerStart = balanceOf(seller);
        const qint64 buyerStart = balanceOf(kDemoSession);
        const qint64 feeStart = books().value("feeFen").toLongLong();
        const auto [book, paid] = paidOrder(k.gid, k.sku);
        data(seller, "CONFIRMORDERSELLER", {{"oid", book}});
        data(seller, "SHIPORDERSELLER", {{"oid", book}, {"code", "SF7"}});
        data(kDemoSession, "ACCEPTBUYER", {{"oid", book}});
        ASSERT_GT(books().value("feeFen").toLongLong(), feeStart) << "the sale was settled with its fee";
        expectWhole("paid out");
        const qint64 buyerBefore = balanceOf(kDemoSession);
        const QVariantMap info = refundInfo(book);
        const QString amount = k.amount.isEmpty() ? info.value("RefundPriceMax").toString() : k.amount;
        EXPECT_EQ(promised(info, amountFen(amount)), k.buyerGets);
        const QVariantMap answer = ask(kDemoSession, "REFUNDBUYER",
                                       {{"oid", book},
                                        {"type", "refund"},
                                        {"reason", "其他"},
                                        {"amount", amount},
                                        {"count", info.value("RefundCountMax")},
                                        {"content", ""},
                                        {"image", QVariantList{}},
                                        {"isOverTime", "0"},
                                        {"eid", ""}});
        ASSERT_EQ(answer.value("Result").toInt(), 1) << answer.value("Message").toString().toStdString();
        data(seller, "DOREFUNDSELLER", {{"oid", book}, {"addrId", QVariant()}});
        EXPECT_EQ(balanceOf(kDemoSession) - buyerBefore, k.buyerGets);
        EXPECT_EQ(balanceOf(kDemoSession) - buyerStart, k.buyerGets - paid);
        EXPECT_EQ(balanceOf(seller) - sellerStart, k.sellerKeeps);
        EXPECT_EQ(k.buyerGets + k.sellerKeeps, paid);
        EXPECT_EQ(books().value("feeFen").toLongLong(), feeStart) << "a refunded order leaves no fee";
        EXPECT_EQ(heldBy(book), 0);
        expectWhole(std::string("refunded after the payout: ") + k.name);
    }
}

} // namespace
