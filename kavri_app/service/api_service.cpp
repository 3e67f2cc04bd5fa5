/*
 * Builds the envelopes that server commands travel in, registers the single ApiService in the
 * dependency container, and connects it to the session code. A command's parameters are nested
 * under its name, beside a session id and a version, and then go to requestClient(). The domain
 * accessors at the end return that same service under a narrower type. installSessionHooks hands
 * ZorvConfig and UserManager plain functions that look the service up when they run, so installing
 * them doesn't need the service yet.
 */
#include "kavri_app/service/api_service.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/emoji_list_model.h"
#include "kavri_app/models/member_self_entity.h"

#include <QSet>

namespace kavri {

namespace {
const QString& platformKey() {
    static const QString key = QStringLiteral("platform");
    return key;
}
const QString& platformValue() {
    static const QString value = QStringLiteral("ft_app");
    return value;
}
} // namespace

ApiService& ApiService::instance() {
    // Runs on each call, so find has a registration to resolve even when nothing was set up at
    // start.
    registerLazily();
    return *di().find<ApiService>();
}

void ApiService::registerLazily() {
    if (!di().isRegistered<ApiService>())
        di().lazyPut<ApiService>([] { return std::make_unique<ApiService>(); }, {}, true);
}

namespace {
// Named coroutines, not lambdas: g++ 12 mishandles by-value parameters of coroutine lambdas.
QCoro::Task<void> logoutHook(QString sessionId) {
    // The id arrives as an optional that has a value, so even an empty text counts as given and
    // isn't replaced by the current session. The server's flag is dropped.
    co_await ApiService::instance().logout(sessionId);
}

QCoro::Task<std::optional<QList<EmojiEntry>>> emojiMapHook() {
    const auto answer = co_await ApiService::instance().chatEmojiMapUrl();
    // No answer stays distinct from an empty map: the first yields nothing, the second an empty
    // list.
    if (!answer)
        co_return std::nullopt;
    QList<EmojiEntry> entries;
    entries.reserve(answer->size());
    for (const EmojiListModel& e : *answer)
        entries.append(EmojiEntry{e.name.value_or(QString()), e.url.value_or(QString())});
    co_return entries;
}

QCoro::Task<UserManager::Pointer> memberLoader() {
    auto member = co_await ApiService::instance().getMemberSelf();
    // Stays null when the command yields no record.
    UserManager::Pointer loaded;
    if (member)
        loaded = std::make_shared<const MemberSelfEntity>(std::move(*member));
    co_return loaded;
}
} // namespace

void ApiService::installSessionHooks() {
    SessionHooks& hooks = ZorvConfig::hooks();
    hooks.logout = &logoutHook;
    hooks.registerApiService = &ApiService::registerLazily;
    hooks.fetchEmojiMap = &emojiMapHook;
    UserManager::instance().setLoader(&memberLoader);
}

QCoro::Task<void> ApiCore::callNone(const QString& command, const QVariantMap& params,
                                    CommandOptions options) {
    // QCoro starts a task at once, so the reference parameters are read for the envelope before
    // the first suspension. Don't use them after this co_await, when the caller's objects may be
    // gone.
    co_await call<QVariant>(command, params, std::move(options));
}

QVariantMap ApiCore::envelope(const QString& command, const QVariantMap& params, int version,
                              const QVariant& sessionId) {
    QVariantMap commandMap;
    commandMap.insert(command, params);
    QVariantMap e;
    e.insert(QStringLiteral("SessionId"), sessionId);
    e.insert(QStringLiteral("Version"), QVariant::fromValue<qint64>(version));
    e.insert(QStringLiteral("Command"), commandMap);
    return e;
}

QVariantMap ApiCore::withPlatform(QVariantMap params) {
    // Tests for the key, not its value, so a caller's empty or null platform is kept too.
    if (!params.contains(platformKey()))
        params.insert(platformKey(), platformValue());
    return params;
}

QVariantMap ApiCore::pagedParameters(const PagingParams& paging) {
    QVariantMap params;
    params.insert(QStringLiteral("page"), QVariant::fromValue<qint64>(paging.page));
    params.insert(QStringLiteral("page_count"), QVariant::fromValue<qint64>(paging.pageCount));
    params.insert(platformKey(), platformValue());
    // The filters go in last, so one that repeats a key wins: page 2 with a filter "page" of 5
    // sends 5. The platform has to be set above because callPage asks for bare parameters, which
    // skips withPlatform.
    for (auto it = paging.model.cbegin(); it != paging.model.cend(); ++it)
        params.insert(it.key(), it.value());
    return params;
}

bool ApiCore::isSessionless(const QString& command) {
    // The sign-out is not among them: it tells the server which session ends.
    static const QSet<QString> commands{QStringLiteral("LOGIN"),          QStringLiteral("LOGINCODE"),
                                        QStringLiteral("MZSMS"),          QStringLiteral("SENDEMAILCODE"),
                                        QStringLiteral("CHECKEMAILCODE"), QStringLiteral("CHECKSMSCODE")};
    // An exact, case-sensitive match; a command missing from the set goes out with the current
    // session or null.
    return commands.contains(command);
}

QVariant ApiCore::sessionFor(const QString& command) {
    if (isSessionless(command))
        return QString(QStringLiteral(""));
    const QString session = ZorvConfig::sessionId();
    return session.isEmpty() ? json::null() : QVariant(session);
}

bool ApiCore::showErrorAsInfo(const ApiException& exception) {
    feedback().toast(exception.displayMessage(), ToastKind::Info);
    return true;
}

// Builds its own envelope instead of using callFlag because call() passes false for the sign-out
// mark, which has to be true here.
QCoro::Task<std::optional<bool>> ApiCore::logout(const std::optional<QString>& sessionId) {
    QVariantMap params;
    // A text the program does not have (no push start-up yet, no session left) goes as an empty
    // text, never as null: the service reads both keys as texts.
    params.insert(QStringLiteral("PlatformBrand"), ZorvConfig::platformBrand().value_or(QString()));
    const QString command = QStringLiteral("LOGOUT");
    QVariant session = sessionId ? QVariant(*sessionId) : sessionFor(command);
    // sessionFor gives JSON null when nobody is signed in, and LOGOUT is not sessionless, so the
    // null is turned into an empty text at this point.
    if (json::isNull(session))
        session = QString();
    CallOptions options;
    options.onError = &ApiService::showErrorAsInfo;
    options.isSignOut = true;
    return requestClient().post<bool>(envelope(command, withPlatform(params), 2, session),
                                      std::move(options));
}

UploadForm HomeApi::uploadForm(const QString& fileName, const QString& kind) {
    UploadForm form;
    form.fields.append({QStringLiteral("type"), kind});
    form.fields.append({QStringLiteral("types"), kind});
    // A form field has no null; signed out sends the empty text.
    form.fields.append({QStringLiteral("SessionId"), ZorvConfig::sessionId()});
    form.fields.append({platformKey(), platformValue()});
    form.fileName = fileName;
    return form;
}

// This accessor and those below convert the one service to a base class reference; nothing is
// copied, and the first call to one of them may be what registers it.
AccountApi& accountApi() {
    return ApiService::instance();
}

AdwordsApi& adwordsApi() {
    return ApiService::instance();
}

HomeApi& homeApi() {
    return ApiService::instance();
}

AccountSettingsApi& accountSettingsApi() {
    return ApiService::instance();
}

ChatApi& chatApi() {
    return ApiService::instance();
}

DynamicApi& dynamicApi() {
    return ApiService::instance();
}

PortfolioApi& portfolioApi() {
    return ApiService::instance();
}

TopicApi& topicApi() {
    return ApiService::instance();
}

GoodsApi& goodsApi() {
    return ApiService::instance();
}

OrdersApi& ordersApi() {
    return ApiService::instance();
}

CrowdsApi& crowdsApi() {
    return ApiService::instance();
}

PlansApi& plansApi() {
    return ApiService::instance();
}

WalletApi& walletApi() {
    return ApiService::instance();
}

DressApi& dressApi() {
    return ApiService::instance();
}

OcApi& ocApi() {
    return ApiService::instance();
}

FactoryApi& factoryApi() {
    return ApiService::instance();
}

} // namespace kavri
