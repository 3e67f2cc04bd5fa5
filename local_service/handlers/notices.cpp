// The notification lists of the signed-in member (likes, replies, mentions, new followers,
// system notices), the official announcements and the unread counters of MSGFLAG. Each member's
// lists hold what happened to it (notices_state.h); the demo account's start with the seeded rows.
//
// A row is unread while its "IsCheck" is "0"; answering any page of a list marks the whole list
// read, so MSGFLAG's counter of that list drops to zero, as on the real service. The rows of
// an answer still show the state they had when it was asked for.
//
// "TESTNEWNOTICE" {"type"} stands in for another member liking, replying or following: it
// puts a new unread row at the top of that list of the demo account and pushes a NEWMSGCHAT frame
// without messages to it, which the app takes as "the counters changed".
#include "notices_state.h"
#include "own_state.h"
#include "seeded.h"
#include "settings_state.h"

namespace local {
namespace {

using seeded::text;

struct ListKind {
    const char* command;
    const char* key;     // the list's name
    const char* counter; // MSGFLAG's key
};
const ListKind kNoticeKinds[] = {
    {"UPMINELIST", "likemine", "newUpNum"},    {"REVIEWMINELIST", "remine", "newReviewNum"},
    {"ATMINELIST", "atmine", "newAtNum"},      {"MINEFENLISTS", "newFans", "newFensNum"},
    {"SYSNOTICE", "notemine", "newNoticeNum"},
};

int unreadOf(const QVariantList& rows) {
    int n = 0;
    for (const QVariant& v : rows)
        n += text(v.toMap(), QStringLiteral("IsCheck")) == QLatin1String("0") ? 1 : 0;
    return n;
}

CommandReply answerNoticeList(CommandContext& c, const ListKind& kind) {
    const QString uid = own::viewer(c);
    const QString key = QString::fromUtf8(kind.key);
    QVariantList rows = notices::rowsOf(c.service, uid, key);
    const QVariant page = seeded::page(rows, c.params);
    for (QVariant& v : rows) {
        QVariantMap m = v.toMap();
        m.insert(QStringLiteral("IsCheck"), QStringLiteral("1"));
        v = m;
    }
    notices::storeRows(c.service, uid, key, rows);
    return CommandReply::ok(page);
}

const bool kNoticeListsRegistered = [] {
    for (const ListKind& k : kNoticeKinds)
        (void)HandlerRegistration(k.command, [&k](CommandContext& c) { return answerNoticeList(c, k); });
    return true;
}();

// The rest of MSGFLAG (customer service, red dots, version) stays as seeded.
const HandlerRegistration flags("MSGFLAG", [](CommandContext& c) {
    QVariantMap data = c.service.seed(QStringLiteral("content"))
                           .value(QStringLiteral("answers"))
                           .toMap()
                           .value(QStringLiteral("MSGFLAG"))
                           .toMap();
    const QString uid = own::viewer(c);
    for (const ListKind& k : kNoticeKinds)
        data.insert(QString::fromUtf8(k.counter),
                    QString::number(unreadOf(notices::rowsOf(c.service, uid, QString::fromUtf8(k.key)))));
    // The holiday switch of goods publishing, as a test sets it.
    if (const QVariant off = c.service.state().value(QStringLiteral("IsGoodsOff")); off.isValid())
        data.insert(QStringLiteral("IsGoodsOff"), off.toString());
    return CommandReply::ok(data);
});

const HandlerRegistration officePush("PAGEOFFICEPUSH", [](CommandContext& c) {
    return CommandReply::ok(QVariantMap{
        {QStringLiteral("list"),
         c.service.seed(QStringLiteral("notices")).value(QStringLiteral("office_push")).toList()}});
});

QVariantMap freshNotice(const QString& key, int serial) {
    QVariantMap r;
    r.insert(QStringLiteral("IsCheck"), QStringLiteral("0"));
    r.insert(QStringLiteral("AccTime"), QStringLiteral("刚刚"));
    if (key == QLatin1String("newFans")) {
        r.insert(QStringLiteral("mbr_id"), QStringLiteral("10060"));
        r.insert(QStringLiteral("mbr_Pic"), QStringLiteral("avatar/notice_new.png"));
        r.insert(QStringLiteral("mbr_FirstName"),
                 QString(QStringLiteral("新朋友") + QString::number(serial)));
        return r;
    }
    if (key == QLatin1String("notemine")) {
        r.insert(QStringLiteral("Name_cn"), QStringLiteral("作品推荐"));
        r.insert(QStringLiteral("Review"), QStringLiteral("你的新作品被编辑推荐啦！"));
        r.insert(QStringLiteral("upType"), QStringLiteral("1"));
        r.insert(QStringLiteral("GroupId"), QStringLiteral("photo"));
        r.insert(QStringLiteral("ProId"), QStringLiteral("31001"));
        return r;
    }
    r.insert(QStringLiteral("mbr_Uid"), QStringLiteral("10060"));
    r.insert(QStringLiteral("mbr_Name"), QString(QStringLiteral("新朋友") + QString::number(serial)));
    r.insert(QStringLiteral("mbr_Face"), QStringLiteral("avatar/notice_new.png"));
    r.insert(QStringLiteral("GroupId"), QStringLiteral("object"));
    r.insert(QStringLiteral("ProId"), QStringLiteral("24001"));
    r.insert(QStringLiteral("mbr_MemberType"), QStringLiteral("1"));
    if (key == QLatin1String("likemine")) {
        r.insert(QStringLiteral("upType"), QStringLiteral("赞了你的作品"));
        r.insert(QStringLiteral("Name_cn"), QStringLiteral("这组冬日速写终于画完了，欢迎来看看~"));
    } else if (key == QLatin1String("remine")) {
        r.insert(QStringLiteral("upType"), QStringLiteral("回复了你的评论"));
        r.insert(QStringLiteral("Name_cn"), QStringLiteral("回复：刚刚看到，太喜欢了"));
        r.insert(QStringLiteral("RId"), QString::number(78000 + serial));
    } else {
        r.insert(QStringLiteral("upType"), QStringLiteral("在评论中@了你"));
        r.insert(QStringLiteral("Name_cn"), QStringLiteral("@墨舟演示 来看新图"));
    }
    return r;
}

const HandlerRegistration newNotice("TESTNEWNOTICE", [](CommandContext& c) {
    const QString key = text(c.params, QStringLiteral("type"));
    bool known = false;
    for (const ListKind& k : kNoticeKinds)
        known = known || key == QString::fromUtf8(k.key);
    if (!known)
        return CommandReply::fail(-1, QStringLiteral("未知的通知类型 ") + key);
    const QString demo =
        text(c.service.seed(QStringLiteral("account")).value(QStringLiteral("login_answer")).toMap(),
             QStringLiteral("Uid"));
    const int serial = int(notices::rowsOf(c.service, demo, key).size()) + 1;
    notices::tell(c.service, demo, key, freshNotice(key, serial), false);
    return CommandReply::ok(true);
});

} // namespace
} // namespace local
