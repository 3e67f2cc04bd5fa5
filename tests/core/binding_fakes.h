#pragma once
// An account-binding bridge that records what it is asked and answers as a test sets it:
// WeChat and Alipay installed, the Alipay sign-in's answer.
#include "kavri_app/platform/account_binding_bridge.h"

#include <QStringList>
#include <QVariantMap>

namespace kavri::testing {

class FakeBindingBridge final : public AccountBindingBridge {
public:
    QCoro::Task<bool> requestWeChatAuth(QString scope, QString state) override {
        scopes << scope;
        states << state;
        co_return weChat;
    }
    QCoro::Task<bool> isAlipayInstalled() override { co_return alipay; }
    QCoro::Task<QVariantMap> alipayAuth(QString authText) override {
        texts << authText;
        co_return alipayResult;
    }
    bool weChat = true;
    bool alipay = true;
    QVariantMap alipayResult;
    QStringList scopes, states, texts;
};

} // namespace kavri::testing
