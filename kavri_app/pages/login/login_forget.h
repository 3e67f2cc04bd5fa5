#pragma once
// Resetting a forgotten password through the bound phone or e-mail, and binding a new
// contact from the settings: enter the contact, check a code, set the new password.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>
#include <QWidget>

class QLineEdit;

namespace kavri {

class ApiService;
class LinkLabel;
class SubmitButton;

// Step 1: the contact. "type" "email" (default) or "mobile"; "from" "forget" (default) or "bind".
class LoginForgetController final : public Controller {
    Q_OBJECT
public:
    LoginForgetController(QString type, QString from) : type(std::move(type)), from(std::move(from)) {}
    QString entry;
    QString type;
    QString from;
    void doSave();
};

// Step 2: the code. A correct code yields the reset token, or binds the contact.
class LoginForgetCodeController final : public Controller {
    Q_OBJECT
public:
    LoginForgetCodeController(QString name, QString type, QString from);
    QString name, type, from;
    QString code;
    bool sent() const { return _sent; }
    bool busy() const { return _busy; }
    bool isMobile() const { return type == QLatin1String("mobile"); }
    QCoro::Task<void> send();
    QCoro::Task<void> checkCode();

Q_SIGNALS:
    void codeCleared();

private:
    ApiService* _api;
    bool _sent = false;
    bool _busy = false;
};

// Step 3: the new password, saved with the reset token.
class LoginForgetPasswordController final : public Controller {
    Q_OBJECT
public:
    explicit LoginForgetPasswordController(QString token);
    QString token;
    QString password;
    QString confirmation;
    bool busy() const { return _busy; }
    QCoro::Task<void> doSavePassword();

private:
    ApiService* _api;
    bool _busy = false;
};

class LoginForgetPage final : public QWidget {
    Q_OBJECT
public:
    explicit LoginForgetPage(LoginForgetController* c, QWidget* parent = nullptr);
    QLineEdit* field() const { return _field; }

private:
    LoginForgetController* _c;
    QLineEdit* _field;
};

class LoginForgetCodePage final : public QWidget {
    Q_OBJECT
public:
    explicit LoginForgetCodePage(LoginForgetCodeController* c, QWidget* parent = nullptr);
    QLineEdit* codeField() const { return _code; }
    LinkLabel* sendLabel() const { return _send; }
    SubmitButton* confirmButton() const { return _confirm; }

private:
    void rebuild();
    LoginForgetCodeController* _c;
    QLineEdit* _code;
    LinkLabel* _send;
    SubmitButton* _confirm;
};

class LoginForgetPasswordPage final : public QWidget {
    Q_OBJECT
public:
    explicit LoginForgetPasswordPage(LoginForgetPasswordController* c, QWidget* parent = nullptr);
    QLineEdit* passwordField() const { return _password; }
    QLineEdit* confirmationField() const { return _confirmation; }
    SubmitButton* confirmButton() const { return _confirm; }

private:
    LoginForgetPasswordController* _c;
    QLineEdit* _password;
    QLineEdit* _confirmation;
    SubmitButton* _confirm;
};

} // namespace kavri
