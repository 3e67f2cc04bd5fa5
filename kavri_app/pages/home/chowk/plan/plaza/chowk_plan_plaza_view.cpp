/*
 * Lays out the plan square: a title bar with the search field, the filter menus, the paged list,
 * and a floating bar over the list's end. User input goes to the logic's setters, and their kBars
 * update comes back through showBars, which redraws the badges and filter menus from the state.
 * The floating bar is outside the column layout, so placeFloating sets its geometry on each
 * resize. The logic is held by QPointer and checked before use, as callbacks can run after it is
 * gone.
 */
#include "kavri_app/pages/home/chowk/plan/plaza/chowk_plan_plaza_view.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/plan/plaza/chowk_plan_plaza_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ps = plan_style;

// Registration happens while the program's static objects are initialised, so the page name is
// tied to this view and logic without a call from elsewhere.
const PageRegistered kChowkPlanPlazaPage = registerPage<ChowkPlanPlazaView, ChowkPlanPlazaLogic>(
    PageName::ChowkPlanPlazaView, BindingName::ChowkPlanPlazaBinding);

// A list row that builds its card once; bind only puts another plan into it.
class PlazaPlanRow final : public BoundRow<PlanPlazaModel> {
public:
    PlazaPlanRow() {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 6, 12, 6);
        _card = new PlanCard(this);
        column->addWidget(_card);
        setCursor(Qt::PointingHandCursor);
    }
    void bind(const PlanPlazaModel& plan, int) override { _card->bind(plan); }

private:
    PlanCard* _card;
};

void openPlazaPlan(const PlanPlazaModel& plan, int) {
    // A plan without an id still opens the detail page, with the empty text as its id.
    navigation().toNamed(QStringLiteral("/chowk/plan/detail"),
                         {{QStringLiteral("id"), ValueUtil::orEmpty(plan.id)}});
}

// The bar's "企划邀请" and "我的企划": a text with its badge at the upper right.
QPushButton* floatingEntry(const QString& text, QLabel*& badge, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFlat(true);
    b->setFont(pixelFont(14, true));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(96, 40);
    b->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;background:transparent;color:") +
                             ps::ink().name() + QStringLiteral(";}")));
    // The badge is handed back through the reference parameter, so the caller can fill and hide it
    // later; the button owns it.
    badge = planBadge(b);
    // The badge is in no layout, and this position relies on the fixed button size: x 76 of 96
    // puts it near the right edge.
    badge->move(76, 2);
    return b;
}

// "企划类型": which kind of plan to start. It closes only by "关闭" or a choice.
class PlanKindSheet final : public QWidget {
public:
    explicit PlanKindSheet(PanelClose close) {
        setObjectName(QStringLiteral("planKindSheet"));
        fillBackground(this, ps::card());
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 14, 16, 20);
        column->setSpacing(10);
        auto* head = new QHBoxLayout;
        head->addWidget(planHeading(QStringLiteral("企划类型"), 17, this));
        head->addStretch(1);
        auto* shut = new QPushButton(QStringLiteral("关闭"), this);
        shut->setObjectName(QStringLiteral("closeButton"));
        shut->setFlat(true);
        shut->setCursor(Qt::PointingHandCursor);
        // close is called without a test here and in choice, so the sheet has to be given one that
        // is set.
        connect(shut, &QPushButton::clicked, this, [close] { close(); });
        head->addWidget(shut);
        column->addLayout(head);
        column->addWidget(choice(QStringLiteral("公开企划"), QStringLiteral("所有人可以看到并参与应征"),
                                 QStringLiteral("/publish/plan"), close));
        column->addWidget(choice(QStringLiteral("定向企划"), QStringLiteral("仅邀请的画师可以看到并参与应征"),
                                 QStringLiteral("/chowk/plan/search"), close));
    }

private:
    QWidget* choice(const QString& title, const QString& hint, const QString& route,
                    const PanelClose& close) {
        auto* row = new DialogTapRow(this);
        // The title doubles as the object name, so the two rows can be told apart by "公开企划" and
        // "定向企划".
        row->setObjectName(title);
        row->setMinimumHeight(64);
        auto* texts = new QVBoxLayout(row);
        texts->setContentsMargins(14, 10, 14, 10);
        texts->addWidget(textLabel(title, 15, ps::ink(), true, row));
        texts->addWidget(textLabel(hint, 12, ps::secondary(), row));
        // The sheet closes before the route opens, so it isn't left standing over the new page.
        // Both values are captured as copies because the references end when choice returns.
        connect(row, &QAbstractButton::clicked, this, [close, route] {
            close();
            navigation().toNamed(route);
        });
        return row;
    }
};

} // namespace

ChowkPlanPlazaView::ChowkPlanPlazaView(ChowkPlanPlazaLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("chowkPlanPlazaView"));
    fillBackground(this, ps::page());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("planSearchBox"));
    box->setFixedHeight(30);
    // The selector names the box itself, which keeps the background and rounding off the field
    // inside it. A radius of 15 is half the height of 30 and gives fully round ends.
    box->setStyleSheet(QString(QStringLiteral("#planSearchBox{border-radius:15px;background:") +
                               ps::field().name() + QStringLiteral(";}")));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 0, 8, 0);
    _search = new QLineEdit(box);
    _search->setObjectName(QStringLiteral("searchField"));
    _search->setPlaceholderText(QStringLiteral("点击搜索全部企划"));
    _search->setFrame(false);
    _search->setClearButtonEnabled(true);
    _search->setFont(pixelFont(13));
    _search->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    boxRow->addWidget(_search);
    column->addWidget(planTitleBar(this, QStringLiteral("招募广场"), box));

    // The menu starts without models; showBars at the end of the constructor puts in the first
    // three.
    _filters = new DropDownMenu({}, true, std::nullopt, this);
    _filters->setObjectName(QStringLiteral("planFilters"));
    column->addWidget(_filters);

    RefreshListOptions<PlanPlazaModel> o;
    o.onItemClick = &openPlazaPlan;
    o.isSafeSpace = true; // the floating bar covers the end of the list
    auto* list = buildRefreshList<PlanPlazaModel, ChowkPlanPlazaLogic>(rowsOf<PlazaPlanRow>(), o);
    list->setObjectName(QStringLiteral("planList"));
    column->addWidget(list, 1);

    const QPointer<ChowkPlanPlazaLogic> c(logic);
    // A search starts with Enter, and spaces around the text are dropped, so "  猫 " searches for
    // "猫".
    connect(_search, &QLineEdit::returnPressed, this, [this, c] {
        if (c)
            c->setKeyword(_search->text().trimmed());
    });
    // Typing alone sends no request. Only an emptied field acts at once, whether by the clear
    // button or by deleting the last character, and brings back the unfiltered list.
    connect(_search, &QLineEdit::textChanged, this, [c](const QString& text) {
        if (c && text.isEmpty())
            c->setKeyword(QString());
    });

    // A child of the view that isn't added to the column, so it lies over the list and takes no
    // height from it.
    _floating = new QWidget(this);
    _floating->setObjectName(QStringLiteral("planFloatingBar"));
    auto* floatColumn = new QVBoxLayout(_floating);
    floatColumn->setContentsMargins(0, 0, 0, 0);
    floatColumn->setSpacing(6);
    auto* guide = new QPushButton(QStringLiteral(" - 点击获取新手使用指南 -"), _floating);
    guide->setObjectName(QStringLiteral("guideButton"));
    guide->setFont(pixelFont(12));
    guide->setCursor(Qt::PointingHandCursor);
    guide->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;border-radius:10px;padding:3px 10px;background:") +
                ps::accent.name() + QStringLiteral(";color:") + ps::onAccent.name() + QStringLiteral(";}")));
    connect(guide, &QPushButton::clicked, this, [this] {
        GeneralDocumentView::open(window(), QStringLiteral("新手使用指南"), QStringLiteral("18"));
    });
    floatColumn->addWidget(guide, 0, Qt::AlignHCenter);
    auto* bar = new QWidget(_floating);
    bar->setObjectName(QStringLiteral("planBar"));
    bar->setFixedHeight(ps::floatingBarHeight);
    bar->setStyleSheet(QString(QStringLiteral("#planBar{border-radius:26px;background:") + ps::card().name() +
                               QStringLiteral(";}")));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 0, 16, 0);
    _invite = floatingEntry(QStringLiteral("企划邀请"), _inviteBadge, bar);
    _invite->setObjectName(QStringLiteral("inviteButton"));
    _myPlan = floatingEntry(QStringLiteral("我的企划"), _myPlanDot, bar);
    _myPlan->setObjectName(QStringLiteral("myPlanButton"));
    barRow->addWidget(_invite);
    barRow->addStretch(1);
    // Keeps the middle of the bar free for the plus button, which is laid over it. The equal
    // stretches on both sides hold the gap in the centre, as both entries have the same width.
    barRow->addSpacing(ps::plusButtonSize);
    barRow->addStretch(1);
    barRow->addWidget(_myPlan);
    floatColumn->addWidget(bar);
    // Its parent is the floating area and not the bar, so it can reach above the bar without being
    // cut off, and its position counts from the floating area's corner.
    _plus = new QPushButton(QStringLiteral("+"), _floating);
    _plus->setObjectName(QStringLiteral("plusButton"));
    _plus->setFixedSize(ps::plusButtonSize, ps::plusButtonSize);
    _plus->setFont(pixelFont(34, true));
    _plus->setCursor(Qt::PointingHandCursor);
    _plus->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:32px;background:") +
                                 ps::accent.name() + QStringLiteral(";color:") + ps::onAccent.name() +
                                 QStringLiteral(";}")));
    connect(_plus, &QPushButton::clicked, this, [this] { openPlanKinds(); });

    // Each visit may have answered invitations or seen new applicants: the counters are read again.
    const auto openAndReload = [c](const QString& route) {
        // The callback runs with the opened page's result, which is ignored; the return itself is
        // the reason to load. The logic is tested again because it may have gone during the visit.
        navigation().toNamed(route, {}, [c](const QVariant&) {
            if (c)
                spawn(c->loadBars());
        });
    };
    // The helper is copied into the handlers of both buttons, since the local one ends with the
    // constructor.
    connect(_invite, &QPushButton::clicked, this,
            [openAndReload] { openAndReload(QStringLiteral("/chowk/plan/inciteMe")); });
    connect(_myPlan, &QPushButton::clicked, this,
            [openAndReload] { openAndReload(QStringLiteral("/chowk/plan/myPlan")); });

    // follow ties showBars to the kBars id, so filter changes and loaded counters redraw the bar,
    // while the list has its own updates.
    if (logic)
        follow(
            logic, this, [this] { showBars(); }, ChowkPlanPlazaLogic::kBars);
    // The first draw doesn't wait for an answer: the menus appear with their default entries and
    // both badges are hidden.
    showBars();
}

void ChowkPlanPlazaView::openPlanKinds() {
    showSheetFor(
        this, [](PanelClose close) { return new PlanKindSheet(close); }, false);
}

void ChowkPlanPlazaView::showBars() {
    if (!_logic)
        return;
    const ChowkPlanPlazaState& s = _logic->pagingState();
    setPlanBadge(_inviteBadge, s.totalInvite.text(), false);
    // The size is fitted after the text is set, as the badge has no layout to widen it when the
    // count grows from one digit to two.
    _inviteBadge->adjustSize();
    // An unknown count is read as 0, so the badge stays hidden both before the first answer and
    // when no invitation waits.
    _inviteBadge->setVisible(s.totalInvite.valueOr(0) > 0);
    setPlanBadge(_myPlanDot, QString(), true);
    // Any text but "0" shows the dot. takeBarCounter lets neither an empty text nor "null" into
    // the state, so these can't light it.
    _myPlanDot->setVisible(s.myPlanNew != QLatin1String("0"));
    const QPointer<ChowkPlanPlazaLogic> c(_logic);
    // The handlers are set on copies, which leaves the models in the state as they are. A choice
    // passes the changed model and its value to the logic; the setter stores both and sends kBars,
    // which leads back here. So each run sets fresh handlers on whatever model was stored.
    DropDownMenuModel sort = s.sortMenu;
    sort.onChanged = [c](DropDownMenuModel m, QString, QString value, std::optional<QString>) {
        if (c)
            c->setSortCategory(m, value);
    };
    DropDownMenuModel cate = s.cateMenu;
    cate.onChanged = [c](DropDownMenuModel m, QString, QString value, std::optional<QString>) {
        if (c)
            c->setLabelCategory(m, value);
    };
    DropDownMenuModel price = s.priceMenu;
    price.onChanged = [c](DropDownMenuModel m, QString, QString value, std::optional<QString>) {
        if (c)
            c->setPriceCategory(m, value);
    };
    // All three menus are replaced together, and their order here is their order on the bar.
    _filters->setModels({sort, cate, price});
}

void ChowkPlanPlazaView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs after the base handler and on every size change, because no layout moves the floating
    // area.
    placeFloating();
}

void ChowkPlanPlazaView::placeFloating() {
    // The bar leaves 16 pixels at each side and stops growing at 380: a view 400 wide gives 368 at
    // x 16, one 800 wide gives 380 at x 210.
    const int w = std::min(width() - 32, 380);
    // 24 for the guide button's line, 6 for the column's spacing, then the bar. The area ends 16
    // above the view's lower edge.
    const int h = 24 + 6 + ps::floatingBarHeight;
    _floating->setGeometry((width() - w) / 2, height() - h - 16, w, h);
    // Centred across the floating area, with its lower edge 4 pixels above the area's end.
    _plus->move((w - ps::plusButtonSize) / 2, h - ps::plusButtonSize - 4);
    // Raised above the list first; the plus button is then raised above the bar it overlaps, or
    // the bar could cover it and take its clicks.
    _floating->raise();
    _plus->raise();
}

} // namespace kavri

#include "moc_chowk_plan_plaza_view.cpp"
