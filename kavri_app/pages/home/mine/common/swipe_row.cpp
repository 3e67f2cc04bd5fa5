/*
 * Lets a row's content slide left to uncover a delete pane at its right edge. An event filter on
 * the content and its children tells swipes from taps and calls setOpen(), which moves both parts
 * through place(). Rows sharing a SwipeGroup report their opening to it, and it closes the row
 * opened before.
 */
#include "kavri_app/pages/home/mine/common/swipe_row.h"

#include "kavri_app/component/util/layout_util.h"
#include "kavri_app/component/util/text_label.h"
#include "kavri_app/component/widgets/block_widgets.h"
#include "kavri_app/component/widgets/glyph_icon.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <cstdlib>

namespace kavri {

namespace {
constexpr int kSwipeSlop = 12; // pixels of sideways travel before a press counts as a swipe
}

// Closing the earlier row does not call back into the group, as setOpen() reports openings alone.
void SwipeGroup::opened(SwipeRow* row) {
    if (_open && _open != row)
        _open->setOpen(false);
    _open = row;
}

SwipeRow::SwipeRow(QWidget* content, QColor paneFill, QColor textColor, std::function<void()> onDelete,
                   SwipeGroup* group, QWidget* parent)
    : QWidget(parent), _content(content), _group(group) {
    setObjectName(QStringLiteral("swipeRow"));
    auto* pane = blocks::tapBox(std::move(onDelete), this);
    pane->setObjectName(QStringLiteral("swipeDelete"));
    fillBackground(pane, paneFill);
    QVBoxLayout* pl = blocks::columnOf(pane, 2);
    pl->addStretch(1);
    auto* glyph = new GlyphIcon(LineIcon::close, 18, pane);
    glyph->setColor(textColor);
    pl->addWidget(glyph, 0, Qt::AlignHCenter);
    pl->addWidget(textLabel(QStringLiteral("删除"), 13, textColor, pane), 0, Qt::AlignHCenter);
    pl->addStretch(1);
    _pane = pane;
    _content->setParent(this);
    _content->installEventFilter(this);
    // Qt delivers a mouse event to the innermost widget, so the filter must sit on each descendant
    // for a swipe to start anywhere. Children added to the content after this are not watched.
    for (QWidget* w : _content->findChildren<QWidget*>())
        w->installEventFilter(this);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a parent layout would not ask heightForWidth(), and wrapped content would
    // get the wrong height.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    place();
}

int SwipeRow::heightForWidth(int width) const {
    return heightAtWidth(_content, width);
}

QSize SwipeRow::sizeHint() const {
    return _content->sizeHint();
}

void SwipeRow::setOpen(bool open) {
    // Also makes the stream of moves during one swipe cheap: only a change of state lays the row
    // out again.
    if (_open == open)
        return;
    _open = open;
    if (open && _group)
        _group->opened(this);
    place();
}

void SwipeRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

// The content keeps its full width and is shifted, so its text does not wrap anew. If paneWidth()
// were 80 in a row 360 wide, opening would put the content at -80 and the pane at 280.
void SwipeRow::place() {
    const int shift = _open ? paneWidth() : 0;
    _content->setGeometry(-shift, 0, width(), height());
    _pane->setGeometry(width() - shift, 0, paneWidth(), height());
    _pane->setVisible(_open);
}

bool SwipeRow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            setOpen(!_open);
            return true;
        }
        // Kept in the row's coordinates, since each watched child reports positions of its own and
        // the content itself moves during the swipe.
        _pressAt = mapFromGlobal(e->globalPosition().toPoint());
        _dragging = false;
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!(e->buttons() & Qt::LeftButton))
            break;
        const int dx = mapFromGlobal(e->globalPosition().toPoint()).x() - _pressAt.x();
        if (!_dragging && std::abs(dx) > kSwipeSlop)
            _dragging = true;
        if (_dragging) {
            // The side of the press point decides, not the last movement: 13 pixels left opens the
            // row, and going back to that point or beyond it closes it in the same drag.
            setOpen(dx < 0);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        // Swallowing the release keeps the child under the pointer from taking the end of a swipe
        // as a click.
        if (_dragging) {
            _dragging = false;
            return true; // a swipe is no tap
        }
        if (_open && watched != _pane) {
            setOpen(false); // a tap on an open row closes it first
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kavri

#include "moc_swipe_row.cpp"
