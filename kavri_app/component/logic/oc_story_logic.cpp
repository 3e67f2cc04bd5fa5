/*
 * Loads pages of stories for one OC and keeps the loaded rows in step with story events. onInit
 * settles the two tags and subscribes to the bus before it spawns the first load. Added and
 * deleted stories and a new keyword go through refreshData, while a like is patched into the
 * loaded rows by applyLike. loadData reads the command, page index, OC id and keyword as they
 * stand when it starts, so a setter must run before the load it should affect.
 */
#include "kavri_app/component/logic/oc_story_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/service/api_service_oc.h"

#include <QPointer>

namespace kavri {

namespace {

QVariantMap storyFilters(const QString& ocId, const QString& keyword) {
    return {{QStringLiteral("ocid"), ocId}, {QStringLiteral("keyword"), keyword}};
}

} // namespace

OCStoryLogic::OCStoryLogic(const RouteInfo& route)
    : _routeName(routeParameter(route, QStringLiteral("name"))),
      _routeTimeTag(routeParameter(route, QStringLiteral("timeTag"))) {}

void OCStoryLogic::onInit() {
    PagingController::onInit();
    if (_tagName.isEmpty())
        _tagName = _routeName;
    if (_timeTag.isEmpty())
        _timeTag = _routeTimeTag;
    _events = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.isAnyOf({EventKind::storyManagementAdd, EventKind::storyManagementDelete}))
            spawn(refreshData());
        else if (e.is(EventKind::storyDetailLike))
            applyLike(e.id(), e.value.value_or(QString()));
    });
    spawn(refreshData());
}

void OCStoryLogic::setKeyword(const QString& keyword) {
    _keyword = keyword;
    spawn(refreshData());
}

bool OCStoryLogic::applyLike(const QString& id, const QString& liked) {
    QList<OcStoryModel>& list = pagingState().dataList;
    for (OcStoryModel& story : list) {
        if (story.id.value_or(QString()) != id)
            continue;
        // Only "1" means liked; an absent flag or other text counts as not liked.
        const bool was = story.IsMeLiked.value_or(QString()) == QLatin1String("1");
        const bool now = liked == QLatin1String("1");
        story.IsMeLiked = liked;
        // A row made afresh for this story reads its count from the record, so the count follows
        // the flag.
        if (was != now) {
            // An absent or non-numeric count starts from 0. A like turns "12" into "13" and an
            // absent count into "1"; an unlike at "0" stays "0".
            bool numeric = false;
            const qint64 count = story.UpNum.value_or(QString()).toLongLong(&numeric);
            story.UpNum = QString::number(std::max<qint64>(0, (numeric ? count : 0) + (now ? 1 : -1)));
        }
        partialRefresh();
        return true;
    }
    return false;
}

QCoro::Task<std::optional<PagingData<OcStoryModel>>> OCStoryLogic::loadData() {
    // The controller may be destroyed while the request is under way, so members are reached only
    // through this pointer after the await.
    QPointer<OCStoryLogic> self(this);
    auto pending = ocApi().ocTagsStoryWall(
        PagingParams::create(_command, pagingState().pageIndex, storyFilters(_ocId, _keyword)));
    std::optional<PagingData<OcStoryModel>> page = co_await std::move(pending);
    // A load that answers nullopt ends the first-load state as well.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

} // namespace kavri

#include "moc_oc_story_logic.cpp"
