/*
 * Builds the campaign search page and connects its widgets to the controller. User input flows one
 * way: the search field, the clear button and the filter menus call the controller, which changes
 * its state and announces kFilters. That update runs showFilters, which writes the state back into
 * the clear button and the menus and empties the field when no keyword is set. The grid is built
 * for the same controller type and opens the detail page of a clicked campaign.
 */
#include "kavri_app/pages/home/chowk/crowdfunding/home/crowdfunding_home_view.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/list/item_layout.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/commerce/crowdfunding_cards.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/crowdfunding/home/crowdfunding_home_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/buying_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace bst = buying_style;

// Nothing here reads this constant; it exists for its initialiser, which ties the page and binding
// names to this view and controller during static initialisation.
const PageRegistered kCrowdfundingHomePage = registerPage<CrowdfundingHomeView, CrowdfundingHomeLogic>(
    PageName::CrowdfundingHomeView, BindingName::CrowdfundingHomeBinding);

// One campaign tile of the grid.
class CampaignCell final : public BoundRow<CrowdsOrderModel> {
public:
    // The card fills the whole cell without margins, so the size computed by campaignGrid is the
    // size of the card.
    CampaignCell() {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        _card = new CrowdfundingCard(this);
        column->addWidget(_card);
        setCursor(Qt::PointingHandCursor);
    }
    // Only refills the existing card, so a cell can be given another campaign without rebuilding
    // its widgets.
    void bind(const CrowdsOrderModel& campaign, int) override { _card->bind(campaign); }

private:
    CrowdfundingCard* _card;
};

// Two columns 5 apart, rows 4 apart; a cell is a square cover plus 84 for its texts.
GridGeometry campaignGrid(double width) {
    GridGeometry g;
    g.columns = 2;
    g.columnSpacing = 5;
    g.rowSpacing = 4;
    // The one gap is taken off before halving: a width of 365 gives cells 180 wide and 264 high.
    // Below 5 the difference turns negative, and the lower bound keeps the cell width at 0.
    g.cellWidth = std::max(0.0, (width - 5) / 2);
    g.cellHeight = g.cellWidth + 84;
    return g;
}

// The signature matches the grid's onItemClick option, which is why the unused row index is
// accepted. The id travels as route text, with a missing one passed through orEmpty first.
void openCampaign(const CrowdsOrderModel& campaign, int) {
    navigation().toNamed(routeText(QStringLiteral("/chowk/crowdfunding/detail"),
                                   {{QStringLiteral("id"), ValueUtil::orEmpty(campaign.id)},
                                    {QStringLiteral("timeTag"), currentTimeTag()}}));
}

} // namespace

// Accepts a null controller: the widgets are still built, the handlers test their pointer before
// use, and the subscription at the end is skipped.
CrowdfundingHomeView::CrowdfundingHomeView(CrowdfundingHomeLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("crowdfundingHomeView"));
    fillBackground(this, bst::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(52);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(10);
    auto* back = new QPushButton(QStringLiteral("‹"), bar);
    back->setObjectName(QStringLiteral("backButton"));
    back->setFixedSize(30, 30);
    back->setFont(pixelFont(20, true));
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:8px;color:") +
                                bst::ink().name() + QStringLiteral(";background:") +
                                controls::searchBoxFill().name() + QStringLiteral(";}")));
    connect(back, &QPushButton::clicked, this, [back] { closePageOf(back); });
    row->addWidget(back);

    auto* box = new QWidget(bar);
    box->setFixedHeight(30);
    box->setObjectName(QStringLiteral("searchBox"));
    // The id selector limits the pill shape and fill to the box itself; a rule without a selector
    // would also reach the field and the button inside it.
    box->setStyleSheet(QString(QStringLiteral("#searchBox{border-radius:15px;background:") +
                               controls::searchBoxFill().name() + QStringLiteral(";}")));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(12, 0, 6, 0);
    boxRow->setSpacing(6);
    boxRow->addWidget(textLabel(QStringLiteral("⌕"), 16, bst::secondary(), box));
    _search = new QLineEdit(box);
    _search->setObjectName(QStringLiteral("searchField"));
    _search->setPlaceholderText(QStringLiteral("请输入搜索关键词"));
    _search->setFrame(false);
    _search->setFont(pixelFont(13));
    // Transparent and borderless, so the rounded fill of the surrounding box shows through the
    // field.
    _search->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;border:none;}"));
    boxRow->addWidget(_search, 1);
    _clear = new QPushButton(QStringLiteral("×"), box);
    _clear->setObjectName(QStringLiteral("clearButton"));
    _clear->setFlat(true);
    _clear->setFixedSize(22, 22);
    _clear->setCursor(Qt::PointingHandCursor);
    boxRow->addWidget(_clear);
    row->addWidget(box, 1);

    auto* mine = new QPushButton(QStringLiteral("我的众筹"), bar);
    mine->setObjectName(QStringLiteral("mineButton"));
    mine->setFlat(true);
    mine->setFont(pixelFont(13));
    mine->setCursor(Qt::PointingHandCursor);
    connect(mine, &QPushButton::clicked, this, [] {
        navigation().toNamed(QStringLiteral("/chowk/crowdfunding/mine"), {{kRouteValueKey, 0}});
    });
    row->addWidget(mine);
    column->addWidget(bar);

    // Starts without any menus; showFilters supplies all three, complete with their callbacks.
    _filters = new DropDownMenu({}, true, std::nullopt, this);
    _filters->setObjectName(QStringLiteral("crowdFilters"));
    column->addWidget(_filters);

    // The handlers capture a guarded pointer because the widgets may still emit signals after the
    // controller has been destroyed.
    const QPointer<CrowdfundingHomeLogic> c(logic);
    // A search starts on Return only; typing alone sends no request.
    connect(_search, &QLineEdit::returnPressed, this, [this, c] {
        if (c)
            c->doSearch(_search->text());
    });
    // Does not touch the field directly. The empty keyword sets hasKeyword to false, and the
    // update that follows makes showFilters empty the field and hide this button.
    connect(_clear, &QPushButton::clicked, this, [c] {
        if (c)
            c->doSearch(QString());
    });

    GridGeneralOptions<CrowdsOrderModel> o;
    o.onItemClick = &openCampaign;
    auto* grid = buildRefreshGridGeneral<CrowdsOrderModel, CrowdfundingHomeLogic>(&campaignGrid,
                                                                                  rowsOf<CampaignCell>(), o);
    grid->setObjectName(QStringLiteral("campaignGrid"));
    auto* gridBox = new QWidget(this);
    auto* gridColumn = new QVBoxLayout(gridBox);
    gridColumn->setContentsMargins(10, 6, 10, 0);
    gridColumn->addWidget(grid);
    // The stretch factor gives the grid all the height left below the title bar and the filter
    // bar.
    column->addWidget(gridBox, 1);

    // Bound to kFilters, the id the controller announces when a menu, the keyword or the category
    // list changes.
    if (logic)
        follow(
            logic, this, [this] { showFilters(); }, CrowdfundingHomeLogic::kFilters);
}

// Brings the search field, clear button and menus in line with the controller's state. It only
// reads that state, so running it repeatedly does no harm.
void CrowdfundingHomeView::showFilters() {
    if (!_logic)
        return;
    const CrowdfundingHomeState& s = _logic->pagingState();
    // With a keyword set the text stays as typed, including outer blanks that the controller
    // trimmed from its own copy.
    if (!s.hasKeyword)
        _search->clear();
    _clear->setVisible(s.hasKeyword);
    const QPointer<CrowdfundingHomeLogic> c(_logic);
    // Works on copies, so the callbacks set here do not end up in the controller's state through
    // this method. Each run assigns onChanged anew, replacing whatever callback a stored model
    // already carried.
    DropDownMenuModel state = s.stateMenu;
    state.onChanged = [c](DropDownMenuModel m, QString, QString value, std::optional<QString>) {
        if (c)
            c->setPlanCategory(m, value);
    };
    DropDownMenuModel sort = s.sortMenu;
    sort.onChanged = [c](DropDownMenuModel m, QString, QString value, std::optional<QString>) {
        if (c)
            c->setSortCategory(m, value);
    };
    DropDownMenuModel type = s.typeMenu;
    // The menu hands back its changed model along with the chosen value; the controller keeps the
    // model for display and sends the value with the search.
    type.onChanged = [c](DropDownMenuModel m, QString, QString value, std::optional<QString>) {
        if (c)
            c->setTypeCategory(m, value);
    };
    _filters->setModels({state, sort, type});
}

} // namespace kavri

#include "moc_crowdfunding_home_view.cpp"
