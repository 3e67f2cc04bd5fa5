#pragma once
// Binding the Alipay or WeChat account a withdrawal is paid out to, for the wallet home and the
// withdrawal page. Each page has its own binding: a WeChat authorisation carries the random
// state text of the request that asked for it, and a page takes only the code of its own request,
// once. So while the wallet home lies under the withdrawal page, one authorisation binds once.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

namespace kavri {

class AccountBindingBridge;
class MemberSelfEntity;

// The two payout accounts; their account types on the wire are "3" and "2".
enum class PayoutAccount { Alipay, WeChat };

QString payoutAccountType(PayoutAccount account);
QString payoutAccountName(PayoutAccount account); // "支付宝", "微信"
// Bound when the member record holds the account's identifier ("ali_openid", "wx_unionid").
bool payoutAccountBound(const MemberSelfEntity* member, PayoutAccount account);

class PayoutBinding final : public QObject {
    Q_OBJECT
public:
    explicit PayoutBinding(QObject* parent = nullptr);

    // Alipay: installed, GETALIAUTHURL, the app's authorisation, then GETALIPAYINFO with its
    // "auth_code". True when the server took the binding. A second call while one runs does
    // nothing.
    QCoro::Task<bool> bindAli();
    // WeChat: asks for an authorisation ("请先安装微信" when it cannot); the code arrives later
    // and is sent with BINDWXOPENID. False when WeChat could not be asked.
    QCoro::Task<bool> bindWx();

    bool aliBusy() const { return _aliBusy; }
    // The last code this page's own WeChat request received.
    const QString& weChatCode() const { return _weChatCode; }

Q_SIGNALS:
    // The server confirmed a binding.
    void bound(kavri::PayoutAccount account);

private:
    void onWeChatAuthorized(const QString& code, const QString& state);
    static QCoro::Task<void> sendWeChatCode(QPointer<PayoutBinding> self, QString code);

    QString _pendingState;
    QString _weChatCode;
    bool _aliBusy = false;
    QPointer<AccountBindingBridge> _watched;
};

} // namespace kavri
