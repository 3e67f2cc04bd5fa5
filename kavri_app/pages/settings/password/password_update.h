#pragma once
// "/settings/password/update": changing the password with an SMS code sent to the profile's phone
// number ("修改密码"), or setting the first one after registration ("设置密码"). Registration
// reaches the second form only through profile completion's in-process argument; a route text
// with "fromPage=register" opens the change.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/framework/core/route.h"
#include "kavri_app/platform/scheduler.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kavri {

class PasswordUpdateController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kCountdown = 30;
    static constexpr int kPasswordLimit = 20;
    static constexpr int kCodeLimit = 6;
    static inline const QString kCodeId = QStringLiteral("code");

    // Register mode only when `registering`: the in-process argument of profile completion.
    explicit PasswordUpdateController(bool registering = false);
    static std::unique_ptr<PasswordUpdateController> fromRoute(const RouteInfo& route);
    // The argument map profile completion opens the first-password form with.
    static QVariantMap registerArguments();

    void onInit() override;
    void onClose() override;

    bool registering() const { return _fromPage == QLatin1String("register"); }
    const QString& fromPage() const { return _fromPage; }
    const QString& title() const { return _title; }
    const QString& phone() const { return _phone; }
    const QString& codeText() const { return _codeText; }
    const QString& code() const { return _code; }
    bool maySend() const { return _maySend; }
    bool sending() const { return _sending; }
    bool saving() const { return _saving; }
    int countdown() const { return _countdown; }

    void setPassword(const QString& text) { _password = text; }
    void setConfirmation(const QString& text) { _confirmation = text; }
    void setCode(const QString& text) { _code = text; }

    // The code control: nothing while counting or while a request is out.
    QCoro::Task<void> send();
    // "保存": the checks, then the password.
    QCoro::Task<void> doSavePassword();

Q_SIGNALS:
    // The code field is to be emptied (a new code is on its way).
    void codeCleared();

private:
    QCoro::Task<void> sendPost();
    QCoro::Task<void> savePassword();
    void startTimer();
    void tick();
    void cancelTimer();

    QString _fromPage;
    QString _title;
    QString _phone;
    QString _password;
    QString _confirmation;
    QString _code;
    QString _codeText = QStringLiteral("获取验证码");
    int _countdown = kCountdown;
    bool _maySend = true;
    bool _sending = false;
    bool _saving = false;
    Scheduler::Id _timer = 0;
};

class PasswordUpdatePage final : public QWidget {
    Q_OBJECT
public:
    explicit PasswordUpdatePage(PasswordUpdateController* controller, QWidget* parent = nullptr);
    QLineEdit* passwordField() const { return _password; }
    QLineEdit* confirmationField() const { return _confirmation; }
    QLineEdit* codeField() const { return _codeField; }
    QLabel* codeControl() const { return _codeControl; }
    QPushButton* saveButton() const { return _save; }

private:
    QWidget* body();
    QPointer<PasswordUpdateController> _c;
    QLineEdit* _password = nullptr;
    QLineEdit* _confirmation = nullptr;
    QLineEdit* _codeField = nullptr;
    QLabel* _codeControl = nullptr;
    QPushButton* _save = nullptr;
};

} // namespace kavri
