#pragma once
// "/settings/binding" ("绑定信息"): the member's phone (masked), e-mail, Alipay and WeChat; a
// bound phone or e-mail is changed only after a code sent to it was checked, WeChat binds only
// by an answer to this page's own request, Alipay is refused on the desktop, and a bound one
// leads to its unbinding.
#include "kavri_app/component/logic/setting_binding_controller.h"
#include "kavri_app/models/member_self_entity.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

namespace kavri {

class SettingBindingLogic final : public SettingBindingController {
    Q_OBJECT
public:
    // The number with its first run of four digits from the fourth character on hidden.
    static QString maskPhone(const QString& phone);

    void onInit() override;
    QCoro::Task<void> pullData() override;

    const std::optional<MemberSelfEntity>& member() const { return _member; }
    QString phone() const;
    QString email() const;
    bool alipayBound() const;
    bool weChatBound() const;
    const QString& maskedPhone() const { return _maskedPhone; }
    const QString& method() const { return _method; }
    const QStringList& methods() const { return _methods; }
    const QString& authorizationState() const { return _state; }

    QCoro::Task<void> bindWx();
    void bindAli();
    QCoro::Task<void> doSend(QString method);
    // Starts the check of `code` by the current method; a passed one opens the next step's route.
    void doCheckNext(const QString& code, const QString& next);

private:
    QCoro::Task<void> receiveWeChatCode(QString code);
    QCoro::Task<void> checkCode(QString code, QString next);

    std::optional<MemberSelfEntity> _member;
    QString _maskedPhone;
    QString _method;
    QStringList _methods;
    QString _state;
    bool _binding = false;
};

class SettingBindingPage final : public QWidget {
    Q_OBJECT
public:
    explicit SettingBindingPage(SettingBindingController* controller, QWidget* parent = nullptr);
    // "修改" of a row: "手机", "邮箱", "支付宝账号" or "微信账号".
    void change(const QString& row);

private:
    void rebuild();
    void verify(const QString& next);
    QPointer<SettingBindingLogic> _c;
    QWidget* _block = nullptr;
};

} // namespace kavri
