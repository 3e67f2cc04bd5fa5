// Comments: the service answers a posted comment with the message "已发布" and refuses an
// empty one, as the real service does.
#include "../service.h"

namespace local {
namespace {

const HandlerRegistration comment("ADDCONTACTS", [](CommandContext& c) {
    if (c.params.value(QStringLiteral("content")).toString().trimmed().isEmpty() &&
        c.params.value(QStringLiteral("image")).toString().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("评论内容不能为空"));
    return CommandReply::ok(QVariantMap{{QStringLiteral("rid"), QStringLiteral("8001")}},
                            QStringLiteral("已发布"));
});

} // namespace
} // namespace local
