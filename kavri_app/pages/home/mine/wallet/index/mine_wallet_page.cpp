/*
 * Lays out the wallet home and its dialogs. The page builds its widgets once and afterwards
 * refreshes only texts and button state in rebuild(), which runs whenever the controller signals.
 * One button serves both directions of the deposit: it opens the take-out dialog while a deposit
 * is held and the payment dialog otherwise. The dialogs do not call the controller; they report
 * the choice through callbacks, which start coroutines that hold the controller by QPointer
 * because it may be gone by then. Each of these two dialogs acts once: the first closing action
 * sets a flag that turns later taps away.
 */
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_page.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_controller.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/wallet_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

namespace kavri {

namespace {

namespace wst = wallet_style;

// The constant exists for its initialiser, which runs during static initialisation and registers
// the page together with its controller under these names.
const PageRegistered kMineWalletPage = registerPage<MineWalletPage, MineWalletController>(
    PageName::MineWalletPage, BindingName::MineWalletBinding);

// The accent card of the balance and the deposit.
class WalletAccentCard final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(wst::accent);
        p.drawRoundedRect(QRectF(rect()), wst::cardRadius, wst::cardRadius);
    }
};

// The small pill on the deposit line ("存入", "取出").
class WalletPill final : public QAbstractButton {
public:
    explicit WalletPill(QWidget* parent) : QAbstractButton(parent) {
        setCursor(Qt::PointingHandCursor);
        setFixedSize(60, 26);
        setFont(pixelFont(13, true));
    }

protected:
    // QAbstractButton leaves paintEvent() pure virtual, so the pill has to draw its own shape and
    // text.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // The softer fill marks the disabled state, which rebuild() sets while a deposit or a
        // take-out is running.
        p.setBrush(isEnabled() ? wst::white : wst::onAccentSoft);
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(wst::accent);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

// A white centred card for the wallet's dialogs.
QWidget* walletDialogCard(QWidget* owner, int width) {
    // Only the width is fixed, so the height follows the content. The caller still has to put the
    // card into its own layout.
    auto* card = new DialogSurface(wst::white, wst::cardRadius, wst::cardRadius, owner);
    card->setFixedWidth(width);
    return card;
}

// The parameters are taken by value so that the coroutine frame owns them; the strings in the
// dialog's callback may be destroyed while the payment is still waiting.
QCoro::Task<void> depositFromDialog(QPointer<MineWalletController> controller, QString channel,
                                    QString amount) {
    if (controller)
        co_await controller->deposit(std::move(channel), std::move(amount));
}

QCoro::Task<void> marginOutFromDialog(QPointer<MineWalletController> controller, QString type) {
    if (!controller)
        co_return;
    // The amount is read from the controller at confirmation, not from the dialog, whose text
    // carries a "¥" and is meant for display.
    const QString amount = controller->marginWithdrawalAmount();
    co_await controller->doWithdrawalMargin(amount, std::move(type));
}

QCoro::Task<void> bindFromDialog(QPointer<MineWalletController> controller, QString channel) {
    if (!controller)
        co_return;
    // Any channel other than "alipay" goes to WeChat. The strings come from
    // WithdrawalMarginDialog::tapRow(), so a further account needs a branch here as well.
    if (channel == QLatin1String("alipay"))
        co_await controller->bindAli();
    else
        co_await controller->bindWx();
}

} // namespace

// ---- the take-out dialog ----

WithdrawalMarginDialog::WithdrawalMarginDialog(const MemberSelfEntity* member, QString shownAmount,
                                               Actions actions, PanelClose close, QWidget* parent)
    : QWidget(parent), _aliBound(payoutAccountBound(member, PayoutAccount::Alipay)),
      _wxBound(payoutAccountBound(member, PayoutAccount::WeChat)), _actions(std::move(actions)),
      _close(std::move(close)) {
    // Both bindings were read in the initialiser list and `member` is not kept, so that pointer
    // needs to be valid only during construction.
    setObjectName(QStringLiteral("withdrawalMarginDialog"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* card = walletDialogCard(this, 300);
    outer->addWidget(card, 0, Qt::AlignCenter);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(20, 12, 20, 20);
    v->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(wallet::closeMark(
        [this] {
            // exchange() sets the flag and returns its former value, so the dialog is closed once,
            // whether the mark, an unbound row or the button came first.
            if (!std::exchange(_closed, true))
                callCopy(_close);
        },
        card));
    v->addLayout(top);
    QLabel* title = wallet::lineLabel(QStringLiteral("选择提现到账方式"), 16, wst::ink(), true, card);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    QLabel* sum = wallet::lineLabel(shownAmount, 28, wst::ink(), true, card);
    sum->setObjectName(QStringLiteral("marginAmount"));
    sum->setAlignment(Qt::AlignCenter);
    v->addWidget(sum);
    // The rows get a container of their own, so that rebuildRows() can replace them without
    // disturbing the title, the sum and the button.
    _rows = new QWidget(card);
    auto* rows = new QVBoxLayout(_rows);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    v->addWidget(_rows);
    _withdraw = new wallet::WalletButton(QStringLiteral("提现"), card);
    _withdraw->setObjectName(QStringLiteral("marginWithdrawButton"));
    v->addWidget(_withdraw);
    connect(_withdraw, &QAbstractButton::clicked, this, [this] {
        if (_closed)
            return;
        // "0" stands for no account chosen. The dialog stays open with a message, and _closed is
        // still false, so the user can go on to pick a row.
        if (_type == QLatin1String("0")) {
            feedback().toast(QStringLiteral("请选择提现方式"), ToastKind::Error);
            return;
        }
        _closed = true;
        const QString type = _type;
        // The type and the callback are copied to locals because closing may destroy the dialog.
        // After callCopy(_close) nothing here may use a member.
        const auto confirm = _actions.confirm;
        callCopy(_close);
        if (confirm)
            confirm(type);
    });
    // The first fill needs _rows and its layout, so it comes after both have been created.
    rebuildRows();
}

void WithdrawalMarginDialog::rebuildRows() {
    // Only direct children are taken, that is the rows; their icons and labels go with them.
    // Through tapRow() this also runs inside a row's own click, so deleting a row outright here
    // would destroy a button whose signal is still being delivered.
    for (QWidget* old : _rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        blocks::retire(old);
    for (PayoutAccount account : {PayoutAccount::Alipay, PayoutAccount::WeChat}) {
        const bool bound = account == PayoutAccount::Alipay ? _aliBound : _wxBound;
        // The choice lives in _type alone and each new row derives its mark from it, so choosing
        // one account unmarks the other without extra code.
        auto* row = new wallet::PayoutAccountRow(account, bound, _type == payoutAccountType(account), _rows);
        connect(row, &QAbstractButton::clicked, this, [this, account, bound] { tapRow(account, bound); });
        _rows->layout()->addWidget(row);
        // A child added to a parent already on screen is not visible at once. Showing it here
        // makes the new row count immediately, which row() depends on after a tap.
        row->show();
    }
}

void WithdrawalMarginDialog::tapRow(PayoutAccount account, bool bound) {
    if (_closed)
        return;
    // An unbound account cannot be selected: the tap closes the dialog and hands over to the
    // binding. The callback is copied before closing for the same reason as in the button's
    // handler, and `account` is a parameter, so it stays usable afterwards.
    if (!bound) {
        _closed = true;
        const auto bind = _actions.bind;
        callCopy(_close);
        if (bind)
            bind(account == PayoutAccount::Alipay ? QStringLiteral("alipay") : QStringLiteral("wxpay"));
        return;
    }
    // Choosing a bound account only records its type and redraws the marks; nothing is sent until
    // the button is pressed.
    _type = payoutAccountType(account);
    rebuildRows();
}

// Only a visible row counts, so a replaced one that is still among the children is not returned.
// isVisible() also requires visible ancestors, so the result is null until the dialog is on
// screen.
wallet::PayoutAccountRow* WithdrawalMarginDialog::row(PayoutAccount account) const {
    for (auto* r : _rows->findChildren<wallet::PayoutAccountRow*>())
        if (r->account() == account && r->isVisible())
            return r;
    return nullptr;
}

// The width repeats the card's fixed 300 and has to change with it; the height comes from the
// layout.
QSize WithdrawalMarginDialog::sizeHint() const {
    return {300, QWidget::sizeHint().height()};
}

// ---- the deposit's channel dialog ----

WalletDepositDialog::WalletDepositDialog(QString amountText,
                                         std::function<void(const QString& channel)> onChoose,
                                         PanelClose close, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("walletDepositDialog"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* card = walletDialogCard(this, 280);
    outer->addWidget(card, 0, Qt::AlignCenter);
    auto* v = new QVBoxLayout(card);
    v->setContentsMargins(20, 12, 20, 16);
    v->setSpacing(10);
    // The flag is shared by the close mark and the rows. Their handlers capture it and the
    // callbacks by value and read no member of the dialog, so they do not depend on the dialog
    // surviving close().
    auto once = std::make_shared<bool>(false);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(wallet::closeMark(
        [close, once] {
            if (!std::exchange(*once, true) && close)
                close();
        },
        card));
    v->addLayout(top);
    QLabel* title = wallet::lineLabel(QStringLiteral("选择支付方式"), 16, wst::ink(), true, card);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    QLabel* sum = wallet::lineLabel(money::typedWith(u"¥", amountText), 28, wst::ink(), true, card);
    sum->setObjectName(QStringLiteral("depositAmount"));
    sum->setAlignment(Qt::AlignCenter);
    v->addWidget(sum);
    // `channel` serves twice: it completes the object name by which channelRow() finds the row,
    // and it is the value handed to onChoose, which ends up in MineWalletController::deposit(). A
    // new entry must therefore use a channel text which that method accepts.
    const struct {
        const char* channel;
        const char* label;
        const char* icon;
    } rows[] = {{"wxpay", "微信支付", "assets/wxpay.png"}, {"alipay", "支付宝支付", "assets/alipay.png"}};
    for (const auto& r : rows) {
        auto* row = new DialogTapRow(card);
        row->setObjectName(QStringLiteral("payItem_") + QLatin1String(r.channel));
        row->setFixedHeight(48);
        row->setCursor(Qt::PointingHandCursor);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(8, 0, 8, 0);
        h->setSpacing(12);
        auto* icon = new AssetIcon(QLatin1String(r.icon), QSize(24, 24), std::nullopt, row);
        // The row is the button; without this the icon would be the widget under the cursor
        // instead of the row.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(icon);
        // The label holds Chinese text and needs fromUtf8(); the channel and the icon path are
        // plain ASCII, for which QLatin1String is enough.
        QLabel* label = wallet::lineLabel(QString::fromUtf8(r.label), 15, wst::ink(), false, row);
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(label, 1);
        const QString channel = QLatin1String(r.channel);
        connect(row, &QAbstractButton::clicked, this, [onChoose, close, once, channel] {
            // The flag is set before the callback runs, so a quick second tap cannot start another
            // payment. Here the choice is reported first and the dialog closed afterwards, the
            // reverse of the take-out dialog.
            if (std::exchange(*once, true))
                return;
            if (onChoose)
                onChoose(channel);
            if (close)
                close();
        });
        v->addWidget(row);
    }
}

// Returns null for a channel that has no row in the constructor's table.
QAbstractButton* WalletDepositDialog::channelRow(const QString& channel) const {
    return findChild<QAbstractButton*>(QStringLiteral("payItem_") + channel);
}

QSize WalletDepositDialog::sizeHint() const {
    return {280, QWidget::sizeHint().height()};
}

// ---- the page ----

MineWalletPage::MineWalletPage(MineWalletController* controller, QWidget* parent)
    : QWidget(parent), _controller(controller) {
    setObjectName(QStringLiteral("mineWalletPage"));
    fillBackground(this, wst::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("钱包"), this));
    auto* scroll = new QScrollArea(this);
    // The body takes the viewport's width, so with the horizontal bar switched off the page
    // scrolls only vertically.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget() below hands it to the scroll area, which then
    // owns it.
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("walletBody"));
    QVBoxLayout* v = blocks::columnOf(body, 12, QMargins(wst::inset, 12, wst::inset, 16));
    // buildHeader() sets _balance, _margin and _marginButton, which rebuild() uses without a
    // check, so it has to run before the first rebuild().
    v->addWidget(buildHeader());
    v->addWidget(buildEntries());
    v->addStretch(1);
    scroll->setWidget(body);
    l->addWidget(scroll, 1);
    if (_controller)
        follow(_controller.data(), this, [this] { rebuild(); });
    // Called once directly, so that the page shows what the controller already holds without
    // waiting for a signal. With no controller it shows "0.00" twice and a disabled button.
    rebuild();
}

QWidget* MineWalletPage::buildHeader() {
    auto* card = new WalletAccentCard(this);
    card->setObjectName(QStringLiteral("walletHeader"));
    QVBoxLayout* v = blocks::columnOf(card, 6, QMargins(20, 18, 20, 18));
    v->addWidget(wallet::lineLabel(QStringLiteral("余额（元）"), 13, wst::onAccentSoft, false, card));
    _balance = wallet::lineLabel(QStringLiteral("0.00"), 32, wst::onAccent, true, card);
    _balance->setObjectName(QStringLiteral("walletBalance"));
    v->addWidget(_balance);
    v->addSpacing(8);
    // The whole line is the tap target for the explanation, not just its small icon.
    auto* tip = blocks::tapBox([this] { openMarginTip(); }, card);
    tip->setObjectName(QStringLiteral("marginTip"));
    QHBoxLayout* tl = blocks::rowOf(tip, 4);
    tl->addWidget(wallet::lineLabel(QStringLiteral("保证金"), 13, wst::onAccentSoft, false, tip));
    auto* tipIcon = new AssetIcon(QStringLiteral("assets/images/icon_margin deposit_tips.png"), QSize(14, 14),
                                  std::nullopt, tip);
    tipIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    tl->addWidget(tipIcon);
    tl->addStretch(1);
    v->addWidget(tip);
    auto* line = new QHBoxLayout;
    _margin = wallet::lineLabel(QStringLiteral("0.00"), 24, wst::onAccent, true, card);
    _margin->setObjectName(QStringLiteral("walletMargin"));
    line->addWidget(_margin, 1);
    auto* pill = new WalletPill(card);
    pill->setObjectName(QStringLiteral("marginButton"));
    pill->setText(QStringLiteral("存入"));
    // The direction is decided from the controller at the moment of the click, not from the
    // button's label. Without a controller the call falls to openDeposit(), which returns at once.
    connect(pill, &QAbstractButton::clicked, this, [this] {
        if (_controller && _controller->holdsMargin())
            openMarginWithdrawal();
        else
            openDeposit();
    });
    _marginButton = pill;
    line->addWidget(pill);
    v->addLayout(line);
    return card;
}

QWidget* MineWalletPage::buildEntries() {
    auto* card = new blocks::Card(wst::card(), this, wst::cardRadius);
    card->setObjectName(QStringLiteral("walletEntries"));
    QVBoxLayout* v = blocks::columnOf(card, 0, QMargins(14, 4, 14, 4));
    const struct {
        const char* label;
        const char* icon;
        const char* route;
    } entries[] = {
        {"充值", "assets/images/icon_wallet_recharge.png", "/mine/wallet/recharge"},
        {"提现", "assets/images/icon_wallet_withdraw.png", "/mine/wallet/cashout"},
        {"提现记录", "assets/images/icon_wallet_withdrawal_history.png", "/mine/wallet/outlist"},
        {"余额明细", "assets/images/icon_wallet_balance_details.png", "/mine/wallet/balance"},
        {"交易记录", "assets/images/icon_wallet_transaction_record.png", "/mine/wallet/tradelist"},
    };
    // The order of the table is the order on screen, and each entry becomes one row that leads to
    // its route.
    for (const auto& e : entries) {
        const QString label = QString::fromUtf8(e.label);
        const QString route = QLatin1String(e.route);
        // The route is copied into the lambda, since the tap comes long after the loop's locals
        // are gone.
        auto* row = blocks::tapBox([route] { navigation().toNamed(route); }, card);
        // The name is made from the visible label, so rewording an entry also changes the name
        // under which its row can be found.
        row->setObjectName(QStringLiteral("walletEntry_") + label);
        row->setFixedHeight(wst::entryHeight);
        QHBoxLayout* h = blocks::rowOf(row, 12);
        auto* icon = new AssetIcon(QLatin1String(e.icon), QSize(22, 22), wst::accent, row);
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(icon);
        h->addWidget(wallet::lineLabel(label, 15, wst::ink(), false, row), 1);
        h->addWidget(blocks::forwardChevron(row));
        v->addWidget(row);
    }
    return card;
}

// Reads every shown value afresh and keeps nothing between calls, so repeated signals do no harm.
void MineWalletPage::rebuild() {
    MineWalletController* c = _controller;
    _balance->setText(c ? c->balanceText() : QStringLiteral("0.00"));
    _margin->setText(c ? c->marginText() : QStringLiteral("0.00"));
    const bool holds = c && c->holdsMargin();
    _marginButton->setText(holds ? QStringLiteral("取出") : QStringLiteral("存入"));
    // Either operation disables the button, because it serves both: a deposit cannot be started
    // while a take-out is pending, nor the reverse.
    _marginButton->setEnabled(c && !c->depositBusy() && !c->withdrawBusy());
    _marginButton->update();
}

void MineWalletPage::openMarginTip() {
    // The close function is left unnamed and unused, as the tip has no close control of its own.
    showDialogFor(this, [](PanelClose) -> QWidget* {
        auto* box = new QWidget;
        box->setObjectName(QStringLiteral("marginTipDialog"));
        auto* outer = new QVBoxLayout(box);
        outer->setContentsMargins(0, 0, 0, 0);
        QWidget* card = walletDialogCard(box, wst::tipDialogWidth);
        outer->addWidget(card, 0, Qt::AlignCenter);
        QVBoxLayout* v = blocks::columnOf(card, 0, QMargins(20, 20, 20, 20));
        QLabel* text =
            textLabel(QStringLiteral("使用平台私信功能需要1元保证金，该保证金可随时申请取出，无需手续费。"),
                      14, wst::ink(), card);
        // The tip is a paragraph, so it has to wrap within the card's fixed width; this is why it
        // does not use lineLabel().
        text->setWordWrap(true);
        v->addWidget(text);
        return box;
    });
}

void MineWalletPage::openDeposit() {
    if (!_controller || _controller->depositBusy())
        return;
    const QPointer<MineWalletController> controller(_controller);
    // Taken once and used for both the dialog's text and the payment, so the user pays the sum
    // that was shown even if the wallet reloads in between.
    const QString amount = _controller->depositAmountText();
    showDialogFor(this, [controller, amount](PanelClose close) -> QWidget* {
        return new WalletDepositDialog(
            amount,
            [controller, amount](const QString& channel) {
                // The callback is a plain function and cannot wait, so the payment is spawned and
                // goes on while the dialog closes.
                spawn(depositFromDialog(controller, channel, amount));
            },
            std::move(close));
    });
}

void MineWalletPage::openMarginWithdrawal() {
    if (!_controller || _controller->withdrawBusy())
        return;
    const QPointer<MineWalletController> controller(_controller);
    // A copy, because a reload may replace the controller's member before the dialog is built. The
    // lambda owns it, which keeps the pointer passed below valid throughout the constructor.
    const std::optional<MemberSelfEntity> member = _controller->member();
    const QString amount = _controller->marginWithdrawalShown();
    showDialogFor(this, [controller, member, amount](PanelClose close) -> QWidget* {
        WithdrawalMarginDialog::Actions actions;
        // Both actions capture only the QPointer, so they remain callable after the page or the
        // controller is gone and then do nothing.
        actions.bind = [controller](const QString& channel) { spawn(bindFromDialog(controller, channel)); };
        actions.confirm = [controller](const QString& type) { spawn(marginOutFromDialog(controller, type)); };
        return new WithdrawalMarginDialog(member ? &*member : nullptr, amount, std::move(actions),
                                          std::move(close));
    });
}

} // namespace kavri

#include "moc_mine_wallet_page.cpp"
