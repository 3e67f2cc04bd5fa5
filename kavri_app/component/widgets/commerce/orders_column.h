#pragma once
// Marketplace order rows: the buyer's and seller's order lists (other party, the server's state
// label, goods, amount, "更多" and the chat button) and the goods summary inside an order; and the
// factory's product cards and order rows.
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/models/order_list_model.h"
#include "kavri_app/models/workshop_list_model.h"

namespace kavri {

// The state label of a marketplace order: the refund's while there is one.
QString orderStateLabel(const OrderListModel& order);
// "实付款" amount of a factory order's goods: price plus shipping, added in fen, written
// without trailing zeros but with one decimal at least ("69.9", "60.0").
std::optional<Money> factoryPay(const MarketGoods& goods);
// The specification layout is used when the goods carry a chosen specification.
bool hasSpecLayout(const MarketGoods& goods);

class ChowkOrdersColumn final : public commerce::PaintedCard {
    Q_OBJECT
public:
    ChowkOrdersColumn(bool isBuyer, std::function<void()> onMore = {}, QWidget* parent = nullptr);
    void bind(const OrderListModel& order);
    // The chat route of the other party.
    QString chatRoute() const;

protected:
    void lay(Canvas& c, double width) override;

private:
    bool _isBuyer;
    std::function<void()> _onMore;
    OrderListModel _order;
};

class OrdersColumn final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit OrdersColumn(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const MarketGoods& goods);

protected:
    void lay(Canvas& c, double width) override;

private:
    MarketGoods _goods;
};

enum class FactoryCardKind { grid, list, favourite };

// The three factory product cards; a tap anywhere calls onTap.
class FactoryGoodsCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    FactoryGoodsCard(FactoryCardKind kind, std::function<void()> onTap = {}, QWidget* parent = nullptr);
    void bind(const WorkShopListModel& product);

protected:
    void lay(Canvas& c, double width) override;
    void paintEvent(QPaintEvent* event) override;

private:
    FactoryCardKind _kind;
    std::function<void()> _onTap;
    WorkShopListModel _product;
};

// A factory order in the buyer's list ("更多" only for a cancelled order), and the ordered
// product inside a factory order's detail.
class FactoryOrdersColumn final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit FactoryOrdersColumn(std::function<void()> onMore = {}, QWidget* parent = nullptr);
    void bind(const OrderListModel& order);
    static QString stateLabel(const OrderListModel& order);

protected:
    void lay(Canvas& c, double width) override;

private:
    std::function<void()> _onMore;
    OrderListModel _order;
};

class FactoryOrdersDetailsColumn final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit FactoryOrdersDetailsColumn(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const MarketGoods& goods);

protected:
    void lay(Canvas& c, double width) override;

private:
    MarketGoods _goods;
};

} // namespace kavri
