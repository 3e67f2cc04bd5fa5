/*
 * Builds the designs tab: a heading with a rules button, the refreshing list of design cards and,
 * for an owner, two buttons beneath. The list names its controller by a tag made from the detail
 * controller's, the same one under which that controller registers it. Taps on a card come back
 * through weak pointers and end in openDesign, in buy with its payment sheet, or in a claim on the
 * list controller. The number on the owner's design button belongs to the detail controller and is
 * read again at each of its updates.
 */
#include "kavri_app/pages/home/oc/detail/oc_detail_dress_view.h"

#include "kavri_app/component/dialogs/general_document_view.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/list/paged_list.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/oc_cards.h"
#include "kavri_app/component/widgets/oc_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/home/oc/detail/oc_design_type_select_page.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_logic.h"
#include "kavri_app/pages/home/oc/detail/oc_detail_tab_logics.h"
#include "kavri_app/pages/home/oc/product_management/oc_dress_refuse_view.h"
#include "kavri_app/theme/oc_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

namespace ost = oc_style;

// The count goes in as text and is not parsed: "3" gives "还可设计3个", and an empty count, as before
// the first answer, gives "还可设计0个".
QString designsLeftText(const QString& count) {
    return QStringLiteral("还可设计") + (count.isEmpty() ? QStringLiteral("0") : count) +
           QStringLiteral("个");
}

OCDetailDressView::OCDetailDressView(OCDetailDressLogic* list, OCDetailLogic* detail, QString ocId,
                                     bool isOwner, QString timeTag, QWidget* parent)
    : QWidget(parent), _list(list), _detail(detail), _ocId(std::move(ocId)), _isOwner(isOwner),
      _timeTag(std::move(timeTag)) {
    setObjectName(QStringLiteral("ocDetailDressView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The heading with the rules' page.
    auto* head = new QHBoxLayout;
    head->setContentsMargins(ost::inset, 10, ost::inset, 6);
    head->addWidget(textLabel(QStringLiteral("装扮设计"), ost::titleFontSize, ost::ink(), true));
    head->addStretch(1);
    auto* rules = oc_widgets::button(QStringLiteral("?"), ost::secondary(), false);
    rules->setObjectName(QStringLiteral("designRules"));
    rules->setFixedSize(22, 22);
    connect(rules, &QPushButton::clicked, this, [this] {
        GeneralDocumentView::open(window(), QStringLiteral("《墨舟 OC 作品排行榜规则》"),
                                  QStringLiteral("9"));
    });
    head->addWidget(rules);
    column->addLayout(head);
    // The designs.
    OCDesignCardOptions co;
    // The cards take their mode from ownership alone: "0" for the owner, "1" for a visitor.
    co.mode = _isOwner ? QStringLiteral("0") : QStringLiteral("1");
    // Card callbacks hold the view weakly, so one that fires after the tab is destroyed does
    // nothing.
    QPointer<OCDetailDressView> self(this);
    co.onBuy = [self](QString id) {
        if (self)
            self->buy(id);
    };
    co.onClaim = [self](QString id) {
        if (self && self->_list)
            spawn(self->_list->claim(id));
    };
    // The factory copies the card options at this point, so mode, onBuy and onClaim have to be set
    // above it; a later change to co would not reach the cards.
    RowSpec<ManageOcDesignModel> rows{
        [co](int) -> BoundRow<ManageOcDesignModel>* { return new OCDesignCard(co); }};
    RefreshListOptions<ManageOcDesignModel> o;
    // This text has to equal the tag used in OCDetailLogic::registerTabControllers, where the
    // controller is put lazily. With no detail controller the tag is empty.
    o.tag = _detail ? _detail->tabTag(QStringLiteral("OCDetailDressLogic")) : QString();
    o.isShowMore = false;
    o.onItemClick = [self](const ManageOcDesignModel& m, int) {
        if (self)
            self->openDesign(m);
    };
    column->addWidget(
        buildRefreshList<ManageOcDesignModel, OCDetailDressLogic>(std::move(rows), std::move(o)), 1);
    // For a visitor _manage and _design stay null, which is why refreshCount tests _design first.
    if (_isOwner) {
        auto* buttons = new QHBoxLayout;
        buttons->setContentsMargins(ost::inset, 8, ost::inset, 12);
        buttons->setSpacing(12);
        _manage = oc_widgets::button(QStringLiteral("在售管理"), ost::accent, false);
        _manage->setObjectName(QStringLiteral("designManage"));
        connect(_manage, &QPushButton::clicked, this, [this] {
            navigation().toNamed(
                routeText(QStringLiteral("/oc/productManagement"), {{QStringLiteral("id"), _ocId}}));
        });
        buttons->addWidget(_manage, 1);
        _design = oc_widgets::button(designsLeftText(QString()), ost::accent, true);
        _design->setObjectName(QStringLiteral("designMore"));
        connect(_design, &QPushButton::clicked, this, [this] { openTypeSelect(); });
        buttons->addWidget(_design, 1);
        column->addLayout(buttons);
        if (_detail)
            follow(_detail, this, [this] { refreshCount(); });
        // Following covers later changes; this direct call shows a count that had already arrived
        // before the tab was built.
        refreshCount();
    }
}

void OCDetailDressView::refreshCount() {
    if (_design)
        _design->setText(designsLeftText(_detail ? _detail->designCount() : QString()));
}

// State "2" opens the design's detail and "4" its refusal page with the remark. Any other state,
// or a missing one, leaves the tap without effect.
void OCDetailDressView::openDesign(const ManageOcDesignModel& design) {
    const QString state = design.State.value_or(QString());
    const QString id = design.id.value_or(QString());
    if (state == QLatin1String("2")) {
        navigation().toNamed(routeText(QStringLiteral("/oc/designDetail"), {{QStringLiteral("id"), id}}));
        return;
    }
    if (state == QLatin1String("4"))
        showOcDressRefuse(this, id, _ocId, design.Remark.value_or(QString()));
}

// Does nothing while a payment is busy, so no second sheet is opened over a running one. The price
// is taken from the rows already loaded, not from a new request, and stays empty when no row
// carries this id.
void OCDetailDressView::buy(const QString& id) {
    if (!_list || _list->payBusy())
        return;
    std::optional<Money> price;
    for (const ManageOcDesignModel& m : _list->pagingState().dataList)
        if (m.id.value_or(QString()) == id)
            price = money::shown(m.Price);
    PaymentDialogOptions o;
    QPointer<OCDetailDressLogic> c = _list;
    // The callback holds the list controller and copies of id and price, not the view, so the
    // order depends only on the controller still being there when a channel is picked.
    o.onSelect = [c, id, price](const QString& channel) {
        if (c)
            spawn(c->createOrder(channel, id, price));
    };
    o.amount = price;
    // Read once as the sheet opens, so the sheet is handed the balance of that moment.
    o.balance = _list->balance();
    o.showWechatPay = true;
    o.showRecharge = true;
    showPaymentDialog(this, std::move(o));
}

void OCDetailDressView::openTypeSelect() {
    showOcDesignTypeSelect(this, _ocId, _timeTag);
}

} // namespace kavri

#include "moc_oc_detail_dress_view.cpp"
