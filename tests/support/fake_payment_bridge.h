#pragma once
// A payment bridge for tests: Alipay and WeChat both "installed", each answering as the test
// says (paid, cancelled, failed, or held until the test lets the result come late). A paid
// answer first tells the local service through its provider notice ("/_test/pay"), so the
// order is paid there as a real provider's notice pays it.
#include "kavri_app/platform/payment_bridge.h"

#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <functional>
#include <stdexcept>

namespace kavri::testing {

class FakePaymentBridge final : public PaymentBridge {
public:
    enum class Answer { Paid, Cancelled, Failed, Held };

    QStringList installed{QStringLiteral("alipay"), QStringLiteral("wxpay")};
    Answer alipayAnswer = Answer::Paid;
    Answer weChatAnswer = Answer::Paid;
    bool weChatTakes = true; // false: WeChat refuses the request
    bool throws = false;     // the SDK call fails
    // The provider's notice for a paid order: {"orderString"} or {"prepayid", "channel"};
    // tests hand it to the local service's "/_test/pay".
    std::function<void(const QVariantMap& notice)> notify;

    QStringList alipayOrders;
    QList<WeChatPayRequest> weChatRequests;

    bool isInstalled(const QString& channel) const override { return installed.contains(channel); }

    QCoro::Task<AlipayResult> alipay(QString orderString) override {
        alipayOrders << orderString;
        if (throws)
            throw std::runtime_error("支付宝不可用");
        Answer answer = alipayAnswer;
        if (answer == Answer::Held) {
            co_await Hold{this};
            answer = _released;
        }
        if (answer == Answer::Paid && notify)
            notify({{QStringLiteral("orderString"), orderString}});
        co_return resultOf(answer);
    }

    QCoro::Task<bool> weChatPay(WeChatPayRequest request) override {
        weChatRequests << request;
        if (throws)
            throw std::runtime_error("微信不可用");
        // WeChat's SDK answers that it took nothing when its app is missing.
        if (!weChatTakes || !installed.contains(QStringLiteral("wxpay")))
            co_return false;
        if (weChatAnswer != Answer::Held) {
            // WeChat answers on its stream after the app is back, never inside the call.
            const Answer answer = weChatAnswer;
            QTimer::singleShot(0, this, [this, request, answer] { answerWeChat(request, answer); });
        }
        co_return true;
    }

    // Lets a held Alipay result come now.
    void releaseAlipay(Answer answer) {
        _released = answer;
        if (const std::coroutine_handle<> h = std::exchange(_held, nullptr))
            h.resume();
    }
    bool alipayHeld() const { return bool(_held); }

    // Sends a result for a WeChat payment the bridge was given, as WeChat would.
    void answerWeChat(const WeChatPayRequest& request, Answer answer) {
        if (answer == Answer::Paid && notify)
            notify({{QStringLiteral("prepayid"), request.prepayId},
                    {QStringLiteral("channel"), QStringLiteral("wxpay")}});
        sendWeChat(answer == Answer::Paid        ? 0
                   : answer == Answer::Cancelled ? -2
                                                 : -1,
                   request.extData, request.prepayId);
    }
    // Any result on the stream (another payer's label, another payment's prepay id).
    void sendWeChat(std::optional<int> code, const QString& label, const QString& prepayId) {
        WeChatPayResponse r;
        r.errCode = code;
        r.errStr = code == 0 ? QString() : QStringLiteral("支付未完成");
        r.extData = label;
        r.prepayId = prepayId;
        Q_EMIT weChatPaid(r);
    }

    static AlipayResult resultOf(Answer answer) {
        switch (answer) {
        case Answer::Paid:
            return {QStringLiteral("9000"), QStringLiteral("处理成功"), QStringLiteral("{}")};
        case Answer::Cancelled:
            return {QStringLiteral("6001"), QStringLiteral("用户中途取消"), {}};
        case Answer::Failed:
        case Answer::Held:
            break;
        }
        return {QStringLiteral("4000"), QStringLiteral("订单支付失败"), {}};
    }

private:
    struct Hold {
        FakePaymentBridge* bridge;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> h) noexcept { bridge->_held = h; }
        void await_resume() const noexcept {}
    };
    std::coroutine_handle<> _held;
    Answer _released = Answer::Paid;
};

} // namespace kavri::testing
