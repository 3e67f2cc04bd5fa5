#pragma once
// What the marketplace order pages decide from an order's state words, without widgets: the
// lists of both sides and their red dots, the detail's sections, bottom bar and action row, the
// refund and exchange forms' checks, and the refund detail's bar. Every page asks these, so a
// state word is compared in one place.
#include "kavri_app/models/order_info_entity.h"
#include "kavri_app/models/order_reddot_entity.h"
#include "kavri_app/models/refund_info_entity.h"
#include "kavri_app/utils/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kavri::order_rules {

// ---- the lists

struct OrderListSpec {
    QString tag;
    QString filter;
    std::optional<QString> afterType; // the buyer's after-sale lists only
};

// The nine buyer lists and the eight seller lists, in the order the tabs show them: the three
// chips of "全部", then one list per tab, then (buyer) the two after-sale chips.
const QList<OrderListSpec>& buyerLists();
const QList<OrderListSpec>& sellerLists();
const QStringList& buyerTabs();
const QStringList& sellerTabs();
// The tag of the list a tab shows, with the chip chosen inside it.
QString buyerListTag(int tab, int allChip, int afterSalesChip);
QString sellerListTag(int tab, int allChip);
// The list's filter map as MYORDERS sends it: the buyer's "afterType" is always there (null
// when the list has none); the seller's never.
QVariantMap listFilters(const OrderListSpec& spec, bool seller);

// The red dot of a tab position: its key in the record ("waitpay", ...), the node that clears
// it ("wait-pay", ...) and whether it shows. The seller's 已发货 and 待评价 never have one.
QString reddotKey(int position, bool seller);
QString reddotNode(int position, bool seller);
bool dotShown(const std::optional<OrderReddotEntity>& dots, int position, bool seller);
// Whether a tap on the tab tells the home page to reload its counters.
bool tapAnnounces(int position, bool seller);
void clearDot(OrderReddotEntity& dots, int position);

// An order a list offers for deletion: cancelled, or its after-sale ended.
bool listOffersDelete(const std::optional<QString>& lockState, const std::optional<QString>& refundState);

// ---- the detail

// A delivered path that the page shows as a picture: ".png", ".jpg" or ".gif", in lower case.
bool isDeliveredImage(const QString& path);
// The part after the last "/" (the whole path without one).
QString fileNameOf(const QString& path);
// The id of an order page's updates that bring only a delivered file's size: the page relabels
// its files (order_widgets::relabelFileSizes) instead of building itself again, which forty
// answers would otherwise do forty times.
inline QString fileSizesUpdate() {
    return QStringLiteral("fileSizes");
}

enum class Section {
    Status,
    AutoReceipt,
    Goods,
    Quantity,
    LatestShipping,
    Amounts,
    ExchangeBox,
    OrderInfo,
    RefundDetails,
    ReturnAddress,
    DeliveredFiles,
    Tracking,
    ReturnTracking,
    FactoryTracking,
    FactoryOrderInfo,
    DeliveryAddress,
};

struct DetailFacts {
    std::optional<OrderEntity> order;
    MarketGoods goods;
    std::optional<RefundInfoEntity> refund;
    int imageCount = 0;
    int fileCount = 0;
};

DetailFacts factsOf(const std::optional<OrderInfoEntity>& info);
bool isFactory(const DetailFacts& f);
// The sections shown, in their order.
QList<Section> sections(const DetailFacts& f);
// "处理中" for a factory order the server titles "申请退款中", else the title as sent.
QString statusTitle(const DetailFacts& f);
// "仅退款", "仅退款/部分退款", "退货退款", "退货退款/部分退款".
QString refundTypeLabel(const std::optional<QString>& rtype, const std::optional<QString>& isOverAll);

// The bottom bar: none for a cancelled order, else 79 pixels high while a countdown strip may
// stand above the action row, 49 otherwise.
int barHeight(const DetailFacts& f);

enum class Strip { AutoCancel, FactoryCancelDeadline, FactoryAutoReceipt };
QList<Strip> strips(const DetailFacts& f);

enum class LeftItem { DeleteOrder, ContactSeller, Placeholder, ContactService };
LeftItem leftItem(const DetailFacts& f);

enum class Action {
    CancelUnpaid, // "取消订单", then "立即支付"
    Pay,
    ViewRefund,     // "查看申请"
    ShipReturn,     // "退货"
    CancelWithPay,  // "取消订单" of a paid order
    ExtendShipping, // "延长发货"
    ViewExtension,  // "查看延长申请"
    RemindShipping, // "提醒发货"
    ExtendReceipt,  // "延长收货"
    Exchange,       // "换货"
    ConfirmReceipt, // "确认收货"
    Review,         // "去评价"
};
// The right-hand buttons, left to right; the first case that holds decides.
QList<Action> actions(const DetailFacts& f, const std::optional<Postponed>& postponed);
QString actionText(Action a);
// The app bar's "more": marketplace orders in progress whose after-sale is none or done.
bool showsMore(const DetailFacts& f);
// The more sheet's second row: "取消订单", "申请退款" or "申请售后".
QString moreSecondRow(const DetailFacts& f);

// "12.50": "12" and "50"; a text without a point is all whole part.
std::optional<std::pair<QString, QString>> payAmountParts(const Amount& total);

// The latest shipping date an order shows: its "ShipPreTimeTitle", or none when that date lies
// before the order was placed (a date counted from nothing, such as 1970-01-02, is no date).
QString latestShippingTitle(const OrderEntity& o);

// A deadline moved by the seven days an extension of receipt gives, as "yyyy-MM-dd HH:mm".
QString extendedDeadline(const QString& deadline);

// ---- the refund and exchange forms

// What the amount field keeps of an edit: digits and one point with at most two decimals, a
// lone "." as "0.", and a whole number above `maxWhole` refused (the previous text stays).
QString filterAmountInput(const QString& previous, const QString& next, qint64 maxWhole);
// The whole-number part of the maximum the field allows (1 when it is no amount).
qint64 maxWholeOf(const Amount& refundPriceMax);
// Why "提交" refuses the amount, compared in whole fen: an empty or unreadable amount, or one
// above the maximum ("退款金额不能超过" and the maximum); nothing when it may go.
std::optional<QString> amountRefusal(const QString& amount, const Amount& refundPriceMax);
// "实际到账": the amount plus the service fee returned (5 % of the unit price per piece), in
// the shortest decimal form with one decimal at least ("52.0"); shown only for a marketplace
// order whose buyer bore the fee. Nothing while the amount is no amount, and nothing for a unit
// price that is none or no amount or a count of pieces that is no count: the fee is never figured
// from a price of its own.
bool showsCredited(const std::optional<RefundInfoEntity>& record);
std::optional<Money> creditedText(const std::optional<RefundInfoEntity>& record, const QString& amount);

// The exchange stepper: the next count, or the toast that refuses the step.
struct StepResult {
    QString count;
    std::optional<QString> refusal;
};
StepResult stepUp(const QString& count, const QString& maxCount);
StepResult stepDown(const QString& count);

// ---- the refund detail

enum class RefundViewer { Applicant, Seller };
RefundViewer refundViewer(const std::optional<RefundInfoEntity>& refund, const QString& uid);

struct RefundBar {
    QString text;        // a state line in place of buttons
    QStringList buttons; // "修改申请", "撤回申请", "确认收货", "拒绝自动退款", "同意申请"
    bool countdown = false; // the red automatic-refund bar above
};
RefundBar refundBar(const std::optional<RefundInfoEntity>& refund, RefundViewer viewer);
bool refundShowsMore(const std::optional<RefundInfoEntity>& refund);
// The seller's agreement: which confirmation "同意申请" asks.
enum class Agreement { RefundNow, AddAddressFirst, SendReturnAddress, ReturnArrived };
Agreement agreementOf(const RefundInfoEntity& refund);
QString agreementText(Agreement a);

} // namespace kavri::order_rules
