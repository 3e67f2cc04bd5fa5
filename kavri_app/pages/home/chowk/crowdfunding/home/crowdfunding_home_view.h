#pragma once
// "/chowk/crowdfunding/home": the title bar with the search field and "我的众筹", the filter bar
// (state, order, category) and the two-column grid of campaign cards.
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kavri {

class CrowdfundingHomeLogic;
class DropDownMenu;

class CrowdfundingHomeView final : public QWidget {
    Q_OBJECT
public:
    explicit CrowdfundingHomeView(CrowdfundingHomeLogic* logic, QWidget* parent = nullptr);
    QLineEdit* searchField() const { return _search; }
    QPushButton* clearButton() const { return _clear; }
    DropDownMenu* filterBar() const { return _filters; }

private:
    void showFilters();

    QPointer<CrowdfundingHomeLogic> _logic;
    QLineEdit* _search;
    QPushButton* _clear;
    DropDownMenu* _filters;
};

} // namespace kavri
