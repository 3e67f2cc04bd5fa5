// The wallet in the real program, signed in as the demo account on the desktop shell: the wallet
// home opens by its route in the reader column with the balance the local service keeps, the
// recharge opens in its column place, and the record pages open over the window with their
// lists. Screenshots in build/test_output (demo_wallet_home.png, demo_wallet_recharge.png,
// demo_wallet_trades.png, demo_wallet_outlist.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/mine/wallet/index/mine_wallet_page.h"
#include "kavri_app/pages/home/mine/wallet/outlist/mine_wallet_outlist.h"
#include "kavri_app/pages/home/mine/wallet/recharge/wallet_recharge_view.h"
#include "kavri_app/pages/home/mine/wallet/tradelist/mine_wallet_trade_list.h"

#include <QLabel>

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Returns the first page of the wanted class that is visible within the window, or null, so it can
// serve directly as a waitUntil condition. isVisibleTo ignores whether the window itself is on
// screen, while a page that is still in the tree but hidden is passed over.
template <class Page> Page* shownWalletPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

void closeWalletDemoPop(QWidget* window) {
    // The pop-up comes some time after sign-in. If it has not come within 8,000 ms nothing is
    // tapped, and the wait below ends at once because there is no dialog to find. Neither result
    // is asserted, so its absence alone fails nothing here.
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(WalletDemo, TheWalletPagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeWalletDemoPop(demo.app);
    // The hook is static and outlives the test, so its value is kept for the last line to put
    // back. With it cleared the reader stays a column of this window, where the searches from
    // demo.app can reach the page.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    demo.nav->toNamed(QStringLiteral("/mine/wallet"));
    MineWalletPage* home = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // Looked up afresh on each poll, because the page may not exist yet on the first ones. The
        // label's text is compared and not just its presence, so the wait ends only when the
        // balance has been filled in.
        home = shownWalletPage<MineWalletPage>(demo.app);
        auto* balance = home ? home->findChild<QLabel*>("walletBalance") : nullptr;
        return balance && balance->text() == "1268.50";
    }));
    ASSERT_TRUE(ContentReaderController::to() && ContentReaderController::to()->current());
    EXPECT_EQ(ContentReaderController::to()->current()->type(), ContentType::mineWallet);
    saveShot(demo.app, "demo_wallet_home.png");

    demo.nav->toNamed(QStringLiteral("/mine/wallet/recharge"));
    ASSERT_TRUE(waitUntil([&] { return shownWalletPage<WalletRechargeView>(demo.app) != nullptr; }));
    saveShot(demo.app, "demo_wallet_recharge.png");

    demo.nav->toNamed(QStringLiteral("/mine/wallet/tradelist"));
    // An open page is not enough: a tradeAmount label has to exist, so the screenshot shows a list
    // with content.
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownWalletPage<MineWalletTradeListPage>(demo.app);
        return page && page->findChild<QLabel*>("tradeAmount") != nullptr;
    }));
    // The result is ignored, so slow pictures can spoil the screenshot but not fail the test.
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_wallet_trades.png");

    demo.nav->toNamed(QStringLiteral("/mine/wallet/outlist"));
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownWalletPage<MineWalletOutlistPage>(demo.app);
        return page && page->findChild<QWidget*>("outlistEntry_3102") != nullptr;
    }));
    saveShot(demo.app, "demo_wallet_outlist.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
