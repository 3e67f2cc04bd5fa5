// The question box: the asks put to the demo account's characters and its own asks that were
// answered, paged from the seed; an ignored or deleted ask leaves the list for good (until a
// reset). Asks and their replies are state: a new ask joins its OC's list, a reply joins its ask
// (nested under the reply it answers), counts towards "ReplyNum" and, from the OC's owner, marks
// the ask answered.
#include "seeded.h"

#include <algorithm>

namespace local {
namespace {

using seeded::text;

const QString kReceivedAsks = QStringLiteral("askReceived");

QVariantList receivedAsks(CommandContext& c) {
    if (!c.service.state().contains(kReceivedAsks))
        c.service.state().insert(kReceivedAsks,
                                 c.service.seed(QStringLiteral("ask")).value(QStringLiteral("received")));
    return c.service.state().value(kReceivedAsks).toList();
}

const HandlerRegistration receivedPage("PAGERECEIPTASKS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(receivedAsks(c), c.params));
});

const HandlerRegistration repliedPage("PAGEREPLIEDASKS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(
        c.service.seed(QStringLiteral("ask")).value(QStringLiteral("replied")).toList(), c.params));
});

const HandlerRegistration ignoreAsk("OCASKSDELETE", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("askId"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 askId"));
    QVariantList asks = receivedAsks(c);
    asks.removeIf(
        [&id](const QVariant& a) { return a.toMap().value(QStringLiteral("id")).toString() == id; });
    c.service.state().insert(kReceivedAsks, asks);
    return CommandReply::ok(true);
});

const QString kAskReplies = QStringLiteral("askReplies"); // ask id -> list of replies

QVariantMap seededReply(const QVariantMap& ask, int n) {
    static const QString lines[] = {QStringLiteral("当然喜欢啦！"), QStringLiteral("这个问题嘛……保密～"),
                                    QStringLiteral("下次一起去看看吧"),
                                    QStringLiteral("谢谢你的关心，我很好")};
    const QString askId = text(ask, QStringLiteral("id"));
    QVariantMap r;
    r.insert(QStringLiteral("id"), QString(askId + QStringLiteral("0") + QString::number(n)));
    r.insert(QStringLiteral("askId"), askId);
    r.insert(QStringLiteral("contactNum"), QStringLiteral("0"));
    r.insert(QStringLiteral("level"), QStringLiteral("1"));
    r.insert(QStringLiteral("reOCid"), text(ask, QStringLiteral("OCid")));
    r.insert(QStringLiteral("reOCName"), text(ask, QStringLiteral("OCName")));
    r.insert(QStringLiteral("reOCFace"), text(ask, QStringLiteral("OCFace")));
    r.insert(QStringLiteral("memberId"), text(ask, QStringLiteral("OCMemberId")));
    r.insert(QStringLiteral("imageCount"), QStringLiteral("0"));
    r.insert(QStringLiteral("isAcceptAll"), QStringLiteral("1"));
    r.insert(QStringLiteral("isDown"), QStringLiteral("1"));
    r.insert(QStringLiteral("contents"), lines[n % 4]);
    r.insert(QStringLiteral("accTime"), QStringLiteral("2026-12-15 2%1:00:00").arg(n % 4));
    r.insert(QStringLiteral("accTimeTitle"), QStringLiteral("昨天"));
    r.insert(QStringLiteral("toMemberId"), text(ask, QStringLiteral("MemberId")));
    r.insert(QStringLiteral("upNum"), QString::number(3 * n + 1));
    r.insert(QStringLiteral("isUpReview"), QStringLiteral("0"));
    r.insert(QStringLiteral("replyImages"), QVariantList());
    r.insert(QStringLiteral("reReplys"), QVariantList());
    return r;
}

QVariantMap askReplies(CommandContext& c) {
    if (!c.service.state().contains(kAskReplies)) {
        QVariantMap all;
        for (const QVariant& a : receivedAsks(c)) {
            const QVariantMap ask = a.toMap();
            QVariantList list;
            for (int n = 0; n < text(ask, QStringLiteral("ReplyNum")).toInt(); ++n)
                list.append(seededReply(ask, n));
            all.insert(text(ask, QStringLiteral("id")), list);
        }
        c.service.state().insert(kAskReplies, all);
    }
    return c.service.state().value(kAskReplies).toMap();
}

qsizetype askIndex(const QVariantList& asks, const QString& id) {
    for (qsizetype i = 0; i < asks.size(); ++i)
        if (text(asks[i].toMap(), QStringLiteral("id")) == id)
            return i;
    return -1;
}

const HandlerRegistration ocAsksPage("PAGEOCASKS", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    QVariantList mine;
    for (const QVariant& a : receivedAsks(c))
        if (text(a.toMap(), QStringLiteral("OCid")) == ocid)
            mine.append(a);
    return CommandReply::ok(seeded::page(mine, c.params));
});

// Without an id it answers the seeded record; an id that is not (or no longer) there fails.
const HandlerRegistration askDetail("GETASKSDETAIL", [](CommandContext& c) {
    if (text(c.params, QStringLiteral("askId")).isEmpty())
        return CommandReply::ok(c.service.seed(QStringLiteral("content"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(QStringLiteral("GETASKSDETAIL")));
    const QVariantList asks = receivedAsks(c);
    const qsizetype at = askIndex(asks, text(c.params, QStringLiteral("askId")));
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("该ask已被删除"));
    QVariantMap ask = asks[at].toMap();
    ask.insert(QStringLiteral("AskId"), text(ask, QStringLiteral("id")));
    return CommandReply::ok(ask);
});

const HandlerRegistration saveAsk("SAVEOCASKS", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    if (ocid.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 ocid"));
    QVariantList asks = receivedAsks(c);
    QVariantMap ask;
    for (const QVariant& a : asks)
        if (text(a.toMap(), QStringLiteral("OCid")) == ocid)
            ask = a.toMap(); // the OC's name, face and owner
    const qint64 next = c.service.state().value(QStringLiteral("askNext")).toLongLong() + 1;
    c.service.state().insert(QStringLiteral("askNext"), next);
    ask.insert(QStringLiteral("id"), QString::number(3900 + next));
    ask.insert(QStringLiteral("OCid"), ocid);
    ask.insert(QStringLiteral("MemberId"), QStringLiteral("10001"));
    ask.insert(QStringLiteral("FirstName"), QStringLiteral("墨舟演示"));
    ask.insert(QStringLiteral("Face"), QStringLiteral("demo/avatar.png"));
    ask.insert(QStringLiteral("Contents"), text(c.params, QStringLiteral("contents")));
    ask.insert(QStringLiteral("ReplyNum"), QStringLiteral("0"));
    ask.insert(QStringLiteral("IsReply"), QStringLiteral("0"));
    ask.insert(QStringLiteral("AccTime"), QStringLiteral("2026-12-16 10:00:00"));
    ask.insert(QStringLiteral("AccTimeTitle"), QStringLiteral("刚刚"));
    asks.prepend(ask);
    c.service.state().insert(kReceivedAsks, asks);
    return CommandReply::ok(true);
});

const HandlerRegistration repliesPage("OCREPLYS", [](CommandContext& c) {
    if (text(c.params, QStringLiteral("askId")).isEmpty())
        return CommandReply::ok(c.service.seed(QStringLiteral("content"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(QStringLiteral("OCREPLYS")));
    QVariantList list = askReplies(c).value(text(c.params, QStringLiteral("askId"))).toList();
    if (text(c.params, QStringLiteral("sort")) == QLatin1String("hot"))
        std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
            return text(a.toMap(), QStringLiteral("upNum")).toInt() >
                   text(b.toMap(), QStringLiteral("upNum")).toInt();
        });
    else
        std::reverse(list.begin(), list.end()); // the newest first
    return CommandReply::ok(seeded::page(list, c.params));
});

const HandlerRegistration addReply("ADDOCREPLYS", [](CommandContext& c) {
    const QString askId = text(c.params, QStringLiteral("askId"));
    QVariantList asks = receivedAsks(c);
    const qsizetype at = askIndex(asks, askId);
    if (at < 0)
        return CommandReply::fail(-1, QStringLiteral("该ask已被删除"));
    const QString ocId = text(c.params, QStringLiteral("reOCid"));
    if (ocId.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择OC身份"));
    QVariantMap ask = asks[at].toMap();
    QVariantMap all = askReplies(c);
    QVariantList list = all.value(askId).toList();
    const qint64 next = c.service.state().value(QStringLiteral("replyNext")).toLongLong() + 1;
    c.service.state().insert(QStringLiteral("replyNext"), next);
    QVariantMap reply = seededReply(ask, 0);
    reply.insert(QStringLiteral("id"), QString::number(7000 + next));
    reply.insert(QStringLiteral("contents"), text(c.params, QStringLiteral("contents")));
    reply.insert(QStringLiteral("reOCid"), ocId);
    reply.insert(QStringLiteral("memberId"), QStringLiteral("10001"));
    reply.insert(QStringLiteral("upNum"), QStringLiteral("0"));
    reply.insert(QStringLiteral("accTimeTitle"), QStringLiteral("刚刚"));
    QVariantList images;
    for (const QVariant& i : c.params.value(QStringLiteral("imagePath")).toList())
        images.append(i.toString());
    reply.insert(QStringLiteral("replyImages"), images);
    reply.insert(QStringLiteral("imageCount"), QString::number(images.size()));
    for (const char* key : {"isAcceptAll", "isDown"})
        if (c.params.contains(QString::fromUtf8(key)))
            reply.insert(QString::fromUtf8(key), text(c.params, QString::fromUtf8(key)));
    const QString rid = text(c.params, QStringLiteral("rid"));
    bool nested = false;
    for (QVariant& v : list) {
        QVariantMap r = v.toMap();
        if (!rid.isEmpty() && text(r, QStringLiteral("id")) == rid) {
            QVariantList under = r.value(QStringLiteral("reReplys")).toList();
            reply.insert(QStringLiteral("level"), QStringLiteral("2"));
            under.append(reply);
            r.insert(QStringLiteral("reReplys"), under);
            r.insert(QStringLiteral("contactNum"), QString::number(under.size()));
            v = r;
            nested = true;
        }
    }
    if (!rid.isEmpty() && !nested)
        return CommandReply::fail(-1, QStringLiteral("回复已被删除"));
    if (!nested)
        list.append(reply);
    all.insert(askId, list);
    c.service.state().insert(kAskReplies, all);
    ask.insert(QStringLiteral("ReplyNum"),
               QString::number(text(ask, QStringLiteral("ReplyNum")).toInt() + 1));
    if (text(ask, QStringLiteral("OCMemberId")) == QLatin1String("10001"))
        ask.insert(QStringLiteral("IsReply"), QStringLiteral("1"));
    asks[at] = ask;
    c.service.state().insert(kReceivedAsks, asks);
    return CommandReply::ok(true);
});

// An OC's answers: its top-level replies to the asks put to it, newest first, each with the ask it
// answers; an OC the asks do not reach answers what the seed holds for it.
const HandlerRegistration ocAnswers("OCALLREPLYS", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    if (ocid.isEmpty())
        return CommandReply::ok(c.service.seed(QStringLiteral("content"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(QStringLiteral("OCALLREPLYS")));
    QVariantList list;
    const QVariantMap replies = askReplies(c);
    for (const QVariant& a : receivedAsks(c)) {
        const QVariantMap ask = a.toMap();
        if (text(ask, QStringLiteral("OCid")) != ocid)
            continue;
        for (const QVariant& r : replies.value(text(ask, QStringLiteral("id"))).toList()) {
            const QVariantMap reply = r.toMap();
            if (text(reply, QStringLiteral("reOCid")) != ocid)
                continue;
            QVariantMap answer;
            for (const char* key : {"id", "askId", "reOCid", "reOCName", "reOCFace", "memberId", "contents",
                                    "accTimeTitle", "toMemberId"})
                answer.insert(QString::fromUtf8(key), reply.value(QString::fromUtf8(key)));
            answer.insert(QStringLiteral("replyImages"),
                          reply.value(QStringLiteral("replyImages")).toStringList().join(QLatin1Char(',')));
            answer.insert(QStringLiteral("toOCid"), QVariant());
            answer.insert(QStringLiteral("toOCName"), ask.value(QStringLiteral("FirstName")));
            answer.insert(QStringLiteral("askContents"), ask.value(QStringLiteral("Contents")));
            answer.insert(QStringLiteral("accTime"), reply.value(QStringLiteral("accTime")));
            list.append(answer);
        }
    }
    if (list.isEmpty())
        list = c.service.seed(QStringLiteral("oc"))
                   .value(QStringLiteral("detail"))
                   .toMap()
                   .value(QStringLiteral("answers"))
                   .toMap()
                   .value(ocid)
                   .toList();
    std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("accTime")) > text(b.toMap(), QStringLiteral("accTime"));
    });
    return CommandReply::ok(seeded::page(list, c.params));
});

// A reply anywhere in its ask's list, nested ones included.
const HandlerRegistration deleteReply("OCREPLYSDELETE", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("replyId"));
    QVariantMap all = askReplies(c);
    for (auto it = all.begin(); it != all.end(); ++it) {
        QVariantList list = it->toList();
        const qsizetype before = list.size();
        list.removeIf([&id](const QVariant& r) { return text(r.toMap(), QStringLiteral("id")) == id; });
        for (QVariant& v : list) {
            QVariantMap r = v.toMap();
            QVariantList under = r.value(QStringLiteral("reReplys")).toList();
            under.removeIf([&id](const QVariant& n) { return text(n.toMap(), QStringLiteral("id")) == id; });
            r.insert(QStringLiteral("reReplys"), under);
            v = r;
        }
        if (list.size() != before) {
            QVariantList asks = receivedAsks(c);
            if (const qsizetype at = askIndex(asks, it.key()); at >= 0) {
                QVariantMap ask = asks[at].toMap();
                ask.insert(QStringLiteral("ReplyNum"),
                           QString::number(std::max(0, text(ask, QStringLiteral("ReplyNum")).toInt() - 1)));
                asks[at] = ask;
                c.service.state().insert(kReceivedAsks, asks);
            }
        }
        *it = list;
    }
    c.service.state().insert(kAskReplies, all);
    return CommandReply::ok(true);
});

// Each like flips the member's like of a reply.
const HandlerRegistration likeReply("OCREPLYLIKED", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("replyId"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 replyId"));
    QVariantMap all = askReplies(c);
    for (auto it = all.begin(); it != all.end(); ++it) {
        QVariantList list = it->toList();
        for (QVariant& v : list) {
            QVariantMap r = v.toMap();
            if (text(r, QStringLiteral("id")) != id)
                continue;
            const bool liked = text(r, QStringLiteral("isUpReview")) == QLatin1String("1");
            r.insert(QStringLiteral("isUpReview"), liked ? QStringLiteral("0") : QStringLiteral("1"));
            r.insert(QStringLiteral("upNum"),
                     QString::number(text(r, QStringLiteral("upNum")).toInt() + (liked ? -1 : 1)));
            v = r;
        }
        *it = list;
    }
    c.service.state().insert(kAskReplies, all);
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
