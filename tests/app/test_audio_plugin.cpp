#include "kavri_app/desktop/platform/desktop_audio_players.h"
#include "kavri_app/utils/audio_player_manager.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/log_capture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace kavri;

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
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<AudioPlayer> player = players->create();
            ASSERT_TRUE(player);
            bool completed = false;
            QObject::connect(player.get(), &AudioPlayer::completed, player.get(), [&] { completed = true; });
            kavri::testing::await(player->play(QUrl::fromLocalFile(QStringLiteral("/nonexistent.wav"))));
            EXPECT_TRUE(kavri::testing::waitUntil([&] { return completed; }, 10000))
                << "a silent player finishes";
        }
        EXPECT_EQ(log.count("语音播放缺少 GStreamer 组件"), 1);
        EXPECT_TRUE(log.contains("autoaudiosink"));
    }
}
