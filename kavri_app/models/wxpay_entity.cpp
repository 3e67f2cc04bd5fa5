#include "kavri_app/models/wxpay_entity.h"

#include "kavri_app/models/record_reading.h"
#include "kavri_app/utils/json/json.h"

namespace kavri {

WxpayEntity WxpayEntity::fromJson(const JsonElement& e) {
    const auto o = records::objectOf(e, "WxpayEntity");
    WxpayEntity r;
    r.appid = records::text(o, "appid");
    r.partnerid = records::text(o, "partnerid");
    r.prepayid = records::text(o, "prepayid");
    r.noncestr = records::text(o, "noncestr");
    r.timestamp = records::text(o, "timestamp");
    r.package = records::text(o, "package");
    r.sign = records::text(o, "sign");
    r.outTradeNo = records::text(o, "out_trade_no");
    return r;
}

QByteArray WxpayEntity::toJsonText() const {
    // Written by hand: a map would sort the keys, and this text lists them in send order.
    const std::pair<const char*, const QString*> fields[] = {
        {"appid", &appid},         {"partnerid", &partnerid}, {"prepayid", &prepayid}, {"noncestr", &noncestr},
        {"timestamp", &timestamp}, {"package", &package},     {"sign", &sign},         {"out_trade_no", &outTradeNo},
    };
    QByteArray out = "{";
    for (const auto& [key, value] : fields) {
        if (out.size() > 1)
            out += ',';
        json::appendString(out, QString::fromLatin1(key));
        out += ':';
        json::appendString(out, *value);
    }
    out += '}';
    return out;
}

std::optional<QString> WxpayEntity::alipayOrderString() const {
    // An absent key reads as "null", which is no order string either.
    if (records::isEmptyText(noncestr))
        return std::nullopt;
    return noncestr;
}

std::optional<qint64> WxpayEntity::timestampValue() const {
    bool ok = false;
    const qint64 v = timestamp.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace kavri
