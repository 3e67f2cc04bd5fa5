#pragma once
// "/oc/designDetail": one outfit design of an OC with its recent buyers, bought through the
// program's payment flow (label "购买OC设计商品", so only this design's own WeChat result counts)
// or claimed free by intimacy. Every success reloads the design, its buyers and the balance.
// Tagged by id and time tag, so two design pages keep their own state.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/models/count.h"
#include "kavri_app/models/oc_design_detail_model.h"
#include "kavri_app/utils/money.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

inline constexpr const char* kOcDesignPayLabel = "购买OC设计商品";

class OCDesignDetailLogic final : public Controller {
    Q_OBJECT
public:
    explicit OCDesignDetailLogic(const RouteInfo& route = {});
    static QString tagFor(const RouteInfo& route);
    void onInit() override;

    const QString& id() const { return _id; }
    const std::optional<OcDesignDetailModel>& detail() const { return _detail; }
    const QStringList& buyerFaces() const { return _buyerFaces; }
    // How many bought or claimed it, as the buyers' answer counts them (none when it is no count).
    const Count& buyerTotal() const { return _buyerTotal; }
    const QString& payment() const { return _payment; }
    const std::optional<Money>& balance() const { return _balance; }
    // "PreSale" "0": sold; anything else is claimed by intimacy.
    bool isPaid() const;
    bool isReceived() const;
    // "PriceLeft", "1" when absent.
    QString level() const;
    // "Price" as an amount, nothing when it is none.
    std::optional<Money> price() const;
    bool payBusy() const { return _guard.busy(); }
    bool claimBusy() const { return _claiming; }

    QCoro::Task<void> loadData();
    QCoro::Task<void> getBalance();
    // Orders and pays the design through "wxpay", "alipay" or "kvpay".
    QCoro::Task<PaymentOutcome> createOrder(QString channel);
    // Claims the design; sent again even when it shows "已领取", as the server decides.
    QCoro::Task<bool> claim();

Q_SIGNALS:
    // A purchase or a claim the server took ("购买成功" has been shown).
    void succeeded();

private:
    void toPaySuccessPage();

    QString _id;
    std::optional<OcDesignDetailModel> _detail;
    QStringList _buyerFaces;
    Count _buyerTotal;
    QString _payment = QStringLiteral("wxpay");
    std::optional<Money> _balance;
    PaymentGuard _guard;
    bool _claiming = false;
    quint64 _loads = 0;
};

} // namespace kavri
