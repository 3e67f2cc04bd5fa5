/*
 * Shows a list of images in two modes, browsing and editing, and turns clicks, drags and wheel
 * turns into calls on MyImageEditorLogic. The logic holds the state, and each time it emits
 * updated, rebuild copies that state into the title, the stacked pages, the canvas and the strip.
 * Drags and resizes of a watermark write straight into the shared layer record and repaint the
 * canvas, and the logic hears of them through onLayerChanged. The cropper and the watermark sheet
 * are child widgets laid over the editor, and they hand their results back to the logic.
 */
#include "kavri_app/component/widgets/my_image_editor/my_image_editor.h"

#include "kavri_app/component/dialogs/confirm_dialogs.h"
#include "kavri_app/component/util/label.h"
#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/utils_helper.h"
#include "kavri_app/component/widgets/my_image_editor/editor_canvas_view.h"
#include "kavri_app/component/widgets/my_image_editor/image_cropper.h"
#include "kavri_app/component/widgets/my_image_editor/watermark_dialog.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/framework/core/feedback.h"
#include "kavri_app/theme/viewer_theme.h"
#include "kavri_app/utils/image/image_util.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

constexpr int kBrowseBarHeight = 83;
constexpr double kWheelZoomFactor = 1.15;
// A free watermark is resized from its lower right corner, this many screen pixels around it,
// or with Ctrl and the wheel over it; its width stays between a fifth and eight times the plain
// 120 pixels.
constexpr double kResizeCorner = 12;
constexpr double kMinWatermarkScale = 0.2;
constexpr double kMaxWatermarkScale = 8;
// In logical canvas pixels for one wheel notch.
constexpr double kTileScrollStep = 40;

// showDraw wins over originalDraw when it is present. Bytes that cannot be decoded give a null
// image, so callers have to check before drawing.
QImage decodedOf(const ImageDetail& image) {
    return QImage::fromData(image.showDraw.value_or(image.originalDraw));
}

// Sets both text roles so that labels and buttons take the same ink. The default fill is an
// invalid colour, which leaves the widget's background as it was.
void setInk(QWidget* w, QColor ink, QColor fill = {}) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, ink);
    pal.setColor(QPalette::ButtonText, ink);
    if (fill.isValid()) {
        pal.setColor(QPalette::Window, fill);
        w->setAutoFillBackground(true);
    }
    w->setPalette(pal);
}

// A label button: a dark chip ("编辑", "删除"), a plain grey one ("水印", "裁切") or the red
// "下一步".
class EditorButton final : public QAbstractButton {
public:
    enum class Look { chip, plain, accent };
    EditorButton(const QString& text, Look look, QWidget* parent) : QAbstractButton(parent), _look(look) {
        setText(text);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(look == Look::plain ? QSize(48, 48) : QSize(72, 32));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QFont font = p.font();
        font.setPixelSize(_look == Look::plain ? 11 : 14);
        p.setFont(font);
        if (_look == Look::plain) {
            p.setPen(QPen(viewer::editorMuted(), 1.5));
            p.drawEllipse(QRectF(width() / 2.0 - 10, 4, 20, 20));
            p.drawText(QRectF(0, 28, width(), 18), Qt::AlignCenter, text());
            return;
        }
        p.setPen(Qt::NoPen);
        p.setBrush(_look == Look::accent ? viewer::editorAccent() : viewer::editorChip());
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(viewer::editorText());
        p.drawText(rect(), Qt::AlignCenter, text());
    }

private:
    Look _look;
};

// Browsing: the current image fitted, the arrow keys and a horizontal drag turn the page.
class BrowsePager final : public QWidget {
public:
    BrowsePager(MyImageEditorLogic* logic, QWidget* parent) : QWidget(parent), _logic(logic) {
        setObjectName(QStringLiteral("editorBrowse"));
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), viewer::background());
        const ImageDetail* image = _logic->current();
        if (!image)
            return;
        const QByteArray& bytes = image->showDraw ? *image->showDraw : image->originalDraw;
        // Decodes only when the address or length of the bytes differs from the last paint, so
        // plain repaints and resizes reuse _decoded.
        if (bytes.constData() != _decodedFor || bytes.size() != _decodedSize) {
            _decoded = decodedOf(*image);
            _decodedFor = bytes.constData();
            _decodedSize = bytes.size();
        }
        if (_decoded.isNull())
            return;
        // Fits the whole picture and leaves bars: 2000 by 1000 in a page of 800 by 600 is drawn as
        // 800 by 400. Small pictures are enlarged the same way.
        QRectF r(QPointF(), QSizeF(_decoded.size()).scaled(QSizeF(size()), Qt::KeepAspectRatio));
        r.moveCenter(QRectF(rect()).center());
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, _decoded);
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Left)
            turn(-1);
        else if (event->key() == Qt::Key_Right)
            turn(1);
        else
            QWidget::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override { _pressX = event->position().x(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        const double dx = event->position().x() - _pressX;
        // A drag has to cover more than a fifth of the width, so over 160 pixels on a page of 800.
        // Dragging left goes to the next image, dragging right to the previous one.
        if (std::abs(dx) > width() * 0.2)
            turn(dx < 0 ? 1 : -1);
    }

private:
    // The ends do not wrap: a step outside the list is ignored, and with an empty list every step
    // is.
    void turn(int step) {
        const int next = _logic->state().index + step;
        if (next >= 0 && next < _logic->state().images.size())
            spawn(_logic->setIndex(next));
    }

    MyImageEditorLogic* _logic;
    QImage _decoded;
    const char* _decodedFor = nullptr;
    // No real length equals -1, so the first paint with an image always decodes.
    qsizetype _decodedSize = -1;
    double _pressX = 0;
};

// One thumbnail of the strip; a white border marks the current image.
class StripThumb final : public QAbstractButton {
public:
    StripThumb(QImage picture, bool current, QWidget* parent)
        : QAbstractButton(parent), _picture(std::move(picture)), _current(current) {
        setFixedSize(MyImageEditor::kStripItem, MyImageEditor::kStripItem);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), viewer::editorChip());
        if (!_picture.isNull()) {
            // Filling the square: the middle of the picture.
            const QSizeF cover =
                QSizeF(_picture.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
            // The scaled picture spills over the square and centring splits the spill evenly: 200
            // by 100 covers a 50 pixel square as 100 by 50 and loses 25 on each side.
            QRectF r(QPointF(), cover);
            r.moveCenter(QRectF(rect()).center());
            p.setClipRect(rect());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(r, _picture);
        } else if (text() == QStringLiteral("+")) {
            p.setPen(QPen(viewer::editorText(), 2));
            p.drawLine(QPointF(width() / 2.0, 15), QPointF(width() / 2.0, height() - 15));
            p.drawLine(QPointF(15, height() / 2.0), QPointF(width() - 15, height() / 2.0));
        }
        if (_current) {
            p.setPen(QPen(viewer::editorText(), 2));
            // Pulled in by 1 so that the 2 pixel pen stays inside the widget.
            p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        }
    }

private:
    QImage _picture;
    bool _current;
};

} // namespace

// The space between the app bar and the edit panel. It uses the panel's height in browse mode too,
// so the result does not depend on the mode. The height is at least 1, which keeps later divisions
// away from zero in a very low window.
QSizeF MyImageEditor::viewportSize(QSize window) {
    return QSizeF(window.width(), std::max(1, window.height() - kAppBarHeight - viewer::editorPanelHeight));
}

MyImageEditor::MyImageEditor(MyImageEditorArgs args, QWidget* parent)
    : QWidget(parent), _args(std::move(args)), _logic(std::make_unique<MyImageEditorLogic>()) {
    setObjectName(QStringLiteral("MyImageEditor"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, viewer::editorPanel());
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setFixedHeight(kAppBarHeight);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 0, 8, 0);
    barRow->addWidget(UtilsHelper::customBackBt([this] { Q_EMIT closed(); }, bar));
    barRow->addStretch();
    _title = new Label(bar);
    _title->setObjectName(QStringLiteral("editorTitle"));
    setInk(_title, viewer::editorText());
    barRow->addWidget(_title);
    barRow->addStretch();
    barRow->addSpacing(28);
    column->addWidget(bar);

    // In both stacks page 0 is browsing and page 1 is editing. rebuild switches them by these
    // numbers, so the order of the addWidget calls matters.
    _body = new QStackedWidget(this);
    _browse = new BrowsePager(_logic.get(), _body);
    _canvas = new EditorCanvasView(_body);
    // Mouse and wheel events of the canvas are handled in this class through eventFilter; the view
    // itself only paints.
    _canvas->installEventFilter(this);
    _canvas->setMouseTracking(true); // the resize corner shows its cursor on hover
    _body->addWidget(_browse);
    _body->addWidget(_canvas);
    column->addWidget(_body, 1);

    _bars = new QStackedWidget(this);
    _bars->addWidget(buildBrowseBar());
    _bars->addWidget(buildEditBar());
    column->addWidget(_bars);

    // Connected before onInit and initData, so an update sent while they run already reaches
    // rebuild. The pages and bars must exist by then, because rebuild uses them without a check.
    connect(_logic.get(), &Controller::updated, this, [this] { rebuild(); });
    connect(_logic.get(), &MyImageEditorLogic::closeRequested, this, [this] { Q_EMIT closed(); });
    _logic->onInit();
    _logic->setViewport(viewportSize(size()));
    spawn(_logic->initData(_args.index, _args.images));
    _args.images.clear();
    rebuild();
}

MyImageEditor::~MyImageEditor() = default;

QWidget* MyImageEditor::buildBrowseBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(kBrowseBarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->addStretch();
    auto* edit = new EditorButton(QStringLiteral("编辑"), EditorButton::Look::chip, bar);
    edit->setObjectName(QStringLiteral("editorEdit"));
    connect(edit, &QAbstractButton::clicked, this, [this] { _logic->setEdit(); });
    auto* remove = new EditorButton(QStringLiteral("删除"), EditorButton::Look::chip, bar);
    remove->setObjectName(QStringLiteral("editorDelete"));
    connect(remove, &QAbstractButton::clicked, this, &MyImageEditor::deleteCurrent);
    row->addWidget(edit);
    row->addSpacing(12);
    row->addWidget(remove);
    return bar;
}

QWidget* MyImageEditor::buildEditBar() {
    auto* bar = new QWidget(this);
    bar->setFixedHeight(viewer::editorPanelHeight);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(16, 12, 16, 16);
    auto* scroll = new QScrollArea(bar);
    // The extra 4 pixels are the strip's margins of 2 above and below, so a thumbnail fits without
    // being cut.
    scroll->setFixedHeight(kStripItem + 4);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets the strip follow its layout's size, since thumbnails are added and removed after
    // setWidget.
    scroll->setWidgetResizable(true);
    setInk(scroll->viewport(), viewer::editorText(), viewer::editorPanel());
    // Made without a parent; setWidget below hands it over to the scroll area.
    _strip = new QWidget;
    setInk(_strip, viewer::editorText(), viewer::editorPanel());
    _stripRow = new QHBoxLayout(_strip);
    _stripRow->setContentsMargins(0, 2, 0, 2);
    _stripRow->setSpacing(8);
    scroll->setWidget(_strip);
    column->addWidget(scroll);
    column->addStretch();
    auto* actions = new QHBoxLayout;
    // Takes turns with the watermark button: rebuild shows one or the other by isLoading.
    _watermarkLoading = new Label(QStringLiteral("…"), bar);
    setInk(_watermarkLoading, viewer::editorMuted());
    _watermarkButton = new EditorButton(QStringLiteral("水印"), EditorButton::Look::plain, bar);
    _watermarkButton->setObjectName(QStringLiteral("editorWatermark"));
    connect(_watermarkButton, &QAbstractButton::clicked, this, &MyImageEditor::openWatermarks);
    auto* crop = new EditorButton(QStringLiteral("裁切"), EditorButton::Look::plain, bar);
    crop->setObjectName(QStringLiteral("editorCrop"));
    connect(crop, &QAbstractButton::clicked, this, &MyImageEditor::openCropper);
    auto* next = new EditorButton(QStringLiteral("下一步"), EditorButton::Look::accent, bar);
    next->setObjectName(QStringLiteral("editorNext"));
    connect(next, &QAbstractButton::clicked, this, &MyImageEditor::finish);
    actions->addWidget(_watermarkLoading);
    actions->addWidget(_watermarkButton);
    actions->addSpacing(16);
    actions->addWidget(crop);
    actions->addStretch();
    actions->addWidget(next);
    column->addLayout(actions);
    return bar;
}

// The index counts from 0 and the title from 1, so index 2 of 5 images reads 3/5.
QString MyImageEditor::titleText() const {
    return QStringLiteral("%1/%2").arg(_logic->state().index + 1).arg(_logic->state().images.size());
}

bool MyImageEditor::hasAddTile() const {
    return _args.canAdd && _logic->state().images.size() < kMaxImages;
}

// Below the limit there is one slot more than there are images, whether rebuildStrip fills it with
// the add tile or with the empty placeholder.
int MyImageEditor::stripItemCount() const {
    const auto n = int(_logic->state().images.size());
    return n < kMaxImages ? n + 1 : n;
}

// Canvas and strip are brought up to date only while editing. In browse mode they may hold an
// older state until a rebuild runs with isEdit set.
void MyImageEditor::rebuild() {
    const MyImageEditorState& s = _logic->state();
    _title->setText(titleText());
    _body->setCurrentIndex(s.isEdit ? 1 : 0);
    _bars->setCurrentIndex(s.isEdit ? 1 : 0);
    // A stack sizes itself for the largest of its pages, so its height is fixed to that of the bar
    // being shown.
    _bars->setFixedHeight(s.isEdit ? viewer::editorPanelHeight : kBrowseBarHeight);
    _watermarkLoading->setVisible(s.isLoading);
    _watermarkButton->setVisible(!s.isLoading);
    if (s.isEdit) {
        _canvas->setScene(shownScene());
        _canvas->setTransformation(s.transform.scale, s.transform.translate);
        rebuildStrip();
    }
    _browse->update();
}

// Empties the row and builds it anew from the state. Every image is decoded again on each call, so
// the cost grows with their number and size.
void MyImageEditor::rebuildStrip() {
    clearLayout(_stripRow);
    const MyImageEditorState& s = _logic->state();
    for (int i = 0; i < s.images.size(); ++i) {
        // The shorter side becomes twice the tile's side, which is enough pixels for a display of
        // double density.
        const QImage thumb =
            decodedOf(s.images[i]).scaled(kStripItem * 2, kStripItem * 2, Qt::KeepAspectRatioByExpanding);
        auto* item = new StripThumb(thumb, i == s.index, _strip);
        item->setObjectName(QStringLiteral("stripThumb"));
        if (s.failedIndex == i)
            item->setToolTip(QStringLiteral("上传失败，点击下一步重试"));
        // The index is captured by value, so the strip has to be rebuilt whenever images are
        // added, removed or moved.
        connect(item, &QAbstractButton::clicked, this, [this, i] { spawn(_logic->setIndex(i)); });
        _stripRow->addWidget(item);
    }
    if (s.images.size() < kMaxImages) {
        if (_args.canAdd) {
            auto* add = new StripThumb(QImage(), false, _strip);
            add->setObjectName(QStringLiteral("stripAdd"));
            add->setText(QStringLiteral("+"));
            connect(add, &QAbstractButton::clicked, this,
                    [this] { ImageUtil::checkPermission({}, [this] { spawn(_logic->addImage()); }, {}); });
            _stripRow->addWidget(add);
        } else {
            auto* empty = new QWidget(_strip);
            empty->setObjectName(QStringLiteral("stripEmpty"));
            empty->setFixedSize(kStripItem, kStripItem);
            _stripRow->addWidget(empty);
        }
    }
    _stripRow->addStretch();
    // Made while the strip is on screen: they must be shown themselves.
    for (QWidget* child : _strip->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->show();
}

void MyImageEditor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the ratios follow the window; the image and its edits stay.
    _logic->setViewport(viewportSize(size()));
    // The overlays sit in no layout, so their geometry has to follow the window by hand.
    if (_cropper)
        _cropper->setGeometry(rect());
    if (_sheet)
        _sheet->setGeometry(0, height() - WaterMarkDialog::kHeight, width(), WaterMarkDialog::kHeight);
}

void MyImageEditor::deleteCurrent() {
    // The index is fixed before the dialog opens, so paging on does not change which position is
    // deleted. The editor is held by a QPointer because it may be gone when the user answers.
    const int index = _logic->state().index;
    QPointer<MyImageEditor> self(this);
    showConfirmDialog(this, QStringLiteral("确定删除?"), [self, index] {
        if (!self)
            return;
        // The callback runs before the removal, while the index still refers to the logic's list
        // as it was.
        if (self->_args.onDelete)
            self->_args.onDelete(index);
        self->_logic->remove(index);
    });
}

void MyImageEditor::openWatermarks() {
    if (_logic->state().watermarks.isEmpty()) {
        feedback().toast(QStringLiteral("水印加载中，请稍后重试"));
        return;
    }
    if (_sheet)
        return;
    // Over the bottom panel; only its own "取消" and "完成" close it.
    auto* logic = _logic.get();
    // The sheet gets the address of the logic's own watermark list, not a copy, and reports back
    // through three callbacks: commit, preview and import.
    auto* sheet = new WaterMarkDialog(
        &logic->state().watermarks,
        [logic](QByteArray bytes, std::optional<QString> group) {
            logic->commitWatermark(std::move(bytes), std::move(group));
        },
        [logic](std::optional<QByteArray> bytes, std::optional<QString> group) {
            logic->previewWatermark(std::move(bytes), std::move(group));
        },
        [logic](QByteArray bytes) { logic->importWatermark(std::move(bytes)); }, this);
    sheet->setGeometry(0, height() - WaterMarkDialog::kHeight, width(), WaterMarkDialog::kHeight);
    sheet->show();
    sheet->raise();
    _sheet = sheet;
    // Deletion is deferred because the signal may come from one of the sheet's own handlers, which
    // still has to return.
    connect(sheet, &WaterMarkDialog::closed, sheet, &QObject::deleteLater);
}

void MyImageEditor::openCropper() {
    const ImageDetail* image = _logic->current();
    if (!image || _cropper)
        return;
    _logic->resetTransformation();
    // A new crop starts from the last one if there is any, and showDraw is left aside. The
    // original is offered for a reset only in that case, so a first crop has no "重置" pill.
    const QByteArray shown = image->cropDraw.value_or(image->originalDraw);
    std::optional<QByteArray> resetTo;
    if (image->cropDraw)
        resetTo = image->originalDraw;
    // Its ratio is handed over as the picture's own: 1200 by 900 gives 4:3, and a height of zero
    // falls back to 1.
    const QSizeF size = _logic->state().size;
    auto* cropper =
        new ImageCropper(shown, resetTo, size.height() > 0 ? size.width() / size.height() : 1, this);
    cropper->setGeometry(rect());
    cropper->show();
    cropper->raise();
    _cropper = cropper;
    // The cropper is closed on every answer. Empty bytes mean that the cut gave no picture, and
    // the image then stays as it is.
    connect(cropper, &ImageCropper::cropped, this, [this, cropper](const QByteArray& bytes) {
        if (!bytes.isEmpty())
            _logic->crop(bytes);
        cropper->deleteLater();
    });
    connect(cropper, &ImageCropper::cancelled, cropper, &QObject::deleteLater);
}

void MyImageEditor::finish() {
    spawn(_logic->next(_args.onNext));
}

// Undoes the placement used for painting: subtract the canvas' top left corner, then divide by the
// zoom. With that corner at (100, 50) and zoom 2, the widget point (300, 250) becomes (100, 100)
// on the canvas.
QPointF MyImageEditor::toCanvas(QPointF widgetPoint) const {
    const QRectF r = _canvas->canvasRect();
    const double scale = _logic->state().transform.scale;
    return (widgetPoint - r.topLeft()) / (scale > 0 ? scale : 1);
}

// Searches from the last layer to the first, with the preview appended after the others and so
// tested first. Layers that are not MyImageLayerData are passed over, and nullptr means no
// watermark was hit. The result shares the record with the image, so a change made through it
// changes the layer itself.
std::shared_ptr<MyLayer> MyImageEditor::layerAt(QPointF at) const {
    const ImageDetail* image = _logic->current();
    // A copy of the list, so the preview can be appended without entering the image's own layers.
    QList<std::shared_ptr<MyLayer>> layers = image ? image->layer : QList<std::shared_ptr<MyLayer>>();
    if (_logic->state().previewLayer)
        layers.append(_logic->state().previewLayer);
    for (auto it = layers.crbegin(); it != layers.crend(); ++it) {
        const auto* wm = dynamic_cast<const MyImageLayerData*>(it->get());
        if (!wm)
            continue;
        const QSize picture(wm->image.width, wm->image.height);
        // Stays empty for kinds without a case of their own, and an empty rectangle contains no
        // point.
        QRectF box;
        switch (layerKindOf(*wm, false)) {
        case CanvasLayerKind::free:
            box = freeLayerRect(wm->offset, wm->scale, picture);
            break;
        case CanvasLayerKind::frame:
            box = frameLayerRect(wm->offset, wm->isWidth, wm->size, picture);
            break;
        case CanvasLayerKind::tile:
            // The whole box of the grid counts as a hit, and the layer's offset is not used.
            box = QRectF(0, 0, wm->width, wm->height);
            break;
        default:
            break;
        }
        if (box.contains(at))
            return *it;
    }
    return nullptr;
}

// Only a free watermark has a resize corner. The reach is divided by the zoom because the point is
// in canvas pixels: 12 screen pixels are 6 at zoom 2, so the corner feels the same size at every
// zoom.
bool MyImageEditor::onResizeCorner(const MyImageLayerData& watermark, QPointF at) const {
    if (layerKindOf(watermark, false) != CanvasLayerKind::free)
        return false;
    const QRectF box = freeLayerRect(watermark.offset, watermark.scale,
                                     QSize(watermark.image.width, watermark.image.height));
    const double zoom = _logic->state().transform.scale;
    const double reach = kResizeCorner / (zoom > 0 ? zoom : 1);
    return QLineF(at, box.bottomRight()).length() <= reach;
}

// Adds the tile scroll, which this widget keeps for itself, to the logic's scene. The scroll
// belongs to one image index; while another is current, its tiles are drawn without it.
CanvasScene MyImageEditor::shownScene() const {
    CanvasScene scene = _logic->shownScene();
    const bool sameImage = _tileScrollImage == _logic->state().index;
    for (CanvasLayer& layer : scene.layers)
        if (layer.kind == CanvasLayerKind::tile && sameImage)
            layer.scroll = _tileScroll;
    return scene;
}

// Only events that canvasMouse reports as handled stop here. The others, painting among them,
// still have to reach the canvas.
bool MyImageEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _canvas && canvasMouse(event))
        return true;
    return QWidget::eventFilter(watched, event);
}

// One gesture runs from press to release. The press fixes _dragLayer and _resizing, the moves act
// on that layer even when the pointer leaves it, and the release reports the change. With no
// watermark under the press the same moves pan the canvas instead.
bool MyImageEditor::canvasMouse(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        _lastPos = mouse->position();
        _dragMoved = false;
        // The shared pointer keeps the record alive until the release, even if the image drops the
        // layer in between.
        _dragLayer = layerAt(toCanvas(mouse->position()));
        const auto* wm = dynamic_cast<const MyImageLayerData*>(_dragLayer.get());
        _resizing = wm && onResizeCorner(*wm, toCanvas(mouse->position()));
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // No button is down, so this is a hover: it changes the cursor and nothing else.
        if (mouse->buttons() == Qt::NoButton) {
            const auto hovered = layerAt(toCanvas(mouse->position()));
            const auto* wm = dynamic_cast<const MyImageLayerData*>(hovered.get());
            _canvas->setCursor(wm && onResizeCorner(*wm, toCanvas(mouse->position())) ? Qt::SizeFDiagCursor
                                                                                      : Qt::ArrowCursor);
            return true;
        }
        // Counted from the previous event, not from the press, so that the steps add up. It is in
        // widget pixels, which the pan takes as they are.
        const QPointF delta = mouse->position() - _lastPos;
        _lastPos = mouse->position();
        // Once true it stays true until the next press, so a drag that returns to its start is
        // still not taken for a click.
        _dragMoved = _dragMoved || delta.manhattanLength() > 0;
        auto* resized = _resizing ? dynamic_cast<MyImageLayerData*>(_dragLayer.get()) : nullptr;
        if (resized) {
            // The corner follows the pointer; the picture keeps its aspect ratio.
            const double width = toCanvas(mouse->position()).x() - resized->offset.x();
            // Only the horizontal distance counts: a pointer 240 canvas pixels right of the offset
            // gives scale 2. Below 24 pixels the scale stays at 0.2 and beyond 960 at 8.
            resized->scale = std::clamp(width / kFreeLayerWidth, kMinWatermarkScale, kMaxWatermarkScale);
            _canvas->setScene(shownScene());
        } else if (auto* wm = dynamic_cast<MyImageLayerData*>(_dragLayer.get())) {
            // The offset is in canvas pixels, so 30 pixels of pointer travel at zoom 2 move the
            // watermark by 15.
            const QPointF step = delta / _logic->state().transform.scale;
            // A tile layer matches neither branch below and stays in place, but it still holds the
            // drag, so the canvas does not pan.
            const CanvasLayerKind kind = layerKindOf(*wm, false);
            if (kind == CanvasLayerKind::free)
                wm->offset += step;
            else if (kind == CanvasLayerKind::frame)
                wm->offset = frameDrag(wm->offset, wm->isWidth, step);
            _canvas->setScene(shownScene());
        } else {
            // One pointer with both factors at 1 stands for a pan without any zoom.
            _logic->onScaleUpdate(1, delta, 1, 1);
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (_dragLayer) {
            if (_dragMoved) {
                // The moves changed the record without telling the logic; this single call covers
                // the whole drag.
                _logic->onLayerChanged();
            } else {
                // A click on a watermark offers "删除" just above it.
                QMenu menu(this);
                // The bare pointer only tells the logic which layer is meant. exec returns after
                // the menu has closed, and until then _dragLayer still owns a share of the record.
                const MyLayer* layer = _dragLayer.get();
                menu.addAction(QStringLiteral("删除"), this,
                               [this, layer] { _logic->onLayerDeleted(layer); });
                menu.exec(_canvas->mapToGlobal(mouse->position().toPoint() - QPoint(0, 40)));
            }
            _dragLayer.reset();
            _resizing = false;
        } else {
            _logic->onScaleEnd();
        }
        return true;
    }
    case QEvent::Wheel: {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Qt reports 120 units for one notch, so this is 1 for a notch up, -1 for a notch down and
        // a fraction on finer devices.
        const double steps = wheel->angleDelta().y() / 120.0;
        // A purely sideways turn has no vertical part and is taken without effect.
        if (steps == 0)
            return true;
        const QPointF at = toCanvas(wheel->position());
        const auto under = layerAt(at);
        auto* wm = dynamic_cast<MyImageLayerData*>(under.get());
        const CanvasLayerKind kind = wm ? layerKindOf(*wm, false) : CanvasLayerKind::none;
        // Notches multiply: from scale 1, two up give 1.3225 and two down lead back to 1, unless a
        // limit was reached on the way.
        if (kind == CanvasLayerKind::free && wheel->modifiers().testFlag(Qt::ControlModifier)) {
            // Ctrl and the wheel over a free watermark size it, not the canvas.
            wm->scale = std::clamp(wm->scale * std::pow(kWheelZoomFactor, steps), kMinWatermarkScale,
                                   kMaxWatermarkScale);
            _canvas->setScene(shownScene());
            // A wheel turn has no release to wait for, so the logic is told each time.
            _logic->onLayerChanged();
            return true;
        }
        // With Ctrl held, or when the range is 0 because the copies fit their box, control goes on
        // to the canvas zoom below.
        if (kind == CanvasLayerKind::tile && !wheel->modifiers().testFlag(Qt::ControlModifier)) {
            const double range = tileScrollRange(wm->width, wm->height);
            if (range > 0) {
                // The grid of copies taller than its box scrolls inside it.
                if (_tileScrollImage != _logic->state().index) {
                    // One scroll value serves all images, so the first turn over another image's
                    // tiles starts from the top.
                    _tileScrollImage = _logic->state().index;
                    _tileScroll = 0;
                }
                // A turn up is positive and lowers the scroll: from 100, one notch up gives 60.
                // The clamp stops it at the first and last rows.
                _tileScroll = std::clamp(_tileScroll - steps * kTileScrollStep, 0.0, range);
                // The scroll is no part of the layer record, so onLayerChanged is not called.
                _canvas->setScene(shownScene());
                return true;
            }
        }
        {
            const double factor = std::pow(kWheelZoomFactor, steps);
            // Each turn is played as a whole two-pointer gesture. CanvasTransform multiplies from
            // where the last gesture ended, so ending at once lets the next notch build on this
            // one. From scale 1 a notch down gives about 0.87, which the end snaps back to 1.
            _logic->onScaleUpdate(2, {}, factor, factor);
            _logic->onScaleEnd();
        }
        return true;
    }
    default:
        return false;
    }
}

} // namespace kavri

#include "moc_my_image_editor.cpp"
