/*
 * Reads order, payment and balance records from JSON text and checks the helpers built on them.
 * Numbers are kept as their text, a missing amount or book number becomes the text "null", and the
 * amount helpers turn such text into money or into nothing. Each test starts from its own JSON and
 * shares no state with the others.
 */
#include "core/json_doc.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/models/wxpay_entity.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::readAsT;

TEST(OrderCreateEntity, ReadsTextsAndTellsAnEmptyOrderAndAZeroTotal) {
    const auto empty = readAsT<OrderCreateEntity>("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->Bid, "null");
    EXPECT_EQ(empty->BookNumber, "null");
    EXPECT_EQ(empty->TotalPay, "null");
    // Unlike the three texts above, a missing action stays without a value.
    EXPECT_FALSE(empty->action);
    EXPECT_FALSE(empty->totalPayAmount());

    const auto zero = readAsT<OrderCreateEntity>(R"({"Bid":12,"BookNumber":"","TotalPay":0,"action":"pay"})");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->Bid, "12");
    EXPECT_FALSE(zero->hasOrder());
    EXPECT_EQ(zero->TotalPay, "0");
    EXPECT_TRUE(zero->isZeroTotal());
    EXPECT_EQ(zero->action, QStringLiteral("pay"));

    const auto order = readAsT<OrderCreateEntity>(R"({"BookNumber":"B2024","TotalPay":"59.70"})");
    ASSERT_TRUE(order);
    EXPECT_TRUE(order->hasOrder());
    EXPECT_FALSE(order->isZeroTotal());
    // 59.70 is held as 5970 fen, a whole number, so no binary fraction is involved.
    EXPECT_EQ(order->totalPayAmount()->fen(), 5970);
}

TEST(OrderCreateEntity, AZeroOrNegativeTotalIsToldFromTheAmountNotItsSpelling) {
    struct Case {
        const char* json;
        bool zero;
    };
    // The amount is rounded to whole fen before it is judged: 0.004 becomes 0 and counts as zero,
    // 0.005 becomes 1 and does not. Negative amounts count as zero too. A missing or unreadable
    // total gives false, so false alone does not mean the order can be paid; totalPayAmount() must
    // hold a value as well.
    const Case cases[] = {
        {R"({"TotalPay":0.0})", true},
        {R"({"TotalPay":"0.0"})", true},
        {R"({"TotalPay":"0.000"})", true},
        {R"({"TotalPay":" 0 "})", true},
        {R"({"TotalPay":"-0.01"})", true},
        {R"({"TotalPay":-5})", true},
        {R"({"TotalPay":"0.004"})", true},
        {R"({"TotalPay":"0.01"})", false},
        {R"({"TotalPay":"0.005"})", false},
        {R"({"TotalPay":"59.70"})", false},
        {R"({})", false},
        {R"({"TotalPay":"abc"})", false},
    };
    for (const Case& c : cases) {
        const auto order = readAsT<OrderCreateEntity>(c.json);
        ASSERT_TRUE(order) << c.json;
        EXPECT_EQ(order->isZeroTotal(), c.zero) << c.json;
    }
}

TEST(WxpayEntity, TextFormKeepsSendOrderAndAlipayTakesTheNonce) {
    const auto pay = readAsT<WxpayEntity>(
        R"({"out_trade_no":"T1","sign":"S","package":"Sign=WXPay","timestamp":1700000000,)"
        R"("noncestr":"N","prepayid":"P","partnerid":"M","appid":"wx1"})");
    ASSERT_TRUE(pay);
    // The input keys are shuffled on purpose to show that the output order is fixed. The numeric
    // timestamp is written as text, and timestampValue() turns it back into a number.
    EXPECT_EQ(
        pay->toJsonText(),
        QByteArray(R"({"appid":"wx1","partnerid":"M","prepayid":"P","noncestr":"N",)"
                   R"("timestamp":"1700000000","package":"Sign=WXPay","sign":"S","out_trade_no":"T1"})"));
    EXPECT_EQ(pay->timestampValue(), 1700000000);

    // For Alipay the whole order string comes in noncestr and must be handed on unchanged, percent
    // escapes included. An empty or missing one gives no value.
    const auto alipay = readAsT<WxpayEntity>(R"({"noncestr":"app_id=2021&biz_content=%7B%7D&sign=x"})");
    ASSERT_TRUE(alipay);
    EXPECT_EQ(alipay->alipayOrderString(), QStringLiteral("app_id=2021&biz_content=%7B%7D&sign=x"));
    EXPECT_FALSE(alipay->timestampValue());
    EXPECT_FALSE(readAsT<WxpayEntity>(R"({"noncestr":""})")->alipayOrderString());
    EXPECT_FALSE(readAsT<WxpayEntity>("{}")->alipayOrderString());
}

TEST(KavriBalanceEntity, ReadsOneKeyAndGivesNoBalanceForNothing) {
    const auto balance = readAsT<KavriBalanceEntity>(R"({"IncomeAmountCan":12.5,"Other":1})");
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->IncomeAmountCan, "12.5");
    EXPECT_EQ(balance->balance()->text(), "12.50");
    // Writing gives back the text as it was read, not the two-decimal form, and drops keys the
    // record does not know.
    EXPECT_EQ(json::write(balance->toJson()), QByteArray(R"({"IncomeAmountCan":"12.5"})"));

    EXPECT_EQ(readAsT<KavriBalanceEntity>("{}")->IncomeAmountCan, "null");
    EXPECT_FALSE(readAsT<KavriBalanceEntity>("{}")->balance());
    // No balance is kept apart from a balance of 0.
    EXPECT_FALSE(readAsT<KavriBalanceEntity>(R"({"IncomeAmountCan":""})")->balance());

    kavri::testing::LogCapture log;
    // A JSON value that is not an object gives no record and leaves a log line.
    EXPECT_FALSE(readAsT<KavriBalanceEntity>(R"("1")"));
    EXPECT_TRUE(log.contains("--JsonConvert--asT<KavriBalanceEntity>"));
}
