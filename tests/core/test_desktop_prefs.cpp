/*
 * Checks how window and panel geometry is turned into text, kept in a JSON preferences file and
 * parsed back within bounds. The store tests open LocalStorage on a temporary file, save through
 * DesktopPrefs and then read the file directly. Saves reach the disk later than the call, so a
 * test waits for the last key it saved before it looks at the others. The final test starts this
 * same binary as a second process on the same file, to see that neither side drops the other's
 * keys.
 */
#include "kavri_app/json/json.h"
#include "kavri_app/manager/desktop/desktop_prefs.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::waitUntil;

namespace {

// Reads the file without LocalStorage, so a value still held in memory cannot pass for a written
// one. A file that cannot be opened or parsed gives an empty map, which lets a waiting caller
// simply try again.
QVariantMap onDisk(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const auto v = json::parse(f.readAll());
    return v ? v->toMap() : QVariantMap();
}

TEST(DesktopPrefsText, ParsersKeepTheirBounds) {
    struct RectCase {
        const char* text;
        std::optional<QRectF> rect;
    };
    // The smallest accepted frame is 420 by 400, and its position may go down to -10000. One step
    // below is refused, as 419, 399 and -10001 show, and so is a text with three or five numbers.
    const RectCase rects[] = {
        {"10,20,1000,800", QRectF(10, 20, 1000, 800)},
        {"10,20,419,800", std::nullopt},
        {"10,20,800,399", std::nullopt},
        {"-10001,0,800,600", std::nullopt},
        {"-10000,-10000,420,400", QRectF(-10000, -10000, 420, 400)},
        {"10,20,800", std::nullopt},
        {"10,20,800,600,1", std::nullopt},
        {"a,20,800,600", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : rects)
        EXPECT_EQ(DesktopPrefs::parseRect(QString::fromLatin1(c.text)), c.rect) << c.text;
    EXPECT_FALSE(DesktopPrefs::parseRect(std::nullopt));
    EXPECT_EQ(DesktopPrefs::parseRect(QStringLiteral("10,20,1000,800"))->bottomRight(), QPointF(1010, 820));

    // A size may go down to 200 a side, less than a frame may. An offset shares the frame's lower
    // bound of -10000, and half a unit below it is already refused.
    EXPECT_FALSE(DesktopPrefs::parseSize(QStringLiteral("199,500")));
    EXPECT_EQ(DesktopPrefs::parseSize(QStringLiteral("200,200")), QSizeF(200, 200));
    EXPECT_FALSE(DesktopPrefs::parseSize(QStringLiteral("300")));
    EXPECT_EQ(DesktopPrefs::parseOffset(QStringLiteral("-10000,-10000")), QPointF(-10000, -10000));
    EXPECT_FALSE(DesktopPrefs::parseOffset(QStringLiteral("-10000.5,0")));
    EXPECT_EQ(DesktopPrefs::parseWidth(QStringLiteral("300.0")), 300.0);
    EXPECT_FALSE(DesktopPrefs::parseWidth(QStringLiteral("abc")));
    EXPECT_FALSE(DesktopPrefs::parseWidth(std::nullopt));

    // Frames are rounded to whole numbers, so 1076.5 becomes 1077, while widths keep one decimal,
    // so 366.18 becomes 366.2.
    EXPECT_EQ(DesktopPrefs::frameText(QRectF(10.6, 20.4, 1076.5, 820)), "11,20,1077,820");
    EXPECT_EQ(DesktopPrefs::widthText(300), "300.0");
    EXPECT_EQ(DesktopPrefs::widthText(366.18), "366.2");
}

class DesktopPrefsStore : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("preferences.json");
        await(LocalStorage::init(path));
    }
    void TearDown() override { LocalStorage::close(); }
    bool reached(const QString& key, const QString& text) {
        return waitUntil([&] { return onDisk(path).value(key) == QVariant(text); });
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(DesktopPrefsStore, EveryKeyIsWrittenAsTextAndReadBack) {
    EXPECT_FALSE(DesktopPrefs::windowFrame());
    EXPECT_FALSE(DesktopPrefs::windowMaximized());
    EXPECT_FALSE(DesktopPrefs::pendingPanelRef());

    DesktopPrefs::saveWindowFrame(QRectF(12, 40, 1077, 820));
    DesktopPrefs::saveWindowMaximized(true);
    DesktopPrefs::saveListWidth(300);
    DesktopPrefs::saveReaderWidth(412.26);
    DesktopPrefs::saveReaderWindowSize(QSizeF(640, 900));
    DesktopPrefs::saveReaderWindowPosition(QPointF(-20, 30));
    DesktopPrefs::savePendingPanelRef(QStringLiteral(R"({"type":"dynamic","id":"1"})"));
    DesktopPrefs::saveTrayHintShown();
    // The hint was saved last, so once it is on disk the earlier saves are expected there too.
    ASSERT_TRUE(reached(DesktopPrefs::kTrayHintShown, "1"));
    const QVariantMap file = onDisk(path);
    EXPECT_EQ(file.value("desktop_window_frame"), "12,40,1077,820");
    EXPECT_EQ(file.value("desktop_window_maximized"), "1");
    EXPECT_EQ(file.value("desktop_list_width"), "300.0");
    EXPECT_EQ(file.value("desktop_reader_width"), "412.3");
    EXPECT_EQ(file.value("desktop_reader_window_size"), "640,900");
    EXPECT_EQ(file.value("desktop_reader_window_position"), "-20,30");

    EXPECT_EQ(DesktopPrefs::windowFrame(), QRectF(12, 40, 1077, 820));
    EXPECT_TRUE(DesktopPrefs::windowMaximized());
    EXPECT_EQ(DesktopPrefs::listWidth(), 300.0);
    EXPECT_EQ(DesktopPrefs::readerWindowSize(), QSizeF(640, 900));
    EXPECT_EQ(DesktopPrefs::readerWindowPosition(), QPointF(-20, 30));
    EXPECT_TRUE(DesktopPrefs::pendingPanelRef());
    EXPECT_TRUE(DesktopPrefs::trayHintShown());

    // Clearing writes an empty text instead of dropping the key, and the getter reads that text as
    // nothing.
    DesktopPrefs::savePendingPanelRef(std::nullopt);
    ASSERT_TRUE(reached(DesktopPrefs::kPendingPanelRef, ""));
    EXPECT_FALSE(DesktopPrefs::pendingPanelRef());
    await(LocalStorage::setString(DesktopPrefs::kWindowMaximized, "true"));
    EXPECT_FALSE(DesktopPrefs::windowMaximized());
}

TEST(DesktopPrefsClosed, AStoreThatIsNotOpenGivesNothingAndTakesNothing) {
    LocalStorage::close();
    EXPECT_FALSE(DesktopPrefs::listWidth());
    EXPECT_FALSE(DesktopPrefs::trayHintShown());
    DesktopPrefs::saveListWidth(250); // ignored, no failure
}

// Not a test of its own: the body of the second process.
TEST(DesktopPrefsChild, Run) {
    // In an ordinary run of the suite the variable is unset and this test skips itself; the parent
    // test sets it to share its file.
    const QString path = qEnvironmentVariable("KAVRI_DESKTOP_PREFS_PATH");
    if (path.isEmpty())
        GTEST_SKIP() << "runs only as the second process of another test";
    await(LocalStorage::init(path));
    for (int i = 0; i < 40; ++i) {
        DesktopPrefs::saveReaderWindowSize(QSizeF(600 + i, 800));
        DesktopPrefs::saveReaderWindowPosition(QPointF(i, 10));
    }
    const bool done =
        waitUntil([&] { return onDisk(path).value(DesktopPrefs::kReaderWindowPosition) == "39,10"; });
    // Closes before the assertion, because a failed ASSERT_TRUE leaves the test at once.
    LocalStorage::close();
    ASSERT_TRUE(done);
}

TEST_F(DesktopPrefsStore, AReaderProcessAndTheMainProcessLoseNoneOfEachOthersKeys) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KAVRI_DESKTOP_PREFS_PATH", path);
    child.setProcessEnvironment(env);
    // From here both processes write to one file: the child saves the two reader keys, this one
    // the frame and the list width. The last round has i at 39, which gives 639,800 and 39,10
    // there, and 39,0,1077,820 and 239.0 here.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=DesktopPrefsChild.Run"});
    ASSERT_TRUE(child.waitForStarted(30000));
    for (int i = 0; i < 40; ++i) {
        DesktopPrefs::saveWindowFrame(QRectF(i, 0, 1077, 820));
        DesktopPrefs::saveListWidth(200 + i);
    }
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    ASSERT_TRUE(reached(DesktopPrefs::kListWidth, "239.0"));
    DesktopPrefs::saveWindowMaximized(false); // one more write from a copy that never saw the child's keys

    ASSERT_TRUE(reached(DesktopPrefs::kWindowMaximized, "0"));
    const QVariantMap file = onDisk(path);
    EXPECT_EQ(file.value(DesktopPrefs::kWindowFrame), "39,0,1077,820");
    EXPECT_EQ(file.value(DesktopPrefs::kReaderWindowSize), "639,800");
    EXPECT_EQ(file.value(DesktopPrefs::kReaderWindowPosition), "39,10");
    // The getters answer from this process's own copy, so it is reloaded before the child's size
    // is asked for.
    LocalStorage::reload();
    EXPECT_EQ(DesktopPrefs::readerWindowSize(), QSizeF(639, 800));
}

} // namespace
