#pragma once
// "/chowk/plan/apply", "应征企划": the plan's summary, the offer's fee (with the income after the
// service fee), start date and days, the works to show, and "确认".
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace kavri {

class ApplyForPlanLogic;

class ApplyForPlanView final : public QWidget {
    Q_OBJECT
public:
    explicit ApplyForPlanView(ApplyForPlanLogic* logic, QWidget* parent = nullptr);
    ApplyForPlanLogic* logic() const { return _logic; }
    QPushButton* confirmButton() const { return _confirm; }
    // The rows of the form by their label: "期望稿酬", "预计开始时间", "完成稿件所需时间".
    QPushButton* fieldRow(const QString& label) const;
    QWidget* addWorkCell() const { return _addCell; }
    void openAmountKeypad();
    void openDaysKeypad();
    void openCalendar();

private:
    void rebuild();
    void addFieldRows(QVBoxLayout* column, QWidget* content);
    QWidget* worksSection(QWidget* content);
    QPushButton* addWorkCell(QWidget* works);

    QPointer<ApplyForPlanLogic> _logic;
    QVBoxLayout* _column;
    QPointer<QWidget> _body;
    QPointer<QWidget> _addCell;
    QPushButton* _confirm;
};

} // namespace kavri
