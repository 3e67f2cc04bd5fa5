#pragma once
// What every server command shares: its options, the envelope and the generic calls. The
// commands themselves are grouped by domain, one header each (api_service_<domain>.h);
// `ApiService` (api_service.h) is the one object that has them all.
//
// Every command yields its result or nothing; it never throws for a server or network
// failure (the request layer has presented it by then). Callers test for presence, and a
// flag for true, before acting.
#include "kavri_app/models/api_response/paging_data.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/request/request_client.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace kavri {

struct CommandOptions {
    int version = 2;
    OnError onError;
    OnResponse onResponse;
    // A session id of the caller's own (a password change with a token from its code check).
    std::optional<QString> sessionId;
    // Commands whose parameter object is sent empty, without "platform".
    bool bareParameters = false;

    // The usual variations, so a command states only what differs.
    static CommandOptions ofVersion(int version);
    // Payment and order commands: every failure but the sign-in demand shows as an info toast
    // and counts as handled, so a failed payment never also raises a snackbar.
    static CommandOptions infoToast(int version = 2);
    static CommandOptions passOnError(OnError onError);
    // The caller's map is the whole parameter object.
    static CommandOptions bare(int version);
};

class ApiCore {
public:
    ApiCore() = default;
    virtual ~ApiCore() = default;

    // ---- the generic calls ----------------------------------------------------------------

    // A command whose "Data" becomes T: a record type, QList<X>, PagingData<X>, QString or
    // QVariant (the decoded JSON unchanged).
    template <class T>
    QCoro::Task<std::optional<T>> call(const QString& command, const QVariantMap& params = {},
                                       CommandOptions options = {}) {
        return requestClient().post<T>(
            envelope(command, options.bareParameters ? params : withPlatform(params), options.version,
                     options.sessionId ? QVariant(*options.sessionId) : sessionFor(command)),
            CallOptions{std::move(options.onError), std::move(options.onResponse), false});
    }

    // A flag: nothing when the answer has no "Data", otherwise true ("Result" 1 or more).
    QCoro::Task<std::optional<bool>> callFlag(const QString& command, const QVariantMap& params = {},
                                              CommandOptions options = {}) {
        return call<bool>(command, params, std::move(options));
    }

    // A page of X for a paged query: "page", "page_count", "platform", then the filters.
    template <class X>
    QCoro::Task<std::optional<PagingData<X>>> callPage(const PagingParams& paging,
                                                       CommandOptions options = {}) {
        options.bareParameters = true;
        return call<PagingData<X>>(paging.command, pagedParameters(paging), std::move(options));
    }

    // A command whose answer the caller does not use.
    QCoro::Task<void> callNone(const QString& command, const QVariantMap& params = {},
                               CommandOptions options = {});

    // ---- the envelope ---------------------------------------------------------------------

    // {"SessionId", "Version", "Command": {command: params}}; the client adds the version text.
    static QVariantMap envelope(const QString& command, const QVariantMap& params, int version,
                                const QVariant& sessionId);
    // The parameters with "platform": "ft_app" unless the caller's map sets it.
    static QVariantMap withPlatform(QVariantMap params);
    static QVariantMap pagedParameters(const PagingParams& paging);
    // The empty text for the sign-in and code commands, otherwise the signed-in session id,
    // or JSON null when nobody is signed in.
    static QVariant sessionFor(const QString& command);
    static bool isSessionless(const QString& command);

    // The shared error callback of the sign-out, sign-in, code and payment commands: the
    // message as an info toast, and the failure counts as handled.
    static bool showErrorAsInfo(const ApiException& exception);

    // ---- the service's own commands -------------------------------------------------------

    // "LOGOUT": the first step of every sign-out. It carries the session being closed (the
    // current one unless given; JSON null when there is none) and the push platform brand.
    QCoro::Task<std::optional<bool>> logout(const std::optional<QString>& sessionId = std::nullopt);
};

inline CommandOptions CommandOptions::ofVersion(int version) {
    CommandOptions options;
    options.version = version;
    return options;
}

inline CommandOptions CommandOptions::infoToast(int version) {
    CommandOptions options = ofVersion(version);
    options.onError = &ApiCore::showErrorAsInfo;
    return options;
}

inline CommandOptions CommandOptions::passOnError(OnError onError) {
    CommandOptions options;
    options.onError = std::move(onError);
    return options;
}

inline CommandOptions CommandOptions::bare(int version) {
    CommandOptions options = ofVersion(version);
    options.bareParameters = true;
    return options;
}

} // namespace kavri
