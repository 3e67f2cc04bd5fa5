/*
 * Checks what the app keeps in its local preferences: keyword lists, the emoji map with its key,
 * the draft, comic positions and small flags. Most tests share a fixture that opens a preferences
 * file in a temporary directory and replaces the emoji request with a counting fake, so they can
 * tell a cached answer from a fetched one. ZorvConfig keeps static state beside the stored values,
 * and resetting it while the storage stays open plays the part of a new process. The last test
 * stands apart and checks that a user manager holds on to its user when a load fails.
 */
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/log_capture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::LogCapture;

namespace {

class LocalLists : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // The static state is cleared first and the hook is set last, so nothing from an earlier
        // test leaks in and the fake is in place before any test body runs.
        ZorvConfig::resetForTest();
        await(LocalStorage::init(dir.filePath("preferences.json")));
        ZorvConfig::hooks().fetchEmojiMap = [this]() -> QCoro::Task<std::optional<QList<EmojiEntry>>> {
            // Counted before the failure branch, so requests includes the attempts that fail.
            ++requests;
            if (emojiFails)
                co_return std::nullopt;
            co_return QList<EmojiEntry>{{"[猫]", "http://127.0.0.1/cat.png"},
                                        {"[猫]", "http://127.0.0.1/cat2.png"}};
        };
    }
    void TearDown() override {
        // Closed here because the temporary directory is a member and is deleted only after
        // TearDown has returned.
        LocalStorage::close();
        ZorvConfig::resetForTest();
    }
    QTemporaryDir dir;
    int requests = 0;
    bool emojiFails = false;
};

TEST_F(LocalLists, KeywordListsReadLeniently) {
    // Written as raw text to get past the typed setters. Reading drops the null and turns 5 and
    // 2.5 into text.
    await(LocalStorage::setString("user_local_keywords", R"(["猫", null, 5, 2.5])"));
    EXPECT_EQ(await(ZorvConfig::getLocalKeywords()), (QStringList{"猫", "5", "2.5"}));

    // A list stored as the JSON text of a JSON text.
    await(LocalStorage::setJSON("factory_local_keywords", QString(R"(["杯子","徽章"])")));
    EXPECT_EQ(await(ZorvConfig::getFactoryLocalKeywords()), (QStringList{"杯子", "徽章"}));

    LogCapture log;
    // An object where a list belongs counts as damage: the read returns an empty list, logs it and
    // removes the key, so the damage is not met again.
    await(LocalStorage::setJSON("storage_topic_key", QVariantMap{{"a", 1}}));
    EXPECT_TRUE(await(ZorvConfig::getTopicLocalKeywords()).isEmpty());
    EXPECT_TRUE(log.contains("读取标签搜索关键字失败，清除损坏数据: "));
    EXPECT_FALSE(LocalStorage::containsKey("storage_topic_key"));

    EXPECT_TRUE(await(ZorvConfig::saveTopicLocalKeywords({"b", "a", "b"}))); // stored unchanged
    EXPECT_EQ(await(ZorvConfig::getTopicLocalKeywords()), (QStringList{"b", "a", "b"}));
}

TEST_F(LocalLists, EmojiKeyChangesDropTheOldCacheAndReuseAHeldOne) {
    // A new key triggers one request, then the key and its map are both stored, the map under a
    // name derived from the key.
    await(ZorvConfig::setEmojiKey(QString("v1")));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ZorvConfig::localEmojiUrls().value("[猫]"), "http://127.0.0.1/cat2.png"); // the later one wins
    EXPECT_EQ(LocalStorage::getString("local_emoji_key"), QString("v1"));
    EXPECT_TRUE(LocalStorage::containsKey(ZorvConfig::emojiCacheKey("v1")));

    await(ZorvConfig::setEmojiKey(QString("v1")));
    EXPECT_EQ(requests, 1); // the key already held: not even a request

    // Changing the key fetches again and also removes the map of the previous key, so old maps do
    // not pile up.
    await(ZorvConfig::setEmojiKey(QString("v2")));
    EXPECT_EQ(requests, 2);
    EXPECT_FALSE(LocalStorage::containsKey(ZorvConfig::emojiCacheKey("v1")));
    EXPECT_TRUE(LocalStorage::containsKey(ZorvConfig::emojiCacheKey("v2")));

    // Memory is emptied but the preferences remain, as after a restart. The new hook counts and
    // then fails, so a needless request would show up in the counter.
    ZorvConfig::resetForTest();
    ZorvConfig::setLocalEmojiKey("v2");
    ZorvConfig::hooks().fetchEmojiMap = [this]() -> QCoro::Task<std::optional<QList<EmojiEntry>>> {
        ++requests;
        co_return std::nullopt;
    };
    await(ZorvConfig::initLocalEmoji());
    EXPECT_EQ(requests, 2); // the cached map was used
    EXPECT_EQ(ZorvConfig::localEmojiUrls().size(), 1);
}

TEST_F(LocalLists, AProcessWithoutTheFullStartUpFindsTheStoredEmojiMap) {
    // What the main window left in the preferences: the key and its map.
    await(ZorvConfig::setEmojiKey(QString("v4")));
    ASSERT_EQ(requests, 1);
    LocalStorage::flushNow();
    // A reader window: a fresh process state that never ran the configuration start-up.
    ZorvConfig::resetForTest();
    ZorvConfig::hooks().fetchEmojiMap = [this]() -> QCoro::Task<std::optional<QList<EmojiEntry>>> {
        ++requests;
        co_return std::nullopt;
    };
    // Without this check the restore below would prove nothing, because the key might still be
    // held in memory.
    ASSERT_FALSE(ZorvConfig::localEmojiKey());
    // Unlike initLocalEmoji in the other tests, which gets its key set beforehand, this call finds
    // the key in the preferences itself.
    await(ZorvConfig::restoreLocalEmoji());
    EXPECT_EQ(ZorvConfig::localEmojiKey(), QString("v4"));
    EXPECT_EQ(ZorvConfig::localEmojiUrls().value("[猫]"), "http://127.0.0.1/cat2.png");
    EXPECT_EQ(requests, 1) << "read from the preferences, not asked for again";
}

TEST_F(LocalLists, AFailedEmojiRequestCachesNothingSoTheNextStartAsksAgain) {
    // Sets the key without asking for its map, which leaves the request to initLocalEmoji.
    ZorvConfig::setLocalEmojiKey("v3");
    emojiFails = true;
    await(ZorvConfig::initLocalEmoji());
    EXPECT_TRUE(ZorvConfig::localEmojiUrls().isEmpty());
    EXPECT_FALSE(LocalStorage::containsKey(ZorvConfig::emojiCacheKey("v3")));
    emojiFails = false;
    // The failed attempt stored no map under v3, so the same call asks again, which makes two
    // requests. Had it cached an empty map, the emoji would stay missing for as long as the key
    // was unchanged.
    await(ZorvConfig::initLocalEmoji());
    EXPECT_EQ(requests, 2);
    EXPECT_EQ(ZorvConfig::localEmojiUrls().size(), 1);
    EXPECT_TRUE(LocalStorage::containsKey(ZorvConfig::emojiCacheKey("v3")));
}

TEST_F(LocalLists, AServerEmojiKeyCannotNameAnotherPreference) {
    await(LocalStorage::setString("user_profile", R"({"uid":"1","token":"t"})"));
    await(LocalStorage::setString("theme_mode", "dark"));
    // The keys are deliberately the names of existing preferences. Storing and removing maps has
    // to go through the derived cache name, or these calls would overwrite or delete the profile
    // and the theme.
    await(ZorvConfig::setEmojiKey(QString("user_profile")));
    await(ZorvConfig::setEmojiKey(QString("theme_mode"))); // removes the old key's cache...
    await(ZorvConfig::setEmojiKey(QString("x")));
    ZorvConfig::setLocalEmojiKey("user_profile");
    await(ZorvConfig::initLocalEmoji()); // ...and a cache miss removes the key's older form
    EXPECT_EQ(LocalStorage::getString("user_profile"), QString(R"({"uid":"1","token":"t"})"));
    EXPECT_EQ(LocalStorage::getString("theme_mode"), QString("dark"));
    EXPECT_FALSE(LocalStorage::containsKey("user_profile_v2"));
}

TEST_F(LocalLists, DraftComicAndFlags) {
    LogCapture log;
    // Saving no draft still writes the key. Reading it back gives nothing and logs no damage, so
    // an empty draft is a valid state, while the list stored further down is the wrong kind and is
    // reported.
    EXPECT_TRUE(await(ZorvConfig::saveDynamic(std::nullopt)));
    EXPECT_EQ(ZorvConfig::getDynamic(), std::nullopt);
    EXPECT_TRUE(LocalStorage::containsKey("storage_dynamic_key"));
    EXPECT_FALSE(log.contains("读取动态缓存失败"));
    const QVariantMap draft{{"content", "草稿"}};
    await(ZorvConfig::saveDynamic(draft));
    EXPECT_EQ(ZorvConfig::getDynamic(), draft);
    await(LocalStorage::setJSON("storage_dynamic_key", QVariantList{}));
    EXPECT_EQ(ZorvConfig::getDynamic(), std::nullopt);
    EXPECT_TRUE(log.contains("读取动态缓存失败，清除损坏数据: "));

    ZorvConfig config;
    EXPECT_EQ(config.getLocalComic("never"), std::nullopt);
    LocalComicEntity comic;
    comic.id = "c1";
    comic.locationID = "ch3";
    config.setLocalComic("c1", comic);
    EXPECT_EQ(config.getLocalComic("c1")->locationID, QString("ch3"));
    // Passing an empty map does not erase the entry set above: getComic still finds c1.
    ZorvConfig::setComicMap({});
    EXPECT_EQ(ZorvConfig::getComic().value("c1").locationID, QString("ch3")); // written through
    EXPECT_FALSE(LocalStorage::containsKey("storage_comic_key"));             // ...to its own table

    EXPECT_TRUE(ZorvConfig::getIsSingle()); // absent reads true
    // The change shows at once in both getters, the plain one and the one that reads true when
    // nothing is stored.
    ZorvConfig::setSingle(false);
    EXPECT_FALSE(ZorvConfig::isSingle());
    EXPECT_FALSE(ZorvConfig::getIsSingle());
    await(ZorvConfig::saveHomePop("2024-01-05"));
    await(ZorvConfig::saveHomePopNum(2));
    EXPECT_EQ(ZorvConfig::getHomePop(), QString("2024-01-05"));
    EXPECT_EQ(ZorvConfig::getHomePopNum(), 2);
}

// A minimal user type. The manager is a template, so its instance for this type is separate from
// that of any other user type.
struct Member {
    QString name;
};

TEST(UserManager, AFailedLoadKeepsWhatWasHeld) {
    auto& m = BasicUserManager<Member>::instance();
    std::shared_ptr<const Member> next = std::make_shared<Member>(Member{"first"});
    // The loader captures next by reference, so assigning next later changes what the following
    // load returns without setting a new loader.
    m.setLoader([&]() -> QCoro::Task<std::shared_ptr<const Member>> { co_return next; });
    await(m.loadUser());
    ASSERT_TRUE(m.user());
    EXPECT_EQ(m.user()->name, "first");
    next = nullptr; // the request failed
    await(m.loadUser());
    EXPECT_EQ(m.user()->name, "first");
    // Clearing first shows the other side of the rule: a failed load keeps a held user but cannot
    // bring back one that was dropped.
    await(m.clearUser());
    await(m.loadUser());
    EXPECT_FALSE(m.user());
}

} // namespace
