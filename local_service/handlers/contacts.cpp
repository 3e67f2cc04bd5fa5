// The demo account's address book: contact groups kept on the server, with the default group
// "0" ("最近联系人") always first, and the contact entries of each group.
//
// SAVEMSGGROUPS creates a group ("Name"), renames one ("Name", "gid") or moves the contact
// entry "cid" into the group "gid"; DELETEMSGGROUPS moves the deleted group's contacts back to
// "0"; SORTMSGGROUPS orders the other groups. Names must be 1 to 15 characters, as the
// service's own check asks.
#include "seeded.h"

#include <QStringList>

namespace local {
namespace {

using seeded::text;

// Both keys are filled together by contactGroupList, and only the groups key is tested there, so
// neither may be written without the other.
const QString kContactGroups = QStringLiteral("contacts_groups");
const QString kContactEntries = QStringLiteral("contacts_entries");

// The first call copies both seed lists into the state. The returned reference points into the
// stored variant, so edits made through it are kept without writing back; it must not be held
// across a replacement of that state entry.
QVariantList& contactGroupList(CommandContext& c) {
    QVariantMap& state = c.service.state();
    if (state.value(kContactGroups).metaType().id() != QMetaType::QVariantList) {
        const QVariantMap seed = c.service.seed(QStringLiteral("contacts"));
        state.insert(kContactGroups, seed.value(QStringLiteral("groups")).toList());
        state.insert(kContactEntries, seed.value(QStringLiteral("contacts")).toList());
    }
    return *static_cast<QVariantList*>(state[kContactGroups].data());
}

QVariantList& contactEntries(CommandContext& c) {
    // Called for its seeding: without it the entries key could be absent, and operator[] would
    // insert an invalid variant that holds no list to point to.
    contactGroupList(c);
    return *static_cast<QVariantList*>(c.service.state()[kContactEntries].data());
}

// Gives the first match, or -1 when no group has the id; callers must test for that before
// indexing.
qsizetype groupIndex(const QVariantList& groups, const QString& id) {
    for (qsizetype i = 0; i < groups.size(); ++i)
        if (text(groups[i].toMap(), QStringLiteral("id")) == id)
            return i;
    return -1;
}

// Newest contact first.
QVariantList membersOf(CommandContext& c, const QString& group) {
    QVariantList out;
    for (const QVariant& v : contactEntries(c))
        if (text(v.toMap(), QStringLiteral("GroupId")) == group)
            out.append(v);
    // Times are compared as text, which follows real time only while all entries share one
    // sortable format. Entries with equal times keep their stored order.
    std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("LastTime")) > text(b.toMap(), QStringLiteral("LastTime"));
    });
    return out;
}

// An empty optional means the name is accepted. Trimming serves only the blank test; the length
// counts UTF-16 units of the name as sent, so 15 pass and 16 are refused.
std::optional<CommandReply> badName(const QString& name) {
    if (name.trimmed().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请输入分组名称"));
    if (name.size() > 15)
        return CommandReply::fail(-1, QStringLiteral("分组名称最多15个字"));
    return std::nullopt;
}

const HandlerRegistration contactGroupsAnswer("MSGCONTACTGROUPS", [](CommandContext& c) {
    QVariantList out;
    for (const QVariant& v : contactGroupList(c)) {
        QVariantMap g = v.toMap();
        const QString id = text(g, QStringLiteral("id"));
        const QVariantList members = membersOf(c, id);
        // Counted from the entries on each request, on a copy of the group, so the stored group
        // never holds a count that could go stale.
        g.insert(QStringLiteral("Count"), QString::number(members.size()));
        // The default group's entries come only page by page.
        if (id != QLatin1String("0"))
            g.insert(QStringLiteral("contacts"), members);
        out.append(g);
    }
    return CommandReply::ok(out);
});

const HandlerRegistration contactPage("MSGPAGECONTACTS", [](CommandContext& c) {
    const QString group = c.params.contains(QStringLiteral("groupId"))
                              ? text(c.params, QStringLiteral("groupId"))
                              : QStringLiteral("0");
    // The parameters are copied so that a page size of 20 can be filled in when the caller sent
    // none.
    QVariantMap params = c.params;
    params.insert(QStringLiteral("page_count"), params.value(QStringLiteral("page_count"), 20));
    return CommandReply::ok(seeded::page(membersOf(c, group), params));
});

const HandlerRegistration saveContactGroup("SAVEMSGGROUPS", [](CommandContext& c) {
    QVariantList& groups = contactGroupList(c);
    const QString name = text(c.params, QStringLiteral("Name"));
    const QString gid = text(c.params, QStringLiteral("gid"));
    const QString cid = text(c.params, QStringLiteral("cid"));
    // An empty gid means create, and any cid is then ignored; with a gid, a cid means move, and
    // otherwise the group is renamed.
    if (gid.isEmpty()) {
        if (const auto refused = badName(name))
            return *refused;
        // The new id is one above the highest in use: groups 0, 2 and 5 give 6.
        qint64 top = 0;
        for (const QVariant& v : groups)
            top = std::max(top, text(v.toMap(), QStringLiteral("id")).toLongLong());
        const QString id = QString::number(top + 1);
        // The size is read before the append, so with "0" and two others the new group gets Sort
        // "3", continuing the numbering of SORTMSGGROUPS.
        groups.append(QVariantMap{{QStringLiteral("id"), id},
                                  {QStringLiteral("Name"), name},
                                  {QStringLiteral("Sort"), QString::number(groups.size())}});
        return CommandReply::ok(QVariantMap{{QStringLiteral("gid"), top + 1}});
    }
    const qsizetype at = groupIndex(groups, gid);
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("分组不存在"));
    if (!cid.isEmpty()) {
        for (QVariant& v : contactEntries(c)) {
            QVariantMap m = v.toMap();
            if (text(m, QStringLiteral("id")) != cid)
                continue;
            m.insert(QStringLiteral("GroupId"), gid);
            v = m;
            return CommandReply::ok(true);
        }
        return CommandReply::fail(-1, QStringLiteral("联系人不存在"));
    }
    // Tested only after the move branch, so contacts can still be moved into "0".
    if (gid == QLatin1String("0"))
        return CommandReply::fail(-1, QStringLiteral("默认分组不能重命名"));
    if (const auto refused = badName(name))
        return *refused;
    QVariantMap g = groups[at].toMap();
    g.insert(QStringLiteral("Name"), name);
    groups[at] = g;
    return CommandReply::ok(true);
});

const HandlerRegistration deleteContactGroup("DELETEMSGGROUPS", [](CommandContext& c) {
    QVariantList& groups = contactGroupList(c);
    const QString gid = text(c.params, QStringLiteral("gid"));
    const qsizetype at = groupIndex(groups, gid);
    if (gid == QLatin1String("0"))
        return CommandReply::fail(-1, QStringLiteral("默认分组不能删除"));
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("分组不存在"));
    groups.removeAt(at);
    // Entries left with the removed id would show in no group, and a later group given the same
    // number would pick them up.
    for (QVariant& v : contactEntries(c)) {
        QVariantMap m = v.toMap();
        if (text(m, QStringLiteral("GroupId")) == gid) {
            m.insert(QStringLiteral("GroupId"), QStringLiteral("0"));
            v = m;
        }
    }
    return CommandReply::ok(true);
});

const HandlerRegistration sortContactGroups("SORTMSGGROUPS", [](CommandContext& c) {
    QVariantList& groups = contactGroupList(c);
    const QStringList ids =
        text(c.params, QStringLiteral("gids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVariantList ordered;
    for (const QString& id : ids) {
        const qsizetype at = groupIndex(groups, id);
        // Together with the size check below, this makes the ids a full permutation of the other
        // groups: with 0, 1, 2 and 3 stored, "3,1" is too short and "3,1,3" repeats an id.
        if (at < 0 || id == QLatin1String("0") || groupIndex(ordered, id) >= 0)
            return CommandReply::fail(-1, QStringLiteral("分组不存在"));
        ordered.append(groups[at]);
    }
    if (ordered.size() != groups.size() - 1)
        return CommandReply::fail(-1, QStringLiteral("分组数量不符"));
    // Relies on group "0" being present, which DELETEMSGGROUPS refuses to remove.
    QVariantList result{groups[groupIndex(groups, QStringLiteral("0"))]};
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        QVariantMap g = ordered[i].toMap();
        g.insert(QStringLiteral("Sort"), QString::number(i + 1));
        result.append(g);
    }
    // Assigning through the reference stores the new order, and only after every check has passed.
    groups = result;
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
