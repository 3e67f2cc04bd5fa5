#include "kavri_app/json/json.h"
#include "kavri_app/platform/quit_signals.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/json_file.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::fileContents;
using kavri::testing::LogCapture;
using kavri::testing::waitUntil;

namespace {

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
    LocalStorage::flushNow(); // the removals were started, not waited for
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
        LocalStorage::flushNow();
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
    // Stage one: a value of a kind the store does not hold; it goes, every other key stays.
    writeFile(path,
              R"({"user_profile":"{}","theme_mode":"dark","odd":{"nested":1},"user_local_keywords":"[]"})");
    {
        LogCapture log;
        open();
        LocalStorage::flushNow();
        EXPECT_TRUE(log.contains("LocalStorage.init 异常，尝试清理非关键数据: "));
        EXPECT_TRUE(log.contains("LocalStorage: 清理了 1 个无法读取的 key"));
        EXPECT_FALSE(log.contains("清理后仍失败"));
        const QStringList kept{"theme_mode", "user_local_keywords", "user_profile"};
        EXPECT_EQ(LocalStorage::keys(), kept);
        EXPECT_EQ(fileContents(path).keys(), kept);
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
        // Bursts: ten keys set in one turn, then the next ten once those are written.
        for (int burst = 0; burst < 6; ++burst) {
            QCoro::Task<bool> last;
            for (int i = 0; i < 10; ++i)
                last = LocalStorage::setString(QString("child_%1").arg(burst * 10 + i), "c");
            ASSERT_TRUE(await(std::move(last)));
        }
    } else if (mode == "burst") {
        ASSERT_TRUE(await(LocalStorage::setString("before", "kept")));
        ASSERT_TRUE(await(LocalStorage::setInt("before_n", 7)));
        std::printf("ready\n");
        std::fflush(stdout);
        // Writes until it is killed, a few keys per turn, never waiting for the file.
        for (int i = 0;; ++i) {
            for (int k = 0; k < 5; ++k)
                LocalStorage::setString(QString("burst_%1").arg(k), QString(200 + i % 50, QLatin1Char('x')));
            QCoreApplication::processEvents();
        }
    } else if (mode == "quit") {
        // Set during the last turn before the quit: only the write on quit can keep it.
        QTimer::singleShot(0, [] {
            LocalStorage::setString("late", "1");
            QCoreApplication::exit(0);
        });
        QCoreApplication::exec();
        ::_exit(0); // no close(): the file must already hold the key
    } else if (mode == "signal") {
        installQuitOnSignals();
        LocalStorage::setString("late", "2");
        ::raise(SIGTERM);
        QCoreApplication::exec();
        ::_exit(0);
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
    for (int burst = 0; burst < 6; ++burst) {
        QCoro::Task<bool> last;
        for (int i = 0; i < 10; ++i)
            last = LocalStorage::setString(QString("parent_%1").arg(burst * 10 + i), "p");
        ASSERT_TRUE(await(std::move(last)));
    }
    // The event loop of the awaits may have seen it end already.
    ASSERT_TRUE(child->state() == QProcess::NotRunning || child->waitForFinished(30000));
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

TEST_F(Preferences, AProcessKilledDuringABurstLosesNothingWrittenBefore) {
    open();
    await(LocalStorage::setString("parent", "p"));
    std::unique_ptr<QProcess> child(startChild("burst", path));
    QByteArray out;
    ASSERT_TRUE(waitUntil(
        [&] {
            out += child->readAllStandardOutput();
            return out.contains("ready\n");
        },
        30000));
    // Let the burst reach the file a number of times before the kill.
    ASSERT_TRUE(waitUntil([&] { return fileContents(path).contains("burst_4"); }, 20000));
    ::kill(pid_t(child->processId()), SIGKILL);
    ASSERT_TRUE(child->state() == QProcess::NotRunning || child->waitForFinished(30000));

    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const auto parsed = json::parse(f.readAll());
    ASSERT_TRUE(parsed) << "the file does not parse";
    const QVariantMap onDisk = parsed->toMap();
    EXPECT_EQ(onDisk.value("before"), QVariant("kept"));
    EXPECT_EQ(onDisk.value("before_n"), QVariant(qint64(7)));
    EXPECT_EQ(onDisk.value("parent"), QVariant("p"));
    // The dead writer's lock and temporary file do not hold up the next one.
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(await(LocalStorage::setString("after", "a")));
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(fileContents(path).value("before"), QVariant("kept"));
}

TEST_F(Preferences, KeysChangedInOneTurnAreOneWriteAndAnUnchangedFileIsNotReadAgain) {
    writeFile(path, R"({"a":"0"})");
    open();
    EXPECT_EQ(LocalStorage::fileReads(), 1);
    int writes = 0;
    LocalStorage::setBeforeReplaceHook([&] { ++writes; });
    LocalStorage::setString("a", "1");
    LocalStorage::setBool("b", true);
    EXPECT_EQ(LocalStorage::getString("a"), QString("1")); // the copy is set at once
    EXPECT_TRUE(await(LocalStorage::setInt("c", 3)));
    EXPECT_EQ(writes, 1);
    EXPECT_TRUE(await(LocalStorage::setInt("c", 4)));
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(LocalStorage::fileReads(), 1); // the file was the one this process wrote

    // Another process replaces the file: the next write reads it and keeps its key.
    QVariantMap theirs = fileContents(path);
    theirs.insert("other", "o");
    const QString temp = path + ".theirs";
    writeFile(temp, json::write(theirs));
    ASSERT_EQ(::rename(QFile::encodeName(temp).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_TRUE(await(LocalStorage::setInt("c", 5)));
    EXPECT_EQ(LocalStorage::fileReads(), 2);
    EXPECT_EQ(fileContents(path).value("other"), QVariant("o"));
    EXPECT_EQ(fileContents(path).value("c"), QVariant(qint64(5)));
    LocalStorage::setBeforeReplaceHook({});
}

TEST_F(Preferences, AnEmptyStaleLockIsTakenOverAndALiveOneNeverBlocksTheCaller) {
    open();
    // A writer killed between creating the lock and writing its owner into it.
    writeFile(path + ".lock", "");
    const QDateTime old = QDateTime::currentDateTime().addSecs(-10);
    {
        QFile lock(path + ".lock");
        ASSERT_TRUE(lock.open(QIODevice::ReadWrite));
        ASSERT_TRUE(lock.setFileTime(old, QFileDevice::FileModificationTime));
    }
    QElapsedTimer t;
    t.start();
    EXPECT_TRUE(await(LocalStorage::setString("a", "1")));
    EXPECT_LT(t.elapsed(), 1000);
    EXPECT_EQ(fileContents(path).value("a"), QVariant("1"));

    // A live writer holds the lock: the caller goes on at once and the write follows its release.
    // Its write can end only once the lock is free, or when the worker gives up waiting (a
    // failed write): still under way when the call returns, the call did not wait for either.
    const int held = ::open(QFile::encodeName(path + ".lock").constData(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    QCoro::Task<bool> pending = LocalStorage::setString("b", "2");
    EXPECT_FALSE(pending.isReady());
    EXPECT_EQ(LocalStorage::getString("b"), QString("2"));
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    ticker.start(10);
    ASSERT_TRUE(waitUntil([&] { return turns >= 10; })); // the event loop kept turning
    EXPECT_FALSE(fileContents(path).contains("b"));
    LocalStorage::reload(); // a write on its way to the file is not undone by a re-read
    EXPECT_EQ(LocalStorage::getString("b"), QString("2"));
    EXPECT_FALSE(pending.isReady());
    ::close(held);
    EXPECT_TRUE(await(std::move(pending))); // written after the release, not given up on
    EXPECT_EQ(fileContents(path).value("b"), QVariant("2"));
}

// Whatever the file held when the writer was killed: a whole file, none yet (killed before its
// first rename) or a damaged one.
TEST_F(Preferences, TemporaryFilesOfKilledWritersGoAtTheNextOpen) {
    const struct {
        const char* name;
        const char* file; // nullptr: no file
        const char* a;
    } cases[] = {
        {"whole file", R"({"a":"1"})", "1"},
        {"no file", nullptr, nullptr},
        {"damaged file", R"({"a":"1","b":)", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalStorage::close();
        for (const QString& name : QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(QFileInfo(path).absoluteDir().filePath(name));
        if (c.file)
            writeFile(path, c.file);
        const QStringList leftovers = {path + ".tmp-4242-1", path + ".tmp-4242-2", path + ".Ab12Cd"};
        for (const QString& f : leftovers)
            writeFile(f, "{\"half");
        writeFile(path + ".notes", "not ours to remove");
        open();
        LocalStorage::flushNow();
        for (const QString& f : leftovers)
            EXPECT_FALSE(QFileInfo::exists(f)) << f.toStdString();
        EXPECT_TRUE(QFileInfo::exists(path + ".notes"));
        EXPECT_EQ(LocalStorage::getString("a"), c.a ? std::optional<QString>(c.a) : std::nullopt);
    }
}

TEST_F(Preferences, ADamagedFileIsKeptBesideAndItsEssentialKeysAreRecovered) {
    // Cut off in the middle: no JSON reader takes it.
    const QByteArray damaged = R"({"user_profile":"{\"uid\":\"7\",\"token\":\"t\"}","theme_mode" : "dark",)"
                               R"("home_pop_num":2,"isOnSell":true,"storage_dynamic_key":"{\"content\":\"dr)";
    writeFile(path, damaged);
    LogCapture log;
    open();
    EXPECT_EQ(LocalStorage::getString("user_profile"), QString(R"({"uid":"7","token":"t"})"));
    EXPECT_EQ(LocalStorage::getString("theme_mode"), QString("dark"));
    EXPECT_EQ(LocalStorage::getInt("home_pop_num"), 2);
    EXPECT_EQ(LocalStorage::boolean("isOnSell"), true);
    EXPECT_FALSE(LocalStorage::containsKey("storage_dynamic_key"));
    LocalStorage::flushNow();
    EXPECT_EQ(fileContents(path).value("theme_mode"), QVariant("dark"));

    const QStringList copies =
        QDir(QFileInfo(path).absolutePath()).entryList({"preferences.json.damaged-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(QFileInfo(path).absolutePath() + "/" + copies.first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damaged);
    EXPECT_TRUE(log.contains("损坏的偏好文件保留为 " + copy.fileName()));

    // A second damage keeps only the latest copy.
    LocalStorage::close();
    writeFile(path, "\x01garbage{");
    writeFile(path + ".damaged-20000101-000000", "older");
    open();
    LocalStorage::flushNow();
    EXPECT_EQ(
        QDir(QFileInfo(path).absolutePath()).entryList({"preferences.json.damaged-*"}, QDir::Files).size(),
        1);
}

// A file cut off, or with a stretch overwritten by NULs, loses only the keys it damaged: every
// complete key and value before and after the damage is read, of every kind the store holds.
TEST_F(Preferences, ADamagedFileLosesOnlyTheKeysItDamaged) {
    QVariantMap all;
    for (int i = 0; i < 200; ++i) {
        const QString key = QString("key_%1").arg(i, 3, 10, QChar('0'));
        switch (i % 5) {
        case 0:
            all.insert(key, QString("文字 %1, \"引号\" 与 {括号}").arg(i));
            break;
        case 1:
            all.insert(key, QVariant::fromValue<qint64>(i * 1000));
            break;
        case 2:
            all.insert(key, i % 2 == 0);
            break;
        case 3:
            all.insert(key, QVariantList{QString("甲,%1").arg(i), QString("\"乙\"")});
            break;
        default:
            all.insert(key, i + 0.5);
        }
    }
    const QByteArray whole = json::write(all);
    const qsizetype cut = whole.indexOf("\"key_150\"") + 12; // inside key_150's value
    struct Case {
        const char* what;
        QByteArray bytes;
        QStringList lost;
    };
    QByteArray nulled = whole;
    const qsizetype from = whole.indexOf("\"key_080\"") + 3, to = whole.indexOf("\"key_083\"") + 14;
    for (qsizetype i = from; i < to; ++i)
        nulled[i] = '\0';
    QStringList lostToNuls{"key_080", "key_081", "key_082", "key_083"};
    QStringList lostToCut;
    for (int i = 150; i < 200; ++i)
        lostToCut << QString("key_%1").arg(i, 3, 10, QChar('0'));
    const Case cases[] = {
        {"cut off", whole.left(cut), lostToCut},
        {"NULs in the middle", nulled, lostToNuls},
        {"NULs to the end", whole.left(cut) + QByteArray(4096, '\0'), lostToCut},
        {"NULs before the object", QByteArray(512, '\0') + whole, {}},
        {"junk holding braces before the object", QByteArray("#!{ x:1 } {\"\" ") + whole, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path, c.bytes);
        open();
        QStringList kept = LocalStorage::keys();
        kept.sort();
        QStringList expected = all.keys();
        for (const QString& k : c.lost)
            expected.removeAll(k);
        EXPECT_EQ(kept, expected);
        LocalStorage::flushNow();
        const QVariantMap onDisk = fileContents(path);
        EXPECT_EQ(onDisk.keys(), expected);
        for (const QString& k : onDisk.keys())
            EXPECT_EQ(json::write(onDisk.value(k)), json::write(all.value(k))) << k.toStdString();
        LocalStorage::close();
        for (const QString& name :
             QDir(QFileInfo(path).absolutePath()).entryList({"preferences.json.damaged-*"}))
            QFile::remove(QFileInfo(path).absolutePath() + "/" + name);
    }
}

TEST_F(Preferences, AWriteReachesTheFileOnAQuitAndOnATerminationSignal) {
    for (const char* mode : {"quit", "signal"}) {
        SCOPED_TRACE(mode);
        writeFile(path, R"({"a":"1"})");
        std::unique_ptr<QProcess> child(startChild(mode, path));
        ASSERT_TRUE(child->waitForFinished(30000));
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0);
        EXPECT_EQ(fileContents(path).value("late"), QVariant(mode == QByteArray("quit") ? "1" : "2"));
        EXPECT_EQ(fileContents(path).value("a"), QVariant("1"));
    }
}

} // namespace
