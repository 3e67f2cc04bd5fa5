#pragma once
// The invitation campaign: the campaign panel as the service sends it (picture, title, period,
// colour, the member's code, the bound inviter, the like and invitation tasks) and the members
// the user invited; binding an inviter and claiming a task's reward. Both loads start together
// and each shows when it arrives; a load overtaken by a later one is dropped.
#include "kavri_app/base/refresh_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/invite_aaarrr_list_model.h"
#include "kavri_app/models/panel_aaarrr_model.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <optional>

namespace kavri {

class InvitationActivityLogic final : public Controller {
    Q_OBJECT
public:
    InvitationActivityLogic();

    RefreshController* refreshController() const { return _refreshController; }
    const std::optional<PanelAaarrrModel>& panel() const { return _panel; }
    const QList<InviteAaarrrListModel>& invited() const { return _invited; }
    int tab() const { return _tab; } // 0 like tasks, 1 invitation tasks, 2 the invitation record
    bool claiming() const { return _claiming; }
    int panelAnswers() const { return _panelAnswers; } // answers so far (tests and the page)

    void onInit() override;

    void loadData();
    QCoro::Task<void> loadPanel();
    QCoro::Task<void> loadInvited();
    void setTab(int index);
    // True when the service bound the inviter (the bind dialog then closes; both loads run).
    QCoro::Task<bool> bindCode(QString code);
    // Claims a task's reward; a tap while a claim is on its way sends nothing.
    QCoro::Task<bool> receiveAaarrr(QString taskId, QString reward);
    QCoro::Task<void> onRefresh();

    QList<InvitationPanelTasks> likeTasks() const;
    QList<InvitationPanelTasks> inviteTasks() const;
    // The tabs shown, in order: 0 with like tasks, 1 with invitation tasks, 2 always.
    QList<int> shownTabs() const;
    // The campaign's text colour ("FFFFFF" until the panel is there).
    QColor colour() const;
    // "0" (a membership) when the reward names "墨舟会员", else "1" (an item in the backpack).
    static QString claimedKind(const QString& reward);
    // A name of more than five characters: its first four and "...".
    static QString shortName(const QString& name);
    // Cells of the invitation record: one per invited member, at least ten.
    int recordCells() const;

Q_SIGNALS:
    // A reward was claimed: the page shows the dialog of that kind.
    void claimed(const QString& kind);

private:
    RefreshController* const _refreshController;
    std::optional<PanelAaarrrModel> _panel;
    QList<InviteAaarrrListModel> _invited;
    int _tab = 0;
    bool _claiming = false;
    int _panelAnswers = 0;

    quint64 _panelLoads = 0;
    quint64 _invitedLoads = 0;
};

} // namespace kavri
