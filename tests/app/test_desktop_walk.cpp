// The signed-in shell as a desktop user meets it on a wide screen: its columns at every width,
// and what the home feed shows after a walk through another section. Screenshots in
// build/test_output (walk_shell_*.png).
#include "app/demo_session.h"
#include "kavri_app/component/util/image/network_image_view.h"
#include "kavri_app/desktop/shell/content_reader_panel.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/manager/desktop/content_reader_controller.h"
#include "kavri_app/pages/home/dynamic/home/dynamic_home_logic.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/pages/home/index/home_index_controller.h"
#include "kavri_app/theme/desktop_theme.h"
#include "kavri_app/utils/uni_links_service.h"

#include <QAbstractScrollArea>
#include <QScreen>
#include <QScrollBar>

using namespace kavri;
using kavri::testing::picturesSettled;
using kavri::testing::saveShot;
using kavri::testing::waitUntil;

namespace {

using M = DesktopMetrics;

// Signed in, the daily pop-up closed and the newest posts of the feed shown with their pictures.
DesktopShell* signedInShell(kavri::testing::DemoSession& demo) {
    demo.signIn();
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    MyApp* app = demo.app;
    app->resize(1400, 900);
    EXPECT_TRUE(waitUntil([&] { return app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    if (auto* pop = app->findChild<HomePopDialog*>())
        pop->closeButtonTap();
    auto* home = di().find<DynamicHomeLogic>();
    EXPECT_NE(home, nullptr);
    if (!home)
        return nullptr;
    EXPECT_TRUE(waitUntil([&] { return home->currentTab() == 1; }));
    home->setTab(0);
    auto* feed = di().find<DynamicHomeListLogic>(DynamicHomeListLogic::tagFor("new"));
    EXPECT_TRUE(waitUntil([&] { return feed && feed->pagingState().dataList.size() >= 10; }));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    return qobject_cast<DesktopShell*>(demo.nav->topPage());
}

// Whether any horizontal scroll bar in `root` is on screen (the laid out state, as painted).
bool showsAHorizontalScrollBar(QWidget* root) {
    QCoreApplication::processEvents();
    for (const QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>())
        if (area->isVisibleTo(root) && area->horizontalScrollBar()->isVisibleTo(root)) {
            ADD_FAILURE() << "a horizontal scroll bar in " << area->objectName().toStdString() << " of "
                          << area->parentWidget()->metaObject()->className();
            return true;
        }
    return false;
}

// No two vertical scroll bars stand side by side: a list inside a scrolling page has the only one.
void expectOneScrollBarPerList(QWidget* root) {
    QCoreApplication::processEvents();
    QList<QRect> bars;
    for (const QAbstractScrollArea* area : root->findChildren<QAbstractScrollArea*>())
        if (area->isVisibleTo(root) && area->verticalScrollBar()->isVisibleTo(root))
            bars << QRect(area->verticalScrollBar()->mapTo(root, QPoint()),
                          area->verticalScrollBar()->size());
    for (int i = 0; i < bars.size(); ++i)
        for (int j = i + 1; j < bars.size(); ++j) {
            const bool overlapDown = bars[i].top() < bars[j].bottom() && bars[j].top() < bars[i].bottom();
            EXPECT_FALSE(overlapDown && std::abs(bars[i].center().x() - bars[j].center().x()) < 40)
                << "bars at " << bars[i].x() << " and " << bars[j].x();
        }
}

// The share of pixels in which two equally sized pictures differ.
double differingShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    qint64 differing = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            differing += p[col] != q[col];
    }
    return double(differing) / (qint64(x.width()) * x.height());
}

// The share of pixels unlike the top left one (the page's background).
double paintedShare(const QImage& image) {
    const QImage x = image.convertToFormat(QImage::Format_RGB32);
    const QRgb background = x.pixel(0, 0);
    qint64 painted = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            painted += p[col] != background;
    }
    return double(painted) / (qint64(x.width()) * x.height());
}

TEST(DesktopWalk, TheShellFitsEveryWidth) {
    kavri::testing::DemoSession demo;
    DesktopShell* shell = signedInShell(demo);
    ASSERT_NE(shell, nullptr);
    MyApp* app = demo.app;

    // Narrower than the columns: the list takes the whole row beside the rail.
    app->resize(619, 900);
    EXPECT_TRUE(waitUntil([&] { return shell->columns().compact && picturesSettled(app); },
                          kavri::testing::kPicturesWaitMs));
    EXPECT_EQ(shell->listColumn()->geometry().right() + 1, shell->width());
    EXPECT_FALSE(shell->contentArea()->isVisible());
    saveShot(app, "walk_shell_619.png");

    app->resize(620, 900);
    EXPECT_TRUE(waitUntil([&] { return !shell->columns().compact && picturesSettled(app); },
                          kavri::testing::kPicturesWaitMs));
    EXPECT_EQ(shell->contentArea()->width(), 620 - 56 - 259 - 5);
    EXPECT_FALSE(showsAHorizontalScrollBar(shell->contentArea()));
    // The home header's tabs and its pop-up button are whole inside the narrowest content area.
    QCoreApplication::processEvents();
    QWidget* tabs = shell->contentArea()->findChild<QWidget*>("expandedTitle");
    ASSERT_NE(tabs, nullptr);
    for (QWidget* item : tabs->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!item->isVisible())
            continue;
        const QRect box(item->mapTo(shell->contentArea(), QPoint()), item->size());
        EXPECT_GE(item->width(), item->minimumSizeHint().width());
        EXPECT_TRUE(shell->contentArea()->rect().contains(box)) << box.x() << " " << box.width();
    }
    expectOneScrollBarPerList(shell->contentArea());
    saveShot(app, "walk_shell_620.png");

    // A wide window keeps the content area's pages at the readable width, centred.
    app->resize(1920, 1040);
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    QWidget* page = shell->contentWidget();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width(), int(M::contentMax));
    const int left = page->mapTo(shell->contentArea(), QPoint()).x();
    EXPECT_NEAR(left, shell->contentArea()->width() - left - page->width(), 1);
    expectOneScrollBarPerList(shell->contentArea());
    saveShot(app, "walk_shell_1920.png");

    // 900 with the reader open: the content area keeps its minimum, the reader gives way.
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr;
    app->resize(900, 900);
    demo.nav->toNamed("/dynamic/detail?id=21018&timeTag=1");
    ASSERT_TRUE(waitUntil([&] { return app->findChild<QWidget*>("dynamicDetailPage") != nullptr; }, 5000));
    EXPECT_TRUE(waitUntil([&] { return shell->readerPanel()->isVisible() && picturesSettled(app); },
                          kavri::testing::kPicturesWaitMs));
    EXPECT_GE(shell->contentArea()->width(), int(M::contentMin));
    EXPECT_EQ(shell->readerPanel()->width(), int(M::readerMin));
    EXPECT_FALSE(showsAHorizontalScrollBar(shell->contentArea()));
    saveShot(app, "walk_shell_900_reader.png");
    ContentReaderController::ensureRegistered()->clear();
    DesktopShell::readerVisibilityHook = savedHook;
}

// What the window shows on the screen: the pixels last painted into its backing store, so a
// part that was not repainted shows as it was (a widget's grab would paint it afresh).
QImage onScreen(QWidget* window, QWidget* part) {
    QCoreApplication::processEvents();
    const QRect box(part->mapTo(window, QPoint()), part->size());
    return window->screen()
        ->grabWindow(window->winId(), box.x(), box.y(), box.width(), box.height())
        .toImage();
}

// Coming back to the home section after another one shows the feed as it was left, painted whole.
TEST(DesktopWalk, ReturningHomeAfterAnotherSectionRepaintsTheFeed) {
    kavri::testing::DemoSession demo;
    DesktopShell* shell = signedInShell(demo);
    ASSERT_NE(shell, nullptr);
    MyApp* app = demo.app;
    const QImage before = onScreen(app, shell->contentArea());
    ASSERT_GT(paintedShare(before), 0.3) << "the feed shows its cards";
    before.save(kavri::testing::outputPath(QStringLiteral("walk_feed_before.png")));
    for (const DesktopSection other :
         {DesktopSection::market, DesktopSection::mine, DesktopSection::message}) {
        shell->chooseSection(other);
        // What shows can settle a little later on a busy machine: wait for the pixels themselves.
        EXPECT_TRUE(waitUntil([&] {
            return differingShare(before, onScreen(app, shell->contentArea())) > 0.1;
        })) << "another page shows";
        shell->chooseSection(DesktopSection::home);
        QImage after;
        EXPECT_TRUE(waitUntil([&] {
            after = onScreen(app, shell->contentArea());
            return differingShare(before, after) < 0.02;
        })) << desktopSectionText(other).toStdString();
        after.save(kavri::testing::outputPath(QStringLiteral("walk_feed_after_%1.png").arg(int(other))));
    }
    // The window changed its size while another section showed: the feed is laid out for the new
    // width when it shows again.
    shell->chooseSection(DesktopSection::market);
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(app); }, kavri::testing::kPicturesWaitMs));
    app->resize(1200, 900);
    QCoreApplication::processEvents();
    shell->chooseSection(DesktopSection::home);
    QImage resized;
    EXPECT_TRUE(waitUntil([&] {
        resized = onScreen(app, shell->contentArea());
        return paintedShare(resized) > 0.3 &&
               differingShare(resized, shell->contentArea()->grab().toImage()) < 0.02;
    }));
    resized.save(kavri::testing::outputPath(QStringLiteral("walk_feed_after_resize.png")));
}

// A link to the messages opens the shell's messages section from wherever the shell stands, and
// again after the user went elsewhere; the list column shows the conversations.
TEST(DesktopWalk, AMessageLinkOpensTheMessagesSection) {
    kavri::testing::DemoSession demo;
    DesktopShell* shell = signedInShell(demo);
    ASSERT_NE(shell, nullptr);
    for (const DesktopSection from : {DesktopSection::home, DesktopSection::mine}) {
        QTest::mouseClick(shell->rail()->sectionButton(from), Qt::LeftButton);
        ASSERT_EQ(shell->section(), from);
        UniLinksService::uniLinkHandler(QUrl("kavri://open?path=message"));
        EXPECT_TRUE(waitUntil([&] { return shell->section() == DesktopSection::message; }))
            << "from " << desktopSectionText(from).toStdString();
        EXPECT_EQ(demo.nav->topPage(), shell);
    }
    saveShot(demo.app, "walk_message_link.png");
}

// The own avatar on the rail and the works ranking card show their pictures, not the broken mark.
TEST(DesktopWalk, TheRailAvatarAndTheRankingCardShowTheirPictures) {
    kavri::testing::DemoSession demo;
    DesktopShell* shell = signedInShell(demo);
    ASSERT_NE(shell, nullptr);
    auto settledViews = [](QWidget* root) {
        const auto views = root->findChildren<NetworkImageView*>();
        return !views.isEmpty() && std::all_of(views.begin(), views.end(), [](const NetworkImageView* v) {
            return v->state() != ImageLoadState::loading;
        });
    };
    auto loaded = [](QWidget* root) {
        for (const NetworkImageView* v : root->findChildren<NetworkImageView*>())
            if (v->state() != ImageLoadState::completed)
                return false;
        return true;
    };
    QWidget* avatar = shell->rail()->avatar();
    ASSERT_NE(avatar, nullptr);
    ASSERT_TRUE(waitUntil([&] { return settledViews(shell->rail()); }));
    EXPECT_TRUE(loaded(shell->rail()));

    di().find<HomeIndexController>()->setCurPage(4); // 作品
    QWidget* rank = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (rank = shell->contentArea()->findChild<QWidget*>("rankCarousel")); }));
    ASSERT_TRUE(waitUntil([&] { return settledViews(rank); }));
    EXPECT_TRUE(loaded(rank));
    saveShot(demo.app, "walk_works_ranking.png");
}

// A page opened over the shell in the frameless window (here one that is not built yet) keeps the
// window's title bar above it, so the window can still be moved and closed; back to the shell,
// the shell's own bar is the only one.
TEST(DesktopWalk, APageOverTheShellKeepsTheWindowTitleBar) {
    kavri::testing::DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(demo.signIn());
    MyApp* app = demo.app;
    auto* shell = qobject_cast<DesktopShell*>(demo.nav->topPage());
    ASSERT_NE(shell, nullptr);
    // The signed-in window shows the shell without the system's frame (as the shell's start does
    // from the sign-in size; a window already wider keeps its frame until it is made anew).
    if (!(app->windowFlags() & Qt::FramelessWindowHint)) {
        app->setWindowFlag(Qt::FramelessWindowHint, true);
        app->show();
    }
    ASSERT_TRUE(waitUntil([&] { return bool(app->windowFlags() & Qt::FramelessWindowHint); }));
    if (auto* pop = app->findChild<HomePopDialog*>())
        pop->closeButtonTap();
    EXPECT_TRUE(!app->windowBar() || !app->windowBar()->isVisible());
    demo.nav->toNamed("/settings/clearChatRecords");
    ASSERT_TRUE(waitUntil([&] { return demo.nav->currentRoute() == "/settings/clearChatRecords"; }));
    QCoreApplication::processEvents();
    ASSERT_NE(app->windowBar(), nullptr);
    EXPECT_TRUE(app->windowBar()->isVisible());
    QWidget* page = demo.nav->topPage();
    EXPECT_GE(page->mapTo(app, QPoint()).y(), app->windowBar()->geometry().bottom());
    EXPECT_NE(app->windowBar()->findChild<QWidget*>("windowClose"), nullptr);
    saveShot(app, "walk_page_over_shell.png");
    demo.nav->back();
    ASSERT_TRUE(waitUntil([&] { return demo.nav->topPage() == shell; }));
    EXPECT_FALSE(app->windowBar()->isVisible());
}

} // namespace
