// The picture builders against the local image host, rendered offscreen.
#include "kavri_app/component/util/image/image_helper.h"
#include "kavri_app/component/util/image/picture_placeholders.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/utils/image/app_image_cache_manager.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_memory_cache.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::LocalService;
using kavri::testing::waitUntil;

namespace {

class ImageHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(_root.path()));
        AppImageCacheManager::shutdown();
        imageMemoryCache().clear();
        ASSERT_TRUE(_service.isRunning());
        _service.exportAddresses();
        _service.reset();
    }
    void TearDown() override {
        AppImageCacheManager::shutdown();
        imageMemoryCache().clear();
        di().remove<PlatformFolders>();
    }
    QString url(const QString& path) const { return _service.imageHost() + path; }
    // A picture whose answer is held shows the loading player's frame from its first paint on.
    void expectTheLoadingPlayerShownAtOnce() {
        _service.fault({{"path", "/img/demo/banner.jpg"}, {"hold", true}});
        std::unique_ptr<QWidget> c(ImageHelper::loadWHImage(url("demo/banner.jpg"), 120, 90));
        auto* loading = qobject_cast<NetworkImageView*>(c.get());
        ASSERT_TRUE(loading);
        EXPECT_EQ(loading->state(), ImageLoadState::loading);
        EXPECT_FALSE(loading->currentImage().isNull());
        _service.release();
    }
    int imageRequests() {
        int n = 0;
        for (const QVariant& r : _service.requests())
            n += r.toMap().value("path").toString().startsWith("/img/") ? 1 : 0;
        return n;
    }
    static bool settled(const QList<QWidget*>& views) {
        for (QWidget* w : views) {
            for (auto* v : w->findChildren<NetworkImageView*>(QString(), Qt::FindChildrenRecursively))
                if (v->state() == ImageLoadState::loading)
                    return false;
            if (auto* v = qobject_cast<NetworkImageView*>(w); v && v->state() == ImageLoadState::loading)
                return false;
        }
        return true;
    }

    QTemporaryDir _root;
    LocalService _service;
};

// Waits for a load already under way for the source, by joining it.
QCoro::Task<void> joinLoad(ImageSource source, bool* ended) {
    try {
        co_await ImageLoader::load(source);
    } catch (const std::exception&) {
    }
    *ended = true;
}

QWidget* captioned(QWidget* view, const QString& caption) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(6, 6, 6, 6);
    column->addWidget(view, 0, Qt::AlignCenter);
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return cell;
}

TEST_F(ImageHelperTest, BuildersRenderEveryStateAndShape) {
    _service.fault({{"path", "/img/demo/banner.jpg"}, {"hold", true}}); // stays loading while we look
    QWidget page;
    page.setStyleSheet("background: white;");
    auto* grid = new QGridLayout(&page);
    QList<QWidget*> views;
    const auto add = [&](QWidget* v, const QString& caption, int row, int col, bool wait = true) {
        if (wait)
            views << v;
        grid->addWidget(captioned(v, caption), row, col);
        return v;
    };
    QWidget* plain = ImageHelper::loadImage(url("demo/cover.jpg"));
    plain->setFixedSize(180, 120);
    add(plain, "loadImage", 0, 0);
    add(ImageHelper::loadWHImage(url("demo/tall.jpg"), 120, 120), "loadWHImage", 0, 1);
    add(ImageHelper::loadWHCirImage(url("demo/cover.jpg"), 160, 120, 16), "loadWHCirImage 16", 0, 2);
    QWidget* cir = ImageHelper::loadCirImage(url("demo/avatar.png"), 24);
    cir->setFixedSize(120, 120);
    add(cir, "loadCirImage 24", 0, 3);
    QWidget* top = ImageHelper::loadTopCirImage(url("demo/banner.jpg"), 16);
    top->setFixedSize(180, 120);
    add(top, "loading (top radius)", 1, 0, false);
    add(ImageHelper::loadWHImage(url("demo/missing.jpg"), 120, 120), "failed, sized", 1, 1);
    QWidget* unsized = ImageHelper::loadImage(url("demo/missing.jpg"));
    unsized->setFixedSize(120, 120);
    add(unsized, "failed, unsized", 1, 2);
    add(ImageHelper::loadWHImage(url("demo/anim.gif"), 80, 80), "animated GIF", 1, 3);
    add(ImageHelper::avatar(url("demo/avatar.png")), "avatar", 2, 0);
    add(ImageHelper::avatar(url("demo/avatar.png"), {.height = 80, .isOfficial = true, .width = 80}),
        "avatar official", 2, 1);
    add(ImageHelper::avatar("null", {.height = 60, .width = 60}), "avatar empty", 2, 2);
    add(ImageHelper::borderAvatar(url("demo/avatar.png"), 60, 60, {.borderWidth = 76, .isOfficial = true}),
        "borderAvatar", 2, 3);
    add(ImageHelper::loadWHImage(url("demo/anim.webp"), 80, 60), "animated WebP", 3, 0);
    add(ImageHelper::loadWHImage(url("demo/still.webp"), 120, 90, {.fit = ImageFit::contain}),
        "WebP, contain", 3, 1);
    add(ImageHelper::loadWHImage(url("demo/alpha.png"), 64, 48), "half-transparent PNG", 3, 2);
    page.show();
    ASSERT_TRUE(waitUntil([&] { return settled(views); }, 10000));
    QCoreApplication::processEvents();
    const QImage shot = page.grab().toImage();
    shot.save(kavri::testing::outputPath("image_helper_gallery.png"));

    auto* sized = views[4]->findChild<NetworkImageView*>() ? views[4]->findChild<NetworkImageView*>()
                                                           : qobject_cast<NetworkImageView*>(views[4]);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->state(), ImageLoadState::failed);
    // The sized error box is the light grey fill; its corner shows no picture.
    const QImage box = sized->grab().toImage();
    EXPECT_EQ(box.pixelColor(2, 2).rgb(), QColor(0xE0, 0xE0, 0xE0).rgb());
    // A rounded view leaves its corner unpainted.
    const QImage rounded = cir->grab().toImage();
    EXPECT_NE(rounded.pixelColor(0, 0).rgb(), rounded.pixelColor(60, 60).rgb());
    EXPECT_EQ(qobject_cast<NetworkImageView*>(top)->state(), ImageLoadState::loading);
    EXPECT_TRUE(qobject_cast<NetworkImageView*>(views[6])->isAnimating());
    EXPECT_TRUE(qobject_cast<NetworkImageView*>(views[11])->isAnimating());
    EXPECT_FALSE(qobject_cast<NetworkImageView*>(views[12])->isAnimating());
    const QImage zoomed = sized->grab().toImage().scaled(360, 360);
    zoomed.save(kavri::testing::outputPath("image_helper_error_box.png"));

    // The held picture's load ends in this test, not in the next one's memory cache: closing the
    // cache sends it to a direct fetch, which the service answers at once.
    bool ended = false;
    spawn(joinLoad(qobject_cast<NetworkImageView*>(top)->source(), &ended));
    AppImageCacheManager::shutdown();
    ASSERT_TRUE(waitUntil([&] { return ended; }));
}

TEST_F(ImageHelperTest, EmptyAddressesShowAssetsAndStartNoDownload) {
    std::unique_ptr<QWidget> a(ImageHelper::loadImage("null"));
    std::unique_ptr<QWidget> b(ImageHelper::loadWHImage("", 50, 40));
    std::unique_ptr<QWidget> c(ImageHelper::avatar("null"));
    std::unique_ptr<QWidget> d(ImageHelper::loadWHCirImage("null", 30, 30, 8));
    for (QWidget* w : {a.get(), b.get(), c.get(), d.get()}) {
        auto* box = qobject_cast<ImageBox*>(w);
        ASSERT_TRUE(box);
        EXPECT_FALSE(qobject_cast<NetworkImageView*>(w));
        EXPECT_FALSE(box->currentImage().isNull());
    }
    EXPECT_EQ(b->size(), QSize(50, 40));
    EXPECT_TRUE(qobject_cast<ImageBox*>(d.get())->radii().isZero()); // shown unclipped
    std::unique_ptr<QWidget> e(
        ImageHelper::loadWHImage("null", 50, 40, {.customErrorWidget = [] { return new QLabel("x"); }}));
    EXPECT_TRUE(qobject_cast<QLabel*>(e.get()));
    // The provider is made even for an empty address.
    EXPECT_EQ(ImageHelper::loadImageProvider("null").url, "null");
    EXPECT_EQ(imageRequests(), 0);
}

// A still asset is decoded once, ahead or by the first box that shows it, and the boxes after
// share that picture: a row of cards each showing the default head decoded it once a card, on the
// UI thread. Kept in the form it is drawn from, with the pixels of a decode of its own.
TEST_F(ImageHelperTest, AStillAssetIsDecodedOnceAndSharedByTheBoxesThatShowIt) {
    QImage drawn(24, 16, QImage::Format_ARGB32);
    drawn.fill(Qt::transparent);
    for (int x = 0; x < drawn.width(); ++x)
        drawn.setPixelColor(x, x % drawn.height(), QColor(200, 40, 90, 10 * x));
    for (const bool ahead : {true, false}) {
        const QString path = _root.filePath(ahead ? "ahead.png" : "at_first_use.png");
        ASSERT_TRUE(drawn.save(path));
        if (ahead) {
            ImageBox::prepareAsset(path);
            ASSERT_TRUE(waitUntil([] { return backgroundJobsInFlight() == 0; }));
        }
        ImageBox first;
        first.setAsset(path);
        ImageBox second;
        second.setAsset(path);
        ASSERT_FALSE(first.currentImage().isNull()) << ahead;
        EXPECT_EQ(first.currentImage().cacheKey(), second.currentImage().cacheKey()) << ahead;
        EXPECT_EQ(first.currentImage().format(), QImage::Format_ARGB32_Premultiplied) << ahead;
        EXPECT_EQ(first.currentImage(), QImage(path).convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << ahead;
    }
}

TEST_F(ImageHelperTest, LoadingPlaceholdersShowOnePlayersFramesAndALaterOneJoinsAtTheFrameShown) {
    // Both pictures stay loading while the test looks.
    _service.fault({{"path", "/img/demo/banner.jpg"}, {"hold", true}});
    _service.fault({{"path", "/img/demo/cover.jpg"}, {"hold", true}});
    std::unique_ptr<QWidget> a(ImageHelper::loadWHImage(url("demo/banner.jpg"), 120, 90));
    std::unique_ptr<QWidget> b(ImageHelper::loadWHImage(url("demo/cover.jpg"), 60, 45));
    auto* first = qobject_cast<NetworkImageView*>(a.get());
    auto* second = qobject_cast<NetworkImageView*>(b.get());
    ASSERT_TRUE(first && second);
    ASSERT_EQ(first->state(), ImageLoadState::loading);
    ASSERT_EQ(second->state(), ImageLoadState::loading);
    EXPECT_TRUE(first->isAnimating());
    EXPECT_TRUE(second->isAnimating());
    // One decoded frame for both, and the next one too.
    const QImage shown = first->currentImage();
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(second->currentImage().cacheKey(), shown.cacheKey());
    ASSERT_TRUE(waitUntil([&] { return first->currentImage().cacheKey() != shown.cacheKey(); }));
    EXPECT_EQ(second->currentImage().cacheKey(), first->currentImage().cacheKey());
    // A placeholder made after them starts on the frame they show, with nothing decoded for it.
    std::unique_ptr<QWidget> c(ImageHelper::loadWHImage(url("demo/cover.jpg"), 30, 20));
    auto* third = qobject_cast<NetworkImageView*>(c.get());
    ASSERT_TRUE(third);
    EXPECT_EQ(third->currentImage().cacheKey(), first->currentImage().cacheKey());
    // Once its picture comes, a view shows that instead.
    _service.release();
    ASSERT_TRUE(waitUntil([&] { return second->state() == ImageLoadState::completed; }));
    EXPECT_FALSE(second->isAnimating());
    EXPECT_NE(second->currentImage().cacheKey(), first->currentImage().cacheKey());
}

TEST_F(ImageHelperTest, PreparedPlaceholdersLeaveABoxOfNoAddressNothingToDecode) {
    preparePicturePlaceholders();
    ASSERT_TRUE(waitUntil([] { return backgroundJobsInFlight() == 0; }));
    // Two banners before their record: the one picture decoded ahead.
    std::unique_ptr<QWidget> a(ImageHelper::loadWHImage("null", 120, 90));
    std::unique_ptr<QWidget> b(ImageHelper::loadWHImage("null", 60, 45));
    auto* first = qobject_cast<ImageBox*>(a.get());
    auto* second = qobject_cast<ImageBox*>(b.get());
    ASSERT_TRUE(first && second);
    ASSERT_FALSE(first->currentImage().isNull());
    EXPECT_EQ(first->currentImage().cacheKey(), second->currentImage().cacheKey());
    // The loading placeholder's player is there before any view shows it.
    expectTheLoadingPlayerShownAtOnce();
}

// What a spare reader makes ahead while it waits: the loading player alone, with no job handed to
// the background pool (whose threads the waiting process would keep).
TEST_F(ImageHelperTest, TheLoadingPlaceholderAloneIsMadeOnTheUiThread) {
    ASSERT_TRUE(waitUntil([] { return backgroundJobsInFlight() == 0; }));
    prepareLoadingPlaceholder();
    EXPECT_EQ(backgroundJobsInFlight(), 0);
    expectTheLoadingPlayerShownAtOnce();
}

TEST_F(ImageHelperTest, AvatarsShareOneIdentityAndTheFrameSquareKeepsThemCentred) {
    std::unique_ptr<QWidget> small(ImageHelper::avatar(url("demo/avatar.png")));
    auto* view = qobject_cast<NetworkImageView*>(small.get());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->source(), ImageSource(url("demo/avatar.png"), 0.5, 512, 512));
    EXPECT_EQ(view->size(), QSize(38, 38));
    ASSERT_TRUE(waitUntil([&] { return view->state() == ImageLoadState::completed; }));
    // Shown again at another size: the same memory entry, no second download, no placeholder.
    std::unique_ptr<QWidget> big(ImageHelper::avatar(url("demo/avatar.png"), {.height = 90, .width = 90}));
    EXPECT_EQ(qobject_cast<NetworkImageView*>(big.get())->state(), ImageLoadState::completed);
    EXPECT_EQ(imageMemoryCache().count(), 1);
    EXPECT_EQ(imageRequests(), 1);

    std::unique_ptr<QWidget> framed(ImageHelper::borderAvatar(url("demo/avatar.png"), 38, 38, {.url2 = ""}));
    EXPECT_EQ(framed->size(), QSize(42, 42));
    auto* inner = framed->findChild<NetworkImageView*>();
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->geometry(), QRect(2, 2, 38, 38));
}

TEST_F(ImageHelperTest, ClearingOnDisposeDropsTheDecodedPicture) {
    auto* view = qobject_cast<NetworkImageView*>(
        ImageHelper::loadImage(url("demo/cover.jpg"), {.clearMemoryCacheWhenDispose = true}));
    ASSERT_TRUE(waitUntil([&] { return view->state() == ImageLoadState::completed; }));
    EXPECT_EQ(imageMemoryCache().count(), 1);
    delete view;
    EXPECT_EQ(imageMemoryCache().count(), 0);
}

TEST_F(ImageHelperTest, SetupSizesTheLimitAndTheMemoryCache) {
    kavri::testing::LogCapture log;
    kavri::testing::await(ImageHelper::setupDeviceAwareConcurrency());
    EXPECT_EQ(imageLoadLimiter().limit(), 3);
    EXPECT_EQ(imageMemoryCache().maxCount(), 150);
    EXPECT_EQ(imageMemoryCache().maxBytes(), 24LL * 1048576);
    EXPECT_TRUE(log.contains("ImageHelper: 并发=3, 缓存已配置"));
    EXPECT_EQ(AppImageCacheManager::diskFileLimit(), 3000);
    EXPECT_EQ(AppImageCacheManager::diskSizeLimitMB(), 500);
}

} // namespace
