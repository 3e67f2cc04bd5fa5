// Crowdfunding after the sale in the real program, signed in as the demo account on the desktop
// shell: "我的众筹", an order's detail with its delivered files, shipping management and the
// statistics open by their routes, and the campaign detail's "项目交流" row opens the project
// communication page. Screenshots in build/test_output (demo_crowd_mine.png,
// demo_crowd_order.png, demo_crowd_shipping.png, demo_crowd_statistic.png,
// demo_crowd_communication.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/chowk/crowdfunding/communication/crowd_project_communication_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/communication/crowd_project_communication_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/detail/crowdfunding_detail_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/mine/mine_crowdfunding_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/order_detail/crowdfunding_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/crowdfunding/order_detail/crowdfunding_order_detail_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/shipping_management/crowd_shipping_management_view.h"
#include "kavri_app/pages/home/chowk/crowdfunding/statistic/crowdfunding_statistic_view.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "support/pictures_settled.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QStackedWidget>

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Returns the first descendant of this type that is not hidden inside the window, or null.
// findChildren also yields pages that exist but are hidden, so existence alone would not prove
// that a route had opened. The null result lets callers poll this inside waitUntil until the page
// shows.
template <class Page> Page* shownCrowdPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

// A missing pop-up is no failure here: both waits' results are dropped. If the dialog comes within
// 8 seconds it is closed, and the second wait lasts until it has left the widget tree, so that it
// does not cover the first screenshot. If it never came, the second wait ends at once.
void closeCrowdDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(CrowdAfterSaleDemo, TheAfterSalePagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    // A fatal assertion inside signIn returns only from signIn. This wrapper ends the test as
    // well, before the app and navigator are used without a signed-in session.
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeCrowdDemoPop(demo.app);
    // The hook is a static of DesktopShell and outlives this test, so its value is kept here and
    // written back in the last line.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);

    demo.nav->toNamed(QStringLiteral("/chowk/crowdfunding/mine"), {{kRouteValueKey, 0}});
    ASSERT_TRUE(waitUntil([&] { return shownCrowdPage<MineCrowdfundingView>(demo.app) != nullptr; }));
    // The wait proves only that the page is shown. Delivering the pending layout requests of all
    // widgets now gives the screenshot its final geometry.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_crowd_mine.png");

    demo.nav->toNamed(QStringLiteral("/chowk/crowdfunding/orderDetail"),
                      {{QStringLiteral("id"), QStringLiteral("CF202612010005")},
                       {QStringLiteral("timeTag"), QStringLiteral("1")}});
    // The page is looked up anew on every poll, and the conditions run from left to right: no
    // logic is asked of a null page, and no order of a null logic. The step goes on only when the
    // order itself has loaded.
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownCrowdPage<CrowdfundingOrderDetailView>(demo.app);
        return page && page->logic() && page->logic()->orderDetail();
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_crowd_order.png");

    demo.nav->toNamed(
        QStringLiteral("/chowk/crowdfunding/shippingManagement"),
        {{QStringLiteral("id"), QStringLiteral("45")}, {QStringLiteral("timeTag"), QStringLiteral("2")}});
    ASSERT_TRUE(waitUntil([&] { return shownCrowdPage<CrowdShippingManagementView>(demo.app) != nullptr; }));
    saveShot(demo.app, "demo_crowd_shipping.png");

    demo.nav->toNamed(QStringLiteral("/chowk/crowdfunding/statistic"),
                      {{QStringLiteral("id"), QStringLiteral("45")},
                       {QStringLiteral("timeTag"), QStringLiteral("3")},
                       {QStringLiteral("name"), QStringLiteral("深海来客 · 桌游卡牌")}});
    ASSERT_TRUE(waitUntil([&] { return shownCrowdPage<CrowdfundingStatisticView>(demo.app) != nullptr; }));
    saveShot(demo.app, "demo_crowd_statistic.png");

    // Back on the shell, the detail opens in the reader column; its discussion row opens project
    // communication on its first tab, and the pill tabs switch to the discussion, whose comments
    // load once the initiator is known.
    demo.nav->until(QStringLiteral("/home"));
    // The id is the 45 that the shipping and statistics steps used.
    demo.nav->toNamed(
        QStringLiteral("/chowk/crowdfunding/detail"),
        {{QStringLiteral("id"), QStringLiteral("45")}, {QStringLiteral("timeTag"), QStringLiteral("4")}});
    QAbstractButton* row = nullptr;
    // The row is reset on every poll, so after the assertion it is the button found by the last
    // poll, never one from an earlier page.
    ASSERT_TRUE(waitUntil([&] {
        auto* page = shownCrowdPage<CrowdfundingDetailView>(demo.app);
        row = page ? page->findChild<QAbstractButton*>(QStringLiteral("communicationBlock")) : nullptr;
        return row != nullptr;
    }));
    row->click();
    CrowdProjectCommunicationView* talk = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (talk = shownCrowdPage<CrowdProjectCommunicationView>(demo.app)) != nullptr; }));
    // Checked before the click, so that the discussion loading below is known to follow from the
    // tab switch.
    EXPECT_EQ(talk->pages()->currentIndex(), 0);
    talk->tabButton(1)->click();
    // A finished load is not enough: the list must also hold at least one comment. An empty answer
    // would keep this waiting until it fails.
    ASSERT_TRUE(waitUntil([&] {
        CrowdCommentLogic* comments = talk->logic() ? talk->logic()->comments() : nullptr;
        return talk->discussionList() && comments && !comments->pagingState().isFirstLoad &&
               !comments->isLoading() && !comments->pagingState().dataList.isEmpty();
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Handling one event can post others, such as a repaint after a layout, so the loop is turned
    // a few times rather than once.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
    // The result is dropped on purpose: a picture that stays unsettled changes the screenshot but
    // does not fail the test.
    waitUntil([&] { return kavri::testing::picturesSettled(talk); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, "demo_crowd_communication.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
