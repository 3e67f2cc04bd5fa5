#pragma once
// The signed-in member as this client keeps it across runs (stored under "user_profile").
//
// The stored form is strict: a text key holding anything but a text (or null), or the flag
// holding anything but a boolean, fails the whole read, so a damaged profile is noticed
// and removed instead of being half-used.
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavri {

struct LocalMemberEntity {
    std::optional<QString> token; // the session id every command carries
    std::optional<QString> name;  // display name; empty means the profile must be completed
    std::optional<QString> uid;
    std::optional<QString> vipState;
    std::optional<QString> vipEndDay;
    std::optional<QString> headImage;
    std::optional<QString> vipSkinStyle;
    std::optional<QString> vipSkinColor;
    bool isUsedVIPCollect = false;
    std::optional<QString> vipCollectID;
    std::optional<QString> IsShowOnline;
    std::optional<QString> IsAutoReply;
    std::optional<QString> IsOffAutoReply;
    std::optional<QString> Phone;
    std::optional<QString> IsNotFollowGoods;

    // Throws kavri::Error naming the key when a value has the wrong kind.
    static LocalMemberEntity fromJson(const QVariantMap& json);
    // All fifteen keys, nulls included.
    QVariantMap toJson() const;

    bool operator==(const LocalMemberEntity&) const = default;
};

} // namespace kavri
