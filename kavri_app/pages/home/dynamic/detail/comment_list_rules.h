#pragma once
// What the post and artwork details share about their comment lists: how an event changes a
// loaded list (a posted reply is read back from its event, comment_actions.h), and the width the
// details lay their pictures out for.
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/models/comments_list_model.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QVariantMap>

namespace kavri {

enum class CommentListChange {
    none,   // the list is as it was
    rows,   // rows changed in place: show them again
    reload, // load the list from its first page
};
// Applies a comment event to a loaded list on page `pageIndex`.
CommentListChange applyCommentListEvent(QList<CommentsListModel>& list, const EventbusEntity& e,
                                        qint64 pageIndex);
// The same for a paged comment list controller, which then reloads or shows its changed rows.
template <typename List> void followCommentListEvent(List& list, const EventbusEntity& e) {
    switch (applyCommentListEvent(list.pagingState().dataList, e, list.pagingState().pageIndex)) {
    case CommentListChange::reload:
        spawn(list.refreshData());
        break;
    case CommentListChange::rows:
        list.partialRefresh();
        break;
    case CommentListChange::none:
        break;
    }
}

// The active window's width, else the first visible window's; 0 without one.
double activeWindowWidth();

} // namespace kavri
