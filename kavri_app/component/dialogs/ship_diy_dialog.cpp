/*
 * Collects a virtual delivery, made of pictures or files plus a download link, and hands it to a
 * callback. The controller holds the state: pictures go through UploadSlots with the recipe built
 * here, files go up one at a time through the home API. mode() derives from that state which kind
 * is in use, and the pickers refuse the other kind. Changes to pictures or files end in update(),
 * on which the page rebuilds its body. Confirming checks the refusals first, then closes the sheet
 * and passes on the uploaded paths and the link.
 */
#include "kavri_app/component/dialogs/ship_diy_dialog.h"
#include "kavri_app/component/util/character_limit.h"
#include "kavri_app/component/widgets/emoji_plain_edit.h"

#include "kavri_app/component/dialogs/dialog_kit.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/small_controls.h"
#include "kavri_app/component/widgets/upload_strip.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/framework/core/navigation.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/platform/media_file_dialog.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/theme/crowd_order_style.h"
#include "kavri_app/utils/image/desktop_media.h"
#include "kavri_app/utils/image/image_compress.h"
#include "kavri_app/utils/image/image_format.h"
#include "kavri_app/utils/image/image_url.h"
#include "kavri_app/utils/upload/single_picture.h"
#include "kavri_app/utils/upload/upload_slots.h"
#include "kavri_app/utils/value_util.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace kavri {

namespace {

namespace cas = crowd_order_style;

constexpr int kShipDiyLinkLimit = 500;

// Delivery pictures go up as picked, under the suffix of their own format.
PreparedPicture prepareShipDiyPicture(const QString& path) {
    // An early return leaves the reason in failure and the upload fields unset.
    PreparedPicture out;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        out.failure = QStringLiteral("图片无法读取");
        return out;
    }
    out.picked = file.readAll();
    out.size = out.picked.size();
    // The suffix comes from the bytes and not from the file name, so a PNG named photo.jpg is
    // still treated as a PNG.
    out.pickedSuffix = image_format::sniffedExtension(out.picked);
    // An empty file and unrecognised content get the same message.
    if (out.picked.isEmpty() || out.pickedSuffix.isEmpty()) {
        out.failure = QStringLiteral("不支持的图片格式");
        return out;
    }
    // QByteArray shares its data, so this does not duplicate the picture in memory.
    out.upload = out.picked;
    out.uploadSuffix = out.pickedSuffix;
    out.thumbnail = decodeThumbnail(out.picked, kSlotThumbnailSide);
    return out;
}

// The arguments are taken by value because the coroutine frame must own them across the co_await.
// The result is nullopt when there is no answer or the answer has no uri.
QCoro::Task<std::optional<UploadedPaths>> sendShipDiyPicture(PreparedPicture picture, QString stem,
                                                             SlotProgress progress) {
    // Stem "a1" with suffix "png" gives "a1.png".
    const QString name = QString(stem + QLatin1Char('.') + picture.uploadSuffix);
    auto request = storePicture(picture.upload, name, QStringLiteral("order"), std::move(progress));
    const std::optional<UploadImageEntity> answer = co_await std::move(request);
    const QString uri = answer ? ValueUtil::shownText(answer->uri) : QString();
    if (uri.isEmpty())
        co_return std::nullopt;
    const QString temp = ValueUtil::shownText(answer->Temp);
    UploadedPaths paths;
    // One picture is uploaded and no separate thumbnail, so both paths hold the same uri. getFiles
    // later returns the original paths.
    paths.thumbPath = uri;
    paths.originalPath = uri;
    // Temp is preferred for display and uri stands in when it is empty; the delivery itself still
    // carries uri.
    paths.shownUrl = imageUrl(temp.isEmpty() ? uri : temp);
    co_return paths;
}

// send takes what prepare returns. The lambda only forwards, and the named coroutine owns the
// moved arguments.
UploadRecipe shipDiyRecipe() {
    UploadRecipe recipe;
    recipe.prepare = [](const QString& path) { return prepareShipDiyPicture(path); };
    recipe.send = [](PreparedPicture picture, QString stem, SlotProgress progress) {
        return sendShipDiyPicture(std::move(picture), std::move(stem), std::move(progress));
    };
    return recipe;
}

QPushButton* shipDiyButton(const QString& text, const QColor& colour, bool filled, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedHeight(28);
    // The radius of 14 is half the fixed height of 28, which gives round ends. name() yields
    // #rrggbb, so any alpha in the colour is dropped. In the outlined style a single arg() fills
    // both %1 places, for text and border.
    b->setStyleSheet(filled
                         ? QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:14px;"
                                          "padding:0 14px;font-size:13px;}")
                               .arg(colour.name(), cas::onBar.name())
                         : QStringLiteral("QPushButton{background:transparent;color:%1;border:1px solid %1;"
                                          "border-radius:14px;padding:0 12px;font-size:12px;}")
                               .arg(colour.name()));
    return b;
}

} // namespace

ShipDiyDialogController::ShipDiyDialogController(QObject* parent)
    : Controller(parent), _images(new UploadSlots(shipDiyRecipe(), this)) {
    // Relays the slots' signal as the controller's own, so the page has one signal to listen to.
    connect(_images, &UploadSlots::changed, this, [this] { update(); });
}

// The mode is computed on each call and not stored, so removing the last file leads back to "init"
// by itself. Pictures are tested first. A running file upload already counts as "file", which
// takes the two start tiles away before the first file is listed.
QString ShipDiyDialogController::mode() const {
    if (_images->count() > 0)
        return QStringLiteral("img");
    if (!_files.isEmpty() || _fileUploading)
        return QStringLiteral("file");
    return QStringLiteral("init");
}

// Picture formats are listed too: a jpg chosen here goes up as a file and puts the dialog in
// "file" mode, not "img".
QStringList ShipDiyDialogController::fileExtensions() {
    return {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif"),
            QStringLiteral("mp3"), QStringLiteral("mp4"), QStringLiteral("psd"),
            QStringLiteral("sai"), QStringLiteral("zip"), QStringLiteral("rar")};
}

QCoro::Task<void> ShipDiyDialogController::pickMultiImage() {
    // Pictures and files do not mix in one delivery, so this picker does nothing once files are in
    // use.
    if (mode() == QLatin1String("file"))
        co_return;
    // The controller may be destroyed while the picker is open, so after the co_await everything
    // goes through this guarded pointer. An empty list means nothing was chosen.
    const QPointer<ShipDiyDialogController> self(this);
    const QStringList picked = co_await DesktopMedia::pickImages(true);
    if (!self || picked.isEmpty())
        co_return;
    self->_images->add(picked);
    self->update();
}

QCoro::Task<void> ShipDiyDialogController::pickFile() {
    // Refuses while pictures are in use, and also while a file is on its way, so file uploads do
    // not overlap.
    if (mode() == QLatin1String("img") || _fileUploading)
        co_return;
    MediaFileDialog* dialog = mediaFileDialog();
    // Without a dialog the path is empty, and uploadPickedFile then returns before it changes
    // anything.
    const QString path = dialog ? dialog->openFile(QStringLiteral("选择文件"), fileExtensions()) : QString();
    auto upload = uploadPickedFile(QPointer<ShipDiyDialogController>(this), path);
    co_await std::move(upload);
}

QCoro::Task<void> ShipDiyDialogController::uploadPickedFile(QPointer<ShipDiyDialogController> self,
                                                            QString path) {
    if (!self || path.isEmpty())
        co_return;
    const QFileInfo info(path);
    // A file of exactly the limit still passes. A larger one is turned down before any state
    // changes, and the toast points to the download link instead.
    if (info.size() > kShipDiyMaxFileBytes) {
        feedback().toast(QStringLiteral("文件过大，请给下载链接"), ToastKind::Info);
        co_return;
    }
    const QString name = info.fileName();
    const qint64 size = info.size();
    // Set before the request starts: refusal() blocks confirming and pickFile turns further taps
    // away until it is cleared.
    self->_fileUploading = true;
    self->update();
    feedback().showLoading(QStringLiteral("文件上传中..."));
    auto request = homeApi().uploadFile(path, name, QStringLiteral("order"));
    const std::optional<UploadImageEntity> answer = co_await std::move(request);
    // The loading notice belongs to the application and not to this controller, so it is dismissed
    // before the check on self; otherwise it would stay up after the dialog has gone.
    feedback().dismissLoading();
    if (!self)
        co_return;
    // Cleared on failure as well, or confirming would stay blocked. With no file listed, the mode
    // then falls back to "init".
    self->_fileUploading = false;
    const QString uri = answer ? ValueUtil::shownText(answer->uri) : QString();
    // Without a uri nothing is listed. The size text comes from the local file, not from the
    // answer.
    if (!uri.isEmpty())
        self->_files.append({uri, name, UtilsHelper::ParseFileSize(size)});
    self->update();
}

void ShipDiyDialogController::removeImage(int index) {
    _images->remove(index);
}

void ShipDiyDialogController::removeFile(int index) {
    // An index outside the list is ignored. Removing entry 1 of three moves entry 2 to 1, and the
    // update() below gives the rows their new indexes.
    if (index < 0 || index >= _files.size())
        return;
    _files.removeAt(index);
    update();
}

QStringList ShipDiyDialogController::getFiles() const {
    // Pictures win when there are some; otherwise the uris of the files are returned in upload
    // order.
    const QStringList pictures = _images->originalPaths();
    if (!pictures.isEmpty())
        return pictures;
    QStringList out;
    for (const ShipDiyFile& f : _files)
        out << f.uri;
    return out;
}

// An empty result means the delivery can go. Running uploads are tested first, since they are not
// yet in getFiles and would otherwise be reported as an incomplete delivery.
QString ShipDiyDialogController::refusal() const {
    // A delivery goes out only with finished uploads, so nothing picked is silently left out.
    if (_images->isBusy() || _fileUploading)
        return QStringLiteral("等待图片上传");
    // One uploaded item or a link is enough. A link of blanks counts as none, so "  " without
    // files is refused.
    if (getFiles().isEmpty() && _link.trimmed().isEmpty())
        return QStringLiteral("发货信息不完整");
    return {};
}

ShipDiyDialogPage::ShipDiyDialogPage(ShipDiyConfirm onConfirm, PanelClose close, QWidget* parent)
    : QWidget(parent), _controller(new ShipDiyDialogController(this)), _onConfirm(std::move(onConfirm)),
      _close(std::move(close)) {
    setObjectName(QStringLiteral("shipDiyDialog"));
    // Equal minimum and maximum fix the height; longer content scrolls inside.
    setMaximumHeight(400);
    setMinimumHeight(400);
    fillBackground(this, cas::card());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 0);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    header->addWidget(textLabel(QStringLiteral("虚拟商品"), 16, cas::ink(), true, this));
    header->addStretch(1);
    _confirm = shipDiyButton(QStringLiteral("确认"), cas::active, true, this);
    _confirm->setObjectName(QStringLiteral("shipDiyConfirm"));
    connect(_confirm, &QPushButton::clicked, this, [this] { confirm(); });
    header->addWidget(_confirm);
    column->addLayout(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(scroll);
    fillBackground(content, cas::card());
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 40);
    contentColumn->setSpacing(10);
    // rebuild() refills just this widget. The link field sits beside it in the same column, so
    // typed text and cursor survive each rebuild.
    _body = new QWidget(content);
    new QVBoxLayout(_body);
    _body->layout()->setContentsMargins(0, 0, 0, 0);
    contentColumn->addWidget(_body);
    contentColumn->addWidget(textLabel(QStringLiteral("下载地址"), 14, cas::ink(), true, content));
    _linkField = new EmojiPlainEdit(content);
    _linkField->setObjectName(QStringLiteral("shipDiyLink"));
    _linkField->setFixedHeight(100);
    _linkField->setPlaceholderText(QStringLiteral("若商品包含压缩包或psd文件请提供下载地址"));
    connect(_linkField, &QPlainTextEdit::textChanged, this, [this] {
        QString text = _linkField->text();
        // Pasting 503 characters leaves the first 500. Setting the text fires textChanged again,
        // but the nested call finds the text within the limit and does not cut it a second time.
        if (characterCount(text) > kShipDiyLinkLimit) {
            text = firstCharacters(text, kShipDiyLinkLimit);
            _linkField->setText(text);
            // Replacing the text sends the cursor to the start, so it is put back at the end for
            // further typing.
            _linkField->moveCursor(QTextCursor::End);
        }
        _controller->setLink(text);
    });
    contentColumn->addWidget(_linkField);
    contentColumn->addStretch(1);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    connect(_controller, &Controller::updated, this, [this] { rebuild(); });
    // No update has fired yet, so the first body is built by hand.
    rebuild();
}

void ShipDiyDialogPage::rebuild() {
    // The cast relies on the constructor having given _body a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(_body->layout());
    // takeAt(0) hands over the first item and returns null once the layout is empty, which ends
    // the loop.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // The strip follows its model by itself; only the rows around it are made again.
            if (qobject_cast<UploadStrip*>(w))
                w->hide();
            else {
                // Out of the tree at once, so nothing finds it; deleted once the event that led here is done.
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
        }
        // The item belongs to this loop after takeAt; deleting it does not delete the widget it
        // held.
        delete item;
    }
    const QString mode = _controller->mode();
    if (mode == QLatin1String("init")) {
        auto* tiles = new QWidget(_body);
        auto* h = new QHBoxLayout(tiles);
        h->setContentsMargins(0, 0, 0, 0);
        h->setSpacing(12);
        const auto tile = [&](const QString& caption, const QString& name, std::function<void()> act) {
            auto* t = new QPushButton(QString(QStringLiteral("＋\n") + caption), tiles);
            t->setObjectName(name);
            t->setCursor(Qt::PointingHandCursor);
            t->setFixedHeight(90);
            t->setStyleSheet(
                QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                               "font-size:13px;}")
                    .arg(cas::field().name(), cas::secondary().name()));
            // this is the context object, so the connection ends with the page.
            connect(t, &QPushButton::clicked, this, std::move(act));
            h->addWidget(t, 1);
        };
        // spawn starts the task without waiting, so the click handler returns while the picker and
        // the uploads go on.
        tile(QStringLiteral("上传图片"), QStringLiteral("shipDiyUploadImages"),
             [this] { spawn(_controller->pickMultiImage()); });
        tile(QStringLiteral("上传文件"), QStringLiteral("shipDiyUploadFile"),
             [this] { spawn(_controller->pickFile()); });
        layout->addWidget(tiles);
    } else {
        const bool images = mode == QLatin1String("img");
        auto* row = new QWidget(_body);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(textLabel(QStringLiteral("上传文件"), 14, cas::ink(), row));
        h->addStretch(1);
        auto* more =
            new QPushButton(QString((images ? QStringLiteral("选择图片") : QStringLiteral("本地上传")) +
                                    QStringLiteral(" ›")),
                            row);
        more->setObjectName(QStringLiteral("shipDiyMore"));
        more->setFlat(true);
        more->setCursor(Qt::PointingHandCursor);
        more->setStyleSheet(
            QStringLiteral("QPushButton{border:none;color:%1;font-size:12px;}").arg(cas::muted().name()));
        // images is captured by value, so the button keeps to the kind shown when its row was
        // made.
        connect(more, &QPushButton::clicked, this,
                [this, images] { spawn(images ? _controller->pickMultiImage() : _controller->pickFile()); });
        h->addWidget(more);
        layout->addWidget(row);
        if (images) {
            // A strip hidden by the loop above is still a child of _body and is found here. It is
            // created once, so tileTapped is connected once and a tap opens one viewer.
            auto* strip = _body->findChild<UploadStrip*>();
            if (!strip) {
                UploadStripOptions o;
                o.columns = 3;
                o.spacing = cas::gridGap;
                o.addTileBelow = 0;
                o.canDrag = false;
                strip = new UploadStrip(_controller->images(), o, _body);
                strip->setObjectName(QStringLiteral("shipDiyPictures"));
                connect(strip, &UploadStrip::tileTapped, this, [this](int index) {
                    // The urls are read at the tap, so pictures added or removed since the strip
                    // was made are accounted for.
                    QVariantList shown;
                    for (const QString& url : _controller->images()->shownUrls())
                        shown << url;
                    navigation().toNamed(QStringLiteral("/PhotoScreen"), {{QStringLiteral("imgList"), shown},
                                                                          {QStringLiteral("index"), index}});
                });
            }
            // The clearing loop hid a reused strip, so it has to be shown again.
            strip->show();
            layout->addWidget(strip);
        }
        // During the first file upload this list is still empty, so the body shows just the
        // heading row.
        const QList<ShipDiyFile>& files = _controller->files();
        for (int i = 0; i < files.size(); ++i) {
            auto* fileRow = new QWidget(_body);
            fileRow->setObjectName(QStringLiteral("shipDiyFileRow"));
            auto* fh = new QHBoxLayout(fileRow);
            fh->setContentsMargins(0, 4, 0, 4);
            const QString name = files.at(i).name;
            // Takes the text after the last dot: "art.v2.psd" gives "psd". With no dot,
            // lastIndexOf returns -1 and mid(0) passes the whole name.
            auto* icon = new FileTypeWidget(name.mid(name.lastIndexOf(QLatin1Char('.')) + 1), fileRow);
            icon->setFixedSize(33, 43);
            fh->addWidget(icon);
            auto* texts = new QVBoxLayout;
            texts->setSpacing(2);
            texts->addWidget(textLabel(name, 13, cas::ink(), fileRow));
            texts->addWidget(textLabel(files.at(i).sizeText, 11, cas::muted(), fileRow));
            fh->addLayout(texts, 1);
            QPushButton* remove = shipDiyButton(QStringLiteral("移除"), cas::muted(), false, fileRow);
            remove->setObjectName(QStringLiteral("shipDiyFileRemove"));
            // The captured index matches the list until the next change, and removeFile then
            // triggers a rebuild that makes new rows.
            connect(remove, &QPushButton::clicked, this, [this, i] { _controller->removeFile(i); });
            fh->addWidget(remove);
            layout->addWidget(fileRow);
        }
    }
}

void ShipDiyDialogPage::confirm() {
    // A second tap while the sheet is closing must not hand the delivery over twice.
    if (_handedOver)
        return;
    // The optional outside check speaks first; the controller's own check runs when it has no
    // objection. A refusal leaves _handedOver false, so the user can correct the entry and try
    // again.
    QString why = _refusal ? _refusal() : QString();
    if (why.isEmpty())
        why = _controller->refusal();
    if (!why.isEmpty()) {
        feedback().toast(why, ToastKind::Info);
        return;
    }
    _handedOver = true;
    // Everything needed later is copied into locals first, because closing can destroy the page
    // along with its controller. Nothing after the close may touch a member.
    const QStringList files = _controller->getFiles();
    const QString link = _controller->link();
    const ShipDiyConfirm handOver = _onConfirm;
    // The sheet goes first, so a shipment that fails leaves no sheet open.
    if (_close)
        _close();
    // The callback may be empty; the sheet then simply closes.
    if (handOver)
        handOver(files, link);
}

void showShipDiyDialog(QWidget* context, ShipDiyConfirm onConfirm) {
    showWindowSheet(
        context,
        [onConfirm](PanelClose close) -> QWidget* {
            return new ShipDiyDialogPage(onConfirm, std::move(close));
        },
        true);
}

} // namespace kavri

#include "moc_ship_diy_dialog.cpp"
