// The wardrobe's commands (see dress_wardrobe.h): emoji packs, job titles, stickers, prop cards
// and their records, and the friend lists of giving.
#include "dress_wardrobe.h"

#include "settings_state.h"

#include <QDateTime>

namespace local {

namespace wardrobe {

QVariantMap& stateOf(LocalService& service) {
    QVariantMap& all = service.state();
    const QString key = QLatin1String(kState);
    if (all.value(key).metaType().id() != QMetaType::QVariantMap)
        all.insert(key, service.seed(QStringLiteral("wardrobe")).value(QStringLiteral("wardrobe")).toMap());
    return *static_cast<QVariantMap*>(all[key].data());
}

} // namespace wardrobe

namespace {

using seeded::text;

QVariantList listOf(LocalService& s, const char* key) {
    return wardrobe::stateOf(s).value(QLatin1String(key)).toList();
}

void storeList(LocalService& s, const char* key, const QVariantList& list) {
    wardrobe::stateOf(s).insert(QLatin1String(key), list);
}

int indexById(const QVariantList& list, const QString& idKey, const QString& id) {
    for (int i = 0; i < list.size(); ++i)
        if (text(list.at(i).toMap(), idKey) == id)
            return i;
    return -1;
}

QString wardrobeNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// ---- emoji packs ----

QVariantList shownEntries(LocalService& s) {
    QVariantList out;
    for (const QVariant& v : listOf(s, "emojiEntries"))
        if (text(v.toMap(), QStringLiteral("IsDisplay")) == QLatin1String("1"))
            out.append(v);
    return out;
}

const HandlerRegistration wardrobeEmojiList("MINEEMOJISLIST", [](CommandContext& c) {
    return CommandReply::ok(shownEntries(c.service));
});

const HandlerRegistration wardrobeBoughtEmoji("MINEBUYEMOJISLIST", [](CommandContext& c) {
    return CommandReply::ok(listOf(c.service, "emojiEntries"));
});

// A pack added again goes to the end of the panel.
const HandlerRegistration wardrobeAddEmoji("MINEADDEMOJI", [](CommandContext& c) {
    QVariantList entries = listOf(c.service, "emojiEntries");
    const int at = indexById(entries, QStringLiteral("id"), text(c.params, QStringLiteral("id")));
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("表情包不存在"));
    QVariantMap entry = entries.takeAt(at).toMap();
    entry.insert(QStringLiteral("IsDisplay"), QStringLiteral("1"));
    entries.append(entry);
    storeList(c.service, "emojiEntries", entries);
    return CommandReply::ok(true);
});

const HandlerRegistration wardrobeRemoveEmoji("MINEREMOVEEMOJI", [](CommandContext& c) {
    QVariantList entries = listOf(c.service, "emojiEntries");
    const int at = indexById(entries, QStringLiteral("id"), text(c.params, QStringLiteral("id")));
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("表情包不存在"));
    QVariantMap entry = entries.at(at).toMap();
    if (text(entry, QStringLiteral("IsSystem")) != QLatin1String("0"))
        return CommandReply::fail(-1, QStringLiteral("系统表情包不能移除"));
    entry.insert(QStringLiteral("IsDisplay"), QStringLiteral("0"));
    entries[at] = entry;
    storeList(c.service, "emojiEntries", entries);
    return CommandReply::ok(true);
});

// The shown packs take the order of "ids"; every shown pack must be named once.
const HandlerRegistration wardrobeSortEmoji("SORTMINEEMOJIS", [](CommandContext& c) {
    const QStringList ids = text(c.params, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVariantList entries = listOf(c.service, "emojiEntries");
    const QVariantList shown = shownEntries(c.service);
    if (ids.size() != shown.size() || QSet<QString>(ids.begin(), ids.end()).size() != ids.size())
        return CommandReply::fail(-1, QStringLiteral("排序失败"));
    QVariantList sorted;
    for (const QString& id : ids) {
        const int at = indexById(shown, QStringLiteral("id"), id);
        if (at < 0)
            return CommandReply::fail(-1, QStringLiteral("排序失败"));
        QVariantMap entry = shown.at(at).toMap();
        entry.insert(QStringLiteral("Sort"), QString::number(sorted.size() + 1));
        sorted.append(entry);
    }
    for (const QVariant& v : entries)
        if (text(v.toMap(), QStringLiteral("IsDisplay")) != QLatin1String("1"))
            sorted.append(v);
    storeList(c.service, "emojiEntries", sorted);
    return CommandReply::ok(true);
});

// The chat panel's packs: the shown ones in the member's order, then the packs that are no
// member's choice (the stickers, a pack of one's own).
const HandlerRegistration wardrobeChatEmoji("MINEEMOJIS", [](CommandContext& c) {
    const QVariantMap answers = c.service.seed(QStringLiteral("content")).value(QStringLiteral("answers")).toMap();
    QVariantList catalogue = answers.value(QStringLiteral("MINEEMOJIS")).toList();
    catalogue.append(listOf(c.service, "emojiPacks"));
    QSet<QString> chosen;
    for (const QVariant& v : listOf(c.service, "emojiEntries"))
        chosen.insert(text(v.toMap(), QStringLiteral("ProId")));
    QVariantList out;
    for (const QVariant& entry : shownEntries(c.service)) {
        const int at = indexById(catalogue, QStringLiteral("id"), text(entry.toMap(), QStringLiteral("ProId")));
        if (at >= 0)
            out.append(catalogue.at(at));
    }
    for (const QVariant& pack : answers.value(QStringLiteral("MINEEMOJIS")).toList())
        if (!chosen.contains(text(pack.toMap(), QStringLiteral("id"))))
            out.append(pack);
    return CommandReply::ok(out);
});

// ---- job titles ----

QVariantMap titlesOf(LocalService& s) {
    return wardrobe::stateOf(s).value(QStringLiteral("jobTitles")).toMap();
}

const HandlerRegistration wardrobeOwnedTitles("JOBTITLESETTING", [](CommandContext& c) {
    return CommandReply::ok(titlesOf(c.service).value(QStringLiteral("owned")).toList());
});

const HandlerRegistration wardrobeRemainingTitles("JOBTITLEREMAINING", [](CommandContext& c) {
    return CommandReply::ok(titlesOf(c.service).value(QStringLiteral("remaining")).toList());
});

// Only an owned title (or "0", none) can be worn.
const HandlerRegistration wardrobeSaveTitle("SAVEJOBTITLE", [](CommandContext& c) {
    const QString jid = text(c.params, QStringLiteral("jid"));
    QVariantMap titles = titlesOf(c.service);
    if (jid.isEmpty() ||
        (jid != QLatin1String("0") &&
         indexById(titles.value(QStringLiteral("owned")).toList(), QStringLiteral("id"), jid) < 0))
        return CommandReply::fail(-1, QStringLiteral("称号不存在"));
    titles.insert(QStringLiteral("worn"), jid);
    wardrobe::stateOf(c.service).insert(QStringLiteral("jobTitles"), titles);
    return CommandReply::ok(true);
});

// A title whose condition is met moves to the owned ones.
const HandlerRegistration wardrobeReceiveTitle("RECEIVEJOBTITLE", [](CommandContext& c) {
    QVariantMap titles = titlesOf(c.service);
    QVariantList remaining = titles.value(QStringLiteral("remaining")).toList();
    const int at = indexById(remaining, QStringLiteral("id"), text(c.params, QStringLiteral("jid")));
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("称号不存在"));
    QVariantMap title = remaining.at(at).toMap();
    if (text(title, QStringLiteral("IsReceive")) != QLatin1String("1") ||
        text(title, QStringLiteral("IsCanReceive")) != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("未达成条件，无法领取"));
    remaining.removeAt(at);
    title.insert(QStringLiteral("IsReceive"), QStringLiteral("0"));
    title.insert(QStringLiteral("IsCanReceive"), QStringLiteral("0"));
    QVariantList owned = titles.value(QStringLiteral("owned")).toList();
    owned.append(title);
    titles.insert(QStringLiteral("owned"), owned);
    titles.insert(QStringLiteral("remaining"), remaining);
    wardrobe::stateOf(c.service).insert(QStringLiteral("jobTitles"), titles);
    return CommandReply::ok(true);
});

// ---- stickers ----

const HandlerRegistration wardrobeStickers("MINESTICKERS", [](CommandContext& c) {
    const bool faces = text(c.params, QStringLiteral("type")) == QLatin1String("StickerFace");
    return CommandReply::ok(listOf(c.service, faces ? "stickerFaces" : "stickers"));
});

// "isFace" "0" takes the sticker avatar off; "1" wears the named one.
const HandlerRegistration wardrobeSaveFace("SAVESTICKERFACE", [](CommandContext& c) {
    const QString sid = text(c.params, QStringLiteral("sid"));
    const bool on = text(c.params, QStringLiteral("isFace")) == QLatin1String("1");
    QVariantList faces = listOf(c.service, "stickerFaces");
    if (on && indexById(faces, QStringLiteral("Sid"), sid) < 0)
        return CommandReply::fail(-1, QStringLiteral("贴纸头像不存在"));
    for (QVariant& v : faces) {
        QVariantMap face = v.toMap();
        face.insert(QStringLiteral("IsSet"), on && text(face, QStringLiteral("Sid")) == sid ? QStringLiteral("1")
                                                                                           : QStringLiteral("0"));
        v = face;
    }
    storeList(c.service, "stickerFaces", faces);
    return CommandReply::ok(true);
});

// ---- prop cards ----

const HandlerRegistration wardrobeCards("PAGEMINECARDS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(listOf(c.service, "cards"), c.params));
});

const HandlerRegistration wardrobeUsedCards("PAGEMINEUSEDCARDS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(listOf(c.service, "usedCards"), c.params));
});

const HandlerRegistration wardrobeGotCards("PAGEMINEGETCARDS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(listOf(c.service, "getCards"), c.params));
});

const HandlerRegistration wardrobeSharedCards("PAGEMINESHARECARDS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(listOf(c.service, "shareCards"), c.params));
});

QVariantMap friendOf(CommandContext& c, const QString& id) {
    QVariantList everyone = listOf(c.service, "friends");
    everyone.append(c.service.seed(QStringLiteral("notices")).value(QStringLiteral("newFans")).toList());
    const int at = indexById(everyone, QStringLiteral("mbr_id"), id);
    return at < 0 ? QVariantMap() : everyone.at(at).toMap();
}

// Every named card must be the member's; one given-record per kind of card, newest first.
const HandlerRegistration wardrobeShareCards("SHARECARDS", [](CommandContext& c) {
    const QString to = text(c.params, QStringLiteral("memberId"));
    const QStringList ids =
        text(c.params, QStringLiteral("cardIds")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QVariantMap receiver = friendOf(c, to);
    if (to.isEmpty() || ids.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数"));
    if (receiver.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("用户不存在"));
    QVariantList cards = listOf(c.service, "cards");
    QList<QVariantMap> given;
    for (const QString& id : ids) {
        const int at = indexById(cards, QStringLiteral("id"), id);
        if (at < 0)
            return CommandReply::fail(-1, QStringLiteral("物品不存在"));
        given.append(cards.takeAt(at).toMap());
    }
    QVariantList records = listOf(c.service, "shareCards");
    QStringList kinds;
    QHash<QString, int> counts;
    QHash<QString, QVariantMap> firstOf;
    for (const QVariantMap& card : given) {
        const QString title = text(card, QStringLiteral("Title"));
        if (!counts.contains(title)) {
            kinds.append(title);
            firstOf.insert(title, card);
        }
        ++counts[title];
    }
    int next = 900 + int(records.size());
    for (auto it = kinds.crbegin(); it != kinds.crend(); ++it) {
        const QVariantMap card = firstOf.value(*it);
        QVariantMap row;
        row.insert(QStringLiteral("id"), QString::number(++next));
        row.insert(QStringLiteral("ToMemberId"), to);
        row.insert(QStringLiteral("ToShowMemberId"), QString(QStringLiteral("88") + to));
        row.insert(QStringLiteral("ToFirstName"), text(receiver, QStringLiteral("mbr_FirstName")));
        row.insert(QStringLiteral("AccTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
        row.insert(QStringLiteral("AccTimeTitle"), wardrobeNow());
        row.insert(QStringLiteral("Title"), *it);
        row.insert(QStringLiteral("Remark"), QString());
        row.insert(QStringLiteral("Image"), text(card, QStringLiteral("Image")));
        row.insert(QStringLiteral("Content"), text(card, QStringLiteral("Content")));
        row.insert(QStringLiteral("Quantity"), QString::number(counts.value(*it)));
        records.prepend(row);
    }
    storeList(c.service, "cards", cards);
    storeList(c.service, "shareCards", records);
    return CommandReply::ok(true);
});

// ---- friends of giving ----

const HandlerRegistration wardrobeFriends("MINEINTERACTLISTS", [](CommandContext& c) {
    return CommandReply::ok(listOf(c.service, "friends"));
});

} // namespace

namespace wardrobe {

std::optional<QString> useCard(CommandContext& c) {
    QVariantList cards = listOf(c.service, "cards");
    const QString id = text(c.params, QStringLiteral("cardId"));
    int at = indexById(cards, QStringLiteral("id"), id);
    // The mall home uses "one voucher of the member's" without naming it.
    if (id.isEmpty())
        at = indexById(cards, QStringLiteral("Cate"), text(c.params, QStringLiteral("cate")));
    if (at < 0)
        return std::nullopt;
    QVariantMap card = cards.takeAt(at).toMap();
    const QString cate = text(card, QStringLiteral("Cate"));
    card.insert(QStringLiteral("State"), QStringLiteral("2"));
    card.insert(QStringLiteral("UsedTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
    card.insert(QStringLiteral("UsedTimeTitle"), wardrobeNow());
    QVariantList used = listOf(c.service, "usedCards");
    used.prepend(card);
    storeList(c.service, "cards", cards);
    storeList(c.service, "usedCards", used);
    if (cate == QLatin1String("vip")) {
        // A month of membership from now, or from the end of the running one.
        QVariantMap vip = c.service.state().value(QStringLiteral("vip")).toMap();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        const bool active = text(vip, QStringLiteral("VIPState")) == QLatin1String("1");
        const qint64 end = text(vip, QStringLiteral("VIPEndTime")).toLongLong();
        if (!active || end <= now)
            vip.insert(QStringLiteral("VIPStartTime"), QString::number(now));
        vip.insert(QStringLiteral("VIPState"), QStringLiteral("1"));
        vip.insert(QStringLiteral("VIPEndTime"), QString::number((active && end > now ? end : now) + 30 * 86400));
        c.service.state().insert(QStringLiteral("vip"), vip);
        settings::setMemberFieldOf(c.service, QStringLiteral("10001"), QStringLiteral("VIPState"),
                                   QStringLiteral("1"));
    }
    return cate;
}

QString wornJobTitle(LocalService& service) {
    const QVariantMap titles = stateOf(service).value(QStringLiteral("jobTitles")).toMap();
    const QString worn = text(titles, QStringLiteral("worn"));
    const QVariantList owned = titles.value(QStringLiteral("owned")).toList();
    const int at = indexById(owned, QStringLiteral("id"), worn);
    return at < 0 ? QString() : text(owned.at(at).toMap(), QStringLiteral("Title"));
}

int ownedJobTitleCount(LocalService& service) {
    return int(stateOf(service).value(QStringLiteral("jobTitles")).toMap().value(QStringLiteral("owned")).toList().size());
}

} // namespace wardrobe
} // namespace local
