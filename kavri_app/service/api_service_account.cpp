// The account's own commands: sign-in, codes, password, profile, bindings and documents.
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/login_entity.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/message_entity.h"
#include "kavri_app/models/standardized_documents.h"
#include "kavri_app/service/api_service.h"

namespace kavri {

namespace {

// Set up during static initialisation, in no fixed order against the globals of other source
// files, so signInParameters must not be called from another global's constructor.
const QString kPlatformKey = QStringLiteral("platform");

// Shared by both sign-ins: codeLogin puts the phone in UserName and the received code in Password.
// The platform is already set here, so withPlatform leaves it as it is. The device info is read
// afresh for each attempt.
QVariantMap signInParameters(const QString& userName, const QString& password) {
    return {{QStringLiteral("UserName"), userName},
            {QStringLiteral("Password"), password},
            {kPlatformKey, QStringLiteral("ft_app")},
            {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}};
}

// Num takes a phone number or an email address, depending on the command.
QVariantMap codeParameters(const QString& num, const QString& type) {
    return {{QStringLiteral("Num"), num}, {QStringLiteral("Type"), type}};
}

QVariantMap checkParameters(const QString& num, const QString& code, const QString& type) {
    return {{QStringLiteral("Num"), num}, {QStringLiteral("Code"), code}, {QStringLiteral("Type"), type}};
}

} // namespace

// LOGIN is one of the sessionless commands, so it goes out with an empty session id even if a
// session is still stored.
QCoro::Task<std::optional<LoginEntity>> AccountApi::pwdLogin(const QString& userName,
                                                             const QString& password) {
    return call<LoginEntity>(QStringLiteral("LOGIN"), signInParameters(userName, password),
                             CommandOptions::infoToast());
}

QCoro::Task<std::optional<LoginEntity>> AccountApi::codeLogin(const QString& phone, const QString& code) {
    return call<LoginEntity>(QStringLiteral("LOGINCODE"), signInParameters(phone, code),
                             CommandOptions::infoToast());
}

QCoro::Task<std::optional<MessageEntity>> AccountApi::sendCode(const QString& phone, const QString& type) {
    return call<MessageEntity>(QStringLiteral("MZSMS"), codeParameters(phone, type),
                               CommandOptions::infoToast());
}

QCoro::Task<std::optional<MessageEntity>> AccountApi::sendEmailCode(const QString& email,
                                                                    const QString& type) {
    return call<MessageEntity>(QStringLiteral("SENDEMAILCODE"), codeParameters(email, type),
                               CommandOptions::infoToast());
}

// Unlike the sending of a code, the two checks use the default options: no error callback is set
// here, so a failure is left to the request layer's own handling.
QCoro::Task<std::optional<LoginEntity>> AccountApi::checkSMSCode(const QString& phone, const QString& code,
                                                                 const QString& type) {
    return call<LoginEntity>(QStringLiteral("CHECKSMSCODE"), checkParameters(phone, code, type));
}

QCoro::Task<std::optional<LoginEntity>> AccountApi::checkEmailCode(const QString& email, const QString& code,
                                                                   const QString& type) {
    return call<LoginEntity>(QStringLiteral("CHECKEMAILCODE"), checkParameters(email, code, type));
}

// The token decides both the version and the session. With an empty token the command goes out as
// version 3 under the signed-in session, from sessionFor. With a token such as "abc" it stays at
// the default version 2 and "abc" takes the place of the session id, so it works with nobody
// signed in. Setting both would send a combination that neither path uses now.
QCoro::Task<std::optional<bool>> AccountApi::doModifyPassword(const QString& password, const QString& code,
                                                              const QString& token) {
    CommandOptions o;
    if (token.isEmpty()) {
        o.version = 3;
    } else {
        o.sessionId = token;
    }
    return callFlag(QStringLiteral("MODIFYPWD"),
                    {{QStringLiteral("Password"), password}, {QStringLiteral("Code"), code}}, std::move(o));
}

// Also the source of UserManager's record, through memberLoader in api_service.cpp, so a change to
// its result type reaches that loader too.
QCoro::Task<std::optional<MemberSelfEntity>> AccountApi::getMemberSelf() {
    return call<MemberSelfEntity>(QStringLiteral("SPACEINFO"));
}

// The caller's keys are sent unchanged and unchecked, with the platform added if absent; the keys
// must already be spelt as the server expects. The two bind commands below work the same way.
QCoro::Task<std::optional<bool>> AccountApi::doSaveProfile(const QVariantMap& fields) {
    return callFlag(QStringLiteral("UPSPACEINFO"), fields);
}

QCoro::Task<std::optional<bool>> AccountApi::doSaveAvatar(const QString& face) {
    return callFlag(QStringLiteral("PROFILEFACE"), {{QStringLiteral("face"), face}});
}

QCoro::Task<std::optional<bool>> AccountApi::doBindPhone(const QVariantMap& fields) {
    return callFlag(QStringLiteral("BINDPHONE"), fields);
}

QCoro::Task<std::optional<bool>> AccountApi::doBindEmail(const QVariantMap& fields) {
    return callFlag(QStringLiteral("BINDEMAIL"), fields);
}

// The id is sent as a text even when it is empty; nothing is filtered out before the request.
QCoro::Task<std::optional<StandardizedDocuments>> AccountApi::documentsInfo(const QString& id) {
    return call<StandardizedDocuments>(QStringLiteral("DOCUMENTSINFO"), {{QStringLiteral("id"), id}});
}

} // namespace kavri
