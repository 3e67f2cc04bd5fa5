#pragma once
// The goods list page: its title with the search icon, the filter bar (sort, type, price) and
// the goods grid.
#include <QPointer>
#include <QWidget>

class QLabel;

namespace kavri {

class DropDownMenu;
class GoodsAllLogic;

class GoodsAllView final : public QWidget {
    Q_OBJECT
public:
    explicit GoodsAllView(GoodsAllLogic* logic, QWidget* parent = nullptr);
    DropDownMenu* filterBar() const { return _filters; }
    QLabel* title() const { return _title; }

private:
    void showFilters();
    QPointer<GoodsAllLogic> _logic;
    QLabel* _title;
    DropDownMenu* _filters;
};

} // namespace kavri
