/*
 * Builds the activities section as two stacked tabs, each drawn from a logic object found in the
 * container. Taps call a setter on the logic, its update reaches the view through follow(), and
 * rebuild() then copies the state into the widgets, so no tap handler changes a widget directly.
 * The official tab switches between three lists built up front, while the community tab keeps one
 * list and hangs a menu over it. At start-up the code registers its binding and the builder of its
 * home section.
 */
#include "kavri_app/pages/home/activities/index/activities_index_page.h"

#include "kavri_app/component/icons/line_icons.h"
#include "kavri_app/component/list/list_start.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/logic/activity_logic.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/activity_widgets.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/topic_cards.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/activities/index/activities_index_controller.h"
#include "kavri_app/route/home_sections.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/topic_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace ts = topic_style;

namespace {

constexpr int kActivitiesSection = 1; // the home page's "赛事" tab
constexpr int kMenuRow = 34;

void openActivity(const ActivityListModel& a, int) {
    navigation().toNamed(activityDetailRoute(ValueUtil::orEmpty(a.id)));
}

// Builds the list widget for one container tag. The same tag goes into the options and into the
// lookup below, so the widget and the first load concern the same ActivityLogic.
QWidget* officialOrCommunityList(const QString& tag) {
    RefreshListOptions<ActivityListModel> o;
    o.tag = tag;
    o.isShowLoading = true;
    o.isShowEmpty = true;
    o.onItemClick = &openActivity;
    QWidget* list =
        buildRefreshList<ActivityListModel, ActivityLogic>(rowsOf<ActivitiesCard>(), std::move(o));
    list->setObjectName(QStringLiteral("activityList_") + tag);
    // Without a logic under this tag the widget is still returned, but no first load is arranged
    // for it.
    if (ActivityLogic* logic = di().find<ActivityLogic>(tag))
        loadFirstPageWhenShown(list, logic);
    return list;
}

} // namespace

// ---- official contests

OfficialActivityView::OfficialActivityView(OfficialActivityLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("officialActivities"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* row = new QWidget(this);
    auto* rl = new QHBoxLayout(row);
    rl->setContentsMargins(ts::sideMargin, 8, ts::sideMargin, 8);
    rl->setSpacing(10);
    const QString labels[] = {QStringLiteral("全部"), QStringLiteral("进行中"), QStringLiteral("已结束")};
    for (int i = 0; i < 3; ++i) {
        auto* b = new PillButton(
            labels[i],
            [this, i] {
                if (_logic)
                    _logic->setIndex(i);
            },
            row);
        b->setObjectName(QStringLiteral("officialFilter%1").arg(i));
        b->setFixedSize(72, 28);
        rl->addWidget(b);
        _buttons << b;
    }
    rl->addStretch();
    v->addWidget(row);
    // Built together: each keeps its pages and its place while another shows.
    _lists = new QStackedWidget(this);
    // The lists are added in the order of officialTag(), so page i of the stack is the list of
    // filter i and rebuild() can pass the logic's index straight on.
    for (int i = 0; i < 3; ++i)
        _lists->addWidget(officialOrCommunityList(ActivitiesIndexController::officialTag(i)));
    v->addWidget(_lists, 1);
    // Connected last because rebuild() touches both _buttons and _lists.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
}

// Falls back to filter 0 when there is no logic. The cast below holds because the constructor puts
// nothing but PillButton objects into _buttons.
void OfficialActivityView::rebuild() {
    const int index = _logic ? _logic->index() : 0;
    for (int i = 0; i < _buttons.size(); ++i) {
        auto* b = static_cast<PillButton*>(_buttons[i]);
        if (i == index)
            b->setColors(ts::accentRed, ts::onAccent);
        else
            b->setColors(ts::card(), ts::idleText);
    }
    _lists->setCurrentIndex(index);
}

// ---- community activities

namespace {

// A drop-down's box: the chosen label and the arrow, red and pointing up while open.
struct DropDownBox {
    // These pointers own nothing: the label and the arrow are children of the box, so the struct
    // can be copied and dropped freely while the widgets live on.
    PillButton* box = nullptr;
    QLabel* label = nullptr;
    GlyphIcon* arrow = nullptr;
};

// Builds the box with an empty label and a down arrow; showDropDown() fills in the real state at
// each rebuild.
DropDownBox dropDownBox(const QString& name, std::function<void()> onTap, QWidget* parent) {
    DropDownBox d;
    d.box = new PillButton(QString(), std::move(onTap), parent);
    d.box->setObjectName(name);
    // The 6 pixels taken off are the band layout's margins, 3 above and 3 below, so the box fills
    // the rest of the band's height.
    d.box->setFixedSize(ts::dropDownWidth, ts::filterBandHeight - 6);
    d.box->setRadius(6);
    d.box->setColors(ts::card(), ts::ink());
    auto* l = new QHBoxLayout(d.box);
    l->setContentsMargins(12, 0, 10, 0);
    d.label = textLabel(QString(), 13, ts::ink(), d.box);
    d.label->setObjectName(QStringLiteral("dropDownLabel"));
    // Lets a tap on the text go to the box beneath it, which holds the handler.
    d.label->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->addWidget(d.label);
    l->addStretch();
    d.arrow = new GlyphIcon(LineIcon::down, 14, d.box);
    l->addWidget(d.arrow);
    return d;
}

void showDropDown(const DropDownBox& d, const QString& label, bool open) {
    d.label->setText(label);
    d.arrow->setGlyph(open ? LineIcon::up : LineIcon::down);
    d.arrow->setColor(open ? ts::accentRed : ts::ink());
}

} // namespace

CommunityActivityView::CommunityActivityView(CommunityActivityLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("communityActivities"));
    fillBackground(this, ts::container());
    _band = new QWidget(this);
    auto* bl = new QHBoxLayout(_band);
    bl->setContentsMargins(ts::sideMargin, 3, ts::sideMargin, 3);
    bl->setSpacing(10);
    // The tap handlers hold this guarded pointer, which turns null when the logic is destroyed, so
    // a late tap does nothing.
    const QPointer<CommunityActivityLogic> c = logic;
    const DropDownBox stateBox = dropDownBox(
        QStringLiteral("stateDropDown"),
        [c] {
            if (c)
                c->setStateOpen();
        },
        _band);
    const DropDownBox sortBox = dropDownBox(
        QStringLiteral("sortDropDown"),
        [c] {
            if (c)
                c->setSortOpen();
        },
        _band);
    _stateBox = stateBox.box;
    _stateLabel = stateBox.label;
    _stateArrow = stateBox.arrow;
    _sortBox = sortBox.box;
    _sortLabel = sortBox.label;
    _sortArrow = sortBox.arrow;
    auto* direction = new TapArea(
        [c] {
            if (c)
                c->setSortBy();
        },
        _band);
    direction->setObjectName(QStringLiteral("directionSwitch"));
    direction->setFixedSize(26, 26);
    auto* dl = new QHBoxLayout(direction);
    dl->setContentsMargins(4, 4, 4, 4);
    _directionArrow = new GlyphIcon(LineIcon::down, 18, direction);
    dl->addWidget(_directionArrow);
    _direction = direction;
    bl->addWidget(_stateBox);
    bl->addWidget(_sortBox);
    bl->addWidget(_direction);
    bl->addStretch();
    // The list gets no layout: place() sets its geometry by hand so that the menu can overlap it.
    _list = officialOrCommunityList(QLatin1String(ActivitiesIndexController::kCommunity));
    _list->setParent(this);
    if (logic)
        follow(logic, this, [this] { rebuild(); });
}

// Redraws the band from the logic and builds the menu anew each time instead of updating it, so a
// changed choice or a switch from one menu to the other needs no special case.
void CommunityActivityView::rebuild() {
    if (!_logic)
        return;
    showDropDown({static_cast<PillButton*>(_stateBox), _stateLabel, _stateArrow}, _logic->state().label,
                 _logic->stateOpen());
    showDropDown({static_cast<PillButton*>(_sortBox), _sortLabel, _sortArrow}, _logic->sort().label,
                 _logic->sortOpen());
    _directionArrow->setGlyph(_logic->sortBy() == u"asc" ? LineIcon::up : LineIcon::down);
    // A choice in the menu rebuilds the view while its tap is still being delivered.
    if (_menu) {
        // Hiding takes the old menu off the screen at once, while deleteLater() keeps the tapped
        // entry alive until control is back in the event loop. Clearing the pointer keeps place()
        // from laying out the old menu.
        _menu->hide();
        _menu->deleteLater();
        _menu = nullptr;
    }
    if (_logic->stateOpen() || _logic->sortOpen()) {
        // The logic's setters never leave both menus open, so a closed state menu here means that
        // the sort menu is the open one.
        const bool state = _logic->stateOpen();
        const QList<SelectorItem> items = state ? _logic->stateItems : _logic->sortItems;
        const QString chosen = state ? _logic->state().label : _logic->sort().label;
        _menu = fillBackground(new QWidget(this), ts::card());
        _menu->setObjectName(state ? QStringLiteral("stateMenu") : QStringLiteral("sortMenu"));
        auto* ml = new QVBoxLayout(_menu);
        ml->setContentsMargins(0, 4, 0, 4);
        ml->setSpacing(0);
        const QPointer<CommunityActivityLogic> c = _logic;
        for (const SelectorItem& item : items) {
            // The item is captured by value because the list it comes from is local to this call,
            // while the entry stays until the next rebuild.
            auto* entry = new TapArea(
                [c, item, state] {
                    if (!c)
                        return;
                    if (state)
                        c->setState(item);
                    else
                        c->setSort(item);
                },
                _menu);
            entry->setObjectName(QStringLiteral("menuItem_") + item.value);
            entry->setFixedHeight(kMenuRow);
            auto* el = new QHBoxLayout(entry);
            el->setContentsMargins(12, 0, 12, 0);
            QLabel* text = textLabel(item.label, 13, item.label == chosen ? ts::accentRed : ts::ink(), entry);
            text->setAttribute(Qt::WA_TransparentForMouseEvents);
            el->addWidget(text);
            ml->addWidget(entry);
        }
        // A child created after its parent has become visible stays hidden until it is shown
        // explicitly.
        _menu->show();
    }
    // Runs after the entries are added, since the menu's height is taken from its size hint.
    place();
}

// Lays out the band, the list below it and the open menu. A view shorter than the band gives the
// list a height of 0, not a negative one.
void CommunityActivityView::place() {
    _band->setGeometry(0, 0, width(), ts::filterBandHeight);
    _list->setGeometry(0, ts::filterBandHeight, width(), std::max(0, height() - ts::filterBandHeight));
    if (_menu) {
        // The open menu hangs over the list, under its box.
        QWidget* box = _logic && _logic->stateOpen() ? _stateBox : _sortBox;
        // The box sits inside the band, so its lower edge is mapped into this view's coordinates,
        // with a gap of 2 pixels.
        const QPoint at = box->mapTo(this, QPoint(0, box->height() + 2));
        // With rows of 34 and margins of 4 above and below, the three states need 3 * 34 + 8 = 110
        // pixels and the two orders 2 * 34 + 8 = 76.
        _menu->setGeometry(at.x(), at.y(), box->width(), _menu->sizeHint().height());
        _menu->raise();
    }
}

// Nothing else moves the hand-placed children when the size changes, an open menu included.
void CommunityActivityView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// ---- the tab

ActivitiesIndexPage::ActivitiesIndexPage(ActivitiesIndexController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("activitiesIndexPage"));
    fillBackground(this, ts::page());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("activitiesTabBar"));
    bar->setFixedHeight(ts::tabBarHeight);
    auto* bl = new QHBoxLayout(bar);
    bl->setContentsMargins(ts::sideMargin, 0, ts::sideMargin, 0);
    bl->setSpacing(24);
    const QStringList labels = controller ? controller->tabLabels : QStringList();
    for (int i = 0; i < labels.size(); ++i) {
        auto* tab = new TapArea(
            [this, i] {
                if (_c)
                    _c->setTab(i);
            },
            bar);
        tab->setObjectName(QStringLiteral("activitiesTab%1").arg(i));
        auto* tl = new QHBoxLayout(tab);
        tl->setContentsMargins(0, 0, 0, 0);
        QLabel* text = textLabel(labels.at(i), 15, ts::ink(), tab);
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(text);
        _tabLabels << text;
        bl->addWidget(tab);
    }
    bl->addStretch();
    v->addWidget(bar);
    _tabs = new QStackedWidget(this);
    // Both logics are put into the container by ActivitiesIndexController::onInit(), so the
    // controller has to be started before a page is built.
    auto* official = di().find<OfficialActivityLogic>();
    auto* community = di().find<CommunityActivityLogic>();
    _official = new OfficialActivityView(official, _tabs);
    _community = new CommunityActivityView(community, _tabs);
    // The order has to match tabLabels, official first, because rebuild() uses the tab's index as
    // the stack's index.
    _tabs->addWidget(_official);
    _tabs->addWidget(_community);
    v->addWidget(_tabs, 1);
    if (controller)
        follow(controller, this, [this] { rebuild(); });
}

// Marks the current tab with a larger font and the accent colour, and shows its page; without a
// controller that is tab 0.
void ActivitiesIndexPage::rebuild() {
    const int current = _c ? _c->currentTab() : 0;
    for (int i = 0; i < _tabLabels.size(); ++i) {
        const bool on = i == current;
        _tabLabels[i]->setFont(pixelFont(on ? 16 : 15, on));
        setLabelColor(_tabLabels[i], on ? ts::accentRed : ts::ink());
    }
    _tabs->setCurrentIndex(current);
}

// ---- registration

namespace {

// Registers just a builder, so binding the route does not yet create the controller.
void bindActivitiesIndex(const RouteInfo&) {
    di().lazyPut<ActivitiesIndexController>([] { return std::make_unique<ActivitiesIndexController>(); });
}

bool registerActivitiesIndex() {
    PageRegistry::instance().addBinding(BindingName::ActivitiesIndexBinding, &bindActivitiesIndex);
    registerHomeSection(kActivitiesSection, []() -> QWidget* {
        // This lookup comes before the page is built because the page's constructor relies on what
        // the controller registers. If it finds nothing, the section gets a null widget.
        auto* c = di().find<ActivitiesIndexController>();
        return c ? new ActivitiesIndexPage(c) : nullptr;
    });
    return true;
}

// Initialising this constant is what runs the registration, and the returned bool exists only to
// make that possible.
const bool kActivitiesIndexRegistered = registerActivitiesIndex();

} // namespace

} // namespace kavri

#include "moc_activities_index_page.cpp"
