#include "kavri_app/desktop/platform/desktop_audio_players.h"
#include "kavri_app/utils/audio_player_manager.h"
#include "kavri_app/utils/image/background_worker.h"
#include "support/await.h"
#include "support/held_background_pool.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace kavri;
using kavri::testing::HeldBackgroundPool;

namespace {

// 50 ms of silence as 8 kHz mono 16-bit PCM.
QByteArray silentWav() {
    const quint32 samples = 400, dataBytes = samples * 2;
    QByteArray wav;
    auto u32 = [&](quint32 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
    auto u16 = [&](quint16 v) { wav.append(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
    wav.append("RIFF");
    u32(36 + dataBytes);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    u32(16000);
    u16(2);
    u16(16);
    wav.append("data");
    u32(dataBytes);
    wav.append(QByteArray(dataBytes, '\0'));
    return wav;
}

} // namespace

// Whether the clip is heard depends on the machine's audio decoders and sink, which a test
// machine may lack; what must hold is that the library loads and its player obeys.
TEST(AudioPlugin, LoadsOnFirstUseAndItsPlayerObeys) {
    kavri::testing::LogCapture log;
    DesktopAudioPlayers players;
    std::unique_ptr<AudioPlayer> player = players.create();
    ASSERT_TRUE(players.load());
    ASSERT_TRUE(player);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clip.wav"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(silentWav());
    file.close();

    kavri::testing::await(AudioPlayerManager::instance().registerPlayer(player.get(), path));
    kavri::testing::await(player->play(QUrl::fromLocalFile(path)));
    kavri::testing::await(player->pause());
    kavri::testing::await(player->resume());
    kavri::testing::await(AudioPlayerManager::instance().stopIfCurrent(player.get(), path));
    EXPECT_EQ(AudioPlayerManager::instance().currentPlayer(), nullptr);
    EXPECT_FALSE(log.contains("语音播放缺少 GStreamer 组件"))
        << "the setup installs every element a player needs";
}

TEST(AudioPlugin, AMissingLibraryGivesSilentPlayers) {
    DesktopAudioPlayers players(QStringLiteral("/nonexistent/kavri_audio_qt"));
    std::unique_ptr<AudioPlayer> player = players.create();
    EXPECT_FALSE(players.load());
    ASSERT_TRUE(player);
    bool completed = false;
    QObject::connect(player.get(), &AudioPlayer::completed, player.get(), [&] { completed = true; });
    kavri::testing::await(player->play(QUrl::fromLocalFile(QStringLiteral("/nonexistent.wav"))));
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return completed; }, 10000));
}

namespace {
bool withoutAutoAudioSink(const char* element) {
    return QByteArray(element) != "autoaudiosink";
}
bool nothingInstalled(const char*) {
    return false;
}
// Two players of `players`, one after the other, each given a clip it cannot play: a silent
// player still finishes.
void playTwiceSilently(AudioPlayers& players) {
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<AudioPlayer> player = players.create();
        ASSERT_TRUE(player);
        bool completed = false;
        QObject::connect(player.get(), &AudioPlayer::completed, player.get(), [&] { completed = true; });
        kavri::testing::await(player->play(QUrl::fromLocalFile(QStringLiteral("/nonexistent.wav"))));
        EXPECT_TRUE(kavri::testing::waitUntil([&] { return completed; }, 10000))
            << "a silent player finishes";
    }
}

} // namespace

// A machine without the GStreamer plugins must not crash at the first voice clip: the
// players answer silently, and one warning says what is missing.
TEST(AudioPlugin, AMissingMediaElementGivesSilentPlayersAndOneWarning) {
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_audio_qt")));
    using Factory = AudioPlayers* (*)(bool (*)(const char*));
    const auto factory = reinterpret_cast<Factory>(library.resolve("kavriCreateAudioPlayersWithLookup"));
    ASSERT_NE(factory, nullptr) << library.errorString().toStdString();

    for (bool (*lookup)(const char*) : {&withoutAutoAudioSink, &nothingInstalled}) {
        kavri::testing::LogCapture log;
        std::unique_ptr<AudioPlayers> players(factory(lookup));
        playTwiceSilently(*players);
        EXPECT_EQ(log.count("语音播放缺少 GStreamer 组件"), 1);
        EXPECT_TRUE(log.contains("autoaudiosink"));
    }
}

namespace {
std::atomic<int> gSoundAskedOnUiThread{0};
std::atomic<int> gSoundAskedElsewhere{0};
bool noSoundOutputCounted() {
    ++(QThread::currentThread() == QCoreApplication::instance()->thread() ? gSoundAskedOnUiThread
                                                                          : gSoundAskedElsewhere);
    return false;
}
bool everythingInstalled(const char*) {
    return true;
}
} // namespace

// Asking for the sound outputs makes the media framework reach the sound server (a thread of its
// own, the server's answers awaited): the preparation, which the program runs off the UI thread,
// asks, and the players made on the UI thread after it keep the answer. The first clip's player
// asked there, and a post's reader window stood still for it.
TEST(AudioPlugin, ThePreparationAsksForTheSoundOutputSoNoPlayerWaitsForIt) {
    QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kavri_audio_qt")));
    using Factory = AudioPlayers* (*)(bool (*)(const char*), bool (*)());
    const auto factory = reinterpret_cast<Factory>(library.resolve("kavriCreateAudioPlayersWithSoundLookup"));
    ASSERT_NE(factory, nullptr) << library.errorString().toStdString();
    gSoundAskedOnUiThread = 0;
    gSoundAskedElsewhere = 0;
    std::unique_ptr<AudioPlayers> players(factory(&everythingInstalled, &noSoundOutputCounted));
    std::thread preparing([&] { players->prepare(); });
    preparing.join();
    EXPECT_EQ(gSoundAskedElsewhere, 1) << "the preparation did not ask";

    playTwiceSilently(*players);
    EXPECT_EQ(gSoundAskedOnUiThread, 0) << "a player made on the UI thread asked again";
    EXPECT_EQ(gSoundAskedElsewhere, 1);
}

namespace {

// Writes down what reaches it, and answers a length on load.
class RecordingPlayer final : public AudioPlayer {
public:
    RecordingPlayer(QStringList& log, QObject* parent) : AudioPlayer(parent), _log(log) {}
    QCoro::Task<void> play(QUrl url) override {
        _log << QStringLiteral("play ") + url.toString();
        _state = AudioState::playing;
        co_return;
    }
    QCoro::Task<void> pause() override {
        _log << QStringLiteral("pause");
        _state = AudioState::paused;
        co_return;
    }
    QCoro::Task<void> resume() override {
        _log << QStringLiteral("resume");
        _state = AudioState::playing;
        co_return;
    }
    QCoro::Task<void> stop() override {
        _log << QStringLiteral("stop");
        _state = AudioState::stopped;
        co_return;
    }
    QCoro::Task<std::optional<qint64>> load(QUrl url) override {
        _log << QStringLiteral("load ") + url.toString();
        co_return 9000;
    }
    QCoro::Task<void> seek(qint64 ms) override {
        _log << QStringLiteral("seek %1").arg(ms);
        co_return;
    }
    AudioState state() const override { return _state; }

private:
    QStringList& _log;
    AudioState _state = AudioState::stopped;
};

} // namespace

// A stand-in takes every call until its real player comes, answers the state those calls make,
// then hands them over in their order; the length the real player finds reaches the caller as a
// change, and the calls after go straight through.
TEST(AudioPlugin, AStandInHandsItsCallsOverInOrder) {
    DeferredAudioPlayer player;
    std::vector<qint64> lengths;
    QObject::connect(&player, &AudioPlayer::durationChanged, &player,
                     [&](qint64 ms) { lengths.push_back(ms); });
    EXPECT_EQ(kavri::testing::await(player.load(QUrl(QStringLiteral("clip.m4a")))), std::nullopt);
    kavri::testing::await(player.play(QUrl(QStringLiteral("clip.m4a"))));
    EXPECT_EQ(player.state(), AudioState::playing);
    kavri::testing::await(player.pause());
    EXPECT_EQ(player.state(), AudioState::paused);
    kavri::testing::await(player.seek(0));
    kavri::testing::await(player.resume());

    QStringList log;
    player.adopt(std::make_unique<RecordingPlayer>(log, &player));
    EXPECT_EQ(log,
              QStringList({QStringLiteral("load clip.m4a"), QStringLiteral("play clip.m4a"),
                           QStringLiteral("pause"), QStringLiteral("seek 0"), QStringLiteral("resume")}));
    EXPECT_EQ(lengths, std::vector<qint64>{9000});
    EXPECT_EQ(player.state(), AudioState::playing);
    kavri::testing::await(player.stop());
    EXPECT_EQ(log.last(), QStringLiteral("stop"));
    EXPECT_EQ(player.state(), AudioState::stopped);
}

// The library and the media framework's first look at its parts (a plugin scan and a registry
// written to disk where the program never ran) happen off the UI thread: asking for a player
// answers at once with a stand-in, and the player gets its real one on a later turn. The
// background pool is held while the players are asked for, so a library loaded on the asking
// thread is seen whatever the machine's load.
TEST(AudioPlugin, APlayerIsHandedOutWhileTheLibraryLoadsInTheBackground) {
    DesktopAudioPlayers players;
    HeldBackgroundPool held;
    std::unique_ptr<AudioPlayer> first = players.create();
    std::unique_ptr<AudioPlayer> second = players.create();
    auto* a = qobject_cast<DeferredAudioPlayer*>(first.get());
    auto* b = qobject_cast<DeferredAudioPlayer*>(second.get());
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(players.ready()) << "create() loaded the library itself";
    // The turns go by while the library waits for the pool: the stand-ins take their calls.
    for (int pass = 0; pass < 5; ++pass)
        QCoreApplication::processEvents();
    EXPECT_FALSE(players.ready());
    EXPECT_EQ(a->real(), nullptr);
    kavri::testing::await(first->play(QUrl::fromLocalFile(QStringLiteral("/nonexistent.wav"))));
    EXPECT_EQ(a->state(), AudioState::playing);
    held.release();
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return players.ready(); }, 60000));
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return a->real() && b->real(); }, 10000));
    // Made after the library is ready, a player still gets its real one on a later turn.
    std::unique_ptr<AudioPlayer> third = players.create();
    auto* c = qobject_cast<DeferredAudioPlayer*>(third.get());
    ASSERT_TRUE(c);
    EXPECT_EQ(c->real(), nullptr);
    EXPECT_TRUE(kavri::testing::waitUntil([&] { return c->real(); }, 10000));
    second.reset(); // a stand-in that goes while the others wait is passed over
}
