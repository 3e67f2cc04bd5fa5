// The member's settings: the two address books (one default each), the automatic replies, the
// privacy switches, WeChat and Alipay binding, the real-name check, identity-label applications
// and the two block lists, which the creator pages and the chat page fill as well.
#include "members_state.h"
#include "settings_state.h"

#include <QRegularExpression>

namespace local {
namespace {

using seeded::text;

// An absent, null or empty parameter comes out as the empty string, so the handlers below need
// just one isEmpty() test for the three cases.
QString param(const CommandContext& c, const char* key) {
    return text(c.params, QString::fromUtf8(key));
}

// Runs `then` with the session's member id; "请登录" without one.
CommandReply signedIn(CommandContext& c, const std::function<CommandReply(const QString&)>& then) {
    // A missing session, an unknown one and one whose account was deleted give an empty uid alike,
    // so this one test turns them away before `then` can write under an empty member id.
    const QString uid = settings::sessionUid(c);
    if (uid.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    // `then` runs before this function returns and is not kept, which is why the handlers' lambdas
    // may capture the context by reference.
    return then(uid);
}

// The comparison is exact: "", "true" and " 1" are not flags.
bool isFlag(const QString& value) {
    return value == QLatin1String("0") || value == QLatin1String("1");
}

// A switch of the member's record: "0" or "1" only.
CommandReply setSwitch(CommandContext& c, const char* paramKey, const char* field) {
    // The two keys are captured as bare pointers; the callers pass string literals, and the lambda
    // has finished by the time this call returns.
    return signedIn(c, [&c, paramKey, field](const QString& uid) {
        const QString value = param(c, paramKey);
        // Checked before the write, so a refused value (a missing parameter included) leaves the
        // stored switch as it was.
        if (!isFlag(value))
            return CommandReply::fail(-1, QStringLiteral("参数错误"));
        settings::setMemberField(c, uid, QString::fromUtf8(field), value);
        return CommandReply::ok(true, QStringLiteral("设置成功"));
    });
}

// ---- addresses -----------------------------------------------------------------------------

qsizetype addressIndex(const QVariantList& book, const QString& aid) {
    // Gives the index of the first entry with this id. An entry without "AId" reads as an empty id
    // and would match an empty `aid`, so callers rule that out before they ask.
    for (qsizetype i = 0; i < book.size(); ++i)
        if (text(book[i].toMap(), QStringLiteral("AId")) == aid)
            return i;
    return -1;
}

// The first failing check of an address, as the service words it; empty when it may be kept.
QString addressFault(const QVariantMap& p) {
    // Eleven digits beginning with 1. The phone is not trimmed as the other fields are, so a
    // leading space or a +86 prefix fails it. Being static, the pattern is built once.
    static const QRegularExpression mobile(QStringLiteral("^1\\d{10}$"));
    if (text(p, QStringLiteral("Name")).trimmed().isEmpty())
        return QStringLiteral("请填写收货人");
    if (!mobile.match(text(p, QStringLiteral("Phone"))).hasMatch())
        return QStringLiteral("手机号码格式不正确");
    // One missing part of the three is enough, and the message is the same for each of them.
    for (const char* key : {"Province", "City", "Area"})
        if (text(p, QString::fromUtf8(key)).trimmed().isEmpty())
            return QStringLiteral("请选择所在地区");
    if (text(p, QStringLiteral("AddressLine1")).trimmed().isEmpty())
        return QStringLiteral("请填写详细地址");
    // An empty string is the "no fault" answer that CREATEADDRESS tests for. The checks run in the
    // form's order, so a form with several faults gets the message of the first.
    return {};
}

// A default address makes every other one of its book plain.
void keepOneDefault(QVariantList& book, qsizetype chosen) {
    // The entry at `chosen` is not touched: the caller has already made it the default and passes
    // its index in the book as it now stands. With entries 0, 1, 2 and chosen 1, entries 0 and 2
    // get "0".
    for (qsizetype i = 0; i < book.size(); ++i) {
        if (i == chosen)
            continue;
        // toMap() gives a copy, so the change reaches the book when the map is put back below.
        QVariantMap m = book[i].toMap();
        m.insert(QStringLiteral("IsDefault"), QStringLiteral("0"));
        book[i] = m;
    }
}

// Constructing the constant is what registers the command. The first read of a member's book also
// copies its seeded addresses into the state, where later saves and deletions change it.
const HandlerRegistration returnAddresses("RETURNADDRESS", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        return CommandReply::ok(settings::addressBook(c.service, true, uid));
    });
});

// The client sends an id without saying which book it is from, so both are searched, shipping
// first; if both held the same id, the shipping entry would be the one answered.
const HandlerRegistration addressInfo("GETADDRESSINFO", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QString aid = param(c, "aid");
        for (const bool returns : {false, true}) {
            const QVariantList book = settings::addressBook(c.service, returns, uid);
            // Without this guard an empty id could match an entry that has no "AId".
            const qsizetype i = aid.isEmpty() ? -1 : addressIndex(book, aid);
            if (i >= 0)
                return CommandReply::ok(book[i]);
        }
        // An id that is in neither book gets this same empty answer, not a failure.
        return CommandReply::empty(); // a new address: nothing to fill the form with
    });
});

// Serves both a new address (no "Aid") and a change to an existing one. The work is done on a
// local copy of the book, which is stored in one go at the end, so a refusal on the way leaves the
// book as it was.
const HandlerRegistration saveAddress("CREATEADDRESS", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QString type = param(c, "Type");
        if (type != QLatin1String("shipping") && type != QLatin1String("return"))
            return CommandReply::fail(-1, QStringLiteral("地址类型错误"));
        // Comes before an id is drawn below, so a refused form does not use one up.
        if (const QString fault = addressFault(c.params); !fault.isEmpty())
            return CommandReply::fail(-1, fault);
        const bool returns = type == QLatin1String("return");
        QVariantList book = settings::addressBook(c.service, returns, uid);
        QString aid = param(c, "Aid");
        qsizetype at = -1;
        if (!aid.isEmpty()) {
            // The id is looked for in the book that "Type" names and nowhere else: a shipping
            // address sent with type "return" is answered as not existing, and so cannot move
            // between books.
            at = addressIndex(book, aid);
            if (at < 0)
                return CommandReply::fail(-1, QStringLiteral("地址不存在或已删除"));
        } else {
            // One counter numbers the new addresses of both books and of every member: the first
            // new one is 401, the next 402, whichever book it goes to. GETADDRESSINFO and
            // DELETEADDRESS, which search by id alone, rely on ids not being shared between a
            // member's two books.
            const qint64 next =
                c.service.state().value(QStringLiteral("settings.addressNext"), 401).toLongLong();
            c.service.state().insert(QStringLiteral("settings.addressNext"), next + 1);
            aid = QString::number(next);
        }
        // A change starts from the stored entry, so keys the form does not send are kept.
        QVariantMap m = at >= 0 ? book[at].toMap() : QVariantMap{};
        m.insert(QStringLiteral("AId"), aid);
        // The form's "Name" is kept as "FirstName"; addressFault reads the form's key, the stored
        // entry has the other one.
        m.insert(QStringLiteral("FirstName"), param(c, "Name"));
        for (const char* key : {"Phone", "Province", "City", "Area", "AddressLine1"})
            m.insert(QString::fromUtf8(key), param(c, key));
        // Whatever is not exactly "1", a missing parameter included, is stored as "0". Saving the
        // default address without the flag therefore makes it plain.
        m.insert(QStringLiteral("IsDefault"),
                 param(c, "IsDefault") == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"));
        // Filled in when missing, never overwritten: a seeded address keeps its own values through
        // a change, while a new one still has both keys.
        if (!m.contains(QStringLiteral("Email")))
            m.insert(QStringLiteral("Email"), QString());
        if (!m.contains(QStringLiteral("Address")))
            m.insert(QStringLiteral("Address"), QString());
        if (at >= 0) {
            book[at] = m;
        } else {
            book.append(m);
            // keepOneDefault needs the position of the entry just appended; with -1 it would turn
            // the new default plain along with the rest.
            at = book.size() - 1;
        }
        // A plain address leaves the others' flags alone, so a book may have no default at all.
        if (text(m, QStringLiteral("IsDefault")) == QLatin1String("1"))
            keepOneDefault(book, at);
        settings::storeAddressBook(c.service, returns, uid, book);
        return CommandReply::ok(true, QStringLiteral("保存成功"));
    });
});

const HandlerRegistration deleteAddress("DELETEADDRESS", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QString aid = param(c, "aid");
        for (const bool returns : {false, true}) {
            QVariantList book = settings::addressBook(c.service, returns, uid);
            const qsizetype i = aid.isEmpty() ? -1 : addressIndex(book, aid);
            if (i < 0)
                continue;
            book.removeAt(i);
            // A book whose last address is removed is stored as an empty list. Its key stays in
            // the state, so the seeded addresses do not come back at the next read.
            settings::storeAddressBook(c.service, returns, uid, book);
            return CommandReply::ok(true, QStringLiteral("删除成功"));
        }
        return CommandReply::fail(-1, QStringLiteral("地址不存在或已删除"));
    });
});

// ---- automatic replies ---------------------------------------------------------------------

constexpr qsizetype kChatReplyLimit = 500;
// Both limits are compared with QString::size(), which counts UTF-16 units: a common Chinese
// character counts as one, most emoji as two.
constexpr qsizetype kGoodsReplyLimit = 200;

// The request's key and the record's key differ in the case of the first letter, so both are
// passed and must be spelt exactly.
const HandlerRegistration offlineSwitch("SETOFFAUTOREPLY", [](CommandContext& c) {
    return setSwitch(c, "isOffAutoReply", "IsOffAutoReply");
});
const HandlerRegistration goodsSwitch("SETAUTOREPLY", [](CommandContext& c) {
    return setSwitch(c, "isAutoReply", "IsAutoReply");
});

const HandlerRegistration chatReply("GETCHATREPLY", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QVariantMap fields = settings::memberFields(c, uid);
        // Tests for the key, not for text: a reply on the member's record wins over the seed's
        // general one even when it is empty.
        const QString reply = fields.contains(QStringLiteral("ChatReply"))
                                  ? text(fields, QStringLiteral("ChatReply"))
                                  : text(settings::settingsSeed(c.service), QStringLiteral("chat_reply"));
        return CommandReply::ok(QVariantMap{{QStringLiteral("ReplyContent"), reply}});
    });
});

const HandlerRegistration saveChatReply("SAVECHATREPLY", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QString content = param(c, "content");
        if (content.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("回复内容不能为空"));
        // Exactly 500 units are accepted, 501 are refused.
        if (content.size() > kChatReplyLimit)
            return CommandReply::fail(-1, QStringLiteral("回复内容不能超过500字"));
        settings::setMemberField(c, uid, QStringLiteral("ChatReply"), content);
        return CommandReply::ok(true, QStringLiteral("保存成功"));
    });
});

// The member's goods on sale, each with the reply the member keeps for it: the marketplace's
// seeded ones, then the settings seed's, which carry replies of their own.
QVariantList goodsWithReplies(CommandContext& c) {
    // The merged list is built once and kept in the state. Merging the seeds again on each read
    // would lose the replies saved by SAVEGOODSREPLY.
    const QString key = QStringLiteral("settings.goodsReplies");
    if (!c.service.state().contains(key)) {
        QVariantList goods = c.service.seed(QStringLiteral("commerce"))
                                 .value(QStringLiteral("answers"))
                                 .toMap()
                                 .value(QStringLiteral("GETGOODSREPLY"))
                                 .toList();
        goods += settings::settingsSeed(c.service).value(QStringLiteral("goods_replies")).toList();
        c.service.state().insert(key, goods);
    }
    return c.service.state().value(key).toList();
}

const HandlerRegistration goodsReplies("GETGOODSREPLY", [](CommandContext& c) {
    return CommandReply::ok(goodsWithReplies(c));
});

// An empty reply is allowed here, unlike in SAVECHATREPLY: it is how a goods reply is deleted, and
// the success message changes to say so.
const HandlerRegistration saveGoodsReply("SAVEGOODSREPLY", [](CommandContext& c) {
    return signedIn(c, [&c](const QString&) {
        const QString gid = param(c, "gid");
        const QString content = param(c, "content");
        if (content.size() > kGoodsReplyLimit)
            return CommandReply::fail(-1, QStringLiteral("回复内容不能超过200字"));
        QVariantList goods = goodsWithReplies(c);
        for (QVariant& v : goods) {
            QVariantMap m = v.toMap();
            if (text(m, QStringLiteral("id")) != gid)
                continue;
            m.insert(QStringLiteral("ReplyContent"), content);
            // `v` refers into the local list, so this changes the list that the next line stores
            // whole. The handler then returns, so of several goods with one id the first is
            // changed.
            v = m;
            c.service.state().insert(QStringLiteral("settings.goodsReplies"), goods);
            return CommandReply::ok(true, content.isEmpty() ? QStringLiteral("删除成功")
                                                            : QStringLiteral("保存成功"));
        }
        return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
    });
});

// ---- privacy -------------------------------------------------------------------------------

const HandlerRegistration online("SETONLINE", [](CommandContext& c) {
    return setSwitch(c, "isShowOnline", "IsShowOnline");
});
const HandlerRegistration openDown("SETOPENDOWN", [](CommandContext& c) {
    return setSwitch(c, "isOpenDown", "IsOpenDown");
});

// ---- feed preferences kept on the member's record ----------------------------------------------

// "0" every goods post, "2" only followed ones, "1" none; the member record answers it after.
const HandlerRegistration notFollowGoods("SETNOTFOLLOWGOODS", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QString value = param(c, "isNotFollowGoods");
        // Takes a third value, "2", which is why this command does not go through setSwitch.
        if (!isFlag(value) && value != QLatin1String("2"))
            return CommandReply::fail(-1, QStringLiteral("参数错误"));
        settings::setMemberField(c, uid, QStringLiteral("IsNotFollowGoods"), value);
        return CommandReply::ok(true, QStringLiteral("设置成功"));
    });
});
const HandlerRegistration notFollowRaffle("SETNOTFOLLOWRAFFLE", [](CommandContext& c) {
    return setSwitch(c, "isNotFollowRaffle", "IsNotFollowRaffle");
});

// ---- bindings and verification -------------------------------------------------------------

const HandlerRegistration bindWx("BINDWXOPENID", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QString code = param(c, "code");
        if (code.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("授权失败，请重试"));
        // Made from the code alone, without asking WeChat: the same code gives the same id within
        // a run of the service, and a hash of 255 would give "oWx_ff". The prefix keeps the id
        // from ever being empty, and empty is what unbind takes for "not bound".
        const QString openId = QStringLiteral("oWx_") + QString::number(qHash(code), 16);
        settings::setMemberField(c, uid, QStringLiteral("wx_unionid"), openId);
        return CommandReply::ok(QVariantMap{{QStringLiteral("openid"), openId},
                                            {QStringLiteral("nickname"), QStringLiteral("微信用户")}},
                                QStringLiteral("绑定成功"));
    });
});

CommandReply unbind(CommandContext& c, const char* field, const char* name) {
    return signedIn(c, [&c, field, name](const QString& uid) {
        if (settings::memberField(c, uid, QString::fromUtf8(field)).isEmpty())
            return CommandReply::fail(-1, QStringLiteral("尚未绑定") + QString::fromUtf8(name));
        // An empty value is written rather than the key removed: memberFieldsOf lays the changed
        // fields over the seeded ones, so without the key a seeded binding would show again.
        settings::setMemberField(c, uid, QString::fromUtf8(field), QString());
        return CommandReply::ok(true, QStringLiteral("解绑成功"));
    });
}

const HandlerRegistration unbindWx("CANCELBINDWXPAY",
                                   [](CommandContext& c) { return unbind(c, "wx_unionid", "微信"); });
const HandlerRegistration unbindAli("CANCELBINDALIPAY",
                                    [](CommandContext& c) { return unbind(c, "ali_openid", "支付宝"); });

// The check character of a resident identity number (GB 11643).
bool isResidentId(const QString& id) {
    // Seventeen digits, then a digit or a capital X; a small x is refused. The sum below relies on
    // this check, since it takes the first seventeen characters for digits.
    static const QRegularExpression shape(QStringLiteral("^\\d{17}[\\dX]$"));
    if (!shape.match(id).hasMatch())
        return false;
    static const int weights[] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
    int sum = 0;
    for (int i = 0; i < 17; ++i)
        sum += (id.at(i).unicode() - u'0') * weights[i];
    // The remainder, 0 to 10, picks the expected last character from the eleven in the string. For
    // seventeen 1s the sum is that of the weights, 100; 100 % 11 is 1, which picks '0', so the
    // number must end in 0. A remainder of 2 picks 'X'.
    return id.at(17) == QLatin1String("10X98765432").at(sum % 11);
}

const HandlerRegistration verifyCard("ID2METAVERIFY", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        // The name has to be more than blanks, and the number has to pass its check character;
        // neither is compared with the other or stored. Both faults give the same message.
        if (param(c, "name").trimmed().isEmpty() || !isResidentId(param(c, "code")))
            return CommandReply::fail(-1, QStringLiteral("姓名与身份证号不匹配，请核对后重试"));
        settings::setMemberField(c, uid, QStringLiteral("IsRealVerification"), QStringLiteral("1"));
        return CommandReply::ok(true, QStringLiteral("认证成功"));
    });
});

const HandlerRegistration passReal("PASSREALVERIFICATION", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        settings::setMemberField(c, uid, QStringLiteral("IsRealVerification"), QStringLiteral("1"));
        return CommandReply::ok(true);
    });
});

// The automatic conditions of a label: the seeded ones, the real-name one as the member stands
// (not met without a session).
const HandlerRegistration signPanel("APPLYMEMBERSIGNPANEL", [](CommandContext& c) {
    // Reads the session itself instead of going through signedIn, so the panel is answered to a
    // visitor as well.
    const QString uid = settings::sessionUid(c);
    {
        // A copy of the seed's rows, adjusted for each request and not stored, so the panel
        // follows the member's current verification.
        QVariantList rows = c.service.seed(QStringLiteral("content"))
                                .value(QStringLiteral("answers"))
                                .toMap()
                                .value(QStringLiteral("APPLYMEMBERSIGNPANEL"))
                                .toList();
        const bool verified =
            settings::memberField(c, uid, QStringLiteral("IsRealVerification")) == QLatin1String("1");
        for (QVariant& v : rows) {
            QVariantMap m = v.toMap();
            // The row is recognised by its title; the title in the seed and this text must stay
            // the same, or the row keeps its seeded "isPass".
            if (text(m, QStringLiteral("title")) == QStringLiteral("实名认证"))
                m.insert(QStringLiteral("isPass"), verified ? QStringLiteral("1") : QStringLiteral("0"));
            v = m;
        }
        return CommandReply::ok(rows);
    }
});

// One application at a time: it waits for the administrators.
const HandlerRegistration applySign("APPLYMEMBERSIGN", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QString goods = param(c, "proId");
        const QString signs = param(c, "signId");
        if (goods.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("请选择参加审核的商品"));
        if (signs.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("请选择申请的身份类别"));
        // The ids that may be applied for are those of the seeded CATEMEMBERSIGN answer, so the
        // check follows the seed.
        QStringList known;
        for (const QVariant& v : c.service.seed(QStringLiteral("content"))
                                     .value(QStringLiteral("answers"))
                                     .toMap()
                                     .value(QStringLiteral("CATEMEMBERSIGN"))
                                     .toList())
            known << text(v.toMap(), QStringLiteral("id"));
        // One unknown id refuses the whole application, before anything is stored. Empty parts are
        // not skipped: "1,,2" also looks up an empty id.
        for (const QString& id : signs.split(QLatin1Char(',')))
            if (!known.contains(id))
                return CommandReply::fail(-1, QStringLiteral("身份类别不存在"));
        // A non-empty "PendingSign" is the mark of a waiting application, which is why empty
        // `signs` had to be refused above: stored, it would not count as one.
        if (!settings::memberField(c, uid, QStringLiteral("PendingSign")).isEmpty())
            return CommandReply::fail(-1, QStringLiteral("已有申请正在审核中，请耐心等待"));
        settings::setMemberField(c, uid, QStringLiteral("PendingSign"), signs);
        settings::setMemberField(c, uid, QStringLiteral("PendingSignGoods"), goods);
        return CommandReply::ok(true, QStringLiteral("提交成功"));
    });
});

// ---- block lists ---------------------------------------------------------------------------

bool isListType(const QString& type) {
    // The handlers check the type before they use it as a key: blockedIds stores a list for
    // whatever type it is asked for, so an unknown one would leave an entry in the state.
    return type == QLatin1String("black") || type == QLatin1String("chatblack");
}

// A blocked member as the list shows them: the searchable members' names and pictures, else a
// plain name.
QVariantMap blockedMember(CommandContext& c, const QString& id) {
    // The sources are tried in order and the first match is returned, so a searchable member's own
    // record goes before what posts say.
    for (const QVariant& v :
         c.service.seed(QStringLiteral("search")).value(QStringLiteral("members")).toList()) {
        const QVariantMap m = v.toMap();
        if (text(m, QStringLiteral("mbr_id")) == id)
            return {{QStringLiteral("mbr_id"), id},
                    {QStringLiteral("mbr_Pic"), m.value(QStringLiteral("mbr_Pic"))},
                    {QStringLiteral("mbr_FirstName"), m.value(QStringLiteral("mbr_FirstName"))}};
    }
    // A member met through their posts and works is called what those call them.
    for (const char* key : posts::kContent)
        for (const QVariant& v : posts::list(c, key)) {
            const QVariantMap p = v.toMap();
            // A post without a name is passed over, so a later one by the same member can still
            // supply it. The picture's key is "mbr_pic" in posts and "mbr_Pic" in the answer.
            if (text(p, QStringLiteral("mbr_id")) == id &&
                !text(p, QStringLiteral("mbr_FirstName")).isEmpty())
                return {{QStringLiteral("mbr_id"), id},
                        {QStringLiteral("mbr_Pic"), p.value(QStringLiteral("mbr_pic"))},
                        {QStringLiteral("mbr_FirstName"), p.value(QStringLiteral("mbr_FirstName"))}};
        }
    // Reached when no source knows the id, so a row is answered for every blocked id: "77" is
    // shown as 用户77.
    return {{QStringLiteral("mbr_id"), id},
            {QStringLiteral("mbr_Pic"), QStringLiteral("demo/avatar.png")},
            {QStringLiteral("mbr_FirstName"), QString(QStringLiteral("用户") + id)}};
}

const HandlerRegistration blackList("BLACKLIST", [](CommandContext& c) {
    return signedIn(c, [&c](const QString&) {
        QString type = param(c, "type");
        // Just this command has a default type; ADDBLACK and REMOVEBLACK refuse a missing one.
        if (type.isEmpty())
            type = QStringLiteral("black");
        if (!isListType(type))
            return CommandReply::fail(-1, QStringLiteral("名单类型错误"));
        QVariantList rows;
        for (const QString& id : settings::blockedIds(c.service, type))
            rows << blockedMember(c, id);
        // The rows are built for the whole list and cut afterwards, since the page also reports
        // the total. With 25 ids and a page size of 10, page 3 holds the last 5 and "total_pages"
        // is 3.
        return CommandReply::ok(seeded::page(rows, c.params));
    });
});

const HandlerRegistration addBlack("ADDBLACK", [](CommandContext& c) {
    return signedIn(c, [&c](const QString& uid) {
        const QString type = param(c, "type");
        const QString id = param(c, "MemberId");
        if (!isListType(type) || id.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("参数错误"));
        if (id == uid)
            return CommandReply::fail(-1, QStringLiteral("不能屏蔽自己"));
        QStringList ids = settings::blockedIds(c.service, type);
        // Taking the id out first keeps it on the list once and moves it to the front, as the list
        // is kept newest first: adding 9 to 5, 7, 9 gives 9, 5, 7.
        ids.removeAll(id);
        ids.prepend(id);
        settings::storeBlockedIds(c.service, type, ids);
        // Putting someone on the black list ends following them; the creator pages read "IsBlack" from it.
        if (type == QLatin1String("black") && members::follow(c, id) == QLatin1String("1"))
            members::toggleFollow(c, id);
        return CommandReply::ok(true, QStringLiteral("操作成功"));
    });
});

const HandlerRegistration removeBlack("REMOVEBLACK", [](CommandContext& c) {
    return signedIn(c, [&c](const QString&) {
        const QString type = param(c, "type");
        const QString id = param(c, "MemberId");
        if (!isListType(type))
            return CommandReply::fail(-1, QStringLiteral("参数错误"));
        QStringList ids = settings::blockedIds(c.service, type);
        // removeAll returns how many it took out; 0 means the id was not listed, and nothing is
        // stored.
        if (!ids.removeAll(id))
            return CommandReply::fail(-1, QStringLiteral("该用户不在名单中"));
        // An emptied list is stored too. Its key then stays in the state, and blockedIds does not
        // fill it from the seeds again. A follow that ADDBLACK ended is not restored here.
        settings::storeBlockedIds(c.service, type, ids);
        return CommandReply::ok(true, QStringLiteral("操作成功"));
    });
});

} // namespace
} // namespace local
