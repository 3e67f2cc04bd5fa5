// A factory order is priced as the checkout prices it: per piece from the spec's ladder (the
// first step that reaches the quantity, else the last) when the first step is a range, or the
// lot's price when the first step is a whole number; shipping on top. A ladder whose first step
// is neither cannot be ordered. Paying the order files it under the member's bought orders.
#include "factory_checkout.h"

#include "payments.h"
#include "seeded.h"

#include <QDateTime>

namespace local::factory_checkout {

namespace {

using seeded::text;

const QString kFactoryOrders = QStringLiteral("factory.orders");
const char* const kFactoryOrderKind = "factory";

QVariantMap factoryCheckoutProduct(LocalService& service, const QString& id) {
    const QVariantList products =
        service.seed(QStringLiteral("factory")).value(QStringLiteral("products")).toList();
    for (const QVariant& v : products)
        if (text(v.toMap(), QStringLiteral("id")) == id)
            return v.toMap();
    return {};
}

// A decimal price in millionths of a yuan; nothing for what is no amount.
std::optional<qint64> factoryMicroOf(const QString& amount) {
    const QString t = amount.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    if (whole.isEmpty() || fraction.size() > 6)
        return std::nullopt;
    bool ok = false;
    const qint64 yuan = whole.toLongLong(&ok);
    if (!ok || yuan < 0)
        return std::nullopt;
    qint64 micro = 0;
    if (!fraction.isEmpty()) {
        fraction = fraction.leftJustified(6, QLatin1Char('0'));
        micro = fraction.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return yuan * 1000000 + micro;
}

// "10~49" up to 49, "≥100" from 100, "50" exactly 50; nothing for anything else.
std::optional<qint64> factoryStepCount(const QString& specNum) {
    QString t = specNum;
    if (t.contains(QLatin1Char('~')))
        t = t.section(QLatin1Char('~'), 1, 1);
    else if (t.startsWith(QChar(0x2265)))
        t = t.mid(1);
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

std::optional<CommandReply> createOrder(CommandContext& c) {
    const QVariantMap product = factoryCheckoutProduct(c.service, text(c.params, QStringLiteral("gid")));
    if (product.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 quantity = text(c.params, QStringLiteral("quantity")).toLongLong(&ok);
    if (!ok || quantity < 1)
        return CommandReply::fail(-1, QStringLiteral("购买数量有误"));
    if (text(c.params, QStringLiteral("addrId")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择收货地址"));
    const QString specName = text(c.params, QStringLiteral("specName"));
    QVariantList steps;
    for (const QVariant& v : product.value(QStringLiteral("specprice")).toList())
        if (text(v.toMap(), QStringLiteral("SpecName")) == specName)
            steps.append(v);
    if (steps.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择尺寸"));
    const QString first = text(steps.first().toMap(), QStringLiteral("SpecNum"));
    bool lots = false;
    first.toLongLong(&lots);
    qint64 goodsMicro = 0;
    if (lots) {
        const auto lot = std::find_if(steps.cbegin(), steps.cend(), [&](const QVariant& s) {
            return factoryStepCount(text(s.toMap(), QStringLiteral("SpecNum"))) == quantity;
        });
        if (lot == steps.cend())
            return CommandReply::fail(-1, QStringLiteral("请选择数量"));
        goodsMicro = factoryMicroOf(text(lot->toMap(), QStringLiteral("SpecPrice"))).value_or(0);
    } else {
        const QStringList range = first.split(QLatin1Char('~'));
        bool minOk = false;
        const qint64 minimum = range.size() == 2 ? range.first().toLongLong(&minOk) : 0;
        if (!minOk)
            return CommandReply::fail(-1, QStringLiteral("商品价格不符合规格"));
        if (quantity < minimum)
            return CommandReply::fail(-1, QStringLiteral("数量不能少于") + QString::number(minimum));
        QVariantMap chosen = steps.last().toMap();
        for (const QVariant& s : steps)
            if (factoryStepCount(text(s.toMap(), QStringLiteral("SpecNum"))).value_or(0) >= quantity) {
                chosen = s.toMap();
                break;
            }
        goodsMicro = factoryMicroOf(text(chosen, QStringLiteral("SpecPrice"))).value_or(0) * quantity;
    }
    // Half up at the fen, as the client rounds a line total.
    qint64 total = (goodsMicro + 5000) / 10000;
    total += payments::fenOf(text(product, QStringLiteral("ShipPrice"))).value_or(0);

    QVariantMap details;
    details.insert(QStringLiteral("gid"), text(product, QStringLiteral("id")));
    details.insert(QStringLiteral("quantity"), quantity);
    details.insert(QStringLiteral("specName"), specName);
    details.insert(QStringLiteral("payment"), text(c.params, QStringLiteral("payment")));
    details.insert(QStringLiteral("backedName"), text(c.params, QStringLiteral("backedName")));
    details.insert(QStringLiteral("borderName"), text(c.params, QStringLiteral("borderName")));
    details.insert(QStringLiteral("effectImage"), text(c.params, QStringLiteral("effectImage")));
    details.insert(QStringLiteral("sourceImage"), text(c.params, QStringLiteral("sourceImage")));
    details.insert(QStringLiteral("addrId"), text(c.params, QStringLiteral("addrId")));
    return CommandReply::ok(payments::create(c.service, QLatin1String(kFactoryOrderKind), total, details));
}

QVariantList paidOrders(LocalService& service) {
    return service.state().value(kFactoryOrders).toList();
}

namespace {

const bool factoryOrderPaid =
    payments::registerPaidEffect(kFactoryOrderKind, [](LocalService& service, const QVariantMap& order) {
        const QVariantMap details = order.value(QStringLiteral("details")).toMap();
        const QVariantMap product = factoryCheckoutProduct(service, text(details, QStringLiteral("gid")));
        const QString bookNumber = text(order, QStringLiteral("BookNumber"));
        const QString total = payments::textOf(order.value(QStringLiteral("totalFen")).toLongLong());
        const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVariantMap item;
        item.insert(QStringLiteral("BookNumber"), bookNumber);
        item.insert(QStringLiteral("Type"), QStringLiteral("factory"));
        item.insert(QStringLiteral("PayState"), QStringLiteral("PAID"));
        item.insert(QStringLiteral("ShipState"), QStringLiteral("wait-ship"));
        item.insert(QStringLiteral("AfState"), QStringLiteral("non"));
        item.insert(QStringLiteral("OrderStateTitle"), QStringLiteral("等待工坊发货"));
        item.insert(QStringLiteral("Amount"),
                    QString::number(details.value(QStringLiteral("quantity")).toLongLong()));
        item.insert(QStringLiteral("TotalPay"), total);
        item.insert(QStringLiteral("TotalPrice"), total);
        item.insert(QStringLiteral("Price"), total);
        item.insert(QStringLiteral("PriceLeft"), total.section(QLatin1Char('.'), 0, 0));
        item.insert(QStringLiteral("PriceRight"), total.section(QLatin1Char('.'), 1, 1));
        item.insert(QStringLiteral("AccTime"), now);
        item.insert(QStringLiteral("ShipPrice"), text(product, QStringLiteral("ShipPrice")));
        item.insert(QStringLiteral("PaymentMethod"), text(details, QStringLiteral("payment")));
        item.insert(QStringLiteral("AccTimeTitle"), now);
        item.insert(QStringLiteral("PayTimeTitle"), now);
        QVariantMap goods;
        goods.insert(QStringLiteral("id"), text(product, QStringLiteral("id")));
        goods.insert(QStringLiteral("Title"), text(product, QStringLiteral("Title")));
        goods.insert(QStringLiteral("PicPath"), text(details, QStringLiteral("effectImage")).isEmpty()
                                                    ? text(product, QStringLiteral("Banner"))
                                                    : text(details, QStringLiteral("effectImage")));
        goods.insert(QStringLiteral("SpecName"), text(details, QStringLiteral("specName")));
        goods.insert(QStringLiteral("SpecText"), text(details, QStringLiteral("specName")));
        goods.insert(QStringLiteral("BuyNum"), item.value(QStringLiteral("Amount")));
        goods.insert(QStringLiteral("GroupId"), QStringLiteral("factory"));
        item.insert(QStringLiteral("goods"), goods);
        QVariantList orders = service.state().value(kFactoryOrders).toList();
        orders.prepend(item);
        service.state().insert(kFactoryOrders, orders);
    });

} // namespace

} // namespace local::factory_checkout
