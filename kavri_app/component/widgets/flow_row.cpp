/*
 * Lays widgets out in wrapping lines. One routine, place, both measures and moves: heightForWidth
 * runs it dry and resizeEvent runs it for real, so the height asked for matches the lines laid
 * out. Adding a child or changing the widths makes the surrounding layout ask again.
 */
#include "kavri_app/component/widgets/flow_row.h"

#include <algorithm>

namespace kavri {

FlowRow::FlowRow(int spacing, QWidget* parent) : QWidget(parent), _spacing(spacing) {
    QSizePolicy p(QSizePolicy::Preferred, QSizePolicy::Fixed);
    p.setHeightForWidth(true);
    setSizePolicy(p);
}

void FlowRow::add(QWidget* child) {
    child->setParent(this);
    _children << child;
    child->show();
    updateGeometry();
}

void FlowRow::setWidths(int hint, int minimum) {
    _hintWidth = hint;
    _minimumWidth = minimum;
    updateGeometry();
}

QSize FlowRow::minimumSizeHint() const {
    if (_minimumWidth <= 0)
        return QWidget::minimumSizeHint();
    return {_minimumWidth, heightForWidth(_minimumWidth)};
}

int FlowRow::place(int width, bool apply) const {
    int x = 0, y = 0, line = 0;
    for (QWidget* child : _children) {
        // A child of a fixed size keeps it; the others take their hint.
        const QSize size = child->sizeHint().expandedTo(child->minimumSize()).boundedTo(child->maximumSize());
        // The first child of a line stays even when too wide, so no empty line appears. At width
        // 100 and spacing 8, a child of 60 puts x at 68; one of 40 would end at 108 and wraps.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += line + _spacing;
            line = 0;
        }
        if (apply)
            child->setGeometry(x, y, std::min(size.width(), width), size.height());
        x += size.width() + _spacing;
        line = std::max(line, size.height());
    }
    return _children.isEmpty() ? 0 : y + line;
}

int FlowRow::heightForWidth(int w) const {
    return place(w, false);
}

void FlowRow::resizeEvent(QResizeEvent*) {
    place(width(), true);
}

} // namespace kavri

#include "moc_flow_row.cpp"
