// The demo account in the real program offscreen: an artwork opens in the shell's reader column
// with its pictures, description, comments and bar; folding the header pins the tabs under the
// bar. Screenshots in build/test_output (demo_artwork*.png).
#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/widgets/illustration_card.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/login/login_password_page.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/pages/portfolio/detail/portfolio_detail_controller.h"
#include "kavri_app/pages/portfolio/detail/portfolio_detail_page.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/ui/image/network_image_view.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::outputPath;
using kavri::testing::waitUntil;

namespace {
void artworkShot(QWidget* w, const char* name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(outputPath(QString::fromLatin1(name))));
}
// Every picture shown on the page has loaded or failed.
bool artworkPictured(QWidget* page) {
    for (NetworkImageView* v : page->findChildren<NetworkImageView*>())
        if (v->isVisibleTo(page) && v->state() == ImageLoadState::loading)
            return false;
    for (IllustrationCard* card : page->findChildren<IllustrationCard*>())
        if (card->isVisibleTo(page) && card->pendingPictures() > 0)
            return false;
    return true;
}
} // namespace

TEST(ArtworkDemo, AnArtworkOpensInTheReaderColumnAndItsHeaderFolds) {
    kavri::testing::LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    QTemporaryDir dir;
    LocalStorage::setDefaultPath(dir.filePath("preferences.json"));
    await(LocalStorage::init());
    await(LocalStorage::setBool("device_already_open", true));
    LocalStorage::close();
    ZorvConfig::resetForTest();
    QWidget* root = await(startMainWindow());
    auto* app = qobject_cast<MyApp*>(root);
    ASSERT_NE(app, nullptr);
    app->resize(420, 880);
    app->show();
    Navigator* nav = app->navigator();
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<LoginPasswordPage*>(nav->topPage()) != nullptr; }, 8000));
    auto* login = qobject_cast<LoginPasswordPage*>(nav->topPage());
    QTest::keyClicks(login->accountField(), "13800000000");
    QTest::keyClicks(login->passwordField(), "demo1234");
    QTest::mouseClick(login->agreement(), Qt::LeftButton, {}, QPoint(4, login->agreement()->height() / 2));
    login->loginButton()->click();
    ASSERT_TRUE(waitUntil([&] { return nav->stack() == QStringList{"/home"}; }));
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
    EXPECT_TRUE(waitUntil([&] { return artworkPictured(page); }, 5000));
    artworkShot(app, "demo_artwork.png");
    // Past the pictures: the description, characters, goods and author row.
    const int pictures =
        page->header()->maxExtent() - page->findChild<QWidget*>("artworkDescription")->height();
    page->foldHeader(pictures - 120);
    EXPECT_TRUE(waitUntil([&] { return artworkPictured(page); }, 5000));
    artworkShot(app, "demo_artwork_description.png");
    page->foldHeader(1e6);
    EXPECT_TRUE(page->header()->isCollapsed());
    EXPECT_TRUE(waitUntil([&] { return artworkPictured(page); }, 5000));
    artworkShot(app, "demo_artwork_comments.png");
    page->selectTab(1);
    EXPECT_TRUE(waitUntil([&] { return artworkPictured(page); }, 5000));
    artworkShot(app, "demo_artwork_related.png");
    DesktopShell::readerVisibilityHook = savedHook;
    delete app;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LocalStorage::close();
    LocalStorage::setDefaultPath({});
    di().reset();
}
