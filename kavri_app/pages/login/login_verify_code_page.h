#pragma once
// The code sign-in page of "/login/verify-code".
#include <QWidget>

class QLineEdit;

namespace kavri {

class LoginVerifyCodeController;
class SubmitButton;
class AgreementRow;
class LinkLabel;

class LoginVerifyCodePage final : public QWidget {
    Q_OBJECT
public:
    explicit LoginVerifyCodePage(LoginVerifyCodeController* controller, QWidget* parent = nullptr);

    QLineEdit* phoneField() const { return _phone; }
    QLineEdit* codeField() const { return _code; }
    LinkLabel* sendLabel() const { return _send; }
    SubmitButton* loginButton() const { return _login; }
    AgreementRow* agreement() const { return _agreement; }

private:
    void rebuild();

    LoginVerifyCodeController* _c;
    QLineEdit* _phone;
    QLineEdit* _code;
    LinkLabel* _send;
    SubmitButton* _login;
    AgreementRow* _agreement;
};

} // namespace kavri
