// A seller's goods being published: the stored item the form edits (CHOWKMODIFYINFO), the full
// save of a draft or a submission (SAVECHOWK) and the online edit of a listed item
// (SAVEQUICKCHOWK). Saved items live in the state, so the seller's goods list and the form show
// them again; an online edit also changes what the goods detail shows.
#include "goods_publishing.h"

#include "membership_state.h"
#include "seeded.h"
#include "settings_state.h"

#include <QDateTime>

namespace local {

namespace {

using seeded::text;

// Holds one map from goods id to the whole stored item. A save replaces the item under its id, and
// the seeds are read only for ids not found here.
const QString kPublishedKey = QStringLiteral("goodsPublishing.items");
// The last number handed out to a new item. It is kept apart from the items, and SAVECHOWK raises
// it by one for each new item.
const QString kSerialKey = QStringLiteral("goodsPublishing.serial");
const QString kOwnerKey = QStringLiteral("ownerUid");

QVariantMap publishingSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("goods_publishing"));
}

// An empty session uid means nobody is signed in. Both save handlers test this first, because
// takeOwner would otherwise write an empty uid as the owner, and ownerOf reads an empty owner as
// the demo member.
bool publishingSignedIn(CommandContext& c) {
    return !settings::sessionUid(c).isEmpty();
}

// A saved item keeps its seller: the one it had, else the one saving it. Another seller's item
// is not theirs to save.
std::optional<QString> takeOwner(CommandContext& c, QVariantMap& item) {
    const QString uid = settings::sessionUid(c);
    // The owner recorded in the item wins. The shelves are asked only when there is none, as with
    // a seeded item saved for the first time, so the item must already carry its id. If neither
    // knows an owner, the item is new and goes to whoever is saving it.
    const QString had = text(item, kOwnerKey).isEmpty()
                            ? goods_publishing::shelfOwnerOf(c.service, text(item, QStringLiteral("id")))
                            : text(item, kOwnerKey);
    // A returned text is the refusal to show and leaves the item untouched; nullopt means the
    // owner has been written.
    if (!had.isEmpty() && had != uid)
        return QStringLiteral("无权修改该商品");
    item.insert(kOwnerKey, uid);
    return std::nullopt;
}

// The stored form of an item: what was saved, else the seeded one.
QVariantMap storedGoodsItem(CommandContext& c, const QString& id) {
    // The places are searched in a fixed order and the first hit is returned whole, never merged
    // with the others. The saved copy has to come first, or an edit would be hidden behind the
    // seed it started from. An empty map means the id is unknown, and the callers test for that.
    const QVariantMap saved = c.service.state().value(kPublishedKey).toMap();
    if (saved.contains(id))
        return saved.value(id).toMap();
    const QVariantMap seeded = publishingSeed(c).value(QStringLiteral("modifyInfo")).toMap();
    if (seeded.contains(id))
        return seeded.value(id).toMap();
    // This seed holds one single answer and not a map by id, so it counts only when its own id is
    // the one asked for.
    const QVariantMap listed = c.service.seed(QStringLiteral("commerce"))
                                   .value(QStringLiteral("answers"))
                                   .toMap()
                                   .value(QStringLiteral("CHOWKMODIFYINFO"))
                                   .toMap();
    if (text(listed, QStringLiteral("id")) == id)
        return listed;
    // A goods of a seller's shelf that was never saved here: its row, in the stored form's names.
    const QVariantMap shelves = goods_publishing::shelves(c.service);
    for (auto it = shelves.cbegin(); it != shelves.cend(); ++it)
        for (const QVariant& v : it->toList())
            if (text(v.toMap(), QStringLiteral("id")) == id) {
                QVariantMap item = v.toMap();
                // A row has one picture as text, while the stored form has a cover in Banner and a
                // list in PicPath. Banner must be filled first, while PicPath is still the text;
                // the next line turns it into a list of one.
                item.insert(QStringLiteral("Banner"), text(item, QStringLiteral("PicPath")));
                item.insert(QStringLiteral("PicPath"), QVariantList{text(item, QStringLiteral("PicPath"))});
                // The shelf's key is its seller's uid. Writing it here lets takeOwner refuse
                // another member without searching the shelves again.
                item.insert(kOwnerKey, it.key());
                return item;
            }
    return {};
}

// toMap gives a copy, so the changed map has to be put back into the state for the save to count.
// An item with the same id is replaced as a whole, which is why the handlers start from the stored
// item when they edit.
void keepGoodsItem(CommandContext& c, const QVariantMap& item) {
    QVariantMap saved = c.service.state().value(kPublishedKey).toMap();
    saved.insert(text(item, QStringLiteral("id")), item);
    c.service.state().insert(kPublishedKey, saved);
}

// The wire keeps single-option prices as reals ("12.0") and SKU prices as texts: both stored as text.
QString storedPriceText(const QVariant& v) {
    // A real gets two decimals, so 12.0 is stored as "12.00". Any other kind keeps its own text,
    // so "12.6" stays "12.6" and a missing price becomes an empty text.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

// A missing value gives an empty list, which is how SAVECHOWK notices a submission without
// pictures.
QStringList goodsTextsOf(const QVariant& v) {
    QStringList out;
    for (const QVariant& e : v.toList())
        out.append(e.toString());
    return out;
}

// Each stored path as the service shows it: on the image host under the same path.
QVariantList shownGoodsPaths(const QStringList& paths) {
    QVariantList out;
    for (const QString& p : paths)
        out.append(p);
    return out;
}

CommandReply modifyInfo(CommandContext& c) {
    const QString id = text(c.params, QStringLiteral("id"));
    const QVariantMap item = id.isEmpty() ? QVariantMap() : storedGoodsItem(c, id);
    if (item.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在"));
    return CommandReply::ok(item);
}

// Completes each SKU for storing: an id, the buyer's Price worked out from UPrice, and a sold
// count. With the fee on top, a UPrice of "20.00" gives a Price of "21.00"; without it both are
// "20.00". UPrice itself is left as sent, so saving again does not add the fee twice.
QVariantList skusWithPrices(const QVariantList& skus, qint64 feeOnTop) {
    QVariantList out;
    int serial = 1;
    for (const QVariant& v : skus) {
        QVariantMap s = v.toMap();
        if (text(s, QStringLiteral("id")).isEmpty())
            s.insert(QStringLiteral("id"), QString::number(9500 + serial));
        // The number follows the position in the list and moves on even when a SKU already has an
        // id. If the first SKU has one and the second has none, the second gets "9502".
        ++serial;
        const double price = s.value(QStringLiteral("UPrice")).toString().toDouble();
        s.insert(QStringLiteral("Price"), QString::number(feeOnTop ? price * 1.05 : price, 'f', 2));
        if (text(s, QStringLiteral("SellNum")).isEmpty())
            s.insert(QStringLiteral("SellNum"), QStringLiteral("0"));
        out.append(s);
    }
    return out;
}

const HandlerRegistration goodsModifyInfo("CHOWKMODIFYINFO", [](CommandContext& c) { return modifyInfo(c); });

// Saves the whole form, either as a new item or over a stored one. The request is checked before a
// serial is taken, and the item reaches the state only in the last step, after takeOwner has
// agreed, so a refused edit leaves the stored item as it was.
const HandlerRegistration goodsSave("SAVECHOWK", [](CommandContext& c) {
    if (!publishingSignedIn(c))
        return CommandReply::fail(-1, QStringLiteral("请先登录"));
    const QVariantMap& p = c.params;
    QString id = text(p, QStringLiteral("ProId"));
    // An edit starts from the stored item, so keys the form does not send, such as the owner,
    // survive the save. Only an empty ProId makes a new item; an unknown one is refused and not
    // created.
    QVariantMap item = id.isEmpty() ? QVariantMap() : storedGoodsItem(c, id);
    if (!id.isEmpty() && item.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在"));
    const QString state = text(p, QStringLiteral("State"));
    // The form may only ask for "0", a draft, or "1", a submission. The states after a review are
    // set by endReviews, so saving a listed item here takes it back to one of these two.
    if (state != QLatin1String("0") && state != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("参数错误"));
    // A draft may be incomplete. A submission needs at least a title and one picture.
    if (state == QLatin1String("1") && (text(p, QStringLiteral("Title")).isEmpty() ||
                                        goodsTextsOf(p.value(QStringLiteral("PicPath0"))).isEmpty()))
        return CommandReply::fail(-1, QStringLiteral("商品信息不完整"));
    if (id.isEmpty()) {
        // The count starts at 0, so the first new item gets serial 1 and the id "5901". The raised
        // number is stored at once, so the next new item gets another id.
        const qint64 serial = c.service.state().value(kSerialKey, 0).toLongLong() + 1;
        c.service.state().insert(kSerialKey, serial);
        // Numbered apart from every seeded goods item and factory product.
        id = QString::number(5900 + serial);
    }
    // These keys are written whether or not the request has them, so a field left out replaces the
    // stored value instead of keeping it.
    for (const char* key : {"Catetype", "PreSale", "ShipType", "Title", "Description", "CateTag", "StockNum",
                            "FeeType", "EndTime", "CompleteTime", "ShipFeeType", "ShipPrice", "FilePath",
                            "UseTemplate", "TemplateTitle", "IsMAd", "Pubmod"})
        item.insert(QString::fromUtf8(key), text(p, QString::fromUtf8(key)));
    item.insert(QStringLiteral("id"), id);
    item.insert(QStringLiteral("State"), state);
    item.insert(QStringLiteral("ModifyTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
    // A fresh submission starts a fresh review. If the old mark stayed, endReviews could approve
    // the item before its seller had seen it under review again.
    item.remove(QStringLiteral("reviewShown"));
    // The form sends the cover as a full address; the stored item keeps the path on the host.
    QString banner = text(p, QStringLiteral("Banner"));
    const QString host = c.service.imageBase();
    // Only a cover that begins with the image base is cut. One already sent as a path is stored as
    // it is, so both forms end up alike.
    if (banner.startsWith(host))
        banner = banner.mid(host.size());
    item.insert(QStringLiteral("Banner"), banner);
    item.insert(QStringLiteral("UPrice"), storedPriceText(p.value(QStringLiteral("UPrice"))));
    // One list from the form fills both the full pictures and the thumbnails. The certificates and
    // files below are doubled in the same way.
    const QStringList pictures = goodsTextsOf(p.value(QStringLiteral("PicPath0")));
    item.insert(QStringLiteral("PicPath"), shownGoodsPaths(pictures));
    item.insert(QStringLiteral("ThumbPath"), shownGoodsPaths(pictures));
    const QStringList certificates = goodsTextsOf(p.value(QStringLiteral("CertiPath")));
    item.insert(QStringLiteral("CertiPath"), shownGoodsPaths(certificates));
    item.insert(QStringLiteral("ThumbCertiPaths"), shownGoodsPaths(certificates));
    const QStringList files = goodsTextsOf(p.value(QStringLiteral("Files")));
    item.insert(QStringLiteral("Files"), shownGoodsPaths(files));
    item.insert(QStringLiteral("ThumbFiles"), shownGoodsPaths(files));
    item.insert(QStringLiteral("Specs"), p.value(QStringLiteral("Specs")).toList());
    item.insert(QStringLiteral("Skus"),
                skusWithPrices(p.value(QStringLiteral("Skus")).toList(),
                               text(p, QStringLiteral("FeeType")) == QLatin1String("1")));
    // This must come after the id is set, since takeOwner may look the item up on the shelves by
    // it, and before keepGoodsItem, so that a refusal stores nothing.
    if (const auto refused = takeOwner(c, item))
        return CommandReply::fail(-1, *refused);
    keepGoodsItem(c, item);
    return CommandReply::ok(true, state == QLatin1String("0") ? QStringLiteral("已保存")
                                                              : QStringLiteral("已提交"));
});

// Changes only the selling terms of an item that already exists: price, stock, shipping, fee,
// times, tag and SKUs. State, title, pictures and ModifyTime stay as stored, so a listed item
// stays listed and is not sent to review. Unlike SAVECHOWK, an empty ProId is refused here.
const HandlerRegistration goodsQuickSave("SAVEQUICKCHOWK", [](CommandContext& c) {
    if (!publishingSignedIn(c))
        return CommandReply::fail(-1, QStringLiteral("请先登录"));
    const QVariantMap& p = c.params;
    const QString id = text(p, QStringLiteral("ProId"));
    QVariantMap item = id.isEmpty() ? QVariantMap() : storedGoodsItem(c, id);
    if (item.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在"));
    // As in the full save, a key missing from the request overwrites the stored value, so the edit
    // has to send all of these.
    for (const char* key : {"CateTag", "ShipType", "StockNum", "FeeType", "EndTime", "CompleteTime",
                            "ShipFeeType", "ShipPrice", "IsMAd"})
        item.insert(QString::fromUtf8(key), text(p, QString::fromUtf8(key)));
    item.insert(QStringLiteral("UPrice"), storedPriceText(p.value(QStringLiteral("UPrice"))));
    item.insert(QStringLiteral("Specs"), p.value(QStringLiteral("Specs")).toList());
    item.insert(QStringLiteral("Skus"),
                skusWithPrices(p.value(QStringLiteral("Skus")).toList(),
                               text(p, QStringLiteral("FeeType")) == QLatin1String("1")));
    if (const auto refused = takeOwner(c, item))
        return CommandReply::fail(-1, *refused);
    keepGoodsItem(c, item);
    return CommandReply::ok(true, QStringLiteral("已修改"));
});

} // namespace

namespace goods_publishing {

// The items come in the order of their ids compared as text, because QVariantMap sorts by key, and
// not in the order they were saved.
QList<QVariantMap> savedItems(LocalService& service) {
    QList<QVariantMap> out;
    const QVariantMap saved = service.state().value(kPublishedKey).toMap();
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        out.append(it->toMap());
    return out;
}

// goodsRowOf, endReviews and reviewSeen all ask here, so an item without an owner is shown and
// reviewed as the same member's.
QString ownerOf(const QVariantMap& item) {
    const QString owner = text(item, kOwnerKey);
    return owner.isEmpty() ? QStringLiteral("10001") : owner;
}

// Reads only the saved items, never the seeds, so an empty result tells the caller that there is
// no edit to lay over the goods.
QVariantMap quickEditOf(LocalService& service, const QString& id) {
    const QVariantMap item = service.state().value(kPublishedKey).toMap().value(id).toMap();
    if (item.isEmpty())
        return {};
    // Only "0" means one price for the whole item; any other value takes the SKU branch.
    const bool single = item.value(QStringLiteral("IsMAd")).toString() == QLatin1String("0");
    QVariantMap shown;
    shown.insert(QStringLiteral("IsMAd"), item.value(QStringLiteral("IsMAd")));
    shown.insert(QStringLiteral("FeeType"), item.value(QStringLiteral("FeeType")));
    if (single) {
        const QString price = item.value(QStringLiteral("UPrice")).toString();
        shown.insert(QStringLiteral("UPrice"), price);
        const bool onTop = item.value(QStringLiteral("FeeType")).toString() == QLatin1String("1");
        // The buyer's price is not stored for a single-price item, so it is worked out here:
        // "12.60" with the fee on top shows as "13.23". The SKUs in the other branch already carry
        // their Price from skusWithPrices.
        shown.insert(QStringLiteral("Price"),
                     QString::number(onTop ? price.toDouble() * 1.05 : price.toDouble(), 'f', 2));
        shown.insert(QStringLiteral("StockNum"), item.value(QStringLiteral("StockNum")));
    } else {
        shown.insert(QStringLiteral("Specs"), item.value(QStringLiteral("Specs")));
        shown.insert(QStringLiteral("Skus"), item.value(QStringLiteral("Skus")));
    }
    return shown;
}

namespace {

// "12.60" as fen; an unreadable price is none.
qint64 goodsFen(const QString& price) {
    bool ok = false;
    const double v = price.toDouble(&ok);
    // The rounding matters, because a decimal price is rarely exact as a double: 0.29 * 100 comes
    // out just under 29, and cutting it off would lose a fen.
    return ok ? qRound64(v * 100) : 0;
}

QString goodsFenText(qint64 fen) {
    // The fen part is padded to two digits, so 1305 gives "13.05" and not "13.5".
    return QStringLiteral("%1.%2").arg(fen / 100).arg(fen % 100, 2, 10, QLatin1Char('0'));
}

// Writes a price three ways, whole and split at the point. For the key "Price", 1323 fen gives
// Price "13.23", PriceLeft "13" and PriceRight "23".
void insertPrice(QVariantMap& row, const QString& key, qint64 fen) {
    row.insert(key, goodsFenText(fen));
    row.insert(QString(key + QStringLiteral("Left")), QString::number(fen / 100));
    row.insert(QString(key + QStringLiteral("Right")),
               QStringLiteral("%1").arg(fen % 100, 2, 10, QLatin1Char('0')));
}

// Pieces left: "-1" for no limit, as the seeded rows say it.
qint64 stockOf(const QString& text) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // An empty, unreadable or negative text counts as no limit. "0" stays 0, so sold out is never
    // mistaken for unlimited.
    return ok && n >= 0 ? n : -1;
}

} // namespace

QVariantMap shapedGoodsRow(QVariantMap row) {
    // The shape is the same for every row, so it is built on the first call and kept. It is only
    // read afterwards.
    static const QVariantMap shape = [] {
        QVariantMap m;
        for (const char* empty :
             {"id",        "Title",         "Description",  "EndTime",          "CateTag",
              "PicPath",   "Tags",          "TagsColor",    "TagsBgColor",      "TagsBorderColor",
              "mbr_Uid",   "mbr_FirstName", "mbr_Face",     "mbr_VIPSkinColor", "wid",
              "Tgid",      "ReplyContent",  "AccTimeTitle", "PubTime",          "PubTimeTitle",
              "ModifyTime"})
            m.insert(QString::fromUtf8(empty), QString());
        for (const char* zero : {"Catetype", "PreSale", "ShipType", "FeeType", "IsMAd", "IsConsignment",
                                 "mbr_VIPState", "SellNum", "IsHot", "memberSign", "hasTemplate", "ViewNum"})
            m.insert(QString::fromUtf8(zero), QStringLiteral("0"));
        for (const char* price : {"Price", "UPrice", "TotalPrice", "ShipPrice"})
            m.insert(QString::fromUtf8(price), QStringLiteral("0.00"));
        for (const char* part : {"PriceLeft", "UPriceLeft"})
            m.insert(QString::fromUtf8(part), QStringLiteral("0"));
        for (const char* part : {"PriceRight", "UPriceRight"})
            m.insert(QString::fromUtf8(part), QStringLiteral("00"));
        // No limit, as the seeded rows say it.
        for (const char* stock : {"StockNum", "overNum", "Total"})
            m.insert(QString::fromUtf8(stock), QStringLiteral("-1"));
        // A row that names no state counts as on sale, the state listedRows selects.
        m.insert(QStringLiteral("State"), QStringLiteral("2"));
        m.insert(QStringLiteral("Pubmod"), QStringLiteral("now"));
        m.insert(QStringLiteral("GroupId"), QStringLiteral("chowk"));
        m.insert(QStringLiteral("Specs"), QVariantList());
        m.insert(QStringLiteral("Skus"), QVariantList());
        return m;
    }();
    QVariantMap m = std::move(row);
    // What a row says under one name it says under the others the shape gives the same value.
    const std::pair<const char*, const char*> same[] = {{"StockNum", "overNum"},
                                                        {"Total", "overNum"},
                                                        {"overNum", "StockNum"},
                                                        {"TotalPrice", "Price"},
                                                        {"TagsBorderColor", "TagsBgColor"}};
    // This has to run before the shape fills the gaps, or the default "-1" would stand where the
    // row has a real number under another name. A row with only overNum "7" gets StockNum and
    // Total "7" as well. The test is for the key, so a value that is present but empty is kept.
    for (const auto& [key, from] : same)
        if (!m.contains(QString::fromUtf8(key)) && m.contains(QString::fromUtf8(from)))
            m.insert(QString::fromUtf8(key), m.value(QString::fromUtf8(from)));
    return seeded::completed(m, shape);
}

QVariantMap goodsRowOf(LocalService& service, const QVariantMap& item) {
    const QString seller = ownerOf(item);
    const QVariantMap member = settings::memberByUid(service, seller);
    const bool feeOnTop = text(item, QStringLiteral("FeeType")) == QLatin1String("1");
    const QVariantList skus = item.value(QStringLiteral("Skus")).toList();
    // Options count only when there is at least one SKU. Otherwise the item's own UPrice and
    // StockNum are used, so the loop below always has something to compare.
    const bool options = text(item, QStringLiteral("IsMAd")) == QLatin1String("1") && !skus.isEmpty();
    // The cheapest option is the price a list shows; the stock is that of every option together.
    qint64 unitFen = goodsFen(text(item, QStringLiteral("UPrice")));
    qint64 stock = stockOf(text(item, QStringLiteral("StockNum")));
    if (options) {
        // The -1 means no option has been looked at yet, so the first SKU always sets the price.
        // Starting from 0 would make every item with options look free.
        unitFen = -1;
        stock = 0;
        for (const QVariant& v : skus) {
            const QVariantMap sku = v.toMap();
            const qint64 fen = goodsFen(text(sku, QStringLiteral("UPrice")));
            if (unitFen < 0 || fen < unitFen)
                unitFen = fen;
            const qint64 left = stockOf(text(sku, QStringLiteral("StockNum")));
            // One option without a limit makes the whole item unlimited, and it stays so: stocks
            // of 3, none and 5 run 3, -1, -1. Adding the -1 as a number would give a wrong sum.
            stock = stock < 0 || left < 0 ? -1 : stock + left;
        }
        unitFen = std::max<qint64>(0, unitFen);
    }
    // The five percent is added in whole fen, and the 50 rounds halves up: 1250 fen gives 131250,
    // then 131300 / 100 = 1313. The fee is added after the cheapest option is chosen, so UPrice
    // shows the seller's price and Price the buyer's.
    const qint64 priceFen = feeOnTop ? (unitFen * 105 + 50) / 100 : unitFen;
    // An item without a ModifyTime takes the present moment, so its shown time moves on with each
    // call until a time is stored.
    const QString modified = text(item, QStringLiteral("ModifyTime")).isEmpty()
                                 ? QString::number(QDateTime::currentSecsSinceEpoch())
                                 : text(item, QStringLiteral("ModifyTime"));
    // The seconds are shown in the machine's local time zone, and the same text serves as both
    // time titles of the row.
    const QString shownTime =
        QDateTime::fromSecsSinceEpoch(modified.toLongLong()).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    QVariantMap row;
    for (const char* key : {"id", "Title", "Description", "Catetype", "PreSale", "ShipType", "State",
                            "EndTime", "FeeType", "IsMAd", "Pubmod", "CateTag"})
        row.insert(QString::fromUtf8(key), text(item, QString::fromUtf8(key)));
    // A list row has one picture, so PicPath here is the cover text and not the stored list of
    // pictures. storedGoodsItem makes the opposite change when it turns a row into the stored
    // form.
    row.insert(QStringLiteral("PicPath"), text(item, QStringLiteral("Banner")));
    insertPrice(row, QStringLiteral("Price"), priceFen);
    insertPrice(row, QStringLiteral("UPrice"), unitFen);
    row.insert(QStringLiteral("TotalPrice"), goodsFenText(priceFen));
    row.insert(QStringLiteral("ShipPrice"), goodsFenText(goodsFen(text(item, QStringLiteral("ShipPrice")))));
    // All three stock keys get the same number, with "-1" for no limit.
    row.insert(QStringLiteral("StockNum"), QString::number(stock));
    row.insert(QStringLiteral("overNum"), QString::number(stock));
    row.insert(QStringLiteral("Total"), QString::number(stock));
    // Every goods item of the market is an original work; its label wears the market's colours.
    row.insert(QStringLiteral("Tags"), QStringLiteral("原创"));
    row.insert(QStringLiteral("TagsColor"), QStringLiteral("FFFFFF"));
    row.insert(QStringLiteral("TagsBgColor"), QStringLiteral("00CAE5"));
    row.insert(QStringLiteral("TagsBorderColor"), QStringLiteral("00CAE5"));
    row.insert(QStringLiteral("GroupId"), QStringLiteral("chowk"));
    row.insert(QStringLiteral("IsConsignment"), QStringLiteral("0"));
    row.insert(QStringLiteral("mbr_Uid"), seller);
    row.insert(QStringLiteral("mbr_FirstName"), text(member, QStringLiteral("FirstName")));
    row.insert(QStringLiteral("mbr_Face"), text(member, QStringLiteral("Face")));
    row.insert(QStringLiteral("mbr_VIPState"), membership::vipField(service, seller, "VIPState"));
    row.insert(QStringLiteral("mbr_VIPSkinColor"), QString());
    row.insert(QStringLiteral("wid"), QString());
    row.insert(QStringLiteral("Tgid"), QString());
    row.insert(QStringLiteral("SellNum"), QStringLiteral("0"));
    row.insert(QStringLiteral("ReplyContent"), QString());
    row.insert(QStringLiteral("AccTimeTitle"), shownTime);
    row.insert(QStringLiteral("PubTimeTitle"), shownTime);
    row.insert(QStringLiteral("ModifyTime"), modified);
    row.insert(QStringLiteral("IsHot"), QStringLiteral("0"));
    row.insert(QStringLiteral("memberSign"), QStringLiteral("0"));
    row.insert(QStringLiteral("hasTemplate"), text(item, QStringLiteral("UseTemplate")).isEmpty()
                                                  ? QStringLiteral("0")
                                                  : QStringLiteral("1"));
    row.insert(QStringLiteral("ViewNum"), QStringLiteral("0"));
    row.insert(QStringLiteral("Specs"), item.value(QStringLiteral("Specs")).toList());
    row.insert(QStringLiteral("Skus"), skus);
    row.insert(QStringLiteral("PubTime"), text(item, QStringLiteral("PubTime")));
    // Passing through the shape gives a saved item the same set of keys as a seeded row, so a list
    // can mix the two.
    return shapedGoodsRow(row);
}

// Only State "2" is on sale. Drafts, items under review and approved ones still waiting for their
// time ("6") are left out.
QVariantList listedRows(LocalService& service) {
    QVariantList out;
    for (const QVariantMap& item : savedItems(service))
        if (text(item, QStringLiteral("State")) == QLatin1String("2"))
            out.append(goodsRowOf(service, item));
    return out;
}

// Works on a copy of all saved items and looks only at those in State "1". For a seller's own item
// the order is: SAVECHOWK submits it, reviewSeen marks it, and the next call here with that seller
// as reader approves it. Another member's call approves it without the mark.
void endReviews(LocalService& service, const QString& reader) {
    QVariantMap saved = service.state().value(kPublishedKey).toMap();
    bool changed = false;
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        QVariantMap item = it->toMap();
        if (text(item, QStringLiteral("State")) != QLatin1String("1"))
            continue;
        // The reader's own item waits until it has been shown under review, or it would jump from
        // submitted to approved without the seller seeing the step between.
        if (ownerOf(item) == reader && !item.value(QStringLiteral("reviewShown")).toBool())
            continue;
        // An item published with "timing" goes to State "6" to wait for its time; any other Pubmod
        // goes straight on sale as "2".
        const bool timing = text(item, QStringLiteral("Pubmod")) == QLatin1String("timing");
        item.insert(QStringLiteral("State"), timing ? QStringLiteral("6") : QStringLiteral("2"));
        // The time of approval replaces the time of saving, so it is the one goodsRowOf shows from
        // now on.
        item.insert(QStringLiteral("ModifyTime"), QString::number(QDateTime::currentSecsSinceEpoch()));
        *it = item;
        changed = true;
    }
    // The state is written back once, after the loop, and only if something moved on, so a read
    // with nothing to approve leaves it alone.
    if (changed)
        service.state().insert(kPublishedKey, saved);
}

// Sets the mark endReviews waits for, on the author's own items in State "1" that do not have it
// yet. It changes no state itself, so the item still shows as under review until endReviews runs.
// SAVECHOWK removes the mark again.
void reviewSeen(LocalService& service, const QString& author) {
    QVariantMap saved = service.state().value(kPublishedKey).toMap();
    bool changed = false;
    for (auto it = saved.begin(); it != saved.end(); ++it) {
        QVariantMap item = it->toMap();
        if (text(item, QStringLiteral("State")) != QLatin1String("1") || ownerOf(item) != author ||
            item.value(QStringLiteral("reviewShown")).toBool())
            continue;
        item.insert(QStringLiteral("reviewShown"), true);
        *it = item;
        changed = true;
    }
    if (changed)
        service.state().insert(kPublishedKey, saved);
}

qint64 deliveryFileSize(LocalService& service, const QString& path) {
    // Goods delivery files and the files delivered with crowdfunding and marketplace orders.
    for (const char* seedName : {"goods_publishing", "crowds", "market_orders"}) {
        // The seeds are asked in the order listed and the first one that knows the path answers. A
        // path in none of them gives -1, which keeps an unknown file apart from one of zero bytes.
        const QVariantMap sizes =
            service.seed(QString::fromUtf8(seedName)).value(QStringLiteral("deliveryFiles")).toMap();
        if (sizes.contains(path))
            return sizes.value(path).toLongLong();
    }
    return -1;
}

} // namespace goods_publishing

} // namespace local
