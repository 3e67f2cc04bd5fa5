#pragma once
// The dress-up mall as the service keeps it: the catalogue of the ten kinds (seed file
// "dress.json"), and per member what they own, their bag, what they wear and the wardrobe's
// lists (job titles, stickers, emoji packs, collections, prop cards).
//
// The catalogue is read from the seed on every call; a product's internal keys ("source",
// "order", "noCate", "subKinds") never reach an answer: productAnswer() drops them and leaves
// "Cate1" out for the items seeded without one.
//
// A member's data lives in the state under "dress" → "members" → uid, made on first use: each
// list key starts from the seeder registered for it (registerMemberSeed), or empty. The shop
// (dress_shop.cpp) seeds "bag"; the wardrobe seeds the rest in its own files. Buying runs own()
// (the owned row; prop cards for "物品", a collection for "收藏集"); wearing runs wear().
//
// Commands by file: dress_shop.cpp answers SKININDEX, SKINSEARCH, SKINRECOM, SKINDETAIL,
// SKINCARTS, SKINADDCART, SKINMODCART, SKINDELCART, SKINCREATEORDER (paid by the ledger as kind
// "SKINCREATEORDER"), VIPINDEX and USEDSKIN; the wardrobe's handlers answer the owned lists and
// use a card up (wardrobe::useCard, for USEDCARDS in oc.cpp: the VIP voucher makes its holder a
// member, any other card goes to "usedCards").
#include "membership_state.h"
#include "seeded.h"
#include "wallet_state.h"

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <optional>

namespace local::dress_state {

inline const QString kDress = QStringLiteral("dress");

// The ten kind words, in the category browser's order.
inline const QStringList& kinds() {
    static const QStringList words{QStringLiteral("气泡"),  QStringLiteral("主题"),   QStringLiteral("挂件"),
                                   QStringLiteral("背景"),  QStringLiteral("收藏集"), QStringLiteral("主页"),
                                   QStringLiteral("边框"),  QStringLiteral("物品"),   QStringLiteral("贴纸"),
                                   QStringLiteral("表情包")};
    return words;
}

inline QVariantMap dressSeed(LocalService& service) {
    return service.seed(QStringLiteral("dress"));
}

// Every product of the catalogue, in seed order (kind by kind), with the internal keys.
inline QVariantList products(LocalService& service) {
    return dressSeed(service).value(QStringLiteral("products")).toList();
}

// The product's kind word, also for an item seeded without "Cate1".
inline QString kindOf(const QVariantMap& product) {
    return seeded::text(product, QStringLiteral("Cate1"));
}

inline std::optional<QVariantMap> product(LocalService& service, const QString& id) {
    for (const QVariant& v : products(service))
        if (seeded::text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return std::nullopt;
}

// A product as a list answer gives it (DressProductModel's keys).
inline QVariantMap productAnswer(const QVariantMap& product) {
    QVariantMap out = product;
    for (const char* key : {"source", "order", "noCate", "subKinds", "lastKits", "IsMultiBuy", "StockNum"})
        out.remove(QString::fromUtf8(key));
    if (product.value(QStringLiteral("noCate")).toBool())
        out.remove(QStringLiteral("Cate1"));
    return out;
}

// The member's entry, made on first use; see the top of this file.
using MemberSeed = std::function<QVariant(LocalService& service, const QString& uid)>;
inline QHash<QString, MemberSeed>& memberSeeds() {
    static QHash<QString, MemberSeed> seeds;
    return seeds;
}
// Registers the starting value of a member's key ("bag", "owned", "worn", "titles", ...).
inline bool registerMemberSeed(const char* key, MemberSeed seed) {
    memberSeeds().insert(QString::fromUtf8(key), std::move(seed));
    return true;
}

inline QVariantMap membersOf(LocalService& service) {
    return service.state().value(kDress).toMap().value(QStringLiteral("members")).toMap();
}

inline void storeMembers(LocalService& service, const QVariantMap& members) {
    QVariantMap dress = service.state().value(kDress).toMap();
    dress.insert(QStringLiteral("members"), members);
    service.state().insert(kDress, dress);
}

// The member's value under `key`: the state's, else its seed's (kept in the state from then on).
inline QVariant valueOf(LocalService& service, const QString& uid, const QString& key) {
    QVariantMap members = membersOf(service);
    QVariantMap member = members.value(uid).toMap();
    if (member.contains(key))
        return member.value(key);
    const auto seed = memberSeeds().constFind(key);
    const QVariant made = seed != memberSeeds().cend() ? (*seed)(service, uid) : QVariant();
    member.insert(key, made);
    members.insert(uid, member);
    storeMembers(service, members);
    return made;
}

inline void storeValue(LocalService& service, const QString& uid, const QString& key, const QVariant& value) {
    QVariantMap members = membersOf(service);
    QVariantMap member = members.value(uid).toMap();
    member.insert(key, value);
    members.insert(uid, member);
    storeMembers(service, members);
}

inline QVariantList listOf(LocalService& service, const QString& uid, const QString& key) {
    return valueOf(service, uid, key).toList();
}

inline void storeList(LocalService& service, const QString& uid, const QString& key,
                      const QVariantList& list) {
    storeValue(service, uid, key, list);
}

// The member of the command: the signed-in one, else the seeded demo member (so the mall also
// answers a client that has no session yet, as the seeded answers did).
inline QString uidOf(CommandContext& c) {
    const QString uid = wallet_state::memberUid(c);
    if (!uid.isEmpty())
        return uid;
    return seeded::text(
        c.service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap(),
        QStringLiteral("Uid"));
}

inline QString nowText() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// --- The bag: lines {"id", "GroupId", "MemberId", "ProId", "Quantity", "AccTime", "Title",
// "Description", "Banner", "Price", "State", "Del", "Cate1"}, newest last.
inline QVariantList bagOf(LocalService& service, const QString& uid) {
    return listOf(service, uid, QStringLiteral("bag"));
}

inline void storeBag(LocalService& service, const QString& uid, const QVariantList& lines) {
    storeList(service, uid, QStringLiteral("bag"), lines);
}

inline qint64 nextLineId(LocalService& service) {
    const QString key = QStringLiteral("dress.next.line");
    const qint64 n = service.state().value(key, 501).toLongLong();
    service.state().insert(key, n + 1);
    return n;
}

inline QVariantMap bagLine(LocalService& service, const QString& uid, const QVariantMap& product,
                           qint64 quantity) {
    QVariantMap line;
    line.insert(QStringLiteral("id"), QString::number(nextLineId(service)));
    line.insert(QStringLiteral("GroupId"), QStringLiteral("skin"));
    line.insert(QStringLiteral("MemberId"), uid);
    line.insert(QStringLiteral("ProId"), seeded::text(product, QStringLiteral("id")));
    line.insert(QStringLiteral("Quantity"), QString::number(quantity));
    line.insert(QStringLiteral("AccTime"), nowText());
    line.insert(QStringLiteral("Title"), seeded::text(product, QStringLiteral("Title")));
    line.insert(QStringLiteral("Description"), seeded::text(product, QStringLiteral("Description")));
    line.insert(QStringLiteral("Banner"), seeded::text(product, QStringLiteral("PicPath")));
    line.insert(QStringLiteral("Price"), seeded::text(product, QStringLiteral("Price")));
    line.insert(QStringLiteral("State"), QStringLiteral("1"));
    line.insert(QStringLiteral("Del"), QStringLiteral("0"));
    line.insert(QStringLiteral("Cate1"), kindOf(product));
    return line;
}

// --- What the member owns: rows {"ProId", "Cate1", "Title", "Description", "Banner",
// "Thumbnail", "RemainTime" ("" for ever), "AccTime", "Quantity"}, newest first.
inline QVariantList ownedOf(LocalService& service, const QString& uid) {
    return listOf(service, uid, QStringLiteral("owned"));
}

inline bool owns(LocalService& service, const QString& uid, const QString& productId) {
    for (const QVariant& v : ownedOf(service, uid))
        if (seeded::text(v.toMap(), QStringLiteral("ProId")) == productId)
            return true;
    return false;
}

// What is worn: kind word -> product id ("0" or absent: the default).
inline QVariantMap wornOf(LocalService& service, const QString& uid) {
    return valueOf(service, uid, QStringLiteral("worn")).toMap();
}

inline void wear(LocalService& service, const QString& uid, const QString& kind, const QString& productId) {
    QVariantMap worn = wornOf(service, uid);
    worn.insert(kind, productId);
    storeValue(service, uid, QStringLiteral("worn"), worn);
}

// The picture of what the member wears of a kind ("挂件", "气泡"), or "" for the default.
inline QString wornPicture(LocalService& service, const QString& uid, const QString& kind) {
    const QString id = seeded::text(wornOf(service, uid), kind);
    if (id.isEmpty() || id == QLatin1String("0"))
        return {};
    const std::optional<QVariantMap> p = product(service, id);
    return p ? seeded::text(*p, QStringLiteral("PicPath")) : QString();
}

// The picture of the worn pendant, or "" (the posts and comments of the member show it).
inline QString wornPendant(LocalService& service, const QString& uid) {
    return wornPicture(service, uid, QStringLiteral("挂件"));
}

inline qint64 nextNumber(LocalService& service, const char* kind, qint64 first) {
    const QString key = QStringLiteral("dress.next.") + QString::fromUtf8(kind);
    const qint64 n = service.state().value(key, first).toLongLong();
    service.state().insert(key, n + 1);
    return n;
}

// A bought product becomes the member's: a prop as `quantity` prop cards ("cards", rows of
// PageMineCardsEntity), a collection as a numbered kit ("kits", rows of Kit), everything else as
// an owned row (once; buying it again keeps the one row).
inline void own(LocalService& service, const QString& uid, const QVariantMap& product, qint64 quantity,
                const QString& bookNumber) {
    const QString id = seeded::text(product, QStringLiteral("id"));
    const QString kind = kindOf(product);
    const QString now = nowText();
    if (kind == QStringLiteral("物品")) {
        QVariantList cards = listOf(service, uid, QStringLiteral("cards"));
        for (qint64 i = 0; i < std::max<qint64>(1, quantity); ++i) {
            const qint64 n = nextNumber(service, "card", 9001);
            QVariantMap card;
            card.insert(QStringLiteral("id"), QString::number(n));
            card.insert(QStringLiteral("MemberId"), uid);
            card.insert(QStringLiteral("CardNO"), QStringLiteral("PC%1").arg(n, 6, 10, QLatin1Char('0')));
            card.insert(QStringLiteral("Title"), seeded::text(product, QStringLiteral("Title")));
            card.insert(QStringLiteral("Content"), seeded::text(product, QStringLiteral("Description")));
            card.insert(QStringLiteral("Image"), seeded::text(product, QStringLiteral("PicPath")));
            card.insert(QStringLiteral("Cate"), QStringLiteral("prop"));
            card.insert(QStringLiteral("State"), QStringLiteral("1"));
            card.insert(QStringLiteral("IsLong"), QStringLiteral("1"));
            card.insert(QStringLiteral("AccTime"), now);
            card.insert(QStringLiteral("ProId"), id);
            cards.prepend(card);
        }
        storeList(service, uid, QStringLiteral("cards"), cards);
        return;
    }
    if (kind == QStringLiteral("收藏集")) {
        QVariantList kits = listOf(service, uid, QStringLiteral("kits"));
        const qint64 n = nextNumber(service, "kit", 2001);
        QVariantMap kit;
        kit.insert(QStringLiteral("id"), QString::number(n));
        kit.insert(QStringLiteral("MemberId"), uid);
        kit.insert(QStringLiteral("ProId"), id);
        kit.insert(QStringLiteral("Title"), seeded::text(product, QStringLiteral("Title")));
        kit.insert(QStringLiteral("Description"), seeded::text(product, QStringLiteral("Description")));
        kit.insert(QStringLiteral("Banner"), seeded::text(product, QStringLiteral("PicPath")));
        kit.insert(QStringLiteral("Thumbnail"), seeded::text(product, QStringLiteral("PicPath")));
        kit.insert(QStringLiteral("Price"), seeded::text(product, QStringLiteral("Price")));
        kit.insert(QStringLiteral("BookNumber"), bookNumber);
        kit.insert(QStringLiteral("KitNumber"),
                   QString::number(product.value(QStringLiteral("lastKits")).toList().size() + 1));
        kit.insert(QStringLiteral("IsTop"), QStringLiteral("0"));
        kit.insert(QStringLiteral("TopSort"), QStringLiteral("0"));
        kit.insert(QStringLiteral("IsShow"), QStringLiteral("1"));
        kit.insert(QStringLiteral("Sort"), QString::number(kits.size() + 1));
        kit.insert(QStringLiteral("AccTime"), now);
        kits.prepend(kit);
        storeList(service, uid, QStringLiteral("kits"), kits);
    }
    // Stickers and emoji packs have wardrobe lists of their own, where a bought one shows too.
    if (kind == QStringLiteral("贴纸")) {
        QVariantList stickers = listOf(service, uid, QStringLiteral("stickers"));
        bool held = false;
        for (const QVariant& v : stickers)
            held = held || seeded::text(v.toMap(), QStringLiteral("Sid")) == id;
        if (!held) {
            QVariantMap sticker;
            sticker.insert(QStringLiteral("Sid"), id);
            sticker.insert(QStringLiteral("Title"), seeded::text(product, QStringLiteral("Title")));
            sticker.insert(QStringLiteral("Image"), seeded::text(product, QStringLiteral("PicPath")));
            sticker.insert(QStringLiteral("IsSet"), QStringLiteral("0"));
            stickers.prepend(sticker);
            storeList(service, uid, QStringLiteral("stickers"), stickers);
        }
    }
    if (kind == QStringLiteral("表情包")) {
        QVariantList entries = listOf(service, uid, QStringLiteral("emojiEntries"));
        bool held = false;
        for (const QVariant& v : entries)
            held = held || seeded::text(v.toMap(), QStringLiteral("ProId")) == id;
        if (!held) {
            QVariantMap entry;
            entry.insert(QStringLiteral("id"), QString::number(nextNumber(service, "emojiEntry", 901)));
            entry.insert(QStringLiteral("MemberId"), uid);
            entry.insert(QStringLiteral("ProId"), id);
            entry.insert(QStringLiteral("Sort"), QString::number(entries.size() + 1));
            entry.insert(QStringLiteral("IsDisplay"), QStringLiteral("1"));
            entry.insert(QStringLiteral("IsSystem"), QStringLiteral("0"));
            entry.insert(QStringLiteral("AccTime"), now);
            entry.insert(QStringLiteral("Title"), seeded::text(product, QStringLiteral("Title")));
            entry.insert(QStringLiteral("Banner"), seeded::text(product, QStringLiteral("PicPath")));
            entries.append(entry);
            storeList(service, uid, QStringLiteral("emojiEntries"), entries);
        }
    }
    if (owns(service, uid, id))
        return;
    QVariantList owned = ownedOf(service, uid);
    QVariantMap row;
    row.insert(QStringLiteral("ProId"), id);
    row.insert(QStringLiteral("Cate1"), kind);
    row.insert(QStringLiteral("Title"), seeded::text(product, QStringLiteral("Title")));
    row.insert(QStringLiteral("Description"), seeded::text(product, QStringLiteral("Description")));
    row.insert(QStringLiteral("Banner"), seeded::text(product, QStringLiteral("PicPath")));
    row.insert(QStringLiteral("Thumbnail"), seeded::text(product, QStringLiteral("PicPath")));
    row.insert(QStringLiteral("RemainTime"), QString());
    row.insert(QStringLiteral("AccTime"), now);
    row.insert(QStringLiteral("Quantity"), QString::number(std::max<qint64>(1, quantity)));
    owned.prepend(row);
    storeList(service, uid, QStringLiteral("owned"), owned);
}

// The member's membership as the shop reports it ("1" a member): the membership's state.
inline QString vipStateOf(CommandContext& c) {
    return membership::vipField(c.service, settings::sessionUid(c), "VIPState");
}

} // namespace local::dress_state
