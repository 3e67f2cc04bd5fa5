#include "kavri_app/models/paging_request.h"

#include "kavri_app/models/api_response/api_response_entity.h"

namespace kavri {

PagingParams PagingParams::create(const QString& command, qint64 page, const QVariantMap& model,
                                  qint64 pageSize) {
    PagingParams p;
    p.command = command;
    p.page = page;
    p.model = model;
    p.pageCount = pageSize;
    return p;
}

PagingParams PagingParams::fromJson(const JsonElement& object) {
    PagingParams p;
    if (const JsonValue v = json_text::member(object, "command"); v && !v->isNull())
        p.command = json_text::textForm(*v);
    if (const JsonValue v = json_text::member(object, "current"))
        if (const auto n = json_text::integer(*v))
            p.page = *n;
    if (const JsonValue v = json_text::member(object, "model"); v && !v->isNull()) {
        if (v->isObject())
            p.model = json::fromElement(*v).toMap();
        else
            JsonConvert::printAsTFailure(QStringLiteral("Map<String, dynamic>"),
                                         QStringLiteral("not a map: ") + json_text::textForm(*v));
    }
    if (const JsonValue v = json_text::member(object, "size"))
        if (const auto n = json_text::integer(*v))
            p.pageCount = *n;
    return p;
}

QVariantMap PagingParams::toJson() const {
    QVariantMap m;
    m.insert(QStringLiteral("current"), QVariant::fromValue<qint64>(page));
    m.insert(QStringLiteral("model"), model);
    m.insert(QStringLiteral("size"), QVariant::fromValue<qint64>(pageCount));
    return m;
}

PagingParams PagingParams::withoutFilters() const {
    PagingParams unfiltered = *this;
    unfiltered.model.clear();
    return unfiltered;
}

} // namespace kavri
