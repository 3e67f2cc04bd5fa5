#pragma once
// "/publish/dynamic": the new post's screen. Going back with something typed asks first
// ("放弃编辑", "临时保存", "取消"); the close button of the bar leaves without asking.
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_controller.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class ComposerView;

class PublishDynamicPage final : public QWidget, public BackHandler {
    Q_OBJECT
public:
    explicit PublishDynamicPage(PublishDynamicController* controller, QWidget* parent = nullptr);

    ComposerView* composer() const { return _composer; }
    PublishDynamicController* controller() const { return _c; }
    // The leave sheet while it is open.
    cards::ActionSheet* leaveSheet() const { return _sheet; }

    // The back keys: leaves at once with nothing to lose, else asks with the leave sheet.
    bool handleBack(QWidget* origin, QPoint pointer) override;
    void leave();

private:
    void openLeaveSheet();
    static QCoro::Task<void> keepAndLeave(QPointer<PublishDynamicPage> self);

    QPointer<PublishDynamicController> _c;
    ComposerView* _composer;
    QPointer<cards::ActionSheet> _sheet;
};

} // namespace kavri
