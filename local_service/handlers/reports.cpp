// Reports: each one the service takes is kept in the state under "reports" (a test reads them
// back through /_test/state), in the order they came. A report needs the reported item, a
// reason and at least one picture, as the real service asks.
#include "seeded.h"

namespace local {
namespace {

using seeded::text;

const HandlerRegistration report("REPORT", [](CommandContext& c) {
    if (text(c.params, QStringLiteral("EId")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("举报对象不存在"));
    if (text(c.params, QStringLiteral("Text")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择举报理由"));
    if (c.params.value(QStringLiteral("Images")).toList().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("必须上传举报图片"));
    QVariantList reports = c.service.state().value(QStringLiteral("reports")).toList();
    QVariantMap kept;
    for (const char* key : {"EId", "GroupId", "ReMemberId", "Text", "Type", "Images"})
        kept.insert(QString::fromUtf8(key), c.params.value(QString::fromUtf8(key)));
    reports.append(kept);
    c.service.state().insert(QStringLiteral("reports"), reports);
    return CommandReply::ok(true, QStringLiteral("举报成功"));
});

} // namespace
} // namespace local
