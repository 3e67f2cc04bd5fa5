#pragma once
// The program's one way of paying for an order. A payer (a checkout, a recharge, a gift) says
// what is particular to it in a PaymentOrder: how its order is created, what the channel
// request is called, which total it refuses, what success announces and where it leads. The
// flow does the rest, in this order, and each step only while its owner is still there:
//
//   1. guard      one payment per owner at a time (PaymentGuard): a second tap does nothing
//   2. channel    the outside app is asked before any order exists ("请先安装支付宝",
//                 "请先安装微信"); the wallet is tested against the total the page showed.
//                 A payer whose order is the server's to expire (appAskedAfterOrder: the
//                 recharge, the deposit) creates it first: Alipay is asked before its channel
//                 request, WeChat's bridge answers for itself
//   3. order      the payer's order command
//   4. checks     an empty or "null" "BookNumber" stops; a "TotalPay" that is no positive
//                 amount starts no payment (the payer's refusal text)
//   5. pay        wallet: DOPAY; Alipay: UNIFIEDORDERALIPAY, then the bridge's result;
//                 WeChat: UNIFIEDORDERAPP (or CONTRACTORDERAPP), then the bridge, then the
//                 result on WeChat's stream that carries this payer's label and this
//                 payment's prepay id, and no other
//   6. result     paid, cancelled ("取消支付") or failed (the reason)
//   7. success    the success toast, the payer's event, then the owner leaves for the order
//                 route; an owner that has gone meanwhile leaves nothing: the route is simply
//                 opened on top ("late": no other page is closed in its place)
//
// The guard is held until the payment has ended, also while an Alipay or WeChat result is
// outstanding. A WeChat result is waited for at most resultWait(); one that comes later still
// counts for its payment, as a late one.
#include "kavri_app/models/order_create_entity.h"
#include "kavri_app/platform/payment_bridge.h"
#include "kavri_app/utils/event_bus/eventbus_entity.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kavri {

enum class PayChannel { Alipay, WeChat, Wallet };

// Why the wallet cannot pay while its balance could not be read: a balance that is not known is
// not 0, so a member who holds money is never told it is short.
QString walletUnreadableText();

// "alipay", "wxpay", "kvpay"; nothing for any other code.
std::optional<PayChannel> payChannelOf(QStringView code);
QString payChannelCode(PayChannel channel);

enum class PaymentEnd {
    Busy,             // the owner's payment was still under way: nothing was sent
    AppMissing,       // the channel's app is not installed: no order was created (or, for a payer that
                      // creates it first, it stays unpaid)
    WalletShort,      // the wallet does not cover the total: no order was created
    WalletUnreadable, // the wallet's balance could not be read: no order was created, and the
                      // flow has said why (walletUnreadableText), never "余额不足"
    OwnerGone,        // the owner went away before the payment started
    NoOrder,          // the order command failed or gave no book number
    BadTotal,         // the order's total is no positive amount: it stays unpaid
    NotStarted,       // the channel could not start (no order string, WeChat refused): unpaid
    Paid,
    Cancelled,   // the user cancelled in the outside app
    Failed,      // the channel answered that it did not pay
    Unconfirmed, // no WeChat result within resultWait(): a later one still counts
};

struct PaymentOutcome {
    PaymentEnd end = PaymentEnd::NoOrder;
    std::optional<OrderCreateEntity> order; // the created order, once there is one
    bool late = false;                      // the result came when the owner had gone
    bool paid() const { return end == PaymentEnd::Paid; }
    QString bookNumber() const;
};

// One payment at a time for its owner. Copies share the one flag, so the flow can release it
// after the owner that holds it has gone.
class PaymentGuard {
public:
    bool busy() const { return *_busy; }

private:
    friend class PaymentFlow;
    std::shared_ptr<bool> _busy = std::make_shared<bool>(false);
};

struct PaymentOrder {
    // The payer's name: WeChat's extra data ("众筹订单"), also in the log.
    QString label;
    PayChannel channel = PayChannel::Wallet;
    // The payer's order command.
    std::function<QCoro::Task<std::optional<OrderCreateEntity>>()> create;
    // "name" of the Alipay and WeChat requests ("众筹订单：" + book number).
    std::function<QString(const OrderCreateEntity& order)> name;
    // Shown (info) when "TotalPay" is no positive amount; empty: the total is not tested.
    QString badTotalText;
    // The wallet test at pay time: when the page showed a total, the balance must cover it.
    std::optional<Money> expectedTotal;
    std::optional<Money> walletBalance;
    // More keys of the Alipay and WeChat requests ("planid").
    QVariantMap requestExtras;
    // WeChat with contract signing (CONTRACTORDERAPP) in place of the one-off payment.
    bool weChatContract = false;
    // The order command goes out before the outside app is asked; an order left unpaid by a
    // missing app is the server's to expire.
    bool appAskedAfterOrder = false;

    // Success: the toast (none when empty; none after a wallet payment unless walletToast),
    // the event and the route of the order ("" opens nothing).
    QString successText = QStringLiteral("支付成功");
    bool walletToast = true;
    std::optional<EventbusEntity> successEvent;
    std::function<QString(const QString& bookNumber)> orderRoute;
    // Also leave for the order route when a started payment did not succeed (the goods
    // checkout shows the unpaid order).
    bool leaveAfterFailure = false;
};

struct PaymentOwner {
    // The page or controller paying; every step of the flow needs it to be there.
    QPointer<QObject> context;
    PaymentGuard guard;
    // How the owner leaves for the order route after success (closing its sheet, replacing
    // its column page). Unset: the route is opened on top.
    std::function<void(const QString& route)> leave;
};

class PaymentFlow final : public QObject {
    Q_OBJECT
public:
    static PaymentFlow& instance();

    // Runs the whole payment; see the top of this file.
    static QCoro::Task<PaymentOutcome> pay(PaymentOwner owner, PaymentOrder order);

    // How long a WeChat result is waited for (default ten minutes), on scheduler().
    static qint64 resultWait();
    static void setResultWait(qint64 ms);

    // Payments whose WeChat result is still to come (for tests).
    int outstanding() const { return int(_waiting.size()); }

private:
    struct Waiting;
    PaymentFlow();
    void onWeChatResult(const WeChatPayResponse& response);
    void watchBridge();

    static QCoro::Task<PaymentOutcome> run(PaymentOwner owner, PaymentOrder order);
    static QCoro::Task<PaymentOutcome> payByChannel(PaymentOwner owner, PaymentOrder order,
                                                    OrderCreateEntity created);
    static QCoro::Task<PaymentOutcome> payByAlipay(PaymentOwner owner, PaymentOrder order,
                                                   OrderCreateEntity created, QVariantMap request);
    static QCoro::Task<PaymentOutcome> payByWeChat(PaymentOwner owner, PaymentOrder order,
                                                   OrderCreateEntity created, QVariantMap request);
    static PaymentOutcome finish(const PaymentOwner& owner, const PaymentOrder& order,
                                 PaymentOutcome outcome);

    std::vector<std::shared_ptr<Waiting>> _waiting;
    QPointer<QObject> _watched;
};

} // namespace kavri
