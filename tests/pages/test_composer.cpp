// The composers against the local service, through the real route table and widgets: the editing
// operations, pictures filling their places, the video's size limit and cover, the SAVEDYNAMIC
// map of every variant and mode, sends that upload, announce and close (or stop without their
// media), the leave test with its sheet, the draft (also across processes) and editing a post
// loaded with its media.
#include "../core/api_fakes.h"
#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/period_dialogs.h"
#include "kavri_app/component/dialogs/picker_model.h"
#include "kavri_app/component/rich_input/rich_input.h"
#include "kavri_app/component/video_edit_view.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/component/widgets/form_widgets.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/draft_media_folder.h"
#include "kavri_app/pages/home/publish/activities/dynamic/publish_activity_dynamic_view.h"
#include "kavri_app/pages/home/publish/composer/composer_media.h"
#include "kavri_app/pages/home/publish/composer/composer_services.h"
#include "kavri_app/pages/home/publish/composer/composer_view.h"
#include "kavri_app/pages/home/publish/dynamic/publish_dynamic_page.h"
#include "kavri_app/pages/home/publish/dynamic_edit/publish_dynamic_edit_page.h"
#include "kavri_app/pages/home/publish/emoji/publish_emoji_page.h"
#include "kavri_app/pages/home/publish/follow/publish_follow_controller.h"
#include "kavri_app/pages/home/publish/follow/publish_follow_page.h"
#include "kavri_app/platform/audio_player.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/platform/media_tools.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/video_player.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "pages/post_fixture.h"
#include "plugins/media_tools/ffmpeg_media_tools.h"
#include "support/fake_video_player.h"
#include "support/pictures_settled.h"
#include "support/window_layers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>
#include <cmath>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::RecordingFeedback;
using kavri::testing::waitUntil;

namespace {

QByteArray composerPhoto(int w, int h, QColor color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return out;
}

struct ComposerPicks final : ImageFileDialog {
    QStringList next;
    QStringList openImages(bool) override { return std::exchange(next, {}); }
};

struct ComposerMediaPicks final : MediaFileDialog {
    QString nextVideo;
    QString nextAudio;
    int videoAsks = 0;
    QList<QStringList> audioAsks;
    QString openVideo() override {
        ++videoAsks;
        return std::exchange(nextVideo, {});
    }
    QString openAudio(const QStringList& extensions) override {
        audioAsks << extensions;
        return std::exchange(nextAudio, {});
    }
};

// The trimmer's stand-in: hands back the clip it is told to, or nothing.
struct ComposerTrims final : VideoTrimming {
    QStringList asked;
    std::optional<QVariantMap> answer;
    QCoro::Task<std::optional<QVariantMap>> trim(QString file) override {
        asked << file;
        std::optional<QVariantMap> out = answer;
        co_return out;
    }
};

// Frames of the size a test sets; nothing else works.
struct ComposerFrames final : MediaTools {
    QSize frame{160, 90};
    // The length a probe reads from a file; none: the probe fails.
    std::optional<qint64> probedMs;
    MediaResult<MediaInfo> probe(const QString&) override {
        if (!probedMs)
            return MediaResult<MediaInfo>::failed("no probe");
        MediaInfo info;
        info.durationMs = *probedMs;
        info.hasAudio = true;
        return MediaResult<MediaInfo>::ok(info);
    }
    MediaResult<QByteArray> thumbnailJpeg(const QString&, qint64, int, int) override {
        if (frame.isEmpty())
            return MediaResult<QByteArray>::failed("no frame");
        return MediaResult<QByteArray>::ok(composerPhoto(frame.width(), frame.height(), QColor(20, 90, 160)));
    }
    MediaResult<CutInfo> cut(const QString&, const QString&, qint64, qint64) override {
        return MediaResult<CutInfo>::failed("no cut");
    }
    MediaResult<std::shared_ptr<AudioFileEncoder>> aacFileEncoder(const QString&,
                                                                  const AudioEncoding&) override {
        return MediaResult<std::shared_ptr<AudioFileEncoder>>::failed("no encoder");
    }
};

class ComposerPlayer final : public AudioPlayer {
public:
    using AudioPlayer::AudioPlayer;
    QCoro::Task<void> play(QUrl) override {
        _state = AudioState::playing;
        co_return;
    }
    QCoro::Task<void> pause() override {
        _state = AudioState::paused;
        co_return;
    }
    QCoro::Task<void> resume() override {
        _state = AudioState::playing;
        co_return;
    }
    QCoro::Task<void> stop() override {
        _state = AudioState::stopped;
        co_return;
    }
    QCoro::Task<std::optional<qint64>> load(QUrl) override {
        const std::optional<qint64> length = answers ? *answers : loaded;
        co_return length;
    }
    AudioState state() const override { return _state; }
    void at(qint64 ms) { Q_EMIT positionChanged(ms); }
    void learns(qint64 ms) { Q_EMIT durationChanged(ms); }
    // What load() answers; a real player that has not opened the clip yet knows no length.
    std::optional<qint64> loaded = 12'900;
    // Where the test says it instead, for a player a composer keeps from one clip to the next.
    const std::optional<qint64>* answers = nullptr;

private:
    AudioState _state = AudioState::stopped;
};

struct ComposerPlayers final : AudioPlayers {
    std::unique_ptr<AudioPlayer> create(QObject* parent) override {
        auto p = std::make_unique<ComposerPlayer>(parent);
        p->answers = &loaded;
        made << p.get();
        return p;
    }
    QList<QPointer<ComposerPlayer>> made;
    std::optional<qint64> loaded = 12'900;
};

// The value as it goes on the wire: written and read again, so integers and reals keep their kinds.
QVariant composerOnTheWire(const QVariant& value) {
    return *json::parse(json::write(value));
}

QVariant composerFixture(const char* text) {
    QString error;
    const auto parsed = json::parse(QByteArray(text), &error);
    EXPECT_TRUE(parsed) << error.toStdString();
    return parsed ? *parsed : QVariant();
}

// Key by key, so a difference names its key.
void expectSameComposerMap(const QVariantMap& actual, const QVariantMap& expected, const std::string& what) {
    EXPECT_EQ(actual.keys(), expected.keys()) << what;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(json::write(actual.value(it.key())), json::write(it.value()))
            << what << ": " << it.key().toStdString();
}

class Composer : public kavri::testing::PostFixture {
protected:
    void SetUp() override {
        PostFixture::SetUp();
        if (HasFatalFailure())
            return;
        picks = static_cast<ComposerPicks*>(
            di().put<ImageFileDialog>(std::make_unique<ComposerPicks>(), {}, true));
        media = static_cast<ComposerMediaPicks*>(
            di().put<MediaFileDialog>(std::make_unique<ComposerMediaPicks>(), {}, true));
        trims =
            static_cast<ComposerTrims*>(di().put<VideoTrimming>(std::make_unique<ComposerTrims>(), {}, true));
        frames =
            static_cast<ComposerFrames*>(di().put<MediaTools>(std::make_unique<ComposerFrames>(), {}, true));
        di().putRef<AudioPlayers>(&players, {}, true);
        navigator().view()->resize(420, 880);
        navigator().view()->show();
    }
    // A clip's length read from its file runs in the background against this fixture's media
    // tools: it ends before they go, however late a loaded machine runs it.
    void TearDown() override {
        waitUntil([] { return backgroundJobsInFlight() == 0; });
        PostFixture::TearDown();
    }
    QString photo(const QString& name, QColor color = QColor(40, 120, 200), int w = 600, int h = 400) {
        QFile f(files.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(composerPhoto(w, h, color));
        return f.fileName();
    }
    QString fileOf(const QString& name, qint64 size) {
        QFile f(files.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(QByteArray("clip"));
        f.resize(size);
        return f.fileName();
    }
    template <class Page> Page* open(const QString& route, const QVariantMap& arguments = {}) {
        EXPECT_TRUE(navigator().toNamed(route, arguments));
        Page* page = nullptr;
        EXPECT_TRUE(
            waitUntil([&] { return (page = qobject_cast<Page*>(navigator().topPage())) != nullptr; }));
        return page;
    }
    bool toasted(const QString& text) const {
        return std::any_of(feedback.toasts.cbegin(), feedback.toasts.cend(),
                           [&](const auto& t) { return t.text == text; });
    }
    QString lastToast() const { return feedback.toasts.isEmpty() ? QString() : feedback.toasts.last().text; }
    QVariantList sent(const QString& command) { return service.requestsFor(command); }
    QVariantMap lastSent(const QString& command) {
        const QVariantList all = sent(command);
        return all.isEmpty() ? QVariantMap() : sentCommandParams(all.last(), command);
    }
    QVariantList uploads() {
        QVariantList out;
        for (const QVariant& r : service.requests())
            if (r.toMap().value("path") == "/upload2")
                out << r;
        return out;
    }
    // The video the trimmer hands back, with a cover of that shape.
    void haveVideo(ComposerLogic* logic, QSize cover, const QString& clip) {
        frames->frame = cover;
        trims->answer = QVariantMap{{"outputPath", clip}, {"duration", "15"}};
        await(logic->toEditVideo(clip));
    }
    static void shoot(QWidget* w, const QString& name) {
        QCoreApplication::processEvents();
        w->grab();
        waitUntil([&] {
            QCoreApplication::processEvents();
            return kavri::testing::picturesSettled(w);
        });
        w->grab().save(kavri::testing::outputPath(name));
    }
    QByteArray fetch(const QString& url) {
        QNetworkAccessManager nam;
        QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(url)));
        waitUntil([&] { return reply->isFinished(); }, 10000);
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    }

    ComposerPicks* picks = nullptr;
    ComposerMediaPicks* media = nullptr;
    ComposerTrims* trims = nullptr;
    ComposerFrames* frames = nullptr;
    ComposerPlayers players;
    QTemporaryDir files;
};

} // namespace

// The editing operations: an emoji at the selection's start, the schedule's label on the test
// clock, the raffle's join label, tags refused with their toasts, a name mentioned twice keeping
// the later id, and the raffle's draw time with the year the raffle page hands back.
TEST_F(Composer, TextTagsMentionsScheduleAndRaffleLabels) {
    PublishDynamicController c;
    c.setText("abcd");
    c.setCaret(2);
    c.setEmoji("x");
    EXPECT_EQ(c.text(), "abxcd");
    EXPECT_EQ(c.caret(), 3);
    PublishDynamicController fresh;
    fresh.setText("yz");
    fresh.setEmoji("[笑]");
    EXPECT_EQ(fresh.text(), "[笑]yz") << "no selection yet: at the start";
    EXPECT_EQ(fresh.caret(), 3);

    c.setPubTime(0, 3, 5, 9, 7);
    EXPECT_EQ(c.pubTimeTitle(), "3月5日 09:07");
    EXPECT_EQ(c.pubtime().toLongLong(), QDateTime(QDate(2026, 3, 5), QTime(9, 7)).toSecsSinceEpoch());
    c.cleanTime();
    EXPECT_TRUE(c.pubtime().isEmpty());

    const struct {
        const char* type;
        const char* methods;
        const char* label;
    } attend[] = {{"fans", "doLike,doFav", "关注后点赞+收藏"},
                  {"all", "doReview", "评论"},
                  {"all", "doShare", "doShare"},
                  {"fans", "", ""}};
    for (const auto& row : attend) {
        c.setRaffle(QString("r"), QString(), QString(row.type),
                    QString(row.methods).split(',', Qt::SkipEmptyParts), QString("1"), PickerDateTime{});
        EXPECT_EQ(c.getRaffleAttendName(), row.label) << row.methods;
    }

    QSignalSpy rebuilt(&c, &Controller::updated);
    c.setTopics("");
    EXPECT_EQ(rebuilt.count(), 0) << "an empty tag changes nothing";
    c.setTopics("猫");
    c.setTopics("猫");
    EXPECT_EQ(lastToast(), "相同的标签只能添加一次");
    for (int i = 0; i < 9; ++i)
        c.setTopics(QString::number(i));
    c.setTopics("十一");
    EXPECT_EQ(lastToast(), "已达到标签添加上限");
    EXPECT_EQ(c.talks().size(), 10);
    c.removeTopics("不在");
    EXPECT_EQ(c.talks().size(), 10);

    c.setMembers("阿澈", "1003");
    c.setMembers("小满", "1004");
    c.setMembers("阿澈", "1009");
    QVariantList aites = c.saveParams({}, {}).value("aites").toList();
    ASSERT_EQ(aites.size(), 2);
    EXPECT_EQ(aites[0].toMap().value("id"), "1009");
    EXPECT_EQ(aites[1].toMap().value("firstName"), "小满");
    c.removeMembers("阿澈");
    EXPECT_EQ(c.members().size(), 1);

    // The raffle: the year the raffle page hands back, the second always 59; cleared, the parts
    // go out as "null" with the creation year.
    EXPECT_EQ(c.lotteryYear(), 2026);
    PickerDateTime draw;
    draw.year = 2027;
    draw.month = 1;
    draw.day = 5;
    draw.hour = 9;
    draw.minute = 7;
    c.setRaffle("抽奖", "送书", "fans", {"doLike", "doFav"}, "2", draw);
    EXPECT_EQ(c.saveParams({}, {}).value("RaffleLotteryTime"), "2027-1-5 9:7:59");
    EXPECT_EQ(c.saveParams({}, {}).value("RaffleAttendMethod"), "doLike,doFav");
    PublishDynamicController cleared;
    cleared.clearRaffle();
    EXPECT_EQ(cleared.saveParams({}, {}).value("RaffleLotteryTime"), "2026-null-null null:null:59");
}

// Nine places: 7 shown and 4 picked take the first 2 (placeholders at once, filled as they
// arrive); a full strip takes nothing and has no add tile; removing one brings the add tile back.
TEST_F(Composer, PicturesTakeOnlyTheFreePlaces) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    ComposerView* view = page->composer();
    for (int i = 0; i < 7; ++i)
        picks->next << photo(QString("p%1.jpg").arg(i), QColor(20 * i, 100, 160));
    view->pickImages();
    ASSERT_TRUE(waitUntil([&] { return logic->uploadCount() == 7 && !logic->images()->isBusy(); }, 20000));
    for (int i = 0; i < 4; ++i)
        picks->next << photo(QString("q%1.jpg").arg(i), QColor(200, 20 * i, 60));
    view->pickImages();
    ASSERT_TRUE(waitUntil([&] { return logic->images()->count() == 9; }));
    EXPECT_EQ(logic->dynamicImages().mid(7),
              (QStringList{ComposerLogic::kPlaceholder, ComposerLogic::kPlaceholder}))
        << "the places show at once";
    EXPECT_EQ(logic->images()->items()[8].sourcePath, files.filePath("q1.jpg"));
    ASSERT_TRUE(waitUntil([&] { return logic->uploadCount() == 9; }, 20000));
    EXPECT_FALSE(view->strip()->hasAddTile());
    picks->next << photo("r.jpg");
    view->pickImages();
    QCoreApplication::processEvents();
    EXPECT_EQ(logic->images()->count(), 9);
    logic->removeImage(3);
    EXPECT_EQ(logic->image().size(), 8);
    EXPECT_TRUE(view->strip()->hasAddTile());
}

// Three picked, the second upload failing: the first and third take places 1 and 2 and the failed
// one waits last with its file, which the next upload of it fills. A reorder moves the four lists
// together and never puts a finished picture behind an open place.
TEST_F(Composer, AFailedPictureWaitsLastAndFinishedOnesKeepTheirOrder) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    // The first upload is held and the second refused, both set before any upload starts: set
    // once the first had arrived, the refusal could come after a loaded machine had let the
    // first one's delay run out and the second one through.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"hold", true}});
    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}, {"body", "{}"}});
    picks->next = {photo("a.jpg", Qt::red), photo("b.jpg", Qt::green), photo("c.jpg", Qt::blue)};
    page->composer()->pickImages();
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 1; }, 10000));
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([&] { return !logic->images()->isBusy(); }, 20000));
    EXPECT_EQ(logic->uploadCount(), 2);
    EXPECT_EQ(logic->image().size(), 2);
    const QList<UploadSlot>& tiles = logic->images()->items();
    ASSERT_EQ(tiles.size(), 3);
    EXPECT_EQ(tiles[0].sourcePath, files.filePath("a.jpg"));
    EXPECT_EQ(tiles[1].sourcePath, files.filePath("c.jpg"));
    EXPECT_EQ(tiles[2].state, SlotState::failed);
    EXPECT_EQ(logic->dynamicImages().last(), ComposerLogic::kPlaceholder);

    ASSERT_TRUE(logic->images()->retry(2));
    ASSERT_TRUE(waitUntil([&] { return logic->uploadCount() == 3; }, 20000));
    EXPECT_EQ(logic->images()->items()[2].sourcePath, files.filePath("b.jpg")) << "it fills the last place";

    // The first past the add tile goes last; the lists stay in step with what is shown.
    const QString first = logic->image().first();
    EXPECT_TRUE(logic->doChange(0, 3));
    EXPECT_EQ(logic->image().last(), first);
    for (int i = 0; i < 3; ++i) {
        const UploadSlot& tile = logic->images()->items()[i];
        EXPECT_EQ(logic->image()[i], tile.paths.thumbPath);
        EXPECT_EQ(logic->oImage()[i], tile.paths.originalPath);
        EXPECT_EQ(logic->dynamicImages()[i], tile.paths.shownUrl);
        EXPECT_EQ(logic->images()->details()[i].originalDraw, tile.detail.originalDraw);
    }
    // A picture still on its way never moves, and none is put behind it.
    service.fault({{"path", "/upload2"}, {"times", 1}, {"delayMs", 1500}});
    picks->next = {photo("d.jpg")};
    page->composer()->pickImages();
    ASSERT_TRUE(waitUntil([&] { return logic->images()->count() == 4; }));
    EXPECT_FALSE(logic->doChange(3, 0));
    EXPECT_TRUE(logic->doChange(0, 4));
    EXPECT_TRUE(logic->images()->items()[2].isDone());
    EXPECT_FALSE(logic->images()->items()[3].isDone()) << "the open place stays last";
    ASSERT_TRUE(waitUntil([&] { return !logic->images()->isBusy(); }, 20000));
}

// A new post takes a video of exactly 10 MiB and refuses one byte more; editing takes both. The
// cover frame decides the shape, and the video tab opens the picker only while there is no video.
TEST_F(Composer, TheVideoIsLimitedTrimmedAndShapedByItsCover) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    ComposerView* view = page->composer();
    const QString exact = fileOf("exact.mp4", ComposerLogic::kVideoLimit);
    const QString over = fileOf("over.mp4", ComposerLogic::kVideoLimit + 1);

    media->nextVideo = over;
    view->selectMode(ComposerLogic::videoMode);
    ASSERT_TRUE(waitUntil([&] { return toasted("视频不能大于10MB"); }));
    EXPECT_EQ(media->videoAsks, 1);
    EXPECT_TRUE(trims->asked.isEmpty());
    EXPECT_FALSE(logic->oldPath());

    frames->frame = QSize(90, 160);
    trims->answer = QVariantMap{{"outputPath", exact}, {"duration", "15"}};
    media->nextVideo = exact;
    await(logic->pickVideo());
    EXPECT_EQ(trims->asked, QStringList{exact});
    EXPECT_EQ(logic->oldPath(), exact);
    ASSERT_TRUE(waitUntil([&] { return logic->hasVideo(); }));
    EXPECT_FALSE(logic->isWidth()) << "a portrait cover";
    EXPECT_EQ(logic->duration(), "15");
    ASSERT_TRUE(waitUntil([&] { return view->videoTile()->showsVideo(); }));
    EXPECT_NEAR(view->videoTile()->coverRect().width(), view->videoTile()->width() * 0.7, 1);
    EXPECT_LE(view->videoTile()->coverRect().height(), 320);

    view->selectMode(ComposerLogic::textMode);
    view->selectMode(ComposerLogic::videoMode);
    QCoreApplication::processEvents();
    EXPECT_EQ(media->videoAsks, 2) << "a video is there: no picker";

    haveVideo(logic, QSize(160, 90), exact);
    EXPECT_TRUE(logic->isWidth());
    ASSERT_TRUE(waitUntil([&] { return view->videoTile()->isLandscape(); }));
    EXPECT_EQ(view->videoTile()->coverRect().width(), view->videoTile()->width());
    EXPECT_LE(view->videoTile()->coverRect().height(), 275);
    // No frame: the clip is held without a cover, and the tile offers a video again.
    frames->frame = QSize();
    await(logic->toEditVideo(exact));
    EXPECT_FALSE(logic->hasVideo());
    EXPECT_TRUE(logic->outputPath());
    logic->deleteVideo();
    EXPECT_FALSE(logic->outputPath());
    EXPECT_EQ(logic->duration(), "15") << "kept as it was";

    PublishDynamicEditController edit;
    media->nextVideo = over;
    trims->asked.clear();
    await(edit.pickVideo());
    EXPECT_EQ(trims->asked, QStringList{over}) << "editing has no limit";
}

// The SAVEDYNAMIC map of each variant and mode, whole, as it goes on the wire ("Edit" and
// "isVideo" numbers, key order of no meaning): the settings and vote and raffle of a new text
// post; a video post's own download switch and cover; a voice post's cover; an edit's id and the
// vote and raffle as loaded; an entry's fixed keys with its text kept closed to downloads.
TEST_F(Composer, TheSaveMapOfEveryVariantAndMode) {
    PublishDynamicController post;
    post.setText("今天的画 ");
    UploadedPaths one{imageUrl("p/1.jpg"), "p/1.jpg", "p/1.jpg"};
    UploadedPaths two{imageUrl("p/2.jpg"), "p/2.jpg", "p/2.jpg"};
    post.images()->addDone(one);
    post.images()->addDone(two);
    post.setMembers("阿澈", "1003");
    post.updateTopic({"a"}, false);
    PollOption first;
    first.id = QString("");
    first.PollTitle = QString("一");
    PollOption second;
    second.id = QString("");
    second.PollTitle = QString("二");
    post.setVote({first, second}, "1", "3", "哪个好");
    PickerDateTime draw;
    draw.month = 3;
    draw.day = 5;
    draw.hour = 9;
    draw.minute = 7;
    post.setRaffle("抽奖", "送书", "fans", {"doLike", "doFav"}, "2", draw);
    DynamicTipping tier;
    tier.Cate = QString("1");
    tier.TipId = QString("25");
    post.setTipping(tier);
    post.setIsTipping(true);
    post.setGID("25", "立牌");
    post.setOCList({Character::make(QString("801"), QString(), QString("星河旅人")),
                    Character::make(QString("802"), QString(), QString("雪见"))});
    post.setPubTime(0, 12, 24, 20, 0);
    const QString at = QString::number(QDateTime(QDate(2026, 12, 24), QTime(20, 0)).toSecsSinceEpoch());
    QVariantMap expected = composerFixture(R"({
        "content": "今天的画 ", "image": ["p/1.jpg", "p/2.jpg"], "oImage": ["p/1.jpg", "p/2.jpg"], "Edit": 2,
        "aites": [{"id": "1003", "firstName": "阿澈"}], "talks": ["a"], "gid": "25", "isVideo": 0,
        "videoDuration": "", "videoHV": "H", "gDeviceInfo": "", "viewType": "1", "ocids": "801,802",
        "openDown": "1", "pubtime": "AT", "pollType": "1", "endDayTime": "3", "Title": "哪个好",
        "pollTitles": [{"id": "", "PollTitle": "一"}, {"id": "", "PollTitle": "二"}], "tippings": "1:25",
        "isRaffle": "1", "RaffleTitle": "抽奖", "RaffleBrief": "送书", "RaffleAttendType": "fans",
        "RaffleAttendMethod": "doLike,doFav", "RaffleLotteryTime": "2026-3-5 9:7:59", "RaffleWinNum": "2",
        "cid": ""})")
                               .toMap();
    expected["pubtime"] = at;
    expectSameComposerMap(composerOnTheWire(post.saveParams({}, {})).toMap(), expected, "new post, text");

    // Switched off, the tier stays held but is not sent; so too for a private post.
    post.setIsTipping(false);
    EXPECT_TRUE(json::isNull(post.saveParams({}, {}).value("tippings")));
    post.setIsTipping(true);
    post.setViewType("5");
    EXPECT_TRUE(json::isNull(post.saveParams({}, {}).value("tippings")));
    post.setViewType("1");

    // Video: its cover and clip, its own download switch; the vote and raffle stay home.
    post.setTrimmedVideo(QString("v.mp4"), QString("v.mp4"), QString("15"));
    post.applyFrameOf(composerPhoto(90, 160, Qt::darkCyan));
    post.setIsVideo(ComposerLogic::videoMode);
    QVariantMap video =
        composerOnTheWire(post.saveParams(QString("upload/v.mp4"), QString("upload/v.png"))).toMap();
    EXPECT_EQ(video.value("image"), QVariantList{"upload/v.png"});
    EXPECT_EQ(video.value("oImage"), QVariantList{"upload/v.mp4"});
    EXPECT_EQ(video.value("openDown"), "0");
    EXPECT_EQ(video.value("videoDuration"), "00:15");
    EXPECT_EQ(video.value("videoHV"), "V");
    EXPECT_EQ(video.value("isVideo"), QVariant(qint64(1)));
    EXPECT_EQ(video.value("pollType"), "0");
    EXPECT_EQ(video.value("pollTitles"), QVariantList());
    EXPECT_EQ(video.value("isRaffle"), "0");
    EXPECT_EQ(video.value("RaffleLotteryTime"), "");
    EXPECT_EQ(video.value("RaffleTitle"), "");
    // Voice: the cover where it has one, JSON null without.
    post.setIsVideo(ComposerLogic::voiceMode);
    QVariantMap voice = composerOnTheWire(post.saveParams(QString("upload/c.m4a"), {})).toMap();
    EXPECT_EQ(json::write(voice.value("image")), "[null]");
    EXPECT_EQ(voice.value("openDown"), "1");
    EXPECT_EQ(voice.value("videoDuration"), "");
    post.setAudioBanner(QString("upload/cover.jpg"));
    EXPECT_EQ(post.saveParams(QString("upload/c.m4a"), {}).value("image"), QVariantList{"upload/cover.jpg"});

    // An edit carries its id and the raffle it was loaded with, and no campaign.
    auto* edit = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60002"}}));
    ASSERT_TRUE(edit);
    PublishDynamicEditController* e = edit->controller();
    ASSERT_TRUE(waitUntil([&] { return e->isLoaded() && e->isMediaLoaded(); }, 10000));
    const QVariantMap edited = composerOnTheWire(e->saveParams({}, {})).toMap();
    EXPECT_EQ(edited.value("ProId"), "60002");
    EXPECT_EQ(edited.value("RaffleId"), "701");
    EXPECT_EQ(edited.value("isRaffle"), "1");
    EXPECT_EQ(edited.value("RaffleAttendMethod"), "doLike,doFav");
    EXPECT_EQ(edited.value("tippings"), "monthly:51");
    EXPECT_EQ(edited.value("image"), (QVariantList{"pic/60002_0.jpg"}));
    EXPECT_EQ(edited.value("oImage"), (QVariantList{"pic/60002_0_o.jpg"}));
    EXPECT_FALSE(edited.contains("cid"));
    // The draw time as loaded, in local time, with the second 59.
    QString seconds;
    for (const QVariant& p : service.control("/_test/state").toMap().value("posts.own").toList())
        if (p.toMap().value("ProId") == "60002")
            seconds = p.toMap().value("Raffles").toList().value(0).toMap().value("LotteryTime").toString();
    const QDateTime drawn = QDateTime::fromSecsSinceEpoch(seconds.toLongLong(), QTimeZone::systemTimeZone());
    EXPECT_EQ(edited.value("RaffleLotteryTime"), QString("%1-%2-%3 %4:%5:59")
                                                     .arg(drawn.date().year())
                                                     .arg(drawn.date().month())
                                                     .arg(drawn.date().day())
                                                     .arg(drawn.time().hour())
                                                     .arg(drawn.time().minute()));

    // An entry: the fixed keys, no settings; its text keeps downloads closed, a video opens them.
    PublishActivityDynamicController entry(
        RouteInfo{0, "/publish/activities/dynamic", {{"Aid", "88"}, {"id", "88"}}, {}});
    entry.onInit();
    entry.setText("参赛");
    const QVariantMap expectedEntry = composerFixture(R"({
        "Aid": "88", "content": "参赛", "image": [], "oImage": [], "talks": [], "aites": [], "isVideo": 0,
        "videoDuration": "", "videoHV": "H", "gamesGroupId": "unlimited", "openDown": "0", "Edit": 2,
        "isOriginal": "0", "isFromAI": "0", "isOpenComment": "1", "checkInNo": "", "isReplace": "",
        "gDeviceInfo": ""})")
                                          .toMap();
    expectSameComposerMap(composerOnTheWire(entry.saveParams({}, {})).toMap(), expectedEntry, "entry, text");
    entry.setTrimmedVideo(QString("v.mp4"), QString("v.mp4"), QString("15"));
    entry.setIsVideo(ComposerLogic::videoMode);
    EXPECT_EQ(entry.saveParams(QString("upload/v.mp4"), QString("upload/v.png")).value("openDown"), "1");
}

// "发布" on a text post: spaces alone are refused, a picture on its way holds the send back, a
// second tap while it runs sends nothing more; the service takes it, the history keeps its last
// 14 (the oldest of 13 dropped for a and b), the feeds hear ("dynamic", "doPublish", "1"), the
// flow closes, and the post heads the feed with its picture served back from the image host.
TEST_F(Composer, ATextPostGoesOutOnceAndHeadsTheFeedWithItsPicture) {
    QStringList history;
    for (int i = 0; i < 13; ++i)
        history << QString("h%1").arg(i);
    ASSERT_TRUE(await(ZorvConfig::saveTopicLocalKeywords(history)));
    auto* page =
        open<PublishDynamicPage>(routeText("/publish/dynamic", {{"tags", "猫"}, {"fromPage", "topic"}}));
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    ComposerView* view = page->composer();
    EXPECT_EQ(logic->talks(), QStringList{"猫"});
    ASSERT_TRUE(waitUntil([&] { return logic->localTopics().size() == 13; }));

    view->field()->setText("   ");
    view->submitButton()->click();
    EXPECT_EQ(lastToast(), "文字图片总要一个的~");

    service.fault({{"path", "/upload2"}, {"times", 1}, {"delayMs", 800}});
    picks->next = {photo("a.jpg")};
    view->pickImages();
    ASSERT_TRUE(waitUntil([&] { return logic->images()->count() == 1; }));
    view->submitButton()->click();
    EXPECT_EQ(lastToast(), "等待图片上传");
    ASSERT_TRUE(waitUntil([&] { return logic->uploadCount() == 1; }, 20000));
    EXPECT_TRUE(sent("SAVEDYNAMIC").isEmpty());

    logic->updateTopic({"a", "b"}, false);
    view->field()->setText("  第一条 ");
    QList<EventbusEntity> heard;
    QObject listener;
    EventBusUtils::instance().on(&listener, [&heard](const EventbusEntity& e) { heard << e; });
    service.fault({{"command", "SAVEDYNAMIC"}, {"times", 1}, {"delayMs", 400}});
    view->submitButton()->click();
    EXPECT_FALSE(view->submitButton()->isEnabled()) << "held while the send runs";
    EXPECT_FALSE(await(logic->doSaveDynamic())) << "another way in while it runs";
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }, 10000));
    EXPECT_EQ(sent("SAVEDYNAMIC").size(), 1);
    const QVariantMap p = lastSent("SAVEDYNAMIC");
    EXPECT_EQ(p.value("content"), "  第一条 ");
    EXPECT_EQ(p.value("talks"), (QVariantList{"a", "b"}));
    EXPECT_EQ(p.value("image").toList().size(), 1);
    EXPECT_TRUE(feedback.loadings.contains("保存中..."));
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_TRUE(heard.first().is(EventKind::dynamicPublish));
    EXPECT_EQ(heard.first().value, "1");
    EXPECT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); })) << "the flow closed";
    ASSERT_TRUE(waitUntil([&] { return await(ZorvConfig::getTopicLocalKeywords()).size() == 14; }));
    const QStringList kept = await(ZorvConfig::getTopicLocalKeywords());
    EXPECT_EQ(kept.first(), "h1");
    EXPECT_EQ(kept.mid(12), (QStringList{"a", "b"}));

    const QVariantMap head =
        service.control("/_test/state").toMap().value("posts.items").toList().first().toMap();
    EXPECT_EQ(head.value("BriefDescription_cn"), "  第一条 ");
    EXPECT_EQ(head.value("MemberId"), "10001");
    const QString shown = head.value("vpic").toList().first().toMap().value("vpic").toString();
    EXPECT_EQ(shown, p.value("image").toList().first().toString());
    EXPECT_FALSE(QImage::fromData(fetch(imageUrl(shown))).isNull()) << "its picture is served back";
}

// A campaign's video post, private with a tier held: refused twice, it keeps the short-video and
// campaign tags once each and sends them once the third time; every try uploads the clip ("<t>.mp4",
// "video") and its cover ("<t>.png", "photo") under "视频上传..." with its progress.
TEST_F(Composer, ACampaignVideoKeepsItsTagsOnceOverRefusedSends) {
    auto* page = open<PublishDynamicPage>(routeText(
        "/publish/dynamic",
        {{"crowdId", "77"}, {"crowdTitle", "星河立牌"}, {"crowdPrice", "1200.00"}, {"crowdProgress", "35"}}));
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    EXPECT_EQ(logic->crowdId(), "77");
    haveVideo(logic, QSize(90, 160), fileOf("clip.mp4", 300 * 1024));
    logic->setIsVideo(ComposerLogic::videoMode);
    logic->setViewType("5");
    DynamicTipping tier;
    tier.Cate = QString("monthly");
    tier.TipId = QString("51");
    logic->setTipping(tier);
    logic->setIsTipping(true);
    const QByteArray refusal = R"({"Result": -1, "Message": "服务繁忙", "ErrorCode": "", "Data": null})";
    service.fault({{"command", "SAVEDYNAMIC"}, {"times", 2}, {"body", QString::fromUtf8(refusal)}});
    for (int attempt = 1; attempt <= 2; ++attempt) {
        page->composer()->submitButton()->click();
        ASSERT_TRUE(
            waitUntil([&] { return sent("SAVEDYNAMIC").size() == attempt && !logic->isSending(); }, 10000));
        EXPECT_EQ(logic->submitState(), "N");
    }
    EXPECT_EQ(logic->talks(), (QStringList{"墨舟短视频", "墨舟众筹"}));
    page->composer()->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }, 10000));
    ASSERT_EQ(sent("SAVEDYNAMIC").size(), 3);
    const QVariantMap p = lastSent("SAVEDYNAMIC");
    EXPECT_EQ(p.value("talks"), (QVariantList{"墨舟短视频", "墨舟众筹"}));
    EXPECT_EQ(p.value("cid"), "77");
    EXPECT_EQ(p.value("openDown"), "0");
    EXPECT_TRUE(json::isNull(p.value("tippings")));
    EXPECT_EQ(p.value("videoDuration"), "00:15");
    EXPECT_EQ(p.value("videoHV"), "V");
    EXPECT_EQ(p.value("isVideo"), QVariant(qint64(1)));
    const QVariantList sentFiles = uploads();
    ASSERT_EQ(sentFiles.size(), 6);
    const QVariantMap clip = sentFiles[4].toMap();
    const QVariantMap cover = sentFiles[5].toMap();
    EXPECT_EQ(clip.value("fields").toMap().value("type"), "video");
    EXPECT_TRUE(clip.value("file").toMap().value("filename").toString().endsWith(".mp4"));
    EXPECT_EQ(cover.value("fields").toMap().value("type"), "photo");
    const QString stem = clip.value("file").toMap().value("filename").toString().chopped(4);
    EXPECT_EQ(cover.value("file").toMap().value("filename"), stem + ".png") << "one time for both";
    EXPECT_EQ(clip.value("file").toMap().value("size").toLongLong(), 300 * 1024);
    EXPECT_EQ(p.value("oImage"), QVariantList{clip.value("file").toMap().value("stored")});
    EXPECT_EQ(p.value("image"), QVariantList{cover.value("file").toMap().value("stored")});
    EXPECT_TRUE(feedback.loadings.contains("视频上传..."));
    EXPECT_TRUE(std::any_of(feedback.loadings.cbegin(), feedback.loadings.cend(), [](const QString& s) {
        return s.startsWith("视频上传... ") && s.endsWith("%");
    })) << feedback.loadings.join(" | ").toStdString();
    // Only its author sees it: kept apart from the feed.
    const QVariantMap state = service.control("/_test/state").toMap();
    ASSERT_FALSE(state.value("posts.own").toList().isEmpty());
    const QVariantMap kept = state.value("posts.own").toList().first().toMap();
    EXPECT_EQ(kept.value("ViewType"), "5");
    EXPECT_EQ(kept.value("isVideo"), "1");
    for (const QVariant& v : state.value("posts.items").toList())
        EXPECT_NE(v.toMap().value("ProId"), kept.value("ProId"));
}

// A clip or cover that did not arrive stops the send: no SAVEDYNAMIC, the overlay gone, the
// button back and everything kept. A voice post says "请录制音频" without a clip, "音频上传中" with
// one, and sends a picked mp3 as "<t>.m4a" of the kind "file"; only the program's own clip is
// deleted with it.
TEST_F(Composer, AMissingUploadStopsTheSendAndKeepsEverything) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    QPushButton* publish = page->composer()->submitButton();
    logic->setIsVideo(ComposerLogic::videoMode);
    publish->click();
    EXPECT_EQ(lastToast(), "视频模式需要添加视频~");
    const QString clip = fileOf("clip.mp4", 64 * 1024);
    haveVideo(logic, QSize(160, 90), clip);

    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}, {"body", "{}"}});
    publish->click();
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 1 && !logic->isSending(); }, 10000));
    EXPECT_TRUE(sent("SAVEDYNAMIC").isEmpty());
    EXPECT_TRUE(publish->isEnabled());
    EXPECT_EQ(logic->outputPath(), clip);
    EXPECT_TRUE(logic->hasVideo());
    EXPECT_GE(feedback.dismissed, 1) << "the overlay does not stay";

    // The clip goes, its cover does not.
    // The clip is held and the cover refused, both set before the send (as above).
    service.fault({{"path", "/upload2"}, {"times", 1}, {"hold", true}});
    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}, {"body", "{}"}});
    publish->click();
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 2; }, 10000));
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 3 && !logic->isSending(); }, 10000));
    EXPECT_TRUE(sent("SAVEDYNAMIC").isEmpty());

    logic->setIsVideo(ComposerLogic::voiceMode);
    publish->click();
    EXPECT_EQ(lastToast(), "请录制音频");
    const QString picked = fileOf("song.mp3", 8 * 1024);
    logic->setAudio(picked, false);
    service.fault({{"path", "/upload2"}, {"times", 1}, {"status", 500}, {"body", "{}"}});
    publish->click();
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 4 && !logic->isSending(); }, 10000));
    EXPECT_TRUE(toasted("音频上传中"));
    EXPECT_TRUE(sent("SAVEDYNAMIC").isEmpty());
    logic->clearAudio();
    EXPECT_TRUE(QFileInfo::exists(picked)) << "the user's own file stays";
    const QString recorded = fileOf("voice_1.m4a", 4 * 1024);
    logic->setAudio(recorded, true);
    publish->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }, 10000));
    const QVariantMap voice = uploads().last().toMap();
    EXPECT_EQ(voice.value("fields").toMap().value("type"), "file");
    EXPECT_TRUE(voice.value("file").toMap().value("filename").toString().endsWith(".m4a"));
    EXPECT_EQ(lastSent("SAVEDYNAMIC").value("oImage"),
              QVariantList{voice.value("file").toMap().value("stored")});
}

// The voice clip's preview: its length before playing, the position's whole seconds while it
// plays; a clip the recorder made is deleted with it, after the confirmation.
TEST_F(Composer, TheVoiceClipPlaysAndOnlyItsOwnFileIsDeleted) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    logic->setIsVideo(ComposerLogic::voiceMode);
    const QString recorded = fileOf("voice_2.m4a", 2048);
    logic->setAudio(recorded, true);
    ASSERT_TRUE(waitUntil([&] { return logic->audioDurationMs() == 12'900; }));
    EXPECT_EQ(logic->getDuration(), "12");
    ComposerVoiceBlock* block = page->composer()->voiceBlock();
    EXPECT_EQ(block->secondsText(), "12");
    await(logic->playPause());
    EXPECT_TRUE(logic->isPlaying());
    ASSERT_FALSE(players.made.isEmpty());
    players.made.last()->at(3'400);
    EXPECT_EQ(logic->getDuration(), "3");
    EXPECT_EQ(block->secondsText(), "3");
    await(logic->playPause());
    EXPECT_FALSE(logic->isPlaying());
    page->composer()->confirmClipRemoval();
    auto* dialog = kavri::testing::newestOpened<ConfirmDialog>(*page->window());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->messageLabel()->text(), "确认删除当前语音?");
    dialog->bar()->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !logic->audioPath(); }));
    EXPECT_FALSE(QFileInfo::exists(recorded));
    EXPECT_FALSE(block->hasClip());
    // The file dialog of a new post offers the five kinds, editing the platform's own.
    await(logic->pickAudioFile());
    EXPECT_EQ(media->audioAsks.last(), (QStringList{"mp3", "wav", "m4a", "aac", "flac"}));
    PublishDynamicEditController edit;
    await(edit.pickAudioFile());
    EXPECT_TRUE(media->audioAsks.last().isEmpty());
}

// A picked file's length, whoever knows it first: the player's load, else the file itself, else the
// player once it has opened the clip. A 4-second clip never reads 0″.
TEST_F(Composer, TheVoiceClipsLengthIsReadFromTheFileWhenThePlayerKnowsNoneYet) {
    struct Case {
        const char* name;
        std::optional<qint64> loaded;
        std::optional<qint64> probed;
        std::optional<qint64> learned;
        const char* seconds;
    };
    const Case cases[] = {
        {"the player's load", 12'900, std::nullopt, std::nullopt, "12"},
        {"the file", std::nullopt, 4'020, std::nullopt, "4"},
        {"the player later", std::nullopt, std::nullopt, 4'200, "4"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        players.loaded = k.loaded;
        frames->probedMs = k.probed;
        auto* page = open<PublishDynamicPage>("/publish/dynamic");
        ASSERT_TRUE(page);
        PublishDynamicController* logic = page->controller();
        logic->setIsVideo(ComposerLogic::voiceMode);
        logic->setAudio(fileOf("voice_4.mp3", 2048), false);
        if (k.learned) {
            for (const QPointer<ComposerPlayer>& p : players.made)
                if (p)
                    p->learns(*k.learned);
        }
        ASSERT_TRUE(waitUntil([&] { return logic->audioDurationMs() > 0; }));
        EXPECT_EQ(logic->getDuration(), k.seconds);
        EXPECT_EQ(page->composer()->voiceBlock()->secondsText(), k.seconds);
        logic->clearAudio();
    }
    players.loaded = 12'900;
    frames->probedMs.reset();
}

// A four-second clip picked from the disk reads 4″ in the composer with a player that never opens
// it (none does without a sound output): the length is the real file's own, read by FFmpeg.
TEST_F(Composer, AFourSecondClipFromTheDiskReadsFourSecondsWhenThePlayerNeverOpensIt) {
    players.loaded.reset();
    for (ComposerPlayer* made : players.made)
        made->loaded.reset();
    const QString clip = files.filePath(QStringLiteral("voice_4s.m4a"));
    {
        std::unique_ptr<MediaTools> tools(kavriCreateMediaTools());
        auto made = tools->aacFileEncoder(clip, AudioEncoding{44100, 1, 64000});
        ASSERT_TRUE(made) << made.error.toStdString();
        const std::shared_ptr<AudioFileEncoder> encoder = *made.value;
        QByteArray pcm(44100 * 4 * 2, Qt::Uninitialized);
        auto* s = reinterpret_cast<qint16*>(pcm.data());
        for (int i = 0; i < 44100 * 4; ++i)
            s[i] = qint16(4000 * std::sin(2 * M_PI * 440 * i / 44100.0));
        ASSERT_TRUE(encoder->write(pcm) && encoder->finish()) << encoder->error().toStdString();
    }
    frames = nullptr;
    di().put<MediaTools>(std::unique_ptr<MediaTools>(kavriCreateMediaTools()), {}, true);
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    logic->setIsVideo(ComposerLogic::voiceMode);
    logic->setAudio(clip, false);
    ASSERT_TRUE(waitUntil([&] { return logic->audioDurationMs() > 0; }));
    EXPECT_NEAR(double(logic->audioDurationMs()), 4000.0, 150.0);
    EXPECT_EQ(logic->getDuration(), "4");
    EXPECT_EQ(page->composer()->voiceBlock()->secondsText(), "4");
    logic->clearAudio();
    players.loaded = 12'900;
}

// The back keys ask before a new post with something in it goes: nothing at all leaves at once
// (a vote, tag or mention alone is no content); spaces open the leave sheet, whose "取消" keeps
// the page and "临时保存" keeps the draft and leaves; the bar's close button asks the same (a
// click on it, as the user makes it); "放弃编辑" leaves and no draft is offered later.
TEST_F(Composer, LeavingAsksOnlyWithSomethingTyped) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    page->controller()->setTopics("猫");
    page->controller()->setMembers("阿澈", "1003");
    navigator().goBack();
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); })) << "nothing to lose";

    page = open<PublishDynamicPage>("/publish/dynamic");
    page->composer()->field()->setText("  ");
    navigator().goBack();
    ASSERT_TRUE(waitUntil([&] { return page->leaveSheet() != nullptr; }));
    EXPECT_EQ(page->leaveSheet()->titles(), (QStringList{"放弃编辑", "临时保存", "取消"}));
    page->leaveSheet()->tapEntry(2);
    QCoreApplication::processEvents();
    EXPECT_EQ(navigator().topPage(), page) << "取消 keeps the page";
    ASSERT_TRUE(waitUntil([&] { return page->leaveSheet() == nullptr; }));
    navigator().goBack();
    ASSERT_TRUE(waitUntil([&] { return page->leaveSheet() != nullptr; }));
    page->leaveSheet()->tapEntry(1);
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    ASSERT_TRUE(ZorvConfig::getDynamic());
    EXPECT_EQ(ZorvConfig::getDynamic()->value("content"), "  ");

    page = open<PublishDynamicPage>("/publish/dynamic?isNew=1");
    ASSERT_TRUE(waitUntil([&] { return page->composer()->field()->text() == "  "; }));
    page->composer()->field()->setText("改过了");
    QTest::mouseClick(page->composer()->closeButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return page->leaveSheet() != nullptr; })) << "the close button asks too";
    EXPECT_EQ(navigator().topPage(), page);
    page->leaveSheet()->tapEntry(0);
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !ZorvConfig::getDynamic(); }));
}

// While the user types, the draft reaches the preferences file on disk after a short pause, with
// the page still open: a crash or a kill then loses at most the last moments. "放弃编辑" takes it
// out again and nothing written later brings it back; a composer opened for something else
// (a campaign) never replaces a stored draft it did not show.
TEST_F(Composer, TheDraftIsKeptWhileTyping) {
    const auto fileHolds = [](const QString& text) {
        QFile f(LocalStorage::path());
        return f.open(QIODevice::ReadOnly) && QString::fromUtf8(f.readAll()).contains(text);
    };
    auto* page = open<PublishDynamicPage>("/publish/dynamic?isNew=1");
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->controller()->keepsDraftWhileTyping());
    QTest::keyClicks(page->composer()->field(), "abc");
    ASSERT_TRUE(waitUntil([&] { return fileHolds("abc"); })) << "kept without leaving";
    EXPECT_EQ(navigator().topPage(), page);
    EXPECT_EQ(ZorvConfig::getDynamic()->value("content"), "abc");
    QTest::keyClicks(page->composer()->field(), "def");
    ASSERT_TRUE(waitUntil([&] { return fileHolds("abcdef"); }));

    // A campaign's composer leaves the stored draft as it is.
    closePanelPage(page);
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    auto* campaign = open<PublishDynamicPage>(routeText("/publish/dynamic", {{"crowdId", "77"}}));
    EXPECT_FALSE(campaign->controller()->keepsDraftWhileTyping());
    QTest::keyClicks(campaign->composer()->field(), "xyz");
    EXPECT_EQ(ZorvConfig::getDynamic()->value("content"), "abcdef");
    closePanelPage(campaign);
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));

    // "放弃编辑" right after typing: the pending keep does not bring the draft back.
    page = open<PublishDynamicPage>("/publish/dynamic?isNew=1");
    ASSERT_TRUE(waitUntil([&] { return page->composer()->field()->text() == "abcdef"; }));
    QTest::keyClicks(page->composer()->field(), "g");
    navigator().goBack();
    ASSERT_TRUE(waitUntil([&] { return page->leaveSheet() != nullptr; }));
    page->leaveSheet()->tapEntry(0);
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    EXPECT_TRUE(waitUntil([&] { return !fileHolds("abcdef"); }));
    EXPECT_FALSE(ZorvConfig::getDynamic());
}

// "临时保存" keeps the text, pictures (as files beside the preferences), mode and video; the
// composer opened with "isNew=1" shows them again, opened any other way it ignores them. The
// draft goes only with a new post the service took: a refused send, an entry and an edit leave it.
TEST_F(Composer, TheDraftComesBackAndGoesOnlyWithATakenPost) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    picks->next = {photo("a.jpg", Qt::red), photo("b.jpg", Qt::blue)};
    page->composer()->pickImages();
    ASSERT_TRUE(waitUntil([&] { return logic->uploadCount() == 2 && !logic->images()->isBusy(); }, 20000));
    page->composer()->field()->setText("草稿");
    const QString clip = fileOf("clip.mp4", 32 * 1024);
    haveVideo(logic, QSize(90, 160), clip);
    logic->setIsVideo(ComposerLogic::videoMode);
    const QStringList stored = logic->image();
    const QByteArray cover = *logic->videoBanner();
    ASSERT_TRUE(await(logic->storeDraft()));
    const QVariantMap form = *ZorvConfig::getDynamic();
    EXPECT_EQ(form.value("isVideo"), QVariant(qint64(1)));
    EXPECT_EQ(form.value("video"), clip);
    EXPECT_FALSE(json::write(form).contains(cover.toBase64())) << "pictures live as files";
    EXPECT_EQ(QDir(DraftMediaFolder::standard().dir()).entryList(QDir::Files).size(), 3);
    closePanelPage(page);
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));

    page = open<PublishDynamicPage>(routeText("/publish/dynamic", {{"crowdId", "77"}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(page->controller()->uploadCount(), 0) << "not opened for the draft";
    EXPECT_TRUE(page->controller()->text().isEmpty());
    closePanelPage(page);
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));

    page = open<PublishDynamicPage>("/publish/dynamic?isNew=1");
    logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return !logic->isRestoring(); }));
    EXPECT_EQ(logic->text(), "草稿");
    EXPECT_EQ(page->composer()->field()->text(), "草稿");
    EXPECT_EQ(logic->image(), stored);
    EXPECT_EQ(logic->uploadCount(), 2);
    EXPECT_EQ(logic->isVideo(), ComposerLogic::videoMode);
    EXPECT_EQ(page->composer()->tabs()->current(), 1);
    EXPECT_EQ(logic->videoBanner(), cover);
    EXPECT_EQ(logic->outputPath(), clip);
    EXPECT_FALSE(logic->isWidth());
    EXPECT_EQ(logic->images()->details().first().originalDraw.size(),
              QFileInfo(files.filePath("a.jpg")).size());

    // An entry and an edit leave it alone.
    auto* entry =
        open<PublishActivityDynamicView>("/publish/activities/dynamic", {{"Aid", "88"}, {"id", "88"}});
    ASSERT_TRUE(entry);
    entry->composer()->field()->setText("参赛动态");
    entry->composer()->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage() != entry; }));
    EXPECT_TRUE(ZorvConfig::getDynamic());
    const QVariantList entries =
        service.control("/_test/state").toMap().value("publish.activityEntries").toList();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.first().toMap().value("Aid"), "88");
    EXPECT_EQ(entries.first().toMap().value("BriefDescription_cn"), "参赛动态");

    // A refused send keeps it; a taken one ends it, pictures and all.
    feedback.toasts.clear();
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage() == page; }));
    service.fault({{"command", "SAVEDYNAMIC"},
                   {"times", 1},
                   {"body", R"({"Result": -1, "Message": "内容违规", "ErrorCode": "", "Data": null})"}});
    page->composer()->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return sent("SAVEDYNAMIC").size() == 2 && !logic->isSending(); }, 10000));
    EXPECT_TRUE(ZorvConfig::getDynamic()) << "a refused send keeps the draft";
    page->composer()->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }, 10000));
    ASSERT_TRUE(waitUntil([&] { return !ZorvConfig::getDynamic(); }));
    ASSERT_TRUE(
        waitUntil([&] { return QDir(DraftMediaFolder::standard().dir()).entryList(QDir::Files).isEmpty(); }));
}

// Editing loads the post with GETCOMMUNITYINFO (version 3): a portrait video of "00:15" loads 15,
// tab 1, its clip and cover fetched into a folder of the composer's own (gone with the page), the
// short-video tag left to the send, which adds it again and sends "00:15" back; pictures come with
// full addresses and go back as stored paths; a voice post takes its cover only when it has one.
TEST_F(Composer, EditingLoadsThePostWithItsMediaIntoItsOwnFolder) {
    auto* page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60004"}}));
    ASSERT_TRUE(page);
    PublishDynamicEditController* logic = page->controller();
    EXPECT_EQ(page->composer()->tabs()->current(), 0) << "图文 until the post is there";
    ASSERT_TRUE(waitUntil([&] { return logic->isLoaded() && logic->isMediaLoaded(); }, 15000));
    const QVariantMap asked = sentCommandParams(sent("GETCOMMUNITYINFO").last(), "GETCOMMUNITYINFO");
    EXPECT_EQ(asked.value("ProId"), "60004");
    EXPECT_EQ(sent("GETCOMMUNITYINFO").last().toMap().value("envelope").toMap().value("Version"),
              QVariant(qint64(3)));
    EXPECT_EQ(logic->isVideo(), ComposerLogic::videoMode);
    EXPECT_EQ(page->composer()->tabs()->current(), 1);
    EXPECT_EQ(logic->duration(), "15");
    EXPECT_FALSE(logic->isWidth());
    EXPECT_TRUE(logic->talks().isEmpty()) << logic->talks().join(',').toStdString();
    ASSERT_TRUE(logic->outputPath());
    const QString downloaded = *logic->outputPath();
    EXPECT_TRUE(downloaded.startsWith(platformFolders().applicationTemporary())) << downloaded.toStdString();
    EXPECT_GT(QFileInfo(downloaded).size(), 0);
    EXPECT_TRUE(logic->hasVideo());
    EXPECT_EQ(page->composer()->submitButton()->text(), "修改");
    EXPECT_EQ(page->composer()->shownTools(), (QStringList{"tag", "at", "emoji", "image"}));
    EXPECT_FALSE(page->composer()->downloadRow()->isVisibleTo(page)) << "no download row with the OCs off";
    logic->setIsAssociated(true);
    EXPECT_TRUE(page->composer()->ocSection()->isVisibleTo(page));
    EXPECT_TRUE(page->composer()->downloadRow()->isVisibleTo(page));
    logic->setIsAssociated(false);

    page->composer()->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }, 15000));
    const QVariantMap p = lastSent("SAVEDYNAMIC");
    EXPECT_EQ(p.value("ProId"), "60004");
    EXPECT_EQ(p.value("videoDuration"), "00:15");
    EXPECT_EQ(p.value("talks"), QVariantList{"墨舟短视频"});
    EXPECT_TRUE(uploads().last().toMap().value("file").toMap().value("filename").toString().endsWith(".png"));
    ASSERT_TRUE(waitUntil([&] { return navigator().stack().isEmpty(); }));
    ASSERT_TRUE(waitUntil([&] { return !QFileInfo::exists(downloaded); })) << "gone with the page";
    // The service changed the post.
    QVariantMap changed;
    for (const QVariant& v : service.control("/_test/state").toMap().value("posts.own").toList())
        if (v.toMap().value("ProId") == "60004")
            changed = v.toMap();
    EXPECT_EQ(changed.value("vpic").toList().first().toMap().value("uri"),
              p.value("oImage").toList().first());

    // Pictures: full addresses shown, stored paths sent; the vote and the goods as loaded.
    page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60001"}}));
    logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return logic->isLoaded() && logic->isMediaLoaded(); }, 15000));
    EXPECT_EQ(logic->dynamicImages().size(), 3);
    EXPECT_EQ(logic->dynamicImages().first(), imageUrl("pic/60001_0.jpg"));
    EXPECT_EQ(logic->image(), (QStringList{"pic/60001_0.jpg", "pic/60001_1.jpg", "pic/60001_2.jpg"}));
    EXPECT_EQ(logic->oImage().first(), "pic/60001_0_o.jpg");
    EXPECT_EQ(logic->gid(), "25");
    EXPECT_EQ(logic->members().size(), 1);
    EXPECT_EQ(logic->pollType(), "1");
    EXPECT_TRUE(logic->images()->detailsReady());
    EXPECT_FALSE(page->composer()->voteCard()->isVisibleTo(page)) << "editing shows no vote";
    closePanelPage(page);

    // A voice post with a cover, and one whose only picture is the clip itself.
    page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60005"}}));
    logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return logic->isMediaLoaded(); }, 15000));
    EXPECT_EQ(logic->isVideo(), ComposerLogic::voiceMode);
    EXPECT_EQ(page->composer()->tabs()->current(), 2);
    EXPECT_EQ(logic->audioBanner(), "pic/60005_0.jpg");
    ASSERT_TRUE(logic->audioPath());
    EXPECT_TRUE(logic->ownsAudio());
    EXPECT_TRUE(QFileInfo::exists(*logic->audioPath()));
    closePanelPage(page);
    page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60006"}}));
    logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return logic->isMediaLoaded(); }, 15000));
    EXPECT_FALSE(logic->audioBanner());
    EXPECT_TRUE(logic->audioPath());
    closePanelPage(page);
}

// A download that failed leaves no file, so "修改" refuses rather than put an empty file over the
// post; a schedule whose time cannot be read is left out and the rest loads; one that can be read
// shows; "AttrId" "0" links no goods; a raffle's draw time comes from its Unix seconds.
TEST_F(Composer, EditingSurvivesWhatDidNotLoad) {
    service.fault({{"path", "/img/video/60003.mp4"}, {"times", 1}, {"status", 404}, {"body", "gone"}});
    auto* page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60003"}}));
    ASSERT_TRUE(page);
    PublishDynamicEditController* logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return logic->isMediaLoaded(); }, 15000));
    EXPECT_FALSE(logic->outputPath());
    EXPECT_EQ(logic->ocList().size(), 2);
    EXPECT_TRUE(logic->isAssociatedOC());
    EXPECT_EQ(logic->talks(), QStringList{"cats"});
    page->composer()->submitButton()->click();
    EXPECT_EQ(lastToast(), "视频模式需要添加视频~");
    closePanelPage(page);

    service.fault({{"path", "/img/voice/60005.m4a"}, {"times", 1}, {"status", 404}, {"body", "gone"}});
    page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60005"}}));
    logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return logic->isMediaLoaded(); }, 15000));
    EXPECT_FALSE(logic->audioPath());
    page->composer()->submitButton()->click();
    EXPECT_EQ(lastToast(), "请录制音频");
    closePanelPage(page);
    EXPECT_TRUE(sent("SAVEDYNAMIC").isEmpty());

    // "12月16日 20:00 发布" is no date-time text: no schedule, the rest is there.
    page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "21025"}}));
    logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return logic->isLoaded(); }, 15000));
    EXPECT_TRUE(logic->pubtime().isEmpty());
    EXPECT_FALSE(logic->text().isEmpty());
    closePanelPage(page);
    page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60007"}}));
    logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return logic->isLoaded(); }, 15000));
    EXPECT_EQ(logic->pubTimeTitle(), "1月5日 20:30");
    EXPECT_FALSE(logic->pubtime().isEmpty());
    EXPECT_TRUE(logic->gid().isEmpty()) << "AttrId 0";
    EXPECT_EQ(page->composer()->scheduleRow()->trailing()->text(), "1月5日 20:30");
    closePanelPage(page);

    PublishDynamicEditController raffle;
    raffle.formatTimestamp("");
    EXPECT_FALSE(raffle.lotteryMonth());
    const QDateTime at(QDate(2026, 12, 31), QTime(20, 5), QTimeZone::systemTimeZone());
    raffle.formatTimestamp(QString::number(at.toSecsSinceEpoch()));
    EXPECT_EQ(raffle.lotteryMonth(), 12);
    EXPECT_EQ(raffle.lotteryDay(), 31);
    EXPECT_EQ(raffle.lotteryHour(), 20);
    EXPECT_EQ(raffle.lotteryMinute(), 5);
    EXPECT_EQ(raffle.lotterySecond(), 59);
}

// Typed before the post arrives: the field keeps what was typed and it is what a save sends; the
// post's other parts (its pictures, its goods) still come in.
TEST_F(Composer, TextTypedBeforeThePostArrivesStaysAndIsWhatASaveSends) {
    service.fault({{"command", "GETCOMMUNITYINFO"}, {"delayMs", 400}});
    auto* page = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60001"}}));
    ASSERT_TRUE(page);
    PublishDynamicEditController* logic = page->controller();
    // No turn of the event loop has run since the page asked: its answer cannot have landed.
    ASSERT_FALSE(logic->isLoaded());
    RichInput* field = page->composer()->field();
    field->setFocus();
    QTest::keyClicks(field, "early text");
    ASSERT_TRUE(waitUntil([&] { return logic->isLoaded() && logic->isMediaLoaded(); }, 15000));
    settle();
    EXPECT_EQ(field->text(), QStringLiteral("early text"));
    EXPECT_EQ(logic->text(), QStringLiteral("early text"));
    EXPECT_EQ(logic->image().size(), 3);
    EXPECT_EQ(logic->gid(), "25");
    EXPECT_EQ(logic->saveParams(std::nullopt, std::nullopt).value("content"), QStringLiteral("early text"));
    closePanelPage(page);
}

// The emoji tool opens the panel whole above the publish strip: its grid and its row of pack tabs,
// every tab seen from top to bottom (before, a host lower than the panel cut the tabs in half
// under "发布"). Closing it gives the room back.
TEST_F(Composer, TheEmojiPanelShowsItsPackTabsWholeAboveThePublishStrip) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    ComposerView* view = page->composer();
    QCoreApplication::processEvents();
    const int submitTop = view->submitButton()->mapTo(page, QPoint()).y();
    QTest::mouseClick(view->tool("emoji"), Qt::LeftButton);
    ASSERT_NE(view->emojiPanel(), nullptr);
    PublishEmojiPage* panel = view->emojiPanel();
    ASSERT_TRUE(waitUntil([&] { return !panel->tabs().isEmpty(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->height(), 300);
    const QRect host(panel->parentWidget()->mapTo(page, QPoint()), panel->parentWidget()->size());
    const QRect strip(view->submitButton()->parentWidget()->mapTo(page, QPoint()),
                      view->submitButton()->parentWidget()->size());
    for (PublishEmojiTab* tab : panel->tabs()) {
        const QRect box(tab->mapTo(page, QPoint()), tab->size());
        EXPECT_EQ(box.height(), 49);
        EXPECT_TRUE(host.contains(box)) << "the panel's host cuts the tab";
        EXPECT_LE(box.bottom(), strip.top()) << "the publish strip covers the tab";
    }
    EXPECT_TRUE(view->submitButton()->isVisibleTo(page));
    EXPECT_LE(strip.bottom(), page->height()) << "the publish strip is pushed out of the page";
    shoot(page, "composer_emoji_panel.png");
    QTest::mouseClick(view->tool("keyboard"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->submitButton()->mapTo(page, QPoint()).y(), submitTop);
}

// What each screen shows by variant and mode, looked at: the new post's vote and raffle refusing
// each other, its settings rows and OC showcase, its voice block; the entry's content rows alone.
TEST_F(Composer, TheThreeScreensShowTheirRowsAndTools) {
    auto* page = open<PublishDynamicPage>(routeText("/publish/dynamic", {{"crowdId", "77"},
                                                                         {"crowdTitle", "星河立牌众筹"},
                                                                         {"crowdPrice", "1200.00"},
                                                                         {"crowdProgress", "35"}}));
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    ComposerView* view = page->composer();
    EXPECT_EQ(view->shownTools(), (QStringList{"raffle", "vote", "tag", "at", "emoji", "image"}));
    EXPECT_TRUE(view->crowdCard()->isVisibleTo(page));
    picks->next = {photo("a.jpg", QColor(230, 120, 90)), photo("b.jpg", QColor(90, 160, 230))};
    view->pickImages();
    ASSERT_TRUE(waitUntil([&] { return logic->uploadCount() == 2; }, 20000));
    view->field()->setText("周末画了两张小图，欢迎来投票～");
    logic->setMembers("阿澈", "1003");
    logic->updateTopic({"每日一画", "原创"}, false);
    PollOption a;
    a.id = QString("");
    a.PollTitle = QString("左边");
    PollOption b = a;
    b.PollTitle = QString("右边");
    logic->setVote({a, b}, "1", "3", "你更喜欢哪一张？");
    view->openRaffle();
    EXPECT_EQ(lastToast(), "投票和抽奖不能同时添加");
    EXPECT_TRUE(view->voteCard()->isVisibleTo(page));
    logic->setPubTime(0, 12, 24, 20, 0);
    EXPECT_EQ(view->scheduleRow()->trailing()->text(), "12月24日 20:00");
    logic->setVisibilityAnswer(
        {{"type", "1"}, {"isTipping", true}, {"tipping", QVariantMap{{"TipId", "51"}, {"Cate", "monthly"}}}});
    EXPECT_EQ(view->visibilityRow()->trailing()->text(), "赞助者专属内容");
    logic->setVisibilityAnswer({{"type", "3"}, {"isTipping", false}, {"tipping", QVariant()}});
    EXPECT_EQ(logic->viewType(), "1") << "only 1 and 5 change it";
    EXPECT_FALSE(logic->isTipping());
    shoot(page, "composer_new_post.png");

    logic->clearVote();
    PickerDateTime draw;
    draw.year = 2026;
    draw.month = 12;
    draw.day = 31;
    draw.hour = 20;
    draw.minute = 0;
    logic->setRaffle("明信片抽奖", "三张原创明信片", "fans", {"doLike", "doFav"}, "3", draw);
    EXPECT_EQ(view->raffleAttendLine()->text(), "参与方式：关注后点赞+收藏");
    EXPECT_EQ(view->raffleTimeLine()->text(), "开奖时间：2026/12/31 20:0:59");
    const int toasts = int(feedback.toasts.size());
    QTest::mouseClick(view->tool("vote"), Qt::LeftButton);
    EXPECT_EQ(feedback.toasts.size(), toasts + 1);
    EXPECT_EQ(lastToast(), "投票和抽奖不能同时添加");
    shoot(page, "composer_new_post_raffle.png");

    haveVideo(logic, QSize(160, 90), fileOf("clip.mp4", 4096));
    logic->setIsVideo(ComposerLogic::videoMode);
    EXPECT_EQ(view->shownTools(), (QStringList{"tag", "at", "emoji", "image"}));
    EXPECT_FALSE(view->voteCard()->isVisibleTo(page));
    EXPECT_FALSE(view->raffleCard()->isVisibleTo(page));
    EXPECT_TRUE(view->tagRow()->label()->text().startsWith("墨舟短视频 "));
    EXPECT_TRUE(view->downloadRow()->isVisibleTo(page));
    logic->setIsAssociated(true);
    QList<Character> six;
    for (int i = 0; i < 6; ++i)
        six << Character::make(QString::number(801 + i), QString("oc/%1.png").arg(801 + i),
                               QString("角色%1").arg(i));
    logic->setOCList(six);
    EXPECT_EQ(view->ocTiles().size(), 6);
    EXPECT_EQ(view->ocAddTile(), nullptr) << "six: no add tile";
    logic->removeOC(0);
    EXPECT_NE(view->ocAddTile(), nullptr);
    EXPECT_EQ(view->ocCount()->text(), "关联oc档案 5/6");
    shoot(page, "composer_new_post_video.png");

    logic->setIsVideo(ComposerLogic::voiceMode);
    logic->setAudio(fileOf("voice_3.m4a", 1024), true);
    logic->setAudioBanner(QString("pic/60005_0.jpg"));
    EXPECT_TRUE(view->voiceBlock()->hasClip());
    EXPECT_TRUE(view->voiceBlock()->clipRemoveRect().isNull()) << "the cover goes first";
    view->toggleEmoji();
    EXPECT_EQ(view->shownTools(), (QStringList{"tag", "at", "keyboard", "image"}));
    ASSERT_NE(view->emojiPanel(), nullptr);
    view->chooseEmoji("[笑]");
    EXPECT_EQ(logic->showEmoji(), "0");
    EXPECT_TRUE(logic->text().contains("[笑]"));
    shoot(page, "composer_new_post_voice.png");
    closePanelPage(page);

    auto* edit = open<PublishDynamicEditPage>(routeText("/publish/dynamic_edit", {{"proId", "60002"}}));
    ASSERT_TRUE(waitUntil([&] { return edit->controller()->isMediaLoaded(); }, 15000));
    EXPECT_FALSE(edit->composer()->raffleCard()->isVisibleTo(edit)) << "editing shows no raffle";
    EXPECT_EQ(edit->composer()->visibilityRow()->trailing()->text(), "赞助者专属内容");
    EXPECT_EQ(edit->composer()->shownTools(), (QStringList{"tag", "at", "emoji", "image"}));
    shoot(edit, "composer_edit.png");
    closePanelPage(edit);

    auto* entry =
        open<PublishActivityDynamicView>("/publish/activities/dynamic", {{"Aid", "88"}, {"id", "88"}});
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->composer()->goodsRow(), nullptr);
    EXPECT_EQ(entry->composer()->visibilityRow(), nullptr);
    EXPECT_EQ(entry->composer()->scheduleRow(), nullptr);
    EXPECT_EQ(entry->composer()->ocRow(), nullptr);
    EXPECT_EQ(entry->composer()->shownTools(), (QStringList{"tag", "at", "emoji", "image"}));
    entry->controller()->setIsVideo(ComposerLogic::videoMode);
    EXPECT_EQ(entry->composer()->shownTools(), (QStringList{"tag", "at", "emoji", "image"}));
    EXPECT_EQ(entry->controller()->aid(), "88");
    shoot(entry, "composer_entry.png");
}

// The strip while pictures upload: a running upload has no remove mark, so a click where the mark
// would be is a click on the tile, which waits; finished and failed tiles keep theirs. A picture
// too large to decode (the reader's limit lowered so that 1000 by 1000 stands for 100 megapixels)
// is refused with its reason and never sent as it is.
TEST_F(Composer, ARunningUploadHasNoRemoveMarkAndAPictureThatDoesNotDecodeIsRefused) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    UploadStrip* strip = page->composer()->strip();
    service.fault({{"path", "/upload2"}, {"times", 1}, {"hold", true}});
    picks->next = {photo("a.jpg")};
    page->composer()->pickImages();
    ASSERT_TRUE(waitUntil([&] { return uploads().size() == 1; }, 10000));
    ASSERT_EQ(logic->images()->items().first().state, SlotState::uploading);
    EXPECT_FALSE(strip->removeRect(0).isValid());
    shoot(page, "composer_upload_running.png");
    const QRect tile = strip->tileRect(0);
    const QPoint markPlace(tile.right() - 6, tile.top() + 6);
    QTest::mouseClick(strip, Qt::LeftButton, {}, markPlace);
    EXPECT_EQ(logic->images()->count(), 1) << "the running upload was removed";
    EXPECT_EQ(lastToast(), "等待图片上传");
    EXPECT_EQ(service.release(), 1);
    ASSERT_TRUE(waitUntil([&] { return logic->uploadCount() == 1; }, 20000));
    EXPECT_TRUE(strip->removeRect(0).isValid());

    {
        struct LimitBack {
            int limit = QImageReader::allocationLimit();
            ~LimitBack() { QImageReader::setAllocationLimit(limit); }
        } back;
        QImageReader::setAllocationLimit(1);
        picks->next = {photo("large.jpg", Qt::darkGreen, 1000, 1000)};
        page->composer()->pickImages();
        ASSERT_TRUE(waitUntil([&] { return logic->images()->hasFailed(); }, 20000));
    }
    EXPECT_TRUE(toasted("图片尺寸过大，无法上传"));
    EXPECT_EQ(uploads().size(), 1) << "the large picture went up as it is";
    EXPECT_EQ(logic->uploadCount(), 1);
    EXPECT_TRUE(strip->removeRect(1).isValid()) << "a failed tile can be removed";
    QTest::mouseClick(strip, Qt::LeftButton, {}, strip->removeRect(1).center());
    EXPECT_EQ(logic->images()->count(), 1);
    shoot(page, "composer_upload_refused.png");
}

// The OC showcase: with OCs chosen it is two columns of one width, the add tile being the last
// square cell beside them; without any the small add tile stands alone.
TEST_F(Composer, TheOcShowcaseIsTwoEqualSquareColumns) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    ComposerView* view = page->composer();
    navigator().view()->resize(900, 880);
    haveVideo(logic, QSize(160, 90), fileOf("clip.mp4", 4096));
    logic->setIsVideo(ComposerLogic::videoMode);
    QTest::mouseClick(view->ocRow(), Qt::LeftButton);
    ASSERT_TRUE(logic->isAssociatedOC());
    ASSERT_NE(view->ocAddTile(), nullptr);
    EXPECT_TRUE(waitUntil([&] { return view->ocAddTile()->isVisible(); }));
    EXPECT_EQ(view->ocAddTile()->size(), QSize(66, 66)) << "alone";
    for (int n : {1, 2, 3}) {
        QList<Character> ocs;
        for (int i = 0; i < n; ++i)
            ocs << Character::make(QString::number(801 + i), QString("oc/%1.png").arg(801 + i),
                                   QString("角色%1").arg(i));
        logic->setOCList(ocs);
        ASSERT_EQ(view->ocTiles().size(), n);
        ASSERT_NE(view->ocAddTile(), nullptr);
        // Laid out once shown: a column is half the showcase less the gap. A full update of the
        // page makes the tiles again, so they are looked up each time.
        const auto column = [&] { return (view->ocSection()->width() - 11) / 2; };
        const auto first = [&]() -> QWidget* { return view->ocTiles().value(0); };
        const auto add = [&]() -> QWidget* { return view->ocAddTile(); };
        EXPECT_TRUE(waitUntil([&] {
            return first() && add() && first()->isVisible() && add()->isVisible() &&
                   std::abs(first()->width() - column()) <= 1 && std::abs(add()->width() - column()) <= 1;
        })) << n
            << ", column " << column();
        ASSERT_TRUE(first() && add());
        EXPECT_EQ(add()->height(), add()->width()) << n;
        EXPECT_EQ(first()->height(), first()->width()) << n;
        EXPECT_GT(column(), 300) << n;
        shoot(page, QString("composer_oc_showcase_%1.png").arg(n));
    }
    QSignalSpy picking(view->ocAddTile(), &DashedAddTile::tapped);
    QTest::mouseClick(view->ocAddTile(), Qt::LeftButton);
    EXPECT_EQ(picking.size(), 1);
}

// The side pages answer into the composer: a member picked in the mention picker becomes a chip,
// the schedule sheet's time shows in its row, and without membership the goods row asks for it
// and leads to "/member_recharge". A scheduled post joins the scheduled posts at the service.
TEST_F(Composer, SidePagesAnswerIntoTheComposer) {
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    ComposerView* view = page->composer();
    view->openMentions();
    auto* picker = kavri::testing::newestOpened<PublishFollowPage>(*page->window());
    ASSERT_NE(picker, nullptr);
    auto* follow = di().find<PublishFollowController>();
    ASSERT_TRUE(waitUntil([follow] { return follow && !follow->pagingState().dataList.isEmpty(); }));
    const QString name = follow->pagingState().dataList.first().mbr_FirstName.value_or(QString());
    picker->pickAt(0);
    ASSERT_TRUE(waitUntil([&] { return logic->members().size() == 1; }));
    EXPECT_EQ(view->mentionChips()->names(), QStringList{name});
    EXPECT_TRUE(view->mentionChips()->isVisibleTo(page));
    EXPECT_EQ(lastSent("SAVEDYNAMIC"), QVariantMap());

    view->openSchedule();
    auto* sheet = kavri::testing::newestOpened<ScheduledReleaseDataDialog>(*page->window());
    ASSERT_NE(sheet, nullptr);
    sheet->confirmButton()->click();
    ASSERT_TRUE(waitUntil([&] { return !logic->pubtime().isEmpty(); }));
    EXPECT_EQ(view->scheduleRow()->trailing()->text(), logic->pubTimeTitle());

    ZorvConfig::editProfile([&](LocalMemberEntity& edited) { edited.vipState = QString("0"); });
    view->openGoods();
    auto* gate = kavri::testing::newestOpened<ConfirmDialog>(*page->window());
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->messageLabel()->text().remove(QLatin1Char('\n')), "该功能需开通 VIP 后解锁使用");
    gate->bar()->confirmButton()->click();
    EXPECT_TRUE(waitUntil([&] { return navigator().currentRoute() == "/member_recharge"; }));
    navigator().back();
    ASSERT_TRUE(waitUntil([&] { return navigator().topPage() == page; }));

    // The field holds 1000 characters at most.
    view->field()->setText(QString(1100, QLatin1Char('a')));
    EXPECT_EQ(logic->text().size(), 1000);
    EXPECT_EQ(view->counter()->text(), "1000/1000");
    view->field()->setText("定时的一条");
    const QString scheduled = logic->pubtime();
    view->submitButton()->click();
    ASSERT_TRUE(waitUntil([&] { return toasted("已提交审核发布"); }, 10000));
    EXPECT_EQ(lastSent("SAVEDYNAMIC").value("pubtime"), scheduled);
    const QVariantList timing = service.control("/_test/state").toMap().value("posts.timing").toList();
    ASSERT_FALSE(timing.isEmpty());
    EXPECT_EQ(timing.first().toMap().value("BriefDescription_cn"), "定时的一条");
}

// ---- across processes ------------------------------------------------------------------------

namespace {

QByteArray composerChildEnv(const char* name) {
    return qgetenv((QByteArray("KAVRI_COMPOSER_") + name).constData());
}

} // namespace

// Not a test of its own: the second process of the draft test. It writes a video draft with one
// of three pictures still uploading and dies the moment the save answered, as a killed program.
TEST(ComposerChild, Run) {
    if (qEnvironmentVariable("KAVRI_COMPOSER_CHILD").isEmpty())
        GTEST_SKIP() << "runs only as the second process of another test";
    // The first process's data folder, preferences and service, in place of this one's own.
    qputenv("XDG_DATA_HOME", composerChildEnv("DATA"));
    qputenv("HOME", composerChildEnv("HOME"));
    for (const char* address :
         {"KAVRI_API_BASE", "KAVRI_IMAGE_HOST", "KAVRI_PUSH_URL", "KAVRI_SHARE_HOST", "KAVRI_WEB_BASE"})
        qputenv(address, composerChildEnv(address));
    LocalStorage::setDefaultPath(QString::fromUtf8(composerChildEnv("PREFS")));
    ZorvConfig::resetForTest();
    await(LocalStorage::init());
    RecordingFeedback quiet;
    di().putRef<Feedback>(&quiet, {}, true);
    kavri::testing::signInDemoMember(true);
    const QStringList files = QString::fromUtf8(composerChildEnv("FILES")).split('|');
    ASSERT_EQ(files.size(), 4);

    PublishDynamicController draft;
    draft.onInit();
    draft.setText("视频草稿");
    draft.setTrimmedVideo(files[3], files[3], QString("15"));
    draft.applyFrameOf(composerPhoto(90, 160, Qt::darkCyan));
    draft.setIsVideo(ComposerLogic::videoMode);
    draft.addImages({files[0], files[1]});
    ASSERT_TRUE(waitUntil([&] { return draft.uploadCount() == 2; }, 20000));
    // The third is held at the service until long after this process is gone.
    QNetworkAccessManager nam;
    QNetworkRequest hold(QUrl(QString::fromUtf8(composerChildEnv("KAVRI_API_BASE")) + "/_test/fault"));
    hold.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    QNetworkReply* reply = nam.post(hold, R"({"path": "/upload2", "times": 1, "delayMs": 20000})");
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }));
    draft.addImages({files[2]});
    ASSERT_TRUE(draft.images()->isBusy());
    // Saved only once the held upload has reached the service (and taken the hold).
    const auto uploadsSeen = [&nam] {
        QNetworkRequest ask(QUrl(QString::fromUtf8(composerChildEnv("KAVRI_API_BASE")) + "/_test/requests"));
        ask.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply* answer = nam.post(ask, "{}");
        waitUntil([&] { return answer->isFinished(); });
        int seen = 0;
        if (const auto parsed = json::parse(answer->readAll()))
            for (const QVariant& r : parsed->toList())
                seen += r.toMap().value("path") == "/upload2";
        answer->deleteLater();
        return seen;
    };
    ASSERT_TRUE(waitUntil([&] { return uploadsSeen() == 3; }, 10000));
    const bool stored = await(draft.storeDraft());
    std::printf("stored %d\n", int(stored));
    std::fflush(stdout);
    ::_exit(stored ? 7 : 1);
}

TEST_F(Composer, AVideoDraftWithAnUploadUnderWayComesBackInANewProcess) {
    const QString a = photo("a.jpg", Qt::red);
    const QString b = photo("b.jpg", Qt::green);
    const QString c = photo("c.jpg", Qt::blue);
    const QString clip = fileOf("clip.mp4", 16 * 1024);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KAVRI_COMPOSER_CHILD", "store");
    env.insert("KAVRI_COMPOSER_DATA", qEnvironmentVariable("XDG_DATA_HOME"));
    env.insert("KAVRI_COMPOSER_HOME", qEnvironmentVariable("HOME"));
    env.insert("KAVRI_COMPOSER_PREFS", dir.filePath("preferences.json"));
    env.insert("KAVRI_COMPOSER_FILES", QStringList{a, b, c, clip}.join('|'));
    for (const char* address :
         {"KAVRI_API_BASE", "KAVRI_IMAGE_HOST", "KAVRI_PUSH_URL", "KAVRI_SHARE_HOST", "KAVRI_WEB_BASE"})
        env.insert(QString("KAVRI_COMPOSER_") + address, qEnvironmentVariable(address));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ComposerChild.Run"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitCode(), 7) << child.readAll().toStdString();

    LocalStorage::reload();
    auto* page = open<PublishDynamicPage>("/publish/dynamic?isNew=1");
    ASSERT_TRUE(page);
    PublishDynamicController* logic = page->controller();
    ASSERT_TRUE(waitUntil([&] { return !logic->isRestoring(); }));
    EXPECT_EQ(logic->text(), "视频草稿");
    EXPECT_EQ(logic->isVideo(), ComposerLogic::videoMode);
    EXPECT_EQ(page->composer()->tabs()->current(), 1);
    EXPECT_EQ(logic->outputPath(), clip);
    EXPECT_FALSE(logic->isWidth());
    EXPECT_TRUE(logic->hasVideo());
    EXPECT_EQ(logic->uploadCount(), 2);
    ASSERT_EQ(logic->dynamicImages().size(), 3);
    EXPECT_EQ(logic->dynamicImages().last(), ComposerLogic::kPlaceholder);
    // The picture that was on its way goes up again into the last place.
    ASSERT_TRUE(waitUntil([&] { return logic->uploadCount() == 3; }, 20000));
    EXPECT_EQ(logic->images()->items().last().sourcePath, c);
}

// The program's own trimmer: a picked clip opens the video edit page over the composer even while
// no window is active (as right after the file dialog closed); a clip that cannot be opened says
// so and leaves the editor.
TEST_F(Composer, APickedVideoOpensTheEditPageOverTheComposer) {
    auto owned = std::make_unique<FakeVideoPlayers>();
    FakeVideoPlayers* videos = owned.get();
    di().remove<VideoPlayers>();
    di().put<VideoPlayers>(std::move(owned), {}, true);
    di().remove<VideoTrimming>();
    auto* page = open<PublishDynamicPage>("/publish/dynamic");
    ASSERT_TRUE(page);
    ComposerView* view = page->composer();
    QWidget* window = page->window();
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const auto editor = [window]() -> VideoEditView* {
        for (VideoEditView* e : window->findChildren<VideoEditView*>())
            if (e->isVisible())
                return e;
        return nullptr;
    };

    media->nextVideo = fileOf("picked.mp4", 4096);
    view->selectMode(ComposerLogic::videoMode);
    ASSERT_TRUE(waitUntil([&] { return editor() != nullptr && kavri::testing::inOpenLayer(editor()); }))
        << "the edit page opened";
    EXPECT_EQ(media->videoAsks, 1);
    ASSERT_TRUE(videos->last);
    EXPECT_EQ(videos->last->source(), QUrl::fromLocalFile(files.filePath("picked.mp4")));
    const QRect covered(editor()->mapTo(window, QPoint(0, 0)), editor()->size());
    EXPECT_TRUE(covered.contains(view->mapTo(window, view->rect().center()))) << "over the composer";
    shoot(window, "composer_video_edit.png");
    QAbstractButton* back = editor()->findChild<QAbstractButton*>("backButton");
    ASSERT_NE(back, nullptr);
    back->click();
    ASSERT_TRUE(waitUntil([&] { return editor() == nullptr; }));

    videos->opens = false;
    media->nextVideo = fileOf("broken.mp4", 4096);
    view->selectMode(ComposerLogic::textMode);
    view->selectMode(ComposerLogic::videoMode);
    ASSERT_TRUE(waitUntil([&] { return toasted("无法打开这个视频，请换一个视频"); }));
    EXPECT_TRUE(waitUntil([&] { return editor() == nullptr; }));
    EXPECT_FALSE(page->controller()->hasVideo());
}
