/*
 * Keeps the state behind the home content page: selected sub-tab, folded title, skin picture and
 * quiz entry. Flags are fetched at start and again on a theme change, while tab choices and
 * scrolling come from the page; each change ends in update, which makes the page rebuild.
 */
#include "kavri_app/pages/home/index/home_index_controller.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/message_new_entity.h"
#include "kavri_app/pages/home/index/home_controller.h"
#include "kavri_app/service/api_service.h"

#include <QPointer>

namespace kavri {

// The position in this list is the tab index used by setCurPage and the page's sections, so order
// matters.
const QStringList& HomeIndexController::tabLabels() {
    static const QStringList labels{QStringLiteral("动态"), QStringLiteral("赛事"), QStringLiteral("画师"),
                                    QStringLiteral("OC"), QStringLiteral("作品")};
    return labels;
}

void HomeIndexController::onInit() {
    spawn(setSkinIndexImage());
    _bus = ZorvConfig::eventBus().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::dressTheme)) {
            spawn(setSkinIndexImage());
        } else if (e.is(EventKind::blackRoomPassed)) {
            _passedQuiz = true;
            update();
        }
    });
}

QCoro::Task<void> HomeIndexController::setSkinIndexImage() {
    QPointer<HomeIndexController> self(this);
    const auto flags = co_await ApiService::instance().getMessageNewNum();
    if (!self)
        co_return;
    // If any level is missing, including after a failed request, the quiz counts as passed and its
    // entry stays hidden; only a received value other than "1" shows it.
    const QString passed = flags && flags->setting && flags->setting->IsPassNewer
                               ? *flags->setting->IsPassNewer
                               : QStringLiteral("1");
    _passedQuiz = passed == QStringLiteral("1");
    ZorvConfig::setPassNewer(passed); // the quiz page reads it
    if (flags && flags->SkinIndexImage)
        _skinIndexImage = *flags->SkinIndexImage;
    update();
}

void HomeIndexController::onClose() {
    _bus.cancel();
}

void HomeIndexController::setCurPage(int index) {
    _curTab = index;
    // An index outside the list keeps the previous name, though _curTab still takes it.
    if (index >= 0 && index < tabLabels().size())
        _tabName = tabLabels().at(index);
    update();
    if (auto* home = HomeController::to())
        home->closeShow(index == 0);
}

void HomeIndexController::scrolled(int offset) {
    const bool now = offset >= kCollapseOffset;
    // Only crossing the threshold triggers a rebuild: 29 to 30 folds the title, 30 to 31 returns
    // here.
    if (now == _collapsed)
        return;
    _collapsed = now;
    update();
}

} // namespace kavri

#include "moc_home_index_controller.cpp"
