#pragma once
// What a paged list hands to a paged server query: the command, the page number, the page
// size and the filters sent beside them.
#include "kavri_app/generated/json/base/json_convert.h"

#include <QString>
#include <QVariantMap>

namespace kavri {

struct PagingParams {
    QString command = QStringLiteral("Command");
    qint64 page = 1;
    QVariantMap model; // filters; an entry may override "page", "page_count" or "platform"
    qint64 pageCount = 10;

    static PagingParams create(const QString& command, qint64 page, const QVariantMap& model = {},
                               qint64 pageSize = 10);

    // Starts from the defaults and takes each of "command", "current", "model" and "size"
    // that converts.
    static PagingParams fromJson(const JsonElement& object);
    // "current", "model" and "size"; the command is not part of it.
    QVariantMap toJson() const;

    // The same page without the filters, for lists the server serves whole.
    PagingParams withoutFilters() const;
};

template <> struct JsonTraits<PagingParams> {
    static QString name() { return QStringLiteral("PagingParams"); }
    static PagingParams fromJson(const JsonElement& e) { return PagingParams::fromJson(e); }
};

} // namespace kavri
