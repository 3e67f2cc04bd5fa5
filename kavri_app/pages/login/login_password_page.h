#pragma once
// The password sign-in page of "/login/password".
#include <QWidget>

class QLineEdit;

namespace kavri {

class LoginPasswordController;
class SubmitButton;
class AgreementRow;
class LinkLabel;

// The agreement row of both sign-in pages: "同意《用户协议》及《隐私政策》".
AgreementRow* makeSignInAgreement(QWidget* parent);

class LoginPasswordPage final : public QWidget {
    Q_OBJECT
public:
    explicit LoginPasswordPage(LoginPasswordController* controller, QWidget* parent = nullptr);

    QLineEdit* accountField() const { return _account; }
    QLineEdit* passwordField() const { return _password; }
    SubmitButton* loginButton() const { return _login; }
    AgreementRow* agreement() const { return _agreement; }
    LinkLabel* forgetLink() const { return _forget; }
    LinkLabel* codeLink() const { return _code; }
    // The forgotten-password chooser.
    void bottomDialog();

private:
    void rebuild();

    LoginPasswordController* _c;
    QLineEdit* _account;
    QLineEdit* _password;
    SubmitButton* _login;
    AgreementRow* _agreement;
    LinkLabel* _forget;
    LinkLabel* _code;
};

} // namespace kavri
