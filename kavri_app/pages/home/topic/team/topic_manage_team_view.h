#pragma once
// "成员管理" (the manager's tools) or "管理团队" (anyone's view) of one topic's team.
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

namespace kavri {

class TopicManageTeamLogic;
struct CollaboratorApply;

class TopicManageTeamView final : public QWidget {
    Q_OBJECT
public:
    explicit TopicManageTeamView(TopicManageTeamLogic* logic, QWidget* parent = nullptr);
    TopicManageTeamLogic* logic() const { return _logic; }

    // The application's detail card with "拒绝" and "通过".
    QWidget* applicationDialog(const CollaboratorApply& application, std::function<void()> close);
    void showApplication(const CollaboratorApply& application);
    void addCollaborator();
    void apply();

private:
    void rebuild();

    QPointer<TopicManageTeamLogic> _logic;
    QVBoxLayout* _body;
};

} // namespace kavri
