#pragma once
// One event of the app event bus. It has no stored or wire form: the emitter fills what it
// needs and every listener gets the same record, telling events apart by their kind.
#include "kavri_app/utils/event_bus/event_kind.h"

#include <QString>
#include <QVariantMap>
#include <initializer_list>
#include <optional>

namespace kavri {

// Which post list a post event came from, so that only the list that sent a like skips
// reloading its own card.
enum class CurrentEventbus { painterDetail, search, topicDetailDynamicHot, topicDetailDynamicNew };

struct EventbusEntity {
    explicit EventbusEntity(EventKind k) : kind(k) {}

    EventKind kind;
    std::optional<QString> value; // a small value, most often "1"
    std::optional<QString> eventId;
    std::optional<CurrentEventbus> currentEvent;
    std::optional<QString> extra1;
    std::optional<QString> extra2;
    std::optional<QVariantMap> comboData;

    // The kind with the two words most emitters add.
    static EventbusEntity of(EventKind kind, const QString& value = {}, const QString& id = {});

    // The id text ("" when the emitter set none).
    QString id() const { return eventId.value_or(QString()); }
    bool is(EventKind k) const { return kind == k; }
    bool isAnyOf(std::initializer_list<EventKind> kinds) const;
};

} // namespace kavri
