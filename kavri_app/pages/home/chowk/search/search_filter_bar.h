#pragma once
// The goods search's own filter bar over its results: "综合" drops a list of sort orders, "销量"
// toggles sorting by sales, "价格筛选" drops a panel with a lowest and a highest price. Its
// classes belong to the search and share only the overlay host (the dimmed layer, its animation
// and the back keys) with the goods lists' filter bar.
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class QLineEdit;

namespace kavri::chowk_search {

// One row of a drop-down list.
struct CategoryModel {
    std::optional<int> id;
    QString name;
    std::optional<QString> icon;
    bool check = false;
};

// One tab of the bar.
struct DropDownMenuModel {
    QString name;
    bool selected = false;
    std::optional<QList<CategoryModel>> items;
};

// Everything the bar shows. The search keeps it beside its filters, so a bar built again (the
// search shown again inside the shell) shows what the results are filtered by.
struct FilterBarState {
    DropDownMenuModel sortTab;
    DropDownMenuModel salesTab;
    DropDownMenuModel priceTab;
    QString lowestText; // what the price fields hold
    QString highestText;
    int lowestPrice = 0; // the bounds of the last confirmation
    int highestPrice = 0;
    QString rangeInForce; // the range the search was last handed; empty when none

    static FilterBarState initial();
};

struct FilterBarCallbacks {
    std::function<void(const QString& name)> sort;
    std::function<void(bool sales)> sales;
    std::function<void(const QString& range)> price;
    // The bar's state after every change, before the filter callback runs.
    std::function<void(const FilterBarState&)> changed;
};

class DropDownMenu final : public DropDownHost {
    Q_OBJECT
public:
    static constexpr int sortTabIndex = 1;
    static constexpr int priceTabIndex = 3;
    static constexpr int noTab = -1;

    DropDownMenu(FilterBarState state, FilterBarCallbacks callbacks, QWidget* parent = nullptr);

    const FilterBarState& state() const { return _state; }
    int curFilterIndex() const { return _curFilterIndex; }
    // The three cells, left to right.
    QRectF cellRect(int cell) const;

    void onTabClick(int index);
    void tapSales();
    void chooseSort(int item);
    // The price panel's buttons; the fields exist while the panel is open.
    void resetPrice();
    void confirmPrice();
    QLineEdit* lowestField() const;
    QLineEdit* highestField() const;

    void hideOverlay() override;
    void unfocus();
    // Closes what is open before the bar goes.
    void cleanAll();

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void changeOverlay();
    void tell();
    FilterBarState _state;
    FilterBarCallbacks _callbacks;
    int _curFilterIndex = noTab;
};

} // namespace kavri::chowk_search
