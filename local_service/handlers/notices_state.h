#pragma once
// What reaches a member as things happen to it: a like, a comment, a reply or an @ of another member
// on its things, a new follower, and the system notices of its trades and plans. Each member has
// its own five lists ("likemine", "remine", "atmine", "newFans", "notemine"), newest first; the demo
// member's start with the seeded rows. A new row counts as unread until its list is read, and a push
// tells the member's program that a notice came, so its badges move while it is open.
//
// Seeded rows and new ones come out of one builder (shapedNotice), so a new notice carries the keys
// its seeded kin carry.
#include "seeded.h"

namespace local::notices {

// The lists, by the names the client's routes give them.
inline const QString kLikes = QStringLiteral("likemine");
inline const QString kReplies = QStringLiteral("remine");
inline const QString kMentions = QStringLiteral("atmine");
inline const QString kFollowers = QStringLiteral("newFans");
inline const QString kSystem = QStringLiteral("notemine");

// The row of `list` that `fields` describe, in the one shape of that list's rows: what the fields
// leave out is filled as the seeded rows have it (unread, an ordinary member, the time now).
QVariantMap shapedNotice(const QString& list, const QVariantMap& fields);

QVariantList rowsOf(LocalService& service, const QString& uid, const QString& list);
void storeRows(LocalService& service, const QString& uid, const QString& list, const QVariantList& rows);

// Puts `row` at the head of the member's list and tells the member's program. A row of the same act
// (the same member, object and phrase) already in the list leaves it, so a like taken back and given
// again stands once; a stand-in row of a test (`once` false) is always added.
void tell(LocalService& service, const QString& uid, const QString& list, const QVariantMap& row,
          bool once = true);

// What one member did to another's thing, as the receiver's member row names it.
struct Act {
    QString actor;   // the acting member's uid
    QString group;   // the kind of object: "object", "photo", "review", "crowds", ...
    QString proId;   // its id
    QString phrase;  // "赞了你的作品", "回复了你的评论", ...
    QString text;    // the row's main text: the liked content, the comment, the reply
    QString review;  // the quoted text under it, may be empty
    QString rid;     // the comment (replies and mentions in comments)
    QString rootRid; // the comment its thread starts with, when another
};

// Tells `receiver` of the act in `list`; nothing when the member acted on its own thing. An act on an
// activity's entry names the activity (`aid`), which its row opens the entry in.
void actOn(LocalService& service, const QString& receiver, const QString& list, const Act& act,
           const QString& aid = {});

// Tells `member` that `follower` follows it now.
void followed(LocalService& service, const QString& member, const QString& follower);

// A system notice to one member: a plan it was chosen for, work handed in, an order paid or shipped.
void post(LocalService& service, const QString& uid, const QString& group, const QString& id,
          const QString& title, const QString& text, const QString& upType = QStringLiteral("2"),
          const QString& toUrl = QString());

// A notice about a commission order (chosen, handed in, confirmed, a request or its answer): a
// plan's notice opens the plan, which has none of the order's actions, so this one carries the
// order page as its link, as the service's linked notices do (upType "1" with "toUrl").
inline void postPlanOrder(LocalService& service, const QString& uid, const QString& orderId,
                          const QString& title, const QString& text) {
    post(service, uid, QStringLiteral("mbPlan"), orderId, title, text, QStringLiteral("1"),
         QStringLiteral("/plan/order/detail?id=") + orderId);
}

// The order notices open the receiver's own side of the trade: "4" the seller's page, "5" the
// buyer's.
inline const QString kSellerSide = QStringLiteral("4");
inline const QString kBuyerSide = QStringLiteral("5");

} // namespace local::notices
