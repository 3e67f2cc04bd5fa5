#pragma once
// The page "评论详情": under the title bar one virtual list, the thread comment and then every
// reply, with the replies, copies, likes, action sheets and reply targets of a comment thread.
#include <QPointer>
#include <QWidget>
#include <memory>

namespace kavri {

class CommentsDetailController;
class ThreadAdapter;
class ThreadRow;
class VirtualListView;
struct ThreadItem;

class CommentsDetailPage final : public QWidget {
    Q_OBJECT
public:
    explicit CommentsDetailPage(CommentsDetailController* controller, QWidget* parent = nullptr);
    ~CommentsDetailPage() override;

    CommentsDetailController* controller() const;
    VirtualListView* list() const { return _list; }
    // The built row of list item `index` (0: the thread comment), or null when off screen.
    ThreadRow* row(int index) const;

    // The reply sheet for `rid`, with the reply line naming `replyName` when it is not empty.
    void openReply(const QString& rid, const QString& replyName);
    // The "⋯" sheet of one item: "举报" on others' items, "删除" on one's own, then "取消".
    void openMore(const ThreadItem& item, QWidget* context);

private:
    void rebuild();

    QPointer<CommentsDetailController> _c;
    std::unique_ptr<ThreadAdapter> _adapter;
    VirtualListView* _list;
};

} // namespace kavri
