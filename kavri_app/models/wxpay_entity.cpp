#include "kavri_app/models/wxpay_entity.h"

#include "kavri_app/json/json.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

QByteArray WxpayEntity::toJsonText() const {
    // Written by hand: a map would sort the keys, and this text lists them in send order.
    const std::pair<const char*, const Text*> fields[] = {
        {"appid", &appid},       {"partnerid", &partnerid},       {"prepayid", &prepayid},
        {"noncestr", &noncestr}, {"timestamp", &timestamp},       {"package", &package},
        {"sign", &sign},         {"out_trade_no", &out_trade_no},
    };
    QByteArray out = "{";
    for (const auto& [key, value] : fields) {
        if (out.size() > 1)
            out += ',';
        json::appendString(out, QString::fromLatin1(key));
        out += ':';
        if (*value)
            json::appendString(out, **value);
        else
            out += "null";
    }
    out += '}';
    return out;
}

std::optional<QString> WxpayEntity::alipayOrderString() const {
    // An absent key reads as "null", which is no order string either.
    if (ValueUtil::isEmptyString(noncestr))
        return std::nullopt;
    return noncestr;
}

std::optional<qint64> WxpayEntity::timestampValue() const {
    bool ok = false;
    const qint64 v = timestamp.value_or(QString()).trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

} // namespace kavri
