/*
 * Keeps the marketplace orders as one list of records in the service's state and moves them
 * through their phases. A read through all() or find() seeds the list on first use, then takes in
 * new ledger entries and payments, so a read can write. A step finds the record, checks the side,
 * changes a copy, stores it and posts notices by comparing before and after. The mark functions
 * edit the record handed to them and leave storing to the caller; markRefunded and creditSale also
 * move money, which a later refusal would not take back.
 */
#include "orders_state.h"

#include "notices_state.h"
#include "payments.h"
#include "settings_state.h"
#include "wallet_state.h"

namespace local::orders {

namespace {

using seeded::text;

// The presence of this key, not the length of its list, tells that the orders were seeded.
const QString kOrdersKey = QStringLiteral("market.orders");
const QString kAdoptedKey = QStringLiteral("market.orders.adopted"); // ledger book numbers taken in
const QString kDotsKey = QStringLiteral("market.orders.dots");

// A static inside a function is built on its first use, so adoptLedgerKind can run while other
// files still initialise their globals, whatever order they come in.
QHash<QString, LedgerAdopter>& adopters() {
    static QHash<QString, LedgerAdopter> all;
    return all;
}

// One generated phase: the order's state words, how many of them each side gets, and what its
// after-sale request looks like.
struct OrdersPhase {
    // lock, pay and ship are the three words isPhase compares; they become LockState, PayState and
    // ShipState.
    const char* lock;
    const char* pay;
    const char* ship;
    const char* af;
    const char* title;
    int count;
    const char* rstate = ""; // the refund's state; "" without a request
    const char* rtype = "refund";
    bool overTime = false; // an automatic refund after a missed shipping deadline
    bool reviewed = false;
    // Goes into the order's RefundState, which is a different field from the request's own Rstate.
    const char* refundState = "";
};

// The order of the rows matters. seededRecords takes row 2 as the shipped phase of the two old
// sales, and the order numbers run on through the rows. The counts add up to 79 orders for each
// side.
const OrdersPhase kOrdersPhases[] = {
    {"notyet", "NOTPAY", "wait-ship", "non", "等待买家付款", 12},
    {"traning", "SUCCESS", "wait-ship", "non", "买家已付款", 12},
    {"traning", "SUCCESS", "wait-received", "non", "卖家已发货", 12},
    {"finish", "SUCCESS", "done-received", "non", "交易成功", 12},
    {"finish", "SUCCESS", "done-received", "non", "交易成功", 3, "", "refund", false, true},
    {"cancel", "NOTPAY", "wait-ship", "non", "交易关闭", 4},
    {"traning", "SUCCESS", "wait-ship", "treating", "退款中", 2, "apply", "refund"},
    {"traning", "SUCCESS", "wait-received", "treating", "退款中", 2, "apply", "return"},
    {"traning", "SUCCESS", "wait-received", "treating", "退款中", 2, "agree", "return"},
    {"traning", "SUCCESS", "wait-received", "treating", "退款中", 2, "reship", "return"},
    {"traning", "SUCCESS", "wait-received", "treating", "平台介入中", 2, "arbitral", "return"},
    {"traning", "SUCCESS", "wait-ship", "treating", "退款中", 2, "apply", "refund", true},
    {"cancel", "SUCCESS", "wait-ship", "done", "已退款", 12, "", "refund", false, false, "done"},
};

// Picked with n % 4 in generatedOrder, so the modulus has to change with the length of this list.
const char* const kOrdersReasons[] = {"商品与描述不符", "质量问题", "双方协商一致", "不想要了"};

// The seller's old sale delivered as 40 files; its twin delivered without files is the next one.
constexpr int kOrdersFortyFiles = 940;

// Pads to three digits, so 7 would end in 007 and 940 ends in 940. Numbers in use must differ,
// since find and store know an order by this text.
QString ordersNumber(int n) {
    return QStringLiteral("KV20261201%1").arg(n, 3, 10, QLatin1Char('0'));
}

QVariantList ordersGoodsPool(LocalService& service) {
    return service.seed(QStringLiteral("market")).value(QStringLiteral("goods")).toList();
}

// Carries no face yet; the callers add it, because it comes from the seed.
QVariantMap ordersMember(const char* uid, const QString& name) {
    QVariantMap m;
    m.insert(QStringLiteral("uid"), QString::fromUtf8(uid));
    m.insert(QStringLiteral("name"), name);
    return m;
}

// Holds each text key of a request, empty, so a reader finds the key even when there is no
// request. followLedger takes the presence of Images as the sign that a part is filled in.
// BookNumber is not here; completeRecord adds it.
QVariantMap emptyRefund() {
    QVariantMap r;
    for (const char* key :
         {"RefundNumber", "MemberId", "toMemberId", "Rstate", "RType", "Reason", "ReAddrName", "ReAddrPhone",
          "ReProvince", "ReCity", "ReArea", "ReAddressLine1", "RefundCount", "RefundPrice", "Remark",
          "AccTime", "RefundAddress", "AccOverTimeTitle", "IsOverAll"})
        r.insert(QString::fromUtf8(key), QString());
    r.insert(QStringLiteral("IsOverTime"), QStringLiteral("0"));
    r.insert(QStringLiteral("IsOverCancel"), QStringLiteral("0"));
    r.insert(QStringLiteral("Images"), QVariantList());
    r.insert(QStringLiteral("ThumbPath"), QVariantList());
    return r;
}

// DelayDay starts as "0" and not empty. As with emptyRefund, Images marks the part as present for
// followLedger.
QVariantMap emptyPostponed() {
    QVariantMap p;
    for (const char* key : {"id", "MemberId", "toMemberId", "State", "DelayTime", "DelayTimeTitle", "Reason"})
        p.insert(QString::fromUtf8(key), QString());
    p.insert(QStringLiteral("DelayDay"), QStringLiteral("0"));
    p.insert(QStringLiteral("Images"), QVariantList());
    return p;
}

// The stations come in the order they were passed, eight hours apart, and prepend turns the list
// round so that the newest stands first. Three stations starting 72 hours ago fall 72, 64 and 56
// hours back, and the one at 56 leads.
QVariantList ordersTrack(const QStringList& stations, qint64 startSeconds) {
    QVariantList events;
    for (int i = 0; i < stations.size(); ++i) {
        QVariantMap e;
        e.insert(QStringLiteral("AcceptTime"), timeText(startSeconds + i * 8 * 3600));
        e.insert(QStringLiteral("AcceptStation"), stations.at(i));
        events.prepend(e);
    }
    return events;
}

QVariantList ordersShipTrack() {
    return ordersTrack({QStringLiteral("【上海】快件已由卖家交给顺丰速运"),
                        QStringLiteral("【上海】快件已到达上海转运中心"),
                        QStringLiteral("【杭州】快件已到达杭州西湖营业点，派送中")},
                       -3 * 86400);
}

// The delivered files of an online order: pictures, a layered file, a picture whose suffix is
// written in capitals, and an archive.
QVariantList ordersDeliveredFiles() {
    return {QStringLiteral("orders/delivery/preview_1.png"), QStringLiteral("orders/delivery/preview_2.jpg"),
            QStringLiteral("orders/delivery/layers.psd"), QStringLiteral("orders/delivery/Scan.PNG"),
            QStringLiteral("orders/delivery/wallpapers.zip")};
}

// These keys lie directly in the order part, not in a part of their own; generatedOrder starts its
// order map from this one.
QVariantMap ordersAddress() {
    QVariantMap a;
    a.insert(QStringLiteral("AddrName"), QStringLiteral("林小舟"));
    a.insert(QStringLiteral("AddrPhone"), QStringLiteral("138****0000"));
    a.insert(QStringLiteral("Province"), QStringLiteral("浙江省"));
    a.insert(QStringLiteral("City"), QStringLiteral("杭州市"));
    a.insert(QStringLiteral("Area"), QStringLiteral("西湖区"));
    a.insert(QStringLiteral("AddressLine1"), QStringLiteral("文三路 100 号"));
    a.insert(QStringLiteral("Addr"), QStringLiteral("浙江省杭州市西湖区文三路 100 号"));
    return a;
}

// Fills the same six keys that the seller's consent to a return copies from the address book.
void ordersSetReturnAddress(QVariantMap& refund) {
    refund.insert(QStringLiteral("ReAddrName"), QStringLiteral("星野工作室"));
    refund.insert(QStringLiteral("ReAddrPhone"), QStringLiteral("139****1111"));
    refund.insert(QStringLiteral("ReProvince"), QStringLiteral("上海市"));
    refund.insert(QStringLiteral("ReCity"), QStringLiteral("上海市"));
    refund.insert(QStringLiteral("ReArea"), QStringLiteral("徐汇区"));
    refund.insert(QStringLiteral("ReAddressLine1"), QStringLiteral("漕溪北路 88 号"));
}

} // namespace

// Fills in what a record lacks and leaves what it has, so a second run changes nothing. It works
// on copies of the parts and has to insert them back into the record.
void completeRecord(QVariantMap& record) {
    QVariantMap order = record.value(QStringLiteral("order")).toMap();
    // A key that is present with an empty value counts as present and is left alone.
    const auto keep = [](QVariantMap& m, const QString& key, const QVariant& value) {
        if (!m.contains(key))
            m.insert(key, value);
    };
    for (const char* key :
         {"PaymentMethod", "PaymentMethodTitle", "PayNum", "PayTimeTitle", "SendTimeTitle", "AcceptTimeTitle",
          "FinishTimeTitle", "ReviewTimeTitle", "DeliveryCom", "DeliveryNum", "FilePath",
          "FixFinishTimeTitle", "RefundState", "remark", "buyerFace"})
        keep(order, QString::fromUtf8(key), QString());
    for (const char* key : {"AddrName", "AddrPhone", "Province", "City", "Area", "AddressLine1", "Addr"})
        keep(order, QString::fromUtf8(key), QString());
    keep(order, QStringLiteral("IsReview"), QStringLiteral("0"));
    keep(order, QStringLiteral("IsConfirm"), QStringLiteral("0"));
    keep(order, QStringLiteral("DelayDay"), QStringLiteral("0"));
    // Defaults counted from now: 30 minutes to pay and 20 hours to accept. An order that brings
    // its own times keeps them.
    keep(order, QStringLiteral("AccTimeTitle"), timeText());
    keep(order, QStringLiteral("FixCancelTimeTitle"), timeText(30 * 60));
    keep(order, QStringLiteral("FixConfirmTimeTitle"), timeText(20 * 3600));
    // The latest shipping date, which an agreed postponement moves on from.
    const qint64 shipBy = QDateTime::currentSecsSinceEpoch() + 3 * 86400;
    // ShipPreTime is settled first and the title is then made from what the order holds, not from
    // shipBy, so an order with its own date gets a title that matches it.
    keep(order, QStringLiteral("ShipPreTime"), QString::number(shipBy));
    keep(order, QStringLiteral("ShipPreTimeTitle"),
         QDateTime::fromSecsSinceEpoch(order.value(QStringLiteral("ShipPreTime")).toLongLong())
             .toString(QStringLiteral("yyyy-MM-dd HH:mm")));
    // The unit price in its two parts, as the seeded orders show it.
    const QString price = order.value(QStringLiteral("Price")).toString();
    // "12.50" gives "12" and "50", a price without a point gets "00".
    keep(order, QStringLiteral("PriceLeft"), price.section(QLatin1Char('.'), 0, 0));
    keep(order, QStringLiteral("PriceRight"),
         price.contains(QLatin1Char('.')) ? price.section(QLatin1Char('.'), 1, 1) : QStringLiteral("00"));
    keep(order, QStringLiteral("Files"), QVariantList());
    keep(order, QStringLiteral("ThumbFiles"), QVariantList());
    record.insert(QStringLiteral("order"), order);
    // An empty request is replaced as a whole; one that holds something gets no more than its
    // BookNumber added.
    QVariantMap refund = record.value(QStringLiteral("refund")).toMap();
    if (refund.isEmpty())
        refund = emptyRefund();
    keep(refund, QStringLiteral("BookNumber"), order.value(QStringLiteral("BookNumber")));
    record.insert(QStringLiteral("refund"), refund);
    if (record.value(QStringLiteral("postponed")).toMap().isEmpty())
        record.insert(QStringLiteral("postponed"), emptyPostponed());
    // These are lists even when empty. inFilter reads removed as a list of sides, so a new order
    // starts hidden from neither.
    for (const char* key : {"deliveries", "express", "returnExpress", "restockExpress", "removed"})
        keep(record, QString::fromUtf8(key), QVariantList());
    for (const char* key :
         {"customerUid", "customerName", "expressShipName", "expressShipNum", "returnExpressShipName",
          "returnExpressShipNum", "restockExpressShipName", "restockExpressShipNum"})
        keep(record, QString::fromUtf8(key), QString());
}

QVariantMap factorySeller(LocalService& service) {
    QVariantMap m = ordersMember("20099", QStringLiteral("墨舟工厂"));
    const QString face = service.seed(QStringLiteral("market_orders"))
                             .value(QStringLiteral("memberFaces"))
                             .toMap()
                             .value(QStringLiteral("20099"))
                             .toString();
    // The seed may lack this member's face; a stock picture then stands in, as it does for the
    // seeded members.
    m.insert(QStringLiteral("face"), face.isEmpty() ? QStringLiteral("demo/avatar.png") : face);
    return m;
}

namespace {

// One generated order: `n` numbers it, `buyer` and `seller` are the parties.
QVariantMap generatedOrder(int n, const OrdersPhase& phase, int indexInPhase, const QVariantMap& goodsIn,
                           const QVariantMap& buyer, const QVariantMap& seller, bool factory) {
    const QString bookNumber = ordersNumber(n);
    // The goods as the market lists them, without the options (as the checkouts' orders keep them).
    QVariantMap goods = goodsIn;
    // The options are dropped from the copy, so the listing in the seed keeps them.
    goods.remove(QStringLiteral("Specs"));
    goods.remove(QStringLiteral("Skus"));
    // The same pool serves both directions, so the listing's own member is overwritten with the
    // party that sells in this order.
    goods.insert(QStringLiteral("mbr_Uid"), seller.value(QStringLiteral("uid")));
    goods.insert(QStringLiteral("mbr_FirstName"), seller.value(QStringLiteral("name")));
    goods.insert(QStringLiteral("mbr_Face"), seller.value(QStringLiteral("face")));
    // Work made to order carries the time the seller promised, one of the publishing form's choices.
    if (text(goods, QStringLiteral("PreSale")) == QLatin1String("1") &&
        text(goods, QStringLiteral("CompleteTime")).isEmpty()) {
        // Chosen by the order number, so a given order shows the same promise each time it is
        // seeded: 100 % 3 is 1 and gives the second entry.
        static const char* const promised[] = {"7天", "15天", "30天"};
        goods.insert(QStringLiteral("CompleteTime"), QString::fromUtf8(promised[n % 3]));
    }
    // Cycles through 1, 2 and 3 pieces within a phase.
    const qint64 amount = 1 + indexInPhase % 3;
    // Goods without a readable price count as 1000 fen, 10.00, which also covers an empty goods
    // map.
    const qint64 unitFen = payments::fenOf(text(goods, QStringLiteral("Price"))).value_or(1000);
    const bool courier = text(goods, QStringLiteral("ShipType")) == QLatin1String("0");
    const qint64 shipFen =
        courier ? payments::fenOf(text(goods, QStringLiteral("ShipPrice"))).value_or(0) : 0;
    goods.insert(QStringLiteral("BuyNum"), QString::number(amount));
    if (text(goods, QStringLiteral("SpecName")).isEmpty())
        goods.insert(QStringLiteral("SpecName"),
                     factory ? QStringLiteral("尺寸:10cm;工艺:双面印") : QStringLiteral("默认"));
    if (factory)
        goods.insert(QStringLiteral("ShipType"), QStringLiteral("0"));

    // Started from the address map, so its keys and the order's own live side by side.
    QVariantMap order = ordersAddress();
    order.insert(QStringLiteral("buyerUid"), buyer.value(QStringLiteral("uid")));
    order.insert(QStringLiteral("buyerFirstName"), buyer.value(QStringLiteral("name")));
    order.insert(QStringLiteral("buyerFace"), buyer.value(QStringLiteral("face")));
    order.insert(QStringLiteral("BookNumber"), bookNumber);
    order.insert(QStringLiteral("PayState"), QString::fromUtf8(phase.pay));
    order.insert(QStringLiteral("ShipState"), QString::fromUtf8(phase.ship));
    order.insert(QStringLiteral("AfState"), QString::fromUtf8(phase.af));
    order.insert(QStringLiteral("LockState"), QString::fromUtf8(phase.lock));
    order.insert(QStringLiteral("OrderStateTitle"), QString::fromUtf8(phase.title));
    order.insert(QStringLiteral("remark"), indexInPhase % 2 ? QStringLiteral("请用硬壳包装") : QString());
    order.insert(QStringLiteral("Amount"), QString::number(amount));
    order.insert(QStringLiteral("Price"), payments::textOf(unitFen));
    order.insert(QStringLiteral("ShipPrice"), payments::textOf(shipFen));
    // Amounts are added in fen and turned into text last. Two pieces at 12.50 with 8.00 for
    // shipping give a TotalPrice of 25.00 and a TotalPay of 33.00.
    order.insert(QStringLiteral("TotalPrice"), payments::textOf(unitFen * amount));
    order.insert(QStringLiteral("TotalPay"), payments::textOf(unitFen * amount + shipFen));
    order.insert(QStringLiteral("PriceLeft"), QString::number(unitFen / 100));
    // The two digits have to be padded: 1205 fen is "12" and "05", not "5".
    order.insert(QStringLiteral("PriceRight"),
                 QStringLiteral("%1").arg(unitFen % 100, 2, 10, QLatin1Char('0')));
    order.insert(QStringLiteral("ShipType"), courier ? QStringLiteral("0") : QStringLiteral("1"));
    order.insert(QStringLiteral("ShipTitle"),
                 courier ? QStringLiteral("快递发货") : QStringLiteral("线上交付"));
    order.insert(QStringLiteral("Type"), factory ? QStringLiteral("machine") : QStringLiteral("mbshop"));
    order.insert(QStringLiteral("IsReview"), phase.reviewed ? QStringLiteral("1") : QStringLiteral("0"));
    order.insert(QStringLiteral("IsConfirm"), QStringLiteral("0"));
    order.insert(QStringLiteral("DelayDay"), QStringLiteral("0"));
    order.insert(QStringLiteral("RefundState"), QString::fromUtf8(phase.refundState));
    // Negative seconds, so timeText gives a time one to nine days back. Number 100 leaves 1 on
    // division by 9 and was placed two days ago. Later times of the order are counted from it.
    const qint64 age = -(n % 9 + 1) * 86400;
    order.insert(QStringLiteral("AccTimeTitle"), timeText(age));
    // The order number adds minutes, so the deadlines of neighbouring orders differ by one minute:
    // number 100 has 130 minutes left to pay.
    order.insert(QStringLiteral("FixCancelTimeTitle"), timeText(30 * 60 + n * 60));
    order.insert(QStringLiteral("FixConfirmTimeTitle"), timeText(20 * 3600 + n * 60));
    // Cutting to 16 characters drops the seconds from the timeText format.
    order.insert(QStringLiteral("ShipPreTimeTitle"), timeText(3 * 86400).left(16));
    order.insert(QStringLiteral("ShipPreTime"),
                 QString::number(QDateTime::currentSecsSinceEpoch() + 3 * 86400));
    for (const char* key : {"PaymentMethod", "PaymentMethodTitle", "PayNum", "PayTimeTitle", "SendTimeTitle",
                            "AcceptTimeTitle", "FinishTimeTitle", "ReviewTimeTitle", "DeliveryCom",
                            "DeliveryNum", "FilePath", "FixFinishTimeTitle"})
        order.insert(QString::fromUtf8(key), QString());
    order.insert(QStringLiteral("Files"), QVariantList());
    order.insert(QStringLiteral("ThumbFiles"), QVariantList());

    QVariantMap record;
    record.insert(QStringLiteral("order"), order);
    record.insert(QStringLiteral("goods"), goods);
    record.insert(QStringLiteral("refund"), emptyRefund());
    record.insert(QStringLiteral("postponed"), emptyPostponed());
    record.insert(QStringLiteral("deliveries"), QVariantList());
    record.insert(QStringLiteral("express"), QVariantList());
    record.insert(QStringLiteral("returnExpress"), QVariantList());
    record.insert(QStringLiteral("restockExpress"), QVariantList());
    record.insert(QStringLiteral("customerUid"), factory ? QStringLiteral("20099") : QString());
    record.insert(QStringLiteral("customerName"), factory ? QStringLiteral("墨舟工厂客服") : QString());
    for (const char* key : {"expressShipName", "expressShipNum", "returnExpressShipName",
                            "returnExpressShipNum", "restockExpressShipName", "restockExpressShipNum"})
        record.insert(QString::fromUtf8(key), QString());
    // The seller's id sits on the record and the buyer's in the order part; sideOf reads them from
    // these two places.
    record.insert(QStringLiteral("sellerUid"), seller.value(QStringLiteral("uid")));
    record.insert(QStringLiteral("removed"), QVariantList());

    // Also true for the refunded phase, which was paid before it was closed, so its payment data
    // is filled in too.
    const bool paid = QString::fromUtf8(phase.pay) == QLatin1String("SUCCESS");
    if (paid) {
        setField(record, "order", "PaymentMethod", QStringLiteral("kvpay"));
        setField(record, "order", "PaymentMethodTitle", QStringLiteral("钱包支付"));
        // The first two letters of the order number give way to 4200: KV20261201100 becomes
        // 420020261201100. markPaid builds it the same way.
        setField(record, "order", "PayNum", QString(QStringLiteral("4200") + bookNumber.mid(2)));
        setField(record, "order", "PayTimeTitle", timeText(age + 600));
    }
    const QString ship = QString::fromUtf8(phase.ship);
    // Reached by delivered and finished orders. What they carry depends on the goods: a courier
    // order gets a number and its track, an online one files and a download address.
    if (paid && ship != QLatin1String("wait-ship")) {
        setField(record, "order", "SendTimeTitle", timeText(age + 86400));
        if (courier) {
            setField(record, "order", "DeliveryCom", QStringLiteral("顺丰速运"));
            // The number is padded to eight digits, so order 124 gets SF1400000124. The record's
            // expressShipNum below is read back from this field to keep the two equal.
            setField(record, "order", "DeliveryNum",
                     QStringLiteral("SF14%1").arg(n, 8, 10, QLatin1Char('0')));
            record.insert(QStringLiteral("expressShipName"), QStringLiteral("顺丰速运"));
            record.insert(QStringLiteral("expressShipNum"), field(record, "order", "DeliveryNum"));
            record.insert(QStringLiteral("express"), ordersShipTrack());
        } else {
            setField(record, "order", "Files", ordersDeliveredFiles());
            setField(record, "order", "FilePath",
                     QStringLiteral("网盘链接：pan.kavri.local/s/k8d2 提取码 k8d2"));
        }
        setField(record, "order", "FixFinishTimeTitle", timeText(6 * 86400 + n * 3600));
    }
    if (QString::fromUtf8(phase.lock) == QLatin1String("finish"))
        setField(record, "order", "FinishTimeTitle", timeText(age + 4 * 86400));
    // The later paid orders were accepted; the last two carry a pending postponement, one asked
    // for by the buyer and one by the seller.
    if (paid && ship == QLatin1String("wait-ship") && QString::fromUtf8(phase.af) == QLatin1String("non") &&
        !factory && indexInPhase >= 6) {
        // Of the twelve in this phase, 0 to 5 stay open to accepting or refusing, and 6 to 11
        // count as accepted.
        setField(record, "order", "IsConfirm", QStringLiteral("1"));
        if (indexInPhase >= 10) {
            // Index 10 is asked for by the buyer and 11 by the seller, which swaps the two ids
            // below.
            const QVariantMap& applicant = indexInPhase == 10 ? buyer : seller;
            const QVariantMap& other = indexInPhase == 10 ? seller : buyer;
            QVariantMap p = emptyPostponed();
            p.insert(QStringLiteral("id"), QString(QStringLiteral("PP") + bookNumber));
            p.insert(QStringLiteral("MemberId"), applicant.value(QStringLiteral("uid")));
            p.insert(QStringLiteral("toMemberId"), other.value(QStringLiteral("uid")));
            p.insert(QStringLiteral("State"), QStringLiteral("apply"));
            p.insert(QStringLiteral("DelayDay"), QStringLiteral("5"));
            // Three days to the shipping date plus five makes eight from now. The five must match
            // DelayDay above.
            const qint64 moved = field(record, "order", "ShipPreTime").toLongLong() + 5 * 86400;
            p.insert(QStringLiteral("DelayTime"), QString::number(moved));
            p.insert(QStringLiteral("DelayTimeTitle"),
                     QDateTime::fromSecsSinceEpoch(moved).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            p.insert(QStringLiteral("Reason"), QStringLiteral("定制材料还在路上，预计晚几天到货。"));
            record.insert(QStringLiteral("postponed"), p);
        }
    }
    // Overrides the 20 hours set above: a paid factory order gets 36 hours, plus its minutes.
    if (factory && QString::fromUtf8(phase.lock) == QLatin1String("traning") &&
        ship == QLatin1String("wait-ship"))
        setField(record, "order", "FixConfirmTimeTitle", timeText(36 * 3600 + n * 60));

    // The first character tests for a non-empty rstate. The refunded phase has an empty one but
    // AfState "done", so it enters too and gets Rstate "done" below.
    if (*phase.rstate || QString::fromUtf8(phase.af) == QLatin1String("done")) {
        QVariantMap refund = emptyRefund();
        refund.insert(QStringLiteral("RefundNumber"), QString(QStringLiteral("RF") + bookNumber.mid(2)));
        refund.insert(QStringLiteral("BookNumber"), bookNumber);
        refund.insert(QStringLiteral("MemberId"), buyer.value(QStringLiteral("uid")));
        refund.insert(QStringLiteral("toMemberId"), seller.value(QStringLiteral("uid")));
        refund.insert(QStringLiteral("Rstate"),
                      *phase.rstate ? QString::fromUtf8(phase.rstate) : QStringLiteral("done"));
        refund.insert(QStringLiteral("RType"), QString::fromUtf8(phase.rtype));
        refund.insert(QStringLiteral("Reason"), QString::fromUtf8(kOrdersReasons[n % 4]));
        refund.insert(QStringLiteral("RefundCount"), QString::number(amount));
        // The price of the pieces without the shipping.
        refund.insert(QStringLiteral("RefundPrice"), field(record, "order", "TotalPrice"));
        refund.insert(QStringLiteral("Remark"),
                      indexInPhase % 2 ? QStringLiteral("收到时外包装破损，图案有划痕。") : QString());
        // Odd ones come with pictures and a remark, even ones without, so both forms are present
        // where a phase has two orders.
        if (indexInPhase % 2) {
            refund.insert(QStringLiteral("Images"),
                          QVariantList{QStringLiteral("orders/refund/evidence_1.jpg"),
                                       QStringLiteral("orders/refund/evidence_2.jpg")});
            refund.insert(QStringLiteral("ThumbPath"),
                          QVariantList{QStringLiteral("orders/refund/evidence_1_s.jpg"),
                                       QStringLiteral("orders/refund/evidence_2_s.jpg")});
        }
        refund.insert(QStringLiteral("AccTime"), timeText(-86400));
        refund.insert(QStringLiteral("IsOverAll"),
                      indexInPhase % 2 ? QStringLiteral("0") : QStringLiteral("1"));
        refund.insert(QStringLiteral("RefundAddress"), QStringLiteral("1"));
        // Marks the request as an automatic one. IsOverCancel is still "0" from emptyRefund, so
        // the seller can refuse it once.
        if (phase.overTime) {
            refund.insert(QStringLiteral("IsOverTime"), QStringLiteral("1"));
            refund.insert(QStringLiteral("AccOverTimeTitle"), timeText(71 * 3600 + n * 60));
        }
        const QString rstate = QString::fromUtf8(phase.rstate);
        // These states follow the seller's consent, which is when a return address is written. A
        // request still in "apply" has none.
        if (rstate == QLatin1String("agree") || rstate == QLatin1String("reship") ||
            rstate == QLatin1String("arbitral"))
            ordersSetReturnAddress(refund);
        record.insert(QStringLiteral("refund"), refund);
        // The goods are on their way back, so this state alone has a return courier and track. The
        // seller pays out from here.
        if (rstate == QLatin1String("reship")) {
            record.insert(QStringLiteral("returnExpressShipName"), QStringLiteral("中通快递"));
            record.insert(QStringLiteral("returnExpressShipNum"),
                          QStringLiteral("ZT7%1").arg(n, 9, 10, QLatin1Char('0')));
            record.insert(
                QStringLiteral("returnExpress"),
                ordersTrack({QStringLiteral("【杭州】买家已寄出退货"), QStringLiteral("【上海】退货派送中")},
                            -86400));
        }
    }
    // Runs last and closes the gaps, such as the BookNumber of an empty refund part.
    completeRecord(record);
    return record;
}

// Built as the sample orders, 79 purchases of the demo member, 79 sales, six factory orders and,
// put in front, the two old sales.
QVariantList seededRecords(LocalService& service) {
    QVariantList records;
    // The sample orders of the commerce seed, as they were.
    const QVariantMap samples = service.seed(QStringLiteral("commerce"))
                                    .value(QStringLiteral("variants"))
                                    .toMap()
                                    .value(QStringLiteral("GOODSORDERINFO"))
                                    .toMap()
                                    .value(QStringLiteral("answers"))
                                    .toMap();
    // The samples name their seller only in the goods, so sellerUid is taken from there; without
    // it sideOf would not recognise the seller.
    for (const QVariant& v : samples) {
        QVariantMap record = v.toMap();
        record.insert(QStringLiteral("sellerUid"),
                      text(record.value(QStringLiteral("goods")).toMap(), QStringLiteral("mbr_Uid")));
        record.insert(QStringLiteral("removed"), QVariantList());
        records.append(record);
    }
    const QVariantList pool = ordersGoodsPool(service);
    // Each party shows its own face, as the picture host draws it.
    const QVariantMap faces =
        service.seed(QStringLiteral("market_orders")).value(QStringLiteral("memberFaces")).toMap();
    // A member unknown to the face map gets the stock picture.
    const auto member = [&faces](const char* uid, const QString& name) {
        QVariantMap m = ordersMember(uid, name);
        m.insert(QStringLiteral("face"),
                 faces.value(QString::fromUtf8(uid), QStringLiteral("demo/avatar.png")));
        return m;
    };
    const QVariantMap demo = member(kDemoUid, QStringLiteral("墨舟演示"));
    const QVariantMap seller = member(kOtherUid, QStringLiteral("星野工作室"));
    const QVariantMap buyer = member(kBuyerUid, QStringLiteral("白鹭小铺"));
    // One counter runs through the loops: 100 to 178 are purchases, 179 to 257 sales and 258 to
    // 263 factory orders. The old sales at 940 and 941 stay clear of them.
    int n = 100;
    for (const bool demoBuys : {true, false})
        for (const OrdersPhase& phase : kOrdersPhases)
            for (int i = 0; i < phase.count; ++i) {
                // The test for an empty pool also keeps the modulo from dividing by zero. Orders
                // then get an empty goods map and default prices.
                const QVariantMap goods = pool.isEmpty() ? QVariantMap() : pool.at(n % pool.size()).toMap();
                records.append(generatedOrder(n, phase, i, goods, demoBuys ? demo : buyer,
                                              demoBuys ? seller : demo, false));
                ++n;
            }
    // The demo member's factory orders, one of each state the factory's order detail shows.
    const OrdersPhase factoryPhases[] = {
        {"notyet", "NOTPAY", "wait-ship", "non", "等待买家付款", 1},
        {"traning", "SUCCESS", "wait-ship", "non", "生产中", 1},
        {"traning", "SUCCESS", "wait-received", "non", "已发货", 1},
        {"traning", "SUCCESS", "wait-received", "treating", "换货中", 1, "", "refund", false, false, "apply"},
        {"traning", "SUCCESS", "wait-received", "treating", "换货申请已拒绝", 1, "", "refund", false, false,
         "reject"},
        {"finish", "SUCCESS", "done-received", "non", "交易成功", 1},
    };
    const QVariantMap factory = member("20099", QStringLiteral("墨舟工厂"));
    // A factory order is of a factory product, and shows that product's own title and picture.
    const QVariantList products =
        service.seed(QStringLiteral("factory")).value(QStringLiteral("products")).toList();
    for (const OrdersPhase& phase : factoryPhases) {
        QVariantMap goods;
        // Without products the goods stay empty, and the modulo is not reached with a size of
        // zero.
        if (!products.isEmpty()) {
            const QVariantMap product = products.at(n % products.size()).toMap();
            for (const char* key :
                 {"id", "PicPath", "Title", "Price", "PriceLeft", "PriceRight", "ShipPrice"})
                goods.insert(QString::fromUtf8(key), product.value(QString::fromUtf8(key)));
            goods.insert(QStringLiteral("GroupId"), QStringLiteral("machine"));
            goods.insert(QStringLiteral("Catetype"), QStringLiteral("0"));
            goods.insert(QStringLiteral("PreSale"), QStringLiteral("0"));
        }
        // n is raised after the product was chosen with it, so product and order number come from
        // the same value.
        QVariantMap record = generatedOrder(n++, phase, 0, goods, demo, factory, true);
        // An exchange asked for is kept in RefundState alone, with no Rstate, so generatedOrder
        // makes no request for it. It gets the courier of the replacement here.
        if (QString::fromUtf8(phase.refundState) == QLatin1String("apply")) {
            record.insert(QStringLiteral("restockExpressShipName"), QStringLiteral("顺丰速运"));
            record.insert(QStringLiteral("restockExpressShipNum"), QStringLiteral("SF1499887766"));
        }
        records.append(record);
    }
    // Two old sales of the demo member, shipped online and waiting for receipt: a chapter
    // delivered as 40 layered pages, and its twin delivered by download address alone.
    const OrdersPhase shipped = kOrdersPhases[2];
    // Stays empty when the pool has no online goods; generatedOrder then treats it as online,
    // since ShipType is not "0", and takes the default price.
    QVariantMap online;
    for (const QVariant& v : pool)
        if (text(v.toMap(), QStringLiteral("ShipType")) == QLatin1String("1")) {
            online = v.toMap();
            break;
        }
    QVariantMap pages = generatedOrder(kOrdersFortyFiles, shipped, 0, online, buyer, demo, false);
    QVariantList files;
    // Two digits, page_01 to page_40, keep the names in order when sorted as text.
    for (int i = 1; i <= 40; ++i)
        files << QStringLiteral("orders/delivery/chapter_03/page_%1.psd").arg(i, 2, 10, QLatin1Char('0'));
    setField(pages, "order", "Files", files);
    // The files are cleared but the FilePath that generatedOrder wrote remains, which leaves the
    // download address as the only delivery.
    QVariantMap twin = generatedOrder(kOrdersFortyFiles + 1, shipped, 0, online, buyer, demo, false);
    setField(twin, "order", "Files", QVariantList());
    // Prepending twin and then pages leaves pages first and twin second.
    records.prepend(twin);
    records.prepend(pages);
    return records;
}

// Replaces the whole list. A caller must pass the list it loaded with its change made, or the
// other orders are lost.
void storeAll(LocalService& service, const QVariantList& records) {
    service.state().insert(kOrdersKey, records);
}

// Gives a copy of the stored list. It does not look at the ledger; all() adds that.
QVariantList loaded(LocalService& service) {
    if (!service.state().contains(kOrdersKey)) {
        QVariantList records = seededRecords(service);
        // The unpaid ones can be paid: they stand in the payment ledger under their numbers.
        for (const QVariant& v : records) {
            // Just the open unpaid orders are recorded. A closed one has PayState "NOTPAY" as
            // well, so LockState has to be tested too.
            const QVariantMap order = v.toMap().value(QStringLiteral("order")).toMap();
            if (text(order, QStringLiteral("PayState")) == QLatin1String("NOTPAY") &&
                text(order, QStringLiteral("LockState")) == QLatin1String("notyet"))
                payments::record(service, text(order, QStringLiteral("BookNumber")), QStringLiteral("market"),
                                 payments::fenOf(text(order, QStringLiteral("TotalPay"))).value_or(0), {});
        }
        storeAll(service, records);
    }
    return service.state().value(kOrdersKey).toList();
}

// Orders of the ledger that the store does not hold yet, and payments the ledger saw since.
void followLedger(LocalService& service, QVariantList& records) {
    // Set by either pass below; without a change nothing is written back, which keeps a plain read
    // from rewriting the list.
    bool changed = false;
    const QVariantMap ledger = service.state().value(QStringLiteral("ledger")).toMap();
    QStringList adopted = service.state().value(kAdoptedKey).toStringList();
    for (auto it = ledger.cbegin(); it != ledger.cend(); ++it) {
        const QVariantMap entry = it->toMap();
        const auto adopter = adopters().find(text(entry, QStringLiteral("kind")));
        // An entry whose kind has no adopter is skipped without being marked, so it is still taken
        // in if one is registered later.
        if (adopter == adopters().end() || adopted.contains(it.key()))
            continue;
        // Marked before the adopter answers. An entry it declines is not offered again, and one it
        // accepts can't become a second order.
        adopted.append(it.key());
        if (auto record = (*adopter)(service, entry)) {
            // The parts an adopter leaves out are there, empty, as the detail's reader needs them.
            for (const auto& [part, empty] :
                 {std::pair{"refund", emptyRefund()}, std::pair{"postponed", emptyPostponed()}})
                if (!record->value(QString::fromUtf8(part)).toMap().contains(QStringLiteral("Images")))
                    record->insert(QString::fromUtf8(part), empty);
            records.append(*record);
        }
        changed = true;
    }
    // Runs over the freshly adopted orders as well, so one that was paid before it was taken in
    // moves on in the same call.
    for (QVariant& v : records) {
        QVariantMap record = v.toMap();
        const QString bookNumber = field(record, "order", "BookNumber");
        // Also what makes the payment count once: markPaid moves the order out of this state, so
        // the next read skips it and neither dot nor notice repeats.
        if (field(record, "order", "PayState") != QLatin1String("NOTPAY") ||
            field(record, "order", "LockState") != QLatin1String("notyet"))
            continue;
        const auto entry = payments::find(service, bookNumber);
        if (!entry || !entry->value(QStringLiteral("paid")).toBool())
            continue;
        markPaid(record, entry->value(QStringLiteral("channel")).toString());
        setDot(service, Side::Seller, QStringLiteral("waitship"), true);
        notices::post(service, text(record, QStringLiteral("sellerUid")), QStringLiteral("order"), bookNumber,
                      QStringLiteral("订单待发货"),
                      QString(QStringLiteral("买家已付款，「") + field(record, "goods", "Title") +
                              QStringLiteral("」的订单 ") + bookNumber + QStringLiteral(" 等你发货。")),
                      notices::kSellerSide);
        // record is a copy, so it has to be put back into the list.
        v = record;
        changed = true;
    }
    // The adopted numbers and the orders are written together; if one were missing, an entry would
    // be adopted twice or lost.
    if (changed) {
        service.state().insert(kAdoptedKey, adopted);
        storeAll(service, records);
    }
}

// The same words name a side in the removed list of a record, so changing them would bring hidden
// orders back.
QString ordersDotKey(Side side) {
    return side == Side::Buyer ? QStringLiteral("buyer") : QStringLiteral("seller");
}

} // namespace

// Local time, shifted by seconds; a negative value lies in the past. The format is relied on
// elsewhere: extending the receipt parses it, and cutting it to 16 characters leaves the minutes.
QString timeText(qint64 seconds) {
    return QDateTime::currentDateTime().addSecs(seconds).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Tells whether the orders exist without seeding them, which all() and find() would do.
bool held(LocalService& service) {
    return service.state().contains(kOrdersKey);
}

// followLedger changes the local copy in place and stores it itself, so the returned list equals
// the stored one.
QVariantList all(LocalService& service) {
    QVariantList records = loaded(service);
    followLedger(service, records);
    return records;
}

// Returns a copy, so a change counts only once it went through store(). An empty number is refused
// first, before it could match a record without one.
std::optional<QVariantMap> find(LocalService& service, const QString& bookNumber) {
    if (bookNumber.isEmpty())
        return std::nullopt;
    for (const QVariant& v : all(service))
        if (field(v.toMap(), "order", "BookNumber") == bookNumber)
            return v.toMap();
    return std::nullopt;
}

// Replaces the record with the same number, or appends it when there is none. It starts from
// loaded() and not all(), so storing does not take in ledger entries on the way.
void store(LocalService& service, const QVariantMap& record) {
    QVariantList records = loaded(service);
    const QString bookNumber = field(record, "order", "BookNumber");
    for (QVariant& v : records)
        if (field(v.toMap(), "order", "BookNumber") == bookNumber) {
            v = record;
            storeAll(service, records);
            return;
        }
    records.append(record);
    storeAll(service, records);
}

// Without a session the demo member is the viewer, so the seeded orders belong to someone.
QString viewerUid(CommandContext& c) {
    const QString uid = settings::sessionUid(c);
    return uid.isEmpty() ? QString::fromUtf8(kDemoUid) : uid;
}

// The buyer is tested first, so a member who is both parties counts as the buyer and step refuses
// that member the seller's steps.
std::optional<Side> sideOf(const QVariantMap& record, const QString& uid) {
    if (field(record, "order", "buyerUid") == uid)
        return Side::Buyer;
    if (text(record, QStringLiteral("sellerUid")) == uid)
        return Side::Seller;
    return std::nullopt;
}

// A part that is missing reads as an empty map, so callers need no test for it.
QString field(const QVariantMap& record, const char* part, const char* key) {
    return text(record.value(QString::fromUtf8(part)).toMap(), QString::fromUtf8(key));
}

// The part comes out as a copy and has to be inserted again, or the change is lost. A part that
// did not exist is created.
void setField(QVariantMap& record, const char* part, const char* key, const QVariant& value) {
    QVariantMap p = record.value(QString::fromUtf8(part)).toMap();
    p.insert(QString::fromUtf8(key), value);
    record.insert(QString::fromUtf8(part), p);
}

// A null ship leaves ShipState out of the comparison, as the no-pay filter does.
bool isPhase(const QVariantMap& record, const char* lock, const char* pay, const char* ship) {
    return field(record, "order", "LockState") == QString::fromUtf8(lock) &&
           field(record, "order", "PayState") == QString::fromUtf8(pay) &&
           (!ship || field(record, "order", "ShipState") == QString::fromUtf8(ship));
}

// Copies the order's keys first and then overwrites three of them with what was paid, so the
// copying has to stay in front.
QVariantMap listRow(const QVariantMap& record) {
    const QVariantMap order = record.value(QStringLiteral("order")).toMap();
    QVariantMap row;
    for (const char* key : {"BookNumber", "PayState", "ShipState", "AfState", "remark", "OrderStateTitle",
                            "Amount", "Price", "TotalPrice", "PriceLeft", "PriceRight", "buyerUid",
                            "buyerFirstName", "buyerFace", "RefundState", "Type", "LockState"})
        row.insert(QString::fromUtf8(key), order.value(QString::fromUtf8(key)));
    row.insert(QStringLiteral("TotalPrice"), order.value(QStringLiteral("TotalPay")));
    // A row's split price is the amount it shows after "实付款": what the order costs, not a piece.
    const QString paid = text(order, QStringLiteral("TotalPay"));
    // A payment of "33.5" is shown as "33" and "50", filled up on the right, and "33" as "33" and
    // "00".
    row.insert(QStringLiteral("PriceLeft"), paid.section(QLatin1Char('.'), 0, 0));
    row.insert(QStringLiteral("PriceRight"), paid.contains(QLatin1Char('.'))
                                                 ? paid.section(QLatin1Char('.'), 1, 1).leftJustified(2, u'0')
                                                 : QStringLiteral("00"));
    row.insert(QStringLiteral("AccTime"), order.value(QStringLiteral("AccTimeTitle")));
    const QString rstate = field(record, "refund", "Rstate");
    // Needs a request with a state of its own. A factory exchange is "treating" without an Rstate
    // and gets an empty title here.
    row.insert(QStringLiteral("RefundStateTitle"),
               text(order, QStringLiteral("AfState")) == QLatin1String("treating") && !rstate.isEmpty()
                   ? text(order, QStringLiteral("OrderStateTitle"))
                   : QString());
    row.insert(QStringLiteral("goods"), record.value(QStringLiteral("goods")));
    return row;
}

// Decides whether an order stands in one list of one side. Orders that side removed are sorted out
// before the filter is read, so they are missing from "all" too.
bool inFilter(const QVariantMap& record, Side side, const QString& filter, const QString& afterType) {
    if (record.value(QStringLiteral("removed")).toStringList().contains(ordersDotKey(side)))
        return false;
    const QString lock = field(record, "order", "LockState");
    const QString af = field(record, "order", "AfState");
    if (filter == QLatin1String("all") || filter.isEmpty())
        return true;
    // Unpaid orders count as running here, and closed ones as finished below.
    if (filter == QLatin1String("order-traning"))
        return lock == QLatin1String("traning") || lock == QLatin1String("notyet");
    if (filter == QLatin1String("order-finish"))
        return lock == QLatin1String("finish") || lock == QLatin1String("cancel");
    if (filter == QLatin1String("no-pay"))
        return isPhase(record, "notyet", "NOTPAY", nullptr);
    // An order with a pending request leaves this list and the next one and is found under
    // after-sell.
    if (filter == QLatin1String("wait-ship"))
        return isPhase(record, "traning", "SUCCESS", "wait-ship") && af != QLatin1String("treating");
    if (filter == QLatin1String("wait-received"))
        return isPhase(record, "traning", "SUCCESS", "wait-received") && af != QLatin1String("treating");
    // IsReview turns "1" when the buyer's review is kept, which takes the order off this list.
    if (filter == QLatin1String("wait-review"))
        return isPhase(record, "finish", "SUCCESS", "done-received") &&
               field(record, "order", "IsReview") == QLatin1String("0");
    // afterType narrows by AfState, for instance "treating" or "done"; empty takes both.
    if (filter == QLatin1String("after-sell")) {
        if (af == QLatin1String("non") || af.isEmpty())
            return false;
        return afterType.isEmpty() || afterType == af;
    }
    // An unknown filter matches nothing rather than everything.
    return false;
}

// The side's dots come from the seed until setDot writes them for the first time; from then on the
// stored ones count. Reading stores nothing.
QVariantMap reddots(LocalService& service, Side side) {
    QVariantMap dots = service.state().value(kDotsKey).toMap();
    if (!dots.contains(ordersDotKey(side))) {
        const QVariantMap seededDots = service.seed(QStringLiteral("commerce"))
                                           .value(QStringLiteral("variants"))
                                           .toMap()
                                           .value(QStringLiteral("ORDERREDDOT"))
                                           .toMap()
                                           .value(QStringLiteral("answers"))
                                           .toMap()
                                           .value(ordersDotKey(side))
                                           .toMap();
        QVariantMap own;
        // The five keys are the complete set. A seeded value other than "1" becomes "0".
        for (const char* key : {"waitpay", "waitship", "waitreceived", "waitreview", "waitrefund"})
            own.insert(QString::fromUtf8(key), text(seededDots, QString::fromUtf8(key)) == QLatin1String("1")
                                                   ? QStringLiteral("1")
                                                   : QStringLiteral("0"));
        return own;
    }
    return dots.value(ordersDotKey(side)).toMap();
}

// Starts from reddots, so the first change keeps the seeded state of the side's other dots.
void setDot(LocalService& service, Side side, const QString& key, bool on) {
    QVariantMap own = reddots(service, side);
    // A key outside the known five is ignored, not added.
    if (!own.contains(key))
        return;
    own.insert(key, on ? QStringLiteral("1") : QStringLiteral("0"));
    // Both sides share one map in the state; it is read again so that the other side's dots stay.
    QVariantMap dots = service.state().value(kDotsKey).toMap();
    dots.insert(ordersDotKey(side), own);
    service.state().insert(kDotsKey, dots);
}

// What a step did to an order tells its parties, as the plan events do: the seller that the buyer
// asked for a refund or received the goods, the buyer that the goods went out, both that a refund
// went through. Each notice opens its receiver's own page of the order.
void noticeSteps(LocalService& service, const QVariantMap& before, const QVariantMap& after) {
    const QString book = field(after, "order", "BookNumber");
    const QString title = field(after, "goods", "Title");
    const QString buyer = field(after, "order", "buyerUid");
    const QString seller = text(after, QStringLiteral("sellerUid"));
    // True just when this step brought the field to the value. A step that leaves ShipState at
    // wait-received, such as a corrected tracking number, sends no second notice.
    const auto changed = [&](const char* part, const char* key, const char* to) {
        return field(before, part, key) != QString::fromUtf8(to) &&
               field(after, part, key) == QString::fromUtf8(to);
    };
    if (changed("order", "ShipState", "wait-received"))
        notices::post(service, buyer, QStringLiteral("order"), book, QStringLiteral("订单已发货"),
                      QString(QStringLiteral("你购买的「") + title + QStringLiteral("」已发货，订单 ") +
                              book + QStringLiteral("。")),
                      notices::kBuyerSide);
    if (changed("order", "ShipState", "done-received"))
        notices::post(service, seller, QStringLiteral("order"), book, QStringLiteral("订单已完成"),
                      QString(QStringLiteral("买家已确认收货，订单 ") + book + QStringLiteral(" 已完成。")),
                      notices::kSellerSide);
    if (changed("order", "AfState", "treating"))
        notices::post(service, seller, QStringLiteral("order"), book, QStringLiteral("买家申请退款"),
                      QString(QStringLiteral("买家申请了订单 ") + book + QStringLiteral("（") + title +
                              QStringLiteral("）的退款，请及时处理。")),
                      notices::kSellerSide);
    if (changed("order", "AfState", "done")) {
        const QString text = QString(QStringLiteral("订单 ") + book + QStringLiteral("（") + title +
                                     QStringLiteral("）的退款已完成。"));
        notices::post(service, buyer, QStringLiteral("order"), book, QStringLiteral("退款成功"), text,
                      notices::kBuyerSide);
        notices::post(service, seller, QStringLiteral("order"), book, QStringLiteral("退款已完成"), text,
                      notices::kSellerSide);
    }
}

// The common path of the steps. The checks run from the outside in: a number, an order, the right
// side, then the change's own conditions.
CommandReply step(CommandContext& c, Side side, const QString& bookNumber, const Change& change) {
    if (bookNumber.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("缺少参数 oid"));
    auto record = find(c.service, bookNumber);
    if (!record)
        return CommandReply::fail(-1, QStringLiteral("订单不存在"));
    // sideOf gives no side for a stranger, and an empty optional differs from either side, so
    // strangers and the other party are refused alike.
    if (sideOf(*record, viewerUid(c)) != side)
        return CommandReply::fail(-1, QStringLiteral("无权操作该订单"));
    // Kept for noticeSteps, which finds out what happened by comparing; the change itself posts
    // nothing.
    const QVariantMap before = *record;
    // On a refusal the edited copy is dropped, even if half changed. Money moved inside the change
    // is not undone, so a change must refuse before it touches a wallet or the books.
    if (const auto refused = change(*record))
        return CommandReply::fail(-1, *refused);
    // Stored before the notices go out, so a notice leads to an order already in its new state.
    store(c.service, *record);
    noticeSteps(c.service, before, *record);
    return CommandReply::ok(true);
}

// Edits the record only; followLedger stores it and tells the seller. The deadlines start at the
// moment the payment is seen: 48 hours to accept and three days to ship.
void markPaid(QVariantMap& record, const QString& channel) {
    setField(record, "order", "PayState", QStringLiteral("SUCCESS"));
    setField(record, "order", "LockState", QStringLiteral("traning"));
    setField(record, "order", "ShipState", QStringLiteral("wait-ship"));
    setField(record, "order", "OrderStateTitle", QStringLiteral("买家已付款"));
    setField(record, "order", "PayTimeTitle", timeText());
    setField(record, "order", "PaymentMethod", channel);
    setField(record, "order", "PaymentMethodTitle", wallet_state::channelTitle(channel));
    setField(record, "order", "PayNum",
             QString(QStringLiteral("4200") + field(record, "order", "BookNumber").mid(2)));
    setField(record, "order", "FixConfirmTimeTitle", timeText(48 * 3600));
    setField(record, "order", "ShipPreTimeTitle", timeText(3 * 86400).left(16));
    setField(record, "order", "ShipPreTime", QString::number(QDateTime::currentSecsSinceEpoch() + 3 * 86400));
}

// The tracking number counts only for goods with ShipType "0"; for others the caller has already
// set files or an address. The receipt deadline is ten days from now.
void markShipped(QVariantMap& record, const QString& trackingNumber) {
    setField(record, "order", "ShipState", QStringLiteral("wait-received"));
    setField(record, "order", "OrderStateTitle", QStringLiteral("卖家已发货"));
    setField(record, "order", "SendTimeTitle", timeText());
    setField(record, "order", "FixFinishTimeTitle", timeText(10 * 86400));
    if (field(record, "goods", "ShipType") == QLatin1String("0")) {
        setField(record, "order", "DeliveryCom", QStringLiteral("顺丰速运"));
        setField(record, "order", "DeliveryNum", trackingNumber);
        record.insert(QStringLiteral("expressShipName"), QStringLiteral("顺丰速运"));
        record.insert(QStringLiteral("expressShipNum"), trackingNumber);
        // Starts the track anew with a single event at the present time.
        record.insert(QStringLiteral("express"),
                      ordersTrack({QStringLiteral("【上海】快件已由卖家交给顺丰速运")}, 0));
    }
}

// Sets the three words the review waits for. The seller's money is not moved here; creditSale does
// that.
void markReceived(QVariantMap& record) {
    setField(record, "order", "ShipState", QStringLiteral("done-received"));
    setField(record, "order", "LockState", QStringLiteral("finish"));
    setField(record, "order", "OrderStateTitle", QStringLiteral("交易成功"));
    setField(record, "order", "AcceptTimeTitle", timeText());
    setField(record, "order", "FinishTimeTitle", timeText());
}

// The service fee a buyer paid on top, which comes back with a refund. It is zero unless the order
// is of Type "mbshop" and FeeType is "1".
qint64 refundFeeFen(const QVariantMap& record) {
    if (field(record, "order", "Type") != QLatin1String("mbshop") ||
        field(record, "goods", "FeeType") != QLatin1String("1"))
        return 0;
    const qint64 unit = payments::fenOf(field(record, "goods", "UPrice")).value_or(0);
    // A missing or unreadable amount counts as one piece.
    const qint64 count = std::max<qint64>(1, field(record, "order", "Amount").toLongLong());
    // Five percent, rounded half up to a fen: two pieces at 19.99 are 3998 fen, and (19990 + 50) /
    // 100 gives 200.
    return (unit * count * 5 + 50) / 100;
}

qint64 refundMostFen(const QVariantMap& record) {
    const qint64 paid = payments::fenOf(field(record, "order", "TotalPay")).value_or(0);
    const qint64 ship = payments::fenOf(field(record, "order", "ShipPrice")).value_or(0);
    const bool shipped = field(record, "order", "ShipState") != QLatin1String("wait-ship");
    const qint64 most = paid - refundFeeFen(record) - (shipped ? ship : 0);
    // A price the seller lowered can fall below fee and shipping, hence the floor at zero.
    return std::max<qint64>(0, most);
}

// Asks in advance whether markRefunded could collect what it needs, and changes nothing.
std::optional<QString> refundRefusal(LocalService& service, const QVariantMap& record, qint64 fen) {
    const QString book = field(record, "order", "BookNumber");
    // An order the books don't know has no settlement to take back, so there is nothing to object
    // to.
    if (!books::knows(service, book))
        return std::nullopt;
    // The fee the platform kept of a settled sale comes back towards the refund.
    const qint64 owed = fen - books::heldBy(service, book) - books::feeOf(service, book);
    const QString seller = text(record, QStringLiteral("sellerUid"));
    // With 100.00 to refund, nothing held and a fee of 5.00, the seller must have 95.00; exactly
    // that much is enough. While the books still hold the money, owed is not above zero and the
    // wallet is not asked.
    if (owed > 0 && wallet_state::balanceFen(service, seller) < owed)
        return QStringLiteral("卖家余额不足，暂不能退款");
    return std::nullopt;
}

// Closes the order and moves the money in one go. The state is written first, but the caller still
// has to store the record, and should ask refundRefusal beforehand when the sale may have been
// settled.
void markRefunded(LocalService& service, QVariantMap& record, qint64 fen) {
    setField(record, "order", "AfState", QStringLiteral("done"));
    setField(record, "order", "RefundState", QStringLiteral("done"));
    setField(record, "order", "LockState", QStringLiteral("cancel"));
    setField(record, "order", "OrderStateTitle", QStringLiteral("已退款"));
    setField(record, "refund", "Rstate", QStringLiteral("done"));
    // The money goes back the way it came: an order paid through Alipay or WeChat is refunded
    // there, one paid from the wallet (or of the seeded ones, which name no channel) into it.
    const QString channel = field(record, "order", "PaymentMethod");
    const bool outside = channel == QLatin1String("alipay") || channel == QLatin1String("wxpay");
    const QString book = field(record, "order", "BookNumber");
    const QString title = field(record, "goods", "Title");
    const QString seller = text(record, QStringLiteral("sellerUid"));
    // A sale settled already gives back the platform's fee first: the order did not complete, so
    // the platform keeps no fee of it, as with a refund before the settlement; the rest of what
    // the seller was already paid for comes back out of the seller's wallet.
    if (books::knows(service, book) && books::heldBy(service, book) < fen)
        books::returnFee(service, book);
    // heldBy is read again after the fee came back, which gives the same sum refundRefusal worked
    // out. The debit and the entry in the books carry the same amount and belong together.
    if (const qint64 owed = fen - books::heldBy(service, book); books::knows(service, book) && owed > 0) {
        wallet_state::debit(service, seller, book, owed, title, "goods", "商品",
                            QStringLiteral("退款扣回：") + title);
        books::returned(service, book, owed);
    }
    // Either way the full fen leaves: as a payout through the outside channel or as credit in the
    // buyer's wallet.
    if (outside)
        books::paidOut(service, book, fen);
    else
        wallet_state::creditRefund(service, field(record, "order", "buyerUid"), book, fen, title, "goods",
                                   "商品", QStringLiteral("商品退款"));
    // What the buyer did not get back (the shipping of goods that went out, the part of a partial
    // refund the buyer kept the goods for) is the seller's.
    if (books::knows(service, book) && books::heldBy(service, book) > 0) {
        // Of 113.00 paid, a refund of 100.00 and the 5.00 fee leaves 8.00, which goes to the
        // seller. After a full refund nothing is held and this part is skipped.
        const wallet_state::PaymentKind sale{"mbshop", "商品出售", "goods", "商品", "商品订单"};
        wallet_state::creditIncome(service, seller, book, books::heldBy(service, book), title, sale,
                                   QStringLiteral("商品订单收入：") + title);
    }
}

// The seller's share of a completed sale. Other order types, such as the factory's, pay out the
// whole sum.
qint64 saleIncomeFen(const QVariantMap& record) {
    const qint64 paid = payments::fenOf(field(record, "order", "TotalPay")).value_or(0);
    if (field(record, "order", "Type") != QLatin1String("mbshop"))
        return paid;
    // What the publishing form promised for each piece: the price less 5 % when the seller bears
    // the fee, the whole price when the buyer paid it on top; the shipping is the seller's too.
    const qint64 unit = payments::fenOf(field(record, "goods", "UPrice")).value_or(0);
    const qint64 count = std::max<qint64>(1, field(record, "order", "Amount").toLongLong());
    const bool buyerBears = field(record, "goods", "FeeType") == QLatin1String("1");
    // With the seller bearing the fee, 100.00 gives 95.00 and 19.99 gives 18.99, as the fee is
    // rounded for one piece and then multiplied.
    const qint64 perPiece = buyerBears ? unit : unit - (unit * 5 + 50) / 100;
    const qint64 ship = payments::fenOf(field(record, "order", "ShipPrice")).value_or(0);
    // Capped by what was paid, which matters when the seller lowered TotalPay: the goods' UPrice
    // still holds the old price.
    return std::min(paid, perPiece * count + ship);
}

// Settles a completed sale: the seller's income first, then what is left is kept as the fee.
// Turned round, the fee would take the whole sum held.
void creditSale(LocalService& service, const QVariantMap& record) {
    // Serves as a test only: an order whose TotalPay can't be read is not settled. The amount
    // comes from saleIncomeFen.
    const auto fen = payments::fenOf(field(record, "order", "TotalPay"));
    if (!fen)
        return;
    const wallet_state::PaymentKind sale{"mbshop", "商品出售", "goods", "商品", "商品订单"};
    const QString title = field(record, "goods", "Title");
    const QString book = field(record, "order", "BookNumber");
    const qint64 income = saleIncomeFen(record);
    wallet_state::creditIncome(service, text(record, QStringLiteral("sellerUid")), book, income, title, sale,
                               QStringLiteral("商品订单收入：") + title, QString(),
                               field(record, "goods", "PicPath"));
    // The rest of what the buyer paid is the platform's fee.
    if (books::knows(service, book))
        books::keepFee(service, book, books::heldBy(service, book));
}

// Works the title out again from the order's other states, for when a title about a refund no
// longer fits. AfState is not looked at.
void restoreTitle(QVariantMap& record) {
    const QString ship = field(record, "order", "ShipState");
    const QString lock = field(record, "order", "LockState");
    // The furthest state is tested first. A shipped order may still have IsConfirm "1", so testing
    // that earlier would name it accepted instead of shipped.
    setField(record, "order", "OrderStateTitle",
             lock == QLatin1String("finish")                             ? QStringLiteral("交易成功")
             : ship == QLatin1String("wait-received")                    ? QStringLiteral("卖家已发货")
             : field(record, "order", "IsConfirm") == QLatin1String("1") ? QStringLiteral("卖家已接单")
                                                                         : QStringLiteral("买家已付款"));
}

// The constant result lets a call stand as the initialiser of a global, which registers the
// adopter at start. A second call for the same kind replaces the first.
bool adoptLedgerKind(const char* kind, LedgerAdopter adopter) {
    adopters().insert(QString::fromUtf8(kind), std::move(adopter));
    return true;
}

} // namespace local::orders
