// Picking and saving pictures: safe names, never replacing a file, the Downloads folder.
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_util.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::LocalService;

namespace {

// Writes down feedback calls in the order they arrive, one text per call, so a test can compare
// the whole sequence at once. The kind of a toast is dropped, and a snackbar leaves no entry.
struct FeedbackEvents final : Feedback {
    QStringList events;
    void toast(const QString& text, ToastKind) override { events << "toast:" + text; }
    void showLoading(const QString& status) override { events << "loading:" + status; }
    void dismissLoading() override { events << "dismiss"; }
    void snackbar(const QString&, const QString&) override {}
};

// Hands back a prepared list instead of opening a window. The flag holds just the latest request,
// so a test has to read it before the next pick overwrites it.
struct FakeDialog final : ImageFileDialog {
    QStringList answer;
    bool askedMultiple = false;
    QStringList openImages(bool multiple) override {
        askedMultiple = multiple;
        return answer;
    }
};

QByteArray pngBytes(int w, int h) {
    QImage img(w, h, QImage::Format_RGB32);
    // A QImage made from a size starts with undefined pixels, so it is filled before it is
    // encoded.
    img.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

// The container owns the doubles, while the fixture keeps plain pointers to two of them for
// reading. Those pointers hold until TearDown removes the registrations, which happens before the
// temporary folder is deleted.
class ImageSavingTest : public ::testing::Test {
protected:
    void SetUp() override {
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(_root.path()));
        auto feedback = std::make_unique<FeedbackEvents>();
        // The pointer is taken before the move, because the unique_ptr is empty afterwards.
        _feedback = feedback.get();
        di().put<Feedback>(std::move(feedback));
        auto dialog = std::make_unique<FakeDialog>();
        _dialog = dialog.get();
        di().put<ImageFileDialog>(std::move(dialog));
    }
    void TearDown() override {
        di().remove<PlatformFolders>();
        di().remove<Feedback>();
        di().remove<ImageFileDialog>();
    }
    QString downloads() const { return _root.path() + "/Downloads"; }
    // Sorted by name, so "shot (1).png" comes before "shot.png": a space sorts ahead of a dot.
    QStringList savedNames() const { return QDir(downloads()).entryList(QDir::Files, QDir::Name); }
    // The file is closed by its destructor on return, so the bytes are on disk by the time the
    // caller uses the path.
    QString writeSource(const QString& name, const QByteArray& bytes) {
        const QString path = _root.path() + "/" + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    QTemporaryDir _root;
    FeedbackEvents* _feedback = nullptr;
    FakeDialog* _dialog = nullptr;
};

// Each row gives an outside name, the wanted extension and the result. "Aux.tar.gz" with "png"
// loses its last extension, is matched as a device by the part before the first dot and becomes
// "_Aux.tar.png". A name with nothing usable left falls back to "image".
TEST(SafeNames, OutsideNamesAreReduced) {
    const struct {
        const char* raw;
        const char* ext;
        const char* expected;
    } cases[] = {
        {"cover.jpg", "jpg", "cover.jpg"},
        {"../../etc/passwd", "png", "passwd.png"},
        {".hidden.jpg", "png", "hidden.png"}, // no leading dot; the extension is what the bytes are
        {"a b&c;rm -rf.gif", "gif", "a_b_c_rm_-rf.gif"},
        {"图片.jpg", "jpg", "image.jpg"},
        {"C:\\Users\\x\\shot.PNG", "png", "shot.png"},
        {"photo.jpg?x=1#y", "webp", "photo.webp"},
        {"", "", "image"},
        {"name", "p/n g", "name.png"},
        // Names that Windows takes for devices, in any case and with any extension, and names
        // it would shorten at a trailing dot or space.
        {"con", "png", "_con.png"},
        {"NUL.txt", "jpg", "_NUL.jpg"},
        {"Aux.tar.gz", "png", "_Aux.tar.png"},
        {"com1", "gif", "_com1.gif"},
        {"LPT9.jpg", "jpg", "_LPT9.jpg"},
        {"prn", "", "_prn"},
        {"console", "png", "console.png"},
        {"com10", "png", "com10.png"},
        {"report. .jpg", "jpg", "report._.jpg"},
        {"report..", "png", "report.png"},
        {"report ", "png", "report_.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DesktopMedia::safeBaseName(QString::fromUtf8(c.raw), c.ext), QString::fromUtf8(c.expected))
            << c.raw;
}

// The extension follows the content, so shot.jpg holding PNG bytes is saved as shot.png. The
// second save finds that name taken and gets " (1)" before the extension.
TEST_F(ImageSavingTest, SavingTwiceUnderOneNameKeepsBoth) {
    const QString source = writeSource("shot.jpg", pngBytes(10, 10)); // a PNG whatever its name says
    const SaveResult first = await(DesktopMedia::saveFile(source));
    const SaveResult second = await(DesktopMedia::saveFile(source));
    ASSERT_TRUE(first.isSuccess);
    ASSERT_TRUE(second.isSuccess);
    EXPECT_EQ(first.filePath, downloads() + "/shot.png");
    EXPECT_EQ(second.filePath, downloads() + "/shot (1).png");
    EXPECT_EQ(savedNames(), (QStringList{"shot (1).png", "shot.png"}));

    // Bare bytes bring no name along, so one is made up with the "kavri_" prefix and the extension
    // of the detected format.
    const SaveResult bytes = await(DesktopMedia::saveBytes(pngBytes(4, 4)));
    EXPECT_TRUE(bytes.isSuccess);
    EXPECT_TRUE(QFileInfo(bytes.filePath).fileName().startsWith("kavri_"));
    EXPECT_TRUE(bytes.filePath.endsWith(".png"));
    // A missing source comes back as an unsuccessful result, not as an exception.
    EXPECT_FALSE(await(DesktopMedia::saveFile(_root.path() + "/missing.png")).isSuccess);
}

TEST_F(ImageSavingTest, WithoutADownloadsFolderTheDocumentsFolderServes) {
    // Takes the place of the folders registered in SetUp, this time without Downloads, so the save
    // has to fall back.
    di().put<PlatformFolders>(std::make_unique<FixedFolders>(_root.path(), false));
    const SaveResult r = await(DesktopMedia::saveBytes(pngBytes(4, 4)));
    ASSERT_TRUE(r.isSuccess);
    EXPECT_EQ(QFileInfo(r.filePath).absolutePath(), _root.path() + "/documents");
}

TEST_F(ImageSavingTest, PickersFollowTheDialog) {
    // An empty answer is what a cancelled dialog gives; the pickers then return no value.
    _dialog->answer = {};
    EXPECT_FALSE(await(ImageUtil::pickMultiImage()));
    EXPECT_TRUE(_dialog->askedMultiple);
    EXPECT_FALSE(await(ImageUtil::cameraImage()));
    EXPECT_FALSE(_dialog->askedMultiple);

    const QString a = writeSource("a.png", pngBytes(30, 20));
    // Empty paths are dropped but duplicates stay: {a, "", a} becomes {a, a}.
    _dialog->answer = {a, QString(), a};
    EXPECT_EQ(await(DesktopMedia::pickImages(true)), (QStringList{a, a}));
    // The same answer serves a picker that wants one picture. Unequal sides, 30 by 20, would show
    // width and height being swapped.
    const auto design = await(ImageUtil::designImage());
    ASSERT_TRUE(design);
    EXPECT_EQ(design->file, a);
    EXPECT_EQ(design->width, 30);
    EXPECT_EQ(design->height, 20);

    // A file that can't be read as a picture still yields a result, with width 0, so having a
    // value doesn't prove that the picture is readable.
    _dialog->answer = {writeSource("b.png", "not a picture")};
    const auto broken = await(ImageUtil::designImage());
    ASSERT_TRUE(broken);
    EXPECT_EQ(broken->width, 0);

    int granted = 0;
    // The second callback must run exactly once and before the call returns, since the counter is
    // read straight after it.
    ImageUtil::checkPermission([] { FAIL(); }, [&] { ++granted; }, [] { FAIL(); });
    EXPECT_EQ(granted, 1);
}

TEST_F(ImageSavingTest, SavePreviewReportsEitherWay) {
    await(ImageUtil::savePreview(pngBytes(4, 4)));
    // The overlay goes away before the toast appears; the comparison fixes that order as well as
    // the texts.
    EXPECT_EQ(_feedback->events, (QStringList{"loading:正在保存...", "dismiss", "toast:保存成功"}));
    _feedback->events.clear();
    // No bytes at all takes the same path as a save, overlay included, and ends in the failure
    // toast.
    await(ImageUtil::savePreview(std::nullopt));
    EXPECT_EQ(_feedback->events, (QStringList{"loading:正在保存...", "dismiss", "toast:保存失败"}));
}

TEST_F(ImageSavingTest, SaveOriginalDownloadsWatermarksAndNeverReplaces) {
    LocalService service;
    ASSERT_TRUE(service.isRunning());
    service.exportAddresses();
    const QString address = service.imageHost() + "demo/cover.jpg";
    await(ImageUtil::saveOriginal(address));
    await(ImageUtil::saveOriginal(address));
    // Both downloads come from one address, so the second is numbered rather than written over the
    // first.
    EXPECT_EQ(savedNames(), (QStringList{"cover (1).jpg", "cover.jpg"}));
    EXPECT_EQ(_feedback->events.count("toast:保存成功"), 2);
    EXPECT_EQ(_feedback->events.count("dismiss"), 2);

    _feedback->events.clear();
    await(ImageUtil::saveOriginal(address, QStringLiteral("小舟"), true));
    const QStringList marked = savedNames().filter("watermarked_");
    // Stops the test here if nothing was marked, because first() on an empty list is not allowed.
    ASSERT_EQ(marked.size(), 1);
    QImage img(downloads() + "/" + marked.first());
    EXPECT_EQ(img.size(), QSize(1200, 800));

    // An animated picture is saved as it is, without a watermark.
    await(ImageUtil::saveOriginal(service.imageHost() + "demo/anim.gif", QStringLiteral("小舟"), true));
    EXPECT_TRUE(savedNames().contains("anim.gif"));

    // A failed download still takes the overlay down and says so.
    _feedback->events.clear();
    await(ImageUtil::saveOriginal(service.imageHost() + "demo/none.jpg"));
    EXPECT_EQ(_feedback->events, (QStringList{"loading:正在保存...", "dismiss", "toast:保存失败"}));
    EXPECT_TRUE(QDir(_root.path() + "/tmp/kavri").exists()); // downloads are kept in our own folder
}

} // namespace
