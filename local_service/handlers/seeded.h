#pragma once
// Helpers that the trade, wallet, dress-up, OC and factory handlers share: seeded
// pages and steps that only need their ids. Plain seeded answers need no handler: the
// service answers every seed file's "answers" by itself.
#include "../service.h"

#include <QStringList>
#include <algorithm>
#include <functional>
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

// The record with every key of `shape` it lacks, as the shape gives it; what it says stays. A kind's
// builder makes its new records in its shape, and its seeded records are completed with it as the
// seeds are read (SeedShaping), so both come out of one place.
inline QVariantMap completed(QVariantMap record, const QVariantMap& shape) {
    for (auto it = shape.cbegin(); it != shape.cend(); ++it)
        if (!record.contains(it.key()))
            record.insert(it.key(), it.value());
    return record;
}

// Passes each record of the seeded list at `path` (a seed file's name, then the keys down to the
// list) through `shape`; a path the seeds do not hold is left as it is.
inline void shapeSeededList(QVariantMap& seeds, const QStringList& path,
                            const std::function<QVariantMap(const QVariantMap&)>& shape) {
    if (path.isEmpty() || !seeds.contains(path.first()))
        return;
    QVariant& at = seeds[path.first()];
    if (path.size() == 1) {
        QVariantList items = at.toList();
        for (QVariant& v : items)
            v = shape(v.toMap());
        at = items;
        return;
    }
    QVariantMap inner = at.toMap();
    shapeSeededList(inner, path.mid(1), shape);
    at = inner;
}

// Registers one handler under many command names; the names must outlive start-up.
inline bool registerAll(std::initializer_list<const char*> commands, const CommandHandler& handler) {
    for (const char* command : commands)
        (void)HandlerRegistration(command, handler);
    return true;
}

} // namespace local::seeded
