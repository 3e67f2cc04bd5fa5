/*
 * Collects and sends a request to end a plan: a refund amount, a reason, an explanation and
 * evidence pictures. The controller takes the plan's figures from the route's arguments and holds
 * what the user enters. The view builds its title, explanation, picture strip and submit button
 * once, and on the controller's updates rebuilds only the amount and reason blocks, so typing is
 * not disturbed. Submitting checks the input, sends it once at a time and, when the server
 * accepts, emits sent, on which the view goes back with true.
 */
#include "kavri_app/pages/home/chowk/plan/end_apply/plan_end_apply.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/plan_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/theme/plan_style.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace pes = plan_style;

// Counted with characterCount(), not QString::size(). The counter's first text below spells the
// number out again, so both must change together.
constexpr int kPlanEndRemarkLimit = 500;

std::unique_ptr<PlanEndApplyLogic> makePlanEndApply(const RouteInfo& route) {
    return std::make_unique<PlanEndApplyLogic>(route);
}

// The page is registered by initialising this constant; removing it as unused would remove the
// page's entry.
const PageRegistered kPlanEndApplyPage = registerPage<PlanEndApplyView, PlanEndApplyLogic>(
    PageName::PlanEndApplyView, BindingName::PlanEndApplyBinding, &makePlanEndApply,
    ControllerScope::PerDetail);

// A missing key and a null value both become an empty text, so callers need not tell them apart.
QString endArgument(const QVariantMap& args, const char* key) {
    const QVariant v = args.value(QLatin1String(key));
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

// Evidence pictures: one copy, fitted into 1080 pixels.
UploadRecipe endEvidenceRecipe() {
    PictureRecipeOptions options;
    options.keepOriginal = false;
    return pictureRecipe(options);
}

} // namespace

// What is left after the refund, less a fee of 5 percent. With 100 paid and 20 refunded, 80 is
// left, the fee is 4 and the result is 76.
QString planEndIncomeText(const QString& paid, const QString& refund) {
    // No figure where either amount is none or no amount: a paid amount that came unreadable is
    // not 0 paid.
    const std::optional<Money> paidMoney = money::shown(Amount(paid));
    const std::optional<Money> refundMoney = Money::parse(refund.trimmed());
    // Spaces alone count as no refund entered. An entered 0 does count as a figure and leads to
    // the whole paid amount less the fee.
    if (refund.trimmed().isEmpty() || !paidMoney || !refundMoney)
        return QStringLiteral("   -");
    // A subtraction that yields no value is taken as zero and so ends in the plain "0" below, as
    // does a refund equal to the paid amount.
    const Money left = paidMoney->minus(*refundMoney).value_or(Money());
    if (left.isZero())
        return QStringLiteral("0");
    // The rate is given as text, so it does not start out as a double, which cannot hold 0.05
    // exactly.
    const Money fee = left.times(QStringLiteral("0.05")).value_or(Money());
    return planFigureText(left.minus(fee).value_or(Money()));
}

PlanEndApplyLogic::PlanEndApplyLogic(const RouteInfo& route)
    : _attachments(new UploadSlots(endEvidenceRecipe(), this)) {
    const QVariantMap& args = route.arguments;
    if (!args.isEmpty()) {
        _title = endArgument(args, "title");
        _endTimeTitle = endArgument(args, "endTimeTitle");
        // The two amounts are replaced only when the route names them; otherwise the members keep
        // their initial values. The titles and the id, by contrast, become empty when their keys
        // are missing from the arguments.
        if (args.contains(QStringLiteral("enlistPayAmount")))
            _enlistPayAmount = endArgument(args, "enlistPayAmount");
        if (args.contains(QStringLiteral("enlistAmount")))
            _enlistAmount = endArgument(args, "enlistAmount");
        // Anything but a map is ignored, and the page then keeps the node it started with.
        const QVariant node = args.value(QStringLiteral("currentNode"));
        if (node.typeId() == QMetaType::QVariantMap)
            _currentNode = orderNodeFromMap(node.toMap());
        _isPainter = args.value(QStringLiteral("isPainter")).toBool();
        _id = endArgument(args, "id");
    }
}

QString PlanEndApplyLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("PlanEndApplyLogic"), route);
}

// Each text is at once the chip's label, the value compared to find the chosen chip and the reason
// sent to the server, so rewording one changes the request as well.
QStringList PlanEndApplyLogic::reasons() {
    return {QStringLiteral("买家原因"), QStringLiteral("画师原因"), QStringLiteral("双方协商终止"),
            QStringLiteral("其他")};
}

// An empty text clears the choice; applyEndOrder() then asks for a reason again.
void PlanEndApplyLogic::setReason(const QString& reason) {
    _reason = reason;
    update();
}

void PlanEndApplyLogic::setAmount(const QString& amount) {
    _refundAmount = amount;
    update();
}

// Takes as many pictures as there is room for, in the order picked, and drops the rest without a
// message. With a limit of 9, 7 already held and 5 picked, the first 2 are added.
void PlanEndApplyLogic::addPicked(const QStringList& paths) {
    const int free = kPlanEndAttachments - _attachments->count();
    if (free <= 0 || paths.isEmpty())
        return;
    _attachments->add(paths.mid(0, free));
}

// The room left is worked out in addPicked(), after the picker has closed, because pictures may
// have been added or removed while it was open.
QCoro::Task<void> PlanEndApplyLogic::pickMultiImage() {
    const QPointer<PlanEndApplyLogic> self(this);
    const QStringList picked = co_await DesktopMedia::pickImages(true);
    if (self)
        self->addPicked(picked);
}

void PlanEndApplyLogic::removeImage(int index) {
    _attachments->remove(index);
}

QStringList PlanEndApplyLogic::images() const {
    return _attachments->originalPaths();
}

// Checks the input in a fixed order and stops at the first gap, so the user sees one message at a
// time. Returns true only when the server accepted the request.
QCoro::Task<bool> PlanEndApplyLogic::applyEndOrder() {
    if (_sending)
        co_return false;
    if (_reason.isEmpty()) {
        feedback().toast(QStringLiteral("请选择终止理由"));
        co_return false;
    }
    // Trimming serves the check only: an explanation of nothing but spaces is refused, while a
    // real one is sent with its spaces as typed.
    if (_remark.trimmed().isEmpty()) {
        feedback().toast(QStringLiteral("请输入详细说明"));
        co_return false;
    }
    // Evidence goes out only as finished uploads, never a picture still on its way.
    if (_attachments->isBusy()) {
        feedback().toast(QStringLiteral("等待图片上传"));
        co_return false;
    }
    QVariantList images;
    for (const QString& path : _attachments->originalPaths())
        images << path;
    QVariantMap params;
    params.insert(QStringLiteral("id"), _id);
    params.insert(QStringLiteral("refundAmount"), _refundAmount);
    params.insert(QStringLiteral("reson"), _reason);
    params.insert(QStringLiteral("remark"), _remark);
    params.insert(QStringLiteral("images"), images);
    // Set only once the checks have passed, so an early return above cannot leave the flag on, and
    // before the wait, so a second click sends nothing.
    _sending = true;
    update();
    const QPointer<PlanEndApplyLogic> self(this);
    auto request = plansApi().applyEndOrder(params);
    const std::optional<bool> done = co_await std::move(request);
    if (!self)
        co_return false;
    // Cleared on failure too. The amount, reason, explanation and pictures stay in place, so the
    // user can submit again without entering them anew.
    self->_sending = false;
    self->update();
    if (!done || !*done)
        co_return false;
    feedback().toast(QStringLiteral("申请已提交"));
    // The view leaves the page on this signal, so the message comes first and the controller is
    // not used afterwards.
    Q_EMIT self->sent();
    co_return true;
}

PlanEndApplyView::PlanEndApplyView(PlanEndApplyLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("planEndApplyView"));
    fillBackground(this, pes::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    _column->addWidget(planTitleBar(this, QStringLiteral("终止企划"), nullptr, [] { navigation().back(); }));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    // Has no parent yet; the scroll area takes ownership in setWidget() below, once the layout is
    // in place.
    auto* content = new QWidget;
    fillBackground(content, pes::page());
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);

    QWidget* titleBlock = planBlock(content);
    planBlockColumn(titleBlock)->addWidget(planHeading(logic ? logic->title() : QString(), 18, titleBlock));
    planBlockColumn(titleBlock)
        ->addWidget(textLabel(QString((logic ? logic->endTimeTitle() : QString()) + QStringLiteral("截稿")),
                              13, pes::muted(), titleBlock));
    column->addWidget(titleBlock);

    QWidget* nodeBlock = planBlock(content);
    const std::optional<OrderNode> node = logic ? logic->currentNode() : std::nullopt;
    // Without a controller the row shows no node and two zero amounts, so the page can be built
    // with a null logic.
    planBlockColumn(nodeBlock)->addWidget(planFigureRow(
        QStringLiteral("已确认节点"), node ? planNodeLine(node->Name, node->Pre) : QStringLiteral("暂无"),
        logic ? logic->enlistPayAmount() : QStringLiteral("0"),
        logic ? logic->enlistAmount() : QStringLiteral("0"), nodeBlock));
    column->addWidget(nodeBlock);

    // The holder of the blocks that rebuild() clears and fills. It keeps its place between the
    // figures and the explanation however often its contents change.
    auto* changing = new QWidget(content);
    changing->setObjectName(QStringLiteral("endApplyChoices"));
    // A layout built with a widget as its parent installs itself there, which is why the next
    // lines reach it through layout().
    new QVBoxLayout(changing);
    changing->layout()->setContentsMargins(0, 0, 0, 0);
    changing->layout()->setSpacing(1);
    _changing = changing;
    column->addWidget(changing);

    QWidget* remarkBlock = planBlock(content);
    planBlockColumn(remarkBlock)->addWidget(planHeading(QStringLiteral("详细说明"), 18, remarkBlock));
    // Kept outside the rebuilt holder: recreating the field on an update would lose the cursor and
    // the focus while the user types.
    _remark = new EmojiPlainEdit(remarkBlock);
    _remark->setObjectName(QStringLiteral("remarkField"));
    _remark->setPlaceholderText(
        QStringLiteral("请尽可能清晰详尽描述问题，方便尽快解决，如有需要可以上传截图等作为凭证。"));
    const int line = QFontMetrics(_remark->font()).lineSpacing();
    // The field grows from two to eight lines of text, plus 12 pixels. At a line spacing of 20
    // that is 52 to 172 pixels.
    _remark->setMinimumHeight(line * 2 + 12);
    _remark->setMaximumHeight(line * 8 + 12);
    planBlockColumn(remarkBlock)->addWidget(_remark);
    QLabel* counter = textLabel(QStringLiteral("0/500"), 12, pes::muted(), remarkBlock);
    planBlockColumn(remarkBlock)->addWidget(counter, 0, Qt::AlignRight);
    const QPointer<PlanEndApplyLogic> c(logic);
    // Cuts the text to the limit, then shows the count and passes the same text to the controller,
    // so what is counted is what gets sent. If setText() signals a change again, the nested call
    // finds the text within the limit and does not cut it, so the recursion ends.
    connect(_remark, &QPlainTextEdit::textChanged, this, [this, counter, c] {
        QString text = _remark->text();
        if (characterCount(text) > kPlanEndRemarkLimit) {
            text = firstCharacters(text, kPlanEndRemarkLimit);
            _remark->setText(text);
            // Replacing the whole text loses the cursor's place, so it is put at the end, where
            // typing usually goes on.
            _remark->moveCursor(QTextCursor::End);
        }
        counter->setText(QStringLiteral("%1/%2").arg(characterCount(text)).arg(kPlanEndRemarkLimit));
        if (c)
            c->setRemark(text);
    });
    // The strip works directly on the controller's upload slots, so without a controller neither
    // it nor its counter is built.
    if (logic) {
        UploadStripOptions options;
        options.tile = 66;
        options.radius = 10;
        options.addTileBelow = kPlanEndAttachments;
        options.canDrag = false;
        auto* strip = new UploadStrip(logic->attachments(), options, remarkBlock);
        strip->setObjectName(QStringLiteral("evidenceStrip"));
        connect(strip, &UploadStrip::addRequested, this, [c] {
            if (c)
                spawn(c->pickMultiImage());
        });
        connect(strip, &UploadStrip::tileTapped, this, [c](int index) {
            if (!c)
                return;
            QVariantList shown;
            // Only finished uploads go to the viewer page, as it is given their shown addresses.
            for (const UploadSlot& s : c->attachments()->items())
                if (s.isDone())
                    shown << s.paths.shownUrl;
            navigation().toNamed(QStringLiteral("/PhotoScreen"), {{QStringLiteral("imgList"), shown},
                                                                  {QStringLiteral("index"), index},
                                                                  {QStringLiteral("openDown"), false},
                                                                  {QStringLiteral("isDown"), false}});
        });
        planBlockColumn(remarkBlock)->addWidget(strip);
        // This text stands until the slots first report a change; its 9 is written apart from
        // kPlanEndAttachments and has to be kept in step with it.
        QLabel* count = textLabel(QStringLiteral("0/9"), 12, pes::muted(), remarkBlock);
        count->setObjectName(QStringLiteral("evidenceCount"));
        // The label is the connection's context, so Qt drops the connection when the label is
        // destroyed and the lambda cannot run with a dangling pointer.
        connect(logic->attachments(), &UploadSlots::changed, count, [count, c] {
            if (c)
                count->setText(
                    QStringLiteral("%1/%2").arg(c->attachments()->count()).arg(kPlanEndAttachments));
        });
        planBlockColumn(remarkBlock)->addWidget(count);
    }
    column->addWidget(remarkBlock);
    column->addStretch(1);
    scroll->setWidget(content);
    _column->addWidget(scroll, 1);

    auto* bar = new QWidget(this);
    bar->setFixedHeight(64);
    fillBackground(bar, pes::card());
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(16, 10, 16, 10);
    QPushButton* submitButton = planButton(QStringLiteral("提交申请"), true, bar);
    submitButton->setObjectName(QStringLiteral("submitButton"));
    barRow->addWidget(submitButton);
    _column->addWidget(bar);
    // Connected with or without a controller; the guarded pointer turns the click into nothing
    // when there is none.
    connect(submitButton, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->applyEndOrder());
    });
    if (logic) {
        // The true passed back tells the page that opened this one that a request was sent, unlike
        // the title bar's plain back().
        connect(logic, &PlanEndApplyLogic::sent, this, [] { navigation().back(true); });
        follow(logic, this, [this] { rebuild(); });
    } else {
        rebuild();
    }
}

void PlanEndApplyView::openKeypad() {
    if (!_logic)
        return;
    const QPointer<PlanEndApplyLogic> c(_logic);
    KeypadOptions options;
    const std::optional<Money> paid = Money::parse(_logic->enlistPayAmount());
    // The keypad's upper bound is the amount paid, turned from hundredths into a decimal: 128.50
    // is 12850 and gives 128.5. If the paid amount cannot be parsed, the bound is 50.
    options.max = paid ? double(paid->fen()) / 100.0 : 50.0;
    options.min = 0;
    options.allowDecimal = true;
    options.type = KeypadType::royalty;
    options.title = QStringLiteral("输入退款金额");
    options.previewLabel = QString();
    options.showAfterFee = false;
    // The amount is kept as the text the keypad hands over. The controller's update then rebuilds
    // the row that shows it, so nothing is set on the label here.
    options.onConfirm = [c](const QString& value) {
        if (c)
            c->setAmount(value);
    };
    showNumericKeypad(this, options);
}

// Replaces the amount and reason blocks with new ones that reflect the controller's values.
// Without a controller it returns at once and the holder stays empty.
void PlanEndApplyView::rebuild() {
    if (!_changing || !_logic)
        return;
    QLayout* layout = _changing->layout();
    clearLayout(layout);
    QWidget* amountBlock = planBlock(_changing);
    auto* amountRow = new DialogTapRow(amountBlock);
    amountRow->setObjectName(QStringLiteral("refundRow"));
    auto* line = new QHBoxLayout(amountRow);
    line->setContentsMargins(0, 0, 0, 0);
    QLabel* heading = planHeading(QStringLiteral("退款金额"), 18, amountRow);
    // The labels cover much of the row. Letting the mouse through makes a click on the text reach
    // the row, which opens the keypad.
    heading->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(heading);
    line->addStretch(1);
    // An entered "0" is a valid refund and is shown as an amount; only an empty text brings up the
    // hint with the highest refund.
    const bool entered = !_logic->refundAmount().isEmpty();
    QLabel* value = entered ? textLabel(planYuan(_logic->refundAmount()), 16, pes::ink(), true, amountRow)
                            : textLabel(money::shownAsSentWith(u"¥ 最多可退￥", _logic->enlistPayAmount()),
                                        14, pes::muted(), amountRow);
    value->setObjectName(QStringLiteral("refundAmount"));
    value->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(value);
    connect(amountRow, &QAbstractButton::clicked, this, [this] { openKeypad(); });
    planBlockColumn(amountBlock)->addWidget(amountRow);
    // Only a painter sees the expected income. It is worked out again on each rebuild and so
    // follows the refund just entered.
    if (_logic->isPainter()) {
        QWidget* income =
            planValueRow(QStringLiteral("预计收入"), planYuan(_logic->totalFee()), pes::price, amountBlock);
        income->setObjectName(QStringLiteral("expectedIncome"));
        fillBackground(income, pes::field());
        planBlockColumn(amountBlock)->addWidget(income);
    }
    layout->addWidget(amountBlock);

    QWidget* reasonBlock = planBlock(_changing);
    planBlockColumn(reasonBlock)->addWidget(planHeading(QStringLiteral("终止理由"), 18, reasonBlock));
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    const QStringList reasons = PlanEndApplyLogic::reasons();
    const QPointer<PlanEndApplyLogic> c(_logic);
    for (int i = 0; i < reasons.size(); ++i) {
        const QString reason = reasons[i];
        // At most one chip is chosen, because the controller holds a single reason and each chip
        // compares itself with it.
        const bool chosen = _logic->reason() == reason;
        auto* chip = new QPushButton(reason, reasonBlock);
        chip->setObjectName(QStringLiteral("reasonChip"));
        chip->setCheckable(true);
        chip->setChecked(chosen);
        chip->setFixedHeight(32);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setStyleSheet(
            chosen ? QString(QStringLiteral("QPushButton{border:1px solid ") + pes::accent.name() +
                             QStringLiteral(";border-radius:6px;color:") + pes::accent.name() +
                             QStringLiteral(";background:") + pes::field().name() + QStringLiteral(";}"))
                   : QString(QStringLiteral("QPushButton{border:1px solid ") + pes::idle.name() +
                             QStringLiteral(";border-radius:6px;color:") + pes::secondary().name() +
                             QStringLiteral(";background:transparent;}")));
        // The chip's state is captured as it was when built: a click on the chosen chip clears the
        // reason, a click on another replaces it. The update that follows builds new chips, so the
        // captured value does not grow stale.
        connect(chip, &QPushButton::clicked, this, [c, reason, chosen] {
            if (c)
                c->setReason(chosen ? QString() : reason);
        });
        // With four reasons, indexes 0 to 2 fill the first row and index 3 starts the second at
        // column 0.
        grid->addWidget(chip, i / 3, i % 3);
    }
    planBlockColumn(reasonBlock)->addLayout(grid);
    layout->addWidget(reasonBlock);
}

} // namespace kavri

#include "moc_plan_end_apply.cpp"
