// The one payment flow against the local service with the fake bridges: the wallet, Alipay
// and WeChat each to their end, the checks before and after the order, one payment per owner,
// results matched to their own payment, and results that come late.
#include "command_fixture.h"
#include "support/demo_member.h"
#include "support/fake_payment_bridge.h"

#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoreApplication>

namespace kavri::testing {
namespace {

// The answer is a by-value parameter, so the coroutine frame holds its own copy and the create
// lambdas below may pass in a local.
QCoro::Task<std::optional<OrderCreateEntity>> answered(OrderCreateEntity answer) {
    co_return answer;
}

// Runs detached: start() drops the returned task, and the coroutine goes on without it. The frame
// shares ownership of out, so the result has somewhere to go whenever it comes. An empty optional
// means the payment is still running.
QCoro::Task<void> payInto(QCoro::Task<PaymentOutcome> task,
                          std::shared_ptr<std::optional<PaymentOutcome>> out) {
    *out = co_await std::move(task);
}

// Sets up a signed-in member, a fake bridge in the container and one owner with one guard. Tests
// either await a payment to its end or start() it, act while it is held, and then wait for its
// result.
class PaymentFlowTest : public CommandFixture {
protected:
    void SetUp() override {
        CommandFixture::SetUp();
        signInDemoMember();
        // Passes the fake provider's notice on to the service, so an order paid through Alipay or
        // WeChat counts as paid there too. Two tests rely on this when they expect a later wallet
        // payment to be refused.
        bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        di().putRef<PaymentBridge>(&bridge);
        events = EventBusUtils::instance().on(
            &owner, [this](const EventbusEntity& e) { this->emitted << nameOf(e.kind); });
    }
    // The container holds a pointer to the member bridge and the bus a lambda that captures this,
    // so both are taken back before the fixture goes away.
    void TearDown() override {
        EventBusUtils::instance().off(events);
        di().remove<PaymentBridge>();
        // The wait is static state of PaymentFlow, so a value set in one test would carry over
        // into the next. This puts it back to ten minutes, 600000 ms.
        PaymentFlow::setResultWait(10 * 60 * 1000);
        CommandFixture::TearDown();
    }

    // A new order of 59.99 at the service.
    PaymentOrder order(PayChannel channel) {
        PaymentOrder o;
        o.label = "测试订单";
        o.channel = channel;
        // Each call makes a new order at the service. Tests count KVDEPOSIT requests to see
        // whether the flow got as far as calling it.
        o.create = [this] { return api.kvDeposit("59.99", "kvpay"); };
        // The name can only be built from the order answer, because it contains the book number
        // the service gave.
        o.name = [](const OrderCreateEntity& c) { return "测试订单：" + c.BookNumber.value_or(QString()); };
        o.badTotalText = "商品价格不符合规格";
        o.successEvent = EventbusEntity::of(EventKind::tippingPaySuccess, "1");
        o.orderRoute = [](const QString& bn) { return "/order/detail?id=" + bn; };
        return o;
    }
    // Every owner built here shares the fixture's guard. The guard is assigned by value, yet
    // guard.busy() follows the running payment, so its copies share one state and two separate
    // PaymentOwner objects still shut each other out.
    PaymentOwner ownerOf(QObject* context) {
        PaymentOwner o;
        o.context = context;
        o.guard = guard;
        o.leave = [this](const QString& route) { left << route; };
        return o;
    }
    // Returns while the payment may still be running. The task runs at once up to its first
    // suspension, which is why a test can check guard.busy() right after this call. Pass a context
    // of its own when the test has to destroy it midway.
    std::shared_ptr<std::optional<PaymentOutcome>> start(PaymentOrder o, QObject* context = nullptr) {
        auto out = std::make_shared<std::optional<PaymentOutcome>>();
        payInto(PaymentFlow::pay(ownerOf(context ? context : &owner), std::move(o)), out);
        return out;
    }
    // Asks the service afresh each time and gives an empty text when there is no answer or no
    // amount was sent, so a failed read cannot match an expected balance.
    QString balance() {
        const auto b = await(walletApi().getBalance());
        return b ? b->IncomeAmountCan.sent().value_or(QString()) : QString();
    }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }

    FakePaymentBridge bridge;
    QObject owner;
    PaymentGuard guard;
    // Routes given to the owner's leave callback. A late success goes through navigation.calls
    // instead, so the two lists tell which way the flow took.
    QStringList left;
    QStringList emitted;
    EventSubscription events;
};

TEST_F(PaymentFlowTest, TheWalletPaysOnceAndLeavesForTheOrder) {
    ASSERT_EQ(balance(), "1068.50");
    PaymentOrder o = order(PayChannel::Wallet);
    o.expectedTotal = Money::parse(u"59.99");
    o.walletBalance = Money::parse(u"1068.50");
    const PaymentOutcome outcome = await(PaymentFlow::pay(ownerOf(&owner), o));
    ASSERT_TRUE(outcome.paid());
    EXPECT_FALSE(outcome.late);
    // 1068.50 less the order's 59.99 is 1008.51, read back from the service, so a second charge
    // would show here as well as in the DOPAY count.
    EXPECT_EQ(balance(), "1008.51");
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
    EXPECT_EQ(toastTexts(), QStringList{"支付成功"});
    EXPECT_EQ(left, QStringList{"/order/detail?id=" + outcome.bookNumber()});
    // The event may arrive after the outcome, so it is waited for and not read at once.
    ASSERT_TRUE(waitUntil([&] { return !emitted.isEmpty(); }));
    EXPECT_EQ(emitted, QStringList{"tippingPaySuccess"});
    EXPECT_FALSE(guard.busy());
    // A second order of the same payer gets a book number of its own.
    const PaymentOutcome again = await(PaymentFlow::pay(ownerOf(&owner), order(PayChannel::Wallet)));
    // This order sets neither expectedTotal nor walletBalance and is still paid. An expected total
    // without a balance ends as WalletUnreadable in the next test, so the two fields belong
    // together.
    EXPECT_TRUE(again.paid());
    EXPECT_NE(again.bookNumber(), outcome.bookNumber());
}

// The checks before the order: a missing app and a short wallet create nothing.
TEST_F(PaymentFlowTest, AChannelThatCannotPayCreatesNoOrder) {
    bridge.installed.clear();
    EXPECT_EQ(await(PaymentFlow::pay(ownerOf(&owner), order(PayChannel::Alipay))).end,
              PaymentEnd::AppMissing);
    EXPECT_EQ(await(PaymentFlow::pay(ownerOf(&owner), order(PayChannel::WeChat))).end,
              PaymentEnd::AppMissing);
    EXPECT_EQ(toastTexts(), (QStringList{"请先安装支付宝", "请先安装微信"}));
    EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Error);

    // 12.5 against an expected 20.00 is short, and that is known before any order exists.
    PaymentOrder wallet = order(PayChannel::Wallet);
    wallet.walletBalance = Money::parse(u"12.5");
    wallet.expectedTotal = Money::parse(u"20.00");
    EXPECT_EQ(await(PaymentFlow::pay(ownerOf(&owner), wallet)).end, PaymentEnd::WalletShort);
    // A balance that never loaded or came unreadable is not 0: it orders nothing and says the
    // balance could not be read, never that it is short.
    wallet.walletBalance = std::nullopt;
    EXPECT_EQ(await(PaymentFlow::pay(ownerOf(&owner), wallet)).end, PaymentEnd::WalletUnreadable);
    ASSERT_FALSE(feedback.toasts.isEmpty());
    EXPECT_EQ(feedback.toasts.last().text, walletUnreadableText());
    // Covers all four refusals so far: Alipay, WeChat, the short wallet and the unreadable one.
    EXPECT_TRUE(service.requestsFor("KVDEPOSIT").isEmpty());
    wallet.walletBalance = Money::parse(u"12.5");
    // A balance equal to the expected total is enough, and 12.5 and 12.50 are the same amount. The
    // order's own total of 19.90 is above the 12.5 given here and is still paid, so this check
    // compares the balance with expectedTotal, not with the answer.
    wallet.expectedTotal = Money::parse(u"12.50");
    wallet.create = [] {
        OrderCreateEntity c;
        c.BookNumber = "KV20241215101"; // a seeded open order of 19.90
        c.TotalPay = "19.90";
        return answered(c);
    };
    EXPECT_TRUE(await(PaymentFlow::pay(ownerOf(&owner), wallet)).paid());
}

// What the order answer must hold before anything is paid.
TEST_F(PaymentFlowTest, OnlyARealOrderWithAPositiveTotalIsPaid) {
    // An empty toast means that no toast at all may appear, not one with an empty text.
    struct Case {
        std::optional<QString> bookNumber;
        std::optional<QString> totalPay;
        PaymentEnd end;
        QString toast;
    };
    // The text "null" has to count as absent, because that is what OrderCreateEntity holds when
    // the answer lacks the key. A bad total tells the user so, while a missing order number ends
    // without a toast.
    const QList<Case> cases = {
        {"KV20241215101", "0", PaymentEnd::BadTotal, "商品价格不符合规格"},
        {"KV20241215101", "0.00", PaymentEnd::BadTotal, "商品价格不符合规格"},
        {"KV20241215101", "0.0", PaymentEnd::BadTotal, "商品价格不符合规格"},
        {"KV20241215101", "-1", PaymentEnd::BadTotal, "商品价格不符合规格"},
        {"KV20241215101", "null", PaymentEnd::BadTotal, "商品价格不符合规格"},
        {"KV20241215101", std::nullopt, PaymentEnd::BadTotal, "商品价格不符合规格"},
        {"", "19.90", PaymentEnd::NoOrder, ""},
        {"null", "19.90", PaymentEnd::NoOrder, ""},
        {std::nullopt, "19.90", PaymentEnd::NoOrder, ""},
        {"KV20241215101", "19.90", PaymentEnd::Paid, "支付成功"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.bookNumber.value_or("(none)") + " " + c.totalPay.value_or("(none)")).toStdString());
        // Starts each case on a fresh service, so the DOPAY count below belongs to that case
        // alone.
        service.reset();
        feedback.toasts.clear();
        PaymentOrder o = order(PayChannel::Wallet);
        OrderCreateEntity answer;
        answer.BookNumber = c.bookNumber;
        answer.TotalPay = c.totalPay;
        o.create = [answer] { return answered(answer); };
        EXPECT_EQ(await(PaymentFlow::pay(ownerOf(&owner), o)).end, c.end);
        EXPECT_EQ(toastTexts(), c.toast.isEmpty() ? QStringList() : QStringList{c.toast});
        // A refused answer must stop before the payment request, not merely end with the right
        // code.
        EXPECT_EQ(service.requestsFor("DOPAY").size(), c.end == PaymentEnd::Paid ? 1 : 0);
    }
}

// A second tap while the first payment runs sends nothing, also while Alipay's result is out.
TEST_F(PaymentFlowTest, OnePaymentPerOwnerUntilItsResultIsIn) {
    // Held keeps Alipay's result back until releaseAlipay, which leaves the first payment open for
    // as long as the test needs.
    bridge.alipayAnswer = FakePaymentBridge::Answer::Held;
    const auto first = start(order(PayChannel::Alipay));
    EXPECT_TRUE(guard.busy());
    // The flow has to reach the bridge first; before that there is no held result to release.
    ASSERT_TRUE(waitUntil([&] { return bridge.alipayHeld(); }));
    EXPECT_EQ(await(PaymentFlow::pay(ownerOf(&owner), order(PayChannel::Alipay))).end, PaymentEnd::Busy);
    EXPECT_EQ(service.requestsFor("KVDEPOSIT").size(), 1);
    // The refused second payment must not free the guard on its way out, since the guard still
    // belongs to the first.
    EXPECT_TRUE(guard.busy());
    bridge.releaseAlipay(FakePaymentBridge::Answer::Paid);
    ASSERT_TRUE(waitUntil([&] { return first->has_value(); }));
    EXPECT_TRUE((*first)->paid());
    EXPECT_FALSE(guard.busy());
    EXPECT_EQ(left.size(), 1);
    // The provider's notice paid the order at the service: the wallet can no longer pay it.
    EXPECT_FALSE(await(walletApi().doKvpay((*first)->bookNumber())));
    // The refusal comes from the service, which learned of the payment through bridge.notify.
    EXPECT_EQ(toastTexts().last(), "订单已支付");
}

TEST_F(PaymentFlowTest, AlipayAnswersOtherThanPaid) {
    struct Case {
        FakePaymentBridge::Answer answer;
        bool throws;
        PaymentEnd end;
        QString toast;
    };
    // In the last row the bridge throws, so its Paid answer never counts: the exception ends as
    // Failed and its text goes into the toast.
    const QList<Case> cases = {
        {FakePaymentBridge::Answer::Cancelled, false, PaymentEnd::Cancelled, "用户中途取消"},
        {FakePaymentBridge::Answer::Failed, false, PaymentEnd::Failed, "订单支付失败"},
        {FakePaymentBridge::Answer::Paid, true, PaymentEnd::Failed, "支付宝支付异常：支付宝不可用"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        feedback.toasts.clear();
        left.clear();
        bridge.alipayAnswer = c.answer;
        bridge.throws = c.throws;
        PaymentOrder o = order(PayChannel::Alipay);
        const PaymentOutcome outcome = await(PaymentFlow::pay(ownerOf(&owner), o));
        EXPECT_EQ(outcome.end, c.end);
        EXPECT_EQ(toastTexts(), QStringList{c.toast});
        EXPECT_EQ(feedback.toasts[0].kind, ToastKind::Error);
        EXPECT_TRUE(left.isEmpty());
        o.leaveAfterFailure = true; // the goods checkout shows the unpaid order
        // The same order description is paid again. It ends as c.end and not as Busy, so the
        // failure before it released the guard.
        EXPECT_EQ(await(PaymentFlow::pay(ownerOf(&owner), o)).end, c.end);
        EXPECT_EQ(left.size(), 1);
    }
    // The channel request carries the payer's name and the order's own total.
    const QVariantMap sent = service.requestsFor("UNIFIEDORDERALIPAY")
                                 .last()
                                 .toMap()["envelope"]
                                 .toMap()["Command"]
                                 .toMap()["UNIFIEDORDERALIPAY"]
                                 .toMap();
    // The price is the total from the order answer, sent as text.
    EXPECT_EQ(sent["price"], "59.99");
    EXPECT_EQ(sent["name"], "测试订单：" + sent["BookNumber"].toString());
}

// The page that paid went away while Alipay was open: its success still counts, opens the order
// on top and closes nothing in the page's place.
TEST_F(PaymentFlowTest, ALateSuccessOpensTheOrderWithoutTheOwner) {
    bridge.alipayAnswer = FakePaymentBridge::Answer::Held;
    // The payment gets a context of its own, so the page can be destroyed while the fixture's
    // owner lives on.
    auto page = std::make_unique<QObject>();
    const auto outcome = start(order(PayChannel::Alipay), page.get());
    ASSERT_TRUE(waitUntil([&] { return bridge.alipayHeld(); }));
    // The order matters: the page goes after Alipay has taken the payment and before its result
    // arrives. That is what makes the success late.
    page.reset();
    bridge.releaseAlipay(FakePaymentBridge::Answer::Paid);
    ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); }));
    EXPECT_TRUE((*outcome)->paid());
    EXPECT_TRUE((*outcome)->late);
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(navigation.calls, QStringList{"to /order/detail?id=" + (*outcome)->bookNumber()});
    EXPECT_EQ(toastTexts(), QStringList{"支付成功"});
    ASSERT_TRUE(waitUntil([&] { return !emitted.isEmpty(); }));
}

// A WeChat result reaches the flow apart from the request that caused it, so it is matched by
// label and prepay id. Each of the two foreign results below gets one of them right and the other
// wrong.
TEST_F(PaymentFlowTest, WeChatTakesOnlyTheResultOfItsOwnPayment) {
    bridge.weChatAnswer = FakePaymentBridge::Answer::Held;
    const auto outcome = start(order(PayChannel::WeChat));
    ASSERT_TRUE(waitUntil([&] { return !bridge.weChatRequests.isEmpty(); }));
    const WeChatPayRequest sent = bridge.weChatRequests.last();
    EXPECT_EQ(sent.packageValue, "Sign=WXPay");
    EXPECT_EQ(sent.extData, "测试订单");
    EXPECT_GT(sent.timeStamp, 0);
    EXPECT_FALSE(sent.prepayId.isEmpty());
    bridge.sendWeChat(0, "众筹订单", sent.prepayId);       // another payer's label
    bridge.sendWeChat(0, "测试订单", "wxKV2000000000001"); // another payment of this label
    // Gives the foreign results the chance to be handled; without it the next check could pass
    // just because nothing had been delivered yet.
    QCoreApplication::processEvents();
    EXPECT_FALSE(outcome->has_value());
    EXPECT_TRUE(guard.busy());
    bridge.answerWeChat(sent, FakePaymentBridge::Answer::Paid);
    ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); }));
    EXPECT_TRUE((*outcome)->paid());
    EXPECT_EQ(toastTexts(), QStringList{"支付成功"});
    // Paid at the service through the provider's notice.
    EXPECT_FALSE(await(walletApi().doKvpay((*outcome)->bookNumber())));
    // The same result again finds no payment waiting.
    bridge.answerWeChat(sent, FakePaymentBridge::Answer::Paid);
    QCoreApplication::processEvents();
    // Still one route from the first result: the repeated one neither leaves again nor reopens the
    // payment.
    EXPECT_EQ(left.size(), 1);
    EXPECT_EQ(PaymentFlow::instance().outstanding(), 0);
}

TEST_F(PaymentFlowTest, WeChatAnswersOtherThanPaid) {
    struct Case {
        FakePaymentBridge::Answer answer;
        bool takes;
        bool throws;
        PaymentEnd end;
        QString toast;
        ToastKind kind;
    };
    // A cancel is shown as Info, the other ends as Error. With takes false the bridge declines the
    // request, and with throws true it raises; both end as NotStarted, since no payment is under
    // way.
    const QList<Case> cases = {
        {FakePaymentBridge::Answer::Cancelled, true, false, PaymentEnd::Cancelled, "取消支付",
         ToastKind::Info},
        {FakePaymentBridge::Answer::Failed, true, false, PaymentEnd::Failed,
         R"(支付失败原因：{"errCode":-1,"errStr":"支付未完成"})", ToastKind::Error},
        {FakePaymentBridge::Answer::Paid, false, false, PaymentEnd::NotStarted, "请先安装微信",
         ToastKind::Error},
        {FakePaymentBridge::Answer::Paid, true, true, PaymentEnd::NotStarted, "微信支付异常：微信不可用",
         ToastKind::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.toast.toStdString());
        feedback.toasts.clear();
        bridge.weChatAnswer = c.answer;
        bridge.weChatTakes = c.takes;
        bridge.throws = c.throws;
        EXPECT_EQ(await(PaymentFlow::pay(ownerOf(&owner), order(PayChannel::WeChat))).end, c.end);
        ASSERT_EQ(toastTexts(), QStringList{c.toast});
        EXPECT_EQ(feedback.toasts[0].kind, c.kind);
        EXPECT_TRUE(left.isEmpty());
        EXPECT_FALSE(guard.busy());
    }
    // Payments that never started must not stay registered as waiting for a result either.
    EXPECT_EQ(PaymentFlow::instance().outstanding(), 0);
}

// WeChat never answered: the owner gets its button back after the wait, and a result that
// comes after that still pays, as a late one.
TEST_F(PaymentFlowTest, AWeChatResultAfterTheWaitCountsAsLate) {
    // A hand-driven clock lets the whole wait pass at once.
    ManualScheduler clock;
    di().putRef<Scheduler>(&clock);
    bridge.weChatAnswer = FakePaymentBridge::Answer::Held;
    const auto outcome = start(order(PayChannel::WeChat));
    // One pending timer shows that the flow has begun its wait; time advanced earlier would not
    // count towards it.
    ASSERT_TRUE(waitUntil([&] { return clock.pending() == 1; }));
    clock.advance(PaymentFlow::resultWait());
    ASSERT_TRUE(waitUntil([&] { return outcome->has_value(); }));
    EXPECT_EQ((*outcome)->end, PaymentEnd::Unconfirmed);
    EXPECT_FALSE(guard.busy());
    EXPECT_TRUE(feedback.toasts.isEmpty());
    // The payment stays registered after the owner is released, which is how the result below
    // still finds it.
    EXPECT_EQ(PaymentFlow::instance().outstanding(), 1);
    bridge.answerWeChat(bridge.weChatRequests.last(), FakePaymentBridge::Answer::Paid);
    ASSERT_TRUE(waitUntil([&] { return !navigation.calls.isEmpty(); }));
    // The stored outcome remains the Unconfirmed one and serves here only for its book number; the
    // late success shows through navigation and the toast.
    EXPECT_EQ(navigation.calls, QStringList{"to /order/detail?id=" + (*outcome)->bookNumber()});
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(toastTexts(), QStringList{"支付成功"});
    EXPECT_EQ(PaymentFlow::instance().outstanding(), 0);
    // The clock is a local, so the container has to let go of it before the test returns.
    di().remove<Scheduler>();
}

} // namespace
} // namespace kavri::testing
