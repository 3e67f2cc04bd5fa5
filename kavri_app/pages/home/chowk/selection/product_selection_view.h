#pragma once
// "/chowk/productSelection": the seller's own goods on sale, of which up to five are chosen for
// a review; confirming hands the ids back, joined by ",", in the order they were chosen.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/market_goods.h"

#include <QWidget>

class QPushButton;

namespace kavri {

class ProductSelectionState final : public PagingState<MarketGoods> {
public:
    QStringList selectedIds; // kept over a refresh: only the loaded pages start again
};

class ProductSelectionLogic final : public PagingController<MarketGoods, ProductSelectionState> {
    Q_OBJECT
public:
    static constexpr int kLimit = 5;
    void onInit() override;
    // Chooses the goods, or takes it back when chosen; a sixth is refused with a toast.
    void setSelection(const QString& id);
    bool isSelected(const QString& id) const { return pagingState().selectedIds.contains(id); }
    const QStringList& selected() const { return pagingState().selectedIds; }
    // Hands the chosen ids back and closes the page; with none chosen the page stays open.
    void confirm();

protected:
    std::unique_ptr<ProductSelectionState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;
};

class ProductSelectionView final : public QWidget {
    Q_OBJECT
public:
    explicit ProductSelectionView(ProductSelectionLogic* logic, QWidget* parent = nullptr);
    QPushButton* confirmButton() const { return _confirm; }

private:
    void showCount();
    QPointer<ProductSelectionLogic> _logic;
    QPushButton* _confirm;
};

} // namespace kavri
