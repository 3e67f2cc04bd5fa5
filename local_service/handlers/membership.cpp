// The paid membership: the plans and the member's state (VIPGOODS), membership orders
// (VIPDEPOSIT) whose payment makes the member active, extends the end date and adds an opening
// record and a trade record, the auto-renewal contracts that a signing WeChat payment adds and
// DELETECONTRACTAPP ends, and the opening records.
//
// The state lives under "vip" in the service state: "VIPState", "VIPStartTime", "VIPEndTime"
// (Unix seconds as text), "deposits" and "contracts" (newest first). A test may set any of them
// through /_test/state; a reset brings back the seeded member (membership_state.h), without a
// contract.
#include "membership_state.h"
#include "own_state.h"
#include "settings_state.h"
#include "wallet_state.h"

#include <QDateTime>

namespace local {
namespace {

using payments::fenOf;
using payments::textOf;
using seeded::text;
namespace ws = wallet_state;

const QString kVip = QStringLiteral("vip");
constexpr qint64 kDaySeconds = 86400;

QVariantMap vipSeed(LocalService& service) {
    return service.seed(QStringLiteral("commerce"))
        .value(QStringLiteral("answers"))
        .toMap()
        .value(QStringLiteral("VIPGOODS"))
        .toMap();
}

QString dayText(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd"));
}

QString timeText(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// Eleven ended contracts and twelve openings, the newest a month ago, so both lists have two
// pages before the member buys anything.
QVariantList seededContracts() {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVariantList out;
    for (int i = 0; i < 11; ++i) {
        const qint64 signedAt = now - (40 + 31 * i) * kDaySeconds;
        QVariantMap row;
        row.insert(QStringLiteral("id"), QString::number(100 - i));
        row.insert(QStringLiteral("ContractChannel"), QStringLiteral("微信支付"));
        row.insert(QStringLiteral("ContractId"), QStringLiteral("C%1").arg(2024000100 - i));
        row.insert(QStringLiteral("ChangeType"), QStringLiteral("DELETE"));
        row.insert(QStringLiteral("AddTimeTitle"), timeText(signedAt));
        row.insert(QStringLiteral("LastPayTimeTitle"), QString());
        row.insert(QStringLiteral("Amount"), i % 3 == 0 ? QStringLiteral("9.90") : QStringLiteral("12.00"));
        out.append(row);
    }
    return out;
}

QVariantMap depositRow(const QString& bookNumber, qint64 start, qint64 days, const QString& type,
                       const QString& typeTitle) {
    QVariantMap row;
    row.insert(QStringLiteral("BId"), bookNumber);
    row.insert(QStringLiteral("BookNumber"), bookNumber);
    row.insert(QStringLiteral("Days"), QString::number(days));
    row.insert(QStringLiteral("DepositType"), type);
    row.insert(QStringLiteral("StartTime"), QString::number(start));
    row.insert(QStringLiteral("StartTimeTitle"), dayText(start));
    row.insert(QStringLiteral("EndTime"), QString::number(start + days * kDaySeconds));
    row.insert(QStringLiteral("EndTimeTitle"), dayText(start + days * kDaySeconds));
    row.insert(QStringLiteral("DepositTypeTitle"), typeTitle);
    return row;
}

QVariantList seededDeposits() {
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QVariantList out;
    for (int i = 0; i < 12; ++i) {
        const qint64 days = i % 4 == 3 ? 365 : 31;
        const qint64 start = now - (31 + 31 * i) * kDaySeconds - days * kDaySeconds / 2;
        const bool byContract = i % 3 == 1;
        out.append(depositRow(QStringLiteral("VIP2024%1").arg(1200 - i, 4, 10, QLatin1Char('0')), start, days,
                              byContract ? QStringLiteral("contract") : QStringLiteral("wxpay"),
                              byContract ? QStringLiteral("自动续费") : QStringLiteral("微信支付")));
    }
    return out;
}

// The member's membership as the service keeps it, made from the seed on first use.
QVariantMap vipOf(LocalService& service, const QString& uid) {
    const QString key = membership::vipKey(uid);
    const bool demo = key == kVip;
    QVariantMap vip = service.state().value(key).toMap();
    bool changed = false;
    const auto seedKey = [&](const QString& key, const QVariant& value) {
        if (!vip.contains(key)) {
            vip.insert(key, value);
            changed = true;
        }
    };
    // The member's seeded profile says what the membership is until something changes it.
    for (const char* key : {"VIPState", "VIPStartTime", "VIPEndTime"})
        seedKey(QString::fromUtf8(key), membership::vipField(service, uid, key));
    // Only the demo member has a history of contracts and openings before it buys anything.
    if (!vip.contains(QStringLiteral("contracts"))) {
        vip.insert(QStringLiteral("contracts"), demo ? seededContracts() : QVariantList());
        changed = true;
    }
    if (!vip.contains(QStringLiteral("deposits"))) {
        vip.insert(QStringLiteral("deposits"), demo ? seededDeposits() : QVariantList());
        changed = true;
    }
    if (changed)
        service.state().insert(key, vip);
    return vip;
}

void storeVip(LocalService& service, const QString& uid, const QVariantMap& vip) {
    service.state().insert(membership::vipKey(uid), vip);
}

// The id of the contract in force, or the empty text.
QString contractInForce(const QVariantMap& vip) {
    for (const QVariant& v : vip.value(QStringLiteral("contracts")).toList())
        if (text(v.toMap(), QStringLiteral("ChangeType")) == QLatin1String("ADD"))
            return text(v.toMap(), QStringLiteral("ContractId"));
    return {};
}

QVariantMap memberInfo(CommandContext& c) {
    const QVariantMap vip = vipOf(c.service, ws::memberUid(c));
    QVariantMap info = vipSeed(c.service).value(QStringLiteral("memberInfo")).toMap();
    // The member it is about: the one signed in, named as its account names it (the seeded record is
    // the demo member's).
    const QString uid = ws::memberUid(c);
    if (const QVariantMap who = settings::memberByUid(c.service, uid); !who.isEmpty() && !own::isDemo(uid)) {
        info.insert(QStringLiteral("MemberId"), uid);
        info.insert(QStringLiteral("UUID"), QString(QStringLiteral("u-") + uid));
        info.insert(QStringLiteral("FirstName"), who.value(QStringLiteral("FirstName")));
        info.insert(QStringLiteral("Face"), who.value(QStringLiteral("Face")));
    }
    const qint64 start = text(vip, QStringLiteral("VIPStartTime")).toLongLong();
    const qint64 end = text(vip, QStringLiteral("VIPEndTime")).toLongLong();
    info.insert(QStringLiteral("VIPState"), text(vip, QStringLiteral("VIPState")));
    info.insert(QStringLiteral("VIPStartTime"), QString::number(start));
    info.insert(QStringLiteral("VIPEndTime"), QString::number(end));
    info.insert(QStringLiteral("VIPStartTimeTitle"), dayText(start));
    info.insert(QStringLiteral("VIPEndTimeTitle"), dayText(end));
    info.insert(QStringLiteral("VIPDays"), QString::number(std::max<qint64>(0, (end - start) / kDaySeconds)));
    info.insert(QStringLiteral("IncomeAmountCan"), textOf(ws::balanceFen(c.service, ws::memberUid(c))));
    info.insert(QStringLiteral("wx_contractid"), contractInForce(vip));
    return info;
}

QVariantMap planOf(LocalService& service, const QString& id) {
    for (const QVariant& v : vipSeed(service).value(QStringLiteral("vipGoods")).toList())
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return {};
}

// The privilege pictures: the seeded one, then one for each group of privileges.
QVariantList privilegePictures(const QVariantMap& seed) {
    QVariantList out = seed.value(QStringLiteral("detailAd")).toList();
    const QVariantMap first = out.value(0).toMap();
    const char* titles[] = {"炫亮昵称与主题装扮", "个性主页与OC展示", "专属挂件与精选水印",
                            "会员购与更多置顶"};
    int n = 2;
    for (const char* title : titles) {
        QVariantMap ad = first;
        ad.insert(QStringLiteral("id"), QString::number(n++));
        ad.insert(QStringLiteral("Title"), QString::fromUtf8(title));
        out.append(ad);
    }
    return out;
}

const HandlerRegistration vipGoods("VIPGOODS", [](CommandContext& c) {
    QVariantMap data = vipSeed(c.service);
    data.insert(QStringLiteral("detailAd"), privilegePictures(data));
    data.insert(QStringLiteral("memberInfo"), memberInfo(c));
    return CommandReply::ok(data);
});

const HandlerRegistration vipDeposit("VIPDEPOSIT", [](CommandContext& c) {
    const QVariantMap plan = planOf(c.service, text(c.params, QStringLiteral("gid")));
    if (plan.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("套餐不存在"));
    const QString payment = text(c.params, QStringLiteral("payment"));
    if (!QStringList{QStringLiteral("wxpay"), QStringLiteral("alipay"), QStringLiteral("kvpay")}.contains(
            payment))
        return CommandReply::fail(-1, QStringLiteral("支付方式有误"));
    if (!text(plan, QStringLiteral("PlanId")).isEmpty() && payment != QLatin1String("wxpay"))
        return CommandReply::fail(-1, QStringLiteral("连续包月只能使用微信支付"));
    const qint64 fen = fenOf(text(plan, QStringLiteral("Price"))).value_or(0);
    QVariantMap details = c.params;
    details.insert(QStringLiteral("Days"), text(plan, QStringLiteral("Days")));
    details.insert(QStringLiteral("Title"), text(plan, QStringLiteral("Title")));
    details.insert(QStringLiteral("PlanId"), text(plan, QStringLiteral("PlanId")));
    return CommandReply::ok(payments::create(c, QStringLiteral("VIPDEPOSIT"), fen, details));
});

QVariantMap membershipTradeRow(const QVariantMap& order, const QString& channel, const QString& name) {
    const QString bookNumber = order.value(QStringLiteral("BookNumber")).toString();
    QVariantMap row;
    row.insert(QStringLiteral("IsPlan"), QStringLiteral("0"));
    row.insert(QStringLiteral("BookNumber"), bookNumber);
    row.insert(QStringLiteral("PayNum"),
               QString(QStringLiteral("4200") + QString(bookNumber).remove(QStringLiteral("KV"))));
    row.insert(QStringLiteral("PaymentMethodTitle"), ws::channelTitle(channel));
    row.insert(QStringLiteral("Pid"), QString());
    // The payer's own trade row.
    row.insert(QStringLiteral("MemberId"), ws::ownerUid(order.value(QStringLiteral("uid")).toString()));
    row.insert(QStringLiteral("Type"), QStringLiteral("vipdeposit"));
    row.insert(QStringLiteral("TypeTitle"), QStringLiteral("会员充值"));
    row.insert(QStringLiteral("Name"), name);
    row.insert(QStringLiteral("Amount"), textOf(order.value(QStringLiteral("totalFen")).toLongLong()));
    row.insert(QStringLiteral("InTimeTitle"), ws::nowText());
    row.insert(QStringLiteral("LockStateTitle"), QStringLiteral("已完成"));
    row.insert(QStringLiteral("InType"), QStringLiteral("out"));
    row.insert(QStringLiteral("PicPath"), QString());
    return row;
}

// A paid membership: active from now (or from the end of the running one) for the plan's days;
// a signing payment also puts a contract in force.
const bool membershipPaid = payments::registerPaidEffect("VIPDEPOSIT", [](LocalService& s,
                                                                          const QVariantMap& order) {
    // The payer's membership, never another member's.
    const QString payer = ws::ownerUid(order.value(QStringLiteral("uid")).toString());
    QVariantMap vip = vipOf(s, payer);
    const QVariantMap details = order.value(QStringLiteral("details")).toMap();
    const qint64 days = std::max<qint64>(1, text(details, QStringLiteral("Days")).toLongLong());
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const bool active = text(vip, QStringLiteral("VIPState")) == QLatin1String("1");
    const qint64 end = text(vip, QStringLiteral("VIPEndTime")).toLongLong();
    const qint64 from = active && end > now ? end : now;
    membership::extendVip(vip, now, days);
    const QString channel = order.value(QStringLiteral("channel")).toString();
    const bool signing = order.value(QStringLiteral("contract")).toBool();
    const QString bookNumber = order.value(QStringLiteral("BookNumber")).toString();
    QVariantList deposits = vip.value(QStringLiteral("deposits")).toList();
    deposits.prepend(depositRow(bookNumber, from, days, signing ? QStringLiteral("contract") : channel,
                                signing ? QStringLiteral("自动续费") : ws::channelTitle(channel)));
    vip.insert(QStringLiteral("deposits"), deposits);
    if (signing && contractInForce(vip).isEmpty()) {
        QVariantList contracts = vip.value(QStringLiteral("contracts")).toList();
        QVariantMap row;
        row.insert(QStringLiteral("id"), QString::number(ws::nextNumber(s, "contract", 200)));
        row.insert(QStringLiteral("ContractChannel"), QStringLiteral("微信支付"));
        row.insert(QStringLiteral("ContractId"), QString(QStringLiteral("C") + bookNumber));
        row.insert(QStringLiteral("ChangeType"), QStringLiteral("ADD"));
        row.insert(QStringLiteral("AddTimeTitle"), timeText(now));
        row.insert(QStringLiteral("LastPayTimeTitle"), dayText(from + days * kDaySeconds));
        row.insert(QStringLiteral("Amount"), textOf(order.value(QStringLiteral("totalFen")).toLongLong()));
        contracts.prepend(row);
        vip.insert(QStringLiteral("contracts"), contracts);
    }
    storeVip(s, payer, vip);
    // The member's own record says so too (the personal tab, the membership marks).
    settings::setMemberFieldOf(s, payer, QStringLiteral("VIPState"), QStringLiteral("1"));
    ws::prependRow(s, order.value(QStringLiteral("uid")).toString(), QStringLiteral("trades"),
                   QStringLiteral("InTimeTitle"),
                   membershipTradeRow(order, channel, text(details, QStringLiteral("Title"))));
});

const HandlerRegistration deposits("PAGEDEPOSITS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(
        vipOf(c.service, ws::memberUid(c)).value(QStringLiteral("deposits")).toList(), c.params));
});

const HandlerRegistration contracts("PAGECONTRACTS", [](CommandContext& c) {
    return CommandReply::ok(seeded::page(
        vipOf(c.service, ws::memberUid(c)).value(QStringLiteral("contracts")).toList(), c.params));
});

// Ends the contract in force; the reason is required, as the server asks for it. Asking again
// when none is in force answers as done.
const HandlerRegistration endContract("DELETECONTRACTAPP", [](CommandContext& c) {
    if (text(c.params, QStringLiteral("remark")).trimmed().isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择解约理由"));
    const QString uid = ws::memberUid(c);
    QVariantMap vip = vipOf(c.service, uid);
    QVariantList all = vip.value(QStringLiteral("contracts")).toList();
    bool ended = false;
    for (QVariant& v : all) {
        QVariantMap row = v.toMap();
        if (text(row, QStringLiteral("ChangeType")) != QLatin1String("ADD"))
            continue;
        row.insert(QStringLiteral("ChangeType"), QStringLiteral("DELETE"));
        row.insert(QStringLiteral("LastPayTimeTitle"), QString());
        row.insert(QStringLiteral("remark"), text(c.params, QStringLiteral("remark")));
        v = row;
        ended = true;
    }
    // Nothing in force: the contract has already ended, which is what was asked.
    if (!ended)
        return CommandReply::ok(true, QStringLiteral("解约成功"));
    vip.insert(QStringLiteral("contracts"), all);
    storeVip(c.service, uid, vip);
    return CommandReply::ok(true, QStringLiteral("解约成功"));
});

} // namespace
} // namespace local
