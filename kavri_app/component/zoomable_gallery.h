#pragma once
// A horizontally paging image gallery on black: each page one picture fitted to the view,
// zoomed by the wheel, a pinch or a double click (up to 5x) and panned while zoomed. A drag
// at plain size, the arrow keys or a flick move between pages. Long-pressing (or the context
// menu key or right button) asks the owner for its menu.
#include "kavri_app/utils/image/image_loader.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kavri {

class ZoomableGallery final : public QWidget {
    Q_OBJECT
public:
    using Provider = std::function<ImageSource(int index)>;

    explicit ZoomableGallery(QWidget* parent = nullptr);

    // What shows around and behind the pictures (the viewers' black by default).
    void setBackdrop(QColor colour);
    void setPages(int count, Provider provider, int initialIndex = 0);
    int count() const { return _count; }
    int currentIndex() const { return _index; }
    // Jumps without animation; out-of-range indexes are clamped.
    void setCurrentIndex(int index);
    // The current page counted from 1, "/", the number of pages: "1/0" when there are none.
    QString counterText() const;

    double zoom() const { return _zoom; }
    QPointF pan() const { return _pan; }
    // Zooms around a point of the view, clamped to 1..5; back to 1 also recentres.
    void zoomAt(double zoom, QPointF anchor);
    // The picture of a page once loaded (null while loading or after a failure).
    QImage pageImage(int index) const { return _images.value(index); }
    bool pageFailed(int index) const { return _failed.contains(index); }

signals:
    void currentChanged(int index);
    void longPressed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    static QCoro::Task<void> fetch(QPointer<ZoomableGallery> self, int generation, int index,
                                   ImageSource source);
    void ensureLoaded(int index);
    QRectF pictureRect(int index, double zoom, QPointF pan) const;
    void clampPan();
    void resetZoom();

    QColor _backdrop;
    int _count = 0;
    int _index = 0;
    int _generation = 0;
    Provider _provider;
    QHash<int, QImage> _images;
    QSet<int> _loading;
    QSet<int> _failed;
    double _zoom = 1;
    QPointF _pan;
    // Dragging
    bool _pressed = false;
    bool _moved = false;
    QPointF _pressPos;
    QPointF _lastPos;
    double _dragX = 0;
    QTimer _longPress;
};

} // namespace kavri
