#include "kavri_app/platform/payment_bridge.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"

namespace kavri {

namespace {

// Neither SDK exists on the desktop: nothing is installed, so the flow never calls pay.
class AbsentPayment final : public PaymentBridge {
public:
    bool isInstalled(const QString&) const override { return false; }
    QCoro::Task<AlipayResult> alipay(QString) override {
        // A status other than "9000" makes paid() false, so a caller that gets this far sees a
        // failed payment.
        co_return AlipayResult{QStringLiteral("6002"), QStringLiteral("未安装支付宝"), {}};
    }
    QCoro::Task<bool> weChatPay(WeChatPayRequest) override { co_return false; }
};

} // namespace

QString WeChatPayResponse::toJsonText() const {
    QVariantMap m;
    // An absent code goes in as json::null(), so the map has the key either way.
    m.insert(QStringLiteral("errCode"), errCode ? QVariant::fromValue<qint64>(*errCode) : json::null());
    m.insert(QStringLiteral("errStr"), errStr);
    return QString::fromUtf8(json::write(m));
}

PaymentBridge& paymentBridge() {
    if (auto* b = di().find<PaymentBridge>())
        return *b;
    static AbsentPayment absent;
    return absent;
}

QString paymentNotInstalledText(const QString& channel) {
    if (channel == QLatin1String("wxpay"))
        return QStringLiteral("未安装微信，无法使用微信支付");
    return QStringLiteral("未安装支付宝，无法使用支付宝支付");
}

} // namespace kavri
