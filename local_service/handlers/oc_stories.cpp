// The stories of original characters: each OC's published stories in their series order, the
// owner's drafts, one story with its place in the series and its neighbours, saving (new, edited,
// drafted), deleting and the member's like. Everything is state, copied from the seed on first use.
#include "oc_stories.h"
#include "own_state.h"
#include "seeded.h"
#include "settings_state.h"

#include <QDateTime>
#include <algorithm>

namespace local {

namespace {

using seeded::text;

const QString kStories = QStringLiteral("ocStories");
const QString kStoryDemoMember = QStringLiteral("10001");

// Every key a story carries, as a story that says nothing of it has it: new stories are made in it
// and the seeded ones completed with it.
const QVariantMap& storyShape() {
    static const QVariantMap shape = [] {
        QVariantMap s;
        for (const char* empty : {"id", "OCid", "OCTagId", "OCTag", "MemberId", "FirstName", "Face", "Title",
                                  "Contents", "AccTime", "ModifyTime", "ModifyTimeTitle"})
            s.insert(QString::fromUtf8(empty), QString());
        for (const char* zero : {"ViewNum", "UpNum", "IsMeLiked", "ContactNum"})
            s.insert(QString::fromUtf8(zero), QStringLiteral("0"));
        s.insert(QStringLiteral("ViewType"), QStringLiteral("1"));
        s.insert(QStringLiteral("State"), QStringLiteral("2"));
        return s;
    }();
    return shape;
}

const SeedShaping storyShapes(10, [](QVariantMap& seeds) {
    seeded::shapeSeededList(seeds,
                            {QStringLiteral("oc"), QStringLiteral("detail"), QStringLiteral("stories")},
                            [](QVariantMap s) { return seeded::completed(std::move(s), storyShape()); });
});

QVariantList allStories(CommandContext& c) {
    if (!c.service.state().contains(kStories))
        c.service.state().insert(kStories, c.service.seed(QStringLiteral("oc"))
                                               .value(QStringLiteral("detail"))
                                               .toMap()
                                               .value(QStringLiteral("stories")));
    return c.service.state().value(kStories).toList();
}

// Each member's likes of stories: the stored "IsMeLiked" is the demo member's, the count everyone's.
const QString kStoryLikes = QStringLiteral("ocStories.likes");

QVariantMap seenBy(CommandContext& c, const QVariantMap& s) {
    return own::withMark(c, kStoryLikes, text(s, QStringLiteral("id")), s, QStringLiteral("IsMeLiked"));
}

void storeStories(CommandContext& c, const QVariantList& list) {
    c.service.state().insert(kStories, list);
}

bool isDraft(const QVariantMap& s) {
    return text(s, QStringLiteral("State")) == QLatin1String("10");
}

// The member signed in; none without a session.
QString storyAuthor(CommandContext& c) {
    return settings::sessionUid(c);
}

// The OC's stories of the series, oldest first: published ones, and the author's own "only me" ones
// for the author.
QVariantList storySeries(CommandContext& c, const QString& ocid) {
    QVariantList out;
    for (const QVariant& v : allStories(c)) {
        const QVariantMap s = v.toMap();
        if (text(s, QStringLiteral("OCid")) != ocid || isDraft(s))
            continue;
        const bool onlyAuthor = text(s, QStringLiteral("ViewType")) == QLatin1String("5");
        if (onlyAuthor && text(s, QStringLiteral("MemberId")) != storyAuthor(c))
            continue;
        out.append(s);
    }
    std::stable_sort(out.begin(), out.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("AccTime")) < text(b.toMap(), QStringLiteral("AccTime"));
    });
    return out;
}

bool storyMatches(const QVariantMap& s, const QString& keyword) {
    return keyword.isEmpty() || text(s, QStringLiteral("Title")).contains(keyword) ||
           text(s, QStringLiteral("Contents")).contains(keyword);
}

CommandReply storyPage(CommandContext& c, bool drafts) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    // Without an OC it answers the seeded page, as the other lists do.
    if (ocid.isEmpty() && !drafts)
        return CommandReply::ok(c.service.seed(QStringLiteral("content"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(QStringLiteral("OCTAGSTORYWALL")));
    const QString keyword = text(c.params, QStringLiteral("keyword"));
    QVariantList list;
    if (drafts) {
        // A draft is its author's alone.
        const QString author = storyAuthor(c).isEmpty() ? kStoryDemoMember : storyAuthor(c);
        for (const QVariant& v : allStories(c))
            if (text(v.toMap(), QStringLiteral("OCid")) == ocid && isDraft(v.toMap()) &&
                text(v.toMap(), QStringLiteral("MemberId")) == author && storyMatches(v.toMap(), keyword))
                list.append(v);
    } else {
        for (const QVariant& v : storySeries(c, ocid))
            if (storyMatches(v.toMap(), keyword))
                list.append(v);
    }
    // Newest first.
    std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("ModifyTime")) > text(b.toMap(), QStringLiteral("ModifyTime"));
    });
    for (QVariant& v : list)
        v = seenBy(c, v.toMap());
    return CommandReply::ok(seeded::page(list, c.params));
}

const bool kStoryPages = seeded::registerAll({"OCTAGSTORYWALL", "OCTAGSTORYMANAGE"},
                                             [](CommandContext& c) { return storyPage(c, false); });
const HandlerRegistration draftPage("OCSTORYDRAFT", [](CommandContext& c) { return storyPage(c, true); });

// One story with its place among the OC's stories ("0" where there is no neighbour).
// Without an id it answers the seeded record, as the other details do.
const HandlerRegistration storyDetail("OCSTORYDETAIL", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        return CommandReply::ok(c.service.seed(QStringLiteral("content"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(QStringLiteral("OCSTORYDETAIL")));
    QVariantList list = allStories(c);
    for (QVariant& v : list) {
        QVariantMap s = v.toMap();
        if (text(s, QStringLiteral("id")) != id)
            continue;
        s.insert(QStringLiteral("ViewNum"),
                 QString::number(text(s, QStringLiteral("ViewNum")).toLongLong() + 1));
        v = s;
        storeStories(c, list);
        const QVariantList inSeries = storySeries(c, text(s, QStringLiteral("OCid")));
        qsizetype at = -1;
        for (qsizetype i = 0; i < inSeries.size(); ++i)
            if (text(inSeries.at(i).toMap(), QStringLiteral("id")) == id)
                at = i;
        QVariantMap answer = seenBy(c, s);
        answer.insert(QStringLiteral("TotalStory"), QString::number(inSeries.size()));
        answer.insert(QStringLiteral("CurStory"), QString::number(at + 1));
        answer.insert(QStringLiteral("LastStoryId"),
                      at > 0 ? text(inSeries.at(at - 1).toMap(), QStringLiteral("id")) : QStringLiteral("0"));
        answer.insert(QStringLiteral("NextStoryId"),
                      at >= 0 && at + 1 < inSeries.size()
                          ? text(inSeries.at(at + 1).toMap(), QStringLiteral("id"))
                          : QStringLiteral("0"));
        return CommandReply::ok(answer);
    }
    return CommandReply::fail(-1, QStringLiteral("故事不存在"));
});

// A new story (no "id") joins its OC's stories; an id edits that story. State "10" keeps it as a
// draft, "2" publishes it.
const HandlerRegistration saveStory("SAVEOCSTORY", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    if (ocid.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 ocid"));
    const QString id = text(c.params, QStringLiteral("id"));
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVariantList list = allStories(c);
    qsizetype at = -1;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (!id.isEmpty() && text(list.at(i).toMap(), QStringLiteral("id")) == id)
            at = i;
    if (!id.isEmpty() && at < 0)
        return CommandReply::fail(-1, QStringLiteral("故事不存在"));
    QVariantMap s = at >= 0 ? list.at(at).toMap() : storyShape();
    if (at < 0) {
        const qint64 next = c.service.state().value(QStringLiteral("ocStoryNext")).toLongLong() + 1;
        c.service.state().insert(QStringLiteral("ocStoryNext"), next);
        // The OC's tag comes with its other stories.
        for (const QVariant& v : list)
            if (text(v.toMap(), QStringLiteral("OCid")) == ocid) {
                s.insert(QStringLiteral("OCTag"), v.toMap().value(QStringLiteral("OCTag")));
                s.insert(QStringLiteral("OCTagId"), v.toMap().value(QStringLiteral("OCTagId")));
            }
        s.insert(QStringLiteral("id"), QString::number(4700 + next));
        s.insert(QStringLiteral("OCid"), ocid);
        // Signed by the member who writes it.
        const QString author = storyAuthor(c).isEmpty() ? kStoryDemoMember : storyAuthor(c);
        const QVariantMap member = settings::memberByUid(c.service, author);
        s.insert(QStringLiteral("MemberId"), author);
        s.insert(QStringLiteral("FirstName"), text(member, QStringLiteral("FirstName")));
        s.insert(QStringLiteral("Face"), text(member, QStringLiteral("Face")));
        s.insert(QStringLiteral("ViewNum"), QStringLiteral("0"));
        s.insert(QStringLiteral("UpNum"), QStringLiteral("0"));
        s.insert(QStringLiteral("IsMeLiked"), QStringLiteral("0"));
        s.insert(QStringLiteral("ContactNum"), QStringLiteral("0"));
        s.insert(QStringLiteral("AccTime"), now);
    }
    s.insert(QStringLiteral("Title"), text(c.params, QStringLiteral("title")));
    s.insert(QStringLiteral("Contents"), text(c.params, QStringLiteral("contents")));
    s.insert(QStringLiteral("ViewType"), text(c.params, QStringLiteral("viewType")).isEmpty()
                                             ? QStringLiteral("1")
                                             : text(c.params, QStringLiteral("viewType")));
    s.insert(QStringLiteral("State"), text(c.params, QStringLiteral("state")) == QLatin1String("10")
                                          ? QStringLiteral("10")
                                          : QStringLiteral("2"));
    s.insert(QStringLiteral("ModifyTime"), now);
    s.insert(QStringLiteral("ModifyTimeTitle"), now.mid(5, 5));
    // A published story takes its place at the end of the series.
    if (text(s, QStringLiteral("State")) == QLatin1String("2") && at >= 0 && isDraft(list.at(at).toMap()))
        s.insert(QStringLiteral("AccTime"), now);
    if (at >= 0)
        list[at] = s;
    else
        list.append(s);
    storeStories(c, list);
    return CommandReply::ok(true);
});

const HandlerRegistration deleteStory("OCSTORYDELETE", [](CommandContext& c) {
    const QStringList ids = text(c.params, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (ids.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 ids"));
    QVariantList list = allStories(c);
    list.removeIf([&ids](const QVariant& v) { return ids.contains(text(v.toMap(), QStringLiteral("id"))); });
    storeStories(c, list);
    return CommandReply::ok(true);
});

// Each like flips the member's own like of the story, and the count everyone's; the answer carries
// the new state.
const HandlerRegistration storyLike("OCSTORYLIKE", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 id"));
    QVariantList list = allStories(c);
    bool now = true;
    for (QVariant& v : list) {
        QVariantMap s = v.toMap();
        if (text(s, QStringLiteral("id")) != id)
            continue;
        now = own::toggleMark(c, kStoryLikes, id, s, QStringLiteral("IsMeLiked"));
        s.insert(QStringLiteral("UpNum"),
                 QString::number(
                     std::max<qint64>(0, text(s, QStringLiteral("UpNum")).toLongLong() + (now ? 1 : -1))));
        v = s;
    }
    storeStories(c, list);
    QVariantMap data;
    data.insert(QStringLiteral("isLiked"), now ? QStringLiteral("1") : QStringLiteral("0"));
    return CommandReply::ok(data);
});

} // namespace

namespace ocstories {

QVariantMap story(CommandContext& c, const QString& id) {
    if (id.isEmpty())
        return {};
    for (const QVariant& v : allStories(c))
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return {};
}

void countComment(CommandContext& c, const QString& id, int by) {
    QVariantList list = allStories(c);
    for (QVariant& v : list) {
        QVariantMap s = v.toMap();
        if (text(s, QStringLiteral("id")) != id)
            continue;
        s.insert(
            QStringLiteral("ContactNum"),
            QString::number(std::max<qint64>(0, text(s, QStringLiteral("ContactNum")).toLongLong() + by)));
        v = s;
    }
    storeStories(c, list);
}

} // namespace ocstories

} // namespace local
