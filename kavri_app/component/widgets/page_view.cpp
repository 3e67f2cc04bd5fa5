/*
 * Turns pages in answer to drags, clicks, the wheel and keys, all of which go through goTo.
 * Because goTo drops an index out of range, the handlers ask for the page before or after without
 * checking for the ends. A drag is judged on release, from the x that the press stored in _pressX.
 */
#include "kavri_app/component/widgets/page_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cstdlib>

namespace kavri {

namespace {
constexpr int kSwipeDistance = 40;
constexpr int kClickSlop = 6;
} // namespace

PageView::PageView(QWidget* parent) : QStackedWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QStackedWidget::currentChanged, this, [this](int i) { Q_EMIT pageChanged(i); });
}

void PageView::goTo(int index) {
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

void PageView::mousePressEvent(QMouseEvent* e) {
    _pressX = int(e->position().x());
    QStackedWidget::mousePressEvent(e);
}

void PageView::mouseReleaseEvent(QMouseEvent* e) {
    // -1 means no press is pending. From a press at 200, a release at 150 (dx -50) turns on, one
    // at 250 turns back and one at 203 counts as a click; from 6 to 39 px either way nothing
    // happens.
    if (_pressX >= 0 && e->button() == Qt::LeftButton) {
        const int dx = int(e->position().x()) - _pressX;
        if (dx <= -kSwipeDistance)
            goTo(currentIndex() + 1);
        else if (dx >= kSwipeDistance)
            goTo(currentIndex() - 1);
        else if (std::abs(dx) < kClickSlop)
            goTo(currentIndex() + 1); // a desktop's mouse clicks rather than swipes: a click turns on
    }
    _pressX = -1;
    QStackedWidget::mouseReleaseEvent(e);
}

void PageView::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    // The axis with the larger movement decides, and each event turns one page at most, whatever
    // its size.
    const int step = qAbs(d.x()) > qAbs(d.y()) ? d.x() : d.y();
    if (step < 0)
        goTo(currentIndex() + 1);
    else if (step > 0)
        goTo(currentIndex() - 1);
    e->accept();
}

void PageView::keyPressEvent(QKeyEvent* e) {
    // The keypad flag is masked out so that keypad arrows still turn pages.
    if (e->modifiers() & ~Qt::KeypadModifier)
        return QStackedWidget::keyPressEvent(e); // Alt+Left is the back key
    switch (e->key()) {
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        goTo(currentIndex() + 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        goTo(currentIndex() - 1);
        break;
    case Qt::Key_Home:
        goTo(0);
        break;
    case Qt::Key_End:
        goTo(count() - 1);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (currentIndex() + 1 < count())
            goTo(currentIndex() + 1);
        else
            Q_EMIT finished();
        break;
    default:
        return QStackedWidget::keyPressEvent(e);
    }
    e->accept();
}

SplashItem::SplashItem(QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child, 0, Qt::AlignTop | Qt::AlignHCenter);
    // The stretch takes the spare height and so holds the child at the top.
    layout->addStretch();
}

} // namespace kavri

#include "moc_page_view.cpp"
