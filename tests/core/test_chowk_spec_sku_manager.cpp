/*
 * Exercises the manager that keeps a list of SKUs in step with a list of specs, one SKU for each
 * combination of values. The manager works on the two lists it is given, so the tests call it and
 * then look directly at specs and skus. Prices are set first where a test must tell a SKU that was
 * carried over from one that was made anew. The last tests use the static parser and a manager
 * over lists that were already filled.
 */
#include "kavri_app/utils/chowk_spec_sku_manager.h"

#include <gtest/gtest.h>

using namespace kavri;

namespace {

// Begins each test with Colour (red, blue) and Size (S, M), added in that order, which gives four
// SKUs with default values.
class SpecSkus : public ::testing::Test {
protected:
    void SetUp() override {
        manager.addSpec(ChowkGoodsSpec(QStringLiteral("Colour"), QStringList{"red", "blue"}));
        manager.addSpec(ChowkGoodsSpec(QStringLiteral("Size"), QStringList{"S", "M"}));
    }

    QStringList keys() const {
        QStringList out;
        for (const auto& sku : skus)
            out.append(sku.skuKey.value_or("<none>"));
        return out;
    }
    // The reference points into skus, so a test that needs the SKU after another change to the
    // list takes a copy. An unknown key throws, which fails the test instead of returning a
    // made-up SKU.
    const ChowkGoodsSku& sku(const QString& key) const {
        for (const auto& s : skus)
            if (s.skuKey == key)
                return s;
        throw std::runtime_error("no sku " + key.toStdString());
    }
    // Gives each SKU a price and stock of its own so that a reset to defaults shows.
    void priceAll() {
        // red|S gets stock 1 and price 1.50, and so on up to blue|M with stock 4 and price 4.50.
        int n = 1;
        for (const QString& key : keys()) {
            ASSERT_TRUE(manager.updateSkuByKey(key, QString::number(n), QStringLiteral("%1.50").arg(n)));
            ++n;
        }
    }
    static bool isDefault(const ChowkGoodsSku& s) {
        return !s.id && s.uPrice == u"0.00" && s.price == u"0.00" && s.stockNum == u"-1" && s.sellNum == u"0";
    }

    // The two lists must stay declared before the manager: members are built in this order and the
    // manager's initialiser takes both.
    QList<ChowkGoodsSpec> specs;
    QList<ChowkGoodsSku> skus;
    ChowkSpecSkuManager manager{specs, skus};
};

} // namespace

TEST_F(SpecSkus, CombinationsRunFirstSpecSlowestWithDefaults) {
    // The last spec changes fastest, so both sizes of red come before the first size of blue.
    EXPECT_EQ(keys(), (QStringList{"red|S", "red|M", "blue|S", "blue|M"}));
    EXPECT_EQ(skus[0].specText, QStringLiteral("Colour:red;Size:S"));
    EXPECT_EQ(skus[3].specText, QStringLiteral("Colour:blue;Size:M"));
    for (const auto& s : skus)
        EXPECT_TRUE(isDefault(s));
    EXPECT_EQ(manager.toString(), QStringLiteral("ChowkSpecSkuManager(specs: 2, skus: 4)"));
}

TEST_F(SpecSkus, AddingAValueKeepsPricesAndInsertsInCombinationOrder) {
    priceAll();
    const auto before = skus;
    manager.addSpecValue(QStringLiteral("Size"), QStringLiteral("L"));
    EXPECT_EQ(keys(), (QStringList{"red|S", "red|M", "red|L", "blue|S", "blue|M", "blue|L"}));
    EXPECT_EQ(sku("red|S"), before[0]);
    // blue|M moved from index 3 to index 4 when red|L came in, so a SKU is matched by its key and
    // not by its place.
    EXPECT_EQ(sku("blue|M"), before[3]);
    EXPECT_TRUE(isDefault(sku("red|L")));
    EXPECT_TRUE(isDefault(sku("blue|L")));
}

TEST_F(SpecSkus, AddingAKnownValueChangesNothingAndAnUnknownNameAppendsASpec) {
    priceAll();
    skus[0].skuKey = QStringLiteral("stale"); // a rebuild would replace this SKU
    manager.addSpecValue(QStringLiteral("Size"), QStringLiteral("S"));
    EXPECT_EQ(skus[0].skuKey, QStringLiteral("stale"));

    manager.addSpecValue(QStringLiteral("Material"), QStringLiteral("wool"));
    ASSERT_EQ(specs.size(), 3);
    EXPECT_EQ(specs[2], ChowkGoodsSpec(QStringLiteral("Material"), QStringList{"wool"}));
    // A third spec lengthens every key, so no old key matches and the prices set above are not
    // carried over.
    EXPECT_EQ(keys(), (QStringList{"red|S|wool", "red|M|wool", "blue|S|wool", "blue|M|wool"}));
    EXPECT_TRUE(isDefault(skus[1]));
}

TEST_F(SpecSkus, ReplacingASpecMovesItToTheEnd) {
    priceAll();
    const ChowkGoodsSku redM = sku("red|M");
    // Replacing the last spec keeps its place and the prices of its unchanged values.
    manager.addSpec(ChowkGoodsSpec(QStringLiteral("Size"), QStringList{"M", "XL"}));
    // Size was already last, so the order of the key parts is unchanged: red|M is found again,
    // while S is gone and XL is new.
    EXPECT_EQ(keys(), (QStringList{"red|M", "red|XL", "blue|M", "blue|XL"}));
    EXPECT_EQ(sku("red|M"), redM);

    // Replacing the first moves it last: every key changes, so every SKU is reset.
    manager.addSpec(ChowkGoodsSpec(QStringLiteral("Colour"), QStringList{" red ", "red", "", "blue"}));
    // Values are trimmed, and empty or repeated ones dropped: " red " and "red" become one, so
    // four entries leave two.
    EXPECT_EQ(specs.last(), ChowkGoodsSpec(QStringLiteral("Colour"), QStringList{"red", "blue"}));
    EXPECT_EQ(keys(), (QStringList{"M|red", "M|blue", "XL|red", "XL|blue"}));
    EXPECT_EQ(skus[0].specText, QStringLiteral("Size:M;Colour:red"));
    for (const auto& s : skus)
        EXPECT_TRUE(isDefault(s));
}

TEST_F(SpecSkus, RemovingValuesAndSpecs) {
    priceAll();
    const ChowkGoodsSku redM = sku("red|M");
    manager.removeSpecValue(QStringLiteral("Size"), QStringLiteral("S"));
    EXPECT_EQ(keys(), (QStringList{"red|M", "blue|M"}));
    EXPECT_EQ(sku("red|M"), redM);

    // The last value of a spec takes every SKU with it, though Colour still has values.
    manager.removeSpecValue(QStringLiteral("Size"), QStringLiteral("M"));
    EXPECT_TRUE(skus.isEmpty());
    // Size itself stays in the list with no values left; only its SKUs are gone.
    EXPECT_EQ(specs.size(), 2);

    manager.removeSpecValue(QStringLiteral("Nope"), QStringLiteral("x")); // silently ignored
    EXPECT_EQ(specs.size(), 2);
}

TEST_F(SpecSkus, RemovingASpecEmptiesTheSkusUntilTheNextAdd) {
    manager.removeSpec(QStringLiteral("Size"));
    // Colour alone could still form SKUs, yet the list stays empty until the next add builds it
    // from the specs that remain.
    EXPECT_TRUE(skus.isEmpty());
    manager.addSpecValue(QStringLiteral("Colour"), QStringLiteral("green"));
    EXPECT_EQ(keys(), (QStringList{"red", "blue", "green"}));
    for (const auto& s : skus)
        EXPECT_TRUE(isDefault(s));
}

TEST_F(SpecSkus, RenamingRelabelsTextsAndKeepsPrices) {
    priceAll();
    const auto before = skus;
    EXPECT_TRUE(manager.updateSpecName(QStringLiteral("Size"), QStringLiteral("Format")));
    EXPECT_EQ(specs[1].specName, QStringLiteral("Format"));
    // Keys hold values only, so a rename leaves them alone and the prices can stay; specText holds
    // the names and has to be rewritten.
    EXPECT_EQ(keys(), (QStringList{"red|S", "red|M", "blue|S", "blue|M"}));
    EXPECT_EQ(skus[0].specText, QStringLiteral("Colour:red;Format:S"));
    for (qsizetype i = 0; i < skus.size(); ++i) {
        EXPECT_EQ(skus[i].uPrice, before[i].uPrice);
        EXPECT_EQ(skus[i].stockNum, before[i].stockNum);
    }

    // Refused in turn: a name another spec already has, a spec that does not exist, and an empty
    // old name. Renaming a spec to its own name counts as success.
    EXPECT_FALSE(manager.updateSpecName(QStringLiteral("Format"), QStringLiteral("Colour")));
    EXPECT_FALSE(manager.updateSpecName(QStringLiteral("Weight"), QStringLiteral("Mass")));
    EXPECT_FALSE(manager.updateSpecName(QString(), QStringLiteral("Mass")));
    EXPECT_TRUE(manager.updateSpecName(QStringLiteral("Colour"), QStringLiteral("Colour")));
    EXPECT_EQ(specs[0].specName, QStringLiteral("Colour"));
}

TEST_F(SpecSkus, UpdatingAnUnknownKeyChangesNothing) {
    const auto before = skus;
    EXPECT_FALSE(
        manager.updateSkuByKey(QStringLiteral("green|S"), QStringLiteral("3"), QStringLiteral("1.00")));
    EXPECT_EQ(skus, before);
    EXPECT_TRUE(
        manager.updateSkuByKey(QStringLiteral("blue|S"), QStringLiteral("3"), QStringLiteral("1.00")));
    EXPECT_EQ(sku("blue|S").stockNum, QStringLiteral("3"));
    EXPECT_EQ(sku("blue|S").uPrice, QStringLiteral("1.00"));
    // The update sets stock and uPrice only; price keeps its default.
    EXPECT_EQ(sku("blue|S").price, QStringLiteral("0.00"));
}

// A separator inside a value or name would let two combinations share one key: "red|S"
// as a single value would collide with red + S.
TEST_F(SpecSkus, SeparatorsInNamesAndValuesAreRefused) {
    // Both lists are compared whole, so a refused call may leave no trace in either.
    const auto specsBefore = specs;
    const auto skusBefore = skus;
    manager.addSpecValue(QStringLiteral("Colour"), QStringLiteral("red|S"));
    manager.addSpecValue(QStringLiteral("Colour"), QStringLiteral("a;b"));
    manager.addSpecValue(QStringLiteral("Colour"), QStringLiteral("a:b"));
    manager.addSpecValue(QStringLiteral("Sty|le"), QStringLiteral("plain"));
    manager.addSpec(ChowkGoodsSpec(QStringLiteral("Fit:"), QStringList{"slim"}));
    EXPECT_FALSE(manager.updateSpecName(QStringLiteral("Size"), QStringLiteral("Si;ze")));
    EXPECT_EQ(specs, specsBefore);
    EXPECT_EQ(skus, skusBefore);

    // A bad value is dropped and the rest of the spec is kept, whereas a bad name, as in "Fit:"
    // above, refuses the whole spec.
    manager.addSpec(ChowkGoodsSpec(QStringLiteral("Size"), QStringList{"S", "M|L", "M"}));
    EXPECT_EQ(specs.last().specValues, (QStringList{"S", "M"}));
    EXPECT_FALSE(ChowkSpecSkuManager::isAcceptableText(QStringLiteral("x|y")));
    EXPECT_TRUE(ChowkSpecSkuManager::isAcceptableText(QStringLiteral("红色 / 大")));
}

TEST(SpecSkuManager, SpecTextParsing) {
    using C = ChowkSpecSkuManager::Combination;
    EXPECT_EQ(ChowkSpecSkuManager::parseSpecText(QString()), C());
    // Parts are split at semicolons and then at their first colon, so Time keeps "12:30". A part
    // with no colon or no name is skipped, and the later Colour replaces the earlier one.
    EXPECT_EQ(ChowkSpecSkuManager::parseSpecText(
                  QStringLiteral("no colon;:lead;Colour: red ;Time:12:30;Colour:blue")),
              (C{{"Time", "12:30"}, {"Colour", "blue"}}));
}

TEST(SpecSkuManager, InvalidSpecsStayButTakeNoPart) {
    QList<ChowkGoodsSpec> specs{ChowkGoodsSpec(QStringLiteral("Colour"), QStringList{"red"}),
                                ChowkGoodsSpec(QStringLiteral("Empty"), std::nullopt),
                                ChowkGoodsSpec(std::nullopt, QStringList{"x"})};
    QList<ChowkGoodsSku> skus;
    ChowkSpecSkuManager manager(specs, skus);
    EXPECT_TRUE(skus.isEmpty()); // nothing is rebuilt at creation
    manager.rebuildSkus();
    // Only Colour has both a name and values. If the spec without values took part, it would leave
    // no combination at all.
    ASSERT_EQ(skus.size(), 1);
    EXPECT_EQ(skus[0].skuKey, QStringLiteral("red"));
    EXPECT_EQ(skus[0].specText, QStringLiteral("Colour:red"));
    EXPECT_EQ(specs.size(), 3);

    // With no valid spec a rename empties the list, as a rebuild does.
    manager.removeSpecValue(QStringLiteral("Colour"), QStringLiteral("red"));
    // The rename succeeds although Colour has lost its only value, and there is nothing to
    // relabel.
    EXPECT_TRUE(manager.updateSpecName(QStringLiteral("Colour"), QStringLiteral("Hue")));
    EXPECT_TRUE(skus.isEmpty());
}
