// The goods checkout against the local service: totals in fen from the chosen SKU, quantity and
// freight, quantities held within the stock, one controller per checkout, the wallet paying
// once and lowering the stock, refusals before an order is paid, and the page rendered.
#include "core/api_fakes.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_logic.h"
#include "kavri_app/pages/home/chowk/checkout/chowk_checkout_view.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_wallet.h"
#include "pages/post_fixture.h"
#include "support/fake_payment_bridge.h"
#include "support/pictures_settled.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>

using namespace kavri;
using namespace kavri::testing;

namespace {

class ChowkCheckout : public PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        di().putRef<Navigation>(&nav, {}, true);
        bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
        di().putRef<PaymentBridge>(&bridge, {}, true);
        setLastWalletBalance(std::nullopt);
    }
    // A checkout as its route opens it, through the real binding.
    ChowkCheckoutLogic* open(const QString& goodsId) {
        RouteInfo route;
        route.id = ++routes;
        route.name = "/chowk/checkout";
        route.parameters.insert("id", goodsId);
        PageRegistry::instance().binding(BindingName::ChowkCheckoutBinding)(route);
        auto* c = di().find<ChowkCheckoutLogic>(detailTagOf("ChowkCheckoutLogic", route));
        EXPECT_NE(c, nullptr);
        if (c) {
            QSignalSpy loaded(c, &ChowkCheckoutLogic::loaded);
            EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0 && c->walletBalance(); }));
        }
        return c;
    }
    QString balance() {
        const auto b = await(walletApi().getBalance());
        return b ? b->IncomeAmountCan.sent().value_or(QString()) : QString();
    }
    QStringList toastTexts() const {
        QStringList out;
        for (const auto& t : feedback.toasts)
            out << t.text;
        return out;
    }
    static QString totals(const ChowkCheckoutLogic* c) {
        return c->totalText() + " " + c->totalInteger() + " " + c->totalDecimal();
    }

    RecordingNavigation nav;
    FakePaymentBridge bridge;
    int routes = 0;
};

// The price comes from the chosen SKU or the goods ("Price" when the buyer bears the fee,
// "UPrice" otherwise); courier freight is added once per order.
TEST_F(ChowkCheckout, TotalsFollowTheSkuTheQuantityAndTheFreight) {
    ChowkCheckoutLogic* postcards = open("5202"); // UPrice 12.50, freight 8
    EXPECT_EQ(totals(postcards), "20.50 20 50");
    postcards->setTotal("3");
    EXPECT_EQ(totals(postcards), "45.50 45 50");

    ChowkCheckoutLogic* badges = open("5201"); // FeeType 1; the first SKU is sold out
    EXPECT_EQ(badges->skuId(), "9002");
    EXPECT_EQ(totals(badges), "20.60 20 60");    // 12.60 + 8
    badges->setSku(badges->info()->Skus->at(0)); // sold out: refused
    EXPECT_EQ(badges->skuId(), "9002");
    badges->setSku(badges->info()->Skus->at(2));
    EXPECT_EQ(totals(badges), "25.33 25 33");

    ChowkCheckoutLogic* wallpaper = open("5203"); // delivered online: no freight
    EXPECT_EQ(totals(wallpaper), "6.00 6 00");

    ChowkCheckoutLogic* standee = open("5204"); // every SKU sold out: the goods' own price
    EXPECT_EQ(standee->skuId(), "");
    EXPECT_FALSE(standee->sku());
    EXPECT_EQ(totals(standee), "44.75 44 75");
}

// Quantities are whole numbers from 1 to the stock; an address change reloads and keeps the
// quantity with its total.
TEST_F(ChowkCheckout, TheQuantityStaysWithinTheStockAcrossReloads) {
    ChowkCheckoutLogic* c = open("5203");
    c->setSku(c->info()->Skus->at(1)); // "StockNum" 2
    const struct {
        const char* typed;
        const char* kept;
    } cases[] = {{"5", "2"}, {"0", "1"}, {"", "1"}, {"2.5", "1"}, {"abc", "1"}, {"2", "2"}};
    for (const auto& k : cases) {
        c->setTotal(k.typed);
        EXPECT_EQ(c->quantity(), k.kept) << k.typed;
    }
    c->addQuantity();
    EXPECT_EQ(c->quantity(), "2");
    c->setSku(c->info()->Skus->at(0)); // "-1": unlimited
    c->setTotal("50");
    EXPECT_EQ(totals(c), "300.00 300 00");

    ChowkCheckoutLogic* postcards = open("5202");
    postcards->setTotal("3");
    postcards->setAddress("103");
    EXPECT_EQ(postcards->address()->AId, "103");
    QSignalSpy reloads(postcards, &ChowkCheckoutLogic::loaded);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::addressRefresh));
    ASSERT_TRUE(waitUntil([&] { return reloads.count() == 1; }));
    EXPECT_EQ(postcards->quantity(), "3");
    EXPECT_EQ(totals(postcards), "45.50 45 50");
    EXPECT_EQ(postcards->addressId(), "102"); // the default address again
}

// Each checkout has its own controller: buying from the second buys the second goods.
TEST_F(ChowkCheckout, TwoCheckoutsOfOtherGoodsKeepTheirOwnGoods) {
    ChowkCheckoutLogic* first = open("5202");
    ChowkCheckoutLogic* second = open("5207");
    ASSERT_NE(first, second);
    EXPECT_EQ(first->info()->id, "5202");
    EXPECT_EQ(second->info()->id, "5207");
    const PaymentOutcome outcome = await(second->doCreateOrder("kvpay"));
    EXPECT_TRUE(outcome.paid());
    const QVariantList orders = service.requestsFor("CREATECHOWKORDER");
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(sentCommandParams(orders[0], "CREATECHOWKORDER").value("gid"), "5207");
    EXPECT_EQ(first->info()->id, "5202");
}

// The wallet pays once, the balance falls once by the total, the stock by the quantity, and the
// order detail takes the checkout's place; a second tap meanwhile sends nothing.
TEST_F(ChowkCheckout, AWalletPurchaseEndToEnd) {
    ChowkCheckoutLogic* c = open("5202");
    ASSERT_EQ(c->walletBalance(), Money::parse(u"1068.50"));
    c->setTotal("2");
    auto first = c->doCreateOrder("kvpay");
    EXPECT_FALSE(c->payEnabled());
    const PaymentOutcome second = await(c->doCreateOrder("kvpay"));
    EXPECT_EQ(second.end, PaymentEnd::Busy);
    const PaymentOutcome outcome = await(std::move(first));
    ASSERT_TRUE(outcome.paid());
    EXPECT_TRUE(c->payEnabled());
    const QVariantList orders = service.requestsFor("CREATECHOWKORDER");
    ASSERT_EQ(orders.size(), 1);
    const QVariantMap sent = sentCommandParams(orders[0], "CREATECHOWKORDER");
    EXPECT_EQ(sent.value("quantity"), "2");
    EXPECT_EQ(sent.value("addrId"), "102");
    EXPECT_EQ(sent.value("payment"), "kvpay");
    EXPECT_EQ(sent.value("skuId"), "");
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
    EXPECT_EQ(balance(), "1035.50"); // 2 × 12.50 + 8
    EXPECT_EQ(lastWalletBalance(), Money::parse(u"1035.50"));
    EXPECT_EQ(nav.calls, QStringList{"off /mine/orders/detail?id=" + outcome.bookNumber() + "&from=confirm"});
    EXPECT_EQ(toastTexts(), QStringList{"支付成功"});
    ChowkCheckoutLogic* again = open("5202");
    EXPECT_EQ(again->info()->overNum, "18");
}

// What stops before a payment: courier goods without an address, a total that is no positive
// amount, a wallet that no longer covers the total, Alipay refused before an order exists.
TEST_F(ChowkCheckout, RefusalsBeforeAnythingIsPaid) {
    service.control("/_test/state", {{"addresses", QVariantList()}});
    ChowkCheckoutLogic* postcards = open("5202");
    EXPECT_EQ(postcards->addressId(), "");
    EXPECT_EQ(await(postcards->doCreateOrder("kvpay")).end, PaymentEnd::NoOrder);
    EXPECT_EQ(toastTexts(), QStringList{"请选择收货地址"});

    ChowkCheckoutLogic* free = open("5208"); // priced 0.00, delivered online
    EXPECT_EQ(await(free->doCreateOrder("kvpay")).end, PaymentEnd::BadTotal);
    EXPECT_EQ(toastTexts().last(), "商品价格不符合规格");
    EXPECT_TRUE(service.requestsFor("DOPAY").isEmpty());
    EXPECT_TRUE(nav.calls.isEmpty());

    ChowkCheckoutLogic* wallpaper = open("5203");
    // The wallet holds 5.99, less than the 6.00 shown.
    service.fault({{"command", "DOCHECK"},
                   {"contentType", "application/json"},
                   {"body", R"({"Result":1,"Message":"成功","Data":{"IncomeAmountCan":"5.99"}})"}});
    await(wallpaper->getBalance());
    ASSERT_EQ(wallpaper->walletBalance(), Money::parse(u"5.99"));
    EXPECT_EQ(await(wallpaper->doCreateOrder("kvpay")).end, PaymentEnd::WalletShort);
    bridge.installed.clear();
    EXPECT_EQ(await(wallpaper->doCreateOrder("alipay")).end, PaymentEnd::AppMissing);
    EXPECT_EQ(toastTexts().last(), "请先安装支付宝");
    EXPECT_EQ(service.requestsFor("CREATECHOWKORDER").size(), 1); // only the zero-priced one
}

// A price that cannot be read makes no total up: no figure shows, and the pay sheet refuses the
// wallet saying why instead of paying against ￥0.00.
TEST_F(ChowkCheckout, AnUnreadablePriceShowsNoTotalAndIsNotPaid) {
    // A price below 0 and a freight that came as no amount are no total either.
    const struct {
        const char* price;
        const char* shipType;
        const char* shipPrice;
    } unreadable[] = {{"-1", "1", "0"}, {"1e400", "1", "0"}, {"12", "0", "abc"}, {"12", "0", "-1"}};
    for (const auto& k : unreadable) {
        service.answerOnce("CHOWKINFOBYCOLUMN", QVariantMap{{"Id", "5203"},
                                                            {"Title", "壁纸"},
                                                            {"FeeType", "0"},
                                                            {"UPrice", k.price},
                                                            {"Price", k.price},
                                                            {"Catetype", "1"},
                                                            {"ShipType", k.shipType},
                                                            {"ShipPrice", k.shipPrice},
                                                            {"overNum", "10"}});
        ChowkCheckoutLogic* shown = open("5203");
        EXPECT_FALSE(shown->getTotal()) << k.price << " " << k.shipPrice;
        EXPECT_EQ(totals(shown), "  ") << k.price << " " << k.shipPrice;
    }
    service.answerOnce("CHOWKINFOBYCOLUMN", QVariantMap{{"Id", "5203"},
                                                        {"Title", "壁纸"},
                                                        {"FeeType", "0"},
                                                        {"UPrice", "abc"},
                                                        {"Price", "abc"},
                                                        {"Catetype", "1"},
                                                        {"ShipType", "1"},
                                                        {"overNum", "10"}});
    ChowkCheckoutLogic* c = open("5203");
    EXPECT_FALSE(c->getTotal());
    EXPECT_EQ(totals(c), "  ");
    ChowkCheckoutView view(c);
    view.resize(420, 820);
    view.show();
    settle();
    auto* total = view.findChild<QLabel*>("totalText");
    ASSERT_NE(total, nullptr);
    EXPECT_FALSE(total->text().contains(QStringLiteral("￥"))) << total->text().toStdString();
    view.payButton()->click();
    settle();
    auto* sheet = view.window()->findChild<PaymentDialog*>();
    ASSERT_NE(sheet, nullptr);
    sheet->row("kvpay")->click();
    settle();
    EXPECT_EQ(toastTexts().last(), "金额无法读取，暂不能支付，请稍后重试");
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty());
}

// The page: loading first, then the goods in both forms; the pay bar stays grey, and opens
// nothing, while an Alipay result is out.
// The addresses and the wallet balance come after the goods showed: the default address fills the
// address card alone and the balance waits for the payment sheet, so the cards the buyer is
// choosing in are not built anew for either.
TEST_F(ChowkCheckout, LaterAnswersLeaveTheCardsInPlace) {
    service.fault({{"command", "SHIPPINGADDRESS"}, {"hold", true}, {"times", 1}});
    service.fault({{"command", "DOCHECK"}, {"hold", true}, {"times", 1}});
    RouteInfo route;
    route.id = ++routes;
    route.name = "/chowk/checkout";
    route.parameters.insert("id", "5201");
    PageRegistry::instance().binding(BindingName::ChowkCheckoutBinding)(route);
    auto* c = di().find<ChowkCheckoutLogic>(detailTagOf("ChowkCheckoutLogic", route));
    ASSERT_NE(c, nullptr);
    QSignalSpy loaded(c, &ChowkCheckoutLogic::loaded);
    ChowkCheckoutView view(c);
    view.resize(420, 820);
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.findChild<QWidget*>("skuCard") != nullptr; }));
    ASSERT_NE(view.findChild<QWidget*>("addressCard"), nullptr);
    EXPECT_EQ(view.findChild<QWidget*>("addressLine"), nullptr) << "no address before the addresses came";
    EXPECT_FALSE(c->walletBalance());
    const QPointer<QWidget> skus = view.findChild<QWidget*>("skuCard");
    int released = 0;
    ASSERT_TRUE(waitUntil([&] { return (released += service.release()) == 2; }));
    ASSERT_TRUE(waitUntil([&] { return loaded.count() > 0 && c->walletBalance().has_value(); }));
    settle();
    EXPECT_TRUE(skus && skus->isVisible()) << "the cards were built anew for a later answer";
    QLabel* line = nullptr;
    for (QLabel* l : view.findChildren<QLabel*>("addressLine"))
        if (l->isVisible())
            line = l;
    ASSERT_NE(line, nullptr) << "the default address is shown";
    EXPECT_EQ(c->addressId(), "102");
    view.payButton()->click();
    auto* sheet = view.window()->findChild<PaymentDialog*>();
    ASSERT_NE(sheet, nullptr);
    // The sheet opened after the balance came, and shows it.
    QStringList texts;
    for (const QLabel* l : sheet->findChildren<QLabel*>())
        texts << l->text();
    EXPECT_TRUE(texts.join('|').contains("余额")) << texts.join('|').toStdString();
}

TEST_F(ChowkCheckout, ThePageShowsTheCheckoutAndGuardsThePayBar) {
    ChowkCheckoutLogic* c = open("5201");
    ChowkCheckoutView view(c);
    view.resize(420, 820);
    view.show();
    settle();
    EXPECT_NE(view.findChild<QWidget*>("skuCard"), nullptr);
    EXPECT_EQ(view.findChild<QWidget*>("quantityRow"), nullptr);
    EXPECT_NE(view.findChild<QWidget*>("freightRow"), nullptr);
    ASSERT_NE(view.findChild<QWidget*>("addressCard"), nullptr);
    QList<QAbstractButton*> chips;
    for (auto* b : view.findChildren<QAbstractButton*>("chip"))
        chips << b;
    ASSERT_EQ(chips.size(), 4);
    chips[3]->click();
    EXPECT_EQ(c->skuId(), "9004");
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(&view); }, kPicturesWaitMs));
    EXPECT_TRUE(view.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/chowk_checkout_skus.png")));

    bridge.alipayAnswer = FakePaymentBridge::Answer::Held;
    auto payment = c->doCreateOrder("alipay");
    settle();
    EXPECT_FALSE(view.payButton()->property("payEnabled").toBool());
    view.payButton()->click();
    settle();
    EXPECT_EQ(view.window()->findChild<PaymentDialog*>(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return bridge.alipayHeld(); }));
    bridge.releaseAlipay(FakePaymentBridge::Answer::Paid);
    EXPECT_TRUE(await(std::move(payment)).paid());
    EXPECT_TRUE(view.payButton()->property("payEnabled").toBool());

    ChowkCheckoutLogic* plain = open("5202");
    ChowkCheckoutView plainView(plain);
    plainView.resize(420, 820);
    plainView.show();
    settle();
    EXPECT_EQ(plainView.findChild<QWidget*>("skuCard"), nullptr);
    EXPECT_NE(plainView.findChild<QWidget*>("quantityRow"), nullptr);
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(&plainView); }, kPicturesWaitMs));
    EXPECT_TRUE(plainView.grab().save(QStringLiteral(KAVRI_TEST_OUTPUT_DIR "/chowk_checkout_plain.png")));
}

} // namespace
