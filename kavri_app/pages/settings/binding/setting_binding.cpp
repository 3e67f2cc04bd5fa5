#include "kavri_app/pages/settings/binding/setting_binding.h"
#include "kavri_app/component/util/layout_util.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/dialogs/identity_dialogs.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/done_at_once.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/login_entity.h"
#include "kavri_app/models/message_entity.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/platform/account_binding_bridge.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/route_builder.h"

#include <QLabel>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <memory>

namespace kavri {

namespace {

std::unique_ptr<SettingBindingController> makeBindingLogic(const RouteInfo&) {
    return std::make_unique<SettingBindingLogic>();
}

// Registered under the type other pages look for (the real-name form, the code page).
const PageRegistered kSettingBindingPage = registerPage<SettingBindingPage, SettingBindingController>(
    PageName::SettingBindingPage, BindingName::SettingBindingBinding, &makeBindingLogic);

const QString kPhoneWord = QStringLiteral("手机");
const QString kEmailWord = QStringLiteral("邮箱");

QString bindRoute(bool email) {
    return routeText(QStringLiteral("/login/forget"),
                     {{QStringLiteral("type"), email ? QStringLiteral("email") : QStringLiteral("mobile")},
                      {QStringLiteral("from"), QStringLiteral("bind")}});
}

QString weChatScope() {
    return QStringLiteral("snsapi_userinfo");
}

} // namespace

QString SettingBindingLogic::maskPhone(const QString& phone) {
    static const QRegularExpression run(QStringLiteral("\\d{4}"));
    const QRegularExpressionMatch m = run.match(phone, 3);
    if (!m.hasMatch())
        return phone;
    QString masked = phone;
    masked.replace(m.capturedStart(), 4, QStringLiteral("****"));
    return masked;
}

void SettingBindingLogic::onInit() {
    SettingBindingController::onInit();
    if (AccountBindingBridge* bridge = accountBindingBridge())
        connect(bridge, &AccountBindingBridge::weChatAuthorized, this,
                [this](const QString& code, const QString& state) {
                    // Only the answer to this page's last request, and only one with a code.
                    if (_state.isEmpty() || state != _state || code.isEmpty())
                        return;
                    _state.clear();
                    spawn(receiveWeChatCode(code));
                });
    spawn(pullData());
}

QString SettingBindingLogic::phone() const {
    return _member ? _member->Phone.value_or(QString()) : QString();
}
QString SettingBindingLogic::email() const {
    return _member ? _member->Email.value_or(QString()) : QString();
}
bool SettingBindingLogic::alipayBound() const {
    return _member && !_member->ali_openid.value_or(QString()).isEmpty();
}
bool SettingBindingLogic::weChatBound() const {
    return _member && !_member->wx_unionid.value_or(QString()).isEmpty();
}

QCoro::Task<void> SettingBindingLogic::pullData() {
    const QPointer<SettingBindingLogic> self(this);
    _method.clear();
    _methods.clear();
    const std::optional<MemberSelfEntity> answer = co_await accountApi().getMemberSelf();
    if (!self)
        co_return;
    self->_member = answer;
    if (answer)
        co_await UserManager::instance().setUser(std::make_shared<MemberSelfEntity>(*answer));
    if (!self)
        co_return;
    self->_maskedPhone.clear();
    if (!self->phone().isEmpty()) {
        self->_maskedPhone = maskPhone(self->phone());
        self->_methods << kPhoneWord;
        self->_method = kPhoneWord;
    }
    if (!self->email().isEmpty()) {
        self->_methods << kEmailWord;
        if (self->_method.isEmpty())
            self->_method = kEmailWord;
    }
    self->update();
}

QCoro::Task<void> SettingBindingLogic::bindWx() {
    const QPointer<SettingBindingLogic> self(this);
    AccountBindingBridge* bridge = accountBindingBridge();
    _state = newAuthorizationState();
    const QString state = _state;
    bool asked = false;
    if (bridge)
        asked = co_await bridge->requestWeChatAuth(weChatScope(), state);
    if (!asked) {
        if (self)
            self->_state.clear();
        feedback().toast(QStringLiteral("请先安装微信"), ToastKind::Error);
    }
}

QCoro::Task<void> SettingBindingLogic::receiveWeChatCode(QString code) {
    if (_binding)
        co_return;
    const QPointer<SettingBindingLogic> self(this);
    _binding = true;
    const std::optional<QVariant> done = co_await accountSettingsApi().doBindWx(code);
    if (!self)
        co_return;
    self->_binding = false;
    if (!done)
        co_return;
    feedback().toast(QStringLiteral("绑定成功"), ToastKind::Success);
    co_await self->pullData();
}

void SettingBindingLogic::bindAli() {
    feedback().toast(QStringLiteral("桌面端暂不支持支付宝授权，请在手机上完成绑定"), ToastKind::Info);
}

QCoro::Task<void> SettingBindingLogic::doSend(QString method) {
    _method = method;
    if (method == kPhoneWord) {
        const QString number = phone();
        const std::optional<MessageEntity> answer =
            co_await accountApi().sendCode(number, QStringLiteral("bind"));
        if (answer && answer->mess.value_or(QString()) == QLatin1String("ok"))
            feedback().toast(QStringLiteral("验证码已发送"), ToastKind::Success);
        co_return;
    }
    const QString address = email();
    const std::optional<MessageEntity> answer =
        co_await accountApi().sendEmailCode(address, QStringLiteral("bind"));
    if (answer && answer->mess.value_or(QString()) == QLatin1String("ok"))
        feedback().toast(QStringLiteral("验证码已发送，请到邮箱查看"), ToastKind::Success);
}

void SettingBindingLogic::doCheckNext(const QString& code, const QString& next) {
    spawn(checkCode(code, next));
}

QCoro::Task<void> SettingBindingLogic::checkCode(QString code, QString next) {
    std::optional<LoginEntity> answer;
    if (_method == kPhoneWord) {
        const QString number = phone();
        answer = co_await accountApi().checkSMSCode(number, code, QStringLiteral("bind"));
    } else {
        const QString address = email();
        answer = co_await accountApi().checkEmailCode(address, code, QStringLiteral("bind"));
    }
    if (!answer || answer->SessionId.value_or(QString()) != QLatin1String("ok"))
        co_return;
    navigation().toNamed(bindRoute(next == QLatin1String("toBindEmail")));
}

// ---- the page ----------------------------------------------------------------------------------------

SettingBindingPage::SettingBindingPage(SettingBindingController* controller, QWidget* parent)
    : QWidget(parent), _c(qobject_cast<SettingBindingLogic*>(controller)) {
    setObjectName(QStringLiteral("settingBindingPage"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("绑定信息"), this));
    l->addSpacing(settings_style::groupGap);
    _block = new blocks::Card(QColor(), this, 0);
    blocks::columnOf(_block);
    l->addWidget(_block);
    l->addStretch(1);
    if (_c)
        follow(_c, this, [this] { rebuild(); });
    rebuild();
}

void SettingBindingPage::rebuild() {
    QLayout* layout = _block->layout();
    clearLayout(layout);
    if (!_c)
        return;
    const QString unbound = QStringLiteral("未绑定");
    const struct {
        QString label;
        QString value;
    } rows[] = {
        {kPhoneWord, _c->phone().isEmpty() ? unbound : _c->maskedPhone()},
        {kEmailWord, _c->email().isEmpty() ? unbound : _c->email()},
        {QStringLiteral("支付宝账号"), _c->alipayBound() ? QStringLiteral("已绑定") : unbound},
        {QStringLiteral("微信账号"), _c->weChatBound() ? QStringLiteral("已绑定") : unbound},
    };
    const QPointer<SettingBindingPage> self(this);
    for (const auto& r : rows) {
        auto* row = new QWidget(_block);
        row->setObjectName(QString(QStringLiteral("bindingRow_") + r.label));
        row->setFixedHeight(settings_style::rowHeight);
        QHBoxLayout* rl =
            blocks::rowOf(row, 10, QMargins(settings_style::inset, 0, settings_style::inset, 0));
        rl->addWidget(textLabel(r.label, settings_style::labelSize, settings_style::ink(), row), 1);
        QLabel* value = textLabel(r.value, 14, settings_style::valueText, row);
        value->setObjectName(QStringLiteral("bindingValue"));
        rl->addWidget(value);
        const QString label = r.label;
        auto* change = blocks::tapBox(
            [self, label] {
                if (self)
                    self->change(label);
            },
            row);
        change->setObjectName(QStringLiteral("changeButton"));
        blocks::rowOf(change)->addWidget(
            textLabel(QStringLiteral("修改"), 14, settings_style::primary, change));
        rl->addWidget(change);
        layout->addWidget(row);
    }
}

void SettingBindingPage::change(const QString& row) {
    if (!_c)
        return;
    const QPointer<SettingBindingLogic> c = _c;
    const auto reloadAfter = [c](const QVariant&) {
        if (c)
            spawn(c->pullData());
    };
    if (row == kPhoneWord) {
        if (_c->phone().isEmpty())
            navigation().toNamed(bindRoute(false));
        else
            verify(QStringLiteral("toBindPhone"));
    } else if (row == kEmailWord) {
        if (_c->email().isEmpty())
            navigation().toNamed(bindRoute(true));
        else
            verify(QStringLiteral("toBindEmail"));
    } else if (row == QStringLiteral("支付宝账号")) {
        if (_c->alipayBound())
            navigation().toNamed(routeText(QStringLiteral("/settings/binding/unbind"),
                                           {{QStringLiteral("type"), QStringLiteral("支付宝")}}),
                                 {}, reloadAfter);
        else
            _c->bindAli();
    } else {
        if (_c->weChatBound())
            navigation().toNamed(routeText(QStringLiteral("/settings/binding/unbind"),
                                           {{QStringLiteral("type"), QStringLiteral("微信")}}),
                                 {}, reloadAfter);
        else
            spawn(_c->bindWx());
    }
}

void SettingBindingPage::verify(const QString& next) {
    const QPointer<SettingBindingLogic> c = _c;
    BindingValues values;
    values.width = width();
    values.phone = _c->maskedPhone();
    values.email = _c->email();
    values.method = _c->method();
    values.methods = _c->methods();
    values.sendCode = [c](QString method) -> QCoro::Task<void> {
        if (!c)
            return doneAtOnce();
        return c->doSend(std::move(method));
    };
    values.next = [c, next](const QString& code) {
        if (c)
            c->doCheckNext(code, next);
    };
    showDialogFor(this, [values](PanelClose close) { return new BindingDialog(values, close); });
}

} // namespace kavri

#include "moc_setting_binding.cpp"
