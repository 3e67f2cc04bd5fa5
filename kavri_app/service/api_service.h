#pragma once
// The one object through which controllers send server commands: one short method per
// command, each building its parameters and handing them to the generic calls below.
//
// Every method yields its result or nothing; it never throws for a server or network
// failure (the request layer has presented it by then). Callers test for presence, and a
// flag for true, before acting.
//
// Methods live in api_service_<domain>.cpp files beside this one; see "How to add a server
// command" in docs/architecture.md.
#include "kavri_app/models/api_response/paging_data.h"
#include "kavri_app/models/paging_request.h"
#include "kavri_app/request/request_client.h"

#include <QCoro/QCoroTask>
#include <QVariantMap>
#include <optional>

namespace kavri {

class UploadImageEntity; // the upload answer record
struct LoginEntity;
struct MessageEntity;
struct MemberSelfEntity;
struct StandardizedDocuments;
struct AdwordsInfo;
struct MessageNewEntity;
struct InfoOcModel;

struct CommandOptions {
    int version = 2;
    OnError onError;
    OnResponse onResponse;
    // A session id of the caller's own (a password change with a token from its code check).
    std::optional<QString> sessionId;
    // Commands whose parameter object is sent empty, without "platform".
    bool bareParameters = false;
};

class ApiService {
public:
    ApiService() = default;
    virtual ~ApiService() = default;

    // The container's service: registered lazily and permanently on first use, unless a
    // binding (or a test) registered one already. Controllers keep the pointer in a field.
    static ApiService& instance();
    static void registerLazily();
    // Plugs the sign-out command and the registration into the configuration holder.
    static void installSessionHooks();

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
    QCoro::Task<std::optional<PagingData<X>>> callPage(const PagingParams& paging, CommandOptions options = {}) {
        options.bareParameters = true;
        return call<PagingData<X>>(paging.command, pagedParameters(paging), std::move(options));
    }

    // A command whose answer the caller does not use.
    QCoro::Task<void> callNone(const QString& command, const QVariantMap& params = {}, CommandOptions options = {});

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

    // ---- account and sign-in (api_service_account.cpp) ------------------------------------
    QCoro::Task<std::optional<LoginEntity>> pwdLogin(const QString& userName, const QString& password);
    QCoro::Task<std::optional<LoginEntity>> codeLogin(const QString& phone, const QString& code);
    // type: "" for code sign-in, "forget", "modpass" or "bind".
    QCoro::Task<std::optional<MessageEntity>> sendCode(const QString& phone, const QString& type = {});
    QCoro::Task<std::optional<MessageEntity>> sendEmailCode(const QString& email, const QString& type);
    // The answer's "SessionId" is the reset token.
    QCoro::Task<std::optional<LoginEntity>> checkSMSCode(const QString& phone, const QString& code, const QString& type);
    QCoro::Task<std::optional<LoginEntity>> checkEmailCode(const QString& email, const QString& code,
                                                           const QString& type);
    // With a reset token: that token's session, version 2; without: the signed-in session, version 3.
    QCoro::Task<std::optional<bool>> doModifyPassword(const QString& password, const QString& code = {},
                                                      const QString& token = {});
    QCoro::Task<std::optional<MemberSelfEntity>> getMemberSelf();
    QCoro::Task<std::optional<bool>> doSaveProfile(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> doSaveAvatar(const QString& face);
    QCoro::Task<std::optional<bool>> doBindPhone(const QVariantMap& fields);
    QCoro::Task<std::optional<bool>> doBindEmail(const QVariantMap& fields);
    QCoro::Task<std::optional<StandardizedDocuments>> documentsInfo(const QString& id);

    // ---- advertisements (api_service_adwords.cpp) ------------------------------------------
    // The slot group: "load" (start-up), "index-slide" (home dialog), ...
    QCoro::Task<std::optional<QList<AdwordsInfo>>> adwordsInfo(const QString& groupId);

    // ---- home counters and OC look-up (api_service_home.cpp) ---------------------------------
    // "MSGFLAG": unread counters, red dots, the home skin and the version record.
    QCoro::Task<std::optional<MessageNewEntity>> getMessageNewNum();
    QCoro::Task<std::optional<InfoOcModel>> infoOC(const QString& ocId);

    // Uploads a picture ("photo", "coverImg") from its bytes.
    template <class R = UploadImageEntity>
    QCoro::Task<std::optional<R>> upload2Image(const QByteArray& bytes, const QString& fileName, const QString& kind) {
        UploadForm form = uploadForm(fileName, kind);
        form.fileBytes = bytes;
        return requestClient().upload2<R>(std::move(form));
    }

    // Uploads a file ("video", "file" for voice clips) streamed from its path.
    template <class R = UploadImageEntity>
    QCoro::Task<std::optional<R>> uploadFile(const QString& path, const QString& fileName, const QString& kind) {
        UploadForm form = uploadForm(fileName, kind);
        form.filePath = path;
        return requestClient().upload2<R>(std::move(form));
    }

    static UploadForm uploadForm(const QString& fileName, const QString& kind);
};

} // namespace kavri
