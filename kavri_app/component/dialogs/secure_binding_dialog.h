#pragma once
// The secure-binding dialog: private messages and comments need a bound Alipay or WeChat
// account or a deposit of one yuan; each row starts its binding or leads to the wallet. The
// statuses are fixed texts: the dialog does not look up which bindings exist.
#include "kavri_app/framework/ui/panel_scope.h"
#include "kavri_app/manager/account/secure_binding_dialog_logic.h"

#include <QPointer>
#include <QWidget>

namespace kavri {

class SecureBindingDialogView final : public QWidget {
    Q_OBJECT
public:
    // With no logic given, the dialog registers one of its own while it is shown.
    explicit SecureBindingDialogView(PanelClose close, SecureBindingDialogLogic* logic = nullptr,
                                     QWidget* parent = nullptr);
    ~SecureBindingDialogView() override;
    SecureBindingDialogLogic* logic() const { return _logic.data(); }
    // The action button of a row, by its label ("支付宝账号", "微信账号", "保证金").
    QWidget* actionFor(const QString& label) const;
    QWidget* closeButton() const { return _closeButton; }

private:
    QPointer<SecureBindingDialogLogic> _logic;
    bool _ownsLogic = false;
    QWidget* _closeButton = nullptr;
};

// Shows the dialog centred over the caller (in its desktop column when the shell takes it); a
// tap outside closes it.
void showSecureBindingDialog(QWidget* context, SecureBindingDialogLogic* logic = nullptr);
// Lets the comment commands open the dialog when the server asks for a binding.
void installSecureBindingPrompt();

} // namespace kavri
