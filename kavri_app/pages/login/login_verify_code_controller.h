#pragma once
// Sign-in by phone number and SMS code, with the countdown before another code may be asked.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/platform/scheduler.h"

#include <QCoro/QCoroTask>

namespace kavri {

class ApiService;

class LoginVerifyCodeController final : public Controller {
    Q_OBJECT
public:
    LoginVerifyCodeController();

    // The phone number and code as typed; asking for a code empties the code.
    void setPhone(QString phone) { _phone = std::move(phone); }
    void setCode(QString code) { _code = std::move(code); }
    const QString& phone() const { return _phone; }
    const QString& code() const { return _code; }
    const QString& sendLabel() const { return _sendLabel; }
    int countdown() const { return _countdown; }
    bool canSend() const { return _canSend && !_sending; }
    bool agreed() const { return _agreed; }
    bool busy() const { return _busy; }
    bool timerRunning() const;

    void setAgreementLink();
    QCoro::Task<void> send();
    QCoro::Task<void> login();
    void onClose() override;

Q_SIGNALS:
    // The code was emptied by the controller; the view empties its field.
    void codeCleared();

private:
    void startTimer();
    void cancelTimer();
    void tick();

    ApiService* _api;
    QString _phone;
    QString _code;
    QString _sendLabel = QStringLiteral("获取验证码");
    int _countdown = 60;
    bool _canSend = true;
    bool _sending = false; // a code request is in flight
    bool _agreed = false;
    bool _busy = false;
    Scheduler::Id _timer = 0;
};

} // namespace kavri
