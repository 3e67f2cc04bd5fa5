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
    LoginForgetController(QString type, QString from) : _type(std::move(type)), _from(std::move(from)) {}
    const QString& type() const { return _type; }
    const QString& from() const { return _from; }
    // The contact as typed.
    void setEntry(QString entry) { _entry = std::move(entry); }
    const QString& entry() const { return _entry; }
    void doSave();

private:
    QString _type;
    QString _from;

    QString _entry;
};

// Step 2: the code. A correct code yields the reset token, or binds the contact.
class LoginForgetCodeController final : public Controller {
    Q_OBJECT
public:
    LoginForgetCodeController(QString name, QString type, QString from);
    const QString& name() const { return _name; }
    const QString& type() const { return _type; }
    const QString& from() const { return _from; }
    // The code as typed; asking for another one empties it.
    void setCode(QString code) { _code = std::move(code); }
    const QString& code() const { return _code; }
    bool sent() const { return _sent; }
    bool busy() const { return _busy; }
    bool isMobile() const { return _type == QLatin1String("mobile"); }
    QCoro::Task<void> send();
    QCoro::Task<void> checkCode();

Q_SIGNALS:
    void codeCleared();

private:
    QString _name;
    QString _type;
    QString _from;

    ApiService* _api;
    QString _code;
    bool _sent = false;
    bool _busy = false;
};

// Step 3: the new password, saved with the reset token.
class LoginForgetPasswordController final : public Controller {
    Q_OBJECT
public:
    explicit LoginForgetPasswordController(QString token);
    const QString& token() const { return _token; }
    // The new password and its repetition, as typed.
    void setPassword(QString password) { _password = std::move(password); }
    void setConfirmation(QString confirmation) { _confirmation = std::move(confirmation); }
    const QString& password() const { return _password; }
    const QString& confirmation() const { return _confirmation; }
    bool busy() const { return _busy; }
    QCoro::Task<void> doSavePassword();

private:
    QString _token;

    ApiService* _api;
    QString _password;
    QString _confirmation;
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
