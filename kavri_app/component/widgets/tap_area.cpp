/*
 * Turns a left release inside the area, or Return, Enter or Space, into one run of the stored
 * action.
 */
#include "kavri_app/component/widgets/tap_area.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace kavri {

TapArea::TapArea(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void TapArea::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        tap();
    // The tap may have deleted this area, so only the event is touched from here.
    e->accept();
}

void TapArea::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) {
        tap();
        return;
    }
    QWidget::keyPressEvent(e);
}

} // namespace kavri

#include "moc_tap_area.cpp"
