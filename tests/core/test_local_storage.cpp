#include "kavri_app/utils/json/json.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::LogCapture;

namespace {

QVariantMap fileContents(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const auto v = json::parse(f.readAll());
    return v ? v->toMap() : QVariantMap();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class Preferences : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("prefs/preferences.json");
    }
    void TearDown() override { LocalStorage::close(); }
    void open() { await(LocalStorage::init(path)); }

    QTemporaryDir dir;
    QString path;
};

TEST_F(Preferences, TypedValuesRoundTripThroughTheFileAndWrongKindsFail) {
    open();
    EXPECT_FALSE(LocalStorage::getBool("nothing"));
    EXPECT_EQ(LocalStorage::boolean("nothing"), std::nullopt);
    EXPECT_EQ(LocalStorage::getString("nothing"), std::nullopt);
    EXPECT_TRUE(await(LocalStorage::setString("theme_mode", "dark")));
    EXPECT_TRUE(await(LocalStorage::setBool("isOnSell", true)));
    EXPECT_TRUE(await(LocalStorage::setInt("home_pop_num", 3)));
    EXPECT_TRUE(
        await(LocalStorage::setJSON("storage_comic_key", QVariantMap{{"7", QVariantMap{{"page", 2.0}}}})));

    LocalStorage::close();
    open(); // everything came from the file
    EXPECT_EQ(LocalStorage::getString("theme_mode"), QString("dark"));
    EXPECT_EQ(LocalStorage::boolean("isOnSell"), true);
    EXPECT_EQ(LocalStorage::getInt("home_pop_num"), 3);
    const QVariant comic = LocalStorage::getJSON("storage_comic_key");
    EXPECT_EQ(comic.toMap()["7"].toMap()["page"].metaType(),
              QMetaType::fromType<double>()); // 2.0 stays a real
    EXPECT_THROW(LocalStorage::getString("isOnSell"), std::exception);
    EXPECT_THROW(LocalStorage::getBool("theme_mode"), std::exception);

    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Preferences, UndecodableJsonIsRemovedOnReadAndNullIsNothingButKept) {
    open();
    LogCapture log;
    await(LocalStorage::setString("storage_dynamic_key", "{not json"));
    await(LocalStorage::setBool("storage_topic_key", true));
    EXPECT_FALSE(LocalStorage::getJSON("storage_dynamic_key").isValid());
    EXPECT_TRUE(log.contains("LocalStorage.getJSON error: key=storage_dynamic_key, error="));
    EXPECT_EQ(LocalStorage::getString("storage_dynamic_key"), std::nullopt);
    EXPECT_FALSE(LocalStorage::getJSON("storage_topic_key").isValid()); // a flag is not JSON text
    EXPECT_TRUE(log.contains("LocalStorage.getJSON error: key=storage_topic_key, error="));
    EXPECT_FALSE(fileContents(path).contains("storage_dynamic_key"));
    EXPECT_FALSE(fileContents(path).contains("storage_topic_key"));

    log.clear();
    EXPECT_TRUE(await(LocalStorage::setJSON("storage_dynamic_key", QVariant())));
    EXPECT_EQ(LocalStorage::getString("storage_dynamic_key"), QString("null"));
    EXPECT_FALSE(LocalStorage::getJSON("storage_dynamic_key").isValid());
    EXPECT_TRUE(LocalStorage::containsKey("storage_dynamic_key"));
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST_F(Preferences, LargeJsonIsLoggedAboveTheThresholdAndStoredAnyway) {
    open();
    LogCapture log;
    // A JSON text literal: two quotes around the letters.
    const QString exactly(255998, QLatin1Char('a'));
    EXPECT_TRUE(await(LocalStorage::setJSON("big", exactly)));
    EXPECT_FALSE(log.contains("数据较大"));
    const QString oneMore(255999, QLatin1Char('a'));
    EXPECT_TRUE(await(LocalStorage::setJSON("big", oneMore)));
    EXPECT_EQ(log.lines(), QStringList{"LocalStorage.setJSON 警告: key=big 数据较大 500.0 KB"});
    EXPECT_EQ(LocalStorage::getJSON("big").toString(), oneMore);
}

TEST_F(Preferences, TheSizeCapCleansEverythingButTheEssentialKeys) {
    // user_profile (24 + 2) + theme_mode (20 + 8) + "k" (2) + 2 per filler letter.
    struct Case {
        qsizetype filler;
        qint64 size;
        bool cleaned;
    };
    for (const Case& c : {Case{1048548, 2097152, false}, Case{1048549, 2097154, true}}) {
        QVariantMap m;
        m["user_profile"] = "x";
        m["theme_mode"] = "dark";
        m["k"] = QString(c.filler, QLatin1Char('z'));
        writeFile(path, json::write(m));
        LogCapture log;
        open();
        SCOPED_TRACE(c.size);
        EXPECT_EQ(LocalStorage::containsKey("k"), !c.cleaned);
        EXPECT_EQ(fileContents(path).contains("k"), !c.cleaned);
        EXPECT_EQ(LocalStorage::getString("user_profile"), QString("x"));
        EXPECT_EQ(LocalStorage::getString("theme_mode"), QString("dark"));
        if (c.cleaned) {
            EXPECT_TRUE(log.contains("LocalStorage 存储超限: 2.00 MB，自动清理非关键数据"));
            EXPECT_TRUE(log.contains("LocalStorage: 清理了 1 个非关键 key"));
            EXPECT_TRUE(log.contains("LocalStorage 清理完成: 54 B"));
        } else {
            EXPECT_EQ(LocalStorage::estimateTotalSize(), c.size);
            EXPECT_TRUE(log.lines().isEmpty());
        }
        LocalStorage::close();
    }
}

TEST(PreferencesSize, FormatBytes) {
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 B"},           {1023, "1023 B"},       {1024, "1.0 KB"},
        {512002, "500.0 KB"}, {1048575, "1024.0 KB"}, {1048576, "1.00 MB"},
    };
    for (const auto& [n, text] : cases)
        EXPECT_EQ(LocalStorage::formatBytes(n), QString(text)) << n;
}

TEST_F(Preferences, ABrokenFileIsRecoveredInTwoStages) {
    // Stage one: a value of a kind the store does not hold, outside the essential keys.
    writeFile(path,
              R"({"user_profile":"{}","theme_mode":"dark","odd":{"nested":1},"user_local_keywords":"[]"})");
    {
        LogCapture log;
        open();
        EXPECT_TRUE(log.contains("LocalStorage.init 异常，尝试清理非关键数据: "));
        EXPECT_TRUE(log.contains("LocalStorage: 清理了 2 个非关键 key"));
        EXPECT_FALSE(log.contains("清理后仍失败"));
        EXPECT_EQ(LocalStorage::keys(), (QStringList{"theme_mode", "user_profile"}));
        EXPECT_EQ(fileContents(path).keys(), (QStringList{"theme_mode", "user_profile"}));
        LocalStorage::close();
    }
    // Stage two: nothing readable at all.
    writeFile(path, "\x01garbage{");
    LogCapture log;
    open();
    EXPECT_TRUE(log.contains("LocalStorage.init 异常，尝试清理非关键数据: "));
    EXPECT_TRUE(log.contains("LocalStorage.init 清理后仍失败，清空全部: "));
    EXPECT_TRUE(LocalStorage::keys().isEmpty());
    EXPECT_TRUE(await(LocalStorage::setBool("device_already_open", true)));
    EXPECT_EQ(fileContents(path).value("device_already_open"), QVariant(true));
}

// ---- other processes ---------------------------------------------------------------------

// Runs this test program again as a second process doing `mode` on the store at `path`.
QProcess* startChild(const QString& mode, const QString& path) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KAVRI_PREFS_CHILD", mode);
    env.insert("KAVRI_PREFS_PATH", path);
    p->setProcessEnvironment(env);
    p->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PreferencesChild.Run"});
    return p;
}

// Not a test of its own: the body of the second process.
TEST(PreferencesChild, Run) {
    const QString mode = qEnvironmentVariable("KAVRI_PREFS_CHILD");
    if (mode.isEmpty())
        GTEST_SKIP() << "runs only as the second process of another test";
    const QString path = qEnvironmentVariable("KAVRI_PREFS_PATH");
    await(LocalStorage::init(path));
    if (mode == "crash") {
        // Dies after the new file is written, before it replaces the old one.
        LocalStorage::setBeforeReplaceHook([] { ::_exit(3); });
        await(LocalStorage::setString("a", "changed"));
    } else if (mode == "writer") {
        for (int i = 0; i < 60; ++i)
            ASSERT_TRUE(await(LocalStorage::setString(QString("child_%1").arg(i), "c")));
    }
    LocalStorage::close();
}

TEST_F(Preferences, ACrashBetweenWriteAndRenameLosesNothing) {
    open();
    await(LocalStorage::setString("a", "1"));
    await(LocalStorage::setInt("b", 2));
    std::unique_ptr<QProcess> child(startChild("crash", path));
    ASSERT_TRUE(child->waitForFinished(30000));
    EXPECT_EQ(child->exitCode(), 3) << child->readAllStandardOutput().toStdString();

    EXPECT_EQ(fileContents(path).value("a"), QVariant("1"));
    EXPECT_EQ(fileContents(path).value("b"), QVariant(qint64(2)));
    LocalStorage::close();
    open();
    EXPECT_EQ(LocalStorage::getString("a"), QString("1"));
    // The lock the dead process held does not block the next write.
    EXPECT_TRUE(await(LocalStorage::setString("c", "3")));
    EXPECT_EQ(fileContents(path).keys(), (QStringList{"a", "b", "c"}));
}

TEST_F(Preferences, TwoProcessesWritingDifferentKeysBothSurvive) {
    open();
    std::unique_ptr<QProcess> child(startChild("writer", path));
    ASSERT_TRUE(child->waitForStarted(30000));
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(await(LocalStorage::setString(QString("parent_%1").arg(i), "p")));
    ASSERT_TRUE(child->waitForFinished(30000));
    EXPECT_EQ(child->exitCode(), 0) << child->readAllStandardOutput().toStdString();
    // The parent wrote once more after the child finished: its copy never had the child's keys.
    ASSERT_TRUE(await(LocalStorage::setString("parent_last", "p")));

    const QVariantMap onDisk = fileContents(path);
    for (int i = 0; i < 60; ++i) {
        EXPECT_TRUE(onDisk.contains(QString("parent_%1").arg(i))) << i;
        EXPECT_TRUE(onDisk.contains(QString("child_%1").arg(i))) << i;
    }
    EXPECT_FALSE(LocalStorage::containsKey("child_0")); // this process's copy is its own...
    LocalStorage::reload();
    EXPECT_EQ(LocalStorage::getString("child_59"), QString("c")); // ...until reload()
}

} // namespace
