#pragma once
// Lists whose controllers start no page of their own (the activity lists, the entries, the
// topic's works) ask for their first page the first time they are on screen: a list that is
// never shown is never asked for, and one shown again keeps what it loaded.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/errors.h"

#include <QPointer>
#include <QWidget>
#include <functional>

namespace kavri {

// Runs `start` once, when `list` is first shown.
void onFirstShow(QWidget* list, std::function<void()> start);

// The first page of `controller`, when nothing was asked for yet.
template <class C> void loadFirstPageWhenShown(QWidget* list, C* controller) {
    const QPointer<C> c(controller);
    onFirstShow(list, [c] {
        if (c && c->pagingState().isFirstLoad && !c->isLoading() && c->pagingState().dataList.isEmpty())
            spawn(c->loadMoreData());
    });
}

} // namespace kavri
