// Favourite folders by category and the inviter binding, kept in the service state so a folder
// made on the folder page shows in the folder chooser, and an inviter is bound once.
#include "favorites.h"
#include "own_state.h"
#include "publishing.h"
#include "seeded.h"

namespace local {

namespace {

using seeded::text;

const QString kGroups = QStringLiteral("favoriteGroups");

QString categoryOf(const QVariantMap& params) {
    const QString cate = text(params, QStringLiteral("cate"));
    if (!cate.isEmpty())
        return cate;
    const QString type = text(params, QStringLiteral("type"));
    if (!type.isEmpty())
        return type;
    // The folder editor names the category as the folder's "GroupId".
    const QString group = text(params, QStringLiteral("GroupId"));
    static const QStringList folderKinds{QStringLiteral("products"), QStringLiteral("dynamic-wish"),
                                         QStringLiteral("portfolio-wish"), QStringLiteral("goods-wish")};
    return folderKinds.contains(group) ? group : QString();
}

} // namespace

// Each member's own folders: the seeded ones are the demo member's, another member starts with those
// its own seeded entry names.
QVariantMap favorites::groups(CommandContext& c) {
    if (const QString key = own::keyOf(c, kGroups); c.service.state().contains(key))
        return c.service.state().value(key).toMap();
    if (const QString uid = own::viewer(c); !own::isDemo(uid))
        return own::memberSeed(c.service, QStringLiteral("favorites"), uid, QStringLiteral("groups")).toMap();
    return c.service.seed(QStringLiteral("favorites")).value(QStringLiteral("groups")).toMap();
}

void favorites::storeGroups(CommandContext& c, const QVariantMap& all) {
    c.service.state().insert(own::keyOf(c, kGroups), all);
}

QString favorites::categoryOfGroup(CommandContext& c, const QString& gid) {
    const QVariantMap all = groups(c);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        for (const QVariant& v : it->toList())
            if (text(v.toMap(), QStringLiteral("GId")) == gid)
                return it.key();
    return {};
}

CommandReply favorites::deleteGroup(CommandContext& c) {
    const QString gid = text(c.params, QStringLiteral("gid"));
    QString cate = text(c.params, QStringLiteral("type"));
    // The own works page deletes its works groups as "portfolio"; they are kept as "products".
    if (cate == QLatin1String("portfolio"))
        cate = QStringLiteral("products");
    if (gid == QLatin1String("0"))
        return CommandReply::fail(-1, QStringLiteral("默认收藏夹不能删除"));
    QVariantMap all = groups(c);
    QVariantList list = all.value(cate).toList();
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (text(list.at(i).toMap(), QStringLiteral("GId")) != gid)
            continue;
        list.removeAt(i);
        all.insert(cate, list);
        storeGroups(c, all);
        return CommandReply::ok(true);
    }
    return CommandReply::ok(true); // already gone: a deletion asked twice changes nothing
}

namespace {

using favorites::groups;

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
    QString brief = text(c.params, QStringLiteral("brief"));
    if (brief.isEmpty())
        brief = text(c.params, QStringLiteral("Brief"));
    QVariantMap all = groups(c);
    QVariantList list = all.value(cate).toList();
    const QString gid = text(c.params, QStringLiteral("gid"));
    bool found = false;
    for (QVariant& v : list) {
        QVariantMap g = v.toMap();
        if (!gid.isEmpty() && text(g, QStringLiteral("GId")) == gid) {
            g.insert(QStringLiteral("Name"), name);
            g.insert(QStringLiteral("Brief"), brief);
            if (c.params.contains(QStringLiteral("Image"))) {
                g.insert(QStringLiteral("Image"), text(c.params, QStringLiteral("Image")));
                g.insert(QStringLiteral("ImageUri"), text(c.params, QStringLiteral("Image")));
            }
            if (c.params.contains(QStringLiteral("IsHide")))
                g.insert(QStringLiteral("IsHide"), text(c.params, QStringLiteral("IsHide")));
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
                                {QStringLiteral("Brief"), brief},
                                {QStringLiteral("Image"), text(c.params, QStringLiteral("Image"))},
                                {QStringLiteral("ImageUri"), text(c.params, QStringLiteral("Image"))},
                                {QStringLiteral("IsFold"), QStringLiteral("0")},
                                {QStringLiteral("IsHide"), text(c.params, QStringLiteral("IsHide")) == u"1"
                                                               ? QStringLiteral("1")
                                                               : QStringLiteral("0")}});
    }
    all.insert(cate, list);
    favorites::storeGroups(c, all);
    return CommandReply::ok(true);
});

// One folder by its id, whatever its category; an empty or unknown id answers no folder.
const HandlerRegistration folderDetail("DETAILGROUPS", [](CommandContext& c) {
    const QString gid = text(c.params, QStringLiteral("gid"));
    const QVariantMap all = groups(c);
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        for (const QVariant& v : it->toList())
            if (!gid.isEmpty() && text(v.toMap(), QStringLiteral("GId")) == gid)
                return CommandReply::ok(v);
    return CommandReply::empty();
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
            favorites::storeGroups(c, all);
            return CommandReply::ok(true);
        }
    }
    return CommandReply::fail(-1, QStringLiteral("收藏夹不存在"));
});

} // namespace
} // namespace local
