#pragma once
// The small dialogs around the account: the real-name and identity-label prompts, the security
// check before a phone number or e-mail address changes, the inviter's code and the reward
// confirmation. None of them sends a command itself: the callers do, through the callbacks.
#include "kavri_app/component/dialogs/dialog_kit.h"

#include <QCoro/QCoroTask>

class QComboBox;
class QLineEdit;

namespace kavri {

class MemberSelfEntity;

// The two marks a member needs to start what NeedIdentityAndLabelAuthDialog gates, one rule for the
// gates and the dialog's rows: a row reads "已认证" exactly when its gate lets the member by. A
// missing member has neither; a label the record keeps as "null" is none.
bool isVerifiedByName(const MemberSelfEntity* member);
bool hasIdentityLabel(const MemberSelfEntity* member);

class NeedIdentityAuthDialog final : public QWidget {
    Q_OBJECT
public:
    explicit NeedIdentityAuthDialog(PanelClose close, QWidget* parent = nullptr);
    QAbstractButton* authButton() const { return _auth; }
    QAbstractButton* closeButton() const { return _closeButton; }

private:
    QAbstractButton* _auth;
    QAbstractButton* _closeButton;
    OnceGate _gate;
};

class NeedIdentityAndLabelAuthDialog final : public QWidget {
    Q_OBJECT
public:
    // `name` is the feature ("众筹", "发电"); the member's state is read once, here.
    NeedIdentityAndLabelAuthDialog(QString name, PanelClose close, QWidget* parent = nullptr);
    // The row's "去认证" button, or null when that row shows "已认证".
    QAbstractButton* authButton(const QString& row) const;
    QLabel* doneLabel(const QString& row) const;
    QAbstractButton* closeButton() const { return _closeButton; }

private:
    QList<std::tuple<QString, QAbstractButton*, QLabel*>> _rows;
    QAbstractButton* _closeButton;
    OnceGate _gate;
};

struct BindingValues {
    double width = 0; // the caller's space; the dialog takes 90 % of it
    QString phone;    // as shown
    QString email;
    QString method; // "手机" or "邮箱"
    QStringList methods;
    std::function<QCoro::Task<void>(QString method)> sendCode; // the dialog waits for it
    std::function<void(const QString& code)> next;
};

class BindingDialog final : public QWidget {
    Q_OBJECT
public:
    BindingDialog(BindingValues values, PanelClose close, QWidget* parent = nullptr);
    QComboBox* methodBox() const { return _methods; }
    QLabel* sentence() const { return _sentence; }
    QLineEdit* codeField() const { return _code; }
    QAbstractButton* sendButton() const { return _send; }
    QAbstractButton* nextButton() const { return _next; }
    // "1" while a code is being sent, else "0".
    QString busy() const { return _busy ? QStringLiteral("1") : QStringLiteral("0"); }
    const QString& method() const { return _values.method; }
    QSize sizeHint() const override;

private:
    static QCoro::Task<void> send(QPointer<BindingDialog> self);
    void refreshSentence();

    BindingValues _values;
    PanelClose _close;
    QComboBox* _methods;
    QLabel* _sentence;
    QLineEdit* _code;
    QAbstractButton* _send;
    QAbstractButton* _next;
    bool _busy = false;
    OnceGate _gate;
};

class BindInvitationDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int maxLength = 20;
    // The dialog does not close itself; it takes no second "确认" while the callback runs.
    explicit BindInvitationDialog(std::function<QCoro::Task<void>(QString code)> onBind,
                                  QWidget* parent = nullptr);
    QLineEdit* field() const { return _field; }
    QAbstractButton* confirmButton() const { return _confirm; }

private:
    static QCoro::Task<void> bind(QPointer<BindInvitationDialog> self, QString code);

    std::function<QCoro::Task<void>(QString)> _onBind;
    QLineEdit* _field;
    QAbstractButton* _confirm;
    bool _busy = false;
};

class InvitationClaimedSuccessfullyDialog final : public QWidget {
    Q_OBJECT
public:
    // "0" a membership reward, "1" an item reward.
    InvitationClaimedSuccessfullyDialog(QString kind, PanelClose close, QWidget* parent = nullptr);
    static QString kindText(const QString& kind);
    QLabel* kindLabel() const { return _kindLabel; }
    QAbstractButton* okButton() const { return _ok; }

private:
    QLabel* _kindLabel;
    QAbstractButton* _ok;
    OnceGate _gate;
};

void showNeedIdentityAuthDialog(QWidget* context);
void showNeedIdentityAndLabelAuthDialog(QWidget* context, const QString& name);
void showBindingDialog(QWidget* context, const BindingValues& values);
// The bind callback gets the close action, so it can close the dialog once the code was taken.
void showBindInvitationDialog(QWidget* context,
                              std::function<QCoro::Task<void>(QString code, PanelClose close)> onBind);
void showInvitationClaimedSuccessfullyDialog(QWidget* context, const QString& kind);

} // namespace kavri
