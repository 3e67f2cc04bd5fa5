#pragma once
// "/plan/order/detail", "企划详情": the order's summary, the tabs "稿件" (node cards, the
// painter's manuscripts, open requests, the review notice) and "企划流程" (the node timeline),
// and the action bar by state and side.
#include "kavri_app/models/plan_order_detail_model.h"

#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace kavri {

class PlanOrderDetailLogic;

// What the action bar holds: "更多" at the left, and at the right the contact button and the
// action button (empty texts: none).
struct PlanOrderBar {
    bool more = false;
    QString contact;
    QString action;
    bool actionRed = false;
};
PlanOrderBar planOrderBar(const PlanOrderDetailModel& order, bool isPainter,
                          const std::optional<OrderNode>& current);

// The confirm dialog's title and text for the current node.
std::pair<QString, QString> planConfirmTexts(const std::optional<OrderNode>& current);

class PlanOrderDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanOrderDetailView(PlanOrderDetailLogic* logic, QWidget* parent = nullptr);
    PlanOrderDetailLogic* logic() const { return _logic; }
    void showTab(int index);
    int tab() const { return _tab; }
    // The actions of the bar, the header's "more" and the "更多" sheet, as a tap runs them.
    void tapContact();
    void tapAction();
    void openMore();
    void openServiceSheet();
    void openDeadlineSheet();
    void openEndApply();
    void openAmountApply();
    void openAmountSheet(const InfoApply& apply);
    void openDaysSheet(const InfoApply& apply);
    void openEndDetail(const QString& applyId);
    void openReviews(bool write);
    // The confirm step after the dialog: the payment sheet or the plain confirmation.
    void confirmCurrentNode();

private:
    void rebuild();
    QWidget* buildSummary(QWidget* parent);
    QWidget* buildManuscripts(QWidget* parent);
    QWidget* buildProgress(QWidget* parent);
    QWidget* buildUploadCard(const OrderNode& node, QWidget* parent);
    void rebuildBar();

    QPointer<PlanOrderDetailLogic> _logic;
    QVBoxLayout* _column;
    QPointer<QWidget> _body;
    QWidget* _bar;
    QPushButton* _tabs[2] = {nullptr, nullptr};
    QPointer<QWidget> _pages[2];
    QPointer<QVBoxLayout> _tabColumn;
    QWidget* _tabsEnd = nullptr; // the tabs' pages go in before it
    int _tab = 0;
};

} // namespace kavri
