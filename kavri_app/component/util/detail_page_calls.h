#pragma once
// How the post and artwork detail pages reach their controllers from rows, sheets and dialogs
// that may outlive them: every call first checks the controller is still there.
#include "kavri_app/component/widgets/comments_card.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

namespace kavri::detail_calls {

template <class C> QCoro::Task<bool> likeComment(QPointer<C> c, QString rid) {
    if (!c)
        co_return false;
    co_return co_await c->doLikeComment(rid);
}

template <class C> QCoro::Task<void> deleteComment(QPointer<C> c, QString rid) {
    if (c)
        co_await c->doDeleteComment(rid);
}

template <class C> QCoro::Task<void> pinComment(QPointer<C> c, QString rid, QString value) {
    if (c)
        co_await c->doTopComment(rid, value);
}

// The comment rows' like, delete and pin.
template <class C> void connectCommentRows(CommentsCardOptions& o, QPointer<C> c) {
    o.onLike = [c](QString rid) { return likeComment(c, rid); };
    o.onDelete = [c](QString rid) { return deleteComment(c, rid); };
    o.onTop = [c](QString rid, QString value) { return pinComment(c, rid, value); };
}

// The page closes only once the service agreed; a refusal leaves it open with its message.
template <class P, class C> QCoro::Task<void> deleteWorkThenClose(QPointer<P> page, QPointer<C> c) {
    if (!c)
        co_return;
    const bool ok = co_await c->doDeleteDynamic();
    if (ok && page)
        closePanelPage(page);
}

// The folder chooser closes once the move was answered, whatever the answer.
template <class C>
QCoro::Task<void> moveFavouriteThenClose(QPointer<C> c, QString folder, QString entry, PanelClose close) {
    if (c)
        co_await c->moveFavoriteGroup(folder, entry);
    if (close)
        close();
}

} // namespace kavri::detail_calls
