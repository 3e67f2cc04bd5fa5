#pragma once
// The marketplace home: banners, the new-goods notice and the two preview rows, loaded together
// once; and three goods feeds ("推荐商品", "最新发布", "我的关注"), each a paged controller of its
// own under "goods-index-<n>", which load only for a signed-in member and reload from page 1 when
// a creator is followed or the on-sale switch changes.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/adwords_info.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/market_show_good.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

namespace kavri {

class ChowkIndexState final : public PagingState<MarketGoods> {};

class ChowkIndexTabPageController final : public PagingController<MarketGoods, ChowkIndexState> {
    Q_OBJECT
public:
    explicit ChowkIndexTabPageController(QString sort);
    void onInit() override;
    void onClose() override;
    void setOnSell(const QString& value);
    const QString& sort() const { return _sort; }
    const QString& onSell() const { return _onSell; }

protected:
    std::unique_ptr<ChowkIndexState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;

private:
    QString _sort;
    QString _onSell;
    EventSubscription _bus;
};

class ChowkIndexController final : public Controller {
    Q_OBJECT
public:
    static inline const QStringList kTabTitles = {QStringLiteral("推荐商品"), QStringLiteral("最新发布"),
                                                  QStringLiteral("我的关注")};
    // The update ids the carousel and the header blocks follow.
    static inline const QString kBanners = QStringLiteral("banners");
    static inline const QString kHeader = QStringLiteral("header");
    static QString tabTag(int index) { return QStringLiteral("goods-index-%1").arg(index); }

    void onInit() override;
    void onClose() override;

    QCoro::Task<void> loadDataInParallel();
    const QList<AdwordsInfo>& banners() const { return _banners; }
    bool hasNewNotice() const { return _newNotice == QLatin1String("1"); }
    const std::optional<MarketShowGood>& twoRowGoods() const { return _twoRow; }
    int currentTab() const { return _tab; }
    // The tab shown; the header's tab bar and the page view both follow it.
    void jumpToPage(int index);
    ChowkIndexTabPageController* tab(int index) const;

private:
    QCoro::Task<void> pullBannerData();
    QCoro::Task<void> getNewNotice();
    QCoro::Task<void> loadTwoRowGoods();

    QList<AdwordsInfo> _banners;
    QString _newNotice = QStringLiteral("0");
    std::optional<MarketShowGood> _twoRow;
    bool _onSell = false;
    int _tab = 0;
    EventSubscription _bus;
};

} // namespace kavri
