#pragma once
// The creators the member follows ("follow"), or the member's fans ("fens"), page by page, with
// the follow button's action: the member's follow page "/mine/follow" and the commission plan's
// creator search list them.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/painter_list_model.h"

namespace kavri {

class MineFollowState final : public PagingState<PainterListModel> {};

class MineFollowController final : public PagingController<PainterListModel, MineFollowState> {
    Q_OBJECT
public:
    // `type` is "follow" (also when empty) or "fens".
    explicit MineFollowController(const QString& type = {});
    void onInit() override;
    const QString& type() const { return _type; }
    const QString& title() const { return _title; }

    // FOLLOWME under the loading overlay; announces the new follow only when the server took it.
    // One at a time: a tap while one runs does nothing.
    QCoro::Task<void> doFollow(QString memberId);
    // The follow button: the follow, then the list again from page 1, whatever the answer.
    QCoro::Task<void> followThenReload(QString memberId);
    bool following() const { return _following; }

protected:
    std::unique_ptr<MineFollowState> getState() override;
    QCoro::Task<std::optional<PagingData<PainterListModel>>> loadData() override;

private:
    QString _type;
    QString _title;

    bool _following = false;
};

} // namespace kavri
