// The demo account in the real program offscreen: after sign-in the home section shows the
// feed, which scrolls; a post opens in the reader column with its comments. Screenshots in
// build/test_output (demo_feed*.png, demo_detail.png).
#include "kavri_app/component/list/virtual_list_view.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/main/app_main.h"
#include "kavri_app/main/my_app.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/login/login_password_page.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::outputPath;
using kavri::testing::waitUntil;

namespace {
void demoShot(QWidget* w, const char* name) {
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->grab().save(outputPath(QString::fromLatin1(name))));
}
void pause(int ms) {
    waitUntil([] { return false; }, ms);
}
} // namespace

TEST(PostDemo, TheSignedInHomeShowsAScrollingFeedAndAPostOpensInTheReader) {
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
    app->resize(1400, 900);

    // The daily pop-up of the first start closes with its button and moves the feed to 推荐.
    ASSERT_TRUE(waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    pause(600);
    demoShot(app, "demo_feed_popup.png");
    app->findChild<HomePopDialog*>()->closeButtonTap();
    auto* home = di().find<DynamicHomeLogic>();
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(waitUntil([&] { return home->currentTab == 1; }));
    home->setTab(0);
    auto* feed = di().find<DynamicHomeListLogic>(DynamicHomeListLogic::tagFor("new"));
    ASSERT_TRUE(waitUntil([&] { return feed->pagingState().dataList.size() >= 10; }));
    pause(1200);
    demoShot(app, "demo_feed.png");

    QWidget* newFeed = app->findChild<QWidget*>("feed_new");
    ASSERT_NE(newFeed, nullptr);
    auto* list = newFeed->findChild<VirtualListView*>();
    ASSERT_NE(list, nullptr);
    list->scrollToOffset(2400);
    pause(800);
    demoShot(app, "demo_feed_scrolled.png");

    // The offscreen screen cannot grow the window for the reader, so the program would hand
    // the reader to a window of its own; here it stays a column of this window.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    app->resize(1760, 900);
    nav->toNamed("/dynamic/detail?id=21018&timeTag=1");
    ASSERT_TRUE(waitUntil([&] { return app->findChild<QWidget*>("dynamicDetailPage") != nullptr; }, 5000));
    ASSERT_EQ(nav->stack(), QStringList{"/home"}) << "the detail went to the reader column";
    pause(1500);
    QWidget* detail = app->findChild<QWidget*>("dynamicDetailPage");
    auto* reader = ContentReaderController::ensureRegistered();
    EXPECT_TRUE(reader->visible());
    EXPECT_TRUE(detail->isVisibleTo(app));
    demoShot(app, "demo_detail.png");
    auto* detailScroll = detail->findChild<QScrollArea*>("detailScroll");
    ASSERT_NE(detailScroll, nullptr);
    detailScroll->verticalScrollBar()->setValue(detailScroll->verticalScrollBar()->maximum());
    pause(800);
    demoShot(app, "demo_detail_comments.png");
    DesktopShell::readerVisibilityHook = savedHook;
    delete app;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    LocalStorage::close();
    LocalStorage::setDefaultPath({});
    di().reset();
}
