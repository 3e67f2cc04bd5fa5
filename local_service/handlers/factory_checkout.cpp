// A factory order is priced as the checkout prices it: per piece from the chosen size's ladder (the
// first step that reaches the quantity, else the last) when the first step is a range, or the
// lot's price when the first step is a whole number; shipping on top. A ladder whose first step
// is neither cannot be ordered. The member's bought orders take the order in.
#include "factory_checkout.h"
#include "settings_state.h"

#include "orders_state.h"
#include "payments.h"
#include "seeded.h"

namespace local::factory_checkout {

namespace {

using seeded::text;

// One constant tags the ledger entry in createOrder and registers the adoption further down, so
// the two cannot drift apart. As a plain pointer to a literal it needs no run-time initialisation,
// so it is ready when that registration runs during static initialisation.
const char* const kFactoryOrderKind = "factory";

// Scans the seeded catalogue afresh on each call and returns the first product with this id. An
// empty map means there is none; createOrder tests for that before it prices anything.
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
    // Works on the digits as text rather than through a double, so no binary rounding enters the
    // price. "12.5" splits into "12" and "5", and "12." counts as 12 yuan, but ".5" has no whole
    // part and gives nothing.
    const QString t = amount.trimmed();
    const qsizetype dot = t.indexOf(QLatin1Char('.'));
    const QString whole = dot < 0 ? t : t.left(dot);
    QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    // More than six decimals would not fit in millionths, so such a price is refused rather than
    // cut short.
    if (whole.isEmpty() || fraction.size() > 6)
        return std::nullopt;
    bool ok = false;
    const qint64 yuan = whole.toLongLong(&ok);
    if (!ok || yuan < 0)
        return std::nullopt;
    qint64 micro = 0;
    if (!fraction.isEmpty()) {
        // Right-padding gives each digit its place value: "5" becomes "500000", so "12.5" ends as
        // 12500000. Without it the 5 would count as five millionths.
        fraction = fraction.leftJustified(6, QLatin1Char('0'));
        micro = fraction.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return yuan * 1000000 + micro;
}

// "10~49" up to 49, "≥100" from 100, "50" exactly 50; nothing for anything else.
std::optional<qint64> factoryStepCount(const QString& specNum) {
    // A range is known by its upper end, because the caller looks for the first step that reaches
    // the quantity. The lower end matters only for the first step, and createOrder reads it there
    // itself.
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

// The checks run in order and the first that fails decides the message; nothing reaches the ledger
// before the last line. The price comes from the seeded product alone, never from the request.
std::optional<CommandReply> createOrder(CommandContext& c) {
    const QVariantMap product = factoryCheckoutProduct(c.service, text(c.params, QStringLiteral("gid")));
    if (product.isEmpty())
        return std::nullopt;
    bool ok = false;
    // Text that is not a whole number, such as "2.5" or an empty value, fails here along with zero
    // and negatives. The ladder search below relies on the quantity being at least 1.
    const qint64 quantity = text(c.params, QStringLiteral("quantity")).toLongLong(&ok);
    if (!ok || quantity < 1)
        return CommandReply::fail(-1, QStringLiteral("购买数量有误"));
    if (text(c.params, QStringLiteral("addrId")).isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择收货地址"));
    const QString specName = text(c.params, QStringLiteral("specName"));
    // Rows of the chosen size keep their seeded order. That order matters: the first row decides
    // how the whole ladder is read, and the range search takes the first row that fits, so ranges
    // must be listed in ascending order.
    QVariantList steps;
    for (const QVariant& v : product.value(QStringLiteral("specprice")).toList())
        if (text(v.toMap(), QStringLiteral("SpecName")) == specName)
            steps.append(v);
    if (steps.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("请选择尺寸"));
    const QString first = text(steps.first().toMap(), QStringLiteral("SpecNum"));
    bool lots = false;
    // Only the flag is wanted: "50" parses and means fixed lots, while "10~49" does not.
    first.toLongLong(&lots);
    qint64 goodsMicro = 0;
    if (lots) {
        // A lot must match exactly. With lots of 50 and 100, a quantity of 60 is refused rather
        // than moved to a neighbouring lot.
        const auto lot = std::find_if(steps.cbegin(), steps.cend(), [&](const QVariant& s) {
            return factoryStepCount(text(s.toMap(), QStringLiteral("SpecNum"))) == quantity;
        });
        if (lot == steps.cend())
            return CommandReply::fail(-1, QStringLiteral("请选择数量"));
        // The price covers the whole lot, so unlike the range branch it is not multiplied by the
        // quantity.
        goodsMicro = factoryMicroOf(text(lot->toMap(), QStringLiteral("SpecPrice"))).value_or(0);
    } else {
        const QStringList range = first.split(QLatin1Char('~'));
        bool minOk = false;
        // A first step such as "≥100" has no "~", splits into one part and leaves the flag false,
        // so it is refused just below. For "10~49" the minimum is 10.
        const qint64 minimum = range.size() == 2 ? range.first().toLongLong(&minOk) : 0;
        if (!minOk)
            return CommandReply::fail(-1, QStringLiteral("商品价格不符合规格"));
        if (quantity < minimum)
            return CommandReply::fail(-1, QStringLiteral("数量不能少于") + QString::number(minimum));
        // The last step is the fallback for quantities beyond every count. With "10~49", "50~99"
        // and "≥100", 60 stops at "50~99", since 49 is too small and 99 reaches it; 150 passes all
        // three and keeps "≥100".
        QVariantMap chosen = steps.last().toMap();
        // A step whose count cannot be read counts as 0, which no valid quantity matches, so the
        // search passes over it.
        for (const QVariant& s : steps)
            if (factoryStepCount(text(s.toMap(), QStringLiteral("SpecNum"))).value_or(0) >= quantity) {
                chosen = s.toMap();
                break;
            }
        // Multiplying in millionths before any rounding keeps fractions of a fen: 3 pieces at
        // 0.125 yuan make 375000, which rounds to 38 fen, whereas rounding each piece first would
        // give 39.
        goodsMicro = factoryMicroOf(text(chosen, QStringLiteral("SpecPrice"))).value_or(0) * quantity;
    }
    // Half up at the fen, as the client rounds a line total.
    qint64 total = (goodsMicro + 5000) / 10000;
    // Shipping is added once per order, whatever the quantity, and after rounding because it is
    // already in fen.
    total += payments::fenOf(text(product, QStringLiteral("ShipPrice"))).value_or(0);

    // The adoption code below reads gid, quantity, specName, payment and effectImage back under
    // these same keys, so a key renamed here must be renamed there too.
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
    return CommandReply::ok(payments::create(c, QString::fromUtf8(kFactoryOrderKind), total, details));
}

namespace {

// The order store (orders_state.h) takes a factory order in from the ledger when the bought
// orders are next read, and marks it paid once the ledger says so.
const bool factoryOrderAdopted =
    orders::adoptLedgerKind(kFactoryOrderKind, [](LocalService& service, const QVariantMap& entry) {
        // The ledger entry supplies the total and the choices made; title, banner and shipping
        // price are looked up again in the catalogue.
        const QVariantMap details = entry.value(QStringLiteral("details")).toMap();
        const QVariantMap product = factoryCheckoutProduct(service, text(details, QStringLiteral("gid")));
        const QString total = payments::textOf(entry.value(QStringLiteral("totalFen")).toLongLong());
        const QString amount =
            QString::number(std::max<qint64>(1, details.value(QStringLiteral("quantity")).toLongLong()));
        // The member who paid is the buyer; the factory is the seller, as on every factory order.
        const QString buyerUid = text(entry, QStringLiteral("uid")).isEmpty()
                                     ? QString::fromUtf8(orders::kDemoUid)
                                     : text(entry, QStringLiteral("uid"));
        const QVariantMap buyer = settings::memberByUid(service, buyerUid);
        const QVariantMap seller = orders::factorySeller(service);
        QVariantMap order;
        order.insert(QStringLiteral("buyerUid"), buyerUid);
        order.insert(QStringLiteral("buyerFirstName"), text(buyer, QStringLiteral("FirstName")));
        order.insert(QStringLiteral("buyerFace"), text(buyer, QStringLiteral("Face")));
        order.insert(QStringLiteral("BookNumber"), text(entry, QStringLiteral("BookNumber")));
        order.insert(QStringLiteral("Type"), QStringLiteral("machine"));
        order.insert(QStringLiteral("PayState"), QStringLiteral("NOTPAY"));
        order.insert(QStringLiteral("LockState"), QStringLiteral("notyet"));
        order.insert(QStringLiteral("ShipState"), QStringLiteral("wait-ship"));
        order.insert(QStringLiteral("AfState"), QStringLiteral("non"));
        order.insert(QStringLiteral("OrderStateTitle"), QStringLiteral("等待买家付款"));
        order.insert(QStringLiteral("Amount"), amount);
        order.insert(QStringLiteral("TotalPay"), total);
        // The unit price is what one piece cost of the total without the shipping.
        const qint64 pieces = amount.toLongLong();
        const qint64 shipFen = payments::fenOf(text(product, QStringLiteral("ShipPrice"))).value_or(0);
        // Takes off the shipping that createOrder added, read the same way from the same field. A
        // total of 4550 fen with 800 shipping leaves 3750, or 1250 a piece for 3 pieces. The floor
        // at 0 keeps the goods amount from going negative.
        const qint64 goodsFen =
            std::max<qint64>(0, entry.value(QStringLiteral("totalFen")).toLongLong() - shipFen);
        const QString unit = payments::textOf(goodsFen / std::max<qint64>(1, pieces));
        // Taken from the goods amount itself, not from unit price times pieces, because the
        // division drops any remainder: 1000 fen over 3 pieces gives 333 each.
        order.insert(QStringLiteral("TotalPrice"), payments::textOf(goodsFen));
        order.insert(QStringLiteral("Price"), unit);
        order.insert(QStringLiteral("PriceLeft"), unit.section(QLatin1Char('.'), 0, 0));
        order.insert(QStringLiteral("PriceRight"), unit.section(QLatin1Char('.'), 1, 1));
        order.insert(QStringLiteral("ShipPrice"), text(product, QStringLiteral("ShipPrice")));
        order.insert(QStringLiteral("ShipType"), QStringLiteral("0"));
        order.insert(QStringLiteral("ShipTitle"), QStringLiteral("快递发货"));
        order.insert(QStringLiteral("PaymentMethod"), text(details, QStringLiteral("payment")));
        order.insert(QStringLiteral("IsReview"), QStringLiteral("0"));
        order.insert(QStringLiteral("IsConfirm"), QStringLiteral("0"));
        order.insert(QStringLiteral("DelayDay"), QStringLiteral("0"));
        order.insert(QStringLiteral("AccTimeTitle"), orders::timeText());
        order.insert(QStringLiteral("FixCancelTimeTitle"), orders::timeText(30 * 60));
        order.insert(QStringLiteral("Files"), QVariantList());
        order.insert(QStringLiteral("ThumbFiles"), QVariantList());
        QVariantMap goods;
        goods.insert(QStringLiteral("id"), text(product, QStringLiteral("id")));
        goods.insert(QStringLiteral("Title"), text(product, QStringLiteral("Title")));
        // The buyer's own effect image stands for the goods when there is one, otherwise the
        // product's banner.
        goods.insert(QStringLiteral("PicPath"), text(details, QStringLiteral("effectImage")).isEmpty()
                                                    ? text(product, QStringLiteral("Banner"))
                                                    : text(details, QStringLiteral("effectImage")));
        goods.insert(QStringLiteral("SpecName"), text(details, QStringLiteral("specName")));
        goods.insert(QStringLiteral("SpecText"), text(details, QStringLiteral("specName")));
        goods.insert(QStringLiteral("BuyNum"), amount);
        goods.insert(QStringLiteral("GroupId"), QStringLiteral("machine"));
        // Copied from the order so that both maps show the same prices; this must stay after the
        // inserts that set them.
        for (const char* key : {"Price", "PriceLeft", "PriceRight", "ShipPrice"})
            goods.insert(QString::fromUtf8(key), order.value(QString::fromUtf8(key)));
        goods.insert(QStringLiteral("Catetype"), QStringLiteral("0"));
        goods.insert(QStringLiteral("PreSale"), QStringLiteral("0"));
        goods.insert(QStringLiteral("mbr_Uid"), seller.value(QStringLiteral("uid")));
        goods.insert(QStringLiteral("mbr_FirstName"), seller.value(QStringLiteral("name")));
        goods.insert(QStringLiteral("mbr_Face"), seller.value(QStringLiteral("face")));
        QVariantMap record;
        record.insert(QStringLiteral("order"), order);
        record.insert(QStringLiteral("goods"), goods);
        for (const char* key : {"deliveries", "express", "returnExpress", "restockExpress", "removed"})
            record.insert(QString::fromUtf8(key), QVariantList());
        // The factory is both the seller and the customer-service contact, so both ids are the
        // same.
        record.insert(QStringLiteral("sellerUid"), seller.value(QStringLiteral("uid")));
        record.insert(QStringLiteral("customerUid"), seller.value(QStringLiteral("uid")));
        record.insert(QStringLiteral("customerName"), QStringLiteral("墨舟工厂客服"));
        orders::completeRecord(record);
        return std::optional<QVariantMap>(record);
    });

} // namespace

} // namespace local::factory_checkout
