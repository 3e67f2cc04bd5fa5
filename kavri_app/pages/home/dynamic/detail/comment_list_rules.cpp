/*
 * Works out how one comment event changes a loaded comment list, and finds a window width for
 * laying out pictures. applyCommentListEvent() edits the caller's list directly and reports what
 * has to be refreshed; followCommentListEvent() turns that result into a reload or a refresh of
 * the rows. Events that match no loaded comment leave the list alone.
 */
#include "kavri_app/pages/home/dynamic/detail/comment_list_rules.h"
#include "kavri_app/component/util/comment_actions.h"

#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/utils/value_util.h"

#include <QApplication>
#include <QWidget>

namespace kavri {

CommentListChange applyCommentListEvent(QList<CommentsListModel>& list, const EventbusEntity& e,
                                        qint64 pageIndex) {
    if (e.is(EventKind::dynamicComment)) {
        if (!e.comboData) {
            // A new comment elsewhere: a list not scrolled past its second page shows it.
            return pageIndex < 3 ? CommentListChange::reload : CommentListChange::none;
        }
        const QString rid = e.comboData->value(QStringLiteral("rid")).toString();
        if (rid.isEmpty())
            return CommentListChange::none;
        for (CommentsListModel& c : list)
            if (ValueUtil::orEmpty(c.rid) == rid) {
                // The field is optional, so the replies are copied out, extended and stored back;
                // a comment without replies starts from an empty list.
                QList<CommentsListReplyModel> replies = c.relist.value_or(QList<CommentsListReplyModel>());
                replies.append(commentReplyOf(*e.comboData));
                c.relist = replies;
                return CommentListChange::rows;
            }
        return CommentListChange::none;
    }
    if (e.is(EventKind::commentDelete)) {
        if (e.id().isEmpty())
            return CommentListChange::none;
        const qsizetype before = list.size();
        list.removeIf([&e](const CommentsListModel& c) { return ValueUtil::orEmpty(c.rid) == e.id(); });
        // An id that is not in the list leaves the size unchanged, so no refresh is asked for.
        return list.size() != before ? CommentListChange::rows : CommentListChange::none;
    }
    if (e.is(EventKind::commentTop)) {
        for (qsizetype i = 0; i < list.size(); ++i) {
            if (e.id().isEmpty() || ValueUtil::orEmpty(list[i].rid) != e.id())
                continue;
            const QString value = e.value.value_or(QString());
            if (value == u"0") {
                list[i].IsTop = QStringLiteral("0");
            } else {
                // Pinning C in A, B, C gives C, A, B. The function returns right after, so the
                // loop never continues over the shifted list.
                CommentsListModel c = list.takeAt(i);
                c.IsTop = value;
                list.prepend(c);
            }
            return CommentListChange::rows;
        }
    }
    return CommentListChange::none;
}

double activeWindowWidth() {
    if (QWidget* w = QApplication::activeWindow())
        return w->width();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->isWindow())
            return w->width();
    return 0;
}

} // namespace kavri
