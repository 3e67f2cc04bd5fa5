// The invitation campaign: the seeded panel ("invitation.panel" in the state picks "default",
// with like tasks, or "noLikes"), the members invited ("invitation.invited": "default" or
// "many"), binding an inviter by a known code once, and claiming a task's reward once, while
// it is claimable. Binds and claims stay in the state until a reset.
#include "seeded.h"

namespace local {
namespace {

using seeded::text;

// The two selectors are only read here; a missing one falls back to "default".
const QString kInvitationPanel = QStringLiteral("invitation.panel");
const QString kInvitationInvited = QStringLiteral("invitation.invited");
// A map with "uid", "name" and "code"; its mere presence in the state is what blocks a second
// bind.
const QString kInvitationBound = QStringLiteral("invitation.bound");
// The ids of claimed tasks, one list for both kinds of task.
const QString kInvitationClaimed = QStringLiteral("invitation.claimed");

QVariantMap invitationSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("invitation"));
}

// Rebuilds the panel from the seed on each call and lays the bind and the claims over that copy,
// so the panel itself is never stored.
QVariantMap currentPanel(CommandContext& c) {
    const QString which = c.service.state().value(kInvitationPanel, QStringLiteral("default")).toString();
    QVariantMap panel = invitationSeed(c).value(QStringLiteral("panels")).toMap().value(which).toMap();
    const QVariantMap bound = c.service.state().value(kInvitationBound).toMap();
    if (!bound.isEmpty()) {
        panel.insert(QStringLiteral("BindInviteUid"), bound.value(QStringLiteral("uid")));
        panel.insert(QStringLiteral("BindInviteName"), bound.value(QStringLiteral("name")));
        panel.insert(QStringLiteral("BindInviteCode"), bound.value(QStringLiteral("code")));
    }
    const QStringList claimed = c.service.state().value(kInvitationClaimed).toStringList();
    // Ids are looked up in both lists, so a claimed id marks a task wherever it stands.
    for (const char* list : {"BacklikeTasks", "InviteTasks"}) {
        QVariantList tasks = panel.value(QString::fromUtf8(list)).toList();
        for (QVariant& v : tasks) {
            QVariantMap t = v.toMap();
            if (claimed.contains(text(t, QStringLiteral("id")))) {
                // claimReward reads these two flags back through currentPanel, which is how a
                // second claim gets refused.
                t.insert(QStringLiteral("IsReceived"), QStringLiteral("1"));
                t.insert(QStringLiteral("CanReceive"), QStringLiteral("0"));
                v = t;
            }
        }
        // The loop changed a copy, so the list must be put back. A panel without one of the lists
        // gets an empty one.
        panel.insert(QString::fromUtf8(list), tasks);
    }
    return panel;
}

const HandlerRegistration invitationPanel("PANELAAARRR", [](CommandContext& c) {
    return CommandReply::ok(currentPanel(c));
});

const HandlerRegistration invitedMembers("INVITEAAARRRLIST", [](CommandContext& c) {
    const QString which = c.service.state().value(kInvitationInvited, QStringLiteral("default")).toString();
    return CommandReply::ok(invitationSeed(c).value(QStringLiteral("invited")).toMap().value(which));
});

// An inviter is bound once, by a code the campaign knows, and cannot be changed.
const HandlerRegistration bindInviter("BINDAAARRR", [](CommandContext& c) {
    // Typed codes match whatever their case or outer spaces: " ab12 " is looked up as "AB12", so
    // the seeded codes must be keyed in upper case.
    const QString code = text(c.params, QStringLiteral("inviteCode")).trimmed().toUpper();
    if (code.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请输入邀请码"));
    if (c.service.state().contains(kInvitationBound))
        return CommandReply::fail(-1, QStringLiteral("已绑定邀请人，无法更改"));
    const QVariantMap codes = invitationSeed(c).value(QStringLiteral("codes")).toMap();
    if (!codes.contains(code))
        return CommandReply::fail(-1, QStringLiteral("邀请码不存在"));
    // Reached only when the panel's own code is also among the known codes; otherwise the check
    // above has already answered.
    if (code == text(currentPanel(c), QStringLiteral("InviteCode")))
        return CommandReply::fail(-1, QStringLiteral("不能绑定自己的邀请码"));
    // The seeded entry brings the inviter's fields; the code is added because currentPanel shows
    // all three.
    QVariantMap bound = codes.value(code).toMap();
    bound.insert(QStringLiteral("code"), code);
    c.service.state().insert(kInvitationBound, bound);
    return CommandReply::ok(true);
});

const HandlerRegistration claimReward("RECEIVEAAARRR", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("tsid"));
    const QVariantMap panel = currentPanel(c);
    for (const char* list : {"BacklikeTasks", "InviteTasks"})
        for (const QVariant& v : panel.value(QString::fromUtf8(list)).toList()) {
            const QVariantMap t = v.toMap();
            if (text(t, QStringLiteral("id")) != id)
                continue;
            // Asked before CanReceive, because currentPanel sets that to "0" on a claimed task,
            // which would then be answered as unfinished.
            if (text(t, QStringLiteral("IsReceived")) == QLatin1String("1"))
                return CommandReply::fail(-1, QStringLiteral("奖励已领取"));
            if (text(t, QStringLiteral("CanReceive")) != QLatin1String("1"))
                return CommandReply::fail(-1, QStringLiteral("任务未完成"));
            // The id cannot be in the list yet: a claimed task was refused above.
            QStringList claimed = c.service.state().value(kInvitationClaimed).toStringList();
            claimed.append(id);
            c.service.state().insert(kInvitationClaimed, claimed);
            return CommandReply::ok(true);
        }
    return CommandReply::fail(-1, QStringLiteral("任务不存在"));
});

} // namespace
} // namespace local
