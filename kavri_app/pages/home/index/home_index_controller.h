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
    bool collapsed() const { return _collapsed; }
    int curTab() const { return _curTab; }
    const QString& tabName() const { return _tabName; }
    const QString& skinIndexImage() const { return _skinIndexImage; }
    bool passedQuiz() const { return _passedQuiz; }

    void onInit() override;
    // The skin picture and whether the newcomer quiz was passed.
    QCoro::Task<void> setSkinIndexImage();
    void onClose() override;
    void setCurPage(int index);
    // The content's scroll offset: collapses the title at 30 pixels and more.
    void scrolled(int offset);

private:
    bool _collapsed = false;
    int _curTab = 0;
    QString _tabName = QStringLiteral("动态");
    QString _skinIndexImage;
    bool _passedQuiz = true;
    EventSubscription _bus;
};

} // namespace kavri
