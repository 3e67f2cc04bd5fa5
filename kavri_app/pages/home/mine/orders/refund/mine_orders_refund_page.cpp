// The refund application's view: type, reason, amount with "实际到账", remark and photos, and
// "提交" held while the application is out.
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"
#include "kavri_app/component/widgets/flow_row.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/mine/orders/common/order_form.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/pages/home/mine/orders/refund/mine_orders_refund.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/mine_orders_style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <algorithm>

namespace kavri {

namespace {

namespace mos = mine_orders_style;
namespace ow = order_widgets;

const PageRegistered kMineOrdersRefundPage = registerPage<MineOrdersRefundPage, MineOrdersRefundController>(
    PageName::MineOrdersRefundPage, BindingName::MineOrdersRefundBinding,
    &MineOrdersRefundController::fromRoute, ControllerScope::PerDetail);

QCoro::Task<void> refundSave(QPointer<MineOrdersRefundController> c) {
    if (c)
        co_await c->doSaveRefund();
}

QWidget* refundTwoLines(const QString& top, const QString& bottom) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    v->addWidget(textLabel(top, 14, mos::ink()), 0, Qt::AlignRight);
    v->addWidget(textLabel(bottom, 11, mos::muted()), 0, Qt::AlignRight);
    return w;
}

} // namespace

RefundReasonDialog::RefundReasonDialog(const QString& title, const QStringList& reasons,
                                       std::function<void(const QString&)> onConfirm,
                                       std::function<void()> close, QWidget* parent)
    : QWidget(parent), _reasons(reasons), _onConfirm(std::move(onConfirm)), _close(std::move(close)) {
    setObjectName(QStringLiteral("refundReasonDialog"));
    fillBackground(this, mos::card());
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(12);
    v->addWidget(textLabel(title, 16, mos::ink(), true), 0, Qt::AlignHCenter);
    // The reason chips in rows from the left, 12 apart each way, wrapping at the sheet's width
    // (a grid of three columns spread them across a wide window); three to a row where there
    // is room, as the sheet was drawn.
    constexpr int kChipWidth = 98;
    constexpr int kChipGap = 12;
    auto* flow = new FlowRow(kChipGap, this);
    flow->setWidths(3 * kChipWidth + 2 * kChipGap, kChipWidth);
    flow->setObjectName(QStringLiteral("reasonChips"));
    for (int i = 0; i < reasons.size(); ++i) {
        auto* chip = new QPushButton(reasons.at(i), flow);
        chip->setObjectName(QStringLiteral("reasonChip:%1").arg(reasons.at(i)));
        chip->setFixedSize(kChipWidth, 28);
        const QString reason = reasons.at(i);
        connect(chip, &QPushButton::clicked, this, [this, reason] { choose(reason); });
        flow->add(chip);
        _chips << chip;
    }
    v->addWidget(flow);
    QPushButton* ok = ow::pill(QStringLiteral("确认"), true);
    ok->setObjectName(QStringLiteral("reasonConfirm"));
    ok->setFixedHeight(40);
    connect(ok, &QPushButton::clicked, this, [this] { confirm(); });
    v->addWidget(ok);
    paintChips();
}

void RefundReasonDialog::choose(const QString& reason) {
    _chosen = reason;
    paintChips();
}

void RefundReasonDialog::confirm() {
    if (_done)
        return;
    _done = true;
    const auto onConfirm = _onConfirm;
    const QString chosen = _chosen;
    if (_close)
        _close();
    if (onConfirm)
        onConfirm(chosen);
}

void RefundReasonDialog::paintChips() {
    for (int i = 0; i < _chips.size(); ++i) {
        const bool on = _reasons.at(i) == _chosen;
        _chips.at(i)->setStyleSheet(
            QStringLiteral("QPushButton{border-radius:6px;font-size:12px;border:1px solid %1;"
                           "color:%1;background:%2;}")
                .arg(on ? mos::price.name() : mos::muted().name(),
                     on ? mos::amberFill.name() : mos::card().name()));
    }
}

MineOrdersRefundPage::MineOrdersRefundPage(MineOrdersRefundController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    const order_form::Frame frame =
        order_form::frame(this, QStringLiteral("mineOrdersRefundPage"), _c ? _c->title() : QString());
    if (!_c)
        return;
    QVBoxLayout* v = frame.fields;
    addNoticeCard(v);
    addKindCard(v);
    addAmountCard(v);
    addRemarkCard(v);
    v->addStretch(1);
    const QPointer<MineOrdersRefundController> c = _c;
    QPushButton* submit = order_form::submitBar(this, frame.column, QStringLiteral("refundSubmit"),
                                                [c] { spawn(refundSave(c)); });

    connect(_c, &MineOrdersRefundController::recordLoaded, this, [this] { fillFromRecord(); });
    // A page made after the record came (a second view of the controller) starts from it.
    if (_c->record())
        fillFromRecord();
    connect(_c, &MineOrdersRefundController::leave, this, [this] { closePanelPage(this); });
    follow(_c, this, [this, submit] {
        rebuild();
        submit->setEnabled(_c && !_c->sending());
    });
    follow(
        _c, this, [this] { rebuild(); }, QStringLiteral("amount"));
    rebuild();
}

void MineOrdersRefundPage::addNoticeCard(QVBoxLayout* v) {
    QVBoxLayout* in = nullptr;
    QWidget* notice = ow::section(&in);
    QLabel* n =
        textLabel(QStringLiteral("请与商家协商，确认达成一致后填写协商好的退款金额"), 13, mos::secondary());
    n->setWordWrap(true);
    in->addWidget(n);
    v->addWidget(notice);
}

void MineOrdersRefundPage::addKindCard(QVBoxLayout* v) {
    QVBoxLayout* in = nullptr;
    QWidget* kind = ow::section(&in, QStringLiteral("refundKindCard"));
    in->addWidget(ow::line(
        QStringLiteral("退款类型"), QString(), QString(),
        _c->isRefundOnly()
            ? refundTwoLines(QStringLiteral("仅退款"), QStringLiteral("无需退货，与商家协商退款"))
            : refundTwoLines(QStringLiteral("退货退款"), QStringLiteral("已收到货，需要退换已收到的货物"))));
    _reason = order_form::choiceRow(in, QStringLiteral("reasonRow"), QStringLiteral("退款理由"),
                                    QStringLiteral("reasonValue"), [this] { chooseReason(); });
    if (!_c->isRefundOnly())
        in->addWidget(ow::line(
            QStringLiteral("退货方式"), QString(), QString(),
            refundTwoLines(QStringLiteral("自行寄回"), QStringLiteral("需您和卖家自行协商垫付运费问题"))));
    v->addWidget(kind);
}

void MineOrdersRefundPage::addAmountCard(QVBoxLayout* v) {
    QVBoxLayout* in = nullptr;
    QWidget* amount = ow::section(&in, QStringLiteral("refundAmountCard"));
    in->addWidget(textLabel(QStringLiteral("退款金额"), 15, mos::ink(), true));
    _max = textLabel(QString(), 12, mos::muted());
    _max->setObjectName(QStringLiteral("refundMax"));
    in->addWidget(_max);
    auto* ah = new QHBoxLayout;
    ah->addWidget(textLabel(QStringLiteral("¥"), 22, mos::price, true));
    _amountField = new QLineEdit(amount);
    _amountField->setObjectName(QStringLiteral("amountField"));
    _amountField->setPlaceholderText(QStringLiteral("请输入退款金额"));
    _amountField->setFrame(false);
    _amountField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    _amountField->setStyleSheet(
        QStringLiteral("QLineEdit{font-size:24px;font-weight:bold;color:%1;background:transparent;}")
            .arg(mos::price.name()));
    ah->addWidget(_amountField, 1);
    _credited = textLabel(QString(), 12, mos::amber);
    _credited->setObjectName(QStringLiteral("credited"));
    _credited->setStyleSheet(QStringLiteral("QLabel{background:%1;border-radius:4px;padding:2px 6px;}")
                                 .arg(mos::amberFill.name()));
    ah->addWidget(_credited);
    in->addLayout(ah);
    QLabel* note =
        textLabel(QStringLiteral("由于订单未正常完成交易，平台将全额退还手续费。"), 12, mos::muted());
    note->setObjectName(QStringLiteral("feeNote"));
    _creditedNote = note;
    in->addWidget(note);
    v->addWidget(amount);
    connect(_amountField, &QLineEdit::textEdited, this, [this](const QString& next) {
        if (!_c)
            return;
        const QString kept = order_rules::filterAmountInput(
            _lastAmount, next,
            order_rules::maxWholeOf(_c->record() ? _c->record()->RefundPriceMax : Amount()));
        if (kept != next)
            _amountField->setText(kept);
        _lastAmount = kept;
        _c->setAmount(kept);
    });
}

void MineOrdersRefundPage::addRemarkCard(QVBoxLayout* v) {
    const QPointer<MineOrdersRefundController> c = _c;
    QVBoxLayout* in = nullptr;
    QWidget* remark = ow::section(&in, QStringLiteral("refundRemarkCard"));
    in->addWidget(textLabel(QStringLiteral("补充说明"), 15, mos::ink(), true));
    _remarkField =
        order_form::limitedText(remark, QStringLiteral("remarkField"),
                                QStringLiteral("请详细描述你遇到的问题。"), 96, 2000, [c](const QString& t) {
                                    if (c)
                                        c->setRemark(t);
                                });
    in->addWidget(_remarkField);
    in->addWidget(order_form::photoStrip(_c, 3, remark, QStringLiteral("refundPhotos"),
                                         [c] { return c ? c->sentImages() : QStringList(); }));
    v->addWidget(remark);
}

void MineOrdersRefundPage::fillFromRecord() {
    if (!_c)
        return;
    _amountField->setText(_c->amount());
    _lastAmount = _c->amount();
    _remarkField->setText(_c->remark());
    rebuild();
}

void MineOrdersRefundPage::rebuild() {
    if (!_c)
        return;
    _reason->setText(_c->reason().isEmpty() ? QStringLiteral("请选择") : _c->reason());
    const auto& r = _c->record();
    // The most as the money rules read it; a text that is no amount shows no line.
    _max->setText(money::shownAsSentWith(u"本次最多可退¥", r ? r->RefundPriceMax : Amount()));
    _max->setVisible(!_max->text().isEmpty());
    const bool credited = order_rules::showsCredited(r);
    // No chip while there is no amount to figure it from: never a fee alone as what arrives.
    _credited->setText(money::figureWithSign(u"实际到账¥", _c->credited()));
    _credited->setVisible(credited && !_credited->text().isEmpty());
    _creditedNote->setVisible(credited);
}

void MineOrdersRefundPage::chooseReason() {
    if (!_c)
        return;
    const QPointer<MineOrdersRefundController> c = _c;
    if (_c->isRefundOnly()) {
        const PanelBuilder builder = [c](PanelClose close) -> QWidget* {
            return new RefundReasonDialog(
                QStringLiteral("退款原因"), MineOrdersRefundController::refundReasons(),
                [c](const QString& reason) {
                    if (c)
                        c->setReason(reason);
                },
                std::move(close));
        };
        WindowSheetOptions options;
        options.scrollControlled = false;
        WindowSheet::show(this, builder, options);
        return;
    }
    order_form::pickOne(this, MineOrdersRefundController::returnReasons(), _c->reason(), c,
                        &MineOrdersRefundController::setReason);
}

} // namespace kavri
