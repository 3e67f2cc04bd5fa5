#pragma once
// The page of "/publish/select" and its launcher. In the third column, where the route's own
// result cannot reach the opener, "确定" answers through the launcher's one completion slot.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/pages/home/publish/select_product/select_product_logic.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

class QPushButton;

namespace kavri {

// One of the member's goods: picture, title, the badge pair, the price and the stock left, and
// the round mark of the chosen one.
class SelectProductCard final : public commerce::PaintedCard {
    Q_OBJECT
public:
    explicit SelectProductCard(QWidget* parent = nullptr) : PaintedCard(parent) {}
    void bind(const MarketGoods& goods, bool chosen, std::function<void()> onTap);

protected:
    void lay(Canvas& c, double width) override;

private:
    MarketGoods _goods;
    bool _chosen = false;
    std::function<void()> _onTap;
};

class SelectProductRow final : public BoundRow<MarketGoods> {
    Q_OBJECT
public:
    explicit SelectProductRow(QPointer<SelectProductLogic> logic);
    void bind(const MarketGoods& goods, int index) override;
    SelectProductCard* card() const { return _card; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return _card->heightForWidth(width); }
    QSize sizeHint() const override { return _card->sizeHint(); }

private:
    QPointer<SelectProductLogic> _logic;
    SelectProductCard* _card;
};

class SelectProductView final : public QWidget {
    Q_OBJECT
public:
    explicit SelectProductView(SelectProductLogic* logic, QWidget* parent = nullptr);
    ~SelectProductView() override;
    SelectProductLogic* logic() const { return _logic; }
    QPushButton* confirmButton() const { return _confirm; }
    // What "确定" does.
    void confirm();

private:
    QPointer<SelectProductLogic> _logic;
    QPushButton* _confirm;
    quint64 _opening;
    bool _answered = false;
};

// Opens "/publish/select" with the current goods; yields "id,name" ("," for none), or nothing when
// the page was left without "确定".
QCoro::Task<std::optional<QString>> selectPublishProduct(QString id, QString name);

} // namespace kavri
