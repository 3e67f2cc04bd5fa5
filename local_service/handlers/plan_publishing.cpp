// Publishing and editing a commission plan (SAVEPLAN): a new plan joins the board recruiting, at
// the head of the square and of the publisher's own plans; an edit changes the publisher's own
// plan in place. Pictures are kept as the service answers them (an upload's full address, a
// work's picture with its id) and milestones get ids, so PLANDETAIL reads the plan back as the
// wizard edits it. A targeted plan is addressed to its creator as an open invitation.
#include "plans_state.h"
#include "seeded.h"

#include <QDate>

namespace local {
namespace {

using seeded::text;

// State key of the owned characters' list; planOcOf turns to the seed when nothing is kept under
// it.
const QString kPlanOcState = QStringLiteral("ocOwned");

// A work of the demo member's own by its id: its first picture.
QString planWorkPicture(LocalService& service, const QString& proid) {
    // The works come as a map from group to list, hence the two nested loops below.
    const QVariantMap byGroup =
        service.seed(QStringLiteral("painters")).value(QStringLiteral("own_works")).toMap();
    // Iterating the map yields its values, so the group names play no part in the match.
    for (const QVariant& group : byGroup)
        for (const QVariant& w : group.toList()) {
            const QVariantMap work = w.toMap();
            if (text(work, QStringLiteral("ProId")) != proid)
                continue;
            // A matching work without pictures does not end the search; if nothing else matches,
            // the default picture below is returned.
            const QVariantList images = work.value(QStringLiteral("images")).toList();
            if (!images.isEmpty())
                return text(images.first().toMap(), QStringLiteral("imageUrl"));
        }
    return QStringLiteral("demo/tall.jpg");
}

// Copies the three fields a plan keeps of a character. The plan stores this copy, so later changes
// to the character reach it when the plan is saved again.
QVariantMap planOcOf(LocalService& service, const QString& id) {
    // An empty list in the state counts as none and sends the lookup to the seed.
    QVariantList owned = service.state().value(kPlanOcState).toList();
    if (owned.isEmpty())
        owned = service.seed(QStringLiteral("oc"))
                    .value(QStringLiteral("owned"))
                    .toMap()
                    .value(QStringLiteral("character"))
                    .toList();
    for (const QVariant& v : owned) {
        const QVariantMap oc = v.toMap();
        if (text(oc, QStringLiteral("id")) == id)
            return {{QStringLiteral("id"), id},
                    {QStringLiteral("OCName"), text(oc, QStringLiteral("OCName"))},
                    {QStringLiteral("OCFace"), text(oc, QStringLiteral("OCFace"))}};
    }
    // An unknown id still gives an entry, so publishing goes on: id 77 becomes "OC 77" with the
    // default avatar.
    return {{QStringLiteral("id"), id},
            {QStringLiteral("OCName"), QString(QStringLiteral("OC ") + id)},
            {QStringLiteral("OCFace"), QStringLiteral("demo/avatar.png")}};
}

// "2026-1-5" (as the wizard sends it) or "2026-01-05".
QDate planSentDay(const QString& day) {
    // The formats are tried in order and the first valid date wins.
    for (const QString& format : {QStringLiteral("yyyy-M-d"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate d = QDate::fromString(day.trimmed(), format);
        if (d.isValid())
            return d;
    }
    // The invalid date is the failure signal, given for instance for "2026-2-30";
    // publishPlanCommand tests it with isValid.
    return {};
}

// Checks the request, finds the plan to edit or starts a new one, fills a local copy and writes it
// to the board near the end. Any failure on the way therefore leaves the stored plans as they
// were.
CommandReply publishPlanCommand(CommandContext& c) {
    const QString viewer = plans::viewerOf(c);
    if (viewer.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    const QVariantMap& p = c.params;
    for (const char* key : {"Title", "Description", "Cate", "AmountMin", "AmountMax", "Usage", "IsOpen"})
        if (text(p, QString::fromUtf8(key)).isEmpty())
            return CommandReply::fail(-1, QStringLiteral("缺少参数 ") + QString::fromUtf8(key));
    const QString group = text(p, QStringLiteral("GroupId"));
    const QString to = text(p, QStringLiteral("ToMemberId"));
    if (group != QLatin1String("Normal") && group != QLatin1String("Targeted"))
        return CommandReply::fail(-1, QStringLiteral("企划类型错误"));
    // A Normal plan may come without ToMemberId; a Targeted one needs it for the invitation sent
    // at the end.
    if (group == QLatin1String("Targeted") && to.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择画师"));
    const QDate deadline = planSentDay(text(p, QStringLiteral("PreEndTime")));
    if (!deadline.isValid())
        return CommandReply::fail(-1, QStringLiteral("截稿日期错误"));
    const QVariantList images = p.value(QStringLiteral("Images")).toList();
    if (images.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请设置参考例图"));
    const QVariantList nodes = p.value(QStringLiteral("Nodes")).toList();
    if (nodes.size() < 2)
        return CommandReply::fail(-1, QStringLiteral("验收节点错误"));

    // This is a reference to the board's own list, so the assignment or append below changes the
    // plans that the other handlers read.
    QVariantList& plans = plans::boardPlans(c.service);
    const QString id = text(p, QStringLiteral("id"));
    // From here on, -1 means a new plan and any other value is the position of the plan being
    // edited.
    qsizetype at = -1;
    if (!id.isEmpty()) {
        for (qsizetype i = 0; i < plans.size(); ++i)
            if (text(plans[i].toMap(), QStringLiteral("id")) == id)
                at = i;
        // An id that matches nothing is refused, not taken as a request for a new plan.
        if (at < 0)
            return CommandReply::fail(-1, QStringLiteral("企划不存在"));
        if (text(plans[at].toMap(), QStringLiteral("MemberId")) != viewer)
            return CommandReply::fail(-1, QStringLiteral("只能修改自己的企划"));
    }

    // An edit starts from the stored plan, so fields the request does not carry, such as State,
    // ColseState and MemberId, survive it.
    QVariantMap plan = at >= 0 ? plans[at].toMap() : QVariantMap();
    if (at < 0) {
        // The new id is the highest on the board plus one. The board as first built ends at 318,
        // so the first published plan becomes 319 and sorts to the front of the square.
        qint64 next = 0;
        for (const QVariant& v : plans)
            next = std::max(next, text(v.toMap(), QStringLiteral("id")).toLongLong());
        const QString name = plans::personName(viewer);
        const QString face = plans::personFace(viewer);
        plan.insert(QStringLiteral("id"), QString::number(next + 1));
        plan.insert(QStringLiteral("MemberId"), viewer);
        plan.insert(QStringLiteral("FirstName"), name);
        plan.insert(QStringLiteral("Face"), face);
        plan.insert(QStringLiteral("SkinAvatarImage"), QString());
        plan.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
        plan.insert(QStringLiteral("VIPState"), QStringLiteral("0"));
        plan.insert(QStringLiteral("VIPSkinColor"), QString());
        // APPLING together with ColseState "0" is what lets applyPlan take applications.
        plan.insert(QStringLiteral("State"), QStringLiteral("APPLING"));
        plan.insert(QStringLiteral("ColseState"), QStringLiteral("0"));
        plan.insert(QStringLiteral("wid"), QString());
    }
    for (const char* key :
         {"GroupId", "Cate", "Title", "Description", "AmountMin", "AmountMax", "Usage", "IsOpen"})
        plan.insert(QString::fromUtf8(key), text(p, QString::fromUtf8(key)));
    // Stored with two-digit month and day whatever was sent: "2026-1-5" becomes "2026-01-05".
    plan.insert(QStringLiteral("PreEndTime"), deadline.toString(QStringLiteral("yyyy-MM-dd")));

    QVariantList photos;
    for (const QVariant& v : images) {
        const QVariantMap image = v.toMap();
        const QString proid = text(image, QStringLiteral("Proid"));
        const QString path = text(image, QStringLiteral("Path"));
        // Returning in the middle of the loop is harmless to the board, because plan and photos
        // are still local.
        if (proid.isEmpty() && path.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("参考例图错误"));
        // The service answers an upload with its full address and a work with its own picture.
        photos.append(
            QVariantMap{{QStringLiteral("ProId"), proid.isEmpty() ? QStringLiteral("0") : proid},
                        {QStringLiteral("Path"), proid.isEmpty() ? QString(c.service.imageBase() + path)
                                                                 : planWorkPicture(c.service, proid)},
                        {QStringLiteral("Total"), QStringLiteral("1")}});
    }
    plan.insert(QStringLiteral("PhotoImages"), photos);
    // The first picture doubles as the plan's cover in lists.
    plan.insert(QStringLiteral("Banner"), photos.isEmpty()
                                              ? QStringLiteral("demo/cover.jpg")
                                              : text(photos.first().toMap(), QStringLiteral("Path")));

    // Ids are given afresh in the order sent, starting at 1, because payPlan reads node id "0" as
    // the whole fee.
    QVariantList stored;
    for (qsizetype i = 0; i < nodes.size(); ++i) {
        const QVariantMap n = nodes[i].toMap();
        stored.append(QVariantMap{{QStringLiteral("id"), QString::number(i + 1)},
                                  {QStringLiteral("Name"), text(n, QStringLiteral("Name"))},
                                  {QStringLiteral("Pre"), text(n, QStringLiteral("Pre"))},
                                  {QStringLiteral("IsPayed"), QStringLiteral("0")}});
    }
    plan.insert(QStringLiteral("Nodes"), stored);

    // Empty pieces are dropped and the rest trimmed, so "601,, 602" gives two characters.
    QVariantList ocs;
    for (const QString& oc : text(p, QStringLiteral("ocids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ocs.append(planOcOf(c.service, oc.trimmed()));
    plan.insert(QStringLiteral("OClist"), ocs);

    // The position found earlier still holds, since nothing in between adds or removes plans.
    if (at >= 0)
        plans[at] = plan;
    else
        plans.append(plan);
    // The invitation refers to the plan by its id, so it comes after the id is set and the plan
    // stored.
    if (group == QLatin1String("Targeted"))
        plans::invite(c.service, plan, to);
    return CommandReply::ok(true);
}

// Constructing this object during static initialisation registers the command.
const HandlerRegistration planPublishing("SAVEPLAN", &publishPlanCommand);

} // namespace
} // namespace local
