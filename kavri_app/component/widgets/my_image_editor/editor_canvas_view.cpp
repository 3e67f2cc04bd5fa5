/*
 * Keeps one decoded scene with a zoom and a pan and repaints when either is replaced. Painting and
 * canvasRect share one placement, so a pointer position mapped back through canvasRect matches
 * what is drawn.
 */
#include "kavri_app/component/widgets/my_image_editor/editor_canvas_view.h"

#include <QPainter>

namespace kavri {

EditorCanvasView::EditorCanvasView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("editorCanvas"));
}

void EditorCanvasView::setScene(CanvasScene scene) {
    // Decoding once here keeps painting free of it.
    for (CanvasLayer& layer : scene.layers) {
        if (layer.picture.isNull() && !layer.bytes.isEmpty())
            layer.picture = QImage::fromData(layer.bytes);
    }
    _scene = std::move(scene);
    update();
}

void EditorCanvasView::setTransformation(double scale, QPointF translate) {
    _scale = scale;
    _translate = translate;
    update();
}

// Scales the logical canvas first and centres it afterwards, so the pan counts in widget pixels
// and is not multiplied by the zoom.
QRectF EditorCanvasView::canvasRect() const {
    QRectF r(QPointF(), _scene.canvas * _scale);
    r.moveCenter(QRectF(rect()).center() + _translate);
    return r;
}

void EditorCanvasView::paintEvent(QPaintEvent*) {
    if (_scene.canvas.isEmpty())
        return;
    QPainter p(this);
    const QRectF target = canvasRect();
    p.translate(target.topLeft());
    p.scale(_scale, _scale);
    paintCanvas(p, _scene);
}

} // namespace kavri

#include "moc_editor_canvas_view.cpp"
