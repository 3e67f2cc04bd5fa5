#pragma once
// The outside payment apps (Alipay, WeChat Pay) as the program sees them. The desktop has
// neither SDK, so unless a bridge is registered the stand-in answers "not installed". The
// payment sheets ask before they hand a channel on, so no order is created for a channel that
// cannot pay.
#include <QString>

namespace kavri {

class PaymentBridge {
public:
    virtual ~PaymentBridge() = default;
    // channel: "alipay" or "wxpay".
    virtual bool isInstalled(const QString& channel) const = 0;
};

// The registered bridge, or the desktop stand-in.
const PaymentBridge& paymentBridge();

// What the user is told when a channel's app is not installed.
QString paymentNotInstalledText(const QString& channel);

} // namespace kavri
