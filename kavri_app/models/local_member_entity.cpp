/*
 * Converts the locally kept member record to and from a map. Reading is strict: the helpers text
 * and flag accept a value of the exact type or null, and throw an Error that names the key for
 * another type. The first such value ends fromJson, so no half-filled record is returned. toJson
 * writes the same keys that fromJson reads, and a key changed in one must change in the other.
 */
#include "kavri_app/models/local_member_entity.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"

namespace kavri {

namespace {

std::optional<QString> text(const QVariantMap& json, const char* key) {
    const QVariant v = json.value(QLatin1String(key));
    if (json::isNull(v))
        return std::nullopt;
    // Nothing is converted: a uid held as the number 42 throws instead of becoming "42". An empty
    // text is a value and stays distinct from unset.
    if (v.metaType() != QMetaType::fromType<QString>())
        throw Error(QStringLiteral("type '%1' is not a subtype of type 'String?' of '%2'")
                        .arg(QString::fromLatin1(v.metaType().name()), QLatin1String(key)));
    return v.toString();
}

// Null reads as false, so the caller cannot tell "not set" from "off". The numbers 0 and 1 and the
// text "true" are refused as well.
bool flag(const QVariantMap& json, const char* key) {
    const QVariant v = json.value(QLatin1String(key));
    if (json::isNull(v))
        return false;
    if (v.metaType() != QMetaType::fromType<bool>())
        throw Error(QStringLiteral("type '%1' is not a subtype of type 'bool?' of '%2'")
                        .arg(QString::fromLatin1(v.metaType().name()), QLatin1String(key)));
    return v.toBool();
}

} // namespace

LocalMemberEntity LocalMemberEntity::fromJson(const QVariantMap& json) {
    // The keys are case-sensitive and mix two styles, such as "vipState" and "IsShowOnline", so
    // they must be kept letter for letter for stored records to be read.
    LocalMemberEntity e;
    e.token = text(json, "token");
    e.name = text(json, "name");
    e.uid = text(json, "uid");
    e.vipState = text(json, "vipState");
    e.vipEndDay = text(json, "vipEndDay");
    e.headImage = text(json, "headImage");
    e.vipSkinStyle = text(json, "vipSkinStyle");
    e.vipSkinColor = text(json, "vipSkinColor");
    e.isUsedVIPCollect = flag(json, "isUsedVIPCollect");
    e.vipCollectID = text(json, "vipCollectID");
    e.IsShowOnline = text(json, "IsShowOnline");
    e.IsAutoReply = text(json, "IsAutoReply");
    e.IsOffAutoReply = text(json, "IsOffAutoReply");
    e.Phone = text(json, "Phone");
    e.IsNotFollowGoods = text(json, "IsNotFollowGoods");
    return e;
}

QVariantMap LocalMemberEntity::toJson() const {
    QVariantMap m;
    // Unset texts go through json::textOrNull, so their keys stay in the map rather than being
    // left out.
    m.insert(QStringLiteral("token"), json::textOrNull(token));
    m.insert(QStringLiteral("name"), json::textOrNull(name));
    m.insert(QStringLiteral("uid"), json::textOrNull(uid));
    m.insert(QStringLiteral("headImage"), json::textOrNull(headImage));
    m.insert(QStringLiteral("vipState"), json::textOrNull(vipState));
    m.insert(QStringLiteral("vipEndDay"), json::textOrNull(vipEndDay));
    m.insert(QStringLiteral("vipSkinStyle"), json::textOrNull(vipSkinStyle));
    m.insert(QStringLiteral("vipSkinColor"), json::textOrNull(vipSkinColor));
    // Written as a real bool, the one type besides null that flag accepts when the record is read
    // back.
    m.insert(QStringLiteral("isUsedVIPCollect"), isUsedVIPCollect);
    m.insert(QStringLiteral("vipCollectID"), json::textOrNull(vipCollectID));
    m.insert(QStringLiteral("IsShowOnline"), json::textOrNull(IsShowOnline));
    m.insert(QStringLiteral("IsAutoReply"), json::textOrNull(IsAutoReply));
    m.insert(QStringLiteral("IsOffAutoReply"), json::textOrNull(IsOffAutoReply));
    m.insert(QStringLiteral("IsNotFollowGoods"), json::textOrNull(IsNotFollowGoods));
    m.insert(QStringLiteral("Phone"), json::textOrNull(Phone));
    return m;
}

} // namespace kavri
