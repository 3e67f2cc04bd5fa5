// The factory catalogue in the real program, signed in as the demo account on the desktop shell:
// the home, the category browser, a product's detail and the search open by their routes in the
// reader column, and a product is bought with the wallet. Screenshots in build/test_output
// (demo_factory_home.png, demo_factory_products.png, demo_factory_detail.png, demo_factory_search.png).
#include "app/demo_session.h"
#include "kavri_app/component/widgets/search_widgets.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/models/kavri_balance_entity.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/factory/design/design_general_view.h"
#include "kavri_app/pages/home/factory/details/factory_checkout.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_launcher.h"
#include "kavri_app/pages/home/factory/details/factory_checkout_logic.h"
#include "kavri_app/pages/home/factory/details/factory_products_details.h"
#include "kavri_app/pages/home/factory/index/factory_index.h"
#include "kavri_app/pages/home/factory/pay_success/pay_success_page.h"
#include "kavri_app/pages/home/factory/products/factory_products.h"
#include "kavri_app/pages/home/factory/search/factory_search.h"
#include "kavri_app/service/api_service_wallet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

template <class Page> Page* shownFactoryPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

void closeFactoryDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(FactoryDemo, TheCataloguePagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeFactoryDemoPop(demo.app);
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    demo.nav->toNamed(QStringLiteral("/factory"));
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownFactoryPage<FactoryIndexPage>(demo.app);
        return page && page->findChild<QWidget*>(QStringLiteral("factoryCategory_0")) != nullptr;
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_factory_home.png");

    demo.nav->toNamed(QStringLiteral("/factory/products?index=1"));
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownFactoryPage<FactoryProductsView>(demo.app);
        return page && page->currentCategoryPage() != nullptr;
    }));
    saveShot(demo.app, "demo_factory_products.png");

    demo.nav->toNamed(QStringLiteral("/factory/products/details?id=7001"));
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownFactoryPage<FactoryProductsDetailsView>(demo.app);
        return page && page->findChild<QWidget*>(QStringLiteral("factoryStepPrice_0")) != nullptr;
    }));
    saveShot(demo.app, "demo_factory_detail.png");

    demo.nav->toNamed(QStringLiteral("/factory/search"));
    ASSERT_TRUE(waitUntil([&] { return shownFactoryPage<FactorySearchPage>(demo.app) != nullptr; }));
    saveShot(demo.app, "demo_factory_search.png");
    DesktopShell::readerVisibilityHook = savedHook;
}

// A product that needs no design, bought with the wallet from its detail page in the reader
// column: the sheet opens there, the wallet pays, the balance drops by the total and the column
// shows "支付成功！". Screenshots demo_factory_checkout.png and demo_factory_paid.png.
TEST(FactoryDemo, APlainProductPaidByWalletLandsOnTheSuccessPage) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeFactoryDemoPop(demo.app);
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    const auto balanceOf = [] {
        const auto b = kavri::testing::await(walletApi().getBalance());
        return b ? money::parse(b->IncomeAmountCan) : std::nullopt;
    };
    const std::optional<Money> before = balanceOf();
    ASSERT_TRUE(before);

    demo.nav->toNamed(QStringLiteral("/factory/products/details?id=7008"));
    FactoryProductsDetailsView* detail = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        detail = shownFactoryPage<FactoryProductsDetailsView>(demo.app);
        return detail && detail->findChild<QWidget*>(QStringLiteral("factoryStepPrice_0")) != nullptr;
    }));
    QWidget* start = detail->findChild<QWidget*>(QStringLiteral("factoryStart"));
    ASSERT_NE(start, nullptr);
    QTest::mouseClick(start, Qt::LeftButton);
    FactoryCheckout* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        sheet = shownFactoryPage<FactoryCheckout>(demo.app);
        return sheet && sheet->logic() && sheet->logic()->state().address && sheet->logic()->state().balance;
    }));
    EXPECT_EQ(sheet->findChild<QPushButton*>(QStringLiteral("factoryStartDesign")), nullptr);
    auto* wallet =
        qobject_cast<QAbstractButton*>(sheet->findChild<QWidget*>(QStringLiteral("factoryChannel_kvpay")));
    ASSERT_NE(wallet, nullptr);
    wallet->click();
    ASSERT_EQ(sheet->logic()->state().payment, QStringLiteral("kvpay"));
    const Money total = sheet->logic()->state().totalPrice;
    // The sheet has risen once its place stops moving.
    int lastTop = -1;
    EXPECT_TRUE(waitUntil([&] {
        const int top = sheet->mapTo(demo.app, QPoint(0, 0)).y();
        const bool still = top == lastTop;
        lastTop = top;
        QTest::qWait(30);
        return still && top + sheet->height() <= demo.app->height();
    }));
    saveShot(demo.app, "demo_factory_checkout.png");
    sheet->findChild<QPushButton*>(QStringLiteral("factoryPay"))->click();
    PaySuccessPage* paid = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (paid = shownFactoryPage<PaySuccessPage>(demo.app)) != nullptr; }, 8000));
    EXPECT_EQ(paid->title(), QStringLiteral("支付成功！"));
    EXPECT_EQ(balanceOf()->fen(), before->fen() - total.fen());
    saveShot(demo.app, "demo_factory_paid.png");
    DesktopShell::readerVisibilityHook = savedHook;
}

// A sticky note (design type "9") goes straight from the sheet to the general design tool, which
// shows its placeholder in the reader column; the checkout stays registered meanwhile, and the
// launcher a tool uses brings the sheet back with what it held. Screenshot demo_factory_design.png.
TEST(FactoryDemo, StartDesignOpensTheToolAndTheCheckoutComesBack) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeFactoryDemoPop(demo.app);
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);

    demo.nav->toNamed(QStringLiteral("/factory/products/details?id=7033"));
    FactoryProductsDetailsView* detail = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        detail = shownFactoryPage<FactoryProductsDetailsView>(demo.app);
        return detail && detail->findChild<QWidget*>(QStringLiteral("factoryStepPrice_0")) != nullptr;
    }));
    QTest::mouseClick(detail->findChild<QWidget*>(QStringLiteral("factoryStart")), Qt::LeftButton);
    FactoryCheckout* sheet = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (sheet = shownFactoryPage<FactoryCheckout>(demo.app)) != nullptr; }));
    const QString tag = sheet->logic()->tag();
    sheet->logic()->setNum(QStringLiteral("60"));
    auto* design = sheet->findChild<QPushButton*>(QStringLiteral("factoryStartDesign"));
    ASSERT_NE(design, nullptr);
    design->click();
    ASSERT_TRUE(waitUntil([&] { return shownFactoryPage<FactoryCheckout>(demo.app) == nullptr; }));
    // The tool takes the arguments as it opens in the reader column, on the sheet's turn or a later one.
    DesignGeneralView* tool = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tool = shownFactoryPage<DesignGeneralView>(demo.app)) != nullptr; }));
    EXPECT_EQ(tool->logic()->arguments().checkoutTag, tag);
    EXPECT_FALSE(pendingDesignArguments().has_value());
    QTest::qWait(300);
    saveShot(demo.app, "demo_factory_design.png");
    ASSERT_NE(FactoryCheckoutLogic::to(tag), nullptr);

    // What a tool does once its design is handed over.
    FactoryCheckoutLogic::to(tag)->setDesign(QStringLiteral("art.png"), QByteArray("preview"));
    backToFactoryCheckoutWithoutContext(tag);
    ASSERT_TRUE(waitUntil([&] { return (sheet = shownFactoryPage<FactoryCheckout>(demo.app)) != nullptr; }));
    EXPECT_EQ(sheet->logic()->tag(), tag);
    EXPECT_EQ(sheet->logic()->state().quantity, 60);
    EXPECT_FALSE(sheet->logic()->state().isNew);
    DesktopShell::readerVisibilityHook = savedHook;
}
