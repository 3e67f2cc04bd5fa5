// The withdrawal page against the local service: the fee, quota and received figures in whole
// fen (the exact fee rounded half up once), the rate in whole percent, the checks in their order, WeChat's
// limit, the real-name threshold, and a withdrawal that opens the records with the balance lowered.
#include "kavri_app/component/dialogs/amount_dialogs.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/dialogs/numeric_keypad.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/wallet_entity.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_controller.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_page.h"
#include "kavri_app/pages/home/mine/wallet/common/withdrawal_figures.h"
#include "kavri_app/pages/home/mine/wallet/outlist/mine_wallet_outlist.h"
#include "kavri_app/service/api_service_wallet.h"
#include "pages/wallet_fixture.h"
#include "support/window_layers.h"

#include <QLabel>
#include <QSignalSpy>

using namespace kavri;
using namespace kavri::testing;

namespace {

// The fee table of the withdrawal page: amount, rate, quota, and what each line shows.
TEST(WithdrawalFigures, FeesQuotaAndReceivedAreWholeFen) {
    const struct {
        const char* amount;
        const char* rate;
        const char* quota;
        const char* fee;
        const char* deducted; // what follows the struck fee
        const char* covered;
        const char* left;
        const char* received;
    } cases[] = {
        {"100", "0.01", "0", "1.00", "", "0.00", "0.00", "99.00"},
        {"100", "0.01", "0.3", "1.00", " ¥ 0.7", "0.30", "0.00", "99.30"},
        {"50", "0.01", "2", "0.50", " 本次提现免费", "0.50", "1.50", "50.00"},
        // Below the fen: 1.05 at 1 % is 0.0105, charged as one fen, which a quota of a fen covers.
        {"1.05", "0.01", "0.01", "0.01", " 本次提现免费", "0.01", "0.00", "1.05"},
        {"1.05", "0.01", "0", "0.01", "", "0.00", "0.00", "1.04"},
        {"333.33", "0.006", "0", "2.00", "", "0.00", "0.00", "331.33"},
        {"", "0.01", "3.5", "0.00", " 本次提现免费", "0.00", "3.50", "0.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.amount) + " " + k.rate + " " + k.quota);
        const WithdrawalFees f =
            WithdrawalFees::of(QString::fromLatin1(k.amount), QString::fromLatin1(k.rate),
                               *Money::parse(QString::fromLatin1(k.quota)));
        EXPECT_EQ(f.feeText(), k.fee);
        EXPECT_EQ(f.deductibleText(), QString::fromUtf8(k.deducted));
        EXPECT_EQ(f.coveredText(), k.covered);
        EXPECT_EQ(f.quotaLeftText(), k.left);
        EXPECT_EQ(f.receivedText(), k.received);
    }
}

TEST(WithdrawalFigures, TheRateIsWholePercentWithoutFloatingPoint) {
    const std::pair<const char*, const char*> cases[] = {{"0.01", "1"},  {"0.29", "29"}, {"0.57", "57"},
                                                         {"0.015", "1"}, {"0.006", "0"}, {"0.00", "0"},
                                                         {"abc", "0"},   {"", "0"},      {"1", "100"}};
    for (const auto& [rate, percent] : cases)
        EXPECT_EQ(feeRatePercent(QString::fromLatin1(rate)), percent) << rate;
}

QCoro::Task<void> saveCashoutInto(MineCashoutController* c, bool* done) {
    co_await c->doSaveCashout();
    *done = true;
}

class WalletCashout : public WalletFixture {
protected:
    MineCashoutController* open() {
        auto* c = di().put(std::make_unique<MineCashoutController>());
        QSignalSpy loaded(c, &MineCashoutController::loaded);
        EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0; }));
        return c;
    }
    static QString label(QWidget* page, const char* name) {
        auto* l = page->findChild<QLabel*>(name);
        return l && l->isVisibleTo(page) ? l->text() : QStringLiteral("<none>");
    }
};

// The page's lines for the table's first three rows, as the service's wallet states them.
TEST_F(WalletCashout, ThePageShowsTheFeeQuotaAndReceivedLines) {
    const struct {
        const char* quota;
        const char* amount;
        const char* fee;
        bool struck;
        const char* deducted;
        const char* quotaLine;
        const char* received;
    } cases[] = {
        {"0", "100", "¥ 1.00", false, "", "<none>", "¥ 99.00"},
        {"0.30", "100", "¥ 1.00", true, " ¥ 0.7", "服务费抵扣¥0.30 剩余金额¥0.00", "¥ 99.30"},
        {"2.00", "50", "¥ 0.50", true, " 本次提现免费", "服务费抵扣¥0.50 剩余金额¥1.50", "¥ 50.00"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.quota);
        walletState(
            {{"feeRate", "0.01"}, {"deductibleFen", Money::parse(QString::fromLatin1(k.quota))->fen()}});
        MineCashoutController* c = open();
        MineCashoutPage page(c);
        page.resize(420, 900);
        c->setTitleFee(k.amount);
        EXPECT_EQ(label(&page, "cashoutFee"), k.fee);
        EXPECT_EQ(page.findChild<QLabel*>("cashoutFee")->font().strikeOut(), k.struck);
        EXPECT_EQ(label(&page, "cashoutDeducted"), QString::fromUtf8(k.deducted));
        EXPECT_EQ(label(&page, "cashoutQuotaLine"), QString::fromUtf8(k.quotaLine));
        EXPECT_EQ(label(&page, "cashoutReceived"), k.received);
        EXPECT_EQ(c->rateText(), "1");
        di().remove<MineCashoutController>();
    }
    // Without an amount: what is left of the quota, in its shortest form.
    walletState({{"deductibleFen", 1250}});
    MineCashoutController* c = open();
    MineCashoutPage page(c);
    EXPECT_EQ(label(&page, "cashoutQuotaLeft"), "¥ 12.5");
    EXPECT_EQ(label(&page, "cashoutAmount"), "可提现金额1068.50元");
    EXPECT_EQ(label(&page, "cashoutFee"), "<none>");
}

TEST_F(WalletCashout, TheRateOfZeroPointTwoNineIsTwentyNine) {
    walletState({{"feeRate", "0.29"}});
    MineCashoutController* c = open();
    EXPECT_EQ(c->rateText(), "29");
    c->setTitleFee("100");
    EXPECT_EQ(c->feeText(), "29.00");
}

// The checks come in their order, each with its text, and nothing is sent before the last.
TEST_F(WalletCashout, TheChecksComeInOrderAndSendNothingUntilTheyPass) {
    recordRoutes();
    MineCashoutController* c = open();
    c->setTitleFee("0.5");
    EXPECT_EQ(c->checkSubmit(), CashoutCheck::ChooseAccount);
    c->setType("3");
    EXPECT_EQ(c->checkSubmit(), CashoutCheck::TooSmall);
    c->setTitleFee("1");
    EXPECT_EQ(c->checkSubmit(), CashoutCheck::Confirm) << "1 itself passes the button";
    c->setTitleFee("1.05");
    EXPECT_EQ(c->checkSubmit(), CashoutCheck::Confirm);
    EXPECT_EQ(await(c->doSaveCashout()), CashoutSave::TooSmall);
    EXPECT_EQ(toastTexts(), (QStringList{"请选择提现方式", "提现金额要大于1元", "提现金额要大于1.1元"}));
    EXPECT_EQ(count("DOWITHDRAWALINCOMEWALLET"), 0);

    c->setTitleFee("1.1");
    EXPECT_EQ(await(c->doSaveCashout()), CashoutSave::Saved);
    EXPECT_EQ(versionOf("DOWITHDRAWALINCOMEWALLET"), 6);
    const QVariantMap params = sent("DOWITHDRAWALINCOMEWALLET");
    EXPECT_EQ(params.value("amount"), "1.1");
    EXPECT_EQ(params.value("type"), "3");
    for (const char* empty : {"name", "number", "mobile", "cardImage"}) {
        ASSERT_TRUE(params.contains(empty)) << empty;
        EXPECT_EQ(params.value(empty), "") << empty;
    }
    EXPECT_EQ(toastTexts().last(), "打款处理中");
    EXPECT_EQ(routes.calls, QStringList{"off /mine/wallet/outlist"});
}

// From 5000 withdrawn in all the member must be verified: the real-name dialog, nothing sent.
TEST_F(WalletCashout, TheIdentityThresholdIsComparedAsMoney) {
    recordRoutes();
    walletState({{"withdrawnFen", 499900}});
    MineCashoutController* c = open();
    MineCashoutPage page(c);
    page.resize(420, 900);
    page.show();
    c->setType("3");
    c->setTitleFee("1.1");
    page.submit();
    WithdrawalDialog* dialog = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (dialog = page.window()->findChild<WithdrawalDialog*>()) != nullptr; }));
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return page.window()->findChild<NeedIdentityAuthDialog*>() != nullptr; }));
    EXPECT_EQ(count("DOWITHDRAWALINCOMEWALLET"), 0);

    // 4998.90 + 1.1 is 5000.00 too; 4998.89 + 1.1 is not.
    walletState({{"withdrawnFen", 499889}});
    await(c->pullData());
    EXPECT_EQ(await(c->doSaveCashout()), CashoutSave::Saved);

    // A verified member is not asked.
    walletState({{"withdrawnFen", 499900}});
    await(c->pullData());
    auto verified = std::make_shared<MemberSelfEntity>(*UserManager::instance().user());
    verified->IsRealVerification = "1";
    await(UserManager::instance().setUser(verified));
    EXPECT_EQ(await(c->doSaveCashout()), CashoutSave::Saved);
}

// WeChat takes at most 200 at a time: choosing it cuts the amount and prices it again; an amount
// set afterwards is not cut.
TEST_F(WalletCashout, WeChatCutsTheAmountToTwoHundred) {
    MineCashoutController* c = open();
    c->setTitleFee("500");
    c->setType("2");
    EXPECT_EQ(c->amount(), "200");
    EXPECT_EQ(c->feeText(), "2.00");
    c->setTitleFee("200");
    c->setType("2");
    EXPECT_EQ(c->amount(), "200");
    c->setAmount();
    EXPECT_EQ(c->amount(), "1068.50");
    MineCashoutPage page(c);
    EXPECT_EQ(page.findChild<QAbstractButton*>("cashoutButton")->text(), "申请提现");
    EXPECT_EQ(label(&page, "cashoutAccount"), "微信");
}

// The frozen line shows for any amount but "0.00", and never for a missing one.
TEST_F(WalletCashout, TheFrozenLineFollowsTheServersText) {
    const std::pair<qint64, const char*> cases[] = {{20000, "200.00"}, {0, nullptr}};
    for (const auto& [fen, shown] : cases) {
        walletState({{"frozenFen", fen}});
        MineCashoutController* c = open();
        EXPECT_EQ(c->frozenText(), shown ? std::optional<QString>(QString::fromLatin1(shown)) : std::nullopt);
        di().remove<MineCashoutController>();
    }
}

// A second "确认" while the withdrawal is being sent sends nothing more.
TEST_F(WalletCashout, OneWithdrawalAtATime) {
    recordRoutes();
    MineCashoutController* c = open();
    c->setType("3");
    c->setTitleFee("10");
    service.fault({{"command", "DOWITHDRAWALINCOMEWALLET"}, {"delayMs", 300}});
    bool firstDone = false;
    QCoro::Task<void> running = saveCashoutInto(c, &firstDone);
    EXPECT_TRUE(c->submitting());
    EXPECT_EQ(await(c->doSaveCashout()), CashoutSave::Busy);
    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    EXPECT_EQ(count("DOWITHDRAWALINCOMEWALLET"), 1);
    EXPECT_FALSE(c->submitting());
}

// Through the local service: the withdrawal lowers what may be withdrawn and shows in the
// records; the page rendered before and after.
TEST_F(WalletCashout, AWithdrawalShowsInTheRecordsWithALowerBalance) {
    navigator().view()->resize(420, 860);
    navigator().view()->show();
    navigator().toNamed("/mine/wallet/cashout");
    MineCashoutController* c = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (c = di().find<MineCashoutController>()) && !c->rateText().isEmpty(); }));
    c->setType("3");
    c->setTitleFee("100");
    auto* page = navigator().view()->findChild<MineCashoutPage*>();
    ASSERT_NE(page, nullptr);
    shoot(navigator().view(), "wallet_cashout.png");
    page->submit();
    WithdrawalDialog* dialog = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (dialog = navigator().view()->findChild<WithdrawalDialog*>()) != nullptr; }));
    ASSERT_TRUE(waitOpened(dialog));
    shoot(navigator().view(), "wallet_cashout_dialog.png");
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/mine/wallet/outlist"; }));
    auto* records = di().find<MineWalletOutlistController>();
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !records->pagingState().isFirstLoad; }));
    const CashoutMonthEntity newest = records->pagingState().dataList.first().cashoutMonth->first();
    EXPECT_EQ(newest.amount, "100.00");
    EXPECT_EQ(newest.name, "支付宝");
    EXPECT_EQ(newest.state, "处理中");
    const auto wallet = await(walletApi().getWallet());
    EXPECT_EQ(wallet->AmountCan, "968.50");
    EXPECT_EQ(wallet->AmountFrozen, "300.00");
    EXPECT_EQ(wallet->WFeeDeductible, "2.50"); // the fee of 1.00 came off the quota
    shoot(navigator().view(), "wallet_outlist_after_withdrawal.png");
}

} // namespace
