// Postponements of an order's latest shipping time: either party of a paid order that waits
// for shipment applies (days, reason, photos), the other party agrees (the latest shipping time
// moves by the days) or rejects, the applicant withdraws. They move the store of orders_state.h.
#include "orders_state.h"

namespace local {
namespace {

using orders::field;
using orders::setField;
using seeded::text;

// The order holding the postponement "pid", by its book number.
QString postponedOrderOf(LocalService& service, const QString& pid) {
    // An order without a postponement has no id to compare, so an empty "pid" would match the
    // first such order; it is turned away before the search.
    if (pid.isEmpty())
        return {};
    for (const QVariant& v : orders::all(service))
        if (field(v.toMap(), "postponed", "id") == pid)
            return field(v.toMap(), "order", "BookNumber");
    return {};
}

// Files the application for whichever party the viewer is. The side is found first because the
// step needs it, and an order the viewer has no part in is answered as missing.
const HandlerRegistration postponedApply("POSTPONEDORDER", [](CommandContext& c) {
    const QString oid = text(c.params, QStringLiteral("oid"));
    const std::optional<QVariantMap> found = orders::find(c.service, oid);
    const QString uid = orders::viewerUid(c);
    const std::optional<orders::Side> side = found ? orders::sideOf(*found, uid) : std::nullopt;
    if (!side)
        return CommandReply::fail(-1, QStringLiteral("订单不存在"));
    // Tells a number from other text. It is examined inside the step, after the order's state, so
    // an order that is not waiting for shipment is reported as such first.
    bool ok = false;
    const int days = text(c.params, QStringLiteral("delayDay")).toInt(&ok);
    QVariantList images;
    for (const QVariant& v : c.params.value(QStringLiteral("image")).toList())
        images << v.toString();
    const QString reason = text(c.params, QStringLiteral("reason"));
    return orders::step(c, *side, oid, [&](QVariantMap& r) -> std::optional<QString> {
        if (!orders::isPhase(r, "traning", "SUCCESS", "wait-ship") ||
            field(r, "order", "AfState") == QLatin1String("treating"))
            return QStringLiteral("订单不在待发货状态");
        // One application may be open at a time. One that was answered or withdrawn does not
        // block, and the new one replaces it on the order.
        if (field(r, "postponed", "State") == QLatin1String("apply"))
            return QStringLiteral("已有待处理的延长申请");
        if (!ok || days < 1 || days > 90)
            return QStringLiteral("请选择延长天数");
        const qint64 pre = field(r, "order", "ShipPreTime").toLongLong();
        // The party that has to answer: the seller when the buyer applies, the buyer when the
        // seller does.
        const QString other = *side == orders::Side::Buyer ? text(r, QStringLiteral("sellerUid"))
                                                           : field(r, "order", "buyerUid");
        QVariantMap p;
        // The time in milliseconds sets this id apart from that of an earlier application on the
        // same order, so an answer carrying the old id no longer finds the order.
        p.insert(QStringLiteral("id"), QStringLiteral("PP%1%2")
                                           .arg(field(r, "order", "BookNumber"))
                                           .arg(QDateTime::currentMSecsSinceEpoch()));
        p.insert(QStringLiteral("MemberId"), uid);
        p.insert(QStringLiteral("toMemberId"), other);
        p.insert(QStringLiteral("State"), QStringLiteral("apply"));
        p.insert(QStringLiteral("DelayDay"), QString::number(days));
        // The new limit counts from the present one and not from today: 3 days add 259200 seconds
        // to ShipPreTime. It is fixed now, and an agreement later copies this very value.
        p.insert(QStringLiteral("DelayTime"), QString::number(pre + qint64(days) * 86400));
        p.insert(QStringLiteral("DelayTimeTitle"), QDateTime::fromSecsSinceEpoch(pre + qint64(days) * 86400)
                                                       .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        p.insert(QStringLiteral("Reason"), reason);
        p.insert(QStringLiteral("Images"), images);
        r.insert(QStringLiteral("postponed"), p);
        return std::nullopt;
    });
});

// An answer of the other party (`agree`, `reject`) or the applicant's withdrawal.
CommandReply postponedAnswer(CommandContext& c, const char* to, bool byApplicant) {
    // Shared by the three answers below: `to` becomes the new State, and `byApplicant` says which
    // party may give it. The request names the postponement and not the order, so the order is
    // searched for first.
    const QString pid = text(c.params, QStringLiteral("pid"));
    const QString oid = postponedOrderOf(c.service, pid);
    const std::optional<QVariantMap> found = orders::find(c.service, oid);
    const QString uid = orders::viewerUid(c);
    const std::optional<orders::Side> side = found ? orders::sideOf(*found, uid) : std::nullopt;
    if (!side)
        return CommandReply::fail(-1, QStringLiteral("延长申请不存在"));
    return orders::step(c, *side, oid, [&](QVariantMap& r) -> std::optional<QString> {
        // An application is settled once: after any of the three answers its State is no longer
        // "apply", so a late second answer cannot move the shipping time again.
        if (field(r, "postponed", "State") != QLatin1String("apply"))
            return QStringLiteral("该申请已处理");
        // If the seller applied, the buyer may agree or reject and the seller may withdraw; the
        // other combinations are refused, so nobody approves their own application.
        const bool applicant = field(r, "postponed", "MemberId") == uid;
        if (applicant != byApplicant)
            return byApplicant ? QStringLiteral("只有申请人可以撤回") : QStringLiteral("不能处理自己的申请");
        setField(r, "postponed", "State", QString::fromUtf8(to));
        // An agreement alone moves the shipping time, with its title in step; a rejection or
        // withdrawal leaves both as they were.
        if (QString::fromUtf8(to) == QLatin1String("agree")) {
            const QString moved = field(r, "postponed", "DelayTime");
            setField(r, "order", "ShipPreTime", moved);
            setField(r, "order", "ShipPreTimeTitle",
                     QDateTime::fromSecsSinceEpoch(moved.toLongLong())
                         .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        }
        return std::nullopt;
    });
}

const HandlerRegistration postponedAgree("AGREEPOSTPONED", [](CommandContext& c) {
    return postponedAnswer(c, "agree", false);
});
const HandlerRegistration postponedReject("REJECTPOSTPONED", [](CommandContext& c) {
    return postponedAnswer(c, "reject", false);
});
// The one answer reserved for the applicant. It leaves the State at "cancel", after which either
// party may apply anew.
const HandlerRegistration postponedCancel("CANCELPOSTPONED", [](CommandContext& c) {
    return postponedAnswer(c, "cancel", true);
});

} // namespace
} // namespace local
