#pragma once
// One event of the app event bus. It has no stored or wire form: the emitter fills what it
// needs and every listener gets the same record, comparing `type` and then `action`.
#include <QString>
#include <QVariantMap>
#include <optional>

namespace kavri {

// Which post list a post event came from, so that only the list that sent a like skips
// reloading its own card.
enum class CurrentEventbus { painterDetail, search, topicDetailDynamicHot, topicDetailDynamicNew };

struct EventbusEntity {
    std::optional<QString> type;   // what the event is about: "dynamic", "order", "chat", ...
    std::optional<QString> action; // what happened: "doLike", "doRefresh", "undo", ...
    std::optional<QString> value;  // a small value, most often "1"
    std::optional<QString> eventId;
    std::optional<CurrentEventbus> currentEvent;
    std::optional<QString> extra1;
    std::optional<QString> extra2;
    std::optional<QVariantMap> comboData;

    // The four words most emitters use.
    static EventbusEntity of(const QString& type, const QString& action = {}, const QString& value = {},
                             const QString& id = {});

    // The id text ("" when the emitter set none).
    QString id() const { return eventId.value_or(QString()); }
    // True when the event is of this type (and this action, when one is given).
    bool is(QStringView type, QStringView action = {}) const;
};

} // namespace kavri
