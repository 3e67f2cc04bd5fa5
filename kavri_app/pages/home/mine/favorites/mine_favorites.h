#pragma once
// "/mine/favorites": the member's favourites in four tabs, posts, works and goods in folders
// and the factory products as one list ("from=factory" opens on the factory tab).
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/models/dynamic_list_model.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/models/portfolio_flow_model.h"
#include "kavri_app/models/workshop_list_model.h"
#include "kavri_app/pages/home/mine/common/folder_list.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QStackedWidget;

namespace kavri {

class MineFavoritesController final : public Controller {
    Q_OBJECT
public:
    explicit MineFavoritesController(const QString& from = {});
    void onInit() override;

    const QStringList titles{QStringLiteral("动态"), QStringLiteral("作品"), QStringLiteral("商品"),
                             QStringLiteral("墨舟工坊")};
    int currentIndex() const { return _currentIndex; }
    const QString& groupType() const { return _groupType; } // the kind a new folder gets
    bool isFactory() const { return _isFactory; }           // the factory tab hides the add button

    void setTab(int index);
    static QString kindOf(int index);

private:
    int _currentIndex = 0;
    QString _groupType = QStringLiteral("dynamic-wish");
    bool _isFactory = false;

    QString _from;
};

class MineFavoritesDynamicController final : public FolderListController<DynamicListModel> {
    Q_OBJECT
public:
    MineFavoritesDynamicController() : FolderListController(QStringLiteral("dynamic-wish")) {}

    // Each announces the change only when the server took it; the card shows what the server said.
    QCoro::Task<bool> doLike(QString proId);
    QCoro::Task<void> doDeleteDynamic(QString proId);
    QCoro::Task<void> doTop(QString proId, QString pin);

protected:
    QCoro::Task<std::optional<PagingData<DynamicListModel>>> askFolderPage(qint64 page, QString gid) override;

private:
    DynamicListModel* findPost(const QString& proId);
};

class MineFavoritesPortfolioController final : public FolderListController<PortfolioFlowModel> {
    Q_OBJECT
public:
    MineFavoritesPortfolioController() : FolderListController(QStringLiteral("portfolio-wish")) {}

    // Measures every work's first picture at once and waits for them all, in the page's order.
    static QCoro::Task<void> measureAll(QList<PortfolioFlowModel>& works);

protected:
    QCoro::Task<std::optional<PagingData<PortfolioFlowModel>>> askFolderPage(qint64 page,
                                                                             QString gid) override;
    QCoro::Task<void> prepare(QList<PortfolioFlowModel>& works) override;
};

class MineFavoritesGoodsController final : public FolderListController<MarketGoods> {
    Q_OBJECT
public:
    MineFavoritesGoodsController() : FolderListController(QStringLiteral("goods-wish")) {}

    // DELETEFAVGOOD; on success "操作成功" and the row leaves the folder's loaded items.
    QCoro::Task<void> doDeleteFavGood(QString wid, QString gid, int index);

protected:
    QCoro::Task<std::optional<PagingData<MarketGoods>>> askFolderPage(qint64 page, QString gid) override;

private:
    bool _removing = false;
};

class MineFavoritesFactoryState final : public PagingState<WorkShopListModel> {};

class MineFavoritesFactoryController final
    : public PagingController<WorkShopListModel, MineFavoritesFactoryState> {
    Q_OBJECT
public:
    void onInit() override;
    // MBPRODUCTSWISH2 with the favourite's "wid"; the list reloads from page 1 once the server took it.
    QCoro::Task<void> doDeleteFavGood(QString wid);

protected:
    std::unique_ptr<MineFavoritesFactoryState> getState() override;
    QCoro::Task<std::optional<PagingData<WorkShopListModel>>> loadData() override;

private:
    bool _removing = false;
};

class MineFavoritesPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineFavoritesPage(MineFavoritesController* controller, QWidget* parent = nullptr);
    void selectTab(int index);
    QWidget* addButton() const { return _add; }

private:
    QWidget* tabView(int index);
    void rebuildBar();

    QPointer<MineFavoritesController> _c;
    QStackedWidget* _stack = nullptr;
    QWidget* _add = nullptr;
    QWidget* _tabs = nullptr;
};

} // namespace kavri
