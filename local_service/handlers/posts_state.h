#pragma once
// The posts, scheduled posts and comments that the post handlers keep in the service's
// state: copied from the seeds on first use and changed by the commands, until a reset.
#include "../service.h"
#include "seeded.h"

#include <algorithm>
#include <functional>
#include <initializer_list>

namespace local::posts {

inline constexpr const char* kPosts = "posts.items";
inline constexpr const char* kTiming = "posts.timing";
inline constexpr const char* kComments = "posts.comments";
// Published artworks answer the same detail, like, favourite, follow, delete and comment
// commands as posts, so they live beside them.
inline constexpr const char* kArtworks = "artwork.items";
// The demo member's works that the publishing pages edit (scheduled, private, with tiers and OCs).
inline constexpr const char* kOwnWorks = "publish.works";
// The demo member's posts no seeded list shows, which the composer edits (of every mode and
// setting, scheduled and private ones among them), and new ones only their author sees.
inline constexpr const char* kOwnPosts = "posts.own";
// The posts and works filed under the topics' pages and the entries of activities: liked,
// favourited, commented on and deleted through the same commands as posts. The topic posts
// ("topicPost" "1") show in their topics' feeds, not in the home feed.
inline constexpr const char* kTopicContent = "topics.content";
// The posts and works of the creators' home pages: liked, commented on and deleted like every post,
// listed in their creators' own feeds and works groups only.
inline constexpr const char* kPainterPosts = "painters.posts";
inline constexpr const char* kPainterWorks = "painters.works";
// The progress updates of crowdfunding campaigns, listed on their campaigns' pages only.
inline constexpr const char* kCrowdUpdates = "crowds.updates";
inline constexpr std::initializer_list<const char*> kContent = {kPosts,        kTiming,       kArtworks,
                                                                kOwnWorks,     kOwnPosts,     kTopicContent,
                                                                kPainterPosts, kPainterWorks, kCrowdUpdates};

// The campaigns' updates as posts, made from the crowdfunding seed (crowd_updates.cpp).
QVariantList crowdUpdatePosts(LocalService& service);

inline QString text(const QVariantMap& m, const char* key) {
    const QVariant v = m.value(QLatin1String(key));
    return v.isNull() ? QString() : v.toString();
}

inline qint64 num(const QVariantMap& m, const char* key) {
    return text(m, key).toLongLong();
}

// The list under `key`, made from the seeds the first time it is asked for.
inline QVariantList list(CommandContext& c, const char* key) {
    QVariantMap& state = c.service.state();
    const QString name = QLatin1String(key);
    if (!state.contains(name)) {
        const QVariantMap seed = c.service.seed(QStringLiteral("posts"));
        QVariantList items;
        if (name == QLatin1String(kPosts)) {
            // The seeded feed page first, then the further posts of every kind and those the search seeds.
            items = c.service.seed(QStringLiteral("feed")).value(QStringLiteral("items")).toList();
            items += seed.value(QStringLiteral("posts")).toList();
            items += c.service.seed(QStringLiteral("search")).value(QStringLiteral("posts")).toList();
        } else if (name == QLatin1String(kTiming)) {
            items = seed.value(QStringLiteral("timing")).toList();
        } else if (name == QLatin1String(kOwnPosts)) {
            items = c.service.seed(QStringLiteral("composer")).value(QStringLiteral("own")).toList();
        } else if (name == QLatin1String(kArtworks)) {
            items = c.service.seed(QStringLiteral("artwork")).value(QStringLiteral("artworks")).toList();
        } else if (name == QLatin1String(kOwnWorks)) {
            items = c.service.seed(QStringLiteral("publishing")).value(QStringLiteral("works")).toList();
        } else if (name == QLatin1String(kTopicContent)) {
            items = c.service.seed(QStringLiteral("topic_pages")).value(QStringLiteral("posts")).toList();
            items += c.service.seed(QStringLiteral("topic_pages")).value(QStringLiteral("works")).toList();
            items +=
                c.service.seed(QStringLiteral("activity_pages")).value(QStringLiteral("entries")).toList();
        } else if (name == QLatin1String(kPainterPosts)) {
            items = c.service.seed(QStringLiteral("painters")).value(QStringLiteral("posts")).toList();
        } else if (name == QLatin1String(kPainterWorks)) {
            items = c.service.seed(QStringLiteral("painters")).value(QStringLiteral("works")).toList();
        } else if (name == QLatin1String(kCrowdUpdates)) {
            items = crowdUpdatePosts(c.service);
        }
        state.insert(name, items);
    }
    return state.value(name).toList();
}

inline void store(CommandContext& c, const char* key, const QVariantList& items) {
    c.service.state().insert(QLatin1String(key), items);
}

// The post or artwork with this id; empty when there is none.
inline QVariantMap find(CommandContext& c, const QString& id) {
    if (!id.isEmpty())
        for (const char* key : kContent)
            for (const QVariant& v : list(c, key))
                if (text(v.toMap(), "ProId") == id)
                    return v.toMap();
    return {};
}

// Applies `edit` to the post with this id (in the feed, among the scheduled posts, else among
// the artworks); false when there is none.
inline bool change(CommandContext& c, const QString& id, const std::function<void(QVariantMap&)>& edit) {
    if (id.isEmpty())
        return false;
    for (const char* key : kContent) {
        QVariantList items = list(c, key);
        for (QVariant& v : items) {
            QVariantMap p = v.toMap();
            if (text(p, "ProId") != id)
                continue;
            edit(p);
            v = p;
            store(c, key, items);
            return true;
        }
    }
    return false;
}

// One page of the items, numbered as the client asked ("page", "page_count").
using seeded::page;

} // namespace local::posts
