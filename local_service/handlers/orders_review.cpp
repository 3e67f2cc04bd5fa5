// The buyer's review of a received marketplace order: stars, text and photos are kept with the
// order, which leaves the buyer's "待评价" list.
#include "orders_state.h"

namespace local {
namespace {

using orders::field;
using orders::setField;
using seeded::text;

const HandlerRegistration reviewOrder("REVIEWORDERBUYER", [](CommandContext& c) {
    const QString star = text(c.params, QStringLiteral("star"));
    const QString content = text(c.params, QStringLiteral("content"));
    bool ok = false;
    const double stars = star.toDouble(&ok);
    QVariantList images;
    for (const QVariant& v : c.params.value(QStringLiteral("image")).toList())
        images << v.toString();
    return orders::step(c, orders::Side::Buyer, text(c.params, QStringLiteral("oid")),
                        [&](QVariantMap& r) -> std::optional<QString> {
                            if (!orders::isPhase(r, "finish", "SUCCESS", "done-received"))
                                return QStringLiteral("确认收货后才能评价");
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
                            return std::nullopt;
                        });
});

} // namespace
} // namespace local
