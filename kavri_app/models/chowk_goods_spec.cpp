/*
 * Converts goods specs and their SKUs between server JSON and records that hold every value as
 * optional text. Reading funnels each member through textForm, so a number and a text of the same
 * value end up alike, and spec names are additionally bounded. Writing is narrower than reading: a
 * SKU has only a publishing form. Prices stay text throughout, and the left and right accessors
 * split them on demand.
 */
#include "kavri_app/models/chowk_goods_spec.h"

#include "kavri_app/json/json.h"
#include "kavri_app/utils/bounded_text.h"
#include "kavri_app/utils/value_util.h"

#include <stdexcept>

namespace kavri {

namespace {

// The text form of a server value: texts unchanged, numbers as they read back, booleans as
// "true"/"false"; nothing for null.
std::optional<QString> textForm(const JsonElement& e) {
    using K = JsonElement::Kind;
    switch (e.kind()) {
    case K::Null:
        return std::nullopt;
    case K::String:
        return e.toQString();
    case K::Int64:
        return QString::number(e.toInt64());
    case K::UInt64:
        return QString::number(e.toUInt64());
    case K::Double:
        return QString::fromLatin1(json::realText(e.toDouble()));
    case K::Bool:
        return e.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        // Arrays and objects have no plain text, so they are kept as their serialized JSON.
        return QString::fromUtf8(json::write(json::fromElement(e)));
    }
}

// Hands the element back so that a reader can check and bind it in one step; the record name only
// serves the error text.
const JsonElement& asObject(const JsonElement& e, const char* record) {
    if (!e.isObject())
        throw std::runtime_error(std::string(record) + ": not an object");
    return e;
}

// An absent key and an explicit null both give nothing, so callers cannot tell them apart.
std::optional<QString> optionalText(const JsonElement& o, const char* key) {
    const JsonValue v = o.member(key);
    if (!v)
        return std::nullopt;
    return textForm(*v);
}

// Splits at the dots and returns the piece at the index: "12.50" gives "12" for 0 and "50" for 1.
// A price of "12" has no piece 1 and gives nothing, as does an empty or unset price.
std::optional<QString> pricePart(const std::optional<QString>& price, int index) {
    if (ValueUtil::isEmptyString(price))
        return std::nullopt;
    const QStringList pieces = price->split(u'.');
    if (index >= pieces.size())
        return std::nullopt;
    return pieces[index];
}

// A spec's or option's name as a member wrote it: cut as a name, without the marks that would
// reverse it or what stands beside it.
std::optional<QString> specNameText(const JsonElement& o, const char* key) {
    const std::optional<QString> text = optionalText(o, key);
    return text ? bounded::asRead(*text, bounded::Kind::Spec) : std::nullopt;
}

} // namespace

ChowkGoodsSpec ChowkGoodsSpec::fromJson(const JsonElement& e) {
    const auto o = asObject(e, "ChowkGoodsSpec");
    ChowkGoodsSpec spec;
    spec.specName = specNameText(o, "SpecName");
    // An absent or null "SpecValues" leaves the field at its default, but any other kind than an
    // array throws and fails the whole spec.
    if (const JsonValue values = o.member("SpecValues"); values && !values->isNull()) {
        if (!values->isArray())
            throw std::runtime_error("ChowkGoodsSpec: SpecValues is not an array");
        // Each element adds exactly one entry, which keeps positions equal to those in the answer:
        // a null becomes the text "null", and a value that bounding rejects becomes an empty text.
        for (JsonElement v : values->array())
            spec.specValues->append(
                bounded::asRead(textForm(v).value_or(QStringLiteral("null")), bounded::Kind::Spec)
                    .value_or(QString()));
    }
    return spec;
}

QVariant ChowkGoodsSpec::toJson() const {
    QVariantMap m;
    m.insert(QStringLiteral("SpecName"), json::textOrNull(specName));
    // Unset values are written as null and an empty list as an empty array, so the two states stay
    // distinct in the output.
    if (specValues) {
        QVariantList values;
        for (const QString& v : *specValues)
            values.append(v);
        m.insert(QStringLiteral("SpecValues"), values);
    } else {
        m.insert(QStringLiteral("SpecValues"), json::null());
    }
    return m;
}

// No field is required: a missing member stays unset, and only a value that is no object throws.
ChowkGoodsSku ChowkGoodsSku::fromJson(const JsonElement& e) {
    const auto o = asObject(e, "ChowkGoodsSku");
    ChowkGoodsSku sku;
    sku.id = optionalText(o, "id");
    sku.skuKey = optionalText(o, "SkuKey");
    sku.specText = specNameText(o, "SpecText");
    sku.uPrice = optionalText(o, "UPrice");
    sku.price = optionalText(o, "Price");
    sku.stockNum = optionalText(o, "StockNum");
    sku.sellNum = optionalText(o, "SellNum");
    return sku;
}

// Only these four members are sent; id, price and sellNum are read from the server but left out
// here. Unset texts go out as null rather than being dropped.
QVariant ChowkGoodsSku::toPublishJson() const {
    QVariantMap m;
    m.insert(QStringLiteral("SkuKey"), json::textOrNull(skuKey));
    m.insert(QStringLiteral("SpecText"), json::textOrNull(specText));
    m.insert(QStringLiteral("UPrice"), json::textOrNull(uPrice));
    m.insert(QStringLiteral("StockNum"), json::textOrNull(stockNum));
    return m;
}

// An unset argument means "keep the current value", so this cannot clear a field. The id, price
// and sellNum are carried over from the source SKU.
ChowkGoodsSku ChowkGoodsSku::copyWith(std::optional<QString> newSkuKey, std::optional<QString> newSpecText,
                                      std::optional<QString> newStockNum,
                                      std::optional<QString> newUPrice) const {
    ChowkGoodsSku copy = *this;
    if (newSkuKey)
        copy.skuKey = std::move(newSkuKey);
    if (newSpecText)
        copy.specText = std::move(newSpecText);
    if (newStockNum)
        copy.stockNum = std::move(newStockNum);
    if (newUPrice)
        copy.uPrice = std::move(newUPrice);
    return copy;
}

std::optional<QString> ChowkGoodsSku::priceLeft() const {
    return pricePart(price, 0);
}
std::optional<QString> ChowkGoodsSku::priceRight() const {
    return pricePart(price, 1);
}
std::optional<QString> ChowkGoodsSku::uPriceLeft() const {
    return pricePart(uPrice, 0);
}
std::optional<QString> ChowkGoodsSku::uPriceRight() const {
    return pricePart(uPrice, 1);
}

} // namespace kavri
