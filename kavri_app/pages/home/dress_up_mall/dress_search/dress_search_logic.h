#pragma once
// The mall's search ("/dress_search": "全部" and eight kinds, each its own paged SKINSEARCH
// list of 10) and the membership search ("/dress/vip_mall/search": one list, "filter" "vip").
// A keyword goes to every tab at once; an empty keyword empties the lists and asks nothing.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/dress_product_model.h"

#include <QRectF>
#include <QStringList>
#include <QVector>

namespace kavri {

class DressSearchItemState final : public PagingState<DressProductModel> {
public:
    int columns = 3;
    double aspectRatio = 0.803;
    std::optional<qint64> totalPages;
    QString cate;
    QString keyword;
    QString sort = QStringLiteral("hot");
    QString filter;
};

class DressSearchItemLogic final : public PagingController<DressProductModel, DressSearchItemState> {
    Q_OBJECT
public:
    static constexpr qint64 kPageSize = 10;
    DressSearchItemLogic() = default;

    DressSearchItemState& state() { return pagingState(); }
    const DressSearchItemState& state() const { return pagingState(); }

    // The view's word ("全部" or a kind) and filter ("vip" for the membership search).
    void init(const QString& word, const QString& filter = {});
    // A new keyword for the tab of `word`: page 1 again (no request for an empty keyword).
    void setKey(const QString& keyword, const QString& word);
    QCoro::Task<void> onRefresh() { return refreshData(); }
    QCoro::Task<void> onLoad() { return loadMoreData(); }

protected:
    std::unique_ptr<DressSearchItemState> getState() override;
    QCoro::Task<std::optional<PagingData<DressProductModel>>> loadData() override;
};

class DressSearchLogic final : public Controller {
    Q_OBJECT
public:
    static const QStringList& tabWords();
    bool isFirstSearch() const { return _firstSearch; }
    int currentTab() const { return _tab; }
    void setTab(int tab);
    // Hands the keyword to every tab, in tab order.
    void setKeyword(const QString& keyword);

private:
    bool _firstSearch = true;
    int _tab = 0;
};

// The six-slot waterfall: each item spans 3 slots ("收藏集") or 2, takes the first start with
// the lowest top, and is as high as its width over its kind's aspect. Slot width (W − 30) / 6.
QVector<QRectF> standardWaterfall(const QStringList& kinds, double width);

} // namespace kavri
