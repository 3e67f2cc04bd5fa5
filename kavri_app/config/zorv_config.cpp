/*
 * Holds the session's state in static members and keeps it in step with the preferences, the
 * secret store and the comic table. init() opens the preferences, reads the flags and then the
 * profile, because _isLogin decides whether the rest of the start-up runs. saveProfile() and
 * deleteAuthentication() begin and end a session and reach other parts through hooks(), where a
 * hook may be unset. Other code can change the statics while a coroutine waits, so the comic and
 * emoji steps compare counters, generations or keys before they store what they read.
 */
#include "kavri_app/config/zorv_config.h"

#include "kavri_app/config/comic_reading_store.h"
#include "kavri_app/config/emoji_map_changes.h"

#include "kavri_app/utils/websocket/push_dispatch.h"
#include "kavri_app/utils/websocket/web_socket_utils.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/platform/secret_store.h"
#include "kavri_app/platform/wechat_bridge.h"
#include "kavri_app/utils/screen_security_manager.h"
#include "kavri_app/utils/storage/local_storage.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QHostInfo>
#include <QLocale>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

namespace kavri {

// Starts as an empty profile, while a sign-out leaves nullopt; profileUid() and sessionId() accept
// both.
std::optional<LocalMemberEntity> ZorvConfig::_profile = LocalMemberEntity{};
bool ZorvConfig::_isFirstOpen = false;
bool ZorvConfig::_isLogin = false;
bool ZorvConfig::_isNeedProfile = false;
bool ZorvConfig::_isOnSell = false;
QString ZorvConfig::_customerServiceUid;
QString ZorvConfig::_customerServiceName;
bool ZorvConfig::_isGoodsOff = false;
QString ZorvConfig::_passNewer;
bool ZorvConfig::_isSingle = true;
bool ZorvConfig::_isShowTagRed = true;
ThemeMode ZorvConfig::_themeMode = ThemeMode::light;
std::optional<QString> ZorvConfig::_appVersion;
std::optional<QString> ZorvConfig::_appBuildNumber;
std::optional<QString> ZorvConfig::_registrationId;
std::optional<QString> ZorvConfig::_platformBrand;
std::optional<QString> ZorvConfig::_localEmojiKey;
QMap<QString, LocalComicEntity> ZorvConfig::_comicMap;
bool ZorvConfig::_comicMapLoaded = false;
// Counts the calls of setLocalComic(). _comicChangedAt keeps the count at a comic's latest change,
// so a read can tell whether that comic changed while it waited.
quint64 ZorvConfig::_comicChanges = 0;
QHash<QString, quint64> ZorvConfig::_comicChangedAt;
QHash<QString, QString> ZorvConfig::_localEmojiUrls;
QVariantMap ZorvConfig::_deviceInfoMap;

namespace {

const QString kUserProfile = QStringLiteral("user_profile");
const QString kLocalSetting = QStringLiteral("user_local_setting");
const QString kDynamic = QStringLiteral("storage_dynamic_key");

// True for the whole of a sign-out, including its waits, so a second call made meanwhile returns
// at once.
bool signingOut = false;
quint64 signOutsStarted = 0;
bool warnedAboutSecretFallback = false;

// These names serve error texts. Types are compared exactly, so an integer that is not a qint64
// falls through to the last line and shows Qt's own type name.
QString kindOf(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QVariantList>())
        return QStringLiteral("List<dynamic>");
    if (v.metaType() == QMetaType::fromType<QVariantMap>())
        return QStringLiteral("Map<String, dynamic>");
    if (v.metaType() == QMetaType::fromType<QString>())
        return QStringLiteral("String");
    if (v.metaType() == QMetaType::fromType<bool>())
        return QStringLiteral("bool");
    if (v.metaType() == QMetaType::fromType<qint64>())
        return QStringLiteral("int");
    if (v.metaType() == QMetaType::fromType<double>())
        return QStringLiteral("double");
    return QString::fromLatin1(v.metaType().name());
}

QVariantMap requireObject(const QVariant& v) {
    if (v.metaType() != QMetaType::fromType<QVariantMap>())
        throw Error(
            QStringLiteral("type '%1' is not a subtype of type 'Map<String, dynamic>'").arg(kindOf(v)));
    return v.toMap();
}

// A value stored as the JSON text of a JSON text is decoded once more.
QVariant unwrapText(const QVariant& v) {
    // Stored text that itself reads ["a"] becomes a list with one item, while values that are not
    // text pass through. Text holding null becomes an invalid QVariant, which callers treat as
    // nothing stored, and text that does not parse throws. Only one layer is taken off.
    if (v.metaType() != QMetaType::fromType<QString>())
        return v;
    QString error;
    const auto inner = json::parse(v.toString().toUtf8(), &error);
    if (!inner)
        throw Error(QStringLiteral("FormatException: ") + error);
    return json::isNull(*inner) ? QVariant() : *inner;
}

// Lets settings and keywords be read as text whatever kind was stored: true gives "true", and a
// list or map gives its JSON. Doubles go through json::realText() so that they read as they do in
// JSON, not as QVariant would print them.
QString configText(const QVariant& v) {
    if (v.metaType() == QMetaType::fromType<QString>())
        return v.toString();
    if (v.metaType() == QMetaType::fromType<double>())
        return QString::fromLatin1(json::realText(v.toDouble()));
    if (v.metaType() == QMetaType::fromType<QVariantMap>() ||
        v.metaType() == QMetaType::fromType<QVariantList>())
        return QString::fromUtf8(json::write(v));
    if (v.metaType() == QMetaType::fromType<bool>())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return v.toString();
}

// A flag read at start-up; a value of another kind counts as damaged and is removed, so one
// bad preference cannot stop the program from starting.
std::optional<bool> startupFlag(const QString& key) {
    try {
        return LocalStorage::boolean(key);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取本地配置失败，清除损坏数据: ") + key +
                                    QStringLiteral(": ") + errorText(e);
        // This function is not a coroutine, so the removal is started without waiting, and nullopt
        // lets the caller take its default at once.
        spawn(LocalStorage::remove(key));
        return std::nullopt;
    }
}

std::optional<QString> startupText(const QString& key) {
    try {
        return LocalStorage::getString(key);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取本地配置失败，清除损坏数据: ") + key +
                                    QStringLiteral(": ") + errorText(e);
        spawn(LocalStorage::remove(key));
        return std::nullopt;
    }
}

// An empty time stands for "not shown yet": it matches no real minute, so the first
// isShowSnackbar() answers true.
QVariantMap defaultLocalSetting() {
    QVariantMap m;
    m.insert(QStringLiteral("showSnackbarTime"), QStringLiteral(""));
    m.insert(QStringLiteral("dynamicIndexRefresh"), QStringLiteral(""));
    return m;
}

QCoro::Task<QStringList> readKeywords(QString key, QString failureLine) {
    QStringList out;
    // A catch block cannot contain co_await, so the handler only sets this flag and the removal is
    // awaited after it.
    bool failed = false;
    try {
        QVariant v = LocalStorage::getJSON(key);
        // Nothing stored, or a text holding null, gives an empty list and does not count as
        // damage, so the key stays.
        if (!v.isValid())
            co_return out;
        v = unwrapText(v);
        if (!v.isValid())
            co_return out;
        if (v.metaType() != QMetaType::fromType<QVariantList>())
            throw Error(QStringLiteral("type '%1' is not a subtype of type 'List<dynamic>?'").arg(kindOf(v)));
        // The list ["a", null, 3] gives "a" and "3": nulls are dropped and other kinds are turned
        // into text, so one odd item does not cost the user the whole list.
        for (const QVariant& item : v.toList())
            if (!json::isNull(item))
                out << configText(item);
    } catch (const std::exception& e) {
        qWarning().noquote() << failureLine + errorText(e);
        failed = true;
    }
    if (failed)
        co_await LocalStorage::remove(key);
    co_return out;
}

QVariantList toJsonList(const QStringList& list) {
    QVariantList l;
    for (const QString& s : list)
        l << s;
    return l;
}

// The older form of an emoji key's cache; only ever removed.
QString emojiLegacyKey(const QString& key) {
    return QStringLiteral("local_emoji_map.") + key;
}

QHash<QString, QString> buildEmojiMap(const std::optional<QList<EmojiEntry>>& entries) {
    QHash<QString, QString> map;
    if (entries)
        for (const EmojiEntry& e : *entries)
            map.insert(e.name, e.url); // a later equal name replaces an earlier one
    return map;
}

QVariantMap emojiMapJson(const QHash<QString, QString>& map) {
    QVariantMap m;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        m.insert(it.key(), it.value());
    return m;
}

QCoro::Task<std::optional<QList<EmojiEntry>>> fetchEmoji() {
    // nullopt means there was no answer, because the hook is unset or the request failed. An empty
    // list is an answer, and refreshEmoji() caches it; the two must stay distinct.
    auto& fetch = ZorvConfig::hooks().fetchEmojiMap;
    if (!fetch)
        co_return std::nullopt;
    try {
        co_return co_await fetch();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("获取表情失败: ") + errorText(e);
        co_return std::nullopt;
    }
}

// The destructor clears the flag on every way out of the coroutine, an exception included;
// otherwise one failed sign-out would block all later ones.
struct SigningOutGuard {
    SigningOutGuard() { signingOut = true; }
    ~SigningOutGuard() { signingOut = false; }
};

} // namespace

SessionHooks& ZorvConfig::hooks() {
    static SessionHooks h;
    return h;
}

// ---- start-up and session ----------------------------------------------------------------

namespace {
// A named coroutine, not a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
QCoro::Task<void> runImageCacheSetup(std::function<QCoro::Task<void>()> setup) {
    // The caller spawns this and looks at no result, so a failure has to be caught and logged
    // here.
    try {
        co_await setup();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("设置设备感知并发限制失败: ") + errorText(e);
    }
}
} // namespace

QCoro::Task<void> ZorvConfig::init() {
    InitProhibited::init();
    co_await LocalStorage::init();

    // The preference means "opened before", so a missing or damaged one counts as a first opening.
    // _isFirstOpen stays true for this run although the preference is already being written.
    _isFirstOpen = !startupFlag(QStringLiteral("device_already_open")).value_or(false);
    if (_isFirstOpen)
        spawn(LocalStorage::setBool(QStringLiteral("device_already_open"), true));

    _isOnSell = startupFlag(QStringLiteral("isOnSell")).value_or(false);
    _isSingle = startupFlag(QStringLiteral("dynamic_is_singe")).value_or(true);
    _isShowTagRed = startupFlag(QStringLiteral("dynamic_show_tag_red")).value_or(true);
    _localEmojiKey = startupText(QStringLiteral("local_emoji_key"));

    // Has to come before the test below, which depends on the _isLogin it sets.
    co_await restoreProfile();

    // initDeviceInfo() fills the map behind gDeviceInfo(), so a second init() in the same process
    // skips this block and does not start its tasks twice.
    if (_isLogin && gDeviceInfo().isEmpty()) {
        co_await initDeviceInfo();
        spawn(getFromPlatform());
        if (hooks().setupImageCache) {
            // The hook is copied because hooks() can be replaced before the timer fires. The zero
            // timer starts the set-up from the event loop, after the work now under way.
            auto setup = hooks().setupImageCache;
            QTimer::singleShot(0, [setup] { spawn(runImageCacheSetup(setup)); });
        }
        spawn(initWX());
        if (hooks().registerApiService)
            hooks().registerApiService();
        spawn(UserManager::instance().loadUser());
    }
}

QCoro::Task<void> ZorvConfig::loadLocalComics() {
    if (_comicMapLoaded || !LocalStorage::isOpen())
        co_return;
    const quint64 changesBefore = _comicChanges;
    ComicReadingStore& store = ComicReadingStore::instance();
    // Read after instance(), which may itself make a store and raise the number; read earlier, the
    // comparison below could fail and drop good rows.
    const quint64 storeBefore = ComicReadingStore::generation();
    QMap<QString, LocalComicEntity> stored = co_await store.loadAll();
    // Another user's folder (or none) opened while the rows were read: they are not its rows.
    if (ComicReadingStore::generation() != storeBefore)
        co_return;
    // What this process changed or looked up while the file was read is newer than the rows.
    if (_comicChanges != changesBefore)
        stored.insert(_comicMap);
    _comicMap = std::move(stored);
    _comicMapLoaded = true;
}

void ZorvConfig::initSocketServices() {
    if (!WebSocketUtils::instance().isConnected())
        PushDispatch::initSocketServices();
}

QCoro::Task<void> ZorvConfig::restoreProfile() {
    if (!LocalStorage::isOpen())
        co_await LocalStorage::init();
    bool damaged = false;
    try {
        const QVariant stored = LocalStorage::getJSON(kUserProfile);
        if (stored.isValid()) {
            LocalMemberEntity restored = LocalMemberEntity::fromJson(requireObject(stored));
            // saveProfile() stores a null token once the secret store has taken it, so an empty
            // one sends the search there. If the secret store does not answer, that is not damage:
            // the profile is restored without a token and still counts as signed in.
            if (ValueUtil::isEmptyString(restored.token)) {
                if (SecretStore* secrets = secretStore()) {
                    const auto secret = co_await secrets->read(QString::fromLatin1(kSessionSecretKey));
                    if (secret.answered && secret.value)
                        restored.token = secret.value;
                }
            }
            // Set only after the steps that can throw, so a damaged record leaves the statics as
            // they were.
            _profile = restored;
            _isLogin = true;
            _isNeedProfile = ValueUtil::isEmptyString(restored.name);
        }
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取用户信息失败，清除损坏数据: ") + errorText(e);
        damaged = true;
    }
    if (damaged)
        co_await LocalStorage::remove(kUserProfile);
    // Read whether or not anyone is signed in. A missing, damaged or unknown value means light.
    const auto mode = startupText(QStringLiteral("theme_mode"));
    _themeMode = mode && *mode == QLatin1String("dark") ? ThemeMode::dark : ThemeMode::light;
}

std::optional<QString> ZorvConfig::profileUid() {
    if (!_profile || ValueUtil::isEmptyString(_profile->uid))
        return std::nullopt;
    return _profile->uid;
}

QString ZorvConfig::sessionId() {
    return _profile ? _profile->token.value_or(QString()) : QString();
}

QCoro::Task<bool> ZorvConfig::saveProfile(LocalMemberEntity next) {
    // Taken before _profile is overwritten, for the comparison below. The statics then change
    // before the first wait, so code that runs in between already sees the new user.
    const std::optional<QString> previousUid = _profile ? _profile->uid : std::nullopt;
    _profile = next;
    _isLogin = true;
    _isNeedProfile = ValueUtil::isEmptyString(next.name);
    if (gDeviceInfo().isEmpty())
        co_await initDeviceInfo();
    // Saving the same user again, for instance with a new name, does not switch the chat account.
    if (next.uid != previousUid && hooks().switchChatAccount)
        co_await hooks().switchChatAccount(next.uid);

    // The profile in memory keeps its token; only the stored form changes. When the secret store
    // takes the token, the preferences hold null, which restoreProfile() takes as the sign to look
    // there. Otherwise the token stays in the JSON, and the warning is given once instead of at
    // each save.
    QVariantMap stored = next.toJson();
    if (!ValueUtil::isEmptyString(next.token)) {
        bool kept = false;
        if (SecretStore* secrets = secretStore())
            kept = co_await secrets->write(QString::fromLatin1(kSessionSecretKey), *next.token);
        if (kept) {
            stored.insert(QStringLiteral("token"), json::null());
        } else if (!warnedAboutSecretFallback) {
            warnedAboutSecretFallback = true;
            qWarning().noquote() << QStringLiteral(
                "系统密钥库不可用，会话凭据改存于仅当前用户可读的偏好文件中");
        }
    }
    co_return co_await LocalStorage::setJSON(kUserProfile, stored);
}

bool ZorvConfig::isSigningOut() {
    return signingOut;
}

quint64 ZorvConfig::signOutCount() {
    // Rises when a sign-out starts and is not lowered at its end. Two equal readings show that
    // none began in between, which isSigningOut() alone would miss for one already over.
    return signOutsStarted;
}

QCoro::Task<void> ZorvConfig::deleteAuthentication() {
    if (signingOut)
        co_return; // the sign-out under way covers this call (e.g. "请登录" answering the logout)
    SigningOutGuard guard;
    ++signOutsStarted;
    // Taken before the first wait, so the logout request carries the session this sign-out began
    // with.
    const QString closingSession = sessionId();

    // The server is asked first, while the local session still exists. Its failure is only logged,
    // so a user without a connection is signed out locally all the same.
    if (hooks().logout) {
        try {
            co_await hooks().logout(closingSession);
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("退出登录请求失败，仍清除本地登录状态: ") + errorText(e);
        }
    }
    if (LocalStorage::isOpen()) {
        // Removes what a restart would restore: first the profile, then, below, the token kept
        // apart from it. With the profile gone, restoreProfile() no longer looks for a token.
        co_await LocalStorage::remove(kUserProfile);
        co_await LocalStorage::remove(QStringLiteral("xiao_e_login"));
    }
    if (SecretStore* secrets = secretStore()) {
        try {
            co_await secrets->remove(QString::fromLatin1(kSessionSecretKey));
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("清除系统密钥库中的会话失败: ") + errorText(e);
        }
    }
    if (hooks().closePush) {
        try {
            hooks().closePush();
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("关闭推送连接失败: ") + errorText(e);
        }
    }
    // Cleared only now, so during the waits above isLogin-style state and the profile still
    // describe the user being signed out.
    _profile = std::nullopt;
    _isLogin = false;
    _isNeedProfile = false;
    spawn(UserManager::instance().clearUser());
    if (hooks().switchChatAccount) {
        try {
            // By now the profile is gone; nullopt stands for no user where saveProfile() passes a
            // uid.
            co_await hooks().switchChatAccount(std::nullopt);
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("切换聊天存储失败: ") + errorText(e);
        }
    }
}

// ---- theme mode ----------------------------------------------------------------------------

std::optional<ThemeMode> ZorvConfig::storedThemeMode() {
    const std::optional<QString> mode = LocalStorage::getString(QStringLiteral("theme_mode"));
    // nullopt tells that no mode was stored, which the light default of _themeMode cannot show.
    // Text other than "dark" counts as light.
    if (!mode)
        return std::nullopt;
    return *mode == QLatin1String("dark") ? ThemeMode::dark : ThemeMode::light;
}

QCoro::Task<void> ZorvConfig::saveThemeMode(const QString& mode) {
    // Writes the preference and leaves _themeMode alone.
    co_await LocalStorage::setString(QStringLiteral("theme_mode"), mode);
}

// ---- device, version, push -----------------------------------------------------------------

QVariantMap ZorvConfig::desktopDeviceInfo() {
    QVariantMap m;
    m.insert(QStringLiteral("os"), QStringLiteral("windows"));
    m.insert(QStringLiteral("osVersion"), QSysInfo::prettyProductName());
    m.insert(QStringLiteral("hostname"), QHostInfo::localHostName());
    // Widened from int to qint64, the integer type that JSON values have in this code.
    m.insert(QStringLiteral("numberOfProcessors"), QVariant::fromValue<qint64>(QThread::idealThreadCount()));
    m.insert(QStringLiteral("localeName"), QLocale::system().name());
    m.insert(QStringLiteral("isDesktop"), true);
    return m;
}

QCoro::Task<void> ZorvConfig::initDeviceInfo() {
    // The facts are collected once; later calls find the map filled and return.
    if (!_deviceInfoMap.isEmpty())
        co_return;
    try {
        _deviceInfoMap = desktopDeviceInfo();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("采集设备信息失败: ") + errorText(e);
    }
}

QString ZorvConfig::gDeviceInfo() {
    // Gives empty text and not "{}", because init() and saveProfile() test for it to learn whether
    // the facts were collected.
    if (_deviceInfoMap.isEmpty())
        return QStringLiteral("");
    return QString::fromUtf8(json::write(_deviceInfoMap));
}

QCoro::Task<void> ZorvConfig::getFromPlatform() {
    _appVersion = AppSettings::appVersion();
    _appBuildNumber = AppSettings::buildNumber();
    // The co_return makes this a coroutine, so callers can spawn or await it although nothing in
    // it waits.
    co_return;
}

QCoro::Task<void> ZorvConfig::initPush() {
    // Set but empty, which differs from the nullopt held before this ran.
    _registrationId = QStringLiteral("");
    _platformBrand = QStringLiteral("WINDOWS");
    co_return;
}

QCoro::Task<void> ZorvConfig::initWX() {
    co_return;
}
// The desktop has no WeChat SDK: the bridge's stand-in answers false unless one is registered.
QCoro::Task<bool> ZorvConfig::wxIsInstalled() {
    co_return co_await wechatBridge().isInstalled();
}

// ---- local settings ------------------------------------------------------------------------

QCoro::Task<QVariantMap> ZorvConfig::getLocalSetting() {
    try {
        // Nothing stored and a text holding null give the defaults and keep the key. Only damage
        // reaches the removal below, which stands after the handler because a catch block cannot
        // co_await.
        const QVariant stored = LocalStorage::getJSON(kLocalSetting);
        if (!stored.isValid())
            co_return defaultLocalSetting();
        const QVariant value = unwrapText(stored);
        if (!value.isValid())
            co_return defaultLocalSetting();
        co_return requireObject(value);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取用户配置失败，清除损坏数据: ") + errorText(e);
    }
    co_await LocalStorage::remove(kLocalSetting);
    co_return defaultLocalSetting();
}

QCoro::Task<bool> ZorvConfig::saveLocalSetting(QVariantMap settings) {
    co_return co_await LocalStorage::setJSON(kLocalSetting, settings);
}

QCoro::Task<bool> ZorvConfig::isShowSnackbar() {
    const QString minute = ValueUtil::curDatetimeMinute();
    QVariantMap settings = co_await getLocalSetting();
    // The last minute shown is stored, so a call at 10:05 answers true, another within 10:05
    // answers false, and one at 10:06 answers true again.
    if (configText(settings.value(QStringLiteral("showSnackbarTime"))) == minute)
        co_return false;
    settings.insert(QStringLiteral("showSnackbarTime"), minute);
    // The whole map goes back under one key, so it has to be the map just read: a new one with the
    // time alone would lose the other settings.
    co_await saveLocalSetting(settings);
    co_return true;
}

// ---- saved keyword lists -------------------------------------------------------------------

QCoro::Task<QStringList> ZorvConfig::getLocalKeywords() {
    // This passes on the task of readKeywords(), which takes both texts by value so that they live
    // as long as the coroutine does.
    return readKeywords(QStringLiteral("user_local_keywords"),
                        QStringLiteral("读取搜索关键字失败，清除损坏数据: "));
}
QCoro::Task<QStringList> ZorvConfig::getTopicLocalKeywords() {
    return readKeywords(QStringLiteral("storage_topic_key"),
                        QStringLiteral("读取标签搜索关键字失败，清除损坏数据: "));
}
QCoro::Task<QStringList> ZorvConfig::getFactoryLocalKeywords() {
    return readKeywords(QStringLiteral("factory_local_keywords"),
                        QStringLiteral("读取工坊搜索关键字失败，清除损坏数据: "));
}
QCoro::Task<bool> ZorvConfig::saveLocalKeywords(QStringList list) {
    return LocalStorage::setJSON(QStringLiteral("user_local_keywords"), toJsonList(list));
}
QCoro::Task<bool> ZorvConfig::saveTopicLocalKeywords(QStringList list) {
    return LocalStorage::setJSON(QStringLiteral("storage_topic_key"), toJsonList(list));
}
QCoro::Task<bool> ZorvConfig::saveFactoryLocalKeywords(QStringList list) {
    return LocalStorage::setJSON(QStringLiteral("factory_local_keywords"), toJsonList(list));
}

// ---- custom emoji --------------------------------------------------------------------------

QString ZorvConfig::emojiCacheKey(const QString& key) {
    // The key "abc" gives "local_emoji_map.abc_v2". The older form lacks the ending, so what was
    // cached in that form is not read as this one.
    return emojiLegacyKey(key) + QStringLiteral("_v2");
}

// Only an answer from the server is cached, so a failed request is tried again on the next
// start instead of leaving an empty map behind for good.
QCoro::Task<void> ZorvConfig::refreshEmoji(std::optional<QString> key) {
    const auto fetched = co_await fetchEmoji();
    if (key && _localEmojiKey != key)
        co_return; // a newer key was adopted while this request ran
    // Without an answer this makes an empty map, so custom emoji then show as their codes. Without
    // a key the map serves this run but is not cached.
    _localEmojiUrls = buildEmojiMap(fetched);
    EmojiMapChanges::instance().tell();
    if (key && fetched)
        co_await LocalStorage::setJSON(emojiCacheKey(*key), emojiMapJson(_localEmojiUrls));
}

QCoro::Task<void> ZorvConfig::setEmojiKey(std::optional<QString> key) {
    // A null key is ignored and does not clear the current one. An equal key keeps the map in use
    // and sends no request.
    if (!key || key == _localEmojiKey)
        co_return;
    // The old key's caches go while its name is still known; once _localEmojiKey changes, nothing
    // leads to them any more.
    if (_localEmojiKey) {
        co_await LocalStorage::remove(emojiLegacyKey(*_localEmojiKey));
        co_await LocalStorage::remove(emojiCacheKey(*_localEmojiKey));
    }
    // Has to be set before refreshEmoji(), which drops its answer when the key in memory differs
    // from the one it was given.
    _localEmojiKey = key;
    spawn(LocalStorage::setString(QStringLiteral("local_emoji_key"), *key));
    co_await refreshEmoji(key);
}

QCoro::Task<void> ZorvConfig::initLocalEmoji() {
    // Without a key there is no name for a cache, so the server is asked on each call.
    if (!_localEmojiKey) {
        co_await refreshEmoji(std::nullopt);
        co_return;
    }
    const QString key = *_localEmojiKey;
    bool failed = false;
    try {
        const QVariant cached = LocalStorage::getJSON(emojiCacheKey(key));
        // A cached map, even an empty one, is used as it stands and no request is sent; it is
        // replaced when setEmojiKey() brings a new key.
        if (cached.metaType() == QMetaType::fromType<QVariantMap>()) {
            QHash<QString, QString> map;
            const QVariantMap m = cached.toMap();
            for (auto it = m.cbegin(); it != m.cend(); ++it)
                map.insert(it.key(), configText(it.value()));
            _localEmojiUrls = map;
            EmojiMapChanges::instance().tell();
            co_return;
        }
        co_await LocalStorage::remove(emojiLegacyKey(key));
        co_await refreshEmoji(key);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取本地表情失败，清除损坏数据: ") + errorText(e);
        failed = true;
    }
    if (failed) {
        // The cached entry is removed first, so the refresh can store a new one in its place and
        // the next start does not meet the same damage.
        co_await LocalStorage::remove(emojiCacheKey(key));
        co_await refreshEmoji(key);
    }
}

QCoro::Task<void> ZorvConfig::restoreLocalEmoji() {
    // Covers a process where init() has not read the key. Left unset, initLocalEmoji() would ask
    // the server even though a cached map exists, and would not cache the answer.
    if (!_localEmojiKey)
        _localEmojiKey = startupText(QStringLiteral("local_emoji_key"));
    try {
        co_await initLocalEmoji();
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取本地表情失败: ") + errorText(e);
    }
}

// ---- comic reading state -------------------------------------------------------------------

// The reading state lives in a table of its own (one row per comic), so a chapter change
// writes one row instead of every comic, and the preferences' size clean-up never takes it.
QMap<QString, LocalComicEntity> ZorvConfig::getComic() {
    // Blocks while the worker reads the table; _comicMap is neither used nor filled.
    return ComicReadingStore::instance().loadAllNow();
}

QCoro::Task<bool> ZorvConfig::saveComic(QVariantMap map) {
    // Replaces every row in the table and leaves _comicMap as it is.
    return ComicReadingStore::instance().replaceAll(convertMapToEntityMap(map));
}

void ZorvConfig::setLocalComic(const QString& comicId, const LocalComicEntity& state) {
    // Memory changes first, so getLocalComic() gives the new state at once while the row is still
    // waiting for the worker.
    _comicMap.insert(comicId, state);
    // The first change gets number 1, so the 0 that value() returns for a comic without an entry
    // is never taken for a change.
    _comicChangedAt.insert(comicId, ++_comicChanges);
    ComicReadingStore::instance().put(comicId, state);
}

std::optional<LocalComicEntity> ZorvConfig::getLocalComic(const QString& comicId) const {
    const auto it = _comicMap.constFind(comicId);
    if (it != _comicMap.cend())
        return *it;
    // A reader window never loads every comic; it reads the one it shows.
    if (!_comicMapLoaded) {
        // Blocks until the row is read, then keeps it so the next call needs no reading; a const
        // method can do this because _comicMap is static. Once every comic is loaded, a comic
        // missing from the map is known to have no row, and the file is not asked.
        if (auto stored = ComicReadingStore::instance().findNow(comicId)) {
            _comicMap.insert(comicId, *stored);
            return stored;
        }
    }
    return std::nullopt;
}

QCoro::Task<std::optional<LocalComicEntity>> ZorvConfig::reloadLocalComic(QString comicId) {
    // If the count is 7 here and setLocalComic() changes this comic during the read, its entry
    // becomes 8; 8 > 7, so the state in memory is returned. A change to another comic leaves this
    // one's entry alone, and the row is used.
    const quint64 changesBefore = _comicChanges;
    ComicReadingStore& store = ComicReadingStore::instance();
    const quint64 storeBefore = ComicReadingStore::generation();
    std::optional<LocalComicEntity> stored = co_await store.find(comicId);
    // The store was closed or replaced during the wait, so the row is neither returned nor put
    // into _comicMap.
    if (ComicReadingStore::generation() != storeBefore)
        co_return std::nullopt;
    // The row was read before this process's later change reached the file: the change stands.
    if (_comicChangedAt.value(comicId) > changesBefore) {
        const auto it = _comicMap.constFind(comicId);
        if (it != _comicMap.cend())
            co_return *it;
    }
    // Without a row the answer is nullopt, and an entry already in _comicMap stays.
    if (stored)
        _comicMap.insert(comicId, *stored);
    co_return stored;
}

// ---- post draft ----------------------------------------------------------------------------

QCoro::Task<bool> ZorvConfig::saveDynamic(std::optional<QVariantMap> draft) {
    qDebug().noquote() << QStringLiteral("====================保存动态====================");
    return LocalStorage::setJSON(kDynamic, draft ? QVariant(*draft) : json::null());
}

std::optional<QVariantMap> ZorvConfig::getDynamic() {
    try {
        const QVariant stored = LocalStorage::getJSON(kDynamic);
        qDebug().noquote() << QStringLiteral("====================获取动态：") +
                                  QString::fromUtf8(json::write(stored)) +
                                  QStringLiteral("====================");
        if (!stored.isValid())
            return std::nullopt;
        // A value of another kind throws here, and the handler then treats it as damage; an absent
        // draft has already returned above.
        return requireObject(stored);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("读取动态缓存失败，清除损坏数据: ") + errorText(e);
        // The removal is asked for only while preferences are open, and is spawned because this
        // method is not a coroutine.
        if (LocalStorage::isOpen())
            spawn(LocalStorage::remove(kDynamic));
        return std::nullopt;
    }
}

// ---- home pop-up counters ------------------------------------------------------------------

QCoro::Task<bool> ZorvConfig::saveHomePop(QString date) {
    // The date and the number below are separate preferences, each saved by its own call, so
    // changing both takes two writes.
    return LocalStorage::setString(QStringLiteral("home_pop_date"), date);
}
std::optional<QString> ZorvConfig::getHomePop() {
    return LocalStorage::getString(QStringLiteral("home_pop_date"));
}
QCoro::Task<bool> ZorvConfig::saveHomePopNum(qint64 n) {
    return LocalStorage::setInt(QStringLiteral("home_pop_num"), n);
}
std::optional<qint64> ZorvConfig::getHomePopNum() {
    return LocalStorage::getInt(QStringLiteral("home_pop_num"));
}

// ---- post list display flags ---------------------------------------------------------------

void ZorvConfig::setSingle(bool v) {
    // The display flag changes at once and the write is spawned, so its result goes unseen. A
    // caller that needs the result awaits setIsSingle(), which writes the preference but leaves
    // _isSingle alone.
    _isSingle = v;
    spawn(setIsSingle(v));
}
void ZorvConfig::setShowTagRed(bool v) {
    _isShowTagRed = v;
    spawn(setIsShowTagRed(v));
}
QCoro::Task<bool> ZorvConfig::setIsSingle(bool v) {
    // init(), this method and getIsSingle() must spell the key alike; changed in one place only,
    // the user's stored choice would no longer be found.
    return LocalStorage::setBool(QStringLiteral("dynamic_is_singe"), v);
}
QCoro::Task<bool> ZorvConfig::setIsShowTagRed(bool v) {
    return LocalStorage::setBool(QStringLiteral("dynamic_show_tag_red"), v);
}
bool ZorvConfig::getIsSingle() {
    // Asks the preferences, not _isSingle. The default is true, as in init(), so both agree when
    // nothing is stored.
    return LocalStorage::boolean(QStringLiteral("dynamic_is_singe")).value_or(true);
}
bool ZorvConfig::getIsShowTagRed() {
    return LocalStorage::boolean(QStringLiteral("dynamic_show_tag_red")).value_or(true);
}

// ---- tests ---------------------------------------------------------------------------------

void ZorvConfig::resetForTest() {
    _profile = LocalMemberEntity{};
    _isFirstOpen = _isLogin = _isNeedProfile = _isOnSell = false;
    _customerServiceUid.clear();
    _customerServiceName.clear();
    _isGoodsOff = false;
    _passNewer.clear();
    _isSingle = _isShowTagRed = true;
    _themeMode = ThemeMode::light;
    _appVersion = _appBuildNumber = _registrationId = _platformBrand = std::nullopt;
    _localEmojiKey = std::nullopt;
    _comicMap.clear();
    _comicMapLoaded = false;
    _comicChangedAt.clear();
    // Runs the queued writes and raises the generation, so a load still waiting drops its rows and
    // does not refill the map just cleared.
    ComicReadingStore::close();
    _localEmojiUrls.clear();
    // Told as for a new map, because the codes no longer have pictures.
    EmojiMapChanges::instance().tell();
    _deviceInfoMap.clear();
    // The picture set-up is installed once when the library loads, not by a session: a process
    // that signs out and in again still has it, so the reset keeps it too.
    SessionHooks fresh;
    // Moved out before hooks() is overwritten; the other hooks become empty, and the code that
    // uses them then skips those steps.
    fresh.setupImageCache = std::move(hooks().setupImageCache);
    hooks() = std::move(fresh);
    signingOut = false;
    warnedAboutSecretFallback = false;
}

} // namespace kavri
