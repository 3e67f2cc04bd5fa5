// The wardrobe's commands (see dress_wardrobe.h): emoji packs, job titles, stickers, prop cards
// and their records, and the friend lists of giving.
#include "dress_wardrobe.h"

#include "dress_state.h"
#include "own_state.h"
#include "settings_state.h"

#include <QDateTime>

namespace local {

namespace {

using seeded::text;

namespace ds = dress_state;

// The seed file holds two parts used here: the demo member's data under "wardrobe", read by this
// helper, and the other members' entries under "member_state", read in ownedSeedOf(). Shared data
// such as "emojiPacks" and the system emoji entries also comes from this part, whoever the member
// is.
QVariantMap wardrobeSeed(LocalService& s) {
    return s.seed(QStringLiteral("wardrobe")).value(QStringLiteral("wardrobe")).toMap();
}

// What a member owns, wears and collects to begin with: the demo member's is the wardrobe's seed,
// another member's its own seeded entry (nothing for a member the seed does not name).
QVariantMap ownedSeedOf(LocalService& s, const QString& uid) {
    // The demo member's entry is the same map that carries the shared data, so it is returned
    // whole. The seeders below pick single keys out of it and ignore the rest.
    if (uid == QLatin1String("10001"))
        return wardrobeSeed(s);
    // A uid without an entry falls through the chained lookups to an empty map. seedFromFile()
    // tests for exactly that to recognise a member the seed does not name, while the other seeders
    // read missing keys from it and end up with empty lists.
    return s.seed(QStringLiteral("wardrobe"))
        .value(QStringLiteral("member_state"))
        .toMap()
        .value(uid)
        .toMap();
}

// The member's lists live in the shop's state, each starting from the wardrobe's seed file.
QVariantList listOf(CommandContext& c, const char* key) {
    // The uid is worked out afresh on each call, so without a session these helpers act on the
    // seeded demo member. The first read of a key also writes its seeded value into the state. The
    // result is a copy: a handler that changes it has to call storeList(), and one that fails
    // midway leaves the state as it was.
    return ds::listOf(c.service, ds::uidOf(c), QString::fromUtf8(key));
}

// Replaces the whole list under the key, so the caller must pass every row that should remain,
// including those it did not touch.
void storeList(CommandContext& c, const char* key, const QVariantList& list) {
    ds::storeList(c.service, ds::uidOf(c), QString::fromUtf8(key), list);
}

// For keys whose value is one map instead of a list of rows. "jobTitles" is such a key here, with
// "owned", "remaining" and "worn" inside it.
QVariantMap mapOf(CommandContext& c, const char* key) {
    return ds::valueOf(c.service, ds::uidOf(c), QString::fromUtf8(key)).toMap();
}

// Writes the whole map in one step, so lists that must change together, such as the owned and
// remaining titles, cannot be stored half updated.
void storeMap(CommandContext& c, const char* key, const QVariantMap& map) {
    ds::storeValue(c.service, ds::uidOf(c), QString::fromUtf8(key), map);
}

// A member's wardrobe list starts from its own seeded entry. A member the seed does not name owns
// nothing yet but the system emoji packs, which are every member's.
bool seedFromFile(const char* key) {
    // The lambda keeps the bare pointer and runs long after this call, so key must outlive the
    // program's use of the seeds; the string literals passed below do. valueOf() stores what the
    // seeder returns, so it runs once per member and key, and later changes to the member's list
    // are not overwritten by the seed.
    return ds::registerMemberSeed(key, [key](LocalService& s, const QString& uid) {
        const QString name = QString::fromUtf8(key);
        const QVariantMap own = ownedSeedOf(s, uid);
        // The branch below is reached by one case: an unnamed member asking for "emojiEntries". A
        // named member whose entry lacks the key gets an invalid variant, which reads as an empty
        // list, and no system packs are added for it.
        if (!own.isEmpty() || name != QLatin1String("emojiEntries"))
            return own.value(name);
        QVariantList system;
        for (const QVariant& v : wardrobeSeed(s).value(name).toList())
            if (text(v.toMap(), QStringLiteral("IsSystem")) == QLatin1String("1")) {
                // The rows come from the demo member's list, so the owner has to be rewritten and
                // the positions closed up. If the first and fourth packs there are system ones,
                // they get Sort "1" and "2" here.
                QVariantMap entry = v.toMap();
                entry.insert(QStringLiteral("MemberId"), uid);
                entry.insert(QStringLiteral("Sort"), QString::number(system.size() + 1));
                system.append(entry);
            }
        // Wrapped explicitly because the lambda's other return gives a QVariant, and a lambda
        // without a declared return type needs both returns to have the same type.
        return QVariant(system);
    });
}

// Evaluated during static initialisation, for its side effect. The chain runs to its end because
// registerMemberSeed() returns true each time; a registration returning false would silently skip
// those after it. The registry is a static inside a function, so it exists by then whatever order
// the source files are initialised in.
const bool wardrobeSeeds = seedFromFile("emojiEntries") && seedFromFile("jobTitles") &&
                           seedFromFile("stickers") && seedFromFile("stickerFaces") &&
                           seedFromFile("cards") && seedFromFile("usedCards") && seedFromFile("getCards") &&
                           seedFromFile("shareCards") && seedFromFile("friends");

// The packs only the wardrobe sells, whose faces the chat panel draws once a member shows them.
QVariantList wardrobePacks(LocalService& s) {
    // These packs are kept apart from the chat answer's own list in the "content" seed. MINEEMOJIS
    // joins the two for lookups, but a wardrobe pack reaches its answer only through a shown
    // entry.
    return wardrobeSeed(s).value(QStringLiteral("emojiPacks")).toList();
}

// A linear search that gives the first match, or -1. The position is valid for the list that was
// searched and only until that list changes, so callers use it at once. The key is a parameter
// because the rows are named differently: "id", "Sid", "ProId", "mbr_id", or "Cate" when a card is
// searched by category.
int indexById(const QVariantList& list, const QString& idKey, const QString& id) {
    for (int i = 0; i < list.size(); ++i)
        if (text(list.at(i).toMap(), idKey) == id)
            return i;
    return -1;
}

// Minutes only, for the titles displayed beside records. The dress state's nowText() includes
// seconds and is used for AccTime on the cards themselves.
QString wardrobeNow() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// ---- emoji packs ----

QVariantList shownEntries(CommandContext& c) {
    // Keeps the order of the stored list, which is therefore the panel's order: handlers reorder
    // packs by moving rows, and the Sort value is not consulted here. Rows with any IsDisplay
    // other than "1" are left out.
    QVariantList out;
    for (const QVariant& v : listOf(c, "emojiEntries"))
        if (text(v.toMap(), QStringLiteral("IsDisplay")) == QLatin1String("1"))
            out.append(v);
    return out;
}

// Answers the packs on the panel, while MINEBUYEMOJISLIST answers the hidden ones as well, so a
// client can offer those for adding again.
const HandlerRegistration wardrobeEmojiList("MINEEMOJISLIST", [](CommandContext& c) {
    return CommandReply::ok(shownEntries(c));
});

// Entries come from the seed or from own() when a pack is bought. Removing a pack merely hides it,
// so it stays in this answer.
const HandlerRegistration wardrobeBoughtEmoji("MINEBUYEMOJISLIST", [](CommandContext& c) {
    return CommandReply::ok(listOf(c, "emojiEntries"));
});

// A pack added again goes to the end of the panel.
const HandlerRegistration wardrobeAddEmoji("MINEADDEMOJI", [](CommandContext& c) {
    // The id is the entry's own, not the product id in ProId. The lookup covers hidden rows too,
    // since those are the ones normally added.
    QVariantList entries = listOf(c, "emojiEntries");
    const int at = indexById(entries, QStringLiteral("id"), text(c.params, QStringLiteral("id")));
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("表情包不存在"));
    // Taking the row out and appending it makes it last even when it was already shown: with A, B,
    // C, adding A gives B, C, A. Hidden rows it passes on the way do not matter, because
    // shownEntries() skips them.
    QVariantMap entry = entries.takeAt(at).toMap();
    entry.insert(QStringLiteral("IsDisplay"), QStringLiteral("1"));
    entries.append(entry);
    storeList(c, "emojiEntries", entries);
    return CommandReply::ok(true);
});

const HandlerRegistration wardrobeRemoveEmoji("MINEREMOVEEMOJI", [](CommandContext& c) {
    QVariantList entries = listOf(c, "emojiEntries");
    const int at = indexById(entries, QStringLiteral("id"), text(c.params, QStringLiteral("id")));
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("表情包不存在"));
    QVariantMap entry = entries.at(at).toMap();
    // Anything but an explicit "0" counts as a system pack, so a row with no IsSystem value is
    // refused as well. Packs bought through own() carry "0" and can be removed.
    if (text(entry, QStringLiteral("IsSystem")) != QLatin1String("0"))
        return CommandReply::fail(-1, QStringLiteral("系统表情包不能移除"));
    entry.insert(QStringLiteral("IsDisplay"), QStringLiteral("0"));
    // The row keeps its place and stays in the list, which lets MINEADDEMOJI find it later and
    // keeps its ProId among the chosen packs in MINEEMOJIS.
    entries[at] = entry;
    storeList(c, "emojiEntries", entries);
    return CommandReply::ok(true);
});

// The shown packs take the order of "ids"; every shown pack must be named once.
const HandlerRegistration wardrobeSortEmoji("SORTMINEEMOJIS", [](CommandContext& c) {
    const QStringList ids = text(c.params, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QVariantList entries = listOf(c, "emojiEntries");
    const QVariantList shown = shownEntries(c);
    // Equal counts and no repeated id, together with the lookup in the loop, prove that the ids
    // are exactly the shown packs in a new order. For shown 1, 2, 3 the list "3,1" fails on its
    // size and "3,1,1" on the set, which has two members for three ids. "3,1,9" gets past this
    // test and fails at 9.
    if (ids.size() != shown.size() || QSet<QString>(ids.begin(), ids.end()).size() != ids.size())
        return CommandReply::fail(-1, QStringLiteral("排序失败"));
    QVariantList sorted;
    for (const QString& id : ids) {
        const int at = indexById(shown, QStringLiteral("id"), id);
        if (at < 0)
            return CommandReply::fail(-1, QStringLiteral("排序失败"));
        QVariantMap entry = shown.at(at).toMap();
        // Numbered from 1 as the rows are appended, so "3,1,2" gives pack 3 the Sort "1", pack 1
        // "2" and pack 2 "3".
        entry.insert(QStringLiteral("Sort"), QString::number(sorted.size() + 1));
        sorted.append(entry);
    }
    // The sorted list replaces the stored one, so the hidden packs have to be carried over or they
    // would be lost to the member. They go behind the shown ones with their fields unchanged.
    for (const QVariant& v : entries)
        if (text(v.toMap(), QStringLiteral("IsDisplay")) != QLatin1String("1"))
            sorted.append(v);
    storeList(c, "emojiEntries", sorted);
    return CommandReply::ok(true);
});

// The chat panel's packs: the shown ones in the member's order, then the packs that are no
// member's choice (the stickers, a pack of one's own).
const HandlerRegistration wardrobeChatEmoji("MINEEMOJIS", [](CommandContext& c) {
    const QVariantMap answers =
        c.service.seed(QStringLiteral("content")).value(QStringLiteral("answers")).toMap();
    // The lookup list joins the seeded chat packs with the wardrobe's own. If an id stood in both,
    // the chat pack would win, as indexById() takes the first match.
    QVariantList catalogue = answers.value(QStringLiteral("MINEEMOJIS")).toList();
    catalogue.append(wardrobePacks(c.service));
    // Collected from all entries, hidden ones included. Taken from the shown ones alone, a pack
    // the member had removed would come back through the last loop as one that is nobody's choice.
    QSet<QString> chosen;
    for (const QVariant& v : listOf(c, "emojiEntries"))
        chosen.insert(text(v.toMap(), QStringLiteral("ProId")));
    QVariantList out;
    for (const QVariant& entry : shownEntries(c)) {
        // Entries refer to packs by ProId, while packs carry it as "id". An entry whose pack is in
        // neither list is skipped, so this answer can be shorter than the shown entries.
        const int at =
            indexById(catalogue, QStringLiteral("id"), text(entry.toMap(), QStringLiteral("ProId")));
        if (at >= 0)
            out.append(catalogue.at(at));
    }
    // Walks the seeded answer again instead of the joined catalogue, so a wardrobe pack the member
    // does not have is not offered in the chat panel.
    for (const QVariant& pack : answers.value(QStringLiteral("MINEEMOJIS")).toList())
        if (!chosen.contains(text(pack.toMap(), QStringLiteral("id"))))
            out.append(pack);
    return CommandReply::ok(out);
});

// ---- job titles ----

QVariantMap titlesOf(CommandContext& c) {
    // The three parts of this map work together: "owned" and "remaining" are lists of titles keyed
    // by "id", and "worn" is the id of one owned title or "0". A member without seeded titles gets
    // an empty map, and the lists read from it are empty.
    return mapOf(c, "jobTitles");
}

const HandlerRegistration wardrobeOwnedTitles("JOBTITLESETTING", [](CommandContext& c) {
    return CommandReply::ok(titlesOf(c).value(QStringLiteral("owned")).toList());
});

const HandlerRegistration wardrobeRemainingTitles("JOBTITLEREMAINING", [](CommandContext& c) {
    return CommandReply::ok(titlesOf(c).value(QStringLiteral("remaining")).toList());
});

// Only an owned title (or "0", none) can be worn.
const HandlerRegistration wardrobeSaveTitle("SAVEJOBTITLE", [](CommandContext& c) {
    const QString jid = text(c.params, QStringLiteral("jid"));
    QVariantMap titles = titlesOf(c);
    // An empty jid is refused instead of being read as "take it off"; that needs an explicit "0".
    // A title still among the remaining ones is refused too, since only "owned" is searched.
    if (jid.isEmpty() ||
        (jid != QLatin1String("0") &&
         indexById(titles.value(QStringLiteral("owned")).toList(), QStringLiteral("id"), jid) < 0))
        return CommandReply::fail(-1, QStringLiteral("称号不存在"));
    titles.insert(QStringLiteral("worn"), jid);
    storeMap(c, "jobTitles", titles);
    return CommandReply::ok(true);
});

// A title whose condition is met moves to the owned ones.
const HandlerRegistration wardrobeReceiveTitle("RECEIVEJOBTITLE", [](CommandContext& c) {
    QVariantMap titles = titlesOf(c);
    QVariantList remaining = titles.value(QStringLiteral("remaining")).toList();
    const int at = indexById(remaining, QStringLiteral("id"), text(c.params, QStringLiteral("jid")));
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("称号不存在"));
    QVariantMap title = remaining.at(at).toMap();
    // Both flags must be "1". The test comes before any change, so a refused title stays among the
    // remaining ones untouched.
    if (text(title, QStringLiteral("IsReceive")) != QLatin1String("1") ||
        text(title, QStringLiteral("IsCanReceive")) != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("未达成条件，无法领取"));
    remaining.removeAt(at);
    // Both flags are cleared on the copy that moves, so an owned title no longer presents itself
    // as one to be received. A second request for it fails earlier, because it has left
    // "remaining".
    title.insert(QStringLiteral("IsReceive"), QStringLiteral("0"));
    title.insert(QStringLiteral("IsCanReceive"), QStringLiteral("0"));
    QVariantList owned = titles.value(QStringLiteral("owned")).toList();
    owned.append(title);
    // Both lists go back into the map before the single store. Storing one without the other would
    // show the title twice or lose it.
    titles.insert(QStringLiteral("owned"), owned);
    titles.insert(QStringLiteral("remaining"), remaining);
    storeMap(c, "jobTitles", titles);
    return CommandReply::ok(true);
});

// ---- stickers ----

const HandlerRegistration wardrobeStickers("MINESTICKERS", [](CommandContext& c) {
    // Any type other than "StickerFace", a missing one included, answers the plain stickers.
    const bool faces = text(c.params, QStringLiteral("type")) == QLatin1String("StickerFace");
    return CommandReply::ok(listOf(c, faces ? "stickerFaces" : "stickers"));
});

// "isFace" "0" takes the sticker avatar off; "1" wears the named one.
const HandlerRegistration wardrobeSaveFace("SAVESTICKERFACE", [](CommandContext& c) {
    const QString sid = text(c.params, QStringLiteral("sid"));
    const bool on = text(c.params, QStringLiteral("isFace")) == QLatin1String("1");
    QVariantList faces = listOf(c, "stickerFaces");
    // The id is checked only when a face is put on. Taking it off needs no valid sid, as the loop
    // then clears every row.
    if (on && indexById(faces, QStringLiteral("Sid"), sid) < 0)
        return CommandReply::fail(-1, QStringLiteral("贴纸头像不存在"));
    // Every row is rewritten, not just the named one, so wearing a second face takes off the
    // first. With faces 5 and 6 and 5 worn, saving 6 leaves "0" on 5 and "1" on 6.
    for (QVariant& v : faces) {
        QVariantMap face = v.toMap();
        face.insert(QStringLiteral("IsSet"), on && text(face, QStringLiteral("Sid")) == sid
                                                 ? QStringLiteral("1")
                                                 : QStringLiteral("0"));
        // toMap() gave a copy, so the changed map must be put back into the list through the
        // reference.
        v = face;
    }
    storeList(c, "stickerFaces", faces);
    return CommandReply::ok(true);
});

// ---- prop cards ----

const HandlerRegistration wardrobeCards("PAGEMINECARDS", [](CommandContext& c) {
    // Newest first, as both own() and giveTo() prepend; paging is applied to that stored order.
    return CommandReply::ok(seeded::page(listOf(c, "cards"), c.params));
});

// useCard() fills this list by moving a card out of "cards", so a card is in one list or the
// other.
const HandlerRegistration wardrobeUsedCards("PAGEMINEUSEDCARDS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(listOf(c, "usedCards"), c.params));
});

// The receiver's side of a gift, written by giveTo() into the receiver's lists and not the
// giver's.
const HandlerRegistration wardrobeGotCards("PAGEMINEGETCARDS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(listOf(c, "getCards"), c.params));
});

// The giver's side of a gift, written by SHARECARDS with one row per kind of card.
const HandlerRegistration wardrobeSharedCards("PAGEMINESHARECARDS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(listOf(c, "shareCards"), c.params));
});

// Finds who a gift goes to, trying the member's friends, then the seeded new fans, then the
// accounts. The order matters for someone found in several places: the first record supplies the
// name written into the gift record. An empty map means nobody was found, and SHARECARDS refuses
// the gift on it.
QVariantMap friendOf(CommandContext& c, const QString& id) {
    QVariantList everyone = listOf(c, "friends");
    everyone.append(c.service.seed(QStringLiteral("notices")).value(QStringLiteral("newFans")).toList());
    const int at = indexById(everyone, QStringLiteral("mbr_id"), id);
    if (at >= 0)
        return everyone.at(at).toMap();
    // Any account that signs in here can be given to, though no list names it a friend.
    const QVariantMap member = settings::memberByUid(c.service, id);
    if (member.isEmpty())
        return {};
    // Built with the same keys as the friend rows, so the caller can read mbr_FirstName without
    // knowing where the record came from.
    return {{QStringLiteral("mbr_id"), id},
            {QStringLiteral("mbr_FirstName"), own::nameOf(c.service, id)},
            {QStringLiteral("mbr_Pic"), own::faceOf(c.service, id)}};
}

// The given cards become the receiver's, with one received-record per kind from the giver.
void giveTo(CommandContext& c, const QString& to, const QStringList& kinds, const QHash<QString, int>& counts,
            const QList<QVariantMap>& given) {
    // The second half of SHARECARDS, run once the giver's lists are stored. It has no failure
    // path: the caller has already checked the receiver and taken the cards from the giver, and
    // here they are added on the other side.
    const QString from = ds::uidOf(c);
    // Read by the receiver's uid and not through the local helper, which would give the sender's
    // list. If the receiver has not used the wardrobe yet, this read also creates the seeded list,
    // so the gift is added to it and does not replace it.
    QVariantList cards = ds::listOf(c.service, to, QStringLiteral("cards"));
    // Iterates by value because each card is changed for its new holder. Its id and other fields
    // stay the same; the owner and the time of getting it are rewritten.
    for (QVariantMap card : given) {
        card.insert(QStringLiteral("MemberId"), to);
        card.insert(QStringLiteral("AccTime"), ds::nowText());
        cards.prepend(card);
    }
    QVariantList records = ds::listOf(c.service, to, QStringLiteral("getCards"));
    // Record ids continue from the list's length: with 4 records already there and two kinds
    // given, the new ids are 1905 and 1906. This relies on records being added and not removed.
    int next = 1900 + int(records.size());
    // Runs backwards because each row is prepended. For kinds A, B the row for B goes in first and
    // A lands above it, so the kinds read in the order they were named.
    for (auto it = kinds.crbegin(); it != kinds.crend(); ++it) {
        QVariantMap card;
        // Takes the first given card with this title; isEmpty() stops later ones from replacing
        // it. Image and Content of the record come from that card.
        for (const QVariantMap& g : given)
            if (text(g, QStringLiteral("Title")) == *it && card.isEmpty())
                card = g;
        QVariantMap row;
        row.insert(QStringLiteral("id"), QString::number(++next));
        // In a received record MemberId names the giver, while on the card itself it names the new
        // holder.
        row.insert(QStringLiteral("MemberId"), from);
        // The shown number is the uid with 88 in front, so uid 42 is shown as 8842. SHARECARDS
        // builds the receiver's number the same way.
        row.insert(QStringLiteral("ShowMemberId"), QString(QStringLiteral("88") + from));
        row.insert(QStringLiteral("FirstName"), own::nameOf(c.service, from));
        row.insert(QStringLiteral("AccTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
        row.insert(QStringLiteral("AccTimeTitle"), wardrobeNow());
        row.insert(QStringLiteral("Title"), *it);
        row.insert(QStringLiteral("Remark"), QString());
        row.insert(QStringLiteral("Image"), text(card, QStringLiteral("Image")));
        row.insert(QStringLiteral("Content"), text(card, QStringLiteral("Content")));
        row.insert(QStringLiteral("Quantity"), QString::number(counts.value(*it)));
        records.prepend(row);
    }
    ds::storeList(c.service, to, QStringLiteral("cards"), cards);
    ds::storeList(c.service, to, QStringLiteral("getCards"), records);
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
    // A working copy. Cards are taken out of it as they are checked, and a failure on a later id
    // returns before any store, so the member keeps them all.
    QVariantList cards = listOf(c, "cards");
    QList<QVariantMap> given;
    for (const QString& id : ids) {
        const int at = indexById(cards, QStringLiteral("id"), id);
        if (at < 0)
            return CommandReply::fail(-1, QStringLiteral("物品不存在"));
        // Taking the card out at once makes a repeated id fail: for "7,7" the second search finds
        // no card 7 left. A card therefore cannot be given twice in one request.
        given.append(cards.takeAt(at).toMap());
    }
    QVariantList records = listOf(c, "shareCards");
    QStringList kinds;
    QHash<QString, int> counts;
    QHash<QString, QVariantMap> firstOf;
    // Groups the cards by Title, which is what counts as a kind here. Cards titled A, B, A give
    // kinds A, B with counts 2 and 1, and the first A supplies the picture and text. The separate
    // list is needed because a QHash does not keep insertion order.
    for (const QVariantMap& card : given) {
        const QString title = text(card, QStringLiteral("Title"));
        if (!counts.contains(title)) {
            kinds.append(title);
            firstOf.insert(title, card);
        }
        ++counts[title];
    }
    // Same numbering as in giveTo() but from another base, so 3 earlier records make the next id
    // 904. The two lists belong to different members and are numbered independently.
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
    // Must come before giveTo(), which reads the receiver's cards from the state. If receiver and
    // giver were the same member, storing this shortened list afterwards would wipe out the cards
    // just added.
    storeList(c, "cards", cards);
    storeList(c, "shareCards", records);
    giveTo(c, to, kinds, counts, given);
    return CommandReply::ok(true);
});

// ---- owned items, wearing and collections ----

// The seeded member owns a few items of each kind (from the shop's catalogue) and wears some.
const bool wardrobeOwnedSeed = ds::registerMemberSeed("owned", [](LocalService& s, const QString& uid) {
    // Builds the same row shape as own() does after a purchase, so readers need not know how an
    // item was acquired. The seed gives just product ids per kind; titles and pictures come from
    // the catalogue.
    const QVariantMap seed = ownedSeedOf(s, uid);
    const QVariantMap chosen = seed.value(QStringLiteral("ownedProducts")).toMap();
    const QVariantMap remain = seed.value(QStringLiteral("remainTimes")).toMap();
    QVariantList owned;
    for (const QString& kind : ds::kinds())
        for (const QVariant& id : chosen.value(kind).toList()) {
            // An id the catalogue does not know is left out, so each owned row has a product
            // behind it at the time it is made.
            const std::optional<QVariantMap> p = ds::product(s, id.toString());
            if (!p)
                continue;
            QVariantMap row;
            row.insert(QStringLiteral("ProId"), id.toString());
            row.insert(QStringLiteral("Cate1"), kind);
            row.insert(QStringLiteral("Title"), text(*p, QStringLiteral("Title")));
            row.insert(QStringLiteral("Description"), text(*p, QStringLiteral("Description")));
            row.insert(QStringLiteral("Banner"), text(*p, QStringLiteral("PicPath")));
            row.insert(QStringLiteral("Thumbnail"), text(*p, QStringLiteral("PicPath")));
            // A product with no entry in "remainTimes" gets an empty text, which stands for no
            // expiry.
            row.insert(QStringLiteral("RemainTime"), remain.value(id.toString()).toString());
            row.insert(QStringLiteral("AccTime"), QStringLiteral("2026-12-01 10:00:00"));
            row.insert(QStringLiteral("Quantity"), QStringLiteral("1"));
            owned.append(row);
        }
    // The collections the member holds are owned too, so they can be worn.
    for (const QVariant& v : seed.value(QStringLiteral("kits")).toList()) {
        const QString id = text(v.toMap(), QStringLiteral("ProId"));
        const std::optional<QVariantMap> p = ds::product(s, id);
        // Reads the seed's "kits" and not the member's stored list, so this seeder does not depend
        // on the other having run. The search keeps a collection already chosen above, or held
        // twice, down to one owned row.
        if (!p || indexById(owned, QStringLiteral("ProId"), id) >= 0)
            continue;
        QVariantMap row;
        row.insert(QStringLiteral("ProId"), id);
        row.insert(QStringLiteral("Cate1"), QStringLiteral("收藏集"));
        row.insert(QStringLiteral("Title"), text(*p, QStringLiteral("Title")));
        row.insert(QStringLiteral("Description"), text(*p, QStringLiteral("Description")));
        row.insert(QStringLiteral("Banner"), text(*p, QStringLiteral("PicPath")));
        row.insert(QStringLiteral("Thumbnail"), text(*p, QStringLiteral("PicPath")));
        row.insert(QStringLiteral("RemainTime"), QString());
        row.insert(QStringLiteral("AccTime"), QStringLiteral("2026-12-01 10:00:00"));
        row.insert(QStringLiteral("Quantity"), QStringLiteral("1"));
        owned.append(row);
    }
    return owned;
});

// What each member wears is its own seeded choice; a member the seed does not name starts wearing
// the defaults, so no one shows another's bubble or pendant.
const bool wardrobeWornSeed = ds::registerMemberSeed("worn", [](LocalService& s, const QString& uid) {
    return QVariant(ownedSeedOf(s, uid).value(QStringLiteral("worn")).toMap());
});

// Seven numbered collections, three featured, one hidden.
const bool wardrobeKitsSeed = ds::registerMemberSeed("kits", [](LocalService& s, const QString& uid) {
    QVariantList kits;
    int n = 0;
    for (const QVariant& v : ownedSeedOf(s, uid).value(QStringLiteral("kits")).toList()) {
        const QVariantMap k = v.toMap();
        const std::optional<QVariantMap> p = ds::product(s, text(k, QStringLiteral("ProId")));
        if (!p)
            continue;
        // Counted after the catalogue check, so a skipped collection leaves no gap in the numbers
        // derived from it.
        ++n;
        QVariantMap kit;
        // Seeded ids start at 1901, whereas own() numbers bought collections from 2001, which
        // keeps them apart for up to a hundred seeded ones.
        kit.insert(QStringLiteral("id"), QString::number(1900 + n));
        kit.insert(QStringLiteral("MemberId"), uid);
        kit.insert(QStringLiteral("ProId"), text(k, QStringLiteral("ProId")));
        kit.insert(QStringLiteral("Title"), text(*p, QStringLiteral("Title")));
        kit.insert(QStringLiteral("Description"), text(*p, QStringLiteral("Description")));
        kit.insert(QStringLiteral("Banner"), text(*p, QStringLiteral("PicPath")));
        kit.insert(QStringLiteral("Thumbnail"), n == 2
                                                    ? QString()
                                                    : QString(QStringLiteral("wardrobe/kit_icon_") +
                                                              QString::number(n) + QStringLiteral(".png")));
        kit.insert(QStringLiteral("Price"), text(*p, QStringLiteral("Price")));
        // Padded to two digits, so the third collection's number ends in 03. A bought collection
        // carries the book number passed to own() instead.
        kit.insert(QStringLiteral("BookNumber"),
                   QStringLiteral("SK202612%1").arg(n, 2, 10, QLatin1Char('0')));
        kit.insert(QStringLiteral("KitNumber"), text(k, QStringLiteral("KitNumber")));
        kit.insert(QStringLiteral("IsTop"), text(k, QStringLiteral("IsTop")));
        // A featured collection takes its overall position, not its rank among the featured. If
        // the second and fifth are featured they get "2" and "5", which still sorts them
        // correctly; SAVETOPKITS later renumbers from 1.
        kit.insert(QStringLiteral("TopSort"), text(k, QStringLiteral("IsTop")) == QLatin1String("1")
                                                  ? QString::number(n)
                                                  : QStringLiteral("0"));
        kit.insert(QStringLiteral("IsShow"), text(k, QStringLiteral("IsShow")));
        kit.insert(QStringLiteral("Sort"), QString::number(n));
        kit.insert(QStringLiteral("AccTime"), QStringLiteral("2026-12-0%1 10:00:00").arg(n));
        kits.append(kit);
    }
    return kits;
});

// Turns "nothing chosen" into the same "0" that stands for the default, so callers can compare
// with one value and an item with an empty ProId is not taken for the worn one.
QString wornOfKind(CommandContext& c, const QString& kind) {
    const QString id = text(ds::wornOf(c.service, ds::uidOf(c)), kind);
    return id.isEmpty() ? QStringLiteral("0") : id;
}

// Filters by the kind kept on the owned row, without asking the catalogue, and keeps the stored
// order, with new purchases first.
QVariantList ownedOfKind(CommandContext& c, const QString& kind) {
    QVariantList out;
    for (const QVariant& v : ds::ownedOf(c.service, ds::uidOf(c)))
        if (text(v.toMap(), QStringLiteral("Cate1")) == kind)
            out.append(v);
    return out;
}

const HandlerRegistration wardrobeCateSkins("MINECATESKINS", [](CommandContext& c) {
    const QString kind = text(c.params, QStringLiteral("cate"));
    // Looked up once before the loop, as each item's IsSet is a comparison with this one id.
    const QString worn = wornOfKind(c, kind);
    QVariantList items;
    for (const QVariant& v : ownedOfKind(c, kind)) {
        const QVariantMap row = v.toMap();
        QVariantMap item;
        for (const char* key : {"ProId", "Title", "Description", "Banner", "RemainTime"})
            item.insert(QString::fromUtf8(key), text(row, QString::fromUtf8(key)));
        item.insert(QStringLiteral("IsSet"),
                    text(row, QStringLiteral("ProId")) == worn ? QStringLiteral("1") : QStringLiteral("0"));
        items.append(item);
    }
    QVariantMap group;
    group.insert(QStringLiteral("Cate1"), kind);
    group.insert(QStringLiteral("items"), items);
    // One group comes back even when the kind is unknown or nothing of it is owned; its items are
    // then empty.
    return CommandReply::ok(QVariantList{group});
});

// A frame's series number: the same product numbered for each of its holders.
QString frameNumber(const QString& proId, int holder) {
    // Product 305 with holder 1 gives 5 * 7 + 12 + 1 = 48, shown as "0048". An id that is not a
    // number counts as 0, so holder 0 gets "0012". Products whose ids share their last two digits
    // share their numbers too.
    return QStringLiteral("%1").arg((proId.toInt() % 100) * 7 + 12 + holder, 4, 10, QLatin1Char('0'));
}

// Shared by both frame commands so their items have the same shape. The id exists for the answer
// alone and is not stored; the caller chooses it.
QVariantMap frameItem(const QVariantMap& row, const QString& worn, int holder, int id) {
    QVariantMap item;
    item.insert(QStringLiteral("id"), QString::number(id));
    for (const char* key : {"ProId", "Title", "Description", "Banner", "RemainTime"})
        item.insert(QString::fromUtf8(key), text(row, QString::fromUtf8(key)));
    item.insert(QStringLiteral("Cate"), QStringLiteral("边框"));
    item.insert(QStringLiteral("SBNumber"), frameNumber(text(row, QStringLiteral("ProId")), holder));
    item.insert(QStringLiteral("IsDefaultShow"), QStringLiteral("0"));
    item.insert(QStringLiteral("IsSet"),
                text(row, QStringLiteral("ProId")) == worn ? QStringLiteral("1") : QStringLiteral("0"));
    return item;
}

const HandlerRegistration wardrobeSidebars("MINESIDEBARS", [](CommandContext& c) {
    const QString worn = wornOfKind(c, QStringLiteral("边框"));
    QVariantList groups;
    int id = 0;
    for (const QVariant& v : ownedOfKind(c, QStringLiteral("边框"))) {
        QVariantMap group;
        group.insert(QStringLiteral("Title"), text(v.toMap(), QStringLiteral("Title")));
        // Each owned frame forms its own group with a single item, as holder 0. The counter runs
        // across the groups, so ids do not restart in each.
        group.insert(QStringLiteral("items"), QVariantList{frameItem(v.toMap(), worn, 0, ++id)});
        groups.append(group);
    }
    return CommandReply::ok(groups);
});

const HandlerRegistration wardrobeKitSidebars("MINEKITSIDEBARS", [](CommandContext& c) {
    const QString pid = text(c.params, QStringLiteral("pid"));
    const QString worn = wornOfKind(c, QStringLiteral("边框"));
    QVariantList items;
    // An owned frame yields three items, with ids 100 to 102 and series numbers one apart. They
    // share a ProId, so if the frame is worn all three are marked as set. A pid the member does
    // not own gives an empty list and no error.
    for (const QVariant& v : ownedOfKind(c, QStringLiteral("边框")))
        if (text(v.toMap(), QStringLiteral("ProId")) == pid)
            for (int holder = 0; holder < 3; ++holder)
                items.append(frameItem(v.toMap(), worn, holder, 100 + holder));
    return CommandReply::ok(items);
});

// Sorting is needed because own() prepends a bought collection but gives it the highest Sort. With
// seven held, the new one is stored first with Sort "8" and comes out last here. Equal values keep
// their stored order.
QVariantList kitsOf(CommandContext& c) {
    QVariantList kits = listOf(c, "kits");
    std::stable_sort(kits.begin(), kits.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("Sort")).toInt() <
               text(b.toMap(), QStringLiteral("Sort")).toInt();
    });
    return kits;
}

// Drops "Quantity" so it does not appear in an answer; the stored row is left alone, as this works
// on a copy.
QVariantMap kitAnswer(const QVariantMap& kit) {
    QVariantMap out = kit;
    out.remove(QStringLiteral("Quantity"));
    return out;
}

const HandlerRegistration wardrobeKits("MINEKITS", [](CommandContext& c) {
    QVariantList kits;
    QVariantList top;
    for (const QVariant& v : kitsOf(c)) {
        kits.append(kitAnswer(v.toMap()));
        if (text(v.toMap(), QStringLiteral("IsTop")) == QLatin1String("1"))
            top.append(kitAnswer(v.toMap()));
    }
    // The loop delivered the featured ones in the order of all collections, which can differ from
    // the order the member gave them. TopSort holds that second order, so they are sorted again.
    std::stable_sort(top.begin(), top.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("TopSort")).toInt() <
               text(b.toMap(), QStringLiteral("TopSort")).toInt();
    });
    QVariantMap data;
    data.insert(QStringLiteral("kits"), kits);
    data.insert(QStringLiteral("topKits"), top);
    return CommandReply::ok(data);
});

// A collection's decorations: for each kind it bundles, the catalogue's item of that kind that
// shares its name ("星河收藏集" holds "星河主题"), else the kind's first item.
const HandlerRegistration wardrobeKitDetail("KITDETAIL", [](CommandContext& c) {
    // kid is the number of the member's own collection, not a product id; the product is then
    // reached through its ProId.
    const QString kid = text(c.params, QStringLiteral("kid"));
    const QVariantList kits = listOf(c, "kits");
    const int at = indexById(kits, QStringLiteral("id"), kid);
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("收藏集不存在"));
    QVariantMap detail = kitAnswer(kits.at(at).toMap());
    const QString proId = text(detail, QStringLiteral("ProId"));
    detail.insert(QStringLiteral("IsSet"), wornOfKind(c, QStringLiteral("收藏集")) == proId
                                               ? QStringLiteral("1")
                                               : QStringLiteral("0"));
    // If the product has left the catalogue, the collection is still answered from the member's
    // row, with an empty list of decorations.
    const std::optional<QVariantMap> kitProduct = ds::product(c.service, proId);
    const QString stem = text(detail, QStringLiteral("Title")).remove(QStringLiteral("收藏集"));
    QVariantList subs;
    const QVariantList catalogue = ds::products(c.service);
    for (const QVariant& kind :
         kitProduct ? kitProduct->value(QStringLiteral("subKinds")).toList() : QVariantList()) {
        QVariantMap found;
        for (const QVariant& v : catalogue) {
            const QVariantMap p = v.toMap();
            if (ds::kindOf(p) != kind.toString())
                continue;
            // The first item of the kind is kept as a fallback, and a later one replaces it only
            // if its title starts with the stem. A named match ends the search; without one the
            // loop runs out and the fallback stands.
            if (found.isEmpty() || text(p, QStringLiteral("Title")).startsWith(stem)) {
                const bool named = text(p, QStringLiteral("Title")).startsWith(stem);
                found = p;
                if (named)
                    break;
            }
        }
        // A kind with no item in the catalogue is left out, so the ids below stay consecutive and
        // can be fewer than the bundled kinds.
        if (found.isEmpty())
            continue;
        QVariantMap sub;
        sub.insert(QStringLiteral("id"), QString::number(subs.size() + 1));
        sub.insert(QStringLiteral("MemberId"), text(detail, QStringLiteral("MemberId")));
        sub.insert(QStringLiteral("Kid"), kid);
        sub.insert(QStringLiteral("ProId"), text(found, QStringLiteral("id")));
        sub.insert(QStringLiteral("Cate1"), kind.toString());
        sub.insert(QStringLiteral("Title"), text(found, QStringLiteral("Title")));
        sub.insert(QStringLiteral("Description"), text(found, QStringLiteral("Description")));
        sub.insert(QStringLiteral("Banner"), text(found, QStringLiteral("PicPath")));
        sub.insert(QStringLiteral("AccTime"), text(detail, QStringLiteral("AccTime")));
        subs.append(sub);
    }
    detail.insert(QStringLiteral("subProducts"), subs);
    return CommandReply::ok(detail);
});

// The member's order of all collections, and whether each is shown: every collection once.
const HandlerRegistration wardrobeSaveKits("SAVEKITS", [](CommandContext& c) {
    const QVariantList order = c.params.value(QStringLiteral("kits")).toList();
    QVariantList kits = listOf(c, "kits");
    // Equal sizes, plus taking each match out of the working copy, ensure every collection is
    // named exactly once. A repeated id finds nothing the second time and fails, and nothing has
    // been stored by then.
    if (order.size() != kits.size())
        return CommandReply::fail(-1, QStringLiteral("排序失败"));
    QVariantList sorted;
    for (const QVariant& v : order) {
        const QVariantMap entry = v.toMap();
        const int at = indexById(kits, QStringLiteral("id"), text(entry, QStringLiteral("id")));
        if (at < 0)
            return CommandReply::fail(-1, QStringLiteral("排序失败"));
        QVariantMap kit = kits.takeAt(at).toMap();
        // The request spells the key "isShow" and the row "IsShow". Any value but "1" is stored as
        // "0", so a missing one hides the collection.
        kit.insert(QStringLiteral("IsShow"), text(entry, QStringLiteral("isShow")) == QLatin1String("1")
                                                 ? QStringLiteral("1")
                                                 : QStringLiteral("0"));
        kit.insert(QStringLiteral("Sort"), QString::number(sorted.size() + 1));
        sorted.append(kit);
    }
    storeList(c, "kits", sorted);
    return CommandReply::ok(true);
});

// The featured collections, at most 15, in the order named.
const HandlerRegistration wardrobeSaveTopKits("SAVETOPKITS", [](CommandContext& c) {
    const QStringList ids = text(c.params, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Counted as sent, before the ids are checked, so a repeated id counts twice. An empty list is
    // accepted and leaves nothing featured.
    if (ids.size() > 15)
        return CommandReply::fail(-1, QStringLiteral("最多可设置15个"));
    QVariantList kits = listOf(c, "kits");
    // All ids are checked before any row changes, so one unknown id rejects the whole request.
    for (const QString& id : ids)
        if (indexById(kits, QStringLiteral("id"), id) < 0)
            return CommandReply::fail(-1, QStringLiteral("收藏集不存在"));
    for (QVariant& v : kits) {
        QVariantMap kit = v.toMap();
        const int place = int(ids.indexOf(text(kit, QStringLiteral("id"))));
        kit.insert(QStringLiteral("IsTop"), place >= 0 ? QStringLiteral("1") : QStringLiteral("0"));
        // indexOf() gives -1 for a collection not named, which becomes TopSort "0". For
        // "1903,1901" the first gets "1" and the second "2", whatever their places in the full
        // order.
        kit.insert(QStringLiteral("TopSort"), QString::number(place + 1));
        v = kit;
    }
    storeList(c, "kits", kits);
    return CommandReply::ok(true);
});

// The wardrobe at a glance.
QVariantMap stickerSummary(const QVariantList& list, bool isNew) {
    // Works for stickers and sticker faces alike, since both keep their picture under "Image". The
    // caller decides the "new" mark; it is not derived from the rows.
    QStringList items;
    for (const QVariant& v : list)
        items.append(text(v.toMap(), QStringLiteral("Image")));
    QVariantMap out;
    out.insert(QStringLiteral("HasNew"), isNew ? QStringLiteral("1") : QStringLiteral("0"));
    out.insert(QStringLiteral("Total"), QString::number(list.size()));
    out.insert(QStringLiteral("Items"), QVariant(items));
    return out;
}

const HandlerRegistration wardrobeSkin("MINESKIN", [](CommandContext& c) {
    QVariantMap data;
    const QVariantList cards = listOf(c, "cards");
    // The mark means that at least one card is held, not that one arrived recently.
    data.insert(QStringLiteral("cardNew"), cards.isEmpty() ? QStringLiteral("0") : QStringLiteral("1"));
    data.insert(QStringLiteral("cardTotal"), QString::number(cards.size()));
    data.insert(QStringLiteral("HasJobTitleTotal"), QString::number(wardrobe::ownedJobTitleCount(c)));
    data.insert(QStringLiteral("JobTitle"), wardrobe::wornJobTitle(c));
    QVariantList shownKits;
    for (const QVariant& v : kitsOf(c))
        if (text(v.toMap(), QStringLiteral("IsShow")) == QLatin1String("1"))
            shownKits.append(kitAnswer(v.toMap()));
    data.insert(QStringLiteral("kits"), shownKits);
    QVariantList skins;
    // Six of the ten kinds. The other four are reported elsewhere in this answer: props as the
    // card total, collections under "kits", stickers in their own summary, and emoji packs in a
    // row added after this loop.
    for (const QString& kind : {QStringLiteral("气泡"), QStringLiteral("主题"), QStringLiteral("挂件"),
                                QStringLiteral("背景"), QStringLiteral("主页"), QStringLiteral("边框")}) {
        QVariantList items;
        for (const QVariant& v : ownedOfKind(c, kind)) {
            QVariantMap item;
            for (const char* key : {"ProId", "Title", "Description", "Banner", "Thumbnail"})
                item.insert(QString::fromUtf8(key), text(v.toMap(), QString::fromUtf8(key)));
            items.append(item);
        }
        QVariantMap row;
        row.insert(QStringLiteral("Cate1"), kind);
        row.insert(QStringLiteral("HasNew"),
                   kind == QStringLiteral("主题") ? QStringLiteral("1") : QStringLiteral("0"));
        row.insert(QStringLiteral("items"), items);
        skins.append(row);
    }
    QVariantList packs;
    // Emoji packs come from the entries and not from the owned rows, so system packs and hidden
    // ones are listed too. Entries made by own() have neither a description nor a thumbnail, so
    // the first is left empty and the banner serves as the second.
    for (const QVariant& v : listOf(c, "emojiEntries")) {
        QVariantMap item;
        item.insert(QStringLiteral("ProId"), text(v.toMap(), QStringLiteral("ProId")));
        item.insert(QStringLiteral("Title"), text(v.toMap(), QStringLiteral("Title")));
        item.insert(QStringLiteral("Description"), QString());
        item.insert(QStringLiteral("Banner"), text(v.toMap(), QStringLiteral("Banner")));
        item.insert(QStringLiteral("Thumbnail"), text(v.toMap(), QStringLiteral("Banner")));
        packs.append(item);
    }
    QVariantMap packRow;
    packRow.insert(QStringLiteral("Cate1"), QStringLiteral("表情包"));
    packRow.insert(QStringLiteral("HasNew"), QStringLiteral("0"));
    packRow.insert(QStringLiteral("items"), packs);
    skins.append(packRow);
    data.insert(QStringLiteral("skins"), skins);
    data.insert(QStringLiteral("Stickers"), stickerSummary(listOf(c, "stickers"), true));
    data.insert(QStringLiteral("StickerFaces"), stickerSummary(listOf(c, "stickerFaces"), false));
    data.insert(QStringLiteral("VIPState"), ds::vipStateOf(c));
    return CommandReply::ok(data);
});

// ---- friends of giving ----

const HandlerRegistration wardrobeFriends("MINEINTERACTLISTS", [](CommandContext& c) {
    return CommandReply::ok(listOf(c, "friends"));
});

} // namespace

namespace wardrobe {

// Returns the category of the card used, or nothing when no card matches. The two are distinct: a
// card without a category gives an empty text, which still means it was used.
std::optional<QString> useCard(CommandContext& c) {
    QVariantList cards = listOf(c, "cards");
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
    QVariantList used = listOf(c, "usedCards");
    used.prepend(card);
    // Both lists are stored before the voucher takes effect. The card has then left "cards", so
    // the same id cannot be used again.
    storeList(c, "cards", cards);
    storeList(c, "usedCards", used);
    if (cate == QLatin1String("vip")) {
        // A month of membership from now, or from the end of the running one, for the card's holder.
        const QString holder = settings::sessionUid(c);
        const QString key = membership::vipKey(holder);
        QVariantMap vip = c.service.state().value(key).toMap();
        // The state may hold some of these fields, all or none. The missing ones are filled from
        // vipField(), so the extension starts from the complete membership and keeps what is
        // already stored.
        for (const char* field : {"VIPState", "VIPStartTime", "VIPEndTime"})
            if (!vip.contains(QString::fromUtf8(field)))
                vip.insert(QString::fromUtf8(field), membership::vipField(c.service, holder, field));
        membership::extendVip(vip, QDateTime::currentSecsSinceEpoch(), 30);
        c.service.state().insert(key, vip);
        // The membership is also noted on the member's record. Without a session the holder is
        // empty, so the demo member's uid is named here explicitly.
        settings::setMemberFieldOf(c.service,
                                   holder.isEmpty() ? QString::fromUtf8(membership::kDemoVipMember) : holder,
                                   QStringLiteral("VIPState"), QStringLiteral("1"));
    }
    return cate;
}

// The stored choice is an id, so the title text is looked up among the owned ones. "0", no choice
// yet, or an id that is not owned gives an empty text.
QString wornJobTitle(CommandContext& c) {
    const QVariantMap titles = titlesOf(c);
    const QString worn = text(titles, QStringLiteral("worn"));
    const QVariantList owned = titles.value(QStringLiteral("owned")).toList();
    const int at = indexById(owned, QStringLiteral("id"), worn);
    return at < 0 ? QString() : text(owned.at(at).toMap(), QStringLiteral("Title"));
}

// Titles still waiting to be received are not counted.
int ownedJobTitleCount(CommandContext& c) {
    return int(titlesOf(c).value(QStringLiteral("owned")).toList().size());
}

} // namespace wardrobe
} // namespace local
