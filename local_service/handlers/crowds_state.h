#pragma once
// The campaigns and backer orders of crowdfunding as the service keeps them: both are read from
// the seed ("crowds.json") on first use and then live in the state, so every command's effect
// stays until a reset.
#include "seeded.h"

#include <QDateTime>

namespace local::crowds_state {

inline const QString kCampaigns = QStringLiteral("crowds.campaigns");
inline const QString kOrders = QStringLiteral("crowds.orders");

// Every key a campaign carries, as one that says nothing of it has it, and every key of its tiers:
// new campaigns and tiers are made in them and the seeded ones completed with them.
inline const QVariantMap& campaignShape() {
    static const QVariantMap shape = [] {
        QVariantMap m;
        for (const char* empty :
             {"id", "MemberId", "Cate", "Title", "StartTime", "AccTime", "ModifyTime", "Remark", "EndTime",
              "FirstName", "Face", "VIPSkinColor", "SkinAvatarImage"})
            m.insert(QString::fromUtf8(empty), QString());
        for (const char* zero : {"FollowNum", "ReviewNum", "ViewNum", "Del", "SellerDel", "BuyerDel",
                                 "TotalMember", "PreProgress", "DaysLeft", "VIPState", "IsFollow"})
            m.insert(QString::fromUtf8(zero), QStringLiteral("0"));
        m.insert(QStringLiteral("Amount"), QStringLiteral("0.00"));
        m.insert(QStringLiteral("TotalAmount"), QStringLiteral("0.00"));
        m.insert(QStringLiteral("State"), QStringLiteral("1"));
        m.insert(QStringLiteral("MemberType"), QStringLiteral("1"));
        for (const char* list : {"covers", "thumbs", "tiers", "reviews"})
            m.insert(QString::fromUtf8(list), QVariantList());
        return m;
    }();
    return shape;
}

inline const QVariantMap& tierShape() {
    static const QVariantMap shape = [] {
        QVariantMap t;
        for (const char* empty : {"id", "Title", "Description", "StartTime", "StartTimeTitle", "Banner"})
            t.insert(QString::fromUtf8(empty), QString());
        t.insert(QStringLiteral("Price"), QStringLiteral("0.00"));
        t.insert(QStringLiteral("StockNum"), QStringLiteral("0"));
        t.insert(QStringLiteral("ShipType"), QStringLiteral("0"));
        t.insert(QStringLiteral("IsConsignment"), QStringLiteral("0"));
        t.insert(QStringLiteral("thumbs"), QVariantList());
        return t;
    }();
    return shape;
}

// The campaign with every key of its shape, and each tier with every key of a tier's.
inline QVariantMap shapedCampaign(QVariantMap campaign) {
    QVariantMap m = seeded::completed(std::move(campaign), campaignShape());
    QVariant& tiers = m[QStringLiteral("tiers")];
    if (tiers.typeId() != QMetaType::QVariantList)
        tiers = tiers.toList();
    for (QVariant& t : seeded::held<QVariantList>(tiers))
        t = seeded::completed(t.typeId() == QMetaType::QVariantMap ? std::move(seeded::held<QVariantMap>(t))
                                                                   : t.toMap(),
                              tierShape());
    return m;
}

// A seeded campaign that is still running says in how many days it ends ("endsInDays"), so its
// "EndTime" lies ahead of whenever the service runs.
inline QVariantList campaigns(LocalService& service) {
    if (!service.state().contains(kCampaigns)) {
        QVariantList list =
            service.seed(QStringLiteral("crowds")).value(QStringLiteral("campaigns")).toList();
        const qint64 now = QDateTime::currentSecsSinceEpoch();
        for (QVariant& v : list) {
            QVariantMap c = v.toMap();
            if (c.contains(QStringLiteral("endsInDays"))) {
                const qint64 days = c.take(QStringLiteral("endsInDays")).toLongLong();
                c.insert(QStringLiteral("EndTime"), QString::number(now + days * 86400 + 3600));
            }
            v = c;
        }
        service.state().insert(kCampaigns, list);
    }
    return service.state().value(kCampaigns).toList();
}

inline void storeCampaigns(LocalService& service, const QVariantList& list) {
    service.state().insert(kCampaigns, list);
}

inline qsizetype indexOf(const QVariantList& list, const QString& key, const QString& id) {
    for (qsizetype i = 0; i < list.size(); ++i)
        if (seeded::text(list[i].toMap(), key) == id)
            return i;
    return -1;
}

inline qsizetype campaignIndex(const QVariantList& list, const QString& id) {
    return indexOf(list, QStringLiteral("id"), id);
}

// Every backer order: {"BookNumber", "Cid", "ProId" (the tier), "buyerUid", "BuyNum",
// "ShipState", "AfState", "LockState", the address, "ShipName", "ShipNum", "Traces", "Files",
// "FilePath", "TotalPay" (free supports), "review", "BuyerDel"}.
inline QVariantList orders(LocalService& service) {
    if (!service.state().contains(kOrders))
        service.state().insert(
            kOrders, service.seed(QStringLiteral("crowds")).value(QStringLiteral("orders")).toList());
    return service.state().value(kOrders).toList();
}

inline void storeOrders(LocalService& service, const QVariantList& list) {
    service.state().insert(kOrders, list);
}

} // namespace local::crowds_state
