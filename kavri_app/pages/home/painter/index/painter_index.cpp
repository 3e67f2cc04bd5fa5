/*
 * Fills home section 2 with a tab bar over a stack of creator lists. A tap sets the current index
 * in PainterIndexController, whose update makes the page restyle its labels and show the matching
 * stack page. Each list has its own paging controller, registered lazily under a fixed tag. The
 * page first asks for that controller and then builds the list widget with the same tag, so both
 * meet on one instance. Paging requests differ only in page index and sort word.
 */
#include "kavri_app/pages/home/painter/index/painter_index.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/painter_card.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/home_sections.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/theme/painter_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

constexpr int kPainterSection = 2;

// Registers only a factory. The controller is made when the section builder below first looks it
// up, so this binding has to run before that.
void bindPainterIndex(const RouteInfo&) {
    di().lazyPut<PainterIndexController>([] { return std::make_unique<PainterIndexController>(); });
}

bool registerPainterIndex() {
    PageRegistry::instance().addBinding(BindingName::PainterIndexBinding, &bindPainterIndex);
    registerHomeSection(kPainterSection, []() -> QWidget* {
        // The page works on the controller held by the container and does not own it. Without one
        // the section yields null instead of a page.
        auto* c = di().find<PainterIndexController>();
        return c ? new PainterIndexPage(c) : nullptr;
    });
    return true;
}

// The initializer is what performs the registration, during static initialization. The value
// itself carries no information.
const bool kPainterIndexRegistered = registerPainterIndex();

QVariantMap painterSortFilter(const QString& sort) {
    return {{QStringLiteral("sort"), sort}};
}

} // namespace

PainterIndexTabPageController::PainterIndexTabPageController(QString sort) : _sort(std::move(sort)) {}

std::unique_ptr<PainterIndexState> PainterIndexTabPageController::getState() {
    return std::make_unique<PainterIndexState>();
}

// The base class is initialized before the first load is started. When nobody is signed in no
// request is made here, and the list stays unloaded until something else refreshes it.
void PainterIndexTabPageController::onInit() {
    PagingController::onInit();
    if (ZorvConfig::isLogin())
        spawn(refreshData());
}

QCoro::Task<std::optional<PagingData<PainterListModel>>> PainterIndexTabPageController::loadData() {
    // The controller can be destroyed while the request is awaited, so the code after the await
    // touches members only through this guarded pointer.
    const QPointer<PainterIndexTabPageController> self(this);
    // The page index is read afresh on each call, so the same method serves the first page and
    // later ones. For the second tab the filter is {"sort": "follow"}.
    const PagingParams paging = PagingParams::create(QStringLiteral("MEMBERSWITHPAINTER"),
                                                     pagingState().pageIndex, painterSortFilter(_sort));
    std::optional<PagingData<PainterListModel>> page = co_await portfolioApi().getPainterList(paging);
    // The first-load mark is cleared whether or not a page came back, so a failed request that
    // yields no value also ends the first-load state.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

const QStringList& PainterIndexController::titles() {
    static const QStringList names{QStringLiteral("热门"), QStringLiteral("关注"),
                                   QStringLiteral("最新入驻")};
    return names;
}

QString PainterIndexController::listTag(int index) {
    return QStringLiteral("painter-list-%1").arg(index);
}

// Position ties a sort word to its title: index 2 gives "new" under "最新入驻". A title added without
// a sort word here would get an empty sort.
QString PainterIndexController::sortOf(int index) {
    static const QStringList sorts{QStringLiteral("hot"), QStringLiteral("follow"), QStringLiteral("new")};
    return index >= 0 && index < sorts.size() ? sorts.at(index) : QString();
}

void PainterIndexController::onInit() {
    Controller::onInit();
    for (int i = 0; i < titles().size(); ++i) {
        // The factory runs long after this loop has ended, so it captures the word by value.
        const QString sort = sortOf(i);
        di().lazyPut<PainterIndexTabPageController>(
            [sort] { return std::make_unique<PainterIndexTabPageController>(sort); }, listTag(i));
    }
}

PainterIndexTabPageController* PainterIndexController::list(int index) const {
    return di().find<PainterIndexTabPageController>(listTag(index));
}

void PainterIndexController::jumpToPage(int index) {
    // Tapping the current tab again stops here, so listeners are not told of a change that did not
    // happen.
    if (index < 0 || index >= titles().size() || index == _current)
        return;
    // The index is stored before the update because the page reads it back while handling that
    // update.
    _current = index;
    update();
}

PainterIndexPage::PainterIndexPage(PainterIndexController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("painterIndexPage"));
    fillBackground(this, painter_style::page());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* bar = fillBackground(new QWidget(this), painter_style::page());
    bar->setObjectName(QStringLiteral("painterIndexTabs"));
    bar->setFixedHeight(painter_style::indexTabBarHeight);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(16, 0, 16, 0);
    bl->setSpacing(20);
    for (int i = 0; i < PainterIndexController::titles().size(); ++i) {
        auto* tab = new TapArea(
            [this, i] {
                if (_c)
                    _c->jumpToPage(i);
            },
            bar);
        tab->setCursor(Qt::PointingHandCursor);
        auto* tl = new QHBoxLayout(tab);
        tl->setContentsMargins(0, 0, 0, 0);
        QLabel* label =
            textLabel(PainterIndexController::titles().at(i), 14, painter_style::ink(), false, tab);
        // The label covers the tab's area. Letting mouse events through it makes the tap reach the
        // TapArea underneath.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(label);
        _labels << label;
        bl->addWidget(tab);
    }
    bl->addStretch(1);
    v->addWidget(bar);
    _stack = new QStackedWidget(this);
    for (int i = 0; i < PainterIndexController::titles().size(); ++i) {
        // Empty holders keep stack positions equal to tab indexes while the lists themselves are
        // still unmade.
        auto* holder = new QWidget;
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(0, 0, 0, 0);
        _stack->addWidget(holder);
    }
    v->addWidget(_stack, 1);
    // Following starts only after labels and stack exist, since showPage reads both. The direct
    // call afterwards shows the initial tab without waiting for an update.
    if (_c)
        follow(_c, this, [this] { showPage(); });
    showPage();
}

// An index outside the stack gives a null holder, and a tab never shown has an empty layout. Both
// cases return null.
QWidget* PainterIndexPage::listPage(int index) const {
    QWidget* holder = _stack->widget(index);
    return holder && holder->layout() && holder->layout()->count() > 0 ? holder->layout()->itemAt(0)->widget()
                                                                       : nullptr;
}

void PainterIndexPage::showPage() {
    const int index = _c ? _c->currentIndex() : 0;
    for (int i = 0; i < _labels.size(); ++i) {
        const bool on = i == index;
        _labels[i]->setFont(pixelFont(on ? 16 : 14, on));
        setLabelColor(_labels[i], on ? painter_style::red : painter_style::ink());
    }
    // A list is made, and asks for its first page, the first time its page shows.
    QWidget* holder = _stack->widget(index);
    // An empty layout marks a tab that has not been shown. Coming back to a tab finds its list in
    // place, so the widget is kept and not built twice.
    if (_c && holder && holder->layout()->count() == 0) {
        // Called for its effect: the lookup creates the tagged controller, which must exist before
        // the list below is built for the same tag.
        _c->list(index);
        RowSpec<PainterListModel> rows{[](int) -> BoundRow<PainterListModel>* { return new PainterCard(); }};
        RefreshListOptions<PainterListModel> o;
        o.tag = PainterIndexController::listTag(index);
        QWidget* list = buildRefreshList<PainterListModel, PainterIndexTabPageController>(std::move(rows), o);
        list->setObjectName(QString(QStringLiteral("painterIndexList") + QString::number(index)));
        holder->layout()->addWidget(list);
    }
    _stack->setCurrentIndex(index);
}

} // namespace kavri

#include "moc_painter_index.cpp"
