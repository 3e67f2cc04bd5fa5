/*
 * Loads one comic with its chapters, keeps it for the detail page and carries out favourite and
 * delete. loadData() fills _detail, _owner and _approved together and then calls update(), so that
 * a follower redraws from one consistent answer. Bus events start the load again, while a change
 * of the reading file only reloads the reading state. The coroutines that touch the controller
 * after a wait hold a QPointer and test it first, because the page may be gone by then.
 */
#include "kavri_app/pages/home/comic/comic_detail_logic.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/home/comic/comic_reading_watch.h"
#include "kavri_app/pages/home/comic/comic_rules.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

ComicDetailLogic::ComicDetailLogic(QString id, QString timeTag)
    : _id(std::move(id)), _timeTag(std::move(timeTag)) {}

std::unique_ptr<ComicDetailLogic> ComicDetailLogic::fromRoute(const RouteInfo& route) {
    // Without a tag from the opener the current milliseconds stand in, which keeps apart two
    // details of one comic opened at different times.
    QString tag = routeParameter(route, QStringLiteral("timeTag"));
    if (tag.isEmpty())
        tag = QString::number(clock().nowMs());
    return std::make_unique<ComicDetailLogic>(routeParameter(route, QStringLiteral("id")), tag);
}

void ComicDetailLogic::onInit() {
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    // A reader window writes only the file: its chapters show as read here once it did.
    connect(&comic::ReadingWatch::instance(), &comic::ReadingWatch::changed, this,
            [this] { spawn(refreshState(QPointer<ComicDetailLogic>(this))); });
    spawn(loadData());
}

void ComicDetailLogic::onClose() {
    _bus.cancel();
    Controller::onClose();
}

void ComicDetailLogic::onEvent(const EventbusEntity& e) {
    if (e.is(EventKind::readerDeleteChapter) || e.is(EventKind::tippingPaySuccess))
        spawn(loadData());
}

QList<MangeChapter> ComicDetailLogic::chapters() const {
    return _detail && _detail->chapters ? *_detail->chapters : QList<MangeChapter>();
}

std::optional<LocalComicEntity> ComicDetailLogic::localEntity() const {
    return ZorvConfig().getLocalComic(_id);
}

QString ComicDetailLogic::startChapterId() const {
    if (const QString at = comic::positionOf(localEntity()); !at.isEmpty())
        return at;
    // loadData() has sorted the chapters by number, so the first is the lowest. Before an answer
    // the list is empty, and so is the result.
    const QList<MangeChapter> all = chapters();
    return all.isEmpty() ? QString() : ValueUtil::orEmpty(all.first().id);
}

QCoro::Task<void> ComicDetailLogic::loadData() {
    const QPointer<ComicDetailLogic> self(this);
    // If a second load starts while the first waits, _generation goes from 1 to 2; the first wakes
    // up holding 1 and leaves without touching anything.
    const quint64 generation = ++_generation;
    std::optional<MangaDetailModel> answer = co_await ApiService::instance().mangaDetail(_id);
    // Only the latest load is shown: an older answer that arrives late would put back what a
    // deletion or a payment has changed since.
    if (!self || self->isClosed() || generation != self->_generation)
        co_return;
    ++self->_loads;
    if (answer && answer->chapters)
        comic::sortByChapterNo(*answer->chapters);
    // An answer without a MemberId makes nobody the owner; it would otherwise equal the empty
    // string used when there is no profile uid.
    self->_owner = answer && !ValueUtil::orEmpty(answer->MemberId).isEmpty() &&
                   ValueUtil::orEmpty(answer->MemberId) == ZorvConfig::profileUid().value_or(QString());
    // Worked out before the move below takes the chapters out of answer. A missing answer empties
    // this list and clears _detail as well.
    self->_approved =
        answer && answer->chapters ? comic::filterApproved(*answer->chapters) : QList<MangeChapter>();
    self->_detail = std::move(answer);
    self->update();
    co_await refreshState(self);
}

QCoro::Task<void> ComicDetailLogic::refreshState(QPointer<ComicDetailLogic> self) {
    if (!self)
        co_return;
    const QString id = self->_id;
    // Copied before the wait so that the reloaded state can be compared with it; an equal or
    // missing state causes no redraw.
    const std::optional<LocalComicEntity> before = ZorvConfig().getLocalComic(id);
    const std::optional<LocalComicEntity> now = co_await ZorvConfig::reloadLocalComic(id);
    if (self && !self->isClosed() && now && now != before)
        self->update();
}

QCoro::Task<bool> ComicDetailLogic::doFavManga() {
    const QPointer<ComicDetailLogic> self(this);
    const QString gid = _detail ? ValueUtil::orEmpty(_detail->GId) : QString();
    const std::optional<QVariant> answer = co_await ApiService::instance().doFavManga(gid);
    if (!self || !answer || answer->metaType() != QMetaType::fromType<QVariantMap>())
        co_return false;
    const QVariantMap data = answer->toMap();
    if (!data.contains(QStringLiteral("isWish")))
        co_return false;
    const QString wish = data.value(QStringLiteral("isWish")).toString();
    // Tested again because a load may have cleared _detail during the wait.
    if (self->_detail)
        self->_detail->isFaved(wish);
    if (wish == u"1")
        feedback().toast(QStringLiteral("收藏成功"), ToastKind::Success);
    else if (wish == u"0")
        feedback().toast(QStringLiteral("已取消收藏"), ToastKind::Success);
    self->update();
    co_return true;
}

QCoro::Task<bool> ComicDetailLogic::remove() {
    const std::optional<bool> ok =
        co_await ApiService::instance().doDeleteGroup(_id, QStringLiteral("manga"));
    // No answer counts as a refusal.
    co_return ok&&* ok;
}

} // namespace kavri

#include "moc_comic_detail_logic.cpp"
