// The commission order pages in the real program, signed in as the demo account on the desktop
// shell: an order as its publisher with a deadline request waiting, the same order's progress,
// an order as its painter, the fee change and the end request it opens. Screenshots in
// build/test_output (demo_plan_order.png, demo_plan_order_painter.png, demo_plan_amount.png,
// demo_plan_end.png).
#include "app/demo_session.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/chowk/plan/amount_apply/plan_amount_apply.h"
#include "kavri_app/pages/home/chowk/plan/end_apply/plan_end_apply.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/order/detail/plan_order_detail_view.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Gives back an order page once it is on screen, carries the wanted id and has its detail loaded,
// and null until then, so a wait on this function waits for the loading too. The id matters
// because the window's tree may hold pages of more than one order: the test opens 55 first and 203
// later.
PlanOrderDetailView* shownOrder(QWidget* window, const char* id) {
    for (PlanOrderDetailView* page : window->findChildren<PlanOrderDetailView*>())
        if (page->isVisibleTo(window) && page->logic() && page->logic()->id() == QLatin1String(id) &&
            page->logic()->detail())
            return page;
    return nullptr;
}

} // namespace

TEST(PlanOrderDemo, TheOrderPagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    // The pop-up is optional here: if none appears within 8000 ms the test goes on without
    // failing.
    if (waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000))
        demo.app->findChild<HomePopDialog*>()->closeButtonTap();
    demo.app->resize(1280, 900);

    demo.nav->toNamed(QStringLiteral("/plan/order/detail?id=55"));
    PlanOrderDetailView* owner = nullptr;
    // The lambda assigns the page while it polls, so a wait that succeeds leaves the pointer set,
    // and one that times out ends the test before it is used.
    ASSERT_TRUE(waitUntil([&] { return (owner = shownOrder(demo.app, "55")) != nullptr; }, 8000));
    EXPECT_FALSE(owner->logic()->isPainter());
    EXPECT_TRUE(waitUntil([&] {
        // Pending layout requests are delivered on each poll, so that a card's height is compared
        // after the layout had its turn. A visible card whose height differs from what its width
        // calls for keeps the wait going; hidden cards are skipped.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (PlanOrderNodeCard* card : owner->findChildren<PlanOrderNodeCard*>())
            if (card->isVisible() && card->height() != card->heightForWidth(card->width()))
                return false;
        return true;
    }));
    saveShot(demo.app, "demo_plan_order.png");

    owner->openAmountApply();
    ASSERT_TRUE(waitUntil([&] { return demo.app->findChild<PlanAmountApplyView*>() != nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_plan_amount.png");
    demo.nav->back();

    // The page is looked up again after going back, without a wait: order 55 must be on screen
    // with its detail at once.
    owner = shownOrder(demo.app, "55");
    ASSERT_NE(owner, nullptr);
    owner->openEndApply();
    ASSERT_TRUE(waitUntil([&] { return demo.app->findChild<PlanEndApplyView*>() != nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_plan_end.png");
    demo.nav->back();

    demo.nav->toNamed(QStringLiteral("/plan/order/detail?id=203"));
    PlanOrderDetailView* painter = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (painter = shownOrder(demo.app, "203")) != nullptr; }, 8000));
    EXPECT_TRUE(painter->logic()->isPainter());
    EXPECT_NE(painter->findChild<QWidget*>("uploadCard"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_plan_order_painter.png");
}
