#pragma once
// "/chowk/plan/detail", "企划详情": the publisher's body with the applicants while the plan
// recruits, the plan's requirements, references and nodes for everyone else, the bottom bar of
// the viewer's actions and the "more" sheet. The page closes itself when its controller says so.
#include <QPointer>
#include <QWidget>

class QPushButton;
class QVBoxLayout;

namespace kavri {

class PlanDetailLogic;

class PlanDetailView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanDetailView(PlanDetailLogic* logic, QWidget* parent = nullptr);
    PlanDetailLogic* logic() const { return _logic; }
    QPushButton* moreButton() const { return _more; }
    // The bar's buttons by their text, or null.
    QPushButton* barButton(const QString& text) const;
    QWidget* applicantLine() const { return _applicants; }
    // Which body shows: "loading", "publisher" or "normal".
    QString bodyKind() const { return _bodyKind; }
    void openMore();

private:
    void rebuild();
    QWidget* buildNormalBody();
    QWidget* buildPublisherBody();
    QWidget* buildBottomBar();
    void act(int action);
    void choose(const QString& enlistId);

    QPointer<PlanDetailLogic> _logic;
    QString _bodyKind;
    QPushButton* _more;
    QVBoxLayout* _column;
    QPointer<QWidget> _body;
    QPointer<QWidget> _bar;
    QPointer<QWidget> _applicants;
};

} // namespace kavri
