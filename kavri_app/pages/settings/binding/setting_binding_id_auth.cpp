/*
 * Collects a legal name and an identity number, checks them locally and has the server verify
 * them. Typing in the two fields is copied into the controller through its setters, so the
 * controller works on its own strings and does not read the widgets. The submit button spawns
 * doVerifyCard(), which runs the local checks, marks the controller busy and awaits verifyNow()
 * for the request and its messages. The busy text, "0" or "1", drives both the button state and
 * the guard against a second request.
 */
#include "kavri_app/pages/settings/binding/setting_binding_id_auth.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/logic/setting_binding_controller.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

const PageRegistered kSettingBindingIdAuthPage =
    registerPage<SettingBindingIdAuthPage, SettingBindingIdAuthController>(
        PageName::SettingBindingIdAuthPage, BindingName::SettingBindingIdAuthBinding);

// The identity number travels under the key "code", although the controller calls it a number.
QVariantMap verificationFields(const QString& name, const QString& number) {
    return {{QStringLiteral("name"), name}, {QStringLiteral("code"), number}};
}

QLineEdit* idAuthField(const QString& hint, int limit, QWidget* parent) {
    auto* f = new QLineEdit(parent);
    f->setPlaceholderText(hint);
    limitCharacters(f, limit);
    f->setFixedHeight(44);
    f->setFont(pixelFont(14));
    f->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:transparent;color:%1;}")
                         .arg(settings_style::ink().name()));
    return f;
}

} // namespace

// The checks run in order and stop at the first failure, so one tap gives at most one hint: with
// both fields empty just 请输入姓名 appears. Busy is set after them, so a rejected input has nothing to
// reset.
QCoro::Task<void> SettingBindingIdAuthController::doVerifyCard() {
    if (_busy != QLatin1String("0"))
        co_return;
    if (ValueUtil::isEmptyString(_name)) {
        feedback().toast(QStringLiteral("请输入姓名"), ToastKind::Info);
        co_return;
    }
    if (ValueUtil::isEmptyString(_number)) {
        feedback().toast(QStringLiteral("请输入身份证号"), ToastKind::Info);
        co_return;
    }
    if (!ValueUtil::verifyCardId(_number)) {
        feedback().toast(QStringLiteral("身份证号不符"), ToastKind::Info);
        co_return;
    }
    // The controller may be destroyed while the request is out, so the busy text is written back
    // only if this pointer still holds.
    const QPointer<SettingBindingIdAuthController> self(this);
    _busy = QStringLiteral("1");
    update();
    co_await verifyNow();
    if (!self)
        co_return;
    self->_busy = QStringLiteral("0");
    self->update();
}

// Reads both members before its await and none after it, so the remaining steps do not depend on
// the controller still existing. The loading notice is dismissed before the result is looked at,
// which covers acceptance, refusal and an empty result alike.
QCoro::Task<void> SettingBindingIdAuthController::verifyNow() {
    const QVariantMap fields = verificationFields(_name, _number);
    feedback().showLoading(QStringLiteral("验证中..."));
    const std::optional<bool> done = co_await accountSettingsApi().doVerifyCard(fields);
    feedback().dismissLoading();
    if (!(done && *done))
        co_return; // the request layer has shown the server's reason
    feedback().toast(QStringLiteral("绑定成功"), ToastKind::Success);
    // An open binding page shows the new state; without one there is nothing to refresh.
    if (auto* binding = di().find<SettingBindingController>())
        spawn(binding->pullData());
}

SettingBindingIdAuthPage::SettingBindingIdAuthPage(SettingBindingIdAuthController* controller,
                                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("settingBindingIdAuthPage"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::card());
    QVBoxLayout* l = blocks::columnOf(this);
    l->addWidget(new TitleBar(QStringLiteral("实名认证"), this));
    auto* content = new QWidget;
    QVBoxLayout* cl = blocks::columnOf(content, 0, QMargins(16, 16, 16, 16));
    auto* box = new blocks::Card(settings_style::band, content, 10);
    QVBoxLayout* bl = blocks::columnOf(box, 0, QMargins(16, 4, 16, 4));
    _name = idAuthField(QStringLiteral("请输入姓名"), SettingBindingIdAuthController::kNameLimit, box);
    _name->setObjectName(QStringLiteral("realNameField"));
    _number =
        idAuthField(QStringLiteral("请输入身份证号"), SettingBindingIdAuthController::kNumberLimit, box);
    _number->setObjectName(QStringLiteral("idNumberField"));
    // Moves a field, created as a child of the card, into its own row. The label is fixed at 64
    // pixels and the field takes the remaining width, so both inputs start at the same position.
    const auto row = [box, bl](const QString& label, QLineEdit* field) {
        auto* r = new QWidget(box);
        QHBoxLayout* rl = blocks::rowOf(r, 12);
        QLabel* name = textLabel(label, 14, settings_style::ink(), r);
        name->setFixedWidth(64);
        rl->addWidget(name);
        field->setParent(r);
        rl->addWidget(field, 1);
        bl->addWidget(r);
    };
    row(QStringLiteral("姓 名"), _name);
    row(QStringLiteral("身份证号"), _number);
    cl->addWidget(box);
    cl->addSpacing(24);
    _submit = settings_ui::filledButton(QStringLiteral("认证绑定"), settings_style::primary, 45, 20, 15,
                                        settings_style::onAccent, content);
    _submit->setObjectName(QStringLiteral("verifyCardButton"));
    cl->addWidget(_submit);
    cl->addStretch(1);
    l->addWidget(settings_ui::scrollColumn(content, this), 1);
    if (!controller)
        return;
    // Without a controller the page is laid out but its fields and button stay unconnected. The
    // handlers hold a guarded pointer, so a signal that arrives after the controller's destruction
    // does nothing.
    const QPointer<SettingBindingIdAuthController> c(controller);
    connect(_name, &QLineEdit::textChanged, this, [c](const QString& t) {
        if (c)
            c->setName(t);
    });
    connect(_number, &QLineEdit::textChanged, this, [c](const QString& t) {
        if (c)
            c->setNumber(t);
    });
    connect(_submit, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->doVerifyCard());
    });
    // The callback captures the button itself rather than the page. It enables the button for "0"
    // and disables it for "1" or once the controller is gone.
    QPushButton* submit = _submit;
    follow(controller, submit,
           [submit, c] { settings_ui::setButtonEnabled(submit, c && c->busy() == QLatin1String("0")); });
}

} // namespace kavri

#include "moc_setting_binding_id_auth.cpp"
