#include "kavri_app/pages/login/login_verify_code_controller.h"

#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/message_entity.h"
#include "kavri_app/pages/login/login_completion.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/value_util.h"

#include <QPointer>

namespace kavri {

namespace {
constexpr int kRetryCountdown = 30;
}

LoginVerifyCodeController::LoginVerifyCodeController() : _api(&ApiService::instance()) {}

bool LoginVerifyCodeController::timerRunning() const {
    return _timer && scheduler().isActive(_timer);
}

void LoginVerifyCodeController::setAgreementLink() {
    _agreed = !_agreed;
    update();
}

QCoro::Task<void> LoginVerifyCodeController::send() {
    // One code request at a time: a second tap while one is on its way sends nothing.
    if (!_canSend || _sending)
        co_return;
    if (!ValueUtil::isEmptyString(_code)) {
        _code.clear();
        Q_EMIT codeCleared();
        update();
    }
    if (ValueUtil::isEmptyString(_phone)) {
        feedback().toast(QStringLiteral("请输入手机号"), ToastKind::Info);
        co_return;
    }
    _code.clear();
    _sending = true;
    update();
    QPointer<LoginVerifyCodeController> self(this);
    const auto answer = co_await _api->sendCode(_phone, QString());
    if (!self)
        co_return;
    _sending = false;
    if (answer && answer->mess == QStringLiteral("ok")) {
        _canSend = false;
        feedback().toast(QStringLiteral("验证码已发送"), ToastKind::Success);
        startTimer();
    }
    update();
}

void LoginVerifyCodeController::startTimer() {
    cancelTimer();
    _timer = scheduler().periodic(1000, this, [this] { tick(); });
}

void LoginVerifyCodeController::cancelTimer() {
    if (_timer)
        scheduler().cancel(_timer);
    _timer = 0;
}

void LoginVerifyCodeController::tick() {
    if (_countdown > 0) {
        --_countdown;
        _sendLabel = QStringLiteral("已发送") + QString::number(_countdown) + QLatin1Char('s');
        _canSend = false;
    } else {
        cancelTimer();
        _countdown = kRetryCountdown;
        _sendLabel = QStringLiteral("重新获取");
        _canSend = true;
    }
    update();
}

void LoginVerifyCodeController::onClose() {
    // A countdown has nothing left to count for once its page is gone.
    cancelTimer();
}

QCoro::Task<void> LoginVerifyCodeController::login() {
    if (_busy)
        co_return;
    if (ValueUtil::isEmptyString(_phone)) {
        feedback().toast(QStringLiteral("请输入手机号"), ToastKind::Info);
        co_return;
    }
    if (ValueUtil::isEmptyString(_code)) {
        feedback().toast(QStringLiteral("请输入验证码"), ToastKind::Info);
        co_return;
    }
    if (!_agreed) {
        feedback().toast(QStringLiteral("请同意协议"), ToastKind::Info);
        co_return;
    }
    _busy = true;
    update();
    QPointer<LoginVerifyCodeController> self(this);
    feedback().showLoading();
    auto answer = co_await _api->codeLogin(_phone, _code);
    if (!answer)
        feedback().dismissLoading();
    co_await completeSignIn(std::move(answer));
    if (!self)
        co_return;
    _busy = false;
    update();
}

} // namespace kavri

#include "moc_login_verify_code_controller.cpp"
