#pragma once
// The payment parameters of one order. For WeChat Pay they go to the bridge one by one;
// the Alipay answer carries its whole order string in "noncestr".
#include "kavri_app/generated/json/base/json_convert.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kavri {

struct WxpayEntity {
    QString appid = QStringLiteral("null");        // "appid"
    QString partnerid = QStringLiteral("null");    // "partnerid"
    QString prepayid = QStringLiteral("null");     // "prepayid"
    QString noncestr = QStringLiteral("null");     // "noncestr"; the order string of an Alipay answer
    QString timestamp = QStringLiteral("null");    // "timestamp"
    QString package = QStringLiteral("null");      // "package"; WeChat is always handed "Sign=WXPay"
    QString sign = QStringLiteral("null");         // "sign"
    QString outTradeNo = QStringLiteral("null");   // "out_trade_no"

    static WxpayEntity fromJson(const JsonElement& e);

    // The JSON text of the eight values, in the order the server sends them.
    QByteArray toJsonText() const;

    // The order string for the Alipay bridge; nothing when there is none to pay with.
    std::optional<QString> alipayOrderString() const;
    // The integer the WeChat bridge needs; nothing when "timestamp" is no whole number.
    std::optional<qint64> timestampValue() const;
};

template <> struct JsonTraits<WxpayEntity> {
    static QString name() { return QStringLiteral("WxpayEntity"); }
    static WxpayEntity fromJson(const JsonElement& e) { return WxpayEntity::fromJson(e); }
};

} // namespace kavri
