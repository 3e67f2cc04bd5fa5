// The hold-to-talk recorder: PCM from a fake capture source, encoded for real into .m4a,
// driven on the test clock.
#include "kavri_app/component/audio_record_bottom_sheet.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/media_tools.h"
#include "kavri_app/platform/pcm_source.h"
#include "kavri_app/platform/platform_folders.h"
#include "kavri_app/platform/scheduler.h"
#include "kavri_app/utils/media/voice_recorder.h"
#include "plugins/media_tools/ffmpeg_media_tools.h"
#include "support/await.h"
#include "support/local_service_fixture.h"

#include <QCoro/QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

using namespace kavri;
using namespace kavri::testing;

namespace {

// Hands out a 440 Hz tone when told to; may hold its start until released.
class FakePcmSource final : public PcmSource {
public:
    using PcmSource::PcmSource;
    // The wait polls in 5 ms sleeps on the running event loop, not on the test clock, so advancing
    // the manual clock does not end it. With fails set it returns false and leaves running false,
    // so later feeds are dropped.
    QCoro::Task<bool> start(int rate, int channels) override {
        _rate = rate;
        _channels = channels;
        while (holdStart && !startReleased)
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
        running = fails ? false : true;
        co_return running;
    }
    void stop() override { running = false; }
    QString error() const override { return "no microphone"; }
    // Emits interleaved 16-bit samples. At 44100 Hz stereo, 16 ms gives 16 * 44100 / 1000 = 705
    // samples per channel, or 2820 bytes. The division drops the fraction, so sound fed in short
    // frames ends up slightly shorter than the time asked for.
    void feed(qint64 ms) {
        if (!running)
            return;
        const qint64 samples = ms * _rate / 1000;
        QByteArray pcm(int(samples * _channels * 2), Qt::Uninitialized);
        auto* s = reinterpret_cast<qint16*>(pcm.data());
        // _sample carries on from one call to the next, which keeps the tone continuous across
        // chunks. The loops fill the whole uninitialized buffer.
        for (qint64 i = 0; i < samples; ++i, ++_sample)
            for (int c = 0; c < _channels; ++c)
                s[i * _channels + c] = qint16(8000 * std::sin(2 * M_PI * 440 * double(_sample) / _rate));
        Q_EMIT data(pcm);
    }
    void release() { startReleased = true; }
    bool holdStart = false;
    bool startReleased = false;
    bool fails = false;
    bool running = false;

private:
    int _rate = 44100;
    int _channels = 2;
    qint64 _sample = 0;
};

class FakePcmSources final : public PcmSources {
public:
    // The flags are copied into the source when it is created, so a test must set them before the
    // recorder asks for one. The caller owns the source.
    std::unique_ptr<PcmSource> create(QObject* parent) override {
        auto s = std::make_unique<FakePcmSource>(parent);
        s->holdStart = holdStart;
        s->fails = fails;
        last = s.get();
        return s;
    }
    bool holdStart = false;
    bool fails = false;
    // Observes without owning and turns null once the source is destroyed, so it must be checked
    // before use.
    QPointer<FakePcmSource> last;
};

// Collects toasts and snackbar messages in one list, so a test checks the wording without caring
// which of the two showed it.
struct Snacks final : Feedback {
    void toast(const QString& text, ToastKind) override { texts << text; }
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString& message) override { texts << message; }
    QStringList texts;
};

class VoiceRecorderTest : public ::testing::Test {
protected:
    // The container takes ownership of the fakes, while the fixture keeps raw pointers to steer
    // them. Those pointers are for use only until TearDown unregisters the services.
    void SetUp() override {
        root = std::make_unique<QTemporaryDir>();
        di().put<PlatformFolders>(std::make_unique<FixedFolders>(root->path()));
        di().put<MediaTools>(std::unique_ptr<MediaTools>(kavriCreateMediaTools()));
        auto s = std::make_unique<FakePcmSources>();
        sources = s.get();
        di().put<PcmSources>(std::move(s));
        auto f = std::make_unique<Snacks>();
        snacks = f.get();
        di().put<Feedback>(std::move(f));
        // The start time reappears in the recording's file name, voice_1700000000000.m4a, so
        // changing it breaks the path check below.
        clockNow = new ManualClock(1'700'000'000'000);
        di().put(std::unique_ptr<Clock>(clockNow));
        sched = new ManualScheduler;
        di().put(std::unique_ptr<Scheduler>(sched));
    }
    // Unregisters in the reverse order of SetUp. Sheets and recorders are locals of the test
    // bodies, so they are gone before their services are.
    void TearDown() override {
        di().remove<Scheduler>();
        di().remove<Clock>();
        di().remove<Feedback>();
        di().remove<PcmSources>();
        di().remove<MediaTools>();
        di().remove<PlatformFolders>();
    }
    // Time passes for the clock, the timers and the microphone alike, a frame at a time.
    void pass(qint64 ms) {
        // The last step is shortened to land exactly on ms: 2500 is 156 steps of 16 and one of 4.
        // In each step the clock moves first, then the sound arrives, then the timers run, so a
        // timer callback sees the new time with that frame's sound already emitted.
        for (qint64 done = 0; done < ms; done += 16) {
            const qint64 step = std::min<qint64>(16, ms - done);
            clockNow->advance(step);
            if (sources->last)
                sources->last->feed(step);
            sched->advance(step);
        }
    }
    // Kept clips land in recorded and close requests are counted in closes. The callbacks capture
    // the fixture, and the fixed size gives the button rectangles a known area to lie in.
    std::unique_ptr<AudioRecordBottomSheet> sheet(bool isKeyboard = true) {
        auto s = std::make_unique<AudioRecordBottomSheet>(
            [this](const QString& path, int seconds) {
                recorded.append({path, seconds});
            },
            isKeyboard, [this] { ++closes; });
        s->resize(375, 500);
        return s;
    }
    std::unique_ptr<QTemporaryDir> root;
    FakePcmSources* sources = nullptr;
    Snacks* snacks = nullptr;
    ManualClock* clockNow = nullptr;
    ManualScheduler* sched = nullptr;
    QList<QPair<QString, int>> recorded;
    int closes = 0;
};

TEST_F(VoiceRecorderTest, AToneBecomesAacOfTheRightLength) {
    VoiceRecorder recorder;
    const QString path = root->filePath("tone.m4a");
    ASSERT_TRUE(await(recorder.start(path)));
    // Feeds the source directly, without moving clock or timers. Each 100 ms chunk is exactly 4410
    // samples per channel, so nothing is lost to rounding and the total is 3000 ms. The tolerance
    // leaves room for AAC packing sound in frames of 1024 samples, about 23 ms each.
    for (int i = 0; i < 30; ++i)
        sources->last->feed(100);
    ASSERT_TRUE(await(recorder.stop())) << recorder.error().toStdString();
    const auto info = mediaTools().probe(path);
    ASSERT_TRUE(info) << info.error.toStdString();
    EXPECT_EQ(info.value->audioCodec, "aac");
    EXPECT_EQ(info.value->audioProfile, "LC");
    EXPECT_EQ(info.value->sampleRate, 44100);
    EXPECT_EQ(info.value->channels, 2);
    EXPECT_NEAR(info.value->durationMs, 3000, 50);
    EXPECT_NEAR(info.value->audioBitRate, 128000, 40000);
}

TEST_F(VoiceRecorderTest, TimerText) {
    // The text is seconds and hundredths, not minutes and seconds: 5370 ms is 5 s and 37
    // hundredths. With the second argument false, the time is ignored and zeros are shown.
    EXPECT_EQ(AudioRecordBottomSheet::timerText(5370, true), "05:37");
    EXPECT_EQ(AudioRecordBottomSheet::timerText(59'990, true), "59:99");
    EXPECT_EQ(AudioRecordBottomSheet::timerText(5370, false), "00:00");
}

TEST_F(VoiceRecorderTest, ShortClipIsRefusedAndDeleted) {
    auto s = sheet();
    s->pressStart();
    ASSERT_TRUE(waitUntil([&] { return s->recording(); }, 10000));
    // Read while the clip is still recording, so that the file can be looked for after the sheet
    // has dropped it.
    const QString path = s->currentPath();
    EXPECT_TRUE(path.contains("/tmp/kavri/voice/voice_1700000000000.m4a")) << path.toStdString();
    // 800 ms is refused here, while 1200 ms is kept in the close button test, so the shortest
    // accepted clip lies between the two.
    pass(800);
    s->pressEnd();
    // Stopping finishes asynchronously, so the wait covers both the end of recording and the
    // message.
    ASSERT_TRUE(waitUntil([&] { return !s->recording() && snacks->texts.size() == 1; }, 3000));
    EXPECT_EQ(snacks->texts, QStringList{"录音太短，未发送"});
    EXPECT_TRUE(recorded.isEmpty());
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(closes, 0);
}

TEST_F(VoiceRecorderTest, KeptClipIsHandedOverWithItsWholeSeconds) {
    auto s = sheet();
    s->pressStart();
    ASSERT_TRUE(waitUntil([&] { return s->recording(); }, 10000));
    pass(2500);
    s->grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/audio_record_sheet_recording.png");
    s->pressEnd();
    ASSERT_TRUE(waitUntil([&] { return !recorded.isEmpty(); }, 3000));
    // The seconds are cut, not rounded: 2500 ms is reported as 2, while the file itself keeps the
    // full length.
    EXPECT_EQ(recorded[0].second, 2);
    EXPECT_EQ(closes, 1);
    const auto info = mediaTools().probe(recorded[0].first);
    ASSERT_TRUE(info);
    EXPECT_NEAR(info.value->durationMs, 2500, 80);
    s->grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/audio_record_sheet_idle.png");
}

TEST_F(VoiceRecorderTest, AClipEndsByItselfAtSixtySecondsReportingFiftyNine) {
    auto s = sheet();
    s->pressStart();
    ASSERT_TRUE(waitUntil([&] { return s->recording(); }, 10000));
    // Runs past the limit with no pressEnd, so the sheet has to end the clip from its own timers.
    pass(61'000);
    // Encoding a minute of sound takes seconds on a busy machine.
    ASSERT_TRUE(waitUntil([&] { return !recorded.isEmpty(); }, 30000));
    EXPECT_EQ(recorded[0].second, 59);
    EXPECT_EQ(closes, 1);
    s->pressEnd(); // the late release does nothing more
    EXPECT_EQ(recorded.size(), 1);
}

TEST_F(VoiceRecorderTest, ReleasingOverTheCloseButtonDiscardsSilently) {
    auto s = sheet();
    // pressMove takes global positions, so the centres of the rectangles are mapped from the
    // sheet's own coordinates.
    const QPoint onClose = s->mapToGlobal(s->closeButtonRect().center());
    const QPoint offClose = s->mapToGlobal(s->holdPillRect().center());
    s->pressStart();
    ASSERT_TRUE(waitUntil([&] { return s->recording(); }, 10000));
    // Long enough to be kept, so the discard below can only come from where the finger is
    // released.
    pass(1500);
    s->pressMove(onClose);
    EXPECT_TRUE(s->overClose());
    s->grab().save(QString(KAVRI_TEST_OUTPUT_DIR) + "/audio_record_sheet_over_close.png");
    const QString path = s->currentPath();
    s->pressEnd();
    ASSERT_TRUE(waitUntil([&] { return !s->recording(); }, 3000));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(snacks->texts.isEmpty());
    EXPECT_TRUE(recorded.isEmpty());
    EXPECT_EQ(closes, 0);

    // Onto the button and back off: kept.
    s->pressStart();
    ASSERT_TRUE(waitUntil([&] { return s->recording(); }, 10000));
    // Only the position at release counts: passing over the button on the way does not discard the
    // clip. 1200 ms is then reported as 1 second.
    pass(1200);
    s->pressMove(onClose);
    s->pressMove(offClose);
    EXPECT_FALSE(s->overClose());
    s->pressEnd();
    ASSERT_TRUE(waitUntil([&] { return !recorded.isEmpty(); }, 3000));
    EXPECT_EQ(recorded[0].second, 1);
}

// A release while the recorder is still starting is acted on once it has started: nothing
// records on after the finger is up.
TEST_F(VoiceRecorderTest, AReleaseWhileStartingIsActedOnOnceStarted) {
    sources->holdStart = true;
    auto s = sheet();
    s->pressStart();
    // The source exists only after the sheet has asked for one, and release() is called on that
    // source, so the test must wait for it before letting go.
    ASSERT_TRUE(waitUntil([&] { return sources->last != nullptr; }, 2000));
    EXPECT_TRUE(s->starting());
    // Released before the source has started. No sound was fed, so once the start completes the
    // clip is refused as too short and no file stays behind.
    s->pressEnd();
    sources->last->release();
    ASSERT_TRUE(
        waitUntil([&] { return !s->starting() && !s->recording() && !snacks->texts.isEmpty(); }, 3000));
    EXPECT_EQ(snacks->texts, QStringList{"录音太短，未发送"});
    EXPECT_TRUE(recorded.isEmpty());
    EXPECT_TRUE(QDir(root->path() + "/tmp/kavri/voice").isEmpty());
}

TEST_F(VoiceRecorderTest, ARecorderThatCannotStartSaysSoAndStaysIdle) {
    sources->fails = true;
    // Built without the keyboard option, so the sheet has no keyboard button and returns null for
    // it.
    auto s = sheet(false);
    EXPECT_EQ(s->keyboardButton(), nullptr);
    s->pressStart();
    ASSERT_TRUE(waitUntil([&] { return !snacks->texts.isEmpty(); }, 2000));
    EXPECT_EQ(snacks->texts, QStringList{"录音失败，请重试"});
    // A failed start must leave neither a recording state nor a file behind.
    EXPECT_FALSE(s->recording());
    EXPECT_TRUE(QDir(root->path() + "/tmp/kavri/voice").isEmpty());
}

} // namespace
