// The commission-plan pages in the real program, signed in as the demo account on the desktop
// shell: the plan square, the detail as its publisher and as a stranger, the offer form, the
// checkout of a chosen applicant and the member's own plans open by their routes. Screenshots in
// build/test_output (demo_plan_square.png, demo_plan_detail.png, demo_plan_detail_stranger.png,
// demo_plan_apply.png, demo_plan_checkout.png, demo_my_plans.png).
#include "app/demo_session.h"
#include "kavri_app/component/widgets/commerce/plan_cards.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/chowk/plan/apply_for/apply_for_plan_logic.h"
#include "kavri_app/pages/home/chowk/plan/apply_for/apply_for_plan_view.h"
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_logic.h"
#include "kavri_app/pages/home/chowk/plan/detail/plan_detail_view.h"
#include "kavri_app/pages/home/chowk/plan/my_plan/my_plan_view.h"
#include "kavri_app/pages/home/chowk/plan/order/create/plan_create_order_view.h"
#include "kavri_app/pages/home/chowk/plan/plaza/chowk_plan_plaza_view.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Returns the first visible page of the type that also passes the optional test. An empty function
// means no extra test, and it has to be checked before the call because calling an empty
// std::function throws.
template <class Page> Page* shownPlanPage(QWidget* window, const std::function<bool(Page*)>& also = {}) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window) && (!also || also(page)))
            return page;
    return nullptr;
}

// Waits up to 8 seconds for the start pop-up, closes it if it came, and lets the test continue in
// both cases.
void closePlanDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

// True once the view shows the plan with this id and its data has loaded. The logic object is
// checked first, as the two other conditions go through it.
bool planDetailShows(PlanDetailView* view, const char* id) {
    return view->logic() && view->logic()->id() == QLatin1String(id) && view->logic()->plan().has_value();
}

} // namespace

TEST(PlanDemo, ThePlanPagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closePlanDemoPop(demo.app);
    // The previous hook is stored here and returned after the last shot, because it belongs to the
    // class and not to this shell.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    demo.nav->toNamed(QStringLiteral("/chowk/plan"));
    // A shown page is not enough: the shot waits for at least three plan cards, so that the list
    // has been filled.
    ASSERT_TRUE(waitUntil([&] {
        auto* square = shownPlanPage<ChowkPlanPlazaView>(demo.app);
        return square && square->findChildren<PlanCard*>().size() >= 3;
    }));
    saveShot(demo.app, "demo_plan_square.png");

    // The id is passed as a separate argument map here, where the offer form below takes its pid
    // in the route's query.
    demo.nav->toNamed(QStringLiteral("/chowk/plan/detail"), {{QStringLiteral("id"), QStringLiteral("41")}});
    ASSERT_TRUE(waitUntil([&] {
        return shownPlanPage<PlanDetailView>(demo.app,
                                             [](PlanDetailView* v) { return planDetailShows(v, "41"); });
    }));
    // Lets queued layout requests take effect before the shot, so that rows filled a moment ago
    // are at their final places.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_plan_detail.png");

    demo.nav->toNamed(QStringLiteral("/chowk/plan/detail"), {{QStringLiteral("id"), QStringLiteral("102")}});
    // The previous detail is of the same type and may still be in the tree. Without the id, plan
    // 41 could satisfy this wait and be shot in place of plan 102.
    ASSERT_TRUE(waitUntil([&] {
        return shownPlanPage<PlanDetailView>(demo.app,
                                             [](PlanDetailView* v) { return planDetailShows(v, "102"); });
    }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    saveShot(demo.app, "demo_plan_detail_stranger.png");

    demo.nav->toNamed(QStringLiteral("/chowk/plan/apply?pid=102"));
    // isVisible() on the row is stricter than the page test, as it needs all its ancestors to be
    // shown as well. The plan's data must be there too, so the form is not shot half filled.
    ASSERT_TRUE(waitUntil([&] {
        auto* form = shownPlanPage<ApplyForPlanView>(demo.app);
        return form && form->fieldRow(QStringLiteral("期望稿酬")) &&
               form->fieldRow(QStringLiteral("期望稿酬"))->isVisible() && form->logic() &&
               form->logic()->planDetail().has_value();
    }));
    saveShot(demo.app, "demo_plan_apply.png");
    // Leaves the form before the next route is opened; the checkout below is left in the same way.
    demo.nav->back();

    demo.nav->toNamed(QStringLiteral("/plan/order/create"), {{QStringLiteral("id"), QStringLiteral("9101")}});
    // The "node" payment option is missing until the checkout has built its choices, so its
    // presence marks the page as ready for the shot.
    ASSERT_TRUE(waitUntil([&] {
        auto* checkout = shownPlanPage<PlanCreateOrderView>(demo.app);
        return checkout && checkout->payOption(QStringLiteral("node")) != nullptr;
    }));
    saveShot(demo.app, "demo_plan_checkout.png");
    demo.nav->back();

    demo.nav->toNamed(QStringLiteral("/chowk/plan/myPlan"));
    // This page uses the same card type as the plan square, so the count is taken inside the page
    // found and not over the whole window, where the square's cards could be counted as well.
    ASSERT_TRUE(waitUntil([&] {
        auto* mine = shownPlanPage<MyPlanView>(demo.app);
        return mine && mine->findChildren<PlanCard*>().size() >= 3;
    }));
    saveShot(demo.app, "demo_my_plans.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
