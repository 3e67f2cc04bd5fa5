#pragma once
// "/mine/history" ("最近浏览"): the posts the member looked at, liked or commented on, under
// day headings ("今日", "昨日", else the day), twenty a page, each a post card with like and delete.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/history_dynamic_model.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class MineHistoryState final : public PagingState<HistoryDynamicModel> {};

class MineHistoryLogic final : public PagingController<HistoryDynamicModel, MineHistoryState> {
    Q_OBJECT
public:
    void onInit() override;
    const QString& type() const { return _type; } // "all", "like" or "review"

    // The filter, then the list again from page 1.
    void setType(const QString& filter);
    // Whether entry `index` opens a new day.
    bool startsDay(int index) const;

    // The card's actions: the command only; the list stays as it is until the next reload.
    QCoro::Task<bool> doLike(QString proId);
    QCoro::Task<void> doDeleteDynamic(QString proId);

protected:
    std::unique_ptr<MineHistoryState> getState() override;
    QCoro::Task<std::optional<PagingData<HistoryDynamicModel>>> loadData() override;

private:
    QString _type = QStringLiteral("all");
};

class MineHistoryView final : public QWidget {
    Q_OBJECT
public:
    explicit MineHistoryView(MineHistoryLogic* logic, QWidget* parent = nullptr);

private:
    void rebuildChips();

    QPointer<MineHistoryLogic> _logic;
    QWidget* _chips = nullptr;
    QWidget* _chipRow = nullptr;
};

} // namespace kavri
