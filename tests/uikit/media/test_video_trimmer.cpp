// The video trimmer: the clock texts, the frame's drag rules, the scrollable strip's layout
// and auto-scroll, the controller on a fake player, and real cuts and thumbnails of a clip
// the test makes itself.
#include "kavri_app/component/video_edit_view.h"
#include "kavri_app/component/widgets/video_trimmer/duration_style.h"
#include "kavri_app/component/widgets/video_trimmer/thumbnail_strip.h"
#include "kavri_app/component/widgets/video_trimmer/trim_geometry.h"
#include "kavri_app/component/widgets/video_trimmer/trim_viewer.h"
#include "kavri_app/component/widgets/video_trimmer/trimmer.h"
#include "kavri_app/component/widgets/video_trimmer/video_viewer.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/media_tools.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/image/background_worker.h"
#include "plugins/media_tools/ffmpeg_media_tools.h"
#include "support/await.h"
#include "support/fake_video_player.h"
#include "support/local_service_fixture.h"
#include "support/test_clip.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

TEST(DurationTexts, FormatAsHoursMinutesSeconds) {
    struct Case {
        qint64 ms;
        const char* text;
    };
    for (const Case c : {Case{0, "00:00:00"}, Case{3'725'456, "01:02:05"}, Case{59'999, "00:00:59"},
                         Case{60'000, "00:01:00"}, Case{100LL * 3'600'000, "100:00:00"}})
        EXPECT_EQ(formatDuration(c.ms), c.text) << c.ms;
    EXPECT_EQ(durationStyleName(DurationStyle::FORMAT_HH_MM_SS), "DurationStyle.FORMAT_HH_MM_SS");
    EXPECT_EQ(formatThumbnailTime(3'725'000), "01:02:05");
    EXPECT_EQ(formatThumbnailTime(100LL * 3'600'000), "100:00:00");
    EXPECT_EQ(thumbnailTimes(10'000, 8), (QList<qint64>{1250, 2500, 3750, 5000, 6250, 7500, 8750, 10000}));
}

TEST(TrimFrameRules, HandleReachAndDragLimits) {
    TrimFrame f;
    f.startX = 100;
    f.endX = 300;
    f.limit = 400;
    f.maxSelectionWidth = 400;
    struct Case {
        double x;
        bool allowed;
        EditorDragType kind;
    };
    for (const Case c : {Case{76, true, EditorDragType::left}, Case{75.5, false, EditorDragType::left},
                         Case{124, true, EditorDragType::left}, Case{124.5, true, EditorDragType::center},
                         Case{276, true, EditorDragType::center}, Case{276.5, true, EditorDragType::right},
                         Case{324, true, EditorDragType::right}, Case{324.5, false, EditorDragType::right}}) {
        f.kind = EditorDragType::left;
        EXPECT_EQ(f.dragStart(c.x), c.allowed) << c.x;
        if (c.allowed) {
            EXPECT_EQ(f.kind, c.kind) << c.x;
        }
    }
    // Handles closer than 48: a touch between them near the end still takes the start handle.
    TrimFrame near{.startX = 100, .endX = 130, .limit = 400, .maxSelectionWidth = 400};
    near.dragStart(120);
    EXPECT_EQ(near.kind, EditorDragType::left);
    near.dragStart(126);
    EXPECT_EQ(near.kind, EditorDragType::right);

    // A movement that would break a limit is dropped whole: the handle stays at 3.
    TrimFrame quick{.startX = 3, .endX = 200, .limit = 400, .maxSelectionWidth = 400};
    quick.dragStart(3);
    EXPECT_FALSE(quick.dragUpdate(-10));
    EXPECT_EQ(quick.startX, 3);
    // The handles meet but never pass.
    EXPECT_TRUE(quick.dragUpdate(197));
    EXPECT_EQ(quick.startX, 200);
    EXPECT_FALSE(quick.dragUpdate(1));
    // A capped selection: the end handle may not widen it past the maximum.
    TrimFrame capped{.startX = 0, .endX = 287.5, .limit = 400, .maxSelectionWidth = 287.5};
    capped.dragStart(287);
    EXPECT_FALSE(capped.dragUpdate(5));
    EXPECT_TRUE(capped.dragUpdate(-5));
    // A drag that starts off the frame moves nothing.
    capped.dragStart(390);
    EXPECT_FALSE(capped.allowed);
    EXPECT_FALSE(capped.dragUpdate(-5));
}

TEST(ScrollableStrip, WorkedExampleAndChoice) {
    const ScrollableTrimLayout l = scrollableTrimLayout(60'000, 15'000, 0.2, 400, 50);
    EXPECT_EQ(l.trimAreaDuration, 21'000);
    EXPECT_EQ(l.remainingDuration, 39'000);
    EXPECT_DOUBLE_EQ(l.autoStartScrollPos, 8);
    EXPECT_DOUBLE_EQ(l.autoEndScrollPos, 392);
    EXPECT_EQ(l.numberOfThumbnails, 23);
    EXPECT_DOUBLE_EQ(l.preciseTotalLength, 1150);
    EXPECT_DOUBLE_EQ(l.totalVideoLengthInPixels, 750);
    EXPECT_EQ(l.preciseAreaDuration, 20'869);
    EXPECT_NEAR(l.trimmerFraction, 0.7188, 1e-4);
    EXPECT_NEAR(l.maxSelectionWidth, 287.5, 0.1);
    EXPECT_NEAR(l.selectionEnd, 15'000, 1e-6);
    // Times combine the handle with how far the row has scrolled; a row that cannot scroll
    // counts as unscrolled.
    EXPECT_NEAR(scrollableTimeAt(l, 0.5, 375, 750), 20'869 * 0.5 + 19'500, 1e-6);
    EXPECT_DOUBLE_EQ(scrollableTimeAt(l, 0.5, 0, 0), 20'869 * 0.5);

    EXPECT_TRUE(scrollableStripAllowed(21'000, 15'000, 0.2));
    EXPECT_FALSE(scrollableStripAllowed(20'999, 15'000, 0.2));
    EXPECT_FALSE(scrollableStripAllowed(60'000, 0, 0.2));
}

class TrimmerTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<QTemporaryDir>();
        auto fake = std::make_unique<FakeVideoPlayers>();
        players = fake.get();
        di().put<VideoPlayers>(std::move(fake));
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(root->path()));
        clockNow = new ManualClock(QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)).toMSecsSinceEpoch());
        di().put(std::unique_ptr<Clock>(clockNow));
        sched = new ManualScheduler;
        di().put(std::unique_ptr<Scheduler>(sched));
    }
    // A page's thumbnails and first frame are read in the background with this fixture's media
    // tools: a page that goes leaves its job running, and it ends before the tools go, however
    // late a loaded machine runs it.
    void TearDown() override {
        waitUntil([] { return backgroundJobsInFlight() == 0; });
        di().remove<Scheduler>();
        di().remove<Clock>();
        di().remove<PlatformFolders>();
        di().remove<VideoPlayers>();
        di().remove<MediaTools>();
    }
    QString touch(const QString& name) {
        const QString path = root->filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }
    std::unique_ptr<QTemporaryDir> root;
    FakeVideoPlayers* players = nullptr;
    ManualClock* clockNow = nullptr;
    ManualScheduler* sched = nullptr;
};

TEST_F(TrimmerTest, OutputNamesKeepNoColon) {
    const QDateTime at(QDate(2025, 3, 7), QTime(14, 5, 9));
    EXPECT_EQ(Trimmer::outputFileName("/v/my clip.mp4", at), "my_clip_trimmed-Mar7,2025-14-05-09.mp4");
    EXPECT_EQ(Trimmer::outputFileName("/v/a.b.mp4", at), "a_trimmed-Mar7,2025-14-05-09.mp4");
    EXPECT_EQ(Trimmer::outputFileName("/v/clip", at), "clip_trimmed-Mar7,2025-14-05-09");
}

TEST_F(TrimmerTest, LoadsTellsOnceAndControlsPlayback) {
    Trimmer trimmer;
    int told = 0;
    QObject::connect(&trimmer, &Trimmer::initialized, &trimmer, [&] { ++told; });
    EXPECT_FALSE(await(trimmer.loadVideo(root->filePath("missing.mp4"))));
    EXPECT_EQ(trimmer.currentVideoFile(), root->filePath("missing.mp4"));
    EXPECT_EQ(trimmer.videoPlayerController(), nullptr);
    EXPECT_EQ(players->created, 0);
    EXPECT_FALSE(trimmer.videoPlaybackControl(0, 1000)); // no player: nothing

    ASSERT_TRUE(await(trimmer.loadVideo(touch("clip.mp4"))));
    EXPECT_EQ(told, 0) << "told after the current step";
    EXPECT_TRUE(waitUntil([&] { return told == 1; }, 10000));
    FakeVideoPlayer* player = players->last;
    ASSERT_TRUE(player);
    // Plays on from where it is while that lies before the end; from the start once reached.
    player->seekTo(3000);
    EXPECT_TRUE(trimmer.videoPlaybackControl(1000, 5000.7));
    EXPECT_EQ(player->value().positionMs, 3000);
    EXPECT_FALSE(trimmer.videoPlaybackControl(1000, 5000.7));
    EXPECT_FALSE(player->value().playing);
    player->seekTo(5000); // exactly the truncated end counts as reached
    EXPECT_TRUE(trimmer.videoPlaybackControl(1000.9, 5000.7));
    EXPECT_EQ(player->value().positionMs, 1000);

    trimmer.dispose();
    ASSERT_TRUE(await(trimmer.loadVideo(touch("again.mp4"))));
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 1) << "nothing after dispose";
}

TEST_F(TrimmerTest, FixedStripFitsWholeTilesAndFollowsDrags) {
    players->durationMs = 10'000;
    Trimmer trimmer;
    QList<double> starts, ends;
    TrimViewerSettings s;
    s.viewerWidth = 420;
    s.onChangeStart = [&](double v) { starts << v; };
    s.onChangeEnd = [&](double v) { ends << v; };
    TrimViewer viewer(&trimmer, s);
    ASSERT_TRUE(await(trimmer.loadVideo(touch("clip.mp4"))));
    ASSERT_TRUE(waitUntil([&] { return viewer.strip() && viewer.strip()->isSetUp(); }, 10000));
    EXPECT_EQ(viewer.scrollableAllowed(), false);
    TrimStripBase* strip = viewer.strip();
    EXPECT_EQ(strip->numberOfThumbnails(), 8);
    EXPECT_DOUBLE_EQ(strip->stripWidth(), 400);
    EXPECT_EQ(ends, QList<double>{10'000});
    // The start handle by a quarter of the strip: a quarter of the video.
    strip->dragStart(0);
    strip->dragUpdate(100, 100);
    strip->dragEnd();
    EXPECT_EQ(starts, QList<double>{2500});
    EXPECT_EQ(players->last->seeks.last(), 2500);
    // The whole frame may not pass the strip's end.
    strip->dragStart(200);
    strip->dragUpdate(210, 10);
    EXPECT_EQ(starts.size(), 1);
    strip->dragUpdate(180, -20);
    strip->dragEnd();
    EXPECT_EQ(starts.last(), 2000);
    EXPECT_EQ(ends.last(), 9500);
}

TEST_F(TrimmerTest, ScrollableStripScrollsOnly400msAfterTheLastMoveInAZone) {
    players->durationMs = 60'000;
    Trimmer trimmer;
    QList<double> ends;
    TrimViewerSettings s;
    s.viewerWidth = 400;
    s.onChangeEnd = [&](double v) { ends << v; };
    TrimViewer viewer(&trimmer, s);
    ASSERT_TRUE(await(trimmer.loadVideo(touch("long.mp4"))));
    ASSERT_TRUE(waitUntil([&] { return viewer.strip() && viewer.strip()->isSetUp(); }, 10000));
    ASSERT_EQ(viewer.scrollableAllowed(), true);
    auto* strip = static_cast<ScrollableTrimViewer*>(viewer.strip());
    EXPECT_EQ(strip->numberOfThumbnails(), 23);
    EXPECT_NEAR(ends.first(), 15'000, 1e-6);

    // The whole frame to the right edge zone (end handle at 392 or beyond).
    strip->dragStart(150);
    strip->dragUpdate(250, 100);
    strip->dragUpdate(255, 5); // end handle at 392.5
    EXPECT_TRUE(strip->countingDown());
    sched->advance(300);
    strip->dragUpdate(255.25, 0.25); // a move in the zone starts the countdown again
    sched->advance(399);
    EXPECT_FALSE(strip->scrolling());
    sched->advance(1);
    EXPECT_TRUE(strip->scrolling());
    sched->advance(300);
    EXPECT_GT(strip->scrollTarget(), 0);
    // Releasing stops everything at once.
    strip->dragEnd();
    EXPECT_FALSE(strip->scrolling());
    EXPECT_FALSE(strip->countingDown());
    const double target = strip->scrollTarget();
    sched->advance(1000);
    EXPECT_EQ(strip->scrollTarget(), target);
}

class RealClipTest : public TrimmerTest {
protected:
    static void SetUpTestSuite() {
        clipDir = new QTemporaryDir();
        clip = clipDir->filePath("my clip.mp4");
        ASSERT_EQ(writeTestClip(clip), QString());
    }
    static void TearDownTestSuite() { delete clipDir; }
    void SetUp() override {
        TrimmerTest::SetUp();
        di().put<MediaTools>(std::unique_ptr<MediaTools>(kavriCreateMediaTools()));
    }
    static inline QTemporaryDir* clipDir = nullptr;
    static inline QString clip;
};

TEST_F(RealClipTest, SavesTheCutUnderTheTrimmerFolderWithUniqueNames) {
    Trimmer trimmer;
    ASSERT_TRUE(await(trimmer.loadVideo(clip)));
    const auto first = await(trimmer.saveTrimmedVideo(2000.6, 6000.4));
    ASSERT_TRUE(first) << trimmer.lastError().toStdString();
    const QString folder = root->path() + "/documents/Trimmer/";
    EXPECT_EQ(*first, folder + "my_clip_trimmed-Mar7,2025-14-05-09.mp4");
    const auto info = mediaTools().probe(*first);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info.value->durationMs, 4000, 100);
    EXPECT_TRUE(info.value->hasAudio);
    // A second save in the same second never overwrites the first.
    const auto second = await(trimmer.saveTrimmedVideo(0, 1000));
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, folder + "my_clip_trimmed-Mar7,2025-14-05-09 (1).mp4");
    EXPECT_NEAR(mediaTools().probe(*first).value->durationMs, 4000, 100);
    // The scratch copies are gone; nothing but our own folder was used.
    EXPECT_TRUE(QDir(root->path() + "/tmp/kavri/trimmer").isEmpty());
}

TEST_F(RealClipTest, ThumbnailsArriveOneByOneAtTheStripsTimes) {
    ThumbnailGenerator generator;
    QList<int> sizes;
    int completes = 0;
    int sizeAtComplete = -1;
    QObject::connect(&generator, &ThumbnailGenerator::listChanged, &generator,
                     [&](const QList<QByteArray>& list) { sizes << int(list.size()); });
    generator.start(clip, 10'000, 50, 8, [&] {
        ++completes;
        sizeAtComplete = int(generator.thumbnails().size());
    });
    ASSERT_TRUE(waitUntil([&] { return !generator.running(); }, 10'000));
    EXPECT_EQ(sizes, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(sizeAtComplete, 7) << "told before the eighth is handed out";
    const QList<qint64> times = thumbnailTimes(10'000, 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(frameNumberIn(generator.thumbnails()[i]), std::min<int>(249, int(times[i] * 25 / 1000)));
        EXPECT_EQ(QImage::fromData(generator.thumbnails()[i]).height(), 50);
    }
}

struct ToastsAndSnackbars final : Feedback {
    void toast(const QString& text, ToastKind) override { texts << text; }
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString& message) override { texts << message; }
    QStringList texts;
};

TEST_F(RealClipTest, EditPageHandsBackPathAndSecondsAndShowsAFailedSave) {
    EXPECT_EQ(VideoEditView::durationText(1200, 9800), "08");
    EXPECT_EQ(VideoEditView::durationText(0, 15'000), "15");
    EXPECT_EQ(VideoEditView::durationText(100, 900), "00");

    auto ownToasts = std::make_unique<ToastsAndSnackbars>();
    ToastsAndSnackbars* toasts = ownToasts.get();
    di().put<Feedback>(std::move(ownToasts));
    std::optional<std::optional<QVariantMap>> done;
    auto* host = new QWidget;
    host->resize(420, 700);
    auto* page = new VideoEditView(
        clip, [&](std::optional<QVariantMap> r) { done = r; }, host);
    page->resize(420, 700);
    host->show();
    ASSERT_TRUE(waitUntil(
        [&] { return page->trimViewer()->strip() && page->trimViewer()->strip()->isSetUp(); }, 10000));
    EXPECT_EQ(page->selectionEnd(), 10'000) << "the fixed strip reports the whole video";
    page->trimViewer()->strip()->dragStart(0);
    page->trimViewer()->strip()->dragUpdate(80, 80); // a fifth of the 400-wide strip → 2 s
    page->trimViewer()->strip()->dragEnd();
    ASSERT_TRUE(waitUntil([&] {
        const TrimStripBase* strip = page->trimViewer()->strip();
        return strip->thumbnailRow()->shownCount() == strip->numberOfThumbnails();
    }));
    page->grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/video_edit_view.png");

    // A save that fails (the media tools gone) shows why, clears the progress, keeps the page.
    ASSERT_TRUE(waitUntil([] { return backgroundJobsInFlight() == 0; }));
    di().remove<MediaTools>();
    page->nextButton()->click();
    EXPECT_TRUE(page->saving());
    page->nextButton()->click(); // ignored while the save runs
    ASSERT_TRUE(waitUntil([&] { return !page->saving(); }, 10000));
    EXPECT_FALSE(done.has_value());
    ASSERT_EQ(toasts->texts.size(), 1);
    EXPECT_TRUE(toasts->texts[0].startsWith("视频剪辑失败"));
    EXPECT_FALSE(page->findChild<QProgressBar*>()->isVisible());

    di().put<MediaTools>(std::unique_ptr<MediaTools>(kavriCreateMediaTools()));
    page->nextButton()->click();
    ASSERT_TRUE(waitUntil([&] { return done.has_value(); }, 5000));
    ASSERT_TRUE(done->has_value());
    const QVariantMap result = **done;
    EXPECT_EQ(result.value("duration").toString(), "08");
    EXPECT_TRUE(QFile::exists(result.value("outputPath").toString()));
    delete host;
    di().remove<Feedback>();
}

// A paused player shows no picture before it plays: the area shows the clip's first frame from the
// start instead of black until it is tapped.
TEST_F(RealClipTest, TheVideoAreaShowsTheFirstFrameBeforeAnyTap) {
    auto* host = new QWidget;
    host->resize(420, 700);
    auto* page = new VideoEditView(
        clip, [](std::optional<QVariantMap>) {}, host);
    page->resize(420, 700);
    host->show();
    VideoViewer* viewer = page->videoViewer();
    ASSERT_TRUE(waitUntil([&] { return !viewer->firstFrame().isNull(); }, 10000));
    ASSERT_TRUE(players->last);
    EXPECT_FALSE(players->last->value().playing) << "a tap, not the page, starts playing";
    QByteArray shownPng;
    QBuffer buffer(&shownPng);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(viewer->grab().toImage().save(&buffer, "PNG"));
    EXPECT_EQ(frameNumberIn(shownPng), 0) << "the area does not show the first frame";
    delete host;
}

TEST_F(TrimmerTest, BackGivesNoResult) {
    std::optional<std::optional<QVariantMap>> done;
    VideoEditView page(root->filePath("missing.mp4"), [&](std::optional<QVariantMap> r) { done = r; });
    page.backButton()->click();
    ASSERT_TRUE(done.has_value());
    EXPECT_FALSE(done->has_value());
    EXPECT_EQ(page.trimViewer()->strip(), nullptr) << "a file that cannot be opened shows no strip";
}

// The edit page is made without a parent, as the composer makes it, and shown in a page narrower
// than the screen: its strip is laid out at the page's width, inside the page, and again when the
// page's width changes, keeping the selection and the player.
TEST_F(TrimmerTest, TheEditPagesStripTakesThePagesWidthAndFollowsIt) {
    players->durationMs = 10'000;
    QWidget host;
    auto* hostLayout = new QVBoxLayout(&host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    auto* page = new VideoEditView(touch("clip.mp4"), [](std::optional<QVariantMap>) {});
    hostLayout->addWidget(page);
    host.resize(880, 700);
    host.show();
    TrimViewer* viewer = page->trimViewer();
    ASSERT_TRUE(waitUntil([&] { return viewer->strip() && viewer->strip()->isSetUp(); }, 10000));
    const auto stripInPage = [&] {
        const TrimStripBase* strip = viewer->strip();
        return QRect(strip->mapTo(page, QPoint(0, 0)), strip->size());
    };
    EXPECT_EQ(viewer->width(), 880);
    EXPECT_TRUE(page->rect().contains(stripInPage()))
        << "strip at " << stripInPage().x() << "+" << stripInPage().width();
    EXPECT_DOUBLE_EQ(viewer->strip()->stripWidth(), 850); // 17 whole tiles of 50
    // The start handle by a fifth of the strip: two seconds.
    viewer->strip()->dragStart(0);
    viewer->strip()->dragUpdate(170, 170);
    viewer->strip()->dragEnd();
    ASSERT_DOUBLE_EQ(page->selectionStart(), 2000);
    FakeVideoPlayer* player = players->last;
    const int created = players->created;

    host.resize(620, 700);
    ASSERT_TRUE(waitUntil([&] { return viewer->strip()->width() == 620 && viewer->strip()->isSetUp(); }));
    EXPECT_EQ(page->width(), 620) << "the strip must not hold the page at its old width";
    EXPECT_TRUE(page->rect().contains(stripInPage()));
    EXPECT_DOUBLE_EQ(viewer->strip()->stripWidth(), 600);
    EXPECT_DOUBLE_EQ(page->selectionStart(), 2000);
    EXPECT_DOUBLE_EQ(page->selectionEnd(), 10'000);
    EXPECT_DOUBLE_EQ(viewer->strip()->frame().startX, 120);
    EXPECT_EQ(players->created, created) << "the same player plays on";
    EXPECT_EQ(page->trimmer()->videoPlayerController(), player);

    // Wider again, as a window that is maximised.
    host.resize(1400, 700);
    ASSERT_TRUE(waitUntil([&] { return viewer->strip()->width() == 1400 && viewer->strip()->isSetUp(); }));
    EXPECT_DOUBLE_EQ(viewer->strip()->stripWidth(), 1400);
    EXPECT_DOUBLE_EQ(page->selectionStart(), 2000);
}

} // namespace
