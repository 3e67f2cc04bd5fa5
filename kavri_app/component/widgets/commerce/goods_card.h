#pragma once
// The goods tile of the goods grids, and the selection row of the goods picker.
#include "kavri_app/component/widgets/commerce/commerce_kit.h"

namespace kavri {

// A marketplace goods ("chowk") or factory product ("machine") tile: cover 4:3, title, badges or
// description, price, seller and sold count. A long press reaches the topic owner's callback.
class GoodsCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit GoodsCard(std::function<void(QString id)> onLongPress = {}, QWidget* parent = nullptr);
    void bind(const MarketGoods& goods);
    const MarketGoods& record() const { return _goods; }
    // What a tap opens.
    QString target() const;
    void longPress();

protected:
    void lay(Canvas& c, double width) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(QString)> _onLongPress;
    MarketGoods _goods;
    int _pressTimer = 0;
    bool _longPressed = false;
};

// One of the seller's goods on sale in the picker, with its round selection mark.
class ProductSelectionColumn final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit ProductSelectionColumn(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const MarketGoods& goods, bool selected);
    bool selected() const { return _selected; }

protected:
    void lay(Canvas& c, double width) override;

private:
    MarketGoods _goods;
    bool _selected = false;
};

// The round selection mark: a thin ring, filled with a dot when selected.
void layThemeRadio(commerce::PaintedCard::Canvas& c, const QRectF& box, bool selected, double inner);

} // namespace kavri
