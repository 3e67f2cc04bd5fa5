// The refund detail's view: the request's cards, the return-address cards, the hint, the
// automatic-refund bar and each side's buttons, and the arbitration sheet.
#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/pages/home/mine/orders/common/order_sheets.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/pages/home/mine/orders/refund_detail/mine_orders_refund_detail.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>

namespace kavri {

namespace {

namespace mos = mine_orders_style;
namespace ow = order_widgets;

// This constant exists for what its initialiser does: at start-up it registers the page with its
// name, its binding and fromRoute, the factory that makes the controller from a route.
const PageRegistered kMineOrdersRefundDetailPage =
    registerPage<MineOrdersRefundDetailPage, MineOrdersRefundDetailController>(
        PageName::MineOrdersRefundDetailPage, BindingName::MineOrdersRefundDetailBinding,
        &MineOrdersRefundDetailController::fromRoute, ControllerScope::PerDetail);

// The controller is held by QPointer because the page can be closed while the server is answering.
// isReceipt is passed on to the controller; leaveAfter decides whether a successful answer also
// closes the page. press uses (true, false) for a confirmed receipt, (false, true) when the return
// address is sent, and (false, false) for the other agreements.
QCoro::Task<void> rdAgree(QPointer<MineOrdersRefundDetailController> c, bool isReceipt, bool leaveAfter) {
    if (!c)
        co_return;
    const bool done = co_await c->doAgreeRefundSeller(isReceipt);
    // c is tested again because the controller may have been destroyed during the await. A failed
    // call emits nothing, so the page stays open for another try.
    if (done && leaveAfter && c)
        Q_EMIT c->leave();
}

// Starts a controller command that takes no arguments, given as a member pointer, so that each
// caller needn't repeat the null check. The command is spawned and not awaited, so the caller goes
// on at once and learns nothing of the result.
void rdRun(QPointer<MineOrdersRefundDetailController> c,
           QCoro::Task<void> (MineOrdersRefundDetailController::*step)()) {
    if (c)
        spawn((c.data()->*step)());
}

// A card whose long press copies the sent return address.
class RefundAddressCard final : public QWidget {
public:
    explicit RefundAddressCard(QString copied) : _copied(std::move(copied)) {}

protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() != Qt::LeftButton)
            return;
        // Each left press gets a fresh timer. It is a child of the card, so a card that is rebuilt
        // or closed during the press takes the timer with it and no late copy happens.
        _held = new QTimer(this);
        _held->setSingleShot(true);
        // The copy runs while the button is still down, once 500 ms have passed. A release after
        // 300 ms stops the timer first and copies nothing; a hold of two seconds copies once,
        // because the timer is single-shot.
        connect(_held, &QTimer::timeout, this, [this] { UtilsHelper::doCopy(_copied); });
        _held->start(500);
    }
    // A release of whichever button ends the hold. The timer is deleted here even if it has
    // already fired, and the pointer is cleared so that a release without a left press finds
    // nothing to stop.
    void mouseReleaseEvent(QMouseEvent*) override {
        if (_held) {
            _held->stop();
            _held->deleteLater();
            _held = nullptr;
        }
    }
    // A context-menu request, such as a right click, copies at once without the 500 ms wait.
    void contextMenuEvent(QContextMenuEvent*) override { UtilsHelper::doCopy(_copied); }

private:
    QString _copied;
    QTimer* _held = nullptr;
};

// Picks one of four texts: top gives the name of the request's kind, otherwise the explanation
// printed under it. kindCard calls it twice with the same refundOnly, so name and explanation
// always belong together.
QString rdTwo(bool refundOnly, bool top) {
    if (refundOnly)
        return top ? QStringLiteral("仅退款") : QStringLiteral("无需退货，与商家协商退款");
    return top ? QStringLiteral("退货退款") : QStringLiteral("已收到货，需要退换已收到的货物");
}

} // namespace

// The column has to exist before rebuild, which inserts the title bar, body and button bar into
// it. Without a controller the page stays an empty background, and rebuild returns early for the
// same reason.
MineOrdersRefundDetailPage::MineOrdersRefundDetailPage(MineOrdersRefundDetailController* controller,
                                                       QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("mineOrdersRefundDetailPage"));
    fillBackground(this, mos::page());
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _column->setSpacing(0);
    if (!_c)
        return;
    // rdAgree emits leave after a successful agreement that should close the page. Using the page
    // as context ends the connection when the page is destroyed.
    connect(_c, &MineOrdersRefundDetailController::leave, this, [this] { closePanelPage(this); });
    follow(_c, this, [this] { rebuild(); });
    rebuild();
}

// Replaces all three parts on each change instead of updating them, so no widget can keep a value
// from an earlier record. _countdownEnd is deliberately not reset here; buildBar relies on it
// surviving.
void MineOrdersRefundDetailPage::rebuild() {
    if (!_c)
        return;
    // The three pointers are null on the first pass. On later passes they are overwritten by the
    // build calls below, so the old widgets are not used again.
    for (QWidget* w : {_titleBar, _body, _bar})
        if (w) {
            _column->removeWidget(w);
            // deleteLater waits for the event loop, and until then a widget taken out of the
            // layout would still be painted over the new one, so it is hidden first. Deleting at
            // once would be wrong too, since the rebuild may have been started by a click on a
            // button in the old bar.
            w->hide();
            w->deleteLater();
        }
    const std::optional<RefundInfoEntity>& r = _c->record();
    // With no record yet, an empty entity stands in so that the cards can be built without checks.
    // The optional is passed along as well, for the places where a missing record must be told
    // from an empty one.
    const RefundInfoEntity rec = r.value_or(RefundInfoEntity());
    // Just the exact text "refund" means money back without goods; every other value is laid out
    // as a return.
    const bool refundOnly = rec.RType == QLatin1String("refund");
    // The order matters: the title bar goes in at index 0, the body at index 1, and the bar is
    // appended last.
    buildTitleBar(r);
    buildBody(r, rec, refundOnly);
    buildBar(rec);
}

void MineOrdersRefundDetailPage::buildTitleBar(const std::optional<RefundInfoEntity>& r) {
    auto* more = new QPushButton(QStringLiteral("···"));
    more->setObjectName(QStringLiteral("refundMore"));
    more->setFlat(true);
    more->setFixedSize(40, 32);
    // The button is created in every case and merely hidden when the rules give no menu, so _more
    // always points at the current one.
    more->setVisible(order_rules::refundShowsMore(r));
    connect(more, &QPushButton::clicked, this, [this] { openMore(); });
    _more = more;
    _titleBar = publishTitleBar(_c->title(), more);
    _column->insertWidget(0, _titleBar);
}

void MineOrdersRefundDetailPage::buildBody(const std::optional<RefundInfoEntity>& r,
                                           const RefundInfoEntity& rec, bool refundOnly) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("refundDetailBody"));
    fillBackground(body, mos::page());
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    // These cards appear for both sides and in every state, filled from the empty entity while the
    // record is absent.
    v->addWidget(kindCard(rec, refundOnly));
    v->addWidget(amountCard(rec));
    v->addWidget(remarkCard(rec));

    const order_rules::RefundViewer viewer = _c->viewer();
    // The seller sees the address about to be sent while a return request is still in the Apply
    // state. The last test is also the precondition of chosenAddressCard, which dereferences the
    // selected address unchecked.
    if (r && viewer == order_rules::RefundViewer::Seller && !refundOnly &&
        rec.rstateKind() == RefundState::Apply && _c->selectedAddress())
        v->addWidget(chosenAddressCard());
    // This test looks at the record alone: once it carries a recipient name, buyer and seller both
    // see the address.
    if (!ValueUtil::shownText(rec.ReAddrName).isEmpty())
        v->addWidget(sentAddressCard(rec));
    QLabel* hint =
        textLabel(QStringLiteral("有退款纠纷可在右上角点击 “申请仲裁” 申请平台介入"), 11, mos::muted());
    hint->setWordWrap(true);
    v->addWidget(hint);
    v->addStretch(1);
    // The layout is filled before setWidget, because a scroll area doesn't show a widget whose
    // layout is added afterwards. The scroll area then owns the body, so deleting _body removes
    // both.
    scroll->setWidget(body);
    _body = scroll;
    // The stretch of 1 gives the body all the height that the title bar and the button bar leave.
    _column->insertWidget(1, scroll, 1);
}

void MineOrdersRefundDetailPage::buildBar(const RefundInfoEntity& rec) {
    const order_rules::RefundBar b = _c->bar();
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("refundBar"));
    fillBackground(bar, mos::card());
    auto* bv = new QVBoxLayout(bar);
    bv->setContentsMargins(0, 0, 0, 0);
    bv->setSpacing(0);
    // The end is stored once it has text: if the first load brings 12:00 and a reload brings
    // 12:05, the strip still counts to 12:00. An empty title stores nothing, so a later rebuild
    // can still fill it.
    if (b.countdown) {
        // The end the bar was first shown with stays when the page reloads.
        if (_countdownEnd.isEmpty())
            _countdownEnd = ValueUtil::shownText(rec.AccOverTimeTitle);
        bv->addWidget(countdownStrip(bar));
    }
    bv->addWidget(barButtonRow(b, bar));
    _bar = bar;
    _column->addWidget(bar);
}

QWidget* MineOrdersRefundDetailPage::kindCard(const RefundInfoEntity& rec, bool refundOnly) {
    // section hands its inner layout back through this pointer; rows go into that layout, while
    // the returned widget is what the caller places.
    QVBoxLayout* in = nullptr;
    QWidget* kind = ow::section(&in, QStringLiteral("refundKindCard"));
    in->addWidget(ow::line(QStringLiteral("退款类型"), rdTwo(refundOnly, true)));
    in->addWidget(textLabel(rdTwo(refundOnly, false), 11, mos::muted()), 0, Qt::AlignRight);
    in->addWidget(ow::line(QStringLiteral("退款理由"), ValueUtil::shownText(rec.Reason),
                           QStringLiteral("refundReason")));
    // How the goods go back and who pays the postage matter only when something is returned, so a
    // plain refund leaves these rows out.
    if (!refundOnly) {
        in->addWidget(ow::line(QStringLiteral("退货方式"), QStringLiteral("自行寄回")));
        in->addWidget(textLabel(QStringLiteral("需您和卖家自行协商垫付运费问题"), 11, mos::muted()), 0,
                      Qt::AlignRight);
    }
    return kind;
}

QWidget* MineOrdersRefundDetailPage::amountCard(const RefundInfoEntity& rec) {
    QVBoxLayout* in = nullptr;
    QWidget* amount = ow::section(&in, QStringLiteral("refundAmountCard"));
    // A count that could not be read shows none, never what came in its place.
    in->addWidget(ow::line(QStringLiteral("退款数量"), counts::shownWith(u"", rec.RefundCount, u"件")));
    auto* ah = new QHBoxLayout;
    ah->addWidget(textLabel(QStringLiteral("退款金额"), 13, mos::label));
    ah->addStretch(1);
    QLabel* price = textLabel(money::shownAsSentWith(u"¥", rec.RefundPrice), 22, mos::price, true);
    price->setObjectName(QStringLiteral("refundPrice"));
    ah->addWidget(price);
    in->addLayout(ah);
    return amount;
}

QWidget* MineOrdersRefundDetailPage::remarkCard(const RefundInfoEntity& rec) {
    QVBoxLayout* in = nullptr;
    QWidget* remark = ow::section(&in, QStringLiteral("refundRemarkCard"));
    in->addWidget(textLabel(QStringLiteral("补充说明"), 15, mos::ink(), true));
    // A remark without text shows "无", so the card doesn't look as if it failed to load.
    QLabel* remarkText = textLabel(
        ValueUtil::shownText(rec.Remark).isEmpty() ? QStringLiteral("无") : ValueUtil::shownText(rec.Remark),
        13, mos::ink());
    remarkText->setWordWrap(true);
    in->addWidget(remarkText);
    // Without thumbnails no grid is created at all, which also avoids an empty gap under the text.
    // The grid receives the small pictures and the preview pictures as two separate lists.
    if (!_c->thumbnails().isEmpty())
        in->addWidget(ow::pictureGrid(_c->thumbnails(), _c->previewImages(), QStringLiteral("evidenceGrid")));
    return remark;
}

// The caller must have checked that an address is selected. The card prints a copy taken now,
// whereas the tap reads the selection and the address list from the controller at that moment, so
// the dialog opens on current data.
QWidget* MineOrdersRefundDetailPage::chosenAddressCard() {
    const QPointer<MineOrdersRefundDetailController> c = _c;
    const AddressModel a = *_c->selectedAddress();
    auto* card = new TapArea([this, c] {
        if (!c)
            return;
        AddressDialogOptions o;
        o.selectedId = c->selectedAddressId();
        // If the address list hasn't been loaded, the dialog opens with an empty one.
        o.addresses = c->returnAddresses().value_or(QList<AddressModel>());
        // The callback holds the guarded controller and not the page, so a choice made after the
        // controller is gone does nothing.
        o.onSelect = [c](const QString& id) {
            if (c)
                c->setAddress(id);
        };
        o.useThemeColours = false;
        o.isReturn = true;
        showAddressDialog(this, std::move(o));
    });
    card->setObjectName(QStringLiteral("chosenReturnAddress"));
    card->setCursor(Qt::PointingHandCursor);
    fillBackground(card, mos::card());
    auto* cv = new QVBoxLayout(card);
    cv->setContentsMargins(16, 12, 16, 12);
    cv->addWidget(textLabel(QStringLiteral("退货信息"), 15, mos::ink(), true));
    cv->addWidget(textLabel(
        QString(ValueUtil::shownText(a.FirstName) + QLatin1Char(' ') + ValueUtil::shownText(a.Phone)), 13,
        mos::ink()));
    // The parts are joined without separators, as Chinese addresses are written: 浙江省, 杭州市 and 西湖区
    // become 浙江省杭州市西湖区, followed by the street line.
    QLabel* where = textLabel(QString(ValueUtil::shownText(a.Province) + ValueUtil::shownText(a.City) +
                                      ValueUtil::shownText(a.Area) + ValueUtil::shownText(a.AddressLine1)),
                              13, mos::secondary());
    where->setObjectName(QStringLiteral("chosenAddressLine"));
    cv->addWidget(where);
    return card;
}

QWidget* MineOrdersRefundDetailPage::sentAddressCard(const RefundInfoEntity& rec) {
    // The copied text is a single line of name, space, phone, space, then the joined address,
    // ready to paste into a courier's form, while the card shows the same parts on two lines. It
    // is fixed when the card is built; a reload builds a new card with new text.
    const QString copied = QString(
        ValueUtil::shownText(rec.ReAddrName) + QLatin1Char(' ') + ValueUtil::shownText(rec.ReAddrPhone) +
        QLatin1Char(' ') + ValueUtil::shownText(rec.ReProvince) + ValueUtil::shownText(rec.ReCity) +
        ValueUtil::shownText(rec.ReArea) + ValueUtil::shownText(rec.ReAddressLine1));
    auto* card = new RefundAddressCard(copied);
    card->setObjectName(QStringLiteral("sentReturnAddress"));
    fillBackground(card, mos::card());
    auto* cv = new QVBoxLayout(card);
    cv->setContentsMargins(16, 12, 16, 12);
    cv->addWidget(textLabel(QStringLiteral("退货信息"), 15, mos::ink(), true));
    cv->addWidget(textLabel(QString(ValueUtil::shownText(rec.ReAddrName) + QLatin1Char(' ') +
                                    ValueUtil::shownText(rec.ReAddrPhone)),
                            13, mos::ink()));
    cv->addWidget(
        textLabel(QString(ValueUtil::shownText(rec.ReProvince) + ValueUtil::shownText(rec.ReCity) +
                          ValueUtil::shownText(rec.ReArea) + ValueUtil::shownText(rec.ReAddressLine1)),
                  13, mos::secondary()));
    return card;
}

// buildBar must set _countdownEnd before calling this. The strip reads that member and not the
// record, so each rebuild makes a new timer that runs to the same end.
QWidget* MineOrdersRefundDetailPage::countdownStrip(QWidget* bar) {
    auto* strip = new QWidget(bar);
    strip->setObjectName(QStringLiteral("autoRefundStrip"));
    strip->setFixedHeight(mos::stripHeight);
    fillBackground(strip, mos::price);
    auto* sh = new QHBoxLayout(strip);
    sh->addStretch(1);
    sh->addWidget(textLabel(QStringLiteral("还剩 "), 12, mos::onPrimary));
    TimerCountOptions opt;
    opt.color = mos::onPrimary;
    sh->addWidget(new TimerCount({}, _countdownEnd, 72, opt, strip));
    sh->addWidget(textLabel(QStringLiteral(" 订单将自动退款"), 12, mos::onPrimary));
    sh->addStretch(1);
    return strip;
}

QWidget* MineOrdersRefundDetailPage::barButtonRow(const order_rules::RefundBar& b, QWidget* bar) {
    auto* row = new QWidget(bar);
    row->setFixedHeight(mos::barShort);
    auto* rh = new QHBoxLayout(row);
    rh->setContentsMargins(16, 0, 16, 0);
    rh->setSpacing(8);
    rh->addStretch(1);
    if (!b.text.isEmpty()) {
        QLabel* t = textLabel(b.text, 13, mos::secondary());
        t->setObjectName(QStringLiteral("refundStateText"));
        rh->addWidget(t);
    }
    // The label doubles as the command key: it is the button's text, the end of its object name
    // and the string press compares. A label changed in the rules but not in press gives a button
    // that does nothing.
    for (const QString& name : b.buttons) {
        // These two names get the unfilled style; every other button is drawn filled.
        const bool filled = name != QStringLiteral("修改申请") && name != QStringLiteral("拒绝自动退款");
        QPushButton* button = ow::pill(name, filled);
        button->setParent(row);
        button->setObjectName(QString(QStringLiteral("refund:") + name));
        // The busy state is read as the row is built, so the buttons change between enabled and
        // disabled through a rebuild.
        button->setEnabled(!_c->busy());
        // name is captured by value because the list it refers to belongs to buildBar and is gone
        // by the time of a click.
        connect(button, &QPushButton::clicked, this, [this, name] { press(name); });
        rh->addWidget(button);
    }
    return row;
}

// Maps a button's label to its command. The dialogs may outlast the controller, so their callbacks
// capture the guarded pointer and not the page. A label that matches no branch is ignored.
void MineOrdersRefundDetailPage::press(const QString& button) {
    // The record is required because agreementOf dereferences it further down.
    if (!_c || !_c->record())
        return;
    const QPointer<MineOrdersRefundDetailController> c = _c;
    if (button == QStringLiteral("撤回申请")) {
        rdRun(c, &MineOrdersRefundDetailController::doCancelRefundBuyer);
    } else if (button == QStringLiteral("修改申请")) {
        navigation().toNamed(_c->modifyRoute());
    } else if (button == QStringLiteral("确认收货")) {
        showConfirmContentDialog(this, QStringLiteral("确认收到退货商品并退款"),
                                 QStringLiteral("卖家收到退货商品检查确认无误，同意给买家退款"),
                                 [c] { spawn(rdAgree(c, true, false)); });
    } else if (button == QStringLiteral("拒绝自动退款")) {
        showConfirmDialog(this, QStringLiteral("确定拒绝自动退款？"),
                          [c] { rdRun(c, &MineOrdersRefundDetailController::doCancelAutoRefundSeller); });
    } else if (button == QStringLiteral("同意申请")) {
        // The question and the action both come from this one value, worked out from the record at
        // the tap, so the seller confirms exactly what the matching case then does.
        const order_rules::Agreement a = order_rules::agreementOf(*_c->record());
        const QString text = order_rules::agreementText(a);
        switch (a) {
        case order_rules::Agreement::AddAddressFirst:
            // Nothing is sent to the server in this case. Confirming just opens the form for a
            // return address, and the agreement itself needs another tap later.
            showConfirmDialog(this, text, [] {
                navigation().toNamed(QStringLiteral("/settings/address/add/return?fromType=refund"));
            });
            break;
        case order_rules::Agreement::SendReturnAddress:
            showConfirmDialog(this, text, [c] { spawn(rdAgree(c, false, true)); });
            break;
        // Both cases send the same agreement and keep the page open; they differ in the question
        // shown.
        case order_rules::Agreement::RefundNow:
        case order_rules::Agreement::ReturnArrived:
            showConfirmDialog(this, text, [c] { spawn(rdAgree(c, false, false)); });
            break;
        }
    }
}

// Without a record there is nothing to arbitrate, so the sheet doesn't open.
void MineOrdersRefundDetailPage::openMore() {
    if (!_c || !_c->record())
        return;
    const QPointer<MineOrdersRefundDetailController> c = _c;
    OrderSheetRow arbitrate;
    arbitrate.title = QStringLiteral("申请仲裁");
    arbitrate.subtitle = QStringLiteral("将关闭订单并等待官方介入");
    arbitrate.action = [c] { rdRun(c, &MineOrdersRefundDetailController::doArbitralRefund); };
    // This row has no action, so choosing it starts no command.
    OrderSheetRow cancel;
    cancel.title = QStringLiteral("取消");
    showOrderSheet(this, {arbitrate, cancel});
}

} // namespace kavri
