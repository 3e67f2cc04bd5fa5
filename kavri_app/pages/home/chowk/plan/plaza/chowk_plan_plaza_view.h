#pragma once
// "/chowk/plan": the title with the search box, the filter bar (sort, category, fee range), the
// plan cards and, floating at the bottom, the beginner's guide, "企划邀请" with its count,
// "我的企划" with its dot and the "+" that starts a public or a targeted plan.
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri {

class ChowkPlanPlazaLogic;
class DropDownMenu;

class ChowkPlanPlazaView final : public QWidget {
    Q_OBJECT
public:
    explicit ChowkPlanPlazaView(ChowkPlanPlazaLogic* logic, QWidget* parent = nullptr);
    QLineEdit* searchField() const { return _search; }
    DropDownMenu* filterBar() const { return _filters; }
    QPushButton* inviteButton() const { return _invite; }
    QPushButton* myPlanButton() const { return _myPlan; }
    QPushButton* plusButton() const { return _plus; }
    QLabel* inviteBadge() const { return _inviteBadge; }
    QLabel* myPlanDot() const { return _myPlanDot; }
    // The "企划类型" sheet the "+" opens.
    void openPlanKinds();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showBars();
    void placeFloating();

    QPointer<ChowkPlanPlazaLogic> _logic;
    QLineEdit* _search;
    DropDownMenu* _filters;
    QWidget* _floating;
    QPushButton* _invite;
    QPushButton* _myPlan;
    QPushButton* _plus;
    QLabel* _inviteBadge;
    QLabel* _myPlanDot;
};

} // namespace kavri
