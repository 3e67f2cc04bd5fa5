#pragma once
// Base of every paged list's controller: refresh starts again at page 1, load-more appends
// the next page, and the list views rebuild under the state's refreshId.
//
// A subclass gives its state (getState) and the loading of the state's pageIndex
// (loadData, usually one ApiService::callPage). Answers of an older refresh are dropped,
// and no load-more starts while a load is in flight, so a page is never asked for twice
// and a slow old answer never lands in a fresh list. A load that fails leaves the list as it
// was and tells the footer, which offers to try that page again.
#include "kavri_app/base/paging_state.h"
#include "kavri_app/base/refresh_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/api_response/paging_data.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <optional>

namespace kavri {

template <class T, class S = PagingState<T>> class PagingController : public Controller {
public:
    explicit PagingController(QObject* parent = nullptr) : Controller(parent) {}

    void onInit() override {
        Controller::onInit();
        _state = getState();
    }
    void onClose() override {
        delete _refreshController;
        _refreshController = nullptr;
        Controller::onClose();
    }

    S& pagingState() { return *_state; }
    const S& pagingState() const { return *_state; }
    RefreshController* refreshController() const { return _refreshController; }
    bool isLoading() const { return _loading; }
    // The last load did not arrive or could not be read; the list is as it was before it.
    bool lastLoadFailed() const { return _lastLoadFailed; }

    void initPaging() {
        _state->pageIndex = 1;
        _state->hasMore = true;
        ++_state->resets;
        _state->dataList.clear();
    }

    QCoro::Task<void> refreshData() {
        ++_generation;
        _loading = false; // whatever was in flight belongs to the older list now
        initPaging();
        const QPointer<Controller> self(this);
        const bool current = co_await loadPage();
        // A view that followed the answer may have closed the list (its column page left), which
        // took the footer's controller with it.
        if (!self || !current || isClosed())
            co_return;
        _refreshController->refreshCompleted();
        tellFooter();
    }

    QCoro::Task<void> loadMoreData() {
        if (_loading)
            co_return;
        const QPointer<Controller> self(this);
        const bool current = co_await loadPage();
        if (!self || !current || isClosed())
            co_return;
        tellFooter();
    }

    // Reads the pages the list holds again, from page 1, and puts them in place of its rows at
    // once: a list refreshed while the user is away (a side page over it) keeps its place and the
    // pages it had loaded. A failed page leaves the rows as they were.
    QCoro::Task<void> refreshInPlace() {
        if (_state->dataList.isEmpty() || _loading) {
            co_await refreshData();
            co_return;
        }
        const qint64 loaded =
            std::max<qint64>(1, _state->hasMore ? _state->pageIndex - 1 : _state->pageIndex);
        const quint64 generation = ++_generation;
        const qint64 before = _state->pageIndex;
        const QPointer<Controller> self(this);
        _loading = true;
        QList<T> rows;
        bool more = true;
        qint64 page = 1;
        QString total;
        for (; page <= loaded && more; ++page) {
            _state->pageIndex = page;
            std::optional<PagingData<T>> answer = co_await loadData();
            if (!self || isClosed() || generation != _generation)
                co_return;
            if (!answer || answer->listLost) {
                // As before the refresh: the next load-more asks for the page after the rows held.
                _state->pageIndex = before;
                _loading = false;
                co_return;
            }
            total = answer->rowCount;
            const bool listNotEmpty = answer->list && !answer->list->isEmpty();
            if (listNotEmpty)
                rows.append(*answer->list);
            more = answer->totalPages ? page < *answer->totalPages : listNotEmpty;
        }
        _loading = false;
        _state->dataList = rows;
        _state->total = total;
        _state->hasMore = more;
        _state->pageIndex = more ? page : page - 1;
        ++_state->replacements;
        _lastLoadFailed = false;
        update({_state->refreshId});
        tellFooter();
    }

    // Rebuilds the list views without loading (after changing an item in place).
    void partialRefresh() { update({_state->refreshId}); }

protected:
    virtual std::unique_ptr<S> getState() = 0;
    // The page numbered pagingState().pageIndex, or nothing on failure.
    virtual QCoro::Task<std::optional<PagingData<T>>> loadData() = 0;

private:
    // Loads the state's page; false when the answer was dropped (an older refresh's, or the
    // controller closed meanwhile).
    QCoro::Task<bool> loadPage() {
        if (!_state->hasMore)
            co_return true;
        const QPointer<Controller> self(this);
        const quint64 generation = _generation;
        _loading = true;
        std::optional<PagingData<T>> answer = co_await loadData();
        if (!self || isClosed() || generation != _generation)
            co_return false;
        _loading = false;
        // A page that lost its items counts as a failed load, so that the next load-more does
        // not ask for the page after it as if this one had been read.
        if (answer && answer->listLost)
            answer.reset();
        S& state = *_state;
        state.total = answer ? answer->rowCount : QStringLiteral("0");
        // A failed load is no end of the list: the list stays as it was and the same page is
        // asked for again by the next load.
        _lastLoadFailed = !answer;
        if (!answer) {
            update({state.refreshId});
            co_return true;
        }
        const bool listNotEmpty = answer && answer->list && !answer->list->isEmpty();
        if (listNotEmpty)
            state.dataList.append(*answer->list);
        const bool more = answer && answer->totalPages ? state.pageIndex < *answer->totalPages : listNotEmpty;
        state.hasMore = more;
        if (more)
            ++state.pageIndex;
        update({state.refreshId});
        co_return true;
    }

    void tellFooter() {
        if (_lastLoadFailed)
            _refreshController->loadFailed();
        else if (_state->hasMore)
            _refreshController->loadComplete();
        else
            _refreshController->loadNoData();
    }

    std::unique_ptr<S> _state;
    RefreshController* _refreshController = new RefreshController(this);
    quint64 _generation = 0;
    bool _loading = false;
    bool _lastLoadFailed = false;
};

} // namespace kavri
