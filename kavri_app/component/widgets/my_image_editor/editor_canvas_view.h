#pragma once
// The editor's on-screen canvas: the current scene drawn by the compositor at its logical
// size, centred, zoomed by `scale` about its centre and moved by the pan. What it shows is
// what an export renders, without the export ever reading this widget.
#include "kavri_app/component/widgets/my_image_editor/canvas_compositor.h"

#include <QWidget>

namespace kavri {

class EditorCanvasView final : public QWidget {
    Q_OBJECT
public:
    explicit EditorCanvasView(QWidget* parent = nullptr);

    void setScene(CanvasScene scene);
    const CanvasScene& scene() const { return _scene; }
    void setTransformation(double scale, QPointF translate);
    // Where the canvas lies in the widget at the current zoom and pan.
    QRectF canvasRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CanvasScene _scene;
    double _scale = 1;
    QPointF _translate;
};

} // namespace kavri
