#pragma once
// The page of the invitation campaign: the campaign picture behind a pull-to-refresh list of the
// title and period, the tabs, the counter, the member's code ("复制"), the inviter ("绑定"), the
// task rows ("领奖励") and the record of invited members.
#include <QPointer>
#include <QWidget>
#include <memory>

namespace kavri {

class InvitationActivityLogic;
class VirtualListView;
class InvitationSections;

class InvitationActivityView final : public QWidget {
    Q_OBJECT
public:
    explicit InvitationActivityView(InvitationActivityLogic* logic, QWidget* parent = nullptr);
    ~InvitationActivityView() override;

    InvitationActivityLogic* logic() const;
    VirtualListView* list() const { return _list; }
    // The texts the list's rows show now (tests read them).
    QStringList shownTexts();
    // The actions of the rows: copy the code, open the bind dialog, a tab, a task's claim.
    void copyCode();
    void openBind();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();

    QPointer<InvitationActivityLogic> _logic;
    QWidget* _background;
    QString _shownPicture;
    std::unique_ptr<InvitationSections> _sections;
    VirtualListView* _list;
    QWidget* _bar;
};

} // namespace kavri
