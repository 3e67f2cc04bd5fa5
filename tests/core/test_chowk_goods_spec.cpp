/*
 * Checks how goods specs and SKUs are read from JSON, copied and written back. Records come in
 * through readAsT, whose empty result means the record was refused, so a test asserts the result
 * before looking inside it. The SKU cases go on to the form sent for publishing and to the split
 * of a price into the two parts a page shows.
 */
#include "core/json_doc.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/chowk_goods_spec.h"

#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::readAsT;

TEST(ChowkGoodsSpec, ReadsValuesAsTextAndRefusesANonArrayValueList) {
    auto spec = readAsT<ChowkGoodsSpec>(R"({"SpecName":7,"SpecValues":["红",3,2.0]})");
    ASSERT_TRUE(spec);
    EXPECT_EQ(spec->specName, QStringLiteral("7"));
    // The text of a number stays as it was sent: 2.0 becomes "2.0", not "2".
    EXPECT_EQ(spec->specValues, (QStringList{"红", "3", "2.0"}));

    auto bare = readAsT<ChowkGoodsSpec>(R"({"SpecName":null})");
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->specName);
    // An absent SpecValues reads as an empty list; a spec built with no list is different and is
    // written as null below.
    EXPECT_EQ(bare->specValues, QStringList());

    EXPECT_FALSE(readAsT<ChowkGoodsSpec>(R"({"SpecName":"颜色","SpecValues":"红"})"));
    EXPECT_EQ(json::write(ChowkGoodsSpec(std::nullopt, std::nullopt).toJson()),
              QByteArray(R"({"SpecName":null,"SpecValues":null})"));
}

TEST(ChowkGoodsSpec, CloneIsIndependentOfItsSource) {
    ChowkGoodsSpec spec(QStringLiteral("颜色"), QStringList{"红"});
    ChowkGoodsSpec copy = spec.clone();
    // The append must reach the copy's list alone, or the source would show the second value too.
    copy.specValues->append(QStringLiteral("蓝"));
    EXPECT_EQ(spec.specValues, QStringList{"红"});
    EXPECT_EQ(spec.copyWith(QStringLiteral("色")).specValues, QStringList{"红"});
}

TEST(ChowkGoodsSku, CopyWithKeepsIdPriceAndSoldCount) {
    auto sku = readAsT<ChowkGoodsSku>(
        R"({"id":12,"SkuKey":"红|S","SpecText":"颜色:红;尺码:S","UPrice":"9.90","Price":"10.50","StockNum":"5","SellNum":"2"})");
    ASSERT_TRUE(sku);
    EXPECT_EQ(sku->id, QStringLiteral("12"));
    EXPECT_EQ(sku->copyWith(), *sku);

    // An empty argument keeps the old value, so only the third, the stock, changes here.
    const ChowkGoodsSku stocked = sku->copyWith(std::nullopt, std::nullopt, QStringLiteral("8"));
    EXPECT_EQ(stocked.stockNum, QStringLiteral("8"));
    EXPECT_EQ(stocked.uPrice, sku->uPrice);
    EXPECT_EQ(stocked.price, sku->price);
    EXPECT_EQ(stocked.sellNum, sku->sellNum);

    // The publishing form leaves out id, Price and SellNum although this SKU holds all three.
    EXPECT_EQ(json::write(sku->toPublishJson()),
              QByteArray(R"({"SkuKey":"红|S","SpecText":"颜色:红;尺码:S","StockNum":"5","UPrice":"9.90"})"));
    ChowkGoodsSku local;
    EXPECT_EQ(json::write(local.toPublishJson()),
              QByteArray(R"({"SkuKey":null,"SpecText":null,"StockNum":null,"UPrice":null})"));
}

TEST(ChowkGoodsSku, PriceParts) {
    struct Case {
        std::optional<QString> price, left, right;
    };
    // The parts are what stands before and after the first point, so 1.2.3 gives 1 and 2 and drops
    // the 3. Without a point there is no right part, and an empty text or the word null gives
    // neither.
    const Case cases[] = {
        {QStringLiteral("12"), QStringLiteral("12"), std::nullopt},
        {QStringLiteral("12.50"), QStringLiteral("12"), QStringLiteral("50")},
        {QStringLiteral("1.2.3"), QStringLiteral("1"), QStringLiteral("2")},
        {QString(), std::nullopt, std::nullopt},
        {QStringLiteral("null"), std::nullopt, std::nullopt},
        {std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ChowkGoodsSku sku;
        sku.price = c.price;
        sku.uPrice = c.price;
        EXPECT_EQ(sku.priceLeft(), c.left) << c.price.value_or("<none>").toStdString();
        EXPECT_EQ(sku.priceRight(), c.right) << c.price.value_or("<none>").toStdString();
        EXPECT_EQ(sku.uPriceLeft(), c.left);
        EXPECT_EQ(sku.uPriceRight(), c.right);
    }
}
