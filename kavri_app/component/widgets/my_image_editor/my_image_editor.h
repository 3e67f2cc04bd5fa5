#pragma once
// The multi-image editor's page. Browsing: the images one at a time, "编辑" and "删除".
// Editing: the current image's canvas (zoom, pan, watermarks moved and deleted), the strip of
// thumbnails with the add tile, "水印", "裁切" and "下一步". The page keeps nothing itself:
// everything lives in its controller.
#include "kavri_app/component/widgets/my_image_editor/image_cropper.h"
#include "kavri_app/component/widgets/my_image_editor/my_image_editor_logic.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class QHBoxLayout;
class QAbstractButton;

namespace kavri {

class EditorCanvasView;

struct MyImageEditorArgs {
    int index = 0;
    bool canAdd = true;
    QList<ImageDetail> images; // copies of the caller's list
    MyImageEditorLogic::Deleted onDelete;
    MyImageEditorLogic::Finished onNext;
};

class MyImageEditor final : public QWidget {
    Q_OBJECT
public:
    // The area the canvas may take: the window less the bar (56) and the bottom panel (220).
    static QSizeF viewportSize(QSize window);
    static constexpr int kAppBarHeight = 56;
    static constexpr int kStripItem = 50;
    static constexpr int kMaxImages = 9;

    explicit MyImageEditor(MyImageEditorArgs args, QWidget* parent = nullptr);
    ~MyImageEditor() override;

    MyImageEditorLogic* logic() const { return _logic.get(); }
    QString titleText() const;
    // Thumbnails plus the add tile while fewer than nine images (empty without canAdd).
    int stripItemCount() const;
    bool hasAddTile() const;
    EditorCanvasView* canvas() const { return _canvas; }

    // The buttons' actions, callable by tests.
    void deleteCurrent(); // asks first
    void openWatermarks();
    void openCropper();
    ImageCropper* cropper() const { return _cropper; }
    QWidget* watermarkSheet() const { return _sheet; }
    void finish();

Q_SIGNALS:
    // The page is done (back, last image deleted, or finished): the caller closes it.
    void closed();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void rebuildStrip();
    QWidget* buildBrowseBar();
    QWidget* buildEditBar();
    // Canvas gestures: watermarks first, the canvas itself otherwise.
    bool canvasMouse(QEvent* event);
    std::shared_ptr<MyLayer> layerAt(QPointF canvasPoint) const;
    // Whether a canvas point lies on the resize corner of a free watermark.
    bool onResizeCorner(const MyImageLayerData& watermark, QPointF canvasPoint) const;
    // The logic's scene with the tile grid scrolled as this view shows it.
    CanvasScene shownScene() const;
    QPointF toCanvas(QPointF widgetPoint) const;

    MyImageEditorArgs _args;
    std::unique_ptr<MyImageEditorLogic> _logic;
    QLabel* _title = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _browse = nullptr;
    EditorCanvasView* _canvas = nullptr;
    QStackedWidget* _bars = nullptr;
    QWidget* _strip = nullptr;
    QHBoxLayout* _stripRow = nullptr;
    QAbstractButton* _watermarkButton = nullptr;
    QLabel* _watermarkLoading = nullptr;
    QPointer<ImageCropper> _cropper;
    QPointer<QWidget> _sheet;
    // A drag on the canvas.
    std::shared_ptr<MyLayer> _dragLayer;
    QPointF _lastPos;
    bool _dragMoved = false;
    bool _resizing = false; // the drag pulls a free watermark's corner
    // How far the current image's tile grid is scrolled; a view state, not part of the image.
    double _tileScroll = 0;
    int _tileScrollImage = -1;
    int _builtStripFor = -1;
};

} // namespace kavri
