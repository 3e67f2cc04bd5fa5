#pragma once
// The WeChat and Alipay authorisations that bind an account so that private messages may be
// sent. The desktop has neither SDK: with no bridge registered both count as not installed.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace kavri {

class AccountBindingBridge : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~AccountBindingBridge() override = default;

    // Asks WeChat for a user-information authorisation; false when WeChat cannot be asked.
    // The answer arrives as weChatAuthorized with the state text of its request, so an answer
    // to a request this program did not make (or made for another listener) is told apart.
    virtual QCoro::Task<bool> requestWeChatAuth(QString scope, QString state) = 0;
    virtual QCoro::Task<bool> isAlipayInstalled() = 0;
    // Hands the authorisation text to Alipay; its result map ("result" on success).
    virtual QCoro::Task<QVariantMap> alipayAuth(QString authText) = 0;

Q_SIGNALS:
    void weChatAuthorized(const QString& code, const QString& state);
};

// The registered bridge, or none.
AccountBindingBridge* accountBindingBridge();

// A fresh unguessable state text for one authorisation request.
QString newAuthorizationState();

} // namespace kavri
