#pragma once
// What the goods publishing handlers keep, for the handlers that show goods elsewhere.
#include "../service.h"

#include <QList>
#include <QVariantMap>

namespace local::goods_publishing {

// Every item saved since the last reset, in the stored form the form loads.
QList<QVariantMap> savedItems(LocalService& service);
// The member whose shelf a saved item stands on: who saved it first, the demo member for an item
// saved before anyone was known.
QString ownerOf(const QVariantMap& item);
// Every seller's shelf: uid -> the goods listed in that seller's goods tabs.
QVariantMap shelves(LocalService& service);
// The seller whose shelf holds the goods of `id`; empty when no shelf does.
QString shelfOwnerOf(LocalService& service, const QString& id);
// The price, stock and SKUs an online edit gave the item, as the goods detail names them; empty
// when it was never saved.
QVariantMap quickEditOf(LocalService& service, const QString& id);
// A saved item as every list of goods shows it (the seller's tabs, the market lists, the search,
// the detail and the checkout): the keys and kinds of the seeded rows, signed by its seller.
QVariantMap goodsRowOf(LocalService& service, const QVariantMap& item);
// A goods row with every key of the one shape goods rows have, as goodsRowOf makes them: what the
// row says stays, its stock and total read from what it says, the rest as a plain row has it. The
// seeded rows of the shelves and the market are completed with it as the seeds are read.
QVariantMap shapedGoodsRow(QVariantMap row);
// The saved items on sale, as goodsRowOf shows them.
QVariantList listedRows(LocalService& service);
// Nothing ends a review in the demo, so reading the market does: `reader` finds every other
// seller's submitted items approved, on sale or waiting for their listing time, and its own once it
// has seen them "审核中" on its own tabs (reviewSeen). Its own tabs end no review, so a seller sees
// what it submitted under review for as long as it stays on its own pages.
void endReviews(LocalService& service, const QString& reader);
void reviewSeen(LocalService& service, const QString& author);
// The byte size of a seeded delivery file on the image host, or -1.
qint64 deliveryFileSize(LocalService& service, const QString& path);

} // namespace local::goods_publishing
