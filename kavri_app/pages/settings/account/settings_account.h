#pragma once
// "/settings/account" ("账号安全"): the way to the addresses, the password, the bindings and the
// deletion; "/settings/account/logout" ("账号注销"): what deleting means, then, confirmed, the
// deletion and the sign-out; "/settings/account/update-phone": the phone-change form, which no
// page opens and which sends nothing.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/pages/settings/common/settings_widgets.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kavri {

class SettingsAccount final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsAccount(QWidget* parent = nullptr);
};

// The deletion run: "注销中" while the server decides; when it agreed, the sign-out, a second's
// pause under the overlay, then the password sign-in in place of every route.
class AccountDeletionLogic final : public Controller {
    Q_OBJECT
public:
    static const QStringList& afterDeletionNotices();
    static const QStringList& conditionNotices();

    bool deleting() const { return _deleting; }
    QCoro::Task<void> accountDeletion();

private:
    bool _deleting = false;
};

class AccountLogout final : public QWidget {
    Q_OBJECT
public:
    explicit AccountLogout(QWidget* parent = nullptr);
    AccountDeletionLogic* logic() const { return _logic.get(); }
    // "确认注销": the question first.
    void askToDelete();

private:
    settings_ui::OwnedController<AccountDeletionLogic> _logic;
};

class AccountUpdatePhone final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPhoneLimit = 11;
    explicit AccountUpdatePhone(QWidget* parent = nullptr);
    QLineEdit* phoneField() const { return _phone; }

private:
    QLineEdit* _phone;
};

} // namespace kavri
