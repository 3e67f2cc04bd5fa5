/*
 * Binds a WeChat or Alipay account through the platform bridge and then has the server confirm it.
 * bindAli runs as one coroutine to the end: installed check, authorisation text, the Alipay app,
 * then the server. bindWx only sends the request and ends; the answer arrives later as a bridge
 * signal, caught by a WeChatBindingRequest that the bridge owns. Both paths call the bound
 * callback only after the server has answered, and both work from copies, since the dialog logic
 * may be destroyed while they wait.
 */
#include "kavri_app/manager/account/secure_binding_dialog_logic.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/json/json.h"
#include "kavri_app/platform/account_binding_bridge.h"
#include "kavri_app/service/api_service.h"

#include <QPointer>

namespace kavri {

namespace {

// Counts the listeners alive now: the constructor raises it and the destructor lowers it, so an
// answer, a refused request and the end of the bridge all balance.
int& pendingCount() {
    static int n = 0;
    return n;
}

// The authorisation text of GETALIAUTHURL's data.
QString aliAuthText(const QVariant& v) {
    if (!v.isValid() || json::isNull(v))
        return {};
    // toString gives an empty text for a map or a list, so these are written out as JSON.
    if (v.metaType().id() == QMetaType::QVariantMap || v.metaType().id() == QMetaType::QVariantList)
        return QString::fromUtf8(json::write(v));
    return v.toString();
}

// Takes its arguments by value, because the listener that starts it is deleted while the server
// call may still be running.
QCoro::Task<void> sendWeChatCode(ApiService* api, QString code, std::function<void()> onBound) {
    const std::optional<QVariant> bound = co_await api->doBindWx(code);
    if (!bound)
        co_return;
    feedback().toast(QStringLiteral("绑定成功"), ToastKind::Success);
    if (onBound)
        onBound();
}

// The listener of one WeChat request; it lives with the bridge until its answer came.
class WeChatBindingRequest final : public QObject {
public:
    WeChatBindingRequest(AccountBindingBridge* bridge, QString state, ApiService* api,
                         std::function<void()> onBound)
        : QObject(bridge), _state(std::move(state)), _api(api), _onBound(std::move(onBound)) {
        ++pendingCount();
        connect(bridge, &AccountBindingBridge::weChatAuthorized, this,
                [this](const QString& code, const QString& state) { answered(code, state); });
    }
    ~WeChatBindingRequest() override { --pendingCount(); }

private:
    void answered(const QString& code, const QString& state) {
        if (_done || state != _state || code.isEmpty())
            return;
        // Set first, because deleteLater removes the listener only once control is back in the
        // event loop.
        _done = true;
        disconnect();
        spawn(sendWeChatCode(_api, code, _onBound));
        deleteLater();
    }

    QString _state;
    ApiService* _api;
    std::function<void()> _onBound;
    bool _done = false;
};

} // namespace

SecureBindingDialogLogic::SecureBindingDialogLogic(ApiService* api, QObject* parent)
    : Controller(parent), _api(api ? api : &ApiService::instance()) {}

int SecureBindingDialogLogic::pendingWeChatRequests() {
    return pendingCount();
}

QCoro::Task<bool> SecureBindingDialogLogic::bindWx() {
    AccountBindingBridge* bridge = accountBindingBridge();
    bool asked = false;
    if (bridge) {
        const QString state = newAuthorizationState();
        // Made before the request goes out, so an answer that comes during the await finds its
        // listener.
        QPointer<WeChatBindingRequest> request = new WeChatBindingRequest(bridge, state, _api, _onBound);
        asked = co_await bridge->requestWeChatAuth(QStringLiteral("snsapi_userinfo"), state);
        // The bridge may have deleted its child during the await; the QPointer then reads null.
        if (!asked && request)
            delete request.data();
    }
    if (!asked)
        feedback().toast(QStringLiteral("请先安装微信"), ToastKind::Error);
    co_return asked;
}

QCoro::Task<bool> SecureBindingDialogLogic::bindAli() {
    // The flow goes on after the dialog has closed: keep what it needs.
    ApiService* api = _api;
    const std::function<void()> bound = _onBound;
    AccountBindingBridge* bridge = accountBindingBridge();
    bool installed = false;
    if (bridge)
        installed = co_await bridge->isAlipayInstalled();
    if (!installed) {
        feedback().toast(QStringLiteral("请先安装支付宝"), ToastKind::Error);
        co_return false;
    }
    const std::optional<QVariant> authText = co_await api->getAliAuthUrl();
    if (!authText)
        co_return false;
    const QString text = aliAuthText(*authText);
    // Fetched again, since the pointer read before the awaits may be out of date.
    bridge = accountBindingBridge();
    if (!bridge)
        co_return false;
    const QVariantMap result = co_await bridge->alipayAuth(text);
    if (!result.contains(QStringLiteral("result")))
        co_return false;
    bool done = false;
    const QStringList parts = result.value(QStringLiteral("result")).toString().split(QLatin1Char('&'));
    // For example "success=true&auth_code=abc" gives two parts; the first is skipped and the
    // second splits into "auth_code" and "abc", which goes to the server.
    for (const QString& part : parts) {
        if (!part.contains(QLatin1String("auth_code")))
            continue;
        const QStringList pieces = part.split(QLatin1Char('='));
        if (pieces.size() < 2)
            continue;
        const QString authCode = pieces[1];
        const std::optional<QVariant> info = co_await api->getAlipayInfo(authCode);
        if (info) {
            feedback().toast(QStringLiteral("绑定成功"), ToastKind::Success);
            if (bound)
                bound();
            done = true;
        }
    }
    co_return done;
}

} // namespace kavri
