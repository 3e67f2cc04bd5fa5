// The account commands: sign-in by password or SMS code, codes, password reset and change, the
// member's own record and profile, contact binding, the deletion of the account, documents and
// advertisement slots.
#include "../service.h"
#include "crowds_state.h"
#include "membership_state.h"
#include "mine_state.h"
#include "own_state.h"
#include "seeded.h"
#include "settings_state.h"
#include "wallet_state.h"

namespace local {
namespace {

// An entry lasts until takeCode() accepts it or a new code for the same number replaces it.
const QString kCodes = QStringLiteral("account_codes");          // number -> code issued
// Not removed when the code is used; the next code sent to the number overwrites it. MODIFYPWD
// reads it to see that the code was asked for a password change.
const QString kCodeTypes = QStringLiteral("account_code_types"); // number -> what the code was sent for
const QString kDeleted = QStringLiteral("account_deleted");      // phone -> true
// Holds the member as last stored, including profile edits, and takes precedence over the seeded
// record of the same session.
const QString kMembers = QStringLiteral("account_members");      // session -> member answer
// Has just the passwords set through MODIFYPWD; seeded passwords stay in the seed and are looked
// up when a number is missing here.
const QString kPasswords = QStringLiteral("account_passwords");  // phone -> password
const QString kResets = QStringLiteral("account_resets");        // reset token -> number

// A missing parameter gives an empty text, so handlers that read through this helper can't tell
// "not sent" from "sent empty". Where that difference matters they ask c.params.contains()
// instead.
QString param(const CommandContext& c, const char* key) {
    return c.params.value(QString::fromUtf8(key)).toString();
}

using seeded::stateMap;
// Callers change their own copy of a map and store it whole here; without this call the change is
// lost when the handler returns.
void setStateMap(CommandContext& c, const QString& key, const QVariantMap& m) {
    c.service.state().insert(key, m);
}

QString demoPhone(CommandContext& c) {
    return c.service.seed(QStringLiteral("account"))
        .value(QStringLiteral("demo_login"))
        .toMap()
        .value(QStringLiteral("phone"))
        .toString();
}

// The seeded accounts on the other side of the demo account's trades (the seller of its
// purchases, the buyer of its sales): they sign in with their own numbers like the demo account.
QVariantMap tradeAccount(CommandContext& c, const QString& phone) {
    // The test for an empty phone is needed because a seeded account without a "phone" also reads
    // as empty text and would otherwise match.
    for (const QVariant& v :
         c.service.seed(QStringLiteral("account")).value(QStringLiteral("trade_accounts")).toList())
        if (!phone.isEmpty() && v.toMap().value(QStringLiteral("phone")).toString() == phone)
            return v.toMap();
    return {};
}

// A changed password comes first, then that of a trade account, then that of the demo account. An
// empty result means the number has no password, as with one that signed up by code and never set
// any; LOGIN refuses it.
QString passwordOf(CommandContext& c, const QString& phone) {
    const QVariantMap changed = stateMap(c, kPasswords);
    if (changed.contains(phone))
        return changed.value(phone).toString();
    if (const QVariantMap account = tradeAccount(c, phone); !account.isEmpty())
        return account.value(QStringLiteral("password")).toString();
    if (phone == demoPhone(c))
        return c.service.seed(QStringLiteral("account"))
            .value(QStringLiteral("demo_login"))
            .toMap()
            .value(QStringLiteral("password"))
            .toString();
    return {};
}

// The member a session belongs to: the seeded demo account, or one signed up by code; nobody
// once the account was deleted.
QVariantMap memberFor(CommandContext& c, const QString& session) {
    // Asked before the stored members, so that a record still kept under an ended session can't
    // bring that session back.
    if (settings::isEndedSession(c, session))
        return {};
    const QVariantMap members = stateMap(c, kMembers);
    if (members.contains(session))
        return members.value(session).toMap();
    return settings::seededSessionMember(c.service, session);
}

void storeMember(CommandContext& c, const QVariantMap& member) {
    QVariantMap members = stateMap(c, kMembers);
    members.insert(member.value(QStringLiteral("SessionId")).toString(), member);
    setStateMap(c, kMembers, members);
}

// Completes a sign-in and checks no credential itself: callers must have verified the password or
// the code first. The test for deletion stands ahead of the three kinds of account, so it holds
// for the demo, trade and signed-up numbers alike.
CommandReply signIn(CommandContext& c, const QString& phone) {
    if (stateMap(c, kDeleted).contains(phone))
        return CommandReply::fail(-1, QStringLiteral("该账号已注销"));
    if (phone == demoPhone(c)) {
        // The member is looked up by the seeded session and not copied from the seed, so edits to
        // the profile made earlier are still there after signing in again.
        const QVariantMap demo = memberFor(c, c.service.seed(QStringLiteral("account"))
                                                  .value(QStringLiteral("login_answer"))
                                                  .toMap()
                                                  .value(QStringLiteral("SessionId"))
                                                  .toString());
        storeMember(c, demo);
        return CommandReply::ok(demo, QStringLiteral("登录成功"));
    }
    if (const QVariantMap account = tradeAccount(c, phone); !account.isEmpty()) {
        const QVariantMap seeded = account.value(QStringLiteral("answer")).toMap();
        // The seeded answer is the fallback when the session yields no member; otherwise the
        // current record, with its edits, is returned.
        QVariantMap member = memberFor(c, seeded.value(QStringLiteral("SessionId")).toString());
        if (member.isEmpty())
            member = seeded;
        storeMember(c, member);
        return CommandReply::ok(member, QStringLiteral("登录成功"));
    }
    // A number seen for the first time signs up: the account has no nickname yet.
    QVariantMap fresh = c.service.seed(QStringLiteral("account")).value(QStringLiteral("new_member")).toMap();
    // For 13800001234 the record gets Phone "138****1234", SessionId "session-13800001234" and Uid
    // "21234".
    fresh.insert(QStringLiteral("Phone"), QString(phone.left(3) + QStringLiteral("****") + phone.right(4)));
    fresh.insert(QStringLiteral("SessionId"), QString(QStringLiteral("session-") + phone));
    fresh.insert(QStringLiteral("Uid"), QString(QStringLiteral("2") + phone.right(4)));
    // The session is derived from the number, so a returning number leads to the same key. Its
    // stored record then replaces the new one, which keeps a nickname or picture saved since the
    // first sign-in.
    const QVariantMap known = memberFor(c, fresh.value(QStringLiteral("SessionId")).toString());
    if (!known.isEmpty())
        fresh = known;
    storeMember(c, fresh);
    return CommandReply::ok(fresh, QStringLiteral("登录成功"));
}

// Checks a code and uses it up in one step. A number with no code reads as empty text, so an empty
// code has to be refused first or it would match. A wrong code leaves the stored one in place for
// another try.
bool takeCode(CommandContext& c, const QString& num, const QString& code) {
    QVariantMap codes = stateMap(c, kCodes);
    if (code.isEmpty() || codes.value(num).toString() != code)
        return false;
    codes.remove(num);
    setStateMap(c, kCodes, codes);
    return true;
}

// Accepts an address that contains "@", or a phone number of 11 characters starting with "1". The
// code is the one fixed in the seed, the same for each number. Asking again replaces both the code
// and its recorded purpose, so the latest request decides what the code may be used for.
CommandReply issueCode(CommandContext& c, bool email) {
    const QString num = param(c, "Num");
    const bool valid =
        email ? num.contains(QLatin1Char('@')) : (num.size() == 11 && num.startsWith(QLatin1Char('1')));
    if (!valid)
        return CommandReply::fail(-1, email ? QStringLiteral("邮箱格式不正确")
                                            : QStringLiteral("手机号格式不正确"));
    QVariantMap codes = stateMap(c, kCodes);
    codes.insert(num, c.service.seed(QStringLiteral("account")).value(QStringLiteral("demo_code")));
    setStateMap(c, kCodes, codes);
    QVariantMap types = stateMap(c, kCodeTypes);
    types.insert(num, param(c, "Type"));
    setStateMap(c, kCodeTypes, types);
    return CommandReply::ok(QVariantMap{{QStringLiteral("mess"), QStringLiteral("ok")}});
}

// Success uses up the code whatever the "Type", so a BINDPHONE or BINDEMAIL that follows a "bind"
// check needs a newly issued one.
CommandReply checkCode(CommandContext& c) {
    const QString num = param(c, "Num");
    if (!takeCode(c, num, param(c, "Code")))
        return CommandReply::fail(-1, QStringLiteral("验证码错误"));
    // A check before a binding change only says it passed; a reset gets its token.
    if (param(c, "Type") == QLatin1String("bind"))
        return CommandReply::ok(QVariantMap{{QStringLiteral("SessionId"), QStringLiteral("ok")},
                                            {QStringLiteral("Uid"), QString()}});
    // The token goes back in the "SessionId" field, and MODIFYPWD recognises it when it arrives as
    // the session of that command. The same number gives the same token while the process runs, so
    // repeating the check just writes the entry again.
    const QString token = QStringLiteral("reset-") + QString::number(qHash(num), 16);
    QVariantMap resets = stateMap(c, kResets);
    resets.insert(token, num);
    setStateMap(c, kResets, resets);
    return CommandReply::ok(
        QVariantMap{{QStringLiteral("SessionId"), token}, {QStringLiteral("Uid"), QString()}});
}

// Runs the handler at once with a copy of the session's member, or answers that a sign-in is
// needed. Since the copy is separate, a handler that changes it must pass it to storeMember().
CommandReply needSession(CommandContext& c, const std::function<CommandReply(QVariantMap)>& then) {
    const QVariantMap member = memberFor(c, c.sessionId);
    if (member.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请登录"));
    return then(member);
}

const HandlerRegistration login("LOGIN", [](CommandContext& c) {
    const QString user = param(c, "UserName");
    const QString password = passwordOf(c, user);
    // Without the test for an empty password, an unknown number sent with an empty "Password"
    // would compare equal and be signed in. Both cases get the same answer as a wrong password.
    if (password.isEmpty() || param(c, "Password") != password)
        return CommandReply::fail(-1, QStringLiteral("账号或密码错误"));
    return signIn(c, user);
});

const HandlerRegistration loginCode("LOGINCODE", [](CommandContext& c) {
    const QString phone = param(c, "UserName");
    // The code travels in "Password" here. It is used up before signIn() runs, so it is gone even
    // if the account turns out to be deleted.
    if (!takeCode(c, phone, param(c, "Password")))
        return CommandReply::fail(-1, QStringLiteral("验证码错误或已过期"));
    return signIn(c, phone);
});

const HandlerRegistration sms("MZSMS", [](CommandContext& c) { return issueCode(c, false); });
const HandlerRegistration emailCode("SENDEMAILCODE", [](CommandContext& c) { return issueCode(c, true); });
// Phone and mail codes lie in one map keyed by "Num", so a single check serves both commands.
const HandlerRegistration checkSms("CHECKSMSCODE", [](CommandContext& c) { return checkCode(c); });
const HandlerRegistration checkEmail("CHECKEMAILCODE", [](CommandContext& c) { return checkCode(c); });

// Two ways lead here: a reset token sent as the session, or a signed-in member with a code. On the
// second way the purpose of the code is compared before takeCode() runs, so a code sent for
// something else is refused without being used up.
const HandlerRegistration modifyPassword("MODIFYPWD", [](CommandContext& c) {
    const QString password = param(c, "Password");
    // Refused before the token is taken, so the reset can be tried again. A stored empty password
    // would also make LOGIN refuse the account, as passwordOf() uses empty for "none".
    if (password.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("密码不能为空"));
    QVariantMap resets = stateMap(c, kResets);
    QString phone;
    if (resets.contains(c.sessionId)) {
        // take() removes the token, so one successful check allows one password change.
        phone = resets.take(c.sessionId).toString();
        setStateMap(c, kResets, resets);
    } else {
        const QVariantMap member = memberFor(c, c.sessionId);
        if (member.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("请登录"));
        phone = member.value(QStringLiteral("UserName"), member.value(QStringLiteral("Phone"))).toString();
        // A signed-in change needs the code sent to the account's own number for this purpose.
        if (stateMap(c, kCodeTypes).value(phone).toString() != QLatin1String("modpass") ||
            !takeCode(c, phone, param(c, "Code")))
            return CommandReply::fail(-1, QStringLiteral("验证码错误或已过期"));
    }
    QVariantMap passwords = stateMap(c, kPasswords);
    passwords.insert(phone, password);
    setStateMap(c, kPasswords, passwords);
    return CommandReply::ok(true, QStringLiteral("修改成功"));
});

// Builds the answer in layers, each insert replacing an earlier value of the same key, so the
// order of the blocks decides which source wins. Moving a block can change the result even though
// no value in it changes.
const HandlerRegistration spaceInfo("SPACEINFO", [](CommandContext& c) {
    return needSession(c, [&c](QVariantMap m) {
        QVariantMap self{{QStringLiteral("MemberId"), m.value(QStringLiteral("Uid"))},
                         {QStringLiteral("FirstName"), m.value(QStringLiteral("FirstName"))},
                         {QStringLiteral("Phone"), m.value(QStringLiteral("Phone"))},
                         {QStringLiteral("Face"), m.value(QStringLiteral("Face"))},
                         {QStringLiteral("Email"), m.value(QStringLiteral("Email"))},
                         {QStringLiteral("VIPState"), QStringLiteral("0")}};
        // Membership and chat switches of the seeded members; a new member has none.
        const QVariantMap profile = c.service.seed(QStringLiteral("account"))
                                        .value(QStringLiteral("member_profiles"))
                                        .toMap()
                                        .value(m.value(QStringLiteral("Uid")).toString())
                                        .toMap();
        for (auto it = profile.cbegin(); it != profile.cend(); ++it)
            self.insert(it.key(), it.value());
        // The membership as the membership centre keeps it for this member.
        for (const char* key : {"VIPState", "VIPStartTime", "VIPEndTime"})
            if (const QString v =
                    membership::vipField(c.service, m.value(QStringLiteral("Uid")).toString(), key);
                !v.isEmpty())
                self.insert(QString::fromUtf8(key), v);
        // What the settings pages changed: switches, bindings, verification and labels.
        const QVariantMap own = settings::memberFields(c, m.value(QStringLiteral("Uid")).toString());
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            self.insert(it.key(), it.value());
        // The personal area's own fields: the dress-up and totals each member is seeded with, and
        // counters that follow its own follows.
        {
            const QString uid = m.value(QStringLiteral("Uid")).toString();
            // The member with Uid "10001" has its profile directly in the "mine" seed; other
            // members get theirs through own::memberSeed().
            const QVariantMap seededProfile =
                uid == QLatin1String("10001")
                    ? c.service.seed(QStringLiteral("mine")).value(QStringLiteral("profile")).toMap()
                    : own::memberSeed(c.service, QStringLiteral("mine"), uid, QStringLiteral("profile"))
                          .toMap();
            for (auto it = seededProfile.cbegin(); it != seededProfile.cend(); ++it)
                self.insert(it.key(), it.value());
            // Written after the seeded profile so that the live counts replace any seeded ones.
            self.insert(QStringLiteral("FocusNum"), QString::number(mine::followedIds(c).size()));
            self.insert(QStringLiteral("FansNum"), QString::number(mine::fanCount(c)));
        }
        // Every member's campaign counts are those of its own two campaign lists.
        {
            const QString uid = m.value(QStringLiteral("Uid")).toString();
            // Each comparison adds 0 or 1. With three orders of this buyer, one of them having
            // "BuyerDel" set to "1", backed ends at 2; a campaign with "Del" set to "1" is left
            // out of started in the same way.
            qsizetype backed = 0, started = 0;
            for (const QVariant& o : crowds_state::orders(c.service))
                backed += seeded::text(o.toMap(), QStringLiteral("buyerUid")) == uid &&
                          seeded::text(o.toMap(), QStringLiteral("BuyerDel")) != QLatin1String("1");
            for (const QVariant& k : crowds_state::campaigns(c.service))
                started += seeded::text(k.toMap(), QStringLiteral("MemberId")) == uid &&
                           seeded::text(k.toMap(), QStringLiteral("Del")) != QLatin1String("1");
            self.insert(QStringLiteral("SendedCrowdsTotal"), QString::number(backed));
            self.insert(QStringLiteral("MineCrowdsTotal"), QString::number(started));
        }
        // Tested by presence and not by content, so a "Brief" saved as empty text still replaces
        // one from the layers before.
        if (m.contains(QStringLiteral("Brief")))
            self.insert(QStringLiteral("Brief"), m.value(QStringLiteral("Brief")));
        // The payout accounts the member bound (Alipay, WeChat).
        const QVariantMap bound =
            wallet_state::bindingsOf(c.service, m.value(QStringLiteral("Uid")).toString());
        for (auto it = bound.cbegin(); it != bound.cend(); ++it)
            self.insert(it.key(), it.value());
        // Computed last because it reads the final "VIPState" and "VIPGrade" from the answer,
        // after the seed, membership and settings layers have had their say.
        self.insert(QStringLiteral("VIPGrade"),
                    membership::vipGrade(seeded::text(self, QStringLiteral("VIPState")),
                                         seeded::text(self, QStringLiteral("VIPGrade"))));
        return CommandReply::ok(self);
    });
});

// Changes just the fields that were sent: a request with "Brief" alone keeps the nickname, while a
// "FirstName" sent as empty text clears it.
const HandlerRegistration saveProfile("UPSPACEINFO", [](CommandContext& c) {
    return needSession(c, [&c](QVariantMap m) {
        if (c.params.contains(QStringLiteral("FirstName")))
            m.insert(QStringLiteral("FirstName"), c.params.value(QStringLiteral("FirstName")));
        if (c.params.contains(QStringLiteral("Brief")))
            m.insert(QStringLiteral("Brief"), c.params.value(QStringLiteral("Brief")));
        storeMember(c, m);
        return CommandReply::ok(true, QStringLiteral("保存成功"));
    });
});

const HandlerRegistration saveFace("PROFILEFACE", [](CommandContext& c) {
    return needSession(c, [&c](QVariantMap m) {
        // The parameter is "face" and the record's field is "Face"; map keys are case-sensitive,
        // so the two spellings are not interchangeable.
        m.insert(QStringLiteral("Face"), param(c, "face"));
        storeMember(c, m);
        return CommandReply::ok(true);
    });
});

// The code must have been sent to the new number or address, which shows that the member can
// receive there; the record is changed after that check. The field name is kept as a pointer,
// which holds because callers pass string literals.
CommandReply bind(CommandContext& c, const char* field) {
    return needSession(c, [&c, field](QVariantMap m) {
        const QString num = param(c, "Num");
        if (!takeCode(c, num, param(c, "code")))
            return CommandReply::fail(-1, QStringLiteral("验证码错误"));
        m.insert(QString::fromUtf8(field), num);
        storeMember(c, m);
        return CommandReply::ok(true, QStringLiteral("绑定成功"));
    });
}

const HandlerRegistration bindPhone("BINDPHONE", [](CommandContext& c) { return bind(c, "Phone"); });
const HandlerRegistration bindEmail("BINDEMAIL", [](CommandContext& c) { return bind(c, "Email"); });

// Refused while an order of the member is still open; otherwise the account goes and its
// session ends with it.
const HandlerRegistration deleteAccount("ACCOUNTDELETION", [](CommandContext& c) {
    return needSession(c, [&c](QVariantMap m) {
        const QVariantMap ledger = c.service.state().value(QStringLiteral("ledger")).toMap();
        // An entry without "paid" converts to false and so counts as open. The loop ends before
        // anything is written, so a refusal leaves the account as it was.
        for (const QVariant& order : ledger)
            if (!order.toMap().value(QStringLiteral("paid")).toBool())
                return CommandReply::fail(-1, QStringLiteral("账号当前有进行中的订单，暂不能注销"));
        // The mark is stored under "UserName", or under "Phone" if the record has none, and
        // signIn() looks for it there.
        QVariantMap deleted = stateMap(c, kDeleted);
        deleted.insert(m.value(QStringLiteral("UserName"), m.value(QStringLiteral("Phone"))).toString(),
                       true);
        setStateMap(c, kDeleted, deleted);
        // Both steps are needed: the mark above stops later sign-ins, and ending the session makes
        // memberFor() return nobody for the one in use.
        settings::endSession(c, c.sessionId);
        return CommandReply::ok(true, QStringLiteral("注销成功"));
    });
});

const HandlerRegistration documents("DOCUMENTSINFO", [](CommandContext& c) {
    // Merging replaces documents with the same id, so the OC seed wins over goods publishing, and
    // that over the account seed. No session is asked for, so documents can be read before signing
    // in.
    QVariantMap docs = c.service.seed(QStringLiteral("account")).value(QStringLiteral("documents")).toMap();
    // The goods release standards live with the goods publishing seed.
    docs.insert(
        c.service.seed(QStringLiteral("goods_publishing")).value(QStringLiteral("documents")).toMap());
    // The OC design notices and the design agreement live with the OC seed.
    docs.insert(c.service.seed(QStringLiteral("oc")).value(QStringLiteral("documents")).toMap());
    const QString id = param(c, "id");
    if (!docs.contains(id))
        return CommandReply::fail(-1, QStringLiteral("文档不存在"));
    return CommandReply::ok(docs.value(id));
});

const HandlerRegistration adwords("ADWORDS", [](CommandContext& c) {
    // The home page's announcements and pop-ups are seeded with the posts.
    QVariantMap groups = c.service.seed(QStringLiteral("posts")).value(QStringLiteral("adwords")).toMap();
    // Later seeds replace whole groups of the same id and do not join their entries; the market
    // seed, merged last, has the final word.
    groups.insert(c.service.seed(QStringLiteral("account")).value(QStringLiteral("adwords")).toMap());
    groups.insert(c.service.seed(QStringLiteral("search")).value(QStringLiteral("adwords")).toMap());
    groups.insert(c.service.seed(QStringLiteral("market")).value(QStringLiteral("adwords")).toMap());
    // An unknown group is answered with an empty list and success, unlike an unknown document,
    // which fails.
    return CommandReply::ok(groups.value(param(c, "groupId"), QVariantList{}));
});

} // namespace
} // namespace local
