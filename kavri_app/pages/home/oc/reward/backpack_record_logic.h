#pragma once
// "/oc/backpackRecord": the member's gift records month by month (given to an OC, claimed as a
// member, bought), filtered by kind and month, and deleted in a mode of their own. A filter
// change reloads from page 1; a deletion shows only after the server took it.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu_model.h"
#include "kavri_app/models/reward_record_model.h"

#include <QDateTime>
#include <QStringList>

namespace kavri {

struct BackpackRecordState : PagingState<RewardRecordModel> {
    explicit BackpackRecordState(const QDateTime& now);
    DropDownMenuModel categoryMenu;
    QDateTime openedAt;
    QString filter;      // "" until a kind is chosen, then "all", "out" or "get"
    QString filterMonth; // "yyyyMM"
    QString month;       // "MM"
    QString year;        // "yyyy"
    bool isDelete = false;
    QStringList idList;
};

class BackpackRecordLogic final : public PagingController<RewardRecordModel, BackpackRecordState> {
    Q_OBJECT
public:
    void onInit() override;

    bool isDelete() const { return pagingState().isDelete; }
    const DropDownMenuModel& categoryMenu() const { return pagingState().categoryMenu; }
    // The month bar: the shown year + "年" + the shown month + "月".
    QString monthText() const {
        return pagingState().year + QStringLiteral("年") + pagingState().month + QStringLiteral("月");
    }
    const QStringList& idList() const { return pagingState().idList; }
    bool isChosen(const QString& id) const { return pagingState().idList.contains(id); }
    bool isDeleting() const { return _deleting; }
    // "删除", or "删除(" + the count + ")" in delete mode.
    QString actionText() const;

    void setCategory(const DropDownMenuModel& model, const QString& value);
    void setTime(int year, int month);
    void setDelete();
    void addIdList(const QString& id);
    void deleteIdList(const QString& id);
    // A row tapped in delete mode: chosen or no longer chosen.
    void toggle(const QString& id);
    // Deletes the chosen records; true when the server took it.
    QCoro::Task<bool> deleteRewardLogs();

protected:
    std::unique_ptr<BackpackRecordState> getState() override;
    QCoro::Task<std::optional<PagingData<RewardRecordModel>>> loadData() override;

private:
    bool _deleting = false;
};

} // namespace kavri
