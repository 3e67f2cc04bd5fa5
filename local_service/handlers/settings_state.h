#pragma once
// What the member's settings keep in the service: who a session belongs to (and whether the
// account behind it was deleted), the member's switches, bindings, verification and labels that
// SPACEINFO shows, the two address books and the two block lists, so that the account, chat,
// checkout and creator handlers read the same values the settings commands change.
#include "seeded.h"

#include <QStringList>

namespace local::settings {

inline constexpr const char* kEndedSessions = "settings.endedSessions"; // session -> true
inline constexpr const char* kMemberFields = "settings.memberFields";   // uid -> {field: value}
inline constexpr const char* kShippingBook = "addresses";               // the checkout's key as well
inline constexpr const char* kReturnBook = "settings.returnAddresses";
inline constexpr const char* kBlocks = "settings.blocks"; // type -> [member id], newest first

inline QVariantMap settingsSeed(const LocalService& service) {
    return service.seed(QStringLiteral("account_settings"));
}

inline bool isEndedSession(CommandContext& c, const QString& session) {
    return c.service.state().value(QString::fromUtf8(kEndedSessions)).toMap().contains(session);
}

inline void endSession(CommandContext& c, const QString& session) {
    QVariantMap ended = c.service.state().value(QString::fromUtf8(kEndedSessions)).toMap();
    ended.insert(session, true);
    c.service.state().insert(QString::fromUtf8(kEndedSessions), ended);
}

// The sign-in answer of a seeded account by its session: the demo account or one of the two on
// the other side of its trades. A client that kept its session across a restart of the service
// is still known.
inline QVariantMap seededSessionMember(const LocalService& service, const QString& session) {
    if (session.isEmpty())
        return {};
    const QVariantMap account = service.seed(QStringLiteral("account"));
    const QVariantMap demo = account.value(QStringLiteral("login_answer")).toMap();
    if (session == seeded::text(demo, QStringLiteral("SessionId")))
        return demo;
    for (const QVariant& v : account.value(QStringLiteral("trade_accounts")).toList()) {
        const QVariantMap answer = v.toMap().value(QStringLiteral("answer")).toMap();
        if (session == seeded::text(answer, QStringLiteral("SessionId")))
            return answer;
    }
    return {};
}

// The sign-in answer of a member by uid: a seeded account, else one signed in here; empty for an
// unknown member. Whatever a member makes is signed with these name and face.
inline QVariantMap memberByUid(LocalService& service, const QString& uid) {
    if (uid.isEmpty())
        return {};
    const QVariantMap account = service.seed(QStringLiteral("account"));
    const QVariantMap demo = account.value(QStringLiteral("login_answer")).toMap();
    if (seeded::text(demo, QStringLiteral("Uid")) == uid)
        return demo;
    for (const QVariant& v : account.value(QStringLiteral("trade_accounts")).toList()) {
        const QVariantMap answer = v.toMap().value(QStringLiteral("answer")).toMap();
        if (seeded::text(answer, QStringLiteral("Uid")) == uid)
            return answer;
    }
    for (const QVariant& v : service.state().value(QStringLiteral("account_members")).toMap())
        if (seeded::text(v.toMap(), QStringLiteral("Uid")) == uid)
            return v.toMap();
    return {};
}

// The uid of a session: a member signed in (by code or password), or a seeded account; empty
// for an unknown one.
inline QString uidOfSession(LocalService& service, const QString& session) {
    const QVariantMap members = service.state().value(QStringLiteral("account_members")).toMap();
    if (members.contains(session))
        return seeded::text(members.value(session).toMap(), QStringLiteral("Uid"));
    return seeded::text(seededSessionMember(service, session), QStringLiteral("Uid"));
}

// The uid of the request's session: a member signed in by code, or a seeded account; empty
// without a session, for an unknown one and for one whose account was deleted.
inline QString sessionUid(CommandContext& c) {
    if (c.sessionId.isEmpty() || isEndedSession(c, c.sessionId))
        return {};
    return uidOfSession(c.service, c.sessionId);
}

// The member's settings fields as SPACEINFO shows them: the seeded ones of that member, then
// what the member changed.
inline QVariantMap memberFieldsOf(LocalService& service, const QString& uid) {
    QVariantMap fields =
        settingsSeed(service).value(QStringLiteral("member_fields")).toMap().value(uid).toMap();
    const QVariantMap changed =
        service.state().value(QString::fromUtf8(kMemberFields)).toMap().value(uid).toMap();
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        fields.insert(it.key(), it.value());
    return fields;
}

inline QVariantMap memberFields(CommandContext& c, const QString& uid) {
    return memberFieldsOf(c.service, uid);
}

inline QString memberField(CommandContext& c, const QString& uid, const QString& key) {
    return seeded::text(memberFields(c, uid), key);
}

inline void setMemberFieldOf(LocalService& service, const QString& uid, const QString& key,
                             const QVariant& value) {
    QVariantMap all = service.state().value(QString::fromUtf8(kMemberFields)).toMap();
    QVariantMap own = all.value(uid).toMap();
    own.insert(key, value);
    all.insert(uid, own);
    service.state().insert(QString::fromUtf8(kMemberFields), all);
}

inline void setMemberField(CommandContext& c, const QString& uid, const QString& key, const QVariant& value) {
    setMemberFieldOf(c.service, uid, key, value);
}

// A member's address book: the demo member's shipping book starts from the checkout's seeded
// addresses (a test may replace it through the state), its return book from the settings seed;
// every other member's books start from that member's own seeded addresses, so no member ever
// ships to or returns to another's.
inline QString addressBookKey(bool returns, const QString& uid) {
    const QString base = QString::fromUtf8(returns ? kReturnBook : kShippingBook);
    return uid.isEmpty() || uid == QLatin1String("10001") ? base : QString(base + QLatin1Char('.') + uid);
}

inline QVariantList addressBook(LocalService& service, bool returns, const QString& uid) {
    const QString key = addressBookKey(returns, uid);
    if (!service.state().contains(key)) {
        QVariant seeded;
        if (key == QString::fromUtf8(returns ? kReturnBook : kShippingBook))
            seeded = returns ? settingsSeed(service).value(QStringLiteral("return_addresses"))
                             : service.seed(QStringLiteral("checkout")).value(QStringLiteral("addresses"));
        else
            seeded = settingsSeed(service)
                         .value(returns ? QStringLiteral("member_return_addresses")
                                        : QStringLiteral("member_addresses"))
                         .toMap()
                         .value(uid);
        service.state().insert(key, seeded.toList());
    }
    return service.state().value(key).toList();
}

inline void storeAddressBook(LocalService& service, bool returns, const QString& uid,
                             const QVariantList& book) {
    service.state().insert(addressBookKey(returns, uid), book);
}

// The ids on a block list ("black": creator pages, "chatblack": private messages).
inline QStringList blockedIds(LocalService& service, const QString& type) {
    QVariantMap all = service.state().value(QString::fromUtf8(kBlocks)).toMap();
    if (!all.contains(type)) {
        QStringList ids =
            settingsSeed(service).value(QStringLiteral("blocks")).toMap().value(type).toStringList();
        // One black list for the service: the creators the creator pages' seed has blocked are on it.
        if (type == QLatin1String("black"))
            for (const QString& id :
                 service.seed(QStringLiteral("painters")).value(QStringLiteral("blacks")).toStringList())
                if (!ids.contains(id))
                    ids.append(id);
        all.insert(type, ids);
        service.state().insert(QString::fromUtf8(kBlocks), all);
    }
    return all.value(type).toStringList();
}

inline bool isBlocked(LocalService& service, const QString& type, const QString& memberId) {
    return blockedIds(service, type).contains(memberId);
}

inline void storeBlockedIds(LocalService& service, const QString& type, const QStringList& ids) {
    QVariantMap all = service.state().value(QString::fromUtf8(kBlocks)).toMap();
    all.insert(type, ids);
    service.state().insert(QString::fromUtf8(kBlocks), all);
}

} // namespace local::settings
