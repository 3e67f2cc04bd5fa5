// Original characters: the member's own as state (saved, pinned, hidden, removed), other members'
// from the seed, the design categories, the follows of their tags and the works linked to them.
#include "dress_wardrobe.h"
#include "oc_tags.h"
#include "painters_state.h"
#include "seeded.h"
#include "settings_state.h"

#include <algorithm>

namespace local {
namespace {

using seeded::text;

// The signed-in member's characters are state: SAVEOC creates or changes one, USEDCARDS spends
// a showcase card for a free slot, and OWNEROC and INFOOC answer what the state holds. "ocRemain"
// counts the free slots, "ocCards" the showcase cards; tests set both through the state.
const QString kOwned = QStringLiteral("ocOwned");
const QString kRemain = QStringLiteral("ocRemain");
const QString kCards = QStringLiteral("ocCards");

// The signed-in member (the demo member without a session).
QString ocOwner(CommandContext& c) {
    const QString uid = settings::sessionUid(c);
    return uid.isEmpty() ? QString::fromUtf8(painters::kDemoMember) : uid;
}

// Each member keeps its own characters, slots and cards: the demo member's under the plain keys.
QString ocKeyOf(const QString& uid, const QString& key) {
    return uid == QString::fromUtf8(painters::kDemoMember) ? key : QString(key + QLatin1Char('.') + uid);
}

QString ocKey(CommandContext& c, const QString& key) {
    return ocKeyOf(ocOwner(c), key);
}

// What another member starts with: its own seeded entry (nothing for a member the seed does not name).
QVariantMap memberOcSeed(CommandContext& c, const QString& uid) {
    return c.service.seed(QStringLiteral("oc"))
        .value(QStringLiteral("member_state"))
        .toMap()
        .value(uid)
        .toMap()
        .value(QStringLiteral("owned"))
        .toMap();
}

QVariantList ownedOcsOf(CommandContext& c, const QString& uid) {
    if (!c.service.state().contains(ocKeyOf(uid, kOwned))) {
        const QVariantMap seed = c.service.seed(QStringLiteral("oc")).value(QStringLiteral("owned")).toMap();
        // The demo member's characters and cards are the seed's, another member's its own seeded
        // entry's; every member has the free slots.
        const QVariantMap mine =
            uid == QString::fromUtf8(painters::kDemoMember) ? seed : memberOcSeed(c, uid);
        c.service.state().insert(ocKeyOf(uid, kOwned),
                                 mine.value(QStringLiteral("character"), QVariantList()));
        c.service.state().insert(
            ocKeyOf(uid, kRemain),
            mine.value(QStringLiteral("remain"), seed.value(QStringLiteral("remain"))).toLongLong());
        c.service.state().insert(ocKeyOf(uid, kCards),
                                 mine.value(QStringLiteral("ocCardTotal")).toLongLong());
    }
    return c.service.state().value(ocKeyOf(uid, kOwned)).toList();
}

// The ids of the characters every member starts with in its seeded entry.
QVariantList memberOcSeedIds(CommandContext& c) {
    QVariantList ids;
    const QVariantMap members =
        c.service.seed(QStringLiteral("oc")).value(QStringLiteral("member_state")).toMap();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        for (const QVariant& v : memberOcSeed(c, it.key()).value(QStringLiteral("character")).toList())
            ids << text(v.toMap(), QStringLiteral("id"));
    return ids;
}

QVariantList ownedOcs(CommandContext& c) {
    return ownedOcsOf(c, ocOwner(c));
}

// Whether the member keeps characters of its own here (the demo member, a member the seed gives
// characters, one that made some), rather than the seeded showcase of a creator.
bool keepsOcs(CommandContext& c, const QString& uid) {
    return uid == QString::fromUtf8(painters::kDemoMember) || !memberOcSeed(c, uid).isEmpty() ||
           c.service.state().contains(ocKeyOf(uid, kOwned));
}

// The members whose characters the service keeps.
QStringList ocKeepers(CommandContext& c) {
    QStringList out{QString::fromUtf8(painters::kDemoMember)};
    for (const QString& uid :
         c.service.seed(QStringLiteral("oc")).value(QStringLiteral("member_state")).toMap().keys())
        out << uid;
    const QString prefix = kOwned + QLatin1Char('.');
    for (auto it = c.service.state().cbegin(); it != c.service.state().cend(); ++it)
        if (it.key().startsWith(prefix) && !out.contains(it.key().mid(prefix.size())))
            out << it.key().mid(prefix.size());
    return out;
}

QVariantMap withLiveCounts(CommandContext& c, QVariantMap oc);
QVariantMap detailSeed(CommandContext& c);

// Every character the service knows: the member's own first, then those of every other member it
// keeps characters for, then the seeded others'.
QVariantList everyOc(CommandContext& c) {
    QVariantList records = ownedOcs(c);
    for (const QString& uid : ocKeepers(c))
        if (uid != ocOwner(c))
            records.append(ownedOcsOf(c, uid));
    records.append(detailSeed(c).value(QStringLiteral("others")).toList());
    return records;
}

// The pinned characters first, then the newest. Another member's showcase is that creator's.
const HandlerRegistration ownerOc("OWNEROC", [](CommandContext& c) {
    QString member = text(c.params, QStringLiteral("Uid"));
    if (member.isEmpty())
        member = ocOwner(c);
    if (!keepsOcs(c, member))
        return CommandReply::ok(painters::ownerOc(c, member));
    // Another member's showcase leaves out what its owner hid.
    const bool mine = member == ocOwner(c);
    QVariantList list;
    for (const QVariant& v : ownedOcsOf(c, member)) {
        if (!mine && text(v.toMap(), QStringLiteral("IsHide")) == QLatin1String("1"))
            continue;
        QVariantMap oc = withLiveCounts(c, v.toMap());
        oc.remove(QStringLiteral("profiles"));
        list.append(oc);
    }
    std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("IsTop")) == QLatin1String("1") &&
               text(b.toMap(), QStringLiteral("IsTop")) != QLatin1String("1");
    });
    QVariantMap data;
    data.insert(QStringLiteral("character"), list);
    data.insert(QStringLiteral("total"),
                QString::number(c.service.state().value(ocKeyOf(member, kRemain)).toLongLong()));
    data.insert(QStringLiteral("ocCardTotal"),
                QString::number(c.service.state().value(ocKeyOf(member, kCards)).toLongLong()));
    return CommandReply::ok(data);
});

const QString kLinked = QStringLiteral("ocLinked");      // OC id -> the ids of its linked works
const QString kFollows = QStringLiteral("ocTagFollows"); // tag id -> {"on", "by", "count"}

// Whether the member of the command follows the tag: the records' mark and "on" are the demo
// member's, another member's marks are kept by its id under "by" (none seeded).
bool tagFollowed(CommandContext& c, const QVariantMap& entry, bool seeded) {
    const QString uid = ocOwner(c);
    if (uid == QString::fromUtf8(painters::kDemoMember))
        return entry.contains(QStringLiteral("on")) ? entry.value(QStringLiteral("on")).toBool() : seeded;
    return entry.value(QStringLiteral("by")).toMap().value(uid).toBool();
}

QVariantMap detailSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("oc")).value(QStringLiteral("detail")).toMap();
}

QVariantMap linkedWorks(CommandContext& c) {
    if (!c.service.state().contains(kLinked))
        c.service.state().insert(kLinked, detailSeed(c).value(QStringLiteral("linked")));
    return c.service.state().value(kLinked).toMap();
}

// Every work the service knows for the OC pages: the demo member's and another member's.
QVariantList knownWorks(CommandContext& c) {
    QVariantList all = detailSeed(c).value(QStringLiteral("works")).toList();
    all.append(detailSeed(c).value(QStringLiteral("otherWorks")).toList());
    return all;
}

bool ownsOc(CommandContext& c, const QString& id) {
    for (const QVariant& v : ownedOcs(c))
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return true;
    return false;
}

// The character as the detail page reads it: the follow of its tag and its linked works counted.
QVariantMap withLiveCounts(CommandContext& c, QVariantMap oc) {
    const QString tag = text(oc, QStringLiteral("TagId"));
    const QVariantMap follow = c.service.state().value(kFollows).toMap().value(tag).toMap();
    oc.insert(QStringLiteral("isFollow"),
              tagFollowed(c, follow, text(oc, QStringLiteral("isFollow")) == QLatin1String("1"))
                  ? QStringLiteral("1")
                  : QStringLiteral("0"));
    if (!follow.isEmpty())
        oc.insert(QStringLiteral("TagTotalFocusNum"),
                  QString::number(follow.value(QStringLiteral("count")).toLongLong()));
    const QVariantMap linked = linkedWorks(c);
    if (linked.contains(text(oc, QStringLiteral("id"))))
        oc.insert(QStringLiteral("TotalProducts"),
                  QString::number(linked.value(text(oc, QStringLiteral("id"))).toList().size()));
    return oc;
}

// The member's characters from the state; another member's from the seed; a removed one fails,
// and any other id answers the first other member's character under that id (with the name,
// picture and owner the boards give it).
const HandlerRegistration infoOc("INFOOC", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("ocid"));
    // The member's own first, then those of every other member the service keeps characters for.
    QStringList keepers = ocKeepers(c);
    keepers.removeAll(ocOwner(c));
    keepers.prepend(ocOwner(c));
    for (const QString& uid : keepers)
        for (const QVariant& v : ownedOcsOf(c, uid))
            if (text(v.toMap(), QStringLiteral("id")) == id) {
                QVariantMap oc = v.toMap();
                const QString name =
                    seeded::text(settings::memberByUid(c.service, uid), QStringLiteral("FirstName"));
                oc.insert(QStringLiteral("FirstName"), name.isEmpty() ? QStringLiteral("墨舟演示") : name);
                oc.insert(QStringLiteral("IsOpenDown"), QStringLiteral("1"));
                return CommandReply::ok(withLiveCounts(c, oc));
            }
    const QVariantMap detail = detailSeed(c);
    if (detail.value(QStringLiteral("removed")).toStringList().contains(id) ||
        c.service.state().value(QStringLiteral("ocRemoved")).toStringList().contains(id))
        return CommandReply::empty();
    const QVariantList others = detail.value(QStringLiteral("others")).toList();
    for (const QVariant& v : others)
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return CommandReply::ok(withLiveCounts(c, v.toMap()));
    QVariantMap stand = others.value(0).toMap();
    if (!id.isEmpty())
        stand.insert(QStringLiteral("id"), id);
    // A character the boards rank is called and pictured there as here, and is its owner's.
    for (const QVariant& v :
         c.service.seed(QStringLiteral("oc_rewards")).value(QStringLiteral("boardOcs")).toList()) {
        const QVariantMap ranked = v.toMap();
        if (id.isEmpty() || text(ranked, QStringLiteral("id")) != id)
            continue;
        for (const char* key : {"MemberId", "OCName", "OCFace"})
            stand.insert(QString::fromUtf8(key), ranked.value(QString::fromUtf8(key)));
        stand.insert(QStringLiteral("TagName"),
                     QString(text(ranked, QStringLiteral("OCName")) + QStringLiteral("的小窝")));
        // The stand-in's owner is someone else; the seed names this owner nowhere.
        stand.insert(QStringLiteral("FirstName"), QString());
        QVariantList profiles;
        for (const QVariant& p : stand.value(QStringLiteral("profiles")).toList()) {
            QVariantMap profile = p.toMap();
            profile.insert(QStringLiteral("MemberId"), ranked.value(QStringLiteral("MemberId")));
            profile.insert(QStringLiteral("OCid"), id);
            profiles.append(profile);
        }
        stand.insert(QStringLiteral("profiles"), profiles);
    }
    return CommandReply::ok(withLiveCounts(c, stand));
});

const QString kDesignCates = QStringLiteral("ocDesignCates"); // OC id -> its categories' answer

QVariantMap seededDesignCates(CommandContext& c, const QString& id) {
    const QVariantMap all = detailSeed(c).value(QStringLiteral("designCates")).toMap();
    if (all.contains(id))
        return all.value(id).toMap();
    return c.service.seed(QStringLiteral("content"))
        .value(QStringLiteral("answers"))
        .toMap()
        .value(QStringLiteral("OCDESIGNCATES"))
        .toMap();
}

const HandlerRegistration designCates("OCDESIGNCATES", [](CommandContext& c) {
    return CommandReply::ok(oc::designCatesOf(c, text(c.params, QStringLiteral("ocid"))));
});

// Pins, hides and removals change the member's own characters only.
CommandReply changeOwned(CommandContext& c, const QString& key, const QString& flagParam) {
    const QString id = text(c.params, QStringLiteral("ocid"));
    QVariantList owned = ownedOcs(c);
    for (QVariant& v : owned) {
        QVariantMap oc = v.toMap();
        if (text(oc, QStringLiteral("id")) != id)
            continue;
        const QString flag = text(c.params, flagParam);
        if (flag != QLatin1String("0") && flag != QLatin1String("1"))
            return CommandReply::fail(-1, QStringLiteral("参数错误"));
        oc.insert(key, flag);
        v = oc;
        c.service.state().insert(ocKey(c, kOwned), owned);
        return CommandReply::ok(true);
    }
    return CommandReply::fail(-1, QStringLiteral("无权操作该OC"));
}

const HandlerRegistration topOc("TOPOC", [](CommandContext& c) {
    return changeOwned(c, QStringLiteral("IsTop"), QStringLiteral("isTop"));
});
const HandlerRegistration hideOc("HIDEOC", [](CommandContext& c) {
    return changeOwned(c, QStringLiteral("IsHide"), QStringLiteral("isHide"));
});

const HandlerRegistration removeOc("REMOVEOC", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("ocid"));
    QVariantList owned = ownedOcs(c);
    const qsizetype before = owned.size();
    owned.removeIf([&id](const QVariant& v) { return text(v.toMap(), QStringLiteral("id")) == id; });
    if (owned.size() == before)
        return CommandReply::fail(-1, QStringLiteral("无权操作该OC"));
    c.service.state().insert(ocKey(c, kOwned), owned);
    QStringList removed = c.service.state().value(QStringLiteral("ocRemoved")).toStringList();
    removed.append(id);
    c.service.state().insert(QStringLiteral("ocRemoved"), removed);
    c.service.state().insert(ocKey(c, kRemain), c.service.state().value(ocKey(c, kRemain)).toLongLong() + 1);
    return CommandReply::ok(true);
});

// The works linked to an OC, and the member's works with the ones linked to that OC marked.
const HandlerRegistration ocWorks("FLOWMINEOCPORTFOLIOS", [](CommandContext& c) {
    const QStringList ids = linkedWorks(c).value(text(c.params, QStringLiteral("ocid"))).toStringList();
    QVariantList list;
    for (const QVariant& v : knownWorks(c))
        if (ids.contains(text(v.toMap(), QStringLiteral("ProId"))))
            list.append(v);
    return CommandReply::ok(seeded::page(list, c.params));
});

const HandlerRegistration memberWorks("FLOWMINEPORTFOLIOS", [](CommandContext& c) {
    const QStringList ids = linkedWorks(c).value(text(c.params, QStringLiteral("ocid"))).toStringList();
    QVariantList list;
    for (const QVariant& v : detailSeed(c).value(QStringLiteral("works")).toList()) {
        QVariantMap w = v.toMap();
        w.insert(QStringLiteral("IsSelected"),
                 ids.contains(text(w, QStringLiteral("ProId"))) ? QStringLiteral("1") : QStringLiteral("0"));
        list.append(w);
    }
    return CommandReply::ok(seeded::page(list, c.params));
});

CommandReply linkWorks(CommandContext& c, bool add) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    if (!ownsOc(c, ocid))
        return CommandReply::fail(-1, QStringLiteral("无权操作该OC"));
    const QStringList proIds =
        text(c.params, QStringLiteral("proids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (proIds.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择作品"));
    QVariantMap linked = linkedWorks(c);
    QStringList ids = linked.value(ocid).toStringList();
    for (const QString& id : proIds) {
        if (add && !ids.contains(id))
            ids.append(id);
        else if (!add)
            ids.removeAll(id);
    }
    linked.insert(ocid, ids);
    c.service.state().insert(kLinked, linked);
    return CommandReply::ok(true);
}

const HandlerRegistration addWorks("OCADDPORTFOLIOS", [](CommandContext& c) { return linkWorks(c, true); });
const HandlerRegistration removeWorks("OCREMOVEPORTFOLIOS",
                                      [](CommandContext& c) { return linkWorks(c, false); });

QVariantList storedSections(const QVariantList& profiles, const QString& ocId, const QString& owner) {
    QVariantList out;
    int n = 0;
    for (const QVariant& v : profiles) {
        const QVariantMap p = v.toMap();
        QStringList images;
        for (const QVariant& image : p.value(QStringLiteral("images")).toList())
            images.append(text(image.toMap(), QStringLiteral("Path")));
        QVariantMap section;
        section.insert(QStringLiteral("id"), QString(ocId + QLatin1Char('-') + QString::number(++n)));
        section.insert(QStringLiteral("MemberId"), owner);
        section.insert(QStringLiteral("OCid"), ocId);
        section.insert(QStringLiteral("OCTitle"), text(p, QStringLiteral("Title")));
        section.insert(QStringLiteral("OCDescribe"), text(p, QStringLiteral("Describe")));
        section.insert(QStringLiteral("Del"), QStringLiteral("0"));
        section.insert(QStringLiteral("images"), images);
        out.append(section);
    }
    return out;
}

// The whole record arrives as the parameter object: a character needs its name and face; "id"
// null creates one in a free slot, an id of the member's changes that one.
// Every key a character of a showcase carries, as one that says nothing of it has it: new characters
// are made in it and the seeded ones, the demo member's and every other member's, completed with it.
const QVariantMap& characterShape() {
    static const QVariantMap shape = [] {
        QVariantMap oc;
        for (const char* empty : {"id", "MemberId", "OCName", "OCFace", "OCGender", "OCRace", "OCJob",
                                  "OCAge", "OCBirthday", "AccTime", "ModifyTime", "TagId", "TagName"})
            oc.insert(QString::fromUtf8(empty), QString());
        for (const char* zero :
             {"IsTop", "IsHide", "Del", "TotalProducts", "TotalReviewNum", "TotalUpNum", "IsAgeHide",
              "IsRaceHide", "IsJobHide", "IsBirthdayHide", "TagTotalFocusNum", "isFollow"})
            oc.insert(QString::fromUtf8(zero), QStringLiteral("0"));
        oc.insert(QStringLiteral("list"), QVariantList());
        oc.insert(QStringLiteral("profiles"), QVariantList());
        return oc;
    }();
    return shape;
}

QVariantMap shapedCharacter(QVariantMap oc) {
    return seeded::completed(std::move(oc), characterShape());
}

const SeedShaping characterShapes(10, [](QVariantMap& seeds) {
    const QString oc = QStringLiteral("oc");
    seeded::shapeSeededList(seeds, {oc, QStringLiteral("owned"), QStringLiteral("character")},
                            &shapedCharacter);
    const QStringList members = seeds.value(oc).toMap().value(QStringLiteral("member_state")).toMap().keys();
    for (const QString& uid : members)
        seeded::shapeSeededList(
            seeds,
            {oc, QStringLiteral("member_state"), uid, QStringLiteral("owned"), QStringLiteral("character")},
            &shapedCharacter);
});

const HandlerRegistration saveOc("SAVEOC", [](CommandContext& c) {
    const QVariantMap& p = c.params;
    if (text(p, QStringLiteral("Name")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请填写角色名称"));
    if (text(p, QStringLiteral("Face")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请上传角色头像"));
    QVariantList owned = ownedOcs(c);
    const QString id = text(p, QStringLiteral("id"));
    qsizetype at = -1;
    for (qsizetype i = 0; i < owned.size(); ++i)
        if (!id.isEmpty() && text(owned[i].toMap(), QStringLiteral("id")) == id)
            at = i;
    if (!id.isEmpty() && at < 0)
        return CommandReply::fail(-1, QStringLiteral("角色不存在"));
    const qint64 remain = c.service.state().value(ocKey(c, kRemain)).toLongLong();
    if (at < 0 && remain < 1)
        return CommandReply::fail(-1, QStringLiteral("没有空余的OC展柜"));
    QVariantMap oc = at >= 0 ? owned[at].toMap() : characterShape();
    const QString ocId =
        at >= 0 ? id : QString::number(900 + c.service.state().value(QStringLiteral("ocNext")).toLongLong());
    if (at < 0) {
        c.service.state().insert(QStringLiteral("ocNext"),
                                 c.service.state().value(QStringLiteral("ocNext")).toLongLong() + 1);
        c.service.state().insert(ocKey(c, kRemain), remain - 1);
        oc.insert(QStringLiteral("id"), ocId);
        oc.insert(QStringLiteral("MemberId"), ocOwner(c));
        oc.insert(QStringLiteral("IsTop"), QStringLiteral("0"));
        oc.insert(QStringLiteral("IsHide"), QStringLiteral("0"));
        oc.insert(QStringLiteral("AccTime"), QStringLiteral("2026-12-16 10:00:00"));
        oc.insert(QStringLiteral("Del"), QStringLiteral("0"));
        oc.insert(QStringLiteral("TotalProducts"), QStringLiteral("0"));
        oc.insert(QStringLiteral("TotalReviewNum"), QStringLiteral("0"));
        oc.insert(QStringLiteral("TotalUpNum"), QStringLiteral("0"));
        oc.insert(QStringLiteral("list"), QVariantList());
        // A new character's tag is its name, followed by no one yet.
        oc.insert(QStringLiteral("TagId"), QString(QStringLiteral("38") + ocId));
        oc.insert(QStringLiteral("TagName"), text(p, QStringLiteral("Name")));
        oc.insert(QStringLiteral("TagTotalFocusNum"), QStringLiteral("0"));
        oc.insert(QStringLiteral("isFollow"), QStringLiteral("0"));
    }
    const std::pair<const char*, const char*> fields[] = {{"Name", "OCName"},
                                                          {"Face", "OCFace"},
                                                          {"Gender", "OCGender"},
                                                          {"Race", "OCRace"},
                                                          {"Job", "OCJob"},
                                                          {"Age", "OCAge"},
                                                          {"Birthday", "OCBirthday"},
                                                          {"IsAgeHide", "IsAgeHide"},
                                                          {"IsRaceHide", "IsRaceHide"},
                                                          {"IsJobHide", "IsJobHide"},
                                                          {"IsBirthdayHide", "IsBirthdayHide"}};
    for (const auto& [from, to] : fields)
        oc.insert(QString::fromUtf8(to), text(p, QString::fromUtf8(from)));
    oc.insert(QStringLiteral("ModifyTime"), QStringLiteral("2026-12-16 10:00:00"));
    oc.insert(QStringLiteral("profiles"),
              storedSections(p.value(QStringLiteral("profiles")).toList(), ocId, ocOwner(c)));
    if (at >= 0)
        owned[at] = oc;
    else
        owned.prepend(oc);
    c.service.state().insert(ocKey(c, kOwned), owned);
    return CommandReply::ok(true);
});

// An OC showcase card becomes a free slot; other kinds of cards are only taken.
const HandlerRegistration usedCards("USEDCARDS", [](CommandContext& c) {
    // A card named by id, or a voucher, is one of the wardrobe's cards.
    if (!text(c.params, QStringLiteral("cardId")).isEmpty() ||
        text(c.params, QStringLiteral("cate")) == QLatin1String("vip")) {
        const std::optional<QString> used = wardrobe::useCard(c);
        if (!used)
            return CommandReply::fail(-1, QStringLiteral("没有可用的物品"));
        if (*used != QLatin1String("vip") && *used != QLatin1String("design")) {
            ownedOcs(c);
            c.service.state().insert(ocKey(c, kRemain),
                                     c.service.state().value(ocKey(c, kRemain)).toLongLong() + 1);
        }
        return CommandReply::ok(true);
    }
    if (text(c.params, QStringLiteral("cate")) != QLatin1String("oc"))
        return CommandReply::ok(true);
    ownedOcs(c);
    const qint64 cards = c.service.state().value(ocKey(c, kCards)).toLongLong();
    if (cards < 1)
        return CommandReply::fail(-1, QStringLiteral("没有可用的OC展柜分享卡"));
    c.service.state().insert(ocKey(c, kCards), cards - 1);
    c.service.state().insert(ocKey(c, kRemain), c.service.state().value(ocKey(c, kRemain)).toLongLong() + 1);
    return CommandReply::ok(true);
});

} // namespace

namespace oc {

// Following an OC's tag: its follow flag and its count of followers are state.
bool isOcTag(CommandContext& c, const QString& tag) {
    QVariantList records = everyOc(c);
    for (const QVariant& v : records)
        if (text(v.toMap(), QStringLiteral("TagId")) == tag)
            return true;
    return c.service.state().value(kFollows).toMap().contains(tag);
}

void followOcTag(CommandContext& c, const QString& tag, bool on) {
    QVariantMap follows = c.service.state().value(kFollows).toMap();
    QVariantMap entry = follows.value(tag).toMap();
    if (entry.isEmpty()) {
        QVariantList records = ownedOcs(c);
        records.append(detailSeed(c).value(QStringLiteral("others")).toList());
        for (const QVariant& v : records)
            if (text(v.toMap(), QStringLiteral("TagId")) == tag) {
                entry.insert(QStringLiteral("on"),
                             text(v.toMap(), QStringLiteral("isFollow")) == QLatin1String("1"));
                entry.insert(QStringLiteral("count"),
                             text(v.toMap(), QStringLiteral("TagTotalFocusNum")).toLongLong());
            }
    }
    const bool was = tagFollowed(c, entry, entry.value(QStringLiteral("on")).toBool());
    if (was != on)
        entry.insert(QStringLiteral("count"),
                     std::max<qint64>(0, entry.value(QStringLiteral("count")).toLongLong() + (on ? 1 : -1)));
    if (ocOwner(c) == QString::fromUtf8(painters::kDemoMember)) {
        entry.insert(QStringLiteral("on"), on);
    } else {
        QVariantMap by = entry.value(QStringLiteral("by")).toMap();
        by.insert(ocOwner(c), on);
        entry.insert(QStringLiteral("by"), by);
    }
    follows.insert(tag, entry);
    c.service.state().insert(kFollows, follows);
}

QStringList followedOcIds(CommandContext& c) {
    QVariantList records = everyOc(c);
    const QVariantMap follows = c.service.state().value(kFollows).toMap();
    QStringList out;
    for (const QVariant& v : records) {
        const QVariantMap oc = v.toMap();
        const QString tag = text(oc, QStringLiteral("TagId"));
        const bool on = tagFollowed(c, follows.value(tag).toMap(),
                                    text(oc, QStringLiteral("isFollow")) == QLatin1String("1"));
        if (on)
            out.append(text(oc, QStringLiteral("id")));
    }
    return out;
}

QVariantMap characterOf(CommandContext& c, const QString& id) {
    QVariantList records = everyOc(c);
    for (const QVariant& v : records)
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return withLiveCounts(c, v.toMap()); // the counts its own pages show
    return {};
}

bool ownsCharacter(CommandContext& c, const QString& id) {
    return ownsOc(c, id);
}

QVariantList madeCharacters(CommandContext& c, const QVariantMap& searchRow) {
    QStringList seededIds;
    for (const QVariant& v : c.service.seed(QStringLiteral("oc"))
                                 .value(QStringLiteral("owned"))
                                 .toMap()
                                 .value(QStringLiteral("character"))
                                 .toList())
        seededIds << text(v.toMap(), QStringLiteral("id"));
    for (const QVariant& v : memberOcSeedIds(c))
        seededIds << v.toString();
    QVariantList out;
    for (const QString& uid : ocKeepers(c))
        for (const QVariant& v : ownedOcsOf(c, uid)) {
            const QVariantMap oc = withLiveCounts(c, v.toMap());
            if (seededIds.contains(text(oc, QStringLiteral("id"))) ||
                text(oc, QStringLiteral("IsHide")) == QLatin1String("1"))
                continue;
            QVariantMap row;
            for (auto it = searchRow.cbegin(); it != searchRow.cend(); ++it)
                row.insert(it.key(), oc.value(it.key(), it.value()));
            out.append(row);
        }
    return out;
}

QVariantMap designCatesOf(CommandContext& c, const QString& ocId) {
    const QVariantMap spent = c.service.state().value(kDesignCates).toMap();
    return spent.contains(ocId) ? spent.value(ocId).toMap() : seededDesignCates(c, ocId);
}

bool spendDesignCate(CommandContext& c, const QString& ocId, const QString& cate) {
    QVariantMap cates = designCatesOf(c, ocId);
    QVariantList list = cates.value(QStringLiteral("DesignCates")).toList();
    for (QVariant& v : list) {
        QVariantMap entry = v.toMap();
        if (text(entry, QStringLiteral("name")) != cate)
            continue;
        const qint64 left = text(entry, QStringLiteral("count")).toLongLong();
        if (left < 1)
            return false;
        entry.insert(QStringLiteral("count"), QString::number(left - 1));
        v = entry;
        cates.insert(QStringLiteral("DesignCates"), list);
        QVariantMap all = c.service.state().value(kDesignCates).toMap();
        all.insert(ocId, cates);
        c.service.state().insert(kDesignCates, all);
        return true;
    }
    return false;
}

} // namespace oc
} // namespace local
