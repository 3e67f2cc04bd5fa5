// Money as a member reads it and pays it: the amounts the service sends, read by the money helper
// on the pages that show them (a value that is no amount shows none); the withdrawal's fee in
// whole fen on the page and in its confirmation; no withdrawal without a bound account, refused
// by the page and by the service; the keypad and price fields from the physical keyboard; and one
// sheet at a time under double and triple clicks.
#include "kavri_app/component/dialogs/amount_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/component/dialogs/payment_dialogs.h"
#include "kavri_app/component/dialogs/vip_pay_sheet.h"
#include "kavri_app/component/util/amount_validator.h"
#include "kavri_app/component/widgets/commerce/orders_column.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_view.h"
#include "kavri_app/pages/home/chowk/plan/order/plan_order_widgets.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_controller.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_page.h"
#include "kavri_app/pages/home/mine/wallet/common/withdrawal_figures.h"
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_controller.h"
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_page.h"
#include "kavri_app/pages/home/mine/wallet/tradelist/mine_wallet_trade_list.h"
#include "kavri_app/pages/home/order/confirm/order_confirm_controller.h"
#include "kavri_app/pages/home/order/confirm/order_confirm_page.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/service/api_service_orders.h"
#include "kavri_app/service/api_service_wallet.h"
#include "pages/wallet_fixture.h"
#include "support/log_capture.h"
#include "support/window_layers.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;
using namespace Qt::StringLiterals;

namespace {

// What each page shows for one amount text the service sends in every amount key.
struct ShownCase {
    const char* sent;
    const char* balance;    // the wallet home's balance (as sent, two decimals for more)
    const char* orderTotal; // the order confirmation's total (price + shipping)
    const char* shipping;   // its shipping row
    const char* withdraw;   // the cash-out placeholder
    const char* trade;      // a trade record paid out
    const char* vipButton;  // the membership pay button
    const char* raised;     // the campaign's raised amount
};

const ShownCase kShownCases[] = {
    {"-28.00", "", "", "", "可提现金额", "", "确认协议并支付", ""},
    {"1e30", "", "", "", "可提现金额", "", "确认协议并支付", ""},
    {"abc", "", "", "", "可提现金额", "", "确认协议并支付", ""},
    // No value shows no figure of its own, never "￥0" or "0.00".
    {"", "", "", "", "可提现金额", "", "确认协议并支付", ""},
    {"null", "", "", "", "可提现金额", "", "确认协议并支付", ""},
    {"12.345", "12.35", "￥24.70", "￥12.35", "可提现金额12.35元", "-12.35", "确认协议并支付12.35元",
     "￥12.35"},
    {"28.5", "28.5", "￥57.00", "￥28.5", "可提现金额28.5元", "-28.5", "确认协议并支付28.5元", "￥28.5"},
};

class MoneyPages : public WalletFixture {
protected:
    // The next answer to `command` is exactly this JSON body.
    void answerBody(const QString& command, const QString& data) {
        service.fault({{"command", command},
                       {"body", QString(u"{\"Result\":1,\"Message\":\"成功\",\"Data\":"_s + data + u"}"_s)},
                       {"contentType", "application/json"}});
    }
    static QString quoted(const char* sent) { return QString(u"\""_s + QString::fromUtf8(sent) + u"\""_s); }
    // The shown widget of that name: a page that rebuilds keeps retired copies until they go.
    template <class T = QWidget> static T* shownChild(QWidget* w, const char* name) {
        for (T* t : w->findChildren<T*>(QString::fromLatin1(name)))
            if (t->isVisibleTo(w))
                return t;
        return nullptr;
    }
    static QString label(QWidget* w, const char* name) {
        auto* l = shownChild<QLabel>(w, name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    template <class C> C* loadedController(C* c) {
        QSignalSpy loaded(c, &C::loaded);
        EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0; }));
        return c;
    }
    static void clickAtCentre(QWidget* w) {
        ASSERT_NE(w, nullptr);
        // A rebuilt part is laid out on a later turn: click where it shows.
        ASSERT_TRUE(waitUntil([w] { return !w->rect().isEmpty(); }));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
};

TEST_F(MoneyPages, EveryPageReadsTheServersAmountsAsMoney) {
    LogCapture log;
    for (const ShownCase& k : kShownCases) {
        SCOPED_TRACE(k.sent);
        const QString v = quoted(k.sent);

        // The wallet home, from INCOMEWALLET.
        answerBody("INCOMEWALLET", u"{\"Amount\":"_s + v + u",\"MarginAmount\":"_s + v +
                                       u",\"AmountCan\":"_s + v +
                                       u",\"titleFeePre\":\"0.01\",\"WFeeDeductible\":\"0\"}"_s);
        {
            auto* c = loadedController(di().put(std::make_unique<MineWalletController>()));
            {
                MineWalletPage page(c);
                EXPECT_EQ(label(&page, "walletBalance"), QString::fromUtf8(k.balance));
                EXPECT_EQ(label(&page, "walletMargin"), QString::fromUtf8(k.balance));
            }
            di().remove<MineWalletController>();
        }

        // The withdrawal page's placeholder, from the same command.
        answerBody("INCOMEWALLET", u"{\"Amount\":"_s + v + u",\"AmountCan\":"_s + v +
                                       u",\"AmountFrozen\":"_s + v +
                                       u",\"titleFeePre\":\"0.01\",\"WFeeDeductible\":\"0\"}"_s);
        {
            auto* c = loadedController(di().put(std::make_unique<MineCashoutController>()));
            {
                MineCashoutPage page(c);
                EXPECT_EQ(label(&page, "cashoutAmount"), QString::fromUtf8(k.withdraw));
                const bool frozenShown = shownChild(&page, "cashoutFrozenLine") != nullptr;
                EXPECT_EQ(frozenShown, QString::fromUtf8(k.balance).size() > 0);
            }
            di().remove<MineCashoutController>();
        }

        // The order confirmation, from GOODSINFOBYCOLUMN: price and shipping both sent as v.
        answerBody("GOODSINFOBYCOLUMN",
                   u"{\"id\":\"5209\",\"Title\":\"亚克力立牌\",\"FeeType\":\"0\",\"UPrice\":"_s + v +
                       u",\"Price\":"_s + v + u",\"ShipType\":\"0\",\"ShipPrice\":"_s + v + u"}"_s);
        {
            RouteInfo route;
            route.parameters = {{"id", "5209"}};
            auto* c =
                loadedController(di().put(std::make_unique<OrderConfirmController>(route), QString("5209")));
            {
                OrderConfirmPage page(c);
                EXPECT_EQ(page.totalShown(), QString::fromUtf8(k.orderTotal));
                EXPECT_EQ(label(&page, "shippingPrice"), QString::fromUtf8(k.shipping));
            }
            di().remove<OrderConfirmController>(QString("5209"));
        }

        // The campaign's amounts, from DETAILCROWDS.
        answerBody("DETAILCROWDS", u"{\"id\":\"301\",\"Title\":\"众筹\",\"Amount\":"_s + v +
                                       u",\"TotalAmount\":"_s + v + u",\"PreProgress\":\"50\"}"_s);
        {
            auto* c = loadedController(
                di().put(std::make_unique<CrowdfundingDetailLogic>(QString("301")), QString("m")));
            {
                CrowdfundingDetailView view(c);
                EXPECT_EQ(label(&view, "raisedAmount"), QString::fromUtf8(k.raised));
            }
            di().remove<CrowdfundingDetailLogic>(QString("m"));
        }

        // A trade paid out, and the membership's pay button, from their records.
        MineTransModel trade;
        trade.InType = QStringLiteral("out");
        trade.Amount = QString::fromUtf8(k.sent);
        EXPECT_EQ(tradeAmountText(trade), QString::fromUtf8(k.trade));
        VipPayOptions vip;
        vip.selected.Price = QString::fromUtf8(k.sent);
        EXPECT_EQ(MemberRechargeCard::payText(vip), QString::fromUtf8(k.vipButton));
    }
    // A bad text is told once, however many pages showed it.
    EXPECT_EQ(log.count("金额无法读取，不显示: \"-28.00\""), 1);
}

// The fee is charged in whole fen, half up, and the page and its confirmation show the same figure.
TEST_F(MoneyPages, TheWithdrawalFeeIsWholeFenOnThePageAndInItsConfirmation) {
    const struct {
        const char* amount;
        const char* rate;
        qint64 quotaFen;
        const char* fee;
        const char* deducted;
        const char* received;
    } cases[] = {
        // 728.5 at 1 % is 7.285: 7.29 to pay, 7.19 after a quota of 0.10 (never "7.185").
        {"728.5", "0.01", 10, "7.29", " ¥ 7.19", "721.31"},
        // 1.05 at 1 % is 0.0105: one fen, which a quota of one fen covers.
        {"1.05", "0.01", 1, "0.01", " 本次提现免费", "1.05"},
        // 0.125 rounds up to 0.13, 0.124 down to 0.12.
        {"12.5", "0.01", 0, "0.13", "", "12.37"},
        {"12.4", "0.01", 0, "0.12", "", "12.28"},
        // What is left after the quota is a whole amount: written as the confirmation writes it.
        {"300", "0.01", 100, "3.00", " ¥ 2.0", "298.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.amount);
        const WithdrawalFees f = WithdrawalFees::of(QString::fromLatin1(k.amount),
                                                    QString::fromLatin1(k.rate), Money::fromFen(k.quotaFen));
        EXPECT_EQ(f.feeText(), k.fee);
        EXPECT_EQ(f.deductibleText(), QString::fromUtf8(k.deducted));
        EXPECT_EQ(f.receivedText(), k.received);
        const std::optional<Money> quota =
            k.quotaFen ? std::optional(Money::fromFen(k.quotaFen)) : std::nullopt;
        EXPECT_EQ(withdrawalDeductibleText(quota, f.feeText(), f.feeAfterQuota), f.deductibleText());
    }

    // On the page against the service: the line the member reads and the confirmation's.
    walletState({{"feeRate", "0.01"}, {"deductibleFen", 10}});
    auto* c = loadedController(di().put(std::make_unique<MineCashoutController>()));
    MineCashoutPage page(c);
    page.resize(420, 900);
    page.show();
    c->setType("3");
    c->setTitleFee("728.5");
    EXPECT_EQ(label(&page, "cashoutFee"), "¥ 7.29");
    EXPECT_EQ(label(&page, "cashoutDeducted"), " ¥ 7.19");
    EXPECT_EQ(label(&page, "cashoutReceived"), "¥ 721.31");
    shoot(&page, "money_cashout_fee.png");
    clickAtCentre(shownChild<QAbstractButton>(&page, "cashoutButton"));
    WithdrawalDialog* dialog = newestOpened<WithdrawalDialog>(*page.window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(label(dialog, "withdrawalFee"), "¥ 7.29");
    EXPECT_EQ(label(dialog, "withdrawalDeduction"), " ¥ 7.19");
    ASSERT_TRUE(waitOpened(dialog));
    shoot(page.window(), "money_cashout_confirm.png");
}

// A withdrawal goes only to a bound account: the page says what to bind and sends nothing, and
// the service refuses one that names no account it can pay.
TEST_F(MoneyPages, NoWithdrawalLeavesWithoutABoundAccount) {
    recordRoutes();
    ASSERT_TRUE(await(accountSettingsApi().cancelBindAlipay()).value_or(false));
    auto* c = loadedController(di().put(std::make_unique<MineCashoutController>()));
    MineCashoutPage page(c);
    page.resize(420, 900);
    page.show();
    c->setType("3");
    c->setTitleFee("10");
    clickAtCentre(shownChild<QAbstractButton>(&page, "cashoutButton"));
    QCoreApplication::processEvents();
    EXPECT_EQ(page.window()->findChild<WithdrawalDialog*>(), nullptr);
    EXPECT_EQ(toastTexts().last(), "请先绑定支付宝账号");
    EXPECT_EQ(await(c->doSaveCashout()), CashoutSave::NotBound);
    EXPECT_EQ(count("DOWITHDRAWALINCOMEWALLET"), 0);

    // The service on its own: an unbound Alipay and a bank card without its data are refused,
    // and the balance stays.
    const struct {
        const char* type;
        const char* name;
        const char* number;
        const char* mobile;
    } refused[] = {{"3", "", "", ""},
                   {"1", "", "", ""},
                   {"1", "林小舟", "", "13800000000"},
                   {"1", "林小舟", "6222020000000000", " "}};
    for (const auto& r : refused) {
        SCOPED_TRACE(std::string(r.type) + r.name + r.number);
        const QVariantMap params{{"amount", "10"},         {"name", QString::fromUtf8(r.name)},
                                 {"number", r.number},     {"mobile", r.mobile},
                                 {"cardImage", QString()}, {"type", r.type}};
        EXPECT_FALSE(await(walletApi().doSaveCashout(params)).value_or(false));
    }
    const std::optional<WalletEntity> wallet = await(walletApi().getWallet());
    ASSERT_TRUE(wallet);
    EXPECT_EQ(wallet->AmountCan, "1068.50");
}

// The keypad takes the physical keyboard as it takes its own keys.
TEST_F(MoneyPages, TheKeypadAndPriceFieldsTakeThePhysicalKeyboard) {
    std::optional<QString> confirmed;
    KeypadOptions o;
    o.allowDecimal = true;
    o.max = 1000;
    o.onConfirm = [&](const QString& t) { confirmed = t; };
    o.onDismiss = [] {};
    MyNumericKeypad keypad(o);
    keypad.show();
    const struct {
        const char* keys; // typed in turn; "<" is Backspace
        const char* shown;
    } steps[] = {{"600", "600"}, {"<", "60"},  {".5", "60.5"}, {"77", "60.57"}, {"<<<<<", ""},
                 {".", "0."},    {"<<0", "0"}, {"7", "7"},     {"a", "7"},      {"9999", "799"}};
    for (const auto& s : steps) {
        for (const char* k = s.keys; *k; ++k) {
            if (*k == '<')
                QTest::keyClick(&keypad, Qt::Key_Backspace);
            else
                QTest::keyClicks(&keypad, QString(QLatin1Char(*k)));
        }
        EXPECT_EQ(keypad.input(), s.shown) << s.keys;
    }
    QTest::keyClick(&keypad, Qt::Key_Return);
    EXPECT_EQ(confirmed, "799");

    // The withdrawal page: a tap on the amount opens the keypad, the keyboard types, Enter sets it.
    auto* c = loadedController(di().put(std::make_unique<MineCashoutController>()));
    MineCashoutPage page(c);
    page.resize(420, 900);
    page.show();
    clickAtCentre(shownChild(&page, "cashoutAmountField"));
    MyNumericKeypad* sheet = newestOpened<MyNumericKeypad>(*page.window());
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet, "600");
    QTest::keyClick(sheet, Qt::Key_Enter);
    EXPECT_EQ(c->amount(), "600");

    // A price field keeps no leading zero.
    QLineEdit field;
    field.setValidator(new AmountValidator(2, &field));
    const std::pair<const char*, const char*> typed[] = {{"01100", "1100"}, {"00.5", "0.5"}, {"0", "0"},
                                                         {"1.234", "1.23"}, {"a1b", "1"},    {"000", "0"}};
    for (const auto& [keys, shown] : typed) {
        field.clear();
        QTest::keyClicks(&field, keys);
        EXPECT_EQ(field.text(), shown) << keys;
    }
}

// An order row's "实付款" is what the order was paid, in both of its layouts: the split form the
// service sends is that amount, and the row reads it through the money helper.
TEST_F(MoneyPages, AnOrderRowShowsWhatWasPaid) {
    const std::optional<PagingData<OrderListModel>> page = await(ordersApi().pageOrders(
        PagingParams::create("MYORDERS", 1, {{"Type", qint64(0)}, {"filter", "all"}})));
    ASSERT_TRUE(page && page->list && !page->list->isEmpty());
    int threePieces = 0;
    for (const OrderListModel& o : *page->list) {
        SCOPED_TRACE(o.BookNumber.value_or(QString()).toStdString());
        const std::optional<Money> paid = money::shownSplit(o.PriceLeft, o.PriceRight);
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid, money::shown(o.TotalPrice));
        for (bool spec : {false, true}) {
            OrderListModel shown = o;
            MarketGoods goods = o.goods.value_or(MarketGoods());
            goods.SpecText = spec ? QStringLiteral("尺寸：A5") : QString();
            shown.goods = goods;
            ChowkOrdersColumn row(true);
            row.bind(shown);
            row.resize(420, row.heightForWidth(420));
            EXPECT_TRUE(row.showsText(u"实付款"_s) || row.showsText(u"实付款 "_s))
                << row.texts().join(u'|').toStdString();
            EXPECT_TRUE(row.showsText(spec ? paid->yuanPart() : *o.TotalPrice.sent()))
                << row.texts().join(u'|').toStdString();
        }
        if (o.goods && o.goods->BuyNum == u"3"_s)
            ++threePieces;
    }
    EXPECT_GT(threePieces, 0) << "a seeded order of three pieces is among them";
}

// A double or triple click on a button that opens a sheet opens one sheet; once it has gone the
// button opens it again.
TEST_F(MoneyPages, OneSheetAtATimeUnderRepeatedClicks) {
    RouteInfo route;
    route.parameters = {{"id", "5209"}};
    auto* confirm =
        loadedController(di().put(std::make_unique<OrderConfirmController>(route), QString("5209")));
    ASSERT_TRUE(waitUntil([&] { return confirm->walletBalance().has_value(); }));
    OrderConfirmPage order(confirm);
    order.resize(420, 880);
    order.show();
    auto* pay = order.findChild<QAbstractButton*>("payButton");
    ASSERT_NE(pay, nullptr);
    QTest::mouseDClick(pay, Qt::LeftButton, {}, pay->rect().center());
    clickAtCentre(pay);
    ASSERT_NE(newestOpened<PaymentDialog>(*order.window()), nullptr);
    EXPECT_EQ(order.window()->findChildren<PaymentDialog*>().size(), 1);
    // Once it has gone, one click opens it again.
    auto* layer =
        qobject_cast<WindowLayer*>(order.window()->findChildren<PaymentDialog*>().first()->parentWidget());
    ASSERT_NE(layer, nullptr);
    layer->dismiss();
    ASSERT_TRUE(waitUntil([&] { return order.window()->findChildren<PaymentDialog*>().isEmpty(); }));
    clickAtCentre(pay);
    ASSERT_NE(newestOpened<PaymentDialog>(*order.window()), nullptr);
    EXPECT_EQ(order.window()->findChildren<PaymentDialog*>().size(), 1);

    auto* c = loadedController(di().put(std::make_unique<MineCashoutController>()));
    MineCashoutPage cashout(c);
    cashout.resize(420, 900);
    cashout.show();
    c->setType("3");
    c->setTitleFee("10");
    auto* button = shownChild<QAbstractButton>(&cashout, "cashoutButton");
    ASSERT_NE(button, nullptr);
    QTest::mouseDClick(button, Qt::LeftButton, {}, button->rect().center());
    clickAtCentre(button);
    ASSERT_NE(newestOpened<WithdrawalDialog>(*cashout.window()), nullptr);
    EXPECT_EQ(cashout.window()->findChildren<WithdrawalDialog*>().size(), 1);
    // The account sheet of the same page waits for the dialog too.
    clickAtCentre(shownChild(&cashout, "cashoutAccountLine"));
    QCoreApplication::processEvents();
    EXPECT_EQ(cashout.window()->findChild<QWidget*>("cashoutAccountSheet"), nullptr);
    // Once the dialog has gone the same tap opens it.
    for (QWidget* w = cashout.window()->findChild<WithdrawalDialog*>(); w; w = w->parentWidget())
        if (auto* layer = qobject_cast<WindowLayer*>(w))
            layer->dismiss();
    ASSERT_TRUE(waitUntil([&] { return cashout.window()->findChild<WithdrawalDialog*>() == nullptr; }));
    clickAtCentre(shownChild(&cashout, "cashoutAccountLine"));
    EXPECT_TRUE(
        waitUntil([&] { return cashout.window()->findChild<QWidget*>("cashoutAccountSheet") != nullptr; }));
}

} // namespace
