// The factory checkout against the local service: the ladder and its two quantity modes, the
// quantity rules, the design type table and the argument map a design tool gets, the layer
// uploads, the order with its keys and its payment through the program's payment flow, and the
// sheet as it shows each of these.
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/design_dialogs.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/manager/payment/payment_flow.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/models/order_list_model.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/pages/home/factory/design/design_general_logic.h"
#include "kavri_app/pages/home/factory/design/outline/design_outline_logic.h"
#include "kavri_app/pages/home/factory/details/design_arguments.h"
#include "kavri_app/pages/home/factory/details/factory_checkout.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_launcher.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"
#include "kavri_app/pages/home/factory/details/factory_products_details.h"
#include "kavri_app/service/api_service_factory.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/factory_design_utils.h"
#include "pages/post_fixture.h"
#include "support/fake_payment_bridge.h"
#include "support/window_layers.h"

#include <QBuffer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Grabs the widget as it is painted at this moment, so callers wait for the sheet to finish
// opening first. The results of mkpath and save are not looked at: the pictures are for a person
// to view, and a picture that was not written fails no test.
void shootCheckout(QWidget* w, const QString& name) {
    QDir().mkpath(QStringLiteral(KAVRI_TEST_OUTPUT_DIR));
    w->grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png"));
}

// A product with one spec "A" of the given steps (count text, price), shipping "0.00".
FactoryProductsDetailsEntity ladderProduct(const QList<std::pair<QString, QString>>& steps,
                                           const QString& designType = "0", bool customisable = false) {
    FactoryProductsDetailsEntity p;
    // The id is fixed, so two checkouts of products built here differ only by their time tag. A
    // test that makes several passes a different time tag for each.
    p.id = "7999";
    p.Title = "测试商品";
    p.ShipPrice = "0.00";
    QList<Specprice> specs;
    for (const auto& [count, price] : steps) {
        Specprice s;
        s.SpecName = "A";
        s.SpecNum = count;
        s.SpecPrice = price;
        specs << s;
    }
    // The setter takes a flat list of rows and groups them by SpecName. Rows that are all named
    // "A" become one spec with several steps, while the lots test passes four rows and gets
    // productsSpecs[0] for A and productsSpecs[1] for B.
    p.setProductsSpecs(specs);
    Makedes m;
    m.DesignType = designType;
    p.makedes = m;
    // A picture path here is what makes the checkout ask for a design before it can be paid.
    // Without one, pay() goes on to the address and wallet checks.
    if (customisable)
        p.PicPath3 = QStringList{"demo/cover.jpg"};
    return p;
}

// Shared ground of the checkout tests: the local service comes from PostFixture, and payments end
// in a fake bridge instead of a real payment app. The helpers read back what was sent to the
// service and what was shown to the user, so a test can check both sides of one action.
class FactoryCheckoutTest : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here. Going on would use a service that may not have started.
        if (HasFatalFailure())
            return;
        // A payment made in the fake bridge is passed on to the local service, which can then
        // treat the order as paid. Without this link the two sides would disagree about the same
        // payment.
        bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        // Registered by address: the fixture keeps owning the bridge, so it must stay a member and
        // not become a local of SetUp.
        di().putRef<PaymentBridge>(&bridge, {}, true);
        navigator().view()->resize(420, 860);
        navigator().view()->show();
        // The last balance lives outside the fixture, so a figure read in one test would otherwise
        // be there at the start of the next.
        setLastWalletBalance(std::nullopt);
    }
    // A checkout registered as a product page registers it, with its first loads answered.
    FactoryCheckoutLogic* checkout(const FactoryProductsDetailsEntity& product,
                                   const QString& timeTag = "1") {
        // The tag joins the product id and the time tag, and it is the key under which the logic
        // is registered and later found. Within one test the pair has to be new for each checkout.
        const QString tag = factoryCheckoutTag(product.id.value_or(""), timeTag);
        // Its balance then comes from its own first DOCHECK, not from the last one read.
        setLastWalletBalance(std::nullopt);
        // The container takes ownership; the pointer handed back is only borrowed, and tests must
        // not delete it.
        auto* logic = di().put(std::make_unique<FactoryCheckoutLogic>(tag), tag);
        logic->init(product);
        EXPECT_TRUE(
            waitUntil([&] { return logic->state().addressList.has_value() && logic->state().balance; }));
        return logic;
    }
    // Reads a product from the local service's seeded data. A failed read is reported with its id
    // and gives an empty entity, so the caller does not dereference an empty optional.
    FactoryProductsDetailsEntity seeded(const QString& id) {
        const auto p = await(factoryApi().getFactoryProductsDetails(id));
        EXPECT_TRUE(p) << id.toStdString();
        return p.value_or(FactoryProductsDetailsEntity());
    }
    // The texts in the order they were shown since the list was last cleared. Tests compare the
    // whole list, so an extra toast fails them as much as a missing one; clear feedback.toasts
    // before the step to be checked.
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    // Upload requests the service has logged since its last reset, in order of arrival. A request
    // that was answered with an injected error counts too, which the retry test relies on.
    QVariantList uploads() {
        QVariantList out;
        for (const QVariant& r : service.requests())
            if (r.toMap().value("path") == "/upload2")
                out << r;
        return out;
    }
    // Asks the service directly and not the checkout, so a test sees the balance the service
    // holds, whatever the page state says. A failed read gives an empty string.
    QString balanceNow() {
        const auto b = await(walletApi().getBalance());
        return b ? b->IncomeAmountCan.sent().value_or(QString()) : QString();
    }

    FakePaymentBridge bridge;
    // Removed with the fixture. A path from files.filePath() names no existing file until the test
    // writes it, which the upload tests use to stand for missing artwork.
    QTemporaryDir files;
};

// ---- ladder, modes and quantity

TEST_F(FactoryCheckoutTest, TheFirstStepDecidesTheModeAndAStepItCannotReadLeavesNoPrice) {
    // The mode, quantity and goods columns are compared only where priceable is true; the other
    // rows leave them blank.
    struct Case {
        QString first;
        bool priceable;
        QString mode;
        qint64 quantity;
        QString goods;
    };
    // "10~49" is a range: the quantity starts at 10 and the price is per piece, so 10 × 5.00 is
    // 50.00. "50" is a lot: the quantity is 50 and 5.00 is the price of the whole lot, not of one
    // piece. A hyphen in place of the tilde, an open "≥50" as first step and an empty text are not
    // read.
    const Case cases[] = {
        {"10~49", true, "0", 10, "50.00"}, {"50", true, "1", 50, "5.00"}, {"1-9", false, "", 0, ""},
        {"≥50", false, "", 0, ""},         {"", false, "", 0, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first.toStdString());
        // All cases share the product id, so the running number keeps their tags apart. The second
        // step is readable in each case, which shows that it cannot stand in for a first step that
        // is not.
        auto* logic = checkout(ladderProduct({{c.first, "5.00"}, {"≥100", "3.00"}}), QString::number(n++));
        const FactoryCheckoutState& s = logic->state();
        EXPECT_EQ(s.priceable, c.priceable);
        if (!c.priceable)
            continue;
        EXPECT_EQ(s.quantityMode, c.mode);
        EXPECT_EQ(s.quantity, c.quantity);
        EXPECT_EQ(s.minQuantity, c.quantity);
        EXPECT_EQ(s.goodsPrice.text(), c.goods);
        // The product ships for 0.00, so total and goods price are the same text here.
        EXPECT_EQ(s.totalPrice.text(), c.goods);
    }
}

TEST_F(FactoryCheckoutTest, TheLadderPricesEachQuantityAndATypedOneIsCheckedWhenEditingEnds) {
    auto* logic = checkout(ladderProduct({{"10~49", "5"}, {"50~99", "4"}, {"≥100", "3"}}));
    const FactoryCheckoutState& s = logic->state();
    // 60 falls in 50~99, so 60 × 4 is 240.00; 150 is in the open last step, so 150 × 3 is 450.00;
    // 49 is the last quantity of the first range and still costs 5, so 245.00. The new price
    // applies to the whole quantity and not only to the pieces above the step.
    const std::pair<QString, QString> typed[] = {{"60", "240.00"}, {"150", "450.00"}, {"49", "245.00"}};
    for (const auto& [text, goods] : typed) {
        // setNum takes the finished text, as when the field loses focus or Return is pressed, so
        // the minimum is enforced here and not on single keystrokes.
        logic->setNum(text);
        EXPECT_EQ(s.goodsPrice.text(), goods) << text.toStdString();
    }
    EXPECT_TRUE(toastTexts().isEmpty());
    // Below the minimum, or cleared: the minimum, with the message.
    for (const QString& text : {QString("9"), QString(""), QString("0")}) {
        feedback.toasts.clear();
        // Starts from 60 each time, so that landing on 10 is a visible change and not the value
        // left by the round before.
        logic->setNum("60");
        logic->setNum(text);
        EXPECT_EQ(s.quantity, 10) << text.toStdString();
        EXPECT_EQ(s.quantityText, "10");
        EXPECT_EQ(toastTexts(), QStringList{"数量不能少于10"});
    }
    // What is no whole number keeps the quantity.
    logic->setNum("60");
    // Neither the leading 6 nor the minimum is taken: a text that does not parse as a whole leaves
    // 60 in place, unlike an empty text, which falls back to 10.
    logic->setNum("6x");
    EXPECT_EQ(s.quantity, 60);
    // The minus stops at the minimum, not at 1.
    logic->setNum("11");
    // From 11 the first minus gives 10 and the next two change nothing.
    logic->isAdd(false);
    logic->isAdd(false);
    logic->isAdd(false);
    EXPECT_EQ(s.quantity, 10);
    EXPECT_EQ(s.goodsPrice.text(), "50.00");
    logic->isAdd(true);
    EXPECT_EQ(s.quantity, 11);

    // Prices below the fen multiply exactly: 0.1 × 3 is 0.30.
    auto* cheap = checkout(ladderProduct({{"1~49", "0.1"}, {"≥50", "0.08"}}), "2");
    // In binary floating point 0.1 × 3 comes out slightly above 0.3; the checkout has to show an
    // exact amount.
    cheap->setNum("3");
    EXPECT_EQ(cheap->state().goodsPrice.text(), "0.30");
    auto* eighth = checkout(ladderProduct({{"1~999", "0.125"}}), "3");
    // 0.125 × 3 is 0.375, rounded to 0.38 only at the end. Rounding the unit price to 0.13 first
    // would give 0.39, so the order of multiplying and rounding matters.
    eighth->setNum("3");
    EXPECT_EQ(eighth->state().goodsPrice.text(), "0.38");
}

TEST_F(FactoryCheckoutTest, LotsAndSizesFollowTheirSpecs) {
    // Only the frame of this product is kept; its single step is replaced by the four rows below.
    FactoryProductsDetailsEntity p = ladderProduct({{"50", "1.20"}});
    QList<Specprice> specs;
    // Both specs have a lot of 50, but only A has one of 200 and only B one of 300. That gives one
    // switch of spec that can keep its lot and one that cannot.
    for (const auto& [name, count, price] : {std::tuple<QString, QString, QString>{"A", "50", "1.20"},
                                             {"A", "200", "4.00"},
                                             {"B", "50", "1.56"},
                                             {"B", "300", "5.00"}}) {
        Specprice s;
        s.SpecName = name;
        s.SpecNum = count;
        s.SpecPrice = price;
        specs << s;
    }
    p.setProductsSpecs(specs);
    p.ShipPrice = "8.00";
    auto* page = new QWidget;
    page->resize(420, 860);
    page->show();
    // Opened through the launcher and not through checkout(), because the end of the test looks at
    // the sheet's widgets as well as at the logic.
    auto* logic = openFactoryCheckout(page, p, "1");
    ASSERT_TRUE(waitUntil([&] { return logic->state().addressList.has_value(); }));
    const FactoryCheckoutState& s = logic->state();
    EXPECT_EQ(s.quantityMode, "1");
    // The lot of 50 costs 1.20 in all, and shipping adds 8.00, which makes 9.20.
    EXPECT_EQ(s.totalPrice.text(), "9.20");
    // s refers to the live state, so s.spec is whichever spec is chosen now. steps[1] is A's lot
    // of 200 here, and the same expression would mean B's lot of 300 after a switch.
    logic->setNumSpecs(s.spec.steps[1]);
    EXPECT_EQ(s.quantity, 200);
    EXPECT_EQ(s.goodsPrice.text(), "4.00");
    // Spec B has no lot of 200: quantity and price stay.
    logic->setSpecs(p.productsSpecs[1]);
    EXPECT_EQ(s.spec.specName, "B");
    EXPECT_EQ(s.quantity, 200);
    EXPECT_EQ(s.goodsPrice.text(), "4.00");
    // Back to A and its lot of 50, which B has as well. This time the switch finds the same count
    // in the new spec and takes its price: 1.56, and 9.56 with shipping.
    logic->setSpecs(p.productsSpecs[0]);
    logic->setNumSpecs(s.spec.steps[0]);
    logic->setSpecs(p.productsSpecs[1]);
    EXPECT_EQ(s.goodsPrice.text(), "1.56");
    EXPECT_EQ(s.totalPrice.text(), "9.56");
    auto* sheet = page->window()->findChild<FactoryCheckout*>();
    ASSERT_NE(sheet, nullptr);
    waitOpened(sheet);
    EXPECT_EQ(sheet->findChild<QLabel*>("factoryLotQuantity")->text(), "50张");
    // The number in the object name is the lot's position within the chosen spec, so factoryLot_0
    // is the lot of 50.
    EXPECT_TRUE(sheet->findChild<QPushButton*>("factoryLot_0")->property("chosen").toBool());
    shootCheckout(page->window(), "factory_checkout_lots");
    // The sheet was found below this page, so deleting the page destroys it too; sheet must not be
    // used after this.
    delete page;
}

// ---- design types and the tool's arguments

TEST(FactoryDesignTypes, EachCodeGivesItsRowAndAnyOtherTextTheDefault) {
    struct Case {
        QString code;
        QString name;
        QString workmanship;
        bool edge;
        QString url;
    };
    // Codes are matched as text: "07" is not read as 7 and gets the same default as the unlisted
    // "29", with "None" as its route. "27" and "28" have no name either, but they do have a route
    // of their own.
    const Case cases[] = {
        {"0", "双闪吧唧", "0", false, "/factory/designGeneral"},
        {"1", "亚克力色纸", "0", true, "/factory/designGeneral"},
        {"5", "覆膜小卡", "1", false, "/factory/designGeneral"},
        {"9", "便利贴", "2", false, "/factory/designGeneral"},
        {"25", "色纸", "1", true, "/factory/designGeneral"},
        {"27", "", "1", false, "/factory/designOutline"},
        {"28", "", "1", false, "/factory/designOutline"},
        {"29", "", "1", false, "None"},
        {"07", "", "1", false, "None"},
    };
    for (const Case& c : cases) {
        const DesignTypeRow& row = designTypeRow(c.code);
        EXPECT_EQ(row.designName, c.name) << c.code.toStdString();
        EXPECT_EQ(row.workmanship, c.workmanship) << c.code.toStdString();
        EXPECT_EQ(row.isEdge, c.edge) << c.code.toStdString();
        EXPECT_EQ(row.designUrl, c.url) << c.code.toStdString();
    }
    EXPECT_TRUE(designTypeRow("15").isKnifeLine && designTypeRow("15").isEditStep);
    EXPECT_DOUBLE_EQ(designTypeRow("0").opacity, 0.7);
    EXPECT_DOUBLE_EQ(designTypeRow("4").opacity, 0.7);
    EXPECT_DOUBLE_EQ(designTypeRow("10").opacity, 0);
    // Compares the two rows with each other, so they must differ in this flag; which of them has
    // it set is not checked here.
    EXPECT_NE(designTypeRow("5").isMatt, designTypeRow("8").isMatt);
    EXPECT_DOUBLE_EQ(designTypeRow("7").aspectRatio, 1.4792899408284024);
    EXPECT_EQ(factoryEdgeColours().size(), 17);
    // The first colour is also the one a new checkout of an edged product starts with, as the
    // argument map test shows, so reordering this list changes that default.
    EXPECT_EQ(factoryEdgeColours().first(), "宝蓝");
}

TEST_F(FactoryCheckoutTest, TheArgumentMapCarriesTheTwentyThreeKeysAndItsCheckout) {
    // Type "1" is a row with isEdge set, so this one product exercises both preselected names: the
    // edge colour and the backing.
    FactoryProductsDetailsEntity p = ladderProduct({{"10~49", "5"}}, "1", true);
    p.makedes->BackedRemark = QStringList{"亮膜", "哑膜"};
    auto* logic = checkout(p);
    EXPECT_EQ(logic->state().edgeCoveringName, "宝蓝");
    EXPECT_EQ(logic->state().backedName, "亮膜");
    // A snapshot taken before any design exists. Later changes to the checkout do not reach it,
    // which is why designArguments() is called again further down.
    const QVariantMap m = logic->designArguments();
    EXPECT_EQ(designArgumentKeys().size(), 23);
    for (const QString& key : designArgumentKeys())
        EXPECT_TRUE(m.contains(key)) << key.toStdString();
    // The 23 listed keys plus the one that carries the checkout's tag. A key added to the map
    // without being listed fails here.
    EXPECT_EQ(m.size(), 24);
    EXPECT_EQ(checkoutTagOf(m), logic->tag());
    EXPECT_EQ(m.value("designName"), "亚克力色纸");
    EXPECT_EQ(m.value("isNew"), true);
    EXPECT_EQ(m.value("specs"), "A");
    // The key is present, as the loop above proved, but its value is an invalid QVariant. A tool
    // therefore has to test the value and not only whether the key exists.
    EXPECT_FALSE(m.value("preview").isValid());
    EXPECT_EQ(m.value("makedes").toMap().value("DesignType"), "1");
    // The type is checked and not only the value, because a QVariant holding an int could compare
    // equal to the same number held as a double.
    EXPECT_EQ(m.value("opacity").metaType(), QMetaType::fromType<double>());

    // No file is written at this path. setDesign only records it; the file is first needed when
    // the layers are uploaded.
    logic->setDesign(files.filePath("art.png"), QByteArray("preview"));
    EXPECT_EQ(logic->designArguments().value("preview").toByteArray(), "preview");
    EXPECT_EQ(logic->designArguments().value("isNew"), false);

    // Another page's checkout of the same product keeps its own design.
    auto* other = checkout(p, "2");
    EXPECT_NE(other->tag(), logic->tag());
    EXPECT_TRUE(other->state().isNew);
    EXPECT_EQ(FactoryCheckoutLogic::to(logic->tag()), logic);
    // Looking up a tag that was never registered gives null and creates no checkout, so callers
    // have to check the result.
    EXPECT_EQ(FactoryCheckoutLogic::to(factoryCheckoutTag("7999", "3")), nullptr);
    EXPECT_FALSE(currentFactoryCheckoutEntity(factoryCheckoutTag("7999", "3")));
    EXPECT_EQ(currentFactoryCheckoutEntity(other->tag())->id, "7999");
}

TEST_F(FactoryCheckoutTest, TheCraftPictureComesFromTheTableOfItsDesignType) {
    // The expected pictures come from the same extension class the program uses. The test
    // therefore checks which table is picked for a design type and, for "4", with which badge
    // name, not the contents of the tables. "9" and the unlisted "07" both end in the general
    // craft().
    const std::pair<QString, QString> cases[] = {
        {"0", DesignCraftExtension("亮金").badgeFlash()},
        {"1", DesignCraftExtension("亮金").acrylicFlash()},
        {"4", DesignCraftExtension("亮金").badgeFilmCover("圆形覆膜吧唧")},
        {"5", DesignCraftExtension("亮金").paperFilmCover()},
        {"15", DesignCraftExtension("亮金").stickersFilmCoverList()},
        {"9", DesignCraftExtension("亮金").craft()},
        {"07", DesignCraftExtension("亮金").craft()},
    };
    int n = 0;
    for (const auto& [type, picture] : cases) {
        FactoryProductsDetailsEntity p = ladderProduct({{"10~49", "5"}}, type, true);
        // The only entry becomes the chosen backing name, and that name is what the picture is
        // looked up by.
        p.makedes->BackedRemark = QStringList{"亮金"};
        auto* logic = checkout(p, QString::number(n++));
        EXPECT_EQ(logic->craft(), picture) << type.toStdString();
        // The tool gets the picture through the argument map, so both ways to it must agree.
        EXPECT_EQ(logic->designArguments().value("craft"), picture) << type.toStdString();
    }
}

TEST_F(FactoryCheckoutTest, AnAddressEventKeepsAnUnchangedAddressAndReplacesAGoneOne) {
    auto* logic = checkout(ladderProduct({{"10~49", "5"}}));
    ASSERT_TRUE(logic->state().address);
    // Copied out before the events below replace the address in the state.
    const QString held = logic->state().address->AId.value_or("");
    QVariantMap other{{"AId", "9001"}, {"FirstName", "新地址"}, {"Phone", "13900000000"}, {"IsDefault", "0"}};
    // The held address is gone from the new list: its first entry is taken.
    service.answerOnce("SHIPPINGADDRESS", QVariantList{other});
    // The answer is queued before the event goes out, because the event is what makes the checkout
    // ask for the list again.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::addressRefresh, "1"));
    ASSERT_TRUE(waitUntil([&] { return logic->state().address->AId == "9001"; }));
    // Changed on the server: the new form is taken; an unknown id changes nothing.
    other.insert("FirstName", "改过的地址");
    service.answerOnce("SHIPPINGADDRESS", QVariantList{other});
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::addressRefresh, "1"));
    ASSERT_TRUE(waitUntil([&] { return logic->state().address->FirstName == "改过的地址"; }));
    // The id held at the start was in the first list but is not in the present one, so choosing it
    // finds nothing and 9001 stays.
    logic->setAddress(held);
    EXPECT_EQ(logic->state().address->AId, "9001");
}

TEST_F(FactoryCheckoutTest, AnUnpriceableProductSaysSoAndOffersNoPay) {
    auto* page = new QWidget;
    page->resize(420, 860);
    page->show();
    // "1-9" cannot be read as a step, and the product is customisable. Without the missing price
    // it would show the design button, so its absence below comes from the price alone.
    openFactoryCheckout(page, ladderProduct({{"1-9", "5"}}, "0", true), "1");
    FactoryCheckout* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = page->window()->findChild<FactoryCheckout*>()) != nullptr; }));
    EXPECT_NE(sheet->findChild<QLabel*>("factoryUnpriceable"), nullptr);
    EXPECT_EQ(sheet->findChild<QPushButton*>("factoryPay"), nullptr);
    EXPECT_EQ(sheet->findChild<QPushButton*>("factoryStartDesign"), nullptr);
    waitOpened(sheet);
    shootCheckout(page->window(), "factory_checkout_unpriceable");
    // With no button to press, pay() is called directly: the logic has to refuse by itself and not
    // rely on the sheet hiding the button.
    await(sheet->logic()->pay());
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty());
    delete page;
}

TEST_F(FactoryCheckoutTest, ALauncherWithoutItsCheckoutOnlyClosesTheDesignPage) {
    // Two routes are pushed so that closing the design page has a page to return to; otherwise the
    // check below could not tell one close from two.
    navigator().toNamed("/factory");
    navigator().toNamed("/factory/designGeneral");
    ASSERT_EQ(navigator().currentRoute(), "/factory/designGeneral");
    // This tag was never registered, as when the checkout is gone by the time the tool finishes.
    backToFactoryCheckoutWithoutContext(factoryCheckoutTag("7001", "gone"));
    EXPECT_EQ(navigator().currentRoute(), "/factory");
    // Lets queued events run, so a sheet that would be opened a moment later is caught as well.
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator().view()->window()->findChild<FactoryCheckout*>(), nullptr);
}

// ---- uploads

TEST_F(FactoryCheckoutTest, TheLayersGoUpOnceEachAndAFailureResumesWhereItStopped) {
    auto* logic = checkout(ladderProduct({{"10~49", "5"}}, "0", true));
    const QString art = files.filePath("art.png");
    {
        // The inner block closes the file at its end, which flushes the bytes before the upload
        // opens it.
        QFile f(art);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("artwork");
    }
    // The upload names contain the clock's milliseconds, so a fixed time makes them predictable.
    manualClock().set(1765000000123);
    logic->setDesign(art, QByteArray("preview"));
    ASSERT_TRUE(await(logic->imageUpload()));
    QVariantList sent = uploads();
    ASSERT_EQ(sent.size(), 2);
    // The rendered preview goes first, under the name effect, and the artwork file last, under the
    // name source. The failure cases below depend on this order.
    EXPECT_EQ(sent[0].toMap().value("file").toMap().value("filename"), "effect1765000000123.png");
    EXPECT_EQ(sent[1].toMap().value("file").toMap().value("filename"), "source1765000000123.png");
    EXPECT_EQ(sent[0].toMap().value("fields").toMap().value("type"), "photo");
    EXPECT_TRUE(logic->state().layer(DesignLayer::Preview).address);
    // Uploaded once: a second call sends nothing.
    ASSERT_TRUE(await(logic->imageUpload()));
    EXPECT_EQ(uploads().size(), 2);

    // A new design forgets every address; a missing third layer stops there.
    service.reset();
    DesignLayers more;
    // A line layer makes three uploads: preview, line image, source file. The source file is the
    // one that does not exist yet.
    more.lineImage = QByteArray("line");
    const QString missing = files.filePath("later.png");
    logic->setDesign(missing, QByteArray("preview2"), more);
    // Addresses belong to one design. If the preview's old address were kept, the order would
    // carry the picture of the design before.
    EXPECT_FALSE(logic->state().layer(DesignLayer::Preview).address);
    EXPECT_FALSE(await(logic->imageUpload()));
    // Preview and line image went up before the missing file stopped the run. Both keep their
    // addresses, which the next call builds on.
    EXPECT_EQ(uploads().size(), 2);
    EXPECT_TRUE(logic->state().layer(DesignLayer::LineImage).address);
    EXPECT_FALSE(logic->state().layer(DesignLayer::SourceFile).address);
    {
        QFile f(missing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("artwork2");
    }
    ASSERT_TRUE(await(logic->imageUpload()));
    sent = uploads();
    // The two uploads from before plus the source file alone. Had the second run started over,
    // there would be five.
    ASSERT_EQ(sent.size(), 3);
    EXPECT_TRUE(sent[2].toMap().value("file").toMap().value("filename").toString().startsWith("source"));

    // A failed upload keeps nothing of its own and is sent again.
    service.reset();
    logic->setDesign(art, QByteArray("preview3"));
    // Only the first upload request is answered with 500; later ones go through.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}});
    EXPECT_FALSE(await(logic->imageUpload()));
    EXPECT_FALSE(logic->state().layer(DesignLayer::Preview).address);
    ASSERT_TRUE(await(logic->imageUpload()));
    // One failed preview, then preview and source on the second run. The source was not tried
    // after the failure, or the count would be four.
    EXPECT_EQ(uploads().size(), 3);

    logic->cleanDesign();
    EXPECT_TRUE(logic->state().isNew);
    // Goes through the slots themselves, so a layer added later is covered too: neither its data
    // nor its address may survive.
    for (const DesignLayerSlot& slot : logic->state().layers)
        EXPECT_FALSE(slot.present() || slot.address);
}

// ---- ordering and paying

TEST_F(FactoryCheckoutTest, APlainProductPaidByWalletLowersTheBalanceAndLandsOnTheSuccessPage) {
    navigator().toNamed("/factory/products/details?id=7008");
    const FactoryProductsDetailsEntity p = seeded("7008");
    auto* logic = checkout(p);
    ASSERT_TRUE(logic->state().address);
    // A copy taken before paying, since the payment may refresh the balance in the state.
    const Money before = *logic->state().balance;
    logic->setPayment("kvpay");
    await(logic->pay());
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/factory/details/pay_successPage"; }));
    const QVariantList orders = service.requestsFor("CREATECHOWKORDER");
    ASSERT_EQ(orders.size(), 1);
    const QVariantMap params = sentCommandParams(orders[0], "CREATECHOWKORDER");
    const QStringList keys = {
        "gid",        "quantity",         "addrId",        "payment",      "remark",
        "specName",   "effectImage",      "sourceImage",   "whiteUpImage", "bronUpImage",
        "backedName", "dashedUpImage",    "whiteUpImage2", "borderName",   "backgroundImage",
        "dieImage",   "backgroundImage2", "dieImage2",     "platform"};
    // The loop names a missing key, and the size check after it catches an extra one. Together
    // they fix the set of keys exactly.
    for (const QString& key : keys)
        EXPECT_TRUE(params.contains(key)) << key.toStdString();
    EXPECT_EQ(params.size(), keys.size());
    EXPECT_EQ(params.value("gid"), "7008");
    EXPECT_EQ(params.value("quantity").toLongLong(), 1);
    // A plain product still sends the picture keys, but not all alike: this one is null, while
    // effectImage is an empty string. Treat the two as different when changing how the parameters
    // are built.
    EXPECT_TRUE(params.value("dashedUpImage").isNull());
    EXPECT_EQ(params.value("effectImage"), "");
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
    // One piece was bought, and the service's own balance went down by 1500 fen, that is 15.00.
    EXPECT_EQ(Money::parse(balanceNow())->fen(), before.fen() - 1500);
    // The paid order is listed first with the bought orders.
    const auto page = await(ordersApi().pageOrders(
        PagingParams::create("MYORDERS", 1, {{"Type", qint64(0)}, {"filter", "all"}})));
    ASSERT_TRUE(page && page->list && !page->list->isEmpty());
    EXPECT_EQ(page->list->first().BookNumber, logic->state().orderCreate->BookNumber);
    EXPECT_EQ(page->list->first().goods->Title, p.Title);
}

// The seeded acrylic standees open the standee outline tool, not the round badge's template with
// its hint about 吧唧.
TEST_F(FactoryCheckoutTest, TheSeededStandeesDesignInTheStandeeTool) {
    for (const char* id : {"7001", "7005", "7006", "7007"}) {
        SCOPED_TRACE(id);
        const FactoryProductsDetailsEntity p = seeded(id);
        // Guards the seeded data: if the product behind this id changed, the test stops here and
        // does not blame the tool.
        ASSERT_TRUE(p.Title && p.Title->contains("立牌"));
        auto* logic = checkout(p, QString("standee") + id);
        ASSERT_TRUE(logic->toDesign());
        EXPECT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/factory/designOutline"; }))
            << navigator().currentRoute().toStdString();
        auto* outline = di().find<DesignOutlineLogic>();
        ASSERT_NE(outline, nullptr);
        // The effect is waited for and not read at once, because the route can be current before
        // the tool has settled its state.
        EXPECT_TRUE(waitUntil([&] { return outline->state().effect == OutlineEffect::standee; }))
            << "not the standee's outline";
        // The page has to be left before the next id; otherwise the route check would pass at once
        // on the tool still open from this one.
        navigator().back();
        ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() != "/factory/designOutline"; }));
    }
}

TEST_F(FactoryCheckoutTest, NoAddressNoDesignAndAZeroTotalStartNoPayment) {
    // A customisable product without its design.
    auto* designed = checkout(ladderProduct({{"10~49", "5"}}, "0", true));
    // The design is asked for first, and its toast is the only one: pay() ends at the first thing
    // that is missing.
    await(designed->pay());
    EXPECT_EQ(toastTexts(), QStringList{"请开始设计"});

    // No address.
    service.answerOnce("SHIPPINGADDRESS", QVariantList());
    feedback.toasts.clear();
    auto* bare = checkout(ladderProduct({{"10~49", "5"}}), "2");
    // The list has arrived but is empty, so checkout() stops waiting although no address is set.
    EXPECT_FALSE(bare->state().address);
    await(bare->pay());
    EXPECT_EQ(toastTexts(), QStringList{"请输入快递地址"});
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty());

    // A wallet chosen before the quantity grew past it.
    feedback.toasts.clear();
    auto* short_ = checkout(ladderProduct({{"10~49", "5"}}), "4");
    // Queued only after checkout() has returned, so the checkout's own first balance request
    // cannot use up this answer.
    service.answerOnce("DOCHECK", QVariantMap{{"IncomeAmountCan", "50.00"}});
    await(short_->getBalance());
    ASSERT_EQ(short_->state().balance->text(), "50.00");
    // At 10 pieces the total is 50.00, which the wallet just covers, so the choice is accepted.
    // Going to 11 makes it 55.00 and leaves the wallet chosen, so pay() has to compare again.
    short_->setPayment("kvpay");
    short_->setNum("11");
    QSignalSpy prompted(short_, &FactoryCheckoutLogic::walletShort);
    await(short_->pay());
    EXPECT_EQ(prompted.size(), 1);
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty());

    // A zero total in any form.
    auto* zero = checkout(seeded("7035"), "3");
    // Alipay is chosen so that the wallet's balance check plays no part, and the total is what
    // stops the payment.
    zero->setPayment("alipay");
    for (const QString& total : {QString("0"), QString("0.0"), QString("0.00")}) {
        feedback.toasts.clear();
        // The total that counts is the one in the service's answer to the order. It comes as text
        // in several forms, so it has to be compared as an amount and not with one fixed string.
        service.answerOnce("CREATECHOWKORDER",
                           QVariantMap{{"Bid", "1"}, {"BookNumber", "FX1"}, {"TotalPay", total}});
        await(zero->pay());
        EXPECT_EQ(toastTexts(), QStringList{"商品价格不符合规格"}) << total.toStdString();
    }
    EXPECT_TRUE(service.requestsFor("UNIFIEDORDERALIPAY").isEmpty());
    // Stopped before both steps: neither the signed order is requested from the service nor the
    // payment app called.
    EXPECT_TRUE(bridge.alipayOrders.isEmpty());
}

TEST_F(FactoryCheckoutTest, AProductWithoutTitleIsPaidUnderTheWorkshopsNameAndAnotherLabelIsIgnored) {
    FactoryProductsDetailsEntity p = seeded("7008");
    p.Title = std::nullopt;
    auto* logic = checkout(p);
    logic->setPayment("alipay");
    await(logic->pay());
    const QVariantList alipay = service.requestsFor("UNIFIEDORDERALIPAY");
    ASSERT_EQ(alipay.size(), 1);
    // With no title the name is the fixed shop text followed by the order's BookNumber, so the
    // payment can still be told apart from others.
    const QVariantMap request = sentCommandParams(alipay[0], "UNIFIEDORDERALIPAY");
    EXPECT_EQ(request.value("name").toString(),
              QString("墨舟工坊商品") + logic->state().orderCreate->BookNumber.value_or(""));

    // WeChat: another payer's result for the same prepay id does not count here.
    navigator().toNamed("/factory/products/details?id=7008");
    auto* wx = checkout(seeded("7008"), "2");
    // Held means the bridge gives no result of its own, so the test decides which results arrive
    // and in what order.
    bridge.weChatAnswer = FakePaymentBridge::Answer::Held;
    wx->setPayment("wxpay");
    // Not awaited yet: the payment stays open while results are sent to it. It is moved into
    // await() further down, once the right result is in.
    auto paying = wx->pay();
    ASSERT_TRUE(waitUntil([&] { return !bridge.weChatRequests.isEmpty(); }));
    const WeChatPayRequest sent = bridge.weChatRequests.last();
    EXPECT_EQ(sent.extData, "工坊商品订单");
    // A success code with the right prepay id but another label. Only the label differs from the
    // request, so it alone must keep this result from being taken.
    bridge.sendWeChat(0, "购买会员", sent.prepayId);
    // Gives a wrongly accepted result time to take effect; checking at once could pass before the
    // event is handled.
    QTest::qWait(20);
    EXPECT_EQ(PaymentFlow::instance().outstanding(), 1);
    EXPECT_TRUE(wx->paying());
    bridge.answerWeChat(sent, FakePaymentBridge::Answer::Paid);
    await(std::move(paying));
    EXPECT_FALSE(wx->paying());
    EXPECT_EQ(navigator().currentRoute(), "/factory/details/pay_successPage");
}

TEST_F(FactoryCheckoutTest, ASecondTapWhileTheLayersUploadStartsNothing) {
    navigator().toNamed("/factory/products/details?id=7001");
    auto* logic = checkout(seeded("7001"));
    // This file is never written, so the upload is bound to fail at the source layer.
    logic->setDesign(files.filePath("none.png"), QByteArray("preview"));
    DesignLayers layers;
    layers.lineImage = QByteArray("line");
    logic->setDesign(files.filePath("none.png"), QByteArray("preview"), layers);
    // The artwork file is missing: the first tap stops at it, after the two rendered layers.
    auto first = logic->pay();
    // The flag is already set when pay() first hands back control, before any upload is answered.
    // That is what makes the second call below return without doing anything.
    EXPECT_TRUE(logic->paying());
    await(logic->pay());
    await(std::move(first));
    EXPECT_FALSE(logic->paying());
    // Preview and line image from the first tap. A second run alongside it would have sent more,
    // and would also have shown a second loading text and a second toast.
    EXPECT_EQ(uploads().size(), 2);
    EXPECT_EQ(toastTexts(), QStringList{"图片上传失败请重试"});
    EXPECT_EQ(feedback.loadings, QStringList{"图片上传中..."});
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty());
}

TEST_F(FactoryCheckoutTest, TheServicePricesAFactoryOrderFromItsLadderInFen) {
    struct Case {
        QString gid;
        QString spec;
        qint64 quantity;
        QString total; // "" refused
    };
    // A range price is multiplied by the quantity, as 60 × 4.00, while a lot price is taken once,
    // as 1.20 + 8.00. Quantities below the minimum or between lots are refused, not moved to the
    // nearest valid one. 3 × 0.10 + 8.00 is 8.30.
    const Case cases[] = {
        {"7001", "10cm", 60, "240.00"},  // 50~99 at 4.00, no shipping
        {"7001", "10cm", 150, "450.00"}, // beyond the last range: its price
        {"7001", "10cm", 9, ""},         // below the first range's minimum
        {"7006", "10cm", 50, "9.20"},    // the lot of 50 at its price 1.20, and 8.00 shipping
        {"7006", "10cm", 60, ""},        // no lot of 60
        {"7002", "A6", 3, "8.30"},       // 0.10 each and 8.00 shipping
        {"7035", "标准", 1, "0.00"},     // priced zero: the client refuses it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gid.toStdString() + " x" + std::to_string(c.quantity));
        // Calls the order interface directly, past the checkout. The service has to check
        // quantities by itself, because the checkout would never send a 9 here.
        const QVariantMap params{{"gid", c.gid},       {"quantity", c.quantity}, {"addrId", "1"},
                                 {"payment", "kvpay"}, {"specName", c.spec},     {"remark", ""}};
        const auto created = await(ordersApi().doCreateOrder(params));
        if (c.total.isEmpty()) {
            // The refusal reaches the caller as an empty result, not as an order with an empty
            // total.
            EXPECT_FALSE(created);
            continue;
        }
        ASSERT_TRUE(created);
        EXPECT_EQ(created->TotalPay, c.total);
    }
}

// ---- the sheet

TEST_F(FactoryCheckoutTest, TheSheetShowsTheStepperTheLadderTheAddressAndTheWalletRule) {
    auto* page = new QWidget;
    page->resize(420, 860);
    page->show();
    FactoryProductsDetailsEntity p = seeded("7001");
    FactoryCheckoutLogic* logic = openFactoryCheckout(page, p, "1");
    ASSERT_NE(logic, nullptr);
    FactoryCheckout* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = page->window()->findChild<FactoryCheckout*>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return logic->state().address && logic->state().balance; }));
    waitOpened(sheet);
    // The first range starts at 10 pieces of 5.00 each.
    EXPECT_EQ(sheet->findChild<QLabel*>("factoryGoodsPrice")->text(), "¥50.00");
    EXPECT_EQ(sheet->quantityField()->text(), "10");
    // Already at the minimum, so there is nothing to step down to.
    EXPECT_FALSE(sheet->findChild<QPushButton*>("factoryMinus")->isEnabled());
    auto* pay = sheet->findChild<QPushButton*>("factoryPay");
    // The button writes the amount with one decimal here, while the price label above shows two.
    EXPECT_EQ(pay->text(), "实付 ¥ 50.0");
    // The product needs a design first. The button is there but not ready; the design set at the
    // end of this test changes that.
    EXPECT_FALSE(pay->property("ready").toBool());
    EXPECT_NE(sheet->findChild<QPushButton*>("factoryStartDesign"), nullptr);
    shootCheckout(page->window(), "factory_checkout_sheet");

    // "15" typed over a minimum of 10 is taken whole once editing ends.
    sheet->quantityField()->setFocus();
    // Selecting first makes the typed text replace the 10 and not add to it.
    sheet->quantityField()->selectAll();
    QTest::keyClicks(sheet->quantityField(), "15");
    // After the first key the field holds "1", which is below the minimum. No message may show
    // yet, or 15 could not be typed.
    EXPECT_TRUE(toastTexts().isEmpty());
    QTest::keyClick(sheet->quantityField(), Qt::Key_Return);
    EXPECT_EQ(logic->state().quantity, 15);
    EXPECT_TRUE(toastTexts().isEmpty());
    EXPECT_EQ(sheet->findChild<QLabel*>("factoryGoodsPrice")->text(), "¥75.00");

    // A wallet that just covers the total is chosen; one fen short shows the recharge prompt.
    service.answerOnce("DOCHECK", QVariantMap{{"IncomeAmountCan", "75.00"}});
    await(logic->getBalance());
    ASSERT_TRUE(waitUntil([&] { return sheet->findChild<QWidget*>("factoryChannel_kvpay") != nullptr; }));
    // The row is looked up again for each click, since a new balance may have rebuilt it and an
    // older pointer would then be invalid.
    qobject_cast<QAbstractButton*>(sheet->findChild<QWidget*>("factoryChannel_kvpay"))->click();
    EXPECT_EQ(logic->state().payment, "kvpay");
    // Moves the choice away from the wallet, so that the next check can tell a refused click from
    // a choice that was simply still there.
    logic->setPayment("alipay");
    service.answerOnce("DOCHECK", QVariantMap{{"IncomeAmountCan", "74.99"}});
    // 74.99 against a total of 75.00: the comparison has to be exact to the fen.
    await(logic->getBalance());
    qobject_cast<QAbstractButton*>(sheet->findChild<QWidget*>("factoryChannel_kvpay"))->click();
    EXPECT_EQ(logic->state().payment, "alipay");
    ConfirmContentDialog* prompt = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (prompt = page->window()->findChild<ConfirmContentDialog*>()) != nullptr; }));

    // A held design makes the pay button ready and shows the preview.
    QImage art(40, 40, QImage::Format_ARGB32);
    art.fill(Qt::red);
    // Real PNG bytes, unlike the plain text used in the upload tests, because here the sheet has
    // to decode and draw the preview.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    art.save(&buffer, "PNG");
    logic->setDesign(files.filePath("a.png"), png);
    // Fetched anew, because the design may have made the sheet build another button.
    pay = sheet->findChild<QPushButton*>("factoryPay");
    EXPECT_TRUE(pay->property("ready").toBool());
    shootCheckout(page->window(), "factory_checkout_designed");
    delete page;
}

// The addresses and the balance come after the sheet shows, each to its own rows: the ladder and
// the chips the buyer is choosing in stay, and the wallet row shows no figure before its balance.
TEST_F(FactoryCheckoutTest, TheAddressAndTheBalanceFillTheirOwnRowsAsTheyArrive) {
    // Both answers are held back, so the sheet opens in the state a buyer sees on a slow
    // connection.
    service.fault({{"command", "SHIPPINGADDRESS"}, {"hold", true}, {"times", 1}});
    service.fault({{"command", "DOCHECK"}, {"hold", true}, {"times", 1}});
    auto* page = new QWidget;
    page->resize(420, 860);
    page->show();
    FactoryCheckoutLogic* logic = openFactoryCheckout(page, seeded("7001"), "1");
    ASSERT_NE(logic, nullptr);
    FactoryCheckout* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = page->window()->findChild<FactoryCheckout*>()) != nullptr; }));
    waitOpened(sheet);
    // Searches afresh on every call, so it works even if the wallet row was replaced in between; a
    // missing row gives an empty text.
    const auto walletText = [&] {
        auto* row = sheet->findChild<QWidget*>("factoryChannel_kvpay");
        auto* label = row ? row->findChild<QLabel*>("channelLabel") : nullptr;
        return label ? label->text() : QString();
    };
    EXPECT_EQ(walletText(), "墨舟钱包");
    // A QPointer turns null when its label is destroyed. That is how the test notices that the
    // rows around it were rebuilt, which a new label with the same name would hide.
    const QPointer<QLabel> ship = sheet->findChild<QLabel*>("factoryShipPrice");
    ASSERT_NE(ship, nullptr);
    int released = 0;
    // release() reports how many held answers it let go. The two requests may arrive at different
    // moments, so the counts are added up until both are through.
    ASSERT_TRUE(waitUntil([&] { return (released += service.release()) >= 2; }));
    ASSERT_TRUE(waitUntil([&] { return logic->state().address && logic->state().balance; }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(ship && ship->isVisible()) << "the list was built anew for the address or the balance";
    auto* name = sheet->findChild<QLabel*>("factoryAddressName");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), logic->state().address->FirstName.value_or(QString()));
    EXPECT_EQ(walletText(), walletChannelText(logic->state().balance));
    // The comparison above would also hold if the shared function gave only the wallet's name, so
    // this one makes sure a figure is shown.
    EXPECT_TRUE(walletText().startsWith("墨舟钱包(余额：")) << walletText().toStdString();
    delete page;
}

// A balance that came unreadable is not 0: the wallet row says the balance could not be read and
// is not chosen, with no recharge prompt, and paying with the wallet orders nothing.
TEST_F(FactoryCheckoutTest, AnUnreadableBalanceIsNeverTakenForAShortWallet) {
    auto* page = new QWidget;
    page->resize(420, 860);
    page->show();
    // Queued before the sheet opens, since opening it sends the first balance request.
    service.answerOnce("DOCHECK", QVariantMap{{"IncomeAmountCan", "abc"}});
    FactoryCheckoutLogic* logic = openFactoryCheckout(page, seeded("7001"), "1");
    ASSERT_NE(logic, nullptr);
    FactoryCheckout* sheet = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (sheet = page->window()->findChild<FactoryCheckout*>()) != nullptr; }));
    ASSERT_TRUE(waitUntil([&] { return logic->state().address.has_value(); }));
    // The first answer was good for one request only, so this read needs its own, or it would
    // bring the seeded balance.
    service.answerOnce("DOCHECK", QVariantMap{{"IncomeAmountCan", "abc"}});
    await(logic->getBalance());
    ASSERT_FALSE(logic->state().balance);
    waitOpened(sheet);
    ASSERT_TRUE(waitUntil([&] { return sheet->findChild<QWidget*>("factoryChannel_kvpay") != nullptr; }));
    feedback.toasts.clear();
    qobject_cast<QAbstractButton*>(sheet->findChild<QWidget*>("factoryChannel_kvpay"))->click();
    // The click is refused as with a short wallet, but for another reason: the toast says the
    // balance could not be read, and no recharge is offered.
    EXPECT_NE(logic->state().payment, "kvpay");
    EXPECT_EQ(page->window()->findChild<ConfirmContentDialog*>(), nullptr); // no "余额不足"
    EXPECT_EQ(toastTexts(), QStringList{walletUnreadableText()});

    delete page;

    // A product that needs no design, paid with the wallet chosen before its balance was read.
    const FactoryProductsDetailsEntity product = ladderProduct({{"10~49", "5"}});
    // Registered by hand, because checkout() waits for a balance and here none will come.
    const QString tag = factoryCheckoutTag(product.id.value_or(""), "9");
    // Counted before init(), so the wait below sees the new checkout's own request go out. Only
    // then is the next answer queued; earlier, the two could be taken in the wrong order.
    const qsizetype checks = service.requestsFor("DOCHECK").size();
    service.answerOnce("DOCHECK", QVariantMap{{"IncomeAmountCan", "abc"}});
    auto* plain = di().put(std::make_unique<FactoryCheckoutLogic>(tag), tag);
    plain->init(product);
    ASSERT_TRUE(waitUntil([&] {
        return plain->state().address.has_value() && service.requestsFor("DOCHECK").size() > checks;
    }));
    service.answerOnce("DOCHECK", QVariantMap{{"IncomeAmountCan", "abc"}});
    await(plain->getBalance());
    ASSERT_FALSE(plain->state().balance);
    // Set directly on the logic, which accepts the wallet while no balance is known. The sheet
    // would refuse the click, so this is the way to reach the check inside pay().
    plain->setPayment("kvpay");
    feedback.toasts.clear();
    QSignalSpy prompted(plain, &FactoryCheckoutLogic::walletShort);
    await(plain->pay());
    // No signal means no recharge prompt: an unknown balance must not be handled as 0, which would
    // count as short.
    EXPECT_EQ(prompted.size(), 0);
    EXPECT_EQ(toastTexts(), QStringList{walletUnreadableText()});
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty());
}

TEST_F(FactoryCheckoutTest, StartDesignOpensTheChooserTheToolOrTheNotice) {
    struct Case {
        QString type;
        QString expect; // a route, "选择闪底"/"选择覆膜" for the chooser, or the toast
    };
    // Types "0" and "5" ask for a craft first and differ only in the chooser's heading, "9" and
    // "27" go straight to their tools, and "29" has no route, so it only shows the notice.
    const Case cases[] = {
        {"0", "选择闪底"},
        {"5", "选择覆膜"},
        {"9", "/factory/designGeneral"},
        {"27", "/factory/designOutline"},
        {"29", "暂未开放，敬请期待"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type.toStdString());
        // Starts each case from the same single route, so the tool opened by the case before
        // cannot satisfy the route check.
        navigator().offAllNamed("/factory");
        auto* page = new QWidget;
        page->resize(420, 860);
        page->show();
        FactoryProductsDetailsEntity p = ladderProduct({{"10~49", "5"}}, c.type, true);
        p.makedes->BackedRemark = QStringList{"亮膜", "哑膜"};
        FactoryCheckoutLogic* logic = openFactoryCheckout(page, p, QString::number(n++));
        FactoryCheckout* sheet = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return (sheet = page->window()->findChild<FactoryCheckout*>()) != nullptr; }));
        feedback.toasts.clear();
        // The slot lives outside the checkout, so it is emptied before the click; what is found
        // afterwards then comes from this case.
        setPendingDesignArguments(std::nullopt);
        sheet->findChild<QPushButton*>("factoryStartDesign")->click();
        if (c.expect.startsWith("/")) {
            ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == c.expect; }));
            // The tool took the map (the slot is empty again) with the checkout's tag.
            EXPECT_FALSE(pendingDesignArguments());
            // Each route has its own logic class, so the arguments are read from the one that
            // belongs to the expected route.
            const DesignToolArguments taken = c.expect == kDesignGeneralRoute
                                                  ? di().find<DesignGeneralLogic>()->arguments()
                                                  : di().find<DesignOutlineLogic>()->arguments();
            // The tag is how the tool finds its way back to this checkout and not to another one
            // of the same product.
            EXPECT_EQ(taken.checkoutTag, logic->tag());
        } else if (c.expect.startsWith("选择")) {
            DesignBottomPlateSelectionDialog* chooser = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                return (chooser = page->window()->findChild<DesignBottomPlateSelectionDialog*>()) != nullptr;
            }));
            EXPECT_EQ(chooser->craftSectionLabel()->text(), c.expect);
            waitOpened(chooser);
            shootCheckout(page->window(), QString("factory_checkout_chooser_") + c.type);
            // The chooser is open but nothing is confirmed, so no arguments may be waiting for a
            // tool yet.
            EXPECT_FALSE(pendingDesignArguments());
        } else {
            EXPECT_EQ(toastTexts(), QStringList{c.expect});
            EXPECT_FALSE(pendingDesignArguments());
        }
        // Takes the sheet and an open chooser with it, so the next case's findChild starts on a
        // fresh page.
        delete page;
    }
}

} // namespace
