/*
 * Builds two tabbed lists of sponsorship records and registers their pages with the page registry.
 * For each page a binding puts one untagged controller for the selected tab into the container and
 * one tagged paging controller per kind. The view then builds one refresh list per kind, and the
 * tag joins that list to its controller. A tab press only changes the index in the selected-tab
 * controller; its update() reaches the view through follow(), which moves the tab strip and the
 * stack together. Binding, list and stack order all come from the same kind lists.
 */
#include "kavri_app/pages/home/creator_donation/subscribe/tipping_lists.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/commerce/tipping_cards.h"
#include "kavri_app/component/widgets/vip_tabs.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/theme/vip_style.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace vs = vip_style;

// The order is a contract with SubscribeTippingView: position in this list is the stack page and
// must match the tab labels there. Index 2, for example, is the third label and the list loaded
// with cate "expired". The strings are also sent to the server as they stand.
const QStringList& subscribeKinds() {
    static const QStringList kinds{QStringLiteral("monthly"), QStringLiteral("alone"),
                                   QStringLiteral("expired")};
    return kinds;
}

// Same contract for ReceivedTippingView, but with "all" in front, so "monthly" is index 1 here and
// index 0 in subscribeKinds().
const QStringList& receivedKinds() {
    static const QStringList kinds{QStringLiteral("all"), QStringLiteral("monthly"), QStringLiteral("alone")};
    return kinds;
}

// The lambda is called on the spot, so the page is registered as a side effect of initialising
// this constant, before anything in the file is called by name. The controllers are made by the
// factories given here, not at registration.
const PageRegistered kSubscribeTippingPage = [] {
    PageRegistry::instance().addBinding(BindingName::SubscribeTippingBinding, [](const RouteInfo&) {
        di().lazyPut<SubscribeTippingLogic>([] { return std::make_unique<SubscribeTippingLogic>(); });
        // Each factory captures its own copy of kind, so it still builds the right controller
        // after the loop has moved on. The tag keeps the three controllers of one class apart.
        for (const QString& kind : subscribeKinds())
            di().lazyPut<SubscribeTippingTabLogic>(
                [kind] { return std::make_unique<SubscribeTippingTabLogic>(kind); },
                SubscribeTippingTabLogic::tagOf(kind));
    });
    return registerPage(PageName::SubscribeTippingView, [](const RouteInfo&) -> QWidget* {
        return new SubscribeTippingView(di().find<SubscribeTippingLogic>());
    });
}();

const PageRegistered kReceivedTippingPage = [] {
    PageRegistry::instance().addBinding(BindingName::ReceivedTippingBinding, [](const RouteInfo&) {
        for (const QString& kind : receivedKinds())
            di().lazyPut<ReceivedTippingTabLogic>(
                [kind] { return std::make_unique<ReceivedTippingTabLogic>(kind); },
                ReceivedTippingTabLogic::tagOf(kind));
        di().lazyPut<ReceivedTippingLogic>([] { return std::make_unique<ReceivedTippingLogic>(); });
    });
    // The view is handed the untagged controller put in by the binding above; the tagged ones are
    // reached by its lists through their tags.
    return registerPage(PageName::ReceivedTippingView, [](const RouteInfo&) -> QWidget* {
        return new ReceivedTippingView(di().find<ReceivedTippingLogic>());
    });
}();

// Keeps the kind beside the card because bind() receives only the record and its index, while the
// card also needs to know which of the three lists it is shown in.
class SubscribeRow final : public BoundRow<PageSentTaTippingModel> {
public:
    explicit SubscribeRow(QString kind) : _kind(std::move(kind)) {
        setObjectName(QStringLiteral("subscribeRow"));
        QVBoxLayout* l = blocks::columnOf(this, 0, QMargins(12, 5, 12, 5));
        _card = new SubscribeTippingCard(this);
        l->addWidget(_card);
    }
    void bind(const PageSentTaTippingModel& record, int) override { _card->bind(record, _kind); }

private:
    QString _kind;
    SubscribeTippingCard* _card;
};

// Needs no kind, unlike SubscribeRow, so it can be default-constructed and its list can use
// rowsOf.
class ReceivedRow final : public BoundRow<PageGetMeTippingModel> {
public:
    ReceivedRow() {
        setObjectName(QStringLiteral("receivedRow"));
        QVBoxLayout* l = blocks::columnOf(this, 0, QMargins(12, 5, 12, 5));
        _card = new ReceivedTippingCard(this);
        l->addWidget(_card);
    }
    void bind(const PageGetMeTippingModel& record, int) override { _card->bind(record); }

private:
    ReceivedTippingCard* _card;
};

} // namespace

// ---- controllers ----

void SubscribeTippingTabLogic::onInit() {
    // The base is initialised before the first load is started, since loadData() works on the
    // base's paging state.
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<PagingState<PageSentTaTippingModel>> SubscribeTippingTabLogic::getState() {
    return std::make_unique<PagingState<PageSentTaTippingModel>>();
}

QCoro::Task<std::optional<PagingData<PageSentTaTippingModel>>> SubscribeTippingTabLogic::loadData() {
    // The controller can be destroyed while the request is waiting, for instance when the page is
    // closed. This guarded pointer turns null in that case, and after the co_await members are
    // reached only through it.
    const QPointer<SubscribeTippingTabLogic> self(this);
    // Page number and kind are read before the wait, so the request describes the state at the
    // moment the load began.
    const PagingParams params = PagingParams::create(
        QStringLiteral("PAGEMINESUBSCRIBE"), pagingState().pageIndex, {{QStringLiteral("cate"), _kind}});
    std::optional<PagingData<PageSentTaTippingModel>> page = co_await walletApi().pageSentTaTipping(params);
    // Cleared whether or not a page came back: an empty optional also ends the first load, and is
    // passed on to the caller as it is.
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void SubscribeTippingLogic::setTab(int index) {
    // The index is stored before update(), because the view's follower reads tab() back to move
    // the strip and the stack.
    _tab = index;
    update();
}

void ReceivedTippingTabLogic::onInit() {
    PagingController::onInit();
    spawn(refreshData());
}

std::unique_ptr<PagingState<PageGetMeTippingModel>> ReceivedTippingTabLogic::getState() {
    return std::make_unique<PagingState<PageGetMeTippingModel>>();
}

QCoro::Task<std::optional<PagingData<PageGetMeTippingModel>>> ReceivedTippingTabLogic::loadData() {
    // Same guard as in SubscribeTippingTabLogic::loadData(): after the co_await the controller may
    // be gone, while page lives in the coroutine and can still be returned.
    const QPointer<ReceivedTippingTabLogic> self(this);
    const PagingParams params = PagingParams::create(
        QStringLiteral("PAGEGETMETIPPING"), pagingState().pageIndex, {{QStringLiteral("cate"), _kind}});
    std::optional<PagingData<PageGetMeTippingModel>> page = co_await walletApi().pageGetTaTipping(params);
    if (self)
        self->pagingState().isFirstLoad = false;
    co_return page;
}

void ReceivedTippingLogic::jumpToPage(int index) {
    _index = index;
    update();
}

void ReceivedTippingLogic::onPageChanged(int index) {
    _index = index;
    update();
}

// ---- pages ----

SubscribeTippingView::SubscribeTippingView(SubscribeTippingLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("subscribeTippingView"));
    fillBackground(this, vs::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("我的发电"), this));
    // The labels stand in the order of subscribeKinds(). The callback does not touch the stack
    // itself; it sets the index in the controller and the follower below does the rest.
    _tabs = new VipTabStrip(
        {QStringLiteral("月度订阅"), QStringLiteral("独立订阅"), QStringLiteral("已过期")},
        [this](int index) {
            if (_logic)
                _logic->setTab(index);
        },
        VipTabLook::Buttons, Qt::AlignHCenter, this);
    l->addWidget(_tabs);
    _pages = new QStackedWidget(this);
    l->addWidget(_pages, 1);
    // One list per kind is built up front and added in order, so the stack index equals the kind's
    // index. Switching tabs then changes which list is visible without rebuilding any.
    for (const QString& kind : subscribeKinds()) {
        RefreshListOptions<PageSentTaTippingModel> o;
        o.tag = SubscribeTippingTabLogic::tagOf(kind);
        o.isShowLoading = true;
        o.isShowEmpty = false;
        // The row factory is written out here because SubscribeRow takes the kind as a constructor
        // argument.
        QWidget* list = buildRefreshList<PageSentTaTippingModel, SubscribeTippingTabLogic>(
            RowSpec<PageSentTaTippingModel>{
                [kind](int) -> BoundRow<PageSentTaTippingModel>* { return new SubscribeRow(kind); }},
            std::move(o));
        list->setObjectName(QStringLiteral("subscribeList_") + kind);
        _pages->addWidget(list);
    }
    // The one place where the visible tab changes after construction. Without a controller the
    // page still stands, showing its first list, but tab presses do nothing.
    if (_logic)
        follow(_logic.data(), this, [this] {
            _tabs->setCurrent(_logic->tab());
            _pages->setCurrentIndex(_logic->tab());
        });
}

ReceivedTippingView::ReceivedTippingView(ReceivedTippingLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("receivedTippingView"));
    fillBackground(this, vs::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("收到的发电"), this));
    _tabs = new VipTabStrip(
        {QStringLiteral("全部"), QStringLiteral("月度订阅"), QStringLiteral("独立订阅")},
        [this](int index) {
            if (_logic)
                _logic->jumpToPage(index);
        },
        VipTabLook::Buttons, Qt::AlignHCenter, this);
    l->addWidget(_tabs);
    _pages = new QStackedWidget(this);
    l->addWidget(_pages, 1);
    // Builds the lists in the order of the labels above; a kind added to receivedKinds() needs a
    // label at the same position.
    for (const QString& kind : receivedKinds()) {
        RefreshListOptions<PageGetMeTippingModel> o;
        o.tag = ReceivedTippingTabLogic::tagOf(kind);
        o.isShowLoading = true;
        o.isShowEmpty = false;
        QWidget* list = buildRefreshList<PageGetMeTippingModel, ReceivedTippingTabLogic>(
            rowsOf<ReceivedRow>(), std::move(o));
        list->setObjectName(QStringLiteral("receivedList_") + kind);
        _pages->addWidget(list);
    }
    // Both widgets are set from the one index, so strip and stack cannot disagree after an update.
    if (_logic)
        follow(_logic.data(), this, [this] {
            _tabs->setCurrent(_logic->currentIndex());
            _pages->setCurrentIndex(_logic->currentIndex());
        });
}

} // namespace kavri

#include "moc_tipping_lists.cpp"
