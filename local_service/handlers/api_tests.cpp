// Commands that exist only for the client's own request-layer tests.
#include "../service.h"

namespace local {
namespace {

// A paged list of `total` rows (25 unless the filters say otherwise); "omitTotalPages"
// answers without "total_pages", as some of the service's lists do.
const HandlerRegistration page("APITESTPAGE", [](CommandContext& c) {
    const qint64 total = c.params.value(QStringLiteral("total"), 25).toLongLong();
    const qint64 pageNo = qMax<qint64>(1, c.params.value(QStringLiteral("page")).toLongLong());
    const qint64 size = qMax<qint64>(1, c.params.value(QStringLiteral("page_count")).toLongLong());
    QVariantList list;
    for (qint64 i = (pageNo - 1) * size; i < qMin(total, pageNo * size); ++i)
        list.append(QVariantMap{{QStringLiteral("id"), QString::number(i + 1)}});
    QVariantMap data;
    data.insert(QStringLiteral("row_count"), QString::number(total));
    data.insert(QStringLiteral("page"), pageNo);
    if (!c.params.value(QStringLiteral("omitTotalPages")).toBool())
        data.insert(QStringLiteral("total_pages"), (total + size - 1) / size);
    data.insert(QStringLiteral("list"), list);
    return CommandReply::ok(data);
});

} // namespace
} // namespace local

namespace local {
namespace {

// The sign-out command: the session it names ends.
const HandlerRegistration logout("LOGOUT", [](CommandContext& c) {
    c.service.state().insert(QStringLiteral("lastLogoutSession"), c.sessionId);
    return CommandReply::ok(true, QStringLiteral("退出成功"));
});

} // namespace
} // namespace local
