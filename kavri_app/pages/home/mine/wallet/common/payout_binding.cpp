/*
 * Runs the two account bindings as coroutines that report through toasts and the bound() signal.
 * Alipay is one chain: the bridge is asked, its result text is parsed and the code goes to the
 * server, all inside bindAli(). WeChat is split: bindWx() only sends the request, and the code
 * comes back through the bridge's signal to onWeChatAuthorized(), which spawns sendWeChatCode().
 * The pending state text joins the two halves, so it must be stored before the request leaves. The
 * object may be destroyed at a co_await, so members are reached through a QPointer afterwards.
 */
#include "kavri_app/pages/home/mine/wallet/common/payout_binding.h"

#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/json/json.h"
#include "kavri_app/models/member_self_entity.h"
#include "kavri_app/platform/account_binding_bridge.h"
#include "kavri_app/service/api_service_account_settings.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QVariantMap>

namespace kavri {

namespace {

// The authorisation text of GETALIAUTHURL's data.
QString payoutAuthText(const QVariant& v) {
    if (!v.isValid() || json::isNull(v))
        return {};
    // QVariant::toString() gives an empty string for a map, so structured data is written back as
    // JSON text instead.
    if (v.metaType().id() == QMetaType::QVariantMap || v.metaType().id() == QMetaType::QVariantList)
        return QString::fromUtf8(json::write(v));
    return v.toString();
}

// The authorisation code of Alipay's result text ("success=true&auth_code=…&user_id=…"): the
// value of the first piece whose key is "auth_code"; empty when there is none.
QString payoutAuthCode(const QString& result) {
    const QStringList pieces = result.split(QLatin1Char('&'));
    for (const QString& piece : pieces) {
        const qsizetype eq = piece.indexOf(QLatin1Char('='));
        // For "success=true&auth_code=ab12&user_id=7" the second piece has eq = 9, and mid(10)
        // gives "ab12". A piece "auth_code=" is passed over because nothing follows its sign. Only
        // the first "=" splits, so a value that contains one stays whole.
        if (eq > 0 && piece.left(eq).trimmed() == QLatin1String("auth_code") && eq + 1 < piece.size())
            return piece.mid(eq + 1);
    }
    return {};
}

} // namespace

QString payoutAccountType(PayoutAccount account) {
    return account == PayoutAccount::Alipay ? QStringLiteral("3") : QStringLiteral("2");
}

QString payoutAccountName(PayoutAccount account) {
    return account == PayoutAccount::Alipay ? QStringLiteral("支付宝") : QStringLiteral("微信");
}

bool payoutAccountBound(const MemberSelfEntity* member, PayoutAccount account) {
    // No member record counts as not bound.
    if (!member)
        return false;
    return !ValueUtil::isEmptyString(account == PayoutAccount::Alipay ? member->ali_openid
                                                                      : member->wx_unionid);
}

PayoutBinding::PayoutBinding(QObject* parent) : QObject(parent) {}

QCoro::Task<bool> PayoutBinding::bindAli() {
    // The task runs at once up to its first suspension, so the flag is already set when the first
    // call returns and a second tap ends here.
    if (_aliBusy)
        co_return false;
    const QPointer<PayoutBinding> self(this);
    _aliBusy = true;
    // Kept outside the try block so that success, refusal and exception all meet at the code below
    // that clears the busy flag.
    bool done = false;
    // The Alipay app answers outside the program: any failure of the bridge ends the binding
    // with its message and leaves the page as it was.
    try {
        AccountBindingBridge* bridge = accountBindingBridge();
        bool installed = false;
        if (bridge)
            installed = co_await bridge->isAlipayInstalled();
        if (!installed) {
            feedback().toast(QStringLiteral("请先安装支付宝"), ToastKind::Error);
        } else {
            const std::optional<QVariant> authText = co_await accountSettingsApi().getAliAuthUrl();
            // Fetched again because a raw bridge pointer should not be carried across the awaits
            // above.
            bridge = accountBindingBridge();
            if (self && authText && bridge) {
                const QString text = payoutAuthText(*authText);
                const QVariantMap result = co_await bridge->alipayAuth(text);
                const QString code = payoutAuthCode(result.value(QStringLiteral("result")).toString());
                // A result without a code ends quietly: no toast, and the task returns false.
                if (self && !code.isEmpty()) {
                    const std::optional<QVariant> info = co_await accountSettingsApi().getAlipayInfo(code);
                    if (info && self) {
                        feedback().toast(QStringLiteral("绑定成功"), ToastKind::Success);
                        done = true;
                    }
                }
            }
        }
    } catch (const std::exception& e) {
        feedback().toast(QStringLiteral("支付宝授权失败：") + errorText(e), ToastKind::Error);
    }
    if (!self)
        co_return false;
    // Cleared before the signal, so a slot that reads aliBusy() or starts another binding finds it
    // free. After the signal only the local result is used.
    self->_aliBusy = false;
    if (done)
        Q_EMIT self->bound(PayoutAccount::Alipay);
    co_return done;
}

QCoro::Task<bool> PayoutBinding::bindWx() {
    const QPointer<PayoutBinding> self(this);
    AccountBindingBridge* bridge = accountBindingBridge();
    bool asked = false;
    if (bridge) {
        // Connects once per bridge object. When the bridge has been replaced, the old one is
        // disconnected first; if it was destroyed, the QPointer is null and there is nothing to
        // disconnect.
        if (_watched != bridge) {
            if (_watched)
                disconnect(_watched, nullptr, this, nullptr);
            _watched = bridge;
            connect(bridge, &AccountBindingBridge::weChatAuthorized, this,
                    &PayoutBinding::onWeChatAuthorized);
        }
        const QString state = newAuthorizationState();
        // A newer request replaces an older one still waiting: its answer is no longer taken.
        _pendingState = state;
        // The state is stored by now, so an answer that arrives before this await resumes is still
        // recognised.
        try {
            asked = co_await bridge->requestWeChatAuth(QStringLiteral("snsapi_userinfo"), state);
        } catch (const std::exception& e) {
            qWarning().noquote() << "微信授权失败:" << errorText(e);
            asked = false;
        }
        // Clears only its own state. If request A fails after request B has stored its text, B
        // stays pending.
        if (self && !asked && self->_pendingState == state)
            self->_pendingState.clear();
    }
    if (!asked)
        feedback().toast(QStringLiteral("请先安装微信"), ToastKind::Error);
    co_return asked;
}

void PayoutBinding::onWeChatAuthorized(const QString& code, const QString& state) {
    if (_pendingState.isEmpty() || state != _pendingState || code.isEmpty())
        return; // another page's request, a repeat, or no code
    // Emptied before the code is sent, so a second signal with the same state is refused above.
    _pendingState.clear();
    _weChatCode = code;
    spawn(sendWeChatCode(QPointer<PayoutBinding>(this), code));
}

// Static, with both arguments by value, so the coroutine frame owns all it needs even if the
// binding is destroyed during the request.
QCoro::Task<void> PayoutBinding::sendWeChatCode(QPointer<PayoutBinding> self, QString code) {
    const std::optional<QVariant> bound = co_await accountSettingsApi().doBindWx(code);
    if (!bound || !self)
        co_return;
    feedback().toast(QStringLiteral("绑定成功"), ToastKind::Success);
    Q_EMIT self->bound(PayoutAccount::WeChat);
}

} // namespace kavri

#include "moc_payout_binding.cpp"
