// The picture caches and the download limit against the local image host.
#include "kavri_app/config/app_settings.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/private_folder.h"
#include "kavri_app/request/bounded_body.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/cache_utils.h"
#include "kavri_app/utils/image/concurrency_limiter.h"
#include "kavri_app/utils/image/image_loader.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/media/library_load_threads.h"
#include "kavri_app/utils/storage/sqlite_db.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"
#include "support/resident_peak.h"
#include "support/scoped_env.h"

#include <QBuffer>
#include <QCoro/QCoroTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSemaphore>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::LocalService;
using kavri::testing::waitUntil;

namespace {

QCoro::Task<void> loadInto(ImageSource source, std::optional<DecodedImage>* out) {
    DecodedImage image = co_await ImageLoader::load(source);
    *out = image;
}

// Plain functions, not lambdas: g++ 12 destroys a coroutine lambda's by-value QString twice.
QCoro::Task<void> loadCounting(QString url, int* done) {
    co_await ImageLoader::loadBytes(url);
    ++*done;
}

class ImageCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(_root.isValid());
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(_root.path()));
        di().put<Clock>(std::make_unique<ManualClock>(1'700'000'000'000));
        AppImageCacheManager::shutdown();
        imageMemoryCache().clear();
        imageLoadLimiter().setLimit(3);
        if (_service.isRunning()) {
            _service.exportAddresses();
            _service.reset();
        }
    }
    void TearDown() override {
        AppImageCacheManager::shutdown();
        imageMemoryCache().clear();
        di().remove<PlatformFolders>();
        di().remove<Clock>();
    }

    ManualClock& testClock() { return *static_cast<ManualClock*>(di().find<Clock>()); }
    QString url(const QString& path) const { return _service.imageHost() + path; }
    int imageRequests(const QString& path = {}) {
        int n = 0;
        for (const QVariant& r : _service.requests()) {
            const QString p = r.toMap().value("path").toString();
            if (p.startsWith("/img/") && (path.isEmpty() || p == "/img/" + path))
                ++n;
        }
        return n;
    }
    QString cacheFolder() const { return _root.path() + "/tmp/kavri/kavri_image_cache"; }
    QString indexPath() const { return _root.path() + "/tmp/kavri/kavri_image_cache.db"; }
    // The addresses in the index file, read with a connection of our own.
    QStringList indexRows() const {
        SqliteDb db;
        try {
            db.open(indexPath(), false);
        } catch (const SqliteError&) {
            return {"(no index)"};
        }
        QStringList out;
        SqliteStatement s = db.prepare("SELECT url FROM entries ORDER BY url");
        while (s.step())
            out << s.columnText(0);
        return out;
    }

    QTemporaryDir _root;
    LocalService _service;
};

TEST_F(ImageCacheTest, SecondLoadReadsNoNetworkAndTheIndexSurvivesARestart) {
    // The start's set-up leaves the index closed: the first picture asked for opens it.
    await(AppImageCacheManager::initialize());
    AppImageCacheManager::shutdown();
    EXPECT_FALSE(QFileInfo::exists(indexPath()));
    const QByteArray first = await(ImageLoader::loadBytes(url("demo/cover.jpg")));
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(await(ImageLoader::loadBytes(url("demo/cover.jpg"))), first);
    EXPECT_EQ(imageRequests(), 1);

    // A decoded load after the memory cache was emptied comes from disk, not the network.
    const DecodedImage decoded = await(ImageLoader::load(ImageSource{url("demo/cover.jpg")}));
    EXPECT_EQ(decoded.image.size(), QSize(1080, 720));
    EXPECT_EQ(imageRequests(), 1);

    // The file is named by a hash of the address; the index is an SQLite file beside the folder.
    const auto info = AppImageCacheManager::getFileInfo(url("demo/cover.jpg"));
    ASSERT_TRUE(info);
    EXPECT_EQ(QFileInfo(info->filePath).fileName(),
              ImageCacheStore::fileNameFor(url("demo/cover.jpg"), "jpg"));
    EXPECT_EQ(QFileInfo(info->filePath).absolutePath(), cacheFolder());
    AppImageCacheManager::shutdown(); // finishes the index's pending work
    EXPECT_EQ(indexRows(), QStringList{url("demo/cover.jpg")});
    EXPECT_EQ(QFileInfo(cacheFolder()).permissions() & 0x0077, 0); // 0700: owner only

    // A new manager (the next start) reads the index and still needs no download.
    EXPECT_EQ(await(ImageLoader::loadBytes(url("demo/cover.jpg"))), first);
    EXPECT_EQ(imageRequests(), 1);
}

TEST_F(ImageCacheTest, AnEntryWhoseFileIsGoneIsDownloadedAgain) {
    const QString path = await(AppImageCacheManager::getCachedFile(url("demo/avatar.png")));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_FALSE(AppImageCacheManager::getFileInfo(url("demo/avatar.png")));
    const QString again = await(AppImageCacheManager::getCachedFile(url("demo/avatar.png")));
    EXPECT_EQ(again, path);
    EXPECT_TRUE(QFileInfo::exists(again));
    EXPECT_EQ(imageRequests("demo/avatar.png"), 2);
}

TEST_F(ImageCacheTest, AHitIsDecodedFromItsFileAndOneGoneOrReplacedBehindTheIndexIsFetchedAgain) {
    const QString a = url("demo/cover.jpg");
    const DecodedImage fetched = await(ImageLoader::load(ImageSource{a}));
    ASSERT_FALSE(fetched.image.isNull());
    const QString file = AppImageCacheManager::getFileInfo(a)->filePath;
    // The picture read from disk is the one decoded from the loaded bytes.
    imageMemoryCache().clear();
    EXPECT_EQ(await(ImageLoader::load(ImageSource{a})).image, fetched.image);
    EXPECT_EQ(ImageLoader::decode(await(ImageLoader::loadBytes(a)), {}, {}, 1).image, fetched.image);
    EXPECT_EQ(imageRequests(), 1);

    // Another picture, outside the cache, that a planted link points at.
    const QString stranger = _root.path() + "/stranger.jpg";
    ASSERT_TRUE(QFile::copy(await(AppImageCacheManager::getCachedFile(url("demo/tall.jpg"))), stranger));
    struct Case {
        const char* what;
        std::function<bool()> replace;
    };
    const Case cases[] = {
        {"gone", [&] { return QFile::remove(file); }},
        {"a link", [&] { return QFile::remove(file) && QFile::link(stranger, file); }},
        {"a pipe",
         [&] { return QFile::remove(file) && ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; }},
    };
    for (const Case& c : cases) {
        imageMemoryCache().clear();
        ASSERT_TRUE(c.replace()) << c.what;
        const int before = imageRequests("demo/cover.jpg");
        EXPECT_EQ(await(ImageLoader::load(ImageSource{a})).image, fetched.image) << c.what;
        EXPECT_EQ(imageRequests("demo/cover.jpg"), before + 1) << c.what;
        EXPECT_TRUE(QFileInfo(file).isFile() && !QFileInfo(file).isSymLink()) << c.what;
    }
    EXPECT_EQ(QFileInfo(stranger).size(),
              QFileInfo(AppImageCacheManager::getFileInfo(url("demo/tall.jpg"))->filePath).size());
}

TEST_F(ImageCacheTest, LeastRecentlyUsedEntriesGoBeyondTheBound) {
    AppImageCacheManager::instance()->setMaxEntries(2);
    const QStringList names = {"demo/avatar.png", "demo/cover.jpg", "demo/tall.jpg"};
    QStringList files;
    for (const QString& n : names) {
        files << await(AppImageCacheManager::getCachedFile(url(n)));
        testClock().advance(1000);
        if (n == "demo/cover.jpg") {
            // Using the first again makes the second the least recently used.
            await(AppImageCacheManager::getCachedFile(url("demo/avatar.png")));
            testClock().advance(1000);
        }
    }
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 2);
    EXPECT_TRUE(QFileInfo::exists(files[0]));
    EXPECT_FALSE(QFileInfo::exists(files[1]));
    EXPECT_TRUE(QFileInfo::exists(files[2]));
    EXPECT_EQ(imageRequests(), 3);
    await(AppImageCacheManager::getCachedFile(url("demo/cover.jpg")));
    EXPECT_EQ(imageRequests("demo/cover.jpg"), 2);
}

TEST_F(ImageCacheTest, EntriesUnusedForTheStalePeriodAreDroppedAndExpiredOnesFetchedAgain) {
    const QString path = await(AppImageCacheManager::getCachedFile(url("demo/banner.jpg")));
    AppImageCacheManager::shutdown();
    testClock().advance(31LL * 24 * 3600 * 1000);
    // Opening the index drops the stale entry and its file.
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST_F(ImageCacheTest, FailedCacheDownloadFallsBackToOneDirectFetch) {
    _service.fault({{"path", "/img/demo/tall.jpg"}, {"status", 500}});
    kavri::testing::LogCapture log;
    const QByteArray bytes = await(ImageLoader::loadBytes(url("demo/tall.jpg")));
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_EQ(imageRequests("demo/tall.jpg"), 2);
    EXPECT_TRUE(log.contains("改为直接下载"));

    // Cache download and all three direct attempts fail: the picture fails with its address.
    _service.fault({{"path", "/img/demo/banner.jpg"}, {"status", 503}, {"times", 4}});
    try {
        await(ImageLoader::load(ImageSource{url("demo/banner.jpg")}));
        FAIL() << "expected a failure";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Failed to load image: " + url("demo/banner.jpg"));
    }
    EXPECT_EQ(imageRequests("demo/banner.jpg"), 4);
    EXPECT_EQ(imageLoadLimiter().running(), 0);
}

TEST_F(ImageCacheTest, OneSourceIsFetchedOnceAndEachTargetSizeDecodedApart) {
    const QString a = url("demo/cover.jpg");
    std::optional<DecodedImage> one, two, small;
    spawn(loadInto(ImageSource{a}, &one));
    spawn(loadInto(ImageSource{a}, &two));
    ASSERT_TRUE(waitUntil([&] { return one && two; }));
    EXPECT_EQ(imageRequests(), 1);
    EXPECT_EQ(imageMemoryCache().count(), 1);
    small = await(ImageLoader::load(ImageSource{a, 0.5, 100, 100}));
    EXPECT_EQ(small->image.size(), QSize(150, 100)); // covers the target, keeps the aspect
    EXPECT_EQ(imageMemoryCache().count(), 2);
    EXPECT_EQ(imageRequests(), 1);
}

TEST_F(ImageCacheTest, AnimatedPicturesKeepTheirDataForThePlayer) {
    for (const QString& name : {QString("demo/anim.gif"), QString("demo/anim.webp")}) {
        const DecodedImage d = await(ImageLoader::load(ImageSource{url(name)}));
        EXPECT_TRUE(d.animated()) << name.toStdString();
        EXPECT_FALSE(d.image.isNull());
    }
    const DecodedImage still = await(ImageLoader::load(ImageSource{url("demo/still.webp")}));
    EXPECT_FALSE(still.animated());
    EXPECT_EQ(still.image.size(), QSize(320, 240));
}

TEST_F(ImageCacheTest, DownloadsNeverExceedTheLimitAndStartInOrder) {
    const QStringList names = {"demo/avatar.png", "demo/cover.jpg", "demo/tall.jpg", "demo/banner.jpg",
                               "demo/alpha.png"};
    // The first three are held at the service while we look (a delay could end before the look
    // on a loaded machine); the other two are never held.
    for (const QString& n : names.mid(0, 3))
        _service.fault({{"path", "/img/" + n}, {"hold", true}});
    int done = 0;
    for (const QString& n : names) {
        spawn(loadCounting(url(n), &done));
    }
    // Three downloads are at the service while two wait; the fourth starts only after one ends.
    ASSERT_TRUE(waitUntil([&] { return imageRequests() == 3; }));
    EXPECT_EQ(imageLoadLimiter().running(), 3);
    EXPECT_EQ(imageLoadLimiter().waiting(), 2);
    EXPECT_EQ(_service.release(), 3);
    ASSERT_TRUE(waitUntil([&] { return done == 5; }));
    QStringList order;
    for (const QVariant& r : _service.requests())
        order << r.toMap().value("path").toString().mid(5);
    EXPECT_EQ(order.mid(0, 3), names.mid(0, 3));
    EXPECT_EQ(order.mid(3), names.mid(3));
    EXPECT_EQ(imageLoadLimiter().running(), 0);
}

// The cache closing while its downloads are on their way ends them: their callers fall back to a
// direct fetch and give their load slots back, so pictures asked for afterwards still load.
TEST_F(ImageCacheTest, ClosingTheCacheEndsItsDownloadsAndGivesTheirSlotsBack) {
    const QStringList names = {"demo/avatar.png", "demo/cover.jpg", "demo/tall.jpg"};
    // Held past the test's end: only the closing ends them.
    for (const QString& n : names)
        _service.fault({{"path", "/img/" + n}, {"hold", true}, {"times", 1}});
    int done = 0;
    for (const QString& n : names)
        spawn(loadCounting(url(n), &done));
    ASSERT_TRUE(waitUntil([&] { return imageRequests() == 3; }));
    EXPECT_EQ(imageLoadLimiter().running(), 3);
    AppImageCacheManager::shutdown();
    ASSERT_TRUE(waitUntil([&] { return done == 3; }));
    EXPECT_EQ(imageLoadLimiter().running(), 0);
    EXPECT_FALSE(await(ImageLoader::loadBytes(url("demo/banner.jpg"))).isEmpty());
}

// The direct fetches' manager belongs to the application, which deletes it with its children at
// exit, while the cache's closing can still send a download to a direct fetch: it is never used
// after it went.
TEST_F(ImageCacheTest, DirectFetchesNeverUseAManagerThatWasDeleted) {
    delete ImageLoader::network();
    QNetworkAccessManager* again = ImageLoader::network();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->parent(), QCoreApplication::instance());
    EXPECT_FALSE(await(ImageLoader::loadDirectly(url("demo/avatar.png"))).isEmpty());
}

TEST(ConcurrencyLimiter, KeepsItsBoundAndServesFirstComeFirst) {
    ConcurrencyLimiter limiter(3);
    int running = 0, peak = 0, finished = 0;
    QList<int> started;
    const auto job = [&](int id, int ms, bool fail) -> QCoro::Task<void> {
        try {
            co_await limiter.run<int>([&, id, ms, fail]() -> QCoro::Task<int> {
                started << id;
                peak = std::max(peak, ++running);
                co_await QCoro::sleepFor(std::chrono::milliseconds(ms));
                --running;
                if (fail)
                    throw std::runtime_error("failed task");
                co_return id;
            });
        } catch (const std::exception&) {
        }
        ++finished;
    };
    for (int i = 0; i < 8; ++i)
        spawn(job(i, 5 + (i % 3) * 5, i == 1)); // a failing task frees its slot as well
    EXPECT_EQ(limiter.running(), 3);
    EXPECT_EQ(limiter.waiting(), 5);
    ASSERT_TRUE(waitUntil([&] { return finished == 8; }));
    EXPECT_EQ(peak, 3);
    EXPECT_EQ(started, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7}));

    // Raising the limit starts waiting tasks at once; the limit is at least 1.
    limiter.setLimit(1);
    finished = 0;
    peak = 0;
    for (int i = 0; i < 4; ++i)
        spawn(job(i, 5, false));
    EXPECT_EQ(limiter.running(), 1);
    limiter.setLimit(3);
    EXPECT_EQ(limiter.running(), 3);
    ASSERT_TRUE(waitUntil([&] { return finished == 4; }));
    limiter.setLimit(0);
    EXPECT_EQ(limiter.limit(), 1);
}

TEST_F(ImageCacheTest, StartupCleanupTrimsOnlyAboveTheLimitAndRunsOnce) {
    QDir().mkpath(cacheFolder() + "/sub");
    const auto sparse = [&](const QString& name, qint64 size, qint64 ageSeconds) {
        QFile f(cacheFolder() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size)); // sparse: the size counts, the disk stays empty
        f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime);
    };
    const qint64 mb = 1048576;
    sparse("old", 200 * mb, 300);
    sparse("sub/middle", 200 * mb, 200);
    sparse("new", 100 * mb, 100);
    await(AppImageCacheManager::initialize());
    EXPECT_EQ(await(AppImageCacheManager::getTotalCacheSize()), 500 * mb);

    // Exactly at the limit: nothing goes.
    await(AppImageCacheManager::cleanupOnStartup());
    EXPECT_TRUE(QFileInfo::exists(cacheFolder() + "/old"));

    // One byte more (at the next start): the oldest file goes, and only as many as needed.
    AppImageCacheManager::shutdown();
    sparse("extra", 1, 0);
    await(AppImageCacheManager::initialize());
    await(AppImageCacheManager::cleanupOnStartup());
    EXPECT_FALSE(QFileInfo::exists(cacheFolder() + "/old"));
    EXPECT_TRUE(QFileInfo::exists(cacheFolder() + "/sub/middle"));

    // A second call in the same process does nothing, however large the folder has grown.
    sparse("huge", 400 * mb, 400);
    await(AppImageCacheManager::cleanupOnStartup());
    EXPECT_TRUE(QFileInfo::exists(cacheFolder() + "/huge"));

    const auto freed = AppImageCacheManager::cleanupByLRU(cacheFolder(), 1);
    EXPECT_EQ(freed.deleted, 1);
    EXPECT_EQ(freed.freed, 400 * mb);
    EXPECT_FALSE(QFileInfo::exists(cacheFolder() + "/huge"));
}

TEST_F(ImageCacheTest, TotalAndClearStayInsideTheOwnTemporaryFolder) {
    await(AppImageCacheManager::getCachedFile(url("demo/avatar.png")));
    const qint64 images = await(AppImageCacheManager::getTotalCacheSize());
    EXPECT_GT(images, 0);
    const QString temp = platformFolders().applicationTemporary();
    QDir().mkpath(temp + "/drafts");
    QFile extra(temp + "/drafts/note.bin");
    ASSERT_TRUE(extra.open(QIODevice::WriteOnly));
    extra.write(QByteArray(1000, 'x'));
    extra.close();
    AppImageCacheManager::instance()->flush();
    const auto indexBytes = [&] {
        qint64 n = 0;
        for (const QFileInfo& f : QDir(temp).entryInfoList({"kavri_image_cache.db*"}, QDir::Files))
            n += f.size();
        return n;
    };
    EXPECT_EQ(await(CacheUtils::total()), images + 1000 + indexBytes());

    // Another program's file beside our folder stays.
    const QString neighbour = _root.path() + "/tmp/other-app.txt";
    QFile other(neighbour);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("keep");
    other.close();
    await(CacheUtils::clear());
    EXPECT_TRUE(QFileInfo::exists(neighbour));
    // What is left is the emptied picture folder and its open index.
    QStringList left = QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    left.removeIf([](const QString& n) { return n.startsWith("kavri_image_cache.db"); });
    EXPECT_EQ(left, QStringList{"kavri_image_cache"});
    EXPECT_TRUE(QDir(cacheFolder()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 0);
    EXPECT_EQ(await(CacheUtils::total()), indexBytes());
    EXPECT_FALSE(CacheUtils::isOwnFolder(QDir::tempPath()));
}

TEST(ImageUrl, CompleteAddressesAreNeverPrefixedAgain) {
    const kavri::testing::ScopedEnv restore("KAVRI_IMAGE_HOST");
    qputenv("KAVRI_IMAGE_HOST", "http://127.0.0.1:8860/img/");
    EXPECT_EQ(imageUrl("demo/a.png"), "http://127.0.0.1:8860/img/demo/a.png");
    EXPECT_EQ(imageUrl("/demo/a.png"), "http://127.0.0.1:8860/img/demo/a.png");
    EXPECT_EQ(imageUrl("https://cdn.example.com/a.png"), "https://cdn.example.com/a.png");
    EXPECT_EQ(imageUrl("HTTPS://cdn.example.com/a.png"), "HTTPS://cdn.example.com/a.png");
    EXPECT_EQ(imageUrl("null"), "");
    EXPECT_TRUE(isImageHostUrl("http://127.0.0.1:8860/img/demo/a.png"));
    EXPECT_FALSE(isImageHostUrl("http://127.0.0.1:9999/img/demo/a.png"));
    EXPECT_FALSE(isImageHostUrl("https://cdn.example.com/a.png"));
    EXPECT_FALSE(isImageHostUrl("file:///etc/passwd"));
}

// A bundled picture's path names the program's resources, never the image host.
TEST(ImageUrl, BundledAssetPathsAreResourcesNotImageHostPaths) {
    const kavri::testing::ScopedEnv restore("KAVRI_IMAGE_HOST");
    qputenv("KAVRI_IMAGE_HOST", "http://127.0.0.1:8860/img/");
    EXPECT_EQ(pictureAddress("assets/images/factory_head.png"), ":/assets/images/factory_head.png");
    EXPECT_EQ(pictureAddress("/assets/images/factory_head.png"), ":/assets/images/factory_head.png");
    EXPECT_EQ(pictureAddress(":/assets/images/factory_head.png"), ":/assets/images/factory_head.png");
    EXPECT_EQ(pictureAddress("demo/assets/a.png"), "http://127.0.0.1:8860/img/demo/assets/a.png");
    EXPECT_EQ(pictureAddress("assetsa.png"), "http://127.0.0.1:8860/img/assetsa.png");
    EXPECT_EQ(bundledAssetAddress("demo/a.png"), "");
}

// A picture over pixels of the test's own, which notes the thread that lets go of them last.
struct WatchedPixels {
    std::vector<uchar> data;
    std::atomic<QThread*> freedBy{nullptr};
    explicit WatchedPixels(int side) : data(std::size_t(side) * side * 4) {}
    DecodedImage picture(int side) {
        DecodedImage d;
        d.image = QImage(
            data.data(), side, side, side * 4, QImage::Format_RGB32,
            [](void* self) { static_cast<WatchedPixels*>(self)->freedBy = QThread::currentThread(); }, this);
        return d;
    }
};

TEST(ImageMemoryCache, LargePicturesThatFallOutAreLetGoOfOnAWorkerAndSmallOnesAtOnce) {
    ImageMemoryCache cache(1, 1LL << 30);
    QThread* const ui = QThread::currentThread();
    WatchedPixels small(100), large(1100), held(1100), next(10);
    static_assert(100 * 100 * 4 < ImageMemoryCache::kLetGoApart &&
                  1100 * 1100 * 4 >= ImageMemoryCache::kLetGoApart);

    cache.insert("small", small.picture(100));
    cache.insert("large", large.picture(1100)); // the small one falls out
    EXPECT_EQ(small.freedBy.load(), ui);
    cache.insert("held", held.picture(1100)); // the large one falls out
    std::optional<DecodedImage> shown = cache.find("held");
    cache.insert("next", next.picture(10)); // and the one still shown elsewhere
    finishBackgroundWork();
    EXPECT_NE(large.freedBy.load(), nullptr);
    EXPECT_NE(large.freedBy.load(), ui);
    EXPECT_EQ(held.freedBy.load(), nullptr);
    shown.reset();
    EXPECT_EQ(held.freedBy.load(), ui);
    EXPECT_EQ(cache.count(), 1);
    EXPECT_EQ(cache.bytes(), 10 * 10 * 4);
}

TEST(ImageUrl, EachSourceKeepsItsOwnMemoryKeyWhateverItsAddressHolds) {
    const QString escaped = "http://127.0.0.1:8860/img/a%2Fb.png";
    const QString plain = "http://127.0.0.1:8860/img/a1Fb.png";
    const ImageSource sources[] = {ImageSource{escaped},
                                   ImageSource{plain},
                                   ImageSource{escaped, 2},
                                   ImageSource{escaped, 1, 100},
                                   ImageSource{escaped, 1, {}, 100},
                                   ImageSource{escaped, 1, 100, 100}};
    QSet<QString> keys;
    for (const ImageSource& s : sources) {
        EXPECT_EQ(s.cacheKey(), ImageSource(s).cacheKey());
        keys.insert(s.cacheKey());
    }
    EXPECT_EQ(keys.size(), qsizetype(std::size(sources)));
}

TEST(ImageUrl, TheImageHostSettingIsTakenOnlyAsALoopbackOrSecureAddressEveryTimeItIsRead) {
    const QByteArray saved = qgetenv("KAVRI_IMAGE_HOST");
    struct Case {
        const char* value;
        bool taken;
    };
    const Case cases[] = {{"http://127.0.0.1:8860/img/", true},
                          {"http://10.1.2.3/img/", false},
                          {"http://localhost:8861/img/", true},
                          {"ftp://127.0.0.1/img/", false}};
    // Twice round: a value seen before gets the same answer.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            qputenv("KAVRI_IMAGE_HOST", c.value);
            EXPECT_EQ(AppSettings::imageHost() == QString::fromLatin1(c.value), c.taken) << c.value << round;
        }
    qputenv("KAVRI_IMAGE_HOST", saved);
}

TEST_F(ImageCacheTest, AddressesOffTheImageHostAreNeverFetched) {
    EXPECT_TRUE(await(ImageLoader::loadBytes("http://127.0.0.1:1/img/demo/cover.jpg")).isEmpty());
    EXPECT_EQ(imageRequests(), 0);
}

} // namespace

namespace {

TEST_F(ImageCacheTest, TheSignedInStartSizesTheCachesAndTrimsOnce) {
    ASSERT_TRUE(ZorvConfig::hooks().setupImageCache);
    imageLoadLimiter().setLimit(1);
    kavri::testing::LogCapture log;
    await(ZorvConfig::hooks().setupImageCache());
    EXPECT_EQ(imageLoadLimiter().limit(), 3);
    EXPECT_EQ(imageMemoryCache().maxCount(), 150);
    EXPECT_EQ(imageMemoryCache().maxBytes(), 24LL * 1048576);
    ASSERT_TRUE(waitUntil([&] { return log.contains("启动缓存清理完成"); }));
    EXPECT_EQ(log.count("磁盘缓存配置: 最大 3000 个文件, 最大 500 MB"), 1);
}

} // namespace

namespace {

QCoro::Task<void> fetchInto(ImageCacheStore* store, QString url, QString* out) {
    *out = co_await store->getSingleFile(url);
}

TEST_F(ImageCacheTest, TwoProcessesOverOneFolderKeepEachOthersEntries) {
    const QString temp = platformFolders().applicationTemporary();
    ImageCacheSettings settings;
    settings.folder = temp + "/kavri_image_cache";
    settings.indexPath = temp + "/kavri_image_cache.db";
    auto main = std::make_unique<ImageCacheStore>(settings);
    auto reader = std::make_unique<ImageCacheStore>(settings); // opened before main wrote anything
    await(main->getSingleFile(url("demo/cover.jpg")));
    await(reader->getSingleFile(url("demo/avatar.png")));
    ImageCacheStore next(settings);
    EXPECT_EQ(next.entryCount(), 2);
    EXPECT_TRUE(next.fileInfo(url("demo/cover.jpg")));
    EXPECT_TRUE(next.fileInfo(url("demo/avatar.png")));

    // Clearing everything clears the other process's entries as well.
    await(reader->emptyCache());
    EXPECT_EQ(ImageCacheStore(settings).entryCount(), 0);
}

// A picture of some hundred kilobytes, the same in every process: its write takes long enough
// for two writers to meet.
QByteArray racedPicture() {
    QImage image(320, 320, QImage::Format_RGB32);
    quint32 v = 12345;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            v = v * 1103515245u + 12345u;
            image.setPixel(x, y, v >> 8);
        }
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

constexpr int kRacedKeeps = 60;
const char* const kRacedAddress = "http://127.0.0.1:9/img/dress/pendant/border_1202.png";

// Keeps the raced picture kRacedKeeps times, each write queued as the last one ends; the
// failures, each with its reason.
QCoro::Task<void> keepRepeatedly(ImageCacheStore* store, QByteArray body, QStringList* failures) {
    for (int i = 0; i < kRacedKeeps; ++i) {
        try {
            co_await store->keep(QString::fromLatin1(kRacedAddress), body);
        } catch (const std::exception& e) {
            failures->append(QString::fromUtf8(e.what()));
        }
    }
}

ImageCacheSettings racedSettings(const QString& temp) {
    ImageCacheSettings settings;
    settings.folder = temp + "/kavri_image_cache";
    settings.indexPath = temp + "/kavri_image_cache.db";
    return settings;
}

// Not a test of its own: the second process of the one below.
TEST(ImageCacheWriterChild, Run) {
    const QString temp = qEnvironmentVariable("KAVRI_RACED_CACHE");
    if (temp.isEmpty())
        GTEST_SKIP() << "runs only as the second process of another test";
    ImageCacheStore store(racedSettings(temp));
    await(store.ready());
    const QByteArray body = racedPicture();
    std::printf("ready\n");
    std::fflush(stdout);
    QStringList failures;
    await(keepRepeatedly(&store, body, &failures));
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
}

TEST_F(ImageCacheTest, TwoProcessesKeepingOnePictureAtOnceBothSucceed) {
    const QString temp = platformFolders().applicationTemporary();
    ImageCacheStore store(racedSettings(temp));
    await(store.ready());
    ASSERT_TRUE(store.isReady());
    const QByteArray body = racedPicture();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KAVRI_RACED_CACHE", temp);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ImageCacheWriterChild.Run"});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray childOutput;
    ASSERT_TRUE(waitUntil([&] {
        childOutput += child.readAll();
        return childOutput.contains("ready\n") || child.state() == QProcess::NotRunning;
    }));
    ASSERT_TRUE(childOutput.contains("ready\n")) << childOutput.toStdString();

    QStringList failures;
    await(keepRepeatedly(&store, body, &failures));
    // The child may have ended while this process kept its own copies; waitForFinished answers
    // false for a process already gone, so only one still running is waited for.
    if (child.state() != QProcess::NotRunning)
        child.waitForFinished(-1);
    ASSERT_EQ(child.state(), QProcess::NotRunning);
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    childOutput += child.readAll();
    EXPECT_TRUE(failures.isEmpty()) << failures.join("; ").toStdString();
    EXPECT_EQ(child.exitCode(), 0) << childOutput.toStdString();

    // One whole picture and one row, and no write's temporary left behind.
    const std::optional<CachedFileInfo> info = store.fileInfo(kRacedAddress);
    ASSERT_TRUE(info);
    QFile kept(info->filePath);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), body);
    EXPECT_EQ(store.entryCount(), 1);
    EXPECT_EQ(QDir(racedSettings(temp).folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ImageCacheTest, AnIndexLockedByAnotherProcessIsNotTakenForDamageAndRemoved) {
    ASSERT_TRUE(QDir().mkpath(platformFolders().applicationTemporary()));
    // Another process holds the whole file, as a writer in the old journal mode does.
    SqliteDb other;
    ASSERT_NO_THROW(other.open(indexPath()));
    ASSERT_NO_THROW(other.exec("PRAGMA journal_mode=DELETE"));
    ASSERT_NO_THROW(other.exec("CREATE TABLE marker (x INTEGER)"));
    ASSERT_NO_THROW(other.exec("BEGIN EXCLUSIVE"));
    ASSERT_NO_THROW(other.exec("INSERT INTO marker VALUES (1)"));
    kavri::testing::LogCapture log;
    // Pictures still show, fetched directly, and the lock is waited for once, not at every ask.
    EXPECT_FALSE(await(ImageLoader::loadBytes(url("demo/cover.jpg"))).isEmpty());
    EXPECT_FALSE(await(ImageLoader::loadBytes(url("demo/avatar.png"))).isEmpty());
    EXPECT_EQ(log.count("图片缓存索引正被另一进程使用"), 1);
    EXPECT_FALSE(log.contains("图片缓存索引损坏"));
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 0);

    // Released: an ask within the retry period still goes without the index, the first after it
    // opens the index and keeps its picture.
    ASSERT_NO_THROW(other.exec("COMMIT"));
    other.close();
    EXPECT_FALSE(await(ImageLoader::loadBytes(url("demo/cover.jpg"))).isEmpty());
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 0);
    testClock().advance(30'000);
    EXPECT_FALSE(await(ImageLoader::loadBytes(url("demo/cover.jpg"))).isEmpty());
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 1);
    EXPECT_FALSE(await(ImageLoader::loadBytes(url("demo/cover.jpg"))).isEmpty());
    EXPECT_EQ(imageRequests("demo/cover.jpg"), 3); // two direct fetches, one download, one disk read
    EXPECT_EQ(log.count("图片缓存索引正被另一进程使用"), 1);
    AppImageCacheManager::shutdown();

    // The other process's table and row are still there: nothing was removed for damage.
    SqliteDb after;
    ASSERT_NO_THROW(after.open(indexPath(), false));
    EXPECT_EQ(after.prepare("SELECT count(*) FROM marker").scalarInt(), 1);
}

TEST_F(ImageCacheTest, SimultaneousAsksForOneAddressShareOneDownload) {
    _service.fault({{"path", "/img/demo/tall.jpg"}, {"delayMs", 100}});
    ImageCacheStore* store = AppImageCacheManager::instance();
    QString a, b;
    spawn(fetchInto(store, url("demo/tall.jpg"), &a));
    spawn(fetchInto(store, url("demo/tall.jpg"), &b));
    const bool ok = waitUntil([&] { return !a.isEmpty() && !b.isEmpty(); });
    qDebug() << "A" << a << "B" << b;
    ASSERT_TRUE(ok);
    EXPECT_EQ(a, b);
    EXPECT_EQ(imageRequests("demo/tall.jpg"), 1);
}

} // namespace

namespace {

QByteArray pngChunk(const char* type, const QByteArray& data) {
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    QByteArray body = QByteArray(type, 4) + data;
    quint32 crc = 0xffffffffu;
    for (char ch : body)
        crc = table[(crc ^ quint8(ch)) & 0xff] ^ (crc >> 8);
    crc ^= 0xffffffffu;
    const auto be = [](quint32 v) {
        const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    return be(quint32(data.size())) + body + be(crc);
}

// A black square of side x side one-bit pixels: a few hundred kilobytes that decode to far more.
QByteArray pngBomb(int side) {
    QByteArray ihdr;
    for (int v : {side, side}) {
        const char bytes[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        ihdr += QByteArray(bytes, 4);
    }
    ihdr += QByteArray("\x01\x00\x00\x00\x00", 5); // 1 bit, grey, deflate, no filter, no interlace
    const QByteArray raw(qsizetype(side) * (1 + (side + 7) / 8), '\0');
    const QByteArray zlib = qCompress(raw, 9).mid(4); // Qt puts the length in front
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", zlib) +
           pngChunk("IEND", {});
}

TEST(ImageDecode, APictureDeclaringMorePixelsThanAnyRealOneIsNotDecoded) {
    const QByteArray bomb = pngBomb(20000);
    ASSERT_LT(bomb.size(), 1 << 20);
    QElapsedTimer t;
    t.start();
    const DecodedImage d = ImageLoader::decode(bomb, std::nullopt, std::nullopt, 1.0);
    EXPECT_TRUE(d.image.isNull());
    EXPECT_LT(t.elapsed(), 1000);
    // A real picture of the same kind decodes.
    EXPECT_FALSE(ImageLoader::decode(pngBomb(64), std::nullopt, std::nullopt, 1.0).image.isNull());
}

TEST(ImageUrl, OnlyPathsBelowTheImageHostsOwnPathAreItsAddresses) {
    const kavri::testing::ScopedEnv restore("KAVRI_IMAGE_HOST");
    qputenv("KAVRI_IMAGE_HOST", "http://127.0.0.1:8860/img/");
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8860/img/demo/a.png", true},
        {"http://127.0.0.1:8860/api/ACCOUNTINFO", false},
        {"http://127.0.0.1:8860/img", false},
        {"http://127.0.0.1:8860/img/", false},
        {"http://127.0.0.1:8860/imgx/a.png", false},
        {"http://127.0.0.1:8860/img/../api/a", false},
        {"http://127.0.0.1:8860/img/%2e%2e/api/a", false},
        {"http://127.0.0.1:8860/img/demo/%2E%2E/%2E%2E/h5/a", false},
        {"http://127.0.0.1:8860/img/a%5c..%5capi", false},
    };
    for (const auto& [address, expected] : cases)
        EXPECT_EQ(isImageHostUrl(QString::fromLatin1(address)), expected) << address;
}

TEST_F(ImageCacheTest, AnAnswerThatIsNoPictureIsNeverCached) {
    _service.fault({{"path", "/img/demo/cover.jpg"},
                    {"status", 200},
                    {"contentType", "text/html"},
                    {"body", "<html><body>维护中</body></html>"}});
    EXPECT_THROW(await(AppImageCacheManager::getCachedFile(url("demo/cover.jpg"))), std::exception);
    EXPECT_FALSE(AppImageCacheManager::getFileInfo(url("demo/cover.jpg")));
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 0);
    // Once the host answers with the picture, it is fetched and kept.
    EXPECT_FALSE(await(AppImageCacheManager::getCachedFile(url("demo/cover.jpg"))).isEmpty());
    EXPECT_EQ(imageRequests("demo/cover.jpg"), 2);
}

// Bytes that open like a picture but do not decode are no picture: never kept, so the next ask
// fetches again. A kept file that stops decoding is dropped and fetched once more, not kept for
// the stale period.
QByteArray littleEndian32(quint32 n) {
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((n >> (8 * i)) & 0xff);
    return b;
}

// A WebP container around `chunks`, its length right.
QByteArray riffWebp(const QByteArray& chunks) {
    return QByteArray("RIFF") + littleEndian32(quint32(4 + chunks.size())) + QByteArray("WEBP") + chunks;
}

// A real WebP picture, made by Qt's own writer.
QByteArray webpBytes() {
    static const QByteArray bytes = [] {
        QImage image(48, 32, QImage::Format_ARGB32);
        image.fill(QColor(200, 60, 90));
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "WEBP");
        return out;
    }();
    return bytes;
}

TEST_F(ImageCacheTest, BytesThatDoNotDecodeAreNeverKeptAndAKeptFileThatStopsDecodingIsFetchedAgain) {
    ASSERT_TRUE(webpBytes().startsWith("RIFF")) << "this Qt writes no WebP";
    const QByteArray png = await(ImageLoader::loadDirectly(url("demo/avatar.png")));
    const QByteArray jpeg = await(ImageLoader::loadDirectly(url("demo/tall.jpg")));
    ASSERT_TRUE(png.startsWith("\x89PNG") && jpeg.startsWith("\xff\xd8"));
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"a PNG signature before an HTML page",
         QByteArray("\x89PNG\r\n\x1a\n", 8) + "<html><body>维护中</body></html>"},
        {"half a PNG", png.left(png.size() / 2)},
        {"a JPEG signature before an HTML page", QByteArray("\xff\xd8\xff\xe0", 4) + "<html></html>"},
        {"half a JPEG", jpeg.left(jpeg.size() / 2)},
        {"a GIF signature before an HTML page", QByteArray("GIF89a<html><body>维护中</body></html>")},
        {"a WebP container of the right length holding no picture",
         riffWebp(QByteArray("VP8 ") + littleEndian32(600) + QByteArray(600, '\x5a'))},
        {"half a WebP", webpBytes().left(webpBytes().size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = imageRequests("demo/cover.jpg");
        _service.fault({{"path", "/img/demo/cover.jpg"},
                        {"contentType", "image/jpeg"},
                        {"bodyBase64", QString::fromLatin1(c.bytes.toBase64())}});
        EXPECT_THROW(await(AppImageCacheManager::getCachedFile(url("demo/cover.jpg"))), std::exception);
        EXPECT_FALSE(AppImageCacheManager::getFileInfo(url("demo/cover.jpg")));
        EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 0);
        EXPECT_EQ(imageRequests("demo/cover.jpg"), before + 1);
    }
    // A WebP that decodes is kept.
    _service.fault({{"path", "/img/demo/avatar.png"},
                    {"contentType", "image/webp"},
                    {"bodyBase64", QString::fromLatin1(webpBytes().toBase64())}});
    const QString kept = await(AppImageCacheManager::getCachedFile(url("demo/avatar.png")));
    EXPECT_TRUE(kept.endsWith(".webp")) << kept.toStdString();
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 1);

    // The real picture is kept once the host answers with it.
    const DecodedImage shown = await(ImageLoader::load(ImageSource{url("demo/cover.jpg")}));
    ASSERT_FALSE(shown.image.isNull());
    const QString file = AppImageCacheManager::getFileInfo(url("demo/cover.jpg"))->filePath;

    // Behind the index the file turns into one that opens like a JPEG and does not decode.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(4096, '\0') + QByteArray("\xff\xd9", 2));
    }
    imageMemoryCache().clear();
    const int before = imageRequests("demo/cover.jpg");
    EXPECT_EQ(await(ImageLoader::load(ImageSource{url("demo/cover.jpg")})).image, shown.image);
    EXPECT_EQ(imageRequests("demo/cover.jpg"), before + 1);
    EXPECT_EQ(ImageLoader::decode(*readPlainFileNoFollow(file), {}, {}, 1).image, shown.image);
    // Once only: a host that keeps answering what does not decode ends in a failure.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("\xff\xd8\xff\xe0", 4) + QByteArray(4096, '\0') + QByteArray("\xff\xd9", 2));
    }
    imageMemoryCache().clear();
    _service.fault({{"path", "/img/demo/cover.jpg"},
                    {"times", 10},
                    {"contentType", "image/jpeg"},
                    {"bodyBase64", QString::fromLatin1(QByteArray("\xff\xd8\xff\xe0<html>").toBase64())}});
    const int fetched = imageRequests("demo/cover.jpg");
    EXPECT_THROW(await(ImageLoader::load(ImageSource{url("demo/cover.jpg")})), std::exception);
    EXPECT_FALSE(AppImageCacheManager::getFileInfo(url("demo/cover.jpg")));
    EXPECT_LE(imageRequests("demo/cover.jpg"), fetched + 1 + 3) << "the one fetch again and its direct tries";
}

// The index and folder as the previous version left them in the shared temporary directory.
void writeLegacyCache(const QString& temp, const QStringList& urls, qint64 now) {
    const QString folder = temp + "/kavri_image_cache";
    ASSERT_TRUE(QDir().mkpath(folder));
    QVariantList entries;
    for (int i = 0; i < urls.size(); ++i) {
        const QString file = ImageCacheStore::fileNameFor(urls[i], "jpg");
        QFile f(folder + "/" + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xff\xd8 picture " + QByteArray::number(i));
        QVariantMap e;
        e.insert("url", urls[i]);
        e.insert("file", file);
        e.insert("validTill", QVariant::fromValue<qint64>(now + 86400000));
        e.insert("touched", QVariant::fromValue<qint64>(now - i));
        e.insert("length", QVariant::fromValue<qint64>(f.size()));
        entries.append(e);
    }
    QVariantMap root;
    root.insert("version", QVariant::fromValue<qint64>(1));
    root.insert("entries", entries);
    QFile index(temp + "/kavri_image_cache.db");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write(json::write(root));
}

TEST_F(ImageCacheTest, TheEarlierJsonIndexMovesIntoTheNewCacheOnceAndIsRemoved) {
    const qint64 now = kavri::clock().nowMs();
    const QString legacy = platformFolders().legacyTemporary();
    const QStringList old{url("demo/cover.jpg"), url("demo/avatar.png")};
    writeLegacyCache(legacy, old, now);
    // The same form left in the new place (an index written before it became SQLite).
    writeLegacyCache(platformFolders().applicationTemporary(), {url("demo/tall.jpg")}, now);
    QFile::remove(legacy + "/kavri_image_cache/" + ImageCacheStore::fileNameFor(old[1], "jpg")); // lost file

    EXPECT_EQ(await(AppImageCacheManager::getCachedFile(old[0])),
              cacheFolder() + "/" + ImageCacheStore::fileNameFor(old[0], "jpg"));
    EXPECT_TRUE(AppImageCacheManager::getFileInfo(url("demo/tall.jpg")));
    EXPECT_EQ(imageRequests(), 0);
    EXPECT_EQ(indexRows(), (QStringList{old[0], url("demo/tall.jpg")}));
    EXPECT_FALSE(QFileInfo::exists(legacy + "/kavri_image_cache.db"));
    EXPECT_FALSE(QFileInfo::exists(legacy + "/kavri_image_cache"));
    EXPECT_TRUE(SqliteDb::isDatabaseFile(indexPath()));

    // The next start finds nothing left to move and keeps what it has.
    AppImageCacheManager::shutdown();
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 2);
}

TEST_F(ImageCacheTest, AnEarlierCacheOfAnotherUsersFolderOrALinkIsNotRead) {
    const qint64 now = kavri::clock().nowMs();
    QTemporaryDir elsewhere;
    const QString legacy = platformFolders().legacyTemporary();
    writeLegacyCache(elsewhere.path(), {url("demo/cover.jpg")}, now);
    QDir().mkpath(legacy);
    ASSERT_TRUE(QFile::link(elsewhere.path() + "/kavri_image_cache", legacy + "/kavri_image_cache"));
    QFile::copy(elsewhere.path() + "/kavri_image_cache.db", legacy + "/kavri_image_cache.db");
    EXPECT_EQ(AppImageCacheManager::instance()->entryCount(), 0);
    EXPECT_TRUE(QFileInfo::exists(elsewhere.path() + "/kavri_image_cache/" +
                                  ImageCacheStore::fileNameFor(url("demo/cover.jpg"), "jpg")));
}

// A folder of the user's own that a planted link points at.
struct Victim {
    QTemporaryDir dir;
    Victim() {
        QDir().mkpath(dir.path() + "/sub");
        for (const QString& name : {QString("precious.txt"), QString("sub/deep.txt")}) {
            QFile f(dir.path() + "/" + name);
            f.open(QIODevice::WriteOnly);
            f.write(QByteArray(4096, 'p'));
        }
    }
    bool intact() const {
        return QFileInfo(dir.path() + "/precious.txt").size() == 4096 &&
               QFileInfo(dir.path() + "/sub/deep.txt").size() == 4096;
    }
};

TEST_F(ImageCacheTest, ALinkInPlaceOfTheCacheFolderIsNeitherUsedNorFollowed) {
    Victim victim;
    const QString temp = platformFolders().applicationTemporary();
    QDir().mkpath(temp);
    ASSERT_TRUE(QFile::link(victim.dir.path(), cacheFolder()));
    kavri::testing::LogCapture log;
    // Pictures still show (fetched directly) but nothing is written through the link.
    EXPECT_FALSE(await(ImageLoader::loadBytes(url("demo/cover.jpg"))).isEmpty());
    EXPECT_TRUE(log.contains("图片缓存文件夹不可用"));
    EXPECT_EQ(QDir(victim.dir.path()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(await(AppImageCacheManager::getTotalCacheSize()), 0);
    EXPECT_EQ(AppImageCacheManager::cleanupByLRU(cacheFolder(), 1LL << 40).deleted, 0);
    await(CacheUtils::clear());
    EXPECT_TRUE(victim.intact());

    // The program's folder itself replaced by a link: clear-all leaves its target alone.
    AppImageCacheManager::shutdown();
    QDir(temp).removeRecursively();
    ASSERT_TRUE(QFile::link(victim.dir.path(), temp));
    await(CacheUtils::clear());
    EXPECT_TRUE(victim.intact());
}

TEST_F(ImageCacheTest, LinksInsideTheCacheFolderAreRemovedAsLinksByClearAndTrim) {
    await(AppImageCacheManager::getCachedFile(url("demo/avatar.png")));
    Victim victim;
    ASSERT_TRUE(QFile::link(victim.dir.path(), cacheFolder() + "/dirlink"));
    ASSERT_TRUE(QFile::link(victim.dir.path() + "/precious.txt", cacheFolder() + "/filelink"));
    const QString temp = platformFolders().applicationTemporary();
    ASSERT_TRUE(QFile::link(victim.dir.path(), temp + "/templink"));

    // Trim: the links are not counted and not followed.
    EXPECT_EQ(await(AppImageCacheManager::getTotalCacheSize()),
              QFileInfo(AppImageCacheManager::getFileInfo(url("demo/avatar.png"))->filePath).size());
    EXPECT_EQ(AppImageCacheManager::cleanupByLRU(cacheFolder(), 1LL << 40).deleted, 1);
    EXPECT_TRUE(victim.intact());

    await(CacheUtils::clear());
    EXPECT_TRUE(victim.intact());
    EXPECT_FALSE(QFileInfo(cacheFolder() + "/dirlink").isSymLink());
    EXPECT_FALSE(QFileInfo(cacheFolder() + "/filelink").isSymLink());
    EXPECT_FALSE(QFileInfo(temp + "/templink").isSymLink());
}

} // namespace

// A picture's address answered without end, in chunks or until the connection closes, is
// refused as it arrives by the cache's download, by each direct fetch and by the fetch of a
// picture's bytes, each once it passes a picture's limit, and nothing is kept.
TEST_F(ImageCacheTest, AnEndlessAnswerIsRefusedAsItArrivesByEveryPictureFetch) {
    kavri::testing::ResidentPeak peak;
    const bool measured = peak.start();
    for (const char* kind : {"chunked", "close"}) {
        SCOPED_TRACE(kind);
        // The cache's download, the direct fetch and its two retries, then the bytes' fetch: five
        // fetches. Every request is answered without end, not just five: on a loaded machine one
        // more request than there were refusals was seen reaching the service (the transport
        // trying one again), which used up a five-answer fault before the bytes' fetch.
        _service.fault({{"path", "/img/demo/cover.jpg"}, {"endless", kind}, {"times", 1000}});
        if (measured)
            peak.start();
        kavri::testing::LogCapture log;
        EXPECT_TRUE(await(ImageLoader::loadBytes(url("demo/cover.jpg"))).isEmpty());
        EXPECT_TRUE(await(ImageUtil::convertNetworkImageToUint8List(url("demo/cover.jpg"))).isEmpty());
        EXPECT_GE(log.count("返回数据超过"), 5)
            << imageRequests("demo/cover.jpg") << " requests: " << log.lines().join(" | ").toStdString();
        // The peak is told, not held to a bound: on a busy machine Qt's reading thread runs
        // ahead of the refusal by a varying amount (up to about 290 MiB seen under load, against
        // over 500 MiB before the fetches were bounded), so the bound would test the machine.
        if (measured)
            std::printf("resident growth while refusing (%s): %lld MiB\n", kind,
                        static_cast<long long>(peak.growth() / 1048576));
        EXPECT_FALSE(indexRows().join(u',').contains("cover")) << indexRows().join(u',').toStdString();
        _service.reset();
    }
}

// Every picture and document fetch goes through one bounded GET, and each way an answer can fail
// comes back the same way: no body, and a reason for the log.
TEST_F(ImageCacheTest, OneBoundedGetTellsEveryFailureAlike) {
    struct Case {
        const char* name;
        QVariantMap fault;
        const char* error; // how the reason starts; empty for a success
    };
    const QList<Case> cases = {
        {"a picture", {}, ""},
        {"not found", {{"status", 404}, {"body", "missing"}}, "HTTP 404"},
        {"an empty success", {{"status", 204}}, "HTTP 204: empty answer"},
        {"without end", {{"endless", "chunked"}}, "the answer is too large"},
        {"cut off", {{"drop", "mid"}}, "HTTP"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.fault.isEmpty()) {
            QVariantMap fault = c.fault;
            fault.insert("path", "/img/demo/cover.jpg");
            _service.fault(fault);
        }
        QNetworkRequest request{QUrl(url("demo/cover.jpg"))};
        request.setTransferTimeout(10000);
        const FetchedBody got =
            await(boundedGet(ImageLoader::network(), request, ImageLoader::kMaxPictureBytes));
        EXPECT_EQ(got.ok(), QByteArray(c.error).isEmpty()) << got.error.toStdString();
        if (*c.error) {
            EXPECT_TRUE(got.error.startsWith(QString::fromLatin1(c.error))) << got.error.toStdString();
        }
        EXPECT_EQ(got.body.isEmpty(), !got.ok());
        _service.reset();
    }
}

namespace {

// The threads of this process by id (Linux); empty elsewhere.
QSet<QString> threadsOfThisProcess() {
    const QStringList ids =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    return QSet<QString>(ids.begin(), ids.end());
}

bool cacheDownloadInFlight() {
    QNetworkAccessManager* network = ImageLoader::network();
    if (!network)
        return false;
    for (QNetworkReply* reply : network->findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly))
        if (reply->request().originatingObject() == AppImageCacheManager::instance() && reply->isRunning())
            return true;
    return false;
}

} // namespace

// Starting a thread waits while another thread loads a library, and the media libraries load on
// the background pool. Once the threads are made before such a load, neither a job handed to
// every thread of the pool at once, a fetch from the image host nor the picture cache's download
// (through the same manager) starts another: the UI thread never waits for a load to start one.
TEST_F(ImageCacheTest, NoJobOrFetchStartsAThreadOnceTheyWereMadeBeforeALibraryLoad) {
    if (threadsOfThisProcess().isEmpty())
        GTEST_SKIP() << "the threads are counted in /proc";
    ASSERT_TRUE(_service.isRunning());
    makeThreadsBeforeLibraryLoad();
    const QSet<QString> before = threadsOfThisProcess();

    const int count = backgroundThreadCount();
    QSemaphore entered, gate;
    for (int i = 0; i < count; ++i)
        startInBackground([&] {
            entered.release();
            gate.acquire();
        });
    entered.acquire(count);
    QNetworkReply* direct = ImageLoader::network()->get(QNetworkRequest(QUrl(url("demo/cover.jpg"))));
    const QSet<QString> started = threadsOfThisProcess() - before;
    gate.release(count);
    EXPECT_TRUE(started.isEmpty()) << QStringList(started.begin(), started.end()).join(' ').toStdString();
    ASSERT_TRUE(waitUntil([&] { return direct->isFinished(); }));
    EXPECT_EQ(direct->error(), QNetworkReply::NoError);
    direct->deleteLater();

    _service.fault({{"path", "/img/demo/avatar.png"}, {"hold", true}, {"times", 1}});
    int done = 0;
    auto loading = loadCounting(url("demo/avatar.png"), &done);
    ASSERT_TRUE(waitUntil([] { return cacheDownloadInFlight(); }))
        << "the cache downloads through another manager";
    const QSet<QString> downloading = threadsOfThisProcess() - before;
    EXPECT_TRUE(downloading.isEmpty())
        << QStringList(downloading.begin(), downloading.end()).join(' ').toStdString();
    ASSERT_TRUE(waitUntil([&] { return _service.release() > 0; })); // once the service holds it
    await(std::move(loading));
    EXPECT_EQ(done, 1);
    ASSERT_TRUE(waitUntil([] { return backgroundJobsInFlight() == 0; }));
}
