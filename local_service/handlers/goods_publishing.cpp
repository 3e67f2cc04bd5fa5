// A seller's goods being published: the stored item the form edits (CHOWKMODIFYINFO), the full
// save of a draft or a submission (SAVECHOWK) and the online edit of a listed item
// (SAVEQUICKCHOWK). Saved items live in the state, so the seller's goods list and the form show
// them again; an online edit also changes what the goods detail shows.
#include "goods_publishing.h"

#include "seeded.h"
#include "settings_state.h"

namespace local {

namespace {

using seeded::text;

const QString kPublishedKey = QStringLiteral("goodsPublishing.items");
const QString kSerialKey = QStringLiteral("goodsPublishing.serial");
const QString kOwnerKey = QStringLiteral("ownerUid");

QVariantMap publishingSeed(CommandContext& c) {
    return c.service.seed(QStringLiteral("goods_publishing"));
}

bool publishingSignedIn(CommandContext& c) {
    return !settings::sessionUid(c).isEmpty();
}

// A saved item keeps its seller: the one it had, else the one saving it. Another seller's item
// is not theirs to save.
std::optional<QString> takeOwner(CommandContext& c, QVariantMap& item) {
    const QString uid = settings::sessionUid(c);
    const QString had = text(item, kOwnerKey).isEmpty()
                            ? goods_publishing::shelfOwnerOf(c.service, text(item, QStringLiteral("id")))
                            : text(item, kOwnerKey);
    if (!had.isEmpty() && had != uid)
        return QStringLiteral("无权修改该商品");
    item.insert(kOwnerKey, uid);
    return std::nullopt;
}

// The stored form of an item: what was saved, else the seeded one.
QVariantMap storedGoodsItem(CommandContext& c, const QString& id) {
    const QVariantMap saved = c.service.state().value(kPublishedKey).toMap();
    if (saved.contains(id))
        return saved.value(id).toMap();
    const QVariantMap seeded = publishingSeed(c).value(QStringLiteral("modifyInfo")).toMap();
    if (seeded.contains(id))
        return seeded.value(id).toMap();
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
                item.insert(QStringLiteral("Banner"), text(item, QStringLiteral("PicPath")));
                item.insert(QStringLiteral("PicPath"), QVariantList{text(item, QStringLiteral("PicPath"))});
                item.insert(kOwnerKey, it.key());
                return item;
            }
    return {};
}

void keepGoodsItem(CommandContext& c, const QVariantMap& item) {
    QVariantMap saved = c.service.state().value(kPublishedKey).toMap();
    saved.insert(text(item, QStringLiteral("id")), item);
    c.service.state().insert(kPublishedKey, saved);
}

// The wire keeps single-option prices as reals ("12.0") and SKU prices as texts: both stored as text.
QString storedPriceText(const QVariant& v) {
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'f', 2);
    return v.toString();
}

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

QVariantList skusWithPrices(const QVariantList& skus, qint64 feeOnTop) {
    QVariantList out;
    int serial = 1;
    for (const QVariant& v : skus) {
        QVariantMap s = v.toMap();
        if (text(s, QStringLiteral("id")).isEmpty())
            s.insert(QStringLiteral("id"), QString::number(9500 + serial));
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

const HandlerRegistration goodsSave("SAVECHOWK", [](CommandContext& c) {
    if (!publishingSignedIn(c))
        return CommandReply::fail(-1, QStringLiteral("请先登录"));
    const QVariantMap& p = c.params;
    QString id = text(p, QStringLiteral("ProId"));
    QVariantMap item = id.isEmpty() ? QVariantMap() : storedGoodsItem(c, id);
    if (!id.isEmpty() && item.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在"));
    const QString state = text(p, QStringLiteral("State"));
    if (state != QLatin1String("0") && state != QLatin1String("1"))
        return CommandReply::fail(-1, QStringLiteral("参数错误"));
    if (state == QLatin1String("1") && (text(p, QStringLiteral("Title")).isEmpty() ||
                                        goodsTextsOf(p.value(QStringLiteral("PicPath0"))).isEmpty()))
        return CommandReply::fail(-1, QStringLiteral("商品信息不完整"));
    if (id.isEmpty()) {
        const qint64 serial = c.service.state().value(kSerialKey, 0).toLongLong() + 1;
        c.service.state().insert(kSerialKey, serial);
        id = QString::number(7000 + serial);
    }
    for (const char* key : {"Catetype", "PreSale", "ShipType", "Title", "Description", "CateTag", "StockNum",
                            "FeeType", "EndTime", "CompleteTime", "ShipFeeType", "ShipPrice", "FilePath",
                            "UseTemplate", "TemplateTitle", "IsMAd", "Pubmod"})
        item.insert(QString::fromUtf8(key), text(p, QString::fromUtf8(key)));
    item.insert(QStringLiteral("id"), id);
    item.insert(QStringLiteral("State"), state);
    // The form sends the cover as a full address; the stored item keeps the path on the host.
    QString banner = text(p, QStringLiteral("Banner"));
    const QString host = c.service.imageBase();
    if (banner.startsWith(host))
        banner = banner.mid(host.size());
    item.insert(QStringLiteral("Banner"), banner);
    item.insert(QStringLiteral("UPrice"), storedPriceText(p.value(QStringLiteral("UPrice"))));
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
    if (const auto refused = takeOwner(c, item))
        return CommandReply::fail(-1, *refused);
    keepGoodsItem(c, item);
    return CommandReply::ok(true, state == QLatin1String("0") ? QStringLiteral("已保存")
                                                              : QStringLiteral("已提交"));
});

const HandlerRegistration goodsQuickSave("SAVEQUICKCHOWK", [](CommandContext& c) {
    if (!publishingSignedIn(c))
        return CommandReply::fail(-1, QStringLiteral("请先登录"));
    const QVariantMap& p = c.params;
    const QString id = text(p, QStringLiteral("ProId"));
    QVariantMap item = id.isEmpty() ? QVariantMap() : storedGoodsItem(c, id);
    if (item.isEmpty())
        return CommandReply::fail(-1, QStringLiteral("商品不存在"));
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

QList<QVariantMap> savedItems(LocalService& service) {
    QList<QVariantMap> out;
    const QVariantMap saved = service.state().value(kPublishedKey).toMap();
    for (auto it = saved.cbegin(); it != saved.cend(); ++it)
        out.append(it->toMap());
    return out;
}

QString ownerOf(const QVariantMap& item) {
    const QString owner = text(item, kOwnerKey);
    return owner.isEmpty() ? QStringLiteral("10001") : owner;
}

QVariantMap quickEditOf(LocalService& service, const QString& id) {
    const QVariantMap item = service.state().value(kPublishedKey).toMap().value(id).toMap();
    if (item.isEmpty())
        return {};
    const bool single = item.value(QStringLiteral("IsMAd")).toString() == QLatin1String("0");
    QVariantMap shown;
    shown.insert(QStringLiteral("IsMAd"), item.value(QStringLiteral("IsMAd")));
    shown.insert(QStringLiteral("FeeType"), item.value(QStringLiteral("FeeType")));
    if (single) {
        const QString price = item.value(QStringLiteral("UPrice")).toString();
        shown.insert(QStringLiteral("UPrice"), price);
        const bool onTop = item.value(QStringLiteral("FeeType")).toString() == QLatin1String("1");
        shown.insert(QStringLiteral("Price"),
                     QString::number(onTop ? price.toDouble() * 1.05 : price.toDouble(), 'f', 2));
        shown.insert(QStringLiteral("StockNum"), item.value(QStringLiteral("StockNum")));
    } else {
        shown.insert(QStringLiteral("Specs"), item.value(QStringLiteral("Specs")));
        shown.insert(QStringLiteral("Skus"), item.value(QStringLiteral("Skus")));
    }
    return shown;
}

qint64 deliveryFileSize(LocalService& service, const QString& path) {
    // Goods delivery files and the files delivered with crowdfunding and marketplace orders.
    for (const char* seedName : {"goods_publishing", "crowds", "market_orders"}) {
        const QVariantMap sizes =
            service.seed(QString::fromUtf8(seedName)).value(QStringLiteral("deliveryFiles")).toMap();
        if (sizes.contains(path))
            return sizes.value(path).toLongLong();
    }
    return -1;
}

} // namespace goods_publishing

} // namespace local
