#include "kavri_app/models/market_goods.h"

#include "kavri_app/models/record_values.h"
#include "kavri_app/platform/clock.h"

#include <QDebug>

namespace kavri {

QString MarketGoods::sellNum() const {
    const qint64 n = records::wholeNumber(SellNum, QStringLiteral("0"), -1);
    if (n == -1)
        // The server's own form for many; anything else that is no count shows none.
        return SellNum == QStringLiteral("999+") ? QStringLiteral("已售999+") : QString();
    if (n == 0)
        return QStringLiteral("正在热卖");
    if (n <= 999)
        return QStringLiteral("已售") + QString::number(n);
    return QStringLiteral("已售999+");
}

std::optional<Money> MarketGoods::payAmount() const {
    const auto price = money::shown(Price);
    if (!price)
        return std::nullopt;
    if (money::isMissing(ShipPrice))
        return price;
    const auto ship = money::shown(ShipPrice);
    return ship ? price->plus(*ship) : std::nullopt;
}

QDateTime MarketGoods::reviewDeadline() const {
    const qint64 t = records::wholeNumber(ModifyTime, QStringLiteral("0"), 0);
    return records::localFromUnixSeconds(t).addSecs(86400);
}

QString MarketGoods::modifyTimeTitle() const {
    return reviewDeadline().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool MarketGoods::isEnd() const {
    const QDateTime deadline = reviewDeadline();
    const QDateTime now = clock().now();
    qDebug().noquote() << "review deadline" << deadline.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                       << "now" << now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return deadline < now;
}

} // namespace kavri
