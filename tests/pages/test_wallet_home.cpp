// The wallet home against the local service: the balance and the deposit as the service keeps
// them, "存入" and "取出" by "MarginAmount", the deposit dialog's amount, the deposit paid through
// the payment flow (asked before an order, counted only for its own payment), the take-out
// dialog and its binding, and reloads on a recharge.
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/pages/home/mine/wallet/common/wallet_widgets.h"
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_controller.h"
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_page.h"
#include "kavri_app/service/api_service_wallet.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"
#include "pages/wallet_fixture.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace kavri;
using namespace kavri::testing;

namespace {

class WalletHome : public WalletFixture {
protected:
    void SetUp() override {
        WalletFixture::SetUp();
        if (HasFatalFailure())
            return;
        events = EventBusUtils::instance().on(&listener, [this](const EventbusEntity& e) {
            heard << nameOf(e.kind) + ":" + e.value.value_or(QString());
        });
    }
    void TearDown() override {
        EventBusUtils::instance().off(events);
        WalletFixture::TearDown();
    }
    MineWalletController* open() {
        auto* c = di().put(std::make_unique<MineWalletController>());
        QSignalSpy loaded(c, &MineWalletController::loaded);
        EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0; }));
        return c;
    }
    static QString label(QWidget* w, const char* name) {
        auto* l = w->findChild<QLabel*>(name);
        return l ? l->text() : QStringLiteral("<none>");
    }
    template <class D> D* dialogOver(QWidget* page) {
        D* d = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (d = page->window()->findChild<D*>()) != nullptr; }));
        return d;
    }

    QObject listener;
    EventSubscription events;
    QStringList heard;
};

TEST_F(WalletHome, TheDepositButtonFollowsMarginAmount) {
    const struct {
        qint64 marginFen;
        const char* shown;
        const char* button;
    } cases[] = {{0, "0.00", "存入"}, {100, "1.00", "取出"}};
    for (const auto& k : cases) {
        walletState({{"marginFen", k.marginFen}});
        MineWalletController* c = open();
        MineWalletPage page(c);
        EXPECT_EQ(label(&page, "walletBalance"), "1268.50");
        EXPECT_EQ(label(&page, "walletMargin"), k.shown);
        EXPECT_EQ(page.findChild<QAbstractButton*>("marginButton")->text(), k.button);
        di().remove<MineWalletController>();
    }
    // Without a wallet: "0.00" and "存入"; the deposit is 1 and its take-out "1".
    service.fault({{"command", "INCOMEWALLET"}, {"status", 500}});
    MineWalletController* c = open();
    MineWalletPage page(c);
    EXPECT_FALSE(c->wallet());
    EXPECT_EQ(label(&page, "walletBalance"), "0.00");
    EXPECT_EQ(page.findChild<QAbstractButton*>("marginButton")->text(), "存入");
    EXPECT_EQ(c->depositAmountText(), "1.0");
    EXPECT_EQ(c->marginWithdrawalAmount(), "1");
    EXPECT_TRUE(c->member()) << "the member still loads";
}

// 存入 → either channel without its app: the dialog closes, MARGINDEPOSIT makes the order (the
// server's to expire) and the bridge's answer is told: Alipay before its request, WeChat after.
TEST_F(WalletHome, ADepositWithoutTheChannelsAppSendsTheOrderAndSaysSo) {
    MineWalletController* c = open();
    MineWalletPage page(c);
    page.resize(420, 860);
    page.show();
    payments.installed.clear();
    const struct {
        const char* channel;
        const char* toast;
        const char* request;
        int requests;
    } cases[] = {
        {"alipay", "请先安装支付宝", "UNIFIEDORDERALIPAY", 0},
        {"wxpay", "请先安装微信", "UNIFIEDORDERAPP", 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.channel);
        page.openDeposit();
        auto* dialog = dialogOver<WalletDepositDialog>(&page);
        ASSERT_NE(dialog, nullptr);
        const int orders = count("MARGINDEPOSIT");
        const int said = int(toastTexts().size());
        QTest::mouseClick(dialog->channelRow(k.channel), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return toastTexts().size() > said && !c->depositBusy(); }));
        EXPECT_EQ(toastTexts().last(), k.toast);
        EXPECT_EQ(count("MARGINDEPOSIT"), orders + 1);
        EXPECT_EQ(sent("MARGINDEPOSIT").value("payment"), k.channel);
        EXPECT_EQ(count(k.request), k.requests);
        ASSERT_TRUE(waitUntil([&] { return page.window()->findChild<WalletDepositDialog*>() == nullptr; }))
            << "the dialog stays";
    }
}

// "titleMarginAmount" "1": the dialog shows ¥1.0 and MARGINDEPOSIT carries "1.0", and the deposit
// is paid by the fake WeChat with the label "保证金".
TEST_F(WalletHome, TheDepositIsPaidThroughTheFlowAndAnnounced) {
    MineWalletController* c = open();
    MineWalletPage page(c);
    page.resize(420, 860);
    page.show();
    page.openDeposit();
    auto* dialog = dialogOver<WalletDepositDialog>(&page);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(label(dialog, "depositAmount"), "¥1.0");

    payments.installed = {"alipay", "wxpay"};
    const PaymentOutcome paid = await(c->deposit("wxpay", c->depositAmountText()));
    ASSERT_TRUE(paid.paid());
    EXPECT_EQ(sent("MARGINDEPOSIT").value("amount"), "1.0");
    EXPECT_EQ(sent("MARGINDEPOSIT").value("payment"), "wxpay");
    EXPECT_EQ(sent("UNIFIEDORDERAPP").value("name"), "保证金充值");
    ASSERT_EQ(payments.weChatRequests.size(), 1);
    EXPECT_EQ(payments.weChatRequests[0].extData, "保证金");
    EXPECT_EQ(toastTexts().last(), "保证金存入成功");
    ASSERT_TRUE(waitUntil([&] { return heard.contains("walletSend:1"); }));
    EXPECT_TRUE(c->holdsMargin());
    EXPECT_EQ(label(&page, "walletMargin"), "1.00");
    EXPECT_EQ(page.findChild<QAbstractButton*>("marginButton")->text(), "取出");
}

// A result with another label, or for an earlier payment, is not this deposit's: it waits for its
// own, and a cancel says "取消支付" with nothing announced.
TEST_F(WalletHome, OnlyThisDepositsOwnResultCounts) {
    MineWalletController* c = open();
    payments.weChatAnswer = FakePaymentBridge::Answer::Held;
    QCoro::Task<PaymentOutcome> running = c->deposit("wxpay", "1.0");
    ASSERT_TRUE(waitUntil([&] { return payments.weChatRequests.size() == 1; }));
    EXPECT_TRUE(c->depositBusy());
    const WeChatPayRequest own = payments.weChatRequests[0];
    payments.sendWeChat(0, "墨舟充值", own.prepayId);     // another payer's label
    payments.sendWeChat(0, "保证金", "wx-earlier-order"); // an earlier payment of this page
    PostFixture::settle();
    EXPECT_TRUE(c->depositBusy());
    EXPECT_EQ(await(c->deposit("alipay", "1.0")).end, PaymentEnd::Busy) << "the rows are held";
    payments.answerWeChat(own, FakePaymentBridge::Answer::Cancelled);
    const PaymentOutcome outcome = await(std::move(running));
    EXPECT_EQ(outcome.end, PaymentEnd::Cancelled);
    EXPECT_EQ(toastTexts().last(), "取消支付");
    EXPECT_FALSE(c->holdsMargin());
    EXPECT_FALSE(heard.contains("walletSend:1"));
    EXPECT_EQ(count("MARGINDEPOSIT"), 1);
}

// The take-out dialog: no account chosen refuses; an unbound row starts its binding and closes;
// a bound one is chosen and "提现" sends DOWITHDRAWALMARGIN with the deposit's amount.
TEST_F(WalletHome, TheTakeOutDialogChoosesBindsAndWithdraws) {
    walletState({{"marginFen", 100}});
    MineWalletController* c = open();
    MineWalletPage page(c);
    page.resize(420, 860);
    page.show();
    page.openMarginWithdrawal();
    auto* dialog = dialogOver<WithdrawalMarginDialog>(&page);
    ASSERT_NE(dialog, nullptr);
    dialog->setProperty("firstTakeOut", true);
    EXPECT_EQ(label(dialog, "marginAmount"), "¥1");
    ASSERT_NE(dialog->row(PayoutAccount::Alipay)->radio(), nullptr) << "the demo member has Alipay bound";
    EXPECT_EQ(dialog->row(PayoutAccount::WeChat)->radio(), nullptr);
    dialog->withdrawButton()->click();
    EXPECT_EQ(toastTexts(), QStringList{"请选择提现方式"});
    dialog->row(PayoutAccount::Alipay)->click();
    EXPECT_EQ(dialog->chosenType(), "3");
    EXPECT_TRUE(dialog->row(PayoutAccount::Alipay)->radio()->isSelected());
    ASSERT_TRUE(waitOpened(dialog));
    shoot(page.window(), "wallet_margin_withdrawal.png");
    dialog->withdrawButton()->click();
    ASSERT_TRUE(waitUntil([&] { return count("DOWITHDRAWALMARGIN") == 1; }));
    EXPECT_EQ(sent("DOWITHDRAWALMARGIN").value("amount"), "1");
    EXPECT_EQ(sent("DOWITHDRAWALMARGIN").value("type"), "3");
    ASSERT_TRUE(waitUntil([&] { return !c->holdsMargin(); }));
    EXPECT_EQ(toastTexts().last(), "保证金的取出申请已提交，可以在提现记录查看进度。");
    EXPECT_TRUE(heard.isEmpty()) << "taking out announces nothing";

    // An unbound WeChat row asks WeChat for an authorisation and withdraws nothing.
    walletState({{"marginFen", 100}});
    await(c->pullData());
    page.openMarginWithdrawal();
    // The first dialog may still wait for its deletion beside the new one, and once deleted
    // the new one may take its very address: it is told apart by a mark, not by its pointer.
    const auto newDialog = [&]() -> WithdrawalMarginDialog* {
        for (auto* d : page.window()->findChildren<WithdrawalMarginDialog*>())
            if (!d->property("firstTakeOut").toBool())
                return d;
        return nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return newDialog() != nullptr; }));
    auto* second = newDialog();
    second->row(PayoutAccount::WeChat)->click();
    ASSERT_TRUE(waitUntil([&] { return binding.scopes.size() == 1; }));
    EXPECT_EQ(binding.scopes[0], "snsapi_userinfo");
    EXPECT_EQ(count("DOWITHDRAWALMARGIN"), 1);
}

// A paid recharge elsewhere reloads the wallet; other events do not.
TEST_F(WalletHome, ARechargeEventReloadsTheWallet) {
    MineWalletController* c = open();
    const int before = count("INCOMEWALLET");
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::dynamicLike, "1"));
    PostFixture::settle();
    EXPECT_EQ(count("INCOMEWALLET"), before);
    QSignalSpy loaded(c, &MineWalletController::loaded);
    EventBusUtils::instance().emit(EventbusEntity::of(EventKind::recharge));
    ASSERT_TRUE(waitUntil([&] { return loaded.count() == 1; }));
    EXPECT_EQ(count("INCOMEWALLET"), before + 1);
}

// The personal tab's "钱包" opens the wallet home by its route; its entries open theirs.
TEST_F(WalletHome, OpensFromThePersonalTabAndLeadsToItsPages) {
    navigator().view()->resize(420, 860);
    navigator().view()->show();
    navigator().toNamed("/mine/wallet");
    MineWalletController* c = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (c = di().find<MineWalletController>()) && c->wallet(); }));
    auto* page = navigator().view()->findChild<MineWalletPage*>();
    ASSERT_NE(page, nullptr);
    shoot(navigator().view(), "wallet_home.png");
    page->openMarginTip();
    ASSERT_TRUE(
        waitUntil([&] { return navigator().view()->findChild<QWidget*>("marginTipDialog") != nullptr; }));
    ASSERT_TRUE(waitOpened(navigator().view()->findChild<QWidget*>("marginTipDialog")));
    shoot(navigator().view(), "wallet_margin_tip.png");
    RecordingNavigation& r = recordRoutes();
    for (const char* entry : {"充值", "提现", "提现记录", "余额明细", "交易记录"}) {
        auto* row = page->findChild<TapArea*>(QStringLiteral("walletEntry_") + QString::fromUtf8(entry));
        ASSERT_NE(row, nullptr) << entry;
        row->tap();
    }
    EXPECT_EQ(r.calls,
              (QStringList{"to /mine/wallet/recharge", "to /mine/wallet/cashout", "to /mine/wallet/outlist",
                           "to /mine/wallet/balance", "to /mine/wallet/tradelist"}));
}

} // namespace
