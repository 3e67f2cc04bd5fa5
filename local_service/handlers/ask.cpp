// The question box: the asks put to the demo account's characters and its own asks that were
// answered, paged from the seed; an ignored or deleted ask leaves the list for good (until a
// reset). Asks and their replies are state: a new ask joins its OC's list, a reply joins its ask
// (nested under the reply it answers), counts towards "ReplyNum" and, from the OC's owner, marks
// the ask answered.
#include "own_state.h"
#include "seeded.h"

#include <algorithm>

namespace local {
namespace {

using seeded::text;

// The asks put to a member's characters are that member's: the demo member's under the plain
// key, from the seed's "received"; another member's from its own seeded entry.
const QString kReceivedAsks = QStringLiteral("askReceived");

// The first read copies the seed's asks into the state and later reads take the state's copy. The
// test is on the key and not on an empty list, so a member whose asks were all ignored keeps an
// empty list and is not seeded again.
QVariantList receivedOf(CommandContext& c, const QString& uid) {
    const QString key = own::keyOf(kReceivedAsks, uid);
    if (!c.service.state().contains(key))
        c.service.state().insert(
            key, own::isDemo(uid)
                     ? c.service.seed(QStringLiteral("ask")).value(QStringLiteral("received"))
                     : own::memberSeed(c.service, QStringLiteral("ask"), uid, QStringLiteral("received")));
    // The answer is a copy: a caller that changes it has to insert it back under the same key, as
    // storeAsk, ignoreAsk and saveAsk do.
    return c.service.state().value(key).toList();
}

QVariantList receivedAsks(CommandContext& c) {
    return receivedOf(c, own::viewer(c));
}

// The members whose received asks the service holds: the demo member, every member the seed
// gives asks of its own, and any other that was asked here.
QStringList askedMembers(CommandContext& c) {
    // The demo member comes first, so findAsk looks through its asks before any other member's.
    QStringList out{own::kDemoMember};
    for (const QString& uid :
         c.service.seed(QStringLiteral("ask")).value(QStringLiteral("member_state")).toMap().keys())
        out << uid;
    // The dot keeps the demo member's plain key out of the match. A key "askReceived.42" has the
    // 12-character prefix cut off and gives "42".
    const QString prefix = kReceivedAsks + QLatin1Char('.');
    // Only the names are gathered here. receivedOf may insert a new key, so it is called by the
    // callers once this walk over the state is done.
    for (auto it = c.service.state().cbegin(); it != c.service.state().cend(); ++it)
        if (it.key().startsWith(prefix) && !out.contains(it.key().mid(prefix.size())))
            out << it.key().mid(prefix.size());
    return out;
}

// Every received ask, whoever was asked.
QVariantList everyReceivedAsk(CommandContext& c) {
    // Reading through receivedOf also seeds every member's list that is not in the state yet.
    QVariantList out;
    for (const QString& uid : askedMembers(c))
        out += receivedOf(c, uid);
    return out;
}

// The owner of a character: the demo member's and other members' own, else the seeded others'.
QString ocOwnerOf(CommandContext& c, const QString& ocid) {
    // All candidate characters are put in one list and the first with the id decides, so the order
    // of the sources matters: the demo member's seeded ones, the seeded others, the other members'
    // seeded ones, then those kept in the state.
    const QVariantMap oc = c.service.seed(QStringLiteral("oc"));
    QVariantList all = oc.value(QStringLiteral("owned")).toMap().value(QStringLiteral("character")).toList();
    all += oc.value(QStringLiteral("detail")).toMap().value(QStringLiteral("others")).toList();
    for (const QVariant& m : oc.value(QStringLiteral("member_state")).toMap())
        all += m.toMap().value(QStringLiteral("owned")).toMap().value(QStringLiteral("character")).toList();
    // Characters held in the state count too, under the plain key or a member's dotted one. They
    // come last, so a seeded record with the same id wins over them.
    for (auto it = c.service.state().cbegin(); it != c.service.state().cend(); ++it)
        if (it.key() == QLatin1String("ocOwned") || it.key().startsWith(QLatin1String("ocOwned.")))
            all += it.value().toList();
    for (const QVariant& v : all)
        if (text(v.toMap(), QStringLiteral("id")) == ocid)
            return text(v.toMap(), QStringLiteral("MemberId"));
    // An empty answer means that no source knows the character. Callers then fall back to the
    // viewer's own asks, and saveAsk and the two OC lists must agree on that for such an ask to be
    // found again.
    return {};
}

// The place of the ask in this very list, or -1. The index is only good for as long as the list
// keeps its order and length.
qsizetype askIndex(const QVariantList& asks, const QString& id) {
    for (qsizetype i = 0; i < asks.size(); ++i)
        if (text(asks[i].toMap(), QStringLiteral("id")) == id)
            return i;
    return -1;
}

// Every other ask a list shows: those the seeded answers of other members' characters answer, and
// the demo account's own asks that were answered. They open and take replies like the received.
const QString kOtherAsks = QStringLiteral("askOthers");

// Built once from the seed and then kept in the state, so reply counts changed by storeAsk last.
// Asks that a member received are left out, which keeps each id in one list only and lets findAsk
// give a single place.
QVariantList otherAsks(CommandContext& c) {
    if (c.service.state().contains(kOtherAsks))
        return c.service.state().value(kOtherAsks).toList();
    // Starts with the received ids and grows with each ask added below, so it guards against both
    // kinds of duplicate.
    QStringList known;
    for (const QVariant& a : everyReceivedAsk(c))
        known << text(a.toMap(), QStringLiteral("id"));
    QVariantList asks;
    const QVariantMap answers = c.service.seed(QStringLiteral("oc"))
                                    .value(QStringLiteral("detail"))
                                    .toMap()
                                    .value(QStringLiteral("answers"))
                                    .toMap();
    for (auto it = answers.cbegin(); it != answers.cend(); ++it)
        for (const QVariant& v : it->toList()) {
            const QVariantMap row = v.toMap();
            const QString id = text(row, QStringLiteral("askId"));
            if (id.isEmpty())
                continue;
            // A known id is either a received ask, for which the inner loop finds nothing to
            // change, or one already built from an earlier answer. The latter gains a reply: three
            // rows with the same "askId" leave one ask with "ReplyNum" "1", then "2", then "3".
            if (known.contains(id)) {
                for (QVariant& a : asks)
                    if (text(a.toMap(), QStringLiteral("id")) == id) {
                        QVariantMap ask = a.toMap();
                        ask.insert(QStringLiteral("ReplyNum"),
                                   QString::number(text(ask, QStringLiteral("ReplyNum")).toInt() + 1));
                        a = ask;
                    }
                continue;
            }
            known << id;
            // The seed holds only the answer, so the ask is rebuilt from it: the answer's "to"
            // side is the asker, and its "re" side is the character that was asked.
            QVariantMap ask;
            ask.insert(QStringLiteral("id"), id);
            ask.insert(QStringLiteral("MemberId"), text(row, QStringLiteral("toMemberId")));
            ask.insert(QStringLiteral("FirstName"), text(row, QStringLiteral("toOCName")));
            ask.insert(QStringLiteral("Face"), QStringLiteral("demo/avatar.png"));
            ask.insert(QStringLiteral("Contents"), text(row, QStringLiteral("askContents")));
            ask.insert(QStringLiteral("ReplyNum"), QStringLiteral("1"));
            ask.insert(QStringLiteral("IsReply"), QStringLiteral("1"));
            ask.insert(QStringLiteral("OCid"), text(row, QStringLiteral("reOCid")));
            ask.insert(QStringLiteral("OCName"), text(row, QStringLiteral("reOCName")));
            ask.insert(QStringLiteral("OCFace"), text(row, QStringLiteral("reOCFace")));
            ask.insert(QStringLiteral("ReOCName"), text(row, QStringLiteral("reOCName")));
            ask.insert(QStringLiteral("ReOCFace"), text(row, QStringLiteral("reOCFace")));
            ask.insert(QStringLiteral("IsIgnore"), QStringLiteral("0"));
            ask.insert(QStringLiteral("AccTime"), text(row, QStringLiteral("accTime")));
            ask.insert(QStringLiteral("AccTimeTitle"), text(row, QStringLiteral("accTimeTitle")));
            // The member who wrote the answer is taken as the character's owner. addReply compares
            // this field with the viewer to decide whether a reply marks the ask answered.
            ask.insert(QStringLiteral("OCMemberId"), text(row, QStringLiteral("memberId")));
            asks.append(ask);
        }
    for (const QVariant& v :
         c.service.seed(QStringLiteral("ask")).value(QStringLiteral("replied")).toList()) {
        // These records carry their id as "AskId". It is copied to "id", the field askIndex and
        // the reply map go by; without it the ask could not be opened or replied to.
        QVariantMap ask = v.toMap();
        const QString id = text(ask, QStringLiteral("AskId"));
        if (id.isEmpty() || known.contains(id))
            continue;
        known << id;
        ask.insert(QStringLiteral("id"), id);
        asks.append(ask);
    }
    // Stored even when nothing was found, so the seed is not gone through again.
    c.service.state().insert(kOtherAsks, asks);
    return asks;
}

// Where an ask is kept: the state list and its place there.
struct AskPlace {
    // The name is a key of the service's state, the index a position in the list under it. A
    // negative index means the ask was not found, and the name is then empty.
    QString list;
    qsizetype at = -1;
};

AskPlace findAsk(CommandContext& c, const QString& id);

// Writes the whole list back, since the state hands out copies. The place must come from a
// successful findAsk: the index is used unchecked here, and the list must not have been reordered
// or shortened in between.
void storeAsk(CommandContext& c, const AskPlace& place, const QVariantMap& ask) {
    QVariantList asks = c.service.state().value(place.list).toList();
    asks[place.at] = ask;
    c.service.state().insert(place.list, asks);
}

// Unlike storeAsk this bears a bad index: QList::value gives a default QVariant when out of range,
// and the result is an empty map.
QVariantMap askAt(CommandContext& c, const AskPlace& place) {
    return c.service.state().value(place.list).toList().value(place.at).toMap();
}

const HandlerRegistration receivedPage("PAGERECEIPTASKS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(receivedAsks(c), c.params));
});

// The member's own asks that were answered: the seeded ones, then those it asked here.
const HandlerRegistration repliedPage("PAGEREPLIEDASKS", [](CommandContext& c) {
    const QString me = own::viewer(c);
    // Three conditions pick the asks: the viewer wrote it, it was answered, and it was made
    // through saveAsk, which sets "Asked". The last keeps seeded received asks out. What the loop
    // finds stands ahead of the seeded asks added below.
    QVariantList list;
    for (const QVariant& a : everyReceivedAsk(c))
        if (text(a.toMap(), QStringLiteral("MemberId")) == me &&
            text(a.toMap(), QStringLiteral("IsReply")) == QLatin1String("1") &&
            text(a.toMap(), QStringLiteral("Asked")) == QLatin1String("1"))
            list.append(a);
    list += own::isDemo(me)
                ? c.service.seed(QStringLiteral("ask")).value(QStringLiteral("replied")).toList()
                : own::memberSeed(c.service, QStringLiteral("ask"), me, QStringLiteral("replied")).toList();
    return CommandReply::ok(seeded::page(list, c.params));
});

const HandlerRegistration ignoreAsk("OCASKSDELETE", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("askId"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 askId"));
    // Only the viewer's own received asks are searched, so an id from another member's list
    // removes nothing. An unknown id is no failure: the same list is stored again and the command
    // succeeds.
    QVariantList asks = receivedAsks(c);
    asks.removeIf(
        [&id](const QVariant& a) { return a.toMap().value(QStringLiteral("id")).toString() == id; });
    c.service.state().insert(own::keyOf(c, kReceivedAsks), asks);
    return CommandReply::ok(true);
});

const QString kAskReplies = QStringLiteral("askReplies"); // ask id -> list of replies

// The n-th seeded reply of an ask; the third of a thread carries a custom emoji of the map, as a
// member's reply may.
QVariantMap seededReply(const QVariantMap& ask, int n) {
    // Everything a seeded reply shows follows from the ask and n, counted from 0, so the same ask
    // gets the same replies after each reset. Lines repeat from the fifth reply on, as n % 4 picks
    // them.
    static const QString lines[] = {QStringLiteral("当然喜欢啦！"), QStringLiteral("这个问题嘛……保密～"),
                                    QStringLiteral("下次一起去看看吧:阿离开心:"),
                                    QStringLiteral("谢谢你的关心，我很好")};
    const QString askId = text(ask, QStringLiteral("id"));
    QVariantMap r;
    // The ask's id, a "0" and n: the reply n = 2 of ask "39" is "3902".
    r.insert(QStringLiteral("id"), QString(askId + QStringLiteral("0") + QString::number(n)));
    r.insert(QStringLiteral("askId"), askId);
    r.insert(QStringLiteral("contactNum"), QStringLiteral("0"));
    r.insert(QStringLiteral("level"), QStringLiteral("1"));
    // The replier is the character that was asked, and "toMemberId" further down is the member who
    // asked.
    r.insert(QStringLiteral("reOCid"), text(ask, QStringLiteral("OCid")));
    r.insert(QStringLiteral("reOCName"), text(ask, QStringLiteral("OCName")));
    r.insert(QStringLiteral("reOCFace"), text(ask, QStringLiteral("OCFace")));
    r.insert(QStringLiteral("memberId"), text(ask, QStringLiteral("OCMemberId")));
    r.insert(QStringLiteral("imageCount"), QStringLiteral("0"));
    r.insert(QStringLiteral("isAcceptAll"), QStringLiteral("1"));
    r.insert(QStringLiteral("isDown"), QStringLiteral("1"));
    r.insert(QStringLiteral("contents"), lines[n % 4]);
    // The remainder fills the second digit of the hour, so the times run from 20:00 to 23:00 and
    // start over at n = 4; n itself would give no valid hour from there on.
    r.insert(QStringLiteral("accTime"), QStringLiteral("2026-12-15 2%1:00:00").arg(n % 4));
    r.insert(QStringLiteral("accTimeTitle"), QStringLiteral("昨天"));
    r.insert(QStringLiteral("toMemberId"), text(ask, QStringLiteral("MemberId")));
    // Likes rise with n (1, 4, 7, 10), which gives the "hot" order of the replies something to
    // sort by.
    r.insert(QStringLiteral("upNum"), QString::number(3 * n + 1));
    r.insert(QStringLiteral("isUpReview"), QStringLiteral("0"));
    r.insert(QStringLiteral("replyImages"), QVariantList());
    r.insert(QStringLiteral("reReplys"), QVariantList());
    return r;
}

// The first call builds the replies of all asks from three sources and keeps them; later calls
// return what is kept. The map is a copy, so a change lasts only once it is inserted under
// kAskReplies again.
QVariantMap askReplies(CommandContext& c) {
    if (!c.service.state().contains(kAskReplies)) {
        QVariantMap all;
        // The received asks go first. The later steps add only to asks that are not among them, so
        // no thread is filled twice.
        const QVariantList received = everyReceivedAsk(c);
        for (const QVariant& a : received) {
            const QVariantMap ask = a.toMap();
            QVariantList list;
            // As many replies are made as the ask claims to have, so the count on the ask and the
            // length of its list agree. An ask with "0" gets an empty list.
            for (int n = 0; n < text(ask, QStringLiteral("ReplyNum")).toInt(); ++n)
                list.append(seededReply(ask, n));
            all.insert(text(ask, QStringLiteral("id")), list);
        }
        // The seeded answers are the replies of the asks they answer.
        const QVariantMap answers = c.service.seed(QStringLiteral("oc"))
                                        .value(QStringLiteral("detail"))
                                        .toMap()
                                        .value(QStringLiteral("answers"))
                                        .toMap();
        for (auto it = answers.cbegin(); it != answers.cend(); ++it)
            for (const QVariant& v : it->toList()) {
                const QVariantMap row = v.toMap();
                const QString askId = text(row, QStringLiteral("askId"));
                if (askId.isEmpty() || askIndex(received, askId) >= 0)
                    continue; // a received ask has its replies already
                QVariantMap r;
                for (const char* key : {"id", "askId", "reOCid", "reOCName", "reOCFace", "memberId",
                                        "contents", "accTimeTitle"})
                    r.insert(QString::fromUtf8(key), text(row, QString::fromUtf8(key)));
                r.insert(QStringLiteral("accTime"), text(row, QStringLiteral("accTime")));
                r.insert(QStringLiteral("toMemberId"), text(row, QStringLiteral("toMemberId")));
                // The seed writes the images as one comma-separated text, while a kept reply holds
                // a list: "a.png,b.png" becomes two entries and "imageCount" "2", and an empty
                // text gives no entries and "0".
                const QStringList images =
                    text(row, QStringLiteral("replyImages")).split(QLatin1Char(','), Qt::SkipEmptyParts);
                r.insert(QStringLiteral("replyImages"), QVariant(images));
                r.insert(QStringLiteral("imageCount"), QString::number(images.size()));
                r.insert(QStringLiteral("contactNum"), QStringLiteral("0"));
                r.insert(QStringLiteral("level"), QStringLiteral("1"));
                r.insert(QStringLiteral("isAcceptAll"), QStringLiteral("1"));
                r.insert(QStringLiteral("isDown"), QStringLiteral("1"));
                r.insert(QStringLiteral("upNum"), QStringLiteral("0"));
                r.insert(QStringLiteral("isUpReview"), QStringLiteral("0"));
                r.insert(QStringLiteral("reReplys"), QVariantList());
                // Appended to what the ask already has, since several answers may belong to one
                // ask.
                QVariantList list = all.value(askId).toList();
                list.append(r);
                all.insert(askId, list);
            }
        // What is left are asks without a seeded answer. Those otherAsks rebuilt from answers have
        // their list by now and are skipped; made-up replies would otherwise replace the real
        // ones.
        for (const QVariant& a : otherAsks(c)) {
            const QVariantMap ask = a.toMap();
            const QString id = text(ask, QStringLiteral("id"));
            if (all.contains(id))
                continue;
            QVariantList list;
            for (int n = 0; n < text(ask, QStringLiteral("ReplyNum")).toInt(); ++n) {
                QVariantMap r = seededReply(ask, n);
                // seededReply takes the character's name and face from "OCName" and "OCFace"; for
                // these asks the answering character's are in "ReOCName" and "ReOCFace", so they
                // are put over the others.
                r.insert(QStringLiteral("reOCName"), text(ask, QStringLiteral("ReOCName")));
                r.insert(QStringLiteral("reOCFace"), text(ask, QStringLiteral("ReOCFace")));
                list.append(r);
            }
            all.insert(id, list);
        }
        c.service.state().insert(kAskReplies, all);
    }
    return c.service.state().value(kAskReplies).toMap();
}

// Looks through each member's received asks and then the other asks. Both reads seed their list
// first, so the key in the answer exists in the state when storeAsk uses it.
AskPlace findAsk(CommandContext& c, const QString& id) {
    for (const QString& uid : askedMembers(c))
        if (const qsizetype at = askIndex(receivedOf(c, uid), id); at >= 0)
            return {own::keyOf(kReceivedAsks, uid), at};
    if (const qsizetype at = askIndex(otherAsks(c), id); at >= 0)
        return {kOtherAsks, at};
    return {};
}

const HandlerRegistration ocAsksPage("PAGEOCASKS", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    const QString owner = ocOwnerOf(c, ocid);
    // The owner's whole list is narrowed to the one character. Without a known owner the viewer's
    // list is read, which is where saveAsk puts such an ask.
    QVariantList mine;
    for (const QVariant& a : owner.isEmpty() ? receivedAsks(c) : receivedOf(c, owner))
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
    const AskPlace place = findAsk(c, text(c.params, QStringLiteral("askId")));
    if (place.at < 0)
        return CommandReply::fail(-1, QStringLiteral("该ask已被删除"));
    QVariantMap ask = askAt(c, place);
    // Kept asks are known by "id"; the detail also answers it as "AskId". This is set on the copy
    // only and not stored.
    ask.insert(QStringLiteral("AskId"), text(ask, QStringLiteral("id")));
    return CommandReply::ok(ask);
});

const HandlerRegistration saveAsk("SAVEOCASKS", [](CommandContext& c) {
    const QString ocid = text(c.params, QStringLiteral("ocid"));
    if (ocid.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 ocid"));
    // The ask goes to the character's owner; a character the service cannot place stays with the
    // asker's own list, as before.
    const QString me = own::viewer(c);
    const QString owner = ocOwnerOf(c, ocid);
    const QString to = owner.isEmpty() ? me : owner;
    QVariantList asks = receivedOf(c, to);
    // The new ask starts as a copy of an earlier one to the same character, the last found, to
    // take over its details; the lines below replace what belongs to that ask alone. Without an
    // earlier ask it starts empty.
    QVariantMap ask;
    for (const QVariant& a : everyReceivedAsk(c))
        if (text(a.toMap(), QStringLiteral("OCid")) == ocid)
            ask = a.toMap(); // the OC's name, face and owner
    // A missing counter reads as 0, so the first ask made here gets id "3901" and the next "3902".
    // The counter is stored and not derived from the list's length, so an id is not given out
    // again after an ask was ignored.
    const qint64 next = c.service.state().value(QStringLiteral("askNext")).toLongLong() + 1;
    c.service.state().insert(QStringLiteral("askNext"), next);
    ask.insert(QStringLiteral("id"), QString::number(3900 + next));
    ask.insert(QStringLiteral("OCid"), ocid);
    ask.insert(QStringLiteral("MemberId"), me);
    ask.insert(QStringLiteral("FirstName"), own::nameOf(c.service, me));
    ask.insert(QStringLiteral("Face"), own::faceOf(c.service, me));
    // Marks the ask as made here, which repliedPage needs to list it for the asker once it is
    // answered.
    ask.insert(QStringLiteral("Asked"), QStringLiteral("1"));
    if (!owner.isEmpty())
        ask.insert(QStringLiteral("OCMemberId"), owner);
    ask.insert(QStringLiteral("Contents"), text(c.params, QStringLiteral("contents")));
    ask.insert(QStringLiteral("ReplyNum"), QStringLiteral("0"));
    // The copied ask may have been answered already, so both its count and its mark are set back.
    ask.insert(QStringLiteral("IsReply"), QStringLiteral("0"));
    ask.insert(QStringLiteral("AccTime"), QStringLiteral("2026-12-16 10:00:00"));
    ask.insert(QStringLiteral("AccTimeTitle"), QStringLiteral("刚刚"));
    // Put at the front, as the pages show the list in its stored order. Indexes found in this list
    // before no longer hold.
    asks.prepend(ask);
    c.service.state().insert(own::keyOf(kReceivedAsks, to), asks);
    return CommandReply::ok(true);
});

// The replies each member likes: {reply id: true} under the member's own key. A reply's "upNum"
// counts every member's like, its "isUpReview" is the reader's own.
const QString kReplyLikes = QStringLiteral("askReplyLikes");

// A member who has liked nothing has no key yet and gets an empty map.
QVariantMap likedReplies(CommandContext& c) {
    return c.service.state().value(own::keyOf(c, kReplyLikes)).toMap();
}

// The replies as the reader sees them, the nested ones too: marked where it likes them.
QVariantList markedForReader(const QVariantList& replies, const QVariantMap& liked) {
    // Works on a copy and goes down into nested replies by calling itself. The marks are made for
    // one reader and one answer; the stored replies keep their "isUpReview" as it was, because
    // they are shared by all members.
    QVariantList out = replies;
    for (QVariant& v : out) {
        QVariantMap r = v.toMap();
        r.insert(QStringLiteral("isUpReview"),
                 liked.contains(text(r, QStringLiteral("id"))) ? QStringLiteral("1") : QStringLiteral("0"));
        if (r.contains(QStringLiteral("reReplys")))
            r.insert(QStringLiteral("reReplys"),
                     markedForReader(r.value(QStringLiteral("reReplys")).toList(), liked));
        // Each entry was unpacked into a map of its own, so without this line the mark would be
        // lost.
        v = r;
    }
    return out;
}

const HandlerRegistration repliesPage("OCREPLYS", [](CommandContext& c) {
    if (text(c.params, QStringLiteral("askId")).isEmpty())
        return CommandReply::ok(c.service.seed(QStringLiteral("content"))
                                    .value(QStringLiteral("answers"))
                                    .toMap()
                                    .value(QStringLiteral("OCREPLYS")));
    // An ask id without kept replies gives an empty page and no failure.
    QVariantList list = markedForReader(askReplies(c).value(text(c.params, QStringLiteral("askId"))).toList(),
                                        likedReplies(c));
    // Only the top level is ordered; nested replies stay in the order they were given. Being
    // stable, the sort leaves replies with equal likes in their stored order.
    if (text(c.params, QStringLiteral("sort")) == QLatin1String("hot"))
        std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
            // Compared as numbers, because the counts are texts and "10" would sort below "9".
            return text(a.toMap(), QStringLiteral("upNum")).toInt() >
                   text(b.toMap(), QStringLiteral("upNum")).toInt();
        });
    else
        std::reverse(list.begin(), list.end()); // the newest first
    return CommandReply::ok(seeded::page(list, c.params));
});

const HandlerRegistration addReply("ADDOCREPLYS", [](CommandContext& c) {
    const QString askId = text(c.params, QStringLiteral("askId"));
    const AskPlace place = findAsk(c, askId);
    // Has to come before askAt and storeAsk, which rely on a found place.
    if (place.at < 0)
        return CommandReply::fail(-1, QStringLiteral("该ask已被删除"));
    const QString ocId = text(c.params, QStringLiteral("reOCid"));
    if (ocId.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择OC身份"));
    QVariantMap ask = askAt(c, place);
    // Must be read before the raised "ReplyNum" is stored. If this call is the one that builds the
    // replies, it makes as many as the ask claims, and a count already raised would yield one
    // seeded reply too many.
    QVariantMap all = askReplies(c);
    QVariantList list = all.value(askId).toList();
    // Ids of new replies start at "7001". The number is used up even if the command fails further
    // down; a gap does no harm, while a repeated id would make likes and deletions hit the wrong
    // reply.
    const qint64 next = c.service.state().value(QStringLiteral("replyNext")).toLongLong() + 1;
    c.service.state().insert(QStringLiteral("replyNext"), next);
    // A seeded reply serves as the template, so that the new one has every field a reader expects;
    // what the request decides is then written over it.
    QVariantMap reply = seededReply(ask, 0);
    reply.insert(QStringLiteral("id"), QString::number(7000 + next));
    reply.insert(QStringLiteral("contents"), text(c.params, QStringLiteral("contents")));
    reply.insert(QStringLiteral("reOCid"), ocId);
    reply.insert(QStringLiteral("memberId"), own::viewer(c));
    reply.insert(QStringLiteral("upNum"), QStringLiteral("0"));
    reply.insert(QStringLiteral("accTimeTitle"), QStringLiteral("刚刚"));
    QVariantList images;
    for (const QVariant& i : c.params.value(QStringLiteral("imagePath")).toList())
        images.append(i.toString());
    reply.insert(QStringLiteral("replyImages"), images);
    reply.insert(QStringLiteral("imageCount"), QString::number(images.size()));
    // The two switches are taken over only when the request has them; otherwise the template's "1"
    // stays.
    for (const char* key : {"isAcceptAll", "isDown"})
        if (c.params.contains(QString::fromUtf8(key)))
            reply.insert(QString::fromUtf8(key), text(c.params, QString::fromUtf8(key)));
    const QString rid = text(c.params, QStringLiteral("rid"));
    bool nested = false;
    // Only top-level ids are compared with "rid", so nesting stops at level 2. The number of
    // replies underneath becomes the parent's "contactNum": the second one makes it "2".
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
    // A reply to something that is not there must not slip in as a top-level one. Nothing but the
    // id counter has been written at this point, so ask and replies stay as they were.
    if (!rid.isEmpty() && !nested)
        return CommandReply::fail(-1, QStringLiteral("回复已被删除"));
    if (!nested)
        list.append(reply);
    all.insert(askId, list);
    c.service.state().insert(kAskReplies, all);
    // Nested replies count as well as top-level ones.
    ask.insert(QStringLiteral("ReplyNum"),
               QString::number(text(ask, QStringLiteral("ReplyNum")).toInt() + 1));
    // Only the member owning the character can mark the ask answered; anyone else's reply leaves
    // the mark as it is.
    if (text(ask, QStringLiteral("OCMemberId")) == own::viewer(c))
        ask.insert(QStringLiteral("IsReply"), QStringLiteral("1"));
    // The place found at the start still holds: askReplies may have added missing lists to the
    // state, but it reorders none.
    storeAsk(c, place, ask);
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
    const QString owner = ocOwnerOf(c, ocid);
    for (const QVariant& a : owner.isEmpty() ? receivedAsks(c) : receivedOf(c, owner)) {
        const QVariantMap ask = a.toMap();
        if (text(ask, QStringLiteral("OCid")) != ocid)
            continue;
        // Only the top level is walked, and only replies given in this character's name are kept,
        // since others may reply to the same ask.
        for (const QVariant& r : replies.value(text(ask, QStringLiteral("id"))).toList()) {
            const QVariantMap reply = r.toMap();
            if (text(reply, QStringLiteral("reOCid")) != ocid)
                continue;
            QVariantMap answer;
            for (const char* key : {"id", "askId", "reOCid", "reOCName", "reOCFace", "memberId", "contents",
                                    "accTimeTitle", "toMemberId"})
                answer.insert(QString::fromUtf8(key), reply.value(QString::fromUtf8(key)));
            // Back to one comma-separated text, the form the seed's own answers have, so both
            // kinds of rows read alike.
            answer.insert(QStringLiteral("replyImages"),
                          reply.value(QStringLiteral("replyImages")).toStringList().join(QLatin1Char(',')));
            answer.insert(QStringLiteral("toOCid"), QVariant());
            answer.insert(QStringLiteral("toOCName"), ask.value(QStringLiteral("FirstName")));
            answer.insert(QStringLiteral("askContents"), ask.value(QStringLiteral("Contents")));
            answer.insert(QStringLiteral("accTime"), reply.value(QStringLiteral("accTime")));
            list.append(answer);
        }
    }
    // The seed steps in only when no kept reply was found; the two are not mixed.
    if (list.isEmpty())
        list = c.service.seed(QStringLiteral("oc"))
                   .value(QStringLiteral("detail"))
                   .toMap()
                   .value(QStringLiteral("answers"))
                   .toMap()
                   .value(ocid)
                   .toList();
    // The times are texts that start with the year and have fixed-width fields, so comparing them
    // as text orders them by time. Answers with the same time keep their order.
    std::stable_sort(list.begin(), list.end(), [](const QVariant& a, const QVariant& b) {
        return text(a.toMap(), QStringLiteral("accTime")) > text(b.toMap(), QStringLiteral("accTime"));
    });
    return CommandReply::ok(seeded::page(list, c.params));
});

// A reply anywhere in its ask's list, nested ones included.
const HandlerRegistration deleteReply("OCREPLYSDELETE", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("replyId"));
    // The request names a reply but not its ask, so the replies of every ask are gone through.
    // This is a local copy, and storeAsk writing to the state meanwhile does not disturb the walk.
    QVariantMap all = askReplies(c);
    for (auto it = all.begin(); it != all.end(); ++it) {
        QVariantList list = it->toList();
        // The length is compared after the removal to tell whether a top-level reply went, which
        // is what lowers the ask's count here.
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
            // The ask itself may be gone, for instance ignored, while its replies are still kept;
            // there is then no count to change.
            if (const AskPlace place = findAsk(c, it.key()); place.at >= 0) {
                QVariantMap ask = askAt(c, place);
                ask.insert(QStringLiteral("ReplyNum"),
                           QString::number(std::max(0, text(ask, QStringLiteral("ReplyNum")).toInt() - 1)));
                storeAsk(c, place, ask);
            }
        }
        *it = list;
    }
    // Written once after all lists are done. An id found nowhere leaves the replies unchanged, and
    // the command still succeeds.
    c.service.state().insert(kAskReplies, all);
    return CommandReply::ok(true);
});

// Each like turns the member's own like of a reply over (a nested reply's too); the count moves
// by one, so a member's like counts once however often it is sent.
bool turnLikeOver(QVariantList& replies, const QString& id, bool on) {
    // Searches depth first, changes the first reply with the id in the caller's list and stops.
    // The result tells whether there was one, so the caller knows if anything has to be stored.
    for (QVariant& v : replies) {
        QVariantMap r = v.toMap();
        if (text(r, QStringLiteral("id")) == id) {
            // One up or one down and not below 0: "4" becomes "5" when the like is given and "4"
            // again when it is taken back.
            r.insert(QStringLiteral("upNum"),
                     QString::number(std::max(0, text(r, QStringLiteral("upNum")).toInt() + (on ? 1 : -1))));
            v = r;
            return true;
        }
        QVariantList under = r.value(QStringLiteral("reReplys")).toList();
        // The nested list is a copy, so a change in it has to be put back into its reply and the
        // reply into the list, at every level on the way up.
        if (turnLikeOver(under, id, on)) {
            r.insert(QStringLiteral("reReplys"), under);
            v = r;
            return true;
        }
    }
    return false;
}

const HandlerRegistration likeReply("OCREPLYLIKED", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("replyId"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 replyId"));
    QVariantMap liked = likedReplies(c);
    // The request does not say which way to turn: a reply not yet among the member's likes is
    // liked, one already there is unliked.
    const bool on = !liked.contains(id);
    QVariantMap all = askReplies(c);
    for (auto it = all.begin(); it != all.end(); ++it) {
        QVariantList list = it->toList();
        if (!turnLikeOver(list, id, on))
            continue;
        *it = list;
        // Count and like are stored together and only after the reply was found. A like kept
        // without its count would make the next request take off one that was never added.
        c.service.state().insert(kAskReplies, all);
        if (on)
            liked.insert(id, true);
        else
            liked.remove(id);
        c.service.state().insert(own::keyOf(c, kReplyLikes), liked);
        return CommandReply::ok(true);
    }
    // A reply the service does not keep (of the fixed answers without an ask) is liked for nothing.
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
