/*
 * Builds the member's two-tab campaign page and the page that adds a tier to a campaign. Two
 * static initialisers register the controllers' factories and the page, so that a route can open
 * it on either tab. Each tab holds a refreshable list whose rows turn a model into card values
 * plus callbacks, and those callbacks navigate or spawn a coroutine on the tab's controller. A
 * controller reports a change through its updated signal, and the view answers by rewriting both
 * tab captions. Callbacks reach the controllers through QPointer, so a tap that comes after a
 * controller is gone does nothing.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/mine/mine_crowdfunding_view.h"

#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/commerce/crowdfunding_cards.h"
#include "kavri_app/component/widgets/tier_view.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/chowk/crowdfunding/crowd_fund_order/crowd_order_widgets.h"
#include "kavri_app/pages/home/chowk/crowdfunding/mine/mine_crowdfunding_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cas = crowd_order_style;

// The bool carries no information: initialising it is what runs the registration, during static
// initialisation and before any code asks for the binding by name.
const bool kMineCrowdfundingBinding = [] {
    PageRegistry::instance().addBinding(BindingName::MineCrowdfundingBinding, [](const RouteInfo&) {
        // The container receives a factory here, not a controller; each controller type has its
        // own entry, and the page below looks them up by the same types.
        di().lazyPut<InitiatedCrowdfundingLogic>(
            [] { return std::make_unique<InitiatedCrowdfundingLogic>(); });
        di().lazyPut<ParticipatedCrowdfundingLogic>(
            [] { return std::make_unique<ParticipatedCrowdfundingLogic>(); });
    });
    return true;
}();

// Depends on the binding above: both find calls expect the two controller types to be known to the
// container by the time the page is built.
const PageRegistered kMineCrowdfundingPage =
    registerPage(PageName::MineCrowdfundingView, [](const RouteInfo& route) -> QWidget* {
        // The route value picks the tab, and whatever does not convert to 1 means the first tab.
        // Missing gives 0, the text "1" gives 1, while 2 or "abc" give 0.
        const int tab = route.arguments.value(kRouteValueKey, 0).toInt() == 1 ? 1 : 0;
        return new MineCrowdfundingView(di().find<InitiatedCrowdfundingLogic>(),
                                        di().find<ParticipatedCrowdfundingLogic>(), tab);
    });

// The time tag is read at the tap, so two openings of one campaign normally carry different
// arguments even though the id is the same.
void openCampaignDetail(const QString& id) {
    navigation().toNamed(
        QStringLiteral("/chowk/crowdfunding/detail"),
        {{QStringLiteral("id"), id}, {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()}});
}

// Arguments shared by the statistic and shipping pages. Callers build the map inside their tap
// callbacks, which keeps the time tag that of the tap and not that of the bind.
QVariantMap campaignPages(const PageManageCrowdModel& c) {
    return {{QStringLiteral("id"), ValueUtil::shownText(c.id)},
            {QStringLiteral("timeTag"), UtilsHelper::currentTimeMillis()},
            {QStringLiteral("url"), c.url()},
            {QStringLiteral("name"), ValueUtil::shownText(c.Title)}};
}

// One card per row, built once in the constructor. Binding replaces the card's values and
// callbacks and leaves the widgets in place, so the same row can show another campaign later.
class InitiatedRow final : public BoundRow<PageManageCrowdModel> {
public:
    explicit InitiatedRow(QPointer<InitiatedCrowdfundingLogic> logic) : _logic(std::move(logic)) {
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(12, 6, 12, 6);
        _card = new MyCrowdfundingCard(this);
        v->addWidget(_card);
    }
    // Callbacks capture copies and never the row's current campaign: the reference need not
    // outlive this call, and a row bound again would otherwise act on whatever it shows by then.
    // The row number is not used.
    void bind(const PageManageCrowdModel& c, int) override {
        MyCrowdfundingValues values;
        values.isOwner = true;
        values.title = ValueUtil::shownText(c.Title);
        values.state = ValueUtil::shownText(c.State);
        values.totalAmount = money::shownAsSent(c.TotalAmount);
        values.amount = money::shownAsSent(c.Amount);
        values.totalMember = c.TotalMember.text();
        values.preProgress = ValueUtil::shownText(c.PreProgress);
        values.cover = c.url();
        values.remark = c.Remark;
        // Left out is none waiting; a value that is no count shows none ("待发货" alone).
        values.waitShipCount = c.TotalWaitShip.absentAs(0).text();
        // Taken out once so that the tap, edit and delete callbacks name the same campaign by the
        // same text.
        const QString id = ValueUtil::shownText(c.id);
        const QPointer<InitiatedCrowdfundingLogic> logic = _logic;
        // Needed by the add-tier callback alone, which hands the row on as the context widget and
        // must not hand on one that has been destroyed.
        const QPointer<QWidget> self(this);
        values.onTap = [id] { openCampaignDetail(id); };
        values.onEdit = [id] {
            navigation().toNamed(
                routeText(QStringLiteral("/publish/crowdfunding"), {{QStringLiteral("cid"), id}}));
        };
        // The row does not hide itself. The removal runs as a spawned task of the controller, and
        // the list changes through the controller's own state.
        values.onDelete = [logic, id] {
            if (logic)
                spawn(logic->sellerRemoveCrowds(id));
        };
        // Copies the whole model, since openAddGear reads the end time, the goal and the id from
        // it at the time of the tap.
        values.onAddTier = [self, logic, c] {
            if (self)
                MineCrowdfundingView::openAddGear(self, logic, c);
        };
        values.onDetail = [c] {
            navigation().toNamed(QStringLiteral("/chowk/crowdfunding/statistic"), campaignPages(c));
        };
        values.onShipping = [c] {
            navigation().toNamed(QStringLiteral("/chowk/crowdfunding/shippingManagement"), campaignPages(c));
        };
        // This page takes its input as route text, so amounts and progress travel in the form they
        // are shown in and not as numbers.
        values.onUpdateProgress = [c] {
            navigation().toNamed(
                routeText(QStringLiteral("/publish/dynamic"),
                          {{QStringLiteral("isOnly"), QStringLiteral("1")},
                           {QStringLiteral("crowdId"), ValueUtil::shownText(c.id)},
                           {QStringLiteral("crowdTitle"), ValueUtil::shownText(c.Title)},
                           {QStringLiteral("crowdUrl"), c.url()},
                           {QStringLiteral("crowdPrice"), money::shownAsSent(c.TotalAmount)},
                           {QStringLiteral("crowdProgress"), ValueUtil::shownText(c.PreProgress)}}));
        };
        // Has to stay last: values is moved into the card and must not be read afterwards.
        _card->bind(std::move(values));
    }

private:
    QPointer<InitiatedCrowdfundingLogic> _logic;
    MyCrowdfundingCard* _card;
};

// The backer's counterpart of the row above. It sets no callbacks for editing, tiers, shipping or
// progress, and passes the refund and shipping states to the card instead.
class ParticipatedRow final : public BoundRow<PageSupportCrowdsModel> {
public:
    explicit ParticipatedRow(QPointer<ParticipatedCrowdfundingLogic> logic) : _logic(std::move(logic)) {
        auto* v = new QVBoxLayout(this);
        v->setContentsMargins(12, 6, 12, 6);
        _card = new MyCrowdfundingCard(this);
        v->addWidget(_card);
    }
    void bind(const PageSupportCrowdsModel& c, int) override {
        MyCrowdfundingValues values;
        values.isOwner = false;
        values.title = ValueUtil::shownText(c.Title);
        values.state = ValueUtil::shownText(c.State);
        values.totalAmount = money::shownAsSent(c.TotalAmount);
        values.amount = money::shownAsSent(c.Amount);
        values.totalMember = c.TotalMember.text();
        values.preProgress = ValueUtil::shownText(c.PreProgress);
        values.cover = c.url();
        values.afState = c.AfState;
        values.shipState = c.ShipState;
        // Two keys that must not be mixed up: the campaign id opens the campaign, while the book
        // number names the member's order for the order page and for the removal.
        const QString id = ValueUtil::shownText(c.id);
        const QString bookNumber = ValueUtil::shownText(c.BookNumber);
        const QPointer<ParticipatedCrowdfundingLogic> logic = _logic;
        values.onTap = [id] { openCampaignDetail(id); };
        values.onDetail = [bookNumber] { openCrowdOrderDetail(bookNumber); };
        values.onDelete = [logic, bookNumber] {
            if (logic)
                spawn(logic->remove(bookNumber));
        };
        _card->bind(std::move(values));
    }

private:
    QPointer<ParticipatedCrowdfundingLogic> _logic;
    MyCrowdfundingCard* _card;
};

} // namespace

// Either controller may be null. Its list is then left out and its total reads 0, but its page
// still goes into the stack, so the tab numbers keep their meaning.
MineCrowdfundingView::MineCrowdfundingView(InitiatedCrowdfundingLogic* initiated,
                                           ParticipatedCrowdfundingLogic* participated, int initialTab,
                                           QWidget* parent)
    : QWidget(parent), _initiated(initiated), _participated(participated) {
    setObjectName(QStringLiteral("mineCrowdfundingView"));
    fillBackground(this, cas::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("我的众筹"), this));
    auto* tabBar = new QWidget(this);
    fillBackground(tabBar, cas::card());
    auto* th = new QHBoxLayout(tabBar);
    th->setContentsMargins(0, 0, 0, 0);
    // The loop index is captured by value, so each button keeps its own tab number; capturing it
    // by reference would leave both with a dangling one. Equal stretch gives the tabs equal width.
    for (int i = 0; i < 2; ++i) {
        _tabs[i] = new QPushButton(tabBar);
        _tabs[i]->setObjectName(i == 0 ? QStringLiteral("initiatedTab") : QStringLiteral("participatedTab"));
        _tabs[i]->setFixedHeight(44);
        _tabs[i]->setCursor(Qt::PointingHandCursor);
        connect(_tabs[i], &QPushButton::clicked, this, [this, i] { setTab(i); });
        th->addWidget(_tabs[i], 1);
    }
    column->addWidget(tabBar);
    _pages = new QStackedWidget(this);
    column->addWidget(_pages, 1);

    auto* initiatedPage = new QWidget(_pages);
    auto* iv = new QVBoxLayout(initiatedPage);
    iv->setContentsMargins(0, 0, 0, 0);
    iv->setSpacing(0);
    if (_initiated) {
        // The row factory outlives this constructor and is called by the list whenever it needs a
        // row, so it owns its own weak pointer.
        const QPointer<InitiatedCrowdfundingLogic> logic = _initiated;
        RowSpec<PageManageCrowdModel> rows{
            [logic](int) -> BoundRow<PageManageCrowdModel>* { return new InitiatedRow(logic); }};
        RefreshListOptions<PageManageCrowdModel> o;
        o.isShowLoading = true;
        // The controller is named by type here; the instance that the rows call goes in
        // separately, through the row factory.
        QWidget* list = buildRefreshList<PageManageCrowdModel, InitiatedCrowdfundingLogic>(rows, o);
        list->setObjectName(QStringLiteral("initiatedList"));
        iv->addWidget(list, 1);
        // The totals follow every change of the lists, their pages included.
        connect(_initiated, &Controller::updated, this, [this] { refreshTabs(); });
    }
    // Stands outside the null check on purpose of layout: the start button needs no controller, so
    // it is there with or without the list.
    auto* bar = new QWidget(initiatedPage);
    fillBackground(bar, cas::card());
    auto* bh = new QHBoxLayout(bar);
    bh->setContentsMargins(16, 6, 16, 6);
    QPushButton* start = crowdBarButton(QStringLiteral("发起众筹"), true, bar);
    start->setObjectName(QStringLiteral("startCampaign"));
    connect(start, &QPushButton::clicked, this, [this] { startCampaign(); });
    bh->addWidget(start);
    iv->addWidget(bar);
    // Insertion order fixes the stack index: this page is 0 and the backed orders are 1. setTab,
    // refreshTabs and the route value rely on that.
    _pages->addWidget(initiatedPage);

    auto* participatedPage = new QWidget(_pages);
    auto* pv = new QVBoxLayout(participatedPage);
    pv->setContentsMargins(0, 0, 0, 0);
    if (_participated) {
        const QPointer<ParticipatedCrowdfundingLogic> logic = _participated;
        RowSpec<PageSupportCrowdsModel> rows{
            [logic](int) -> BoundRow<PageSupportCrowdsModel>* { return new ParticipatedRow(logic); }};
        RefreshListOptions<PageSupportCrowdsModel> o;
        o.isShowLoading = true;
        QWidget* list = buildRefreshList<PageSupportCrowdsModel, ParticipatedCrowdfundingLogic>(rows, o);
        list->setObjectName(QStringLiteral("participatedList"));
        pv->addWidget(list, 1);
        connect(_participated, &Controller::updated, this, [this] { refreshTabs(); });
    }
    _pages->addWidget(participatedPage);
    // Comes last because it touches the stack and both tab buttons, which must all exist by then.
    setTab(initialTab);
}

// The stack's index is the one record of the open tab; no second field has to be kept in step with
// it.
int MineCrowdfundingView::currentTab() const {
    return _pages->currentIndex();
}

// Any index other than 1 opens the first tab, so setTab(5) and setTab(-1) both end at 0. The
// captions are refreshed even when the tab stays the same.
void MineCrowdfundingView::setTab(int index) {
    _pages->setCurrentIndex(index == 1 ? 1 : 0);
    refreshTabs();
}

// Rewrites text and style of both buttons, since a tab change alters two of them at once. Totals
// are texts: "3" gives "我发起的 3", and an empty total, like a missing controller, reads 0.
void MineCrowdfundingView::refreshTabs() {
    const QString totals[2] = {_initiated ? _initiated->pagingState().total : QStringLiteral("0"),
                               _participated ? _participated->pagingState().total : QStringLiteral("0")};
    const QString names[2] = {QStringLiteral("我发起的"), QStringLiteral("我支持的")};
    for (int i = 0; i < 2; ++i) {
        const bool on = _pages->currentIndex() == i;
        _tabs[i]->setText(
            QStringLiteral("%1 %2").arg(names[i], totals[i].isEmpty() ? QStringLiteral("0") : totals[i]));
        // The first arg fills %1 alone, then the three-text arg fills %2 to %4 in one go. The open
        // tab gets a 2px line and bold text in the active colour; the other gets 0px and the
        // secondary colour.
        _tabs[i]->setStyleSheet(
            QStringLiteral("QPushButton{border:none;border-bottom:%1px solid %2;color:%3;font-size:15px;%4}")
                .arg(on ? 2 : 0)
                .arg(cas::active.name(), on ? cas::active.name() : cas::secondary().name(),
                     on ? QStringLiteral("font-weight:bold;") : QString()));
    }
}

// The member is read at the tap, not when the page was built. Both conditions must hold; the form
// then opens without a cid, which is what sets a new campaign apart from the edit route of a row.
void MineCrowdfundingView::startCampaign() {
    const UserManager::Pointer member = UserManager::instance().user();
    if (isVerifiedByName(member.get()) && hasIdentityLabel(member.get())) {
        navigation().toNamed(QStringLiteral("/publish/crowdfunding"));
        return;
    }
    showNeedIdentityAndLabelAuthDialog(this, QStringLiteral("众筹"));
}

// Static, so that a list row can call it without knowing the view. Date, goal and id are worked
// out before navigating, because the campaign is a reference that the page builder must not depend
// on.
void MineCrowdfundingView::openAddGear(QWidget* context, QPointer<InitiatedCrowdfundingLogic> logic,
                                       const PageManageCrowdModel& campaign) {
    Q_UNUSED(context)
    const QDate earliest = InitiatedCrowdfundingLogic::shopInitTime(campaign.EndTime);
    // The goal in fen: a text that is no amount caps the tiers at nothing.
    const Money goal = money::shown(campaign.Amount).value_or(Money());
    const QString cid = ValueUtil::shownText(campaign.id);
    // The builder returns a view without a parent and captures copies only. When the editor
    // delivers a tier, the save is spawned and not awaited, so the editor learns nothing of its
    // outcome through this callback.
    navigation().toPage(QStringLiteral("AddGearView"), [logic, cid, earliest, goal]() -> QWidget* {
        return new AddGearView(
            [logic, cid](const TierModel& tier) {
                if (logic)
                    spawn(logic->saveCrowdGoods(cid, tier));
            },
            earliest, goal);
    });
}

// Only wraps the tier editor in a titled page. Delivering a tier and leaving the page are two
// separate callbacks, and the view itself keeps no copy of the moved onTier.
AddGearView::AddGearView(std::function<void(const TierModel&)> onTier, QDate earliestShip, Money goal,
                         QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("addGearView"));
    fillBackground(this, cas::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TitleBar(QStringLiteral("添加档位"), this));
    _editor = new TierView(
        QStringLiteral("确认"), std::move(onTier), std::nullopt, earliestShip, goal,
        [] { navigation().back(); }, this);
    column->addWidget(_editor, 1);
}

} // namespace kavri

#include "moc_mine_crowdfunding_view.cpp"
