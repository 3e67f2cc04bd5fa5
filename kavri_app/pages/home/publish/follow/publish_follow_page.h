#pragma once
// The sheet "选择您想要@的对象": a search box over the members list; tapping a member closes the
// sheet and hands the member's name and id to the opener, "关闭" closes it and tells the opener
// so. Opened by the composers and the comment input sheet.
#include "kavri_app/component/widgets/painted_row.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/painter_list_model.h"
#include "kavri_app/pages/home/publish/follow/publish_follow_launcher.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace kavri {

class DialogTextButton;
class PublishFollowController;
class SearchWidget;

// One member: the round avatar and the name in bold.
class MentionMemberRow final : public cards::PaintedRow<PainterListModel> {
    Q_OBJECT
public:
    explicit MentionMemberRow(std::function<void(const PainterListModel&)> onPick, QWidget* parent = nullptr)
        : PaintedRow(parent), _onPick(std::move(onPick)) {}

protected:
    void layOut(cards::CardLayout& l, int width) const override;

private:
    std::function<void(const PainterListModel&)> _onPick;
};

class PublishFollowPage final : public QWidget {
    Q_OBJECT
public:
    // `close` closes the sheet in its column; without it closing pops the current route.
    PublishFollowPage(PublishFollowController* controller, MentionPicked onSelect,
                      std::function<void()> onCancel, PanelClose close, QWidget* parent = nullptr);

    DialogTextButton* closeButton() const { return _closeButton; }
    SearchWidget* searchBox() const { return _search; }
    // What a tap on a member's row does; `pickAt` the same for the loaded member `index`.
    void pick(const PainterListModel& member);
    void pickAt(int index);
    QSize sizeHint() const override;

private:
    void closeSheet();

    QPointer<PublishFollowController> _c;
    MentionPicked _onSelect;
    std::function<void()> _onCancel;
    PanelClose _close;
    DialogTextButton* _closeButton;
    SearchWidget* _search;
    bool _done = false;
};

} // namespace kavri
