#pragma once
// Helpers that the trade, wallet, dress-up, OC and factory handlers share: seeded
// pages and steps that only need their ids. Plain seeded answers need no handler: the
// service answers every seed file's "answers" by itself.
#include "../service.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <iterator>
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
    // Both are in key order, so each missing key goes in beside where the walk stands: a record
    // handed over whole (moved, as the seeds' are) is completed without a copy or a search per key.
    auto at = record.begin();
    for (auto it = shape.cbegin(); it != shape.cend(); ++it) {
        while (at != record.end() && at.key() < it.key())
            ++at;
        if (at == record.end() || it.key() < at.key())
            at = std::next(record.insert(at, it.key(), it.value()));
        else
            ++at;
    }
    return record;
}

// The value held in `v` as a `T` to change in place: what `v` shares with other values is copied
// once, what it holds alone is changed where it is (converting it out and back copies it whole).
template <class T> T& held(QVariant& v) {
    return *static_cast<T*>(v.data());
}

namespace detail {
inline void shapeListAt(QVariantMap& map, const QStringList& path, qsizetype depth,
                        const std::function<QVariantMap(QVariantMap)>& shape) {
    const auto found = map.find(path.at(depth));
    if (found == map.end())
        return;
    QVariant& at = found.value();
    if (depth + 1 < path.size()) {
        if (at.typeId() == QMetaType::QVariantMap) {
            shapeListAt(held<QVariantMap>(at), path, depth + 1, shape);
        } else {
            QVariantMap inner = at.toMap();
            shapeListAt(inner, path, depth + 1, shape);
            at = inner;
        }
        return;
    }
    if (at.typeId() != QMetaType::QVariantList) {
        QVariantList items = at.toList();
        for (QVariant& v : items)
            v = shape(v.toMap());
        at = items;
        return;
    }
    for (QVariant& v : held<QVariantList>(at))
        v = shape(v.typeId() == QMetaType::QVariantMap ? std::move(held<QVariantMap>(v)) : v.toMap());
}
} // namespace detail

// Passes each record of the seeded list at `path` (a seed file's name, then the keys down to the
// list) through `shape`; a path the seeds do not hold is left as it is. The seeds are changed where
// they lie and each record is handed over whole, so a shape that completes it copies nothing.
inline void shapeSeededList(QVariantMap& seeds, const QStringList& path,
                            const std::function<QVariantMap(QVariantMap)>& shape) {
    if (!path.isEmpty())
        detail::shapeListAt(seeds, path, 0, shape);
}

// Registers one handler under many command names; the names must outlive start-up.
inline bool registerAll(std::initializer_list<const char*> commands, const CommandHandler& handler) {
    for (const char* command : commands)
        (void)HandlerRegistration(command, handler);
    return true;
}

} // namespace local::seeded
