// The signed-in program in a wide window, as a desktop user has it: pages over the shell keep the
// shell's readable width and leave the window's title bar in place, their sheets lie over them at
// that width, and menus and sheets of a page in a column open in that column.
#include "app/demo_session.h"
#include "kavri_app/component/chat_photo_screen_view.h"
#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/component/manuscript_screen_view.h"
#include "kavri_app/component/photo_screen_view.h"
#include "kavri_app/component/video_screen_view.h"
#include "kavri_app/component/widgets/drop_down_menu/drop_down_menu.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/desktop/shell/desktop_chrome.h"
#include "kavri_app/desktop/shell/desktop_shell.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/window_sheet.h"
#include "kavri_app/pages/home/dynamic/home/home_pop_dialog.h"
#include "kavri_app/theme/desktop_theme.h"
#include "support/await.h"
#include "support/real_click.h"

#include <QBuffer>
#include <QImage>

using namespace kavri;
using namespace kavri::testing;

namespace {

constexpr int kWide = 1760;

// Signed in, the window wide and without a frame, as the shell makes it on a desktop.
DesktopShell* wideFramelessShell(DemoSession& demo) {
    demo.signIn();
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    if (!(demo.app->windowFlags() & Qt::FramelessWindowHint)) {
        demo.app->setWindowFlag(Qt::FramelessWindowHint, true);
        demo.app->show();
    }
    demo.app->resize(kWide, 900);
    EXPECT_TRUE(waitUntil([&] { return demo.app->findChild<HomePopDialog*>() != nullptr; }, 8000));
    if (auto* pop = demo.app->findChild<HomePopDialog*>())
        pop->closeButtonTap();
    EXPECT_TRUE(waitUntil([&] {
        auto* pop = demo.app->findChild<HomePopDialog*>();
        return !pop || !pop->isVisibleTo(demo.app);
    }));
    return qobject_cast<DesktopShell*>(demo.nav->topPage());
}

QRect onWindow(const QWidget* w) {
    return QRect(w->mapTo(w->window(), QPoint()), w->size());
}

QByteArray somePicture() {
    QImage image(640, 480, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

// Each page that covers the shell lies at the readable width in the middle of a 1,760-px window,
// under the window's own title bar (screenshot: wide_window_qa.png).
TEST(WideWindow, PagesOverTheShellKeepTheReadableWidthCentredUnderTheTitleBar) {
    DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(wideFramelessShell(demo));
    const int readable = int(DesktopMetrics::contentMax);
    for (const char* route : {"/mine/black_room/qa", "/settings/password/update",
                              "/oc/ask?name=%E7%99%BD%E5%A4%9C&ocID=801&isOneself=1&timeTag=5"}) {
        SCOPED_TRACE(route);
        navigation().toNamed(QString::fromLatin1(route));
        const QString name = QString::fromLatin1(route).section('?', 0, 0);
        ASSERT_TRUE(waitUntil([&] { return demo.nav->stack().value(1) == name; }));
        QWidget* page = demo.nav->topPage();
        ASSERT_NE(page, nullptr);
        QCoreApplication::processEvents();
        const QRect box = onWindow(page);
        EXPECT_EQ(box.width(), readable);
        EXPECT_LE(std::abs(box.center().x() - demo.app->width() / 2), 1);
        ASSERT_NE(demo.app->windowBar(), nullptr);
        EXPECT_TRUE(demo.app->windowBar()->isVisible());
        EXPECT_EQ(demo.app->windowBar()->width(), kWide) << "the title bar spans the window";
        EXPECT_GE(box.top(), demo.app->windowBar()->height());
        if (name == "/mine/black_room/qa")
            saveShot(demo.app, "wide_window_qa.png");
        navigation().back();
        ASSERT_TRUE(waitUntil([&] { return demo.nav->stack() == QStringList{"/home"}; }));
        // The shell itself takes the whole window again.
        EXPECT_EQ(demo.nav->topPage()->width(), kWide);
    }
}

// The full-window viewers are black to the window's edges: a picture's frame has no bands of the
// window's background beside it (screenshot: wide_window_viewer.png).
TEST(WideWindow, TheViewersFillTheWindowToItsEdges) {
    DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(wideFramelessShell(demo));
    const QString picture = QStringLiteral("demo/cover.jpg");
    const QList<std::pair<QString, PageMaker>> viewers{
        {"PhotoScreen",
         [picture] {
             return new PhotoScreen(PhotoScreenArgs::fromMap({{"imgList", QStringList{picture}}}));
         }},
        {"ChatPhotoScreen", [picture] { return new ChatPhotoScreen({picture}, {picture}, 0); }},
        {"ManuscriptScreen",
         [picture] {
             return new ManuscriptScreen({ManuscriptScreenEntity{picture, picture}}, 0, "1");
         }},
        {"VideoScreenView", [] { return new VideoScreenView("video/clip.mp4", false); }},
    };
    for (const auto& [name, make] : viewers) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(navigation().toPage(name, make));
        QWidget* page = demo.nav->topPage();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->objectName(), name);
        QCoreApplication::processEvents();
        const QRect box = onWindow(page);
        EXPECT_EQ(box.left(), 0);
        EXPECT_EQ(box.width(), kWide);
        ASSERT_NE(demo.app->windowBar(), nullptr);
        EXPECT_TRUE(demo.app->windowBar()->isVisible()) << "the window keeps its own title bar";
        const QImage shot = demo.app->grab().toImage();
        const int y = box.center().y();
        for (const int x : {2, kWide / 2 - int(DesktopMetrics::contentMax) / 2 - 10, kWide - 3})
            EXPECT_EQ(shot.pixelColor(x, y), QColor(Qt::black)) << "x " << x;
        if (name == "PhotoScreen")
            saveShot(demo.app, "wide_window_viewer.png");
        navigation().back();
        ASSERT_TRUE(waitUntil([&] { return demo.nav->stack() == QStringList{"/home"}; }));
    }
    // A page over the shell that is no viewer keeps the readable width after one.
    navigation().toNamed("/mine/black_room/qa");
    ASSERT_TRUE(waitUntil([&] { return demo.nav->stack().value(1) == "/mine/black_room/qa"; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(onWindow(demo.nav->topPage()).width(), int(DesktopMetrics::contentMax));
}

// A cropper opened by a page over the shell leaves the title bar uncovered and usable, and holds
// its picture at the readable width.
TEST(WideWindow, TheCropperLeavesTheTitleBarAndKeepsTheReadableWidth) {
    DemoSession demo;
    ASSERT_NO_FATAL_FAILURE(wideFramelessShell(demo));
    navigation().toNamed("/mine/black_room/qa");
    ASSERT_TRUE(waitUntil([&] { return demo.nav->stack().value(1) == "/mine/black_room/qa"; }));
    QWidget* page = demo.nav->topPage();
    auto task = cropImage(page, somePicture(), 1.0);
    ExImageCropper* cropper = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cropper = demo.app->findChild<ExImageCropper*>()) != nullptr; }));
    auto* sheet = demo.app->findChild<WindowSheet*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(waitUntil([&] { return sheet->isOpen(); }));
    QWidget* bar = demo.app->windowBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(onWindow(sheet).top(), bar->height()) << "the cropper covers the title bar";
    QWidget* close = bar->findChild<QWidget*>("windowClose");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(demo.app->childAt(onWindow(close).center()), close) << "the window's close button is hidden";
    const QRect box = onWindow(cropper);
    EXPECT_EQ(box.width(), int(DesktopMetrics::contentMax));
    EXPECT_LE(std::abs(box.center().x() - demo.app->width() / 2), 1);
    saveShot(demo.app, "wide_window_cropper.png");
    // Escape cancels the cut as the cropper's own cancel does: the page keeps its route and
    // gets no picture.
    QTest::keyClick(demo.app, Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return task.isReady(); }, 2000));
    EXPECT_FALSE(await(std::move(task)).has_value());
    EXPECT_EQ(demo.nav->stack().value(1), "/mine/black_room/qa");
}

// The goods list in the reader column: its sort menu opens under its bar and in that column,
// leaving the rail and the other columns as they were.
TEST(WideWindow, TheSortMenuOfAColumnPageOpensInThatColumn) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideFramelessShell(demo));
    ASSERT_NE(shell, nullptr);
    const auto savedHook = DesktopShell::readerVisibilityHook;
    DesktopShell::readerVisibilityHook = nullptr; // the reader stays a column of this window
    navigation().toNamed("/chowk/goods/list");
    DropDownMenu* bar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        for (DropDownMenu* m : shell->findChildren<DropDownMenu*>())
            if (m->isVisible() && m->width() > 100)
                bar = m;
        return bar != nullptr;
    }));
    QCoreApplication::processEvents();
    realClick(bar, bar->tabRect(0).center().toPoint());
    DropDownOverlay* overlay = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (overlay = bar->overlay()) != nullptr; }));
    const QRect under = onWindow(overlay);
    const QRect barBox = onWindow(bar);
    EXPECT_EQ(under.left(), barBox.left());
    EXPECT_EQ(under.width(), barBox.width());
    EXPECT_EQ(under.top(), barBox.bottom() + 1);
    EXPECT_FALSE(under.intersects(onWindow(shell->rail()))) << "the menu lies over the rail";
    saveShot(demo.app, "wide_window_sort_menu.png");
    // The tab again closes it.
    realClick(bar, bar->tabRect(0).center().toPoint());
    EXPECT_TRUE(waitUntil([&] { return bar->overlay() == nullptr; }));
    DesktopShell::readerVisibilityHook = savedHook;
}

// The dress-up item page keeps the readable width in a wide window; its bag, opened from the bag
// bar, lies over that page at the page's width, its title and "管理" above the page, not spread
// across the whole window beside it.
TEST(WideWindow, TheDressUpBagLiesOverItsItemPage) {
    DemoSession demo;
    DesktopShell* shell = nullptr;
    ASSERT_NO_FATAL_FAILURE(shell = wideFramelessShell(demo));
    ASSERT_NE(shell, nullptr);
    navigation().toNamed("/dress_details?id=1101&type=%E4%B8%BB%E9%A2%98&timeTag=1");
    const auto shown = [&](const char* name) -> QWidget* {
        for (QWidget* w : demo.app->findChildren<QWidget*>(QString::fromLatin1(name)))
            if (w->isVisible())
                return w;
        return nullptr;
    };
    // The bar's count shows once the bag has come: a tap before that finds it empty.
    ASSERT_TRUE(waitUntil([&] { return shown("bagBadge") != nullptr; }, 8000));
    EXPECT_TRUE(waitUntil([&] { return picturesSettled(demo.app); }, kPicturesWaitMs));
    QWidget* page = shown("dressDetailsView");
    ASSERT_NE(page, nullptr);
    ASSERT_LT(page->width(), kWide - 200) << "the item page is no narrower than the window";
    // Tap once the page has slid in (its curtain takes the clicks meanwhile); the bar is built again
    // on each change of the bag, so tap the one shown now.
    QWidget* bar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::processEvents();
        bar = shown("dressBagBar");
        return demo.app->findChild<QWidget*>("stackSlideCurtain") == nullptr && bar &&
               bar->findChild<QWidget*>("bagBadge");
    }));
    realClick(bar, QPoint(bar->width() / 2, 20));
    QWidget* bag = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (bag = shown("dressCheckoutView")) != nullptr; }));
    // Risen whole: its foot on the window's.
    ASSERT_TRUE(waitUntil([&] {
        const QWidget* sheet = bag->parentWidget();
        return sheet && onWindow(bag).bottom() == onWindow(sheet).bottom();
    }));
    saveShot(demo.app, "wide_window_dress_bag.png");
    const QRect over = onWindow(page);
    const QRect sheet = onWindow(bag);
    EXPECT_EQ(sheet.left(), over.left());
    EXPECT_EQ(sheet.width(), over.width());
    for (const char* name : {"bagTitle", "bagManage"}) {
        QWidget* part = bag->findChild<QWidget*>(name);
        ASSERT_NE(part, nullptr) << name;
        EXPECT_TRUE(over.contains(onWindow(part))) << name;
    }
}
