/*
 * Draws the withdrawal page and passes what the user does on to the controller, which holds the
 * amount, the account and the wallet. The frame, with its title, scroll area, card and button, is
 * built once; rebuild() replaces the card's content from the controller's current state. Taps open
 * a keypad, an account sheet or an explanation, and their results go back through controller
 * setters, whose updates lead to the next rebuild. The button runs submit(), which shows the
 * confirmation dialog, and only its confirmation starts the withdrawal. The controller is held by
 * a guarded pointer, so the page also draws without one.
 */
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_page.h"

#include "kavri_app/component/dialogs/amount_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/glyph_icon.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_controller.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/wallet_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

namespace kavri {

namespace {

namespace wst = wallet_style;

// Registered while statics are initialised; the template form names the page and the controller it
// is built with.
const PageRegistered kMineCashoutPage = registerPage<MineCashoutPage, MineCashoutController>(
    PageName::MineCashoutPage, BindingName::MineCashoutBinding);

// This text and the next two end in a newline, so addRules() can join them by plain appending. The
// 1% is fixed wording; the rate used for the figures comes from the wallet.
const QString kCashoutRules = QStringLiteral("提现手续费收取规则：提现将会收取1%手续费。\n");
const QString kWeChatLimitRule =
    QStringLiteral("微信提现规则：单笔提现不能超过200元，每日提现次数为十次。\n");
const QString kRebindRule = QStringLiteral("提现账户换绑：换绑需联系墨舟客服，客服营业时间：非法定节假日，周"
                                           "一到周五9：30-12：00，14：00-18：30，节假日请留言。\n");
const QString kWeChatConfirmRule = QStringLiteral(
    "微信提现规则：\n1. 发起微信提现后，平台将在3个自然日内完成审核。\n2. "
    "审核通过后，请前往【我的】→【钱包】→【提现记录】页面手动确认提现。\n3. "
    "确认后将跳转至微信收款界面，若在该界面超过24小时未完成提现操作，款项将自动退回至钱包，需重新发起提现申请"
    "。\n\n"
    "若提现操作无法正常进行，请先检查：\n1. 设备上登录的微信是否与绑定的微信提现账号一致。\n2. "
    "是否有使用微信分身功能（提现需关闭分身，仅保留目标提现账号登录）。\n"
    "若完成上述检查后仍无法提现，建议更换设备，单独登录该提现微信账号重新操作即可。");

// The guarded pointers are taken by value and so live in the coroutine itself, as the page may
// close while the request runs. Only NeedsIdentity is acted on here, because it needs a widget to
// open a dialog on; the toasts and the move to the records happen inside doSaveCashout().
QCoro::Task<void> saveFromDialog(QPointer<MineCashoutController> controller, QPointer<QWidget> page) {
    if (!controller)
        co_return;
    const CashoutSave saved = co_await controller->doSaveCashout();
    if (saved == CashoutSave::NeedsIdentity && page)
        showNeedIdentityAuthDialog(page);
}

// The result is not used: after a successful binding the controller selects the account itself,
// through the signal of its PayoutBinding.
QCoro::Task<void> bindFromSheet(QPointer<MineCashoutController> controller, PayoutAccount account) {
    if (!controller)
        co_return;
    if (account == PayoutAccount::Alipay)
        co_await controller->bindAli();
    else
        co_await controller->bindWx();
}

} // namespace

MineCashoutPage::MineCashoutPage(MineCashoutController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("mineCashoutPage"));
    fillBackground(this, wst::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("提现"), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport would otherwise paint its own background over the page's colour.
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    QVBoxLayout* bv = blocks::columnOf(body, 0, QMargins(12, 12, 12, 12));
    // The card stays for the life of the page, and rebuild() swaps only the one widget inside it.
    // The stretch below keeps the card at the top when the content is short.
    _card = new blocks::Card(wst::card(), body, wst::cardRadius);
    _card->setObjectName(QStringLiteral("cashoutCard"));
    blocks::columnOf(_card);
    bv->addWidget(_card);
    bv->addStretch(1);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);
    // The bar sits outside the scroll area, so the button stays in view however long the rules
    // are.
    auto* bar = new QWidget(this);
    QHBoxLayout* bl = blocks::rowOf(bar, 0, QMargins(16, 8, 16, 16));
    _button = new wallet::WalletButton(QStringLiteral("提现"), bar);
    _button->setObjectName(QStringLiteral("cashoutButton"));
    bl->addWidget(_button);
    l->addWidget(bar);
    connect(_button, &QAbstractButton::clicked, this, &MineCashoutPage::submit);
    if (_controller)
        follow(_controller.data(), this, [this] { rebuild(); });
    // The first drawing does not wait for an update, and it is the only one when there is no
    // controller.
    rebuild();
}

void MineCashoutPage::rebuild() {
    MineCashoutController* c = _controller;
    // A rebuild can be set off by a tap inside the old content, as with "全部", so that content is
    // handed to retire() rather than deleted directly.
    blocks::retire(_content);
    _content = new QWidget(_card);
    _content->setObjectName(QStringLiteral("cashoutContent"));
    _card->layout()->addWidget(_content);
    QVBoxLayout* v = blocks::columnOf(_content, 14, QMargins(16, 16, 16, 18));
    v->addWidget(wallet::lineLabel(QStringLiteral("提现金额"), 15, wst::ink(), true, _content));

    // The amount line: the amount or the withdrawable placeholder, then "全部".
    const QString amount = c ? c->amount() : QString();
    v->addWidget(buildAmountLine(c, amount));

    // The fee and what arrives make sense only for an entered amount. Until there is one, the
    // remaining quota takes their place.
    if (c && !amount.isEmpty())
        addFeeLines(v, c);
    else
        v->addWidget(quotaLeftLine(c));
    if (const std::optional<QString> frozen = c ? c->frozenText() : std::nullopt)
        v->addWidget(frozenLine(*frozen));
    v->addWidget(accountLine(c));
    const QString type = c ? c->accountType() : QString();
    addRules(v, type);
    // A child created after its parent is already on screen starts hidden, so it is shown
    // explicitly.
    _content->show();

    _button->setText(type == QLatin1String("2") ? QStringLiteral("申请提现") : QStringLiteral("提现"));
    // doSaveCashout() calls update() both when it sets the submitting flag and when it clears it,
    // so the button is off during the request and comes back after a refusal.
    _button->setEnabled(c && !c->submitting());
}

QWidget* MineCashoutPage::buildAmountLine(MineCashoutController* c, const QString& amount) {
    auto* amountLine = new QWidget(_content);
    QHBoxLayout* al = blocks::rowOf(amountLine, 8);
    auto* yen = new AssetIcon(QStringLiteral("assets/images/icon_publish_goods_symbol.png"), QSize(22, 22),
                              std::nullopt, amountLine);
    al->addWidget(yen);
    auto* field = blocks::tapBox([this] { openKeypad(); }, amountLine);
    field->setObjectName(QStringLiteral("cashoutAmountField"));
    QHBoxLayout* fl = blocks::rowOf(field);
    const QString withdrawable = c ? c->withdrawable() : QStringLiteral("0.00");
    // There are three cases. An entered amount is shown large. Without one, the placeholder names
    // what can be withdrawn, so "88.50" reads "可提现金额88.50元". If the wallet's figure is unreadable,
    // the placeholder stands without a number or unit.
    QLabel* shown = amount.isEmpty() ? wallet::lineLabel(withdrawable.isEmpty()
                                                             ? QStringLiteral("可提现金额")
                                                             : QString(QStringLiteral("可提现金额") +
                                                                       withdrawable + QStringLiteral("元")),
                                                         15, wst::muted(), false, field)
                                     : wallet::lineLabel(amount, 30, wst::ink(), true, field);
    shown->setObjectName(QStringLiteral("cashoutAmount"));
    // The label covers the tap box, so it lets presses through to the box that opens the keypad.
    shown->setAttribute(Qt::WA_TransparentForMouseEvents);
    fl->addWidget(shown, 1);
    al->addWidget(field, 1);
    auto* all = blocks::tapBox(
        [owner = _controller] {
            if (owner)
                owner->setAmount();
        },
        amountLine);
    all->setObjectName(QStringLiteral("cashoutAll"));
    blocks::rowOf(all)->addWidget(wallet::lineLabel(QStringLiteral("全部"), 15, wst::accent, true, all));
    al->addWidget(all);
    return amountLine;
}

void MineCashoutPage::addFeeLines(QVBoxLayout* v, MineCashoutController* c) {
    // All the lines below come from this one result, so the fee, the deduction and the amount
    // received belong to the same amount and rate.
    const WithdrawalFees f = c->fees();
    auto* feeLine = new QWidget(_content);
    feeLine->setObjectName(QStringLiteral("cashoutFeeLine"));
    QHBoxLayout* h = blocks::rowOf(feeLine, 0);
    h->addWidget(wallet::lineLabel(QStringLiteral("服务费"), 14, wst::secondary(), false, feeLine));
    h->addStretch(1);
    // With a quota, the fee before deduction is struck through in its own colour and the deduction
    // follows it. With a quota of zero, it is plain text in the normal colour.
    QLabel* fee = wallet::lineLabel(money::withSign(u"¥ ", f.fee), 14,
                                    f.quota.isZero() ? wst::ink() : wst::struck, false, feeLine);
    fee->setObjectName(QStringLiteral("cashoutFee"));
    QFont struckFont = fee->font();
    struckFont.setStrikeOut(!f.quota.isZero());
    fee->setFont(struckFont);
    h->addWidget(fee);
    QLabel* deducted = wallet::lineLabel(f.deductibleText(), 14, wst::accent, false, feeLine);
    deducted->setObjectName(QStringLiteral("cashoutDeducted"));
    h->addWidget(deducted);
    v->addWidget(feeLine);
    // This line tells how much of the fee the quota covers and what is left of the quota
    // afterwards, so it is left out when there is no quota.
    if (!f.quota.isZero()) {
        QLabel* quota = wallet::lineLabel(money::withSign(u"服务费抵扣¥", f.covered) +
                                              money::withSign(u" 剩余金额¥", f.quotaLeft),
                                          12, wst::muted(), false, _content);
        quota->setObjectName(QStringLiteral("cashoutQuotaLine"));
        quota->setAlignment(Qt::AlignRight);
        v->addWidget(quota);
    }
    auto* received = new QWidget(_content);
    received->setObjectName(QStringLiteral("cashoutReceivedLine"));
    QHBoxLayout* rh = blocks::rowOf(received);
    rh->addWidget(wallet::lineLabel(QStringLiteral("到账金额"), 14, wst::secondary(), false, received));
    rh->addStretch(1);
    QLabel* value = wallet::lineLabel(money::withSign(u"¥ ", f.received), 14, wst::ink(), true, received);
    value->setObjectName(QStringLiteral("cashoutReceived"));
    rh->addWidget(value);
    v->addWidget(received);
}

QWidget* MineCashoutPage::quotaLeftLine(MineCashoutController* c) {
    auto* quotaLine = new QWidget(_content);
    quotaLine->setObjectName(QStringLiteral("cashoutQuotaLeftLine"));
    QHBoxLayout* h = blocks::rowOf(quotaLine, 4);
    h->addWidget(
        wallet::lineLabel(QStringLiteral("剩余服务费抵扣金额"), 14, wst::secondary(), false, quotaLine));
    auto* question = blocks::tapBox([this] { openQuotaExplanation(); }, quotaLine);
    question->setObjectName(QStringLiteral("cashoutQuotaQuestion"));
    // The tap area is a little larger than its 14-pixel icon. The offset of 2 below centres it,
    // since 18 less 14 leaves 2 on each side.
    question->setFixedSize(18, 18);
    auto* qi = new AssetIcon(QStringLiteral("assets/images/icon_question.png"), QSize(14, 14), std::nullopt,
                             question);
    qi->move(2, 2);
    qi->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(question);
    h->addStretch(1);
    // Uses shownQuota(), not quota(), because the latter turns an unreadable quota into 0 and the
    // page would then show a figure the wallet never sent.
    QLabel* left = wallet::lineLabel(money::shortWithSign(u"¥ ", c ? c->shownQuota() : Money()), 14,
                                     wst::ink(), false, quotaLine);
    left->setObjectName(QStringLiteral("cashoutQuotaLeft"));
    h->addWidget(left);
    return quotaLine;
}

// rebuild() adds this line only when frozenText() has a value, so the text here is not empty.
QWidget* MineCashoutPage::frozenLine(const QString& frozen) {
    auto* line = new QWidget(_content);
    line->setObjectName(QStringLiteral("cashoutFrozenLine"));
    QHBoxLayout* h = blocks::rowOf(line);
    h->addWidget(wallet::lineLabel(QStringLiteral("不可提现金额") + frozen + QStringLiteral("元"), 13,
                                   wst::muted(), false, line));
    h->addStretch(1);
    auto* reason = blocks::tapBox([this] { openFrozenReason(); }, line);
    reason->setObjectName(QStringLiteral("cashoutFrozenReason"));
    blocks::rowOf(reason)->addWidget(
        wallet::lineLabel(QStringLiteral("查看原因"), 13, wst::accent, false, reason));
    h->addWidget(reason);
    return line;
}

QWidget* MineCashoutPage::accountLine(MineCashoutController* c) {
    // The whole line is the tap area, and the arrow at its end lets presses through.
    auto* account = blocks::tapBox([this] { openAccountSheet(); }, _content);
    account->setObjectName(QStringLiteral("cashoutAccountLine"));
    QHBoxLayout* ah = blocks::rowOf(account, 6);
    ah->addWidget(wallet::lineLabel(QStringLiteral("提现到"), 14, wst::secondary(), false, account));
    ah->addStretch(1);
    QLabel* accountName =
        wallet::lineLabel(c ? c->accountName() : QStringLiteral("-"), 14, wst::ink(), true, account);
    accountName->setObjectName(QStringLiteral("cashoutAccount"));
    ah->addWidget(accountName);
    auto* down = new GlyphIcon(LineIcon::down, 14, account);
    down->setColor(wst::muted());
    down->setAttribute(Qt::WA_TransparentForMouseEvents);
    ah->addWidget(down);
    return account;
}

// The rules grow with the account. "0" shows the fee rule alone, "3" adds the rule on changing
// accounts, and "2" puts the WeChat limit between those two and adds the red confirmation steps as
// a separate label.
void MineCashoutPage::addRules(QVBoxLayout* v, const QString& type) {
    QString rules = kCashoutRules;
    if (type == QLatin1String("2"))
        rules += kWeChatLimitRule;
    if (type == QLatin1String("2") || type == QLatin1String("3"))
        rules += kRebindRule;
    QLabel* ruleText = textLabel(rules, 12, wst::muted(), _content);
    ruleText->setObjectName(QStringLiteral("cashoutRules"));
    // Set explicitly so that the label does not try to detect rich text in the wording.
    ruleText->setTextFormat(Qt::PlainText);
    ruleText->setWordWrap(true);
    v->addWidget(ruleText);
    if (type == QLatin1String("2")) {
        QLabel* weChat = textLabel(kWeChatConfirmRule, 12, wst::ruleRed, _content);
        weChat->setObjectName(QStringLiteral("cashoutWeChatRules"));
        weChat->setTextFormat(Qt::PlainText);
        weChat->setWordWrap(true);
        v->addWidget(weChat);
    }
}

void MineCashoutPage::openKeypad() {
    MineCashoutController* c = _controller;
    if (!c)
        return;
    KeypadOptions o;
    o.initialValue = c->amount();
    // The keypad takes yuan as a double, so 20050 fen becomes 200.5. When the balance cannot be
    // read, `max` is left at the option's own default.
    if (const std::optional<Money> max = c->maximum())
        o.max = double(max->fen()) / 100.0;
    o.allowDecimal = true;
    o.type = KeypadType::normal;
    o.title = QStringLiteral("提现金额");
    o.showAfterFee = false;
    // Empty input stops here with a toast; passed on, it would clear the amount already entered.
    // The controller is tested again because the keypad may be confirmed after it has gone.
    o.onConfirm = [owner = _controller](const QString& text) {
        if (text.isEmpty()) {
            feedback().toast(QStringLiteral("提现金额不能为空"), ToastKind::Info);
            return;
        }
        if (owner)
            owner->setTitleFee(text);
    };
    showNumericKeypad(this, std::move(o));
}

void MineCashoutPage::openAccountSheet() {
    MineCashoutController* c = _controller;
    if (!c)
        return;
    const QPointer<MineCashoutController> owner(c);
    // The bound flags and the current type are read once, when the sheet opens, and copied into
    // the builder. A change that arrives while the sheet is open does not alter its rows.
    const bool aliBound = c->accountBound(PayoutAccount::Alipay);
    const bool wxBound = c->accountBound(PayoutAccount::WeChat);
    const QString type = c->accountType();
    showSheetFor(this, [owner, aliBound, wxBound, type](PanelClose close) -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("cashoutAccountSheet"));
        sheet->setFixedHeight(wst::accountSheetHeight);
        fillBackground(sheet, wst::card());
        QVBoxLayout* v = blocks::columnOf(sheet, 8, QMargins(20, 14, 20, 14));
        auto* top = new QHBoxLayout;
        top->addWidget(wallet::lineLabel(QStringLiteral("选择到账账户"), 16, wst::ink(), true, sheet));
        top->addStretch(1);
        // One flag is shared by the close mark and both account rows, so only the first press on
        // the sheet counts. It is on the heap because the handlers still use it after the builder
        // has returned.
        auto once = std::make_shared<bool>(false);
        top->addWidget(wallet::closeMark(
            [close, once] {
                // The exchange returns the old value, so only the call that finds false goes on to
                // close the sheet.
                if (!std::exchange(*once, true) && close)
                    close();
            },
            sheet));
        v->addLayout(top);
        for (PayoutAccount account : {PayoutAccount::Alipay, PayoutAccount::WeChat}) {
            const bool bound = account == PayoutAccount::Alipay ? aliBound : wxBound;
            auto* row =
                new wallet::PayoutAccountRow(account, bound, type == payoutAccountType(account), sheet);
            QObject::connect(row, &QAbstractButton::clicked, sheet, [owner, account, bound, close, once] {
                if (std::exchange(*once, true))
                    return;
                // The sheet is closed before the choice is carried out, so it is not left open
                // over the binding steps.
                if (close)
                    close();
                if (!owner)
                    return;
                // A bound account is chosen straight away, and setType() lowers a WeChat amount
                // that is over the limit. An unbound one starts the binding instead, and the
                // choice changes only if that succeeds.
                if (bound)
                    owner->setType(payoutAccountType(account));
                else
                    spawn(bindFromSheet(owner, account));
            });
            v->addWidget(row);
        }
        v->addStretch(1);
        return sheet;
    });
}

void MineCashoutPage::openQuotaExplanation() {
    // The builder captures nothing, as the text is fixed and needs neither the page nor the
    // controller.
    showSheetFor(this, [](PanelClose close) -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("cashoutQuotaSheet"));
        fillBackground(sheet, wst::card());
        QVBoxLayout* v = blocks::columnOf(sheet, 12, QMargins(20, 14, 20, 24));
        auto* top = new QHBoxLayout;
        top->addWidget(wallet::lineLabel(QStringLiteral("服务费抵扣金额说明"), 16, wst::ink(), true, sheet));
        top->addStretch(1);
        top->addWidget(wallet::closeMark(close, sheet));
        v->addLayout(top);
        QLabel* text = textLabel(
            QStringLiteral(
                "服务费抵扣金额可以抵扣提现产生的提现服务费。\n\n获取途径：用户在墨舟平台产生的企划交"
                "易与商品交易所获得的收入的1%（2026年1月1号开始计入）"),
            13, wst::secondary(), sheet);
        text->setTextFormat(Qt::PlainText);
        text->setWordWrap(true);
        v->addWidget(text);
        return sheet;
    });
}

void MineCashoutPage::openFrozenReason() {
    showDialogFor(this, [](PanelClose close) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("reasonFreezingDialog"));
        auto* outer = new QVBoxLayout(box);
        outer->setContentsMargins(0, 0, 0, 0);
        auto* panel = new DialogSurface(wst::white, wst::cardRadius, wst::cardRadius, box);
        panel->setFixedWidth(280);
        outer->addWidget(panel, 0, Qt::AlignCenter);
        // The bottom margin is 0, so the confirm button sits on the panel's lower edge; its fill
        // uses the same corner radius as the panel.
        QVBoxLayout* v = blocks::columnOf(panel, 16, QMargins(20, 24, 20, 0));
        QLabel* text = textLabel(QStringLiteral("目前该资金处于正在申请提现中，请耐心等待"), 15, wst::ink(),
                                 true, panel);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        // Caps the text at two lines with 4 pixels to spare: a line spacing of 20 gives 44.
        text->setMaximumHeight(text->fontMetrics().lineSpacing() * 2 + 4);
        v->addWidget(text);
        auto* ok = new DialogTextButton(QStringLiteral("确认"), wst::white, pixelFont(15, true), panel);
        ok->setObjectName(QStringLiteral("reasonConfirm"));
        ok->setFill(wst::accent, wst::cardRadius);
        ok->setFixedHeight(42);
        QObject::connect(ok, &QAbstractButton::clicked, ok, [close] {
            if (close)
                close();
        });
        v->addWidget(ok);
        return box;
    });
}

void MineCashoutPage::submit() {
    MineCashoutController* c = _controller;
    // The order matters, because checkSubmit() shows a toast when it fails. It runs last, so a
    // press during a running withdrawal brings up no message.
    if (!c || c->submitting() || c->checkSubmit() != CashoutCheck::Confirm)
        return;
    // The dialog gets copies of the figures as they are now. The amount, fee and rate are the
    // controller's own texts, while the fee after deduction comes from this calculation.
    const WithdrawalFees f = c->fees();
    WithdrawalFigures figures;
    figures.amount = c->amount();
    figures.serviceFee = c->feeText();
    figures.rate = c->rateText();
    // Without a wallet the quota field keeps its default rather than being given a zero.
    if (c->wallet())
        figures.deductibleQuota = c->quota();
    figures.feeAfterDeduction = f.feeAfterQuota;
    // The dialog may outlast the page or the controller, so its callback holds guarded pointers to
    // both.
    const QPointer<MineCashoutController> owner(c);
    const QPointer<QWidget> page(this);
    showWithdrawalDialog(this, figures, [owner, page] {
        // The state may have changed while the dialog was open, so the submitting flag is read
        // again before a request is started.
        if (owner && !owner->submitting())
            spawn(saveFromDialog(owner, page));
    });
}

} // namespace kavri

#include "moc_mine_cashout_page.cpp"
