/*
 * Holds the state behind the artworks section: the selected tab, the paged illustrations, the
 * paged collection strip and the comic chapters. Requests run as coroutines that keep a QPointer
 * to their controller and test it after an await before writing state, since the controller can be
 * deleted while a request is out. The comic controller looks the strip's controller up in the
 * container and hands its category on, so one choice reloads both lists. Likes and comments write
 * their result into the loaded list item, found by position or by id, without fetching the list
 * again.
 */
#include "kavri_app/pages/home/portfolio/home/portfolio_home_logic.h"

#include "kavri_app/component/util/comment_actions.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/service/api_service_topic.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {

// The page size passed here is the one loadData() later folds by, so the two must stay equal:
// entries beyond pageSize on the first "hot" page are taken for the carousel.
PagingParams illustrationParams(const QString& queryType, qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("queryType"), queryType);
    return PagingParams::create(QStringLiteral("PORTFOLIOS"), page, filters,
                                PortfolioHomeIllustrationLogic::pageSize);
}

PagingParams collectionParams(const QString& category, qint64 page) {
    QVariantMap filters;
    filters.insert(QStringLiteral("cateType"), category);
    return PagingParams::create(QStringLiteral("MANGAHOME"), page, filters);
}

// With no profile uid the right side of the comparison is an empty string, so a chapter that names
// a member still gets secure = true.
QVariantMap readerArguments(const MangaHomeRecentlyModel& chapter) {
    QVariantMap args;
    args.insert(QStringLiteral("id"), ValueUtil::orEmpty(chapter.id));
    args.insert(QStringLiteral("timeTag"), currentTimeTag());
    // Someone else's chapter opens in the protected reader.
    args.insert(QStringLiteral("secure"),
                ValueUtil::orEmpty(chapter.MemberId) != ZorvConfig::profileUid().value_or(QString()));
    return args;
}

QString collectionRoute(const MangaCollectionModel& collection) {
    return routeText(QStringLiteral("/comic/detail"),
                     {{QStringLiteral("id"), ValueUtil::orEmpty(collection.GId)},
                      {QStringLiteral("timeTag"), currentTimeTag()}});
}

} // namespace

// ---- tabs

void PortfolioHomeLogic::setTab(int index) {
    // Picking the current tab again stops here too, so listeners are not rebuilt for nothing.
    if (index < 0 || index >= tabs.size() || index == _currentTab)
        return;
    _currentTab = index;
    update();
}

// ---- illustrations

void PortfolioHomeIllustrationLogic::onInit() {
    PagingController::onInit();
    // A payment that unlocked a work shows it unlocked.
    _bus = EventBusUtils::instance().on(this, [this](const EventbusEntity& e) {
        if (e.is(EventKind::tippingPaySuccess))
            spawn(refreshData());
    });
    spawn(refreshData());
}

void PortfolioHomeIllustrationLogic::onClose() {
    // The bus handler captures this, so it is taken off before the controller shuts down.
    EventBusUtils::instance().off(_bus);
    PagingController::onClose();
}

std::unique_ptr<PortfolioHomeIllustrationState> PortfolioHomeIllustrationLogic::getState() {
    return std::make_unique<PortfolioHomeIllustrationState>();
}

void PortfolioHomeIllustrationLogic::setQueryType(const QString& type) {
    // Set before the refresh is spawned, because loadData() copies _queryType when it starts.
    _queryType = type;
    update();
    spawn(refreshData());
}

// Packs the surplus at the front of the list into one group entry and keeps the last `size` works
// as they are. With size 10 and 13 works, top is 3: works 0 to 2 become the group, works 3 to 12
// follow, and 11 entries come back. A list of `size` or fewer is returned without a group.
QList<HomeIllustrationModel> PortfolioHomeIllustrationLogic::foldCarousel(QList<HomeIllustrationModel> list,
                                                                          int size) {
    if (list.size() <= size)
        return list;
    const qsizetype top = list.size() - size;
    std::vector<HomeIllustrationModel> carousel(list.begin(), list.begin() + top);
    QList<HomeIllustrationModel> folded;
    folded.reserve(size + 1);
    folded << HomeIllustrationModel::group(std::move(carousel));
    folded << list.mid(top);
    return folded;
}

QCoro::Task<std::optional<PagingData<HomeIllustrationModel>>> PortfolioHomeIllustrationLogic::loadData() {
    const QPointer<PortfolioHomeIllustrationLogic> self(this);
    // Type and page are copied before the await, as both can change while the request runs; the
    // fold below must go by what was asked for, not by what is selected when the answer arrives.
    const QString type = _queryType;
    const qint64 page = pagingState().pageIndex;
    std::optional<PagingData<HomeIllustrationModel>> answer =
        co_await topicApi().topicPortfolios(illustrationParams(type, page));
    if (self)
        self->pagingState().isFirstLoad = false;
    // Later pages are appended to a list that already has its carousel, so only page 1 of "hot" is
    // folded.
    if (answer && answer->list && type == QStringLiteral("hot") && page == 1)
        answer->list = foldCarousel(*answer->list, pageSize);
    co_return answer;
}

QCoro::Task<bool> PortfolioHomeIllustrationLogic::doLike(QString id, int index) {
    const QPointer<PortfolioHomeIllustrationLogic> self(this);
    // Remembered before the request so that a reload during it can be told apart from a list that
    // only grew or shifted.
    const quint64 resets = pagingState().resets;
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(id);
    if (!self || !answer)
        co_return false; // the request layer has shown why; the heart stays as it was
    QList<HomeIllustrationModel>& list = self->pagingState().dataList;
    // The work is found where it was tapped, or by its id when the list moved meanwhile; a
    // list reloaded since the tap holds the server's new state already.
    HomeIllustrationModel* work = nullptr;
    if (resets == self->pagingState().resets) {
        if (index >= 0 && index < list.size() && ValueUtil::orEmpty(list[index].id) == id)
            work = &list[index];
        // Runs only if the tapped position did not match; group entries are passed over.
        for (qsizetype i = 0; !work && i < list.size(); ++i)
            if (!list[i].isGroup && ValueUtil::orEmpty(list[i].id) == id)
                work = &list[i];
    }
    if (work) {
        // The new state is worked out from the old one, not read from the answer: "on" becomes
        // empty and the count drops by one, anything else becomes "on" and the count rises by one.
        // The pointer stays good because nothing is awaited between finding the work and this
        // write.
        const bool liked = ValueUtil::orEmpty(work->up_on) != u"on";
        work->up_on = liked ? QStringLiteral("on") : QString();
        work->UpNum = ValueUtil::steppedCount(work->UpNum, liked ? 1 : -1);
        self->partialRefresh();
    }
    co_return true;
}

// ---- the collection strip

void ComicRecentlyLogic::onInit() {
    PagingController::onInit();
    // The strip loads with the section instead of staying blank until the first category tap.
    spawn(refreshData());
}

std::unique_ptr<ComicRecentlyState> ComicRecentlyLogic::getState() {
    return std::make_unique<ComicRecentlyState>();
}

void ComicRecentlyLogic::setCateType(const QString& category) {
    _cateType = category;
    spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<MangaCollectionModel>>> ComicRecentlyLogic::loadData() {
    const QPointer<ComicRecentlyLogic> self(this);
    std::optional<PagingData<MangaCollectionModel>> answer =
        co_await portfolioApi().mangaGroups(collectionParams(_cateType, pagingState().pageIndex));
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return answer;
}

// ---- the comic section

PortfolioHomeComicLogic::PortfolioHomeComicLogic() = default;

void PortfolioHomeComicLogic::onInit() {
    spawn(loadData());
}

// Not a coroutine itself: it wraps this in a QPointer and passes it to load(), which reaches the
// controller only through that pointer.
QCoro::Task<void> PortfolioHomeComicLogic::loadData() {
    return load(QPointer<PortfolioHomeComicLogic>(this));
}

QCoro::Task<void> PortfolioHomeComicLogic::load(QPointer<PortfolioHomeComicLogic> self) {
    // Only the answer for the category shown last is kept.
    const quint64 request = ++self->_request;
    std::optional<QList<MangaHomeRecentlyModel>> answer =
        co_await portfolioApi().mangaHomeLastMod(self->_category);
    if (!self || self->isClosed() || request != self->_request)
        co_return;
    // A failed request stores an empty optional here, replacing the earlier chapters; chapterAt()
    // then finds nothing.
    self->_chapters = std::move(answer);
    self->update();
}

void PortfolioHomeComicLogic::setQueryType(const QString& type) {
    _category = type;
    update();
    spawn(loadData());
    if (auto* strip = di().find<ComicRecentlyLogic>())
        strip->setCateType(type);
    else
        qWarning().noquote() << QStringLiteral("comic section: the collection strip is not registered");
}

// The chapters and then the strip are awaited in turn, so the refresh indicator ends only after
// both. Either wait can outlive the controller, hence the second test of self.
QCoro::Task<void> PortfolioHomeComicLogic::onRefresh() {
    const QPointer<PortfolioHomeComicLogic> self(this);
    co_await loadData();
    if (!self)
        co_return;
    if (auto* strip = di().find<ComicRecentlyLogic>())
        co_await strip->refreshData();
    if (self)
        self->_refresh->refreshCompleted();
}

// Tries the given position first, then searches by id; the chapter cards pass -1 and go straight
// to the search. The pointer leads into _chapters and dies when load() replaces the list, so use
// it before the next await.
MangaHomeRecentlyModel* PortfolioHomeComicLogic::chapterAt(int index, const QString& id) {
    if (!_chapters)
        return nullptr;
    if (index >= 0 && index < _chapters->size() && ValueUtil::orEmpty((*_chapters)[index].id) == id)
        return &(*_chapters)[index];
    for (MangaHomeRecentlyModel& c : *_chapters)
        if (ValueUtil::orEmpty(c.id) == id)
            return &c;
    return nullptr;
}

QCoro::Task<bool> PortfolioHomeComicLogic::likeChapter(QString chapterId, int index) {
    const QPointer<PortfolioHomeComicLogic> self(this);
    const std::optional<QVariant> answer = co_await portfolioApi().likeChapter(chapterId);
    if (!self)
        co_return false;
    // Anything but a map counts as failure and leaves the chapter untouched.
    if (!answer || answer->typeId() != QMetaType::QVariantMap) {
        qWarning().noquote() << QStringLiteral("likeChapter error: no answer for ") + chapterId;
        co_return false;
    }
    const QVariantMap data = answer->toMap();
    const bool liked = data.value(QStringLiteral("isUp")).toString() == u"1";
    // The list keeps what the server said, so a card bound to it again shows the same heart.
    if (MangaHomeRecentlyModel* chapter = self->chapterAt(index, chapterId)) {
        chapter->UpNum = data.value(QStringLiteral("up_num")).toString();
        chapter->IsLiked = liked ? QStringLiteral("1") : QStringLiteral("0");
    }
    feedback().toast(liked ? QStringLiteral("点赞成功") : QStringLiteral("取消点赞成功"), ToastKind::Success);
    // True means the server answered, for a like taken back as well as for one given.
    co_return true;
}

// Gives true when the server answered. An answer without "count_row" leaves the shown count alone,
// and listeners are updated in either case.
QCoro::Task<bool> PortfolioHomeComicLogic::doComment(int index, QVariantList mentions, QString chapterId,
                                                     QString text, std::optional<QString> voicePath) {
    const QPointer<PortfolioHomeComicLogic> self(this);
    // Named, not temporaries inside the co_await: g++ 12 destroys such temporaries twice.
    const CommentTarget target{chapterId, QString(), QStringLiteral("manga")};
    const CommentDraft draft{std::move(text), std::move(mentions), std::move(voicePath)};
    const std::optional<QVariantMap> answer = co_await postCommentForAnswer(target, draft);
    if (!self)
        co_return false;
    // The server counts the chapter's comments; its count replaces the one shown.
    if (answer && answer->contains(QStringLiteral("count_row")))
        if (MangaHomeRecentlyModel* chapter = self->chapterAt(index, chapterId))
            chapter->ReviewNum = answer->value(QStringLiteral("count_row")).toString();
    self->update();
    co_return answer.has_value();
}

QCoro::Task<void> PortfolioHomeComicLogic::reloadAfterReturn() {
    // Categories other than "fav" keep their lists on return.
    if (_category != u"fav")
        co_return;
    // Spawned, not awaited, so the chapters and the strip reload side by side.
    spawn(loadData());
    if (auto* strip = di().find<ComicRecentlyLogic>())
        co_await strip->refreshData();
}

// The collection is taken by value, so the coroutine owns its copy even if the list it came from
// is reloaded while the opened page is showing.
QCoro::Task<void> PortfolioHomeComicLogic::openCollection(MangaCollectionModel collection) {
    const QPointer<PortfolioHomeComicLogic> self(this);
    co_await toNamedForResult(collectionRoute(collection));
    if (self)
        co_await self->reloadAfterReturn();
}

QCoro::Task<void> PortfolioHomeComicLogic::openChapter(MangaHomeRecentlyModel chapter) {
    const QPointer<PortfolioHomeComicLogic> self(this);
    co_await toNamedForResult(QStringLiteral("/comic/reader"), readerArguments(chapter));
    if (self)
        co_await self->reloadAfterReturn();
}

} // namespace kavri

#include "moc_portfolio_home_logic.cpp"
