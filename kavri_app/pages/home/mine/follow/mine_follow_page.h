#pragma once
// "/mine/follow?type=follow" and "?type=fens": the creators the member follows, or the member's
// fans, page by page, each with its follow button; a follow change reloads the list.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/painter_list_model.h"

#include <QWidget>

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

class MineFollowPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineFollowPage(MineFollowController* controller, QWidget* parent = nullptr);
};

} // namespace kavri
