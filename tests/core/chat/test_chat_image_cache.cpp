// Local copies of chat images: names and folders, the copy pass against the local image host
// (once per image and pass, three at a time, never duplicated), recalled images and sizes.
#include "chat_service_fixture.h"

#include "../api_fakes.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/chat/im/chat_image_cache.h"
#include "kavri_app/utils/chat/im/chat_sync_service.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "support/local_service_fixture.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

TEST(ChatImageNames, ExtensionsHashesAndSizes) {
    const struct {
        const char* url;
        const char* ext;
    } exts[] = {
        {"http://h/a/b.PNG?x=1.gif", ".png"},
        {"upload/17_photo.webp", ".webp"},
        {"http://h/a.dir/file", ".jpg"},
        {"http://h/a/b", ".jpg"},
        {"", ".jpg"},
    };
    // The query is cut off before the suffix is sought, so "b.PNG?x=1.gif" gives .png and not
    // .gif, in lower case. A dot in a folder name such as "a.dir" does not count, and a URL
    // without a suffix falls back to .jpg.
    for (const auto& e : exts)
        EXPECT_EQ(ChatImageCache::guessExtension(e.url), e.ext) << e.url;
    // One-at-a-time over UTF-16 units, 30 bits, zero padded to eight digits.
    EXPECT_EQ(ChatImageCache::simpleHash(""), "00000001");
    // For "a", unit 97 is mixed to 0x18270 by the shifts of 10 and 6; the closing shifts of 3, 11
    // and 15 give 0x6ca2e9442, whose low 30 bits are 0a2e9442.
    EXPECT_EQ(ChatImageCache::simpleHash("a"), "0a2e9442");
    EXPECT_EQ(ChatImageCache::simpleHash("http://x/图.png"), "0e11d5ea");
    // Message id, hash of the URL, then the guessed extension. As the id is part of the name, one
    // picture sent in two messages gets two files.
    EXPECT_EQ(ChatImageCache::fileNameFor("123", "demo/cover.jpg"), "123_2bb91d0c.jpg");
    EXPECT_EQ(ChatImageCache::cacheKey("1234", "u"), "1234@u");

    const struct {
        qint64 bytes;
        const char* text;
    } sizes[] = {
        {1023, "1023 B"}, {1024, "1.0 KB"}, {1536, "1.5 KB"}, {1048576, "1.0 MB"}, {1073741824, "1.0 GB"}};
    // Steps of 1024 with one decimal above plain bytes: 1536 / 1024 is "1.5 KB", while 1023 is
    // still counted in bytes.
    for (const auto& s : sizes)
        EXPECT_EQ(ChatImageCache::formatFileSize(s.bytes), s.text);
}

class ChatImages : public ChatServiceFixture {
protected:
    void SetUp() override {
        ChatServiceFixture::SetUp();
        // An ASSERT in the base SetUp returns from that function only, so the failure has to be
        // asked for here.
        if (HasFatalFailure())
            return;
        // The manager is shared by the process. Pictures it still held from an earlier test could
        // answer a fetch without a request and upset the counts of imageRequests().
        AppImageCacheManager::shutdown();
    }
    void TearDown() override {
        AppImageCacheManager::shutdown();
        ChatServiceFixture::TearDown();
    }
    // Counts from the service's own record of requests, so a download is proved by what reached
    // the host and not by what the cache reports. The comparison adds 0 or 1 for each request.
    int imageRequests(const QString& path) {
        int n = 0;
        for (const QVariant& r : service.requests())
            n += r.toMap().value("path").toString() == "/img/" + path;
        return n;
    }
    QString folder(const QString& uid, const QString& conversation) const {
        return root.path() + "/support/databases/chat_images/" + uid + "/" + conversation;
    }
    MessageChatEntity image(qint64 eid, const QString& path, bool recalled = false) {
        MessageChatEntity m = msg(eid);
        m.type = QStringLiteral("image");
        m.imgUrl = path;
        // A recalled message keeps its type and image path, so the flag alone has to keep it out
        // of a pass.
        m.IsUndo = recalled ? QStringLiteral("1") : QStringLiteral("0");
        return m;
    }
};

// A bad conversation id is refused outright, while a missing or bad account id falls back to the
// "default" folder.
TEST_F(ChatImages, FoldersComeFromValidatedIdsOnly) {
    EXPECT_FALSE(ChatImageCache::imageCacheDir(QStringLiteral("10001"), "../x"));
    EXPECT_FALSE(ChatImageCache::imageCacheDir(QStringLiteral("10001"), "a/b"));
    EXPECT_FALSE(ChatImageCache::imageCacheDir(QStringLiteral("10001"), ""));
    // Where "../x" would have led from the account's folder, so its absence shows that the id was
    // refused before any folder was made.
    EXPECT_FALSE(QDir(root.path() + "/support/databases/chat_images/x").exists());
    EXPECT_FALSE(QDir(root.path() + "/documents/chat_images").exists());
    EXPECT_EQ(ChatImageCache::imageCacheDir(std::nullopt, "10001_10002"), folder("default", "10001_10002"));
    EXPECT_EQ(ChatImageCache::imageCacheDir(QStringLiteral("../.."), "10001_10002"),
              folder("default", "10001_10002"));
    EXPECT_TRUE(QDir(folder("default", "10001_10002")).exists());
}

TEST_F(ChatImages, APassCopiesEachImageOnceAndSkipsRecalledAndFailedOnes) {
    auto s = store();
    await(s->saveMessages({image(1, "demo/cover.jpg"), image(2, "demo/tall.jpg"), image(3, "demo/banner.jpg"),
                           image(4, "demo/avatar.png"), image(5, "demo/alpha.png", true),
                           image(6, "demo/missing.png"), msg(7)}));
    // Images 1 to 4 and the missing 6. The recalled 5 and the text message 7 do not count as work
    // to do.
    EXPECT_EQ(await(s->getUncachedImageCount("10001_10002")), 5);
    auto cache = ChatImageCache::instance();
    // Two passes at once share each download and store one row per image.
    auto first = cache->syncConversationImages("10001_10002", [] { return false; });
    // A QCoro task starts running when it is called, so both passes are under way before either is
    // awaited.
    auto second = cache->syncConversationImages("10001_10002", [] { return false; });
    const int handled = await(std::move(first));
    // The second pass has to end too, or it could still be writing rows while they are counted
    // below.
    await(std::move(second));
    EXPECT_EQ(handled, 4);
    EXPECT_EQ(imageRequests("demo/missing.png"), 1); // tried once in this pass, not in a loop
    EXPECT_EQ(imageRequests("demo/alpha.png"), 0);   // recalled: never copied
    EXPECT_EQ(imageRequests("demo/cover.jpg"), 1);

    RawDb raw(dbPath());
    EXPECT_EQ(raw.value("SELECT COUNT(*) FROM chat_image_cache"), "4");
    EXPECT_EQ(
        raw.value("SELECT COUNT(*) FROM (SELECT e_id, img_url FROM chat_image_cache GROUP BY e_id, img_url"
                  " HAVING COUNT(*) > 1)"),
        "0");
    // Five less the four copied: the failed image stays on the list for a later pass.
    EXPECT_EQ(await(s->getUncachedImageCount("10001_10002")), 1);
    const auto path = cache->getLocalPathSync("1", "demo/cover.jpg");
    ASSERT_TRUE(path);
    EXPECT_EQ(*path,
              folder("10001", "10001_10002") + "/1_" + ChatImageCache::simpleHash("demo/cover.jpg") + ".jpg");
    // The size in the row has to be that of the finished file, which a copy cut short would not
    // match.
    EXPECT_EQ(QFileInfo(*path).size(),
              raw.value("SELECT file_size FROM chat_image_cache WHERE e_id = 1").toLongLong());
    // QDir leaves out names with a leading dot unless QDir::Hidden is given, and one of the
    // patterns looks for just those.
    EXPECT_TRUE(QDir(folder("10001", "10001_10002"))
                    .entryList({"*.tmp*", ".*tmp*"}, QDir::Files | QDir::Hidden)
                    .isEmpty());
    EXPECT_GT(await(cache->getTotalImageSize()), 0);

    // A new process of the same account finds the copies through its rows.
    ChatImageCache::init(QStringLiteral("10001"));
    // A fresh instance knows no paths until preloadLocalPaths() has read the rows, so this lookup
    // has to come up empty for the next one to prove anything.
    EXPECT_FALSE(ChatImageCache::instance()->getLocalPathSync("1", "demo/cover.jpg"));
    await(ChatImageCache::instance()->preloadLocalPaths("10001_10002"));
    EXPECT_EQ(ChatImageCache::instance()->getLocalPathSync("1", "demo/cover.jpg"), path);

    // All copied but one failure: no report that the images are complete.
    ChatSyncService sync(&ApiService::instance());
    // The history is marked as synced first, so that the one uncopied image is all that holds the
    // report back.
    await(s->setChatHistorySynced("10001_10002"));
    await(sync.checkAndMarkFullSync("10001_10002"));
    EXPECT_TRUE(service.requestsFor("UPDATEFULLSYNC").isEmpty());
    // With the failed image's message gone the uncached count drops from 1 to 0, and the next
    // check sends the report.
    RawDb(dbPath()).exec("DELETE FROM chat_message WHERE e_id = 6");
    await(sync.checkAndMarkFullSync("10001_10002"));
    ASSERT_EQ(service.requestsFor("UPDATEFULLSYNC").size(), 1);
}

// The permission bits of a path, not following a link.
unsigned modeOf(const QString& path) {
    struct stat st {};
    // A path that cannot be read gives 0, which matches neither 0600 nor 0700, so a missing file
    // fails the comparisons.
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    // Drops the file type and keeps the special bits: a regular file's 0100600 becomes 0600, and a
    // folder with the sticky bit would not pass as 0700.
    return st.st_mode & 07777;
}

TEST_F(ChatImages, CopiesAreTheUsersAloneAsTheDatabaseIs) {
    auto s = store();
    await(s->saveMessages({image(1, "demo/cover.jpg")}));
    EXPECT_EQ(await(ChatImageCache::instance()->syncConversationImages("10001_10002", [] { return false; })),
              1);
    const auto path = ChatImageCache::instance()->getLocalPathSync("1", "demo/cover.jpg");
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->startsWith(QFileInfo(dbPath()).path() + "/chat_images/")) << path->toStdString();
    EXPECT_EQ(modeOf(*path), 0600u);
    EXPECT_EQ(modeOf(dbPath()), 0600u);
    // Climbs from the conversation's folder through the account's to chat_images, and stops at the
    // database's folder, which is checked by itself below.
    for (QString dir = QFileInfo(*path).path(); dir != QFileInfo(dbPath()).path();
         dir = QFileInfo(dir).path())
        EXPECT_EQ(modeOf(dir), 0700u) << dir.toStdString();
    EXPECT_EQ(modeOf(QFileInfo(dbPath()).path()), 0700u);
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/documents/chat_images"));
}

TEST_F(ChatImages, CopiesAnEarlierVersionLeftInDocumentsMoveOnStartAndTheirRowsFollow) {
    // What an earlier version left: open folders and files under the documents folder, rows
    // pointing there, and one row whose file is gone.
    await(store()->saveMessages({image(1, "demo/cover.jpg"), image(2, "demo/gone.jpg")}));
    // Detaches the store, so that the rows put in by hand below are in place before the account
    // starts again.
    await(ChatStorage::switchAccount(std::nullopt));
    const QString earlier = root.path() + "/documents/chat_images/10001/10001_10002";
    ASSERT_TRUE(QDir().mkpath(earlier));
    // A second account's folder, left empty, to show that one account's start leaves the others
    // alone.
    ASSERT_TRUE(QDir().mkpath(root.path() + "/documents/chat_images/20002/20002_10001"));
    const QString a = earlier + "/1_" + ChatImageCache::simpleHash("demo/cover.jpg") + ".jpg";
    {
        QFile f(a);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(1500, 'p'));
    }
    // Set to 0644, and the account folder to 0755 below, so the later checks for 0600 and 0700
    // prove that the move tightens the rights and does not carry them over.
    ASSERT_TRUE(
        QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(root.path() + "/documents/chat_images/10001",
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::ExeOther));
    {
        RawDb raw(dbPath());
        // The first row matches the file written above, 1,500 bytes included; the second names a
        // file that does not exist.
        ASSERT_TRUE(
            raw.exec("INSERT INTO chat_image_cache (conversation_id, e_id, img_url, local_path, file_size)"
                     " VALUES ('10001_10002', 1, 'demo/cover.jpg', '" +
                     a + "', 1500), ('10001_10002', 2, 'demo/gone.jpg', '" + earlier + "/2_gone.jpg', 10)"));
    }

    // The next start of the account, as the main window makes it: the store first, and its file
    // once the first frame is up.
    await(ChatStorage::init(QStringLiteral("10001"), false));
    EXPECT_TRUE(QFileInfo::exists(a)) << "nothing moves before the first frame";
    await(ChatStorage::openCurrent());
    // The move keeps the file name and changes only the folder, so the expected path can be built
    // from the old one.
    const QString moved = folder("10001", "10001_10002") + "/" + QFileInfo(a).fileName();
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_FALSE(QFileInfo::exists(earlier));
    ASSERT_TRUE(QFileInfo::exists(moved));
    EXPECT_EQ(QFileInfo(moved).size(), 1500);
    EXPECT_EQ(modeOf(moved), 0600u);
    EXPECT_EQ(modeOf(folder("10001", "10001_10002")), 0700u);
    EXPECT_EQ(modeOf(QFileInfo(folder("10001", "10001_10002")).path()), 0700u);
    RawDb raw(dbPath());
    EXPECT_EQ(raw.value("SELECT local_path FROM chat_image_cache WHERE e_id = 1"), moved);
    EXPECT_EQ(raw.value("SELECT local_path FROM chat_image_cache WHERE e_id = 2"), earlier + "/2_gone.jpg")
        << "a row without a file is left as it was";
    // Another account's copies wait for that account's own start.
    EXPECT_TRUE(QFileInfo::exists(root.path() + "/documents/chat_images/20002/20002_10001"));

    // The moved copy is found through its row; nothing is fetched again.
    await(ChatImageCache::instance()->preloadLocalPaths("10001_10002"));
    EXPECT_EQ(ChatImageCache::instance()->getLocalPathSync("1", "demo/cover.jpg"), moved);
    await(ChatImageCache::instance()->syncConversationImages("10001_10002", [] { return false; }));
    // The file holds 1,500 letters and no picture, so only the moved copy and its row can have
    // spared the request.
    EXPECT_EQ(imageRequests("demo/cover.jpg"), 0);
    EXPECT_EQ(ChatImageCache::instance()->getLocalPathSync("1", "demo/cover.jpg"), moved);

    // The other account moves its own on its start; the earlier root goes with its last account.
    await(ChatStorage::switchAccount(QStringLiteral("20002")));
    // Account 20002 was the last one left there, so its move takes the shared chat_images folder
    // away as well.
    EXPECT_FALSE(QFileInfo::exists(root.path() + "/documents/chat_images"));
    EXPECT_TRUE(QFileInfo(folder("20002", "20002_10001")).isDir());
}

TEST_F(ChatImages, ACopyPassOfOneAccountNeverWritesIntoAnother) {
    // The delay of 300 ms keeps the download under way while the account changes, so the pass ends
    // with another account signed in.
    service.fault({{"path", "/img/demo/cover.jpg"}, {"delayMs", 300}});
    auto s = store();
    await(s->saveMessages({image(1, "demo/cover.jpg")}));
    auto pass = ChatImageCache::instance()->syncConversationImages("10001_10002", [] { return false; });
    await(ChatStorage::switchAccount(QStringLiteral("20002")));
    await(std::move(pass));
    // Three places where the late copy could turn up for account 20002: its folders, its database
    // rows and the paths its cache holds in memory.
    EXPECT_FALSE(QDir(folder("20002", "10001_10002")).exists());
    EXPECT_EQ(RawDb(dbPath("20002")).value("SELECT COUNT(*) FROM chat_image_cache"), "0");
    EXPECT_FALSE(ChatImageCache::instance()->getLocalPathSync("1", "demo/cover.jpg"));
}

} // namespace
