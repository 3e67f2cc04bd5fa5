#pragma once
// Server commands of account and sign-in (defined in api_service_account.cpp). A page of this domain
// includes this header alone and reaches the service with accountApi().
#include "kavri_app/service/api_core.h"

namespace kavri {

struct LoginEntity;
struct MemberSelfEntity;
struct MessageEntity;
struct StandardizedDocuments;

class AccountApi : public virtual ApiCore {
public:
    QCoro::Task<std::optional<LoginEntity>> pwdLogin(const QString& userName, const QString& password);

    QCoro::Task<std::optional<LoginEntity>> codeLogin(const QString& phone, const QString& code);

    // type: "" for code sign-in, "forget", "modpass" or "bind".
    QCoro::Task<std::optional<MessageEntity>> sendCode(const QString& phone, const QString& type = {});

    QCoro::Task<std::optional<MessageEntity>> sendEmailCode(const QString& email, const QString& type);

    // The answer's "SessionId" is the reset token.
    QCoro::Task<std::optional<LoginEntity>> checkSMSCode(const QString& phone, const QString& code,
                                                         const QString& type);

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
};

// The application's service, as this domain's commands.
AccountApi& accountApi();

} // namespace kavri
