/*
 * Loads the member's record, sends edited texts or a new avatar, and then brings the local copies
 * into line. Successful saves end in afterChange, which pulls the record before saveLocalProfile,
 * because the latter builds the kept profile from what the pull stored. The _saving and _uploading
 * flags together make busy(), which turns away a second start. Coroutines that touch members after
 * a suspension hold a QPointer and test it first, since the controller can be destroyed while they
 * wait.
 */
#include "kavri_app/pages/home/mine/profile/mine_profile_controller.h"

#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/request/request.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QFile>

namespace kavri {

namespace {

constexpr int kProfileAvatarMax = 512;

// The cropper as a page of its own, framing `ratio`: its check hands the cut bytes back, its
// back arrow nothing.
PageMaker profileCropper(const QByteArray& bytes, double ratio) {
    // The maker captures its own copy of the bytes, so building the page does not depend on the
    // caller's variable.
    return [bytes, ratio]() -> QWidget* {
        auto* cropper = new ExImageCropper(bytes, ratio);
        QObject::connect(cropper, &ExImageCropper::cropped, cropper, [](const QByteArray& cut) {
            // Going back only while the cropper is the current route keeps a repeated signal from
            // closing the page beneath it. The name must match the one pickAndUpload gives to
            // toPageForResult.
            if (navigation().currentRoute() == QLatin1String("ExImageCropper"))
                navigation().back(cut);
        });
        QObject::connect(cropper, &ExImageCropper::cancelled, cropper, [] {
            if (navigation().currentRoute() == QLatin1String("ExImageCropper"))
                navigation().back();
        });
        return cropper;
    };
}

} // namespace

void MineProfileController::onInit() {
    Controller::onInit();
    spawn(pullData());
}

// Only "/" separates path parts. "/a.b/photo" has the last part "photo" without a dot and gives
// "png", "/a/x.tar.gz" gives "gz", and "/a/photo." has nothing after its dot and gives "png" too.
QString MineProfileController::suffixOf(const QString& path) {
    const QString base = path.section(QLatin1Char('/'), -1);
    const QString suffix = base.contains(QLatin1Char('.')) ? base.section(QLatin1Char('.'), -1) : QString();
    return suffix.isEmpty() ? QStringLiteral("png") : suffix;
}

QCoro::Task<void> MineProfileController::pullData() {
    // The lambda is not a coroutine itself: it calls pullBody and passes the task on, so nothing
    // in that task depends on the lambda's captures.
    co_await request([this]() -> QCoro::Task<void> { return pullBody(); });
}

QCoro::Task<void> MineProfileController::pullBody() {
    const QPointer<MineProfileController> self(this);
    std::optional<MemberSelfEntity> answer = co_await ApiService::instance().getMemberSelf();
    if (!self)
        co_return;
    _memberSelf = answer;
    // The shared user is replaced only when a record came back, and it is a separate copy of
    // _memberSelf.
    if (answer)
        co_await UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(*answer));
    if (!self)
        co_return;
    _nickname = answer ? ValueUtil::shownText(answer->FirstName) : QString();
    _brief = answer ? ValueUtil::shownText(answer->Brief) : QString();
    // Emitted after both texts are assigned, because the page may answer by writing typed text
    // back through the setters; a later assignment would overwrite it.
    Q_EMIT textsLoaded(_nickname, _brief);
    update();
}

QCoro::Task<void> MineProfileController::saveLocalProfile() {
    const std::optional<LocalMemberEntity> held = ZorvConfig::profile();
    // The profile starts out empty, so whatever should survive the rewrite has to be copied: the
    // token and the vipSkin and vipCollect values from the held profile, the rest from the pulled
    // record.
    LocalMemberEntity p;
    // The session id is the held one; saveProfile puts it into the secret store.
    p.token = held ? held->token : std::nullopt;
    const MemberSelfEntity none;
    // This refers into _memberSelf, so the reads through it all come before the co_await below,
    // during which another pull could replace the record.
    const MemberSelfEntity& m = _memberSelf ? *_memberSelf : none;
    p.name = ValueUtil::shownText(m.FirstName);
    p.uid = ValueUtil::shownText(m.MemberId);
    p.headImage = ValueUtil::shownText(m.Face);
    p.vipState = ValueUtil::shownText(m.VIPState);
    p.vipEndDay = m.vipEnd();
    if (held) {
        p.vipSkinStyle = held->vipSkinStyle;
        p.vipSkinColor = held->vipSkinColor;
        p.vipCollectID = held->vipCollectID;
        p.isUsedVIPCollect = held->isUsedVIPCollect;
    }
    p.Phone = ValueUtil::shownText(m.Phone);
    p.IsNotFollowGoods = ValueUtil::shownText(m.IsNotFollowGoods);
    co_await ZorvConfig::saveProfile(p);
}

QCoro::Task<void> MineProfileController::afterChange() {
    const QPointer<MineProfileController> self(this);
    co_await pullData();
    if (!self)
        co_return;
    co_await saveLocalProfile();
    if (!self)
        co_return;
    // Comes last, so listeners that read the kept profile find it already rewritten.
    ZorvConfig::eventBus().emit(EventbusEntity::of(EventKind::mineRefresh, QStringLiteral("1"), QString()));
}

QCoro::Task<void> MineProfileController::doSaveProfile() {
    if (busy())
        co_return;
    const QPointer<MineProfileController> self(this);
    // Set before the first suspension, so a second tap meets busy() and returns.
    _saving = true;
    update();
    const QVariantMap fields{{QStringLiteral("FirstName"), _nickname},
                             {QStringLiteral("Brief"), _brief},
                             {QStringLiteral("gDeviceInfo"), ZorvConfig::gDeviceInfo()}};
    feedback().showLoading(QStringLiteral("保存中..."));
    const std::optional<bool> done = co_await ApiService::instance().doSaveProfile(fields);
    // An empty answer counts as false, so the record is reloaded only after a confirmed save.
    if (self && done.value_or(false))
        co_await afterChange();
    // Runs before the test of self, because the loading notice belongs to feedback() and would
    // stay up if the controller went away during the request.
    feedback().dismissLoading();
    if (!self)
        co_return;
    _saving = false;
    update();
}

QCoro::Task<void> MineProfileController::pickMultiImage() {
    co_await pickAndUpload(true);
}

QCoro::Task<void> MineProfileController::cameraImage() {
    co_await pickAndUpload(false);
}

// Neither flag is set while the picker or the cropper is open, so two picks can overlap;
// uploadFile tests _uploading again for that reason.
QCoro::Task<void> MineProfileController::pickAndUpload(bool gifAsItIs) {
    if (busy())
        co_return;
    const QPointer<MineProfileController> self(this);
    const std::optional<QString> picked = co_await ImageUtil::cameraImage();
    if (!self || !picked || picked->isEmpty())
        co_return;
    QFile file(*picked);
    if (!file.open(QIODevice::ReadOnly)) {
        feedback().toast(QStringLiteral("图片读取失败"), ToastKind::Error);
        co_return;
    }
    const QByteArray bytes = file.readAll();
    // The camera path always uploads what the cropper made under "png"; the album keeps the
    // picked file's suffix, which the compression replaces by the format it writes.
    const QString suffix = gifAsItIs ? suffixOf(*picked) : QStringLiteral("png");
    if (gifAsItIs && ImageUtil::isGIF(bytes)) {
        co_await uploadFile(bytes, suffix);
        co_return;
    }
    const QVariant cut =
        co_await toPageForResult(QStringLiteral("ExImageCropper"), profileCropper(bytes, 1.0));
    // The cropper's back arrow returns no bytes, so any result other than a QByteArray ends the
    // pick without an upload.
    if (!self || cut.typeId() != QMetaType::QByteArray)
        co_return;
    co_await uploadFile(cut.toByteArray(), suffix);
}

QCoro::Task<void> MineProfileController::uploadFile(QByteArray bytes, QString suffix) {
    if (_uploading)
        co_return;
    const QPointer<MineProfileController> self(this);
    _uploading = true;
    update();
    feedback().showLoading(QStringLiteral("保存中..."));
    SinglePictureOptions options;
    options.kind = QStringLiteral("member");
    options.encode = PictureEncode::box;
    options.boxSide = kProfileAvatarMax;
    options.suffix = suffix;
    auto sending = uploadSinglePicture(std::move(bytes), std::move(options));
    const std::optional<UploadImageEntity> answer = (co_await std::move(sending)).answer;
    const QString face = answer ? ValueUtil::shownText(answer->faceUri).trimmed() : QString();
    // Trimming comes first, so a faceUri of blanks counts as empty; the literal text "null" is
    // refused as well. With no answer at all, neither branch runs and only the loading notice and
    // the flag are cleared.
    if (answer && (face.isEmpty() || face == QLatin1String("null"))) {
        // Saving an empty face would take the member's avatar away.
        qWarning().noquote() << QStringLiteral("上传图片失败: 上传答复缺少 faceUri");
        feedback().toast(QStringLiteral("上传图片失败"), ToastKind::Error);
    } else if (answer && self) {
        co_await ApiService::instance().doSaveAvatar(face);
        if (self)
            co_await afterChange();
    }
    feedback().dismissLoading();
    if (!self)
        co_return;
    _uploading = false;
    update();
}

QCoro::Task<void> MineProfileController::saveStickerFace() {
    co_await afterChange();
}

QCoro::Task<void> MineProfileController::openStickerFace() {
    const QPointer<MineProfileController> self(this);
    const QVariant saved = co_await toNamedForResult(QStringLiteral("/dress_mine/sticker_face?form=edit"));
    // The type is tested first because QVariant::toBool also converts other values: a string such
    // as "done" would become true.
    if (self && saved.typeId() == QMetaType::Bool && saved.toBool())
        co_await saveStickerFace();
}

} // namespace kavri

#include "moc_mine_profile_controller.cpp"
