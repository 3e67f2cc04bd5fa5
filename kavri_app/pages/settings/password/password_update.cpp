/*
 * Sets a first password or changes an existing one, with the mode fixed when the controller is
 * created. In change mode the page adds a code row: send() requests a code, a one-second timer
 * counts down, and kCodeId tells the code control to redraw. The fields push their text into the
 * controller on each edit, and doSavePassword checks those copies before savePassword sends them.
 * A first password leads on to the home route; a changed one deletes the authentication and leads
 * to the password sign-in.
 */
#include "kavri_app/pages/settings/password/password_update.h"

#include "kavri_app/component/appbar/app_bars.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/models/message_entity.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service_account.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/theme/settings_style.h"
#include "kavri_app/utils/value_util.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace kavri {

namespace {

// Must stay equal to the literal that registering() compares with in the class. If the two
// differed, a controller created for registration would behave as a password change.
const QString kRegisterWord = QStringLiteral("register");

// Gives fromRoute as the factory, because the controller's mode depends on the route's arguments.
const PageRegistered kPasswordUpdatePage = registerPage<PasswordUpdatePage, PasswordUpdateController>(
    PageName::PasswordUpdatePage, BindingName::PasswordUpdateBinding, &PasswordUpdateController::fromRoute);

// Builds a masked field that holds at most kPasswordLimit (20) characters. The colour passed as
// cursor is applied to the selection background.
QLineEdit* passwordLine(QWidget* parent, const QString& name, const QColor& cursor) {
    auto* f = new QLineEdit(parent);
    f->setObjectName(name);
    f->setEchoMode(QLineEdit::Password);
    f->setMaxLength(PasswordUpdateController::kPasswordLimit);
    f->setPlaceholderText(QStringLiteral("点击输入密码"));
    f->setFixedHeight(34);
    // Keeps input methods out of the masked field, so text comes from direct key input and not
    // from a composition window.
    f->setAttribute(Qt::WA_InputMethodEnabled, false);
    f->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:transparent;color:%1;"
                                    "selection-background-color:%2;}")
                         .arg(settings_style::ink().name(), cursor.name()));
    return f;
}

// Takes over a field that may already have another parent. The label's fixed 70 px make the fields
// of all rows start at the same x position.
QWidget* passwordRow(const QString& label, QWidget* field, QWidget* parent) {
    auto* r = new QWidget(parent);
    QHBoxLayout* l = blocks::rowOf(r, 8, QMargins(16, 6, 16, 6));
    QLabel* name = textLabel(label, 14, settings_style::ink(), r);
    name->setFixedWidth(70);
    l->addWidget(name);
    field->setParent(r);
    l->addWidget(field, 1);
    return r;
}

} // namespace

PasswordUpdateController::PasswordUpdateController(bool registering)
    : _fromPage(registering ? kRegisterWord : QString()) {
    // The number is copied once, at creation. Without a profile or a phone in it the text is
    // empty, and send() then makes no request.
    _phone = ZorvConfig::profile() ? ZorvConfig::profile()->Phone.value_or(QString()) : QString();
}

std::unique_ptr<PasswordUpdateController> PasswordUpdateController::fromRoute(const RouteInfo& route) {
    // Only the argument map carries the register mode: a route text's query is read by nobody here,
    // so a link cannot turn the change into a password set without the old one's code.
    return std::make_unique<PasswordUpdateController>(
        route.arguments.value(QStringLiteral("fromPage")).toString() == kRegisterWord);
}

// The counterpart of fromRoute: key and word have to match what is read there, or the form opens
// in change mode.
QVariantMap PasswordUpdateController::registerArguments() {
    return {{QStringLiteral("fromPage"), kRegisterWord}};
}

void PasswordUpdateController::onInit() {
    Controller::onInit();
    // The page copies title() into its bar while it is being built, so the title has to be set
    // before then.
    _title = registering() ? QStringLiteral("设置密码") : QStringLiteral("修改密码");
}

void PasswordUpdateController::onClose() {
    // Stops the countdown before the base class closes, so no tick runs on a closed controller.
    cancelTimer();
    Controller::onClose();
}

QCoro::Task<void> PasswordUpdateController::send() {
    // Two separate locks: _maySend is false during the countdown, _sending is true while a request
    // is out.
    if (!_maySend || _sending)
        co_return;
    // A code typed for an earlier message is dropped. The signal empties the field on the page,
    // which reports the empty text back through setCode; the two copies therefore agree.
    if (!ValueUtil::isEmptyString(_code)) {
        _code.clear();
        Q_EMIT codeCleared();
        update({kCodeId});
    }
    if (ValueUtil::isEmptyString(_phone))
        co_return;
    co_await sendPost();
}

QCoro::Task<void> PasswordUpdateController::sendPost() {
    // Guards the members used after the await, since the page can be left while the message is
    // being requested.
    const QPointer<PasswordUpdateController> self(this);
    _sending = true;
    _code.clear();
    update({kCodeId});
    const QString phone = _phone;
    const std::optional<MessageEntity> answer =
        co_await accountApi().sendCode(phone, QStringLiteral("modpass"));
    if (!self)
        co_return;
    _sending = false;
    // Anything but "ok" leaves _maySend true, so the member can try again at once and no countdown
    // starts.
    if (answer && answer->mess.value_or(QString()) == QLatin1String("ok")) {
        // Locked here as well as in tick(), because the first tick comes a full second later and
        // the control would be open until then.
        _maySend = false;
        feedback().toast(QStringLiteral("验证码已发送"), ToastKind::Success);
        startTimer();
    }
    update({kCodeId});
}

void PasswordUpdateController::startTimer() {
    // Ends an earlier timer first; two running at once would count down twice a second.
    cancelTimer();
    _timer = scheduler().periodic(1000, this, [this] { tick(); });
}

void PasswordUpdateController::tick() {
    // Starting from 30, the first tick shows "已发送29s" and the thirtieth "已发送0s". The thirty-first
    // takes the other branch: it stops the timer, puts the count back to 30 and opens the control
    // under "重新获取".
    if (_countdown > 0) {
        --_countdown;
        _codeText = QStringLiteral("已发送") + QString::number(_countdown) + QStringLiteral("s");
        _maySend = false;
    } else {
        cancelTimer();
        _countdown = kCountdown;
        _codeText = QStringLiteral("重新获取");
        _maySend = true;
    }
    update({kCodeId});
}

void PasswordUpdateController::cancelTimer() {
    // An id of 0 stands for no timer, so calling this again, or before a timer was started,
    // changes nothing.
    if (_timer)
        scheduler().cancel(_timer);
    _timer = 0;
}

QCoro::Task<void> PasswordUpdateController::doSavePassword() {
    // savePassword sets _saving before its first await, so a second tap during a save ends here.
    if (_saving)
        co_return;
    // The checks run in order and stop at the first failure, so one toast appears per tap. An
    // empty pair would pass the equality test below, which is why emptiness is tested first.
    if (ValueUtil::isEmptyString(_password)) {
        feedback().toast(QStringLiteral("新密码不能为空~"), ToastKind::Info);
        co_return;
    }
    if (_password != _confirmation) {
        feedback().toast(QStringLiteral("两次密码不一致~"), ToastKind::Info);
        co_return;
    }
    // A change goes out only with the code the member was sent.
    if (!registering() && ValueUtil::isEmptyString(_code)) {
        feedback().toast(QStringLiteral("请输入验证码"), ToastKind::Info);
        co_return;
    }
    co_await savePassword();
}

QCoro::Task<void> PasswordUpdateController::savePassword() {
    const QPointer<PasswordUpdateController> self(this);
    _saving = true;
    update();
    // Copies for the request: the fields stay editable while it is out, and later edits must not
    // change what is sent.
    const QString password = _password;
    const QString code = _code;
    if (registering()) {
        const std::optional<bool> done = co_await accountSettingsApi().settingPWD(password);
        // A missing answer and a false one both count as failure. The button is released for
        // another try, provided the controller still exists.
        if (!(done && *done)) {
            if (self) {
                self->_saving = false;
                self->update();
            }
            co_return;
        }
        feedback().toast(QStringLiteral("保存成功"), ToastKind::Success);
        // _saving stays true on success, so the button is not released while the routes are being
        // replaced.
        navigation().offAllNamed(QStringLiteral("/home"));
        co_return;
    }
    const std::optional<bool> done = co_await accountApi().doModifyPassword(password, code);
    if (!(done && *done)) {
        if (self) {
            self->_saving = false;
            self->update();
        }
        co_return;
    }
    feedback().toast(QStringLiteral("保存成功，重新登录"), ToastKind::Success);
    // The authentication is deleted before the sign-in route opens, so the member arrives there
    // signed out. From here on no member of the controller is used.
    co_await ZorvConfig::deleteAuthentication();
    navigation().offAllNamed(QStringLiteral("/login/password"));
}

// ---- the page --------------------------------------------------------------------------------

PasswordUpdatePage::PasswordUpdatePage(PasswordUpdateController* controller, QWidget* parent)
    : QWidget(parent), _c(controller) {
    setObjectName(QStringLiteral("passwordUpdatePage"));
    setAutoFillBackground(true);
    fillBackground(this, settings_style::page());
    QVBoxLayout* l = blocks::columnOf(this);
    // Read once, as the mode does not change during the controller's life. A page without a
    // controller is treated as a change.
    const bool registering = _c && _c->registering();
    ExAppBarOptions bar;
    if (registering)
        bar.leading = new QWidget; // no way back from the first password
    auto* appBar = new ExAppBar(_c ? _c->title() : QString(), bar, this);
    appBar->setObjectName(QStringLiteral("passwordAppBar"));
    l->addWidget(appBar);
    l->addWidget(body(), 1);
}

QWidget* PasswordUpdatePage::body() {
    auto* body = new QWidget(this);
    QVBoxLayout* bl = blocks::columnOf(body, 0, QMargins(16, 16, 16, 16));
    auto* card = new blocks::Card(QColor(), body, 10);
    QVBoxLayout* cl = blocks::columnOf(card, 0, QMargins(0, 6, 0, 6));
    _password = passwordLine(card, QStringLiteral("newPasswordField"), settings_style::primary);
    _confirmation = passwordLine(card, QStringLiteral("confirmPasswordField"), settings_style::primary);
    cl->addWidget(passwordRow(QStringLiteral("新密码"), _password, card));
    cl->addWidget(passwordRow(QStringLiteral("确认新密码"), _confirmation, card));
    // Shared by the handlers below, each of which tests it first because the fields can outlive
    // the controller.
    const QPointer<PasswordUpdateController> c = _c;
    connect(_password, &QLineEdit::textChanged, this, [c](const QString& t) {
        if (c)
            c->setPassword(t);
    });
    connect(_confirmation, &QLineEdit::textChanged, this, [c](const QString& t) {
        if (c)
            c->setConfirmation(t);
    });
    // The code row belongs to the change form alone. In register mode _codeField and _codeControl
    // stay null, so callers of codeField() and codeControl() must allow for that.
    if (_c && !_c->registering()) {
        auto* codeRow = new QWidget(card);
        _codeField = new QLineEdit(codeRow);
        _codeField->setObjectName(QStringLiteral("codeField"));
        _codeField->setPlaceholderText(QStringLiteral("请输入验证码"));
        _codeField->setMaxLength(PasswordUpdateController::kCodeLimit);
        // Accepts digits only; the star also lets the field be empty, which is its state at the
        // start and after a new request.
        _codeField->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), _codeField));
        _codeField->setStyleSheet(QStringLiteral("QLineEdit{border:none;background:transparent;color:%1;}")
                                      .arg(settings_style::ink().name()));
        QHBoxLayout* rl = blocks::rowOf(codeRow, 10);
        rl->addWidget(_codeField, 1);
        auto* separator = new QWidget(codeRow);
        separator->setFixedSize(1, 14);
        separator->setAutoFillBackground(true);
        fillBackground(separator, settings_style::valueText);
        rl->addWidget(separator);
        auto* control = blocks::tapBox(
            [c] {
                if (c)
                    spawn(c->send());
            },
            codeRow);
        control->setObjectName(QStringLiteral("codeControl"));
        _codeControl = textLabel(QString(), 12, settings_style::codeReady, control);
        blocks::rowOf(control)->addWidget(_codeControl);
        rl->addWidget(control);
        cl->addWidget(passwordRow(QStringLiteral("验证码"), codeRow, card));
        connect(_codeField, &QLineEdit::textChanged, this, [c](const QString& t) {
            if (c)
                c->setCode(t);
        });
        // Clearing a filled field emits textChanged, so setCode runs with empty text right after
        // the signal.
        connect(_c, &PasswordUpdateController::codeCleared, _codeField, &QLineEdit::clear);
        QLabel* label = _codeControl;
        follow(
            _c, label,
            [label, c] {
                if (!c)
                    return;
                label->setText(c->codeText());
                // The ready colour needs both conditions. While the request is out maySend() is
                // still true, and sending() alone keeps the control in its waiting colour.
                label->setStyleSheet(QStringLiteral("color:%1;")
                                         .arg((c->maySend() && !c->sending() ? settings_style::codeReady
                                                                             : settings_style::codeWaiting)
                                                  .name()));
            },
            PasswordUpdateController::kCodeId);
    }
    bl->addWidget(card);
    bl->addSpacing(16);
    _save = settings_ui::filledButton(QStringLiteral("保存"), settings_style::primary, 36, 15, 14,
                                      settings_style::onAccent, body);
    _save->setObjectName(QStringLiteral("savePasswordButton"));
    connect(_save, &QPushButton::clicked, this, [c] {
        if (c)
            spawn(c->doSavePassword());
    });
    bl->addWidget(_save);
    bl->addSpacing(12);
    QLabel* note =
        textLabel(QStringLiteral("密码至少6位，包含数字/字母组合"), 12, settings_style::hint, body);
    bl->addWidget(note, 0, Qt::AlignHCenter);
    bl->addStretch(1);
    if (_c) {
        QPushButton* save = _save;
        // Follows the controller without an id, matching the plain update() calls in savePassword.
        // A controller that is gone counts as not ready and disables the button.
        follow(_c, save, [save, c] { settings_ui::setButtonEnabled(save, c && !c->saving()); });
    }
    return body;
}

} // namespace kavri

#include "moc_password_update.cpp"
