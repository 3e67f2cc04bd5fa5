#include "kavri_app/platform/payment_bridge.h"

#include "kavri_app/framework/core/dependency_container.h"

namespace kavri {

namespace {

class AbsentPayment final : public PaymentBridge {
public:
    bool isInstalled(const QString&) const override { return false; }
};

} // namespace

const PaymentBridge& paymentBridge() {
    if (auto* b = di().find<PaymentBridge>())
        return *b;
    static const AbsentPayment absent;
    return absent;
}

QString paymentNotInstalledText(const QString& channel) {
    if (channel == QLatin1String("wxpay"))
        return QStringLiteral("未安装微信，无法使用微信支付");
    return QStringLiteral("未安装支付宝，无法使用支付宝支付");
}

} // namespace kavri
