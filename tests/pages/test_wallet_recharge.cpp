// The wallet recharge against the local service: the amount and its keypad, one order per
// payment however often "前往付款" is pressed, the channel's app asked before KVDEPOSIT, the
// WeChat request as the SDK takes it, results counted only for this payment, and a recharge
// paid by the fake bridge that raises the balance and shows in both record lists.
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/mine_trans_model.h"
#include "kavri_app/models/trade_logs_entity.h"
#include "kavri_app/pages/home/mine/wallet/balance/mine_wallet_balance.h"
#include "kavri_app/pages/home/mine/wallet/recharge/wallet_recharge_logic.h"
#include "kavri_app/pages/home/mine/wallet/recharge/wallet_recharge_view.h"
#include "kavri_app/pages/home/mine/wallet/tradelist/mine_wallet_trade_list.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "pages/wallet_fixture.h"
#include "support/window_layers.h"

#include <QLabel>

using namespace kavri;
using namespace kavri::testing;

namespace {

class WalletRecharge : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        if (HasFatalFailure())
            return;
        events = EventBusUtils::instance().on(&listener,
                                              [this](const EventbusEntity& e) { heard << nameOf(e.kind); });
    }
    void TearDown() override {
        EventBusUtils::instance().off(events);
        WalletFixture::TearDown();
    }
    WalletRechargeLogic* open() { return di().put(std::make_unique<WalletRechargeLogic>()); }
    QString balance() {
        const auto b = await(walletApi().getBalance());
        return b ? b->IncomeAmountCan.sent().value_or(QString()) : QString();
    }

    QObject listener;
    EventSubscription events;
    QStringList heard;
};

TEST_F(WalletRecharge, NothingIsSentWithoutAnAmount) {
    WalletRechargeLogic* c = open();
    EXPECT_EQ(await(c->recharge()).end, PaymentEnd::NotStarted);
    EXPECT_EQ(toastTexts(), QStringList{"充值金额不能为空"});
    EXPECT_EQ(count("KVDEPOSIT"), 0);
}

// The keypad takes 500 and refuses 500.01; the channel can change without losing the amount.
TEST_F(WalletRecharge, TheKeypadHoldsTheAmountToFiveHundred) {
    WalletRechargeLogic* c = open();
    WalletRechargeView view(c);
    view.resize(420, 860);
    view.show();
    view.openKeypad();
    MyNumericKeypad* keypad = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (keypad = view.window()->findChild<MyNumericKeypad*>()) != nullptr; }));
    for (const char* key : {"5", "0", "0", ".", "0", "1"})
        keypad->pressKey(QString::fromLatin1(key));
    EXPECT_EQ(keypad->input(), "500.0");
    EXPECT_EQ(toastTexts().last(), "输入数字不能大于500.0") << "the keypad's own message";
    keypad->confirm();
    ASSERT_TRUE(waitUntil([&] { return c->amount() == "500.0"; }));
    EXPECT_EQ(view.findChild<QLabel*>("rechargeAmount")->text(), "500.0");
    c->setPayment("wxpay");
    EXPECT_EQ(c->amount(), "500.0");
    shoot(&view, "wallet_recharge.png");
}

// Without the channel's app the order is made all the same and left to the server to expire:
// KVDEPOSIT goes out, then Alipay is asked before its request and says "请先安装支付宝", and
// WeChat's bridge, handed the payment, answers that it took nothing: "请先安装微信".
TEST_F(WalletRecharge, WithoutTheChannelsAppTheOrderIsSentAndTheBridgeSaysSo) {
    WalletRechargeLogic* c = open();
    c->setAmount("100");
    payments.installed.clear();
    const struct {
        const char* channel;
        PaymentEnd end;
        const char* toast;
        const char* request;
        int requests;
    } cases[] = {
        {"alipay", PaymentEnd::AppMissing, "请先安装支付宝", "UNIFIEDORDERALIPAY", 0},
        {"wxpay", PaymentEnd::NotStarted, "请先安装微信", "UNIFIEDORDERAPP", 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.channel);
        const int orders = count("KVDEPOSIT");
        c->setPayment(k.channel);
        EXPECT_EQ(await(c->recharge()).end, k.end);
        EXPECT_EQ(toastTexts().last(), k.toast);
        EXPECT_EQ(count("KVDEPOSIT"), orders + 1);
        EXPECT_EQ(sent("KVDEPOSIT").value("payment"), k.channel);
        EXPECT_EQ(count(k.request), k.requests);
        EXPECT_TRUE(payments.alipayOrders.isEmpty());
    }
}

// Two quick presses make one order, named "钱包充值" and its book number.
TEST_F(WalletRecharge, TwoPressesMakeOneOrderPaidAsTheRecharge) {
    recordRoutes();
    WalletRechargeLogic* c = open();
    c->setAmount("100");

    payments.installed = {"alipay", "wxpay"};
    payments.alipayAnswer = FakePaymentBridge::Answer::Held;
    QCoro::Task<PaymentOutcome> first = c->recharge();
    EXPECT_EQ(await(c->recharge()).end, PaymentEnd::Busy);
    ASSERT_TRUE(waitUntil([&] { return payments.alipayHeld(); }));
    EXPECT_EQ(await(c->recharge()).end, PaymentEnd::Busy) << "also while Alipay's answer is out";
    EXPECT_EQ(count("KVDEPOSIT"), 1);
    EXPECT_EQ(
        sent("KVDEPOSIT"),
        (QVariantMap{{"amount", "100"}, {"payment", "alipay"}, {"remark", ""}, {"platform", "ft_app"}}));
    payments.releaseAlipay(FakePaymentBridge::Answer::Paid);
    const PaymentOutcome outcome = await(std::move(first));
    ASSERT_TRUE(outcome.paid());
    EXPECT_EQ(sent("UNIFIEDORDERALIPAY").value("name"), "钱包充值" + outcome.bookNumber());
    EXPECT_EQ(toastTexts().last(), "充值成功！");
    ASSERT_TRUE(waitUntil([&] { return heard.contains("recharge"); }));
    EXPECT_EQ(routes.calls, QStringList{"back"}) << "the page closes";
    EXPECT_EQ(balance(), "1168.50");
}

// The WeChat request as the SDK takes it, and each end of its result.
TEST_F(WalletRecharge, WeChatResultsCountOnlyForThisPayment) {
    recordRoutes();
    WalletRechargeLogic* c = open();
    c->setAmount("20");
    c->setPayment("wxpay");
    const struct {
        FakePaymentBridge::Answer answer;
        PaymentEnd end;
        const char* toast;
    } cases[] = {
        {FakePaymentBridge::Answer::Cancelled, PaymentEnd::Cancelled, "取消支付"},
        {FakePaymentBridge::Answer::Failed, PaymentEnd::Failed, "支付失败原因："},
    };
    for (const auto& k : cases) {
        payments.weChatAnswer = k.answer;
        const PaymentOutcome outcome = await(c->recharge());
        EXPECT_EQ(outcome.end, k.end);
        EXPECT_TRUE(toastTexts().last().startsWith(QString::fromUtf8(k.toast)))
            << toastTexts().last().toStdString();
    }
    EXPECT_TRUE(toastTexts().last().contains("errCode")) << toastTexts().last().toStdString();
    ASSERT_EQ(payments.weChatRequests.size(), 2);
    const WeChatPayRequest& r = payments.weChatRequests[0];
    EXPECT_EQ(r.packageValue, "Sign=WXPay");
    EXPECT_EQ(r.extData, "墨舟充值");
    EXPECT_GT(r.timeStamp, 1'600'000'000) << "the integer of the server's timestamp";
    EXPECT_EQ(r.appId, "wx0000000000000000");
    EXPECT_EQ(versionOf("UNIFIEDORDERAPP"), 3);

    // Another label, and an earlier payment's late result, are not this payment's.
    payments.weChatAnswer = FakePaymentBridge::Answer::Held;
    QCoro::Task<PaymentOutcome> running = c->recharge();
    ASSERT_TRUE(waitUntil([&] { return payments.weChatRequests.size() == 3; }));
    const WeChatPayRequest own = payments.weChatRequests[2];
    payments.sendWeChat(0, "保证金", own.prepayId);
    payments.answerWeChat(payments.weChatRequests[0], FakePaymentBridge::Answer::Paid);
    PostFixture::settle();
    EXPECT_TRUE(c->busy());
    EXPECT_TRUE(routes.calls.isEmpty());
    payments.answerWeChat(own, FakePaymentBridge::Answer::Paid);
    EXPECT_TRUE(await(std::move(running)).paid());
    EXPECT_EQ(routes.calls, QStringList{"back"});
}

// Through the local service: a recharge paid by the fake WeChat shows in "交易记录" and
// "余额明细" of today.
TEST_F(WalletRecharge, APaidRechargeShowsInBothRecordLists) {
    manualClock().set(QDateTime::currentMSecsSinceEpoch()); // the service dates its records today
    recordRoutes();
    WalletRechargeLogic* c = open();
    c->setAmount("66.6");
    c->setPayment("wxpay");
    const PaymentOutcome outcome = await(c->recharge());
    ASSERT_TRUE(outcome.paid());
    EXPECT_EQ(balance(), "1135.10");

    auto* trades = di().put(std::make_unique<MineWalletTradeListController>());
    ASSERT_TRUE(waitUntil([&] { return !trades->pagingState().isFirstLoad; }));
    const MineTransModel& trade = trades->pagingState().dataList.first();
    EXPECT_EQ(trade.BookNumber, outcome.bookNumber());
    EXPECT_EQ(trade.TypeTitle, "钱包充值");
    EXPECT_EQ(trade.Amount, "66.60");
    EXPECT_EQ(trade.PaymentMethodTitle, "微信支付");

    auto* logs = di().put(std::make_unique<MineWalletBalanceController>());
    ASSERT_TRUE(waitUntil([&] { return !logs->pagingState().isFirstLoad; }));
    const TradeLogsEntity& log = logs->pagingState().dataList.first();
    EXPECT_EQ(log.info, "+66.60");
    EXPECT_EQ(log.groupTitle, "充值");
}

} // namespace
