#include "kavri_app/models/chowk_goods_spec.h"

#include "kavri_app/utils/json/json.h"

#include <stdexcept>

namespace kavri {

namespace {

// The text form of a server value: texts unchanged, numbers as they read back, booleans as
// "true"/"false"; nothing for null.
std::optional<QString> textForm(const JsonElement& e) {
    using simdjson::dom::element_type;
    switch (e.type()) {
    case element_type::NULL_VALUE:
        return std::nullopt;
    case element_type::STRING: {
        std::string_view s = e.get_string().value_unsafe();
        return QString::fromUtf8(s.data(), qsizetype(s.size()));
    }
    case element_type::INT64:
        return QString::number(e.get_int64().value_unsafe());
    case element_type::UINT64:
        return QString::number(e.get_uint64().value_unsafe());
    case element_type::DOUBLE:
        return QString::fromLatin1(json::realText(e.get_double().value_unsafe()));
    case element_type::BOOL:
        return e.get_bool().value_unsafe() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString::fromUtf8(json::write(json::fromElement(e)));
    }
}

simdjson::dom::object asObject(const JsonElement& e, const char* record) {
    simdjson::dom::object o;
    if (e.get_object().get(o))
        throw std::runtime_error(std::string(record) + ": not an object");
    return o;
}

std::optional<QString> optionalText(const simdjson::dom::object& o, const char* key) {
    JsonElement v;
    if (o.at_key(key).get(v))
        return std::nullopt;
    return textForm(v);
}

QVariant orNull(const std::optional<QString>& s) {
    return s ? QVariant(*s) : json::null();
}

bool isEmptyText(const std::optional<QString>& s) {
    return !s || s->isEmpty() || *s == u"null";
}

std::optional<QString> pricePart(const std::optional<QString>& price, int index) {
    if (isEmptyText(price))
        return std::nullopt;
    const QStringList pieces = price->split(u'.');
    if (index >= pieces.size())
        return std::nullopt;
    return pieces[index];
}

} // namespace

ChowkGoodsSpec ChowkGoodsSpec::fromJson(const JsonElement& e) {
    const auto o = asObject(e, "ChowkGoodsSpec");
    ChowkGoodsSpec spec;
    spec.specName = optionalText(o, "SpecName");
    JsonElement values;
    if (!o.at_key("SpecValues").get(values) && !values.is_null()) {
        simdjson::dom::array array;
        if (values.get_array().get(array))
            throw std::runtime_error("ChowkGoodsSpec: SpecValues is not an array");
        for (JsonElement v : array)
            spec.specValues->append(textForm(v).value_or(QStringLiteral("null")));
    }
    return spec;
}

QVariant ChowkGoodsSpec::toJson() const {
    QVariantMap m;
    m.insert(QStringLiteral("SpecName"), orNull(specName));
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

ChowkGoodsSku ChowkGoodsSku::fromJson(const JsonElement& e) {
    const auto o = asObject(e, "ChowkGoodsSku");
    ChowkGoodsSku sku;
    sku.id = optionalText(o, "id");
    sku.skuKey = optionalText(o, "SkuKey");
    sku.specText = optionalText(o, "SpecText");
    sku.uPrice = optionalText(o, "UPrice");
    sku.price = optionalText(o, "Price");
    sku.stockNum = optionalText(o, "StockNum");
    sku.sellNum = optionalText(o, "SellNum");
    return sku;
}

QVariant ChowkGoodsSku::toPublishJson() const {
    QVariantMap m;
    m.insert(QStringLiteral("SkuKey"), orNull(skuKey));
    m.insert(QStringLiteral("SpecText"), orNull(specText));
    m.insert(QStringLiteral("UPrice"), orNull(uPrice));
    m.insert(QStringLiteral("StockNum"), orNull(stockNum));
    return m;
}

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
