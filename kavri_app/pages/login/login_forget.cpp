/*
 * Leads through three pages: enter a contact, prove it with a code, set a new password. Each page
 * copies its fields into its controller as they change, and the controller talks to the server and
 * opens the next page. Contact, type and purpose pass from step to step in the route text, the
 * reset token in the arguments. With the purpose "bind" the second step attaches the contact to
 * the account and ends there, so the third page is reached only on the other way.
 */
#include "kavri_app/pages/login/login_forget.h"

#include "kavri_app/component/logic/setting_binding_controller.h"
#include "kavri_app/component/util/asset_icon.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/login_entity.h"
#include "kavri_app/models/message_entity.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/start_style.h"
#include "kavri_app/utils/route_builder.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The fallback replaces a missing key only; a key that is present with an empty value stays empty.
QString param(const RouteInfo& r, const char* key, const QString& fallback = {}) {
    return r.parameters.value(QString::fromLatin1(key), fallback);
}

std::unique_ptr<LoginForgetController> makeForget(const RouteInfo& r) {
    return std::make_unique<LoginForgetController>(param(r, "type", QStringLiteral("email")),
                                                   param(r, "from", QStringLiteral("forget")));
}

std::unique_ptr<LoginForgetCodeController> makeCode(const RouteInfo& r) {
    return std::make_unique<LoginForgetCodeController>(param(r, "name"), param(r, "type"),
                                                       param(r, "from", QStringLiteral("forget")));
}

// The reset token comes in the route's arguments, never in its text.
std::unique_ptr<LoginForgetPasswordController> makePassword(const RouteInfo& r) {
    return std::make_unique<LoginForgetPasswordController>(
        r.arguments.value(QStringLiteral("token")).toString());
}

// Initialising these constants registers the three pages at program start, each with the function
// that builds its controller from the route.
const PageRegistered kForget = registerPage<LoginForgetPage, LoginForgetController>(
    PageName::LoginForgetPage, BindingName::LoginForgetBinding, &makeForget);
const PageRegistered kCode = registerPage<LoginForgetCodePage, LoginForgetCodeController>(
    PageName::LoginForgetCodePage, BindingName::LoginForgetCodeBinding, &makeCode);
const PageRegistered kPassword = registerPage<LoginForgetPasswordPage, LoginForgetPasswordController>(
    PageName::LoginForgetPasswordPage, BindingName::LoginForgetPasswordBinding, &makePassword);

QVBoxLayout* pageWithBackBar(QWidget* page) {
    QVBoxLayout* column = makeScrollingPage(page, 8);
    // Index 0 puts the back bar above the scrolling part, so it stays in place while the content
    // moves. The cast holds only as long as makeScrollingPage gives the page itself a QVBoxLayout.
    static_cast<QVBoxLayout*>(page->layout())->insertWidget(0, makeBackBar(page));
    return column;
}

QLabel* plainText(const QString& text, int px, bool bold, QWidget* parent) {
    auto* l = new Label(text, parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(StartStyle::font(px, bold));
    l->setStyleSheet(StartStyle::textSheet(StartStyle::current().ink));
    return l;
}

} // namespace

// ---- step 1 -------------------------------------------------------------------------------

void LoginForgetController::doSave() {
    const bool email = _type == QLatin1String("email");
    // An empty entry ends here with a toast. No request is made in this step; the code is asked
    // for on the next page, when its send label is tapped.
    if (ValueUtil::isEmptyString(_entry)) {
        feedback().toast(email ? QStringLiteral("请输入绑定的邮箱") : QStringLiteral("请输入绑定的手机号"),
                         ToastKind::Info);
        return;
    }
    // The contact travels encoded, so no character of it can change the route text.
    navigation().toNamed(
        routeText(QStringLiteral("/login/forget/verify_code"), {{QStringLiteral("name"), _entry},
                                                                {QStringLiteral("type"), _type},
                                                                {QStringLiteral("from"), _from}}));
}

LoginForgetPage::LoginForgetPage(LoginForgetController* c, QWidget* parent) : QWidget(parent), _c(c) {
    setObjectName(QStringLiteral("loginForgetPage"));
    QVBoxLayout* column = pageWithBackBar(this);
    // The wording follows the type: "email" asks for a mailbox, any other value for a phone
    // number.
    const QString word =
        c->type() == QLatin1String("email") ? QStringLiteral("邮箱") : QStringLiteral("手机号");
    auto* panel = new InputPanel(this);
    _field = makeField(QStringLiteral("请输入绑定") + word);
    // Focus given to the page goes on to the field, so typing can start at once.
    setFocusProxy(_field);
    _field->setObjectName(QStringLiteral("entryField"));
    panel->addRow(QStringLiteral("绑定") + word, _field);
    column->addWidget(panel);
    column->addSpacing(16);
    auto* confirm = new SubmitButton(QStringLiteral("确认"), QStringLiteral("确认"), this);
    confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(confirm);
    column->addStretch();
    connect(_field, &QLineEdit::textChanged, this, [this](const QString& t) { _c->setEntry(t); });
    connect(confirm, &QPushButton::clicked, this, [this] { _c->doSave(); });
    submitOnEnter({_field}, confirm);
}

// ---- step 2 -------------------------------------------------------------------------------

LoginForgetCodeController::LoginForgetCodeController(QString n, QString t, QString f)
    : _name(std::move(n)), _type(std::move(t)), _from(std::move(f)), _api(&ApiService::instance()) {}

// Asks for a code by SMS or mail, depending on the contact. _sent works as lock and as display
// state: it stays on after a success, goes off again if the request fails, and checkCode also
// releases it when a reset code yields no token.
QCoro::Task<void> LoginForgetCodeController::send() {
    // The sent state goes on before the request, so a second tap sends nothing.
    if (_sent)
        co_return;
    if (!ValueUtil::isEmptyString(_code)) {
        // A code typed earlier belongs to the previous message. The signal makes the page empty
        // its field too, which would otherwise still show the old digits.
        _code.clear();
        Q_EMIT codeCleared();
    }
    _sent = true;
    update();
    QPointer<LoginForgetCodeController> self(this);
    bool ok = false;
    if (isMobile()) {
        const auto answer = co_await _api->sendCode(_name, _from);
        // An answer alone is not enough; its mess has to be exactly "ok". A missing answer counts
        // as a failure as well.
        ok = answer && answer->mess == QStringLiteral("ok");
        if (ok)
            feedback().toast(QStringLiteral("验证码已发送"), ToastKind::Success);
    } else {
        const auto answer = co_await _api->sendEmailCode(_name, _from);
        ok = answer && answer->mess == QStringLiteral("ok");
        if (ok)
            feedback().toast(QStringLiteral("验证码已发送，请到邮箱查看"), ToastKind::Success);
    }
    // The toasts above need nothing of this object, but resetting _sent does, and the page may
    // have been closed during the request.
    if (!self)
        co_return;
    if (!ok) {
        _sent = false;
        update();
    }
}

// Checks the code in one of three ways: binding a phone, binding a mailbox, or obtaining a token
// for the new password. _busy is set after the empty check, so an early return cannot leave the
// button blocked, and it stays set across the awaits to keep out a second tap.
QCoro::Task<void> LoginForgetCodeController::checkCode() {
    if (_busy)
        co_return;
    if (ValueUtil::isEmptyString(_code)) {
        feedback().toast(QStringLiteral("请输入验证码"), ToastKind::Info);
        co_return;
    }
    _busy = true;
    update();
    QPointer<LoginForgetCodeController> self(this);
    // Built before the first await from the members, so the request has its own copies of contact
    // and code.
    const QVariantMap bindFields{{QStringLiteral("Num"), _name}, {QStringLiteral("code"), _code}};
    if (_from == QLatin1String("bind") && isMobile()) {
        const auto done = co_await _api->doBindPhone(bindFields);
        if (done.value_or(false)) {
            feedback().toast(QStringLiteral("绑定成功，需要重新登录"), ToastKind::Success);
            // The phone binding ends the current sign-in. The stored one is deleted before the
            // stack is replaced, so the home page does not start with it.
            co_await ZorvConfig::deleteAuthentication();
            navigation().offAllNamed(QStringLiteral("/home"));
        }
    } else if (_from == QLatin1String("bind")) {
        const auto done = co_await _api->doBindEmail(bindFields);
        if (done.value_or(false)) {
            feedback().toast(QStringLiteral("绑定成功"), ToastKind::Success);
            // Two steps back, one for this page and one for the entry page before it: from
            // binding, entry, code only binding remains. Afterwards this controller may be gone,
            // so nothing below may touch its members before self is tested.
            navigation().back();
            navigation().back();
            // The account-binding page shows again and reads what is bound now; a reload that
            // fails leaves it as it was.
            if (auto* binding = di().find<SettingBindingController>())
                spawn(binding->pullData());
        }
    } else {
        // Two plain awaits: g++ 12 miscompiles a co_await inside a conditional expression.
        std::optional<LoginEntity> answer;
        if (isMobile())
            answer = co_await _api->checkSMSCode(_name, _code, QStringLiteral("forget"));
        else
            answer = co_await _api->checkEmailCode(_name, _code, QStringLiteral("forget"));
        // The server's text "null" counts as no token, just like a missing answer or a missing
        // SessionId. An answer of "abc" gives the token "abc"; "null" gives an empty string and
        // the user stays on this page.
        const QString token = answer && answer->SessionId && *answer->SessionId != QLatin1String("null")
                                  ? *answer->SessionId
                                  : QString();
        if (!self)
            co_return;
        if (token.isEmpty()) {
            // Frees the send label, so another code can be requested after a failed check.
            _sent = false;
        } else {
            // The token is a secret: it travels in the argument map, never in a route text
            // that logs and observers see.
            navigation().toNamed(QStringLiteral("/login/forget/password"),
                                 {{QStringLiteral("token"), token}});
        }
    }
    if (!self)
        co_return;
    // Needed after success too: the password page is opened on top of this one, and a user who
    // comes back must find the button working.
    _busy = false;
    update();
}

LoginForgetCodePage::LoginForgetCodePage(LoginForgetCodeController* c, QWidget* parent)
    : QWidget(parent), _c(c) {
    setObjectName(QStringLiteral("loginForgetCodePage"));
    QVBoxLayout* column = pageWithBackBar(this);
    column->addWidget(
        new AssetIcon(QStringLiteral("assets/2024/tip-auth.png"), QSize(163, 163), std::nullopt, this), 0,
        Qt::AlignHCenter);
    column->addWidget(plainText(QStringLiteral("为了您的账号安全需要验证") +
                                    (c->isMobile() ? QStringLiteral("手机号") : QStringLiteral("邮箱")),
                                15, true, this));
    auto* name = plainText(c->name(), 14, false, this);
    name->setObjectName(QStringLiteral("contactName"));
    column->addWidget(name);
    auto* panel = new InputPanel(this);
    _code = makeField(QStringLiteral("请输入验证码"));
    setFocusProxy(_code);
    _code->setObjectName(QStringLiteral("codeField"));
    _code->setInputMethodHints(Qt::ImhDigitsOnly);
    _send = new LinkLabel(QStringLiteral("获取验证码"));
    _send->setObjectName(QStringLiteral("sendLabel"));
    panel->addRow(QStringLiteral("验证码"), _code, _send);
    column->addWidget(panel);
    column->addSpacing(16);
    _confirm = new SubmitButton(QStringLiteral("确认"), QStringLiteral("确认中..."), this);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(_confirm);
    column->addStretch();
    connect(_code, &QLineEdit::textChanged, this, [this](const QString& t) { _c->setCode(t); });
    // Clearing the field fires textChanged, which hands the controller an empty code once more;
    // that changes nothing, as the code was cleared before the signal.
    connect(_c, &LoginForgetCodeController::codeCleared, this, [this] { _code->clear(); });
    connect(_send, &LinkLabel::clicked, this, [this] { spawn(_c->send()); });
    connect(_confirm, &QPushButton::clicked, this, [this] { spawn(_c->checkCode()); });
    submitOnEnter({_code}, _confirm);
    // The controller calls update after changing _sent or _busy, and this is how the change
    // reaches the label and the button.
    follow(_c, this, [this] { rebuild(); });
}

// Adjusts the existing widgets instead of creating new ones, so the typed code and the focus
// survive an update.
void LoginForgetCodePage::rebuild() {
    _send->setText(_c->sent() ? QStringLiteral("已发送") : QStringLiteral("获取验证码"));
    _send->setActive(!_c->sent());
    _confirm->setBusy(_c->busy());
}

// ---- step 3 -------------------------------------------------------------------------------

LoginForgetPasswordController::LoginForgetPasswordController(QString t)
    : _token(std::move(t)), _api(&ApiService::instance()) {}

// Tests the two entries locally, emptiness before equality, so two empty fields are reported as a
// missing password and not accepted as equal. Only then is _busy set and the token from step 2
// sent along with the password.
QCoro::Task<void> LoginForgetPasswordController::doSavePassword() {
    if (_busy)
        co_return;
    if (ValueUtil::isEmptyString(_password)) {
        feedback().toast(QStringLiteral("新密码不能为空~"), ToastKind::Info);
        co_return;
    }
    if (_confirmation != _password) {
        feedback().toast(QStringLiteral("两次密码不一致~"), ToastKind::Info);
        co_return;
    }
    _busy = true;
    update();
    QPointer<LoginForgetPasswordController> self(this);
    const auto done = co_await _api->doModifyPassword(_password, QString(), _token);
    if (done.value_or(false)) {
        feedback().toast(QStringLiteral("保存成功"), ToastKind::Success);
        // The stored sign-in is dropped before home opens, so the account has to be entered again
        // with the new password.
        co_await ZorvConfig::deleteAuthentication();
        navigation().offAllNamed(QStringLiteral("/home"));
    }
    // Replacing the stack may have destroyed this page with its controller. After a failure the
    // page is normally still there, and releasing _busy allows another try.
    if (!self)
        co_return;
    _busy = false;
    update();
}

LoginForgetPasswordPage::LoginForgetPasswordPage(LoginForgetPasswordController* c, QWidget* parent)
    : QWidget(parent), _c(c) {
    setObjectName(QStringLiteral("loginForgetPasswordPage"));
    QVBoxLayout* column = pageWithBackBar(this);
    auto* first = new InputPanel(this);
    _password = makeField(QStringLiteral("请输入密码"));
    setFocusProxy(_password);
    _password->setObjectName(QStringLiteral("passwordField"));
    _password->setEchoMode(QLineEdit::Password);
    first->addRow(QStringLiteral("新密码"), _password);
    column->addWidget(first);
    auto* second = new InputPanel(this);
    _confirmation = makeField(QStringLiteral("请输入密码"));
    _confirmation->setObjectName(QStringLiteral("confirmationField"));
    _confirmation->setEchoMode(QLineEdit::Password);
    second->addRow(QStringLiteral("确认新密码"), _confirmation);
    // The labels are three and five characters long and sit in separate panels, so they are
    // aligned together once both rows exist.
    InputPanel::alignLabels({first, second});
    column->addWidget(second);
    column->addSpacing(16);
    _confirm = new SubmitButton(QStringLiteral("确认"), QStringLiteral("确认中..."), this);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(_confirm);
    column->addStretch();
    connect(_password, &QLineEdit::textChanged, this, [this](const QString& t) { _c->setPassword(t); });
    connect(_confirmation, &QLineEdit::textChanged, this,
            [this](const QString& t) { _c->setConfirmation(t); });
    connect(_confirm, &QPushButton::clicked, this, [this] { spawn(_c->doSavePassword()); });
    // Both fields are listed, so Enter in either one triggers the same button as a click.
    submitOnEnter({_password, _confirmation}, _confirm);
    // Only the busy state is shown again here; the entries stay as typed when saving fails.
    follow(_c, this, [this] { _confirm->setBusy(_c->busy()); });
}

} // namespace kavri

#include "moc_login_forget.cpp"
