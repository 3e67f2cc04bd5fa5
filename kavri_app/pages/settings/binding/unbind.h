#pragma once
// "/settings/binding/unbind?type=微信|支付宝" ("…解绑"): the conditions under which an outside
// account may leave the member's account, and "确认解绑", which the server decides. The page
// closes only once the server released the account; the binding page reads its state again
// however this page closed.
#include "kavri_app/framework/core/controller.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace kavri {

class UnbindLogic final : public Controller {
    Q_OBJECT
public:
    explicit UnbindLogic(QString type = {});

    const QString& type() const { return _type; }
    // The heading and the conditions of the account kind; empty for any other kind.
    QString text() const;
    QStringList dec() const;
    bool busy() const { return _busy; }

    // Releases the account of `type`; nothing for another kind. The page closes on success.
    QCoro::Task<void> unbind();

private:
    QString _type;
    bool _busy = false;
};

class UnbindView final : public QWidget {
    Q_OBJECT
public:
    explicit UnbindView(UnbindLogic* logic, QWidget* parent = nullptr);
    QPushButton* confirmButton() const { return _confirm; }
    // "确认解绑": asks first, then unbinds.
    void confirm();

private:
    UnbindLogic* _logic;
    QPushButton* _confirm;
};

} // namespace kavri
