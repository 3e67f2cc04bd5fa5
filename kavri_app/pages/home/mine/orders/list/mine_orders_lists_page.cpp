// The two order list pages: title, the tab strip with its red dots, the chip rows and one
// paged list per tab and chip, every list kept (with its rows and page) while another shows.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/orders/common/order_sheets.h"
#include "kavri_app/pages/home/mine/orders/list/mine_orders_lists.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace mos = mine_orders_style;

// Page and controller must be paired by side: the page classes hold no side of their own and ask
// the controller's isSeller for titles, tabs and routes.
const PageRegistered kMineOrdersBuyPage = registerPage<MineOrdersBuyPage, MineOrdersBuyController>(
    PageName::MineOrdersBuyPage, BindingName::MineOrdersBuyBinding);
const PageRegistered kMineOrdersSellPage = registerPage<MineOrdersSellPage, MineOrdersSellController>(
    PageName::MineOrdersSellPage, BindingName::MineOrdersSellBinding);

// Shared by a tap on the row and by its "more" action, so both open the same page: the shipping
// route for a seller, the detail route for a buyer.
QString ordersRowRoute(bool seller, const QString& bookNumber) {
    return routeText(seller ? QStringLiteral("/mine/orders/ship") : QStringLiteral("/mine/orders/detail"),
                     {{QStringLiteral("id"), bookNumber}});
}

// A row that can be bound to one order after another. The kind of card is fixed in the
// constructor, so bind fills whichever card exists and cannot turn a factory row into the other
// kind.
class MineOrderRow final : public BoundRow<OrderListModel> {
public:
    MineOrderRow(QPointer<MineOrdersSideController> c, bool factory) : _c(std::move(c)) {
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(12, 6, 12, 6);
        // Captures the row and not an order, so a press acts on the order bound last.
        const auto more = [this] { onMore(); };
        if (factory)
            _card = new FactoryOrdersColumn(more, this);
        else
            _card = new ChowkOrdersColumn(!(_c && _c->isSeller()), more, this);
        box->addWidget(_card);
    }
    void bind(const OrderListModel& order, int) override {
        _order = order;
        if (auto* chowk = qobject_cast<ChowkOrdersColumn*>(_card))
            chowk->bind(order);
        else if (auto* factory = qobject_cast<FactoryOrdersColumn*>(_card))
            factory->bind(order);
    }
    bool hasHeightForWidth() const override { return true; }
    // The constants are the layout's margins: 12 + 12 across and 6 + 6 down. At width 360 the card
    // is measured at 336, and a card height of 200 makes a row of 212. A change to the margins
    // must be repeated here and in sizeHint.
    int heightForWidth(int width) const override { return _card->heightForWidth(width - 24) + 12; }
    QSize sizeHint() const override { return _card->sizeHint() + QSize(24, 12); }

private:
    void onMore() {
        const QString bookNumber = _order.BookNumber.value_or(QString());
        // Where the rules offer deletion for the order's lock and refund states, "more" opens the
        // delete sheet; otherwise it does the same as a tap on the row.
        if (order_rules::listOffersDelete(_order.LockState, _order.RefundState))
            MineOrdersListsPage::bottomConfirm(this, _c, bookNumber);
        else
            navigation().toNamed(ordersRowRoute(_c && _c->isSeller(), bookNumber));
    }

    QPointer<MineOrdersSideController> _c;
    commerce::PaintedCard* _card;
    OrderListModel _order;
};

// Takes both values by copy, so they live in the coroutine while it waits. The controller is
// tested first because the page may have closed while the dialog was open.
QCoro::Task<void> removeListedOrder(QPointer<MineOrdersSideController> c, QString bookNumber) {
    if (c)
        co_await c->removeOrder(std::move(bookNumber));
}

// Keeps a tab's red dot at the top end of its label's text as the label is laid out.
class TabDotPlacer final : public QObject {
public:
    using QObject::QObject;
    static void place(QLabel* label) {
        auto* dot = label->findChild<QWidget*>(QStringLiteral("tabDot"));
        if (!dot)
            return;
        const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
        // For centred text the sum gives its right edge: a label 120 wide with text of 40 puts the
        // dot at (120 + 40) / 2 = 80. The inner limit keeps the 6-pixel dot inside the label, so
        // width 40 with text of 50 gives 34 and not 45. The outer one stops a very narrow label
        // from giving a negative position.
        dot->move(std::max(0, std::min(label->width() - 6, (label->width() + textWidth) / 2)), 8);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize)
            if (auto* label = qobject_cast<QLabel*>(watched))
                place(label);
        // The event is passed on, so the label still handles its own resize.
        return false;
    }
};

QPushButton* ordersChip(const QString& text, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(28);
    return b;
}

// Replaces the whole style sheet, so it can be called again for either state. The radius of 14 is
// half the chip's fixed height of 28, which makes the ends round.
void styleOrdersChip(QWidget* w, bool on) {
    w->setStyleSheet(
        QStringLiteral("QPushButton{border:none;border-radius:14px;padding:0 14px;font-size:13px;"
                       "background:%1;color:%2;}")
            .arg(on ? mos::price.name() : mos::field().name(),
                 on ? mos::onPrimary.name() : mos::ink().name()));
}

} // namespace

void MineOrdersListsPage::bottomConfirm(QWidget* context, QPointer<MineOrdersSideController> c,
                                        const QString& bookNumber) {
    // The sheet's action runs later, when the row that opened it may have been deleted by a
    // refresh. The book number is captured by copy for the same reason, as the parameter is a
    // reference.
    const QPointer<QWidget> where(context);
    OrderSheetRow remove;
    remove.title = QStringLiteral("删除订单");
    remove.action = [where, c, bookNumber] {
        if (!where)
            return;
        // Choosing the sheet's row deletes nothing yet; the request starts from this dialog's
        // callback.
        showConfirmContentDialog(where, QStringLiteral("确认删除订单？"),
                                 QStringLiteral("删除之后订单记录将无法恢复"),
                                 [c, bookNumber] { spawn(removeListedOrder(c, bookNumber)); });
    };
    OrderSheetRow cancel;
    cancel.title = QStringLiteral("取消");
    showOrderSheet(context, {remove, cancel});
}

MineOrdersListsPage::MineOrdersListsPage(MineOrdersSideController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    const bool seller = _c && _c->isSeller();
    setObjectName(seller ? QStringLiteral("mineOrdersSellPage") : QStringLiteral("mineOrdersBuyPage"));
    fillBackground(this, mos::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(seller ? QStringLiteral("我卖出的") : QStringLiteral("我买到的"), this));
    // Without a controller the page is just its title bar, and _tabs stays null, which rebuild
    // tests.
    if (!_c)
        return;
    auto* stripBox = new QWidget(this);
    fillBackground(stripBox, mos::card());
    auto* sh = new QHBoxLayout(stripBox);
    sh->setContentsMargins(8, 0, 8, 0);
    _tabs = new TabStrip(_c->tabs(), stripBox);
    _tabs->setObjectName(QStringLiteral("mineOrdersTabs"));
    sh->addWidget(_tabs);
    column->addWidget(stripBox);
    // The tap goes to the controller alone. The stack and the strip change when its update comes
    // back through follow and rebuild, so a tab set from code takes the same path.
    connect(_tabs, &TabStrip::tapped, this, [this](int i) {
        if (_c)
            _c->doOrderReddot(i);
    });

    const QPointer<MineOrdersSideController> c = _c;
    // A list's view is built the first time it shows; its controller loads with the page.
    _makeList = [c, seller](const QString& tag) {
        RowSpec<OrderListModel> rows;
        rows.create = [c](int kind) -> BoundRow<OrderListModel>* { return new MineOrderRow(c, kind == 1); };
        // Kind 1, for orders of type "machine", becomes the factory card in create above; other
        // orders get kind 0. The two lambdas must agree on these numbers.
        rows.kindOf = [](const OrderListModel& o, int) { return o.Type == QLatin1String("machine") ? 1 : 0; };
        RefreshListOptions<OrderListModel> o;
        // The tag is the one the side controller registered the list's controller under in onInit,
        // so the two must stay the same.
        o.tag = tag;
        o.isShowLoading = true;
        o.emptyTitle = QStringLiteral("暂无订单");
        o.onItemClick = [seller](const OrderListModel& order, int) {
            navigation().toNamed(ordersRowRoute(seller, order.BookNumber.value_or(QString())));
        };
        QWidget* list = buildRefreshList<OrderListModel, MineOrdersTabPageController>(std::move(rows), o);
        list->setObjectName(QString(QStringLiteral("ordersList:") + tag));
        return list;
    };
    // Makes an empty pane and records it by tag; ensureList puts the list in later. The stacks
    // thus have their full set of pages from the start, and their indexes match tabs and chips
    // before the lists exist.
    const auto listOf = [this](const QString& tag) {
        auto* pane = new QWidget;
        pane->setObjectName(QString(QStringLiteral("ordersPane:") + tag));
        auto* v = new QVBoxLayout(pane);
        v->setContentsMargins(0, 0, 0, 0);
        _panes.insert(tag, pane);
        return pane;
    };
    // Builds a chip row over a stack of panes and fills the member list and stack passed by
    // reference. Names and tags must be in the same order, since chip i shows pane i.
    const auto chipped = [this](const QStringList& names, QList<QWidget*>& chips, QStackedWidget*& stack,
                                const QList<QString>& tags, const std::function<void(int)>& choose,
                                const auto& makeList) {
        auto* body = new QWidget;
        auto* v = new QVBoxLayout(body);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        auto* row = new QWidget(body);
        fillBackground(row, mos::card());
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(12, 8, 12, 8);
        h->setSpacing(10);
        for (int i = 0; i < names.size(); ++i) {
            QPushButton* chip = ordersChip(names.at(i), row);
            chip->setObjectName(QStringLiteral("ordersChip:%1").arg(names.at(i)));
            connect(chip, &QPushButton::clicked, this, [choose, i] { choose(i); });
            chips << chip;
            h->addWidget(chip);
        }
        h->addStretch(1);
        v->addWidget(row);
        stack = new QStackedWidget(body);
        for (const QString& tag : tags)
            stack->addWidget(makeList(tag));
        v->addWidget(stack, 1);
        return body;
    };

    _stack = new QStackedWidget(this);
    const QList<order_rules::OrderListSpec>& specs = _c->lists();
    // The specs are read by position from here on, so their order in the rules matters: 0 to 2 are
    // the chips of the first tab.
    _stack->addWidget(chipped(
        {QStringLiteral("全部"), QStringLiteral("进行中"), QStringLiteral("已结束")}, _allChips, _allStack,
        {specs.at(0).tag, specs.at(1).tag, specs.at(2).tag},
        [c](int i) {
            if (c)
                c->setAllIndex(i);
        },
        listOf));
    // Tabs 1 to 4 have one list each: tab 1 takes spec 2 + 1 = 3 and tab 4 takes spec 6.
    for (int tab = 1; tab <= 4; ++tab)
        _stack->addWidget(listOf(specs.at(2 + tab).tag));
    // The last tab is a single list for a seller (spec 7) and two chips for a buyer (specs 7 and
    // 8). On the seller's page _afterStack therefore stays null and _afterChips empty.
    if (seller)
        _stack->addWidget(listOf(specs.at(7).tag));
    else
        _stack->addWidget(chipped(
            {QStringLiteral("处理中"), QStringLiteral("已处理")}, _afterChips, _afterStack,
            {specs.at(7).tag, specs.at(8).tag},
            [c](int i) {
                if (c)
                    c->setAfterSalesIndex(i);
            },
            listOf));
    column->addWidget(_stack, 1);
    // The controller updates without an id for tabs and dots, and with "all" or "afterSales" for
    // chips. The page follows all three, or a chip tap would not reach rebuild.
    follow(_c, this, [this] { rebuild(); });
    follow(
        _c, this, [this] { rebuild(); }, QStringLiteral("all"));
    follow(
        _c, this, [this] { rebuild(); }, QStringLiteral("afterSales"));
    // Comes last because rebuild sets indexes on the stacks made above.
    rebuild();
}

// Shown again after a page over it went (an order's detail, say), or with its window: what was
// done to an order meanwhile shows.
void MineOrdersListsPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first showing is skipped because the controller's onReady already loads the lists; later
    // ones mark every list stale.
    if (_shownBefore && _c)
        _c->followOrderChanges();
    _shownBefore = true;
}

QWidget* MineOrdersListsPage::listView(const QString& tag) const {
    return _lists.value(tag);
}

void MineOrdersListsPage::ensureList(const QString& tag) {
    QWidget* pane = _panes.value(tag);
    // Does nothing for an unknown tag or a list already built, so rebuild can call it on every
    // update and a list keeps its view.
    if (!pane || _lists.contains(tag) || !_makeList)
        return;
    QWidget* list = _makeList(tag);
    pane->layout()->addWidget(list);
    _lists.insert(tag, list);
}

void MineOrdersListsPage::rebuild() {
    if (!_c || !_tabs)
        return;
    const QList<QLabel*> labels = _tabs->tabs();
    const QStringList names = _c->tabs();
    for (int i = 0; i < labels.size() && i < names.size(); ++i) {
        QLabel* label = labels.at(i);
        // A plain red dot at the label's top end (a child, so the label keeps its plain text).
        auto* dot = label->findChild<QWidget*>(QStringLiteral("tabDot"));
        // The dot is made the first time it is needed and afterwards only shown or hidden.
        if (!dot && _c->dotShown(i)) {
            dot = new QWidget(label);
            dot->setObjectName(QStringLiteral("tabDot"));
            dot->setFixedSize(6, 6);
            dot->setStyleSheet(QStringLiteral("background:%1;border-radius:3px;").arg(mos::dot.name()));
            // The filter belongs to the dot and is installed only when the dot is made, so a label
            // never gets a second one from later rebuilds.
            label->installEventFilter(new TabDotPlacer(dot));
        }
        if (dot) {
            // Placed here as well, because a label that is already laid out may get no further
            // resize event.
            TabDotPlacer::place(label);
            dot->setVisible(_c->dotShown(i));
        }
    }
    // The list is put into its pane before the stacks turn to it below, so the pane is not shown
    // empty.
    ensureList(_c->shownTag());
    _tabs->setCurrent(_c->tab());
    _tabs->update();
    // Works because the pages were added in tab order, 0 to 5, the range setTab accepts.
    _stack->setCurrentIndex(_c->tab());
    if (_allStack)
        _allStack->setCurrentIndex(_c->allIndex());
    if (_afterStack)
        _afterStack->setCurrentIndex(_c->afterSalesIndex());
    // Every chip is styled again, so the one chosen before loses its highlight without being
    // remembered.
    for (int i = 0; i < _allChips.size(); ++i)
        styleOrdersChip(_allChips.at(i), i == _c->allIndex());
    for (int i = 0; i < _afterChips.size(); ++i)
        styleOrdersChip(_afterChips.at(i), i == _c->afterSalesIndex());
}

} // namespace kavri
