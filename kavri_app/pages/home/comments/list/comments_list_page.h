#pragma once
// The comments of one piece of content: the sort header, the paged list of comment cards and the
// bar that opens the comment input sheet. A page of the route "/comments/list", and the sheet
// the post picture preview shows.
#include "kavri_app/pages/home/comments/list/comments_list_launcher.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace kavri {

class CommentsListController;

class CommentsListPage final : public QWidget {
    Q_OBJECT
public:
    explicit CommentsListPage(CommentsListController* controller, QWidget* parent = nullptr);

    CommentsListController* controller() const;
    QLabel* sortTitle() const { return _title; }
    QWidget* sortSwitch() const { return _switch; }
    QLabel* sortSwitchLabel() const { return _switchLabel; }
    QWidget* inputBar() const { return _bar; }
    QWidget* list() const { return _list; }

    // The bar's tap: the comment input sheet for a new comment.
    void openInput();
    // A card's reply: the sheet with the reply line, posting a reply to `rid`.
    void openReply(const QString& rid, const QString& memberName);
    QSize sizeHint() const override;

private:
    void rebuild();

    QPointer<CommentsListController> _c;
    QLabel* _title;
    QWidget* _switch;
    QWidget* _hotMark;
    QWidget* _newMark;
    QLabel* _switchLabel;
    QWidget* _list;
    QWidget* _bar;
};

} // namespace kavri
