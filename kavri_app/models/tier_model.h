#pragma once
// A reward tier as the campaign editor holds and sends it: made by the tier editor, or
// from a tier of the campaign being edited.
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace kavri {

struct CrowdTier;

struct TierModel {
    std::optional<QString> id; // none for a tier not saved yet
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<QString> price;      // decimal text
    std::optional<QString> shipTime;   // "yyyy-MM-dd"
    std::optional<QString> shipType;   // "0" courier delivery, "1" online delivery
    std::optional<QString> stockNum;   // none: no limit
    std::optional<QStringList> images; // stored image paths

    // The tier as the save commands send it.
    QVariantMap toJson() const;
};

} // namespace kavri
