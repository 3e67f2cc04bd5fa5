#include "kavri_app/framework/ui/app_scroll_behavior.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>

namespace kavri {

AppScrollBehavior* AppScrollBehavior::shared() {
    static QPointer<AppScrollBehavior> instance;
    if (!instance)
        instance = new AppScrollBehavior(qApp);
    return instance;
}

void AppScrollBehavior::install() {
    static bool installed = false;
    if (installed || !qApp)
        return;
    installed = true;
    // Scroll areas are caught when they are first polished, so views made later join in too.
    qApp->installEventFilter(shared());
}

void AppScrollBehavior::attach(QAbstractScrollArea* area) {
    if (area && area->viewport() && !area->viewport()->property("kavriDragScroll").toBool()) {
        area->viewport()->setProperty("kavriDragScroll", true);
        area->viewport()->installEventFilter(shared());
    }
}

bool AppScrollBehavior::wantsDrag(QAbstractScrollArea* area) {
    // Dragging in editable text selects text; it must not scroll.
    if (auto* te = qobject_cast<QTextEdit*>(area))
        return te->isReadOnly();
    if (auto* pe = qobject_cast<QPlainTextEdit*>(area))
        return pe->isReadOnly();
    if (auto* iv = qobject_cast<QAbstractItemView*>(area))
        return iv->dragDropMode() == QAbstractItemView::NoDragDrop;
    return true;
}

bool AppScrollBehavior::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(watched); area && wantsDrag(area))
            attach(area);
        return false;
    }
    // Every event of every object passes here: the cheap test first, the property look-up (a walk
    // of the class's properties by name) only for the three the drag uses.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    auto* viewport = qobject_cast<QWidget*>(watched);
    if (!viewport || !viewport->property("kavriDragScroll").toBool())
        return false;
    auto* area = qobject_cast<QAbstractScrollArea*>(viewport->parentWidget());
    if (!area)
        return false;

    switch (type) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() != Qt::LeftButton)
            return false;
        _area = area;
        _pressed = true;
        _dragging = false;
        _pressPos = _lastPos = me->globalPosition().toPoint();
        return false; // a click still reaches the view
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (!_pressed || _area != area || !(me->buttons() & Qt::LeftButton))
            return false;
        const QPoint pos = me->globalPosition().toPoint();
        if (!_dragging && (pos - _pressPos).manhattanLength() < kDragThreshold)
            return false;
        _dragging = true;
        const QPoint delta = pos - _lastPos;
        _lastPos = pos;
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->value() - delta.x());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->value() - delta.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool wasDragging = _dragging;
        _pressed = false;
        _dragging = false;
        // A drag ends without a click on whatever lies under the pointer.
        return wasDragging && _area == area;
    }
    default:
        return false;
    }
}

} // namespace kavri

#include "moc_app_scroll_behavior.cpp"
