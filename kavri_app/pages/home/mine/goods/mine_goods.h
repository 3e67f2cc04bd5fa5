#pragma once
// "/mine/goods": the member's own goods in five lists by state (on sale, taken down, in review,
// drafts, scheduled), and the six things a seller does to a goods. Every action that the server
// took announces the goods' refresh, so all five lists and their counts are read again.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/component/dialogs/picker_model.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/market_goods.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

class QStackedWidget;

namespace kavri {

class TabStrip;

class MineGoodsState final : public PagingState<MarketGoods> {};

// One state's goods ("MBSHOPPRODUCTSLIST" with "state"); it reads its first page when made and
// again from page 1 whenever any own goods changed.
class MineGoodsTabPageController final : public PagingController<MarketGoods, MineGoodsState> {
    Q_OBJECT
public:
    explicit MineGoodsTabPageController(QString filter);
    const QString& filter() const { return _filter; }

    void onInit() override;
    void onClose() override;

protected:
    std::unique_ptr<MineGoodsState> getState() override;
    QCoro::Task<std::optional<PagingData<MarketGoods>>> loadData() override;

private:
    QString _filter;
    EventSubscription _bus;
};

class MineGoodsController final : public Controller {
    Q_OBJECT
public:
    MineGoodsController() = default;

    static const QStringList& titles();
    // "mine-goods-list-" + the tab's index.
    static QString listTag(int index);
    // The goods state the tab lists: "2", "3", "1", "0", "6".
    static QString filterOf(int index);
    // The moment a picked listing time stands for, in local time with seconds 0; a picker that
    // gave no year means the next such moment from `now`.
    static QDateTime releaseMoment(const PickerDateTime& picked, const QDateTime& now);

    MineGoodsTabPageController* list(int index) const;
    int currentIndex() const { return _current; }
    void setTab(int index);
    // Whether an action on that goods waits for the server's answer.
    bool busy(const QString& id) const { return _busy.contains(id); }

    void onInit() override;
    void onClose() override;

    // Each sends its command once for a goods (a second tap while the first waits sends nothing)
    // and, on a yes, shows its toast and announces the refresh.
    QCoro::Task<bool> onNow(QString id);
    QCoro::Task<bool> setTimingGoods(QString id, PickerDateTime picked);
    QCoro::Task<bool> doDown(QString id);
    QCoro::Task<bool> doDelete(QString id);
    QCoro::Task<bool> doSell(QString id, QString mode);
    QCoro::Task<bool> onCancelAudit(QString id);

private:
    enum class Action { now, timing, down, remove, sell, cancel };
    QCoro::Task<bool> act(Action action, QString id, QString extra, QDateTime at);

    int _current = 0;
    QSet<QString> _busy;
};

// The page: the bar "我的商品", the tab strip with each list's count and the five lists of
// goods rows with the actions each state offers.
class MineGoodsPage final : public QWidget {
    Q_OBJECT
public:
    explicit MineGoodsPage(MineGoodsController* controller, QWidget* parent = nullptr);
    MineGoodsController* controller() const { return _c; }
    TabStrip* tabs() const { return _tabs; }
    QWidget* listView(int index) const;

private:
    void relabel();
    void showTab();

    QPointer<MineGoodsController> _c;
    TabStrip* _tabs = nullptr;
    QStackedWidget* _stack = nullptr;
};

} // namespace kavri
