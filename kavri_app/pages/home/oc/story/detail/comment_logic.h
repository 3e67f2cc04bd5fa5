#pragma once
// The comments of one OC story, in one of three orders ("hot", "new", "onold"). Switching the
// story or the order starts again from the first page; pages of the story or order before never
// land in the list.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/comments_list_model.h"

#include <QCoro/QCoroTask>

namespace kavri {

struct OcStoryCommentState : PagingState<CommentsListModel> {};

class CommentLogic final : public PagingController<CommentsListModel, OcStoryCommentState> {
    Q_OBJECT
public:
    explicit CommentLogic(QString storyId = {}) : _storyId(std::move(storyId)) {}
    static QString tagFor(const QString& timeTag) { return QStringLiteral("CommentLogic") + timeTag; }
    void onInit() override;
    const QString& storyId() const { return _storyId; }
    const QString& sort() const { return _sort; }
    void setPid(const QString& storyId);
    // A new order shows the first-page loading view again; the current one changes nothing.
    void setSort(const QString& sort);

protected:
    std::unique_ptr<OcStoryCommentState> getState() override {
        return std::make_unique<OcStoryCommentState>();
    }
    QCoro::Task<std::optional<PagingData<CommentsListModel>>> loadData() override;

private:
    QString _storyId;
    QString _sort = QStringLiteral("new");
};

} // namespace kavri
