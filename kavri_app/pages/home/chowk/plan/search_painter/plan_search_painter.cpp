/*
 * Registers and builds the page where a member picks one creator for a targeted plan. The logic
 * object holds the keyword, which of the two lists is on show and the chosen creator; its setters
 * call update(), and the view's rebuild() copies the state into the widgets. The two list
 * controllers are looked up under a shared tag, and the rows of both lists read the chosen id from
 * the same logic object. Confirming closes the page and opens the route built from the choice.
 */
#include "kavri_app/pages/home/chowk/plan/search_painter/plan_search_painter.h"

#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/logic/mine_follow_controller.h"
#include "kavri_app/component/logic/search_common_controller.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ps = plan_style;

// The logic is registered without a tag, the two list controllers under kPlanSearchPainterTag. The
// page's lists, doSearch() and rebuild() look them up by that tag, so it has to be the same in all
// these places.
void bindPlanSearchPainter(const RouteInfo&) {
    di().lazyPut<PlanSearchPainterLogic>([] { return std::make_unique<PlanSearchPainterLogic>(); });
    di().lazyPut<MineFollowController>(
        [] { return std::make_unique<MineFollowController>(QStringLiteral("follow")); },
        kPlanSearchPainterTag);
    di().put(std::make_unique<SearchPainterController>(QString(), QStringLiteral("member")),
             kPlanSearchPainterTag);
}

// Runs during static initialisation; the constant exists only so that the lambda registers the
// binding and the page as a side effect.
const bool kPlanSearchPainterRegistered = [] {
    PageRegistry::instance().addBinding(BindingName::PlanSearchPainterBinding, &bindPlanSearchPainter);
    PageRegistry::instance().addPage(PageName::PlanSearchPainterView, [](const RouteInfo&) -> QWidget* {
        return new PlanSearchPainterView(di().find<PlanSearchPainterLogic>());
    });
    return true;
}();

// One creator in either list. It keeps no choice of its own but compares its id with the logic's
// at each bind, so a changed choice shows only once the list binds again.
class CreatorRow final : public BoundRow<PainterListModel> {
public:
    explicit CreatorRow(QPointer<PlanSearchPainterLogic> logic) : _logic(std::move(logic)) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(12, 4, 12, 4);
        _card = new PlanSearchPainterCard(this);
        column->addWidget(_card);
        setCursor(Qt::PointingHandCursor);
    }
    void bind(const PainterListModel& painter, int) override {
        // The test for an empty selection matters: a creator without an id would otherwise equal
        // "nothing chosen" and be drawn as chosen. A logic that is gone counts as no choice.
        _card->bind(painter, _logic && !_logic->selectedID().isEmpty() &&
                                 ValueUtil::orEmpty(painter.mbr_id) == _logic->selectedID());
    }

private:
    QPointer<PlanSearchPainterLogic> _logic;
    PlanSearchPainterCard* _card;
};

} // namespace

QString targetedPlanRoute(const QString& memberId, const QString& name, const QString& face) {
    return routeText(QStringLiteral("/publish/plan"), {{QStringLiteral("memberId"), memberId},
                                                       {QStringLiteral("memberName"), name},
                                                       {QStringLiteral("memberFace"), face}});
}

// Keeps the text as typed, spaces included; doSearch() trims only to test for a blank keyword.
void PlanSearchPainterLogic::setKeyword(const QString& keyword) {
    _keyword = keyword;
    update();
}

void PlanSearchPainterLogic::doSearch() {
    // The blank test guards only the step from the followed creators to the results. With "  "
    // typed, the first search is refused with a toast, but once the results are showing the same
    // text is passed on to the list.
    if (!_searching) {
        if (_keyword.trimmed().isEmpty()) {
            feedback().toast(QStringLiteral("请输入搜索关键词"));
            return;
        }
        // Switches to the results before the keyword is handed over, so the page already shows the
        // list that is about to change.
        _searching = true;
        update();
    }
    if (auto* search = di().find<SearchPainterController>(kPlanSearchPainterTag))
        search->setKeyWord(_keyword);
    else
        qDebug() << "creator search: no search list registered";
}

// Works as a toggle on the id: tapping A chooses A, tapping B moves the choice to B, tapping B
// again clears it. Id, face and name are written together, so confirmChoice() does not mix two
// creators.
void PlanSearchPainterLogic::setSelectedID(const QString& id, const QString& name, const QString& face) {
    if (id == _selectedID) {
        _selectedID.clear();
        _selectedFace.clear();
        _selectedName.clear();
    } else {
        _selectedID = id;
        _selectedFace = face;
        _selectedName = name;
    }
    update();
}

// Keyword and choice are left alone, so a creator picked in the results stays chosen among the
// followed ones.
void PlanSearchPainterLogic::setSearch() {
    _searching = false;
    update();
}

PlanSearchPainterView::PlanSearchPainterView(PlanSearchPainterLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("planSearchPainterView"));
    fillBackground(this, ps::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(planTitleBar(this, QStringLiteral("邀请画师"), nullptr, [this] { goBack(); }));

    auto* searchRow = new QWidget(this);
    auto* line = new QHBoxLayout(searchRow);
    line->setContentsMargins(12, 4, 12, 8);
    line->setSpacing(8);
    _search = new QLineEdit(searchRow);
    _search->setObjectName(QStringLiteral("searchField"));
    _search->setPlaceholderText(QStringLiteral("点击搜索画师"));
    _search->setFixedHeight(30);
    _search->setStyleSheet(
        QString(QStringLiteral("QLineEdit{border:none;border-radius:15px;padding:0 12px;background:") +
                ps::field().name() + QStringLiteral(";}")));
    line->addWidget(_search, 1);
    QPushButton* go = planButton(QStringLiteral("搜索"), true, searchRow);
    go->setObjectName(QStringLiteral("searchButton"));
    go->setFixedSize(71, 30);
    line->addWidget(go);
    column->addWidget(searchRow);

    // The handlers hold this QPointer instead of the raw pointer, so input that comes after the
    // logic is gone does nothing.
    const QPointer<PlanSearchPainterLogic> c(logic);
    // textEdited fires for the user's own edits only. With textChanged, the setText() in rebuild()
    // would feed back into setKeyword().
    connect(_search, &QLineEdit::textEdited, this, [c](const QString& text) {
        if (c)
            c->setKeyword(text);
    });
    connect(_search, &QLineEdit::returnPressed, this, [c] {
        if (c)
            c->doSearch();
    });
    connect(go, &QPushButton::clicked, this, [c] {
        if (c)
            c->doSearch();
    });

    _lists = new QStackedWidget(this);
    // Shared by both lists, so there is one choice for the page and a pick in one list replaces a
    // pick in the other.
    const auto tapCreator = [c](const PainterListModel& painter, int) {
        if (c)
            c->setSelectedID(ValueUtil::orEmpty(painter.mbr_id), ValueUtil::orEmpty(painter.mbr_FirstName),
                             ValueUtil::orEmpty(painter.mbr_Pic));
    };
    RowSpec<PainterListModel> rows{[c](int) -> BoundRow<PainterListModel>* { return new CreatorRow(c); }};
    auto* followed = new QWidget(_lists);
    followed->setObjectName(QStringLiteral("followedCreators"));
    auto* followedColumn = new QVBoxLayout(followed);
    followedColumn->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = planHeading(QStringLiteral("我的关注"), 15, followed);
    heading->setContentsMargins(16, 4, 16, 4);
    followedColumn->addWidget(heading);
    RefreshListOptions<PainterListModel> fo;
    fo.tag = kPlanSearchPainterTag;
    fo.onItemClick = tapCreator;
    followedColumn->addWidget(buildRefreshList<PainterListModel, MineFollowController>(rows, fo), 1);
    // The order of adding fixes the indexes rebuild() relies on: 0 for the followed creators, 1
    // for the results.
    _lists->addWidget(followed);
    RefreshListOptions<PainterListModel> so;
    so.tag = kPlanSearchPainterTag;
    so.onItemClick = tapCreator;
    so.isShowLoading = true;
    auto* results = buildRefreshList<PainterListModel, SearchPainterController>(rows, so);
    results->setObjectName(QStringLiteral("searchedCreators"));
    _lists->addWidget(results);
    column->addWidget(_lists, 1);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(83);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 12, 16, 23);
    _choose = new QPushButton(QStringLiteral("选定画师"), bar);
    _choose->setObjectName(QStringLiteral("chooseButton"));
    _choose->setFixedHeight(44);
    _choose->setFont(pixelFont(15, true));
    _choose->setCursor(Qt::PointingHandCursor);
    barRow->addWidget(_choose);
    column->addWidget(bar);
    connect(_choose, &QPushButton::clicked, this, [this] { confirmChoice(); });

    // Later changes arrive through follow(); the direct call below it brings the widgets in line
    // with the state the logic has already.
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    rebuild();
}

// Steps back in two stages when the page stands alone: results to followed creators, then out. An
// embedded page closes at the first press, even from the results.
void PlanSearchPainterView::goBack() {
    // Outside a column the back control first leaves the results for the followed creators.
    if (_logic && _logic->searching() && !PanelScope::isEmbedded(this)) {
        _logic->setSearch();
        return;
    }
    closePanelPage(this);
}

void PlanSearchPainterView::confirmChoice() {
    // The button is never disabled, only recoloured, so a press with nothing chosen has to be
    // ignored here.
    if (!_logic || _logic->selectedID().isEmpty())
        return;
    // Built before the page closes, because the choice is read from the logic, which may not
    // outlast the page. After closing, only the local string is used.
    const QString route =
        targetedPlanRoute(_logic->selectedID(), _logic->selectedName(), _logic->selectedFace());
    closePanelPage(this);
    navigation().toNamed(route);
}

void PlanSearchPainterView::rebuild() {
    if (!_logic)
        return;
    // Written only when it differs. While the user types, field and keyword already agree, and a
    // needless setText() would throw the cursor to the end in the middle of an edit.
    if (_search->text() != _logic->keyword())
        _search->setText(_logic->keyword());
    _lists->setCurrentIndex(_logic->searching() ? 1 : 0);
    // The same id test as in confirmChoice(), so the accent colour appears exactly when a press
    // would do something.
    const bool chosen = !_logic->selectedID().isEmpty();
    _choose->setStyleSheet(QString(QStringLiteral("QPushButton{border:none;border-radius:22px;background:") +
                                   (chosen ? ps::accent.name() : ps::idle.name()) +
                                   QStringLiteral(";color:") + ps::onAccent.name() + QStringLiteral(";}")));
    // The cards show the choice: both lists bind again.
    if (auto* f = di().find<MineFollowController>(kPlanSearchPainterTag))
        f->partialRefresh();
    if (auto* s = di().find<SearchPainterController>(kPlanSearchPainterTag))
        s->partialRefresh();
}

} // namespace kavri

#include "moc_plan_search_painter.cpp"
