#pragma once
// Helpers that the trade, wallet, dress-up, OC and factory handlers share: seeded
// pages and steps that only need their ids. Plain seeded answers need no handler: the
// service answers every seed file's "answers" by itself.
#include "../service.h"

#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace local::seeded {

inline QString text(const QVariantMap& m, const QString& key) {
    const QVariant v = m.value(key);
    return v.isNull() ? QString() : v.toString();
}

// The service's state entry under `key`, as a map (empty when there is none).
inline QVariantMap stateMap(CommandContext& c, const QString& key) {
    return c.service.state().value(key).toMap();
}

// One page of the items, numbered as the client asked ("page", "page_count").
inline QVariant page(const QVariantList& items, const QVariantMap& params) {
    const qint64 number = std::max<qint64>(1, params.value(QStringLiteral("page"), 1).toLongLong());
    const qint64 size = std::max<qint64>(1, params.value(QStringLiteral("page_count"), 10).toLongLong());
    const qint64 total = items.size();
    QVariantMap data;
    data.insert(QStringLiteral("row_count"), total);
    data.insert(QStringLiteral("page"), number);
    data.insert(QStringLiteral("total_pages"), (total + size - 1) / size);
    data.insert(QStringLiteral("list"), items.mid((number - 1) * size, size));
    return data;
}

// Steps on a record (confirm, cancel, hide, ...): each command is done when the ids it
// names (comma-separated) are given, and answers true.
inline bool registerSteps(std::initializer_list<std::pair<const char*, const char*>> steps) {
    for (const auto& [command, needs] : steps) {
        const QStringList keys = QString::fromUtf8(needs).split(QLatin1Char(','), Qt::SkipEmptyParts);
        (void)HandlerRegistration(command, [keys](CommandContext& c) {
            for (const QString& key : keys)
                if (text(c.params, key).isEmpty())
                    return CommandReply::fail(-1, QStringLiteral("缺少参数 ") + key);
            return CommandReply::ok(true);
        });
    }
    return true;
}

// Registers one handler under many command names; the names must outlive start-up.
inline bool registerAll(std::initializer_list<const char*> commands, const CommandHandler& handler) {
    for (const char* command : commands)
        (void)HandlerRegistration(command, handler);
    return true;
}

} // namespace local::seeded
