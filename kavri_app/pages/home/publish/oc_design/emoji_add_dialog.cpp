#include "kavri_app/pages/home/publish/oc_design/emoji_add_dialog.h"
#include "kavri_app/component/util/character_limit.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/card_kit.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/pages/home/publish/oc_design/publish_oc_design_logic.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/theme/oc_design_style.h"
#include "kavri_app/utils/image/background_worker.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"

#include <QBuffer>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace kavri {

bool emojiSizeAllowed(const QSize& size) {
    return size.width() <= EmojiAddDialog::kMaxSide && size.height() <= EmojiAddDialog::kMaxSide;
}

namespace {

// The picture's size read from its header; 0 by 0 for what is no picture.
QSize emojiPictureSize(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    return size.isValid() ? size : QSize(0, 0);
}

QCoro::Task<void> pickEmojiPicture(QPointer<EmojiAddDialog> dialog) {
    auto picking = ImageUtil::cameraImage();
    const std::optional<QString> path = co_await std::move(picking);
    if (!dialog || !path)
        co_return;
    auto uploading = dialog->pickImageUpload(*path);
    co_await std::move(uploading);
}

} // namespace

EmojiAddDialog::EmojiAddDialog(std::function<void(QString, QString)> onConfirm, PanelClose close,
                               QWidget* parent)
    : QWidget(parent), _onConfirm(std::move(onConfirm)), _close(std::move(close)),
      _pictures(new cards::CardPictures(this)) {
    setObjectName(QStringLiteral("emojiAddDialog"));
    fillBackground(this, oc_style::card());
    setFixedWidth(280);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 160, 20, 0);
    column->setSpacing(12);
    _name = new QLineEdit;
    _name->setObjectName(QStringLiteral("emojiName"));
    _name->setPlaceholderText(QStringLiteral("请填写名称"));
    _name->setAlignment(Qt::AlignCenter);
    limitCharacters(_name, kNameMax);
    _name->setFont(pixelFont(14));
    column->addWidget(_name);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 12);
    auto* cancelButton = new QPushButton(QStringLiteral("取消"));
    cancelButton->setObjectName(QStringLiteral("emojiCancel"));
    cancelButton->setFlat(true);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });
    auto* confirmButton = new QPushButton(QStringLiteral("确认"));
    confirmButton->setObjectName(QStringLiteral("emojiConfirm"));
    confirmButton->setFlat(true);
    connect(confirmButton, &QPushButton::clicked, this, [this] { confirm(); });
    buttons->addWidget(cancelButton, 1);
    buttons->addWidget(confirmButton, 1);
    column->addLayout(buttons);
}

QRect EmojiAddDialog::pictureRect() const {
    return {(width() - 120) / 2, 24, 120, 120};
}

QRect EmojiAddDialog::removeRect() const {
    const QRect box = pictureRect();
    return {box.right() - 20, box.top(), 20, 20};
}

void EmojiAddDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect box = pictureRect();
    if (_image.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(oc_style::fill());
        p.drawRoundedRect(QRectF(box), 10, 10);
        p.setPen(QPen(oc_style::hint(), 2));
        p.drawLine(box.center() - QPoint(14, 0), box.center() + QPoint(14, 0));
        p.drawLine(box.center() - QPoint(0, 14), box.center() + QPoint(0, 14));
        return;
    }
    const QString address = cards::pictureAddress(_image);
    _pictures->requestCovering(address, box.size());
    cards::paintPicture(p, box, _pictures->picture(address), 10);
    const QRectF mark = removeRect();
    p.setPen(Qt::NoPen);
    p.setBrush(oc_design_style::removeMark);
    p.drawEllipse(mark.adjusted(2, 2, -2, -2));
    p.setPen(QPen(oc_design_style::markGlyph, 1.5));
    p.drawLine(mark.center() + QPointF(-4, -4), mark.center() + QPointF(4, 4));
    p.drawLine(mark.center() + QPointF(4, -4), mark.center() + QPointF(-4, 4));
}

void EmojiAddDialog::mouseReleaseEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    if (!_image.isEmpty() && removeRect().contains(at))
        removeImage();
    else if (pictureRect().contains(at) && _image.isEmpty())
        pick();
}

void EmojiAddDialog::pick() {
    if (_uploading)
        return;
    spawn(pickEmojiPicture(QPointer<EmojiAddDialog>(this)));
}

void EmojiAddDialog::removeImage() {
    _image.clear();
    update();
}

QCoro::Task<void> EmojiAddDialog::pickImageUpload(QString path) {
    return upload(QPointer<EmojiAddDialog>(this), std::move(path));
}

QCoro::Task<void> EmojiAddDialog::upload(QPointer<EmojiAddDialog> self, QString path) {
    if (!self || self->_uploading)
        co_return;
    const QString suffix = designFileSuffix(path);
    auto reading = readPickedFile(path);
    const QByteArray bytes = co_await std::move(reading);
    if (!self)
        co_return;
    if (!emojiSizeAllowed(emojiPictureSize(bytes))) {
        feedback().toast(QStringLiteral("图片长宽不能大于1000"));
        co_return;
    }
    self->_uploading = true;
    feedback().showLoading(QStringLiteral("表情上传中..."));
    SinglePictureOptions options;
    options.kind = QStringLiteral("coverImg");
    options.encode = PictureEncode::box;
    options.boxSide = 512;
    options.suffix = suffix;
    auto sending = uploadSinglePicture(bytes, std::move(options));
    const std::optional<UploadImageEntity> answer = (co_await std::move(sending)).answer;
    feedback().dismissLoading();
    if (!self)
        co_return;
    self->_uploading = false;
    const QString stored = answer ? answer->coverImg.value_or(QString()) : QString();
    // A failed upload keeps the picture shown before (the request layer said why).
    if (!stored.isEmpty() && stored != QLatin1String("null"))
        self->_image = stored;
    self->update();
}

void EmojiAddDialog::confirm() {
    if (_image.isEmpty()) {
        feedback().toast(QStringLiteral("请先上传表情图片"), ToastKind::Info);
        return;
    }
    const QString name = _name->text();
    if (name.isEmpty()) {
        feedback().toast(QStringLiteral("请输入表情名称"), ToastKind::Info);
        return;
    }
    const auto handOver = _onConfirm;
    const QString image = _image;
    PanelClose closing = _close;
    if (closing)
        closing();
    if (handOver)
        handOver(name, image);
}

void EmojiAddDialog::cancel() {
    PanelClose closing = _close;
    if (closing)
        closing();
}

void showEmojiAddDialog(QWidget* context, std::function<void(QString name, QString image)> onConfirm) {
    showDialogFor(
        context,
        [onConfirm](PanelClose close) -> QWidget* { return new EmojiAddDialog(onConfirm, std::move(close)); },
        false);
}

} // namespace kavri

#include "moc_emoji_add_dialog.cpp"
