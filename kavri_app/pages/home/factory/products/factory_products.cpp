/*
 * Lists workshop products page by page in a category browser, two banner lists and a history grid.
 * In the browser, FactoryProductsLogic loads the categories and registers a ProductsAllController
 * for each category without subcategories, or for each subcategory, under a tag made by tagFor.
 * The view builds its grids later with the same tags, so both sides must derive them from the same
 * names. A tap goes to setIndex, which registers what the tab needs before update() lets the view
 * show it.
 */
#include "kavri_app/pages/home/factory/products/factory_products.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/emoji_glyphs.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/factory/common/factory_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/theme/factory_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace fs = factory_style;

// Both a label and a marker: getFactoryCateGory puts it in front of the categories and
// subcategories, and sentFilters leaves it out of the request.
const QString kWhole = QStringLiteral("全部");

const PageRegistered kFactoryProductsView = registerPage<FactoryProductsView, FactoryProductsLogic>(
    PageName::FactoryProductsView, BindingName::FactoryProductsBinding, [](const RouteInfo& route) {
        // The index stays text here. It can be checked against the number of tabs only once the
        // categories have arrived.
        return std::make_unique<FactoryProductsLogic>(routeParameter(route, QStringLiteral("index")));
    });
const PageRegistered kFactoryPopularView =
    registerPage<FactoryPopularCustomizationView, FactoryPopularCustomizationController>(
        PageName::FactoryPopularCustomizationView, BindingName::FactoryPopularCustomizationBinding);
const PageRegistered kFactoryNewView =
    registerPage<FactoryNewProductTastingView, FactoryNewProductTastingController>(
        PageName::FactoryNewProductTastingView, BindingName::FactoryNewProductTastingBinding);
const PageRegistered kFactoryHistoryView =
    registerPage<FactoryHistoricalRecords, FactoryHistoricalRecordsController>(
        PageName::FactoryHistoricalRecords, BindingName::FactoryHistoricalRecordsBinding);

// The filters are taken by value so that they live in the coroutine's own frame; a reference to a
// caller's temporary could dangle once the coroutine is suspended.
QCoro::Task<std::optional<PagingData<WorkShopListModel>>> searchPage(qint64 page, QVariantMap filters) {
    const PagingParams paging = PagingParams::create(QStringLiteral("WKSSEARCH"), page, filters);
    std::optional<PagingData<WorkShopListModel>> answer = co_await factoryApi().getFactoryGoodsList(paging);
    co_return answer;
}

// C selects the controller type and the tag selects which of its instances feeds the grid, so the
// tag has to match the one used at registration.
template <class C> QWidget* productGrid(const QString& tag, const QString& name) {
    QWidget* grid = buildRefreshFactoryGrid<WorkShopListModel, C>(factory::gridRows(), tag);
    grid->setObjectName(name);
    return grid;
}

// Shared by build(), which names the tabs, and showTab(), which finds the chosen one by comparing
// names. Index 2 gives "factoryCategoryTab_2".
QString categoryTabName(int index) {
    return QStringLiteral("factoryCategoryTab_") + QString::number(index);
}

// A tab label of the category bar: bold 18 with the red underline when chosen, else 16.
class CategoryTab final : public TapArea {
public:
    CategoryTab(const QString& text, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent), _text(text) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(text);
        setFixedHeight(36);
        setChosen(false);
    }
    // The size and weight must stay the same as in paintEvent, or the text would be drawn wider
    // than the tab measured for it. A text 36 pixels wide gives a tab of 56, 10 spare on each
    // side.
    void setChosen(bool chosen) {
        _chosen = chosen;
        QFont f = font();
        f.setPixelSize(chosen ? 18 : 16);
        f.setBold(chosen);
        // A category's name is a member's text: its emoji are measured once, not decoded again
        // for each tab and each choice.
        setFixedWidth(qRound(emoji::horizontalAdvance(_text, f)) + 20);
        update();
    }
    bool chosen() const { return _chosen; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont f = font();
        f.setPixelSize(_chosen ? 18 : 16);
        f.setBold(_chosen);
        p.setFont(f);
        p.setPen(fs::ink());
        // The text is centred in the upper 28 of the tab's 36 pixels, which keeps it clear of the
        // underline at 30 to 33. In a tab 56 wide the underline runs from x 18 to 38.
        emoji::drawText(p, QRectF(0, 0, width(), 28), Qt::AlignCenter, _text);
        if (_chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(fs::red);
            p.drawRoundedRect(QRectF(width() / 2.0 - 10, 30, 20, 3), 1.5, 1.5);
        }
    }

private:
    QString _text;
    bool _chosen = false;
};

// A subcategory chip: red when chosen, light grey otherwise.
class SubChip final : public TapArea {
public:
    SubChip(const QString& text, std::function<void()> onTap, QWidget* parent)
        : TapArea(std::move(onTap), parent), _text(text) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAccessibleName(text);
        QFont f = font();
        f.setPixelSize(14);
        // Measured once: choosing a chip changes its colours but not its font, so the chips beside
        // it do not move.
        setFixedSize(qRound(emoji::horizontalAdvance(text, f)) + 24, 28);
    }
    void setChosen(bool chosen) {
        _chosen = chosen;
        setProperty("chosen", chosen);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(_chosen ? fs::chipOn : fs::chipOff);
        // The radius is half of the fixed height of 28, which makes the ends full half circles.
        p.drawRoundedRect(QRectF(rect()), 14, 14);
        QFont f = font();
        f.setPixelSize(14);
        p.setFont(f);
        p.setPen(_chosen ? fs::onChip : fs::chipInk);
        emoji::drawText(p, QRectF(rect()), Qt::AlignCenter, _text);
    }

private:
    QString _text;
    bool _chosen = false;
};

QScrollArea* sideways(QWidget* content, QWidget* parent) {
    auto* scroll = new QScrollArea(parent);
    scroll->setFrameShape(QFrame::NoFrame);
    // The content grows to the width of the viewport when it is narrower, so the stretch at the
    // end of a row takes the spare space and the items stay at the left.
    scroll->setWidgetResizable(true);
    // The policy hides the bar but leaves it working, and centreTab still scrolls the row by
    // setting its value.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

// A banner page of the popular and new lists: the picture with the back button over its left
// edge, then the list of wide cards.
template <class C>
void bannerList(QWidget* page, C* controller, const QString& banner, const QString& listName) {
    fillBackground(page, fs::page());
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* picture = new AssetIcon(banner, QSize(375, 180), std::nullopt, page);
    picture->setObjectName(QStringLiteral("factoryListBanner"));
    // Made at its picture's size, the banner spans the page's whole width instead.
    picture->setMinimumSize(0, 0);
    picture->setMaximumWidth(QWIDGETSIZE_MAX);
    picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    picture->setFixedHeight(150);
    // The button is a child of the picture, so it lies on top of it and the position set below is
    // counted from the picture's corner.
    auto* back = new factory::GlyphButton(
        LineIcon::back, fs::red, 28, [page] { closePanelPage(page); }, picture, fs::white);
    back->setObjectName(QStringLiteral("backButton"));
    back->setToolTip(QStringLiteral("返回"));
    back->move(12, 12);
    column->addWidget(picture);
    // Without a controller the page still has its banner and a working back button, just no list.
    if (!controller)
        return;
    RefreshListOptions<WorkShopListModel> o;
    QWidget* list = buildRefreshList<WorkShopListModel, C>(factory::listRows(), o);
    list->setObjectName(listName);
    column->addWidget(list, 1);
}

} // namespace

// ---- the paged controllers

void ProductsAllController::onInit() {
    PagingController::onInit();
    // onInit is not a coroutine and cannot await the refresh, so the task is handed to spawn.
    spawn(refreshData());
}

// Category "A" alone gives "ProductsAllControllerA"; with subcategory "B" it gives
// "ProductsAllControllerA_B". The test is for null, not empty: an empty subcategory that is not
// null still adds the underscore. Callers must therefore turn a missing name into a QString the
// same way when registering and when building a grid.
QString ProductsAllController::tagFor(const QString& category, const QString& subcategory) {
    QString tag = QStringLiteral("ProductsAllController") + category;
    if (!subcategory.isNull())
        tag += QStringLiteral("_") + subcategory;
    return tag;
}

// Turns the tab's own filters into those the server gets. With cate1 "全部" alone nothing is sent;
// "A" with "全部" sends just cate1 "A"; "A" with "B" sends both. An empty cate2 is dropped like
// "全部".
QVariantMap ProductsAllController::sentFilters() const {
    QVariantMap sent;
    const QString cate1 = _filters.value(QStringLiteral("cate1")).toString();
    if (cate1 != kWhole)
        sent.insert(QStringLiteral("cate1"), cate1);
    const QString cate2 = _filters.value(QStringLiteral("cate2")).toString();
    if (!cate2.isEmpty() && cate2 != kWhole)
        sent.insert(QStringLiteral("cate2"), cate2);
    return sent;
}

std::unique_ptr<ProductsAllState> ProductsAllController::getState() {
    return std::make_unique<ProductsAllState>();
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>> ProductsAllController::loadData() {
    // The controller can be destroyed while the request is under way. After the await its state is
    // touched only through this pointer, and the answer itself lives in the coroutine's frame.
    const QPointer<ProductsAllController> self(this);
    std::optional<PagingData<WorkShopListModel>> page =
        co_await searchPage(pagingState().pageIndex, sentFilters());
    // Also runs when there was no answer, so a failed first request ends the first load too.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void FactoryPopularCustomizationController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<FactoryPopularCustomizationState> FactoryPopularCustomizationController::getState() {
    return std::make_unique<FactoryPopularCustomizationState>();
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>> FactoryPopularCustomizationController::loadData() {
    const QPointer<FactoryPopularCustomizationController> self(this);
    // The filter is fixed, so paging on changes just the page number. The new-products controller
    // below does the same with its own flag.
    const QVariantMap filters{{QStringLiteral("isHot"), QStringLiteral("1")}};
    std::optional<PagingData<WorkShopListModel>> page = co_await searchPage(pagingState().pageIndex, filters);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void FactoryNewProductTastingController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<FactoryNewProductTastingState> FactoryNewProductTastingController::getState() {
    return std::make_unique<FactoryNewProductTastingState>();
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>> FactoryNewProductTastingController::loadData() {
    // Guards the state after the await, as in the other loaders: the page may have been closed
    // before the answer came.
    const QPointer<FactoryNewProductTastingController> self(this);
    const QVariantMap filters{{QStringLiteral("isNew"), QStringLiteral("1")}};
    std::optional<PagingData<WorkShopListModel>> page = co_await searchPage(pagingState().pageIndex, filters);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void FactoryHistoricalRecordsController::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<ProductsAllState> FactoryHistoricalRecordsController::getState() {
    return std::make_unique<ProductsAllState>();
}

QCoro::Task<std::optional<PagingData<WorkShopListModel>>> FactoryHistoricalRecordsController::loadData() {
    const QPointer<FactoryHistoricalRecordsController> self(this);
    // The history uses its own list code and its own call and sends no filters, so it does not go
    // through searchPage.
    const PagingParams paging = PagingParams::create(QStringLiteral("WKSHISTORY"), pagingState().pageIndex);
    std::optional<PagingData<WorkShopListModel>> page = co_await factoryApi().getFavoriteByFactory(paging);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

// ---- the category browser

FactoryProductsLogic::FactoryProductsLogic(QString index)
    : _requestedIndex(std::move(index)), _scope(di().currentScope()), _nextGrids(new QTimer(this)) {
    // A zero timer fires once the events waiting (answers, paints) are handled: the next turn.
    _nextGrids->setSingleShot(true);
    _nextGrids->setInterval(0);
    // The timer is single-shot, so each firing registers at most one further tab, and putNextGrids
    // has to start it again for the next.
    connect(_nextGrids, &QTimer::timeout, this, [this] { putNextGrids(); });
}

void FactoryProductsLogic::onInit() {
    spawn(getFactoryCateGory());
}

// A category without a name still gives an empty entry, so positions here match the indexes that
// setIndex takes.
QStringList FactoryProductsLogic::tabs() const {
    QStringList names;
    for (const FactoryCategoryEntity& c : _categoryList)
        names << c.name.value_or(QString());
    return names;
}

void FactoryProductsLogic::setIndex(int index) {
    // Tapping the tab already shown ends here and causes no update.
    if (index < 0 || index >= _categoryList.size() || index == _index)
        return;
    _index = index;
    // Has to come before update(): the view answers that by building the tab's grid, which needs
    // its controller to be registered under the tag by then.
    putGrids(index); // a tab chosen before its turn came
    update();
}

// Registers the controllers of one tab, once. Both the timer and a tap come through here, in
// either order, and the flag in _gridsPut turns the later one away. Indexes out of range and a
// closed controller are ignored.
void FactoryProductsLogic::putGrids(int index) {
    if (index < 0 || index >= _gridsPut.size() || index >= _categoryList.size() || _gridsPut.at(index) ||
        isClosed())
        return;
    _gridsPut[index] = true;
    // The grids belong to the browser's route or column, not to whatever is current now.
    const ScopeGuard scope(_scope);
    const FactoryCategoryEntity& category = _categoryList.at(index);
    const QString name = category.name.value_or(QString());
    // A missing list and an empty one mean the same: the tab is a single grid filtered by cate1
    // alone. The view makes the same test in showTab, and the two must agree or a grid would ask
    // for a tag nobody registered.
    if (!category.subCate || category.subCate->isEmpty()) {
        di().put(std::make_unique<ProductsAllController>(QVariantMap{{QStringLiteral("cate1"), name}}),
                 ProductsAllController::tagFor(name));
        return;
    }
    // The list already starts with the "全部" entry that getFactoryCateGory added, so a category
    // with two subcategories of its own gets three controllers.
    for (const FactoryCategorySubCate& sub : std::as_const(*category.subCate)) {
        const QString subName = sub.name.value_or(QString());
        di().put(std::make_unique<ProductsAllController>(
                     QVariantMap{{QStringLiteral("cate1"), name}, {QStringLiteral("cate2"), subName}}),
                 ProductsAllController::tagFor(name, subName));
    }
}

void FactoryProductsLogic::putNextGrids() {
    // Takes the leftmost tab not yet registered. With five tabs and tab 2 shown first, the turns
    // register 0, 1, 3 and 4; a tab tapped in between is already marked and is skipped.
    const qsizetype next = _gridsPut.indexOf(false);
    if (next < 0)
        return;
    putGrids(int(next));
    if (_gridsPut.contains(false))
        _nextGrids->start();
}

QCoro::Task<void> FactoryProductsLogic::getFactoryCateGory() {
    const QPointer<FactoryProductsLogic> self(this);
    std::optional<QList<FactoryCategoryEntity>> answer = co_await factoryApi().getFactoryCateGory();
    // The browser may have been closed during the request, so no member may be touched before this
    // check.
    if (!self)
        co_return;
    // The old list, its flags and the pending timer go together, since putGrids uses one index for
    // both lists. Without an answer they stay empty and update() is not reached.
    _categoryList.clear();
    _gridsPut.clear();
    _nextGrids->stop();
    if (!answer)
        co_return;
    FactoryCategoryEntity whole;
    whole.name = kWhole;
    // "全部" takes index 0, so the server's first category is tab 1. The index given by the route
    // counts the same way.
    _categoryList << whole << *answer;
    // Iterates by reference because the entry is added to the stored category itself. Categories
    // without subcategories are left alone and so keep their single grid.
    for (FactoryCategoryEntity& category : _categoryList)
        if (category.subCate && !category.subCate->isEmpty()) {
            FactoryCategorySubCate all;
            all.name = kWhole;
            category.subCate->prepend(all);
        }
    bool ok = false;
    const int wanted = _requestedIndex.toInt(&ok);
    // If the server lists six categories there are seven tabs: "3" opens tab 3, while "7", "-1",
    // an empty text or "abc" all open tab 0.
    _index = ok && wanted >= 0 && wanted < _categoryList.size() ? wanted : 0;
    // The shown tab's grids ask first; every other tab's are registered (and ask for their first
    // page) a tab per turn from the next one on, so that the turn that builds and paints the
    // browser does not also send two dozen requests.
    _gridsPut = QList<bool>(_categoryList.size(), false);
    // Needs the flags to have been sized first, since putGrids rejects an index beyond them, and
    // must precede update() so that the view finds the shown tab's controllers.
    putGrids(_index);
    _nextGrids->start();
    update();
}

FactoryProductsView::FactoryProductsView(FactoryProductsLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("factoryProductsView"));
    fillBackground(this, fs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(factory::redHeader(
        factory::searchOpener(this), [this] { closePanelPage(this); }, this));
    _tabRow = new QWidget(this);
    _tabRow->setObjectName(QStringLiteral("factoryCategoryTabs"));
    // Hidden until build() has categories to put in it, so no empty bar shows while they load.
    _tabRow->hide();
    column->addWidget(_tabRow);
    _pages = new QStackedWidget(this);
    column->addWidget(_pages, 1);
    if (logic)
        follow(logic, this, [this] { build(); });
}

// Returns null while there are no tabs, and also when the current tab's holder has not been filled
// by showTab yet.
QWidget* FactoryProductsView::currentCategoryPage() const {
    QWidget* holder = _pages->currentWidget();
    QLayoutItem* item = holder && holder->layout() ? holder->layout()->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

// Runs on updates of the logic. The tabs and their empty holders are made once, on the first run
// that finds categories; later runs just bring the current tab forward.
void FactoryProductsView::build() {
    if (!_logic)
        return;
    if (!_built && !_logic->categoryList().isEmpty()) {
        _built = true;
        auto* tabs = new QWidget;
        auto* row = new QHBoxLayout(tabs);
        row->setContentsMargins(8, 6, 8, 0);
        row->setSpacing(4);
        const QList<FactoryCategoryEntity>& all = _logic->categoryList();
        // The tap handlers keep a guarded pointer, so a tap after the logic is gone does nothing.
        // They copy the index, as the loop variable does not outlive the loop.
        const QPointer<FactoryProductsLogic> logic(_logic);
        for (int i = 0; i < all.size(); ++i) {
            const FactoryCategoryEntity& category = all.at(i);
            const QString name = category.name.value_or(QString());
            auto* tab = new CategoryTab(
                name,
                [logic, i] {
                    if (logic)
                        logic->setIndex(i);
                },
                tabs);
            tab->setObjectName(categoryTabName(i));
            // Chosen before the row is first laid out: the chosen tab is wider, and choosing it
            // after the first frame moved every tab after it and painted the browser again.
            tab->setChosen(i == _logic->currentIndex());
            row->addWidget(tab);
            // A tab's page is built when it is first shown: its grid's answer is kept by its
            // controller meanwhile, so the arrival of the categories builds one page, not all.
            auto* holder = new QWidget;
            // The holder gets its layout now, though still empty, because showTab tests and fills
            // that layout without checking that there is one.
            auto* hl = new QVBoxLayout(holder);
            hl->setContentsMargins(0, 0, 0, 0);
            holder->setProperty("category", name);
            _pages->addWidget(holder);
        }
        row->addStretch(1);
        auto* layout = new QVBoxLayout(_tabRow);
        layout->setContentsMargins(0, 0, 0, 0);
        _tabScroll = sideways(tabs, _tabRow);
        _tabScroll->setFixedHeight(44);
        layout->addWidget(_tabScroll);
        _tabRow->show();
    }
    if (_built)
        showTab(_logic->currentIndex());
}

void FactoryProductsView::showTab(int index) {
    if (index < 0 || index >= _pages->count() || !_logic)
        return;
    QWidget* holder = _pages->widget(index);
    // Fills the holder on the first visit only. Qt counts a layout as empty while its widgets are
    // hidden, so the show() below also matters here: without it a second call in the same turn
    // would build the page again. Leaving a tab hides the holder, not the page inside it, so the
    // page is still found later.
    if (holder->layout()->isEmpty() && index < _logic->categoryList().size()) {
        const FactoryCategoryEntity& category = _logic->categoryList().at(index);
        const QString name = category.name.value_or(QString());
        // The cast gives both branches the same pointer type. The sub-list page takes its own copy
        // of the category and does not depend on the logic's list afterwards.
        QWidget* page = category.subCate && !category.subCate->isEmpty()
                            ? static_cast<QWidget*>(new ProductsSubListPage(category))
                            : productGrid<ProductsAllController>(ProductsAllController::tagFor(name),
                                                                 QStringLiteral("factoryGrid"));
        page->setProperty("category", name);
        holder->layout()->addWidget(page);
        // Shown now: a layout shows a widget added to a visible parent only on a later turn, after
        // the frame it was built for, which then painted the tab's page a second time.
        page->show();
    }
    _pages->setCurrentIndex(index);
    const QList<CategoryTab*> tabs = _tabRow->findChildren<CategoryTab*>();
    // Guarded because the queued call below runs later, when the tab may be gone. Passing this
    // view as the context drops the call if the view itself is destroyed first.
    QPointer<CategoryTab> chosen;
    for (CategoryTab* tab : tabs) {
        tab->setChosen(tab->objectName() == categoryTabName(index));
        if (tab->chosen())
            chosen = tab;
    }
    // Queued: a row built in this turn is laid out first, and both come before the frame paints.
    QMetaObject::invokeMethod(
        this,
        [this, chosen] {
            if (chosen)
                centreTab(chosen);
        },
        Qt::QueuedConnection);
}

// The chosen tab comes to the middle of the row, as far as the row scrolls: also a tab that the
// route's index chose beyond the first screen of tabs, or one half out at an edge when tapped.
void FactoryProductsView::centreTab(const QWidget* tab) {
    // A tab centred at x 500 in a viewport 375 wide scrolls the row to 313 (500 - 187). The bar
    // clamps the value to its range, so the first tabs, which give a negative number, leave the
    // row at 0, and the last ones stop at its end.
    _tabScroll->horizontalScrollBar()->setValue(tab->geometry().center().x() -
                                                _tabScroll->viewport()->width() / 2);
}

ProductsSubListPage::ProductsSubListPage(FactoryCategoryEntity category, QWidget* parent)
    : QWidget(parent), _category(std::move(category)) {
    setObjectName(QStringLiteral("factorySubList"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* chips = new QWidget;
    auto* row = new QHBoxLayout(chips);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(8);
    _grids = new QStackedWidget(this);
    const QString name = _category.name.value_or(QString());
    // A category without a list gives no chips and no holders, and the loop below is skipped.
    const QList<FactoryCategorySubCate> subs = _category.subCate.value_or(QList<FactoryCategorySubCate>());
    for (int i = 0; i < subs.size(); ++i) {
        const QString subName = subs.at(i).name.value_or(QString());
        auto* chip = new SubChip(
            subName, [this, i] { selectChip(i); }, chips);
        chip->setObjectName(QString(QStringLiteral("factorySubChip_") + QString::number(i)));
        _chips << chip;
        row->addWidget(chip);
        auto* holder = new QWidget;
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        // The tag is stored on the holder so that selectChip can build the grid later from the
        // index alone. It is made from the same names as in putGrids.
        holder->setProperty("tag", ProductsAllController::tagFor(name, subName));
        _grids->addWidget(holder);
    }
    row->addStretch(1);
    QScrollArea* scroll = sideways(chips, this);
    scroll->setFixedHeight(46);
    column->addWidget(scroll);
    column->addWidget(_grids, 1);
    // Comes last, as it needs the chips and holders to exist. With no chips its range check makes
    // it do nothing.
    selectChip(0);
}

void ProductsSubListPage::selectChip(int index) {
    if (index < 0 || index >= _chips.size())
        return;
    _selectedIndex = index;
    QWidget* holder = _grids->widget(index);
    // A grid is built on the first choice of its chip and then stays in the stack, so returning to
    // a chip does not build it again. As in showTab, the layout stops counting as empty once the
    // grid is shown.
    if (holder->layout()->isEmpty()) {
        QWidget* grid = productGrid<ProductsAllController>(holder->property("tag").toString(),
                                                           QStringLiteral("factoryGrid"));
        holder->layout()->addWidget(grid);
        grid->show(); // now, not on the next turn after this frame
    }
    _grids->setCurrentIndex(index);
    paintChips();
}

void ProductsSubListPage::paintChips() {
    // The cast is sound because the constructor puts nothing but SubChip objects into the list.
    // Chips are matched by position, the same index that selects the grid in the stack.
    for (int i = 0; i < _chips.size(); ++i)
        static_cast<SubChip*>(_chips.at(i))->setChosen(i == _selectedIndex);
}

FactoryPopularCustomizationView::FactoryPopularCustomizationView(FactoryPopularCustomizationController* c,
                                                                 QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("factoryPopularView"));
    // The controller may be null; bannerList checks it and then leaves out the list.
    bannerList(this, c, QStringLiteral("assets/images/factory_popular_customization_banner.png"),
               QStringLiteral("factoryPopularList"));
}

FactoryNewProductTastingView::FactoryNewProductTastingView(FactoryNewProductTastingController* c,
                                                           QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("factoryNewView"));
    bannerList(this, c, QStringLiteral("assets/images/factory_new_product_tasting_banner.png"),
               QStringLiteral("factoryNewList"));
}

FactoryHistoricalRecords::FactoryHistoricalRecords(FactoryHistoricalRecordsController* c, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("factoryHistoryView"));
    fillBackground(this, fs::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("最近浏览过的"), this));
    // No tag is given, because this page has one controller of its type instead of one per
    // category. Without a controller just the title bar is shown.
    if (c)
        column->addWidget(
            productGrid<FactoryHistoricalRecordsController>({}, QStringLiteral("factoryHistoryGrid")), 1);
}

} // namespace kavri

#include "moc_factory_products.cpp"
