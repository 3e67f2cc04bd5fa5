#pragma once
// The paged containers every feed, grid and waterfall is built from.
//
// A page registers its PagingController<Item> (by type and tag) and its view calls one of
// the build functions with the rows to show:
//
//     class PostRow : public BoundRow<PostEntity> {
//         void bind(const PostEntity& post, int index) override;  // point the row at a record
//     };
//     layout->addWidget(buildRefreshList<PostEntity, PostListLogic>(rowsOf<PostRow>(),
//                                                                  {.tag = tag, .onItemClick = open}));
//
// Rows are recycled: a row is made once and bound to whichever record scrolls into view, so
// bind() must set everything the row shows (and clear what a record lacks). Rows report their
// height through their layout (heightForWidth) or sizeHint; it is measured once per width.
// For a small list whose rows are cheap, builtRows(fn) makes a fresh widget per bind instead.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/list/paged_list_view.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/dependency_container.h"

#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <optional>

namespace kavri {

// A row that can show any record of its type.
template <class T> class BoundRow : public QWidget {
public:
    using Record = T;
    using QWidget::QWidget;
    virtual void bind(const T& record, int index) = 0;
};

// How a container makes and sizes its rows.
template <class T> struct RowSpec {
    std::function<BoundRow<T>*(int kind)> create;
    std::function<int(const T&, int)> kindOf{};                 // one kind when none
    std::function<double(const T&, int, double)> knownExtent{}; // height at a width, without building
};

// Rows of one class, made with its default constructor.
template <class Row> RowSpec<typename Row::Record> rowsOf() {
    return {[](int) -> BoundRow<typename Row::Record>* { return new Row; }};
}

// A row that builds a fresh widget from (record, index) at every bind: for short lists.
template <class T> RowSpec<T> builtRows(std::function<QWidget*(const T&, int)> build) {
    class Built final : public BoundRow<T> {
    public:
        explicit Built(std::function<QWidget*(const T&, int)> b) : _build(std::move(b)) {
            _box = new QVBoxLayout(this);
            _box->setContentsMargins(0, 0, 0, 0);
        }
        void bind(const T& record, int index) override {
            delete _child;
            _child = _build(record, index);
            _box->addWidget(_child);
        }

    private:
        std::function<QWidget*(const T&, int)> _build;
        QVBoxLayout* _box;
        QWidget* _child = nullptr;
    };
    return {[build](int) -> BoundRow<T>* { return new Built(build); }};
}

template <class T> using ItemClick = std::function<void(const T&, int)>;

// The state of controller C (a PagingController<T, S>) as a PagedSource.
template <class T, class C> class PagingSource final : public PagedSource {
public:
    PagingSource(C* controller, RowSpec<T> rows, ItemClick<T> onClick)
        : _c(controller), _rows(std::move(rows)), _onClick(std::move(onClick)) {}

    int count() const override { return _c ? int(_c->pagingState().dataList.size()) : 0; }
    int kindOf(int index) const override {
        return _rows.kindOf && index < count() ? _rows.kindOf(_c->pagingState().dataList.at(index), index)
                                               : 0;
    }
    QWidget* createRow(int kind) override { return _rows.create(kind); }
    void bindRow(QWidget* row, int index) override {
        if (index < count())
            static_cast<BoundRow<T>*>(row)->bind(_c->pagingState().dataList.at(index), index);
    }
    double knownExtent(int index, double crossExtent) const override {
        if (!_rows.knownExtent || index >= count())
            return -1;
        return _rows.knownExtent(_c->pagingState().dataList.at(index), index, crossExtent);
    }
    Controller* controller() const override { return _c; }
    bool isFirstLoad() const override { return _c && _c->pagingState().isFirstLoad; }
    qint64 pageIndex() const override { return _c ? _c->pagingState().pageIndex : 1; }
    QString total() const override { return _c ? _c->pagingState().total : QStringLiteral("0"); }
    QString refreshId() const override { return _c ? _c->pagingState().refreshId : QString(); }
    quint64 resets() const override { return _c ? _c->pagingState().resets : 0; }
    quint64 replacements() const override { return _c ? _c->pagingState().replacements : 0; }
    RefreshController* refreshController() const override { return _c ? _c->refreshController() : nullptr; }
    bool lastLoadFailed() const override { return _c && _c->lastLoadFailed(); }
    QCoro::Task<void> refresh() override { return _c->refreshData(); }
    QCoro::Task<void> loadMore() override { return _c->loadMoreData(); }
    void clicked(int index) override {
        if (_onClick && index < count())
            _onClick(_c->pagingState().dataList.at(index), index);
    }

private:
    QPointer<C> _c;
    RowSpec<T> _rows;
    ItemClick<T> _onClick;
};

namespace detail {
template <class T, class C>
QWidget* pagedView(const QString& tag, bool guarded, RowSpec<T> rows, ItemClick<T> onClick,
                   PagedListConfig config) {
    C* controller = di().find<C>(tag);
    if (!controller) {
        if (guarded)
            return controllerNotFound(tag,
                                      QStringLiteral("no controller registered under this type and tag"));
        // An unguarded member: the page forgot to register its controller before building.
        qWarning().noquote() << QStringLiteral("paged view built without its controller, tag ") +
                                    (tag.isEmpty() ? QStringLiteral("null") : tag);
        return controllerNotFound(tag, QStringLiteral("the page registered no controller"));
    }
    return new PagedListView(
        std::make_unique<PagingSource<T, C>>(controller, std::move(rows), std::move(onClick)),
        std::move(config));
}
} // namespace detail

template <class T> struct RefreshListOptions {
    QString tag{};
    bool enablePullDown = true;
    bool isShowMore = true;
    bool isShowLoading = false;
    bool isShowEmpty = true;
    std::function<QWidget*()> emptyView{};
    std::optional<QString> emptyTitle{};
    std::optional<QColor> emptyTitleColor{};
    std::optional<double> emptyTop{};
    QString rowCountName{};
    QString rowCount{};
    std::optional<TextStyle> rowCountNameStyle{};
    QWidget* supView = nullptr;
    ItemClick<T> onItemClick{};
    bool shrinkWrap = false;
    bool isSafeSpace = false; // a 60 px blank after the last item
};

EmptyViewOptions listEmptyOptions(const std::optional<QString>& title,
                                  const std::optional<QColor>& titleColor, const std::optional<double>& top);

// The vertical paged list.
template <class T, class C = PagingController<T>>
QWidget* buildRefreshList(RowSpec<T> rows, RefreshListOptions<T> o = {}) {
    PagedListConfig config;
    config.body = {o.isShowLoading, o.isShowEmpty, true};
    config.refresh = {o.enablePullDown, o.isShowMore};
    config.trailingSpace = o.isSafeSpace ? 60 : 0;
    config.shrinkWrap = o.shrinkWrap;
    if (o.emptyView)
        config.emptyView = o.emptyView;
    else {
        const EmptyViewOptions e = listEmptyOptions(o.emptyTitle, o.emptyTitleColor, o.emptyTop);
        config.emptyView = [e] { return new EmptyView(e); };
    }
    config.rowCountName = o.rowCountName;
    config.rowCount = o.rowCount;
    config.rowCountStyle = o.rowCountNameStyle;
    config.supView = o.supView;
    return detail::pagedView<T, C>(o.tag, true, std::move(rows), std::move(o.onItemClick), std::move(config));
}

// Cells at most 220 wide, 6 apart, width to height 0.78; no pull-down; the empty view shows
// before the first answer too.
template <class T, class C = PagingController<T>>
QWidget* buildRefreshGrid(RowSpec<T> rows, ItemClick<T> onItemClick = {}, const QString& tag = {}) {
    PagedListConfig config;
    config.body = {false, true, false};
    config.refresh = {false, true};
    config.layout = [] { return std::make_unique<GridLayout>(GridLayout::maxWidth(0.78)); };
    return detail::pagedView<T, C>(tag, false, std::move(rows), std::move(onItemClick), std::move(config));
}

template <class T> struct GridGeneralOptions {
    bool isShowMore = true;
    ItemClick<T> onItemClick{};
    bool shrinkWrap = false;
    QString tag{};
};

// The caller's fixed-column grid (GridLayout::fixedColumns).
template <class T, class C = PagingController<T>>
QWidget* buildRefreshGridGeneral(GridLayout::Rule grid, RowSpec<T> rows, GridGeneralOptions<T> o = {}) {
    PagedListConfig config;
    config.body = {false, true, false};
    config.refresh = {true, o.isShowMore};
    config.shrinkWrap = o.shrinkWrap;
    config.layout = [grid] { return std::make_unique<GridLayout>(grid); };
    return detail::pagedView<T, C>(o.tag, false, std::move(rows), std::move(o.onItemClick),
                                   std::move(config));
}

struct GoodsGridOptions {
    QString tag{};
    bool isShowLoading = false;
    bool shrinkWrap = false;
    Insets padding{};
    QString rowCountName{};
    std::optional<TextStyle> rowCountNameStyle{};
    std::optional<QString> emptyTitle{};
    std::optional<double> emptyImageWidth{};
    std::optional<double> emptyImageHeight{};
};

// The responsive goods grid (GridLayout::goods); no tap of its own.
template <class T, class C = PagingController<T>>
QWidget* buildRefreshGridGoods(RowSpec<T> rows, GoodsGridOptions o = {}) {
    PagedListConfig config;
    config.body = {o.isShowLoading, true, true};
    config.layout = [] { return std::make_unique<GridLayout>(GridLayout::goods()); };
    config.padding = o.padding;
    config.shrinkWrap = o.shrinkWrap;
    config.rowCountName = o.rowCountName;
    config.rowCountStyle = o.rowCountNameStyle;
    EmptyViewOptions e;
    e.title = o.emptyTitle.value_or(e.title);
    e.imageWidth = o.emptyImageWidth.value_or(e.imageWidth);
    e.imageHeight = o.emptyImageHeight.value_or(e.imageHeight);
    config.emptyView = [e] { return new EmptyView(e); };
    return detail::pagedView<T, C>(o.tag, false, std::move(rows), {}, std::move(config));
}

// Cells at most 220 wide, 6 apart, 168 to 230; the empty view shows before the first answer.
template <class T, class C = PagingController<T>>
QWidget* buildRefreshFactoryGrid(RowSpec<T> rows, const QString& tag = {}) {
    PagedListConfig config;
    config.body = {false, true, false};
    config.layout = [] { return std::make_unique<GridLayout>(GridLayout::maxWidth(168.0 / 230.0)); };
    return detail::pagedView<T, C>(tag, false, std::move(rows), {}, std::move(config));
}

template <class T> struct WaterfallOptions {
    QString tag{};
    bool enablePullDown = true;
    bool isShowMore = true;
    ItemClick<T> onItemClick{};
    bool shrinkWrap = false;
    Insets padding{};
    double crossAxisSpacing = 0;
    double mainAxisSpacing = 0;
};

// Two columns of tiles of their own heights; the loading view always shows before the first
// answer. Give RowSpec::knownExtent when a tile's height follows from its record (an aspect
// ratio), so tiles are placed without being built.
template <class T, class C = PagingController<T>>
QWidget* buildRefreshWaterfall(RowSpec<T> rows, WaterfallOptions<T> o = {}) {
    PagedListConfig config;
    config.body = {true, true, true};
    config.refresh = {o.enablePullDown, o.isShowMore};
    config.padding = o.padding;
    config.shrinkWrap = o.shrinkWrap;
    const double main = o.mainAxisSpacing, cross = o.crossAxisSpacing;
    config.layout = [main, cross] { return std::make_unique<WaterfallLayout>(2, main, cross); };
    return detail::pagedView<T, C>(o.tag, false, std::move(rows), std::move(o.onItemClick),
                                   std::move(config));
}

// The topic picker's first-load column and its "create this topic" row.
QWidget* topicLoadingView();
QWidget* topicCreateRow(const QString& keyword, std::function<void(const QString&)> onCreate);

// The topic list of the composer's topic picker (controller looked up by type alone).
template <class T, class C = PagingController<T>>
QWidget* buildRefreshTopic(RowSpec<T> rows, const QString& keyword,
                           std::function<void(const QString&)> onCreate, ItemClick<T> onItemClick) {
    PagedListConfig config;
    config.body = {true, true, true};
    config.firstLoadView = [] { return topicLoadingView(); };
    config.emptyView = [keyword, onCreate] { return topicCreateRow(keyword, onCreate); };
    return detail::pagedView<T, C>({}, false, std::move(rows), std::move(onItemClick), std::move(config));
}

// A sideways row of items 7 apart with a sideways refresh header and footer (controller
// looked up by type alone, guarded).
template <class T, class C = PagingController<T>>
QWidget* buildRefreshHorizontalList(RowSpec<T> rows, ItemClick<T> onItemClick = {}) {
    PagedListConfig config;
    config.body = {false, true, true};
    config.orientation = Qt::Horizontal;
    config.layout = [] { return std::make_unique<LinearLayout>(7); };
    return detail::pagedView<T, C>({}, true, std::move(rows), std::move(onItemClick), std::move(config));
}

} // namespace kavri
