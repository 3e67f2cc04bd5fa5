#pragma once
// The home content page's state: the selected sub-tab, the collapsed title and the skin.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QStringList>

namespace kavri {

class HomeIndexController final : public Controller {
    Q_OBJECT
public:
    static const QStringList& tabLabels(); // "动态", "赛事", "画师", "OC", "作品"
    static constexpr int kCollapseOffset = 30;

    bool collapsed = false;
    int curTab = 0;
    QString tabName = QStringLiteral("动态");
    QString skinIndexImage;
    bool passedQuiz = true;

    void onInit() override;
    // The skin picture and whether the newcomer quiz was passed.
    QCoro::Task<void> setSkinIndexImage();
    void onClose() override;
    void setCurPage(int index);
    // The content's scroll offset: collapses the title at 30 pixels and more.
    void scrolled(int offset);

private:
    EventSubscription _bus;
};

} // namespace kavri
