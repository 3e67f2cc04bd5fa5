// Favourite folders by category and the inviter binding, kept in the service state so a folder
// made on the folder page shows in the folder chooser, and an inviter is bound once.
#include "publishing.h"
#include "seeded.h"

namespace local {
namespace {

using seeded::text;

const QString kGroups = QStringLiteral("favoriteGroups");

QVariantMap groups(CommandContext& c) {
    if (c.service.state().contains(kGroups))
        return c.service.state().value(kGroups).toMap();
    return c.service.seed(QStringLiteral("favorites")).value(QStringLiteral("groups")).toMap();
}

QString categoryOf(const QVariantMap& params) {
    const QString cate = text(params, QStringLiteral("cate"));
    return cate.isEmpty() ? text(params, QStringLiteral("type")) : cate;
}

const HandlerRegistration byTotal("FAVORITEGROUPSBYTOTAL", [](CommandContext& c) {
    const QString cate = categoryOf(c.params);
    if (cate.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 cate"));
    return CommandReply::ok(groups(c).value(cate).toList());
});

// The member's folders of one category, as the folder pickers of the publishing pages list them.
const HandlerRegistration ofCategory("FAVORITEGROUPS", [](CommandContext& c) {
    const QString cate = categoryOf(c.params);
    if (cate.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 cate"));
    return CommandReply::ok(groups(c).value(cate).toList());
});

// A new folder (no "gid") or a renamed one, under the category given as "cate" or "type".
const HandlerRegistration save("SAVEGROUPS", [](CommandContext& c) {
    const QString cate = categoryOf(c.params);
    QString name = text(c.params, QStringLiteral("name"));
    if (name.isEmpty())
        name = text(c.params, QStringLiteral("Name"));
    // Without a category it is another kind of group: a comic series is kept with the member's series.
    if (cate.isEmpty() && text(c.params, QStringLiteral("GroupId")) == QLatin1String("manga"))
        return publishing::saveAnthology(c);
    if (cate.isEmpty())
        return CommandReply::ok(QVariantMap());
    if (name.trimmed().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请输入收藏夹名称"));
    QVariantMap all = groups(c);
    QVariantList list = all.value(cate).toList();
    const QString gid = text(c.params, QStringLiteral("gid"));
    bool found = false;
    for (QVariant& v : list) {
        QVariantMap g = v.toMap();
        if (!gid.isEmpty() && text(g, QStringLiteral("GId")) == gid) {
            g.insert(QStringLiteral("Name"), name);
            g.insert(QStringLiteral("Brief"), text(c.params, QStringLiteral("brief")));
            v = g;
            found = true;
        }
    }
    if (!found) {
        const int next = c.service.state().value(QStringLiteral("favoriteGroupNext"), 800).toInt();
        c.service.state().insert(QStringLiteral("favoriteGroupNext"), next + 1);
        list.append(QVariantMap{{QStringLiteral("GId"), QString::number(next)},
                                {QStringLiteral("Name"), name},
                                {QStringLiteral("Total"), QStringLiteral("0")},
                                {QStringLiteral("Brief"), text(c.params, QStringLiteral("brief"))},
                                {QStringLiteral("Image"), QString()},
                                {QStringLiteral("ImageUri"), QString()},
                                {QStringLiteral("IsFold"), QStringLiteral("0")},
                                {QStringLiteral("IsHide"), QStringLiteral("0")}});
    }
    all.insert(cate, list);
    c.service.state().insert(kGroups, all);
    return CommandReply::ok(true);
});

// Moves the item last favourited into the folder: its count goes up by one.
const HandlerRegistration move("MOVELASTFAVORITEGROUP", [](CommandContext& c) {
    const QString gid = text(c.params, QStringLiteral("gid"));
    const QString cate = categoryOf(c.params);
    QVariantMap all = groups(c);
    QVariantList list = all.value(cate).toList();
    for (QVariant& v : list) {
        QVariantMap g = v.toMap();
        if (text(g, QStringLiteral("GId")) == gid) {
            g.insert(QStringLiteral("Total"), QString::number(text(g, QStringLiteral("Total")).toInt() + 1));
            v = g;
            all.insert(cate, list);
            c.service.state().insert(kGroups, all);
            return CommandReply::ok(true);
        }
    }
    return CommandReply::fail(-1, QStringLiteral("收藏夹不存在"));
});

} // namespace
} // namespace local
