// The own goods page's views: the bar, the tab strip with the lists' counts and the five lists of
// goods rows, each row given the callbacks its tab offers.
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/goods/mine_goods.h"
#include "kavri_app/theme/mine_style.h"

#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The callbacks spawn free coroutines because parameters are copied into the coroutine's frame and
// outlive the wait, whereas a coroutine lambda's captures would vanish with the lambda. Each of
// these helpers tests the weak pointer before the call, so a tap that comes after the controller
// has gone does nothing.
QCoro::Task<void> sellOwnGoods(QPointer<MineGoodsController> c, QString id, QString mode) {
    if (c)
        co_await c->doSell(std::move(id), std::move(mode));
}
QCoro::Task<void> deleteOwnGoods(QPointer<MineGoodsController> c, QString id) {
    if (c)
        co_await c->doDelete(std::move(id));
}
QCoro::Task<void> takeDownOwnGoods(QPointer<MineGoodsController> c, QString id) {
    if (c)
        co_await c->doDown(std::move(id));
}
QCoro::Task<void> listOwnGoodsNow(QPointer<MineGoodsController> c, QString id) {
    if (c)
        co_await c->onNow(std::move(id));
}
QCoro::Task<void> cancelOwnGoodsReview(QPointer<MineGoodsController> c, QString id) {
    if (c)
        co_await c->onCancelAudit(std::move(id));
}
QCoro::Task<void> timeOwnGoods(QPointer<MineGoodsController> c, QString id, PickerDateTime picked) {
    if (c)
        co_await c->setTimingGoods(std::move(id), picked);
}
QCoro::Task<void> reloadOwnGoodsList(QPointer<MineGoodsTabPageController> list) {
    if (list)
        co_await list->refreshData();
}

// The callbacks a goods row of tab `index` is given: every tab submits, deletes and takes down;
// the review tab also withdraws and reloads when a review ends; the scheduled tab lists now and
// sets the time; drafts and scheduled goods do not open on a tap.
GoodsColumnOptions ownGoodsOptions(QPointer<MineGoodsController> c, int index) {
    GoodsColumnOptions o;
    o.showActions = true;
    o.widePadding = true;
    o.tapDisabled = index == 3 || index == 4;
    o.onSell = [c](QString id, QString mode) { spawn(sellOwnGoods(c, std::move(id), std::move(mode))); };
    o.onDelete = [c](QString id) { spawn(deleteOwnGoods(c, std::move(id))); };
    o.onTakeDown = [c](QString id) { spawn(takeDownOwnGoods(c, std::move(id))); };
    // The tab numbers follow the order of MineGoodsController::titles().
    if (index == 2) {
        o.onCancelReview = [c](QString id) { spawn(cancelOwnGoodsReview(c, std::move(id))); };
        o.onReviewTimerEnd = [c] {
            // The list is looked up when the timer ends, not when the row is built, so the reload
            // reaches the list registered at that moment.
            if (c)
                spawn(reloadOwnGoodsList(c->list(2)));
        };
    }
    if (index == 4) {
        o.onListNow = [c](QString id) { spawn(listOwnGoodsNow(c, std::move(id))); };
        // The row passes no id with the time: it is read back from the row's record.
        o.onSetTime = nullptr;
    }
    return o;
}

class OwnGoodsRow final : public BoundRow<MarketGoods> {
public:
    OwnGoodsRow(QPointer<MineGoodsController> c, int index) {
        GoodsColumnOptions o = ownGoodsOptions(c, index);
        // Set here and not in ownGoodsOptions because it needs this row. The id is read when a
        // time is picked, so a row that was bound again sends the goods it shows now. _row is
        // still unset while the lambda is made, which is harmless as it is read only on a call.
        if (index == 4)
            o.onSetTime = [this, c](PickerDateTime picked) {
                if (_row)
                    spawn(timeOwnGoods(c, _row->goodsId(), picked));
            };
        // The options are moved into the column, so every callback has to be in place before this
        // line.
        _row = new GoodsColumn(std::move(o), this);
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(_row);
    }
    void bind(const MarketGoods& goods, int) override { _row->bind(goods); }
    bool hasHeightForWidth() const override { return true; }
    // The box has no margins, so the column gets the row's full width and its own height answer
    // fits the row exactly.
    int heightForWidth(int width) const override { return _row->heightForWidth(width); }
    QSize sizeHint() const override { return _row->sizeHint(); }

private:
    QPointer<GoodsColumn> _row;
};

// The total is text and may be empty before an answer has come; both that and a missing list show
// as zero. "在售" with "12" gives "在售(12)", with an empty total "在售(0)".
QString ownGoodsTabLabel(const QString& title, MineGoodsTabPageController* list) {
    const QString total = list ? list->pagingState().total : QStringLiteral("0");
    return QString(title + QLatin1Char('(') + (total.isEmpty() ? QStringLiteral("0") : total) +
                   QLatin1Char(')'));
}

} // namespace

MineGoodsPage::MineGoodsPage(MineGoodsController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineGoodsPage"));
    fillBackground(this, mine_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(publishTitleBar(QStringLiteral("我的商品")));
    // Without a controller the page is only its title bar, and _tabs and _stack stay null;
    // listView, relabel and showTab test for that.
    if (!_c)
        return;
    QStringList labels;
    for (int i = 0; i < MineGoodsController::titles().size(); ++i)
        labels << ownGoodsTabLabel(MineGoodsController::titles().at(i), _c->list(i));
    auto* stripBox = new QWidget(this);
    fillBackground(stripBox, mine_style::card());
    // Five labels with their counts are wider than a reader column: the strip scrolls, by the
    // wheel, and brings the chosen one into view.
    _tabs = new TabStrip(labels, stripBox);
    _tabs->setObjectName(QStringLiteral("mineGoodsTabs"));
    _tabs->setAutoFillBackground(false);
    blocks::rowOf(stripBox, 0, QMargins(mine_style::contentInset, 0, mine_style::contentInset, 0))
        ->addWidget(_tabs);
    l->addWidget(stripBox);
    _stack = new QStackedWidget(this);
    // The row factory outlives this constructor, so it captures a weak copy of the controller
    // pointer.
    const QPointer<MineGoodsController> c = _c;
    for (int i = 0; i < MineGoodsController::titles().size(); ++i) {
        RowSpec<MarketGoods> rows{[c, i](int) -> BoundRow<MarketGoods>* { return new OwnGoodsRow(c, i); }};
        RefreshListOptions<MarketGoods> o;
        // The tag under which MineGoodsController::onInit registered this list's controller, so
        // onInit has to run before the page is built.
        o.tag = MineGoodsController::listTag(i);
        QWidget* list = buildRefreshList<MarketGoods, MineGoodsTabPageController>(std::move(rows), o);
        list->setObjectName(QString(QStringLiteral("mineGoodsList") + QString::number(i)));
        // Lists are added in title order, which makes the stack's index equal to the tab's index.
        _stack->addWidget(list);
        // A change in any one list rewrites all the labels, so the counts move together after an
        // action.
        if (MineGoodsTabPageController* tab = _c->list(i))
            follow(
                tab, this, [this] { relabel(); }, tab->pagingState().refreshId);
    }
    l->addWidget(_stack, 1);
    // A tap only tells the controller. The strip and the stack change in showTab once the
    // controller updates, so a tab set from elsewhere shows in the same way; tapping the current
    // tab causes no update.
    connect(_tabs, &TabStrip::tapped, this, [this](int index) {
        if (_c)
            _c->setTab(index);
    });
    follow(_c, this, [this] { showTab(); });
    // Called once by hand so the page opens on the controller's current tab without waiting for a
    // change.
    showTab();
}

QWidget* MineGoodsPage::listView(int index) const {
    // An index out of range, or a page built without a controller, gives null.
    return _stack && index >= 0 && index < _stack->count() ? _stack->widget(index) : nullptr;
}

void MineGoodsPage::relabel() {
    if (!_c || !_tabs)
        return;
    const QList<QLabel*> labels = _tabs->tabs();
    // Bounded by both lengths, so a strip and a title list of different sizes cannot be read past
    // the end.
    for (int i = 0; i < labels.size() && i < MineGoodsController::titles().size(); ++i)
        labels.at(i)->setText(ownGoodsTabLabel(MineGoodsController::titles().at(i), _c->list(i)));
    _tabs->update();
}

void MineGoodsPage::showTab() {
    // The constructor makes _tabs before _stack, so a set _stack means the strip exists too.
    if (!_c || !_stack)
        return;
    _tabs->setCurrent(_c->currentIndex());
    _stack->setCurrentIndex(_c->currentIndex());
}

} // namespace kavri
