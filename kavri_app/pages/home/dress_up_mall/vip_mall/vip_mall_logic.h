#pragma once
// "/dress/vip_mall": this season's collection with its theme, bubble, pendant and frame, the
// newest members' items, discounted items of three kinds in paged tabs, and the membership
// purchase for those who are not members yet (WeChat label "扮装VIP商城会员充值").
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/logic/vip_checkout_logic.h"
#include "kavri_app/models/dress_product_model.h"
#include "kavri_app/models/dress_vip_mall_model.h"

namespace kavri {

class VIPMallRecommendState final : public PagingState<DressProductModel> {
public:
    QString cate;
};

class VIPMallRecommendLogic final : public PagingController<DressProductModel, VIPMallRecommendState> {
    Q_OBJECT
public:
    explicit VIPMallRecommendLogic(QString cate) : _cate(std::move(cate)) {}
    static QString tagOf(const QString& cate) { return QString(QStringLiteral("vip-mall-") + cate); }

protected:
    std::unique_ptr<VIPMallRecommendState> getState() override;
    QCoro::Task<std::optional<PagingData<DressProductModel>>> loadData() override;

private:
    QString _cate;
};

// The season card's previews. A filled slot keeps its item across reloads; the frame slot takes
// the last frame of each load.
struct VipMallSlots {
    std::optional<DressProductModel> theme, collection, bubble, pendant, frame;
    QString seasonTitle;
    QString seasonDescription;
    void take(const QList<DressProductModel>& gifts);
};

class VIPMallLogic final : public VipCheckoutLogic {
    Q_OBJECT
public:
    static inline const QString kLabel = QStringLiteral("扮装VIP商城会员充值");
    static const QStringList& tabKinds();
    VIPMallLogic();
    void onInit() override;

    const std::optional<DressVipMallModel>& mallData() const { return _mall; }
    const VipMallSlots& seasonSlots() const { return _slots; }
    bool isMember() const;
    int tab() const { return _tab; }
    void setTab(int tab);
    QCoro::Task<void> loadData();

protected:
    QCoro::Task<void> paySucceeded() override;
    void dataLoaded() override { update(); }

private:
    std::optional<DressVipMallModel> _mall;
    VipMallSlots _slots;
    int _tab = 0;
    quint64 _loads = 0;
};

} // namespace kavri
