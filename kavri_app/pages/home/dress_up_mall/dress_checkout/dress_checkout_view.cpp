/*
 * Draws the bag sheet from the controller's state and sends taps back to it. The view keeps no bag
 * data of its own: a tap calls the controller, the controller updates, and the whole body is built
 * again from the new state. Manage mode swaps the quantities, the sum and the checkout button for
 * delete buttons. Checkout opens the channel dialog; the sheet closes when the controller signals
 * it or once deleting the chosen lines is confirmed. The controller is held weakly, and without
 * one the body stays empty.
 */
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_view.h"

#include "kavri_app/framework/core/call_copy.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/theme/dialog_theme.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/pages/home/dress_up_mall/dress_checkout/dress_checkout_logic.h"
#include "kavri_app/theme/dress_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace bst = dress_style;

// Titles come from the bag's data, so they are shown as plain text: a "<b>" in one appears as
// typed instead of changing the format.
QLabel* bagText(const QString& text, int size, const QColor& colour, bool bold, QWidget* parent,
                const char* name = nullptr) {
    QLabel* l = textLabel(text, size, colour, bold, parent);
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(QLatin1String(name));
    return l;
}

// The corner radius of 19 is half the height of 38, which gives fully round ends; change the two
// together.
QPushButton* bagRedButton(const QString& text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(100, 38);
    b->setStyleSheet(
        QString(QStringLiteral("QPushButton{border:none;border-radius:19px;color:#FFFFFF;font-size:14px;"
                               "font-weight:bold;background:") +
                bst::red.name() + QStringLiteral(";}")));
    return b;
}

// The mark lets the mouse through so that a press on it reaches the row it sits in. The object
// name tells the two states apart.
QWidget* selectionMark(bool on, QWidget* parent) {
    auto* mark = new AssetIcon(on ? QStringLiteral("assets/images/icon_cashout_on.png")
                                  : QStringLiteral("assets/images/icon_cashout_off.png"),
                               QSize(16, 16), std::nullopt, parent);
    mark->setObjectName(on ? QStringLiteral("markOn") : QStringLiteral("markOff"));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    return mark;
}

} // namespace

DressCheckoutView::DressCheckoutView(DressCheckoutLogic* logic, QPointer<QWidget> opener,
                                     std::function<void()> close, QWidget* parent)
    : QWidget(parent), _logic(logic), _opener(std::move(opener)), _close(std::move(close)) {
    setObjectName(QStringLiteral("dressCheckoutView"));
    setMinimumSize(360, 420);
    // Over the item page, which keeps the readable width in a wide window, the bag keeps it too:
    // across the whole window its title and "管理" lay far out beside the page.
    setMaximumWidth(int(DesktopMetrics::contentMax));
    // The sheet is opaque: the page it lies over must not show through its rows.
    fillBackground(this, dialogThemeColors().container);
    // The layout has to exist before the first rebuild(), which casts layout() to a QVBoxLayout
    // and adds the body to it.
    blocks::columnOf(this);
    if (_logic) {
        follow(_logic.data(), this, [this] { rebuild(); });
        connect(_logic.data(), &DressCheckoutLogic::closeSheet, this, [this] { callCopy(_close); });
    }
    rebuild();
}

// Replaces the whole body, so no widget below may be kept across an update. A click inside the
// body can lead here, for example from the manage button through updateManage, so the old body
// goes to blocks::retire rather than being deleted on the spot.
void DressCheckoutView::rebuild() {
    if (_body)
        blocks::retire(_body);
    _body = new QWidget(this);
    static_cast<QVBoxLayout*>(layout())->addWidget(_body);
    QVBoxLayout* v = blocks::columnOf(_body, 0, QMargins(16, 14, 16, 14));
    if (!_logic)
        return;
    const DressCheckoutState& s = _logic->state();
    // The handlers capture this weak copy and test it when they run, since the controller can go
    // away while the sheet is still open.
    const QPointer<DressCheckoutLogic> logic = _logic;
    auto* head = new QHBoxLayout;
    head->addWidget(
        bagText(QStringLiteral("购物袋（%1）").arg(s.carts.size()), 16, bst::ink, true, _body, "bagTitle"));
    head->addStretch(1);
    auto* manage = new QPushButton(s.isManage ? QStringLiteral("退出管理") : QStringLiteral("管理"), _body);
    manage->setObjectName(QStringLiteral("bagManage"));
    manage->setFlat(true);
    manage->setCursor(Qt::PointingHandCursor);
    manage->setStyleSheet(QStringLiteral("QPushButton{border:none;font-size:14px;color:#1F2329;}"));
    connect(manage, &QPushButton::clicked, this, [logic] {
        if (logic)
            logic->updateManage(!logic->state().isManage);
    });
    head->addWidget(manage);
    v->addLayout(head);
    v->addSpacing(10);
    auto* scroll = new QScrollArea(_body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* list = new QWidget;
    QVBoxLayout* lv = blocks::columnOf(list, 12);
    for (const DressSkinCart& line : s.carts) {
        // Copied out of the line, because the tap runs later, when a reload may have replaced the
        // carts list that line refers to.
        const QString lineId = line.id.value_or(QString());
        const Money total = line.unitPrice();
        const QString productId = line.ProId.value_or(QString());
        const QString cate = line.Cate1.value_or(QString());
        auto* row = blocks::tapBox(
            [logic, lineId, total, productId, cate] {
                if (logic)
                    logic->singleSelect(lineId, total, productId, cate);
            },
            list);
        row->setObjectName(QStringLiteral("bagLine_") + lineId);
        QHBoxLayout* h = blocks::rowOf(row, 10);
        h->addWidget(selectionMark(s.isSelected(lineId), row));
        const QString banner = line.Banner.value_or(QString());
        // The text "null" is treated like a missing banner, so neither is turned into a picture
        // address.
        QWidget* pic = ImageHelper::loadWHCirImage(
            banner.isEmpty() || banner == QLatin1String("null") ? QString() : cards::pictureAddress(banner),
            80, 80, 6);
        pic->setAttribute(Qt::WA_TransparentForMouseEvents);
        h->addWidget(pic);
        auto* texts = new QWidget(row);
        texts->setAttribute(Qt::WA_TransparentForMouseEvents);
        QVBoxLayout* tv = blocks::columnOf(texts, 6);
        tv->addWidget(bagText(ValueUtil::truncateString(line.Title.value_or(QString()), 12), 14, bst::ink,
                              true, texts));
        // A line without a quantity is shown as ×1. In manage mode the label is left out.
        if (!s.isManage)
            tv->addWidget(bagText(QString(QStringLiteral("×") + line.Quantity.value_or(QStringLiteral("1"))),
                                  12, bst::secondaryInk, false, texts, "bagQuantity"));
        auto* priceRow = new QHBoxLayout;
        // A line whose price could not be read shows no figure.
        const std::optional<Money> shownTotal = line.lineTotal();
        priceRow->addWidget(bagText(shownTotal ? dressAmountText(*shownTotal) : QString(), 15, bst::red, true,
                                    texts, "bagLineTotal"));
        priceRow->addStretch(1);
        tv->addLayout(priceRow);
        h->addWidget(texts, 1);
        if (s.isManage) {
            // Unlike the picture and the texts, this button keeps its mouse events, so pressing it
            // asks about deletion instead of toggling the row.
            auto* del = new QPushButton(row);
            del->setObjectName(QStringLiteral("bagDelete"));
            del->setFixedSize(28, 28);
            del->setFlat(true);
            del->setCursor(Qt::PointingHandCursor);
            del->setIcon(QIcon(QStringLiteral(":/assets/images/icon_dress_checkout_delete.png")));
            // The controller is tested when the member confirms, not when the button is pressed,
            // since it may vanish in between. Passing true removes just this line from the
            // selection and keeps the other choices.
            connect(del, &QPushButton::clicked, this, [this, logic, lineId] {
                showConfirmDialog(this, QStringLiteral("确认将这1个商品删除？"), [logic, lineId] {
                    if (logic)
                        spawn(logic->skinDelCart(lineId, true));
                });
            });
            h->addWidget(del);
        }
        lv->addWidget(row);
    }
    // Takes up the spare height, so a few rows stay together at the top.
    lv->addStretch(1);
    // The list was made without a parent; setWidget hands it to the scroll area, which owns it
    // from then on.
    scroll->setWidget(list);
    v->addWidget(scroll, 1);
    auto* foot = new QHBoxLayout;
    auto* all = blocks::tapBox(
        [logic] {
            if (logic)
                logic->allSelect();
        },
        _body);
    all->setObjectName(QStringLiteral("bagSelectAll"));
    QHBoxLayout* ah = blocks::rowOf(all, 6);
    ah->addWidget(selectionMark(s.isAllSelected, all));
    QLabel* allText = bagText(QStringLiteral("全选"), 13, bst::ink, false, all);
    allText->setAttribute(Qt::WA_TransparentForMouseEvents);
    ah->addWidget(allText);
    foot->addWidget(all);
    foot->addStretch(1);
    if (s.isManage) {
        QPushButton* del = bagRedButton(QStringLiteral("删除"), _body, "bagDeleteChosen");
        connect(del, &QPushButton::clicked, this, [this, logic] {
            if (!logic)
                return;
            // The count is fixed at the click for the question's text, while the ids are read
            // again on confirming. Three chosen lines ask about 3 and send three ids, if the
            // selection has not changed.
            const int n = int(logic->state().selected.size());
            showConfirmDialog(this, QStringLiteral("确认将这%1个商品删除？").arg(n), [this, logic] {
                if (!logic)
                    return;
                spawn(logic->skinDelCart(logic->state().selectedLineIds()));
                // The sheet closes without waiting for the server's answer. The deletion goes on
                // in the controller, which outlives this view's body.
                callCopy(_close);
            });
        });
        foot->addWidget(del);
    } else {
        foot->addWidget(
            bagText(QStringLiteral("已选(%1),合计:").arg(s.selected.size()), 13, bst::ink, false, _body));
        foot->addWidget(
            bagText(dressAmountText(s.selectedPrice), 16, bst::red, true, _body, "bagSelectedPrice"));
        foot->addSpacing(10);
        QPushButton* go = bagRedButton(QStringLiteral("去结算"), _body, "bagGo");
        // Reflects busy() at the time of the rebuild. An add or quantity change sets the busy flag
        // without an update, so the button can still look enabled then; checkout() therefore tests
        // again.
        go->setEnabled(!_logic->busy());
        connect(go, &QPushButton::clicked, this, [this] { checkout(); });
        foot->addWidget(go);
    }
    v->addSpacing(10);
    v->addLayout(foot);
}

// Opens the channel dialog over this sheet but passes the original opener along. The sheet closes
// once the bag is paid, so the wear question needs a widget that stays.
void DressCheckoutView::checkout() {
    if (!_logic || _logic->busy())
        return;
    if (_logic->state().selected.isEmpty()) {
        feedback().toast(QStringLiteral("请添加商品"));
        return;
    }
    showDressChannelDialog(this, _opener, _logic);
}

// Both pointers become weak before the builder captures them. A null bag is accepted: the view
// then connects nothing and shows an empty body.
void showDressCheckoutSheet(QWidget* opener, DressCheckoutLogic* logic) {
    const QPointer<QWidget> from(opener);
    const QPointer<DressCheckoutLogic> bag(logic);
    showSheetFor(opener, [from, bag](PanelClose close) -> QWidget* {
        return new DressCheckoutView(bag, from, close);
    });
}

} // namespace kavri

#include "moc_dress_checkout_view.cpp"
