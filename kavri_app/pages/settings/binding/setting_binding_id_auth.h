#pragma once
// "/settings/binding/idauth" ("实名认证"): the legal name and the resident identity number,
// tested here first and then verified by the server. Neither is ever written to the log.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace kavri {

class SettingBindingIdAuthController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kNameLimit = 8;
    static constexpr int kNumberLimit = 18;

    const QString& name() const { return _name; }
    // "1" while a verification is out.
    const QString& busy() const { return _busy; }
    void setName(const QString& text) { _name = text; }
    void setNumber(const QString& text) { _number = text; }

    // "认证绑定": the three checks, then the server's verification.
    QCoro::Task<void> doVerifyCard();

private:
    QCoro::Task<void> verifyNow();

    QString _name;
    QString _number;
    QString _busy = QStringLiteral("0");
};

class SettingBindingIdAuthPage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingBindingIdAuthPage(SettingBindingIdAuthController* controller, QWidget* parent = nullptr);
    QLineEdit* nameField() const { return _name; }
    QLineEdit* numberField() const { return _number; }
    QPushButton* submitButton() const { return _submit; }

private:
    QLineEdit* _name;
    QLineEdit* _number;
    QPushButton* _submit;
};

} // namespace kavri
