#pragma once
// The mall's home: the header (back, "搜索装扮", the member's avatar), the shortcut strip, the
// carousel under "限量收藏品官方套装", the VIP privilege card, "我的物品" and the recommendation
// rows, one strip of cards per kind.
#include "kavri_app/component/widgets/banners.h"
#include "kavri_app/pages/home/dress_up_mall/dress_home/dress_home_logic.h"

#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

class DressHomeView final : public QWidget {
    Q_OBJECT
public:
    explicit DressHomeView(DressHomeLogic* logic, QWidget* parent = nullptr);
    Carousel* carousel() const { return _carousel; }
    // The VIP card's button: the voucher prompt, the membership mall or the purchase sheet.
    void tapVipButton();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    QWidget* buildCarousel(QWidget* parent);
    QWidget* buildVipCard(QWidget* parent);
    QWidget* buildPropsRow(QWidget* parent);
    QWidget* buildRecoms(QWidget* parent);

    QPointer<DressHomeLogic> _logic;
    QVBoxLayout* _column = nullptr;
    QWidget* _body = nullptr;
    QPointer<Carousel> _carousel;
    QWidget* _dots = nullptr;
    int _builtWidth = 0;
};

} // namespace kavri
