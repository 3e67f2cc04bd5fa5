#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/platform/wechat_bridge.h"
#include "kavri_app/utils/audio_player_manager.h"
#include "kavri_app/utils/share_utils.h"
#include "support/await.h"
#include "support/local_service_fixture.h"
#include "support/scoped_env.h"

#include <QCoro/QCoroSignal>
#include <QTimer>

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;

namespace {

// Only a stop leaves a trace. The coroutines finish without suspending, so the entry is in the log
// as soon as stop() has been called. The log is held by reference and must outlive the player.
class FakePlayer final : public AudioPlayer {
public:
    explicit FakePlayer(QString name, QStringList& log) : _name(std::move(name)), _log(log) {}
    QCoro::Task<void> play(QUrl) override { co_return; }
    QCoro::Task<void> pause() override { co_return; }
    QCoro::Task<void> resume() override { co_return; }
    QCoro::Task<void> stop() override {
        _log.append(QStringLiteral("stop ") + _name);
        co_return;
    }

private:
    QString _name;
    QStringList& _log;
};

class AudioCoordination : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(
            &manager, &AudioPlayerManager::onPlayerIdChanged, &context,
            [this](std::optional<QString> id) { log.append(QStringLiteral("id ") + id.value_or("<none>")); });
    }
    // Announcements arrive on a later turn of the event loop.
    QStringList settle() {
        QCoreApplication::processEvents();
        // Takes the entries and leaves the log empty for the next step. Stops are logged during
        // the call but ids only in processEvents() above, so the order shows when announcements
        // arrive, not when the manager changed its fields.
        return std::exchange(log, {});
    }

    // The log is declared before the players that refer to it, and the manager comes last. Members
    // are destroyed in reverse order, so the manager goes first, while both players and the log
    // still exist.
    QStringList log;
    FakePlayer a{QStringLiteral("a"), log}, b{QStringLiteral("b"), log};
    QObject context;
    AudioPlayerManager manager;
};

} // namespace

TEST_F(AudioCoordination, AnnouncementsAreDeliveredAfterTheCall) {
    await(manager.registerPlayer(&a, QStringLiteral("u1")));
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(settle(), QStringList{"id u1"});
    EXPECT_EQ(manager.currentPlayer(), &a);
}

// With both the player and the id unchanged there is neither a stop nor a second announcement.
TEST_F(AudioCoordination, RegisteringTheCurrentPairAgainDoesNothing) {
    await(manager.registerPlayer(&a, QStringLiteral("u1")));
    settle();
    await(manager.registerPlayer(&a, QStringLiteral("u1")));
    EXPECT_TRUE(settle().isEmpty());
}

// What is current is the pair of player and id. Changing the player alone stops the old one and
// announces "u1" again, although the id is the same.
TEST_F(AudioCoordination, AnotherPlayerOnTheSameClipStopsTheOldOne) {
    await(manager.registerPlayer(&a, QStringLiteral("u1")));
    settle();
    await(manager.registerPlayer(&b, QStringLiteral("u1")));
    EXPECT_EQ(settle(), (QStringList{"stop a", "id u1"}));
    EXPECT_EQ(manager.currentPlayer(), &b);
}

TEST_F(AudioCoordination, ANewClipStopsThePreviousPlayerFirst) {
    await(manager.registerPlayer(&a, QStringLiteral("u1")));
    settle();
    await(manager.registerPlayer(&b, QStringLiteral("u2")));
    EXPECT_EQ(settle(), (QStringList{"stop a", "id u2"}));
    // The same player moving on to a new clip is stopped as well.
    await(manager.registerPlayer(&b, QStringLiteral("u3")));
    EXPECT_EQ(settle(), (QStringList{"stop b", "id u3"}));
    EXPECT_EQ(manager.currentId(), QStringLiteral("u3"));
}

// Both halves of the pair must match: the wrong player with the right id, and the right player
// with the wrong id, are each ignored. A match stops the player, clears both fields and announces
// the empty id.
TEST_F(AudioCoordination, StopIfCurrentOnlyForTheCurrentPair) {
    await(manager.registerPlayer(&a, QStringLiteral("u1")));
    settle();
    await(manager.stopIfCurrent(&b, QStringLiteral("u1")));
    await(manager.stopIfCurrent(&a, QStringLiteral("u2")));
    EXPECT_TRUE(settle().isEmpty());
    EXPECT_EQ(manager.currentPlayer(), &a);

    await(manager.stopIfCurrent(&a, QStringLiteral("u1")));
    EXPECT_EQ(settle(), (QStringList{"stop a", "id <none>"}));
    EXPECT_EQ(manager.currentPlayer(), nullptr);
    EXPECT_FALSE(manager.currentId());
}

TEST_F(AudioCoordination, AReleasedPlayerIsNotStopped) {
    {
        FakePlayer gone(QStringLiteral("gone"), log);
        await(manager.registerPlayer(&gone, QStringLiteral("u1")));
    }
    await(manager.registerPlayer(&a, QStringLiteral("u2")));
    EXPECT_EQ(settle(), (QStringList{"id u1", "id u2"}));
}

namespace {

// Its stop finishes only when the test opens the gate.
class GatedPlayer final : public AudioPlayer {
public:
    QCoro::Task<void> play(QUrl) override { co_return; }
    QCoro::Task<void> pause() override { co_return; }
    QCoro::Task<void> resume() override { co_return; }
    QCoro::Task<void> stop() override {
        ++stopping;
        // Waits for the next timeout, so open() has to come after stop() has begun; an earlier
        // timeout would be missed.
        co_await qCoro(&gate, &QTimer::timeout);
    }
    // The zero timer fires on a turn of the event loop, not inside this call, so the stop goes on
    // only once the test lets events run.
    void open() { gate.start(0); }
    QTimer gate;
    // Counts stops that have begun, whether or not they have finished.
    int stopping = 0;
};

} // namespace

TEST_F(AudioCoordination, FieldsChangeOnlyAfterTheStopAndAReleasedTileLeavesNothingCurrent) {
    GatedPlayer slow;
    // A repeating timer with a zero interval would go on firing on every turn of the event loop.
    slow.gate.setSingleShot(true);
    await(manager.registerPlayer(&slow, QStringLiteral("u1")));
    settle();

    // On the heap, so that the test can delete it in the middle of its own registration.
    auto* doomed = new FakePlayer(QStringLiteral("doomed"), log);
    bool done = false;
    // Everything is passed as a parameter and nothing captured: the lambda is a temporary that is
    // gone after this statement, while the coroutine is still suspended. Parameters live in the
    // coroutine's own frame. The task starts at once and goes on after its handle is dropped, so
    // done tells when it has finished.
    [](AudioPlayerManager& m, AudioPlayer* p, bool& done) -> QCoro::Task<void> {
        co_await m.registerPlayer(p, QStringLiteral("u2"));
        done = true;
    }(manager, doomed, done);
    EXPECT_EQ(slow.stopping, 1);
    EXPECT_EQ(manager.currentPlayer(), &slow); // still the old pair while the stop runs
    EXPECT_EQ(manager.currentId(), QStringLiteral("u1"));

    delete doomed; // its tile went away meanwhile
    slow.open();
    // Runs the event loop, which lets the gate's timer fire, the stop end and the registration
    // resume.
    ASSERT_TRUE(kavri::testing::waitUntil([&] { return done; }));
    EXPECT_EQ(manager.currentPlayer(), nullptr);
    EXPECT_FALSE(manager.currentId());
    // A single announcement: "u2" is never made known, since its player was gone before the fields
    // could change.
    EXPECT_EQ(settle(), QStringList{"id <none>"});
}

namespace {

struct ToastRecorder final : Feedback {
    void toast(const QString& text, ToastKind kind) override { toasts.append({text, kind}); }
    void showLoading(const QString&) override {}
    void dismissLoading() override {}
    void snackbar(const QString&, const QString&) override {}
    QList<std::pair<QString, ToastKind>> toasts;
};

struct InstalledWeChat final : WeChatBridge {
    QCoro::Task<bool> isInstalled() override { co_return true; }
    // The page is kept as it was handed over, so that the tests can inspect its texts, scene and
    // thumbnail.
    QCoro::Task<void> shareWebPage(WeChatWebPage page) override {
        shared.append(page);
        co_return;
    }
    QList<WeChatWebPage> shared;
};

class Sharing : public ::testing::Test {
protected:
    void SetUp() override { di().putRef<Feedback>(&feedback); }
    // The container outlives the fixture and holds only references, so the entries must be taken
    // out before the next test.
    void TearDown() override {
        di().remove<Feedback>();
        di().remove<WeChatBridge>();
    }
    ToastRecorder feedback;
};

} // namespace

// No bridge is registered here. Both calls end in a toast and return normally, so the caller has
// nothing to catch.
TEST_F(Sharing, DesktopRefusesBothTargets) {
    await(ShareUtils::wxShareUrl(QStringLiteral("https://x/#/a"), QStringLiteral("t"), QStringLiteral("d"),
                                 QStringLiteral("https://img/a.png")));
    await(ShareUtils::qqShareUrl());
    ASSERT_EQ(feedback.toasts.size(), 2);
    EXPECT_EQ(feedback.toasts[0].first, QStringLiteral("安装微信后才能微信分享"));
    EXPECT_EQ(feedback.toasts[0].second, ToastKind::Info);
    EXPECT_EQ(feedback.toasts[1].first, QStringLiteral("桌面端暂不支持QQ分享"));
}

// One character over the limit is cut and gets "..." on top, so 21 characters become 20 plus the
// dots; a text of exactly 20 or 54 stays as it is. The scenes are chosen by number: 5 gives
// Session, 2 Timeline and 3 Favorite.
TEST_F(Sharing, AnInstalledBridgeGetsShortenedTextsAndTheScene) {
    InstalledWeChat wechat;
    di().putRef<WeChatBridge>(&wechat);
    const QString title21 = QString(21, u'标');
    const QString description55 = QString(55, u'述');
    await(ShareUtils::wxShareUrl(QStringLiteral("L"), title21, description55,
                                 QStringLiteral("https://img.example/封面 1.png?x=1"), 5));
    await(ShareUtils::wxShareUrl(QStringLiteral("L"), QString(20, u'标'), QString(54, u'述'), QString(), 2));
    await(ShareUtils::wxShareUrl(QStringLiteral("L"), QString(), QString(), QString(), 3));
    ASSERT_EQ(wechat.shared.size(), 3);
    const WeChatWebPage& first = wechat.shared[0];
    EXPECT_EQ(first.title, QString(20, u'标') + "...");
    EXPECT_EQ(first.description, QString(54, u'述') + "...");
    EXPECT_EQ(first.scene, WeChatScene::Session);
    // The file name is percent-encoded as UTF-8 and its space becomes %20, while the query is
    // kept. The suffix checked next comes from the path alone, without "?x=1".
    EXPECT_EQ(first.thumbnail.toString(QUrl::FullyEncoded),
              QStringLiteral("https://img.example/%E5%B0%81%E9%9D%A2%201.png?x=1"));
    EXPECT_EQ(first.thumbnailSuffix, QStringLiteral(".png"));
    EXPECT_TRUE(first.compressThumbnail);
    EXPECT_EQ(wechat.shared[1].title, QString(20, u'标'));
    EXPECT_EQ(wechat.shared[1].description, QString(54, u'述'));
    EXPECT_EQ(wechat.shared[1].scene, WeChatScene::Timeline);
    EXPECT_EQ(wechat.shared[2].scene, WeChatScene::Favorite);
    EXPECT_TRUE(feedback.toasts.isEmpty());
}

// The title keeps 20 and the description 54 characters as they show: an emoji, a flag, a family
// joined by zero-width joiners or a letter with its accent counts as one and is never cut.
TEST_F(Sharing, ShortenedTextsKeepWholeCharacters) {
    InstalledWeChat wechat;
    di().putRef<WeChatBridge>(&wechat);
    // None of these is a single UTF-16 unit: the emoji takes 2, the flag 4, the family 8 and the
    // accented letter 2. Counting with QString::size() would therefore cut too early or in the
    // middle of one.
    const QString smile = QStringLiteral("\U0001F600");
    const QString flag = QStringLiteral("\U0001F1E8\U0001F1F3");
    const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
    const QString accented = QStringLiteral("e\u0301");
    const QString han19 = QString(19, u'标');
    struct Case {
        QString text;
        QString title;
    };
    const Case cases[] = {
        {han19 + smile + u'尾', han19 + smile + "..."}, // the emoji straddles the 20th unit
        {han19 + smile, han19 + smile},                 // 21 units, 20 characters: whole
        {han19 + flag + u'x', han19 + flag + "..."},
        {han19 + flag, han19 + flag},
        {family.repeated(21), family.repeated(20) + "..."},
        {accented.repeated(20), accented.repeated(20)},
        {accented.repeated(21), accented.repeated(20) + "..."},
        {smile.repeated(10) + han19, smile.repeated(10) + QString(10, u'标') + "..."},
    };
    // Each text serves as title and description at once. The 21 families are 168 units long but
    // only 21 characters, so the title is cut and the description is not.
    for (const Case& c : cases)
        await(ShareUtils::wxShareUrl(QStringLiteral("L"), c.text, c.text, QString()));
    // An ASSERT, because the loop below indexes the shared pages by case number.
    ASSERT_EQ(wechat.shared.size(), qsizetype(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text.toStdString());
        EXPECT_EQ(wechat.shared[int(i)].title, cases[i].title);
        // Under the description's 54 characters every case stays whole.
        EXPECT_EQ(wechat.shared[int(i)].description, cases[i].text);
    }
}

TEST(ShareLink, BuildsFromTheShareHost) {
    const kavri::testing::ScopedEnv restore("KAVRI_SHARE_HOST");
    // The host ends in a slash, and the links expected below have just one before the "#".
    qputenv("KAVRI_SHARE_HOST", "https://share.example/h5/");
    EXPECT_EQ(ShareUtils::shareLink(ShareUtils::kPost, QStringLiteral("42"), QStringLiteral("7")),
              QStringLiteral("https://share.example/h5/#/pages/share/dynamic?id=42&fromUid=7&fromShare=WX"));
    // The id is percent-encoded, "&" as %26 and "=" as %3D. Its text "&fromUid=9" thus stays part
    // of the id and does not become a second fromUid beside the real 7.
    EXPECT_EQ(ShareUtils::shareLink(ShareUtils::kGoods, QStringLiteral("1&fromUid=9"), QStringLiteral("7")),
              QStringLiteral(
                  "https://share.example/h5/#/pages/share/goods?id=1%26fromUid%3D9&fromUid=7&fromShare=WX"));
}
