// The account's own commands: sign-in, codes, password, profile, bindings and documents.
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/models/login_entity.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/models/message_entity.h"
#include "kavri_app/models/standardized_documents.h"
#include "kavri_app/service/api_service.h"

namespace kavri {

namespace {

const QString kPlatformKey = QStringLiteral("platform");

// Sign-in and code commands show their own failure as an info toast.
CommandOptions infoErrors() {
    CommandOptions o;
    o.onError = &ApiService::showErrorAsInfo;
    return o;
}

QVariantMap signInParameters(const QString& userName, const QString& password) {
    return {{QStringLiteral("UserName"), userName},
            {QStringLiteral("Password"), password},
            {kPlatformKey, QStringLiteral("ft_app")},
            {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}};
}

QVariantMap codeParameters(const QString& num, const QString& type) {
    return {{QStringLiteral("Num"), num}, {QStringLiteral("Type"), type}};
}

QVariantMap checkParameters(const QString& num, const QString& code, const QString& type) {
    return {{QStringLiteral("Num"), num}, {QStringLiteral("Code"), code}, {QStringLiteral("Type"), type}};
}

} // namespace

QCoro::Task<std::optional<LoginEntity>> ApiService::pwdLogin(const QString& userName,
                                                             const QString& password) {
    return call<LoginEntity>(QStringLiteral("LOGIN"), signInParameters(userName, password), infoErrors());
}

QCoro::Task<std::optional<LoginEntity>> ApiService::codeLogin(const QString& phone, const QString& code) {
    return call<LoginEntity>(QStringLiteral("LOGINCODE"), signInParameters(phone, code), infoErrors());
}

QCoro::Task<std::optional<MessageEntity>> ApiService::sendCode(const QString& phone, const QString& type) {
    return call<MessageEntity>(QStringLiteral("MZSMS"), codeParameters(phone, type), infoErrors());
}

QCoro::Task<std::optional<MessageEntity>> ApiService::sendEmailCode(const QString& email,
                                                                    const QString& type) {
    return call<MessageEntity>(QStringLiteral("SENDEMAILCODE"), codeParameters(email, type), infoErrors());
}

QCoro::Task<std::optional<LoginEntity>> ApiService::checkSMSCode(const QString& phone, const QString& code,
                                                                 const QString& type) {
    return call<LoginEntity>(QStringLiteral("CHECKSMSCODE"), checkParameters(phone, code, type));
}

QCoro::Task<std::optional<LoginEntity>> ApiService::checkEmailCode(const QString& email, const QString& code,
                                                                   const QString& type) {
    return call<LoginEntity>(QStringLiteral("CHECKEMAILCODE"), checkParameters(email, code, type));
}

QCoro::Task<std::optional<bool>> ApiService::doModifyPassword(const QString& password, const QString& code,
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

QCoro::Task<std::optional<MemberSelfEntity>> ApiService::getMemberSelf() {
    return call<MemberSelfEntity>(QStringLiteral("SPACEINFO"));
}

QCoro::Task<std::optional<bool>> ApiService::doSaveProfile(const QVariantMap& fields) {
    return callFlag(QStringLiteral("UPSPACEINFO"), fields);
}

QCoro::Task<std::optional<bool>> ApiService::doSaveAvatar(const QString& face) {
    return callFlag(QStringLiteral("PROFILEFACE"), {{QStringLiteral("face"), face}});
}

QCoro::Task<std::optional<bool>> ApiService::doBindPhone(const QVariantMap& fields) {
    return callFlag(QStringLiteral("BINDPHONE"), fields);
}

QCoro::Task<std::optional<bool>> ApiService::doBindEmail(const QVariantMap& fields) {
    return callFlag(QStringLiteral("BINDEMAIL"), fields);
}

QCoro::Task<std::optional<StandardizedDocuments>> ApiService::documentsInfo(const QString& id) {
    return call<StandardizedDocuments>(QStringLiteral("DOCUMENTSINFO"), {{QStringLiteral("id"), id}});
}

} // namespace kavri
