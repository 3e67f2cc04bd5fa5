#pragma once
// The dress-up bag: the one bag controller the item pages, their bag bar and the bag sheet
// share (registered without a tag by the first item page; later ones use it). It holds the
// bag's lines (SKINCARTS), the selection in the order the lines were chosen, the totals in fen,
// the manage mode, and the bag's order and its payment.
//
// One bag action at a time: an add, change or delete while one is in flight is refused (false),
// and so is a second payment. A reload's answer that an older reload sends later is dropped.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/dress_skin_carts_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// One chosen line: its line id, its line total, its product id and its kind.
struct DressBagChoice {
    QString lineId;
    Money price;
    QString productId;
    QString cate;
};

class DressCheckoutState {
public:
    QList<DressSkinCart> carts;
    bool isManage = false;
    qint64 totalNum = 0;
    // Every line's total; nothing when a line's price could not be read, so no sum leaves it out.
    std::optional<Money> totalPrice = Money();
    Money selectedPrice;
    QList<DressBagChoice> selected; // in the order chosen
    bool isAllSelected = false;

    bool isSelected(const QString& lineId) const;
    // The chosen lines' ids, product ids (joined with ",").
    QString selectedLineIds() const;
    QString selectedProductIds() const;
};

// "¥12.0", "¥6.5", "¥0.3": the shortest decimal text with at least one digit after the point.
QString dressAmountText(Money amount);

// What the bag's payment ended in.
struct DressBagPayResult {
    PaymentEnd end = PaymentEnd::NoOrder;
    QList<DressBagChoice> paid; // the lines chosen when the payment started
    bool paidOk() const { return end == PaymentEnd::Paid; }
};

class DressCheckoutLogic final : public Controller {
    Q_OBJECT
public:
    static inline const QString kLabel = QStringLiteral("扮装订单");

    DressCheckoutLogic();
    ~DressCheckoutLogic() override;
    // The registered bag controller (none while no item page is open).
    static DressCheckoutLogic* to();

    void onInit() override;
    void onClose() override;

    const DressCheckoutState& state() const { return _state; }
    bool busy() const { return _busy || _payGuard.busy(); }
    bool isLoaded() const { return _loaded; }
    // The line of a product, if it is in the bag.
    std::optional<DressSkinCart> lineOf(const QString& productId) const;

    // Reloads the bag; with `sid`, a chosen line of that product takes its new line total.
    QCoro::Task<void> loadData(std::optional<QString> sid = std::nullopt);
    QCoro::Task<bool> skinAddCart(QString sid, QString quantity);
    QCoro::Task<bool> skinModCart(QString sid, QString quantity);
    // Deletes lines by id. Only a deletion the server made drops them from the selection and
    // announces ("dress_checkout", "delete_cart") with their product ids.
    QCoro::Task<bool> skinDelCart(QString ids, bool isSingle = false);

    void singleSelect(const QString& lineId, Money price, const QString& productId, const QString& cate);
    void allSelect();
    void priceCalculation();
    void updateManage(bool on);
    QCoro::Task<void> getBalance();

    // Creates the order of the chosen lines (SKINCREATEORDER) and pays it through the channel;
    // the app of the channel is asked first, so a missing app leaves no order.
    QCoro::Task<DressBagPayResult> skinCreateOrder(QString payment);
    // The kinds to wear after paying: the product ids of the paid lines that are no props.
    static QStringList wearListOf(const QList<DressBagChoice>& paid);
    // Wears them (USEDSKIN, "cate" null); on success "更换成功!" and the theme and head events.
    QCoro::Task<bool> wearPaid(QList<DressBagChoice> paid);
    // Takes the paid lines out of the bag (SKINDELCART of their line ids).
    QCoro::Task<bool> removePaidLines(QList<DressBagChoice> paid);

Q_SIGNALS:
    // A reload arrived (the item pages restore a prop's quantity from it).
    void cartsLoaded();
    // The sheet should close (its last line was deleted, or the bag was paid).
    void closeSheet();

private:
    DressCheckoutState _state;
    quint64 _loads = 0;
    bool _loaded = false;
    bool _busy = false;
    PaymentGuard _payGuard;
    EventSubscription _bus;
};

} // namespace kavri
