#pragma once
// "我买到的" and "我卖出的": six tabs of order states, chips inside 全部 (and the buyer's 售后),
// one paged list per tab and chip, red dots on the tabs with news, and the deletion of an ended
// order from every list of its side at once.
#include "kavri_app/base/paging_controller.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/order_list_model.h"
#include "kavri_app/models/order_reddot_entity.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>

class QStackedWidget;

namespace kavri {

class TabStrip;

class MineOrdersBuyState final : public PagingState<OrderListModel> {};

// One list of one side ("MYORDERS" with its filter map); it reads its first page once it is
// ready, again from page 1 on every order change, and drops a row its side deleted.
class MineOrdersTabPageController : public PagingController<OrderListModel, MineOrdersBuyState> {
    Q_OBJECT
public:
    MineOrdersTabPageController(bool seller, QVariantMap filters);
    const QVariantMap& filters() const { return _filters; }
    bool isSeller() const { return _seller; }

    void onInit() override;
    void onReady() override;
    void onClose() override;
    // Removes the first row of that book number (and only rebuilds when there is none).
    void remove(const QString& bookNumber);
    // The page starts this list's first page itself (the shown list first, then the rest).
    void startWithPage() { _startsOnReady = false; }

protected:
    std::unique_ptr<MineOrdersBuyState> getState() override;
    QCoro::Task<std::optional<PagingData<OrderListModel>>> loadData() override;

private:
    bool _seller;
    bool _startsOnReady = true;
    QVariantMap _filters;
    EventSubscription _bus;
};

class MineOrdersBuyTabPageController final : public MineOrdersTabPageController {
    Q_OBJECT
public:
    explicit MineOrdersBuyTabPageController(QVariantMap filters)
        : MineOrdersTabPageController(false, std::move(filters)) {}
};

class MineOrdersSellTabPageController final : public MineOrdersTabPageController {
    Q_OBJECT
public:
    explicit MineOrdersSellTabPageController(QVariantMap filters)
        : MineOrdersTabPageController(true, std::move(filters)) {}
};

// The page controller of one side: tabs, chips, red dots and deletion.
class MineOrdersSideController : public Controller {
    Q_OBJECT
public:
    explicit MineOrdersSideController(bool seller) : _seller(seller) {}
    bool isSeller() const { return _seller; }

    void onInit() override;
    void onReady() override;
    void onClose() override;

    QCoro::Task<void> getReddots();
    // A tab tap: its dot cleared here and on the server (once), then the counters told.
    void doOrderReddot(int position);
    void setTab(int tab);
    void setAllIndex(int chip);
    void setAfterSalesIndex(int chip);
    // REMOVEORDERBUYER / REMOVEORDERSELLER; on a yes every list of the side drops the row.
    QCoro::Task<void> removeOrder(QString bookNumber);

    int tab() const { return _tab; }
    int allIndex() const { return _allIndex; }
    int afterSalesIndex() const { return _afterSalesIndex; }
    const std::optional<OrderReddotEntity>& reddots() const { return _reddots; }
    bool dotShown(int position) const { return order_rules::dotShown(_reddots, position, _seller); }
    const QList<order_rules::OrderListSpec>& lists() const;
    QStringList tabs() const;
    MineOrdersTabPageController* list(const QString& tag) const;
    // The list the current tab and chip show.
    QString shownTag() const;
    // An order may have changed where this page could not see it (the other party's step, told
    // by a pushed notice, or anything done while the page was out of view): the shown list is read
    // again in place, every other one when it next shows.
    void followOrderChanges();

private:
    QCoro::Task<void> startLists();
    void refreshShownIfStale();

    bool _seller;
    int _tab = 0;
    int _allIndex = 0;
    int _afterSalesIndex = 0;
    std::optional<OrderReddotEntity> _reddots;
    bool _removing = false;
    QSet<QString> _stale;
    EventSubscription _bus;
};

class MineOrdersBuyController final : public MineOrdersSideController {
    Q_OBJECT
public:
    MineOrdersBuyController() : MineOrdersSideController(false) {}
};

class MineOrdersSellController final : public MineOrdersSideController {
    Q_OBJECT
public:
    MineOrdersSellController() : MineOrdersSideController(true) {}
};

// The list page of either side.
class MineOrdersListsPage : public QWidget {
    Q_OBJECT
public:
    MineOrdersListsPage(MineOrdersSideController* controller, QWidget* parent = nullptr);
    MineOrdersSideController* controller() const { return _c; }
    TabStrip* tabs() const { return _tabs; }
    // The view of a list, once it has been shown.
    QWidget* listView(const QString& tag) const;
    // The delete sheet of a row ("删除订单", "取消").
    static void bottomConfirm(QWidget* context, QPointer<MineOrdersSideController> c,
                              const QString& bookNumber);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void ensureList(const QString& tag);

    QPointer<MineOrdersSideController> _c;
    std::function<QWidget*(const QString&)> _makeList;
    QHash<QString, QWidget*> _panes;
    TabStrip* _tabs = nullptr;
    QStackedWidget* _stack = nullptr;
    QStackedWidget* _allStack = nullptr;
    QStackedWidget* _afterStack = nullptr;
    QList<QWidget*> _allChips;
    QList<QWidget*> _afterChips;
    QHash<QString, QWidget*> _lists;
    bool _shownBefore = false;
};

class MineOrdersBuyPage final : public MineOrdersListsPage {
    Q_OBJECT
public:
    using MineOrdersListsPage::MineOrdersListsPage;
};

class MineOrdersSellPage final : public MineOrdersListsPage {
    Q_OBJECT
public:
    using MineOrdersListsPage::MineOrdersListsPage;
};

} // namespace kavri
