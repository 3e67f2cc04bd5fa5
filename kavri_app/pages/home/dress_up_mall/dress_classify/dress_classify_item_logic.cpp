/*
 * Feeds one kind's grid: the kind word fixes the column count and cell aspect, and every page
 * request carries the current sort, source and kind. A change of sort or source is written to the
 * state before the refresh starts, so the request is built from the new values. The view calls
 * init before it reads the layout, and a later init only sets the layout again.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_classify/dress_classify_item_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"
#include "kavri_app/service/api_service_dress.h"

namespace kavri {

DressClassifyItemLogic::DressClassifyItemLogic(QString cate) : _cate(std::move(cate)) {}

DressClassifyItemLogic* DressClassifyItemLogic::to(const QString& cate) {
    return di().find<DressClassifyItemLogic>(cate);
}

std::unique_ptr<DressClassifyItemState> DressClassifyItemLogic::getState() {
    auto s = std::make_unique<DressClassifyItemState>();
    s->cate = _cate;
    s->isCollection = _cate == QStringLiteral("收藏集");
    s->crossAxisCount = dress_kinds::columnsOf(_cate);
    s->childAspectRatio = dress_kinds::aspectOf(_cate);
    return s;
}

void DressClassifyItemLogic::init(const QString& cate) {
    DressClassifyItemState& s = state();
    s.cate = cate;
    s.isCollection = cate == QStringLiteral("收藏集");
    s.crossAxisCount = dress_kinds::columnsOf(cate);
    s.childAspectRatio = dress_kinds::aspectOf(cate);
    // A view built again for a new width re-lays what is loaded; only the first build loads.
    if (_started)
        return;
    _started = true;
    spawn(onRefresh());
}

void DressClassifyItemLogic::setSort(const QString& sort) {
    state().sort = sort;
    update();
    spawn(onRefresh());
}

// Expects the source panel to be open: setIsFilter flips the flag, so choosing a source also
// closes the panel.
void DressClassifyItemLogic::upDateFilter(const QString& filter, const QString& name) {
    state().filter = filter;
    state().filterName = name;
    setIsFilter();
    spawn(onRefresh());
}

void DressClassifyItemLogic::setIsFilter() {
    state().isFilter = !state().isFilter;
    update();
}

QCoro::Task<std::optional<PagingData<DressProductModel>>> DressClassifyItemLogic::loadData() {
    const DressClassifyItemState& s = state();
    QVariantMap filters;
    filters.insert(QStringLiteral("sort"), s.sort);
    filters.insert(QStringLiteral("filter"), s.filter);
    filters.insert(QStringLiteral("cate"), s.cate);
    // The list may be destroyed while the request is under way, so the state is touched after the
    // await only if this pointer still holds.
    const QPointer<DressClassifyItemLogic> self(this);
    std::optional<PagingData<DressProductModel>> answer = co_await dressApi().skinSearch(
        PagingParams::create(QStringLiteral("SKINSEARCH"), s.pageIndex, filters, kPageSize));
    if (self) {
        DressClassifyItemState& st = state();
        // A failed load also clears the page total and ends the first-load phase.
        st.totalPages = answer ? answer->totalPages : std::nullopt;
        st.isFirstLoad = false;
    }
    co_return answer;
}

} // namespace kavri

#include "moc_dress_classify_item_logic.cpp"
