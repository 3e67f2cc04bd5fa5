#pragma once
// The sponsorship checkout ("/creatorDonation/checkout?tipId=&taId="): one scheme of one
// creator (PAGETATIPPING), the amount for the free-amount kind, the term, the total, the channel
// and the payment of the sponsorship order (ORDERTATIPPING) through the program's payment flow as
// "发电订单". The amount sent is per month; the server prices the order, and an order whose total
// is no money ("0", "0.00") is refused with "价格不符合规格". Success closes the checkout, opens
// "支付成功！" and announces ("tipping", "PaySuccess", "1").
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/info_tipping_modify_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QAbstractButton;

namespace kavri {

// Unreadable: the scheme's price, or the wallet balance the member pays from, could not be read,
// so nothing is charged.
enum class DonationCheckoutEnd { NoPrice, NoTerm, Unreadable, Paid, NotPaid };

class CreatorDonationCheckoutLogic final : public Controller {
    Q_OBJECT
public:
    // The update id of the wallet balance's arrival: only the channel row at the foot shows it, and
    // the amounts and terms the member is choosing in are not built anew.
    static inline const QString kBalance = QStringLiteral("balance");

    explicit CreatorDonationCheckoutLogic(const RouteInfo& route);
    void onInit() override;

    // The controller's tag: class, scheme, creator and time tag.
    static QString tagFor(const RouteInfo& route);

    QCoro::Task<void> loadData();
    QCoro::Task<void> getBalance();

    const std::optional<InfoTippingModifyModel>& scheme() const { return _scheme; }
    QString cate() const;
    const QString& tipId() const { return _tipId; }
    const QString& taId() const { return _taId; }
    const QString& price() const { return _price; }
    const QString& month() const { return _month; }
    const QString& payment() const { return _payment; }
    const QString& balance() const { return _balance; }
    bool isCustomize() const { return _customize; }
    const QStringList& presets() const { return _presets; }
    const QStringList& terms() const { return _terms; }
    bool busy() const { return _guard.busy(); }

    // The scheme came with a price that is no amount: its checkout shows no figure and pays nothing.
    bool priceUnreadable() const;
    // The balance came as no amount: the wallet shows none and is not paid from.
    bool balanceUnreadable() const { return _balanceUnreadable; }

    // The total the page shows: months × price ("29.7", "20.0", "0.0" before a term is chosen);
    // none when the price is no amount.
    std::optional<Money> totalPrice() const;
    static std::optional<Money> totalOf(const QString& month, const QString& price);

    void setPay(const QString& code);
    void setCustomize();
    void setPrice(const QString& price);
    void setMonth(const QString& month);
    void addNumberIfNotExists(const QString& month);

    QCoro::Task<DonationCheckoutEnd> checkout();

private:
    PaymentOrder donationOrder(PayChannel channel) const;

    QString _tipId;
    QString _taId;
    std::optional<InfoTippingModifyModel> _scheme;
    std::optional<OrderCreateEntity> _order;
    QString _price = QStringLiteral("0.00");
    QString _month;
    QString _payment = QStringLiteral("wxpay");
    QString _balance = QStringLiteral("0.00");
    bool _balanceUnreadable = false;
    bool _customize = false;
    QStringList _presets{QStringLiteral("5"),  QStringLiteral("10"),  QStringLiteral("20"),
                         QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("1000")};
    QStringList _terms{QStringLiteral("1"),  QStringLiteral("3"),  QStringLiteral("6"),
                       QStringLiteral("12"), QStringLiteral("24"), QStringLiteral("36")};
    PaymentGuard _guard;
};

class CreatorDonationCheckoutView final : public QWidget {
    Q_OBJECT
public:
    explicit CreatorDonationCheckoutView(CreatorDonationCheckoutLogic* logic, QWidget* parent = nullptr);

    // "1个月", "1年", "2年", "3年".
    static QString getName(const QString& month);
    // "￥" + n × the scheme's price ("￥29.7").
    static QString getPrice(const QString& month, const QString& schemePrice);

    void openKeypad();
    void openTerms(bool addToList);
    void openChannels();
    void pay();

private:
    void rebuild();
    QWidget* amountCard(CreatorDonationCheckoutLogic* c);
    QGridLayout* presetGrid(CreatorDonationCheckoutLogic* c, QWidget* amount);
    QHBoxLayout* customAmountRow(CreatorDonationCheckoutLogic* c, QWidget* amount);
    QWidget* termRow(CreatorDonationCheckoutLogic* c);
    QWidget* schemeHead(CreatorDonationCheckoutLogic* c, const InfoTippingModifyModel& s,
                        const QString& cate);
    QWidget* termsCard(CreatorDonationCheckoutLogic* c, const InfoTippingModifyModel& s);
    void buildBottomBar(CreatorDonationCheckoutLogic* c);
    // The channel row and the pay bar anew, the body above left as it is.
    void showBottomBar();

    QPointer<CreatorDonationCheckoutLogic> _logic;
    QWidget* _body = nullptr;
    QWidget* _bottom = nullptr;
};

} // namespace kavri
