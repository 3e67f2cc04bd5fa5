// Original characters: saving an OC, the steps on OCs, asks, replies, stories and design
// products, and the story like toggle. The seeded profiles, lists and details are plain
// answers of the seed files.
#include "seeded.h"

#include <algorithm>

namespace local {
namespace {

using seeded::text;

// Each like flips the story's state for the member; the answer carries the new state.
const HandlerRegistration storyLike("OCSTORYLIKE", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 id"));
    QVariantMap liked = c.service.state().value(QStringLiteral("ocStoryLikes")).toMap();
    const bool now = !liked.value(id).toBool();
    liked.insert(id, now);
    c.service.state().insert(QStringLiteral("ocStoryLikes"), liked);
    QVariantMap data;
    data.insert(QStringLiteral("isLiked"), now ? QStringLiteral("1") : QStringLiteral("0"));
    return CommandReply::ok(data);
});

// The signed-in member's characters are state: SAVEOC creates or changes one, USEDCARDS spends
// a showcase card for a free slot, and OWNEROC and INFOOC answer what the state holds. "ocRemain"
// counts the free slots, "ocCards" the showcase cards; tests set both through the state.
const QString kOwned = QStringLiteral("ocOwned");
const QString kRemain = QStringLiteral("ocRemain");
const QString kCards = QStringLiteral("ocCards");

QVariantList ownedOcs(CommandContext& c) {
    if (!c.service.state().contains(kOwned)) {
        const QVariantMap seed = c.service.seed(QStringLiteral("oc")).value(QStringLiteral("owned")).toMap();
        c.service.state().insert(kOwned, seed.value(QStringLiteral("character")));
        c.service.state().insert(kRemain, seed.value(QStringLiteral("remain")).toLongLong());
        c.service.state().insert(kCards, seed.value(QStringLiteral("ocCardTotal")).toLongLong());
    }
    return c.service.state().value(kOwned).toList();
}

// The pinned characters first, then the newest.
const HandlerRegistration ownerOc("OWNEROC", [](CommandContext& c) {
    QVariantList list;
    for (const QVariant& v : ownedOcs(c)) {
        QVariantMap oc = v.toMap();
        oc.remove(QStringLiteral("profiles"));
        list.append(oc);
    }
    std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("IsTop")) == QLatin1String("1") &&
               text(b.toMap(), QStringLiteral("IsTop")) != QLatin1String("1");
    });
    QVariantMap data;
    data.insert(QStringLiteral("character"), list);
    data.insert(QStringLiteral("total"), QString::number(c.service.state().value(kRemain).toLongLong()));
    data.insert(QStringLiteral("ocCardTotal"), QString::number(c.service.state().value(kCards).toLongLong()));
    return CommandReply::ok(data);
});

// A character of the state with its sections; any other id answers the seeded record.
const HandlerRegistration infoOc("INFOOC", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("ocid"));
    for (const QVariant& v : ownedOcs(c))
        if (text(v.toMap(), QStringLiteral("id")) == id) {
            QVariantMap oc = v.toMap();
            oc.insert(QStringLiteral("FirstName"), QStringLiteral("墨舟演示"));
            oc.insert(QStringLiteral("isFollow"), QStringLiteral("0"));
            oc.insert(QStringLiteral("IsOpenDown"), QStringLiteral("1"));
            return CommandReply::ok(oc);
        }
    const QVariantMap answers =
        c.service.seed(QStringLiteral("content")).value(QStringLiteral("answers")).toMap();
    return CommandReply::ok(answers.value(QStringLiteral("INFOOC")));
});

QVariantList storedSections(const QVariantList& profiles, const QString& ocId) {
    QVariantList out;
    int n = 0;
    for (const QVariant& v : profiles) {
        const QVariantMap p = v.toMap();
        QStringList images;
        for (const QVariant& image : p.value(QStringLiteral("images")).toList())
            images.append(text(image.toMap(), QStringLiteral("Path")));
        QVariantMap section;
        section.insert(QStringLiteral("id"), QString(ocId + QLatin1Char('-') + QString::number(++n)));
        section.insert(QStringLiteral("MemberId"), QStringLiteral("10001"));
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
    const qint64 remain = c.service.state().value(kRemain).toLongLong();
    if (at < 0 && remain < 1)
        return CommandReply::fail(-1, QStringLiteral("没有空余的OC展柜"));
    QVariantMap oc = at >= 0 ? owned[at].toMap() : QVariantMap();
    const QString ocId =
        at >= 0 ? id : QString::number(900 + c.service.state().value(QStringLiteral("ocNext")).toLongLong());
    if (at < 0) {
        c.service.state().insert(QStringLiteral("ocNext"),
                                 c.service.state().value(QStringLiteral("ocNext")).toLongLong() + 1);
        c.service.state().insert(kRemain, remain - 1);
        oc.insert(QStringLiteral("id"), ocId);
        oc.insert(QStringLiteral("MemberId"), QStringLiteral("10001"));
        oc.insert(QStringLiteral("IsTop"), QStringLiteral("0"));
        oc.insert(QStringLiteral("IsHide"), QStringLiteral("0"));
        oc.insert(QStringLiteral("AccTime"), QStringLiteral("2026-12-16 10:00:00"));
        oc.insert(QStringLiteral("Del"), QStringLiteral("0"));
        oc.insert(QStringLiteral("TotalProducts"), QStringLiteral("0"));
        oc.insert(QStringLiteral("TotalReviewNum"), QStringLiteral("0"));
        oc.insert(QStringLiteral("TotalUpNum"), QStringLiteral("0"));
        oc.insert(QStringLiteral("list"), QVariantList());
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
        oc.insert(QString::fromLatin1(to), text(p, QString::fromLatin1(from)));
    oc.insert(QStringLiteral("ModifyTime"), QStringLiteral("2026-12-16 10:00:00"));
    oc.insert(QStringLiteral("profiles"), storedSections(p.value(QStringLiteral("profiles")).toList(), ocId));
    if (at >= 0)
        owned[at] = oc;
    else
        owned.prepend(oc);
    c.service.state().insert(kOwned, owned);
    return CommandReply::ok(true);
});

// An OC showcase card becomes a free slot; other kinds of cards are only taken.
const HandlerRegistration usedCards("USEDCARDS", [](CommandContext& c) {
    if (text(c.params, QStringLiteral("cate")) != QLatin1String("oc"))
        return CommandReply::ok(true);
    ownedOcs(c);
    const qint64 cards = c.service.state().value(kCards).toLongLong();
    if (cards < 1)
        return CommandReply::fail(-1, QStringLiteral("没有可用的OC展柜分享卡"));
    c.service.state().insert(kCards, cards - 1);
    c.service.state().insert(kRemain, c.service.state().value(kRemain).toLongLong() + 1);
    return CommandReply::ok(true);
});

const bool ocSteps = seeded::registerSteps({
    {"REMOVEOC", "ocid"},
    {"HIDEOC", "ocid,isHide"},
    {"TOPOC", "ocid,isTop"},
    {"OCADDPORTFOLIOS", "ocid,proids"},
    {"OCREMOVEPORTFOLIOS", "ocid,proids"},
    {"SAVEOCSTORY", "ocid,title"},
    {"OCSTORYDELETE", "ids"},
    {"SAVEOCDESIGN", "ocid,Title"},
    {"DELETEREWARDLOGS", "ids"},
});

} // namespace
} // namespace local
