#pragma once
// "我的企划" with its two tabs and "企划邀请": chip rows over paged plan cards; a row opens the
// plan detail in the member's role or the plan order, or says why it opens nothing, and the
// list (and the tab dots) are read again when the opened page closes.
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace kavri {

class MyPlanLogic;
class MyPlanPostedLogic;
class MyPlanAppliedLogic;
class PlanInviteMeLogic;

class MyPlanPostedView final : public QWidget {
    Q_OBJECT
public:
    explicit MyPlanPostedView(MyPlanPostedLogic* logic, QWidget* parent = nullptr);
};

class MyPlanAppliedView final : public QWidget {
    Q_OBJECT
public:
    explicit MyPlanAppliedView(MyPlanAppliedLogic* logic, QWidget* parent = nullptr);
};

class MyPlanView final : public QWidget {
    Q_OBJECT
public:
    explicit MyPlanView(MyPlanLogic* logic, QWidget* parent = nullptr);
    // 0: "我发布的", 1: "我应征的" (built the first time it shows).
    void switchToPage(int index);
    QPushButton* tab(int index) const { return index == 0 ? _posted : _applied; }
    QLabel* tabDot(int index) const { return index == 0 ? _postedDot : _appliedDot; }
    QWidget* page(int index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void showTabs();

    QPointer<MyPlanLogic> _logic;
    QStackedWidget* _pages;
    QWidget* _tabs;
    QPushButton* _posted;
    QPushButton* _applied;
    QLabel* _postedDot;
    QLabel* _appliedDot;
};

class PlanInviteMeView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanInviteMeView(PlanInviteMeLogic* logic, QWidget* parent = nullptr);
};

} // namespace kavri
