/*
 * Shows an order's shipping extension and offers the actions that fit the viewer: submit when
 * applying, withdraw for the applicant, agree or reject for the other party. An update from the
 * logic runs rebuild(), which replaces the upper sections and the bottom bar but keeps the reason
 * block, so typed text and the photo strip survive. A button press goes through press() to a
 * confirmation dialog, and the confirmed step is spawned on the logic. The logic's leave signal
 * closes the page.
 */
#include "kavri_app/pages/home/mine/orders/extend_shipment/extend_shipment_view.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/models/state_words.h"
#include "kavri_app/pages/home/mine/orders/common/order_form.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/pages/home/mine/orders/extend_shipment/extend_shipment_logic.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>

namespace kavri {

namespace {

namespace esos = mine_orders_style;
namespace esow = order_widgets;

// Registration happens in the initialiser of this constant, at static initialisation; the constant
// itself is not read here.
const PageRegistered kExtendShipmentView = registerPage<ExtendShipmentView, ExtendShipmentLogic>(
    PageName::ExtendShipmentView, BindingName::ExtendShipmentBinding, &ExtendShipmentLogic::fromRoute,
    ControllerScope::PerDetail);

// Runs when a dialog is confirmed, by which time the logic may be gone, hence the test. The call
// goes through data() because QPointer has no ->* of its own, and the outer parentheses are needed
// since a call binds tighter than ->*.
void esRun(QPointer<ExtendShipmentLogic> c, QCoro::Task<void> (ExtendShipmentLogic::*step)()) {
    if (c)
        spawn((c.data()->*step)());
}

} // namespace

ExtendShipmentView::ExtendShipmentView(ExtendShipmentLogic* logic, QWidget* parent)
    : QWidget(parent), _c(logic) {
    // The field and the photo strip live through rebuilds of the rest, so typing loses nothing.
    order_form::Look look;
    look.margins = QMargins(12, 12, 12, 24);
    look.bodyName = QStringLiteral("extendBody");
    const order_form::Frame frame = order_form::frame(this, QStringLiteral("extendShipmentView"),
                                                      QStringLiteral("申请延长发货时间"), look);
    // rebuild() works on these two, so they must be set before its first call below.
    _scroll = frame.scroll;
    _column = frame.column;
    if (!_c)
        return;
    connect(_c, &ExtendShipmentLogic::leave, this, [this] { closePanelPage(this); });
    // The first build shows the page before the data arrives; later updates redraw it through
    // follow().
    rebuild();
    follow(_c, this, [this] { rebuild(); });
}

// Redraws from the current state of the logic instead of patching single widgets. The upper
// sections and the bar are made anew each time, while the reason block is created on the first
// pass and afterwards only has its read-only text refreshed.
void ExtendShipmentView::rebuild() {
    if (!_c)
        return;
    const QPointer<ExtendShipmentLogic> c = _c;
    QWidget* body = _scroll->widget();
    // The cast is unchecked and relies on the frame giving its scroll body a QVBoxLayout.
    auto* v = static_cast<QVBoxLayout*>(body->layout());
    // Everything above the reason is rebuilt; the reason block is made once.
    QWidget* top = body->findChild<QWidget*>(QStringLiteral("extendTop"), Qt::FindDirectChildrenOnly);
    // Hiding removes the old block from view at once, while deleteLater() postpones its
    // destruction to the event loop. A rebuild can start from a choice made in one of these very
    // widgets, which must not be deleted while its handler is still running.
    if (top) {
        v->removeWidget(top);
        top->hide();
        top->deleteLater();
    }
    top = new QWidget(body);
    top->setObjectName(QStringLiteral("extendTop"));
    auto* tv = new QVBoxLayout(top);
    tv->setContentsMargins(0, 0, 0, 0);
    tv->setSpacing(10);
    // Until the order has loaded, an empty entity stands in, so the sections below need no
    // separate loading case.
    const OrderEntity o = _c->order().value_or(OrderEntity());
    // Re-pointed by each section() call, so rows added through it go to the section made last.
    QVBoxLayout* in = nullptr;
    QWidget* goods = esow::section(&in, QStringLiteral("extendGoods"));
    auto* column = new OrdersColumn(goods);
    column->bind(_c->goods().value_or(MarketGoods()));
    in->addWidget(column);
    tv->addWidget(goods);
    // Only someone viewing another party's request needs to see who applied. The name and the
    // picture follow appliedByBuyer(), the same choice applicantChatRoute() makes, so the card and
    // the chat it opens refer to the same person.
    if (!_c->isEdit() && !_c->isApplicant()) {
        QWidget* card = esow::section(&in, QStringLiteral("extendApplicant"));
        const MarketGoods g = _c->goods().value_or(MarketGoods());
        const QString name = _c->appliedByBuyer() ? ValueUtil::shownText(o.buyerFirstName)
                                                  : ValueUtil::shownText(g.mbr_FirstName);
        const QString face =
            _c->appliedByBuyer() ? ValueUtil::shownText(o.buyerFace) : ValueUtil::shownText(g.mbr_Face);
        // The route is built at the tap, not here, so it uses what the logic holds at that moment.
        auto* tap = new TapArea([c] {
            if (c)
                navigation().toNamed(c->applicantChatRoute());
        });
        tap->setCursor(Qt::PointingHandCursor);
        auto* h = new QHBoxLayout(tap);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(8);
        h->addWidget(textLabel(QStringLiteral("申请人"), 13, esos::label));
        h->addStretch(1);
        AvatarOptions small;
        small.width = small.height = 24;
        small.cir = 20;
        QWidget* avatar =
            ImageHelper::avatar(face.isEmpty() ? QString() : cards::pictureAddress(face), small);
        avatar->setObjectName(QStringLiteral("extendApplicantAvatar"));
        h->addWidget(avatar);
        h->addWidget(textLabel(name, 13, esos::ink()));
        in->addWidget(tap);
        tv->addWidget(card);
    }
    QWidget* facts = esow::section(&in, QStringLiteral("extendFacts"));
    // An order without a quantity is for one piece; one that could not be read shows no figure,
    // never what came in its place.
    in->addWidget(
        esow::line(QStringLiteral("购买数量"), counts::shownWith(u"", o.Amount.absentAs(1), u" 件")));
    in->addWidget(esow::line(QStringLiteral("最晚发货时间"), order_rules::latestShippingTitle(o)));
    tv->addWidget(facts);
    QWidget* delay = esow::section(&in, QStringLiteral("extendDelay"));
    // The tap area exists in both modes, and the mode is tested inside the handler, so a tap in
    // view mode does nothing. A choice goes to setCompleteTime(), whose update brings the page
    // back through rebuild().
    auto* pick = new TapArea([this, c] {
        if (c && c->isEdit())
            order_form::pickOne(this, extend_rules::delayChoices(), c->delayLabel(), c,
                                &ExtendShipmentLogic::setCompleteTime);
    });
    pick->setObjectName(QStringLiteral("extendDelayRow"));
    // Read only, the chosen delay is shown, not offered.
    if (!_c->isEdit())
        pick->unsetCursor();
    auto* ph = new QHBoxLayout(pick);
    ph->setContentsMargins(0, 0, 0, 0);
    ph->addWidget(textLabel(QStringLiteral("申请延长"), 13, esos::label));
    ph->addStretch(1);
    QLabel* label = textLabel(_c->delayLabel(), 13, esos::ink());
    label->setObjectName(QStringLiteral("extendDelayLabel"));
    ph->addWidget(label);
    // The arrow marks the row as one that opens a list, so it is left out when the delay is read
    // only.
    if (_c->isEdit())
        ph->addWidget(textLabel(QStringLiteral("›"), 14, esos::secondary()));
    in->addWidget(pick);
    auto* nh = new QHBoxLayout;
    nh->addWidget(textLabel(QStringLiteral("延长后最晚发货时间"), 13, esos::label));
    nh->addStretch(1);
    // Empty when the order has no readable latest shipping time, as the derived title is then
    // empty too.
    QLabel* after = textLabel(_c->delayTimeTitle(), 13, esos::price);
    after->setObjectName(QStringLiteral("extendAfter"));
    nh->addWidget(after);
    in->addLayout(nh);
    tv->addWidget(delay);
    // Index 0 keeps the block above the reason section, which on later passes is already in the
    // layout; appending would put it below the reason and the stretch.
    v->insertWidget(0, top);

    // The search by name is what makes this block a one-time build. Choosing its contents once is
    // enough because isEdit() is settled when the logic is constructed and does not change
    // afterwards.
    if (!body->findChild<QWidget*>(QStringLiteral("extendReason"))) {
        QWidget* reason = esow::section(&in, QStringLiteral("extendReason"));
        in->addWidget(textLabel(QStringLiteral("延迟发货说明"), 15, esos::ink(), true));
        if (_c->isEdit()) {
            in->addWidget(order_form::limitedText(reason, QStringLiteral("extendReasonField"),
                                                  QStringLiteral("请详细描述延迟发货的原因。"), 116, 2000,
                                                  [c](const QString& t) {
                                                      if (c)
                                                          c->setReason(t);
                                                  }));
            in->addWidget(order_form::photoStrip(_c, 4, reason, QStringLiteral("extendPhotos"), [c] {
                return c ? c->photos()->shownUrls() : QStringList();
            }));
        } else {
            // Left empty here because the reason arrives with the loaded answer, after the first
            // pass; the lines after this block fill it on each rebuild.
            QLabel* text = textLabel(QString(), 13, esos::ink());
            text->setObjectName(QStringLiteral("extendReasonText"));
            text->setWordWrap(true);
            in->addWidget(text);
        }
        v->addWidget(reason);
        v->addStretch(1);
    }
    // In apply mode this label was not created, so the lookup gives null and nothing is written.
    if (auto* text = body->findChild<QLabel*>(QStringLiteral("extendReasonText")))
        text->setText(_c->reason());

    // There is no bar yet on the first pass. Later the old one is taken out of the layout before
    // the new one is appended, which keeps the bar in last place.
    if (_bar) {
        _column->removeWidget(_bar);
        _bar->hide();
        _bar->deleteLater();
    }
    _bar = buildBar();
    _column->addWidget(_bar);
}

// Picks the contents from the mode, the viewer's role and the state of the request, in that order.
// For example, the applicant of an agreed request sees a line of text, and the applicant of an
// undecided one sees the withdraw button.
QWidget* ExtendShipmentView::buildBar() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("extendBar"));
    bar->setFixedHeight(83);
    fillBackground(bar, esos::card());
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(16, 12, 16, 20);
    h->setSpacing(10);
    // The caption serves three ends: it is the label, it forms the object name, as in "extend:提交",
    // and it is the key press() compares. A changed caption must be changed in press() too, or the
    // button does nothing. Whether it is enabled is settled at build time, so it stays right
    // through the bar being rebuilt on updates.
    const auto button = [this, bar, h](const QString& text, bool filled) {
        QPushButton* b = esow::pill(text, filled);
        b->setParent(bar);
        b->setObjectName(QStringLiteral("extend:%1").arg(text));
        b->setEnabled(_c && !_c->sending());
        connect(b, &QPushButton::clicked, this, [this, text] { press(text); });
        // In apply mode the submit button takes stretch 1 and fills the row; in view mode the
        // buttons keep their own width.
        h->addWidget(b, filled && _c && _c->isEdit() ? 1 : 0);
    };
    // The stretch is added before the label, which pushes the text to the right edge.
    const auto stateLabel = [bar, h](const QString& text) {
        h->addStretch(1);
        QLabel* l = textLabel(text, 13, esos::muted());
        l->setParent(bar);
        l->setObjectName(QStringLiteral("extendState"));
        h->addWidget(l);
    };
    if (!_c)
        return bar;
    const PostponeState state = postponeState(_c->state());
    if (_c->isEdit()) {
        button(QStringLiteral("提交"), true);
    } else if (_c->isApplicant()) {
        if (state == PostponeState::Agree)
            stateLabel(QStringLiteral("对方已同意申请"));
        else if (state == PostponeState::Reject)
            stateLabel(QStringLiteral("对方已拒绝申请"));
        else if (state == PostponeState::Cancel)
            stateLabel(QStringLiteral("申请已取消"));
        else {
            // Reached for any state other than agreed, rejected or cancelled, so a request without
            // one of these outcomes can still be withdrawn.
            h->addStretch(1);
            button(QStringLiteral("撤回申请"), true);
        }
    } else {
        if (state == PostponeState::Agree)
            stateLabel(QStringLiteral("申请已同意"));
        else if (state == PostponeState::Reject)
            stateLabel(QStringLiteral("申请已拒绝"));
        else if (state == PostponeState::Cancel)
            stateLabel(QStringLiteral("申请已取消"));
        else {
            // The same fallback for the other party: without an outcome, both answers are on
            // offer, with the agreeing one filled.
            h->addStretch(1);
            button(QStringLiteral("拒绝申请"), false);
            button(QStringLiteral("同意申请"), true);
        }
    }
    return bar;
}

// Maps a caption to its confirmation and step; an unknown caption matches no branch and is
// ignored. Nothing is sent from here directly, since the step starts in the dialog's callback, and
// that callback holds the guarded pointer instead of this page.
void ExtendShipmentView::press(const QString& text) {
    const QPointer<ExtendShipmentLogic> c = _c;
    if (!c)
        return;
    if (text == QStringLiteral("提交"))
        showConfirmContentDialog(this, QStringLiteral("确认提交延长发货申请吗？"),
                                 QStringLiteral("需要双方协商同意才可修改最晚发货时间"),
                                 [c] { esRun(c, &ExtendShipmentLogic::postponedOrder); });
    else if (text == QStringLiteral("撤回申请"))
        showConfirmDialog(this, QStringLiteral("确认撤回延长发货申请吗？"),
                          [c] { esRun(c, &ExtendShipmentLogic::cancelPostponed); });
    else if (text == QStringLiteral("拒绝申请"))
        showConfirmDialog(this, QStringLiteral("确认拒绝延长发货申请吗？"),
                          [c] { esRun(c, &ExtendShipmentLogic::rejectPostponed); });
    else if (text == QStringLiteral("同意申请"))
        showConfirmDialog(this, QStringLiteral("确认同意延长发货申请吗？"),
                          [c] { esRun(c, &ExtendShipmentLogic::agreePostponed); });
}

} // namespace kavri

#include "moc_extend_shipment_view.cpp"
