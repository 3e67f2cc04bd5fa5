#include "kavri_app/pages/login/login_password_page.h"

#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/login/login_password_controller.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/start_style.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kavri {

namespace {

const PageRegistered kLoginPasswordPage = registerPage<LoginPasswordPage, LoginPasswordController>(
    PageName::LoginPasswordPage, BindingName::LoginPasswordBinding);

} // namespace

AgreementRow* makeSignInAgreement(QWidget* parent) {
    auto* row = new AgreementRow({{QStringLiteral("同意"), {}},
                                  {QStringLiteral("《用户协议》"), QStringLiteral("/agreement/user")},
                                  {QStringLiteral("及"), {}},
                                  {QStringLiteral("《隐私政策》"), QStringLiteral("/agreement/privacy")}},
                                 parent);
    QObject::connect(row, &AgreementRow::linkActivated, row,
                     [](const QString& route) { navigation().toNamed(route); });
    return row;
}

LoginPasswordPage::LoginPasswordPage(LoginPasswordController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("loginPasswordPage"));
    QVBoxLayout* column = makeScrollingPage(this);
    // Each piece is made where it stays: moved there from the page, it would take its style,
    // font and palette twice.
    QWidget* form = column->parentWidget();
    column->addWidget(makeLogo(form), 0, Qt::AlignHCenter);
    column->addSpacing(24);

    auto* panel = new InputPanel(form);
    _account = makeField(QStringLiteral("请输入账号/手机号"));
    _account->setObjectName(QStringLiteral("accountField"));
    _password = makeField(QStringLiteral("请输入密码"));
    _password->setObjectName(QStringLiteral("passwordField"));
    _password->setEchoMode(QLineEdit::Password);
    _forget = new LinkLabel(QStringLiteral("找回密码"));
    panel->addRow(QStringLiteral("账号"), _account);
    panel->addRow(QStringLiteral("密码"), _password, _forget);
    column->addWidget(panel);

    _code = new LinkLabel(QStringLiteral("手机号注册登录"), form);
    column->addWidget(_code, 0, Qt::AlignLeft);
    column->addSpacing(16);
    _login = new SubmitButton(QStringLiteral("登录"), QStringLiteral("登录中..."), form);
    _login->setObjectName(QStringLiteral("loginButton"));
    column->addWidget(_login);
    _agreement = makeSignInAgreement(form);
    column->addWidget(_agreement);
    column->addStretch();

    connect(_account, &QLineEdit::textChanged, this, [this](const QString& t) { _c->setAccount(t); });
    connect(_password, &QLineEdit::textChanged, this, [this](const QString& t) { _c->setPassword(t); });
    connect(_forget, &LinkLabel::clicked, this, [this] { bottomDialog(); });
    connect(_code, &LinkLabel::clicked, this,
            [] { navigation().offNamed(QStringLiteral("/login/verify-code")); });
    connect(_login, &QPushButton::clicked, this, [this] { spawn(_c->login()); });
    submitOnEnter({_account, _password}, _login);
    connect(_agreement, &AgreementRow::toggled, this, [this] { _c->setAgreementLink(); });
    _agreement->submitsWith(_login);
    // The page opens with the focus in its first field.
    setFocusProxy(_account);
    follow(_c, this, [this] { rebuild(); });
    rebuild();
}

void LoginPasswordPage::rebuild() {
    _login->setBusy(_c->busy());
    _agreement->setTicked(_c->agreed());
}

void LoginPasswordPage::bottomDialog() {
    BottomSheet::open(this, {{QStringLiteral("已绑定手机号"), QStringLiteral("通过已绑定手机号验证码登录"),
                              [] { navigation().toNamed(QStringLiteral("/login/forget?type=mobile")); }},
                             {QStringLiteral("已绑定邮箱"), QStringLiteral("通过已绑定邮箱重置密码"),
                              [] { navigation().toNamed(QStringLiteral("/login/forget?type=email")); }},
                             {QStringLiteral("取消"), {}, {}}});
}

} // namespace kavri

#include "moc_login_password_page.cpp"
