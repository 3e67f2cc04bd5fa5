#pragma once
// What the goods publishing handlers keep, for the handlers that show goods elsewhere.
#include "../service.h"

#include <QList>
#include <QVariantMap>

namespace local::goods_publishing {

// Every item saved since the last reset, in the stored form the form loads.
QList<QVariantMap> savedItems(LocalService& service);
// The price, stock and SKUs an online edit gave the item, as the goods detail names them; empty
// when it was never saved.
QVariantMap quickEditOf(LocalService& service, const QString& id);
// The byte size of a seeded delivery file on the image host, or -1.
qint64 deliveryFileSize(LocalService& service, const QString& path);

} // namespace local::goods_publishing
