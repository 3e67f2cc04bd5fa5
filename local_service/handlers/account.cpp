// Sign-in of the seeded demo account.
#include "../service.h"

namespace local {
namespace {

const HandlerRegistration login("LOGIN", [](CommandContext& c) {
    const QVariantMap account = c.service.seed(QStringLiteral("account"));
    const QVariantMap demo = account.value(QStringLiteral("demo_login")).toMap();
    if (c.params.value(QStringLiteral("phone")).toString() != demo.value(QStringLiteral("phone")).toString() ||
        c.params.value(QStringLiteral("password")).toString() != demo.value(QStringLiteral("password")).toString())
        return CommandReply::fail(-1, QStringLiteral("账号或密码错误"));
    return CommandReply::ok(account.value(QStringLiteral("login_answer")), QStringLiteral("登录成功"));
});

} // namespace
} // namespace local
