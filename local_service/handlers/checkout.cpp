// The goods checkout: the checkout data of every goods item the marketplace shows, with the stock
// it has left, the buyer's addresses, and the order command, priced in fen from the goods' own
// prices.
//
// Stock lives in the state (market_state.h, the checkout's records): a paid order lowers its
// SKU's "StockNum" (or the item's "overNum") unless it is "-1", unlimited.
#include "factory_checkout.h"
#include "market_state.h"
#include "orders_state.h"
#include "payments.h"
#include "seeded.h"
#include "settings_state.h"

#include <QScopeGuard>

namespace local {
namespace {

using seeded::text;

const char* const kGoodsOrder = "goods";

// A stock text: "-1" unlimited (nothing), else the pieces left; "0" for what is no number.
std::optional<qint64> stockOf(const QString& stock) {
    if (stock == QLatin1String("-1"))
        return std::nullopt;
    bool ok = false;
    const qint64 n = stock.toLongLong(&ok);
    return ok ? std::max<qint64>(0, n) : 0;
}

const HandlerRegistration checkoutInfo("CHOWKINFOBYCOLUMN", [](CommandContext& c) {
    QString id = text(c.params, QStringLiteral("id"));
    if (id.isEmpty())
        id = QStringLiteral("5201");
    const QVariantMap record = market::checkoutRecord(c.service, id);
    if (record.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
    return CommandReply::ok(record);
});

// The member's shipping book, which the address pages edit (a test may put one into the state).
const HandlerRegistration shippingAddress("SHIPPINGADDRESS", [](CommandContext& c) {
    return CommandReply::ok(settings::addressBook(c.service, false, settings::sessionUid(c)));
});

const HandlerRegistration createOrder("CREATECHOWKORDER", [](CommandContext& c) {
    // The factory's products are ordered with the same command.
    if (std::optional<CommandReply> factory = factory_checkout::createOrder(c))
        return *factory;
    const QVariantMap item = market::checkoutRecord(c.service, text(c.params, QStringLiteral("gid")));
    if (item.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在或已下架"));
    bool ok = false;
    const qint64 quantity = text(c.params, QStringLiteral("quantity")).toLongLong(&ok);
    if (!ok || quantity < 1)
        return CommandReply::fail(-1, QStringLiteral("购买数量有误"));
    const bool courier = text(item, QStringLiteral("ShipType")) == QLatin1String("0");
    if (courier && text(c.params, QStringLiteral("addrId")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择收货地址"));

    const bool buyerPaysFee = text(item, QStringLiteral("FeeType")) == QLatin1String("1");
    const QString priceKey = buyerPaysFee ? QStringLiteral("Price") : QStringLiteral("UPrice");
    const QVariantList skus = item.value(QStringLiteral("Skus")).toList();
    const QString skuId = text(c.params, QStringLiteral("skuId"));
    QString price = text(item, priceKey);
    QString unitPrice = text(item, QStringLiteral("UPrice"));
    QString stock = text(item, QStringLiteral("overNum"));
    QString specText;
    if (!skus.isEmpty()) {
        const auto sku = std::find_if(skus.cbegin(), skus.cend(), [&](const QVariant& s) {
            return text(s.toMap(), QStringLiteral("id")) == skuId;
        });
        if (sku == skus.cend())
            return CommandReply::fail(-1, QStringLiteral("请选择规格"));
        price = text(sku->toMap(), priceKey);
        unitPrice = text(sku->toMap(), QStringLiteral("UPrice"));
        stock = text(sku->toMap(), QStringLiteral("StockNum"));
        specText = text(sku->toMap(), QStringLiteral("SpecText"));
    }
    // The order keeps the address it was sent to, as the book held it when it was ordered.
    QVariantMap address;
    if (courier) {
        const QString addrId = text(c.params, QStringLiteral("addrId"));
        for (const QVariant& a : settings::addressBook(c.service, false, settings::sessionUid(c)))
            if (text(a.toMap(), QStringLiteral("AId")) == addrId)
                address = a.toMap();
    }
    if (const auto left = stockOf(stock); left && quantity > *left)
        return CommandReply::fail(-1, *left == 0 ? QStringLiteral("商品已售罄") : QStringLiteral("库存不足"));
    qint64 total = payments::fenOf(price).value_or(0) * quantity;
    if (courier)
        total += payments::fenOf(text(item, QStringLiteral("ShipPrice"))).value_or(0);

    QVariantMap details;
    details.insert(QStringLiteral("gid"), text(item, QStringLiteral("id")));
    details.insert(QStringLiteral("skuId"), skuId);
    details.insert(QStringLiteral("quantity"), quantity);
    details.insert(QStringLiteral("specText"), specText);
    details.insert(QStringLiteral("UPrice"), unitPrice); // the seller's price of what was chosen
    details.insert(QStringLiteral("address"), address);
    details.insert(QStringLiteral("remark"), text(c.params, QStringLiteral("remark")));
    details.insert(QStringLiteral("buyerUid"), settings::sessionUid(c));
    return CommandReply::ok(payments::create(c, QString::fromUtf8(kGoodsOrder), total, details));
});

const bool goodsPaid =
    payments::registerPaidEffect(kGoodsOrder, [](LocalService& service, const QVariantMap& order) {
        QVariantList goods = market::checkoutRecords(service);
        const QVariantMap details = order.value(QStringLiteral("details")).toMap();
        const qint64 quantity = details.value(QStringLiteral("quantity")).toLongLong();
        QVariantMap sold = service.state().value(QString::fromUtf8(market::kSold)).toMap();
        const QString gid = text(details, QStringLiteral("gid"));
        sold.insert(gid, sold.value(gid).toLongLong() + quantity);
        service.state().insert(QString::fromUtf8(market::kSold), sold);
        // The order turns paid at once, once the stock is lowered, so its seller is told now and its
        // goods read as they are after the sale, not when someone next reads orders.
        const QString book = text(order, QStringLiteral("BookNumber"));
        const auto adoptOrder = qScopeGuard([&service, book, gid] {
            (void)orders::all(service);
            // An order read before it was paid was taken in with the stock of that moment.
            auto record = orders::find(service, book);
            if (!record)
                return;
            const QString left = text(market::checkoutRecord(service, gid), QStringLiteral("overNum"));
            if (left.isEmpty() || orders::field(*record, "goods", "overNum") == left)
                return;
            orders::setField(*record, "goods", "overNum", left);
            orders::store(service, *record);
        });
        const qsizetype i = market::indexOfGoods(goods, gid);
        if (i < 0)
            return;
        const auto lower = [quantity](QVariantMap& m, const QString& key) {
            if (const auto left = stockOf(text(m, key)))
                m.insert(key, QString::number(std::max<qint64>(0, *left - quantity)));
        };
        QVariantMap item = goods[i].toMap();
        QVariantList skus = item.value(QStringLiteral("Skus")).toList();
        const QString skuId = text(details, QStringLiteral("skuId"));
        for (QVariant& v : skus) {
            QVariantMap sku = v.toMap();
            if (text(sku, QStringLiteral("id")) != skuId)
                continue;
            lower(sku, QStringLiteral("StockNum"));
            sku.insert(QStringLiteral("SellNum"),
                       QString::number(text(sku, QStringLiteral("SellNum")).toLongLong() + quantity));
            v = sku;
        }
        item.insert(QStringLiteral("Skus"), skus);
        if (skus.isEmpty())
            lower(item, QStringLiteral("overNum"));
        goods[i] = item;
        market::storeCheckoutRecords(service, goods);
    });

} // namespace
} // namespace local
