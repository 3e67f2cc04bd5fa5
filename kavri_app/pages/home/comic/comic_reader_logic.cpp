/*
 * Loads the opening chapter with the comic's chapter list and keeps one index into that list; the
 * id, the cached record and the ownership of the chapter on screen are all derived from it. Moves
 * end in goToChapter, which fetches what is missing, preloads the neighbours and records the
 * reading position. Requests are coroutines that hold a guarded pointer and test it after the
 * wait, since the reader may be gone by then. Changes are announced with update(), after which the
 * screen reads the getters again.
 */
#include "kavri_app/pages/home/comic/comic_reader_logic.h"

#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/pages/home/comic/comic_rules.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>

namespace kavri {

ComicReaderLogic::ComicReaderLogic(QString chapterId, QString timeTag)
    : _initChapterId(std::move(chapterId)), _timeTag(std::move(timeTag)) {}

std::unique_ptr<ComicReaderLogic> ComicReaderLogic::fromRoute(const RouteInfo& route) {
    QString tag = routeParameter(route, QStringLiteral("timeTag"));
    // A route without a tag gets the current time in milliseconds, so readers opened at different
    // moments still have different tags.
    if (tag.isEmpty())
        tag = QString::number(clock().nowMs());
    return std::make_unique<ComicReaderLogic>(routeParameter(route, QStringLiteral("id")), tag);
}

void ComicReaderLogic::onInit() {
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) { onEvent(e); });
    spawn(loadData());
}

void ComicReaderLogic::onClose() {
    // The subscription ends before the caches are emptied, so a payment event cannot start a new
    // load on a closing reader.
    _bus.cancel();
    _models.clear();
    _offsets.clear();
    Controller::onClose();
}

void ComicReaderLogic::onEvent(const EventbusEntity& e) {
    // A payment can change what is unlocked, and the locks are judged from the chapter list, so
    // the list is fetched again.
    if (e.is(EventKind::tippingPaySuccess))
        spawn(loadData());
}

// An index outside the list gives an empty id. Callers rely on this to ask for the neighbours of
// the first and last chapter without a bounds check of their own.
QString ComicReaderLogic::chapterIdAt(int index) const {
    if (index < 0 || index >= _chapters.size())
        return {};
    return ValueUtil::orEmpty(_chapters.at(index).id);
}

QString ComicReaderLogic::chapterID() const {
    return chapterIdAt(_current);
}

// The pointer leads into the hash itself, so it holds only until _models next changes. Use it at
// once and look the record up again after any wait.
const ComicDetailChapterModel* ComicReaderLogic::chapterModel(const QString& chapterId) const {
    const auto it = _models.constFind(chapterId);
    return it == _models.cend() ? nullptr : &*it;
}

bool ComicReaderLogic::isSelf() const {
    const ComicDetailChapterModel* c = currentChapter();
    const QString uid = ZorvConfig::profileUid().value_or(QString());
    // The test for an empty uid matters: without it a missing profile would equal a record without
    // a MemberId and the visitor would pass for the author.
    return c && !uid.isEmpty() && ValueUtil::orEmpty(c->MemberId) == uid;
}

// No value means that no comments have arrived for the chapter yet, which differs from a count of
// "0".
std::optional<QString> ComicReaderLogic::commentCount(const QString& chapterId) const {
    const auto it = _counts.constFind(chapterId);
    return it == _counts.cend() ? std::nullopt : std::optional<QString>(*it);
}

void ComicReaderLogic::saveScrollPosition(const QString& chapterId, double offset) {
    // The top of a list is no position worth keeping: coming back shows the last real one.
    if (offset > 0)
        _offsets.insert(chapterId, offset);
}

QCoro::Task<void> ComicReaderLogic::loadData() {
    const QPointer<ComicReaderLogic> self(this);
    // Each load takes a new number and only the newest may store its answer. If a payment starts
    // load 2 while load 1 is still out, the answer to 1 finds _loadGeneration at 2 and is dropped.
    const quint64 generation = ++_loadGeneration;
    feedback().showLoading(QStringLiteral("加载中..."));
    std::optional<ComicDetailChapterModel> record =
        co_await ApiService::instance().detailChapter(_initChapterId);
    // The progress display is dismissed before the checks below, so it also goes away when the
    // reader was closed during the wait or the answer is outdated.
    feedback().dismissLoading();
    if (!self || self->isClosed() || generation != self->_loadGeneration)
        co_return;
    if (!record) {
        feedback().toast(QStringLiteral("章节已被删除"), ToastKind::Error);
        Q_EMIT self->closeRequested();
        co_return;
    }
    self->_faved =
        record->GroupInfo ? record->GroupInfo->IsFaved.value_or(QStringLiteral("0")) : QStringLiteral("0");
    // The comments are spawned rather than awaited: the chapter need not wait for them, and they
    // bring their own update.
    spawn(self->loadComment(self->_initChapterId));
    self->_comicId = record->GroupId;
    if (record->chapters) {
        QList<MangeChapter> sorted = *record->chapters;
        // Sorting comes before the search for the index, because previous and next simply step
        // through this order.
        comic::sortByChapterNo(sorted);
        self->_chapters = sorted;
    }
    // The opening chapter is found by id. When the list does not contain it, _current keeps its
    // value, which is 0 on a first load.
    for (int i = 0; i < self->_chapters.size(); ++i)
        if (ValueUtil::orEmpty(self->_chapters.at(i).id) == self->_initChapterId) {
            self->_current = i;
            break;
        }
    // The opening record is already here: the cache takes it rather than fetching it again.
    if (!self->_models.contains(self->_initChapterId))
        self->_models.insert(self->_initChapterId, *record);
    // The stored entity has to be read before uploadHistory. With _local empty that method builds
    // a new entity holding this one chapter and saves it over the read marks of the others.
    self->_local = ZorvConfig().getLocalComic(self->comicId());
    self->uploadHistory(self->comicId(), self->_initChapterId);
    self->preloadAdjacent(self->_current);
    // Set last, so that the screen leaves its loading state only when list, index and record are
    // all in place.
    self->_loaded = true;
    self->update();
}

QCoro::Task<void> ComicReaderLogic::loadChapterModel(QString chapterId, bool again) {
    // One fetch per chapter at a time: a second ask for a chapter on its way waits for that
    // answer, and asks for other chapters go out beside it.
    if (chapterId.isEmpty() || _fetching.contains(chapterId) || (!again && _models.contains(chapterId)))
        co_return;
    const QPointer<ComicReaderLogic> self(this);
    // The mark is set before the wait and taken off after it whether or not a record came, so a
    // failed fetch can be tried again.
    _fetching.insert(chapterId);
    std::optional<ComicDetailChapterModel> record = co_await ApiService::instance().detailChapter(chapterId);
    if (!self || self->isClosed())
        co_return;
    self->_fetching.remove(chapterId);
    spawn(self->loadComment(chapterId));
    // A failed fetch leaves an older cached record in place, which matters for a reload asked for
    // with `again`.
    if (record)
        self->_models.insert(chapterId, *record);
    self->update();
}

void ComicReaderLogic::preloadAdjacent(int index) {
    // At index 0 this asks for 1 and -1, and the latter yields an empty id and is skipped. The
    // fetches are spawned, so both neighbours load side by side.
    for (const int i : {index + 1, index - 1}) {
        const QString id = chapterIdAt(i);
        if (!id.isEmpty() && !_models.contains(id))
            spawn(loadChapterModel(id));
    }
}

// Moves to the chapter at `index`. A move made while another holds the lock, or one to an index
// outside the list, is dropped and not queued.
QCoro::Task<void> ComicReaderLogic::goToChapter(int index) {
    if (_navigating || index < 0 || index >= _chapters.size())
        co_return;
    const QPointer<ComicReaderLogic> self(this);
    _navigating = true;
    const QString target = chapterIdAt(index);
    // The index changes before the fetch, so the screen can already turn to the new chapter while
    // its record is on the way.
    _current = index;
    update();
    if (!_models.contains(target))
        co_await loadChapterModel(target);
    if (!self || self->isClosed())
        co_return;
    self->preloadAdjacent(index);
    self->uploadHistory(self->comicId(), target);
    self->update();
    self->releaseNavigation();
}

// The lock is held for kNavigationLockMs counted from the end of the move, not from its start: a
// chapter that took 300 ms to fetch keeps further moves out for about 800 ms in all.
void ComicReaderLogic::releaseNavigation() {
    scheduler().singleShot(kNavigationLockMs, this, [this] { _navigating = false; });
}

QCoro::Task<void> ComicReaderLogic::nextChapter() {
    // With five chapters the last index is 4, and 4 < 4 fails, so the notice shows. An empty list
    // compares 0 with -1 and ends there too.
    if (_current < chapterCount() - 1)
        co_await goToChapter(_current + 1);
    else
        feedback().snackbar(QStringLiteral("提示"), QStringLiteral("已经是最后一章了"));
}

QCoro::Task<void> ComicReaderLogic::forwardChapter() {
    if (_current < 1)
        feedback().snackbar(QStringLiteral("提示"), QStringLiteral("已经是第一章了"));
    else
        co_await goToChapter(_current - 1);
}

// An id that is not in the list changes nothing.
QCoro::Task<void> ComicReaderLogic::setIndexByID(QString chapterId) {
    for (int i = 0; i < _chapters.size(); ++i)
        if (chapterIdAt(i) == chapterId) {
            co_await goToChapter(i);
            co_return;
        }
}

// Marks the chapter as read, makes it the position to resume from and saves the entity through
// ZorvConfig. Despite the name, no ApiService call is made here.
void ComicReaderLogic::uploadHistory(const QString& comicId, const QString& chapterId) {
    if (_local && _local->chapters) {
        // The subscript adds an entry if the chapter has none; an existing one keeps its other
        // fields and only has isRead set.
        LocalChapter& entry = (*_local->chapters)[chapterId];
        entry.isRead = true;
        _local->locationID = chapterId;
    } else {
        LocalComicEntity made;
        made.locationID = chapterId;
        made.chapters = QMap<QString, LocalChapter>{{chapterId, LocalChapter{true, std::nullopt}}};
        // The name comes from the cached record of the chapter on screen, so loadData puts that
        // record into the cache before it calls this method.
        const ComicDetailChapterModel* c = currentChapter();
        if (c && c->GroupInfo)
            made.name = c->GroupInfo->Name;
        _local = made;
    }
    qDebug().noquote() << QStringLiteral("localEntity: ") + _local->toString();
    ZorvConfig().setLocalComic(comicId, *_local);
}

QCoro::Task<void> ComicReaderLogic::loadComment(QString chapterId) {
    const QPointer<ComicReaderLogic> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("ProId"), chapterId);
    filters.insert(QStringLiteral("GroupId"), QStringLiteral("manga"));
    filters.insert(QStringLiteral("sort"), QStringLiteral("hot"));
    const PagingParams params = PagingParams::create(QStringLiteral("GETCOMMENTS"), 1, filters, 4);
    std::optional<PagingData<CommentsListModel>> page = co_await ApiService::instance().pageComments(params);
    if (!self || self->isClosed())
        co_return;
    // List and count are replaced together. Without a usable answer the earlier ones stay on
    // screen.
    if (page && page->list) {
        self->_comments.insert(chapterId, *page->list);
        self->_counts.insert(chapterId, page->rowCount);
    }
    self->update();
}

QCoro::Task<bool> ComicReaderLogic::likeChapter() {
    const QPointer<ComicReaderLogic> self(this);
    // The id is fixed before the wait, because the user may turn to another chapter before the
    // answer comes; the answer still belongs to this one.
    const QString id = chapterID();
    const std::optional<QVariant> answer = co_await ApiService::instance().likeChapter(id);
    if (!self || !answer || answer->metaType() != QMetaType::fromType<QVariantMap>())
        co_return false;
    const QVariantMap data = answer->toMap();
    if (!data.contains(QStringLiteral("isUp")))
        co_return false;
    const QString flag = data.value(QStringLiteral("isUp")).toString();
    // The record is looked up after the wait, since the cache may have changed meanwhile. The flag
    // is the one the service returned, not a local toggle, and the count changes only if it was
    // sent.
    if (auto it = self->_models.find(id); it != self->_models.end()) {
        it->IsLiked = flag;
        if (data.contains(QStringLiteral("up_num")))
            it->UpNum = data.value(QStringLiteral("up_num")).toString();
    }
    self->update();
    feedback().toast(flag == u"1" ? QStringLiteral("点赞成功") : QStringLiteral("已取消点赞"),
                     ToastKind::Success);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::notDynamicLike, QStringLiteral("1"), id));
    co_return true;
}

QCoro::Task<bool> ComicReaderLogic::doFavManga() {
    const QPointer<ComicReaderLogic> self(this);
    const std::optional<QVariant> answer = co_await ApiService::instance().doFavManga(comicId());
    if (!self || !answer || answer->metaType() != QMetaType::fromType<QVariantMap>())
        co_return false;
    const QVariantMap data = answer->toMap();
    if (!data.contains(QStringLiteral("isWish")))
        co_return false;
    // Here too the service's flag decides: "1" means the comic is now a favourite, anything else
    // that it is not.
    self->_faved = data.value(QStringLiteral("isWish")).toString();
    feedback().toast(self->_faved == u"1" ? QStringLiteral("收藏成功") : QStringLiteral("已取消收藏"),
                     ToastKind::Success);
    self->update();
    co_return true;
}

QCoro::Task<bool> ComicReaderLogic::deleteChapter() {
    const QPointer<ComicReaderLogic> self(this);
    const QString id = chapterID();
    const std::optional<bool> ok = co_await ApiService::instance().deleteChapter(id);
    if (!self || !ok || !*ok)
        co_return false;
    const int at = self->_current;
    if (at >= 0 && at < self->_chapters.size())
        self->_chapters.removeAt(at);
    // The index stays put unless the last entry went. Of three chapters, removing index 1 leaves
    // it on the former third; removing index 2 gives 2 >= 2 and steps back to 1.
    if (at >= self->_chapters.size() && at > 0)
        self->_current = at - 1;
    self->_models.remove(id);
    if (self->_local && self->_local->chapters)
        self->_local->chapters->remove(id);
    // The stored position must not name the deleted chapter, or "开始阅读" would open it.
    if (!self->_chapters.isEmpty()) {
        self->uploadHistory(self->comicId(), self->chapterID());
        // The chapter that moved up may not be cached yet; if it is, this returns at once.
        spawn(self->loadChapterModel(self->chapterID()));
    } else if (self->_local) {
        self->_local->locationID.reset();
        ZorvConfig().setLocalComic(self->comicId(), *self->_local);
    }
    self->update();
    if (self->_chapters.isEmpty())
        Q_EMIT self->closeRequested();
    // Sent without touching the reader, which may already be closing after the signal above.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::readerDeleteChapter, QStringLiteral("1")));
    co_return true;
}

QCoro::Task<bool> ComicReaderLogic::doComment(QVariantList mentions, QString content,
                                              std::optional<QString> voicePath, QString repliedId) {
    const QPointer<ComicReaderLogic> self(this);
    const QString chapter = chapterID();
    CommentTarget target;
    target.proid = chapter;
    target.rid = repliedId;
    target.groupId = QStringLiteral("manga");
    CommentDraft draft;
    draft.text = content;
    draft.mentions = mentions;
    draft.voiceFile = voicePath;
    const bool ok = co_await postComment(std::move(target), std::move(draft));
    // A comment posted after the reader has gone still reports success; only the reload is left
    // out.
    if (!self || !ok)
        co_return ok;
    // The reload is for the chapter the comment was written under, even if another is on screen by
    // now.
    co_await self->loadComment(chapter);
    co_return true;
}

QCoro::Task<bool> ComicReaderLogic::doLikeComment(QString rid) {
    const QPointer<ComicReaderLogic> self(this);
    const bool ok = co_await likeComment(rid, rid);
    if (self && ok)
        co_await self->loadComment(self->chapterID());
    co_return ok;
}

QCoro::Task<bool> ComicReaderLogic::doDeleteComment(QString rid) {
    const QPointer<ComicReaderLogic> self(this);
    // The ownership of the chapter is read before the wait and passed along with the comment's id.
    const bool ok = co_await deleteComment(rid, isSelf());
    if (self && ok)
        co_await self->loadComment(self->chapterID());
    co_return ok;
}

void ComicReaderLogic::toggleFullScreen() {
    _fullScreen = !_fullScreen;
    update();
}

} // namespace kavri

#include "moc_comic_reader_logic.cpp"
