#pragma once
// The membership mall's page: the header with "搜索装扮" and the member's avatar, the season
// card, "最新装扮", the discount tabs "气泡", "主题", "挂件" with their grids, and the bar
// "开通VIP享装扮特权" for those who are not members.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/models/dress_product_model.h"
#include "kavri_app/pages/home/dress_up_mall/vip_mall/vip_mall_logic.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;

namespace kavri {

// An item of the membership mall, 110 by 146: the picture (a pendant on the member's avatar),
// "¥" and the price, the badge "VIP专属".
class VipMallItemCard final : public BoundRow<DressProductModel> {
public:
    explicit VipMallItemCard(QWidget* parent = nullptr);
    void bind(const DressProductModel& product, int index) override;
    QSize sizeHint() const override { return {110, 146}; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    DressProductModel _product;
    QWidget* _content = nullptr;
    bool _opensOnTap = true;
};

class VIPMallView final : public QWidget {
    Q_OBJECT
public:
    explicit VIPMallView(VIPMallLogic* logic, QWidget* parent = nullptr);
    void openVipSheet();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QPointer<VIPMallLogic> _logic;
    QWidget* _top = nullptr;
    QWidget* _tabs = nullptr;
    QStackedWidget* _grids = nullptr;
    QWidget* _bar = nullptr;
};

} // namespace kavri
