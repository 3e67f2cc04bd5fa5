#pragma once
// What the two membership pages (the membership centre and the privilege detail) share: the
// page data of VIPGOODS, the selected plan, the channel, the agreement tick, the wallet balance
// and the purchase. A purchase checks the tick and the channel an auto-renewing plan needs,
// creates the order (VIPDEPOSIT) and pays it through the program's payment flow under the page's
// label; a signing plan paid by WeChat goes through CONTRACTORDERAPP. One purchase at a time: a
// second tap while one runs creates no second order. What follows success is the page's own.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/vip_goods_model.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

// The channel table of the membership pages: icon and label follow from the code.
struct VipChannel {
    QString icon;
    QString label;
};
VipChannel vipChannelOf(const QString& code);

enum class VipCheckoutStep {
    NoPlan,      // nothing is selected (no data yet)
    NotTicked,   // "请先同意会员协议"
    NeedsWeChat, // an auto-renewing plan with another channel: the page asks to switch
    Paid,
    NotPaid, // the flow ended otherwise (busy, refused, failed, cancelled); it said why
};

// The pay sheet's choice, handed over by its pay.
struct VipChoice {
    VipGoods plan;
    bool read = false;
    QString payment;
};

// The fields the plan card and its pay sheet show.
struct VipPayOptions {
    QList<VipGoods> plans;
    VipGoods selected;
    std::optional<AdwordsInfo> banner;
    std::optional<Money> balance;
    QString payment;
    bool read = false;
};

class VipCheckoutLogic : public Controller {
    Q_OBJECT
public:
    // `label`: the payment's name, WeChat's extra data ("会员中心会员充值").
    explicit VipCheckoutLogic(QString label, QObject* parent = nullptr);

    void onInit() override;

    QCoro::Task<void> initData();
    QCoro::Task<void> loadBalance();

    void setVipGoods(const VipGoods& plan);
    void setRead(bool read);
    void setPayment(const QString& code);
    // The pay sheet's result: channel, tick and plan, then the purchase.
    QCoro::Task<VipCheckoutStep> updateAndCheckout(VipChoice choice);
    QCoro::Task<VipCheckoutStep> checkout();

    const std::optional<VipGoodsModel>& data() const { return _data; }
    const std::optional<VipGoods>& selected() const { return _selected; }
    const QString& payment() const { return _payment; }
    VipChannel channel() const { return vipChannelOf(_payment); }
    bool isRead() const { return _read; }
    std::optional<Money> balance() const { return _balance; }
    bool busy() const { return _guard.busy(); }
    const std::optional<OrderCreateEntity>& lastOrder() const { return _lastOrder; }
    // The card's or the sheet's fields, `banner` included when asked.
    VipPayOptions payOptions(bool withBanner) const;

protected:
    // After each load of the page data.
    virtual void dataLoaded() {}
    // The update ids the plans' arrival goes to: every follower, unless a page shows them only in
    // its pay sheet and says so.
    virtual QStringList plansUpdate() const { return {}; }
    // The page's success step after a paid purchase.
    virtual QCoro::Task<void> paySucceeded() = 0;

private:
    QCoro::Task<VipCheckoutStep> pay(VipGoods plan, QString payment);

    QString _label;
    std::optional<VipGoodsModel> _data;
    std::optional<VipGoods> _selected;
    QString _payment = QStringLiteral("wxpay");
    bool _read = false;
    std::optional<Money> _balance;
    std::optional<OrderCreateEntity> _lastOrder;
    PaymentGuard _guard;
};

// The page the membership success step opens: "充值成功！" over the full gradient.
QString vipPaySuccessRoute();

} // namespace kavri
