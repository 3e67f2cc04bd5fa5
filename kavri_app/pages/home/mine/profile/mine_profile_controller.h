#pragma once
// The profile editor's logic: the member's own record fills the nickname and introduction,
// "保存" sends them, and the avatar is picked, cut square (a GIF goes up as it is), uploaded and
// saved. Every change the server took reloads the record, rewrites the kept profile and tells
// the other pages ("mine", "doRefresh").
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/member_self_entity.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <optional>

class QWidget;

namespace kavri {

class MineProfileController final : public Controller {
    Q_OBJECT
public:
    static constexpr int kNicknameLimit = 15;
    static constexpr int kBriefLimit = 500;

    void onInit() override;
    const std::optional<MemberSelfEntity>& memberSelf() const { return _memberSelf; }
    const QString& nickname() const { return _nickname; }
    const QString& brief() const { return _brief; }

    void setNickname(const QString& text) { _nickname = text; }
    void setBrief(const QString& text) { _brief = text; }
    bool busy() const { return _saving || _uploading; }

    QCoro::Task<void> pullData();
    QCoro::Task<void> saveLocalProfile();
    QCoro::Task<void> doSaveProfile();
    // "相册": a GIF is taken as it is; anything else is cut square first.
    QCoro::Task<void> pickMultiImage();
    // "拍照": the desktop has no camera, so a picked picture, always cut square.
    QCoro::Task<void> cameraImage();
    QCoro::Task<void> uploadFile(QByteArray bytes, QString suffix);
    QCoro::Task<void> saveStickerFace();
    // After the sticker page: only a save it confirmed counts.
    QCoro::Task<void> openStickerFace();

    // The suffix of a picked file: the text after the last "." of its last path part, "png"
    // when there is none.
    static QString suffixOf(const QString& path);

Q_SIGNALS:
    // The record's texts arrived: the fields take them.
    void textsLoaded(const QString& nickname, const QString& brief);

private:
    std::optional<MemberSelfEntity> _memberSelf;
    QString _nickname;
    QString _brief;

    QCoro::Task<void> pullBody();
    QCoro::Task<void> afterChange();
    QCoro::Task<void> pickAndUpload(bool gifAsItIs);

    bool _saving = false;
    bool _uploading = false;
};

} // namespace kavri
