#include "kavri_app/pages/login/login_profile.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/framework/core/call_copy.h"

#include "kavri_app/component/ex_image_crop.h"
#include "kavri_app/component/widgets/cover_image.h"
#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/dependency_container.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/framework/ui/follow.h"
#include "kavri_app/json/json.h"
#include "kavri_app/manager/user_manager.h"
#include "kavri_app/pages/login/login_widgets.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/platform/image_file_dialog.h"
#include "kavri_app/route/page_registry.h"
#include "kavri_app/service/api_service.h"
#include "kavri_app/theme/start_style.h"
#include "kavri_app/utils/image/image_compress.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/value_util.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace kavri {

namespace {

// The first password's form, told in-process that it follows registration.
QVariantMap firstPasswordArguments() {
    return {{QStringLiteral("fromPage"), QStringLiteral("register")}};
}

constexpr int kAvatar = 72;
constexpr int kMaxAvatar = 512;

const PageRegistered kLoginProfilePage = registerPage<LoginProfilePage, LoginProfileController>(
    PageName::LoginProfilePage, BindingName::LoginProfileBinding);

// The avatar: a round picture; the default head (the theme's muted disc) while empty.
class RoundAvatar final : public QWidget {
public:
    explicit RoundAvatar(std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setFixedSize(kAvatar, kAvatar);
        setCursor(Qt::PointingHandCursor);
        _image = new CoverImage(QString(), this);
        _image->setGeometry(rect());
        _image->setAttribute(Qt::WA_TransparentForMouseEvents);
        _image->hide();
    }
    void setUrl(const QString& url) {
        _image->setUrl(url);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        p.setClipPath(circle);
        const StartStyle s = StartStyle::current();
        p.fillRect(rect(), s.panel);
        if (_image->hasPicture()) {
            QPixmap shot = _image->grab();
            p.drawPixmap(rect(), shot);
        } else {
            p.setPen(Qt::NoPen);
            p.setBrush(s.hint);
            p.drawEllipse(QRectF(width() * 0.32, height() * 0.18, width() * 0.36, height() * 0.36));
            p.drawEllipse(QRectF(width() * 0.16, height() * 0.6, width() * 0.68, height() * 0.6));
        }
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onTap)
            callCopy(_onTap);
    }

private:
    std::function<void()> _onTap;
    CoverImage* _image;
};

QVariantMap nicknameFields(const QString& name) {
    return {{QStringLiteral("FirstName"), name}};
}

// The uploaded file's path, or empty when the answer names none.
QString uploadedFace(const QVariant& answer) {
    const QVariant face = answer.toMap().value(QStringLiteral("faceUri"));
    if (!face.isValid() || json::isNull(face))
        return QString();
    const QString path = face.toString().trimmed();
    return path == QLatin1String("null") ? QString() : path;
}

// The cropper as a page of its own, framing a square: its check hands the cut bytes back, its back
// arrow nothing.
PageMaker squareCropper(const QByteArray& bytes) {
    return [bytes]() -> QWidget* {
        auto* cropper = new ExImageCropper(bytes, 1.0);
        QObject::connect(cropper, &ExImageCropper::cropped, cropper, [](const QByteArray& cut) {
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

LoginProfileController::LoginProfileController() : _api(&ApiService::instance()) {}

void LoginProfileController::onReady() {
    spawn(pullData());
}

void LoginProfileController::setAgreementLink() {
    _agreed = !_agreed;
    update();
}

QCoro::Task<void> LoginProfileController::pullData() {
    QPointer<LoginProfileController> self(this);
    auto answer = co_await _api->getMemberSelf();
    if (!self)
        co_return;
    _member = answer;
    if (_member)
        co_await UserManager::instance().setUser(std::make_shared<const MemberSelfEntity>(*_member));
    if (!self)
        co_return;
    _nickname = _member ? ValueUtil::shownText(_member->FirstName) : QString();
    Q_EMIT nicknameReloaded(_nickname);
    update();
}

QCoro::Task<void> LoginProfileController::saveLocalProfile() {
    if (!_member)
        co_return;
    const std::optional<LocalMemberEntity> held = ZorvConfig::profile();
    LocalMemberEntity p;
    p.token = held ? held->token : std::nullopt;
    p.name = _member->FirstName;
    p.uid = _member->MemberId;
    p.headImage = _member->Face;
    p.Phone = _member->Phone;
    if (held) {
        p.vipEndDay = held->vipEndDay;
        p.vipSkinStyle = held->vipSkinStyle;
        p.vipSkinColor = held->vipSkinColor;
        p.vipCollectID = held->vipCollectID;
        p.IsNotFollowGoods = held->IsNotFollowGoods;
        p.isUsedVIPCollect = held->isUsedVIPCollect;
    }
    co_await ZorvConfig::saveProfile(p);
}

QCoro::Task<void> LoginProfileController::pickMultiImage() {
    const auto picked = co_await ImageUtil::cameraImage();
    if (!picked || picked->isEmpty())
        co_return;
    const QString base = picked->section(QLatin1Char('/'), -1);
    QString suffix = base.contains(QLatin1Char('.')) ? base.section(QLatin1Char('.'), -1) : QString();
    if (suffix.isEmpty())
        suffix = QStringLiteral("png");
    QFile file(*picked);
    if (!file.open(QIODevice::ReadOnly))
        co_return;
    const QByteArray bytes = file.readAll();
    QPointer<LoginProfileController> self(this);
    const QVariant cropped = co_await toPageForResult(QStringLiteral("ExImageCropper"), squareCropper(bytes));
    // Closed without a result: nothing is uploaded.
    if (!self || cropped.typeId() != QMetaType::QByteArray)
        co_return;
    co_await uploadFile(cropped.toByteArray(), suffix);
}

QCoro::Task<void> LoginProfileController::uploadFile(QByteArray bytes, QString suffix) {
    QPointer<LoginProfileController> self(this);
    const QString millis = QString::number(clock().nowMs());
    feedback().showLoading(QStringLiteral("保存中..."));
    const CompressedPicture picture =
        co_await ImageUtil::compressPictures(bytes, suffix, kMaxAvatar, kMaxAvatar);
    // The page may have closed while the picture was compressed: its service pointer went with it.
    if (!self) {
        feedback().dismissLoading();
        co_return;
    }
    const auto answer = co_await self->_api->upload2Image<QVariant>(
        picture.byteData, millis + QLatin1Char('.') + picture.suffix, QStringLiteral("member"));
    const QString face = answer ? uploadedFace(*answer) : QString();
    if (answer && face.isEmpty()) {
        // Saving an empty face would take the member's avatar away.
        qWarning().noquote() << QStringLiteral("上传图片失败: 上传答复缺少 faceUri");
        feedback().toast(QStringLiteral("上传图片失败"), ToastKind::Error);
    } else if (answer && self) {
        co_await self->_api->doSaveAvatar(face);
        if (self)
            co_await pullData();
        if (self)
            co_await saveLocalProfile();
    }
    feedback().dismissLoading();
}

QCoro::Task<void> LoginProfileController::doSaveProfile() {
    if (_busy)
        co_return;
    if (!_agreed) {
        feedback().toast(QStringLiteral("请同意协议"), ToastKind::Info);
        co_return;
    }
    _busy = true;
    update();
    QPointer<LoginProfileController> self(this);
    feedback().showLoading(QStringLiteral("保存中..."));
    const auto done = co_await _api->doSaveProfile(nicknameFields(_nickname));
    if (done.value_or(false) && self) {
        co_await pullData();
        if (self)
            co_await saveLocalProfile();
        feedback().dismissLoading();
        navigation().offAllNamed(QStringLiteral("/settings/password/update"), firstPasswordArguments());
        co_return;
    }
    feedback().dismissLoading();
    if (!self)
        co_return;
    _busy = false;
    update();
}

LoginProfilePage::LoginProfilePage(LoginProfileController* c, QWidget* parent) : QWidget(parent), _c(c) {
    setObjectName(QStringLiteral("loginProfilePage"));
    const StartStyle s = StartStyle::current();
    QVBoxLayout* column = makeScrollingPage(this);
    _avatarBox = new RoundAvatar([this] { openAvatarSheet(); }, this);
    _avatarBox->setObjectName(QStringLiteral("avatar"));
    column->addWidget(_avatarBox, 0, Qt::AlignHCenter);
    auto* hint = new LinkLabel(QStringLiteral("点击修改头像"), this);
    hint->setActiveColor(s.muted);
    column->addWidget(hint, 0, Qt::AlignHCenter);
    auto* panel = new InputPanel(this);
    _name = makeField(QStringLiteral("填写昵称"));
    _name->setObjectName(QStringLiteral("nicknameField"));
    limitCharacters(_name, 15);
    _name->setInputMethodHints(Qt::ImhNoPredictiveText);
    panel->addRow(QStringLiteral("昵称"), _name);
    column->addWidget(panel);
    column->addSpacing(16);
    _confirm = new SubmitButton(QStringLiteral("确认"), QStringLiteral("确认"), this);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    column->addWidget(_confirm);
    _agreement =
        new AgreementRow({{QStringLiteral("我同意"), {}},
                          {QStringLiteral("《墨舟服务协议》"), QStringLiteral("/agreement/service")}},
                         this);
    column->addWidget(_agreement);
    column->addStretch();

    connect(hint, &LinkLabel::clicked, this, [this] { openAvatarSheet(); });
    connect(_name, &QLineEdit::textChanged, this, [this](const QString& t) { _c->setNickname(t); });
    connect(_c, &LoginProfileController::nicknameReloaded, this,
            [this](const QString& n) { _name->setText(n); });
    connect(_confirm, &QPushButton::clicked, this, [this] { spawn(_c->doSaveProfile()); });
    submitOnEnter({_name}, _confirm);
    connect(_agreement, &AgreementRow::toggled, this, [this] { _c->setAgreementLink(); });
    _agreement->submitsWith(_confirm);
    connect(_agreement, &AgreementRow::linkActivated, this,
            [](const QString& r) { navigation().toNamed(r); });
    follow(_c, this, [this] { rebuild(); });
}

void LoginProfilePage::rebuild() {
    _confirm->setBusy(_c->busy());
    _agreement->setTicked(_c->agreed());
    static_cast<RoundAvatar*>(_avatarBox)
        ->setUrl(_c->member() ? ValueUtil::shownText(_c->member()->Face) : QString());
}

void LoginProfilePage::openAvatarSheet() {
    QPointer<LoginProfileController> c(_c);
    auto pick = [c] {
        if (c)
            spawn(c->pickMultiImage());
    };
    BottomSheet::open(this,
                      // A desktop has no camera to take a picture with: one entry picks a file.
                      {{QStringLiteral("选择图片"), {}, pick}, {QStringLiteral("取消"), {}, {}}}, 152);
}

} // namespace kavri

#include "moc_login_profile.cpp"
