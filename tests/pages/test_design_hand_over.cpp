// The settings a checkout hands its design tool: the typed arguments read from the checkout's own
// map write that map back key for key, a route tells the checkout's map from a reference's texts,
// and the tool opened by the checkout's route shows the layers its product offers.
#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/content_embed_handoff.h"
#include "kavri_app/pages/home/factory/design/design_general_view.h"
#include "kavri_app/pages/home/factory/details/design_arguments.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"
#include "kavri_app/service/api_service_factory.h"
#include "pages/post_fixture.h"
#include "uikit/widget_fakes.h"

#include <QAbstractButton>
#include <QTemporaryDir>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The keys whose values differ, with both values as JSON, for a readable failure.
std::string handOverDifferences(const QVariantMap& got, const QVariantMap& want) {
    QStringList out;
    QStringList keys = got.keys() + want.keys();
    // Joining both key lists and dropping repeats means a key found on one side alone is still
    // reported, and a shared key is reported once.
    keys.removeDuplicates();
    // value() returns an invalid QVariant for a missing key, so comparing values alone would not
    // tell an absent key from one that holds an invalid value; contains() does. The type names in
    // the message separate values that look the same as JSON.
    for (const QString& key : keys)
        if (got.value(key) != want.value(key) || got.contains(key) != want.contains(key))
            out << key + ": " + QString::fromUtf8(json::write(QVariantList{got.value(key)})) + " " +
                       got.value(key).typeName() + " / " +
                       QString::fromUtf8(json::write(QVariantList{want.value(key)})) + " " +
                       want.value(key).typeName();
    return out.join("\n").toStdString();
}

// The upload screen's layer tabs, in their order.
QStringList layerTabs(DesignGeneralView* page) {
    // The names come in the order of the widget tree, so comparing this list checks the order of
    // the tabs as well as which ones exist.
    QStringList out;
    for (auto* tab : page->screen()->findChildren<QAbstractButton*>("designTab"))
        out << tab->text();
    return out;
}

// Runs on the service and navigator that PostFixture prepares, and replaces the picture picker
// with one that answers with the same small artwork each time, so a test can reach the upload step
// without a file dialog.
class DesignToolHandOver : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves just that function. Without this check the
        // lines below would go on to use a navigator that may not exist.
        if (HasFatalFailure())
            return;
        navigator().view()->resize(420, 860);
        navigator().view()->show();
        setDesignPicturePicker([this]() -> QCoro::Task<std::optional<PickedDesignPicture>> {
            return pickArtwork(files.filePath("art.png"));
        });
        // The file is closed when this object goes out of scope at the end of SetUp, so its bytes
        // are on disk before a test picks it.
        QFile art(files.filePath("art.png"));
        ASSERT_TRUE(art.open(QIODevice::WriteOnly));
        art.write(png({60, 50}, QColor(30, 150, 90)));
    }
    void TearDown() override {
        // The picker and the pending slot are set through free functions and outlive the fixture.
        // The picker captures this fixture, so it must be cleared before the object goes, and a
        // leftover map would be taken by the next tool that opens.
        setDesignPicturePicker({});
        setPendingDesignArguments(std::nullopt);
        PostFixture::TearDown();
    }
    // The path is taken by value and the function is static, so the suspended coroutine owns all
    // it needs and does not rely on the lambda or the fixture.
    static QCoro::Task<std::optional<PickedDesignPicture>> pickArtwork(QString file) {
        co_return readDesignPicture(file);
    }
    // A seeded product as the service sends it, its making notes naming the design type.
    FactoryCheckoutLogic* checkout(const QString& designType, const QString& timeTag) {
        std::optional<FactoryProductsDetailsEntity> product =
            await(factoryApi().getFactoryProductsDetails("7001"));
        // EXPECT is used because an ASSERT can't return from a function that has a result. A
        // failure gives a null pointer instead, which callers must check before use.
        EXPECT_TRUE(product && product->makedes);
        if (!product || !product->makedes)
            return nullptr;
        // Overwriting the type in the fetched copy lets one seeded product stand for every design
        // type. The tag joins the product's id with timeTag, so a test that opens several
        // checkouts must pass a different timeTag each time.
        product->makedes->DesignType = designType;
        const QString tag = factoryCheckoutTag(product->id.value_or(""), timeTag);
        auto* logic = di().put(std::make_unique<FactoryCheckoutLogic>(tag), tag);
        logic->init(*product);
        // init() goes on loading after it returns. Waiting for the addresses keeps that load from
        // changing the state in the middle of a test. The container owns the logic, so the
        // returned pointer is borrowed.
        EXPECT_TRUE(waitUntil([&] { return logic->state().addressList.has_value(); }));
        return logic;
    }

    QTemporaryDir files;
};

} // namespace

TEST_F(DesignToolHandOver, TheCheckoutsMapComesBackKeyForKey) {
    int n = 0;
    for (const QString type : {"0", "2", "13", "15", "25", "27"}) {
        SCOPED_TRACE(type.toStdString());
        FactoryCheckoutLogic* shop = checkout(type, QString::number(++n));
        ASSERT_TRUE(shop);
        // The order matters: setDesign changes the checkout for good, so the fresh state has to be
        // examined first. The second round must then report isNew as false and carry a preview.
        for (const bool saved : {false, true}) {
            if (saved)
                shop->setDesign(files.filePath("art.png"), png({4, 4}, Qt::red));
            const QVariantMap map = shop->designArguments();
            const DesignToolArguments typed = DesignToolArguments::fromMap(map);
            EXPECT_TRUE(typed.toMap() == map) << handOverDifferences(typed.toMap(), map);
            // The round trip alone would miss a field that is misread and written back the same
            // way, so the typed values are also compared with the table's row and the checkout's
            // own state.
            const DesignTypeRow& row = designTypeRow(type);
            EXPECT_EQ(typed.shape, row.shape);
            EXPECT_EQ(typed.isKnifeLine, row.isKnifeLine);
            EXPECT_DOUBLE_EQ(typed.aspectRatio, row.aspectRatio);
            EXPECT_EQ(typed.specs, shop->state().spec.specName);
            ASSERT_TRUE(typed.makedes.has_value());
            EXPECT_EQ(typed.makedes->DesignRemark, QString("请预留 2mm 出血"));
            EXPECT_EQ(typed.checkoutTag, shop->tag());
            EXPECT_EQ(typed.isNew, !saved);
            EXPECT_EQ(typed.preview.has_value(), saved);
        }
    }
}

TEST_F(DesignToolHandOver, ARouteTellsTheCheckoutsMapFromAReferencesTexts) {
    FactoryCheckoutLogic* shop = checkout("15", "1");
    ASSERT_TRUE(shop);
    const QVariantMap map = shop->designArguments();
    RouteInfo route;
    route.name = kDesignGeneralRoute;
    route.arguments = map;
    // What a desktop column builds the page with: the same arguments as texts.
    QVariantMap texts;
    // The reference turns argument values into text, so isNew arrives as the word "true". That
    // difference in type is what lets fromRoute recognise a column's arguments and turn to the
    // pending slot.
    const ContentRef reference = embedReference(ContentType::designGeneral, kDesignGeneralRoute, route);
    for (auto it = reference.arguments().cbegin(); it != reference.arguments().cend(); ++it)
        texts.insert(it.key(), it.value());
    ASSERT_EQ(texts.value("isNew"), "true");

    const DesignOpening direct = DesignOpening::fromRoute(map);
    EXPECT_EQ(direct.kind, DesignArgumentsKind::checkoutMap);
    EXPECT_TRUE(direct.route.toMap() == map) << handOverDifferences(direct.route.toMap(), map);
    EXPECT_EQ(DesignOpening::fromRoute(texts).kind, DesignArgumentsKind::pendingSlot);
    // An empty route gives no design either, so it is sent to the pending slot in the same way as
    // the texts.
    EXPECT_EQ(DesignOpening::fromRoute({}).kind, DesignArgumentsKind::pendingSlot);
}

TEST_F(DesignToolHandOver, TheToolOpenedFromTheCheckoutShowsTheProductsLayers) {
    struct Case {
        QString type;
        QStringList tabs;
    };
    const Case cases[] = {
        {"0", {"编辑图片", "调整白墨"}},
        {"15", {"编辑图片", "调整刀线", "编辑背景"}},
        {"16", {"编辑图片"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        FactoryCheckoutLogic* shop = checkout(c.type, QString::number(++n));
        ASSERT_TRUE(shop);
        const QVariantMap map = shop->designArguments();
        // Once as the checkout opens it (its map as the route's arguments), once as a column
        // does (the reference's texts, the map in the pending slot).
        for (const bool column : {false, true}) {
            SCOPED_TRACE(column ? "column" : "route");
            // Going back to a single page removes the tool opened in the previous round. Otherwise
            // the wait below could find that old page on top and check the wrong logic.
            navigator().offAllNamed("/factory");
            if (column) {
                setPendingDesignArguments(map);
                ASSERT_TRUE(navigator().toNamed(kDesignGeneralRoute, {{"isNew", "true"}, {"timeTag", "9"}}));
            } else {
                ASSERT_TRUE(shop->toDesign());
            }
            DesignGeneralView* page = nullptr;
            // The lambda assigns the page while testing it: the cast gives null until a
            // DesignGeneralView is on top, and the pointer is ready to use once the wait succeeds.
            ASSERT_TRUE(waitUntil(
                [&] { return (page = qobject_cast<DesignGeneralView*>(navigator().topPage())) != nullptr; }));
            // In the column round this shows that opening the tool consumed the map. One left
            // behind would decide what a later tool opens with.
            EXPECT_FALSE(pendingDesignArguments().has_value());
            DesignGeneralLogic* logic = page->logic();
            EXPECT_TRUE(logic->arguments().toMap() == map)
                << handOverDifferences(logic->arguments().toMap(), map);
            EXPECT_EQ(logic->state().shape, designTypeRow(c.type).shape);
            EXPECT_DOUBLE_EQ(logic->state().aspectRatio, designTypeRow(c.type).aspectRatio);
            // The layer tabs belong to the upload step, so a picture has to be picked before they
            // can be read.
            await(logic->pickPicture());
            ASSERT_EQ(logic->state().step, DesignStep::upload);
            EXPECT_EQ(layerTabs(page), c.tabs);
        }
    }
}
