/*
 * Shows the member's own plans in a sheet and hands the id of the tapped one to whoever opened it.
 * The controller loads the list from onInit() and calls update() when the answer is in; the view
 * follows that and draws its rows again. A tap goes through pick(), which looks the plan up by
 * index in that same list, so the rows and the list have to stay in step.
 */
#include "kavri_app/pages/home/chowk/plan/my_plan_bottom_sheet/my_plan_bottom_sheet.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/dialog_util.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ps = plan_style;

// A fresh controller for each opening, released when the sheet has gone.
const SheetControllerRegistration
    kPlanListController("MyPlanBottomSheetLogic", {[](const QVariantMap&) {
                                                       // An instance left from an earlier opening goes
                                                       // first, so the new sheet starts with its own empty
                                                       // list and its own load.
                                                       di().remove<MyPlanBottomSheetLogic>();
                                                       di().put(std::make_unique<MyPlanBottomSheetLogic>(),
                                                                {}, true);
                                                   },
                                                   [] { di().remove<MyPlanBottomSheetLogic>(); }});

const SheetRegistration kPlanListSheet("MyPlanBottomSheetView", [](const SheetRequest& request) -> QWidget* {
    auto* logic = di().find<MyPlanBottomSheetLogic>();
    // Without a controller there is nothing to list, and the opening yields no widget.
    if (!logic)
        return nullptr;
    // Copied out because the request is only a reference here, while the lambda below lives on
    // inside the view.
    const SheetResult result = request.result;
    return new MyPlanBottomSheetView(
        logic,
        [result](QString id) {
            if (result)
                result({id});
        },
        request.close);
});

} // namespace

void MyPlanBottomSheetLogic::onInit() {
    spawn(loadData());
}

QCoro::Task<void> MyPlanBottomSheetLogic::loadData() {
    // Emptied with no update(), so on a repeated load the old rows stay drawn until the answer
    // comes. A tap on one of them meanwhile finds no plan at its index, and pick() ignores it.
    _plans.clear();
    const QPointer<MyPlanBottomSheetLogic> self(this);
    QVariantMap filters;
    filters.insert(QStringLiteral("state"), QStringLiteral("APPLING"));
    const PagingParams params = PagingParams::create(QStringLiteral("MINEPLANS"), 1, filters);
    const std::optional<PagingData<MinePlanModel>> page = co_await plansApi().minePlans(params);
    // The sheet can close and release the controller while the request is out; past this point its
    // members may be touched only if it still exists.
    if (!self)
        co_return;
    // A request that brought no page leaves the list empty. A plan without a GroupId is dropped
    // like one of another group: of three plans with "Normal", no value and some other value, one
    // stays.
    if (page && page->list)
        for (const MinePlanModel& plan : *page->list)
            if (plan.GroupId && *plan.GroupId == QLatin1String("Normal"))
                self->_plans << plan;
    // Set whatever the answer was, so loaded with an empty list can mean no matching plans or a
    // failed read.
    self->_loaded = true;
    self->update();
}

MyPlanBottomSheetView::MyPlanBottomSheetView(MyPlanBottomSheetLogic* logic,
                                             std::function<void(QString)> onPick, std::function<void()> close,
                                             QWidget* parent)
    : QWidget(parent), _logic(logic), _onPick(std::move(onPick)), _close(std::move(close)) {
    setObjectName(QStringLiteral("myPlanBottomSheet"));
    fillBackground(this, ps::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 12, 0, 12);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(16, 0, 16, 0);
    head->addSpacing(28); // keeps the title centred against the close mark
    head->addStretch(1);
    head->addWidget(planHeading(QStringLiteral("企划列表"), 18, this));
    head->addStretch(1);
    auto* shut = new QPushButton(QStringLiteral("×"), this);
    shut->setObjectName(QStringLiteral("closeButton"));
    shut->setFlat(true);
    shut->setFixedSize(28, 28);
    connect(shut, &QPushButton::clicked, this, [this] { callCopy(_close); });
    head->addWidget(shut);
    column->addLayout(head);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    _rows = new QVBoxLayout(content);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(0);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    if (window() && window()->height() > 0)
        setMinimumHeight(int(window()->height() / 1.21));
    else
        setMinimumHeight(int(880 / 1.21));
    if (logic)
        follow(logic, this, [this] { rebuild(); });
    // Draws what the list holds now; while the load is still out that is no row at all.
    rebuild();
}

int MyPlanBottomSheetView::rowCount() const {
    // Counts the controller's plans, not the widgets in the layout; 0 once the controller is gone.
    return _logic ? int(_logic->plans().size()) : 0;
}

void MyPlanBottomSheetView::pick(int index) {
    // The index was fixed when the row was drawn, so the controller and the range are checked
    // again at the tap.
    if (!_logic || index < 0 || index >= _logic->plans().size())
        return;
    // Kept as a local copy, since the callback below closes the sheet and the controller may go
    // with it, along with the list the id came from.
    const QString id = ValueUtil::orEmpty(_logic->plans()[index].id);
    // The launcher's result closes the sheet, then hands the id on.
    if (_onPick)
        _onPick(id);
    else if (_close)
        _close();
}

void MyPlanBottomSheetView::rebuild() {
    clearLayout(_rows);
    if (!_logic)
        return;
    const QList<MinePlanModel>& plans = _logic->plans();
    for (int i = 0; i < plans.size(); ++i) {
        auto* row = new DialogTapRow;
        row->setObjectName(QStringLiteral("planRow"));
        row->setMinimumHeight(68);
        auto* texts = new QVBoxLayout(row);
        texts->setContentsMargins(16, 10, 16, 10);
        texts->addWidget(textLabel(ValueUtil::orEmpty(plans[i].Title), 18, ps::ink(), true, row));
        // A plan without an end time still gets its second line, with the fixed word alone.
        texts->addWidget(textLabel(QString(ValueUtil::orEmpty(plans[i].PreEndTime) + QStringLiteral(" 截稿")),
                                   14, ps::secondary(), row));
        // The labels let the mouse through, so a press on the text is a press on the row.
        for (QLabel* l : row->findChildren<QLabel*>())
            l->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The row remembers its place, not its plan. A change in the order of the list therefore
        // needs an update() after it, or a tap would pick another plan than the one shown.
        connect(row, &QAbstractButton::clicked, this, [this, i] { pick(i); });
        _rows->addWidget(row);
    }
    // Takes up the spare height, so a short list stays at the top.
    _rows->addStretch(1);
}

} // namespace kavri

#include "moc_my_plan_bottom_sheet.cpp"
