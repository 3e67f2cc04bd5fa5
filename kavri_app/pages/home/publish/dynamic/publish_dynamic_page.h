#pragma once
// "/publish/dynamic": the new post's screen. Every way out with something typed asks first
// ("放弃编辑", "临时保存", "取消"): the back keys, the bar's close button and, in the shell, a
// switch to another section.
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_controller.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class ComposerView;

class PublishDynamicPage final : public QWidget, public BackHandler, public LeaveGuard {
    Q_OBJECT
public:
    explicit PublishDynamicPage(PublishDynamicController* controller, QWidget* parent = nullptr);

    ComposerView* composer() const { return _composer; }
    PublishDynamicController* controller() const { return _c; }
    // The leave sheet while it is open.
    cards::ActionSheet* leaveSheet() const { return _sheet; }

    // The back keys: leaves at once with nothing to lose, else asks with the leave sheet.
    bool handleBack(QWidget* origin, QPoint pointer) override;
    // Something else takes the page's place: with nothing to lose it answers false, else the leave
    // sheet asks and `proceed` runs in place of the page's own leaving.
    bool askBeforeLeaving(std::function<void()> proceed) override;
    void leave();

private:
    // `leaving`: how the page goes once the user agreed.
    void openLeaveSheet(std::function<void()> leaving);
    static QCoro::Task<void> keepAndLeave(QPointer<PublishDynamicPage> self, std::function<void()> leaving);

    QPointer<PublishDynamicController> _c;
    ComposerView* _composer;
    QPointer<cards::ActionSheet> _sheet;
};

} // namespace kavri
