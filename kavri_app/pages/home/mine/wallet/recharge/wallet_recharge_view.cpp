/*
 * Builds the recharge screen once and afterwards redraws only what changes: the amount, the two
 * channel rows and the pay button. Taps and the keypad write to the logic, never straight into the
 * labels, and rebuild(), registered with follow(), reads the state back from there. The logic is
 * held through a QPointer; without it the amount is blank, the button is disabled and taps do
 * nothing. Paying runs as a separate coroutine that pay() starts without waiting for its outcome.
 */
#include "kavri_app/pages/home/mine/wallet/recharge/wallet_recharge_view.h"

#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/pages/home/mine/wallet/recharge/wallet_recharge_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/wallet_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace wst = wallet_style;

// Registration happens while this constant is initialised, so no other code has to call it; it
// ties the view and its logic to their route names.
const PageRegistered kWalletRechargeView = registerPage<WalletRechargeView, WalletRechargeLogic>(
    PageName::WalletRechargeView, BindingName::WalletRechargeBinding);

// The round marker of a channel row: filled blue with a tick when chosen, else a grey ring.
class RechargeMarker final : public QWidget {
public:
    // The choice is fixed at construction and decides whether a tick exists at all, so a changed
    // choice needs a new marker. rebuild() provides that by making the rows anew.
    RechargeMarker(bool chosen, QWidget* parent) : QWidget(parent), _chosen(chosen) {
        setFixedSize(20, 20);
        // Lets a tap on the marker reach the row beneath, which holds the handler.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        if (chosen) {
            auto* tick = new AssetIcon(QStringLiteral("assets/images/icon_done.png"), QSize(14, 14),
                                       std::nullopt, this);
            // Centres the 14 px tick in the 20 px circle: (20 - 14) / 2 = 3.
            tick->move(3, 3);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (_chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(wst::channelBlue);
            p.drawEllipse(QRectF(rect()));
        } else {
            p.setPen(QPen(wst::ring, 1.4));
            p.setBrush(Qt::NoBrush);
            // A pen of 1.4 reaches 0.7 to either side of its path, so the inset of 1 keeps the
            // whole ring within the widget; without it the outer edge would be clipped.
            p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    bool _chosen;
};

// The amount's bordered box.
class RechargeAmountBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(wst::ring, 1));
        p.setBrush(Qt::NoBrush);
        // The half-pixel inset puts the 1 px line on whole pixels and inside the widget, so the
        // straight sides are neither blurred nor cut.
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

// The pointer is taken by value and so lives in the coroutine's own frame, independent of the view
// that started it. The outcome is dropped here, so this page shows nothing of its own for it.
QCoro::Task<void> rechargeFromView(QPointer<WalletRechargeLogic> logic) {
    if (logic)
        co_await logic->recharge();
}

} // namespace

WalletRechargeView::WalletRechargeView(WalletRechargeLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("walletRechargeView"));
    fillBackground(this, wst::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("充值"), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget;
    QVBoxLayout* v = blocks::columnOf(body, 12, QMargins(wst::inset, 16, wst::inset, 16));
    v->addWidget(wallet::lineLabel(QStringLiteral("充值金额"), 15, wst::ink(), true, body));
    auto* box = new RechargeAmountBox(body);
    box->setObjectName(QStringLiteral("rechargeAmountBox"));
    box->setFixedHeight(52);
    QHBoxLayout* bh = blocks::rowOf(box, 8, QMargins(12, 0, 12, 0));
    bh->addWidget(new AssetIcon(QStringLiteral("assets/images/icon_publish_goods_symbol.png"), QSize(20, 20),
                                std::nullopt, box));
    // The tap area is the part of the box beside the currency icon. The label inside ignores the
    // mouse, so a tap on the digits opens the keypad too.
    auto* field = blocks::tapBox([this] { openKeypad(); }, box);
    field->setObjectName(QStringLiteral("rechargeAmountField"));
    QHBoxLayout* fh = blocks::rowOf(field);
    _amount = wallet::lineLabel(QString(), 22, wst::ink(), true, field);
    _amount->setObjectName(QStringLiteral("rechargeAmount"));
    _amount->setAttribute(Qt::WA_TransparentForMouseEvents);
    fh->addWidget(_amount, 1);
    bh->addWidget(field, 1);
    v->addWidget(box);
    v->addSpacing(6);
    v->addWidget(wallet::lineLabel(QStringLiteral("付款方式"), 15, wst::ink(), true, body));
    // Stays empty here; rebuild() fills it, and keeping the rows in a holder of their own lets
    // them be replaced without touching the rest of the column.
    _rows = new QWidget(body);
    blocks::columnOf(_rows, 4);
    v->addWidget(_rows);
    auto* divider = new QWidget(body);
    divider->setFixedHeight(1);
    fillBackground(divider, wst::divider());
    v->addWidget(divider);
    auto* notice = new blocks::Card(wst::noticeFill, body, 6);
    notice->setObjectName(QStringLiteral("rechargeNotice"));
    QHBoxLayout* nh = blocks::rowOf(notice, 8, QMargins(12, 10, 12, 10));
    auto* mark = new AssetIcon(QStringLiteral("assets/images/icon_exclamation_mark.png"), QSize(16, 16),
                               std::nullopt, notice);
    nh->addWidget(mark, 0, Qt::AlignTop);
    QLabel* lines = textLabel(QStringLiteral("充值金额单次最多¥500。\n注意：充值资金提现时，会产生手续费。"),
                              12, wst::secondary(), notice);
    // Plain text rules out QLabel's guess at rich text, so the "\n" remains a line break.
    lines->setTextFormat(Qt::PlainText);
    lines->setWordWrap(true);
    nh->addWidget(lines, 1);
    v->addWidget(notice);
    v->addSpacing(12);
    _pay = new wallet::WalletButton(QStringLiteral("前往付款"), body);
    _pay->setObjectName(QStringLiteral("rechargePay"));
    connect(_pay, &QAbstractButton::clicked, this, &WalletRechargeView::pay);
    v->addWidget(_pay);
    v->addStretch(1);
    // The scroll area takes ownership of the body, which was made without a parent. Its layout is
    // already in place, as QScrollArea requires before setWidget().
    scroll->setWidget(body);
    l->addWidget(scroll, 1);
    // Must come after _amount, _rows and _pay are made, since rebuild() uses them unchecked. The
    // direct call below draws the first state, also when there is no logic to follow.
    if (_logic)
        follow(_logic.data(), this, [this] { rebuild(); });
    rebuild();
}

// Replaces both channel rows instead of altering them: after a change from "alipay" to "wxpay" the
// first row gets a ring and the second a tick, each as a new marker.
void WalletRechargeView::rebuild() {
    WalletRechargeLogic* c = _logic;
    _amount->setText(c ? c->amount() : QString());
    _pay->setEnabled(c && !c->busy());
    // Direct children only, because the icons and labels inside a row belong to that row and go
    // with it.
    for (QWidget* old : _rows->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        blocks::retire(old);
    const struct {
        const char* label;
        const char* icon;
        const char* code;
    } rows[] = {{"支付宝", "assets/images/icon_cashout_alipay.png", "alipay"},
                {"微信", "assets/images/icon_vip_wxpay.png", "wxpay"}};
    for (const auto& r : rows) {
        const QString code = QLatin1String(r.code);
        const bool chosen = c && c->payment() == code;
        // The handler outlives this loop pass, so it holds copies of the code and of the guarded
        // pointer instead of references to locals.
        auto* row = blocks::tapBox(
            [owner = _logic, code] {
                if (owner)
                    owner->setPayment(code);
            },
            _rows);
        row->setObjectName(QStringLiteral("payItem_") + code);
        row->setProperty("chosen", chosen);
        row->setFixedHeight(48);
        QHBoxLayout* h = blocks::rowOf(row, 12);
        h->addWidget(new AssetIcon(QLatin1String(r.icon), QSize(24, 24), std::nullopt, row));
        // The label holds Chinese text and needs UTF-8 decoding; the code and icon path are ASCII,
        // for which Latin-1 is enough.
        h->addWidget(wallet::lineLabel(QString::fromUtf8(r.label), 15, wst::ink(), false, row), 1);
        h->addWidget(new RechargeMarker(chosen, row));
        _rows->layout()->addWidget(row);
        // A widget created under a parent already on screen starts hidden, so a row made by a
        // later rebuild is shown explicitly.
        row->show();
    }
}

void WalletRechargeView::openKeypad() {
    if (!_logic)
        return;
    KeypadOptions o;
    o.initialValue = _logic->amount();
    // The limit comes from the logic's constant, so keypad and logic share one figure; the notice
    // text above spells out 500 by itself and must be changed along with it.
    o.max = WalletRechargeLogic::maxAmount;
    o.allowDecimal = true;
    o.type = KeypadType::normal;
    o.title = QStringLiteral("充值金额");
    o.showAfterFee = false;
    // Empty text ends here with a toast and leaves the earlier amount as it was. The pointer is
    // checked at confirm time because the logic may have gone while the keypad was open.
    o.onConfirm = [owner = _logic](const QString& text) {
        if (text.isEmpty()) {
            feedback().toast(QStringLiteral("充值金额不能为空"), ToastKind::Info);
            return;
        }
        if (owner)
            owner->setAmount(text);
    };
    showNumericKeypad(this, std::move(o));
}

void WalletRechargeView::pay() {
    if (_logic)
        spawn(rechargeFromView(_logic));
}

} // namespace kavri

#include "moc_wallet_recharge_view.cpp"
