#pragma once
// The outside payment apps (Alipay, WeChat Pay) as the program sees them. The desktop has
// neither SDK, so unless a bridge is registered the stand-in answers "not installed" and pays
// nothing. Everything that pays goes through the payment flow (manager/payment/payment_flow.h),
// which asks isInstalled before an order is created, so no order is made for a channel that
// cannot pay.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavri {

// What Alipay answers to one pay call: "resultStatus" "9000" is paid, "6001" cancelled by the
// user; "memo" is the text to show when it is not paid.
struct AlipayResult {
    QString resultStatus;
    QString memo;
    QString result;
    bool paid() const { return resultStatus == QLatin1String("9000"); }
};

// One WeChat app payment as the SDK takes it.
struct WeChatPayRequest {
    QString appId;
    QString partnerId;
    QString prepayId;
    QString nonceStr;
    qint64 timeStamp = 0;
    QString packageValue = QStringLiteral("Sign=WXPay"); // WeChat's fixed value for app payments
    QString sign;
    QString extData; // the payer's label; it comes back with the result
};

// A payment result from WeChat's response stream. The prepay id tells which payment it
// answers; the label alone cannot (one payer may start several orders).
struct WeChatPayResponse {
    std::optional<int> errCode; // 0 paid, -2 cancelled by the user, anything else failed
    QString errStr;
    QString extData;
    QString prepayId;
    // {"errCode", "errStr"} as JSON text, for the failure message.
    QString toJsonText() const;
};

class PaymentBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~PaymentBridge() override = default;

    // channel: "alipay" or "wxpay".
    virtual bool isInstalled(const QString& channel) const = 0;
    // Hands the order string to Alipay and answers with its result; may throw when the app
    // cannot be reached.
    virtual QCoro::Task<AlipayResult> alipay(QString orderString) = 0;
    // Hands the payment to WeChat: true when WeChat took it; the outcome comes later as
    // weChatPaid. May throw when the SDK fails.
    virtual QCoro::Task<bool> weChatPay(WeChatPayRequest request) = 0;

Q_SIGNALS:
    // Every payment result WeChat sends, whoever started the payment.
    void weChatPaid(const WeChatPayResponse& response);
};

// The registered bridge, or the desktop stand-in.
PaymentBridge& paymentBridge();

// What the user is told when a channel's app is not installed.
QString paymentNotInstalledText(const QString& channel);

} // namespace kavri
