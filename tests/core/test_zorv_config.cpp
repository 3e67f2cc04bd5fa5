/*
 * Runs the start, sign-in, settings and sign-out of ZorvConfig against a real preferences file in
 * a temporary directory. State lives in three places: ZorvConfig's statics, the LocalStorage file
 * and the services in the container. restart() drops the first, reopens the second and leaves the
 * third alone, which is how the tests show what really persists. Server, push and chat work goes
 * through hooks that tests replace with recorders. Stored values must be written, and services and
 * counting hooks put in place, before init(), because init() reads and calls them.
 */
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/keychain_secret_store.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "support/await.h"
#include "support/log_capture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kavri;
using kavri::testing::await;
using kavri::testing::LogCapture;

namespace {

// Stands in for a working system keyring; its map is public so that tests can look at what was
// stored.
class MemorySecretStore final : public SecretStore {
public:
    QCoro::Task<ReadResult> read(const QString& key) override {
        ReadResult r;
        // Answered is set even when the key is unknown: a store that works but holds nothing
        // differs from one that cannot be reached, which is what leads to the file fallback.
        r.answered = true;
        if (values.contains(key))
            r.value = values.value(key);
        co_return r;
    }
    QCoro::Task<bool> write(const QString& key, const QString& secret) override {
        values.insert(key, secret);
        co_return true;
    }
    QCoro::Task<bool> remove(const QString& key) override {
        values.remove(key);
        co_return true;
    }
    QHash<QString, QString> values;
};

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class Config : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("preferences.json");
        // The path must be set before init() opens the storage, so that a test works in its own
        // directory and not on the user's preferences.
        LocalStorage::setDefaultPath(path);
        ZorvConfig::resetForTest();
    }
    void TearDown() override {
        LocalStorage::close();
        LocalStorage::setDefaultPath({});
        ZorvConfig::resetForTest();
        // Services put in by a test are removed here, since the container outlives the fixture.
        di().remove<SecretStore>();
        di().remove<Clock>();
    }
    // A fresh start of the program over the same preferences file.
    void restart() {
        // Closing first makes the next init() read the file again instead of values still in
        // memory. The container is untouched, so a registered secret store survives the restart as
        // a real keyring would.
        LocalStorage::close();
        ZorvConfig::resetForTest();
        await(ZorvConfig::init());
    }
    void store(const QString& key, const QString& text) {
        await(LocalStorage::init(path));
        await(LocalStorage::setString(key, text));
        // Closing hands the file over, so that the following init() opens it as left by an earlier
        // run.
        LocalStorage::close();
    }

    QTemporaryDir dir;
    QString path;
};

TEST_F(Config, FirstStartIsRememberedAndSignedOutStartsBareOfSessionWork) {
    int apiRegistrations = 0;
    ZorvConfig::hooks().registerApiService = [&] { ++apiRegistrations; };
    await(ZorvConfig::init());
    EXPECT_TRUE(ZorvConfig::isFirstOpen());
    EXPECT_FALSE(ZorvConfig::isLogin());
    // The device text is filled in as part of the session work, so it stays empty while nobody is
    // signed in.
    EXPECT_EQ(ZorvConfig::gDeviceInfo(), "");
    EXPECT_EQ(apiRegistrations, 0);
    // init() writes this mark itself, which is why the second start below is no longer a first
    // one.
    EXPECT_EQ(LocalStorage::boolean("device_already_open"), true);
    EXPECT_TRUE(ZorvConfig::isSingle());
    EXPECT_TRUE(ZorvConfig::isShowTagRed());
    EXPECT_EQ(ZorvConfig::themeMode(), ThemeMode::light);

    restart();
    EXPECT_FALSE(ZorvConfig::isFirstOpen());
}

TEST_F(Config, AStoredProfileSignsInAndStartsTheSessionWork) {
    LocalMemberEntity p;
    p.token = "t-1";
    p.uid = "42";
    p.name = "";
    store("user_profile", QString::fromUtf8(json::write(p.toJson())));
    int apiRegistrations = 0;
    ZorvConfig::hooks().registerApiService = [&] { ++apiRegistrations; };
    await(ZorvConfig::init());
    EXPECT_TRUE(ZorvConfig::isLogin());
    EXPECT_TRUE(ZorvConfig::isNeedProfile()); // empty name: the profile must be completed
    EXPECT_EQ(ZorvConfig::sessionId(), "t-1");
    EXPECT_EQ(ZorvConfig::profileUid(), QString("42"));
    EXPECT_EQ(apiRegistrations, 1);
    const auto info = json::parse(ZorvConfig::gDeviceInfo().toUtf8());
    ASSERT_TRUE(info);
    // A QVariantMap keeps its keys sorted, so the expected list must be in alphabetical order.
    EXPECT_EQ(info->toMap().keys(),
              (QStringList{"hostname", "isDesktop", "localeName", "numberOfProcessors", "os", "osVersion"}));
    // The expected name is fixed and does not depend on the system running the test.
    EXPECT_EQ(info->toMap()["os"], QVariant("windows"));
    EXPECT_EQ(info->toMap()["isDesktop"], QVariant(true));
}

TEST_F(Config, ADamagedProfileIsRemovedAndTheStartGoesOnSignedOut) {
    // Three kinds of damage: valid JSON of the wrong shape, a field of the wrong type, and text
    // that is not JSON at all.
    for (const char* stored : {"[1,2]", R"({"uid": 123})", "{broken"}) {
        SCOPED_TRACE(stored);
        store("user_profile", stored);
        // A new capture for each row keeps the count below at one per damaged profile.
        LogCapture log;
        restart();
        EXPECT_FALSE(ZorvConfig::isLogin());
        EXPECT_EQ(ZorvConfig::sessionId(), "");
        EXPECT_FALSE(LocalStorage::containsKey("user_profile"));
        if (QByteArray(stored) != "{broken") { // undecodable text is already dropped by the store
            EXPECT_EQ(log.count("读取用户信息失败，清除损坏数据: "), 1);
        }
    }
}

TEST_F(Config, OnlyTheExactTextDarkSelectsTheDarkTheme) {
    const std::pair<const char*, ThemeMode> cases[] = {{"dark", ThemeMode::dark},
                                                       {"Dark", ThemeMode::light},
                                                       {"light", ThemeMode::light},
                                                       {"", ThemeMode::light}};
    for (const auto& [text, mode] : cases) {
        // The theme is read at start, so each row needs its own store and restart.
        store("theme_mode", text);
        restart();
        EXPECT_EQ(ZorvConfig::themeMode(), mode) << text;
    }
}

TEST_F(Config, SnackbarAtMostOncePerCalendarMinute) {
    // The container owns the clock and hands back a plain pointer, through which the test sets the
    // time later.
    auto* clock = di().put<Clock>(std::make_unique<ManualClock>());
    await(ZorvConfig::init());
    const auto at = [](int h, int m, int s) {
        return QDateTime(QDate(2024, 3, 9), QTime(h, m, s), Qt::LocalTime).toMSecsSinceEpoch();
    };
    auto& manual = static_cast<ManualClock&>(*clock);
    manual.set(at(10, 0, 59));
    EXPECT_TRUE(await(ZorvConfig::isShowSnackbar()));
    // Asking is itself what records the minute, so a second question within the same minute is
    // refused.
    EXPECT_FALSE(await(ZorvConfig::isShowSnackbar()));
    // One second after 10:00:59 the answer is yes again: calendar minutes are compared, not 60
    // elapsed seconds. At 10:01:30 it is no, as 10:01 has been used.
    manual.set(at(10, 1, 0));
    EXPECT_TRUE(await(ZorvConfig::isShowSnackbar()));
    manual.set(at(10, 1, 30));
    EXPECT_FALSE(await(ZorvConfig::isShowSnackbar()));
    EXPECT_EQ(await(ZorvConfig::getLocalSetting())["showSnackbarTime"], QVariant("202403091001"));
}

TEST_F(Config, LocalSettingsStoredAsTextOfTextStillReadAndDamagedOnesFallBack) {
    await(ZorvConfig::init());
    const QByteArray inner = json::write(QVariantMap{{"showSnackbarTime", "202401010000"}});
    // The stored value is a JSON string whose content is JSON again, so reading it takes two
    // decoding steps.
    await(LocalStorage::setJSON("user_local_setting", QString::fromUtf8(inner)));
    EXPECT_EQ(await(ZorvConfig::getLocalSetting())["showSnackbarTime"], QVariant("202401010000"));

    LogCapture log;
    // A list is valid JSON but no settings map. Reading it returns the defaults with both keys
    // present and deletes the stored entry.
    await(LocalStorage::setJSON("user_local_setting", QVariantList{1}));
    const QVariantMap fallback = await(ZorvConfig::getLocalSetting());
    EXPECT_EQ(fallback.keys(), (QStringList{"dynamicIndexRefresh", "showSnackbarTime"}));
    EXPECT_TRUE(log.contains("读取用户配置失败，清除损坏数据: "));
    EXPECT_FALSE(LocalStorage::containsKey("user_local_setting"));
}

struct SignOutFakes {
    QStringList logoutSessions;
    int pushCloses = 0;
    // An entry without a value records the switch to no account, as happens at sign-out.
    QList<std::optional<QString>> chatSwitches;
    bool failLogout = false;
};

// The hooks hold f by reference, so it must live as long as they can be called.
void installFakes(SignOutFakes& f) {
    // A coroutine lambda reaches its captures through the lambda object, so this hook must not be
    // replaced while a call is suspended. The session id is taken by value and lives in the
    // coroutine's own frame.
    ZorvConfig::hooks().logout = [&f](QString sid) -> QCoro::Task<void> {
        f.logoutSessions << sid;
        // The server answers the logout itself with "请登录": the request layer signs out again.
        co_await ZorvConfig::deleteAuthentication();
        if (f.failLogout)
            throw std::runtime_error("请登录");
    };
    ZorvConfig::hooks().closePush = [&f] { ++f.pushCloses; };
    ZorvConfig::hooks().switchChatAccount = [&f](std::optional<QString> uid) -> QCoro::Task<void> {
        f.chatSwitches << uid;
        // Without a co_return the body would not be a coroutine and could not return a Task this
        // way.
        co_return;
    };
}

LocalMemberEntity member(const QString& uid, const QString& token) {
    LocalMemberEntity p;
    p.uid = uid;
    p.token = token;
    p.name = "画师";
    return p;
}

TEST_F(Config, SignOutIsSingleFlightAndAlwaysClearsTheLocalSession) {
    await(ZorvConfig::init());
    SignOutFakes fakes;
    installFakes(fakes);
    EXPECT_TRUE(await(ZorvConfig::saveProfile(member("42", "t-42"))));
    // The chat account is switched when the user id changes; a new token for user 42 leaves the
    // count at one.
    EXPECT_EQ(fakes.chatSwitches, (QList<std::optional<QString>>{QString("42")}));
    EXPECT_TRUE(await(ZorvConfig::saveProfile(member("42", "t-42b")))); // same user: the chat store stays
    EXPECT_EQ(fakes.chatSwitches.size(), 1);
    await(LocalStorage::setString("xiao_e_login", "1"));
    await(ZorvConfig::saveThemeMode("dark"));
    await(ZorvConfig::saveLocalKeywords({"猫"}));
    // Set only now, so that the sign-out meets a server error and must still finish its local
    // clearing.
    fakes.failLogout = true;

    // The fake logout calls deleteAuthentication() again from inside. Unless the inner call joins
    // or skips the running one, the two would call each other without end; one logout and one push
    // close prove that it does.
    await(ZorvConfig::deleteAuthentication());
    EXPECT_EQ(fakes.logoutSessions, QStringList{"t-42b"}); // once, with the session being closed
    EXPECT_EQ(fakes.pushCloses, 1);
    EXPECT_EQ(fakes.chatSwitches.last(), std::nullopt);
    EXPECT_FALSE(ZorvConfig::isLogin());
    EXPECT_FALSE(ZorvConfig::profile().has_value());
    EXPECT_EQ(ZorvConfig::sessionId(), "");
    EXPECT_FALSE(ZorvConfig::isSigningOut());
    EXPECT_FALSE(LocalStorage::containsKey("user_profile"));
    EXPECT_FALSE(LocalStorage::containsKey("xiao_e_login"));
    // Sign-out removes what belongs to the session, while the first-start mark, theme and keywords
    // belong to the device and stay.
    EXPECT_TRUE(LocalStorage::containsKey("device_already_open"));
    EXPECT_EQ(LocalStorage::getString("theme_mode"), QString("dark"));
    EXPECT_EQ(await(ZorvConfig::getLocalKeywords()), QStringList{"猫"});
}

TEST_F(Config, TheTokenLivesInTheSecretStoreWhenOneAnswers) {
    auto* secrets = di().put<SecretStore>(std::make_unique<MemorySecretStore>());
    await(ZorvConfig::init());
    LogCapture log;
    EXPECT_TRUE(await(ZorvConfig::saveProfile(member("7", "tok-SECRET-7731"))));
    // Both halves matter: the token is absent from the file and present in the secret store.
    EXPECT_FALSE(fileBytes(path).contains("tok-SECRET-7731"));
    EXPECT_EQ(static_cast<MemorySecretStore*>(secrets)->values.value(ZorvConfig::kSessionSecretKey),
              "tok-SECRET-7731");
    restart();
    // The file holds no token, so being signed in after a restart shows that it came back from the
    // secret store.
    EXPECT_TRUE(ZorvConfig::isLogin());
    EXPECT_EQ(ZorvConfig::sessionId(), "tok-SECRET-7731");
    await(ZorvConfig::deleteAuthentication());
    EXPECT_TRUE(static_cast<MemorySecretStore*>(secrets)->values.isEmpty());
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("tok-SECRET-7731")) << line.toStdString();
}

TEST_F(Config, WithoutASecretStoreTheTokenStaysInTheOwnerOnlyFileWithOneWarning) {
    // No session bus here: the system keyring cannot answer, which is the fallback case.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kavri-test-bus");
    di().put<SecretStore>(std::make_unique<KeychainSecretStore>("kavri-test"));
    LogCapture log;
    await(ZorvConfig::init());
    SignOutFakes fakes;
    installFakes(fakes);
    fakes.failLogout = true;
    EXPECT_TRUE(await(ZorvConfig::saveProfile(member("9", "tok-SECRET-9917"))));
    // The second save takes the same fallback again, so the count below shows that the warning is
    // not repeated.
    EXPECT_TRUE(await(ZorvConfig::saveProfile(member("9", "tok-SECRET-9917"))));
    EXPECT_TRUE(fileBytes(path).contains("tok-SECRET-9917"));
    EXPECT_EQ(log.count("系统密钥库不可用，会话凭据改存于仅当前用户可读的偏好文件中"), 1);
    restart();
    EXPECT_EQ(ZorvConfig::sessionId(), "tok-SECRET-9917");
    // The fakes are installed for the restarted run, with failLogout still set: the token must
    // leave the file even when the server refuses the logout.
    installFakes(fakes);
    await(ZorvConfig::deleteAuthentication());
    EXPECT_FALSE(fileBytes(path).contains("tok-SECRET-9917"));
    // With no lines captured, the loop below would pass without checking anything.
    ASSERT_FALSE(log.lines().isEmpty());
    for (const QString& line : log.lines())
        EXPECT_FALSE(line.contains("tok-SECRET-9917")) << line.toStdString();
}

} // namespace
