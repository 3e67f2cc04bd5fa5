#pragma once
// One specification of a goods item (a name with its values) and one SKU (a combination
// of values with its price, stock and sold count). They arrive inside the goods detail,
// checkout and edit records, and are the working records of the multi-spec setup when
// goods are published, which sends them in their publish forms.
#include "kavri_app/generated/json/base/json_convert.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace kavri {

struct ChowkGoodsSpec {
    std::optional<QString> specName; // "SpecName"
    std::optional<QStringList>
        specValues; // "SpecValues"; read as an empty list when absent, may be set to none

    ChowkGoodsSpec() : specValues(QStringList()) {}
    ChowkGoodsSpec(std::optional<QString> name, std::optional<QStringList> values)
        : specName(std::move(name)), specValues(std::move(values)) {}

    // Fails (throws) when "SpecValues" is present, not null and not an array.
    static ChowkGoodsSpec fromJson(const JsonElement& e);
    // {"SpecName", "SpecValues"}, each null when it has no value.
    QVariant toJson() const;

    // The values live in the record by value, so a clone and the record never see each
    // other's edits; copyWith therefore behaves as a clone with another name.
    ChowkGoodsSpec clone() const { return *this; }
    ChowkGoodsSpec copyWith(const std::optional<QString>& name) const { return {name, specValues}; }

    bool operator==(const ChowkGoodsSpec&) const = default;
};

struct ChowkGoodsSku {
    std::optional<QString> id;       // "id"; none on a SKU made locally while publishing
    std::optional<QString> skuKey;   // "SkuKey": the values joined by "|", in spec order
    std::optional<QString> specText; // "SpecText": "name:value" pairs joined by ";"
    std::optional<QString> uPrice;   // "UPrice": the seller's unit price, decimal text
    std::optional<QString> price;    // "Price": what the buyer pays when the buyer bears the fee
    std::optional<QString> stockNum; // "StockNum": "0" none left, "-1" not set
    std::optional<QString> sellNum;  // "SellNum"

    static ChowkGoodsSku fromJson(const JsonElement& e);
    // {"SkuKey", "SpecText", "UPrice", "StockNum"}: the publishing command sends neither id nor Price.
    QVariant toPublishJson() const;

    ChowkGoodsSku clone() const { return *this; }
    // Each given value replaces its field; id, Price and SellNum are always kept.
    ChowkGoodsSku copyWith(std::optional<QString> newSkuKey = std::nullopt,
                           std::optional<QString> newSpecText = std::nullopt,
                           std::optional<QString> newStockNum = std::nullopt,
                           std::optional<QString> newUPrice = std::nullopt) const;

    // Integer and decimal parts of "Price" and "UPrice"; none for a missing, "" or "null" price.
    std::optional<QString> priceLeft() const;
    std::optional<QString> priceRight() const;
    std::optional<QString> uPriceLeft() const;
    std::optional<QString> uPriceRight() const;

    bool operator==(const ChowkGoodsSku&) const = default;
};

template <> struct JsonTraits<ChowkGoodsSpec> {
    static QString name() { return QStringLiteral("ChowkGoodsSpec"); }
    static ChowkGoodsSpec fromJson(const JsonElement& e) { return ChowkGoodsSpec::fromJson(e); }
};

template <> struct JsonTraits<ChowkGoodsSku> {
    static QString name() { return QStringLiteral("ChowkGoodsSku"); }
    static ChowkGoodsSku fromJson(const JsonElement& e) { return ChowkGoodsSku::fromJson(e); }
};

} // namespace kavri
