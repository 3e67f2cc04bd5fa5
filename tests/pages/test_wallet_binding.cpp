// Binding the payout accounts from the wallet home and the withdrawal page: Alipay's code taken
// from its result text once, refusals before any server call, a failing bridge ending in a
// toast, and a WeChat authorisation that binds only for the page whose request it answers.
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_controller.h"
#include "kavri_app/pages/home/mine/wallet/cashout/mine_cashout_page.h"
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_controller.h"
#include "pages/wallet_fixture.h"
#include "support/log_capture.h"

#include <QLabel>
#include <QSignalSpy>
#include <stdexcept>

using namespace kavri;
using namespace kavri::testing;

namespace {

class ThrowingAlipay final : public AccountBindingBridge {
public:
    QCoro::Task<bool> requestWeChatAuth(QString, QString) override { co_return false; }
    QCoro::Task<bool> isAlipayInstalled() override { co_return true; }
    QCoro::Task<QVariantMap> alipayAuth(QString) override {
        throw std::runtime_error("支付宝不可用");
        co_return QVariantMap();
    }
};

class WalletBinding : public WalletFixture {
protected:
    MineWalletController* home() {
        auto* c = di().put(std::make_unique<MineWalletController>());
        QSignalSpy loaded(c, &MineWalletController::loaded);
        EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0; }));
        return c;
    }
    MineCashoutController* cashout() {
        auto* c = di().put(std::make_unique<MineCashoutController>());
        QSignalSpy loaded(c, &MineCashoutController::loaded);
        EXPECT_TRUE(waitUntil([&] { return loaded.count() > 0; }));
        return c;
    }
};

// A result of several "&" pieces sends one GETALIPAYINFO with the code of the "auth_code" piece.
TEST_F(WalletBinding, AlipaySendsTheCodeOfItsResultOnce) {
    MineWalletController* c = home();
    binding.alipayResult = {{"result", "success=true&result_code=200&auth_code=AC9&user_id=2088"}};
    const int loads = count("SPACEINFO");
    LogCapture log;
    EXPECT_TRUE(await(c->bindAli()));
    EXPECT_FALSE(log.contains("AC9")) << "no code in the log";
    EXPECT_FALSE(log.contains("com.alipay.account.auth")) << "no authorisation text in the log";
    EXPECT_EQ(count("GETALIAUTHURL"), 1);
    ASSERT_EQ(count("GETALIPAYINFO"), 1);
    EXPECT_EQ(sent("GETALIPAYINFO").value("auth_code"), "AC9");
    EXPECT_EQ(binding.texts, QStringList{"apiname=com.alipay.account.auth&app_id=demo&target_id=demo"});
    EXPECT_EQ(toastTexts(), QStringList{"绑定成功"});
    ASSERT_TRUE(waitUntil([&] { return count("SPACEINFO") == loads + 1; })) << "the member is read again";

    // A result without a code ends quietly.
    binding.alipayResult = {{"result", "success=false&result_code=1005"}};
    EXPECT_FALSE(await(c->bindAli()));
    EXPECT_EQ(count("GETALIPAYINFO"), 1);
}

TEST_F(WalletBinding, AlipayNotInstalledOrFailingSendsNothingMore) {
    MineWalletController* c = home();
    binding.alipay = false;
    EXPECT_FALSE(await(c->bindAli()));
    EXPECT_EQ(toastTexts(), QStringList{"请先安装支付宝"});
    EXPECT_EQ(count("GETALIAUTHURL"), 0);

    ThrowingAlipay broken;
    di().putRef<AccountBindingBridge>(&broken, {}, true);
    LogCapture log;
    EXPECT_FALSE(await(c->bindAli()));
    EXPECT_EQ(toastTexts().last(), "支付宝授权失败：支付宝不可用");
    EXPECT_EQ(feedback.toasts.last().kind, ToastKind::Error);
    EXPECT_FALSE(log.contains("Uncaught error")) << "never in the top-level handler";
    EXPECT_EQ(count("GETALIPAYINFO"), 0);
}

// With the wallet home under the withdrawal page, the withdrawal page's authorisation binds once,
// there; another page's code, a repeat and an answer without a code send nothing.
TEST_F(WalletBinding, AWeChatAuthorisationBindsOnlyForItsOwnRequest) {
    MineWalletController* below = home();
    MineCashoutController* top = cashout();
    binding.weChat = true;
    EXPECT_TRUE(await(top->bindWx()));
    ASSERT_EQ(binding.states.size(), 1);
    const QString state = binding.states[0];

    Q_EMIT binding.weChatAuthorized("CODE-OTHER", "someone-elses-state");
    Q_EMIT binding.weChatAuthorized("", state);
    PostFixture::settle();
    EXPECT_EQ(count("BINDWXOPENID"), 0);

    MineCashoutPage page(top);
    LogCapture log;
    Q_EMIT binding.weChatAuthorized("CODE-1", state);
    Q_EMIT binding.weChatAuthorized("CODE-1", state);
    ASSERT_TRUE(waitUntil([&] { return top->accountBound(PayoutAccount::WeChat); }));
    EXPECT_EQ(count("BINDWXOPENID"), 1);
    EXPECT_EQ(sent("BINDWXOPENID").value("code"), "CODE-1");
    EXPECT_EQ(top->weChatCode(), "CODE-1");
    EXPECT_FALSE(log.contains("CODE-1")) << "no code in the log";
    EXPECT_EQ(top->accountType(), "2");
    EXPECT_EQ(page.findChild<QLabel*>("cashoutAccount")->text(), "微信");
    EXPECT_EQ(page.findChild<QAbstractButton*>("cashoutButton")->text(), "申请提现");
    EXPECT_FALSE(below->accountBound(PayoutAccount::WeChat))
        << "the page below sent nothing and read nothing";

    // WeChat that cannot be asked.
    binding.weChat = false;
    EXPECT_FALSE(await(below->bindWx()));
    EXPECT_EQ(toastTexts().last(), "请先安装微信");
}

} // namespace
