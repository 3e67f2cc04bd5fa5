/*
 * Runs an editing session over a list of images: layers are edited on the current one, flattened
 * to bytes when needed, and uploaded at the end. Edits set isCapture, and the pending rendering is
 * made before another image becomes current or the uploads start, so showDraw catches up with the
 * layers. A new rendering drops that image's upload record, which makes the next upload run send
 * it again. The images and the upload records are parallel lists and must grow and shrink
 * together. Coroutines that outlive a suspension hold a QPointer and test it before touching the
 * state, because the page may close meanwhile.
 */
#include "kavri_app/component/widgets/my_image_editor/my_image_editor_logic.h"

#include "kavri_app/config/app_settings.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/models/upload_image_entity.h"
#include "kavri_app/models/watermark_model.h"
#include "kavri_app/platform/clock.h"
#include "kavri_app/service/api_service_home.h"
#include "kavri_app/service/api_service_portfolio.h"
#include "kavri_app/utils/image/image_util.h"
#include "kavri_app/utils/upload/single_picture.h"

#include <QDebug>
#include <QFile>

namespace kavri {

namespace {

// Names the group that collects the user's own watermarks; it is kept last in the list, where
// addWatermark looks for it.
const QString kOwnGroup = QStringLiteral("导入");

// Adds a slash only when neither side has one: host "h" with "a.png" gives "h/a.png", and "h" with
// "/a.png" gives the same. An empty host leaves the uri as it is.
QString joinedHost(const QString& uri) {
    QString host = AppSettings::imageHost();
    if (!host.isEmpty() && !host.endsWith(QLatin1Char('/')) && !uri.startsWith(QLatin1Char('/')))
        host += QLatin1Char('/');
    return host + uri;
}

// A file that can't be opened gives empty bytes, which addImageFor reports as a failed read.
QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

MyImageEditorLogic::MyImageEditorLogic() : _uploader(&storePhoto) {}

MyImageEditorLogic::~MyImageEditorLogic() = default;

void MyImageEditorLogic::onInit() {
    spawn(loadData());
}

// The pointer leads into the images list, so don't keep it across a change to that list or a
// suspension. It is null for an empty list and while remove() has the index at -1.
const ImageDetail* MyImageEditorLogic::current() const {
    if (_state.index < 0 || _state.index >= _state.images.size())
        return nullptr;
    return &_state.images[_state.index];
}

CanvasGeometry MyImageEditorLogic::geometry() const {
    return canvasGeometry(_state.size, _viewport);
}

// The watermark being tried out goes on last, above the committed layers. It is added to a local
// list, so the image's own layers stay untouched.
CanvasScene MyImageEditorLogic::shownScene() const {
    QList<std::shared_ptr<MyLayer>> layers;
    if (const ImageDetail* image = current())
        layers = image->layer;
    if (_state.previewLayer)
        layers.append(_state.previewLayer);
    return sceneFromLayers(layers, geometry().canvas);
}

void MyImageEditorLogic::setViewport(QSizeF viewport) {
    // An empty viewport, as before the first layout, would give no usable ratios; the last good
    // one is kept.
    if (viewport.isEmpty() || viewport == _viewport)
        return;
    // Only the ratios follow the window: the current image and every image's edits stay.
    _viewport = viewport;
    upDate();
}

// Hands over a guarded pointer instead of running as a member coroutine, so the body can notice
// that the object died while it waited.
QCoro::Task<void> MyImageEditorLogic::loadData() {
    return loadDataFor(QPointer<MyImageEditorLogic>(this));
}

// Groups are gathered in a local list and stored in one go after the last wait, so no half-filled
// list is shown. A failed request still ends the loading state, with no groups.
QCoro::Task<void> MyImageEditorLogic::loadDataFor(QPointer<MyImageEditorLogic> self) {
    const auto answer = co_await portfolioApi().watermark();
    QList<WatermarkGroup> groups;
    if (answer) {
        for (const SysWater& group : answer->sysWaters.value_or(QList<SysWater>())) {
            if (!group.items)
                continue;
            WatermarkGroup made{group.GroupId.value_or(QString()), {}};
            for (const WaterItem& item : *group.items) {
                QByteArray bytes =
                    co_await ImageUtil::convertNetworkImageToUint8List(item.Image.value_or(QString()));
                made.items.append(WatermarkItem{item.Title.value_or(QString()), std::move(bytes), item.id});
            }
            groups.append(std::move(made));
        }
        // Appended even when the user has no watermarks, so that after a successful load the last
        // group is this one.
        WatermarkGroup own{kOwnGroup, {}};
        for (const MyWater& item : answer->myWaters.value_or(QList<MyWater>())) {
            QByteArray bytes =
                co_await ImageUtil::convertNetworkImageToUint8List(item.Image.value_or(QString()));
            own.items.append(WatermarkItem{QString(), std::move(bytes), item.id});
        }
        groups.append(std::move(own));
    }
    if (!self)
        co_return;
    self->_state.watermarks = std::move(groups);
    self->_state.isLoading = false;
    self->update();
}

QCoro::Task<void> MyImageEditorLogic::initData(int index, QList<ImageDetail> images) {
    // The list is adopted once; a repeated call ignores its arguments and only refreshes the
    // ratios, which keeps the edits made so far.
    if (_adopted) {
        upDate();
        co_return;
    }
    _adopted = true;
    _state.images = std::move(images);
    _uploaded = QList<std::optional<UploadedImage>>(_state.images.size());
    // Index 5 with three images becomes 2. With no images the upper bound is held at 0, since
    // std::clamp needs its bounds in order.
    _state.index = std::clamp(index, 0, std::max(0, int(_state.images.size()) - 1));
    initBackground(_state.index);
    upDate();
}

// Decodes the original into the bottom layer the first time an image is shown. An image that
// already has layers is left alone, otherwise its edits would gain a second background.
void MyImageEditorLogic::initBackground(int index) {
    if (index < 0 || index >= _state.images.size())
        return;
    ImageDetail& image = _state.images[index];
    if (!image.layer.isEmpty())
        return;
    MyImageItem item;
    item.load(image.originalDraw);
    image.layer.append(std::make_shared<MyBackgroundLayerData>(std::move(item)));
}

// Passing false doesn't clear a pending capture; it only adds none. The size must be taken from
// the background layer before geometry() is called, because the ratios are worked out from it.
void MyImageEditorLogic::upDate(bool changed) {
    if (changed)
        _state.isCapture = true;
    if (const ImageDetail* image = current(); image && !image->layer.isEmpty()) {
        if (const auto* bg = dynamic_cast<const MyBackgroundLayerData*>(image->layer.first().get()))
            _state.size = QSizeF(bg->file.width, bg->file.height);
    }
    const CanvasGeometry g = geometry();
    _state.widthRatio = g.widthRatio;
    _state.heightRatio = g.heightRatio;
    _state.pixelRatio = g.pixelRatio;
    update();
}

QCoro::Task<void> MyImageEditorLogic::renderCurrent(QPointer<MyImageEditorLogic> self) {
    const ImageDetail* image = self->current();
    if (!image)
        co_return;
    // Remembered before the wait, so that the result goes to the image that was rendered even if
    // the current index moves.
    const int index = self->_state.index;
    // Only committed layers reach a rendering: a watermark being tried out is not the image's.
    const CanvasGeometry g = self->geometry();
    CanvasScene scene = sceneFromLayers(image->layer, g.canvas);
    auto rendering = exportCanvas(std::move(scene), g.exportPixels);
    std::optional<QByteArray> bytes = co_await std::move(rendering);
    if (!self)
        co_return;
    // Without bytes the earlier showDraw and its upload record stay. The range test covers a list
    // that shrank during the wait.
    if (bytes && index < self->_state.images.size()) {
        self->_state.images[index].showDraw = *bytes;
        self->forgetUpload(index);
    }
    self->_state.isCapture = false;
}

QCoro::Task<void> MyImageEditorLogic::setIndex(int index) {
    return setIndexFor(QPointer<MyImageEditorLogic>(this), index);
}

// The caller must pass a live object, as self is used before the first wait. An index out of range
// changes nothing and shows no loading notice.
QCoro::Task<void> MyImageEditorLogic::setIndexFor(QPointer<MyImageEditorLogic> self, int index) {
    if (index < 0 || index >= self->_state.images.size())
        co_return;
    feedback().showLoading(QStringLiteral("处理中..."));
    self->resetTransformation();
    // Has to come before the index changes: renderCurrent works on the current image, so a later
    // call would flatten the wrong one and leave this image's edits out of its showDraw.
    if (self->_state.isCapture)
        co_await renderCurrent(self);
    // Dismissed before the test of self, so the notice goes away even when the editor closed
    // during the rendering.
    feedback().dismissLoading();
    if (!self)
        co_return;
    self->_state.index = index;
    self->initBackground(index);
    self->upDate();
}

void MyImageEditorLogic::resetTransformation() {
    _state.transform.reset();
    update();
}

void MyImageEditorLogic::setEdit() {
    _state.isEdit = true;
    update();
}

// Returns whether images remain; an index out of range removes nothing. When the last image goes,
// closing is requested instead of choosing another.
bool MyImageEditorLogic::remove(int index) {
    if (index < 0 || index >= _state.images.size())
        return !_state.images.isEmpty();
    _state.images.removeAt(index);
    if (index < _uploaded.size())
        _uploaded.removeAt(index);
    _state.failedIndex.reset();
    if (_state.images.isEmpty()) {
        Q_EMIT closeRequested();
        return false;
    }
    // The removed image's canvas is gone; nothing of it is rendered.
    _state.isCapture = false;
    // No image is current until setIndex picks one: the one before the removed image, or the new
    // first. Removing 2 shows 1, removing 0 shows 0.
    _state.index = -1;
    spawn(setIndex(index == 0 ? 0 : index - 1));
    return true;
}

QCoro::Task<void> MyImageEditorLogic::addImage() {
    return addImageFor(QPointer<MyImageEditorLogic>(this));
}

QCoro::Task<void> MyImageEditorLogic::addImageFor(QPointer<MyImageEditorLogic> self) {
    const std::optional<QString> path = co_await ImageUtil::cameraImage();
    // No path means nothing was picked, which ends quietly; only an unreadable file earns a
    // message.
    if (!self || !path)
        co_return;
    QByteArray bytes = readFile(*path);
    if (bytes.isEmpty()) {
        feedback().toast(QStringLiteral("图片读取失败"));
        co_return;
    }
    co_await self->addImageBytes(std::move(bytes));
}

QCoro::Task<void> MyImageEditorLogic::addImageBytes(QByteArray bytes) {
    ImageDetail image;
    image.originalDraw = std::move(bytes);
    _state.images.append(std::move(image));
    // The empty record keeps both lists the same length and marks the new image as still to be
    // uploaded. setIndex then renders pending edits of the image being left.
    _uploaded.append(std::nullopt);
    co_await setIndex(int(_state.images.size()) - 1);
}

void MyImageEditorLogic::crop(QByteArray bytes) {
    if (_state.index < 0 || _state.index >= _state.images.size() || bytes.isEmpty())
        return;
    _state.isCapture = true;
    adoptCrop(_state.images[_state.index], std::move(bytes));
    upDate();
}

void MyImageEditorLogic::onScaleUpdate(int pointers, QPointF focalDelta, double horizontalScale,
                                       double verticalScale) {
    // Repaints only when the transform reports a change.
    if (_state.transform.update(pointers, focalDelta, horizontalScale, verticalScale))
        update();
}

void MyImageEditorLogic::onScaleEnd() {
    _state.transform.end();
    update();
}

void MyImageEditorLogic::onLayerChanged() {
    _state.isCapture = true;
}

// Layers are matched by address, so another watermark with the same picture stays. The pointer is
// compared and never dereferenced.
void MyImageEditorLogic::onLayerDeleted(const MyLayer* layer) {
    _state.isCapture = true;
    if (_state.index >= 0 && _state.index < _state.images.size()) {
        auto& layers = _state.images[_state.index].layer;
        layers.removeIf([layer](const std::shared_ptr<MyLayer>& l) { return l.get() == layer; });
    }
    upDate();
}

// Uses the current image's size and pixel ratio, so upDate must have run for that image first.
std::shared_ptr<MyImageLayerData> MyImageEditorLogic::watermarkRecord(QByteArray bytes,
                                                                      std::optional<QString> group) const {
    return watermarkLayerFor(std::move(bytes), std::move(group), _state.size, _state.pixelRatio);
}

// No bytes takes the preview away. The layer lives beside the image, so it is drawn on the canvas
// but stays out of the rendering until commitWatermark.
void MyImageEditorLogic::previewWatermark(std::optional<QByteArray> bytes, std::optional<QString> group) {
    _state.previewLayer = bytes ? watermarkRecord(*bytes, std::move(group)) : nullptr;
    upDate(true);
}

void MyImageEditorLogic::commitWatermark(QByteArray bytes, std::optional<QString> group) {
    // Cleared first, or the watermark would be drawn twice, as preview and as layer.
    _state.previewLayer = nullptr;
    if (_state.index >= 0 && _state.index < _state.images.size())
        _state.images[_state.index].layer.append(watermarkRecord(std::move(bytes), std::move(group)));
    upDate(true);
}

void MyImageEditorLogic::importWatermark(QByteArray bytes) {
    // The bytes are copied for the preview here, since the next line moves them into the list.
    _state.previewLayer = watermarkRecord(bytes, std::nullopt);
    addWatermark(std::move(bytes));
}

void MyImageEditorLogic::addWatermark(QByteArray bytes) {
    // The list is empty when loading brought no groups; one is made so that last() is valid. New
    // entries go to the front and have no id.
    if (_state.watermarks.isEmpty())
        _state.watermarks.append(WatermarkGroup{kOwnGroup, {}});
    _state.watermarks.last().items.prepend(WatermarkItem{QString(), std::move(bytes), std::nullopt});
    upDate();
}

bool MyImageEditorLogic::isUploaded(int index) const {
    return index >= 0 && index < _uploaded.size() && _uploaded[index].has_value();
}

void MyImageEditorLogic::forgetUpload(int index) {
    if (index >= 0 && index < _uploaded.size())
        _uploaded[index].reset();
}

QCoro::Task<bool> MyImageEditorLogic::next(Finished onNext) {
    return nextFor(QPointer<MyImageEditorLogic>(this), std::move(onNext));
}

// Uploads the images one after another and calls onNext only when all have both addresses. Returns
// false on a failed upload or when the editor is gone; each way out dismisses the loading notice.
QCoro::Task<bool> MyImageEditorLogic::nextFor(QPointer<MyImageEditorLogic> self, Finished onNext) {
    feedback().showLoading(QStringLiteral("图片处理中..."));
    if (self->_state.isCapture) {
        self->resetTransformation();
        co_await renderCurrent(self);
        if (!self) {
            feedback().dismissLoading();
            co_return false;
        }
    }
    self->_state.failedIndex.reset();
    for (int i = 0; i < self->_state.images.size(); ++i) {
        if (self->isUploaded(i))
            continue; // uploaded by an earlier try and unchanged since
        const ImageDetail& image = self->_state.images[i];
        // Copied before the wait, because the reference to the image may not survive a change to
        // the list.
        const QByteArray original = image.originalDraw;
        const int originalSize = int(original.size());
        // An image that was never rendered has no showDraw, so its original is compressed instead.
        auto compressing =
            ImageUtil::compressPictures(image.showDraw.value_or(original), QStringLiteral("png"));
        const CompressedPicture compressed = co_await std::move(compressing);
        if (!self) {
            feedback().dismissLoading();
            co_return false;
        }
        const QString stamp = QString::number(clock().nowMs());
        // A local copy, so the second upload can still be started if the editor is destroyed
        // during the first.
        Uploader upload = self->_uploader;
        std::optional<QString> edited =
            co_await upload(compressed.byteData, QString(stamp + QStringLiteral("-.") + compressed.suffix));
        std::optional<QString> unedited;
        if (edited)
            unedited = co_await upload(original, QString(stamp + QStringLiteral("-.png")));
        if (!self) {
            feedback().dismissLoading();
            co_return false;
        }
        if (!edited || !unedited) {
            // Nothing is handed on with an image missing: the user sees which one and tries again.
            self->_state.failedIndex = i;
            feedback().dismissLoading();
            feedback().toast(QStringLiteral("第%1张图片上传失败，请重试").arg(i + 1));
            self->update();
            co_return false;
        }
        // Recorded only after both uploads succeeded. If the third of five fails, a retry skips
        // the first two and starts at the third, unless one was rendered again.
        if (i < self->_uploaded.size())
            self->_uploaded[i] = UploadedImage{*edited, *unedited, originalSize};
    }
    feedback().dismissLoading();
    ImageEditorOutcome outcome;
    for (int i = 0; i < self->_state.images.size(); ++i) {
        outcome.images.append(self->_state.images[i].clone());
        // Reading the record without a test relies on the loop above, which gets past an image
        // only once it has one. All the outcome's lists are filled in image order, so one index
        // fits them all.
        const UploadedImage& up = *self->_uploaded[i];
        const QString display = joinedHost(up.editedUri);
        outcome.displayUrls << display;
        outcome.displayUrlsAgain << display;
        outcome.displayUrlsThird << display;
        outcome.editedUris << up.editedUri;
        outcome.originalUris << up.originalUri;
        outcome.originalSizes << up.originalSize;
        outcome.totalSize += up.originalSize;
    }
    if (onNext)
        onNext(outcome);
    // The callback may have destroyed the editor, so self is tested once more before the signal.
    if (self)
        Q_EMIT self->closeRequested();
    co_return true;
}

} // namespace kavri

#include "moc_my_image_editor_logic.cpp"
