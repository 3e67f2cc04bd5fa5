/*
 * Turns the words of order and refund records into display decisions: which list tag, red dot,
 * page section, button or text applies. The detail functions read a DetailFacts filled by factsOf,
 * and the small predicates (orderIs, afIs, refundIs) answer false when their record is absent, so
 * the rules can be asked before an order has loaded. Nothing is remembered between calls except
 * constant tables built on first use, and clearDot is the one function that writes to its
 * argument. Some rules lean on each other: the tag functions index the list tables by row, strips
 * follows barHeight, and sections drops a row when latestShippingTitle is empty.
 */
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"

#include "kavri_app/json/json.h"
#include "kavri_app/models/count.h"
#include "kavri_app/utils/value_util.h"

#include <QDateTime>
#include <QRegularExpression>

namespace kavri::order_rules {

namespace {

// `word` is UTF-8: some state words the server sends are Chinese ("已退款").
bool ruleIs(const std::optional<QString>& v, const char* word) {
    // An absent value matches no word. The comparison is exact, so case and surrounding spaces
    // count.
    return v && *v == QString::fromUtf8(word);
}

} // namespace

// ---- the lists

const QList<OrderListSpec>& buyerLists() {
    // Row order is a contract with buyerListTag, which picks by index: rows 0-2 are the chips of
    // the first tab, 3-6 the tabs 1-4, 7-8 the after-sale chips. The number inside a tag is not
    // its row: row 1 carries "orders-list-7".
    static const QList<OrderListSpec> lists{
        {QStringLiteral("orders-list-0"), QStringLiteral("all"), std::nullopt},
        {QStringLiteral("orders-list-7"), QStringLiteral("order-traning"), std::nullopt},
        {QStringLiteral("orders-list-8"), QStringLiteral("order-finish"), std::nullopt},
        {QStringLiteral("orders-list-1"), QStringLiteral("no-pay"), std::nullopt},
        {QStringLiteral("orders-list-2"), QStringLiteral("wait-ship"), std::nullopt},
        {QStringLiteral("orders-list-3"), QStringLiteral("wait-received"), std::nullopt},
        {QStringLiteral("orders-list-4"), QStringLiteral("wait-review"), std::nullopt},
        {QStringLiteral("orders-list-5"), QStringLiteral("after-sell"), QStringLiteral("treating")},
        {QStringLiteral("orders-list-6"), QStringLiteral("after-sell"), QStringLiteral("done")},
    };
    return lists;
}

const QList<OrderListSpec>& sellerLists() {
    // Same layout as the buyer's table up to row 6, but after-sale is the single row 7 with no
    // afterType, so sellerListTag needs no after-sale chip.
    static const QList<OrderListSpec> lists{
        {QStringLiteral("orders-sell-list-0"), QStringLiteral("all"), std::nullopt},
        {QStringLiteral("orders-sell-list-6"), QStringLiteral("order-traning"), std::nullopt},
        {QStringLiteral("orders-sell-list-7"), QStringLiteral("order-finish"), std::nullopt},
        {QStringLiteral("orders-sell-list-1"), QStringLiteral("no-pay"), std::nullopt},
        {QStringLiteral("orders-sell-list-2"), QStringLiteral("wait-ship"), std::nullopt},
        {QStringLiteral("orders-sell-list-3"), QStringLiteral("wait-received"), std::nullopt},
        {QStringLiteral("orders-sell-list-4"), QStringLiteral("wait-review"), std::nullopt},
        {QStringLiteral("orders-sell-list-5"), QStringLiteral("after-sell"), std::nullopt},
    };
    return lists;
}

const QStringList& buyerTabs() {
    // The index in this list is the tab number that buyerListTag takes and the position that the
    // red dot functions take, so a reordering here must be carried through to them.
    static const QStringList tabs{QStringLiteral("全部"),   QStringLiteral("待付款"),
                                  QStringLiteral("待发货"), QStringLiteral("待收货"),
                                  QStringLiteral("待评价"), QStringLiteral("售后")};
    return tabs;
}

const QStringList& sellerTabs() {
    // Position 3 is worded differently from the buyer's tab, and it is one of the two positions
    // where reddotKey gives the seller no dot.
    static const QStringList tabs{QStringLiteral("全部"),   QStringLiteral("待付款"),
                                  QStringLiteral("待发货"), QStringLiteral("已发货"),
                                  QStringLiteral("待评价"), QStringLiteral("售后")};
    return tabs;
}

QString buyerListTag(int tab, int allChip, int afterSalesChip) {
    // Tab 5 with after-sale chip 1 reads row 7 + 1 = 8, "orders-list-6"; tab 3 reads row 2 + 3 =
    // 5, "orders-list-3". The clamps keep an out-of-range tab or chip inside the table, since at()
    // requires a valid index. A chip has no effect on a tab it does not belong to.
    const QList<OrderListSpec>& l = buyerLists();
    if (tab == 0)
        return l.at(std::clamp(allChip, 0, 2)).tag;
    if (tab == 5)
        return l.at(7 + std::clamp(afterSalesChip, 0, 1)).tag;
    return l.at(2 + std::clamp(tab, 1, 4)).tag;
}

QString sellerListTag(int tab, int allChip) {
    const QList<OrderListSpec>& l = sellerLists();
    if (tab == 0)
        return l.at(std::clamp(allChip, 0, 2)).tag;
    // Tabs 1-5 fall on rows 3-7, so the after-sale tab needs no branch of its own: tab 5 reads row
    // 7, "orders-sell-list-5".
    return l.at(2 + std::clamp(tab, 1, 5)).tag;
}

QVariantMap listFilters(const OrderListSpec& spec, bool seller) {
    QVariantMap m{{QStringLiteral("Type"), qint64(seller ? 1 : 0)}, {QStringLiteral("filter"), spec.filter}};
    // The buyer's two after-sale lists share the filter "after-sell", so afterType is what tells
    // their maps apart.
    if (!seller)
        m.insert(QStringLiteral("afterType"), spec.afterType ? QVariant(*spec.afterType) : json::null());
    return m;
}

// An empty key means the position has no dot; reddotNode, dotShown and tapAnnounces all rely on
// that. Position 0 and numbers outside 1-5 are empty for both sides.
QString reddotKey(int position, bool seller) {
    switch (position) {
    case 1:
        return QStringLiteral("waitpay");
    case 2:
        return QStringLiteral("waitship");
    case 3:
        return seller ? QString() : QStringLiteral("waitreceived");
    case 4:
        return seller ? QString() : QStringLiteral("waitreview");
    case 5:
        return QStringLiteral("waitrefund");
    default:
        return {};
    }
}

QString reddotNode(int position, bool seller) {
    const QString key = reddotKey(position, seller);
    if (key.isEmpty())
        return {};
    // Skips the four letters of "wait" and puts them back with a hyphen: "waitreceived" becomes
    // "wait-received". A new key in reddotKey has to begin with "wait" for this to hold.
    return QString(QStringLiteral("wait-") + key.mid(4));
}

namespace {

// Returns a pointer into the entity it was given, so clearDot can write through it; the pointer
// must not outlive that entity. It knows nothing of the seller's side, which is why dotShown asks
// reddotKey first.
std::optional<QString>* dotField(OrderReddotEntity& dots, int position) {
    switch (position) {
    case 1:
        return &dots.waitpay;
    case 2:
        return &dots.waitship;
    case 3:
        return &dots.waitreceived;
    case 4:
        return &dots.waitreview;
    case 5:
        return &dots.waitrefund;
    default:
        return nullptr;
    }
}

} // namespace

bool dotShown(const std::optional<OrderReddotEntity>& dots, int position, bool seller) {
    if (!dots || reddotKey(position, seller).isEmpty())
        return false;
    // dotField takes a changeable entity while `dots` is const here, hence the local copy; `f`
    // points into it and is used before the copy goes away.
    OrderReddotEntity copy = *dots;
    const std::optional<QString>* f = dotField(copy, position);
    // Only the word "1" lights the dot. An absent field, or any other text, leaves it dark.
    return f && ruleIs(*f, "1");
}

bool tapAnnounces(int position, bool seller) {
    return !reddotKey(position, seller).isEmpty();
}

// Writes "0", which dotShown reads as dark. A position without a field changes nothing.
void clearDot(OrderReddotEntity& dots, int position) {
    if (std::optional<QString>* f = dotField(dots, position))
        *f = QStringLiteral("0");
}

bool listOffersDelete(const std::optional<QString>& lockState, const std::optional<QString>& refundState) {
    // Either condition is enough. The `kavri::` prefix is needed because the parameter refundState
    // hides the function of the same name.
    return orderLockState(lockState) == OrderLockState::Cancelled ||
           kavri::refundState(refundState) == RefundState::Done;
}

// ---- the detail

bool isDeliveredImage(const QString& path) {
    return path.endsWith(QLatin1String(".png")) || path.endsWith(QLatin1String(".jpg")) ||
           path.endsWith(QLatin1String(".gif"));
}

QString fileNameOf(const QString& path) {
    // A path that ends in "/" gives an empty name, because nothing follows the last slash.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

// Without a record the result is all defaults: no order, no refund and both counts zero. Missing
// goods become an empty MarketGoods, so later rules can read f.goods without a check.
DetailFacts factsOf(const std::optional<OrderInfoEntity>& info) {
    DetailFacts f;
    if (!info)
        return f;
    f.order = info->order;
    f.goods = info->goods.value_or(MarketGoods());
    f.refund = info->refund;
    // Each path raises exactly one of the two counts. For "a.png", "b.zip" and "c.jpg" the result
    // is two images and one file; sections shows the delivered files when either count is above
    // zero.
    if (f.order)
        for (const QString& p : f.order->Files.value_or(QStringList())) {
            if (isDeliveredImage(p))
                ++f.imageCount;
            else
                ++f.fileCount;
        }
    return f;
}

bool isFactory(const DetailFacts& f) {
    // Until an order is there the answer is false, so callers take the marketplace branch by
    // default.
    return f.order && ruleIs(f.order->Type, "machine");
}

namespace {

using Lock = OrderLockState;
using Pay = OrderPayState;
using Ship = OrderShipState;
// Passed to orderIs for the lock or shipping state to leave it unchecked. The pay state has no
// such form and must be named in each call.
constexpr std::nullopt_t anyState = std::nullopt;

// Whether the order is paid or not as asked, and in the lock and shipping state asked for (anyState: any).
bool orderIs(const DetailFacts& f, std::optional<Lock> lock, Pay pay, std::optional<Ship> ship) {
    if (!f.order)
        return false;
    return (!lock || f.order->lockStateKind() == *lock) && f.order->payStateKind() == pay &&
           (!ship || f.order->shipStateKind() == *ship);
}

bool afIs(const DetailFacts& f, AfterSaleState af) {
    return f.order && f.order->afStateKind() == af;
}

bool refundIs(const DetailFacts& f, RefundState rstate) {
    return f.refund && f.refund->rstateKind() == rstate;
}

bool shipIs(const OrderEntity& o, Ship ship) {
    return o.shipStateKind() == ship;
}

} // namespace

// The order of the appends is the order on the page, so moving a condition moves its section.
// Status comes first in both the loaded and the unloaded case.
QList<Section> sections(const DetailFacts& f) {
    const bool factory = isFactory(f);
    QList<Section> s{Section::Status};
    if (!f.order) {
        // Before the order loaded (or when it failed): the frame only.
        s << Section::Goods << Section::Quantity << Section::Amounts << Section::OrderInfo;
        return s;
    }
    const OrderEntity& o = *f.order;
    const bool afNon = afIs(f, AfterSaleState::None);
    // Shipped means any state other than WaitShip, so goods already received count as shipped too.
    const bool shipped = !shipIs(o, Ship::WaitShip);
    if (ruleIs(o.Type, "mbshop") && orderIs(f, Lock::Running, Pay::Paid, Ship::WaitReceived) &&
        !ValueUtil::shownText(o.FixFinishTimeTitle).isEmpty())
        s << Section::AutoReceipt;
    s << Section::Goods;
    if (!factory)
        s << Section::Quantity;
    // An empty title is how latestShippingTitle says there is no usable date, and the whole row
    // then goes.
    if (!factory && !latestShippingTitle(o).isEmpty())
        s << Section::LatestShipping;
    s << Section::Amounts;
    if (factory && !afNon && !ruleIs(o.OrderStateTitle, "已退款") &&
        !ValueUtil::shownText(o.RefundState).isEmpty())
        s << Section::ExchangeBox;
    if (!factory)
        s << Section::OrderInfo;
    if (!factory && !afNon)
        s << Section::RefundDetails;
    // Holds for a return, not a plain refund, both when the seller has agreed and when the goods
    // are on their way back, so the address and the return tracking stay visible through both
    // states.
    const bool returnAgreed = f.refund && ruleIs(f.refund->RType, "return") &&
                              (refundIs(f, RefundState::Agree) || refundIs(f, RefundState::Reship));
    if (!factory && ruleIs(f.goods.ShipType, "0") && !afNon && returnAgreed)
        s << Section::ReturnAddress;
    if (shipped && (f.fileCount > 0 || f.imageCount > 0 || !ValueUtil::shownText(o.FilePath).isEmpty()))
        s << Section::DeliveredFiles;
    // A factory order's shipment is its own tracking section below; shown here as well, the same
    // parcel would be listed twice under "物流信息".
    if (!factory && ruleIs(f.goods.ShipType, "0") && shipped)
        s << Section::Tracking;
    if (!afNon && returnAgreed)
        s << Section::ReturnTracking;
    if (factory && shipped)
        s << Section::FactoryTracking;
    if (factory)
        s << Section::FactoryOrderInfo << Section::DeliveryAddress;
    return s;
}

QString statusTitle(const DetailFacts& f) {
    if (!f.order)
        return {};
    const QString title = ValueUtil::shownText(f.order->OrderStateTitle);
    if (isFactory(f) && title == QStringLiteral("申请退款中"))
        return QStringLiteral("处理中");
    return title;
}

QString refundTypeLabel(const std::optional<QString>& rtype, const std::optional<QString>& isOverAll) {
    const bool whole = ruleIs(isOverAll, "1");
    // Any type other than "refund", an absent one included, is labelled as a return. Without "1"
    // in isOverAll the label also names the partial refund.
    if (ruleIs(rtype, "refund"))
        return whole ? QStringLiteral("仅退款") : QStringLiteral("仅退款/部分退款");
    return whole ? QStringLiteral("退货退款") : QStringLiteral("退货退款/部分退款");
}

int barHeight(const DetailFacts& f) {
    if (f.order && f.order->lockStateKind() == Lock::Cancelled)
        return 0;
    const bool factory = isFactory(f);
    // These conditions must cover those in strips, so that a strip has the tall bar to stand in.
    // The reverse need not hold: a paid marketplace order awaiting shipment with IsConfirm "0"
    // gets 79 with no strip.
    const bool tall =
        orderIs(f, Lock::NotYet, Pay::NotPaid, anyState) ||
        (orderIs(f, Lock::Running, Pay::Paid, anyState) && afIs(f, AfterSaleState::None) && f.order &&
         ruleIs(f.order->IsConfirm, "0") &&
         (shipIs(*f.order, Ship::WaitShip) || (factory && shipIs(*f.order, Ship::WaitReceived)))) ||
        (factory && orderIs(f, anyState, Pay::Paid, Ship::WaitReceived));
    return tall ? 79 : 49;
}

QList<Strip> strips(const DetailFacts& f) {
    QList<Strip> s;
    // Height 0 means the order is cancelled and has no bar, so there is nowhere to put a strip.
    if (barHeight(f) == 0)
        return s;
    const bool factory = isFactory(f);
    if (orderIs(f, Lock::NotYet, Pay::NotPaid, anyState))
        s << Strip::AutoCancel;
    // orderIs is true only when an order exists, so it must stand before the read of
    // f.order->IsConfirm.
    if (factory && orderIs(f, Lock::Running, Pay::Paid, Ship::WaitShip) && afIs(f, AfterSaleState::None) &&
        ruleIs(f.order->IsConfirm, "0"))
        s << Strip::FactoryCancelDeadline;
    if (factory && orderIs(f, Lock::Running, Pay::Paid, Ship::WaitReceived))
        s << Strip::FactoryAutoReceipt;
    return s;
}

LeftItem leftItem(const DetailFacts& f) {
    // Without an order this is false and isFactory is false as well, so the item is ContactSeller.
    const bool finished = f.order && f.order->lockStateKind() == Lock::Finished;
    if (isFactory(f))
        return finished ? LeftItem::Placeholder : LeftItem::ContactService;
    return finished ? LeftItem::DeleteOrder : LeftItem::ContactSeller;
}

QList<Action> actions(const DetailFacts& f, const std::optional<Postponed>& postponed) {
    if (!f.order)
        return {};
    const OrderEntity& o = *f.order;
    const bool factory = isFactory(f);
    // Unpaid orders are settled here, so the cases below deal with the other pay states.
    if (o.payStateKind() == Pay::NotPaid) {
        // A cancelled order has no bar at all.
        if (o.lockStateKind() == Lock::Cancelled)
            return {};
        return {Action::CancelUnpaid, Action::Pay};
    }
    // Tested before the shipping states: while an after-sale is being treated, the buttons for
    // extending or confirming must not appear, whatever the shipment's state.
    if (orderIs(f, Lock::Running, Pay::Paid, anyState) && afIs(f, AfterSaleState::Treating)) {
        if (factory)
            return {};
        QList<Action> a{Action::ViewRefund};
        if (refundIs(f, RefundState::Agree) && f.refund && ruleIs(f.refund->RType, "return"))
            a << Action::ShipReturn;
        return a;
    }
    // A narrower form of the next case, so it has to come first; after it, an unconfirmed order
    // would be offered the extension and reminder buttons instead of cancellation.
    if (orderIs(f, Lock::Running, Pay::Paid, Ship::WaitShip) && afIs(f, AfterSaleState::None) &&
        ruleIs(o.IsConfirm, "0"))
        return {Action::CancelWithPay};
    if (orderIs(f, Lock::Running, Pay::Paid, Ship::WaitShip)) {
        QList<Action> a;
        // With no extension record the state counts as None, which offers a new request. A pending
        // one (Apply) replaces that button with the view of the request, and the reminder is added
        // in both cases.
        const PostponeState p = postponed ? postponed->stateKind() : PostponeState::None;
        if (p == PostponeState::None || p == PostponeState::Reject || p == PostponeState::Cancel ||
            p == PostponeState::Agree)
            a << Action::ExtendShipping;
        if (p == PostponeState::Apply)
            a << Action::ViewExtension;
        a << Action::RemindShipping;
        return a;
    }
    if (orderIs(f, Lock::Running, Pay::Paid, Ship::WaitReceived)) {
        QList<Action> a;
        // The extension of receipt is offered only while DelayDay is "0"; confirming receipt is
        // added regardless.
        if (ruleIs(o.DelayDay, "0"))
            a << Action::ExtendReceipt;
        if (factory && afIs(f, AfterSaleState::None))
            a << Action::Exchange;
        a << Action::ConfirmReceipt;
        return a;
    }
    if (orderIs(f, Lock::Finished, Pay::Paid, Ship::DoneReceived) && ruleIs(o.IsReview, "0"))
        return {Action::Review};
    return {};
}

QString actionText(Action a) {
    switch (a) {
    case Action::CancelUnpaid:
    case Action::CancelWithPay:
        return QStringLiteral("取消订单");
    case Action::Pay:
        return QStringLiteral("立即支付");
    case Action::ViewRefund:
        return QStringLiteral("查看申请");
    case Action::ShipReturn:
        return QStringLiteral("退货");
    case Action::ExtendShipping:
        return QStringLiteral("延长发货");
    case Action::ViewExtension:
        return QStringLiteral("查看延长申请");
    case Action::RemindShipping:
        return QStringLiteral("提醒发货");
    case Action::ExtendReceipt:
        return QStringLiteral("延长收货");
    case Action::Exchange:
        return QStringLiteral("换货");
    case Action::ConfirmReceipt:
        return QStringLiteral("确认收货");
    case Action::Review:
        return QStringLiteral("去评价");
    }
    return {};
}

bool showsMore(const DetailFacts& f) {
    return !isFactory(f) && orderIs(f, Lock::Running, Pay::Paid, anyState) &&
           (afIs(f, AfterSaleState::None) || afIs(f, AfterSaleState::Done));
}

QString moreSecondRow(const DetailFacts& f) {
    // Same condition as the CancelWithPay case in actions, so the sheet and the action row offer
    // cancellation together. orderIs also guards the read of f.order.
    if (orderIs(f, Lock::Running, Pay::Paid, Ship::WaitShip) && afIs(f, AfterSaleState::None) &&
        ruleIs(f.order->IsConfirm, "0"))
        return QStringLiteral("取消订单");
    return ruleIs(f.goods.Catetype, "1") ? QStringLiteral("申请退款") : QStringLiteral("申请售后");
}

std::optional<std::pair<QString, QString>> payAmountParts(const Amount& total) {
    // No pair at all when the amount shows as empty text, which a caller can tell apart from an
    // amount with an empty decimal part.
    const QString shown = money::shownAsSent(total);
    if (shown.isEmpty())
        return std::nullopt;
    const qsizetype point = shown.indexOf(QLatin1Char('.'));
    if (point < 0)
        return std::make_pair(shown, QString());
    return std::make_pair(shown.left(point), shown.mid(point + 1));
}

namespace {

QDateTime orderTimeOf(const QString& text) {
    // A format has to match the whole text, so each precision needs its own entry. A text with
    // only a date is read as midnight, and one that fits none gives an invalid time.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QDateTime at = QDateTime::fromString(text, QLatin1String(format));
        if (at.isValid())
            return at;
    }
    return {};
}

} // namespace

// The title is dropped only when both dates can be read and the shipping day is earlier. If either
// is unreadable there is nothing to compare, and the title is shown as sent.
QString latestShippingTitle(const OrderEntity& o) {
    const QString title = ValueUtil::shownText(o.ShipPreTimeTitle);
    const QDateTime shipBy = orderTimeOf(title);
    const QDateTime placed = orderTimeOf(ValueUtil::shownText(o.AccTimeTitle));
    // Compared by day: a date shown to the minute may stand on the day the order was placed.
    if (shipBy.isValid() && placed.isValid() && shipBy.date() < placed.date())
        return {};
    return title;
}

QString extendedDeadline(const QString& deadline) {
    QDateTime at = QDateTime::fromString(deadline, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!at.isValid())
        at = QDateTime::fromString(deadline, QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!at.isValid())
        return deadline;
    // 604800 is 7 × 24 × 3600 seconds. The result drops the seconds: 10:20:30 on the 1st becomes
    // 10:20 on the 8th. A deadline in neither format is returned unchanged above.
    return at.addSecs(604800).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// ---- the refund and exchange forms

QString filterAmountInput(const QString& previous, const QString& next, qint64 maxWhole) {
    QString t;
    // Other characters are dropped rather than refusing the edit, so a pasted "1,200" becomes
    // "1200". An empty result passes all checks below, which lets the user clear the field.
    for (const QChar ch : next)
        if (ch.isDigit() || ch == QLatin1Char('.'))
            t += ch;
    if (t == QLatin1String("."))
        t = QStringLiteral("0.");
    if (t.count(QLatin1Char('.')) > 1)
        return previous;
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    // Counts the characters after the point: "12.50" has 5 - 2 - 1 = 2 and is kept, "12.505" has 3
    // and the previous text stays.
    if (point >= 0 && t.size() - point - 1 > 2)
        return previous;
    if (point < 0 && !t.isEmpty()) {
        bool ok = false;
        const qint64 whole = t.toLongLong(&ok);
        // A run of digits too long for 64 bits fails to convert and is refused like one above the
        // limit.
        if (!ok || whole > maxWhole)
            return previous;
    }
    return t;
}

qint64 maxWholeOf(const Amount& refundPriceMax) {
    const std::optional<Money> most = money::shown(refundPriceMax);
    // Integer division cuts the fen: a maximum of 129.90 is 12990 fen and gives 129.
    return most ? most->fen() / 100 : 1;
}

std::optional<QString> amountRefusal(const QString& amount, const Amount& refundPriceMax) {
    // The amount is judged before the maximum, so a bad entry is reported first even when the
    // maximum cannot be read either.
    const std::optional<Money> asked = money::shown(amount);
    if (amount.trimmed().isEmpty() || !asked)
        return QStringLiteral("请输入正确的退款金额");
    const std::optional<Money> most = money::shown(refundPriceMax);
    if (!most)
        return QStringLiteral("暂时无法申请退款，请稍后再试");
    // An amount equal to the maximum may go. With a maximum of 50.00, an entry of 50.01 compares
    // 5001 with 5000 and is refused.
    if (asked->fen() > most->fen())
        return QString(QStringLiteral("退款金额不能超过") + money::shownAsSent(refundPriceMax));
    return std::nullopt;
}

bool showsCredited(const std::optional<RefundInfoEntity>& record) {
    return record && ruleIs(record->BType, "mbshop") && ruleIs(record->FeeType, "1");
}

std::optional<Money> creditedText(const std::optional<RefundInfoEntity>& record, const QString& amount) {
    // Also guards the reads below, since showsCredited is false for an absent record.
    if (!showsCredited(record))
        return std::nullopt;
    const std::optional<Money> unit = money::shown(record->UPrice);
    // An order that names no count of pieces is for one; one it names unreadably is for none known.
    const Count pieces = Count(record->RefundCountMax).absentAs(1);
    const std::optional<Money> asked = money::shown(amount);
    if (!unit || !pieces.isKnown() || !asked)
        return std::nullopt;
    // Worked through: a unit price of 40.00 and 3 pieces make 120.00, 5 % of that is 6.00, and an
    // asked 100.00 is credited as 106.00. The factor is given as text, not as a floating-point
    // number. A step that yields nothing makes the whole result nothing.
    const std::optional<Money> units = unit->times(*pieces.value());
    const std::optional<Money> fee = units ? units->times(u"0.05") : std::nullopt;
    return fee ? asked->plus(*fee) : std::nullopt;
}

StepResult stepUp(const QString& count, const QString& maxCount) {
    bool okCount = false, okMax = false;
    const qint64 n = count.toLongLong(&okCount);
    const qint64 most = maxCount.toLongLong(&okMax);
    // With a maximum of "3", "2" steps to "3" and "3" is refused. A count or maximum that is no
    // whole number is refused the same way, and the count comes back untouched.
    if (okCount && okMax && n < most)
        return {QString::number(n + 1), std::nullopt};
    return {count, QString(QStringLiteral("数量最多是") + maxCount + QStringLiteral("件"))};
}

StepResult stepDown(const QString& count) {
    bool ok = false;
    const qint64 n = count.toLongLong(&ok);
    // One is the floor: "2" steps to "1", while "1" or an unreadable count stays and brings the
    // toast.
    if (ok && n > 1)
        return {QString::number(n - 1), std::nullopt};
    return {count, QStringLiteral("数量最少是1件")};
}

// ---- the refund detail

RefundViewer refundViewer(const std::optional<RefundInfoEntity>& refund, const QString& uid) {
    // The check for an empty uid matters: without it, a record whose member id shows as empty text
    // would make a user with no id the applicant. Whoever is not matched is treated as the seller.
    return refund && !uid.isEmpty() && ValueUtil::shownText(refund->MemberId) == uid ? RefundViewer::Applicant
                                                                                     : RefundViewer::Seller;
}

RefundBar refundBar(const std::optional<RefundInfoEntity>& refund, RefundViewer viewer) {
    RefundBar bar;
    if (!refund)
        return bar; // nothing is offered before the record is there
    const RefundState rstate = refund->rstateKind();
    // A request that has ended (refunded, withdrawn, or none) offers nothing more, and its
    // automatic refund no longer counts down: the reload after the seller's agreement shows it so.
    switch (rstate) {
    case RefundState::Done:
        bar.text = QStringLiteral("已退款");
        return bar;
    case RefundState::Cancel:
        bar.text = QStringLiteral("退款申请已撤回");
        return bar;
    case RefundState::None:
        return bar;
    default:
        break;
    }
    // Set after the ended states have returned, and before the switch because the seller's button
    // for refusing the automatic refund depends on it. It does not depend on the viewer.
    bar.countdown = ruleIs(refund->IsOverTime, "1") && ruleIs(refund->IsOverCancel, "0");
    switch (rstate) {
    case RefundState::Arbitral:
        bar.text = QStringLiteral("已申请仲裁，等待平台处理");
        break;
    case RefundState::Agree:
        bar.text = ruleIs(refund->RType, "return") ? QStringLiteral("已同意退货退款，等待买家退货")
                                                   : QStringLiteral("已同意退款");
        break;
    case RefundState::Reship:
        if (viewer == RefundViewer::Applicant)
            bar.text = QStringLiteral("已同意退货退款，已发送退货，等待卖家确认");
        else
            bar.buttons << QStringLiteral("确认收货");
        break;
    default: // still asked for: the applicant may change or withdraw it, the seller answers
        if (viewer == RefundViewer::Applicant) {
            bar.buttons << QStringLiteral("修改申请") << QStringLiteral("撤回申请");
        } else {
            if (bar.countdown)
                bar.buttons << QStringLiteral("拒绝自动退款");
            bar.buttons << QStringLiteral("同意申请");
        }
    }
    return bar;
}

bool refundShowsMore(const std::optional<RefundInfoEntity>& refund) {
    if (!refund)
        return false;
    // Arbitral and Agree are excluded here although refundBar still treats them as open; Apply and
    // Reship are among the states that reach the default.
    switch (refund->rstateKind()) {
    case RefundState::Arbitral:
    case RefundState::Agree:
    case RefundState::Done:
    case RefundState::Cancel:
    case RefundState::None:
        return false;
    default:
        return true;
    }
}

Agreement agreementOf(const RefundInfoEntity& refund) {
    // The type is checked before the state, because a plain refund involves no goods coming back
    // and so needs no address.
    if (ruleIs(refund.RType, "refund"))
        return Agreement::RefundNow;
    // For a return, Apply means the goods have not been sent yet, so the address is the question:
    // "0" asks the seller to fill one in, any other value or none sends it. In later states the
    // agreement concerns goods already returned.
    if (refund.rstateKind() == RefundState::Apply)
        return ruleIs(refund.RefundAddress, "0") ? Agreement::AddAddressFirst : Agreement::SendReturnAddress;
    return Agreement::ReturnArrived;
}

QString agreementText(Agreement a) {
    switch (a) {
    case Agreement::AddAddressFirst:
        return QStringLiteral("您还没填写退货地址，去填写退货地址");
    case Agreement::SendReturnAddress:
        return QStringLiteral("同意退款请求并发送退货地址");
    // Both cases end in paying the buyer back, so they share one text.
    case Agreement::RefundNow:
    case Agreement::ReturnArrived:
        return QStringLiteral("同意退款请求并将货款退还买家账户");
    }
    return {};
}

} // namespace kavri::order_rules
