/*
 * Shows a search box over the saved keywords, and a results page that loads matching products page
 * by page. A search on the first page, typed or tapped from the history, saves the keyword and
 * opens the results route with it. The route's keyword is handed to the results controller, whose
 * loads filter by it until a search in that page's own box replaces it. The history shown follows
 * the store: saving and clearing both write first and then read the list back, and the chips are
 * redrawn from that reading. Both controllers hold a guarded pointer to themselves across awaits,
 * since a page may close while a request is running.
 */
#include "kavri_app/pages/home/factory/search/factory_search.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/factory/common/factory_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/theme/factory_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace fs = factory_style;

const PageRegistered kFactorySearchPage = registerPage<FactorySearchPage, FactorySearchController>(
    PageName::FactorySearchPage, BindingName::FactorySearchBinding);
const PageRegistered kFactorySearchListView =
    registerPage<FactorySearchListView, FactorySearchListController>(
        PageName::FactorySearchListView, BindingName::FactorySearchListBinding, [](const RouteInfo& route) {
            // The keyword goes in through the constructor because onInit starts the first load,
            // which already needs it.
            return std::make_unique<FactorySearchListController>(
                routeParameter(route, QStringLiteral("keyword")));
        });

QString emptyKeywordText() {
    return QStringLiteral("请输入商品名称");
}

} // namespace

// ---- the search page

void FactorySearchController::onInit() {
    spawn(pullData());
}

QCoro::Task<void> FactorySearchController::pullData() {
    // Signed out, the history stays unset rather than becoming an empty list, and
    // saveLocalKeywords takes unset as a reason to write nothing.
    if (!ZorvConfig::isLogin())
        co_return;
    const QPointer<FactorySearchController> self(this);
    QStringList stored = co_await ZorvConfig::getFactoryLocalKeywords();
    // The controller may have been destroyed during the await, so no member may be touched before
    // this check.
    if (!self)
        co_return;
    _localKeywords = std::move(stored);
    update();
}

void FactorySearchController::doSearch(const QString& keyword) {
    if (keyword.isEmpty()) {
        feedback().toast(emptyKeywordText());
        return;
    }
    // The save is not awaited here, so opening the results depends neither on its outcome nor on
    // being signed in.
    spawn(saveLocalKeywords(keyword));
    navigation().toNamed(
        routeText(QStringLiteral("/factory/search/list"), {{QStringLiteral("keyword"), keyword}}));
}

// The list is read again after the store has it, so the history shown is the stored one.
QCoro::Task<void> FactorySearchController::saveLocalKeywords(QString keyword) {
    // Nothing is written while the history is unset, or when the keyword is already in it. A
    // repeated keyword therefore keeps its old place instead of becoming the newest. The
    // comparison is exact and case-sensitive, so "Cup" and "cup" are two entries.
    if (!_localKeywords || _localKeywords->contains(keyword))
        co_return;
    QStringList list = *_localKeywords;
    list.append(keyword);
    // With 30 stored, appending makes 31 and one removal from the front drops the oldest. The loop
    // also cuts down a stored list that was already too long: 34 become 35, then five go.
    while (list.size() > kKeywordLimit)
        list.removeFirst();
    const QPointer<FactorySearchController> self(this);
    co_await ZorvConfig::saveFactoryLocalKeywords(list);
    if (self)
        co_await self->pullData();
}

QCoro::Task<void> FactorySearchController::doClearLocalKeyword() {
    const QPointer<FactorySearchController> self(this);
    const QStringList none;
    co_await ZorvConfig::saveFactoryLocalKeywords(none);
    if (self)
        co_await self->pullData();
}

FactorySearchPage::FactorySearchPage(FactorySearchController* controller, QWidget* parent)
    : search::FocusDropArea(parent), _c(controller) {
    setObjectName(QStringLiteral("factorySearchPage"));
    fillBackground(this, fs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QPointer<FactorySearchController> c(controller);
    _box = factory::searchBox(
        [c](const QString& text) {
            if (c)
                c->doSearch(text);
        },
        this);
    column->addWidget(factory::redHeader(
        _box, [this] { closePanelPage(this); }, this));
    setFocusProxy(_box);

    auto* body = new QWidget(this);
    auto* bl = new QVBoxLayout(body);
    bl->setContentsMargins(16, 16, 16, 16);
    bl->setSpacing(10);
    auto* head = new QHBoxLayout;
    head->addWidget(textLabel(QStringLiteral("搜索历史"), 14, fs::ink(), true, body));
    head->addStretch(1);
    auto* clear = new TapArea(
        [c] {
            if (c)
                spawn(c->doClearLocalKeyword());
        },
        body);
    clear->setObjectName(QStringLiteral("factoryClearHistory"));
    clear->setCursor(Qt::PointingHandCursor);
    clear->setFocusPolicy(Qt::TabFocus);
    auto* cl = new QHBoxLayout(clear);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(textLabel(QStringLiteral("清空"), 12, fs::muted(), clear));
    head->addWidget(clear);
    bl->addLayout(head);
    _history = new search::KeywordChips(
        [c](int i) {
            // The index comes from the chips as last drawn, so it is checked against the present
            // list, which may have been unset or become shorter since.
            if (c && c->localKeywords() && i < c->localKeywords()->size())
                c->doSearch(c->localKeywords()->at(i));
        },
        search::ChipLook{6, 28, 12, 12}, body);
    _history->setObjectName(QStringLiteral("factoryHistoryChips"));
    bl->addWidget(_history);
    bl->addStretch(1);
    column->addWidget(body, 1);
    if (controller)
        follow(controller, this, [this] {
            // An unset history and an empty one look the same here: no chips.
            _history->setTexts(_c ? _c->localKeywords().value_or(QStringList()) : QStringList());
        });
}

// ---- the results

void FactorySearchListController::onInit() {
    // The base class's own set-up comes before the first load, which reads pagingState().
    PagingController::onInit();
    spawn(refreshData());
}

FactorySearchListController* FactorySearchListController::to() {
    return di().find<FactorySearchListController>();
}

void FactorySearchListController::doSearch(const QString& text) {
    // Empty text leaves the current keyword and results as they are.
    if (text.isEmpty()) {
        feedback().toast(emptyKeywordText());
        return;
    }
    // The keyword must be replaced before the refresh, because loadData reads it when it builds
    // the request.
    _keyword = text;
    spawn(refreshData());
}

std::unique_ptr<FactorySearchListState> FactorySearchListController::getState() {
    return std::make_unique<FactorySearchListState>();
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>> FactorySearchListController::loadData() {
    const QPointer<FactorySearchListController> self(this);
    // Keyword and page index are both read before the await, so a later search does not alter a
    // request already sent. The index is only read here, not advanced.
    const QVariantMap filters{{QStringLiteral("keyword"), _keyword}};
    const PagingParams paging =
        PagingParams::create(QStringLiteral("WKSSEARCH"), pagingState().pageIndex, filters);
    std::optional<PagingData<WorkShopListModel>> page = co_await factoryApi().getFactoryGoodsList(paging);
    // Cleared whether or not a page came back, but only if the controller still exists. The result
    // is a local, so it can be returned either way.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

FactorySearchListView::FactorySearchListView(FactorySearchListController* controller, QWidget* parent)
    : search::FocusDropArea(parent) {
    setObjectName(QStringLiteral("factorySearchListView"));
    fillBackground(this, fs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QPointer<FactorySearchListController> c(controller);
    _box = factory::searchBox(
        [c](const QString& text) {
            if (c)
                c->doSearch(text);
        },
        this);
    column->addWidget(factory::redHeader(
        _box, [] { navigation().back(); }, this));
    setFocusProxy(_box);
    // Without a controller the page keeps just its header and box, and no grid is built.
    if (!controller)
        return;
    QWidget* grid =
        buildRefreshFactoryGrid<WorkShopListModel, FactorySearchListController>(factory::gridRows());
    grid->setObjectName(QStringLiteral("factorySearchGrid"));
    column->addWidget(grid, 1);
}

} // namespace kavri

#include "moc_factory_search.cpp"
