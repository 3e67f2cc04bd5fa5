/*
 * Shows one trade record taken from the route's arguments, without a request of its own.
 * fromRoute() unpacks the record, the logic derives the detail rows and the order route from it,
 * and the view reads both once in its constructor. Nothing redraws later, so the page is a
 * snapshot of what the list passed. The record's Type and InType strings steer the choices: which
 * rows appear, how numbers are labelled and where the order box leads. Without a record the page
 * ends in an empty view.
 */
#include "kavri_app/pages/home/mine/wallet/tradelist/detail/mine_wallet_trade_detail.h"

#include "kavri_app/component/title_bar.h"
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/placeholder_views.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/pages/home/mine/wallet/tradelist/mine_wallet_trade_list.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/theme/wallet_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace wst = wallet_style;

// The extra argument makes fromRoute() the way the logic is built, because the record has to come
// out of the route; a default-built logic would hold none.
const PageRegistered kTradeDetailPage = registerPage<MineWalletTradeDetailView, MineWalletTradeDetailLogic>(
    PageName::MineWalletTradeDetailView, BindingName::MineWalletTradeDetailBinding,
    &MineWalletTradeDetailLogic::fromRoute);

// Compares whole strings with case, so "mbPlan" and "mbplanrefund" must keep their differing
// capitals. A missing Type is treated as an empty string and matches none of the kinds asked for
// in this page.
bool tradeTypeIs(const MineTransModel& r, std::initializer_list<const char*> kinds) {
    const QString type = r.Type.value_or(QString());
    for (const char* k : kinds)
        if (type == QLatin1String(k))
            return true;
    return false;
}

// A detail row: the label takes two ninths of the width, the value the rest, on one line.
class TradeDetailRow final : public QWidget {
public:
    // The two labels are placed by hand in resizeEvent() and sit in no layout, so the row has to
    // set its own height.
    TradeDetailRow(const QString& label, const QString& value, QWidget* parent) : QWidget(parent) {
        _label = wallet::lineLabel(label, 14, wst::muted(), false, this);
        _value = wallet::lineLabel(value, 14, wst::ink(), false, this);
        _value->setObjectName(QStringLiteral("tradeDetailValue"));
        setFixedHeight(30);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // Multiplying first matters, as 2 / 9 alone is 0 in integers. At a width of 300 the label
        // gets 600 / 9 = 66 and the value the other 234, so rounding leaves no gap.
        const int labelWidth = width() * 2 / 9;
        _label->setGeometry(0, 0, labelWidth, height());
        _value->setGeometry(labelWidth, 0, width() - labelWidth, height());
    }

private:
    QLabel* _label;
    QLabel* _value;
};

} // namespace

MineWalletTradeDetailLogic::MineWalletTradeDetailLogic(std::optional<MineTransModel> record)
    : _record(std::move(record)) {}

std::unique_ptr<MineWalletTradeDetailLogic> MineWalletTradeDetailLogic::fromRoute(const RouteInfo& route) {
    const QVariant v = route.arguments.value(kRouteValueKey);
    std::optional<MineTransModel> record;
    // A missing argument, or one of another type, cannot convert and leaves the record empty,
    // which the view handles. The key is the one the trade list uses when it opens this page, so
    // both sides must change together.
    if (v.canConvert<MineTransModel>())
        record = v.value<MineTransModel>();
    return std::make_unique<MineWalletTradeDetailLogic>(std::move(record));
}

// Each kind is looked up by a different field: "mbPlan" by Pid, "mbshop" by BookNumber, and
// "vipdeposit" by none, since it opens a record page at index 1. A shop trade numbered "A1" gives
// the order detail route with id "A1" and fromTag "tran". Refund kinds match nothing and return
// the empty route, which the order box takes as no target.
QString MineWalletTradeDetailLogic::orderRoute() const {
    if (!_record)
        return {};
    const MineTransModel& r = *_record;
    if (tradeTypeIs(r, {"mbPlan"}))
        return routeText(QStringLiteral("/plan/order/detail"),
                         {{QStringLiteral("id"), ValueUtil::orEmpty(r.Pid)}});
    if (tradeTypeIs(r, {"mbshop"}))
        return routeText(QStringLiteral("/mine/orders/detail"),
                         {{QStringLiteral("id"), ValueUtil::orEmpty(r.BookNumber)},
                          {QStringLiteral("fromTag"), QStringLiteral("tran")}});
    if (tradeTypeIs(r, {"vipdeposit"}))
        return routeText(QStringLiteral("/member_recharge/renewal_record"),
                         {{QStringLiteral("index"), QStringLiteral("1")}});
    return {};
}

// The order of appending is the order on screen. An outgoing trade yields five rows, the two
// payment rows first; any other yields the last three. The final flag marks the rows that copy()
// accepts.
QList<MineWalletTradeDetailLogic::Row> MineWalletTradeDetailLogic::rows() const {
    QList<Row> out;
    if (!_record)
        return out;
    const MineTransModel& r = *_record;
    // A missing InType does not count as outgoing, so the payment rows are left out for it.
    if (r.InType.value_or(QString()) == QLatin1String("out")) {
        out.append({QStringLiteral("支付方式"), ValueUtil::orNullWord(r.PaymentMethodTitle), false});
        out.append({QStringLiteral("支付单号"), ValueUtil::orNullWord(r.PayNum), true});
    }
    out.append({QStringLiteral("交易时间"), ValueUtil::orNullWord(r.InTimeTitle), false});
    out.append({QStringLiteral("订单类型"), ValueUtil::orNullWord(r.TypeTitle), false});
    // Only the label differs for a refund; the value is BookNumber in both cases.
    const bool refund = tradeTypeIs(r, {"mbshoprefund", "mbplanrefund"});
    out.append({refund ? QStringLiteral("退款单号") : QStringLiteral("定单号"),
                ValueUtil::orNullWord(r.BookNumber), true});
    return out;
}

// The view makes each row tappable, whether it copies or not, so the rows without a number to copy
// are turned away here.
void MineWalletTradeDetailLogic::copy(const Row& row) const {
    if (!row.copies)
        return;
    QGuiApplication::clipboard()->setText(row.value);
    // The label becomes part of the message: the pay number's row gives "支付单号复制成功".
    feedback().toast(row.label + QStringLiteral("复制成功"), ToastKind::Success);
}

MineWalletTradeDetailView::MineWalletTradeDetailView(MineWalletTradeDetailLogic* logic, QWidget* parent)
    : QWidget(parent), _logic(logic) {
    setObjectName(QStringLiteral("mineWalletTradeDetailView"));
    fillBackground(this, wst::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("交易详情"), this));
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    l->addWidget(scroll, 1);
    auto* body = new QWidget;
    QVBoxLayout* v = blocks::columnOf(body, 12, QMargins(12, 12, 12, 12));
    scroll->setWidget(body);
    // Also covers a null logic. The code below dereferences both the logic and its record
    // unchecked, so this return has to stay ahead of it.
    if (!logic || !logic->record()) {
        // Opened without its record (a link that named none): say so rather than show a blank page.
        v->addWidget(new EmptyView({}, body));
        v->addStretch(1);
        return;
    }
    // A reference into the logic's own record, good for the constructor only; the tap handlers
    // below therefore capture copies, never this reference.
    const MineTransModel& r = *logic->record();
    auto* first = new blocks::Card(wst::card(), body, wst::cardRadius);
    first->setObjectName(QStringLiteral("tradeDetailCard"));
    QVBoxLayout* fv = blocks::columnOf(first, 8, QMargins(16, 18, 16, 14));
    QLabel* amount = wallet::lineLabel(tradeAmountText(r), 28, wst::ink(), true, first);
    amount->setObjectName(QStringLiteral("tradeDetailAmount"));
    amount->setAlignment(Qt::AlignCenter);
    fv->addWidget(amount);
    QLabel* type = wallet::lineLabel(ValueUtil::shownText(r.TypeTitle), 13, wst::muted(), false, first);
    type->setAlignment(Qt::AlignCenter);
    fv->addWidget(type);
    fv->addSpacing(8);
    const QPointer<MineWalletTradeDetailLogic> owner(logic);
    for (const MineWalletTradeDetailLogic::Row& row : logic->rows()) {
        // The handler holds its own copy of the row, because the list from rows() is gone once the
        // loop ends, and a guarded pointer in case the logic goes before a tap.
        auto* tap = blocks::tapBox(
            [owner, row] {
                if (owner)
                    owner->copy(row);
            },
            first);
        tap->setObjectName(QStringLiteral("tradeDetailRow_") + row.label);
        QVBoxLayout* tl = blocks::columnOf(tap);
        auto* line = new TradeDetailRow(row.label, row.value, tap);
        // The row widget covers the whole tap box, so it has to let the mouse through for the tap
        // to arrive.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        tl->addWidget(line);
        fv->addWidget(tap);
    }
    v->addWidget(first);

    auto* second = new blocks::Card(wst::card(), body, wst::cardRadius);
    second->setObjectName(QStringLiteral("tradeOrderCard"));
    QVBoxLayout* sv = blocks::columnOf(second, 10, QMargins(16, 14, 16, 14));
    sv->addWidget(wallet::lineLabel(QStringLiteral("订单详情"), 15, wst::ink(), true, second));
    // Worked out once and copied into the handler. With an empty route the box is still drawn, but
    // a tap on it does nothing.
    const QString route = logic->orderRoute();
    auto* box = blocks::tapBox(
        [route] {
            if (!route.isEmpty())
                navigation().toNamed(route);
        },
        second);
    box->setObjectName(QStringLiteral("tradeOrderBox"));
    QHBoxLayout* bh = blocks::rowOf(box, 10);
    QWidget* picture =
        ImageHelper::loadWHImage(cards::pictureAddress(ValueUtil::shownText(r.PicPath)), 80, 60);
    picture->setFixedSize(80, 60);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    bh->addWidget(picture);
    QVBoxLayout* tv = new QVBoxLayout;
    tv->setSpacing(6);
    QLabel* name = wallet::lineLabel(ValueUtil::shownText(r.Name), 14, wst::ink(), false, box);
    // Takes the width from the box and not from the text; otherwise a long name would raise the
    // minimum width of the card, while the horizontal scroll bar is off.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    tv->addWidget(name);
    // A plan refund shares the plan's label, although orderRoute() gives only "mbPlan" a route.
    const QString numberLabel =
        tradeTypeIs(r, {"mbPlan", "mbplanrefund"}) ? QStringLiteral("企划ID") : QStringLiteral("交易单号");
    QLabel* number = wallet::lineLabel(numberLabel + QLatin1Char(' ') + ValueUtil::shownText(r.BookNumber),
                                       12, wst::muted(), false, box);
    number->setObjectName(QStringLiteral("tradeOrderNumber"));
    number->setAttribute(Qt::WA_TransparentForMouseEvents);
    tv->addWidget(number);
    bh->addLayout(tv, 1);
    sv->addWidget(box);
    v->addWidget(second);
    v->addStretch(1);
}

} // namespace kavri

#include "moc_mine_wallet_trade_detail.cpp"
