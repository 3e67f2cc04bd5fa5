// The order confirmation against the local service: totals in fen for every kind of goods, the
// default address and the chooser, the order created and paid (wallet or Alipay) with every
// refusal on the way, the one order at a time, the page through the route table and its
// screenshot.
#include "kavri_app/component/dialogs/address_dialogs.h"
#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/placeholder_page.h"
#include "kavri_app/component/widgets/commerce/goods_column.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/manager/payment/wallet_balance.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_logic.h"
#include "kavri_app/pages/home/mine/orders/detail/mine_orders_detail_page.h"
#include "kavri_app/pages/home/order/confirm/order_confirm_controller.h"
#include "kavri_app/pages/home/order/confirm/order_confirm_page.h"
#include "pages/post_fixture.h"
#include "support/fake_payment_bridge.h"
#include "support/log_capture.h"
#include "support/pictures_settled.h"
#include "support/real_click.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::FakePaymentBridge;
using kavri::testing::newestOpened;
using kavri::testing::waitUntil;

namespace {

const QByteArray kNoDefault = R"({"Result":1,"Message":"成功","Data":[
    {"IsDefault":"0","AId":"201","FirstName":"林晓","Phone":"13800000001","Province":"上海市","City":"上海市","Area":"徐汇区","AddressLine1":"漕溪北路 88 号"},
    {"IsDefault":"0","AId":"202","FirstName":"陈一帆","Phone":"13900000002","Province":"广东省","City":"广州市","Area":"天河区","AddressLine1":"天河路 385 号"}]})";
const QByteArray kOneDefault = R"({"Result":1,"Message":"成功","Data":[
    {"IsDefault":"0","AId":"201","FirstName":"林晓","Phone":"13800000001","Province":"上海市","City":"上海市","Area":"徐汇区","AddressLine1":"漕溪北路 88 号"},
    {"IsDefault":"1","AId":"202","FirstName":"陈一帆","Phone":"13900000002","Province":"广东省","City":"广州市","Area":"天河区","AddressLine1":"天河路 385 号"}]})";

const QByteArray kTwoDefaults = R"({"Result":1,"Message":"成功","Data":[
    {"IsDefault":"0","AId":"100","FirstName":"林晓","Phone":"13800000001","Province":"上海市","City":"上海市","Area":"徐汇区","AddressLine1":"漕溪北路 88 号"},
    {"IsDefault":"1","AId":"101","FirstName":"林晓","Phone":"13800000001","Province":"浙江省","City":"杭州市","Area":"西湖区","AddressLine1":"文三路 259 号"},
    {"IsDefault":"1","AId":"102","FirstName":"陈一帆","Phone":"13900000002","Province":"广东省","City":"广州市","Area":"天河区","AddressLine1":"天河路 385 号"}]})";

class OrderConfirm : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        window.resize(420, 860);
        window.show();
    }
    void TearDown() override {
        for (QWidget* w : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            delete w;
        PostFixture::TearDown();
    }
    OrderConfirmController* open(const QString& gid) {
        RouteInfo route;
        route.parameters = {{"id", gid}};
        auto* c = di().put(std::make_unique<OrderConfirmController>(route), gid);
        QSignalSpy loaded(c, &OrderConfirmController::loaded);
        EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0 && c->walletBalance().has_value(); }));
        return c;
    }
    void answer(const QString& command, const QByteArray& body, int times = 1) {
        service.fault({{"command", command},
                       {"body", QString::fromUtf8(body)},
                       {"contentType", "application/json"},
                       {"times", times}});
    }
    QVariantMap sent(const QString& command) {
        const QVariantList all = service.requestsFor(command);
        return all.isEmpty() ? QVariantMap()
                             : all.last()
                                   .toMap()
                                   .value("envelope")
                                   .toMap()
                                   .value("Command")
                                   .toMap()
                                   .value(command)
                                   .toMap();
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }

    QWidget window;
    FakePaymentBridge bridge; // registered by the tests that pay through an outside app
};

} // namespace

// The unit price is "Price" when the buyer pays the fee, else "UPrice"; shipping is added once.
TEST_F(OrderConfirm, TotalsAreCountedInFenForEveryKindOfGoods) {
    struct Case {
        const char* gid;
        const char* copies;
        const char* total;
        bool shipped;
        bool quantityRow;
    };
    const Case cases[] = {
        {"5209", "3", "26.50", true, true},   // 5.50 × 3 + 10
        {"5201", "2", "33.20", true, true},   // "FeeType" "1": 12.60 × 2 + 8.00
        {"5207", "2", "78.00", true, true},   // free shipping adds nothing
        {"5205", "1", "80.00", false, false}, // made to order: one at a time, not shipped
        {"5208", "4", "0.00", false, true},   // the price is still to be set
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.gid);
        OrderConfirmController* c = open(k.gid);
        c->setTotal(k.copies);
        EXPECT_EQ(c->total(), k.total);
        EXPECT_EQ(c->totalYuan() + "." + c->totalFen(), k.total);
        EXPECT_EQ(c->shipped(), k.shipped);
        EXPECT_EQ(c->quantityShown(), k.quantityRow);
        di().remove<OrderConfirmController>(k.gid);
    }

    OrderConfirmController* c = open("5209");
    auto* page = new OrderConfirmPage(c, &window);
    page->resize(420, 860);
    page->show();
    EXPECT_EQ(c->quantity(), "1");
    EXPECT_EQ(page->totalShown(), "￥15.50");
    page->minusButton()->click();
    EXPECT_EQ(c->quantity(), "1") << "one copy is the least";
    page->plusButton()->click();
    page->plusButton()->click();
    EXPECT_EQ(page->quantityBox()->text(), "3");
    EXPECT_EQ(page->totalShown(), "￥26.50");
    EXPECT_EQ(page->shippingText()->text(), "￥10");
    page->minusButton()->click();
    EXPECT_EQ(c->total(), "21.00");
    page->quantityBox()->clear();
    Q_EMIT page->quantityBox()->textEdited(QString());
    EXPECT_EQ(lastToast(), "数量不能为空");
    EXPECT_EQ(page->quantityBox()->text(), "1");
    EXPECT_EQ(c->total(), "15.50");
    // Typed keys: digits only, five at most, each one a new total.
    page->quantityBox()->selectAll();
    QTest::keyClicks(page->quantityBox(), "x1234567");
    EXPECT_EQ(page->quantityBox()->text(), "12345");
    EXPECT_EQ(c->total(), "67907.50");

    // An address saved elsewhere brings back one copy and the default address.
    c->plus();
    QSignalSpy reloads(c, &OrderConfirmController::loaded);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::addressRefresh));
    ASSERT_TRUE(waitUntil([&] { return reloads.count() > 0; }));
    EXPECT_EQ(c->quantity(), "1");
}

// Two defaults: the first; none: "请选择收货地址" on the card and as the toast, and no order;
// the chooser sets what it is handed.
TEST_F(OrderConfirm, TheAddressIsTheFirstDefaultOrAskedFor) {
    answer("SHIPPINGADDRESS", kTwoDefaults);
    OrderConfirmController* c = open("5209");
    EXPECT_EQ(c->chosenAddressId(), "101") << "the list marks two addresses default";
    di().remove<OrderConfirmController>(QStringLiteral("5209"));

    answer("SHIPPINGADDRESS", kOneDefault);
    c = open("5209");
    EXPECT_EQ(c->chosenAddressId(), "202");
    di().remove<OrderConfirmController>(QStringLiteral("5209"));

    answer("SHIPPINGADDRESS", kNoDefault);
    c = open("5209");
    auto* page = new OrderConfirmPage(c, &window);
    page->resize(420, 860);
    page->show();
    EXPECT_TRUE(c->chosenAddressId().isEmpty());
    EXPECT_EQ(page->addressShown(), "请选择收货地址");
    EXPECT_FALSE(await(c->doCreateOrder("kvpay")));
    EXPECT_EQ(lastToast(), "请选择收货地址");
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty());

    page->chooseAddress();
    auto* chooser = newestOpened<AddressDialog>(window);
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->cards().size(), 2);
    chooser->cards()[1]->click();
    ASSERT_TRUE(waitUntil([&] { return c->chosenAddressId() == "202"; }));
    EXPECT_TRUE(page->addressShown().startsWith("陈一帆  13900000002\n"))
        << page->addressShown().toStdString();

    // Goods that are not shipped need no address and send none.
    di().remove<OrderConfirmController>(QStringLiteral("5209"));
    answer("SHIPPINGADDRESS", kNoDefault);
    c = open("5205");
    QString left;
    QObject::connect(c, &OrderConfirmController::leave, [&](const QString& route) { left = route; });
    EXPECT_TRUE(await(c->doCreateOrder("kvpay")));
    EXPECT_EQ(sent("CREATECHOWKORDER").value("addrId").toString(), "");
}

// The wallet pays the order it created and the page leaves for its detail; a refused payment
// leaves too; no price, no book number and Alipay stop before any payment.
TEST_F(OrderConfirm, TheWalletPaysOnlyARealOrderAndTheDetailFollows) {
    OrderConfirmController* c = open("5209");
    QStringList left;
    QObject::connect(c, &OrderConfirmController::leave, [&](const QString& route) { left << route; });
    c->setTotal("3");

    EXPECT_FALSE(await(c->doCreateOrder("alipay")));
    EXPECT_EQ(lastToast(), "请先安装支付宝");
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty()) << "no order the desktop cannot pay";

    answer("CREATECHOWKORDER",
           R"({"Result":1,"Message":"成功","Data":{"BookNumber":"KV1","TotalPay":"0.00"}})");
    EXPECT_FALSE(await(c->doCreateOrder("kvpay")));
    EXPECT_EQ(lastToast(), "商品价格不符合规格");
    answer("CREATECHOWKORDER", R"({"Result":1,"Message":"成功","Data":{"TotalPay":"26.50"}})");
    EXPECT_FALSE(await(c->doCreateOrder("kvpay")));
    EXPECT_TRUE(service.requestsFor("DOPAY").isEmpty()) << "neither a free order nor one without a number";
    EXPECT_TRUE(left.isEmpty());
    EXPECT_EQ(c->payState(), "1");

    EXPECT_TRUE(await(c->doCreateOrder("kvpay")));
    const QVariantMap order = sent("CREATECHOWKORDER");
    EXPECT_EQ(order.value("gid").toString(), "5209");
    EXPECT_EQ(order.value("quantity").toString(), "3");
    EXPECT_EQ(order.value("addrId").toString(), "102") << "the seeded default";
    EXPECT_EQ(order.value("payment").toString(), "kvpay");
    EXPECT_EQ(order.value("remark").toString(), "");
    const QString bookNumber = c->createdOrder()->BookNumber.value_or(QString());
    EXPECT_EQ(sent("DOPAY").value("BookNumber").toString(), bookNumber);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0], "/mine/orders/detail?id=" + bookNumber + "&from=confirm");

    // The wallet is short now for the same order: refused, and the detail still follows.
    const int pays = int(service.requestsFor("DOPAY").size());
    service.control("/_test/state", {{"wallet", QVariantMap{{"balanceFen", 100}}}});
    EXPECT_FALSE(await(c->doCreateOrder("kvpay")));
    EXPECT_EQ(service.requestsFor("DOPAY").size(), pays + 1);
    EXPECT_EQ(left.size(), 2);

    // A recharge elsewhere brings the wallet's new balance.
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::recharge));
    ASSERT_TRUE(waitUntil([&] { return c->walletBalance() == Money::fromFen(100); }));
}

// Where Alipay's app is there the order is paid through it and its detail follows; a wallet
// payment lowers the balance the whole program reads; a total the page's balance no longer
// covers creates nothing and offers the recharge.
TEST_F(OrderConfirm, AlipayPaysWhereItsAppIsAndTheWalletKeepsTheProgramsBalance) {
    bridge.notify = [this](const QVariantMap& notice) { service.control("/_test/pay", notice); };
    di().putRef<PaymentBridge>(&bridge, {}, true);
    OrderConfirmController* c = open("5209");
    QStringList left;
    QObject::connect(c, &OrderConfirmController::leave, [&](const QString& route) { left << route; });
    c->setTotal("3");

    EXPECT_TRUE(await(c->doCreateOrder("alipay")));
    const QString alipayOrder = c->createdOrder()->BookNumber.value_or(QString());
    EXPECT_EQ(sent("CREATECHOWKORDER").value("payment").toString(), "alipay");
    EXPECT_EQ(sent("UNIFIEDORDERALIPAY").value("BookNumber").toString(), alipayOrder);
    EXPECT_EQ(bridge.alipayOrders.size(), 1);
    EXPECT_TRUE(service.requestsFor("DOPAY").isEmpty());
    EXPECT_EQ(lastToast(), "支付成功");
    ASSERT_EQ(left, QStringList{"/mine/orders/detail?id=" + alipayOrder + "&from=confirm"});
    EXPECT_EQ(c->payState(), "1");

    const Money before = *c->walletBalance();
    EXPECT_EQ(lastWalletBalance(), before) << "the page reads the balance for the whole program";
    EXPECT_TRUE(await(c->doCreateOrder("kvpay")));
    ASSERT_TRUE(c->walletBalance().has_value());
    EXPECT_EQ(c->walletBalance()->fen(), before.fen() - 2650);
    EXPECT_EQ(lastWalletBalance(), c->walletBalance());
    EXPECT_EQ(left.size(), 2);

    auto* page = new OrderConfirmPage(c, &window);
    page->resize(420, 860);
    page->show();
    const qsizetype orders = service.requestsFor("CREATECHOWKORDER").size();
    c->setTotal("99999");
    EXPECT_FALSE(await(c->doCreateOrder("kvpay")));
    EXPECT_EQ(service.requestsFor("CREATECHOWKORDER").size(), orders) << "no order the wallet cannot pay";
    EXPECT_NE(newestOpened<ConfirmContentDialog>(window), nullptr) << "the recharge is offered";
    EXPECT_EQ(left.size(), 2);
    EXPECT_EQ(c->payState(), "1");
}

// While an order is being created the button is grey and a second choice sends nothing.
TEST_F(OrderConfirm, OneOrderAtATime) {
    OrderConfirmController* c = open("5209");
    auto* page = new OrderConfirmPage(c, &window);
    page->resize(420, 860);
    page->show();
    service.fault({{"command", "CREATECHOWKORDER"}, {"delayMs", 300}});
    auto first = c->doCreateOrder("kvpay");
    EXPECT_EQ(c->payState(), "2");
    EXPECT_FALSE(page->payButton()->isEnabled());
    EXPECT_FALSE(await(c->doCreateOrder("kvpay")));
    page->pay();
    EXPECT_EQ(window.findChildren<PaymentDialog*>().size(), 0)
        << "no channel sheet while an order is on its way";
    await(std::move(first));
    EXPECT_EQ(service.requestsFor("CREATECHOWKORDER").size(), 1);
    EXPECT_EQ(c->payState(), "1");
    EXPECT_TRUE(page->payButton()->isEnabled());
}

// A price that is none or no amount shows no total, and "确认支付" says why it opens no sheet
// rather than a sheet for "￥0.00" (for a price left out) or nothing at all (for "abc").
TEST_F(OrderConfirm, APriceThatCannotBeReadShowsNoTotalAndPaysNothing) {
    for (const char* price : {"", "null", "abc", "-1"}) {
        SCOPED_TRACE(price);
        const QByteArray p =
            QByteArray(price) == "null" ? QByteArray("null") : "\"" + QByteArray(price) + "\"";
        answer(
            "GOODSINFOBYCOLUMN",
            R"({"Result":1,"Message":"成功","Data":{"id":"5209","Title":"亚克力立牌","FeeType":"0","UPrice":)" +
                p + R"(,"Price":)" + p + R"(,"ShipType":"0","ShipPrice":"10"}})");
        OrderConfirmController* c = open("5209");
        auto* page = new OrderConfirmPage(c, &window);
        page->resize(420, 860);
        page->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(page->window()));
        EXPECT_EQ(page->totalShown(), "");
        const qsizetype toasts = feedback.toasts.size();
        kavri::testing::realClick(page->payButton());
        EXPECT_EQ(window.findChildren<PaymentDialog*>().size(), 0) << "no channel sheet for no total";
        ASSERT_EQ(feedback.toasts.size(), toasts + 1);
        EXPECT_EQ(lastToast(), "价格无法读取，暂不能支付，请稍后重试");
        EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty());
        delete page;
        di().remove<OrderConfirmController>(QString("5209"));
    }
}

// The route opens the page by name; the channel sheet's wallet row creates and pays the order,
// and the order's detail takes the page's place.
TEST_F(OrderConfirm, TheRouteOpensThePageAndTheWalletRowPays) {
    kavri::testing::LogCapture log;
    Navigator& nav = navigator();
    nav.view()->resize(420, 860);
    nav.view()->show();
    nav.toNamed("/order/confirm?id=5209&timeTag=1");
    auto* page = qobject_cast<OrderConfirmPage*>(nav.topPage());
    ASSERT_NE(page, nullptr);
    OrderConfirmController* c = page->controller();
    QSignalSpy loaded(c, &OrderConfirmController::loaded);
    ASSERT_TRUE(waitUntil([&] { return loaded.count() > 0 && c->walletBalance().has_value(); }));
    c->plus();
    c->plus();
    // The cover has come when the middle of its box is no longer the card's own fill.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QImage row = page->goodsRow()->grab().toImage();
            return kavri::testing::picturesSettled(page) &&
                   row.pixelColor(80, row.height() / 2) != row.pixelColor(2, 2);
        },
        kavri::testing::kPicturesWaitMs));
    page->grab().save(kavri::testing::outputPath("order_confirm.png"));

    page->pay();
    auto* sheet = newestOpened<PaymentDialog>(*nav.view());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->row("wxpay"), nullptr);
    nav.view()->grab().save(kavri::testing::outputPath("order_confirm_payment.png"));
    sheet->row("alipay")->click();
    EXPECT_TRUE(service.requestsFor("CREATECHOWKORDER").isEmpty()) << "the sheet refuses Alipay first";
    sheet->row("kvpay")->click();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<MineOrdersDetailPage*>(nav.topPage()) != nullptr; }));
    EXPECT_EQ(service.requestsFor("DOPAY").size(), 1);
    EXPECT_EQ(nav.stack().size(), 1) << "the detail took the confirmation's place";
    // The paid order is the buyer's, as the detail shows it.
    auto* detail = qobject_cast<MineOrdersDetailPage*>(nav.topPage());
    ASSERT_TRUE(waitUntil([&] {
        return detail->controller() && detail->controller()->info() && detail->controller()->info()->order &&
               detail->controller()->info()->order->PayState == QString("SUCCESS");
    }));
}

// The order just paid from the wallet: its detail's goods card shows the goods as the marketplace
// sells them (the unit price, the stock left, the tag), not the card's own fallbacks for a goods
// record without them ("¥0.00", "剩余数量0份", "其他创作").
TEST_F(OrderConfirm, ThePaidOrdersGoodsCardShowsTheGoods) {
    OrderConfirmController* c = open("6013");
    QStringList left;
    QObject::connect(c, &OrderConfirmController::leave, [&](const QString& route) { left << route; });
    ASSERT_TRUE(await(c->doCreateOrder("kvpay")));
    ASSERT_EQ(left.size(), 1);

    Navigator& nav = navigator();
    nav.view()->resize(420, 860);
    nav.view()->show();
    nav.toNamed(left[0]);
    auto* detail = qobject_cast<MineOrdersDetailPage*>(nav.topPage());
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return detail->controller() && detail->controller()->info() &&
               detail->findChild<OrdersColumn*>() != nullptr;
    }));
    auto* card = detail->findChild<OrdersColumn*>();
    card->resize(400, card->heightForWidth(400));
    const QString texts = card->texts().join(u'|');
    EXPECT_TRUE(card->showsText("6") && card->showsText(".60")) << texts.toStdString();
    EXPECT_TRUE(card->showsText(" 剩余数量31份")) << "32 in stock, one bought: " << texts.toStdString();
    EXPECT_TRUE(card->texts().filter("插画").size() > 0) << texts.toStdString();
    EXPECT_FALSE(card->showsText("其他创作")) << texts.toStdString();
    EXPECT_TRUE(card->showsText("插画壁纸包 · 冬日")) << texts.toStdString();
}
