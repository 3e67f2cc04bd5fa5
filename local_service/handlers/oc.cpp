// Original characters: saving an OC, the steps on OCs, asks, replies, stories and design
// products, and the story like toggle. The seeded profiles, lists and details are plain
// answers of the seed files.
#include "seeded.h"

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

// The whole record arrives as the parameter object: a new OC needs its name.
const HandlerRegistration saveOc("SAVEOC", [](CommandContext& c) {
    if (text(c.params, QStringLiteral("Name")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请填写角色名称"));
    return CommandReply::ok(true);
});

const bool ocSteps = seeded::registerSteps({
    {"REMOVEOC", "ocid"},
    {"HIDEOC", "ocid,isHide"},
    {"TOPOC", "ocid,isTop"},
    {"OCADDPORTFOLIOS", "ocid,proids"},
    {"OCREMOVEPORTFOLIOS", "ocid,proids"},
    {"SAVEOCASKS", "ocid,contents"},
    {"ADDOCREPLYS", "askId,contents"},
    {"OCREPLYSDELETE", "replyId"},
    {"OCREPLYLIKED", "replyId"},
    {"SAVEOCSTORY", "ocid,title"},
    {"OCSTORYDELETE", "ids"},
    {"SAVEOCDESIGN", "ocid,Title"},
    {"DELETEREWARDLOGS", "ids"},
});

} // namespace
} // namespace local
