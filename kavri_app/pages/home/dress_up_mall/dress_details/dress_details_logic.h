#pragma once
// "/dress_details?id=…&type=…": one decoration, its related items, the bag actions and the
// membership purchase (WeChat label "扮装商品会员充值"). Tagged by class, id and time tag, so
// several item pages live side by side; all of them share the one bag controller.
//
// A prop bought in a quantity that is already in the bag shows the bag's quantity whichever of
// the item (SKINDETAIL) and the bag (SKINCARTS) answers first.
#include "kavri_app/component/logic/vip_checkout_logic.h"
#include "kavri_app/models/dress_product_model.h"
#include "kavri_app/models/dress_skin_detail_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QPointer>

namespace kavri {

struct RouteInfo;
class DressCheckoutLogic;

class DressDetailsLogic final : public VipCheckoutLogic {
    Q_OBJECT
public:
    static inline const QString kLabel = QStringLiteral("扮装商品会员充值");
    static constexpr int kMaxQuantity = 99;
    // The update id the related items' arrival goes to: the view fills their place alone, and the
    // item the member is looking at is not built anew for them.
    static inline const QString kRecommends = QStringLiteral("recommends");
    // The update id of the membership plans' arrival: only the pay sheet shows them, as it opens.
    static inline const QString kPlans = QStringLiteral("plans");

    DressDetailsLogic(QString id, QString type);
    static QString tagFor(const RouteInfo& route);

    void onInit() override;
    void onClose() override;

    const QString& id() const { return _id; }
    const QString& type() const { return _type; }
    const std::optional<DressSkinDetailModel>& detail() const { return _detail; }
    int quantity() const { return _quantity; }
    const QList<DressProductModel>& recommends() const { return _recommends; }
    int crossAxisCount() const { return _crossAxisCount; }
    double childAspectRatio() const { return _childAspectRatio; }
    bool inCart() const;
    bool isMultiBuyProp() const;
    bool busy() const { return _busy; }

    QCoro::Task<void> loadData();
    QCoro::Task<void> skinRecom();
    QCoro::Task<bool> addCart(QString num = QStringLiteral("1"));
    QCoro::Task<bool> delCart();
    QCoro::Task<bool> modifyCart(QString quantity);
    // "+ 加入购物袋" / "取消加入".
    QCoro::Task<bool> toggleCart();
    void updateQuantity(const QString& text);
    void addQuantity();
    void removeQuantity();

Q_SIGNALS:
    // SKINDETAIL failed with the server's message: the page shows it and leaves.
    void loadFailed(const QString& message);

protected:
    QCoro::Task<void> paySucceeded() override;
    QStringList plansUpdate() const override { return {kPlans}; }

private:
    DressCheckoutLogic* bag() const;
    void restoreQuantity();

    QString _id;
    QString _type;
    std::optional<DressSkinDetailModel> _detail;
    int _quantity = 1;
    bool _quantityRestored = false;
    QList<DressProductModel> _recommends;
    int _crossAxisCount = 3;
    double _childAspectRatio = 0.803;
    bool _busy = false;
    EventSubscription _bus;
    QMetaObject::Connection _bagLoaded;
};

} // namespace kavri
