/*
 * Draws the checkout: a title bar and a confirm bar that last as long as the page, and between
 * them a scrolling body made from the controller's offer. A general update throws the body away
 * and builds it again, while a change of pay mode only restyles the option rows in place. Taps on
 * those rows go to the controller and come back as updates, so the view keeps no choice of its
 * own. Confirming opens the payment sheet, whose channel goes to doCreateOrder(); the paid signal
 * then closes the page with true.
 */
#include "kavri_app/pages/home/chowk/plan/order/create/plan_create_order_view.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/timeline/timeline_tile.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/plan/order/create/plan_create_order_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/value_util.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace ps = plan_style;

std::unique_ptr<PlanCreateOrderLogic> makePlanCreateOrder(const RouteInfo& route) {
    return std::make_unique<PlanCreateOrderLogic>(route);
}

// Tagged like a detail: two checkouts never share one controller.
const PageRegistered kPlanCreateOrderPage = registerPage<PlanCreateOrderView, PlanCreateOrderLogic>(
    PageName::PlanCreateOrderView, BindingName::PlanCreateOrderBinding, &makePlanCreateOrder,
    ControllerScope::PerDetail);

QWidget* checkoutBlock(QWidget* parent) {
    auto* block = new QWidget(parent);
    fillBackground(block, ps::card());
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(8);
    return block;
}

// Only for widgets from checkoutBlock(), which gives them a QVBoxLayout; the cast is not checked,
// so another kind of layout there would break it.
QVBoxLayout* blockColumn(QWidget* block) {
    return static_cast<QVBoxLayout*>(block->layout());
}

// One way to pay; the chosen one is outlined in the accent red. The rows of one choice are
// siblings, the tap the row's; the outline is a frame inside it that takes no press.
QLabel* payOptionLabel(const QString& text, int size, const QColor& ink, bool bold, QWidget* parent) {
    QLabel* l = textLabel(text, size, ink, bold, parent);
    // The ink is set through the style sheet because markPayOptionRow() later recolours the label
    // by replacing that whole sheet.
    l->setStyleSheet(QString(QStringLiteral("color:") + ink.name() + QStringLiteral(";")));
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

// Marks an option chosen or not, in place: choosing one keeps the page as it stands (its scroll,
// the row under the pointer) where a rebuild would start it again from the top.
void markPayOptionRow(QWidget* row, bool chosen) {
    // The row's object name is the pay mode, and the frame's name is built from it: row "node"
    // holds "nodeFrame". payOptionRow() has to name them the same way, or the outline is silently
    // left out.
    const QString code = row->objectName();
    if (auto* frame = row->findChild<QFrame*>(QString(code + QStringLiteral("Frame"))))
        frame->setStyleSheet(QString(QStringLiteral("QFrame#") + code +
                                     QStringLiteral("Frame{border:1px solid ") +
                                     (chosen ? ps::accent.name() : QStringLiteral("transparent")) +
                                     QStringLiteral(";border-radius:8px;}")));
    // Looks the label up by name at any depth below the row, since the labels are children of the
    // frame; a name that is not found is skipped.
    const auto ink = [row](const char* name, const QColor& colour) {
        if (auto* l = row->findChild<QLabel*>(QLatin1String(name)))
            l->setStyleSheet(QString(QStringLiteral("color:") + colour.name() + QStringLiteral(";")));
    };
    ink("payTitle", chosen ? ps::accent : ps::ink());
    ink("payHint", chosen ? ps::accent : ps::subtitle);
    ink("payAmount", chosen ? ps::price : ps::ink());
}

DialogTapRow* payOptionRow(const QString& code, const QString& title, const QString& hint,
                           const QString& amount, bool chosen, QWidget* parent, QVBoxLayout* into) {
    auto* row = new DialogTapRow(parent);
    // payOption() finds the row by this name, so it must equal the mode given to setPayMode().
    row->setObjectName(code);
    auto* rowColumn = new QVBoxLayout(row);
    rowColumn->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(row);
    frame->setObjectName(QString(code + QStringLiteral("Frame")));
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    frame->setMinimumHeight(62);
    auto* line = new QHBoxLayout(frame);
    line->setContentsMargins(15, 9, 15, 9);
    auto* texts = new QVBoxLayout;
    QLabel* heading = payOptionLabel(title, 15, ps::ink(), true, frame);
    heading->setObjectName(QStringLiteral("payTitle"));
    texts->addWidget(heading);
    QLabel* note = payOptionLabel(hint, 12, ps::subtitle, false, frame);
    note->setObjectName(QStringLiteral("payHint"));
    texts->addWidget(note);
    line->addLayout(texts, 1);
    QLabel* value = payOptionLabel(amount, 16, ps::ink(), true, frame);
    value->setObjectName(QStringLiteral("payAmount"));
    line->addWidget(value);
    rowColumn->addWidget(frame);
    into->addWidget(row);
    // Comes last because it finds the frame and the labels by name, so they must already exist.
    markPayOptionRow(row, chosen);
    return row;
}

} // namespace

PlanCreateOrderView::PlanCreateOrderView(PlanCreateOrderLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("planCreateOrderView"));
    fillBackground(this, ps::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _column->addWidget(planTitleBar(this, QStringLiteral("确认订单"), nullptr, [] { navigation().back(); }));
    auto* bar = new QWidget(this);
    bar->setFixedHeight(64);
    fillBackground(bar, ps::card());
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    _confirm = planButton(QStringLiteral("确认"), true, bar);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    barRow->addWidget(_confirm);
    _column->addWidget(bar);
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    if (logic) {
        // The true reaches the page underneath as this page's result; the back button in the title
        // bar returns without it.
        connect(logic, &PlanCreateOrderLogic::paid, this, [] { navigation().back(true); });
        follow(logic, this, [this] { rebuild(); });
        follow(
            logic, this, [this] { markPayOptions(); }, kPayModeUpdate);
    }
    // Run once by hand so that a body exists and the confirm button has its right state before the
    // first update arrives.
    rebuild();
}

void PlanCreateOrderView::markPayOptions() {
    if (!_logic)
        return;
    // An offer without nodes has no "node" row; payOption() then returns null and that mode is
    // passed over.
    for (const QString& code : {QStringLiteral("all"), QStringLiteral("node")})
        if (QWidget* row = payOption(code))
            markPayOptionRow(row, _logic->payMode() == code);
    _confirm->setEnabled(_logic->canConfirm() && !_logic->payBusy());
}

QWidget* PlanCreateOrderView::payOption(const QString& code) const {
    // Searches the current body and not the whole view: a replaced body stays a child of the view
    // until its delayed deletion, with rows of the same names in it.
    return _body ? _body->findChild<QWidget*>(code) : nullptr;
}

void PlanCreateOrderView::confirm() {
    // Checked again at the tap, because a payment may have begun since the button was last enabled
    // or disabled.
    if (!_logic || !_logic->canConfirm() || _logic->payBusy())
        return;
    // An offer can be present while its fee is unreadable. The button is enabled then, so this is
    // where the member learns why no sheet opens.
    if (!_logic->getCurrentAmount()) {
        feedback().toast(PlanCreateOrderLogic::unreadableFeeText(), ToastKind::Info);
        return;
    }
    // The sheet's callback holds a weak pointer, so a channel picked after the controller has gone
    // starts nothing.
    const QPointer<PlanCreateOrderLogic> c(_logic);
    showPlanPaymentDialog(
        this,
        [c](const QString& channel) {
            if (c)
                spawn(c->doCreateOrder(channel));
        },
        _logic->balance(), _logic->getCurrentAmount());
}

void PlanCreateOrderView::rebuild() {
    // The old body is deleted later, since one of its widgets may still be handling the event that
    // led here. Hiding it at once keeps it from taking room beside the new body in the meantime.
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("checkoutBody"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    fillBackground(content, ps::page());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 8, 0, 16);
    column->setSpacing(8);
    _body = scroll;
    // Index 1 is the place between the title bar at 0 and the confirm bar; an old body still
    // waiting for deletion is pushed to 2, hidden.
    _column->insertWidget(1, scroll, 1);
    // Without a controller the page keeps an empty body, and confirm() returns at once.
    if (!_logic) {
        scroll->setWidget(content);
        return;
    }
    // A reference into the controller, good for this call only; the click handlers below therefore
    // capture the weak pointer and not the offer.
    const std::optional<ChoosePlanModel>& offer = _logic->offer();
    // Reads one text field of the offer by pointer to member, empty when the offer or the field is
    // missing. Before the offer arrives the times therefore read "预计开始" and "前交稿", with nothing
    // filled in.
    const auto text = [&offer](const std::optional<QString> ChoosePlanModel::*key) {
        return offer ? ValueUtil::orEmpty((*offer).*key) : QString();
    };

    QWidget* painter = checkoutBlock(content);
    blockColumn(painter)->addWidget(planHeading(QStringLiteral("选定画师"), 16, painter));
    auto* who = new QHBoxLayout;
    who->setSpacing(8);
    who->addWidget(planPicture(text(&ChoosePlanModel::Face), 40, 40, 20, painter));
    who->addWidget(textLabel(text(&ChoosePlanModel::FirstName), 15, ps::ink(), true, painter));
    who->addStretch(1);
    blockColumn(painter)->addLayout(who);
    blockColumn(painter)->addWidget(planHeading(QStringLiteral("稿酬"), 16, painter));
    blockColumn(painter)->addWidget(textLabel(offer ? money::shownAsSentWith(u"¥", offer->Amount) : QString(),
                                              24, ps::price, true, painter));
    auto* times = new QHBoxLayout;
    times->addWidget(textLabel(
        QString(QStringLiteral("预计") + text(&ChoosePlanModel::BeginTimeTitle) + QStringLiteral("开始")), 12,
        ps::muted(), painter));
    times->addSpacing(12);
    times->addWidget(textLabel(QString(text(&ChoosePlanModel::EndTimeTitle) + QStringLiteral("前交稿")), 12,
                               ps::muted(), painter));
    times->addStretch(1);
    blockColumn(painter)->addLayout(times);
    column->addWidget(painter);

    QWidget* nodes = checkoutBlock(content);
    nodes->setObjectName(QStringLiteral("nodeBlock"));
    blockColumn(nodes)->addWidget(planHeading(QStringLiteral("验收节点"), 16, nodes));
    // No offer, no node list and an empty list all end as an empty list here, which leaves the
    // block with its heading alone and drops the node payment row further down.
    const QList<ChoosePlanNode> list = offer && offer->Nodes ? *offer->Nodes : QList<ChoosePlanNode>();
    for (int i = 0; i < list.size(); ++i) {
        auto* node = new PlanNodeTextArea;
        node->bind(ValueUtil::orEmpty(list[i].Name), list[i].Pre, 1, 99);
        TimelineTile::Options o;
        // Marks the ends of the timeline: of three nodes, tile 0 is first and tile 2 is last, and
        // a single node is both.
        o.isFirst = i == 0;
        o.isLast = i + 1 == list.size();
        o.beforeLineStyle.color = ps::price;
        o.afterLineStyle.color = ps::price;
        o.indicatorStyle.color = ps::price;
        auto* tile = new TimelineTile(node, o, nodes);
        tile->setObjectName(QStringLiteral("nodeTile"));
        blockColumn(nodes)->addWidget(tile);
    }
    column->addWidget(nodes);

    QWidget* pay = checkoutBlock(content);
    blockColumn(pay)->addWidget(planHeading(QStringLiteral("支付方式"), 16, pay));
    const QPointer<PlanCreateOrderLogic> c(_logic);
    DialogTapRow* all = payOptionRow(QStringLiteral("all"), QStringLiteral("全额支付"),
                                     QStringLiteral("一次性支付全部稿酬"), _logic->fullAmountText(),
                                     _logic->payMode() == QLatin1String("all"), pay, blockColumn(pay));
    connect(all, &QAbstractButton::clicked, this, [c] {
        if (c)
            c->setPayMode(QStringLiteral("all"));
    });
    // Offered only when there is a node to pay, the same condition under which setPayMode()
    // accepts "node".
    if (!list.isEmpty()) {
        DialogTapRow* node = payOptionRow(
            QStringLiteral("node"), QStringLiteral("节点支付"), QStringLiteral("按设定比例支付当前节点稿酬"),
            _logic->nodeAmountText(), _logic->payMode() == QLatin1String("node"), pay, blockColumn(pay));
        connect(node, &QAbstractButton::clicked, this, [c] {
            if (c)
                c->setPayMode(QStringLiteral("node"));
        });
    }
    column->addWidget(pay);
    column->addStretch(1);
    scroll->setWidget(content);
    // The button lies outside the body, so building the body anew does not reset it. It stays off
    // until an offer is in hand and while a payment is running, which is why the controller calls
    // update() both when a payment starts and when it ends.
    _confirm->setEnabled(_logic->canConfirm() && !_logic->payBusy());
}

} // namespace kavri

#include "moc_plan_create_order_view.cpp"
