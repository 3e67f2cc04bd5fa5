/*
 * Lets the user enter a new fee for an order, previews what the change means in money, and sends
 * it as an application or as a payment. The keypad writes the entry through setNewAmount, whose
 * update makes the view rebuild its body with the new figures. submit() then chooses between the
 * payment dialog and one of two plain applications. Each route runs checkEntry before anything is
 * sent and ends in the done signal on success, which closes the page with the result true. Amounts
 * are kept as text and turned into Money only to compare or calculate.
 */
#include "kavri_app/pages/home/chowk/plan/amount_apply/plan_amount_apply.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/timeline/timeline_tile.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/value_util.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace pas = plan_style;

std::unique_ptr<PlanAmountApplyLogic> makePlanAmountApply(const RouteInfo& route) {
    return std::make_unique<PlanAmountApplyLogic>(route);
}

const PageRegistered kPlanAmountApplyPage = registerPage<PlanAmountApplyView, PlanAmountApplyLogic>(
    PageName::PlanAmountApplyView, BindingName::PlanAmountApplyBinding, &makePlanAmountApply,
    ControllerScope::PerDetail);

// Text that does not parse counts as zero here, so callers that must tell the two apart check the
// text first, as checkEntry does.
Money amountOf(const QString& text) {
    return Money::parse(text).value_or(Money());
}

// The whole yuan of an entry ("200"), 0 when it is not a whole number.
Money wholeYuanOf(const QString& text) {
    bool ok = false;
    const qint64 yuan = text.trimmed().toLongLong(&ok);
    // "200" gives 20000 fen, while "200.5" does not convert and gives 0. The upper bound keeps the
    // multiplication by 100 well inside 64 bits.
    return ok && yuan >= 0 && yuan <= 1000000000 ? Money::fromFen(yuan * 100) : Money();
}

QString amountArgument(const QVariantMap& args, const char* key) {
    // A missing or null argument becomes an empty string.
    const QVariant v = args.value(QLatin1String(key));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

bool PlanAmountFigures::isRefund(const QString& amount, const QString& newAmount) {
    // Only a strictly lower fee is a refund; an equal one is not.
    return amountOf(newAmount) < amountOf(amount);
}

Money PlanAmountFigures::difference(const QString& amount, const QString& payAmount,
                                    const QString& newAmount) {
    // The change in the fee is scaled by the share already paid. With a fee of 300, 100 paid and a
    // new fee of 500, the change is 20000 fen, and (20000 × 10000 × 2 + 30000) ÷ 60000 gives 6667
    // fen, or 66.67.
    const qint64 total = amountOf(amount).fen();
    const qint64 paid = amountOf(payAmount).fen();
    const qint64 change = std::abs(total - amountOf(newAmount).fen());
    // Nothing to scale against: no total, or nothing paid yet.
    if (total <= 0 || paid <= 0)
        return Money();
    // Half up at the fen, in whole numbers: 100 × 100 ÷ 300 is 33.33.
    const qint64 scaled = (change * paid * 2 + total) / (total * 2);
    return Money::fromFen(scaled);
}

Money PlanAmountFigures::serviceFee(const QString& newAmount) {
    // Five percent of the whole yuan entered: 200 gives 10. The rate is passed as text, so no
    // binary fraction enters the sum. An entry that is not whole gives zero.
    return wholeYuanOf(newAmount).times(QStringLiteral("0.05")).value_or(Money());
}

// What is left after the service fee: 200 less 10 is 190. It starts from the same whole-yuan
// reading as serviceFee, so the two figures add up to the entry.
Money PlanAmountFigures::income(const QString& newAmount) {
    const Money whole = wholeYuanOf(newAmount);
    return whole.minus(serviceFee(newAmount)).value_or(Money());
}

PlanAmountApplyLogic::PlanAmountApplyLogic(const RouteInfo& route)
    : _nodes(orderNodesFromList(route.arguments.value(QStringLiteral("node")))),
      _amount(amountArgument(route.arguments, "amount")),
      _isPlan(route.arguments.value(QStringLiteral("isPlan")).toBool()),
      _id(amountArgument(route.arguments, "id")), _payAmount(amountArgument(route.arguments, "payAmount")) {}

QString PlanAmountApplyLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("PlanAmountApplyLogic"), route);
}

void PlanAmountApplyLogic::onInit() {
    // The last known balance stands in until the fresh reading arrives, so the payment dialog may
    // have a figure even when opened early.
    _balance = lastWalletBalance();
    spawn(getBalance());
}

QCoro::Task<void> PlanAmountApplyLogic::getBalance() {
    const QPointer<PlanAmountApplyLogic> self(this);
    auto reading = readWalletBalance();
    const std::optional<Money> read = co_await std::move(reading);
    // A failed reading keeps the earlier balance. No update is announced: the page body does not
    // show the balance, and submit() reads it at the moment of the tap.
    if (self && read)
        self->_balance = read;
}

void PlanAmountApplyLogic::setNewAmount(const QString& amount) {
    // Trimmed so that an entry of spaces counts as empty, both in checkEntry and in the preview;
    // the update makes the view rebuild.
    _newAmount = amount.trimmed();
    update();
}

// Besides returning false, this tells the user why with a toast, so callers simply stop.
bool PlanAmountApplyLogic::checkEntry() const {
    // This has to come before the comparison below, where unparsable text would pass for an amount
    // of zero.
    if (_newAmount.isEmpty() || !Money::parse(_newAmount)) {
        feedback().toast(QStringLiteral("请输入稿酬价格"));
        return false;
    }
    // "300" and "300.00" are the same fee.
    if (amountOf(_newAmount) == amountOf(_amount)) {
        feedback().toast(QStringLiteral("调整薪酬不能和当前薪酬一致"));
        return false;
    }
    return true;
}

QCoro::Task<bool> PlanAmountApplyLogic::applyAmountOrder() {
    return sendApplication(false);
}

QCoro::Task<bool> PlanAmountApplyLogic::memberAmountOrder() {
    return sendApplication(true);
}

QCoro::Task<bool> PlanAmountApplyLogic::sendApplication(bool member) {
    if (busy() || !checkEntry())
        co_return false;
    // Set before the first wait, and cleared below whether the request succeeded or not, so that a
    // failed application can be sent again.
    _sending = true;
    update();
    const QPointer<PlanAmountApplyLogic> self(this);
    auto request =
        member ? plansApi().memberAmountOrder(_id, _newAmount) : plansApi().applyAmountOrder(_id, _newAmount);
    const std::optional<bool> sent = co_await std::move(request);
    // The page may have been closed during the request; then no member may be touched, and neither
    // the toast nor done follows.
    if (!self)
        co_return false;
    self->_sending = false;
    self->update();
    // No answer and a refusal end the same way: the page stays open with the entry kept.
    if (!sent || !*sent)
        co_return false;
    feedback().toast(QStringLiteral("申请已提交"));
    // Emitted last because the view answers by leaving the page, after which this controller may
    // be gone; the return below uses no member.
    Q_EMIT self->done();
    co_return true;
}

QCoro::Task<PaymentOutcome> PlanAmountApplyLogic::planAmountOrder(QString channel) {
    const std::optional<PayChannel> payChannel = payChannelOf(channel);
    // An unknown channel, a running request and a bad entry all come back as Busy with no order,
    // so nothing has been created in these cases.
    if (!payChannel || busy() || !checkEntry())
        co_return PaymentOutcome{PaymentEnd::Busy, std::nullopt, false};
    // Copied so that the create callback does not depend on the controller or on an entry changed
    // later.
    const QString id = _id;
    const QString amount = _newAmount;
    PaymentOrder order;
    order.label = QStringLiteral("调整薪酬");
    order.channel = *payChannel;
    order.create = [id, amount, channel] { return plansApi().planAmountOrder(id, amount, channel); };
    order.name = [](const OrderCreateEntity& o) {
        return QString(QStringLiteral("调整薪酬") + ValueUtil::orEmpty(o.BookNumber));
    };
    order.badTotalText = QStringLiteral("商品价格不符合规格");
    // Only a wallet payment carries the locally computed difference and the balance; for other
    // channels both fields stay unset.
    if (*payChannel == PayChannel::Wallet) {
        order.expectedTotal = getDifference();
        order.walletBalance = _balance;
    }
    order.successText = QStringLiteral("已支付");
    const QPointer<PlanAmountApplyLogic> self(this);
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    owner.leave = [](const QString&) {};
    auto paying = PaymentFlow::pay(owner, std::move(order));
    update();
    PaymentOutcome outcome = co_await std::move(paying);
    // The outcome is still returned when the page has gone, but the balance, the update and done
    // are skipped.
    if (!self)
        co_return outcome;
    // The balance is read again whenever an order came back, even if it was not paid; done, in
    // contrast, needs a completed payment.
    if (outcome.order)
        spawn(self->getBalance());
    self->update();
    if (outcome.paid())
        Q_EMIT self->done();
    co_return outcome;
}

PlanAmountApplyView::PlanAmountApplyView(PlanAmountApplyLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("planAmountApplyView"));
    fillBackground(this, pas::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    // The title bar takes index 0 of the column and the submit bar goes last; rebuild() relies on
    // this when it inserts the body at index 1.
    _column->addWidget(planTitleBar(this, QStringLiteral("企划详情"), nullptr, [] { navigation().back(); }));
    auto* bar = new QWidget(this);
    bar->setFixedHeight(64);
    fillBackground(bar, pas::card());
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    QPushButton* submitButton = planButton(QStringLiteral("提交申请"), true, bar);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    barRow->addWidget(submitButton);
    _column->addWidget(bar);
    connect(submitButton, &QPushButton::clicked, this, [this] { submit(); });
    if (logic) {
        // The page returns true to whoever opened it, which sets a finished change apart from
        // simply going back.
        connect(logic, &PlanAmountApplyLogic::done, this, [] { navigation().back(true); });
        follow(logic, this, [this] { rebuild(); });
    } else {
        // With no controller there is nothing to follow, so the body is built once, as an empty
        // card.
        rebuild();
    }
}

void PlanAmountApplyView::openKeypad() {
    const QPointer<PlanAmountApplyLogic> c(_logic);
    KeypadOptions options;
    // Entries are whole yuan from 50 to 9999. Decimals must stay off: serviceFee and income read
    // whole yuan only and would show zero for 200.5.
    options.max = 9999;
    options.min = 50;
    options.allowDecimal = false;
    options.type = KeypadType::royalty;
    options.title = QStringLiteral("输入稿酬价格");
    options.previewLabel = QString();
    options.minMessage = QStringLiteral("稿酬不可小于¥50");
    options.showAfterFee = false;
    // The keypad may confirm after the controller has gone, so it is held weakly.
    options.onConfirm = [c](const QString& value) {
        if (c)
            c->setNewAmount(value);
    };
    showNumericKeypad(this, options);
}

void PlanAmountApplyView::submit() {
    if (!_logic || _logic->busy())
        return;
    if (_logic->submitPays()) {
        // Checked before the dialog opens, so a bad entry gets its toast at once; planAmountOrder
        // checks again when a channel is chosen.
        if (!_logic->checkEntry())
            return;
        const QPointer<PlanAmountApplyLogic> c(_logic);
        showPlanPaymentDialog(
            this,
            [c](const QString& channel) {
                if (c)
                    spawn(c->planAmountOrder(channel));
            },
            _logic->balance(), _logic->getDifference());
        return;
    }
    // Without isPlan, a lower fee goes through the member request; everything else that needs no
    // payment goes through the ordinary one. Both check the entry themselves.
    if (!_logic->isPlan() && _logic->isRefund())
        spawn(_logic->memberAmountOrder());
    else
        spawn(_logic->applyAmountOrder());
}

void PlanAmountApplyView::rebuild() {
    if (_body) {
        // The old body is hidden at once, since deleteLater waits for the event loop. It is not
        // deleted on the spot because the update may come from a tap on a row inside it.
        _body->hide();
        _body->deleteLater();
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent: the scroll area takes ownership in setWidget, which both ways out of
    // this method reach.
    auto* content = new QWidget;
    fillBackground(content, pas::card());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);
    _body = scroll;
    _column->insertWidget(1, scroll, 1);
    if (!_logic) {
        scroll->setWidget(content);
        return;
    }
    const QList<OrderNode>& nodes = _logic->nodes();
    for (int i = 0; i < nodes.size(); ++i) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(8, 8, 0, 8);
        line->addWidget(textLabel(ValueUtil::orEmpty(nodes[i].Name), 15, pas::ink(), true, row));
        if (ValueUtil::orEmpty(nodes[i].IsPayed) == QLatin1String("1")) {
            QLabel* tag = textLabel(QStringLiteral("已支付"), 11, pas::price, row);
            tag->setObjectName(QStringLiteral("paidTag"));
            line->addWidget(tag);
        }
        line->addStretch(1);
        line->addWidget(
            textLabel(QString(ValueUtil::orEmpty(nodes[i].Pre) + QStringLiteral("%")), 14, pas::ink(), row));
        TimelineTile::Options o;
        // The ends of the timeline are marked by position; a single node is both first and last.
        o.isFirst = i == 0;
        o.isLast = i + 1 == nodes.size();
        o.beforeLineStyle.color = pas::price;
        o.afterLineStyle.color = pas::price;
        o.indicatorStyle.color = pas::price;
        auto* tile = new TimelineTile(row, o, content);
        tile->setObjectName(QStringLiteral("amountNode"));
        column->addWidget(tile);
    }
    auto* divider = new QFrame(content);
    divider->setFixedHeight(1);
    fillBackground(divider, pas::page());
    column->addWidget(divider);
    column->addWidget(
        planValueRow(QStringLiteral("当前稿酬"), planYuan(_logic->amount()), pas::ink(), content));
    auto* entry = new DialogTapRow(content);
    entry->setObjectName(QStringLiteral("newAmountRow"));
    auto* entryLine = new QHBoxLayout(entry);
    entryLine->setContentsMargins(0, 6, 0, 6);
    QLabel* entryLabel = textLabel(QStringLiteral("调整后"), 14, pas::ink(), entry);
    // The labels let mouse events through, so a tap on the text reaches the row and opens the
    // keypad.
    entryLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    entryLine->addWidget(entryLabel);
    entryLine->addStretch(1);
    const bool entered = !_logic->newAmount().isEmpty();
    QLabel* value = textLabel(entered ? planYuan(_logic->newAmount()) : QStringLiteral("¥ 输入稿酬价格"), 14,
                              entered ? pas::ink() : pas::muted(), entry);
    value->setObjectName(QStringLiteral("newAmount"));
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    entryLine->addWidget(value);
    connect(entry, &QAbstractButton::clicked, this, [this] { openKeypad(); });
    column->addWidget(entry);
    // The preview appears only after an entry. With isPlan it shows the refund or the extra
    // payment, which is zero while nothing has been paid; otherwise it shows the fee and the
    // income, 10 and 190 for an entry of 200.
    if (entered) {
        QWidget* box = planBlock(content, 10, 12);
        box->setObjectName(QStringLiteral("amountPreview"));
        fillBackground(box, pas::field());
        const auto figure = [&](const QString& label, const QString& shown, const QColor& colour) {
            QWidget* row = planValueRow(label, shown, colour, box);
            planBlockColumn(box)->addWidget(row);
        };
        if (_logic->isPlan()) {
            figure(_logic->isRefund() ? QStringLiteral("调整后预计退款")
                                      : QStringLiteral("调整后需要补缴稿酬"),
                   QString(QStringLiteral("¥ ") + planFigureText(_logic->getDifference())), pas::ink());
        } else {
            figure(QStringLiteral("服务费（5%）"),
                   QString(QStringLiteral("¥ ") + planFigureText(_logic->getPFee())), pas::ink());
            figure(QStringLiteral("预计收入"),
                   QString(QStringLiteral("¥ ") + planFigureText(_logic->getPrice())), pas::price);
        }
        column->addWidget(box);
    }
    column->addStretch(1);
    scroll->setWidget(content);
}

} // namespace kavri

#include "moc_plan_amount_apply.cpp"
