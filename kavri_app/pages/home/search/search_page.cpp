/*
 * Builds the search entry page once and afterwards only refreshes its variable parts. The
 * constructor creates the header, history chips and hot chips; rebuild copies the controller's
 * current lists into them on each update and replaces the banner strip. The header box and both
 * chip groups lead to submit, which passes the text and the shell's callback to the controller.
 * The clear control makes the controller empty the stored history, and the pull that follows
 * brings the page up to date.
 */
#include "kavri_app/pages/home/search/search_page.h"

#include "kavri_app/component/util/search_history.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/animated_controls.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/search/home_search_controller.h"
#include "kavri_app/route/content_embed.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/search_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace ss = search_style;

SearchPage::SearchPage(HomeSearchController* controller, QWidget* parent)
    : search::FocusDropArea(parent), _c(controller) {
    setObjectName(QStringLiteral("searchPage"));
    fillBackground(this, ss::page());
    // Present when the page runs inside the shell. It has to be read before the layout, since the
    // top margin depends on onBack.
    if (auto* actions = di().find<EmbeddedActions>(nameOf(PageName::SearchPage))) {
        onSearch = actions->search;
        onBack = actions->exit;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, onBack ? ss::embeddedTopGap : ss::routeTopGap, 0, 0);
    outer->setSpacing(12);
    _header = search::searchHeader(
        {}, true, [this] { goBack(); }, [this](const QString& text) { submit(text); }, this);
    outer->addWidget(_header.row);
    setFocusProxy(_header.box); // the keyword box is the page's first field

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("searchScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent; scroll->setWidget() below takes ownership.
    auto* body = new search::FocusDropArea;
    fillBackground(body, ss::page());
    _column = new QVBoxLayout(body);
    _column->setContentsMargins(ss::sideMargin, 4, ss::sideMargin, 16);
    _column->setSpacing(12);

    auto* historyRow = new QWidget(body);
    auto* hr = new QHBoxLayout(historyRow);
    hr->setContentsMargins(0, 0, 0, 0);
    hr->addWidget(textLabel(QStringLiteral("搜索历史"), ss::sectionTitleSize, ss::ink(), true, historyRow));
    hr->addStretch(1);
    // The chips are not touched here: they disappear when the controller has saved the empty
    // history, pulled again and updated.
    auto* clear = new TapArea(
        [this] {
            if (_c)
                spawn(_c->doClearLocalKeyword());
        },
        historyRow);
    clear->setObjectName(QStringLiteral("clearHistory"));
    clear->setCursor(Qt::PointingHandCursor);
    auto* cl = new QHBoxLayout(clear);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(2);
    cl->addWidget(new search::BinIcon(ss::clearRed, 14, clear));
    cl->addWidget(textLabel(QStringLiteral("清空"), 13, ss::clearRed, clear));
    hr->addWidget(clear);
    _clear = clear;
    _column->addWidget(historyRow);

    // The chip reports a position, which is looked up in the controller's stored keywords, because
    // the chip itself shows chipText's version. The bounds check covers a list that is absent or
    // shorter by the time of the tap.
    _history = new search::KeywordChips(
        [this](int i) {
            if (_c && _c->localKeywords() && i < _c->localKeywords()->size())
                submit(_c->localKeywords()->at(i));
        },
        body);
    _history->setObjectName(QStringLiteral("historyChips"));
    _column->addWidget(_history);
    _column->addWidget(textLabel(QStringLiteral("热门搜索"), ss::sectionTitleSize, ss::ink(), true, body));
    // An entry without a name becomes an empty text, which doSearch ignores.
    _hot = new search::KeywordChips(
        [this](int i) {
            if (_c && _c->hotKeywords() && i < _c->hotKeywords()->size())
                submit(ValueUtil::orEmpty(_c->hotKeywords()->at(i).name));
        },
        body);
    _hot->setObjectName(QStringLiteral("hotChips"));
    _column->addWidget(_hot);
    _column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    if (_c)
        follow(_c, this, [this] { rebuild(); });
    rebuild();
}

// onSearch is read at the time of the search, so a callback set after construction still counts.
// While it is empty, the controller opens the results route instead.
void SearchPage::submit(const QString& text) {
    if (_c)
        _c->doSearch(text, onSearch);
}

void SearchPage::goBack() {
    if (onBack)
        onBack();
    else
        navigation().back();
}

// Runs once from the constructor and again on each controller update, so it must cope with lists
// that have not been loaded yet.
void SearchPage::rebuild() {
    if (!_c)
        return;
    QStringList history;
    // One chip text per keyword, in the same order: the chip's index is used to find the keyword
    // again, so skipping an entry here would shift the ones after it.
    for (const QString& k : _c->localKeywords().value_or(QStringList()))
        history << search::chipText(k);
    _history->setTexts(history);
    // A history that is absent looks the same as an empty one: no chips.
    _history->setVisible(!history.isEmpty());
    QStringList hot;
    for (const KeywordEntity& k : _c->hotKeywords().value_or(QList<KeywordEntity>()))
        hot << ValueUtil::orEmpty(k.name);
    _hot->setTexts(hot);
    _hot->setVisible(!hot.isEmpty());
    // The strip is made afresh each time. Deleting the widget also takes it out of the layout, and
    // the null keeps banners() from returning a dead pointer when there are no new banners.
    delete _banners;
    _banners = nullptr;
    if (!_c->bannerList().isEmpty()) {
        _banners = search::bannerStrip(_c->bannerList(), _hot->parentWidget());
        // Placed right after the hot chips and so before the closing stretch; _hot keeps its place
        // in the layout even while hidden.
        _column->insertWidget(_column->indexOf(_hot) + 1, _banners);
    }
}

namespace {
// Registered during static initialization, like the results page, but without a controller factory
// of its own.
const PageRegistered kSearchPage =
    registerPage<SearchPage, HomeSearchController>(PageName::SearchPage, BindingName::SearchBinding);
} // namespace

} // namespace kavri

#include "moc_search_page.cpp"
