#include "kavri_app/pages/login/login_verify_code_page.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/login/login_password_page.h"
#include "kavri_app/pages/login/login_verify_code_controller.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"

#include <QIntValidator>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavri {

namespace {

const PageRegistered kLoginVerifyCodePage = registerPage<LoginVerifyCodePage, LoginVerifyCodeController>(
    PageName::LoginVerifyCodePage, BindingName::LoginVerifyCodeBinding);

} // namespace

LoginVerifyCodePage::LoginVerifyCodePage(LoginVerifyCodeController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("loginVerifyCodePage"));
    QVBoxLayout* column = makeScrollingPage(this);
    column->addWidget(makeLogo(this), 0, Qt::AlignHCenter);
    column->addSpacing(24);

    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto* panel = new InputPanel(this);
    _phone = makeField(QStringLiteral("请输入手机号"));
    _phone->setObjectName(QStringLiteral("phoneField"));
    _phone->setMaxLength(11);
    _phone->setValidator(digits);
    _phone->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    _code = makeField(QStringLiteral("请输入验证码"));
    _code->setObjectName(QStringLiteral("codeField"));
    _code->setMaxLength(6);
    _code->setValidator(digits);
    _code->setInputMethodHints(Qt::ImhDigitsOnly);
    _send = new LinkLabel(_c->sendLabel());
    _send->setObjectName(QStringLiteral("sendLabel"));
    panel->addRow(QStringLiteral("手机号"), _phone);
    panel->addRow(QStringLiteral("验证码"), _code, _send);
    column->addWidget(panel);

    auto* back = new LinkLabel(QStringLiteral("账号密码登录"), this);
    column->addWidget(back, 0, Qt::AlignLeft);
    column->addSpacing(16);
    _login = new SubmitButton(QStringLiteral("登录"), QStringLiteral("登录中..."), this);
    _login->setObjectName(QStringLiteral("loginButton"));
    column->addWidget(_login);
    _agreement = makeSignInAgreement(this);
    column->addWidget(_agreement);
    column->addStretch();

    connect(_phone, &QLineEdit::textChanged, this, [this](const QString& t) { _c->setPhone(t); });
    connect(_code, &QLineEdit::textChanged, this, [this](const QString& t) { _c->setCode(t); });
    connect(_c, &LoginVerifyCodeController::codeCleared, this, [this] { _code->clear(); });
    connect(_send, &LinkLabel::clicked, this, [this] { spawn(_c->send()); });
    connect(back, &LinkLabel::clicked, this,
            [] { navigation().offNamed(QStringLiteral("/login/password")); });
    connect(_login, &QPushButton::clicked, this, [this] { spawn(_c->login()); });
    submitOnEnter({_phone, _code}, _login);
    connect(_agreement, &AgreementRow::toggled, this, [this] { _c->setAgreementLink(); });
    _agreement->submitsWith(_login);
    setFocusProxy(_phone);
    follow(_c, this, [this] { rebuild(); });
}

void LoginVerifyCodePage::rebuild() {
    _send->setText(_c->sendLabel());
    _send->setActive(_c->canSend());
    _login->setBusy(_c->busy());
    _agreement->setTicked(_c->agreed());
}

} // namespace kavri

#include "moc_login_verify_code_page.cpp"
