// The membership and sponsorship pages in the real program, signed in as the demo account on the
// desktop shell: each opens by its route with what the local service keeps. Screenshots in
// build/test_output (demo_vip_*.png, demo_sponsor_*.png).
#include "app/demo_session.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/pages/home/creator_donation/center/creator_donation_center.h"
#include "kavri_app/pages/home/creator_donation/checkout/creator_donation_checkout.h"
#include "kavri_app/pages/home/creator_donation/scheme/creator_donation_scheme.h"
#include "kavri_app/pages/home/creator_donation/subscribe/tipping_lists.h"
#include "kavri_app/pages/home/creator_donation/tipping/creator_donation_tipping.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/member_recharge/index/member_recharge_view.h"
#include "kavri_app/pages/home/member_recharge/privilege_detail/member_privilege_detail.h"
#include "kavri_app/pages/home/member_recharge/renewal_record/member_renewal_management_open_record.h"

#include <QLabel>
#include <QPushButton>

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

// Searches the whole widget tree under the window, hidden pages included, and returns the first
// one of the type that would show if the window did. isVisibleTo is relative to the window, so the
// answer does not depend on the window itself being on a screen. Null means that no such page is
// up yet.
template <class Page> Page* shownMembershipPage(QWidget* window) {
    for (Page* page : window->findChildren<Page*>())
        if (page->isVisibleTo(window))
            return page;
    return nullptr;
}

// Gives the pop-up up to 8 seconds to appear. If none comes, the second wait is already met and
// the test simply goes on. Neither result is reported to the caller.
void closeMembershipDemoPop(QWidget* window) {
    if (waitUntil([&] { return window->findChild<HomePopDialog*>() != nullptr; }, 8000))
        window->findChild<HomePopDialog*>()->closeButtonTap();
    waitUntil([&] { return window->findChild<HomePopDialog*>() == nullptr; });
}

// Goes to the route and polls until a page of the given type is shown and holds a child whose
// object name is `ready`; then it takes the shot. The assertion is fatal for this helper alone:
// when it fails, the shot is skipped and control returns to the caller.
template <class Page>
void openAndShoot(kavri::testing::DemoSession& demo, const QString& route, const char* shot,
                  const char* ready) {
    demo.nav->toNamed(route);
    Page* page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = shownMembershipPage<Page>(demo.app);
        // The `template` keyword is needed because the type of `page` depends on the template
        // parameter.
        return page && page->template findChild<QWidget*>(QLatin1String(ready)) != nullptr;
    })) << route.toStdString();
    // The result is dropped on purpose of order, not of success: pictures still loading at the
    // limit do not fail the test, and the shot is taken with what is there.
    waitUntil([&] { return picturesSettled(demo.app); }, kavri::testing::kPicturesWaitMs);
    saveShot(demo.app, shot);
}

} // namespace

TEST(MembershipDemo, TheMembershipAndSponsorshipPagesOpenInTheRunningProgram) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    closeMembershipDemoPop(demo.app);
    // The hook is a static member that outlives this test, so its value is kept for the end while
    // the pages run with none.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    demo.app->resize(1760, 900);
    ASSERT_NE(demo.app->findChild<DesktopShell*>(), nullptr);

    // The two pages the reader column takes first, then those over the window.
    openAndShoot<MemberRechargeView>(demo, "/member_recharge", "demo_vip_centre.png", "vipCard");
    // Nothing goes back between these calls, so earlier pages may still be in the tree. The page
    // type and the named child together tell the wanted page from those.
    openAndShoot<CreatorDonationCenterView>(demo, "/creatorDonation/center", "demo_sponsor_centre.png",
                                            "centerIncome");
    openAndShoot<MemberPrivilegeDetailView>(demo, "/member_recharge/member_privilege_detail",
                                            "demo_vip_privilege.png", "privilegeCounter");
    // The wait is for a row, not just the page, so a record list that stays empty fails here.
    openAndShoot<MemberRenewalManagementOpenRecord>(demo, "/member_recharge/renewal_record?index=1&isSign=0",
                                                    "demo_vip_records.png", "depositRow");
    openAndShoot<CreatorDonationSchemeView>(demo, "/creatorDonation/scheme", "demo_sponsor_schemes.png",
                                            "schemeRow");
    openAndShoot<SubscribeTippingView>(demo, "/creatorDonation/subscribe", "demo_sponsor_subscriptions.png",
                                       "subscribeRow");
    openAndShoot<ReceivedTippingView>(demo, "/creatorDonation/received", "demo_sponsor_received.png",
                                      "receivedRow");
    openAndShoot<CreatorDonationTippingHomeView>(demo, "/creatorDonation/tipping?taId=20017&timeTag=1",
                                                 "demo_sponsor_creator.png", "tippingAction");
    // Both ids travel in the query: tipId 54 with the same taId, 20017, as the page opened just
    // before.
    openAndShoot<CreatorDonationCheckoutView>(demo, "/creatorDonation/checkout?tipId=54&taId=20017",
                                              "demo_sponsor_checkout.png", "donationTermItem");
    DesktopShell::readerVisibilityHook = savedHook;
}
