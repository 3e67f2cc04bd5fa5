#include "kavri_app/desktop/reader/reader_window.h"
#include "support/local_service_fixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;

namespace {

// The program itself, in a home of its own so it touches no real user data.
class ReaderProcess : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
    }
    void TearDown() override {
        process.kill();
        process.waitForFinished(3000);
    }
    bool output(const QString& text) {
        return kavri::testing::waitUntil(
            [&] {
                log += QString::fromUtf8(process.readAll());
                return log.contains(text);
            },
            15000);
    }
    QTemporaryDir home;
    QProcess process;
    QString log;
};

TEST_F(ReaderProcess, TheProgramInReaderModeGoesToTheReferencesRoute) {
    const ContentRef ref(ContentType::dynamic, "7", QStringLiteral("一条 \"动态\""), std::nullopt,
                         QStringLiteral("/dynamic/detail"), {{"id", "7"}});
    process.start(KAVRI_PROGRAM_PATH, {ReaderWindow::launchArgument(ref)});
    ASSERT_TRUE(process.waitForStarted());
    // The post detail opens: its controller logs once the post was asked for.
    EXPECT_TRUE(output("动态详情:")) << log.toStdString();
    EXPECT_FALSE(log.contains("多窗口参数读取异常"));
}

TEST_F(ReaderProcess, GarbageLaunchTextIsLoggedAndTheMainWindowStarts) {
    process.start(KAVRI_PROGRAM_PATH, {"{garbage"});
    ASSERT_TRUE(process.waitForStarted());
    EXPECT_TRUE(output("多窗口参数读取异常: ")) << log.toStdString();
    EXPECT_TRUE(output("数据库层已切换")) << log.toStdString(); // the main window's start-up
}

} // namespace
