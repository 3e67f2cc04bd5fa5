/*
 * Builds the search page's widgets and keeps them in step with the controller. The header, the
 * search home and the results grid are made once; after that rebuild() runs on each kSearchHome
 * update, copies the state into the widgets and picks which side of the stack shows. Input goes
 * the other way, through callbacks that hold the controller by QPointer and do nothing once it is
 * gone. The filter bar alone is created and deleted as results come and go, and its state is kept
 * in the controller.
 */
#include "kavri_app/pages/home/chowk/search/chowk_search_page.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/commerce/commerce_kit.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/goods_tile.h"
#include "kavri_app/pages/home/chowk/search/chowk_search_controller.h"
#include "kavri_app/pages/home/chowk/search/search_filter_bar.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/control_colors.h"
#include "kavri_app/theme/search_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ss = search_style;

const PageRegistered kChowkSearchPage = registerTaggedPage<ChowkSearchPage, ChowkSearchController>(
    PageName::ChowkSearchPage, BindingName::ChowkSearchBinding, [](const RouteInfo& route) {
        // The same tag goes to the controller and to its registration, since the results grid
        // later looks the controller up by tag().
        const QString tag = ChowkSearchController::tagFor(route);
        di().lazyPut<ChowkSearchController>([tag] { return std::make_unique<ChowkSearchController>(tag); },
                                            tag);
    });

// The goods search's chips: smaller than the general search's.
constexpr search::ChipLook kGoodsSearchChips{6, 31, 16, 11};

// The on-sale row's pale red plate with its rounded corners.
class OnSaleRow final : public TapArea {
public:
    using TapArea::TapArea;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(commerce::filterRedFill);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
};

} // namespace

ChowkSearchPage::ChowkSearchPage(ChowkSearchController* controller, QWidget* parent)
    : search::FocusDropArea(parent), _c(controller) {
    setObjectName(QStringLiteral("chowkSearchPage"));
    fillBackground(this, ss::page());
    // When actions are registered under this page's name, their exit replaces the normal back
    // navigation and also selects the embedded top margin.
    if (auto* actions = di().find<EmbeddedActions>(nameOf(PageName::ChowkSearchPage)))
        _exit = actions->exit;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, _exit ? ss::embeddedTopGap : ss::routeTopGap, 0, 0);
    outer->setSpacing(0);
    const QPointer<ChowkSearchController> c(controller);
    // The box starts with the stored text, so a page built over a controller already in use shows
    // what was typed before.
    _header = search::searchHeader(
        controller ? controller->pagingState().searchText : QString(), true, [this] { goBack(); },
        [c](const QString& text) {
            if (c)
                c->doSearch(text);
        },
        this);
    outer->addWidget(_header.row);
    setFocusProxy(_header.box);
    // This also fires when rebuild() sets the text. setSearchText() stores without sending an
    // update, so the two cannot call each other in a loop.
    connect(_header.box->field(), &QLineEdit::textChanged, this, [c](const QString& text) {
        if (c)
            c->setSearchText(text);
    });

    // The holder carries the margins around the bar, so hiding it removes that space from the
    // search home as well.
    _barHolder = new QWidget(this);
    _barBox = new QVBoxLayout(_barHolder);
    _barBox->setContentsMargins(0, 15, 0, 8);
    _barHolder->hide();
    outer->addWidget(_barHolder);

    _stack = new QStackedWidget(this);
    _home = buildHome();
    _stack->addWidget(_home);
    // Without a controller there is no tag to build a grid for; a plain widget takes its place so
    // that the stack still has both pages.
    if (controller) {
        GoodsGridOptions o;
        o.tag = controller->tag();
        o.padding = {16, 6, 16, 6};
        _results = buildGoodsTileGrid<ChowkSearchController>(o);
    } else {
        _results = new QWidget;
    }
    _results->setObjectName(QStringLiteral("searchResults"));
    _stack->addWidget(_results);
    outer->addWidget(_stack, 1);

    // Connected last because rebuild() uses the header, the bar holder, the stack and the widgets
    // of the search home.
    if (controller)
        follow(
            controller, this, [this] { rebuild(); }, ChowkSearchController::kSearchHome);
}

QWidget* ChowkSearchPage::buildHome() {
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("searchHome"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new search::FocusDropArea;
    fillBackground(body, ss::page());
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(ss::sideMargin, 8, ss::sideMargin, 16);
    column->setSpacing(0);
    const QPointer<ChowkSearchController> c(_c);

    column->addSpacing(12);
    // A tap only changes the value in the controller. The switch drawn in the row follows when the
    // update reaches rebuild().
    _onSaleRow = new OnSaleRow(
        [c] {
            if (c)
                c->setOnSell(!c->onSell());
        },
        body);
    _onSaleRow->setObjectName(QStringLiteral("onSaleRow"));
    _onSaleRow->setCursor(Qt::PointingHandCursor);
    _onSaleRow->setFixedHeight(28);
    // Kept as a member because rebuild() appends the switch here, to the right of the label that
    // takes the spare width.
    _onSaleBox = new QHBoxLayout(_onSaleRow);
    _onSaleBox->setContentsMargins(10, 0, 10, 0);
    _onSaleBox->addWidget(
        textLabel(QStringLiteral("开启「只显示在售」，搜索结果将过滤掉售罄商品"), 12, ss::ink(), _onSaleRow),
        1);
    column->addWidget(_onSaleRow);

    column->addSpacing(12);
    auto* historyRow = new QWidget(body);
    auto* hr = new QHBoxLayout(historyRow);
    hr->setContentsMargins(0, 0, 0, 0);
    hr->addWidget(textLabel(QStringLiteral("搜索历史"), 14, ss::ink(), true, historyRow));
    hr->addStretch(1);
    _clearHistory = new TapArea(
        [c] {
            if (c)
                spawn(c->doClearLocalKeyword());
        },
        historyRow);
    _clearHistory->setObjectName(QStringLiteral("clearHistory"));
    _clearHistory->setCursor(Qt::PointingHandCursor);
    auto* cl = new QHBoxLayout(_clearHistory);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->addWidget(textLabel(QStringLiteral("清空"), 12, ss::clearRed, _clearHistory));
    hr->addWidget(_clearHistory);
    column->addWidget(historyRow);

    column->addSpacing(10);
    // The chip may show a shortened keyword, so the full one is taken from the history by index.
    // That works because rebuild() fills the chips in the order of the list, and the bounds check
    // covers a history that has become absent or shorter since.
    _history = new search::KeywordChips(
        [c](int i) {
            if (c && c->pagingState().history && i < c->pagingState().history->size())
                c->doSearch(c->pagingState().history->at(i));
        },
        kGoodsSearchChips, body);
    _history->setObjectName(QStringLiteral("historyChips"));
    column->addWidget(_history);

    column->addSpacing(32);
    column->addWidget(textLabel(QStringLiteral("热门搜索"), 14, ss::ink(), true, body));
    column->addSpacing(10);
    _hot = new search::KeywordChips(
        [c](int i) {
            // The same check as for the history: the index is tested against the list as it is at
            // the time of the tap.
            if (!c || !c->pagingState().hotKeywords || i >= c->pagingState().hotKeywords->size())
                return;
            c->doSearch(ValueUtil::orEmpty(c->pagingState().hotKeywords->at(i).name));
        },
        kGoodsSearchChips, body);
    _hot->setObjectName(QStringLiteral("hotChips"));
    column->addWidget(_hot);
    column->addStretch(1);
    scroll->setWidget(body);
    return scroll;
}

bool ChowkSearchPage::showsResults() const {
    return _stack->currentWidget() == _results;
}

void ChowkSearchPage::showFilterBar(bool shown) {
    // rebuild() calls this on every update, so a bar that already exists is left alone. Making it
    // anew each time would close an open panel and lose the focus in a price field.
    if (shown == bool(_bar))
        return;
    if (!shown) {
        // Closes an open panel before the bar goes, since the panel is laid out across the window
        // and not inside the bar.
        _bar->cleanAll();
        delete _bar;
        _bar = nullptr;
        _barHolder->hide();
        return;
    }
    const QPointer<ChowkSearchController> c(_c);
    chowk_search::FilterBarCallbacks callbacks;
    // Runs on every keystroke in a price field, so it only stores the state and sends no update. A
    // page built again over the same controller can then start its bar from that state.
    callbacks.changed = [c](const chowk_search::FilterBarState& s) {
        if (c)
            c->keepFilterBar(s);
    };
    callbacks.sort = [c](const QString& name) {
        if (c)
            c->setSortCategory(name);
    };
    callbacks.sales = [c](bool sales) {
        if (c)
            c->setSort(sales);
    };
    callbacks.price = [c](const QString& range) {
        if (c)
            c->setPriceCategory(range);
    };
    // The controller is used without a check here because rebuild(), which calls this, has already
    // returned if it was null.
    _bar = new chowk_search::DropDownMenu(_c->pagingState().filterBar, std::move(callbacks), _barHolder);
    _barBox->addWidget(_bar);
    _barHolder->show();
}

void ChowkSearchPage::rebuild() {
    if (!_c)
        return;
    const ChowkSearchState& s = _c->pagingState();
    // Compared first because setText() moves the cursor to the end and drops the selection, even
    // when the text is the same.
    if (_header.box->field()->text() != s.searchText)
        _header.box->field()->setText(s.searchText);
    showFilterBar(s.resultsShown);
    _stack->setCurrentWidget(s.resultsShown ? _results : _home);

    // The switch only shows its value: a new one when the value changed.
    if (!_onSaleSwitch || _onSaleShown != _c->onSell()) {
        // On the first run the pointer is null and the delete does nothing. Later the old switch
        // leaves the layout as it is deleted, so the row holds one switch at a time.
        delete _onSaleSwitch;
        SwitchIconOptions look;
        look.width = 28;
        look.height = 17;
        look.knobSize = 15;
        // The plate is pale red: the off track must stand out from it.
        look.offColor = controls::ringGrey;
        _onSaleSwitch = new CustomSwitchIcon(_c->onSell(), look, _onSaleRow);
        _onSaleSwitch->setObjectName(QStringLiteral("onSaleSwitch"));
        // Lets a click on the switch fall through to the row, whose tap handler changes the value.
        // Otherwise the switch would receive the click itself.
        _onSaleSwitch->setAttribute(Qt::WA_TransparentForMouseEvents);
        _onSaleBox->addWidget(_onSaleSwitch);
        _onSaleSwitch->show();
        _onSaleShown = _c->onSell();
    }

    // An absent history and an empty one look the same here: no chips, with the chip area hidden.
    // One chip is added per keyword, so chip and history indexes stay equal.
    QStringList history;
    for (const QString& k : s.history.value_or(QStringList()))
        history << ChowkSearchController::chipText(k);
    _history->setTexts(history);
    _history->setVisible(!history.isEmpty());
    // Keywords without a name still get an entry, which keeps the chip indexes in line with the
    // list the tap handler reads.
    QStringList hot;
    for (const KeywordEntity& k : s.hotKeywords.value_or(QList<KeywordEntity>()))
        hot << ValueUtil::orEmpty(k.name);
    _hot->setTexts(hot);
    _hot->setVisible(!hot.isEmpty());
}

// Back works in steps. With results showing it asks the controller for the search home, and the
// update that follows removes the bar and switches the stack. From the search home it leaves the
// page, by the embedded exit if there is one and otherwise by navigation.
void ChowkSearchPage::goBack() {
    if (_bar)
        _bar->cleanAll();
    if (_c && _c->pagingState().resultsShown) {
        _c->setSearch();
        return;
    }
    if (_exit)
        _exit();
    else
        navigation().back();
}

} // namespace kavri

#include "moc_chowk_search_page.cpp"
