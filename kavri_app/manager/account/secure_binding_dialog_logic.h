#pragma once
// Binding a WeChat or Alipay account, so that private messages and comments may be sent. Used
// by the secure-binding dialog, which the comment commands and the chat page open.
//
// WeChat answers after the dialog has closed, so each request leaves a listener of its own
// behind: it knows the random state text of that request, takes only an answer carrying it,
// takes it once, and then goes. An answer to another request, a forged one or a repeat binds
// nothing.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>
#include <functional>

namespace kavri {

class ApiService;

class SecureBindingDialogLogic final : public Controller {
    Q_OBJECT
public:
    explicit SecureBindingDialogLogic(ApiService* api = nullptr, QObject* parent = nullptr);

    // Runs once the server has confirmed a binding; it may run after the dialog has gone, so it
    // must hold only what it can check is still there.
    void setOnBound(std::function<void()> bound) { _onBound = std::move(bound); }

    // Asks WeChat for an authorisation; false (with "请先安装微信") when WeChat cannot be asked.
    QCoro::Task<bool> bindWx();
    // The whole Alipay flow; true when a binding was confirmed.
    QCoro::Task<bool> bindAli();

    // WeChat requests still waiting for their answer.
    static int pendingWeChatRequests();

private:
    std::function<void()> _onBound;

    ApiService* _api;
};

} // namespace kavri
