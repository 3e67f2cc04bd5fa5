/*
 * Joins a paged source, a recycling list and its refresh behaviour into one widget. Controller
 * notifications lead to rebuild(), which updates the count header, picks a body and tells the list
 * the least it must redo. Header status changes pick the body again without touching the rows
 * unless the body changes. The _shown fields remember what the list last displayed, and rebuild()
 * compares the source with them.
 */
#include "kavri_app/component/list/paged_list_view.h"

#include "kavri_app/component/util/label.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/done_at_once.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/theme/control_colors.h"

#include <QDebug>
#include <QLabel>
#include <QVBoxLayout>

namespace kavri {

// The order of the tests matters: a failed first page also has no items, so it must be caught
// before the empty case. With page 1, no items, no failure and a completed header the result is
// empty; while the header is in another state it is items, so neither the failed nor the empty
// view appears during a refresh.
ListBody chooseBody(const BodyRule& rule, bool isFirstLoad, qint64 pageIndex, RefreshStatus header,
                    bool noItems, bool loadFailed) {
    if (rule.firstLoadView && isFirstLoad && pageIndex == 1)
        return ListBody::firstLoad;
    const bool headerAtRest = header == RefreshStatus::idle || header == RefreshStatus::completed;
    // A first page that failed is no empty list, also where an empty list shows nothing.
    if (loadFailed && pageIndex == 1 && headerAtRest && noItems)
        return ListBody::failed;
    if (rule.emptyView && pageIndex == 1 && headerAtRest && noItems &&
        (!rule.emptyWaitsForAnswer || !isFirstLoad))
        return ListBody::empty;
    return ListBody::items;
}

// Stands in for the list when the lookup finds no controller, so the page still gets a widget; the
// error text goes to the debug log and the label shows just the tag.
QWidget* controllerNotFound(const QString& tag, const QString& error) {
    const QString shown = tag.isEmpty() ? QStringLiteral("null") : tag;
    qDebug().noquote() << QStringLiteral("ERROR: Controller with tag ") + shown +
                              QStringLiteral(" is not found! Error: ") + error;
    auto* label = new Label(QStringLiteral("Controller ") + shown + QStringLiteral(" not found"));
    label->setAlignment(Qt::AlignCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, controls::errorText);
    label->setPalette(pal);
    return label;
}

PagedListView::PagedListView(std::unique_ptr<PagedSource> source, PagedListConfig config, QWidget* parent)
    : QWidget(parent), _source(std::move(source)), _config(std::move(config)), _list(new VirtualListView) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!_config.rowCountName.isEmpty()) {
        _countHeader = new Label;
        _countHeader->setContentsMargins(16, 8, 0, 8);
        _countHeader->setAutoFillBackground(true);
        QPalette pal = _countHeader->palette();
        pal.setColor(QPalette::Window, controls::pageBackground());
        TextStyle style = _config.rowCountStyle.value_or(
            TextStyle{14, TextStyle::Weight::bold, TextStyle::Overflow::inherit, controls::textSecondary()});
        pal.setColor(QPalette::WindowText, style.color.isValid() ? style.color : controls::textSecondary());
        _countHeader->setPalette(pal);
        _countHeader->setFont(style.font(_countHeader->font()));
        column->addWidget(_countHeader);
    }
    if (_config.supView)
        column->addWidget(_config.supView);
    column->addWidget(_list, 1);

    _list->setOrientation(_config.orientation);
    if (_config.layout)
        _list->setItemLayout(_config.layout());
    _list->setPadding(_config.padding);
    _list->setTrailingSpace(_config.trailingSpace);
    _list->setShrinkWrap(_config.shrinkWrap);
    _list->setAdapter(_source.get());

    PagedSource* src = _source.get();
    // The source calls its controller unchecked in loadMore() and refresh(), so both callbacks
    // test this weak pointer first and finish at once when the controller is gone.
    const QPointer<Controller> controller(src->controller());
    _refresh = RefreshBehavior::attach(
        _list,
        [controller, src]() -> QCoro::Task<void> {
            if (controller)
                return src->loadMore();
            return doneAtOnce();
        },
        [controller, src]() -> QCoro::Task<void> {
            if (controller)
                return src->refresh();
            return doneAtOnce();
        },
        src->refreshController(), _config.refresh);
    connect(_refresh, &RefreshBehavior::headerStatusChanged, this, [this] { chooseAndShowBody(); });
    connect(_list, &VirtualListView::itemClicked, this, [this](int index) {
        if (index < _source->count())
            _source->clicked(index);
    });
    // Comes after _refresh is set, because rebuild() reads the header status through it.
    follow(
        src->controller(), this, [this] { rebuild(); }, src->refreshId());
}

// The list is a child widget, deleted by the QWidget destructor after the _source member has
// already gone, so it must let go of the adapter here.
PagedListView::~PagedListView() {
    // The rows go before the source that binds them.
    _list->setAdapter(nullptr);
}

void PagedListView::rebuild() {
    if (_countHeader) {
        const QString count = _config.rowCount.isEmpty() ? _source->total() : _config.rowCount;
        _countHeader->setText(count + QStringLiteral("个") + _config.rowCountName);
    }
    const int n = _source->count();
    const quint64 resets = _source->resets();
    const quint64 replacements = _source->replacements();
    chooseAndShowBody();
    if (_body == ListBody::items) {
        // A reset or a shorter list invalidates the rows as a whole. Otherwise growth from 20 to
        // 40 records is reported as itemsAppended(20), and an unchanged count just binds the
        // visible rows again.
        if (resets != _shownResets || n < _shownCount) {
            _list->reload();
        } else if (replacements != _shownReplacements) {
            // Records read again in place: a new one may stand before those shown.
            if (n > _shownCount)
                _list->itemsAppended(_shownCount);
            _list->rebindVisible();
        } else if (n > _shownCount) {
            _list->itemsAppended(_shownCount);
        } else {
            _list->rebindVisible();
        }
    }
    // Recorded whichever body is showing; a later switch to items reloads the list anyway.
    _shownCount = n;
    _shownResets = resets;
    _shownReplacements = replacements;
}

void PagedListView::chooseAndShowBody() {
    const ListBody body =
        chooseBody(_config.body, _source->isFirstLoad(), _source->pageIndex(), _refresh->headerStatus(),
                   _source->count() == 0, _source->lastLoadFailed());
    // Keeps the current placeholder from being rebuilt at each notification. _bodyShown lets the
    // first call through even if _body already equals the choice.
    if (_bodyShown && body == _body)
        return;
    _bodyShown = true;
    _body = body;
    switch (body) {
    case ListBody::firstLoad:
        _list->setPlaceholder(_config.firstLoadView ? _config.firstLoadView() : new LoadingView);
        break;
    case ListBody::empty:
        _list->setPlaceholder(_config.emptyView ? _config.emptyView() : new EmptyView);
        break;
    case ListBody::failed: {
        EmptyViewOptions failed;
        failed.title = refresh_texts::failed();
        // Held weakly, since the tap handler is kept by the placeholder and may outlive the
        // refresh behaviour.
        const QPointer<RefreshBehavior> refresh(_refresh);
        failed.onTap = [refresh] {
            if (refresh)
                refresh->requestRefresh();
        };
        _list->setPlaceholder(new EmptyView(failed));
        break;
    }
    case ListBody::items:
        _list->setPlaceholder(nullptr);
        _list->reload();
        // Brought up to date together with the reload, so that rebuild(), which compares these
        // right after this call, does not reload a second time.
        _shownCount = _source->count();
        _shownResets = _source->resets();
        break;
    }
}

} // namespace kavri

#include "moc_paged_list_view.cpp"
