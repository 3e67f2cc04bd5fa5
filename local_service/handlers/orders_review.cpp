// The buyer's review of a received marketplace order (stars, text and photos are kept with the
// order, which leaves the buyer's "待评价" list), and the snapshot of the goods an order holds.
#include "market_state.h"
#include "orders_state.h"
#include "payments.h"

namespace local {
namespace {

using orders::field;
using orders::setField;
using seeded::text;

// The request is read first but judged inside the change that orders::step runs, so a wrong phase
// or a second review is refused before the stars and the text are looked at.
const HandlerRegistration reviewOrder("REVIEWORDERBUYER", [](CommandContext& c) {
    const QString star = text(c.params, QStringLiteral("star"));
    const QString content = text(c.params, QStringLiteral("content"));
    bool ok = false;
    // An unreadable number leaves ok false and is refused below together with the range: "4.5"
    // passes, "0.5" and "6" do not.
    const double stars = star.toDouble(&ok);
    QVariantList images;
    for (const QVariant& v : c.params.value(QStringLiteral("image")).toList())
        images << v.toString();
    // Filled by reference inside the change, because the order's record is at hand only there, and
    // used after the step has succeeded.
    QVariantMap shown; // the review as its goods show it
    const CommandReply reply = orders::step(
        c, orders::Side::Buyer, text(c.params, QStringLiteral("oid")),
        [&](QVariantMap& r) -> std::optional<QString> {
            if (!orders::isPhase(r, "finish", "SUCCESS", "done-received"))
                return QStringLiteral("确认收货后才能评价");
            // IsReview is the lock against a second review; it is set below in the same change
            // that keeps the review, so both are stored together or not at all.
            if (field(r, "order", "IsReview") == QLatin1String("1"))
                return QStringLiteral("该订单已评价");
            if (!ok || stars < 1 || stars > 5)
                return QStringLiteral("请选择评分");
            if (content.isEmpty())
                return QStringLiteral("说点什么吧~");
            setField(r, "order", "IsReview", QStringLiteral("1"));
            setField(r, "order", "ReviewTimeTitle", orders::timeText());
            QVariantMap review;
            review.insert(QStringLiteral("star"), star);
            review.insert(QStringLiteral("content"), content);
            review.insert(QStringLiteral("image"), images);
            r.insert(QStringLiteral("review"), review);
            shown.insert(QStringLiteral("Rid"), field(r, "order", "BookNumber"));
            shown.insert(QStringLiteral("sellerUid"), text(r, QStringLiteral("sellerUid")));
            shown.insert(QStringLiteral("ProId"), field(r, "goods", "id"));
            shown.insert(QStringLiteral("Title"), field(r, "goods", "Title"));
            shown.insert(QStringLiteral("mbr_Uid"), field(r, "order", "buyerUid"));
            shown.insert(QStringLiteral("mbr_FirstName"), field(r, "order", "buyerFirstName"));
            shown.insert(QStringLiteral("mbr_Face"), field(r, "order", "buyerFace"));
            // A whole number gets a decimal, so "5" is shown as "5.0" and "4.5" stays as it is.
            shown.insert(QStringLiteral("Star"),
                         star.contains(QLatin1Char('.')) ? star : QString(star + QStringLiteral(".0")));
            shown.insert(QStringLiteral("Content"), content);
            shown.insert(QStringLiteral("Images"), images);
            shown.insert(QStringLiteral("ThumbPath"), images);
            shown.insert(QStringLiteral("Ip"), QStringLiteral("浙江"));
            // Reads back the time set on the order above, so the order and the goods' review carry
            // the same time; setField has to run first.
            shown.insert(QStringLiteral("AccTime"), field(r, "order", "ReviewTimeTitle"));
            return std::nullopt;
        });
    // A refused step leaves shown unfilled, so the review joins the goods only after the order was
    // stored.
    if (reply.result == 1)
        market::addReview(c.service, text(shown, QStringLiteral("ProId")), shown);
    return reply;
});

// The goods as the order holds them, for either party; a factory order adds what was made.
const HandlerRegistration goodsSnapshot("CHOWKSNAPSHOT", [](CommandContext& c) {
    const QString oid = text(c.params, QStringLiteral("oid"));
    const std::optional<QVariantMap> found = orders::find(c.service, oid);
    QVariantMap g, o;
    if (found) {
        // A viewer who is neither buyer nor seller gets the same answer as for an unknown order
        // number.
        if (!orders::sideOf(*found, orders::viewerUid(c)))
            return CommandReply::fail(-1, QStringLiteral("快照不存在"));
        g = found->value(QStringLiteral("goods")).toMap();
        // o stays empty on the path without an order; TotalPay and BookNumber at the end are read
        // from it in either case.
        o = found->value(QStringLiteral("order")).toMap();
    } else {
        // Without an order of its own: the listed goods of that id (the first without one).
        if (!oid.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("快照不存在"));
        const QString id = text(c.params, QStringLiteral("id"));
        const QVariantList pool =
            c.service.seed(QStringLiteral("market")).value(QStringLiteral("goods")).toList();
        // The loop runs on after a match, and the g.isEmpty() test is what keeps the first one.
        for (const QVariant& v : pool)
            if (g.isEmpty() && (id.isEmpty() || text(v.toMap(), QStringLiteral("id")) == id))
                g = v.toMap();
        if (g.isEmpty())
            return CommandReply::fail(-1, QStringLiteral("快照不存在"));
    }
    // The order keeps every picture of the goods as a list.
    const QVariant pictures = g.value(QStringLiteral("PicPath"));
    // One path becomes a list of one and an empty path an empty list, which the Banner fallback
    // below relies on.
    if (pictures.typeId() != QMetaType::QVariantList)
        g.insert(QStringLiteral("PicPath"),
                 pictures.toString().isEmpty() ? QVariantList() : QVariantList{pictures.toString()});
    g.insert(QStringLiteral("Uid"), text(g, QStringLiteral("mbr_Uid")));
    if (!g.contains(QStringLiteral("mbr_face")))
        g.insert(QStringLiteral("mbr_face"), text(g, QStringLiteral("mbr_Face")));
    // The header shows the cover, else the goods' first picture.
    if (text(g, QStringLiteral("Banner")).isEmpty())
        g.insert(QStringLiteral("Banner"), text(g, QStringLiteral("Cover")));
    if (text(g, QStringLiteral("Banner")).isEmpty()) {
        const QVariantList all = g.value(QStringLiteral("PicPath")).toList();
        g.insert(QStringLiteral("Banner"), all.isEmpty() ? QString() : all.first().toString());
    }
    // A ShipFeeType the goods already have wins. Otherwise a ShipPrice of "8.00" gives "1", and
    // "0.00", or a price fenOf can't read, gives "0".
    if (!g.contains(QStringLiteral("ShipFeeType")))
        g.insert(QStringLiteral("ShipFeeType"),
                 payments::fenOf(text(g, QStringLiteral("ShipPrice"))).value_or(0) > 0 ? QStringLiteral("1")
                                                                                       : QStringLiteral("0"));
    const QString price = text(g, QStringLiteral("Price"));
    // "12.50" is split into "12" and "50"; a price without a point, such as "12", gets "00" as its
    // second half.
    g.insert(QStringLiteral("PriceLeft"), price.section(QLatin1Char('.'), 0, 0));
    g.insert(QStringLiteral("PriceRight"),
             price.contains(QLatin1Char('.')) ? price.section(QLatin1Char('.'), 1, 1) : QStringLiteral("00"));
    g.insert(QStringLiteral("TotalPay"), text(o, QStringLiteral("TotalPay")));
    g.insert(QStringLiteral("BookNumber"), text(o, QStringLiteral("BookNumber")));
    return CommandReply::ok(g);
});

} // namespace
} // namespace local
