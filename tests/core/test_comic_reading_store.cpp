// The comic reading state in its own table beside the preferences.
#include "kavri_app/config/comic_reading_store.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/json/json.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/json_file.h"
#include "support/log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::fileContents;
using kavri::testing::LogCapture;

namespace {

LocalComicEntity comicAt(int i) {
    LocalComicEntity c;
    c.id = QString::number(i);
    c.name = QStringLiteral("漫画 %1").arg(i);
    c.locationID = QStringLiteral("ch%1").arg(i % 40);
    QMap<QString, LocalChapter> chapters;
    for (int k = 0; k <= i % 40; ++k)
        chapters.insert(QStringLiteral("ch%1").arg(k), LocalChapter{k % 3 != 0, k + 0.5});
    c.chapters = chapters;
    return c;
}

class ComicReading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("preferences.json");
        ZorvConfig::resetForTest();
    }
    void TearDown() override {
        ZorvConfig::resetForTest();
        LocalStorage::close();
    }
    // The next start: both stores closed and opened again.
    void restart() {
        ZorvConfig::resetForTest();
        LocalStorage::close();
        await(LocalStorage::init(path));
    }
    QTemporaryDir dir;
    QString path;
};

TEST_F(ComicReading, TheMapThePreferencesKeptMovesIntoTheTableOnceAndTheKeyGoes) {
    // As earlier versions wrote it: the whole map as JSON text under one preference, with one
    // entry as the JSON text of an entry and one that never converted.
    const QVariantMap stored{
        {"12", QVariantMap{{"locationID", "88"},
                           {"name", "A"},
                           {"id", "12"},
                           {"chapters", QVariantMap{{"88", QVariantMap{{"isRead", true}, {"page", 2.5}}}}}}},
        {"13", QString(R"({"locationID":null,"name":"B","id":"13","chapters":null})")},
        {"14", QString("[1]")}};
    QVariantMap file{{"storage_comic_key", QString::fromUtf8(json::write(stored))}, {"theme_mode", "dark"}};
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(json::write(file));
    }
    await(LocalStorage::init(path));
    LogCapture log;
    const auto comics = ZorvConfig::getComic();
    EXPECT_EQ(comics.keys(), (QStringList{"12", "13"}));
    EXPECT_EQ(comics.value("12").chapters->value("88"), (LocalChapter{true, 2.5}));
    EXPECT_EQ(comics.value("13").name, QString("B"));
    EXPECT_TRUE(log.contains("Error parsing JSON for key 14: "));
    LocalStorage::flushNow();
    EXPECT_FALSE(fileContents(path).contains("storage_comic_key"));
    EXPECT_EQ(fileContents(path).value("theme_mode"), QVariant("dark"));
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(ComicReadingStore::kFileName)));

    // A later change wins over the old form, also if the old key came back.
    ZorvConfig config;
    LocalComicEntity moved = comics.value("12");
    moved.locationID = "89";
    config.setLocalComic("12", moved);
    restart();
    await(LocalStorage::setJSON("storage_comic_key", stored));
    ComicReadingStore::close();
    EXPECT_EQ(ZorvConfig::getComic().value("12").locationID, QString("89"));
}

TEST_F(ComicReading, AStoredValueThatIsNoMapIsDroppedWithItsLogLine) {
    await(LocalStorage::init(path));
    await(LocalStorage::setJSON("storage_comic_key", QVariantList{1, 2}));
    LogCapture log;
    EXPECT_TRUE(ZorvConfig::getComic().isEmpty());
    EXPECT_TRUE(log.contains("读取漫画缓存失败，清除损坏数据: "));
    EXPECT_FALSE(LocalStorage::containsKey("storage_comic_key"));
}

TEST_F(ComicReading, AThousandComicsSurviveARestartAndThePreferencesCleanUp) {
    await(LocalStorage::init(path));
    ZorvConfig config;
    for (int i = 0; i < 1000; ++i)
        config.setLocalComic(QString::number(i), comicAt(i));
    // Enough other preferences for the next start's size clean-up to remove everything
    // that is not essential.
    await(LocalStorage::setString("user_local_keywords", QString(1100000, QLatin1Char('k'))));
    restart();
    EXPECT_FALSE(LocalStorage::containsKey("user_local_keywords"));
    const auto comics = await(ComicReadingStore::instance().loadAll());
    ASSERT_EQ(comics.size(), 1000);
    for (int i : {0, 1, 39, 500, 999})
        EXPECT_EQ(comics.value(QString::number(i)), comicAt(i)) << i;
}

TEST_F(ComicReading, OnlyTheMostRecentlyReadComicsAreKeptBeyondTheBound) {
    await(LocalStorage::init(path));
    ZorvConfig config;
    for (int i = 0; i <= ComicReadingStore::kMaxComics; ++i)
        config.setLocalComic(QString::number(i), LocalComicEntity{});
    config.setLocalComic("0", comicAt(0)); // read again: now the most recent
    ComicReadingStore::instance().flush();
    const auto comics = ComicReadingStore::instance().loadAllNow();
    EXPECT_EQ(comics.size(), ComicReadingStore::kMaxComics);
    EXPECT_TRUE(comics.contains("0"));
    EXPECT_FALSE(comics.contains("1"));
    EXPECT_TRUE(comics.contains(QString::number(ComicReadingStore::kMaxComics)));
}

// Between two tests, or before the preferences are open, the store has no folder of its own:
// it opens no file in the process's default folder, which every test of the process shares.
TEST_F(ComicReading, WithoutOpenPreferencesTheStoreOpensNoFileAndKeepsNothing) {
    LocalStorage::close(); // each test starts with preferences of its own open
    ASSERT_FALSE(LocalStorage::isOpen());
    const QString shared =
        QFileInfo(LocalStorage::defaultPath()).absolutePath() + "/" + ComicReadingStore::kFileName;
    const bool sharedBefore = QFileInfo::exists(shared);
    EXPECT_TRUE(ComicReadingStore::currentPath().isEmpty());
    EXPECT_TRUE(ComicReadingStore::instance().path().isEmpty());
    LogCapture log;
    ComicReadingStore::instance().put("7", comicAt(7));
    ComicReadingStore::instance().flush();
    EXPECT_TRUE(log.contains("漫画阅读记录未保存，偏好设置未打开: 7"));
    EXPECT_FALSE(ComicReadingStore::instance().findNow("7"));
    EXPECT_TRUE(await(ComicReadingStore::instance().loadAll()).isEmpty());
    EXPECT_EQ(QFileInfo::exists(shared), sharedBefore);

    await(LocalStorage::init(path));
    EXPECT_EQ(ComicReadingStore::instance().path(), dir.filePath(ComicReadingStore::kFileName));
    EXPECT_FALSE(ComicReadingStore::instance().findNow("7"));
}

TEST_F(ComicReading, AProcessThatLoadedNothingReadsTheComicItShows) {
    await(LocalStorage::init(path));
    ZorvConfig config;
    config.setLocalComic("7", comicAt(7));
    ComicReadingStore::close();
    ZorvConfig::setComicMap({}); // a reader window: nothing was loaded at its start
    EXPECT_EQ(config.getLocalComic("7"), comicAt(7));
    EXPECT_EQ(config.getLocalComic("8"), std::nullopt);
}

// A second page re-reads the file while the reader moves to another chapter: the row read
// before the move reached the file must not put the older chapter back.
TEST_F(ComicReading, AReadUnderWayNeverUndoesALaterChange) {
    await(LocalStorage::init(path));
    ZorvConfig config;
    LocalComicEntity first = comicAt(3);
    first.locationID = "ch1";
    config.setLocalComic("3", first);
    ComicReadingStore::instance().flush();
    auto reading = ZorvConfig::reloadLocalComic("3"); // its read is queued before the change
    LocalComicEntity moved = first;
    moved.locationID = "ch2";
    config.setLocalComic("3", moved);
    EXPECT_EQ(await(std::move(reading)), moved);
    EXPECT_EQ(config.getLocalComic("3"), moved);
    // With nothing changed meanwhile the file's row is taken, as another process wrote it.
    EXPECT_EQ(await(ZorvConfig::reloadLocalComic("3")), moved);
}

// Reads that were under way when another folder opened (a sign-out, the next test) land in a
// session that is not theirs: neither the one comic nor the whole map may reach its state.
TEST_F(ComicReading, AReadFromAFolderNoLongerOpenLeavesTheNewOneAlone) {
    await(LocalStorage::init(path));
    ZorvConfig config;
    config.setLocalComic("3", comicAt(3));
    ComicReadingStore::instance().flush();
    auto one = ZorvConfig::reloadLocalComic("3");
    auto all = ZorvConfig::loadLocalComics();

    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    ZorvConfig::resetForTest();
    LocalStorage::close();
    await(LocalStorage::init(other.filePath("preferences.json")));
    EXPECT_EQ(await(std::move(one)), std::nullopt);
    await(std::move(all));
    EXPECT_EQ(config.getLocalComic("3"), std::nullopt);
    EXPECT_TRUE(ComicReadingStore::instance().loadAllNow().isEmpty());
}

} // namespace
