#pragma once
// System notices the service writes to one member as things happen to them (a plan they were
// chosen for, work handed in, a milestone accepted): they head that member's "通知" list, count as
// unread until the list is read, and a push tells the member's program that a notice came.
#include "seeded.h"

#include "kavri_app/json/json.h"

#include <QDateTime>

namespace local::notices {

inline const QString kPosted = QStringLiteral("notices.posted"); // uid -> rows, newest first

inline QVariantList postedTo(LocalService& service, const QString& uid) {
    return service.state().value(kPosted).toMap().value(uid).toList();
}

inline void storePosted(LocalService& service, const QString& uid, const QVariantList& rows) {
    QVariantMap all = service.state().value(kPosted).toMap();
    all.insert(uid, rows);
    service.state().insert(kPosted, all);
}

inline void post(LocalService& service, const QString& uid, const QString& group, const QString& id,
                 const QString& title, const QString& text, const QString& upType = QStringLiteral("2"),
                 const QString& toUrl = QString()) {
    if (uid.isEmpty())
        return;
    QVariantMap row;
    row.insert(QStringLiteral("Name_cn"), title);
    row.insert(QStringLiteral("Review"), text);
    row.insert(QStringLiteral("upType"), upType);
    row.insert(QStringLiteral("GroupId"), group);
    row.insert(QStringLiteral("ProId"), id);
    if (!toUrl.isEmpty())
        row.insert(QStringLiteral("toUrl"), toUrl);
    row.insert(QStringLiteral("AccTime"),
               QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    row.insert(QStringLiteral("IsCheck"), QStringLiteral("0"));
    row.insert(QStringLiteral("mbr_Uid"), QStringLiteral("1"));
    row.insert(QStringLiteral("mbr_Name"), QStringLiteral("墨舟"));
    row.insert(QStringLiteral("mbr_Face"), QStringLiteral("avatar/official.png"));
    QVariantList rows = postedTo(service, uid);
    rows.prepend(row);
    storePosted(service, uid, rows);
    QVariantMap data;
    data.insert(QStringLiteral("eventType"), QStringLiteral("NEWMSGCHAT"));
    data.insert(QStringLiteral("lists"), QVariantList());
    data.insert(QStringLiteral("client_id"), QString());
    service.push().sendToUsers({uid}, kavri::json::write(QVariantMap{{QStringLiteral("Data"), data}}));
}

// A notice about a commission order (chosen, handed in, confirmed, a request or its answer): a
// plan's notice opens the plan, which has none of the order's actions, so this one carries the
// order page as its link, as the service's linked notices do (upType "1" with "toUrl").
inline void postPlanOrder(LocalService& service, const QString& uid, const QString& orderId,
                          const QString& title, const QString& text) {
    post(service, uid, QStringLiteral("mbPlan"), orderId, title, text, QStringLiteral("1"),
         QStringLiteral("/plan/order/detail?id=") + orderId);
}

} // namespace local::notices
