/*
 * Shows one request to end a plan and sends the viewer's answer to it. The controller reads the
 * request when it starts and calls update() when its state changes; the view follows those updates
 * and replaces its body and bottom bar from the controller's current values. A button in the bar
 * starts one of three answers, which share one coroutine and one sending flag. When the server
 * accepts, the controller emits answered and the view goes back with true; otherwise the page
 * stays open. After a wait the coroutines check that the controller still exists before they touch
 * it.
 */
#include "kavri_app/pages/home/chowk/plan/end_apply/detail/plan_end_apply_detail.h"

#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/record_values.h"
#include "kavri_app/models/state_words.h"
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ped = plan_style;

std::unique_ptr<PlanEndApplyDetailLogic> makePlanEndApplyDetail(const RouteInfo& route) {
    return std::make_unique<PlanEndApplyDetailLogic>(route);
}

// Initialising this constant is what registers the page, so it must stay although no other line
// here uses it.
const PageRegistered kPlanEndApplyDetailPage = registerPage<PlanEndApplyDetailView, PlanEndApplyDetailLogic>(
    PageName::PlanEndApplyDetailView, BindingName::PlanEndApplyDetailBinding, &makePlanEndApplyDetail,
    ControllerScope::PerDetail);

} // namespace

// Apply and Unknown give an empty text, since only a settled request has a label. The cases are
// listed without a default, so a compiler can warn when ApplyState gains a value.
QString planEndStateLabel(const std::optional<QString>& state) {
    switch (applyState(state)) {
    case ApplyState::Agree:
        return QStringLiteral("已同意");
    case ApplyState::Expired:
        return QStringLiteral("已过期(自动同意)");
    case ApplyState::Reject:
        return QStringLiteral("已拒绝");
    case ApplyState::Cancel:
        return QStringLiteral("已取消");
    case ApplyState::Apply:
    case ApplyState::Unknown:
        break;
    }
    return {};
}

PlanEndApplyDetailLogic::PlanEndApplyDetailLogic(const RouteInfo& route) {
    // The request's id is the route's whole argument; a query "id" serves as well.
    _id = routeParameter(route, kRouteValueKey);
    // The query is read only when the main argument is empty, so the main argument wins if both
    // are given.
    if (_id.isEmpty())
        _id = routeParameter(route, QStringLiteral("id"));
}

QString PlanEndApplyDetailLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("PlanEndApplyDetailLogic"), route);
}

// Starts the read without waiting for it, so the view can be built while loadedOnce() is still
// false and has to cope with an empty detail.
void PlanEndApplyDetailLogic::onInit() {
    spawn(loadData());
}

QCoro::Task<void> PlanEndApplyDetailLogic::loadData() {
    const QPointer<PlanEndApplyDetailLogic> self(this);
    // The copy lives in the coroutine's frame, so it outlasts the controller if the page closes
    // during the request.
    const QString id = _id;
    auto request = plansApi().infoEndOrder(id);
    std::optional<InfoEndOrderModel> answer = co_await std::move(request);
    if (!self)
        co_return;
    // An empty answer replaces the earlier detail too. _loadedOnce therefore says that a reply
    // came back, not that there is a detail to show.
    self->_detail = std::move(answer);
    self->_loadedOnce = true;
    self->update();
}

// The reply, its list and the list's first entry may each be absent, and first() must not be
// called on an empty list, so they are tested in this order.
std::optional<InfoApply> PlanEndApplyDetailLogic::apply() const {
    if (!_detail || !_detail->infoApply || _detail->infoApply->isEmpty())
        return std::nullopt;
    return _detail->infoApply->first();
}

std::optional<ConfirmNode> PlanEndApplyDetailLogic::confirmedNode() const {
    if (!_detail || !_detail->confirmNode || _detail->confirmNode->isEmpty())
        return std::nullopt;
    return _detail->confirmNode->first();
}

// Gives an empty text when there is no request or its end time is zero or negative; rebuild() then
// leaves the countdown out. The text goes to TimerCount unchanged, so a new format here has to be
// one that the timer reads.
QString PlanEndApplyDetailLogic::countdownEnd() const {
    const std::optional<InfoApply> a = apply();
    if (!a || a->endTime() <= 0)
        return {};
    return records::localFromUnixSeconds(a->endTime()).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QCoro::Task<bool> PlanEndApplyDetailLogic::agreeEndOrder() {
    return answer(0);
}

QCoro::Task<bool> PlanEndApplyDetailLogic::rejectEndOrder() {
    return answer(1);
}

QCoro::Task<bool> PlanEndApplyDetailLogic::cancelEndOrder() {
    return answer(2);
}

// Sends one answer: 0 agrees, 1 refuses and any other value withdraws. Returns true only when the
// server confirmed it; a call made while another answer is under way returns false and sends
// nothing.
QCoro::Task<bool> PlanEndApplyDetailLogic::answer(int which) {
    if (_sending)
        co_return false;
    const std::optional<InfoApply> a = apply();
    const QString applyId = a ? ValueUtil::shownText(a->id) : QString();
    // Set before the first wait, so a second click during the request is turned away by the check
    // above.
    _sending = true;
    update();
    const QPointer<PlanEndApplyDetailLogic> self(this);
    auto request = which == 0   ? plansApi().agreeEndOrder(applyId)
                   : which == 1 ? plansApi().rejectEndOrder(applyId)
                                : plansApi().cancelEndOrder(applyId);
    const std::optional<bool> done = co_await std::move(request);
    if (!self)
        co_return false;
    // Cleared before the result is looked at, so that a failed answer can be tried again.
    self->_sending = false;
    self->update();
    // No reply and a reply of false are treated alike: no success message, and the page stays
    // open.
    if (!done || !*done)
        co_return false;
    feedback().toast(which == 0   ? QStringLiteral("已撤同意止企划申请")
                     : which == 1 ? QStringLiteral("已撤拒绝止企划申请")
                                  : QStringLiteral("已撤销终止企划申请"));
    // Emitted last because the view leaves the page on it; the controller is not touched after
    // this line.
    Q_EMIT self->answered();
    co_return true;
}

PlanEndApplyDetailView::PlanEndApplyDetailView(PlanEndApplyDetailLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("planEndApplyDetailView"));
    fillBackground(this, ped::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // The title bar is added once and kept. rebuild() appends the body and then the bar below it,
    // so the order of those two calls sets the order on screen.
    _column->addWidget(planTitleBar(this, QStringLiteral("终止详情"), nullptr, [] { navigation().back(); }));
    if (logic) {
        connect(logic, &PlanEndApplyDetailLogic::answered, this, [] { navigation().back(true); });
        follow(logic, this, [this] { rebuild(); });
    } else {
        // Without a controller no update would ever arrive, so the page is built once here with
        // empty values and a hidden bar.
        rebuild();
    }
}

void PlanEndApplyDetailView::rebuild() {
    // The old widgets are hidden at once so that they take no room in the column beside the new
    // ones. deleteLater() waits for the event loop, so a rebuild reached from a button's own click
    // does not destroy that button while its signal is still being delivered.
    for (QPointer<QWidget>* old : {&_body, &_bar})
        if (*old) {
            (*old)->hide();
            (*old)->deleteLater();
        }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, ped::page());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    _body = scroll;
    _column->addWidget(scroll, 1);
    const std::optional<InfoEndOrderModel> d = _logic ? _logic->detail() : std::nullopt;
    const std::optional<InfoApply> a = _logic ? _logic->apply() : std::nullopt;
    // Takes a pointer to one of the model's optional text fields, so that the test for a missing
    // detail is written once for all the titles.
    const auto text = [&d](const std::optional<QString> InfoEndOrderModel::*key) {
        return d ? ValueUtil::shownText((*d).*key) : QString();
    };

    QWidget* titleBlock = planBlock(content);
    planBlockColumn(titleBlock)->addWidget(planHeading(text(&InfoEndOrderModel::Title), 18, titleBlock));
    planBlockColumn(titleBlock)
        ->addWidget(textLabel(QString(text(&InfoEndOrderModel::EnlistEndTimeTitle) + QStringLiteral("截稿")),
                              13, ped::muted(), titleBlock));
    column->addWidget(titleBlock);

    QWidget* nodeBlock = planBlock(content);
    const std::optional<ConfirmNode> node = _logic ? _logic->confirmedNode() : std::nullopt;
    planBlockColumn(nodeBlock)->addWidget(planFigureRow(
        QStringLiteral("已确认节点"), node ? planNodeLine(node->Name, node->Pre) : QStringLiteral("暂无"),
        d ? d->EnlistPayAmount : Amount(), d ? d->EnlistAmount : Amount(), nodeBlock));
    column->addWidget(nodeBlock);

    QWidget* applyBlock = planBlock(content);
    applyBlock->setObjectName(QStringLiteral("applyBlock"));
    planBlockColumn(applyBlock)
        ->addWidget(planValueRow(QStringLiteral("退款金额"),
                                 a ? money::shownAsSentWith(u"¥", a->RefundAmount) : QString(), ped::ink(),
                                 applyBlock));
    planBlockColumn(applyBlock)
        ->addWidget(planValueRow(QStringLiteral("中止理由"), a ? ValueUtil::shownText(a->Reason) : QString(),
                                 ped::ink(), applyBlock));
    planBlockColumn(applyBlock)->addWidget(planHeading(QStringLiteral("详细说明"), 15, applyBlock));
    QLabel* remark =
        textLabel(a ? ValueUtil::shownText(a->Remark) : QString(), 14, ped::secondary(), applyBlock);
    remark->setWordWrap(true);
    planBlockColumn(applyBlock)->addWidget(remark);
    // A missing list and an empty one look the same from here on: no grid is added.
    const QStringList images = a ? a->Images.value_or(QStringList()) : QStringList();
    if (!images.isEmpty()) {
        auto* grid = new QGridLayout;
        grid->setSpacing(12);
        for (int i = 0; i < images.size(); ++i) {
            QWidget* cell = ImageHelper::loadWHCirImage(imageUrl(images[i]), 96, 96, 10);
            cell->setObjectName(QStringLiteral("applyImage"));
            // Three pictures to a row: index 4 lands in row 4 / 3 = 1, column 4 % 3 = 1.
            grid->addWidget(cell, i / 3, i % 3);
        }
        planBlockColumn(applyBlock)->addLayout(grid);
    }
    column->addWidget(applyBlock);

    // True only if the request exists, and that comes from a live controller. The uses of _logic
    // and a-> under this flag below depend on it.
    const bool pending = a && a->stateKind() == ApplyState::Apply;
    const QPointer<PlanEndApplyDetailLogic> c(_logic);
    if (pending && !_logic->countdownEnd().isEmpty()) {
        auto* bar = new QWidget(content);
        bar->setObjectName(QStringLiteral("countdownBar"));
        auto* line = new QHBoxLayout(bar);
        line->setContentsMargins(16, 8, 16, 8);
        line->setSpacing(0);
        line->addWidget(textLabel(QStringLiteral("还剩 "), 12, ped::price, bar));
        TimerCountOptions options;
        options.type = QStringLiteral("day_m");
        options.color = ped::price;
        options.size = 12;
        // At zero the server has settled the request: read it again, act for nobody.
        auto* count = new TimerCount(
            [c] {
                // The timer holds a guarded pointer, since it may fire when the controller is
                // already gone. The update after the new read rebuilds the page with the state the
                // server reports.
                if (c)
                    spawn(c->loadData());
            },
            _logic->countdownEnd(), 0, options, bar);
        count->setObjectName(QStringLiteral("endCountdown"));
        line->addWidget(count);
        line->addWidget(textLabel(QStringLiteral(" 系统将自动同意"), 12, ped::price, bar));
        line->addStretch(1);
        column->addWidget(bar);
    }
    column->addStretch(1);
    // Set only after the content has its layout, as QScrollArea requires; the scroll area then
    // owns the content, which was created without a parent.
    scroll->setWidget(content);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("answerBar"));
    bar->setFixedHeight(83);
    fillBackground(bar, ped::card());
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 16);
    row->setSpacing(7);
    _bar = bar;
    _column->addWidget(bar);
    // Until the first reply the viewer's side and the request's state are unknown, so the bar
    // stays hidden. It is already in _bar, so the next rebuild removes it like any other.
    if (!_logic || !_logic->loadedOnce()) {
        bar->hide();
        return;
    }
    if (pending) {
        // The applicant can only withdraw; the other side gets the two answers, with equal stretch
        // so that they share the width.
        if (a->isMe()) {
            QPushButton* withdraw = planButton(QStringLiteral("撤回申请"), true, bar);
            connect(withdraw, &QPushButton::clicked, this, [c] {
                if (c)
                    spawn(c->cancelEndOrder());
            });
            row->addWidget(withdraw);
        } else {
            QPushButton* no = planButton(QStringLiteral("拒绝"), false, bar);
            QPushButton* yes = planButton(QStringLiteral("同意"), true, bar);
            connect(no, &QPushButton::clicked, this, [c] {
                if (c)
                    spawn(c->rejectEndOrder());
            });
            connect(yes, &QPushButton::clicked, this, [c] {
                if (c)
                    spawn(c->agreeEndOrder());
            });
            row->addWidget(no, 1);
            row->addWidget(yes, 1);
        }
        return;
    }
    // Reached when the loaded request is no longer pending, and also when the reply held no
    // request. The button is disabled because it serves as a label.
    QPushButton* state = planButton(planEndStateLabel(a ? a->State : std::nullopt), false, bar);
    state->setObjectName(QStringLiteral("stateBar"));
    state->setEnabled(false);
    row->addWidget(state);
}

} // namespace kavri

#include "moc_plan_end_apply_detail.cpp"
