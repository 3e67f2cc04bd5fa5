#pragma once
// The goods search: before a search its home (the on-sale switch, the saved history shared with
// the app's general search, the hot goods keywords); after one, the goods for its keyword under
// the search's own sort, sales and price filters, ten at a time. Every new keyword, filter or
// on-sale value starts the list again from page 1, and an answer of an older start is dropped.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/models/keyword_entity.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/pages/home/chowk/search/search_filter_bar.h"

#include <QStringList>
#include <optional>

namespace kavri {

class ChowkSearchState final : public PagingState<MarketGoods> {
public:
    std::optional<QList<KeywordEntity>> hotKeywords; // absent until loaded, and after a failure
    std::optional<QStringList> history;              // oldest first; absent until read
    bool resultsShown = false;
    QString keyword;    // of the results shown
    QString searchText; // what the search box holds
    QString sort = QStringLiteral("hot");
    QString priceDesc;
    QString goodPrice;
    chowk_search::FilterBarState filterBar = chowk_search::FilterBarState::initial();
};

class ChowkSearchController final : public PagingController<MarketGoods, ChowkSearchState> {
    Q_OBJECT
public:
    // The update id the page's two modes, its keyword sections and the switch follow.
    static inline const QString kSearchHome = QStringLiteral("chowkSearchHome");
    // A history chip shows this many characters whole; a longer keyword shows them and "...".
    static constexpr int kChipCharacters = 8;

    // The search inside the shell has a controller of its own, kept while the shell lives.
    static QString tagFor(const RouteInfo& route);
    static QString chipText(const QString& keyword);

    explicit ChowkSearchController(QString tag = {}) : _tag(std::move(tag)) {}
    // The tag it is registered under, which its results grid finds it by.
    const QString& tag() const { return _tag; }
    void onInit() override;
    void onReady() override;

    // Hot keywords and history afresh, then one signal; nothing without a member.
    QCoro::Task<void> pullData();
    // A search (the box submitted, a chip tapped); an empty text goes back to the search home.
    void doSearch(const QString& text);
    QCoro::Task<void> doClearLocalKeyword();
    // Back to the search home; the box keeps its text.
    void setSearch();
    void setSearchText(const QString& text) { pagingState().searchText = text; }
    bool onSell() const { return _onSell; }
    void setOnSell(bool on);

    // The filter bar's callbacks.
    void setSortCategory(const QString& name);
    void setSort(bool sales);
    void setPriceCategory(const QString& range);
    void keepFilterBar(const chowk_search::FilterBarState& bar) { pagingState().filterBar = bar; }

Q_SIGNALS:
    // The hot keywords and the history of a pull are in place.
    void loaded();

protected:
    std::unique_ptr<ChowkSearchState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;

private:
    void saveLocalKeywords(const QString& keyword);
    void restart();
    QString _tag;
    bool _onSell = false;
};

} // namespace kavri
