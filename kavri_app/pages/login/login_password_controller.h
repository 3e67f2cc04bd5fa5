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

    QString account;
    QString password;
    bool agreed() const { return _agreed; }
    bool busy() const { return _busy; }

    void setAgreementLink();
    // Checks the inputs, then signs in; returns once the answer has been handled.
    QCoro::Task<void> login();

private:
    ApiService* _api;
    bool _agreed = false;
    bool _busy = false;
};

} // namespace kavri
