#pragma once
// Password sign-in: account and password as typed, the agreement tick and the busy state.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>

namespace kavri {

class ApiService;

class LoginPasswordController final : public Controller {
    Q_OBJECT
public:
    LoginPasswordController();

    // The account and password as typed.
    void setAccount(QString account) { _account = std::move(account); }
    void setPassword(QString password) { _password = std::move(password); }
    const QString& account() const { return _account; }
    const QString& password() const { return _password; }
    bool agreed() const { return _agreed; }
    bool busy() const { return _busy; }

    void setAgreementLink();
    // Checks the inputs, then signs in; returns once the answer has been handled.
    QCoro::Task<void> login();

private:
    ApiService* _api;
    QString _account;
    QString _password;
    bool _agreed = false;
    bool _busy = false;
};

} // namespace kavri
