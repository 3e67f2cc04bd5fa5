/*
 * Carries one payment through a chain of coroutines: pay takes the owner's guard, run tests the
 * channel and creates the order, payByChannel hands it to the wallet, Alipay or WeChat, and finish
 * announces the result and leaves for the order. Ends are reported as a PaymentOutcome rather than
 * thrown by the flow's own checks. The owner may be destroyed during a suspension, so its presence
 * is tested again afterwards. WeChat's result arrives by signal instead of as a return value:
 * payByWeChat parks a Waiting entry in _waiting, and onWeChatResult or a timer wakes it.
 */
#include "kavri_app/manager/payment/payment_flow.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/record_values.h"
#include "kavri_app/models/wxpay_entity.h"
#include "kavri_app/platform/payment_bridge.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QDebug>
#include <coroutine>

namespace kavri {

namespace {

// A reference to one process-wide value, 600000 ms at first. A change through setResultWait
// affects timers started later; one already running keeps its delay.
qint64& resultWaitMs() {
    static qint64 ms = 10 * 60 * 1000;
    return ms;
}

// Holds the owner's guard for the length of one payment, however the payment ends.
class GuardHold {
public:
    explicit GuardHold(std::shared_ptr<bool> busy) : _busy(std::move(busy)) { *_busy = true; }
    ~GuardHold() { *_busy = false; }
    // A copy's destructor would clear the flag while the payment is still running.
    GuardHold(const GuardHold&) = delete;
    GuardHold& operator=(const GuardHold&) = delete;

private:
    std::shared_ptr<bool> _busy;
};

bool ownerThere(const PaymentOwner& owner) {
    // The QPointer turns null when its object is destroyed. A context that was never set counts as
    // gone too, so such a payment ends as OwnerGone before any order is created.
    return !owner.context.isNull();
}

PaymentOutcome ended(PaymentEnd end, std::optional<OrderCreateEntity> order = std::nullopt,
                     bool late = false) {
    PaymentOutcome outcome;
    outcome.end = end;
    outcome.order = std::move(order);
    outcome.late = late;
    return outcome;
}

const char* endName(PaymentEnd end) {
    switch (end) {
    case PaymentEnd::Busy:
        return "busy";
    case PaymentEnd::AppMissing:
        return "app missing";
    case PaymentEnd::WalletShort:
        return "wallet short";
    case PaymentEnd::WalletUnreadable:
        return "wallet unreadable";
    case PaymentEnd::OwnerGone:
        return "owner gone";
    case PaymentEnd::NoOrder:
        return "no order";
    case PaymentEnd::BadTotal:
        return "bad total";
    case PaymentEnd::NotStarted:
        return "not started";
    case PaymentEnd::Paid:
        return "paid";
    case PaymentEnd::Cancelled:
        return "cancelled";
    case PaymentEnd::Failed:
        return "failed";
    case PaymentEnd::Unconfirmed:
        return "unconfirmed";
    }
    // Reached just for a value outside the enum; there is no default case, so compilers can warn
    // when a new end has no name here.
    return "?";
}

// The Alipay and WeChat order commands' parameters: {"BookNumber", "name", "price"} and the
// payer's own keys.
QVariantMap channelRequest(const PaymentOrder& order, const OrderCreateEntity& created) {
    QVariantMap request;
    const QString bookNumber = created.BookNumber.value_or(QString());
    request.insert(QStringLiteral("BookNumber"), bookNumber);
    // Without a name function the label and book number are joined directly: "众筹订单" and "A12" give
    // "众筹订单A12".
    request.insert(QStringLiteral("name"),
                   order.name ? order.name(created) : QString(order.label + bookNumber));
    request.insert(QStringLiteral("price"), created.TotalPay.sent().value_or(QString()));
    // Inserted last, so an extra with the key "name" or "price" replaces the value set above.
    for (auto it = order.requestExtras.cbegin(); it != order.requestExtras.cend(); ++it)
        request.insert(it.key(), it.value());
    return request;
}

QString appMissingText(PayChannel channel) {
    return channel == PayChannel::WeChat ? QStringLiteral("请先安装微信") : QStringLiteral("请先安装支付宝");
}

} // namespace

// A WeChat payment between the bridge call and its result.
struct PaymentFlow::Waiting {
    QString label;
    QString prepayId;
    // Owner, order and created are copies, because a late result is finished from this entry after
    // the payer's coroutine has ended.
    PaymentOwner owner;
    PaymentOrder order;
    OrderCreateEntity created;
    std::optional<WeChatPayResponse> response;
    bool timedOut = false;
    // Set while the payer is suspended. Whoever wakes it takes the handle with std::exchange,
    // leaving null, so the coroutine cannot be resumed twice.
    std::coroutine_handle<> waiter;
    Scheduler::Id timer = 0;

    // Suspends until the payment has its result or the wait ran out.
    struct Settled {
        // A raw pointer is enough: the suspended payByWeChat frame holds its own shared_ptr to the
        // entry.
        Waiting* w;
        // If the result is already there, the payer goes on without suspending; otherwise it would
        // wait for a wake-up that has passed.
        bool await_ready() const noexcept { return w->response || w->timedOut; }
        void await_suspend(std::coroutine_handle<> h) noexcept { w->waiter = h; }
        void await_resume() const noexcept {}
    };
};

QString walletUnreadableText() {
    return QStringLiteral("墨舟钱包余额无法读取，暂不能用墨舟钱包支付，请稍后重试");
}

std::optional<PayChannel> payChannelOf(QStringView code) {
    if (code == u"alipay")
        return PayChannel::Alipay;
    if (code == u"wxpay")
        return PayChannel::WeChat;
    if (code == u"kvpay")
        return PayChannel::Wallet;
    return std::nullopt;
}

// The inverse of payChannelOf. The same code is also what the bridge's isInstalled is asked with,
// so it is more than a display name.
QString payChannelCode(PayChannel channel) {
    switch (channel) {
    case PayChannel::Alipay:
        return QStringLiteral("alipay");
    case PayChannel::WeChat:
        return QStringLiteral("wxpay");
    case PayChannel::Wallet:
        break;
    }
    return QStringLiteral("kvpay");
}

QString PaymentOutcome::bookNumber() const {
    return order ? order->BookNumber.value_or(QString()) : QString();
}

PaymentFlow::PaymentFlow() = default;

PaymentFlow& PaymentFlow::instance() {
    static PaymentFlow* flow =
        new PaymentFlow; // lives as long as the process: late results may come any time
    flow->watchBridge();
    return *flow;
}

qint64 PaymentFlow::resultWait() {
    return resultWaitMs();
}

void PaymentFlow::setResultWait(qint64 ms) {
    resultWaitMs() = ms;
}

// The bridge can be registered (tests, a platform with the SDK) after the flow first ran, so
// the flow follows whichever bridge is current.
void PaymentFlow::watchBridge() {
    PaymentBridge* bridge = &paymentBridge();
    // Connecting the same bridge again would deliver each of its results twice.
    if (_watched == bridge)
        return;
    // _watched is null on the first call and also after the old bridge was destroyed, when Qt has
    // already dropped the connection.
    if (_watched)
        disconnect(_watched, nullptr, this, nullptr);
    _watched = bridge;
    connect(bridge, &PaymentBridge::weChatPaid, this, &PaymentFlow::onWeChatResult);
}

void PaymentFlow::onWeChatResult(const WeChatPayResponse& response) {
    const auto it = std::find_if(_waiting.begin(), _waiting.end(), [&](const std::shared_ptr<Waiting>& w) {
        // Both label and prepay id must match, since two payments of one payer share the label. An
        // empty prepay id matches nothing; otherwise a response without an id could settle an
        // entry without one.
        return w->label == response.extData && !w->prepayId.isEmpty() && w->prepayId == response.prepayId;
    });
    if (it == _waiting.end())
        return; // another payer's, or a payment already answered
    // Copied before the erase, which drops the vector's reference. Once the entry is out, a
    // repeated result for the same payment finds nothing and is ignored.
    const std::shared_ptr<Waiting> w = *it;
    _waiting.erase(it);
    scheduler().cancel(w->timer);
    w->response = response;
    if (w->timedOut) {
        // Its payer stopped waiting: the result is taken on its own, as a late one.
        PaymentOutcome outcome = ended(PaymentEnd::Failed, w->created, true);
        // 0 is paid and -2 cancelled; another code, or a missing one read as -1, leaves the
        // outcome at Failed.
        const int code = response.errCode.value_or(-1);
        if (code == 0)
            outcome.end = PaymentEnd::Paid;
        else if (code == -2)
            outcome.end = PaymentEnd::Cancelled;
        qInfo().noquote() << "支付结果（迟到）:" << w->label << outcome.bookNumber() << endName(outcome.end);
        // The payer already got Unconfirmed, so nobody receives this outcome and finish is the one
        // way a late success shows. As late is set, the route opens on top even if the owner still
        // exists.
        if (outcome.paid())
            finish(w->owner, w->order, outcome);
        return;
    }
    // The handle is null when the bridge answers before the payer has suspended; payByWeChat then
    // finds the response by itself.
    if (const std::coroutine_handle<> h = std::exchange(w->waiter, nullptr)) {
        // Resumed on the next turn, not inside the bridge's signal.
        QMetaObject::invokeMethod(
            this, [h] { h.resume(); }, Qt::QueuedConnection);
    }
}

// Owner and order are passed by value through the coroutines, because references to a caller's
// objects could dangle after a suspension. finish can take references, as it does not suspend.
QCoro::Task<PaymentOutcome> PaymentFlow::pay(PaymentOwner owner, PaymentOrder order) {
    // Nothing suspends between this test and GuardHold setting the flag, so a second tap on the
    // same thread sees it set.
    if (*owner.guard._busy)
        co_return ended(PaymentEnd::Busy);
    const GuardHold hold(owner.guard._busy);
    instance().watchBridge();
    PaymentOutcome outcome = co_await run(owner, order);
    qInfo().noquote() << "支付:" << order.label << outcome.bookNumber() << endName(outcome.end)
                      << (outcome.late ? "(late)" : "");
    co_return outcome;
}

QCoro::Task<PaymentOutcome> PaymentFlow::run(PaymentOwner owner, PaymentOrder order) {
    if (!ownerThere(owner))
        co_return ended(PaymentEnd::OwnerGone);
    // The channel before the order: a channel that cannot pay must leave no unpaid order behind.
    if (order.channel == PayChannel::Wallet) {
        // Without an expected total the wallet is not tested here at all, whether or not its
        // balance is known.
        if (order.expectedTotal && !order.walletBalance) {
            feedback().toast(walletUnreadableText(), ToastKind::Info);
            co_return ended(PaymentEnd::WalletUnreadable);
        }
        // An exact match is enough: with a total of 30.00, a balance of 30.00 goes on and 29.99
        // ends as WalletShort. That end shows no toast here, unlike the unreadable balance; the
        // caller learns it from the outcome.
        if (order.expectedTotal && *order.walletBalance < *order.expectedTotal)
            co_return ended(PaymentEnd::WalletShort);
    } else if (!order.appAskedAfterOrder && !paymentBridge().isInstalled(payChannelCode(order.channel))) {
        feedback().toast(appMissingText(order.channel), ToastKind::Error);
        co_return ended(PaymentEnd::AppMissing);
    }
    if (!order.create)
        co_return ended(PaymentEnd::NoOrder);
    const std::optional<OrderCreateEntity> created = co_await order.create();
    // From here on the ends carry the created order, so the caller can still find the book number
    // of one left unpaid.
    if (!ownerThere(owner))
        co_return ended(PaymentEnd::OwnerGone, created);
    if (!created || !created->hasOrder())
        co_return ended(PaymentEnd::NoOrder, created);
    if (!order.badTotalText.isEmpty()) {
        // This tests the total of the created order, whereas the wallet test above used the one
        // the page showed.
        const std::optional<Money> total = created->totalPayAmount();
        if (!total || total->isZero() || total->isNegative()) {
            feedback().toast(order.badTotalText, ToastKind::Info);
            co_return ended(PaymentEnd::BadTotal, created);
        }
    }
    PaymentOutcome outcome = co_await payByChannel(owner, order, *created);
    // Ends returned earlier in this function bypass finish, so leaveAfterFailure has no effect on
    // them.
    co_return finish(owner, order, outcome);
}

QCoro::Task<PaymentOutcome> PaymentFlow::payByChannel(PaymentOwner owner, PaymentOrder order,
                                                      OrderCreateEntity created) {
    const QString bookNumber = created.BookNumber.value_or(QString());
    if (order.channel == PayChannel::Wallet) {
        const std::optional<bool> paid = co_await walletApi().doKvpay(bookNumber);
        const bool late = !ownerThere(owner);
        // No answer and an answer of false are treated alike.
        if (!paid || !*paid)
            co_return ended(PaymentEnd::Failed, created, late); // the server's reason was shown
        const std::optional<Money> last = lastWalletBalance();
        const std::optional<Money> total = created.totalPayAmount();
        // The remembered balance is lowered locally instead of being read again: 100.00 less 30.00
        // leaves 70.00. If either amount is unknown it stays as it was.
        if (last && total)
            setLastWalletBalance(last->minus(*total));
        co_return ended(PaymentEnd::Paid, created, late);
    }
    const QVariantMap request = channelRequest(order, created);
    if (order.channel == PayChannel::Alipay && order.appAskedAfterOrder &&
        !paymentBridge().isInstalled(payChannelCode(order.channel))) {
        feedback().toast(appMissingText(order.channel), ToastKind::Error);
        co_return ended(PaymentEnd::AppMissing, created);
    }
    if (order.channel == PayChannel::Alipay)
        co_return co_await payByAlipay(owner, order, created, request);
    co_return co_await payByWeChat(owner, order, created, request);
}

QCoro::Task<PaymentOutcome> PaymentFlow::payByAlipay(PaymentOwner owner, PaymentOrder order,
                                                     OrderCreateEntity created, QVariantMap request) {
    const std::optional<WxpayEntity> answer = co_await walletApi().doAlipay(request);
    const std::optional<QString> orderString = answer ? answer->alipayOrderString() : std::nullopt;
    // The last point where a missing owner stops the payment. Once the bridge has been called, the
    // owner's absence just marks the result as late.
    if (!orderString || !ownerThere(owner))
        co_return ended(orderString ? PaymentEnd::OwnerGone : PaymentEnd::NotStarted, created);
    AlipayResult result;
    try {
        result = co_await paymentBridge().alipay(*orderString);
    } catch (const std::exception& e) {
        feedback().toast(QStringLiteral("支付宝支付异常：") + errorText(e), ToastKind::Error);
        // Ends as Failed, so leaveAfterFailure applies; an exception from WeChat's bridge ends as
        // NotStarted, where it does not.
        co_return ended(PaymentEnd::Failed, created, !ownerThere(owner));
    }
    const bool late = !ownerThere(owner);
    if (result.paid())
        co_return ended(PaymentEnd::Paid, created, late);
    feedback().toast(result.memo.isEmpty() ? QStringLiteral("支付失败") : result.memo, ToastKind::Error);
    co_return ended(result.resultStatus == QLatin1String("6001") ? PaymentEnd::Cancelled : PaymentEnd::Failed,
                    created, late);
}

QCoro::Task<PaymentOutcome> PaymentFlow::payByWeChat(PaymentOwner owner, PaymentOrder order,
                                                     OrderCreateEntity created, QVariantMap request) {
    // One co_await per statement: g++ 12 miscompiles a co_await inside a conditional expression.
    std::optional<WxpayEntity> answer;
    if (order.weChatContract)
        answer = co_await walletApi().doWxSignPay(request);
    else
        answer = co_await walletApi().doWxPay(request);
    if (!answer || !ownerThere(owner))
        co_return ended(answer ? PaymentEnd::OwnerGone : PaymentEnd::NotStarted, created);
    WeChatPayRequest pay;
    pay.appId = answer->appid.value_or(QString());
    pay.partnerId = answer->partnerid.value_or(QString());
    pay.prepayId = answer->prepayid.value_or(QString());
    pay.nonceStr = answer->noncestr.value_or(QString());
    pay.timeStamp = answer->timestampValue().value_or(0);
    pay.sign = answer->sign.value_or(QString());
    // The label comes back as the response's extData, which onWeChatResult compares along with the
    // prepay id.
    pay.extData = order.label;

    PaymentFlow& flow = instance();
    // Waiting before the call: a bridge may answer on the stream before its call returns.
    auto w = std::make_shared<Waiting>();
    w->label = order.label;
    w->prepayId = pay.prepayId;
    w->owner = owner;
    w->order = order;
    w->created = created;
    flow._waiting.push_back(w);
    // Removes this entry by pointer identity and does nothing if onWeChatResult took it out
    // already. Holding flow by reference is fine, since the instance is not deleted.
    const auto forget = [&flow, w] { std::erase(flow._waiting, w); };
    bool handedOver = false;
    try {
        handedOver = co_await paymentBridge().weChatPay(pay);
    } catch (const std::exception& e) {
        forget();
        feedback().toast(QStringLiteral("微信支付异常：") + errorText(e), ToastKind::Error);
        co_return ended(PaymentEnd::NotStarted, created);
    }
    if (!handedOver) {
        forget();
        feedback().toast(QStringLiteral("请先安装微信"), ToastKind::Error);
        co_return ended(PaymentEnd::NotStarted, created);
    }
    // The response may have arrived during the bridge call. The timer starts only now, so the time
    // that call took does not count towards the wait.
    if (!w->response) {
        w->timer = scheduler().singleShot(resultWait(), &flow, [w] {
            // The entry stays in _waiting, unlike after forget: this is how a later result still
            // finds its payment, and the flag sends it down the late path.
            w->timedOut = true;
            if (const std::coroutine_handle<> h = std::exchange(w->waiter, nullptr))
                h.resume();
        });
        co_await Waiting::Settled{w.get()};
    }
    if (!w->response)
        co_return ended(PaymentEnd::Unconfirmed, created); // a result may still come: see onWeChatResult
    const bool late = !ownerThere(owner);
    // The codes are read as in onWeChatResult; keep the two in step.
    const int code = w->response->errCode.value_or(-1);
    if (code == 0)
        co_return ended(PaymentEnd::Paid, created, late);
    if (code == -2) {
        feedback().toast(QStringLiteral("取消支付"), ToastKind::Info);
        co_return ended(PaymentEnd::Cancelled, created, late);
    }
    feedback().toast(QStringLiteral("支付失败原因：") + w->response->toJsonText(), ToastKind::Error);
    co_return ended(PaymentEnd::Failed, created, late);
}

PaymentOutcome PaymentFlow::finish(const PaymentOwner& owner, const PaymentOrder& order,
                                   PaymentOutcome outcome) {
    // Paid leaves in any case, Failed and Cancelled just with leaveAfterFailure. Other ends, such
    // as NotStarted or Unconfirmed, keep the owner where it is.
    const bool leaveAfter =
        outcome.paid() || (order.leaveAfterFailure &&
                           (outcome.end == PaymentEnd::Failed || outcome.end == PaymentEnd::Cancelled));
    if (!leaveAfter)
        return outcome;
    if (outcome.paid()) {
        if (!order.successText.isEmpty() && (order.channel != PayChannel::Wallet || order.walletToast))
            feedback().toast(order.successText, ToastKind::Success);
        if (order.successEvent)
            EventBusUtils::instance().emit(*order.successEvent);
    }
    const QString route = order.orderRoute ? order.orderRoute(outcome.bookNumber()) : QString();
    // leave is called even with an empty route, so an owner can still close itself. Without leave
    // the route opens on top, if there is one; a late failure opens nothing.
    if (!outcome.late && ownerThere(owner) && owner.leave)
        owner.leave(route);
    else if (!route.isEmpty() && (outcome.paid() || !outcome.late))
        navigation().toNamed(route);
    return outcome;
}

} // namespace kavri
