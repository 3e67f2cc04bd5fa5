/*
 * Feeds the pages that list, sort, choose and send a member's own works, and registers those pages
 * with the router. Each binding has to run before its page is built, because the page builders
 * fetch their controllers from the container the binding fills. The widgets hold no state of their
 * own choices: they call a controller, which changes its fields and calls update(). Sorting works
 * on a copy of the groups until sort() sends the order, while the chooser keeps image maps in the
 * order they were tapped.
 */
#include "kavri_app/pages/home/mine/portfolio/mine_portfolio.h"

#include "kavri_app/component/logic/comic_collection_logic.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/mine/favorites/mine_favorites.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

namespace kavri {

namespace {

// The own works page's binding: the illustration tab's controller and the "mine" comics start
// with the route; the page's tab controller when the page builds.
void bindMinePortfolio(const RouteInfo&) {
    di().lazyPut<MinePortfolioController>([] { return std::make_unique<MinePortfolioController>(); });
    di().put(std::make_unique<MinePortfolioIllustrationController>());
    di().put(std::make_unique<ComicCollectionLogic>(), QStringLiteral("mine"));
}

// The send chooser's: the illustration tab's groups start with it; its comics when first shown,
// made again when asked for after they were released.
void bindSendChoice(const RouteInfo&) {
    di().lazyPut<SendChoiceLogic>([] { return std::make_unique<SendChoiceLogic>(); });
    di().put(std::make_unique<SendPortfolioIllustrationLogic>());
    di().lazyPut<ComicCollectionLogic>([] { return std::make_unique<ComicCollectionLogic>(); },
                                       QStringLiteral("send"));
}

// The lambda runs while static objects are initialised, so both pages are known before a route is
// opened. These two are registered by hand because their bindings put several controllers, not
// one.
const PageRegistered kMinePortfolioPage = [] {
    PageRegistry::instance().addBinding(BindingName::MinePortfolioBinding, &bindMinePortfolio);
    PageRegistry::instance().addPage(PageName::MinePortfolioPage, [](const RouteInfo&) -> QWidget* {
        return new MinePortfolioPage(di().find<MinePortfolioController>());
    });
    PageRegistry::instance().addBinding(BindingName::SendChoiceBinding, &bindSendChoice);
    PageRegistry::instance().addPage(PageName::SendChoiceView, [](const RouteInfo&) -> QWidget* {
        return new SendChoiceView(di().find<SendChoiceLogic>());
    });
    return PageRegistered{};
}();

const PageRegistered kChoiceMinePortfolioPage =
    registerPage<ChoiceMinePortfolioPage, ChoiceMinePortfolioController>(
        PageName::ChoiceMinePortfolioPage, BindingName::ChoiceMinePortfolioBinding,
        &ChoiceMinePortfolioController::fromRoute);

} // namespace

// ---- the groups and their works

QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> OwnWorksFolders::askFolderPage(qint64 page,
                                                                                          QString gid) {
    return portfolioApi().portFolioPageFlowPortFolios(page, gid);
}

QCoro::Task<void> OwnWorksFolders::prepare(QList<PortfolioFlowModel>& works) {
    co_await MineFavoritesPortfolioController::measureAll(works);
}

// A "State" other than "2", or none, gives no route. An approved work of the group "games" goes to
// the activity page with its own state and "Aid"; other approved works go to the detail page with
// just their id. The time in milliseconds makes the route text differ between two openings of the
// same work.
std::optional<QString> ownWorkRoute(const PortfolioFlowModel& work) {
    if (ValueUtil::orEmpty(work.State) != u"2")
        return std::nullopt;
    const QString timeTag = UtilsHelper::currentTimeMillis();
    if (ValueUtil::orEmpty(work.GroupId) == u"games")
        return routeText(QStringLiteral("/activities/portfolio"),
                         {{QStringLiteral("pid"), ValueUtil::orEmpty(work.ProId)},
                          {QStringLiteral("state"), ValueUtil::orEmpty(work.gameState)},
                          {QStringLiteral("aid"), ValueUtil::orEmpty(work.Aid)},
                          {QStringLiteral("timeTag"), timeTag}});
    return routeText(
        QStringLiteral("/portfolio/detail"),
        {{QStringLiteral("id"), ValueUtil::orEmpty(work.ProId)}, {QStringLiteral("timeTag"), timeTag}});
}

// ---- sorting

void MinePortfolioIllustrationController::refreshSortRows() const {
    // The copy stays valid as long as the group list keeps its generation, which is what lets a
    // dragged order survive repeated reads. The separate flag is needed because _sortRowsOf starts
    // at 0 and could otherwise match before anything was copied.
    if (_sortRowsMade && _sortRowsOf == generation())
        return;
    _sortRowsMade = true;
    _sortRowsOf = generation();
    _sortRows.clear();
    for (const GroupModel& g : groups())
        _sortRows.append({ValueUtil::orEmpty(g.GId), ValueUtil::orEmpty(g.Name), g.Total.text(),
                          ValueUtil::orEmpty(g.Brief), ValueUtil::orEmpty(g.Image),
                          ValueUtil::orEmpty(g.IsFold), ValueUtil::orEmpty(g.IsHide)});
}

const QList<SortGroupItem>& MinePortfolioIllustrationController::sortRows() const {
    refreshSortRows();
    return _sortRows;
}

void MinePortfolioIllustrationController::setIsSort(bool on) {
    refreshSortRows();
    _sorting = on;
    if (on)
        for (int i = 0; i < groups().size(); ++i)
            if (isOpen(i))
                foldItem(i); // closes it
    update();
}

// `to` is counted before the dragged row is taken out and may equal the row count, meaning the
// end. Taking the row out shifts the later ones up by one, hence the minus one on a downward move:
// with A B C D, doSort(0, 3) leaves B C D, inserts at 2 and gives B C A D.
void MinePortfolioIllustrationController::doSort(int from, int to) {
    refreshSortRows();
    if (from < 0 || from >= _sortRows.size() || to < 0 || to > _sortRows.size())
        return;
    const SortGroupItem moved = _sortRows.takeAt(from);
    _sortRows.insert(to > from ? to - 1 : to, moved);
    update();
}

// A second call while the order is being sent returns false at once. The controller may be
// destroyed during either wait, so `self` is checked after each one. No answer counts as a
// refusal, and both leave the sort mode on with the dragged order. The mode ends only after the
// groups were read again, so the folding list does not come back in the old order.
QCoro::Task<bool> MinePortfolioIllustrationController::sort() {
    if (_saving)
        co_return false;
    const QPointer<MinePortfolioIllustrationController> self(this);
    QStringList ids;
    for (const SortGroupItem& row : sortRows())
        ids << row.gid;
    // The order travels as the group ids joined by commas, built before the wait so that later
    // drags cannot alter it.
    const QString gids = ids.join(QLatin1Char(','));
    _saving = true;
    const std::optional<bool> done = co_await portfolioApi().sortGroups(gids);
    if (!self)
        co_return false;
    self->_saving = false;
    if (!done.value_or(false))
        co_return false;
    co_await self->pullData();
    if (!self)
        co_return false;
    self->_sorting = false;
    self->update();
    co_return true;
}

// ---- the works chooser

ChoiceMinePortfolioController::ChoiceMinePortfolioController(QVariantList preset, int max)
    : _preset(std::move(preset)), _remaining(max - int(_preset.size())) {}

std::unique_ptr<ChoiceMinePortfolioController>
ChoiceMinePortfolioController::fromRoute(const RouteInfo& route) {
    const QVariant images = route.arguments.value(QStringLiteral("image"));
    bool whole = false;
    // A "max" that is missing or not a number falls back to 9. With "max" 5 and two images in
    // "image", three works can still be chosen.
    const int max = route.arguments.value(QStringLiteral("max")).toInt(&whole);
    return std::make_unique<ChoiceMinePortfolioController>(images.toList(), whole ? max : 9);
}

namespace {

// The id is accepted under either spelling of the key, and "Proid", the one imageOf writes, wins
// when both are there.
QString proIdOfImage(const QVariant& image) {
    const QVariantMap m = image.toMap();
    return m.contains(QStringLiteral("Proid")) ? m.value(QStringLiteral("Proid")).toString()
                                               : m.value(QStringLiteral("proid")).toString();
}

} // namespace

bool ChoiceMinePortfolioController::isPreset(const QString& proId) const {
    if (proId.isEmpty())
        return false;
    return std::any_of(_preset.begin(), _preset.end(),
                       [&proId](const QVariant& v) { return proIdOfImage(v) == proId; });
}

// Places are positions in the list, so they close up after a removal: with three chosen, giving up
// the second turns the third into 2.
std::optional<int> ChoiceMinePortfolioController::choiceIndex(const QString& proId) const {
    for (int i = 0; i < _chosen.size(); ++i)
        if (proIdOfImage(_chosen.at(i)) == proId)
            return i + 1;
    return std::nullopt;
}

QVariantMap ChoiceMinePortfolioController::imageOf(const PortfolioFlowModel& work) {
    return {{QStringLiteral("url"), work.imageUrl()},
            {QStringLiteral("Path"), QString()},
            {QStringLiteral("Proid"), ValueUtil::orEmpty(work.ProId)}};
}

void ChoiceMinePortfolioController::tapWork(const PortfolioFlowModel& work) {
    const QString id = ValueUtil::orEmpty(work.ProId);
    if (isPreset(id))
        return;
    // choiceIndex counts from 1 and removeImage from 0, hence the step back.
    if (const std::optional<int> at = choiceIndex(id))
        removeImage(*at - 1);
    else
        addImage(imageOf(work));
}

bool ChoiceMinePortfolioController::addImage(const QVariantMap& image) {
    // _remaining is fixed when the page opens, so the chosen ones are subtracted here: with 7
    // left, the eighth image is refused. It is negative when the caller holds more than the limit,
    // and the toast then shows 0.
    if (_remaining - int(_chosen.size()) <= 0) {
        feedback().toast(QStringLiteral("最多可添加") + QString::number(std::max(0, _remaining)) +
                             QStringLiteral("张"),
                         ToastKind::Success);
        return false;
    }
    _chosen.append(image);
    update();
    return true;
}

void ChoiceMinePortfolioController::removeImage(int index) {
    if (index < 0 || index >= _chosen.size())
        return;
    _chosen.removeAt(index);
    update();
}

// ---- the two-tab pages

void MinePortfolioController::setTab(int index) {
    // Tapping the tab already shown returns before update(), so the page is not refreshed for
    // nothing.
    if (index < 0 || index > 1 || index == _current)
        return;
    _current = index;
    update();
}

QCoro::Task<void> MinePortfolioController::add() {
    if (_current == 0) {
        navigation().toNamed(QStringLiteral("/mine/groups/portfolio"));
        co_return;
    }
    const QString route = QStringLiteral("/publish/comic_anthology");
    co_await toNamedForResult(route);
    // The comics are looked up only after the publish page closed, as they may have been released
    // meanwhile. They are read again whatever that page returned, and nothing of this controller
    // is touched after the wait.
    if (ComicCollectionLogic* comics = di().find<ComicCollectionLogic>(QStringLiteral("mine")))
        co_await comics->refreshData();
}

void SendChoiceLogic::setTab(int index) {
    if (index < 0 || index > 1 || index == _current)
        return;
    _current = index;
    update();
}

} // namespace kavri

#include "moc_mine_portfolio.cpp"
