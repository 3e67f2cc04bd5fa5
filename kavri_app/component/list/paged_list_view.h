#pragma once
// The view of one paged list: an optional count header, an optional view above the list, and
// the refreshing VirtualListView whose body is chosen from the paging state: the first-load
// view, the empty view, the failure view of a first page that did not arrive, or the rows. It keeps no list
// state of its own; it reads the paging controller's state through a PagedSource whenever the controller
// signals the state's update id, and whenever the refresh header changes.
#include "kavri_app/component/list/refresh_view.h"
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/theme/text_style.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace kavri {

// failed: the first page did not arrive (or could not be read); its view offers a retry.
enum class ListBody { firstLoad, empty, failed, items };

// Which body the state asks for. `firstLoadView`: the member has a first-load view and wants it;
// `emptyWaitsForAnswer`: the empty view only after the first answer (some grids show it at once).
struct BodyRule {
    bool firstLoadView = false;
    bool emptyView = true;
    bool emptyWaitsForAnswer = true;
};
ListBody chooseBody(const BodyRule& rule, bool isFirstLoad, qint64 pageIndex, RefreshStatus header,
                    bool noItems, bool loadFailed = false);

// What the view reads of a paging controller, whatever its record type.
class PagedSource : public ListAdapter {
public:
    virtual Controller* controller() const = 0;
    virtual bool isFirstLoad() const = 0;
    virtual qint64 pageIndex() const = 0;
    virtual QString total() const = 0;
    virtual QString refreshId() const = 0;
    // Changes whenever the list starts again from page 1.
    virtual quint64 resets() const = 0;
    // Changes whenever the records were read again and put in place of those shown, in any order.
    virtual quint64 replacements() const = 0;
    virtual RefreshController* refreshController() const = 0;
    // The last load failed: the list is as it was before it.
    virtual bool lastLoadFailed() const = 0;
    virtual QCoro::Task<void> refresh() = 0;
    virtual QCoro::Task<void> loadMore() = 0;
    virtual void clicked(int index) = 0;
};

struct PagedListConfig {
    BodyRule body;
    RefreshOptions refresh;
    Qt::Orientation orientation = Qt::Vertical;
    std::function<std::unique_ptr<ItemLayout>()> layout; // none: one item after another
    Insets padding;
    double trailingSpace = 0; // blank after the last item
    bool shrinkWrap = false;
    // The placeholders; none: LoadingView and EmptyView with defaults.
    std::function<QWidget*()> firstLoadView;
    std::function<QWidget*()> emptyView;
    // The count header ("<total>个<noun>"), shown when the noun is not empty.
    QString rowCountName;
    QString rowCount; // shown instead of the state's total when not empty
    std::optional<TextStyle> rowCountStyle;
    QWidget* supView = nullptr; // placed between the header and the list; the view owns it
};

class PagedListView final : public QWidget {
    Q_OBJECT
public:
    PagedListView(std::unique_ptr<PagedSource> source, PagedListConfig config, QWidget* parent = nullptr);
    ~PagedListView() override;

    VirtualListView* list() const { return _list; }
    RefreshBehavior* refresh() const { return _refresh; }
    ListBody body() const { return _body; }
    QLabel* countHeader() const { return _countHeader; }
    // Re-reads the state (what the controller's update signal does).
    void rebuild();

private:
    void chooseAndShowBody();

    std::unique_ptr<PagedSource> _source;
    PagedListConfig _config;
    VirtualListView* _list;
    RefreshBehavior* _refresh;
    QLabel* _countHeader = nullptr;
    ListBody _body = ListBody::items;
    bool _bodyShown = false;
    int _shownCount = 0;
    quint64 _shownResets = 0;
    quint64 _shownReplacements = 0;
};

// The red text shown in place of a list whose controller is not registered.
QWidget* controllerNotFound(const QString& tag, const QString& error);

} // namespace kavri
