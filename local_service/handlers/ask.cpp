// The question box: the asks put to the demo account's characters and its own asks that were
// answered, paged from the seed; an ignored ask leaves the received list for good (until a
// reset).
#include "seeded.h"

namespace local {
namespace {

using seeded::text;

const QString kReceivedAsks = QStringLiteral("askReceived");

QVariantList receivedAsks(CommandContext& c) {
    if (!c.service.state().contains(kReceivedAsks))
        c.service.state().insert(kReceivedAsks,
                                 c.service.seed(QStringLiteral("ask")).value(QStringLiteral("received")));
    return c.service.state().value(kReceivedAsks).toList();
}

const HandlerRegistration receivedPage("PAGERECEIPTASKS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(receivedAsks(c), c.params));
});

const HandlerRegistration repliedPage("PAGEREPLIEDASKS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(
        c.service.seed(QStringLiteral("ask")).value(QStringLiteral("replied")).toList(), c.params));
});

const HandlerRegistration ignoreAsk("OCASKSDELETE", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("askId"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 askId"));
    QVariantList asks = receivedAsks(c);
    asks.removeIf(
        [&id](const QVariant& a) { return a.toMap().value(QStringLiteral("id")).toString() == id; });
    c.service.state().insert(kReceivedAsks, asks);
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
