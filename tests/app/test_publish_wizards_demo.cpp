// The two publishing wizards in the real program, signed in as the demo account on the desktop
// shell: a plan filled in and published through "发布企划" heads the plan square afterwards, and a
// campaign of the member's own opens for a change with its pictures and tiers. Screenshots in
// build/test_output (demo_publish_plan.png, demo_publish_crowdfunding.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/models/plan_plaza_model.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_logic.h"
#include "kavri_app/pages/home/publish/crowdfunding/publish_crowdfunding_view.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_logic.h"
#include "kavri_app/pages/home/publish/plan/publish_plan_view.h"
#include "kavri_app/service/api_service_plans.h"
#include "kavri_app/utils/upload/upload_slots.h"

#include <QCoreApplication>
#include <QPushButton>

using namespace kavri;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Finds the visible wizard of the given type, or null. Both answers are used: a page means the
// wizard has opened, and null after publishing means it has closed.
template <class Page> Page* shownWizard(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

// Waits up to 8000 ms for the start pop-up, closes it if it came, then waits for the dialog to
// leave the widget tree. A missing pop-up is not a failure.
void closeWizardDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

} // namespace

TEST(PublishWizardsDemo, APlanIsPublishedAndACampaignOpensForAChange) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeWizardDemoPop(demo.app);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    demo.nav->toNamed(QStringLiteral("/publish/plan"));
    PublishPlanView* plan = nullptr;
    // The categories must have arrived before the wizard is filled in, because the first of them
    // is taken below and an empty list has no first element.
    ASSERT_TRUE(waitUntil([&] {
        plan = shownWizard<PublishPlanView>(demo.app);
        return plan && plan->logic() && !plan->logic()->state().cates.isEmpty();
    }));
    PublishPlanLogic* c = plan->logic();
    c->setAmount(QStringLiteral("100"), QStringLiteral("200"));
    c->setCate(c->state().cates.first());
    c->setUsage(QStringLiteral("Personal"));
    c->setQuickEndTime(PlanQuickDay::fortnight);
    c->setOpen(QStringLiteral("1"));
    saveShot(demo.app, "demo_publish_plan.png");
    // The amount, category, usage, end time and openness set above are what this step checks.
    // Anything but a pass ends the test, since the title, description and picture belong to the
    // step after it.
    ASSERT_EQ(c->toTextView(), PlanBaseCheck::pass);
    c->setTitle(QStringLiteral("演示里的企划"));
    c->setDescription(QStringLiteral("一张头像"));
    c->addImage({ImageData{QString(), QStringLiteral("64001"), QStringLiteral("own/64001_0.jpg")}});
    // Called twice on purpose: each call must succeed, and the publish button is looked for after
    // the second.
    ASSERT_TRUE(c->toNode());
    ASSERT_TRUE(c->toNode());
    ASSERT_TRUE(
        waitUntil([&] { return plan->findChild<QPushButton*>(QStringLiteral("publishPlan")) != nullptr; }));
    plan->findChild<QPushButton*>(QStringLiteral("publishPlan"))->click();
    // The wizard leaving the screen is the sign that publishing went through, so the square is
    // asked for after that. The plan and its logic are not touched from here on.
    ASSERT_TRUE(waitUntil([&] { return shownWizard<PublishPlanView>(demo.app) == nullptr; }));
    // The first page of the square is requested from the service directly, so the check rests on
    // its answer and not on what a page displays. The new plan's title must come first in the
    // list.
    const auto square =
        kavri::testing::await(plansApi().planSquare(PagingParams::create(QStringLiteral("PLANSQUARE"), 1)));
    ASSERT_TRUE(square && square->list && !square->list->isEmpty());
    EXPECT_EQ(square->list->first().Title, QStringLiteral("演示里的企划"));

    demo.nav->toNamed(QStringLiteral("/publish/crowdfunding?cid=34"));
    PublishCrowdfundingView* campaign = nullptr;
    // Campaign 34 is ready when its three covers and at least one tier have been filled in; the
    // wizard being visible is not enough.
    ASSERT_TRUE(waitUntil([&] {
        campaign = shownWizard<PublishCrowdfundingView>(demo.app);
        return campaign && campaign->logic() && campaign->logic()->covers()->count() == 3 &&
               !campaign->logic()->tiers().isEmpty();
    }));
    EXPECT_EQ(campaign->logic()->campaignId(), QStringLiteral("34"));
    saveShot(demo.app, "demo_publish_crowdfunding.png");
}
