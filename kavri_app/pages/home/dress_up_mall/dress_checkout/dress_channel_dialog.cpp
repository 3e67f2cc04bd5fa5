// The bag's channel dialog and its payment: WeChat, Alipay or the wallet, then the wear prompt
// and the bag's clean-up.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_view.h"
#include "kavri_app/theme/dialog_theme.h"
#include "kavri_app/theme/dress_style.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Qt::PlainText keeps a text with characters such as "<" from being read as markup, which a QLabel
// would otherwise try to detect. The object name is set only when one is given.
QLabel* channelText(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                    const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

} // namespace

// A balance that has not been read counts as zero here, so a bag of 12.0 is then reported as not
// covered. A caller that must tell "unknown" from "too little" has to test lastWalletBalance()
// first, as the wallet row does. A balance equal to the price covers it.
bool dressWalletCovers(const DressCheckoutLogic& logic) {
    return logic.state().selectedPrice <= lastWalletBalance().value_or(Money());
}

// Builds the dialog from the bag's state at the time it opens; a tap on a channel row closes it
// and hands over to payDressBag. The bag, the opener and the context are held weakly, because a
// tap can come after one of them is gone. The opener is passed apart from the context, since the
// wear question after payment is asked over it.
void showDressChannelDialog(QWidget* context, QPointer<QWidget> opener, QPointer<DressCheckoutLogic> logic) {
    showDialogFor(
        context, [opener, logic, context = QPointer<QWidget>(context)](PanelClose close) -> QWidget* {
            // A card of its own: the bag list below must not show through.
            auto* box = new DialogSurface(dialogThemeColors().container, 12, 12);
            box->setObjectName(QStringLiteral("dressChannelDialog"));
            box->setFixedWidth(300);
            QVBoxLayout* v = blocks::columnOf(box, 10, QMargins(20, 12, 20, 18));
            auto* top = new QHBoxLayout;
            top->addStretch(1);
            auto* x = new QPushButton(QStringLiteral("×"), box);
            x->setObjectName(QStringLiteral("channelClose"));
            x->setFlat(true);
            x->setFixedSize(24, 24);
            x->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:18px;color:#8A8F99;}"));
            QObject::connect(x, &QPushButton::clicked, box, [close] { close(); });
            top->addWidget(x);
            v->addLayout(top);
            v->addWidget(channelText(QStringLiteral("选择支付方式"), 16, dress_style::ink, true, box), 0,
                         Qt::AlignHCenter);
            // A snapshot: the figure is not refreshed while the dialog is open, and a missing bag
            // shows zero. The order takes selectedPrice again when the payment starts.
            const Money amount = logic ? logic->state().selectedPrice : Money();
            v->addWidget(
                channelText(dressAmountText(amount), 28, dress_style::red, true, box, "channelAmount"), 0,
                Qt::AlignHCenter);
            struct ChannelRow {
                const char* icon;
                const char* label;
                const char* code;
            };
            const ChannelRow rows[] = {{"assets/wxpay.png", "微信支付", "wxpay"},
                                       {"assets/alipay.png", "支付宝支付", "alipay"},
                                       {"assets/kavripay.png", "墨舟钱包支付", "kvpay"}};
            for (const ChannelRow& r : rows) {
                const QString code = QLatin1String(r.code);
                auto* row = blocks::tapBox(
                    [opener, logic, code, close, context] {
                        // busy() covers both a bag change in flight and a running payment; a tap
                        // during either does nothing and leaves the dialog open.
                        if (!logic || logic->busy())
                            return;
                        // The unknown balance is handled before the comparison below, because
                        // dressWalletCovers would treat it as zero and the member would be told
                        // the wallet is short. Both checks read the balance at the tap, not the
                        // figure drawn on the row.
                        if (code == QLatin1String("kvpay") && !lastWalletBalance()) {
                            feedback().toast(walletUnreadableText(), ToastKind::Info);
                            return;
                        }
                        // With a balance of 5.0 and a bag of 12.0 no order is started. The dialog
                        // stays open under the question, so another channel can still be chosen
                        // unless the member goes on to recharge.
                        if (code == QLatin1String("kvpay") && !dressWalletCovers(*logic)) {
                            showConfirmContentDialog(
                                context, QStringLiteral("您的墨舟钱包余额不足"),
                                QStringLiteral("如需用墨舟钱包支付，可在我的-钱包-充值页面进行充值"),
                                [close] {
                                    close();
                                    navigation().toNamed(QStringLiteral("/mine/wallet/recharge"));
                                },
                                QStringLiteral("前往充值"));
                            return;
                        }
                        // The payment task takes its own copies of the pointers and the code, so
                        // it does not depend on the closed dialog.
                        close();
                        spawn(payDressBag(opener, logic, code));
                    },
                    box);
                row->setObjectName(QStringLiteral("channel_") + code);
                row->setFixedHeight(44);
                QHBoxLayout* h = blocks::rowOf(row, 10);
                h->addWidget(new AssetIcon(QLatin1String(r.icon), QSize(24, 24), std::nullopt, row));
                h->addWidget(channelText(QString::fromUtf8(r.label), 14, dress_style::ink, false, row));
                h->addStretch(1);
                if (code == QLatin1String("kvpay")) {
                    // A balance that could not be read shows no figure.
                    const std::optional<Money> balance = lastWalletBalance();
                    h->addWidget(
                        channelText(balance ? QString(QStringLiteral("余额：") + balance->text()) : QString(),
                                    12, dress_style::secondaryInk, false, row, "channelBalance"));
                }
                // findChildren searches the whole subtree, so this has to run after the icon and
                // the labels are added. With them transparent to the mouse, a press on one of them
                // reaches the row's tap handler.
                for (QWidget* c : row->findChildren<QWidget*>())
                    c->setAttribute(Qt::WA_TransparentForMouseEvents);
                v->addWidget(row);
            }
            auto* recharge = new QPushButton(QStringLiteral("前往充值"), box);
            recharge->setObjectName(QStringLiteral("channelRecharge"));
            recharge->setCursor(Qt::PointingHandCursor);
            recharge->setFixedHeight(36);
            recharge->setStyleSheet(
                QString(QStringLiteral("QPushButton{border:1px solid ") + dress_style::red.name() +
                        QStringLiteral(";border-radius:18px;color:") + dress_style::red.name() +
                        QStringLiteral(";background:transparent;}")));
            QObject::connect(recharge, &QPushButton::clicked, box, [close] {
                close();
                navigation().toNamed(QStringLiteral("/mine/wallet/recharge"));
            });
            v->addWidget(recharge);
            return box;
        });
}

// Runs the steps after a channel is chosen: pay, take the paid lines out, then ask about wearing.
// The controller can be destroyed while the task waits, so logic is tested again after each wait
// before it is used. An end other than Paid, such as Busy or NoOrder, stops before the lines are
// removed.
QCoro::Task<void> payDressBag(QPointer<QWidget> opener, QPointer<DressCheckoutLogic> logic, QString payment) {
    if (!logic)
        co_return;
    const DressBagPayResult result = co_await logic->skinCreateOrder(payment);
    if (!logic || !result.paidOk())
        co_return;
    // These are the lines chosen when the payment started. The current selection cannot serve
    // here, because a successful removal clears it.
    const QList<DressBagChoice> paid = result.paid;
    // The paid lines leave the bag before anything else is asked: under the wear question the
    // item page's bag bar would otherwise still count what the member now owns.
    co_await logic->removePaidLines(paid);
    if (!logic)
        co_return;
    // Props are not in the wear list. Paying for props alone gives an empty list and goes to
    // /dress_mine without a question; a prop bought together with a "挂件" gives one id, so the
    // question is asked.
    if (DressCheckoutLogic::wearListOf(paid).isEmpty()) {
        navigation().toNamed(QStringLiteral("/dress_mine"));
        co_return;
    }
    const bool wear = co_await askConfirm(opener, QStringLiteral("是否立即更换这些装扮？"));
    if (wear && logic)
        co_await logic->wearPaid(paid);
}

} // namespace kavri
