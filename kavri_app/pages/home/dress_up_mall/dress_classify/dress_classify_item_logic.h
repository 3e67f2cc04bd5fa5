#pragma once
// One kind's list in the category browser: SKINSEARCH pages of 12 with its sort ("hot",
// "sell", "new") and source ("kv", "diy", "vip" or all). Registered under its kind word; its
// list, sort, source and page stay while the mall is open.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/dress_product_model.h"

namespace kavri {

class DressClassifyItemState final : public PagingState<DressProductModel> {
public:
    QString cate;
    QString filter;
    QString filterName = QStringLiteral("筛选");
    QString sort = QStringLiteral("hot");
    std::optional<qint64> totalPages;
    bool isCollection = false;
    bool isFilter = false;
    int crossAxisCount = 3;
    double childAspectRatio = 0.803;
};

class DressClassifyItemLogic final : public PagingController<DressProductModel, DressClassifyItemState> {
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 12;
    explicit DressClassifyItemLogic(QString cate = {});

    static DressClassifyItemLogic* to(const QString& cate);

    DressClassifyItemState& state() { return pagingState(); }
    const DressClassifyItemState& state() const { return pagingState(); }

    // Takes the kind (columns, cell aspect); loads page 1 the first time only, so a view that is
    // built again (a new width) keeps what is loaded.
    void init(const QString& cate);
    QCoro::Task<void> onRefresh() { return refreshData(); }
    QCoro::Task<void> onLoad() { return loadMoreData(); }
    void setSort(const QString& sort);
    void upDateFilter(const QString& filter, const QString& name);
    void setIsFilter();

protected:
    std::unique_ptr<DressClassifyItemState> getState() override;
    QCoro::Task<std::optional<PagingData<DressProductModel>>> loadData() override;

private:
    QString _cate;
    bool _started = false;
};

} // namespace kavri
