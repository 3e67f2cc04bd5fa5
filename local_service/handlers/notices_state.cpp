/*
 * Keeps each member's notice lists in the service state, newest row first, and brings every row to
 * one shape per list. The event functions (an act on a post, a new follower, a system message)
 * gather their fields and hand them to tell(), which shapes the row, drops an earlier row of the
 * same act if asked, stores the list and then pushes a frame to the member. Reading falls back to
 * the seed for the demo member until a list of its own is stored. Seeded rows are shaped by the
 * same builder, so both kinds compare and display alike.
 */
#include "notices_state.h"
#include "own_state.h"
#include "settings_state.h"

#include "kavri_app/json/json.h"

#include <QDateTime>
#include <algorithm>

namespace local::notices {
namespace {

const QString kNoticeLists = QStringLiteral("notices.lists"); // uid -> {list -> rows}

// The lists whose rows tell of another member's act on a post; followers and system notices have
// row shapes of their own.
bool isMemberList(const QString& list) {
    return list == kLikes || list == kReplies || list == kMentions;
}

// The keys a row of the list carries only when it has a value, as the seeded rows do.
const char* const kOptionalKeys[] = {"Review", "RId", "RootRId", "aid", "AskId", "toUrl"};

QString nowText(const QString& list) {
    const QDateTime now = QDateTime::currentDateTime();
    return now.toString(list == kSystem ? QStringLiteral("yyyy-MM-dd HH:mm:ss")
                                        : QStringLiteral("MM-dd HH:mm"));
}

// Whether two rows tell of the same act.
bool sameAct(const QString& list, const QVariantMap& a, const QVariantMap& b) {
    if (list == kFollowers)
        return seeded::text(a, QStringLiteral("mbr_id")) == seeded::text(b, QStringLiteral("mbr_id"));
    // System notices never count as the same act, so two with identical text both stay in the
    // list.
    if (!isMemberList(list))
        return false;
    // RId takes part so that two replies by one member under the same post remain two rows, while
    // a repeated like, equal in all five keys, matches its earlier row.
    for (const char* key : {"mbr_Uid", "GroupId", "ProId", "upType", "RId"})
        if (seeded::text(a, QString::fromUtf8(key)) != seeded::text(b, QString::fromUtf8(key)))
            return false;
    return true;
}

// The frame carries no row, only the sign that something changed, so the list has to be stored
// before this is called.
void tellProgram(LocalService& service, const QString& uid) {
    QVariantMap data;
    data.insert(QStringLiteral("eventType"), QStringLiteral("NEWMSGCHAT"));
    data.insert(QStringLiteral("lists"), QVariantList());
    data.insert(QStringLiteral("client_id"), QString());
    service.push().sendToUsers({uid}, kavri::json::write(QVariantMap{{QStringLiteral("Data"), data}}));
}

// The seeded rows pass through the builder new rows are made with.
const SeedShaping noticeShapes(10, [](QVariantMap& seeds) {
    for (const QString& list : {kLikes, kReplies, kMentions, kFollowers, kSystem})
        seeded::shapeSeededList(seeds, {QStringLiteral("notices"), list},
                                [list](const QVariantMap& row) { return shapedNotice(list, row); });
});

} // namespace

// Builds the row from scratch: a field that is not named here or in kOptionalKeys is dropped, and
// a required one that is missing or empty gets its default. A caller adding a new field must add
// it here too.
QVariantMap shapedNotice(const QString& list, const QVariantMap& fields) {
    QVariantMap row;
    const auto put = [&](const char* key, const QString& otherwise) {
        const QString k = QString::fromUtf8(key);
        const QString given = seeded::text(fields, k);
        row.insert(k, given.isEmpty() ? otherwise : given);
    };
    put("IsCheck", QStringLiteral("0"));
    // The clock is read only for a row that brings no time of its own.
    if (const QString time = seeded::text(fields, QStringLiteral("AccTime")); !time.isEmpty())
        row.insert(QStringLiteral("AccTime"), time);
    else
        row.insert(QStringLiteral("AccTime"), nowText(list));
    if (list == kFollowers) {
        put("mbr_id", QString());
        put("mbr_FirstName", QString());
        put("mbr_Pic", QString());
        put("mbr_MemberType", QStringLiteral("1"));
        return row;
    }
    put("mbr_Uid", QString());
    put("mbr_Name", QString());
    put("mbr_Face", QString());
    put("GroupId", QString());
    put("ProId", QString());
    put("Name_cn", QString());
    put("upType", QString());
    if (isMemberList(list)) {
        put("mbr_MemberType", QStringLiteral("1"));
        // A like defaults to "0", a reply or mention to "1"; a value given in the fields wins.
        put("isReview", list == kLikes ? QStringLiteral("0") : QStringLiteral("1"));
    } else {
        put("Review", QString());
    }
    for (const char* key : kOptionalKeys)
        if (const QString v = seeded::text(fields, QString::fromUtf8(key)); !v.isEmpty())
            row.insert(QString::fromUtf8(key), v);
    return row;
}

QVariantList rowsOf(LocalService& service, const QString& uid, const QString& list) {
    const QVariantMap all = service.state().value(kNoticeLists).toMap();
    const QVariantMap own = all.value(uid).toMap();
    // Tests for the key rather than for rows, so a list stored empty stays empty and does not
    // bring the demo member's seeded rows back.
    if (own.contains(list))
        return own.value(list).toList();
    if (own::isDemo(uid))
        return service.seed(QStringLiteral("notices")).value(list).toList();
    return {};
}

// The nested maps come out of the state as copies, so each level is put back: the rows into the
// member's map, that into the map of all members, and that into the state.
void storeRows(LocalService& service, const QString& uid, const QString& list, const QVariantList& rows) {
    QVariantMap all = service.state().value(kNoticeLists).toMap();
    QVariantMap own = all.value(uid).toMap();
    own.insert(list, rows);
    all.insert(uid, own);
    service.state().insert(kNoticeLists, all);
}

void tell(LocalService& service, const QString& uid, const QString& list, const QVariantMap& row, bool once) {
    if (uid.isEmpty())
        return;
    const QVariantMap shaped = shapedNotice(list, row);
    QVariantList rows = rowsOf(service, uid, list);
    // With once set, a repeated act moves to the top as a new row: [B, A read] becomes [A unread,
    // B] when A comes again. Without it nothing matches and the earlier rows all stay.
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [&](const QVariant& v) { return once && sameAct(list, v.toMap(), shaped); }),
               rows.end());
    rows.prepend(shaped);
    storeRows(service, uid, list, rows);
    tellProgram(service, uid);
}

void actOn(LocalService& service, const QString& receiver, const QString& list, const Act& act,
           const QString& aid) {
    // A member's act on its own post makes no notice.
    if (receiver.isEmpty() || act.actor.isEmpty() || receiver == act.actor)
        return;
    const QVariantMap who = settings::memberByUid(service, act.actor);
    QVariantMap row;
    row.insert(QStringLiteral("mbr_Uid"), act.actor);
    row.insert(QStringLiteral("mbr_Name"), who.value(QStringLiteral("FirstName")));
    row.insert(QStringLiteral("mbr_Face"), who.value(QStringLiteral("Face")));
    row.insert(QStringLiteral("GroupId"), act.group);
    row.insert(QStringLiteral("ProId"), act.proId);
    row.insert(QStringLiteral("upType"), act.phrase);
    row.insert(QStringLiteral("Name_cn"), act.text);
    // Review, RId and RootRId may be empty here; for the member lists shapedNotice() then leaves
    // the key out of the row.
    row.insert(QStringLiteral("Review"), act.review);
    row.insert(QStringLiteral("RId"), act.rid);
    row.insert(QStringLiteral("RootRId"), act.rootRid);
    if (!aid.isEmpty())
        row.insert(QStringLiteral("aid"), aid);
    tell(service, receiver, list, row);
}

void followed(LocalService& service, const QString& member, const QString& follower) {
    if (member.isEmpty() || follower.isEmpty() || member == follower)
        return;
    const QVariantMap who = settings::memberByUid(service, follower);
    // Only who followed is passed on; the unread mark, the time and the member type come from the
    // defaults of shapedNotice().
    tell(service, member, kFollowers,
         {{QStringLiteral("mbr_id"), follower},
          {QStringLiteral("mbr_FirstName"), who.value(QStringLiteral("FirstName"))},
          {QStringLiteral("mbr_Pic"), who.value(QStringLiteral("Face"))}});
}

void post(LocalService& service, const QString& uid, const QString& group, const QString& id,
          const QString& title, const QString& text, const QString& upType, const QString& toUrl) {
    QVariantMap row;
    row.insert(QStringLiteral("Name_cn"), title);
    row.insert(QStringLiteral("Review"), text);
    row.insert(QStringLiteral("upType"), upType);
    row.insert(QStringLiteral("GroupId"), group);
    row.insert(QStringLiteral("ProId"), id);
    row.insert(QStringLiteral("toUrl"), toUrl);
    row.insert(QStringLiteral("mbr_Uid"), QStringLiteral("1"));
    row.insert(QStringLiteral("mbr_Name"), QStringLiteral("墨舟"));
    row.insert(QStringLiteral("mbr_Face"), QStringLiteral("avatar/official.png"));
    tell(service, uid, kSystem, row);
}

} // namespace local::notices
