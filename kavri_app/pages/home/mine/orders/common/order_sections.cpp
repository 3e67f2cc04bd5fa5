#include "kavri_app/pages/home/mine/orders/common/order_sections.h"

#include "kavri_app/component/timer/countdowns.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/tap_area.h"
#include "kavri_app/pages/home/mine/orders/common/order_rules.h"
#include "kavri_app/pages/home/mine/orders/common/order_widgets.h"
#include "kavri_app/theme/mine_orders_style.h"
#include "kavri_app/utils/money.h"
#include "kavri_app/utils/value_util.h"

#include <QHBoxLayout>

namespace kavri::order_sections {

namespace {

namespace mos = mine_orders_style;
namespace ow = order_widgets;

} // namespace

QWidget* status(const QString& title) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionStatus"));
    QLabel* l = textLabel(title, 18, mos::ink(), true);
    l->setObjectName(QStringLiteral("statusTitle"));
    in->addWidget(l);
    return card;
}

QWidget* autoReceipt(const QString& deadline, std::function<void()> ended) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionAutoReceipt"));
    auto* h = new QHBoxLayout;
    h->addWidget(textLabel(QStringLiteral("还剩 "), 14, mos::ink()));
    TimerCountOptions opt;
    opt.type = QStringLiteral("day");
    opt.size = 14;
    opt.color = mos::ink();
    h->addWidget(new TimerCount(std::move(ended), deadline, 0, opt));
    h->addWidget(textLabel(QStringLiteral(" 订单将自动收货"), 14, mos::ink()));
    h->addStretch(1);
    in->addLayout(h);
    return card;
}

QWidget* quantity(const OrderEntity& o) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionQuantity"));
    const QString amount =
        ValueUtil::shownText(o.Amount).isEmpty() ? QStringLiteral("1") : ValueUtil::shownText(o.Amount);
    in->addWidget(ow::line(QStringLiteral("购买数量"), QString(amount + QStringLiteral(" 件")),
                           QStringLiteral("quantity")));
    return card;
}

QWidget* latestShipping(const OrderEntity& o) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionLatestShipping"));
    in->addWidget(ow::line(QStringLiteral("最晚发货时间"), ValueUtil::shownText(o.ShipPreTimeTitle)));
    return card;
}

QWidget* orderInfo(const OrderEntity& o, const QString& name, std::function<void()> openSnapshot) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, name);
    in->addWidget(textLabel(QStringLiteral("订单信息"), 15, mos::ink(), true));
    in->addWidget(ow::line(QStringLiteral("订单编号"), ValueUtil::shownText(o.BookNumber),
                           QStringLiteral("bookNumber"), ow::copyLink(ValueUtil::shownText(o.BookNumber))));
    in->addWidget(ow::line(QStringLiteral("支付方式"), ValueUtil::shownText(o.PaymentMethodTitle)));
    in->addWidget(ow::line(QStringLiteral("下单时间"), ValueUtil::shownText(o.AccTimeTitle)));
    in->addWidget(ow::line(QStringLiteral("发货方式"), ValueUtil::shownText(o.ShipTitle)));
    if (o.payStateKind() == OrderPayState::Paid) {
        auto* view = new TapArea(std::move(openSnapshot));
        view->setObjectName(QStringLiteral("snapshotLink"));
        view->setCursor(Qt::PointingHandCursor);
        auto* vh = new QHBoxLayout(view);
        vh->setContentsMargins(0, 0, 0, 0);
        vh->addWidget(textLabel(QStringLiteral("查看"), 13, mos::primary));
        in->addWidget(ow::line(QStringLiteral("交易快照"), QString(), QString(), view));
        in->addWidget(ow::line(QStringLiteral("支付宝/微信交易号"), ValueUtil::shownText(o.PayNum)));
        in->addWidget(ow::line(QStringLiteral("付款时间"), ValueUtil::shownText(o.PayTimeTitle)));
    }
    if (o.shipStateKind() == OrderShipState::WaitReceived)
        in->addWidget(ow::line(QStringLiteral("发货时间"), ValueUtil::shownText(o.SendTimeTitle)));
    if (o.lockStateKind() == OrderLockState::Finished)
        in->addWidget(ow::line(QStringLiteral("成交时间"), ValueUtil::shownText(o.FinishTimeTitle)));
    return card;
}

QWidget* refundDetails(const RefundInfoEntity& r) {
    QVBoxLayout* in = nullptr;
    QWidget* card = ow::section(&in, QStringLiteral("sectionRefund"));
    in->addWidget(textLabel(QStringLiteral("退款详情"), 15, mos::ink(), true));
    in->addWidget(ow::line(QStringLiteral("退款类型"), order_rules::refundTypeLabel(r.RType, r.IsOverAll),
                           QStringLiteral("refundType")));
    in->addWidget(ow::line(QStringLiteral("退款原因"), ValueUtil::shownText(r.Reason)));
    in->addWidget(ow::line(QStringLiteral("退款金额"), money::shownAsSentWith(u"¥", r.RefundPrice)));
    if (r.RType == QLatin1String("return"))
        in->addWidget(ow::line(QStringLiteral("退款数量"),
                               QString(ValueUtil::shownText(r.RefundCount) + QStringLiteral(" 件")),
                               QStringLiteral("refundCount")));
    in->addWidget(ow::line(QStringLiteral("申请时间"), ValueUtil::shownText(r.AccTime)));
    return card;
}

QLabel* payAmount(const Amount& total) {
    QLabel* l = new QLabel;
    l->setObjectName(QStringLiteral("payAmount"));
    l->setTextFormat(Qt::RichText);
    // An amount that is none shows none, and no "¥" before a pasted text.
    const auto parts = order_rules::payAmountParts(total);
    if (!parts)
        return l;
    const auto& [whole, fraction] = *parts;
    l->setText(QStringLiteral("<span style=\"color:%1\"><span style=\"font-size:15px\">¥</span>"
                              "<span style=\"font-size:22px;font-weight:bold\">%2</span>"
                              "<span style=\"font-size:14px\">.%3</span></span>")
                   .arg(mos::price.name(), whole.toHtmlEscaped(), fraction.toHtmlEscaped()));
    return l;
}

void trackLines(const QList<Express>& events, QVBoxLayout* into, const std::optional<QString>& copied) {
    for (const Express& e : events) {
        QLabel* l = textLabel(QString(QStringLiteral("○ ") + ValueUtil::shownText(e.AcceptTime) +
                                      QLatin1Char(' ') + ValueUtil::shownText(e.AcceptStation)),
                              12, mos::secondary());
        l->setWordWrap(true);
        if (!copied) {
            into->addWidget(l);
            continue;
        }
        auto* lineArea = new TapArea([what = *copied] { UtilsHelper::doCopy(what); });
        auto* h = new QHBoxLayout(lineArea);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(l);
        into->addWidget(lineArea);
    }
}

} // namespace kavri::order_sections
