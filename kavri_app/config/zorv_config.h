#pragma once
// The app-wide configuration holder of this process: the signed-in profile with its session
// id, the flags the route guards read, the theme mode, the device information, the locally
// kept lists, drafts and reading state, and the event bus.
//
// The state it holds is read and written through its accessors only, so every write is one a
// reader can find.
//
// Parts built elsewhere (the API service, the push connection, the chat store, the image
// cache) plug into sign-in, sign-out and start-up through SessionHooks, so this holder never
// names them and tests replace them.
#include "kavri_app/models/local_comic_entity.h"
#include "kavri_app/models/local_member_entity.h"
#include "kavri_app/utils/event_bus/event_bus_utils.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

enum class ThemeMode { light, dark };

// One custom emoji of the server's emoji map.
struct EmojiEntry {
    QString name;
    QString url;
};

struct SessionHooks {
    // The sign-out command, carrying the session id that is being closed.
    std::function<QCoro::Task<void>(QString sessionId)> logout;
    // Closes the push connection so that it does not reconnect.
    std::function<void()> closePush;
    // Moves the chat store to that account (none: detaches it).
    std::function<QCoro::Task<void>(std::optional<QString> uid)> switchChatAccount;
    // Registers the API service lazily in the container (start-up with a signed-in user).
    std::function<void()> registerApiService;
    // Image loading concurrency and cache clean-up, run once after a signed-in start.
    std::function<QCoro::Task<void>()> setupImageCache;
    // The server's custom-emoji map; none when the request failed.
    std::function<QCoro::Task<std::optional<QList<EmojiEntry>>>()> fetchEmojiMap;
};

class ZorvConfig {
public:
    // ---- start-up and session ------------------------------------------------------------
    // Start-up of the main window's configuration, step by step.
    static QCoro::Task<void> init();
    // Every comic's reading place, read once the first frame is up: no first screen shows one,
    // and until then a comic asked for is read on its own (getLocalComic).
    static QCoro::Task<void> loadLocalComics();
    // Only the stored profile (and theme mode), for a reader window.
    static QCoro::Task<void> restoreProfile();

    static SessionHooks& hooks();
    // Opens the push connection with the application's frame dispatch (when not connected).
    static void initSocketServices();

    // The signed-in user's id, when a profile with one is held.
    static std::optional<QString> profileUid();
    // The session id ("token") of the held profile; empty when signed out.
    static QString sessionId();

    // The signed-in user: an empty record before sign-in, none after a sign-out.
    static const std::optional<LocalMemberEntity>& profile() { return _profile; }
    static void setProfile(std::optional<LocalMemberEntity> v) { _profile = std::move(v); }
    // Changes the held profile in place; nothing while none is held.
    static void editProfile(const std::function<void(LocalMemberEntity&)>& edit) {
        if (_profile)
            edit(*_profile);
    }

    // Flags the route guards read.
    static bool isFirstOpen() { return _isFirstOpen; }
    static void setIsFirstOpen(bool v) { _isFirstOpen = v; }
    static bool isLogin() { return _isLogin; }
    static void setIsLogin(bool v) { _isLogin = v; }
    static bool isNeedProfile() { return _isNeedProfile; }
    static void setIsNeedProfile(bool v) { _isNeedProfile = v; }
    static bool isOnSell() { return _isOnSell; }
    static void setIsOnSell(bool v) { _isOnSell = v; }

    // Kept from the home page's last MSGFLAG answer for the pages that read them: the
    // customer-service account that "联系客服" opens a chat with (empty texts until an answer
    // names it) and the holiday pause of goods reviews.
    static const QString& customerServiceUid() { return _customerServiceUid; }
    static void setCustomerServiceUid(QString v) { _customerServiceUid = std::move(v); }
    static const QString& customerServiceName() { return _customerServiceName; }
    static void setCustomerServiceName(QString v) { _customerServiceName = std::move(v); }
    static bool isGoodsOff() { return _isGoodsOff; }
    static void setIsGoodsOff(bool v) { _isGoodsOff = v; }
    // The newcomer quiz: "1" once it is passed (from MSGFLAG's "setting", or the quiz page).
    static const QString& passNewer() { return _passNewer; }
    static void setPassNewer(QString v) { _passNewer = std::move(v); }

    // Stores a new profile at sign-in (moving the chat store when the user changed); the
    // session id goes to the system secret store when one answers.
    static QCoro::Task<bool> saveProfile(LocalMemberEntity profile);

    // Signs out: single-flight (a call while one runs returns at once, so a "请登录" answer
    // to the logout itself starts nothing), and the local session is always cleared, even
    // when the logout command fails.
    static QCoro::Task<void> deleteAuthentication();
    static bool isSigningOut();
    // Sign-outs started so far, whoever started them (the request layer, settings, a page):
    // an answer to a request sent before the last one began speaks of a closed session.
    static quint64 signOutCount();

    // ---- theme mode ----------------------------------------------------------------------
    static ThemeMode themeMode() { return _themeMode; }
    static void setThemeMode(ThemeMode v) { _themeMode = v; }
    static QCoro::Task<void> saveThemeMode(const QString& mode);
    // The mode the preferences file holds now; none when it holds none.
    static std::optional<ThemeMode> storedThemeMode();

    // ---- device, version, push -----------------------------------------------------------
    static QCoro::Task<void> initDeviceInfo();
    static QVariantMap desktopDeviceInfo();
    // "" while no device information was gathered, else the map as JSON text.
    static QString gDeviceInfo();
    static QCoro::Task<void> getFromPlatform();
    static const std::optional<QString>& appVersion() { return _appVersion; }
    static void setAppVersion(std::optional<QString> v) { _appVersion = std::move(v); }
    static const std::optional<QString>& appBuildNumber() { return _appBuildNumber; }
    static void setAppBuildNumber(std::optional<QString> v) { _appBuildNumber = std::move(v); }
    static const std::optional<QString>& registrationId() { return _registrationId; }
    static void setRegistrationId(std::optional<QString> v) { _registrationId = std::move(v); }
    static const std::optional<QString>& platformBrand() { return _platformBrand; }
    static void setPlatformBrand(std::optional<QString> v) { _platformBrand = std::move(v); }
    static QCoro::Task<void> initPush();
    static QCoro::Task<void> initWX();
    static QCoro::Task<bool> wxIsInstalled();

    // ---- local settings ------------------------------------------------------------------
    static QCoro::Task<QVariantMap> getLocalSetting();
    static QCoro::Task<bool> saveLocalSetting(QVariantMap settings);
    // True when a network message may be shown now (at most once per minute).
    static QCoro::Task<bool> isShowSnackbar();

    // ---- saved keyword lists -------------------------------------------------------------
    static QCoro::Task<QStringList> getLocalKeywords();
    static QCoro::Task<QStringList> getTopicLocalKeywords();
    static QCoro::Task<QStringList> getFactoryLocalKeywords();
    static QCoro::Task<bool> saveLocalKeywords(QStringList list);
    static QCoro::Task<bool> saveTopicLocalKeywords(QStringList list);
    static QCoro::Task<bool> saveFactoryLocalKeywords(QStringList list);

    // ---- custom emoji --------------------------------------------------------------------
    static const std::optional<QString>& localEmojiKey() { return _localEmojiKey; }
    static void setLocalEmojiKey(std::optional<QString> v) { _localEmojiKey = std::move(v); }
    static QCoro::Task<void> setEmojiKey(std::optional<QString> key);
    static QCoro::Task<void> initLocalEmoji();
    // The stored emoji key and its map, for a process that runs no full start-up (a reader window).
    static QCoro::Task<void> restoreLocalEmoji();
    static const QHash<QString, QString>& localEmojiUrls() { return _localEmojiUrls; }
    // The preference under which the map of an emoji key is cached. Server-named keys live
    // in their own namespace, so a key can never name the profile or another preference.
    static QString emojiCacheKey(const QString& key);

    // ---- comic reading state --------------------------------------------------------------
    // Every comic's state, loaded by init; a chapter change writes only its comic's row.
    static const QMap<QString, LocalComicEntity>& comicMap() { return _comicMap; }
    static void setComicMap(QMap<QString, LocalComicEntity> v) { _comicMap = std::move(v); }
    static bool comicMapLoaded() { return _comicMapLoaded; }
    // Counts this process's own changes to the map, so a read of the file that was under way
    // when the process changed a comic never puts the older row back over the change.
    static quint64 comicChanges() { return _comicChanges; }
    static const QHash<QString, quint64>& comicChangedAt() { return _comicChangedAt; }
    static QMap<QString, LocalComicEntity> getComic();
    static QCoro::Task<bool> saveComic(QVariantMap map);
    void setLocalComic(const QString& comicId, const LocalComicEntity& state);
    std::optional<LocalComicEntity> getLocalComic(const QString& comicId) const;
    // Reads the comic's row from the file again (a reader window may have written it since this
    // process loaded every comic) and keeps it in the map; nothing when the file has no row.
    static QCoro::Task<std::optional<LocalComicEntity>> reloadLocalComic(QString comicId);

    // ---- post draft (its stored JSON form) -----------------------------------------------
    static QCoro::Task<bool> saveDynamic(std::optional<QVariantMap> draft);
    static std::optional<QVariantMap> getDynamic();

    // ---- home pop-up counters ------------------------------------------------------------
    static QCoro::Task<bool> saveHomePop(QString date);
    static std::optional<QString> getHomePop();
    static QCoro::Task<bool> saveHomePopNum(qint64 n);
    static std::optional<qint64> getHomePopNum();

    // ---- post list display flags ---------------------------------------------------------
    static bool isSingle() { return _isSingle; }
    static bool isShowTagRed() { return _isShowTagRed; }
    static void setSingle(bool v);
    static void setShowTagRed(bool v);
    static QCoro::Task<bool> setIsSingle(bool v);
    static QCoro::Task<bool> setIsShowTagRed(bool v);
    static bool getIsSingle();
    static bool getIsShowTagRed();
    // The flags another process of the program stored, taken into this process's copy without
    // storing them again.
    static void takeReadingFlags(bool single, bool tagRed) {
        _isSingle = single;
        _isShowTagRed = tagRed;
    }

    // The app event bus of this process.
    static EventBusUtils& eventBus() { return EventBusUtils::instance(); }

    // Back to the state before init (tests).
    static void resetForTest();

    // The name of the session id in the secret store.
    static constexpr const char* kSessionSecretKey = "session_token";

private:
    static std::optional<LocalMemberEntity> _profile;
    static bool _isFirstOpen;
    static bool _isLogin;
    static bool _isNeedProfile;
    static bool _isOnSell;
    static QString _customerServiceUid;
    static QString _customerServiceName;
    static bool _isGoodsOff;
    static QString _passNewer;
    static ThemeMode _themeMode;
    static std::optional<QString> _appVersion;
    static std::optional<QString> _appBuildNumber;
    static std::optional<QString> _registrationId;
    static std::optional<QString> _platformBrand;
    static std::optional<QString> _localEmojiKey;
    static QMap<QString, LocalComicEntity> _comicMap;
    static bool _comicMapLoaded;
    static quint64 _comicChanges;
    static QHash<QString, quint64> _comicChangedAt;
    static bool _isSingle;
    static bool _isShowTagRed;
    static QCoro::Task<void> refreshEmoji(std::optional<QString> key);
    static QHash<QString, QString> _localEmojiUrls;
    static QVariantMap _deviceInfoMap;
};

} // namespace kavri
