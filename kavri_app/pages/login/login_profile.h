#pragma once
// Profile completion after a sign-up: avatar and nickname, then setting a password.
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/member_self_entity.h"

#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>

class QLineEdit;
class QLabel;

namespace kavri {

class ApiService;
class AgreementRow;
class SubmitButton;

class LoginProfileController final : public Controller {
    Q_OBJECT
public:
    LoginProfileController();

    // The nickname as typed; reloading the member puts the stored one back.
    void setNickname(QString nickname) { _nickname = std::move(nickname); }
    const QString& nickname() const { return _nickname; }
    const std::optional<MemberSelfEntity>& member() const { return _member; }
    bool agreed() const { return _agreed; }
    bool busy() const { return _busy; }

    void onReady() override;
    void setAgreementLink();
    QCoro::Task<void> pullData();
    QCoro::Task<void> saveLocalProfile();
    // Picks one picture, cuts its centre square and uploads it as the avatar.
    QCoro::Task<void> pickMultiImage();
    QCoro::Task<void> uploadFile(QByteArray bytes, QString suffix);
    QCoro::Task<void> doSaveProfile();

Q_SIGNALS:
    void nicknameReloaded(const QString& name);

private:
    std::optional<MemberSelfEntity> _member;

    ApiService* _api;
    QString _nickname;
    bool _agreed = false;
    bool _busy = false;
};

class LoginProfilePage final : public QWidget {
    Q_OBJECT
public:
    explicit LoginProfilePage(LoginProfileController* c, QWidget* parent = nullptr);
    QLineEdit* nicknameField() const { return _name; }
    AgreementRow* agreement() const { return _agreement; }
    SubmitButton* confirmButton() const { return _confirm; }
    void openAvatarSheet();

private:
    void rebuild();
    LoginProfileController* _c;
    QWidget* _avatarBox;
    QLineEdit* _name;
    AgreementRow* _agreement;
    SubmitButton* _confirm;
};

} // namespace kavri
