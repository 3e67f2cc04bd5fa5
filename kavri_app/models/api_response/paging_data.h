#pragma once
// One page of a paged command's answer: {"row_count", "page", "total_pages", "list"}.
#include "kavri_app/models/api_response/api_response_entity.h"

namespace kavri {

template <class T> struct PagingData {
    QString rowCount = QStringLiteral("0");
    std::optional<qint64> page;
    std::optional<qint64> totalPages;
    // Nothing when the answer has no "list"; empty when it is no list or an item fails.
    std::optional<QList<T>> list;
    // The page had items but lost them all to one that could not be read: a failed page,
    // not an empty one.
    bool listLost = false;

    static PagingData fromJson(const JsonElement& object) {
        PagingData p;
        if (const JsonValue v = json_text::member(object, "row_count"); v && !json_text::isNull(*v))
            p.rowCount = json_text::textForm(*v);
        if (const JsonValue v = json_text::member(object, "page"))
            p.page = json_text::integer(*v);
        if (const JsonValue v = json_text::member(object, "total_pages"))
            p.totalPages = json_text::integer(*v);
        if (const JsonValue v = json_text::member(object, "list"); v && !json_text::isNull(*v)) {
            ListFailure failure;
            p.list = JsonConvert::convertListNotNull<T>(*v, &failure).value_or(QList<T>());
            p.listLost = failure.failed;
        }
        return p;
    }

    QVariantMap toJson() const {
        QVariantMap m;
        m.insert(QStringLiteral("row_count"), rowCount);
        m.insert(QStringLiteral("page"), page ? QVariant::fromValue<qint64>(*page) : json::null());
        m.insert(QStringLiteral("total_pages"),
                 totalPages ? QVariant::fromValue<qint64>(*totalPages) : json::null());
        m.insert(QStringLiteral("list"), list ? toJsonValue(*list) : json::null());
        return m;
    }
};

template <class T> struct DataConverter<PagingData<T>> {
    static std::optional<PagingData<T>> convert(const JsonElement& data, qint64) {
        if (!data.isObject())
            data_detail::mismatch(QStringLiteral("PagingData<") + JsonTraits<T>::name() + QStringLiteral(">"),
                                  QStringLiteral("found ") + data_detail::kindName(data));
        return PagingData<T>::fromJson(data);
    }
};

// An empty success is the first page of an empty list, and the last one.
template <class T> struct EmptyAnswer<PagingData<T>> {
    static std::optional<PagingData<T>> value() {
        PagingData<T> page;
        page.list = QList<T>();
        return page;
    }
};

} // namespace kavri
