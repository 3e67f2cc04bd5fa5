#include "kavri_app/pages/login/login_password_controller.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/pages/login/login_completion.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

LoginPasswordController::LoginPasswordController() : _api(&ApiService::instance()) {}

void LoginPasswordController::setAgreementLink() {
    _agreed = !_agreed;
    update();
}

QCoro::Task<void> LoginPasswordController::login() {
    if (_busy)
        co_return;
    if (ValueUtil::isEmptyString(_account)) {
        feedback().toast(QStringLiteral("请输入账号/手机号"), ToastKind::Info);
        co_return;
    }
    if (ValueUtil::isEmptyString(_password)) {
        feedback().toast(QStringLiteral("请输入密码"), ToastKind::Info);
        co_return;
    }
    if (!_agreed) {
        feedback().toast(QStringLiteral("请同意协议"), ToastKind::Info);
        co_return;
    }
    _busy = true;
    update();
    QPointer<LoginPasswordController> self(this);
    feedback().showLoading();
    auto answer = co_await _api->pwdLogin(_account, _password);
    if (!answer)
        feedback().dismissLoading(); // the error toast stands in its place
    co_await completeSignIn(std::move(answer));
    // A successful sign-in has replaced the stack, and with it this controller.
    if (!self)
        co_return;
    _busy = false;
    update();
}

} // namespace kavri

#include "moc_login_password_controller.cpp"
