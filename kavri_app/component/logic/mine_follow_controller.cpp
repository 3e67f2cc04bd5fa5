/*
 * Pages through one of two member lists, chosen once by the constructor, and sends follows from
 * it. onInit() starts the first load; followThenReload() runs doFollow() and then reloads. Both
 * follow methods share the _following flag, which keeps a second follow from starting while one
 * runs.
 */
#include "kavri_app/component/logic/mine_follow_controller.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/service/api_service_portfolio.h"

#include <QPointer>

namespace kavri {

// The title is chosen from _type, not `kind`, so an empty `kind` gets the "follow" title; this
// needs _type declared before _title. Any value other than "follow" gets the fans' title, and
// loadData() splits the same way.
MineFollowController::MineFollowController(const QString& kind)
    : _type(kind.isEmpty() ? QStringLiteral("follow") : kind),
      _title(_type == QStringLiteral("follow") ? QStringLiteral("我的关注") : QStringLiteral("我的粉丝")) {}

void MineFollowController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<MineFollowState> MineFollowController::getState() {
    return std::make_unique<MineFollowState>();
}

QCoro::Task<std::optional<PagingData<PainterListModel>>> MineFollowController::loadData() {
    const QPointer<MineFollowController> self(this);
    const QString command = _type == QStringLiteral("follow") ? QStringLiteral("MINEFOLLOWMEMBERS")
                                                              : QStringLiteral("MINEFENSMEMBERS");
    std::optional<PagingData<PainterListModel>> page =
        co_await portfolioApi().getMineFollow(PagingParams::create(command, pagingState().pageIndex, {}));
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QCoro::Task<void> MineFollowController::doFollow(QString memberId) {
    if (_following)
        co_return;
    const QPointer<MineFollowController> self(this);
    _following = true;
    feedback().showLoading();
    const std::optional<bool> done = co_await portfolioApi().doFollowPainter(memberId);
    // The overlay and the event don't use this object, so both are dealt with even if it was
    // deleted during the request.
    feedback().dismissLoading();
    if (done.value_or(false))
        ZorvConfig::eventBus().emit(
            EventbusEntity::of(EventKind::painterFollow, QStringLiteral("1"), QString()));
    if (self)
        _following = false;
}

QCoro::Task<void> MineFollowController::followThenReload(QString memberId) {
    // Without this check a second tap would pass through doFollow() with no effect and still
    // reload the list.
    if (_following)
        co_return;
    const QPointer<MineFollowController> self(this);
    co_await doFollow(std::move(memberId));
    if (self)
        co_await refreshData();
}

} // namespace kavri

#include "moc_mine_follow_controller.cpp"
