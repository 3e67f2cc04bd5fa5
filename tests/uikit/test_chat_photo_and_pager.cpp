/*
 * Drives the chat photo viewer, the image grid and the paged image dialog as real widgets and
 * checks what they report or hand on. The web addresses point at port 1 of the local machine, so
 * the checks rest on layout, counters and files on disk, not on a download. Feedback and
 * Navigation are replaced by recording doubles in the shared container di(). The container owns
 * each double while the test keeps a raw pointer to read what was recorded.
 */
#include "core/api_fakes.h"
#include "kavri_app/component/chat_photo_screen_view.h"
#include "kavri_app/component/image_page_dialog.h"
#include "kavri_app/component/show_image_widget.h"
#include "kavri_app/component/viewer_action_sheet.h"
#include "kavri_app/component/zoomable_gallery.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/route_log.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Keeps a recording Feedback registered for one test. Declare it before the widget under test:
// locals are destroyed in reverse order, so the widget goes first and the double outlives it.
struct FeedbackScope {
    FeedbackScope() {
        auto owned = std::make_unique<RecordingFeedback>();
        // Taken before the move, since owned is null afterwards.
        feedback = owned.get();
        di().put<Feedback>(std::move(owned));
    }
    ~FeedbackScope() { di().remove<Feedback>(); }
    RecordingFeedback* feedback = nullptr;
};

// Writes a one-colour PNG under chat_images/7/c1 and returns its full path. The folder is made
// first because QImage::save does not create missing directories.
QString writePicture(const QTemporaryDir& dir, const QString& name, QColor colour) {
    QDir(dir.path()).mkpath("chat_images/7/c1");
    const QString path = dir.filePath("chat_images/7/c1/" + name);
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    image.save(path, "PNG");
    return path;
}

} // namespace

TEST(ChatPhotoScreen, LocalPathsAreCachedFilesOrAnythingButAWebAddress) {
    EXPECT_FALSE(ChatPhotoScreen::isLocalPath(""));
    EXPECT_TRUE(ChatPhotoScreen::isLocalPath("/home/u/chat_images/7/a.png"));
    // The chat_images part outweighs the web scheme; the same host without that part is not local.
    EXPECT_TRUE(ChatPhotoScreen::isLocalPath("https://h/chat_images/a.png"));
    EXPECT_TRUE(ChatPhotoScreen::isLocalPath("/tmp/a.png"));
    EXPECT_FALSE(ChatPhotoScreen::isLocalPath("https://h/a.png"));
    EXPECT_FALSE(ChatPhotoScreen::isLocalPath("http://h/a.png"));
}

TEST(ChatPhotoScreen, ACachedPictureShowsFromDiskAndSavesItsFileElseTheAddress) {
    FeedbackScope scope;
    QTemporaryDir dir;
    const QString cached = writePicture(dir, "a.png", Qt::red);
    const QString gone = dir.filePath("chat_images/7/c1/gone.png");
    // One page per case: a file that exists, a file that is missing but has an address, and a web
    // address with nothing to save from.
    ChatPhotoScreen screen({cached, gone, "http://127.0.0.1:1/c.png"},
                           {"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png", ""}, 0);
    screen.resize(360, 640);
    QStringList files, urls;
    // Both savers only record, so the test can tell which of the two a save went to.
    screen.setFileSaver([&](const QString& p) { files << p; });
    screen.setUrlSaver([&](const QString& u) { urls << u; });
    // The picture arrives asynchronously, so the page image is null at first.
    ASSERT_TRUE(waitUntil([&] { return !screen.gallery()->pageImage(0).isNull(); }));
    EXPECT_EQ(screen.gallery()->pageImage(0).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(screen.counterText(), "1/3");

    ViewerActionSheet* sheet = screen.openMenu();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->labels(), QStringList({"保存到相册", "取消"}));
    sheet->trigger("保存到相册");
    EXPECT_EQ(files, QStringList{cached});
    EXPECT_TRUE(urls.isEmpty());

    screen.gallery()->setCurrentIndex(1); // its cached file is gone: the address is saved
    screen.saveCurrent();
    EXPECT_EQ(urls, QStringList{"http://127.0.0.1:1/b.png"});
    screen.gallery()->setCurrentIndex(2); // expired on the server, nothing on disk
    screen.saveCurrent();
    // Still the single entry from the page before: with neither file nor address, the save ends in
    // a toast.
    EXPECT_EQ(urls.size(), 1);
    ASSERT_FALSE(scope.feedback->toasts.isEmpty());
    EXPECT_EQ(scope.feedback->toasts.last().text, "图片已过期，无法保存");
    EXPECT_EQ(screen.counterText(), "3/3");

    screen.grab().save(KAVRI_TEST_OUTPUT_DIR "/chat_photo_screen.png");
}

TEST(ChatPhotoScreen, OpensAtItsStartIndexAndAVanishedFileIsReported) {
    FeedbackScope scope;
    ChatPhotoScreen screen(
        {"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png", "http://127.0.0.1:1/c.png"}, {"", "", ""},
        2);
    // The start index counts from zero and the counter from one, so 2 reads as 3/3.
    EXPECT_EQ(screen.counterText(), "3/3");
    await(saveLocalPicture("/nonexistent/chat_images/x.png"));
    ASSERT_EQ(scope.feedback->toasts.size(), 1);
    EXPECT_EQ(scope.feedback->toasts[0].text, "本地文件不存在");
    // The missing file is reported without a loading indicator having been raised.
    EXPECT_TRUE(scope.feedback->loadings.isEmpty());
}

TEST(ShowImageWidget, LayoutByCountAndATapOpensTheViewer) {
    auto urls = [](int n) {
        QStringList out;
        for (int i = 0; i < n; ++i)
            out << QString("http://127.0.0.1:1/r%1.png").arg(i);
        return out;
    };
    struct Case {
        int count;
        int columns;
        int height; // at 300 wide
    };
    // 2 and 4 in two columns of (300 - 70 - 6) / 2 = 112; others in three of (300 - 12) / 3 = 96.
    for (const Case c : {Case{0, 1, 0}, Case{1, 1, 160}, Case{2, 2, 112}, Case{3, 3, 96}, Case{4, 2, 230},
                         Case{5, 3, 198}, Case{9, 3, 300}}) {
        ShowImageWidget grid(urls(c.count));
        EXPECT_EQ(grid.columns(), c.columns) << c.count;
        // Rows are 6 apart: 4 pictures make 2 * 112 + 6 = 230, 5 make 2 * 96 + 6 = 198, and 9 make
        // 3 * 96 + 2 * 6 = 300. A single picture is 160 high and an empty grid takes no height.
        EXPECT_EQ(grid.heightForWidth(300), c.height) << c.count;
    }
    ShowImageWidget four(urls(4));
    // Index 3 is the second column of the second row, so both offsets are 112 + 6 = 118.
    EXPECT_EQ(four.cellRect(3, 300), QRect(118, 118, 112, 112));
    EXPECT_LE(four.cellRect(1, 300).right(), 300 - 70);

    auto owned = std::make_unique<RouteLog>();
    RouteLog* nav = owned.get();
    di().put<Navigation>(std::move(owned));
    ShowImageWidget one(urls(1));
    one.resize(300, one.heightForWidth(300));
    QWidget* cell = one.findChildren<QWidget*>().value(0);
    ASSERT_NE(cell, nullptr);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // A tap is a press and a release at the same point. sendEvent delivers directly, so the route
    // can be checked without running the event loop.
    QApplication::sendEvent(cell, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &release);
    ASSERT_EQ(nav->routes, QStringList{"/PhotoScreen"});
    EXPECT_EQ(nav->arguments[0].value("index").toInt(), 0);
    EXPECT_EQ(nav->arguments[0].value("imgList").toList().size(), 1);
    di().remove<Navigation>();
}

TEST(ImagePageDialog, CountsItsPagesAndClosesFromItsButton) {
    int closed = 0;
    ImagePageDialog dialog(
        {"http://127.0.0.1:1/a.png", "http://127.0.0.1:1/b.png", "http://127.0.0.1:1/c.png"}, QSize(400, 800),
        [&] { ++closed; });
    EXPECT_EQ(dialog.counterText(), "1/3");
    // For 400 by 800 the gallery comes out 32 narrower and 65 percent as tall.
    EXPECT_EQ(dialog.gallery()->size(), QSize(368, 520));
    dialog.gallery()->setCurrentIndex(2);
    EXPECT_EQ(dialog.counterText(), "3/3");
    dialog.closeButton()->click();
    // Counting the calls, instead of setting a flag, also catches a callback that runs twice.
    EXPECT_EQ(closed, 1);
}
