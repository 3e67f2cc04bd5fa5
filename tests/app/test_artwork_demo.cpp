// The demo account in the real program offscreen: an artwork opens in the shell's reader column
// with its pictures, description, comments and bar; folding the header pins the tabs under the
// bar. Screenshots in build/test_output (demo_artwork*.png).
#include "app/demo_session.h"
#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_controller.h"
#include "kavri_app/pages/home/portfolio/detail/portfolio_detail_page.h"

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

TEST(ArtworkDemo, AnArtworkOpensInTheReaderColumnAndItsHeaderFolds) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MyApp* app = demo.app;
    Navigator* nav = demo.nav;
    // The daily pop-up of the first start closes with its button.
    ASSERT_TRUE(waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    app->findChild<HomePopDialog*>()->closeButtonTap();
    EXPECT_TRUE(waitUntil([&] {
        auto* pop = app->findChild<HomePopDialog*>();
        return !pop || !pop->isVisibleTo(app);
    }));

    // The offscreen screen cannot grow the window for the reader, so the program would hand
    // the reader to a window of its own; here it stays a column of this window.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    app->resize(1760, 900);
    nav->toNamed("/portfolio/detail?id=31024&timeTag=1");
    ASSERT_TRUE(waitUntil([&] { return app->findChild<PortfolioDetailPage*>() != nullptr; }, 5000));
    ASSERT_EQ(nav->stack(), QStringList{"/home"}) << "the detail went to the reader column";
    auto* page = app->findChild<PortfolioDetailPage*>();
    EXPECT_TRUE(ContentReaderController::ensureRegistered()->visible());
    EXPECT_TRUE(waitUntil([&] { return page->isVisibleTo(app); }));
    ASSERT_TRUE(waitUntil([&] { return page->commentList() != nullptr; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(page); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_artwork.png");
    // Past the pictures: the description, characters, goods and author row.
    const int pictures =
        page->header()->maxExtent() - page->findChild<QWidget*>("artworkDescription")->height();
    page->foldHeader(pictures - 120);
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(page); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_artwork_description.png");
    page->foldHeader(1e6);
    EXPECT_TRUE(page->header()->isCollapsed());
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(page); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_artwork_comments.png");
    page->selectTab(1);
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(page); }, kavri::testing::kPicturesWaitMs));
    saveShot(app, "demo_artwork_related.png");
    DesktopShell::readerVisibilityHook = savedHook;
}
