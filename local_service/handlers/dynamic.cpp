// Comments on posts: each post's comments are made once from the seeded commenters and
// texts (as many as the post's comment count says), then kept in the service's state, so a
// posted comment or reply is appended, a like counted, a pin moved and a deletion final.
// An empty comment is refused, as the real service does. The first comment of post 21001 is a
// long thread of 300 replies (replies to replies among them, mentions, emoji, voice clips and
// some by the demo member); lists carry each comment's first three replies, the thread all.
// A crowdfunding campaign's discussion ("GroupId" "crowds") is kept the same way under its own
// key, so a campaign and a post of the same id never share comments; only a comment's own
// author deletes it with DELETECOMMENTS, only the campaign's initiator with AUTHORDELETECOMMENTS.
#include "comics.h"
#include "crowds_state.h"
#include "dress_state.h"
#include "notices_state.h"
#include "oc_stories.h"
#include "portfolio_lists.h"
#include "posts_state.h"
#include "wallet_state.h"

#include <QDateTime>
#include <algorithm>

namespace local {
namespace {

using posts::num;
using posts::text;

QVariantMap commentsByPost(CommandContext& c) {
    return c.service.state().value(QString::fromUtf8(posts::kComments)).toMap();
}

void storeComments(CommandContext& c, const QVariantMap& all) {
    c.service.state().insert(QString::fromUtf8(posts::kComments), all);
}

// A campaign's discussion is stored under "crowds:" and the campaign id.
const QString kCrowdThread = QStringLiteral("crowds:");

QString threadKey(const QString& proId, const QString& groupId) {
    return groupId == QLatin1String("crowds") ? kCrowdThread + proId : proId;
}

QVariantMap threadCampaign(CommandContext& c, const QString& key) {
    if (!key.startsWith(kCrowdThread))
        return {};
    const QVariantList campaigns = crowds_state::campaigns(c.service);
    const qsizetype i = crowds_state::campaignIndex(campaigns, key.mid(kCrowdThread.size()));
    return i < 0 ? QVariantMap() : campaigns.at(i).toMap();
}

// The campaign's count of comments ("ReviewNum") follows its discussion.
void countCampaignComment(CommandContext& c, const QString& key, int by) {
    QVariantList campaigns = crowds_state::campaigns(c.service);
    const qsizetype i = crowds_state::campaignIndex(campaigns, key.mid(kCrowdThread.size()));
    if (i < 0)
        return;
    QVariantMap m = campaigns.at(i).toMap();
    m.insert(QStringLiteral("ReviewNum"), QString::number(std::max<qint64>(0, num(m, "ReviewNum") + by)));
    campaigns[i] = m;
    crowds_state::storeCampaigns(c.service, campaigns);
}

QString post(const QString& id, CommandContext& c) {
    return posts::find(c, id).isEmpty() ? QString() : id;
}

QVariantMap member(CommandContext& c, qsizetype index) {
    const QVariantList pool =
        c.service.seed(QStringLiteral("posts")).value(QStringLiteral("commenters")).toList();
    return pool.isEmpty() ? QVariantMap() : pool.at(index % pool.size()).toMap();
}

QString commentText(CommandContext& c, qsizetype index) {
    const QVariantList texts =
        c.service.seed(QStringLiteral("posts")).value(QStringLiteral("comment_texts")).toList();
    return texts.isEmpty() ? QStringLiteral("好看") : texts.at(index % texts.size()).toString();
}

QString commentTimeText(qsizetype minutesAgo) {
    static const QDateTime base(QDate(2026, 12, 15), QTime(12, 0));
    return base.addSecs(-60 * minutesAgo).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QVariantMap commentRecord(const QString& rid, const QString& proId, const QVariantMap& who,
                          const QString& content, const QString& time, bool mine) {
    return {{QStringLiteral("rid"), rid},
            {QStringLiteral("proid"), proId},
            {QStringLiteral("mbr_id"), who.value(QStringLiteral("mbr_id"))},
            {QStringLiteral("mbr_pic"), who.value(QStringLiteral("mbr_pic"))},
            {QStringLiteral("mbr_FirstName"), who.value(QStringLiteral("mbr_FirstName"))},
            {QStringLiteral("content"), content},
            {QStringLiteral("acc_time"), time},
            {QStringLiteral("up_num"), QStringLiteral("0")},
            {QStringLiteral("isUpReview"), QStringLiteral("0")},
            {QStringLiteral("toMemberId"), QString()},
            {QStringLiteral("to_member"), QString()},
            {QStringLiteral("isMyself"), mine ? QStringLiteral("1") : QStringLiteral("0")},
            {QStringLiteral("aites"), QVariantList{}},
            {QStringLiteral("mbr_MemberType"), QStringLiteral("1")},
            {QStringLiteral("ImageUrl"), QString()},
            {QStringLiteral("IsTop"), QStringLiteral("0")}};
}

constexpr qsizetype kLongThread = 300;
constexpr qsizetype kListedReplies = 3;
const QString kDynamicDemoMember = QStringLiteral("10001");

// The long thread's replies: every fifth answers an earlier reply ("level" 4 and "to_member"),
// every seventh mentions someone, every eleventh carries a custom emoji, every fiftieth is a
// voice clip and every twenty-fifth is the demo member's own.
QVariantList longThread(CommandContext& c, const QString& rid, const QString& proId,
                        const QVariantMap& head) {
    QVariantList replies;
    for (qsizetype r = 0; r < kLongThread; ++r) {
        const bool mine = r % 25 == 24;
        QVariantMap who = member(c, r + 5);
        if (mine)
            who = {{QStringLiteral("mbr_id"), kDynamicDemoMember},
                   {QStringLiteral("mbr_FirstName"), QStringLiteral("墨舟演示")},
                   {QStringLiteral("mbr_pic"), QStringLiteral("demo/avatar.png")}};
        QString text = commentText(c, r);
        if (r % 11 == 3)
            text += QStringLiteral(":阿离开心:");
        QVariantMap reply = commentRecord(rid + QStringLiteral("r%1").arg(r, 3, 10, QLatin1Char('0')), proId,
                                          who, text, commentTimeText(600 - r), mine);
        reply.insert(QStringLiteral("up_num"), QString::number((r * 13) % 41));
        const bool answersReply = r % 5 == 4 && r > 0;
        const QVariantMap answered = answersReply ? replies.at(r - 1).toMap() : head;
        reply.insert(QStringLiteral("level"), answersReply ? QStringLiteral("4") : QStringLiteral("2"));
        reply.insert(QStringLiteral("toMemberId"), answered.value(QStringLiteral("mbr_id")));
        reply.insert(QStringLiteral("to_member"), answered.value(QStringLiteral("mbr_FirstName")));
        if (r % 7 == 2) {
            const QVariantMap other = member(c, r + 9);
            reply.insert(QStringLiteral("aites"),
                         QVariantList{QVariantMap{
                             {QStringLiteral("id"), other.value(QStringLiteral("mbr_id"))},
                             {QStringLiteral("firstName"), other.value(QStringLiteral("mbr_FirstName"))}}});
        }
        if (r % 50 == 10)
            reply.insert(QStringLiteral("ImageUrl"),
                         QString(QStringLiteral("voice/comment_") + rid + QStringLiteral("_%1.m4a").arg(r)));
        reply.insert(QStringLiteral("authorMemberId"), head.value(QStringLiteral("authorMemberId")));
        reply.insert(QStringLiteral("isBuyed"), r % 9 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        replies.append(reply);
    }
    return replies;
}

// The comments of a post, made on first use: as many top-level comments as its count, some
// with replies, one voice comment, likes spread over them.
QVariantList commentsOf(CommandContext& c, const QString& proId) {
    QVariantMap all = commentsByPost(c);
    if (all.contains(proId))
        return all.value(proId).toList();
    qint64 count = num(posts::find(c, proId), "contactNum");
    QString author = text(posts::find(c, proId), "mbr_id");
    // A comic chapter's comments are as many as its count says.
    if (const QVariantMap chapter = comics::chapter(c, proId); !chapter.isEmpty()) {
        count = num(chapter, "ReviewNum");
        author = text(chapter, "MemberId");
    }
    // So are an OC story's.
    if (const QVariantMap story = ocstories::story(c, proId); !story.isEmpty()) {
        count = num(story, "ContactNum");
        author = text(story, "MemberId");
    }
    // A campaign's discussion: as many comments as its "ReviewNum", some by the demo member,
    // and the initiator answering some of them (the cards mark those replies).
    const QVariantMap campaign = threadCampaign(c, proId);
    const bool crowd = !campaign.isEmpty();
    QString commentedId = proId;
    QVariantMap initiator;
    if (crowd) {
        commentedId = proId.mid(kCrowdThread.size());
        count = num(campaign, "ReviewNum");
        author = text(campaign, "MemberId");
        initiator = {{QStringLiteral("mbr_id"), author},
                     {QStringLiteral("mbr_FirstName"), campaign.value(QStringLiteral("FirstName"))},
                     {QStringLiteral("mbr_pic"), campaign.value(QStringLiteral("Face"))}};
    }
    QVariantList out;
    const qsizetype seed = commentedId.toLongLong();
    for (qint64 k = 0; k < count; ++k) {
        const QString rid = crowd ? QStringLiteral("8%1%2").arg(commentedId).arg(k, 3, 10, QLatin1Char('0'))
                                  : proId + QStringLiteral("%1").arg(k, 3, 10, QLatin1Char('0'));
        const bool demoOwn = crowd && k % 4 == 1 && author != kDynamicDemoMember;
        QVariantMap who = member(c, seed + k);
        if (demoOwn)
            who = {{QStringLiteral("mbr_id"), kDynamicDemoMember},
                   {QStringLiteral("mbr_FirstName"), QStringLiteral("墨舟演示")},
                   {QStringLiteral("mbr_pic"), QStringLiteral("demo/avatar.png")}};
        QVariantMap comment = commentRecord(rid, commentedId, who, commentText(c, seed + k),
                                            commentTimeText(k * 37 + 5), demoOwn);
        comment.insert(QStringLiteral("up_num"), QString::number((seed * 7 + k * 13) % 97));
        if (k == 4)
            comment.insert(QStringLiteral("ImageUrl"),
                           QString(QStringLiteral("voice/comment_") + rid + QStringLiteral(".m4a")));
        comment.insert(QStringLiteral("authorMemberId"), author);
        QVariantList replies;
        if (proId == QLatin1String("21001") && k == 0) {
            // The author opens the long thread under their own post.
            const QVariantMap author = posts::find(c, proId);
            for (const char* key : {"mbr_id", "mbr_FirstName", "mbr_pic"})
                comment.insert(QString::fromUtf8(key), author.value(QString::fromUtf8(key)));
            comment.insert(QStringLiteral("isBuyed"), QStringLiteral("1"));
            comment.insert(QStringLiteral("acc_time"), commentTimeText(900)); // before its replies
            replies = longThread(c, rid, proId, comment);
        }
        for (qint64 r = 0; replies.size() < kLongThread && r < (k % 3 == 0 ? 2 : k % 5 == 1 ? 1 : 0); ++r) {
            const QVariantMap who = member(c, seed + k + r + 3);
            QVariantMap reply =
                commentRecord(rid + QStringLiteral("r%1").arg(r), commentedId, who,
                              commentText(c, seed + k + r + 7), commentTimeText(k * 37 + 2 - r), false);
            reply.insert(QStringLiteral("level"), QStringLiteral("2"));
            reply.insert(QStringLiteral("toMemberId"), comment.value(QStringLiteral("mbr_id")));
            reply.insert(QStringLiteral("to_member"), comment.value(QStringLiteral("mbr_FirstName")));
            replies.append(reply);
        }
        if (crowd && k % 3 == 0) {
            QVariantMap reply = commentRecord(rid + QStringLiteral("r9"), commentedId, initiator,
                                              QStringLiteral("感谢支持！进度会在项目动态里持续更新～"),
                                              commentTimeText(k * 37), false);
            reply.insert(QStringLiteral("level"), QStringLiteral("2"));
            reply.insert(QStringLiteral("toMemberId"), comment.value(QStringLiteral("mbr_id")));
            reply.insert(QStringLiteral("to_member"), comment.value(QStringLiteral("mbr_FirstName")));
            replies.append(reply);
        }
        if (crowd)
            for (QVariant& r : replies) {
                QVariantMap m = r.toMap();
                m.insert(QStringLiteral("authorMemberId"), author);
                r = m;
            }
        comment.insert(QStringLiteral("relist"), replies);
        comment.insert(QStringLiteral("contactNum"), QString::number(replies.size()));
        out.append(comment);
    }
    all.insert(proId, out);
    storeComments(c, all);
    return out;
}

// Pinned comments first, then by the sort the list asks for.
QVariantList sorted(QVariantList list, const QString& sort) {
    std::stable_sort(list.begin(), list.end(), [&sort](const QVariant& a, const QVariant& b) {
        const QVariantMap x = a.toMap(), y = b.toMap();
        const bool px = text(x, "IsTop") == QLatin1String("1"), py = text(y, "IsTop") == QLatin1String("1");
        if (px != py)
            return px;
        if (sort == QLatin1String("hot"))
            return num(x, "up_num") > num(y, "up_num");
        if (sort == QLatin1String("onold"))
            return text(x, "acc_time") < text(y, "acc_time");
        return text(x, "acc_time") > text(y, "acc_time");
    });
    return list;
}

// A list shows each comment's first replies; the thread has them all.
QVariantList withListedReplies(QVariantList list) {
    for (QVariant& v : list) {
        QVariantMap m = v.toMap();
        const QVariantList replies = m.value(QStringLiteral("relist")).toList();
        if (replies.size() > kListedReplies) {
            m.insert(QStringLiteral("relist"), replies.mid(0, kListedReplies));
            v = m;
        }
    }
    return list;
}

// A comment, and each of its replies, shows the pendant its writer wears now. Only members the
// dress-up state already holds wear one: asking for another would give it the seeded wardrobe.
void wearCommentPendants(LocalService& service, QVariantList& list) {
    const QVariantMap dressed = dress_state::membersOf(service);
    for (QVariant& v : list) {
        QVariantMap m = v.toMap();
        const QString uid = text(m, "mbr_id");
        if (dressed.value(uid).toMap().contains(QStringLiteral("worn")))
            m.insert(QStringLiteral("mbr_SkinAvatarImage"), dress_state::wornPendant(service, uid));
        QVariantList replies = m.value(QStringLiteral("relist")).toList();
        if (!replies.isEmpty()) {
            wearCommentPendants(service, replies);
            m.insert(QStringLiteral("relist"), replies);
        }
        v = m;
    }
}

// The comments another member likes: {uid: {rid: true}}. The stored "isUpReview" is the demo
// account's mark, as its "isMyself" is; the count "up_num" is everyone's.
const QString kOtherCommentLikes = QStringLiteral("posts.otherCommentLikes");

QVariantMap commentLikesOf(CommandContext& c, const QString& uid) {
    return c.service.state().value(kOtherCommentLikes).toMap().value(uid).toMap();
}

// Another member reads its own marks: which comments are its own and which it likes.
void markForReader(CommandContext& c, QVariantList& shown) {
    const QString viewer = posts::otherViewer(c);
    if (viewer.isEmpty())
        return;
    const QVariantMap liked = commentLikesOf(c, viewer);
    const auto mark = [&viewer, &liked](QVariantMap& m) {
        m.insert(QStringLiteral("isMyself"),
                 text(m, "mbr_id") == viewer ? QStringLiteral("1") : QStringLiteral("0"));
        if (m.contains(QStringLiteral("isUpReview")))
            m.insert(QStringLiteral("isUpReview"),
                     liked.contains(text(m, "rid")) ? QStringLiteral("1") : QStringLiteral("0"));
    };
    for (QVariant& v : shown) {
        QVariantMap m = v.toMap();
        mark(m);
        QVariantList replies = m.value(QStringLiteral("relist")).toList();
        for (QVariant& r : replies) {
            QVariantMap rm = r.toMap();
            mark(rm);
            r = rm;
        }
        if (m.contains(QStringLiteral("relist")))
            m.insert(QStringLiteral("relist"), replies);
        v = m;
    }
}

const HandlerRegistration comments("GETCOMMENTS", [](CommandContext& c) {
    const QString proId = threadKey(text(c.params, "ProId"), text(c.params, "GroupId"));
    const QVariantList list = sorted(commentsOf(c, proId), text(c.params, "sort"));
    QVariantMap page = posts::page(list, c.params).toMap();
    QVariantList shown = withListedReplies(page.value(QStringLiteral("list")).toList());
    wearCommentPendants(c.service, shown);
    markForReader(c, shown);
    page.insert(QStringLiteral("list"), shown);
    return CommandReply::ok(page);
});

// The post a comment id belongs to: seeded comment ids are the post id and three digits, their
// replies add "r" and a number.
QString postOfComment(const QString& rid) {
    const QString top = rid.section(QLatin1Char('r'), 0, 0);
    return top.size() > 3 ? top.left(top.size() - 3) : QString();
}

// The thread of a comment, or of the comment a reply belongs to.
const HandlerRegistration thread("GETCOMMENTSDETAIL", [](CommandContext& c) {
    const QString rid = text(c.params, "rid");
    QStringList posts = commentsByPost(c).keys();
    if (const QString guessed = postOfComment(rid);
        !guessed.isEmpty() && !posts.contains(guessed) && !posts::find(c, guessed).isEmpty()) {
        commentsOf(c, guessed);
        posts.append(guessed);
    }
    for (const QString& proId : posts)
        for (const QVariant& v : commentsOf(c, proId)) {
            const QVariantMap m = v.toMap();
            bool found = text(m, "rid") == rid;
            for (const QVariant& r : m.value(QStringLiteral("relist")).toList())
                found = found || text(r.toMap(), "rid") == rid;
            if (found) {
                QVariantList shown{m};
                markForReader(c, shown);
                return CommandReply::ok(shown.first());
            }
        }
    return CommandReply::fail(-1, QStringLiteral("评论不存在或已删除"));
});

void countComment(CommandContext& c, const QString& proId, int by) {
    if (!ocstories::story(c, proId).isEmpty())
        ocstories::countComment(c, proId, by);
    posts::change(c, proId, [by](QVariantMap& p) {
        p.insert(QStringLiteral("contactNum"), std::max<qint64>(0, num(p, "contactNum") + by));
    });
}

// What a comment is on, as the notices of it name it.
struct CommentedOn {
    QString group;
    QString proId;
    QString owner;
    QString title;
};

QString postText(CommandContext& c, const QString& proId) {
    const QVariantMap p = posts::find(c, proId);
    const QString said = text(p, "BriefDescription_cn");
    return said.isEmpty() ? text(p, "Name_cn") : said;
}

// A comment tells the owner of what it is on, a reply the author of the comment it answers, and
// each member it mentions that it was mentioned; a member told once is not told again by the same
// comment, and no one of their own words.
void tellOfComment(CommandContext& c, const CommentedOn& on, const QVariantMap& made,
                   const QVariantMap& repliedTo, const QString& threadRid) {
    const QString actor = text(made, "mbr_id");
    const QString said = text(made, "content");
    const QString rid = text(made, "rid");
    const QString quoted = QString(QStringLiteral("作品：") + on.title);
    QStringList told{actor};
    if (!repliedTo.isEmpty()) {
        const QString to = text(repliedTo, "mbr_id");
        notices::actOn(c.service, to, notices::kReplies,
                       {actor, on.group, on.proId, QStringLiteral("回复了你的评论"),
                        QString(QStringLiteral("回复：") + said),
                        QString(QStringLiteral("我的评论：") + text(repliedTo, "content")), rid, threadRid});
        told << to;
    } else if (!told.contains(on.owner)) {
        notices::actOn(c.service, on.owner, notices::kReplies,
                       {actor, on.group, on.proId, QStringLiteral("评论了你的作品"), said, quoted, rid, {}});
        told << on.owner;
    }
    for (const QVariant& v : made.value(QStringLiteral("aites")).toList()) {
        const QString member = text(v.toMap(), "id");
        if (member.isEmpty() || told.contains(member))
            continue;
        notices::actOn(
            c.service, member, notices::kMentions,
            {actor, on.group, on.proId, QStringLiteral("在评论中@了你"), said, quoted, rid, threadRid});
        told << member;
    }
}

const HandlerRegistration comment("ADDCONTACTS", [](CommandContext& c) {
    const QString content = text(c.params, "content");
    const QString voice = text(c.params, "image");
    if (content.trimmed().isEmpty() && voice.isEmpty() &&
        c.params.value(QStringLiteral("aites")).toList().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("评论内容不能为空"));
    const QString proId = text(c.params, "proid");
    const QString rid = text(c.params, "rid");
    // Comments on other kinds of content ("GroupId" set) are accepted but not kept here; a comic
    // chapter's count goes up and comes back as "count_row". The comics' own chapters keep theirs.
    const bool keptChapter =
        text(c.params, "GroupId") == QLatin1String("manga") && !comics::chapter(c, proId).isEmpty();
    const bool keptStory =
        text(c.params, "GroupId") == QLatin1String("ocStory") && !ocstories::story(c, proId).isEmpty();
    const QString key = threadKey(proId, text(c.params, "GroupId"));
    const QVariantMap campaign = threadCampaign(c, key);
    const bool keptCrowd = !campaign.isEmpty();
    if (!keptChapter && !keptStory && !keptCrowd &&
        (!text(c.params, "GroupId").isEmpty() || post(proId, c).isEmpty())) {
        QVariantMap answer{{QStringLiteral("rid"), QStringLiteral("8001")}};
        if (text(c.params, "GroupId") == QLatin1String("manga"))
            if (const QString count = countChapterComment(c, proId); !count.isEmpty())
                answer.insert(QStringLiteral("count_row"), count);
        return CommandReply::ok(answer, QStringLiteral("已发布"));
    }
    QVariantList list = commentsOf(c, key);
    // The comment is signed by the member who wrote it (a guest without a session).
    const QString author = settings::sessionUid(c);
    const QVariantMap who = settings::memberByUid(c.service, author);
    const QVariantMap me{{QStringLiteral("mbr_id"), author.isEmpty() ? QStringLiteral("0") : author},
                         {QStringLiteral("mbr_FirstName"),
                          who.isEmpty() ? QStringLiteral("游客") : who.value(QStringLiteral("FirstName"))},
                         {QStringLiteral("mbr_pic"), who.isEmpty() ? QStringLiteral("demo/avatar.png")
                                                                   : who.value(QStringLiteral("Face"))}};
    const qint64 next = c.service.state().value(QStringLiteral("posts.next_comment"), 1).toLongLong();
    c.service.state().insert(QStringLiteral("posts.next_comment"), next + 1);
    const QString newId = QStringLiteral("9%1").arg(next, 5, 10, QLatin1Char('0'));
    QVariantMap record =
        commentRecord(newId, proId, me, content,
                      QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                      author == QLatin1String("10001"));
    record.insert(QStringLiteral("ImageUrl"), voice);
    record.insert(QStringLiteral("aites"), c.params.value(QStringLiteral("aites")).toList());
    // Whose content it is, as the seeded comments name it: the campaign's initiator or the author.
    record.insert(QStringLiteral("authorMemberId"),
                  keptCrowd ? campaign.value(QStringLiteral("MemberId"))
                            : posts::find(c, proId).value(QStringLiteral("mbr_id")));
    QVariantMap repliedTo;
    QString threadRid;
    if (rid.isEmpty()) {
        record.insert(QStringLiteral("relist"), QVariantList{});
        record.insert(QStringLiteral("contactNum"), QStringLiteral("0"));
        list.prepend(record);
    } else {
        bool found = false;
        for (QVariant& v : list) {
            QVariantMap parent = v.toMap();
            QVariantList replies = parent.value(QStringLiteral("relist")).toList();
            // A reply answers the comment, or one of its replies (then it names that reply's author).
            QVariantMap answered;
            if (text(parent, "rid") == rid)
                answered = parent;
            for (const QVariant& r : replies)
                if (text(r.toMap(), "rid") == rid)
                    answered = r.toMap();
            if (answered.isEmpty())
                continue;
            record.insert(QStringLiteral("level"), text(answered, "rid") == text(parent, "rid")
                                                       ? QStringLiteral("2")
                                                       : QStringLiteral("4"));
            record.insert(QStringLiteral("toMemberId"), answered.value(QStringLiteral("mbr_id")));
            repliedTo = answered;
            threadRid = text(parent, "rid");
            record.insert(QStringLiteral("to_member"), answered.value(QStringLiteral("mbr_FirstName")));
            replies.append(record);
            parent.insert(QStringLiteral("relist"), replies);
            parent.insert(QStringLiteral("contactNum"), QString::number(replies.size()));
            v = parent;
            found = true;
            break;
        }
        if (!found)
            return CommandReply::fail(-1, QStringLiteral("评论不存在或已删除"));
    }
    QVariantMap all = commentsByPost(c);
    all.insert(key, list);
    storeComments(c, all);
    tellOfComment(c,
                  keptCrowd ? CommentedOn{QStringLiteral("crowds"), text(campaign, "id"),
                                          text(campaign, "MemberId"), text(campaign, "Title")}
                            : CommentedOn{QStringLiteral("object"), proId,
                                          text(posts::find(c, proId), "mbr_id"), postText(c, proId)},
                  record, repliedTo, threadRid);
    if (keptCrowd) {
        countCampaignComment(c, key, 1);
        return CommandReply::ok(QVariantMap{{QStringLiteral("rid"), newId}}, QStringLiteral("已发布"));
    }
    if (keptChapter) {
        const QString count = comics::countComment(c, proId);
        return CommandReply::ok(
            QVariantMap{{QStringLiteral("rid"), newId}, {QStringLiteral("count_row"), count}},
            QStringLiteral("已发布"));
    }
    countComment(c, proId, 1);
    // The member has now commented on the post: a prize draw asking for a comment accepts them.
    posts::change(c, proId,
                  [](QVariantMap& p) { p.insert(QStringLiteral("IsReviewed"), QStringLiteral("1")); });
    return CommandReply::ok(QVariantMap{{QStringLiteral("rid"), newId}}, QStringLiteral("已发布"));
});

// Finds the comment or reply `rid` in every post's comments and lets `edit` change the
// post's list; the answer of the command.
CommandReply onComment(CommandContext& c,
                       const std::function<void(QVariantList&, qsizetype, qsizetype)>& edit,
                       int countBy = 0) {
    const QString rid = text(c.params, "rid");
    QVariantMap all = commentsByPost(c);
    for (auto it = all.begin(); it != all.end(); ++it) {
        QVariantList list = it->toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QVariantMap m = list.at(i).toMap();
            const QVariantList replies = m.value(QStringLiteral("relist")).toList();
            qsizetype reply = -1;
            for (qsizetype r = 0; r < replies.size() && text(m, "rid") != rid; ++r)
                if (text(replies.at(r).toMap(), "rid") == rid)
                    reply = r;
            if (text(m, "rid") != rid && reply < 0)
                continue;
            const int removed = reply < 0 ? int(1 + replies.size()) : 1;
            edit(list, i, reply);
            *it = list;
            const QString proId = it.key();
            storeComments(c, all);
            if (countBy && proId.startsWith(kCrowdThread))
                countCampaignComment(c, proId, countBy * removed);
            else if (countBy)
                countComment(c, proId, countBy * removed);
            return CommandReply::ok(QVariantMap{});
        }
    }
    return CommandReply::ok(QVariantMap{}); // a comment the service does not hold: nothing to change
}

void removeComment(QVariantList& list, qsizetype i, qsizetype reply) {
    if (reply < 0) {
        list.removeAt(i);
        return;
    }
    QVariantMap m = list.at(i).toMap();
    QVariantList replies = m.value(QStringLiteral("relist")).toList();
    replies.removeAt(reply);
    m.insert(QStringLiteral("relist"), replies);
    m.insert(QStringLiteral("contactNum"), QString::number(replies.size()));
    list[i] = m;
}

// Who may delete a comment of a campaign's discussion: its own author, or, as the content's
// author, the campaign's initiator. "" when the session may; the refusal otherwise.
QString crowdDeleteRefusal(CommandContext& c, bool asAuthor) {
    const QString rid = text(c.params, "rid");
    const QString uid = wallet_state::memberUid(c);
    const QVariantMap all = commentsByPost(c);
    for (auto it = all.begin(); it != all.end(); ++it) {
        if (!it.key().startsWith(kCrowdThread))
            continue;
        for (const QVariant& v : it->toList()) {
            QVariantList found{v};
            found += v.toMap().value(QStringLiteral("relist")).toList();
            for (const QVariant& f : found) {
                if (text(f.toMap(), "rid") != rid)
                    continue;
                const QString owner =
                    asAuthor ? text(threadCampaign(c, it.key()), "MemberId") : text(f.toMap(), "mbr_id");
                return !uid.isEmpty() && owner == uid ? QString() : QStringLiteral("无权删除该评论");
            }
        }
    }
    return {};
}

CommandReply deleteAs(CommandContext& c, bool asAuthor) {
    if (const QString why = crowdDeleteRefusal(c, asAuthor); !why.isEmpty())
        return CommandReply::fail(-1, why);
    return onComment(c, removeComment, -1);
}

const HandlerRegistration deleteComment("DELETECOMMENTS",
                                        [](CommandContext& c) { return deleteAs(c, false); });
const HandlerRegistration authorDelete("AUTHORDELETECOMMENTS",
                                       [](CommandContext& c) { return deleteAs(c, true); });

const HandlerRegistration pin("AUTHORTOPCOMMENTS", [](CommandContext& c) {
    return onComment(c, [](QVariantList& list, qsizetype i, qsizetype reply) {
        if (reply >= 0)
            return;
        QVariantMap m = list.at(i).toMap();
        m.insert(QStringLiteral("IsTop"),
                 text(m, "IsTop") == QLatin1String("1") ? QStringLiteral("0") : QStringLiteral("1"));
        list[i] = m;
    });
});

// Each member turns its own like over; the count moves by one for everyone.
const HandlerRegistration likeComment("REVIEWUP", [](CommandContext& c) {
    const QString other = posts::otherViewer(c);
    return onComment(c, [&c, &other](QVariantList& list, qsizetype i, qsizetype reply) {
        QVariantMap m = list.at(i).toMap();
        QVariantList replies = m.value(QStringLiteral("relist")).toList();
        QVariantMap target = reply < 0 ? m : replies.at(reply).toMap();
        const QString rid = text(target, "rid");
        QVariantMap liked = commentLikesOf(c, other);
        const bool on =
            other.isEmpty() ? text(target, "isUpReview") != QLatin1String("1") : !liked.contains(rid);
        if (other.isEmpty()) {
            target.insert(QStringLiteral("isUpReview"), on ? QStringLiteral("1") : QStringLiteral("0"));
        } else {
            if (on)
                liked.insert(rid, true);
            else
                liked.remove(rid);
            QVariantMap all = c.service.state().value(kOtherCommentLikes).toMap();
            all.insert(other, liked);
            c.service.state().insert(kOtherCommentLikes, all);
        }
        target.insert(QStringLiteral("up_num"),
                      QString::number(std::max<qint64>(0, num(target, "up_num") + (on ? 1 : -1))));
        if (on)
            notices::actOn(c.service, text(target, "mbr_id"), notices::kLikes,
                           {settings::sessionUid(c),
                            QStringLiteral("review"),
                            rid,
                            QStringLiteral("赞了你的评论"),
                            text(target, "content"),
                            {},
                            {},
                            {}});
        if (reply < 0) {
            m = target;
        } else {
            replies[reply] = target;
            m.insert(QStringLiteral("relist"), replies);
        }
        list[i] = m;
    });
});

} // namespace
} // namespace local
