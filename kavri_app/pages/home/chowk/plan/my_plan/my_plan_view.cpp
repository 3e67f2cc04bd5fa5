/*
 * Builds the page with the posted and applied tabs and the separate page of received invitations,
 * and registers both. Each list is a chip row above a refresh list: a chip calls the controller's
 * setState, whose chip update marks the row again, and a tapped card goes through followPlanTap,
 * which shows a toast or opens a route and refreshes the list once that route closes. The tabbed
 * page and its tabs look their controllers up in the container, which bindMyPlans fills. The
 * posted tab is built at once, the applied tab on the first switch to it.
 */
#include "kavri_app/pages/home/chowk/plan/my_plan/my_plan_view.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/stack_slide.h"
#include "kavri_app/pages/home/chowk/plan/my_plan/my_plan_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/plan_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <type_traits>
#include <utility>

namespace kavri {

namespace {

namespace ps = plan_style;

// Hands over factories rather than objects. The applied controller is looked up only by
// switchToPage, when its tab first opens.
void bindMyPlans(const RouteInfo&) {
    di().lazyPut<MyPlanLogic>([] { return std::make_unique<MyPlanLogic>(); });
    di().lazyPut<MyPlanPostedLogic>([] { return std::make_unique<MyPlanPostedLogic>(); });
    di().lazyPut<MyPlanAppliedLogic>([] { return std::make_unique<MyPlanAppliedLogic>(); });
}

// Registration happens while this constant is initialised at program start; the bool itself
// carries no information.
const bool kMyPlansRegistered = [] {
    PageRegistry::instance().addBinding(BindingName::MyPlanBinding, &bindMyPlans);
    PageRegistry::instance().addPage(PageName::MyPlanView, [](const RouteInfo&) -> QWidget* {
        return new MyPlanView(di().find<MyPlanLogic>());
    });
    return true;
}();

const PageRegistered kPlanInviteMePage = registerPage<PlanInviteMeView, PlanInviteMeLogic>(
    PageName::PlanInviteMeView, BindingName::PlanInviteMeBinding);

// Opens where a row leads, or says why it leads nowhere; `reload` runs when that page closes, and
// brings the list up to date where the user left it.
void followPlanTap(const PlanListTap& tap, std::function<void()> reload) {
    // A toast ends the tap: no route opens and `reload` is not called.
    if (!tap.toast.isEmpty()) {
        feedback().toast(tap.toast);
        return;
    }
    // The callback keeps its own copy of `reload`, because it runs long after this function has
    // returned. The closing page's result is ignored.
    navigation().toNamed(tap.route, tap.arguments, [reload](const QVariant&) { reload(); });
}

// The chip row: one chip per (label, value), a dot on "进行中" when the flag is exactly "1".
struct PlanChip {
    QString label;
    // Passed to setState as the filter and also used as the button's object name, by which
    // markPlanChips finds the chosen chip, so it must be unique within a row.
    QString value;
};

// Marks the chosen chip of a row and the dot on "进行中", in place: the chips stay the same
// widgets, so a press that chooses one is not answered by deleting the chip it landed on.
void markPlanChips(QWidget* row, const QString& chosen, const QString& pendingNew) {
    // Only direct children are the chips of this row. A `chosen` that matches no object name
    // leaves them all unmarked.
    for (auto* b : row->findChildren<QPushButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool on = b->objectName() == chosen;
        b->setChecked(on);
        // The style sheet has no rule for the checked state, so the colours follow `on` alone and
        // have to be written again for each marking.
        b->setStyleSheet(
            QString(QStringLiteral("QPushButton{border:none;border-radius:14px;padding:0 14px;background:") +
                    (on ? ps::accent.name() : ps::field().name()) + QStringLiteral(";color:") +
                    (on ? ps::onAccent.name() : ps::ink().name()) + QStringLiteral(";}")));
        // Only the PENDING chip owns such a label; the others give null here and are skipped.
        if (auto* dot = b->findChild<QLabel*>(QStringLiteral("chipDot")))
            dot->setVisible(pendingNew == QLatin1String("1"));
    }
}

// Builds the chips without marking one; followedChips does that afterwards. Each button holds a
// copy of `choose` and of its own value, since the loop variable is gone by the time of a click.
QWidget* planChipRow(const QList<PlanChip>& chips, std::function<void(QString)> choose, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("planChips"));
    row->setFixedHeight(ps::chipRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 4, 12, 4);
    line->setSpacing(8);
    for (const PlanChip& chip : chips) {
        auto* b = new QPushButton(chip.label, row);
        b->setObjectName(chip.value);
        b->setCheckable(true);
        b->setFixedHeight(28);
        b->setCursor(Qt::PointingHandCursor);
        const QString value = chip.value;
        QObject::connect(b, &QPushButton::clicked, row, [choose, value] { choose(value); });
        // The dot is created once and starts hidden, and markPlanChips later only shows or hides
        // it. A row without PENDING, such as the invitations' one, gets no dot.
        if (chip.value == QLatin1String("PENDING")) {
            QLabel* dot = planBadge(b);
            dot->setObjectName(QStringLiteral("chipDot"));
            setPlanBadge(dot, QString(), true);
            dot->move(4, 2);
            dot->hide();
        }
        line->addWidget(b);
    }
    line->addStretch(1);
    return row;
}

const QList<PlanChip> kPlanStateChips = {{QStringLiteral("招募中"), QStringLiteral("APPLING")},
                                         {QStringLiteral("进行中"), QStringLiteral("PENDING")},
                                         {QStringLiteral("已完成"), QStringLiteral("FINISH")}};

template <class Model> class PlanCardRow final : public BoundRow<Model> {
public:
    // `invitation` matters only for InviteMeModel rows: the applied list leaves it false, the
    // invitations page passes true.
    explicit PlanCardRow(bool invitation = false) : _invitation(invitation) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 6, 12, 6);
        _card = new PlanCard(this);
        column->addWidget(_card);
        this->setCursor(Qt::PointingHandCursor);
    }
    void bind(const Model& item, int) override {
        // Decided at compile time: the branch not taken is not instantiated, so PlanCard needs no
        // two-argument bind for MinePlanModel.
        if constexpr (std::is_same_v<Model, MinePlanModel>)
            _card->bind(item);
        else
            _card->bind(item, _invitation);
    }

private:
    bool _invitation;
    PlanCard* _card;
};

// Follows the chip update id, marking only the chip row.
template <class Logic> QWidget* followedChips(Logic* logic, QWidget* page, const QList<PlanChip>& chips) {
    // The chip callback and the marker both outlive this call, so they hold a guarded pointer;
    // once the controller is gone, a press does nothing.
    const QPointer<Logic> c(logic);
    QWidget* row = planChipRow(
        chips,
        [c](QString value) {
            if (c)
                c->setState(value);
        },
        page);
    const auto mark = [row, c] {
        if (c)
            markPlanChips(row, c->pagingState().state, c->pagingState().pendingNew);
    };
    // Without a controller there is nothing to follow, so the row is marked once with no chip
    // chosen and the dot hidden.
    if (logic)
        follow(logic, row, mark, kPlanChipsUpdate);
    else
        markPlanChips(row, QString(), QString());
    return row;
}

// After a visit the page's dots are read again too.
void reloadMyPlanBarsAfterVisit() {
    // Does nothing when the page controller is absent, as a list can be closed after it.
    if (auto* page = di().find<MyPlanLogic>())
        spawn(page->loadBars());
}

} // namespace

MyPlanPostedView::MyPlanPostedView(MyPlanPostedLogic* logic, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("myPlanPostedView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(followedChips(logic, this, kPlanStateChips));
    const QPointer<MyPlanPostedLogic> c(logic);
    RefreshListOptions<MinePlanModel> o;
    o.isShowMore = false;
    o.isSafeSpace = true;
    o.onItemClick = [c](const MinePlanModel& plan, int) {
        // The opened page may outlast this list's controller, so the pointer is checked again on
        // return. The tab dots are re-read in either case, because they belong to the page
        // controller.
        followPlanTap(postedPlanTap(plan), [c] {
            if (c)
                spawn(c->refreshInPlace());
            reloadMyPlanBarsAfterVisit();
        });
    };
    column->addWidget(
        buildRefreshList<MinePlanModel, MyPlanPostedLogic>(rowsOf<PlanCardRow<MinePlanModel>>(), o), 1);
}

MyPlanAppliedView::MyPlanAppliedView(MyPlanAppliedLogic* logic, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("myPlanAppliedView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(followedChips(logic, this, kPlanStateChips));
    const QPointer<MyPlanAppliedLogic> c(logic);
    RefreshListOptions<InviteMeModel> o;
    o.isShowMore = false;
    o.isSafeSpace = true;
    o.onItemClick = [c](const InviteMeModel& application, int) {
        // Returning from an order or a plan detail refreshes the applications and, separately, the
        // tab dots, just as in the posted list.
        followPlanTap(appliedPlanTap(application), [c] {
            if (c)
                spawn(c->refreshInPlace());
            reloadMyPlanBarsAfterVisit();
        });
    };
    column->addWidget(
        buildRefreshList<InviteMeModel, MyPlanAppliedLogic>(rowsOf<PlanCardRow<InviteMeModel>>(), o), 1);
}

MyPlanView::MyPlanView(MyPlanLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("myPlanView"));
    fillBackground(this, ps::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(planTitleBar(this, QStringLiteral("我的企划")));
    _pages = new QStackedWidget(this);
    // Looking up the posted controller here means that the first tab has its data source before
    // the page is shown.
    _pages->addWidget(new MyPlanPostedView(di().find<MyPlanPostedLogic>(), _pages));
    _pages->addWidget(new QWidget(_pages)); // the applied tab, built when it first shows
    column->addWidget(_pages, 1);

    // Left out of the column on purpose of floating: the bar lies over the lower end of the pages,
    // and resizeEvent gives it its place.
    _tabs = new QWidget(this);
    _tabs->setObjectName(QStringLiteral("myPlanTabs"));
    auto* row = new QHBoxLayout(_tabs);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    _posted = new QPushButton(QStringLiteral("我发布的"), _tabs);
    _applied = new QPushButton(QStringLiteral("我应征的"), _tabs);
    for (QPushButton* b : {_posted, _applied}) {
        b->setFixedHeight(36);
        b->setFont(pixelFont(14, true));
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b, 1);
    }
    _postedDot = planBadge(_posted);
    _appliedDot = planBadge(_applied);
    // Each dot sits at the upper right of its half, wherever the half's width ends.
    for (auto [tabButton, dot] : {std::pair{_posted, _postedDot}, std::pair{_applied, _appliedDot}}) {
        setPlanBadge(dot, QString(), true);
        auto* corner = new QHBoxLayout(tabButton);
        corner->setContentsMargins(0, 6, 22, 0);
        corner->addStretch(1);
        corner->addWidget(dot, 0, Qt::AlignTop);
    }
    connect(_posted, &QPushButton::clicked, this, [this] { switchToPage(0); });
    connect(_applied, &QPushButton::clicked, this, [this] { switchToPage(1); });
    if (logic)
        follow(logic, this, [this] { showTabs(); });
    // Called directly as well, so that the tabs get their colours and dots even when there is no
    // controller to follow.
    showTabs();
}

// Index 1 gives the empty placeholder until the applied tab has been opened once.
QWidget* MyPlanView::page(int index) const {
    return _pages->widget(index);
}

void MyPlanView::switchToPage(int index) {
    // The placeholder is a bare widget without children, while the built view contains its chip
    // row and list. Finding no child therefore means the tab is not built yet, and later switches
    // skip this block.
    if (index == 1 && !_pages->widget(1)->findChild<QWidget*>()) {
        QWidget* placeholder = _pages->widget(1);
        auto* applied = new MyPlanAppliedView(di().find<MyPlanAppliedLogic>(), _pages);
        // Inserting at 1 pushes the placeholder to 2, so the new view has the right index before
        // the old one leaves. removeWidget only takes it out of the stack, hence the separate
        // deleteLater.
        _pages->insertWidget(1, applied);
        _pages->removeWidget(placeholder);
        placeholder->deleteLater();
    }
    slideStackTo(_pages, index);
    // The index is stored before showTabs, which reads the current tab from the controller.
    if (_logic)
        _logic->setCurrentPage(index);
    showTabs();
}

void MyPlanView::showTabs() {
    const int current = _logic ? _logic->currentPage() : 0;
    for (int i = 0; i < 2; ++i) {
        QPushButton* b = i == 0 ? _posted : _applied;
        const bool on = i == current;
        // Only the outer corners are rounded; with a height of 36 a radius of 18 makes the two
        // halves one pill.
        const QString corners =
            i == 0 ? QStringLiteral("border-top-left-radius:18px;border-bottom-left-radius:18px;")
                   : QStringLiteral("border-top-right-radius:18px;border-bottom-right-radius:18px;");
        const QString background = on ? ps::accent.name() : ps::card().name();
        const QString ink = on ? ps::onAccent.name() : ps::ink().name();
        b->setStyleSheet(QStringLiteral("QPushButton{border:none;%1background:%2;color:%3;}")
                             .arg(corners, background, ink));
    }
    // Any value except "0" lights a tab dot, whereas the chip dot needs exactly "1": a flag of "2"
    // would show here but not on a chip. Without a controller both stay hidden.
    _postedDot->setVisible(_logic && _logic->planNew() != QLatin1String("0"));
    _appliedDot->setVisible(_logic && _logic->enlistNew() != QLatin1String("0"));
}

void MyPlanView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps 16 px at the sides and 30 px below: in a 400 × 800 page the bar lies at (16, 734) and
    // is 368 × 36.
    _tabs->setGeometry(16, height() - 30 - 36, width() - 32, 36);
    // The bar overlaps the stack, so it must stay on top to be visible and receive clicks.
    _tabs->raise();
}

PlanInviteMeView::PlanInviteMeView(PlanInviteMeLogic* logic, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("planInviteMeView"));
    fillBackground(this, ps::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(planTitleBar(this, QStringLiteral("企划邀请")));
    // "All" is an ordinary chip value: it goes to the request as the state filter like the others.
    column->addWidget(followedChips(logic, this,
                                    {{QStringLiteral("待接受"), QStringLiteral("APPLING")},
                                     {QStringLiteral("全部"), QStringLiteral("All")}}));
    const QPointer<PlanInviteMeLogic> c(logic);
    RefreshListOptions<InviteMeModel> o;
    o.isShowMore = false;
    o.onItemClick = [c](const InviteMeModel& invitation, int) {
        // Only this list is refreshed on return; unlike the two tabs, it does not ask for the
        // page's dots.
        followPlanTap(invitationTap(invitation), [c] {
            if (c)
                spawn(c->refreshInPlace());
        });
    };
    // Written out instead of using rowsOf, because each row must be constructed with the
    // invitation flag set to true.
    RowSpec<InviteMeModel> rows{
        [](int) -> BoundRow<InviteMeModel>* { return new PlanCardRow<InviteMeModel>(true); }};
    column->addWidget(buildRefreshList<InviteMeModel, PlanInviteMeLogic>(rows, o), 1);
}

} // namespace kavri

#include "moc_my_plan_view.cpp"
