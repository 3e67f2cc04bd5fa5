// Marketplace, wallet, membership, dress-up, factory and reward answers from the seed.
//
// "answers" maps a command to its Data; "variants" picks the Data by one parameter (an
// order number, a campaign id), so that the pages can be walked through every state; an
// order-creating command without a handler of its own makes a new order of the seeded amount.
// A page that needs real behaviour for one of these commands replaces its entry here rather
// than registering it a second time.
#include "payments.h"

namespace local {
namespace {

// A seeded page is the first page; later pages of it are empty, so lists end.
QVariant pageOf(const QVariant& data, const QVariantMap& params) {
    QVariantMap page = data.toMap();
    if (!page.contains(QStringLiteral("list")))
        return data;
    const qint64 wanted = params.value(QStringLiteral("page"), 1).toLongLong();
    if (wanted > 1) {
        page.insert(QStringLiteral("page"), wanted);
        page.insert(QStringLiteral("list"), QVariantList());
    }
    return page;
}

CommandReply answer(CommandContext& c) {
    const QVariantMap seed = c.service.seed(QStringLiteral("commerce"));
    const QVariantMap answers = seed.value(QStringLiteral("answers")).toMap();
    if (answers.contains(c.command))
        return CommandReply::ok(pageOf(answers.value(c.command), c.params));
    const QVariantMap variants = seed.value(QStringLiteral("variants")).toMap();
    if (variants.contains(c.command)) {
        const QVariantMap v = variants.value(c.command).toMap();
        const QVariantMap byKey = v.value(QStringLiteral("answers")).toMap();
        QString key = c.params.value(v.value(QStringLiteral("param")).toString()).toString();
        if (key.isEmpty())
            key = v.value(QStringLiteral("default")).toString();
        if (!byKey.contains(key))
            return CommandReply::empty();
        return CommandReply::ok(byKey.value(key));
    }
    if (seed.value(QStringLiteral("orderCreateCommands")).toList().contains(c.command)) {
        // A new order each time, at the seeded amount, so each can be paid once.
        const QVariantMap sample = seed.value(QStringLiteral("orderCreate")).toMap();
        const qint64 total = payments::fenOf(sample.value(QStringLiteral("TotalPay")).toString()).value_or(0);
        return CommandReply::ok(payments::create(c, c.command, total, c.params));
    }
    return CommandReply::fail(-1, QStringLiteral("未知命令: ") + c.command);
}

struct Registrations {
    Registrations() {
        static const char* const commands[] = {
            "SPONSORSHIPUNLOCK",
            "WATERMARK",
        };
        for (const char* command : commands)
            (void)HandlerRegistration(command, answer); // registering is all the object does
    }
};

const Registrations registrations;

} // namespace
} // namespace local
