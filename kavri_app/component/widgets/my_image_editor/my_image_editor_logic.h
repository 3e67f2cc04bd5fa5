#pragma once
// The multi-image editor's controller: the images being edited, the current one's canvas
// (ratios, zoom and pan, the watermark being tried out), the watermark groups, and finishing:
// every image rendered when changed, compressed and uploaded twice before the caller hears of it.
#include "kavri_app/component/widgets/my_image_editor/canvas_compositor.h"
#include "kavri_app/component/widgets/my_image_editor/editor_records.h"
#include "kavri_app/framework/core/controller.h"
#include "kavri_app/models/local_dynamic_entity.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSizeF>
#include <functional>
#include <optional>

namespace kavri {

// The editor's own watermark records, kept in memory while it is open.
struct WatermarkItem {
    QString title;
    QByteArray bytes;
    std::optional<QString> id; // none for a picture imported while the editor is open
};

struct WatermarkGroup {
    QString name;
    QList<WatermarkItem> items;
};

// What the editor hands back on "下一步": every image, and for each uploaded image its
// display address, stored paths and the size of its picked file.
struct ImageEditorOutcome {
    QList<ImageDetail> images;
    QStringList displayUrls;
    QStringList displayUrlsAgain;
    QStringList editedUris;
    QStringList originalUris;
    QStringList displayUrlsThird;
    QList<int> originalSizes;
    qint64 totalSize = 0;
};

struct MyImageEditorState {
    bool isCapture = false; // the current canvas changed since it was last rendered
    QList<WatermarkGroup> watermarks;
    bool isLoading = true; // the watermark groups are still coming
    QSizeF size{300, 300}; // the current background's pixels
    double widthRatio = 1;
    double heightRatio = 1;
    double pixelRatio = 1;
    CanvasTransform transform;
    int index = 0;
    std::shared_ptr<MyImageLayerData> previewLayer; // tried out, not part of any image
    QList<ImageDetail> images;
    bool isEdit = false;
    // The image whose upload failed last; the editor stays open on it.
    std::optional<int> failedIndex;
};

class MyImageEditorLogic final : public Controller {
    Q_OBJECT
public:
    struct UploadedImage {
        QString editedUri;
        QString originalUri;
        int originalSize = 0;
    };
    // Uploads bytes under a file name as a "photo"; the stored path, or nothing.
    using Uploader = std::function<QCoro::Task<std::optional<QString>>(QByteArray bytes, QString fileName)>;
    using Deleted = std::function<void(int index)>;
    using Finished = std::function<void(const ImageEditorOutcome&)>;

    MyImageEditorLogic();
    ~MyImageEditorLogic() override;

    void onInit() override;

    MyImageEditorState& state() { return _state; }
    const MyImageEditorState& state() const { return _state; }
    const ImageDetail* current() const;
    // The current image's committed layers and the preview, as the canvas shows them.
    CanvasScene shownScene() const;
    CanvasGeometry geometry() const;

    // Tests and the page replace these.
    void setUploader(Uploader uploader) { _uploader = std::move(uploader); }
    void setViewport(QSizeF viewport);
    QSizeF viewport() const { return _viewport; }

    QCoro::Task<void> loadData();
    // Adopts the images once; a later call (the page built again) keeps them and their edits.
    QCoro::Task<void> initData(int index, QList<ImageDetail> images);
    void upDate(bool changed = false);
    void initBackground(int index);
    QCoro::Task<void> setIndex(int index);
    void resetTransformation();
    void setEdit();
    // Removes the image; false when none is left (the page closes).
    bool remove(int index);
    QCoro::Task<void> addImage();
    // Adds picked bytes as a new image and shows it.
    QCoro::Task<void> addImageBytes(QByteArray bytes);
    void crop(QByteArray bytes);
    void addWatermark(QByteArray bytes);

    // Gestures on the canvas.
    void onScaleUpdate(int pointers, QPointF focalDelta, double horizontalScale, double verticalScale);
    void onScaleEnd();

    // The layer views' handlers.
    void onLayerChanged();
    void onLayerDeleted(const MyLayer* layer);

    // The watermark picker's handlers.
    void previewWatermark(std::optional<QByteArray> bytes, std::optional<QString> group);
    void commitWatermark(QByteArray bytes, std::optional<QString> group);
    void importWatermark(QByteArray bytes);

    // Renders, compresses and uploads what is not uploaded yet. Stops at the first failed
    // upload with that image marked and the editor open; true once onNext was called.
    QCoro::Task<bool> next(Finished onNext);

    bool isUploaded(int index) const;

Q_SIGNALS:
    void closeRequested();

private:
    static QCoro::Task<void> loadDataFor(QPointer<MyImageEditorLogic> self);
    static QCoro::Task<void> setIndexFor(QPointer<MyImageEditorLogic> self, int index);
    static QCoro::Task<bool> nextFor(QPointer<MyImageEditorLogic> self, Finished onNext);
    static QCoro::Task<void> addImageFor(QPointer<MyImageEditorLogic> self);
    static QCoro::Task<void> renderCurrent(QPointer<MyImageEditorLogic> self);
    std::shared_ptr<MyImageLayerData> watermarkRecord(QByteArray bytes, std::optional<QString> group) const;
    void forgetUpload(int index);

    MyImageEditorState _state;
    QSizeF _viewport{1080, 960};
    bool _adopted = false;
    Uploader _uploader;
    QList<std::optional<UploadedImage>> _uploaded; // one per image
};

} // namespace kavri
