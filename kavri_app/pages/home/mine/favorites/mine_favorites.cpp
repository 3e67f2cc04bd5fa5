/*
 * Holds the logic behind the favourites page: one controller for the selected tab and one for each
 * tab's data. The three folder controllers answer askFolderPage with their own request, while the
 * factory controller pages one flat list through loadData. User actions wait for the server first
 * and change the loaded items, announce an event or reload only after it has answered. Since a
 * controller can be destroyed during that wait, a method that touches its own members afterwards
 * checks a QPointer to itself first.
 */
#include "kavri_app/pages/home/mine/favorites/mine_favorites.h"

#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/request/request.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_dynamic.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/service/api_service_portfolio.h"

#include <vector>

namespace kavri {

namespace {

// The constant is there for its initialiser, which registers the page as a side effect. The
// route's "from" parameter goes into the controller here and is read in onInit.
const PageRegistered kFavoritesPage = registerPage<MineFavoritesPage, MineFavoritesController>(
    PageName::MineFavoritesPage, BindingName::MineFavoritesBinding, [](const RouteInfo& route) {
        return std::make_unique<MineFavoritesController>(routeParameter(route, QStringLiteral("from")));
    });
// The tab controllers are registered without a page of their own; MineFavoritesPage::tabView looks
// them up by type when a tab is first shown.
const PageRegistered kFavoritesDynamic =
    registerBinding<MineFavoritesDynamicController>(BindingName::MineFavoritesDynamicBinding);
const PageRegistered kFavoritesPortfolio =
    registerBinding<MineFavoritesPortfolioController>(BindingName::MineFavoritesPortfolioBinding);
const PageRegistered kFavoritesGoods =
    registerBinding<MineFavoritesGoodsController>(BindingName::MineFavoritesGoodsBinding);
const PageRegistered kFavoritesFactory =
    registerBinding<MineFavoritesFactoryController>(BindingName::MineFavoritesFactoryBinding);

} // namespace

// ---- the page's controller ------------------------------------------------------------------

MineFavoritesController::MineFavoritesController(const QString& from) : _from(from) {}

void MineFavoritesController::onInit() {
    Controller::onInit();
    if (_from == QStringLiteral("factory"))
        setTab(3);
}

// Maps a tab's position to its folder kind, so the cases must keep the order of titles. The first
// three strings are also the ones the folder controllers pass to their base class; 0 and unknown
// positions give "dynamic-wish".
QString MineFavoritesController::kindOf(int index) {
    switch (index) {
    case 1:
        return QStringLiteral("portfolio-wish");
    case 2:
        return QStringLiteral("goods-wish");
    case 3:
        return QStringLiteral("factory-wish");
    default:
        return QStringLiteral("dynamic-wish");
    }
}

void MineFavoritesController::setTab(int index) {
    // An index outside titles leaves the present tab as it is and triggers no rebuild.
    if (index < 0 || index >= titles.size())
        return;
    _currentIndex = index;
    _isFactory = index == 3;
    _groupType = kindOf(index);
    // Comes after the three fields are set, because the page's rebuild reads them together.
    update();
}

// ---- posts ----------------------------------------------------------------------------------

QCoro::Task<std::optional<PagingData<DynamicListModel>>>
MineFavoritesDynamicController::askFolderPage(qint64 page, QString gid) {
    return portfolioApi().favoritePageDynamic(page, gid);
}

// The pointer goes straight into a folder's loaded list, so use it at once and don't keep it
// across a co_await or a change to that list. Folders for which mutableItems gives null are
// skipped.
DynamicListModel* MineFavoritesDynamicController::findPost(const QString& proId) {
    for (const GroupModel& g : groups())
        if (QList<DynamicListModel>* list = mutableItems(g.GId.value_or(QString())))
            for (DynamicListModel& post : *list)
                if (post.ProId == proId)
                    return &post;
    return nullptr;
}

QCoro::Task<bool> MineFavoritesDynamicController::doLike(QString proId) {
    const QPointer<MineFavoritesDynamicController> self(this);
    const std::optional<QVariant> answer = co_await dynamicApi().doLikeDynamic(proId);
    // Without an answer, or with the controller gone, the stored post stays unchanged and no event
    // goes out.
    if (!self || !answer)
        co_return false;
    // The folder keeps what the server took, so a rebuild shows the same state as the card.
    if (DynamicListModel* post = findPost(proId)) {
        // A like is a toggle: "on" becomes empty and the count steps by -1, anything else becomes
        // "on" and the count steps by +1.
        const bool liked = post->up_on != QStringLiteral("on");
        post->up_on = liked ? QStringLiteral("on") : QString();
        post->UpNum = counts::stepped(post->UpNum, liked ? 1 : -1);
    }
    EventbusEntity e = EventbusEntity::of(EventKind::dynamicLike, QStringLiteral("1"), proId);
    e.currentEvent = CurrentEventbus::painterDetail;
    ZorvConfig::eventBus().emit(e);
    co_return true;
}

QCoro::Task<void> MineFavoritesDynamicController::doDeleteDynamic(QString proId) {
    // No check on the controller is needed after this wait, since only proId, which lives in the
    // coroutine's own frame, is used from then on. A missing answer counts as a refusal.
    const std::optional<bool> done = co_await dynamicApi().doDeleteDynamic(proId);
    // The card stays until the folders are fetched again.
    if (done.value_or(false))
        ZorvConfig::eventBus().emit(EventbusEntity::of(EventKind::dynamicDelete, QStringLiteral("1"), proId));
}

QCoro::Task<void> MineFavoritesDynamicController::doTop(QString proId, QString pin) {
    const std::optional<bool> done = co_await dynamicApi().getTopDynamic(proId, pin);
    if (done.value_or(false))
        feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
}

// ---- works ----------------------------------------------------------------------------------

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>>
MineFavoritesPortfolioController::askFolderPage(qint64 page, QString gid) {
    return portfolioApi().favoritePageFlowPortfolios(page, gid);
}

QCoro::Task<void> MineFavoritesPortfolioController::prepare(QList<PortfolioFlowModel>& works) {
    co_await measureAll(works);
}

// The list is taken by reference and written after the waits, so the caller must keep it alive and
// unchanged in size until the task has finished.
QCoro::Task<void> MineFavoritesPortfolioController::measureAll(QList<PortfolioFlowModel>& works) {
    // Every measurement starts before the first is awaited, so a page costs about one picture's
    // fetch, not one per work; each ratio lands on its own work.
    std::vector<QCoro::Task<double>> pending;
    pending.reserve(size_t(works.size()));
    for (const PortfolioFlowModel& w : works)
        pending.push_back(PortfolioFlowModel::getAspectRatio(blocks::picture(w.imageUrl())));
    QList<double> ratios;
    // Awaiting in the order of the works keeps ratio i with work i, even when a later picture
    // arrives first.
    for (QCoro::Task<double>& task : pending)
        ratios.append(co_await task);
    for (qsizetype i = 0; i < works.size() && i < ratios.size(); ++i)
        works[i].aspectRatio = ratios.at(i);
}

// ---- goods ----------------------------------------------------------------------------------

QCoro::Task<std::optional<PagingData<MarketGoods>>> MineFavoritesGoodsController::askFolderPage(qint64 page,
                                                                                                QString gid) {
    return portfolioApi().favoritePageGoods(page, gid);
}

QCoro::Task<void> MineFavoritesGoodsController::doDeleteFavGood(QString wid, QString gid, int index) {
    // A second removal asked for while one is under way is dropped, not queued.
    if (_removing)
        co_return;
    const QPointer<MineFavoritesGoodsController> self(this);
    _removing = true;
    const std::optional<bool> done = co_await portfolioApi().doDeleteFavGood(wid);
    if (!self)
        co_return;
    // Cleared before the result is looked at, so a refused removal can be tried again.
    _removing = false;
    if (!done.value_or(false))
        co_return;
    feedback().toast(QStringLiteral("操作成功"), ToastKind::Success);
    if (QList<MarketGoods>* list = mutableItems(gid)) {
        // The row at that place, unless the folder changed meanwhile: then the one with that "wid".
        if (index >= 0 && index < list->size() && list->at(index).wid == wid)
            list->removeAt(index);
        else
            list->removeIf([&wid](const MarketGoods& g) { return g.wid == wid; });
    }
    update();
}

// ---- factory products -------------------------------------------------------------------------

void MineFavoritesFactoryController::onInit() {
    PagingController::onInit();
    // The factory list asks for its first page itself as soon as the controller starts.
    spawn(refreshData());
}

std::unique_ptr<MineFavoritesFactoryState> MineFavoritesFactoryController::getState() {
    return std::make_unique<MineFavoritesFactoryState>();
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>> MineFavoritesFactoryController::loadData() {
    const QPointer<MineFavoritesFactoryController> self(this);
    std::optional<PagingData<WorkShopListModel>> page = co_await factoryApi().getFavoriteByFactory(
        PagingParams::create(QStringLiteral("WKSFAVBYMACHINE"), pagingState().pageIndex, {}));
    // The first load counts as over even when no page came back. The page itself is still returned
    // if the controller is gone.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

QCoro::Task<void> MineFavoritesFactoryController::doDeleteFavGood(QString wid) {
    if (_removing)
        co_return;
    const QPointer<MineFavoritesFactoryController> self(this);
    _removing = true;
    const std::optional<QVariant> answer = co_await factoryApi().doFavoriteGoods(wid);
    if (!self)
        co_return;
    // The flag covers only the removal request, not the reload after it, so another row can be
    // removed while the list is being fetched.
    _removing = false;
    if (answer)
        co_await refreshData();
}

} // namespace kavri

#include "moc_mine_favorites.cpp"
