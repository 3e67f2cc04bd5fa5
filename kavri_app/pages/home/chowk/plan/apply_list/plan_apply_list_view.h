#pragma once
// "/chowk/plan/ApplyList", "应征列表": the creators who applied for one plan, with their
// commission and fan counts; a row opens the creator's page.
#include <QWidget>
#include <optional>

namespace kavri {

class PlanApplyListLogic;

// The name of an applicant row: cut at 10 characters; the members' red only for a member
// whose colour is that red and whose membership is on.
QString applicantShownName(const QString& name);
bool applicantInMemberRed(const std::optional<QString>& skinColour, const std::optional<QString>& vipState);

class PlanApplyListView final : public QWidget {
    Q_OBJECT
public:
    explicit PlanApplyListView(PlanApplyListLogic* logic, QWidget* parent = nullptr);
};

} // namespace kavri
