// Private chat: the demo account's conversations and their history (several days, texts,
// pictures, cards and recalls), MSGCHATSYNC paging after a message id with "has_more",
// SENDMSG / SENDMULTIMSG storing the message and pushing it to both parties' sockets,
// UNDOCHAT marking a message recalled and pushing UNDOMSGCHAT, each partner's MEANDPART (with
// the member's own message block) and the partners' names and faces (MSGCHATAVATARS).
//
// Message ids grow with time over every conversation; the first message of the demo
// account's conversation with 10002 is 500001 and was sent by the demo account.
//
// Test knobs (POST /_test/state): "chat_sync_page_size" (200 by default) and
// "chat_generate": {"partner", "count"}, which adds that many messages with that partner.
#include "dress_state.h"
#include "seeded.h"
#include "settings_state.h"

#include "kavri_app/json/json.h"

#include <QDateTime>

namespace local {
namespace {

using seeded::stateMap;
using seeded::text;

// State key of one flat list that holds the messages of every conversation. Handlers pick out a
// conversation by ConversationId, and within one conversation the entries stand in rising eId
// order because messages are only appended.
const QString kMessages = QStringLiteral("chat_messages");
const QString kDemoUid = QStringLiteral("10001");
const QString kDemoName = QStringLiteral("墨舟演示");

// A seeded partner; count is the number of messages the seeded history builds for the conversation
// with them.
struct Partner {
    const char* uid;
    const char* name;
    int count;
};
// Order and counts fix the message ids, since the conversations are numbered one after another:
// 10002 gets 500001 to 500300, 10003 gets 500301 to 500380, 10004 gets 500381 to 500420 and 10005
// gets 500421. Changing a count or inserting a partner shifts the ids of those after it.
const Partner kPartners[] = {
    {"10002", "林间画师", 300},
    {"10003", "阿澈", 80},
    {"10004", "小满工作室", 40},
    {"10005", "星野", 1},
};
// Partners who only fill the conversation list: their short histories have ids below the
// others', so the ids of the main history stay as they are.
const Partner kListPartners[] = {
    {"10021", "南风插画", 6}, {"10022", "一只橘猫", 3},   {"10023", "青柠设定集", 5},
    {"10024", "Mori工坊", 2}, {"10025", "纸鸢", 4},       {"10026", "这是一个非常长的昵称用来测试", 2},
    {"10027", "白露", 3},     {"10028", "官方小助手", 2},
};

// Looks through both partner tables and falls back to a generic name built from the uid, so the
// result is never empty, even for an id no table knows.
QString partnerName(const QString& uid) {
    for (const Partner& p : kPartners)
        if (uid == QString::fromUtf8(p.uid))
            return QString::fromUtf8(p.name);
    for (const Partner& p : kListPartners)
        if (uid == QString::fromUtf8(p.uid))
            return QString::fromUtf8(p.name);
    return QStringLiteral("用户") + uid;
}

// A member's nickname as every chat answer shows it: what a signed-in member is called, the
// seeded accounts' own names, then the seeded partners'.
QString memberName(LocalService& service, const QString& uid) {
    // The first source that matches wins, so a signed-in member's current name goes before any
    // seeded one. A member whose FirstName is still empty is passed over and the search goes on to
    // the sources below.
    for (const QVariant& v : service.state().value(QStringLiteral("account_members")).toMap())
        if (text(v.toMap(), QStringLiteral("Uid")) == uid &&
            !text(v.toMap(), QStringLiteral("FirstName")).isEmpty())
            return text(v.toMap(), QStringLiteral("FirstName"));
    // The seed keeps the main login answer and the trade accounts' answers in different shapes;
    // both are gathered into one list so that a single loop can search them.
    const QVariantMap account = service.seed(QStringLiteral("account"));
    QVariantList seededAccounts{account.value(QStringLiteral("login_answer"))};
    for (const QVariant& v : account.value(QStringLiteral("trade_accounts")).toList())
        seededAccounts.append(v.toMap().value(QStringLiteral("answer")));
    for (const QVariant& v : seededAccounts)
        if (text(v.toMap(), QStringLiteral("Uid")) == uid)
            return text(v.toMap(), QStringLiteral("FirstName"));
    // The customer-service accounts the unread counters name ("customerUid", "customerUid2").
    const QVariantMap flags = service.seed(QStringLiteral("content"))
                                  .value(QStringLiteral("answers"))
                                  .toMap()
                                  .value(QStringLiteral("MSGFLAG"))
                                  .toMap();
    // The same suffix picks both keys, so a match on customerUid2 is answered with customerName2
    // and never with the first account's name.
    for (const char* suffix : {"", "2"})
        if (text(flags, QStringLiteral("customerUid") + QString::fromUtf8(suffix)) == uid)
            return text(flags, QStringLiteral("customerName") + QString::fromUtf8(suffix));
    // The market's sellers, so a chat begun from a goods item is headed by the name it shows.
    for (const QVariant& v : service.seed(QStringLiteral("market")).value(QStringLiteral("goods")).toList())
        if (text(v.toMap(), QStringLiteral("mbr_Uid")) == uid &&
            !text(v.toMap(), QStringLiteral("mbr_FirstName")).isEmpty())
            return text(v.toMap(), QStringLiteral("mbr_FirstName"));
    return partnerName(uid);
}

// The seeded messages' texts in turn; two carry a custom emoji of the map, as members send them.
const char* const kTexts[] = {
    "你好，想约一张头像稿，可以吗？",
    "可以的～请问是什么风格呢",
    "厚涂半身，背景简单一点就好",
    "好的，我先出个草稿给你看",
    "草稿收到了，整体很喜欢！",
    "头发颜色能再偏暖一点吗",
    "没问题，今晚改好发你",
    "辛苦啦，不着急的",
    "细化完成了，看看效果",
    "太好看了吧！！:开心:",
    "那我这边就按这个定稿了",
    "好嘞，源文件稍后打包给你",
    "下次还找你约稿 :)",
    "周末有空一起去看展吗？",
    "这个角色的设定能再发我一下吗",
    "收到，谢谢～",
    "今天更新了新的作品，欢迎来看看",
    "哈哈哈，这个表情包太可爱了:阿离开心:",
};

// Builds one id for a pair whichever way round they are given: the numerically smaller uid comes
// first, so ("10002", "10001") and ("10001", "10002") both give "10001_10002". Lookups compare
// this string exactly, so messages of both directions must be stored with it.
QString conversationOf(const QString& a, const QString& b) {
    const qint64 x = a.toLongLong();
    const qint64 y = b.toLongLong();
    return y < x ? b + QLatin1Char('_') + a : a + QLatin1Char('_') + b;
}

// Builds a complete message record with every field at its default, so callers overwrite only what
// differs. The id is stored as a string, and code that compares or sorts ids has to convert it to
// a number first.
QVariantMap message(qint64 eid, const QString& from, const QString& to, const QDateTime& at,
                    const QString& type, const QString& content) {
    QVariantMap m;
    m.insert(QStringLiteral("eId"), QString::number(eid));
    m.insert(QStringLiteral("is_look"), QStringLiteral("1"));
    m.insert(QStringLiteral("to"), to);
    m.insert(QStringLiteral("ConversationId"), conversationOf(from, to));
    m.insert(QStringLiteral("mbr_id"), from);
    // Only the demo account and the table partners are named here; send() replaces this with
    // memberName(), which also knows signed-in members.
    m.insert(QStringLiteral("mbr_FirstName"), from == kDemoUid ? kDemoName : partnerName(from));
    // The minutes are fixed to 00, so messages of the same hour share one label: 09:12 and 09:38
    // both give "09:00". AccTime below keeps the exact time.
    m.insert(QStringLiteral("dayTime"), at.toString(QStringLiteral("yyyy-MM-dd HH:00")));
    m.insert(QStringLiteral("AccTime"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    m.insert(QStringLiteral("vdate"), at.toString(QStringLiteral("HH:mm")));
    m.insert(QStringLiteral("imgUrl"), QString());
    m.insert(QStringLiteral("type"), type);
    m.insert(QStringLiteral("title"), QString());
    m.insert(QStringLiteral("content"), content);
    m.insert(QStringLiteral("extendId"), QString());
    m.insert(QStringLiteral("extendFrom"), QString());
    m.insert(QStringLiteral("IsUndo"), QStringLiteral("0"));
    m.insert(QStringLiteral("to_ulook"), QStringLiteral("0"));
    // These fields are always present as lists, empty unless a card or a quoted message fills them
    // later.
    for (const char* list : {"character", "Cites", "planInfo", "portfolioInfo", "mangaInfo"})
        m.insert(QString::fromUtf8(list), QVariantList());
    return m;
}

// The n-th message of a seeded conversation: mostly texts, every seventh a picture, a few
// cards, and now and then a recalled one.
QVariantMap seededMessage(qint64 eid, const QString& partner, int n, const QDateTime& at) {
    // The demo account writes two messages of every three: n = 0 and 2 are its own, n = 1 is the
    // partner's, n = 3 is its own again.
    const bool mine = (n % 3) != 1;
    const QString from = mine ? kDemoUid : partner;
    const QString to = mine ? partner : kDemoUid;
    // Starts as a plain text taken in turn from the 18 samples, so n = 18 repeats the first one.
    // The branches below then turn some of these into other types.
    QVariantMap m = message(eid, from, to, at, QStringLiteral("txt"),
                            QString::fromUtf8(kTexts[n % int(sizeof(kTexts) / sizeof(kTexts[0]))]));
    // The branches are tested in order and the first match wins, so pictures take precedence. For
    // n = 45 both 45 % 7 == 3 and 45 % 61 == 45 hold and the message is a picture; the first
    // autoreply comes at n = 106. Pictures go round the four files: n = 3 uses the first, n = 10
    // the second.
    if (n % 7 == 3) {
        static const char* const pictures[] = {"demo/cover.jpg", "demo/tall.jpg", "demo/banner.jpg",
                                               "demo/avatar.png"};
        m.insert(QStringLiteral("type"), QStringLiteral("image"));
        m.insert(QStringLiteral("content"), QString());
        m.insert(QStringLiteral("imgUrl"), QString::fromUtf8(pictures[(n / 7) % 4]));
    } else if (n % 41 == 20) {
        m.insert(QStringLiteral("type"), QStringLiteral("portfolio"));
        m.insert(QStringLiteral("extendId"), QStringLiteral("31001"));
        m.insert(QStringLiteral("portfolioInfo"),
                 QVariantList{QVariantMap{{QStringLiteral("ProId"), QStringLiteral("31001")},
                                          {QStringLiteral("GroupId"), QStringLiteral("illustration")},
                                          {QStringLiteral("Image"), QStringLiteral("demo/cover.jpg")},
                                          {QStringLiteral("ImageCount"), QStringLiteral("3")}}});
    } else if (n % 53 == 30) {
        m.insert(QStringLiteral("type"), QStringLiteral("manga"));
        m.insert(QStringLiteral("extendId"), QStringLiteral("88"));
        m.insert(QStringLiteral("mangaInfo"),
                 QVariantList{QVariantMap{{QStringLiteral("GId"), QStringLiteral("88")},
                                          {QStringLiteral("Name"), QStringLiteral("狐火")},
                                          {QStringLiteral("Image"), QStringLiteral("demo/tall.jpg")}}});
    } else if (n % 61 == 45) {
        m.insert(QStringLiteral("type"), QStringLiteral("autoreply"));
        m.insert(QStringLiteral("content"), QStringLiteral("你好，我现在不在，稍后回复你～"));
    }
    // Separate from the type branches, so a message of any type can be recalled: n = 11 is a text,
    // n = 80 a picture. The content stays in the record and only the flag changes.
    if (n % 23 == 11)
        m.insert(QStringLiteral("IsUndo"), QStringLiteral("1"));
    return m;
}

// Finds the highest id in the whole list by scanning it. The floor of 500000 makes an empty list
// give 500001 and keeps the lower ids of the list-only partners from having any effect.
qint64 nextId(const QVariantList& all) {
    qint64 top = 500000;
    for (const QVariant& v : all)
        top = std::max(top, v.toMap().value(QStringLiteral("eId")).toString().toLongLong());
    return top + 1;
}

// Appends count messages spread evenly from start to start + spanSecs. A count of zero or less
// adds nothing.
void appendConversation(QVariantList& all, const QString& partner, int count, const QDateTime& start,
                        qint64 spanSecs) {
    // Read once and then counted up in the loop, which avoids a scan of the list for each message.
    qint64 eid = nextId(all);
    for (int n = 0; n < count; ++n) {
        // Multiplying before dividing keeps rounding from adding up, so the last message falls
        // exactly at the end of the span. With 300 messages over 464400 seconds, n = 1 is at 1553
        // and n = 299 at 464400. A single message takes offset 0, as count - 1 would divide by
        // zero.
        const qint64 offset = count > 1 ? spanSecs * n / (count - 1) : 0;
        all.append(seededMessage(eid++, partner, n, start.addSecs(offset)));
    }
}

// Builds the same history on every call, from fixed dates and the two tables. conversationRows()
// relies on this when it works out the highest seeded id from a second copy.
QVariantList seededHistory() {
    QVariantList all;
    const QDateTime start(QDate(2026, 12, 10), QTime(9, 12, 0));
    for (const Partner& p : kPartners)
        appendConversation(all, QString::fromUtf8(p.uid), p.count, start, 5LL * 24 * 3600 + 9 * 3600);
    // These 27 messages get ids 400001 to 400027 and are appended after the main ones, so the
    // whole list is not sorted by id, although each conversation is.
    qint64 eid = 400001;
    int k = 0;
    for (const Partner& p : kListPartners) {
        // Each list partner starts seven hours after the one before: the first at 12:12 on the
        // first day, three hours after start, the eighth 52 hours after start. Their messages
        // follow ten minutes apart.
        const QDateTime at = start.addSecs(3600LL * (3 + 7 * k++));
        for (int n = 0; n < p.count; ++n)
            all.append(seededMessage(eid++, QString::fromUtf8(p.uid), n, at.addSecs(600LL * n)));
    }
    return all;
}

// Gives access to the stored messages, seeding them on first use and carrying out a pending
// chat_generate request. Every handler goes through here, so whichever command comes first
// triggers both steps.
QVariantList& history(CommandContext& c) {
    QVariantMap& state = c.service.state();
    // The exact type is checked, not just whether a value exists, because the cast at the end is
    // valid only for a stored QVariantList.
    if (state.value(kMessages).metaType().id() != QMetaType::QVariantList)
        state.insert(kMessages, seededHistory());
    // take() removes the request as it reads it, so the messages are generated once and not again
    // on the next call.
    const QVariantMap more = state.take(QStringLiteral("chat_generate")).toMap();
    if (!more.isEmpty()) {
        QVariantList all = state.value(kMessages).toList();
        appendConversation(all, text(more, QStringLiteral("partner")),
                           more.value(QStringLiteral("count")).toInt(),
                           QDateTime(QDate(2026, 11, 1), QTime(8, 0)), 30LL * 24 * 3600);
        state.insert(kMessages, all);
    }
    // Returns a reference into the state's own value, so changes made through it are stored
    // without another insert. Do not keep it across anything that replaces this state entry.
    return *static_cast<QVariantList*>(state[kMessages].data());
}

// The signed-in user of the request: the demo account, or a member signed in by code.
QString uidOf(CommandContext& c) {
    return settings::uidOfSession(c.service, c.sessionId);
}

// Wraps the event in a "Data" object and serialises it; both the new-message and the recall event
// go out in this form.
QByteArray frame(const QVariantMap& data) {
    return kavri::json::write(QVariantMap{{QStringLiteral("Data"), data}});
}

// Sends one event with all the given messages to both parties. The sender is included, so its own
// sockets hear of the message too.
void pushNew(CommandContext& c, const QVariantList& messages, const QString& a, const QString& b) {
    QVariantMap data;
    data.insert(QStringLiteral("eventType"), QStringLiteral("NEWMSGCHAT"));
    data.insert(QStringLiteral("lists"), messages);
    data.insert(QStringLiteral("client_id"), QString());
    c.service.push().sendToUsers({a, b}, frame(data));
}

// Returns the messages of one conversation with ids above afterEId, at most one page of them. The
// caller repeats with sync_cursor_eid while has_more is true.
const HandlerRegistration sync("MSGCHATSYNC", [](CommandContext& c) {
    const QString own = uidOf(c);
    if (own.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    // The id must be written as conversationOf() writes it, smaller uid first, because it is
    // compared as a string below. The caller's own uid has to be one of its parts.
    const QString conversation = text(c.params, QStringLiteral("conversationId"));
    if (!conversation.split(QLatin1Char('_')).contains(own))
        return CommandReply::fail(-1, QStringLiteral("无权访问该会话"));
    // A missing or non-numeric value becomes 0, which starts from the first message.
    const qint64 after = c.params.value(QStringLiteral("afterEId")).toLongLong();
    // At least 1, since a page size of 0 would return nothing, leave the cursor in place and still
    // report more.
    const int size = std::max(1, c.service.state().value(QStringLiteral("chat_sync_page_size"), 200).toInt());
    QVariantList page;
    bool more = false;
    for (const QVariant& v : history(c)) {
        const QVariantMap m = v.toMap();
        if (text(m, QStringLiteral("ConversationId")) != conversation ||
            text(m, QStringLiteral("eId")).toLongLong() <= after)
            continue;
        // The page is already full when another match turns up, so has_more is true only if a
        // further message really exists. With 300 messages and a size of 200, the first call ends
        // at 500200 with more to come; the second returns the last 100 and false.
        if (page.size() == size) {
            more = true;
            break;
        }
        page.append(m);
    }
    QVariantMap data;
    data.insert(QStringLiteral("list"), page);
    // An empty page hands back the caller's own cursor, so a client that is up to date does not
    // fall back to the start. Otherwise the last entry has the highest id of the page, as a
    // conversation is in id order.
    data.insert(QStringLiteral("sync_cursor_eid"),
                page.isEmpty() ? QVariant::fromValue<qint64>(after)
                               : QVariant::fromValue<qint64>(
                                     text(page.last().toMap(), QStringLiteral("eId")).toLongLong()));
    data.insert(QStringLiteral("has_more"), more);
    return CommandReply::ok(data);
});

// Copies the quoted message's main fields as they are now, so the quote does not follow later
// changes to the original. An unknown id gives an empty map.
QVariantMap citeOf(const QVariantList& all, const QString& eid) {
    for (const QVariant& v : all) {
        const QVariantMap m = v.toMap();
        if (text(m, QStringLiteral("eId")) == eid)
            return {{QStringLiteral("eId"), eid},
                    {QStringLiteral("firstName"), m.value(QStringLiteral("mbr_FirstName"))},
                    {QStringLiteral("imgUrl"), m.value(QStringLiteral("imgUrl"))},
                    {QStringLiteral("type"), m.value(QStringLiteral("type"))},
                    {QStringLiteral("content"), m.value(QStringLiteral("content"))}};
    }
    return {};
}

// Shared by both send commands. It checks the request, stores the messages, pushes them and
// answers with the id of the last one. With pictures, Content is a list of paths and each becomes
// its own message; otherwise it is a single text.
CommandReply send(CommandContext& c, bool pictures) {
    const QString own = uidOf(c);
    if (own.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    const QString partner = text(c.params, QStringLiteral("MemberId"));
    if (partner.isEmpty() || partner == own)
        return CommandReply::fail(-1, QStringLiteral("接收人不存在"));
    const QString type = text(c.params, QStringLiteral("type"));
    // A reference into the state, so append() below is what stores a message.
    QVariantList& all = history(c);
    const QDateTime now = QDateTime::currentDateTime();
    QVariantList made;
    if (pictures) {
        const QVariantList paths = c.params.value(QStringLiteral("Content")).toList();
        if (paths.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("请选择图片"));
        for (const QVariant& p : paths) {
            // nextId() scans the list again for each picture; this gives distinct ids only because
            // the previous picture has already been appended. After 500421, three pictures get
            // 500422, 500423 and 500424.
            QVariantMap m = message(nextId(all), own, partner, now, QStringLiteral("image"), QString());
            m.insert(QStringLiteral("mbr_FirstName"), memberName(c.service, own));
            m.insert(QStringLiteral("dayTime"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            m.insert(QStringLiteral("imgUrl"), p.toString());
            all.append(m);
            made.append(m);
        }
    } else {
        const QString content = text(c.params, QStringLiteral("Content"));
        if (type == QLatin1String("txt") && content.trimmed().isEmpty())
            return CommandReply::fail(-1, QStringLiteral("请输入私信内容"));
        QVariantMap m =
            message(nextId(all), own, partner, now, type.isEmpty() ? QStringLiteral("txt") : type, content);
        m.insert(QStringLiteral("mbr_FirstName"), memberName(c.service, own));
        // A message sent now is labelled to the minute, so its recall window can be told.
        m.insert(QStringLiteral("dayTime"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        const QString object = text(c.params, QStringLiteral("OCid"));
        if (!object.isEmpty())
            m.insert(QStringLiteral("extendId"), object);
        const QString quoted = text(c.params, QStringLiteral("EId"));
        // A quoted id that cannot be found does not stop the message; it is sent with its Cites
        // list left empty.
        if (!quoted.isEmpty()) {
            const QVariantMap cite = citeOf(all, quoted);
            if (!cite.isEmpty())
                m.insert(QStringLiteral("Cites"), QVariantList{cite});
        }
        all.append(m);
        made.append(m);
    }
    // Pushed only after storing, so a client that syncs as soon as it gets the event already finds
    // the message.
    pushNew(c, made, own, partner);
    return CommandReply::ok(text(made.last().toMap(), QStringLiteral("eId")));
}

const HandlerRegistration sendText("SENDMSG", [](CommandContext& c) { return send(c, false); });
const HandlerRegistration sendPictures("SENDMULTIMSG", [](CommandContext& c) { return send(c, true); });

// Marks one message as recalled, allowed only to its sender. The record stays in the list, so ids
// and paging are not disturbed, and recalling it again succeeds in the same way.
const HandlerRegistration undo("UNDOCHAT", [](CommandContext& c) {
    const QString own = uidOf(c);
    if (own.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    const QString eid = text(c.params, QStringLiteral("EId"));
    for (QVariant& v : history(c)) {
        QVariantMap m = v.toMap();
        if (text(m, QStringLiteral("eId")) != eid)
            continue;
        if (text(m, QStringLiteral("mbr_id")) != own)
            return CommandReply::fail(-1, QStringLiteral("只能撤回自己的消息"));
        m.insert(QStringLiteral("IsUndo"), QStringLiteral("1"));
        // m is a copy; assigning it back through the reference is what changes the stored history.
        // Without this the recall would reach the sockets but be gone at the next sync.
        v = m;
        QVariantMap data{{QStringLiteral("eventType"), QStringLiteral("UNDOMSGCHAT")},
                         {QStringLiteral("EId"), eid}};
        c.service.push().sendToUsers({own, text(m, QStringLiteral("to"))}, frame(data));
        return CommandReply::ok(true);
    }
    return CommandReply::fail(-1, QStringLiteral("消息不存在"));
});

// The names each member gave others: viewer -> {member id -> remark}.
const QString kRemarks = QStringLiteral("chat.remarks");

// Remarks are kept per viewer; a request without a signed-in member counts as the demo account, so
// it reads and writes that account's remarks.
QString chatViewer(CommandContext& c) {
    const QString uid = settings::sessionUid(c);
    return uid.isEmpty() ? kDemoUid : uid;
}

// Gives an empty string when the viewer has set no remark for the member, as each missing level of
// the nested map reads as empty.
QString remarkOf(CommandContext& c, const QString& member) {
    return stateMap(c, kRemarks).value(chatViewer(c)).toMap().value(member).toString();
}

// A remark is the remarking member's own name for the other, shown wherever it speaks of them.
const HandlerRegistration remarkMember("REMARKMEMBER", [](CommandContext& c) {
    const QString member = text(c.params, QStringLiteral("memberId"));
    if (member.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 memberId"));
    const QString remark = text(c.params, QStringLiteral("remark")).trimmed();
    QVariantMap all = stateMap(c, kRemarks);
    QVariantMap own = all.value(chatViewer(c)).toMap();
    // A blank remark deletes the entry instead of storing an empty name. Both maps here are
    // copies, so the inner one has to be put back into the outer and the outer into the state.
    if (remark.isEmpty())
        own.remove(member);
    else
        own.insert(member, remark);
    all.insert(chatViewer(c), own);
    c.service.state().insert(kRemarks, all);
    return CommandReply::ok(true);
});

// The partner's and the user's chat record; the demo account may send (WeChat bound).
const HandlerRegistration meAndPart("MEANDPART", [](CommandContext& c) {
    // The answer is built in layers over the seeded record, and later steps overwrite earlier
    // ones: fields for any partner, then those of the table partners, then what registered members
    // wear and their face. Keep this order, or the fixed demo values would hide a member's real
    // ones.
    QVariantMap record = c.service.seed(QStringLiteral("content"))
                             .value(QStringLiteral("answers"))
                             .toMap()
                             .value(QStringLiteral("MEANDPART"))
                             .toMap();
    const QString partner = text(c.params, QStringLiteral("uid"));
    // The demo account's own bindings do not depend on whom it writes to.
    if (!partner.isEmpty()) {
        record.insert(QStringLiteral("MemberId"), partner);
        record.insert(QStringLiteral("FirstName"), memberName(c.service, partner));
        record.insert(QStringLiteral("MeIsBindWx"), QStringLiteral("1"));
        record.insert(QStringLiteral("RemarkName"), remarkOf(c, partner));
    }
    for (const Partner& p : kPartners) {
        if (partner != QString::fromUtf8(p.uid))
            continue;
        record.insert(QStringLiteral("MemberId"), partner);
        record.insert(QStringLiteral("FirstName"), QString::fromUtf8(p.name));
        record.insert(QStringLiteral("Face"), QStringLiteral("demo/avatar.png"));
        // 10003 is the one table partner with an empty ClientId; the others get one made from the
        // uid, such as "c-10002".
        record.insert(QStringLiteral("ClientId"),
                      partner == QLatin1String("10003") ? QString() : QStringLiteral("c-") + partner);
        record.insert(QStringLiteral("MeFace"), QStringLiteral("demo/avatar.png"));
        record.insert(QStringLiteral("MeIsBindWx"), QStringLiteral("1"));
        record.insert(QStringLiteral("MeIsBindAli"), QStringLiteral("0"));
        record.insert(QStringLiteral("MeHasMarginAmount"), QStringLiteral("0"));
        const QString skin = c.service.seed(QStringLiteral("chat"))
                                 .value(QStringLiteral("skins"))
                                 .toMap()
                                 .value(QStringLiteral("partner_bubble"))
                                 .toString();
        record.insert(QStringLiteral("SkinBubbleImage"),
                      partner == QLatin1String("10002") ? skin : QString());
    }
    // The partner's bubble and pendant are what the partner wears, as the user's own are below.
    if (!partner.isEmpty() && !settings::memberByUid(c.service, partner).isEmpty()) {
        record.insert(QStringLiteral("SkinBubbleImage"),
                      dress_state::wornPicture(c.service, partner, QStringLiteral("气泡")));
        record.insert(QStringLiteral("SkinAvatarImage"), dress_state::wornPendant(c.service, partner));
    }
    // For an empty or unknown uid the lookup gives an empty map, and the face set above or in the
    // seed stays.
    if (const QVariantMap member = settings::memberByUid(c.service, partner); !member.isEmpty())
        record.insert(QStringLiteral("Face"), text(member, QStringLiteral("Face")));
    // The user's own bubble and pendant are what the user wears in the dress-up state.
    const QString me = dress_state::uidOf(c);
    // Replaced only if the user has a "worn" entry in the dress-up state; without one, the seeded
    // bubble and pendant remain.
    if (dress_state::membersOf(c.service).value(me).toMap().contains(QStringLiteral("worn"))) {
        record.insert(QStringLiteral("MeSkinBubbleImage"),
                      dress_state::wornPicture(c.service, me, QStringLiteral("气泡")));
        record.insert(QStringLiteral("MeSkinAvatarImage"), dress_state::wornPendant(c.service, me));
    }
    if (!partner.isEmpty())
        record.insert(QStringLiteral("IsChatBlack"),
                      settings::isBlocked(c.service, QStringLiteral("chatblack"), partner)
                          ? QStringLiteral("1")
                          : QStringLiteral("0"));
    return CommandReply::ok(record);
});

// The name and face of each member asked for ("ids", comma-separated), as one record each.
const HandlerRegistration avatars("MSGCHATAVATARS", [](CommandContext& c) {
    QVariantList records;
    for (const QString& id :
         text(c.params, QStringLiteral("ids")).split(QLatin1Char(','), Qt::SkipEmptyParts))
        records << QVariantMap{{QStringLiteral("MemberId"), id},
                               {QStringLiteral("FirstName"), memberName(c.service, id)},
                               {QStringLiteral("Face"), QStringLiteral("demo/avatar.png")}};
    return CommandReply::ok(records);
});

// ---- the conversation list ------------------------------------------------------------------

// What the demo account has read of each partner, pinned and hidden, kept in the state.
const QString kRead = QStringLiteral("chat_read");
// Maps a partner or special row to "1" or "0". An explicit "0" matters, because a missing entry
// falls back to the default, which pins 10004.
const QString kTop = QStringLiteral("chat_list_top");
// Maps a partner to the newest message id at the time of hiding, so the list can tell whether
// something newer has arrived.
const QString kHidden = QStringLiteral("chat_list_hidden");

// The one-line text shown for a conversation. Recall is tested first, so a recalled picture shows
// as recalled and its content does not leak into the list.
QString previewOf(const QVariantMap& m) {
    if (text(m, QStringLiteral("IsUndo")) == QLatin1String("1"))
        return QStringLiteral("[消息已撤回]");
    const QString type = text(m, QStringLiteral("type"));
    if (type == QLatin1String("image"))
        return QStringLiteral("[图片]");
    if (type == QLatin1String("portfolio"))
        return QStringLiteral("[作品]");
    if (type == QLatin1String("manga"))
        return QStringLiteral("[漫画]");
    return text(m, QStringLiteral("content"));
}

// Builds the list in two passes: the first collects the newest message and the unread counts of
// each partner, the second turns these into rows, leaving out hidden ones. Pinned rows come first,
// then the two special rows, then the rest, newest first within each group.
QVariantList conversationRows(CommandContext& c, const QString& own) {
    struct Last {
        QVariantMap message;
        qint64 eid = 0;
        int fromPartner = 0; // newer than the read mark
        int fresh = 0;       // newer than the seeded history
    };
    // The highest seeded id, 500421 with the present tables, worked out once from a fresh copy of
    // the seed. Anything above it was sent or generated later.
    static const qint64 seededTop = nextId(seededHistory()) - 1;
    QHash<QString, Last> last;
    // Keeps partners in the order they first appear, since a QHash iterates in no fixed order.
    QStringList order;
    const QVariantMap read = stateMap(c, kRead);
    for (const QVariant& v : history(c)) {
        const QVariantMap m = v.toMap();
        const QString from = text(m, QStringLiteral("mbr_id"));
        const QString to = text(m, QStringLiteral("to"));
        if (from != own && to != own)
            continue;
        // The partner is whichever side is not the user, so both directions count towards the same
        // row.
        const QString partner = from == own ? to : from;
        Last& l = last[partner];
        if (!order.contains(partner))
            order << partner;
        const qint64 eid = text(m, QStringLiteral("eId")).toLongLong();
        // Compares ids instead of relying on list order.
        if (eid > l.eid) {
            l.eid = eid;
            l.message = m;
        }
        if (from == partner && eid > read.value(partner).toLongLong())
            ++l.fromPartner;
        if (from == partner && eid > seededTop)
            ++l.fresh;
    }
    const QVariantMap top = stateMap(c, kTop);
    const QVariantMap hidden = stateMap(c, kHidden);
    QVariantList pinned, rest;
    for (const QString& partner : order) {
        const Last& l = last[partner];
        // Hidden while nothing is newer than the mark. Hidden at 500300, the conversation with
        // 10002 comes back as soon as a message such as 500422 is added, sent by either side.
        if (hidden.contains(partner) && hidden.value(partner).toLongLong() >= l.eid)
            continue;
        // Until the demo account reads anything, two conversations have unread messages
        // (one below ten, one above), so both badge shapes show.
        int unread = l.fromPartner;
        // Without a read mark, every old message of the partner would count as unread, so a fixed
        // starting number plus the newly arrived ones is used instead. Two new messages from 10002
        // show 5; once the chat has been read, only those above the mark count.
        if (!read.contains(partner))
            unread = l.fresh + (partner == QLatin1String("10002")   ? 3
                                : partner == QLatin1String("10003") ? 12
                                                                    : 0);
        QVariantMap row;
        row.insert(QStringLiteral("unread"), QString::number(unread));
        row.insert(QStringLiteral("ConversationId"), conversationOf(own, partner));
        row.insert(QStringLiteral("mbr_id"), partner);
        row.insert(QStringLiteral("mbr_Pic"), QStringLiteral("demo/avatar.png"));
        row.insert(QStringLiteral("mbr_FirstName"), memberName(c.service, partner));
        // Cuts month, day, hour and minute out of the full time: "2026-12-15 18:12:00" gives
        // "12-15 18:12".
        row.insert(QStringLiteral("vdate"), text(l.message, QStringLiteral("AccTime")).mid(5, 11));
        row.insert(QStringLiteral("content"), previewOf(l.message));
        row.insert(QStringLiteral("IsTop"),
                   top.value(partner,
                             partner == QLatin1String("10004") ? QStringLiteral("1") : QStringLiteral("0")));
        const QString ban = partner == QLatin1String("10022")   ? QStringLiteral("6")
                            : partner == QLatin1String("10024") ? QStringLiteral("3")
                            : partner == QLatin1String("10027") ? QStringLiteral("4")
                                                                : QStringLiteral("1");
        row.insert(QStringLiteral("mbr_State"), ban);
        row.insert(QStringLiteral("mbr_MemberType"),
                   partner == QLatin1String("10028") ? QStringLiteral("3") : QStringLiteral("1"));
        row.insert(QStringLiteral("type"), QStringLiteral("chat"));
        // A numeric sort key for use inside this function; it is removed from every row before the
        // list is returned.
        row.insert(QStringLiteral("_eid"), l.eid);
        (row.value(QStringLiteral("IsTop")).toString() == QLatin1String("1") ? pinned : rest).append(row);
    }
    const auto newest = [](const QVariant& a, const QVariant& b) {
        return a.toMap().value(QStringLiteral("_eid")).toLongLong() >
               b.toMap().value(QStringLiteral("_eid")).toLongLong();
    };
    std::sort(pinned.begin(), pinned.end(), newest);
    std::sort(rest.begin(), rest.end(), newest);
    QVariantList rows = pinned;
    // Fixed rows that belong to no conversation, so they carry no ConversationId. Having no
    // messages that could bring them back, they stay hidden once an entry for them exists,
    // whatever its value.
    for (const char* special : {"ask", "officePush"}) {
        const QString type = QString::fromUtf8(special);
        if (hidden.contains(type))
            continue;
        QVariantMap row;
        row.insert(QStringLiteral("unread"),
                   type == QLatin1String("ask") ? QStringLiteral("2") : QStringLiteral("0"));
        row.insert(QStringLiteral("mbr_id"), type);
        row.insert(QStringLiteral("mbr_FirstName"),
                   type == QLatin1String("ask") ? QStringLiteral("提问箱") : QStringLiteral("官方公告"));
        row.insert(QStringLiteral("vdate"), QStringLiteral("12-15 09:00"));
        row.insert(QStringLiteral("content"), type == QLatin1String("ask")
                                                  ? QStringLiteral("你的角色收到了新的提问")
                                                  : QStringLiteral("冬季创作活动开始报名啦"));
        row.insert(QStringLiteral("IsTop"), top.value(type, QStringLiteral("0")));
        row.insert(QStringLiteral("type"), type);
        rows.append(row);
    }
    rows.append(rest);
    for (QVariant& v : rows) {
        QVariantMap m = v.toMap();
        m.remove(QStringLiteral("_eid"));
        v = m;
    }
    return rows;
}

// Paging is applied to the finished, sorted list, so pinned rows appear on the first page and are
// not repeated at the top of each one.
const HandlerRegistration messageList("MSGLIST", [](CommandContext& c) {
    const QString own = uidOf(c);
    if (own.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    return CommandReply::ok(seeded::page(conversationRows(c, own), c.params));
});

const HandlerRegistration topList("TOPMSGLIST", [](CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("MemberId"));
    if (id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 MemberId"));
    QVariantMap top = stateMap(c, kTop);
    // Any value other than "1" unpins, and the result is stored as "0" instead of removing the
    // entry, so that a partner pinned by default can be unpinned.
    top.insert(id, text(c.params, QStringLiteral("IsTop")) == QLatin1String("1") ? QStringLiteral("1")
                                                                                 : QStringLiteral("0"));
    c.service.state().insert(kTop, top);
    return CommandReply::ok(true);
});

// Records the newest message id of the conversation as its hide mark. For a special row such as
// "ask" no message matches and the mark is 0, which is enough because only its presence is tested
// there.
const HandlerRegistration hideList("HIDEMSGLIST", [](CommandContext& c) {
    const QString own = uidOf(c);
    const QString id = text(c.params, QStringLiteral("MemberId"));
    if (own.isEmpty() || id.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 MemberId"));
    // Hidden until a newer message arrives in that conversation.
    qint64 newest = 0;
    for (const QVariant& v : history(c)) {
        const QVariantMap m = v.toMap();
        if (text(m, QStringLiteral("ConversationId")) == conversationOf(own, id))
            newest = std::max(newest, text(m, QStringLiteral("eId")).toLongLong());
    }
    QVariantMap hidden = stateMap(c, kHidden);
    hidden.insert(id, newest);
    c.service.state().insert(kHidden, hidden);
    return CommandReply::ok(true);
});

// Moves the read mark of the other party in the conversation to its newest message, so the list
// shows no unread messages until a later one arrives.
const HandlerRegistration readChat("DOREADSOCKETCHAT", [](CommandContext& c) {
    const QString own = uidOf(c);
    const QString conversation = text(c.params, QStringLiteral("conversationId"));
    QVariantMap read = stateMap(c, kRead);
    // The uid that is not the caller's is the partner: for "10001_10002" read by 10001, the mark
    // is stored under 10002.
    for (const QString& part : conversation.split(QLatin1Char('_')))
        if (!part.isEmpty() && part != own) {
            qint64 newest = 0;
            for (const QVariant& v : history(c))
                if (text(v.toMap(), QStringLiteral("ConversationId")) == conversation)
                    newest = std::max(newest, text(v.toMap(), QStringLiteral("eId")).toLongLong());
            // Stored even when no message was found and the mark is 0, since having an entry at
            // all is what switches the list from the fixed starting number to real counting.
            read.insert(part, newest);
        }
    c.service.state().insert(kRead, read);
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
