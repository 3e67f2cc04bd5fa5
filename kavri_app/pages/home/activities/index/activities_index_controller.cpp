/*
 * Fills the container with the filter logics and the tagged lists when the controller starts, then
 * turns each tab, filter or order choice into a state change that the views redraw from. A
 * community choice also finds its list by tag and spawns a reload there, while the official filter
 * only moves an index between lists.
 */
#include "kavri_app/pages/home/activities/index/activities_index_controller.h"

#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"

#include <QDebug>

namespace kavri {

namespace {

// The strings are captured by value because the builder is handed to the container and runs after
// this call has returned.
std::function<std::unique_ptr<ActivityLogic>()> activityListOf(QString state, QString cate,
                                                               QString sort = {}) {
    return [state, cate, sort] {
        return std::make_unique<ActivityLogic>(ActivityStart{.state = state, .cate = cate, .sort = sort});
    };
}

} // namespace

QString ActivitiesIndexController::officialTag(int index) {
    switch (index) {
    case 1:
        return QLatin1String(kOfficialDoing);
    case 2:
        return QLatin1String(kOfficialOver);
    default:
        return QLatin1String(kOfficialAll);
    }
}

void ActivitiesIndexController::onInit() {
    Controller::onInit();
    di().put(std::make_unique<OfficialActivityLogic>());
    di().put(std::make_unique<CommunityActivityLogic>());
    const QString official = QStringLiteral("official");
    di().lazyPut<ActivityLogic>(activityListOf(QStringLiteral("all"), official), QLatin1String(kOfficialAll));
    di().lazyPut<ActivityLogic>(activityListOf(QStringLiteral("doing"), official),
                                QLatin1String(kOfficialDoing));
    di().lazyPut<ActivityLogic>(activityListOf(QStringLiteral("over"), official),
                                QLatin1String(kOfficialOver));
    // The start values match the defaults of _state ("all") and _sort ("new") in
    // CommunityActivityLogic. Change one side alone and the drop-downs would show a choice the
    // list was not started with.
    di().lazyPut<ActivityLogic>(
        activityListOf(QStringLiteral("all"), QStringLiteral("tipic"), QStringLiteral("new")),
        QLatin1String(kCommunity));
}

void ActivitiesIndexController::setTab(int index) {
    // With two labels only 0 and 1 pass, and choosing the current tab again causes no update.
    if (index == _currentTab || index < 0 || index >= tabLabels.size())
        return;
    _currentTab = index;
    update();
}

void OfficialActivityLogic::setIndex(int value) {
    if (value < 0 || value > 2 || value == _index)
        return;
    _index = value;
    update();
}

// Gives null when the tag has no list; the callers then keep the new choice but skip the reload.
ActivityLogic* CommunityActivityLogic::list() const {
    ActivityLogic* found = di().find<ActivityLogic>(QLatin1String(ActivitiesIndexController::kCommunity));
    if (!found)
        qDebug().noquote() << QStringLiteral("社区活动列表不可用: ") +
                                  QLatin1String(ActivitiesIndexController::kCommunity);
    return found;
}

void CommunityActivityLogic::setStateOpen() {
    _stateOpen = !_stateOpen;
    _sortOpen = false;
    update();
}

void CommunityActivityLogic::setSortOpen() {
    _sortOpen = !_sortOpen;
    _stateOpen = false;
    update();
}

void CommunityActivityLogic::setState(const SelectorItem& item) {
    _state = item;
    _stateOpen = false;
    update();
    if (ActivityLogic* l = list())
        spawn(l->setState(item.value));
}

void CommunityActivityLogic::setSort(const SelectorItem& item) {
    _sort = item;
    _sortOpen = false;
    update();
    if (ActivityLogic* l = list())
        spawn(l->setSort(item.value));
}

void CommunityActivityLogic::setSortBy() {
    // Starting from "desc", the first tap sends "asc" and the second sends "desc" again.
    _sortBy = _sortBy == u"desc" ? QStringLiteral("asc") : QStringLiteral("desc");
    _stateOpen = false;
    _sortOpen = false;
    if (ActivityLogic* l = list())
        spawn(l->setSortBy(_sortBy));
    update();
}

} // namespace kavri

#include "moc_activities_index_controller.cpp"
