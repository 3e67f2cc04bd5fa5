#pragma once
// The mall's home: SKININDEX (the carousel, the VIP card's state and voucher, the prop-card
// counter, the recommendation rows), and the membership purchase of the VIP card under the
// WeChat label "扮装商城首页会员充值". A used prop card reloads the home; a paid membership or a
// redeemed voucher reloads it, shows "充值成功！" and announces ("member", "state", "DressHome").
#include "kavri_app/component/logic/vip_checkout_logic.h"
#include "kavri_app/models/dress_home_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QStringList>

namespace kavri {

// The shortcut strip: label and icon asset, in the strip's order.
struct DressNavIcon {
    QString label;
    QString icon;
};

class DressHomeLogic final : public VipCheckoutLogic {
    Q_OBJECT
public:
    static inline const QString kLabel = QStringLiteral("扮装商城首页会员充值");
    // The update id of the membership plans' arrival: only the pay sheet shows them, as it opens,
    // so the home is not built anew for them.
    static inline const QString kPlans = QStringLiteral("plans");
    DressHomeLogic();
    static DressHomeLogic* to();

    void onInit() override;
    void onClose() override;

    const std::optional<DressHomeModel>& homeModel() const { return _homeModel; }
    int adIndex() const { return _adIndex; }
    void setAdIndex(int index);

    static const QList<DressNavIcon>& navIcons();
    // The category tab a shortcut selects ("背景" 3, "收藏集" 4, "主页" 5, "物品" 7, ...); -1 for
    // "VIP商城", which opens the membership mall.
    static int shortcutTab(int position);
    // Opens the membership mall or switches the shell to the shortcut's kind.
    void tapShortcut(int position);
    // "更多" of a recommendation row: the category browser on the row's kind.
    void openMore(const QString& kind);

    // "立即使用", "查看更多" or "立即开通".
    QString vipButtonText() const;
    bool hasVoucher() const;
    bool isMember() const;
    QString cardTotal() const;
    bool cardNew() const;

    QCoro::Task<void> loadHome(bool showLoading = false);
    // Redeems one VIP voucher (USEDCARDS "cate" "vip"); a redemption runs the success step.
    QCoro::Task<bool> usedCards();

protected:
    QCoro::Task<void> paySucceeded() override;
    QStringList plansUpdate() const override { return {kPlans}; }

private:
    QCoro::Task<void> toPaySuccessPage();

    std::optional<DressHomeModel> _homeModel;
    int _adIndex = 0;
    quint64 _homeLoads = 0;
    EventSubscription _bus;
};

} // namespace kavri
