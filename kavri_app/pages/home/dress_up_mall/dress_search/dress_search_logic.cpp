/*
 * Runs the search lists: one controller per list, and one above them that holds the current tab
 * and hands a keyword to the list controllers, found in the container under their tab words. A
 * list controller needs init() before its first keyword, since that sets the filter sent with the
 * requests and the column count and aspect its grid reads.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_search/dress_search_logic.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/pages/home/dress_up_mall/card/dress_kinds.h"
#include "kavri_app/service/api_service_dress.h"

namespace kavri {

std::unique_ptr<DressSearchItemState> DressSearchItemLogic::getState() {
    return std::make_unique<DressSearchItemState>();
}

void DressSearchItemLogic::init(const QString& word, const QString& filter) {
    DressSearchItemState& s = state();
    // The word becomes the category unless it is "全部" or a filter is given: "气泡" alone gives "气泡",
    // while "vip" with filter "vip" gives an empty category.
    s.cate = word == QStringLiteral("全部") || !filter.isEmpty() ? QString() : word;
    s.columns = word == QStringLiteral("收藏集") ? 2 : 3;
    if (!filter.isEmpty())
        s.filter = filter;
    s.aspectRatio = dress_kinds::aspectOf(s.cate);
}

void DressSearchItemLogic::setKey(const QString& keyword, const QString& word) {
    DressSearchItemState& s = state();
    s.cate = word == QStringLiteral("全部") ? QString() : word;
    s.keyword = keyword;
    if (keyword.isEmpty()) {
        // Nothing to search for: the list empties and nothing is asked.
        initPaging();
        s.hasMore = false;
        s.isFirstLoad = true;
        update({s.refreshId});
        update();
        return;
    }
    spawn(onRefresh());
}

QCoro::Task<std::optional<PagingData<DressProductModel>>> DressSearchItemLogic::loadData() {
    const DressSearchItemState& s = state();
    // Answers with an empty page of its own, so a refresh without a keyword sends no request.
    if (s.keyword.isEmpty()) {
        PagingData<DressProductModel> none;
        none.list = QList<DressProductModel>();
        none.totalPages = 0;
        co_return none;
    }
    QVariantMap filters;
    filters.insert(QStringLiteral("keyword"), s.keyword);
    filters.insert(QStringLiteral("sort"), s.sort);
    filters.insert(QStringLiteral("cate"), s.cate);
    filters.insert(QStringLiteral("filter"), s.filter);
    const QPointer<DressSearchItemLogic> self(this);
    std::optional<PagingData<DressProductModel>> answer = co_await dressApi().skinSearch(
        PagingParams::create(QStringLiteral("SKINSEARCH"), s.pageIndex, filters, kPageSize));
    // After the wait the state is read again through self, not through s, which refers into a
    // controller that may be gone.
    if (self) {
        state().totalPages = answer ? answer->totalPages : std::nullopt;
        state().isFirstLoad = false;
        update();
    }
    co_return answer;
}

const QStringList& DressSearchLogic::tabWords() {
    // The order is the tab index, and each word is also the container tag of its list.
    static const QStringList words{QStringLiteral("全部"), QStringLiteral("气泡"), QStringLiteral("主题"),
                                   QStringLiteral("挂件"), QStringLiteral("背景"), QStringLiteral("收藏集"),
                                   QStringLiteral("主页"), QStringLiteral("边框"), QStringLiteral("物品")};
    return words;
}

void DressSearchLogic::setTab(int tab) {
    // Nine words allow 0 to 8, so -1 becomes 0 and 12 becomes 8.
    _tab = std::clamp(tab, 0, int(tabWords().size()) - 1);
    update();
}

void DressSearchLogic::setKeyword(const QString& keyword) {
    // An empty keyword counts as a search too, so the tabs appear after it.
    _firstSearch = false;
    for (const QString& word : tabWords())
        if (DressSearchItemLogic* tab = di().find<DressSearchItemLogic>(word))
            tab->setKey(keyword, word);
    update();
}

} // namespace kavri

#include "moc_dress_search_logic.cpp"
