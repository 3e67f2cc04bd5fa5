#include "kavri_app/pages/home/oc/design_detail/oc_design_detail_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/count.h"
#include "kavri_app/models/design_sell_by_member_model.h"
#include "kavri_app/service/api_service_goods.h"
#include "kavri_app/service/api_service_oc.h"

#include <QPointer>

namespace kavri {

OCDesignDetailLogic::OCDesignDetailLogic(const RouteInfo& route)
    : _id(routeParameter(route, QStringLiteral("id"))) {}

QString OCDesignDetailLogic::tagFor(const RouteInfo& route) {
    return detailTagOf(QStringLiteral("OCDesignDetailLogic"), route);
}

void OCDesignDetailLogic::onInit() {
    spawn(getBalance());
    spawn(loadData());
}

bool OCDesignDetailLogic::isPaid() const {
    return _detail && _detail->PreSale.value_or(QString()) == QLatin1String("0");
}

bool OCDesignDetailLogic::isReceived() const {
    return _detail && _detail->IsReceived.value_or(QString()) == QLatin1String("1");
}

QString OCDesignDetailLogic::level() const {
    // A design for the close ones carries its level in the price's whole part.
    // Absent, it is the first level; a value that is no whole number is no level at all.
    if (!_detail || money::isMissing(_detail->PriceLeft))
        return QStringLiteral("1");
    return Count(_detail->PriceLeft.sent()).text();
}

std::optional<Money> OCDesignDetailLogic::price() const {
    return _detail ? money::shown(_detail->Price) : std::nullopt;
}

QCoro::Task<void> OCDesignDetailLogic::getBalance() {
    QPointer<OCDesignDetailLogic> self(this);
    auto reading = readWalletBalance();
    const std::optional<Money> read = co_await std::move(reading);
    if (self && read) {
        self->_balance = read;
        self->update();
    }
}

QCoro::Task<void> OCDesignDetailLogic::loadData() {
    QPointer<OCDesignDetailLogic> self(this);
    const quint64 load = ++_loads;
    const QString gid = _id;
    auto detailCall = ocApi().ocDesignDetail(gid);
    std::optional<OcDesignDetailModel> detail = co_await std::move(detailCall);
    if (!self || load != self->_loads)
        co_return;
    auto buyersCall = goodsApi().designSellByMember(gid);
    const std::optional<DesignSellByMemberModel> buyers = co_await std::move(buyersCall);
    // A newer load (after a later success) shows its own answers.
    if (!self || load != self->_loads)
        co_return;
    // The record and its buyers are taken together: a view drawn between the two answers (for the
    // balance, say) would show a claim made with the buyers counted before it.
    self->_detail = std::move(detail);
    self->_buyerTotal = buyers ? buyers->total : Count();
    if (buyers && buyers->members)
        self->_buyerFaces = *buyers->members;
    self->update();
}

void OCDesignDetailLogic::toPaySuccessPage() {
    feedback().toast(QStringLiteral("购买成功"));
    spawn(getBalance());
    spawn(loadData());
    Q_EMIT succeeded();
}

QCoro::Task<PaymentOutcome> OCDesignDetailLogic::createOrder(QString channel) {
    const std::optional<PayChannel> payChannel = payChannelOf(channel);
    if (!payChannel)
        co_return PaymentOutcome{PaymentEnd::NoOrder, std::nullopt, false};
    _payment = channel;
    const QString gid = _detail ? _detail->id.value_or(QString()) : QString();
    PaymentOrder order;
    order.label = QString::fromUtf8(kOcDesignPayLabel);
    order.channel = *payChannel;
    order.create = [gid, channel] { return ocApi().ocDesignCreateOrder(gid, channel); };
    order.name = [](const OrderCreateEntity&) { return QString::fromUtf8(kOcDesignPayLabel); };
    order.badTotalText = QStringLiteral("价格不符合规格");
    if (*payChannel == PayChannel::Wallet) {
        order.expectedTotal = price();
        order.walletBalance = _balance;
    }
    // The wallet's success says only "购买成功"; the outside apps' say "支付成功" first.
    order.walletToast = false;
    PaymentOwner owner;
    owner.context = this;
    owner.guard = _guard;
    const QPointer<OCDesignDetailLogic> self(this);
    QCoro::Task<PaymentOutcome> paying = PaymentFlow::pay(owner, std::move(order));
    update();
    PaymentOutcome outcome = co_await std::move(paying);
    if (!self)
        co_return outcome;
    // Only a payment of this page's own order reaches here paid.
    if (outcome.paid())
        self->toPaySuccessPage();
    self->update();
    co_return outcome;
}

QCoro::Task<bool> OCDesignDetailLogic::claim() {
    if (_claiming)
        co_return false;
    _claiming = true;
    update();
    QPointer<OCDesignDetailLogic> self(this);
    const QString gid = _detail ? _detail->id.value_or(QString()) : _id;
    auto sending = ocApi().ocDesignCreateOrder(gid, QStringLiteral("intimate"));
    const std::optional<OrderCreateEntity> answer = co_await std::move(sending);
    if (!self)
        co_return answer.has_value();
    self->_claiming = false;
    if (answer) {
        feedback().toast(QStringLiteral("领取成功"));
        spawn(self->getBalance());
        spawn(self->loadData());
        Q_EMIT self->succeeded();
    }
    self->update();
    co_return answer.has_value();
}

} // namespace kavri

#include "moc_oc_design_detail_logic.cpp"
