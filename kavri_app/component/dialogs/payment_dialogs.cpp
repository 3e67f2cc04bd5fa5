/*
 * Builds the two sheets that turn a tap on a payment channel into one channel code for the caller,
 * plus the prompt for a wallet that falls short. Both sheets draw their rows with channelRow and
 * share the checks for unreadable money, wallet cover and a present outside app. PaymentDialog
 * runs them all on the row tap and then finishes, while PlanPaymentDialog only marks a row and
 * leaves the app check and the hand-over to its pay button. Each sheet spends its one-time gate
 * after the checks, so a refused tap leaves the sheet usable.
 */
#include "kavri_app/component/dialogs/payment_dialogs.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/platform/payment_bridge.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/global_theme_data.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The recharge button of PaymentDialog and the shortage prompt both open this route, so a change
// here moves both.
const QString kRechargeRoute = QStringLiteral("/mine/wallet/recharge");

// The colours a sheet takes when it is built. They are copies, so these values do not follow a
// later theme switch.
struct RowColours {
    QColor surface;
    QColor title;
    QColor subtitle;
    QColor divider;
    QColor background;
};

// Both returns fill the struct by position. Its fields are all QColor, so the compiler would not
// notice a swap: change the field order and both lists together.
RowColours rowColours(bool useTheme) {
    if (useTheme) {
        const MyColorsTheme& c = dialogThemeColors();
        return {c.container, c.baseTitleColor, c.baseTextColor, c.bottomSheetLine, c.background};
    }
    return {ThemeConfig::lightContainer, ThemeConfig::lightBaseTitleColor, ThemeConfig::lightBaseTextColor,
            ThemeConfig::lightBottomSheetLine, ThemeConfig::lightBackground};
}

// The line between two channels reads its colour when it paints, so a theme switch with the sheet
// open shows the new theme's line, as a sheet opened in that theme would.
class Divider final : public QWidget {
public:
    // The colour function runs on each paint and must not be empty, because calling an empty
    // std::function throws.
    Divider(std::function<QColor()> color, int inset) : _color(std::move(color)), _inset(inset) {
        setObjectName(QStringLiteral("payRowDivider"));
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // The inset comes off both ends: in a widget 300 wide with an inset of 50, the line starts
        // at 50 and is 200 wide.
        QPainter(this).fillRect(rect().adjusted(_inset, 0, -_inset, 0), _color());
    }

private:
    std::function<QColor()> _color;
    int _inset;
};

// The circular mark of a chosen row: a red disc with a white tick, else a grey ring.
class SelectionMark final : public QWidget {
public:
    SelectionMark() { setFixedSize(DialogMetrics::iconSize, DialogMetrics::iconSize); }
    void setMarked(bool marked) {
        _marked = marked;
        // Changing the flag alone draws nothing; update() queues the repaint that shows it.
        update();
    }
    bool marked() const { return _marked; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The selected colour is the light theme's constant, whatever colours the rest of the
        // sheet uses.
        paintRoundCheck(p, QRectF(rect()), _marked, ThemeConfig::lightRadioSelectedColor);
    }

private:
    bool _marked = false;
};

// A channel row: icon, bold title over a small subtitle, and whatever goes at the right end.
DialogTapRow* channelRow(QWidget* icon, const QString& title, const QString& subtitle,
                         const RowColours& colours, QWidget* trailing) {
    // Created without a parent; it gets one when the caller adds it to the sheet's column layout.
    auto* row = new DialogTapRow;
    row->setFixedHeight(DialogMetrics::payRowHeight);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(DialogMetrics::sideMargin * 2, 0, DialogMetrics::sideMargin * 2, 0);
    h->setSpacing(ThemeMetrics::spacingM);
    // Both icon and trailing may be null, and the row then simply leaves that place out.
    if (icon) {
        // The row is the button that emits clicked. Without this attribute a press on the icon
        // would go to the icon widget first instead of straight to the row.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(icon);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Equal stretches above and below keep the two lines of text centred in the fixed row height.
    texts->addStretch(1);
    texts->addWidget(dialogLabel(title, colours.title, dialogFont(DialogMetrics::textM, true)));
    texts->addWidget(dialogLabel(subtitle, colours.subtitle, dialogFont(DialogMetrics::textXs)));
    texts->addStretch(1);
    // The texts take all spare width, which pushes the trailing widget to the right end.
    h->addLayout(texts, 1);
    if (trailing) {
        trailing->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(trailing);
    }
    return row;
}

// No balance read shows no figure: a made-up "余额：0.0" would tell a member with money that
// they have none.
QString balanceText(std::optional<Money> balance) {
    // The explicit QString gives both branches of the conditional one type, even where + yields a
    // string builder expression instead of a QString.
    return balance ? QString(QStringLiteral("余额：") + shortAmountText(balance->fen())) : QString();
}

// Why a sheet that takes money cannot take it through this channel: an amount or a balance that
// could not be read is never paid against as if it were 0. Nothing when it can.
std::optional<QString> whyNotPayable(const QString& channel, std::optional<Money> balance,
                                     std::optional<Money> amount) {
    // Tested first and for every channel, so when amount and balance are both missing the buyer
    // reads about the amount.
    if (!amount)
        return QStringLiteral("金额无法读取，暂不能支付，请稍后重试");
    // Only the wallet draws on the balance, so an unread balance still leaves the outside channels
    // open.
    if (channel == QLatin1String("kvpay") && !balance)
        return walletUnreadableText();
    return std::nullopt;
}

// True means stop: the reason has already been shown as a toast, so callers return without a
// message of their own.
bool refusedWhenUnreadable(const QString& channel, std::optional<Money> balance,
                           std::optional<Money> amount) {
    const std::optional<QString> why = whyNotPayable(channel, balance, amount);
    if (why)
        feedback().toast(*why, ToastKind::Info);
    return why.has_value();
}

// Asks the outside app before a channel is handed on; a refusal is told and keeps the sheet.
bool channelReady(const QString& channel) {
    // The wallet needs no outside app, and the short circuit keeps its code from reaching the
    // bridge.
    if (channel == QLatin1String("kvpay") || paymentBridge().isInstalled(channel))
        return true;
    feedback().toast(paymentNotInstalledText(channel), ToastKind::Info);
    return false;
}

} // namespace

QString walletChannelText(std::optional<Money> balance) {
    return balance ? QString(QStringLiteral("墨舟钱包(余额：") + shortAmountText(balance->fen()) +
                             QStringLiteral(")"))
                   : QStringLiteral("墨舟钱包");
}

// With a balance of 5000 fen an amount of 5000 passes and 5001 does not. Two absent values compare
// as equal and give true, so choose() and select() turn unreadable values away before they ask
// here.
bool walletCovers(std::optional<Money> balance, std::optional<Money> amount) {
    return balance.value_or(Money()) >= amount.value_or(Money());
}

// The constructor reads _options and not the options parameter, which has been moved from by the
// time the body runs.
PaymentDialog::PaymentDialog(PaymentDialogOptions options, PanelClose close, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _close(std::move(close)) {
    setObjectName(QStringLiteral("paymentDialog"));
    const RowColours colours = rowColours(_options.useThemeColours);
    auto* surface = new DialogSurface(colours.surface, DialogMetrics::sheetRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, ThemeMetrics::spacingS, 0, ThemeMetrics::spacingS);
    column->setSpacing(0);
    // This lambda captures by reference and runs only inside the constructor. The click handler it
    // connects lives on, so that one copies the code instead.
    auto add = [&](const QString& code, DialogTapRow* row) {
        // A line goes above each row except the first, so leaving out the WeChat row leaves no
        // stray line at the top.
        if (!_rows.isEmpty())
            column->addWidget(
                new Divider(_options.useThemeColours
                                ? std::function<QColor()>([] { return dialogThemeColors().bottomSheetLine; })
                                : std::function<QColor()>([] { return ThemeConfig::lightBottomSheetLine; }),
                            DialogMetrics::payRowInset));
        row->setObjectName(code);
        // The same code is the map key, the object name and the argument of choose(). It must
        // match the strings that the check functions compare with, such as "kvpay".
        _rows.insert(code, row);
        column->addWidget(row);
        connect(row, &QAbstractButton::clicked, this, [this, code] { choose(code); });
    };
    // Off by default; row("wxpay") then returns null.
    if (_options.showWechatPay)
        add(QStringLiteral("wxpay"), channelRow(UtilsHelper::buildWxpayIco(), QStringLiteral("微信支付"),
                                                QStringLiteral("微信安全支付"), colours, nullptr));
    add(QStringLiteral("alipay"), channelRow(UtilsHelper::buildAlipayIco(), QStringLiteral("支付宝支付"),
                                             QStringLiteral("支付宝安全支付"), colours, nullptr));
    // The wallet is the one row here with a trailing widget. Its label is empty when the balance
    // was not read.
    add(QStringLiteral("kvpay"), channelRow(UtilsHelper::buildKavriIco(), QStringLiteral("墨舟钱包支付"),
                                            QStringLiteral("墨舟钱包安全支付"), colours,
                                            dialogLabel(balanceText(_options.balance), colours.title,
                                                        dialogFont(DialogMetrics::textM))));
    // Without this bar _recharge keeps its null value, so callers of rechargeButton() must allow
    // for that.
    if (_options.showRecharge) {
        auto* bar = new QWidget;
        bar->setFixedHeight(DialogMetrics::rechargeBarHeight);
        auto* h = new QHBoxLayout(bar);
        h->setContentsMargins(DialogMetrics::sideMargin, ThemeMetrics::spacingM, DialogMetrics::sideMargin,
                              ThemeMetrics::spacingM);
        _recharge = new DialogTextButton(QStringLiteral("前往充值"), DialogColors::white,
                                         dialogFont(DialogMetrics::textL), bar);
        _recharge->setObjectName(QStringLiteral("rechargeButton"));
        _recharge->setFill(ThemeConfig::lightPrimary, DialogMetrics::buttonRadius);
        h->addWidget(_recharge);
        column->addWidget(bar);
        connect(_recharge, &QAbstractButton::clicked, this, [this] {
            // The gate is shared with choose(), so a quick second tap cannot both open the
            // recharge page and hand on a channel.
            if (!_gate.pass())
                return;
            callCopy(_close);
            navigation().toNamed(kRechargeRoute);
        });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
}

DialogTapRow* PaymentDialog::row(const QString& channel) const {
    // QMap::value returns a null pointer for a code without a row and adds no entry to the map.
    return _rows.value(channel);
}

// Takes a tapped channel through the checks and finishes the sheet if all pass. The gate is only
// looked at here and spent further down, so after a refusal the buyer can still tap another row.
void PaymentDialog::choose(const QString& channel) {
    if (_gate.used())
        return;
    if (refusedWhenUnreadable(channel, _options.balance, _options.amount))
        return;
    // With 2500 fen in the wallet and 3000 to pay, the prompt opens over the sheet. It receives
    // _close so that going to the recharge page can close this sheet too.
    if (channel == QLatin1String("kvpay") && !walletCovers(_options.balance, _options.amount)) {
        showWalletShortagePrompt(this, _close);
        return;
    }
    // The app check stands before pass(): the other way round, a missing app would use up the gate
    // and leave an open sheet that ignores taps.
    if (!channelReady(channel) || !_gate.pass())
        return;
    if (_close)
        _close();
    if (_options.onSelect)
        _options.onSelect(channel);
}

// Unlike PaymentDialog, this sheet has no switch for fixed light colours and separates choosing
// from paying: rows call select(), and the pay button calls pay().
PlanPaymentDialog::PlanPaymentDialog(std::function<void(const QString&)> onPay, std::optional<Money> balance,
                                     std::optional<Money> amount, PanelClose close, QWidget* parent)
    : QWidget(parent), _onPay(std::move(onPay)), _balance(balance), _amount(amount),
      _close(std::move(close)) {
    setObjectName(QStringLiteral("planPaymentDialog"));
    const RowColours colours = rowColours(true);
    auto* surface = new DialogSurface(colours.surface, DialogMetrics::sheetRadius, 0, this);
    auto* column = new QVBoxLayout(surface);
    column->setContentsMargins(0, DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin);
    column->setSpacing(ThemeMetrics::spacingS);
    auto* heading =
        dialogLabel(QStringLiteral("支付详情"), colours.title, dialogFont(DialogMetrics::textXl, true));
    heading->setAlignment(Qt::AlignCenter);
    column->addWidget(heading);
    // An unread amount leaves both the large figure and the fee line blank. The sheet still opens,
    // but select() then refuses each channel.
    const QString amountText =
        _amount ? QString(QStringLiteral("¥ ") + shortAmountText(_amount->fen())) : QString();
    auto* big = dialogLabel(amountText, colours.title, dialogFont(DialogMetrics::textHuge, true));
    big->setAlignment(Qt::AlignCenter);
    column->addWidget(big);
    auto* fee = new QHBoxLayout;
    fee->setContentsMargins(DialogMetrics::sideMargin, 0, DialogMetrics::sideMargin, 0);
    fee->addWidget(
        dialogLabel(QStringLiteral("节点稿酬"), colours.subtitle, dialogFont(DialogMetrics::textM)));
    fee->addStretch(1);
    fee->addWidget(dialogLabel(amountText, colours.title, dialogFont(DialogMetrics::textM, true)));
    column->addLayout(fee);
    auto* band = new DialogSurface(colours.background, 0, 0);
    band->setFixedHeight(ThemeMetrics::spacingM);
    column->addWidget(band);
    // Registers each row together with its mark under the same code, which lets select() find the
    // mark that belongs to the chosen channel.
    auto add = [&](const QString& code, QWidget* icon, const QString& title, const QString& subtitle) {
        auto* mark = new SelectionMark;
        auto* row = channelRow(icon, title, subtitle, colours, mark);
        row->setObjectName(code);
        _rows.insert(code, row);
        _marks.insert(code, mark);
        column->addWidget(row);
        connect(row, &QAbstractButton::clicked, this, [this, code] { select(code); });
    };
    add(QStringLiteral("alipay"), UtilsHelper::buildAlipayIco(), QStringLiteral("支付宝支付"),
        QStringLiteral("支付宝安全支付"));
    // The mark occupies the right end of the row, so the balance is joined to the title here.
    add(QStringLiteral("kvpay"), UtilsHelper::buildKavriIco(),
        QStringLiteral("墨舟钱包支付") + QStringLiteral("  ") + balanceText(_balance),
        QStringLiteral("墨舟钱包安全支付"));
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(DialogMetrics::sideMargin, ThemeMetrics::spacingS, DialogMetrics::sideMargin,
                                0);
    buttons->setSpacing(ThemeMetrics::spacingM);
    _cancel =
        new DialogTextButton(QStringLiteral("取消"), colours.subtitle, dialogFont(DialogMetrics::textL));
    _cancel->setObjectName(QStringLiteral("planCancel"));
    _cancel->setOutline(ThemeConfig::buttonLostFocus, DialogMetrics::buttonRadius);
    _pay = new DialogTextButton(QStringLiteral("立即付款"), DialogColors::white,
                                dialogFont(DialogMetrics::textL, true));
    _pay->setObjectName(QStringLiteral("planPay"));
    _pay->setFill(ThemeConfig::lightPrimary, DialogMetrics::buttonRadius);
    _cancel->setMinimumHeight(DialogMetrics::barHeight);
    _pay->setMinimumHeight(DialogMetrics::barHeight);
    // The stretch factors share the width 10 to 18: out of 280 pixels, about 100 go to cancel and
    // 180 to pay.
    buttons->addWidget(_cancel, 10);
    buttons->addWidget(_pay, 18);
    column->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(surface);
    connect(_cancel, &QAbstractButton::clicked, this, [this] {
        // Cancel and pay use the same gate, so whichever gets through first shuts out the other.
        if (_gate.pass())
            callCopy(_close);
    });
    connect(_pay, &QAbstractButton::clicked, this, [this] { pay(); });
}

// Only moves the selection and never spends the gate, so the buyer may change channels freely. A
// refused channel returns before _selected changes, and the earlier choice and its mark stay.
void PlanPaymentDialog::select(const QString& channel) {
    if (_gate.used())
        return;
    if (refusedWhenUnreadable(channel, _balance, _amount))
        return;
    if (channel == QLatin1String("kvpay") && !walletCovers(_balance, _amount)) {
        showWalletShortagePrompt(this, _close);
        return;
    }
    _selected = channel;
    // Every mark is set again, which clears the old one and leaves exactly one marked. The cast
    // holds because add() in the constructor is the only place that fills _marks, and it stores
    // SelectionMark objects.
    for (auto it = _marks.cbegin(); it != _marks.cend(); ++it)
        static_cast<SelectionMark*>(it.value())->setMarked(it.key() == _selected);
}

void PlanPaymentDialog::pay() {
    // The order matters: no selection or a used gate ends quietly, a missing app gives its toast,
    // and only then is the gate spent. Wallet cover is not tested again, since select() has done
    // so and neither _balance nor _amount changes afterwards.
    if (_selected.isEmpty() || _gate.used() || !channelReady(_selected) || !_gate.pass())
        return;
    const QString channel = _selected;
    if (_close)
        _close();
    if (_onPay)
        _onPay(channel);
}

void showWalletShortagePrompt(QWidget* context, PanelClose closeSheet) {
    // Over the whole window, like a route dialog, so it lies above a column's sheet as well.
    showWindowDialog(context, [closeSheet](PanelClose close) -> QWidget* {
        // closeSheet is captured by value at both levels, because the button may be pressed long
        // after this function has returned.
        return cappedDialog(new ConfirmContentDialog(
            QStringLiteral("您的墨舟钱包余额不足"),
            QStringLiteral("如需用墨舟钱包支付，可在我的-钱包-充值页面进行充值"), QStringLiteral("前往充值"),
            [closeSheet] {
                // May be empty when there is no sheet to close; the recharge page opens either
                // way.
                if (closeSheet)
                    closeSheet();
                navigation().toNamed(kRechargeRoute);
            },
            std::move(close)));
    });
}

// The factory keeps its own copy of the options and passes each dialog another, so the caller's
// object need not outlive this call.
void showPaymentDialog(QWidget* context, PaymentDialogOptions options) {
    showSheetFor(
        context,
        [options](PanelClose close) -> QWidget* { return new PaymentDialog(options, std::move(close)); },
        false);
}

// The [=] capture copies the callback and both money values, so an absent balance or amount
// reaches the dialog still absent and is not turned into 0.
void showPlanPaymentDialog(QWidget* context, std::function<void(const QString&)> onPay,
                           std::optional<Money> balance, std::optional<Money> amount) {
    showSheetFor(
        context,
        [=](PanelClose close) -> QWidget* {
            return new PlanPaymentDialog(onPay, balance, amount, std::move(close));
        },
        false);
}

} // namespace kavri

#include "moc_payment_dialogs.cpp"
