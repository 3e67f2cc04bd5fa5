/*
 * Turns the pages of a stacked widget by swipe, wheel and arrow keys, all through goTo(), and
 * repeats the stack's index changes as pageChanged. SplashItem holds a page's content at the top
 * centre.
 */
#include "kavri_app/pages/onboarding/page_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace kavri {

namespace {
constexpr int kSwipeDistance = 40;
}

PageView::PageView(QWidget* parent) : QStackedWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QStackedWidget::currentChanged, this, [this](int i) { Q_EMIT pageChanged(i); });
}

void PageView::goTo(int index) {
    // The input handlers pass currentIndex() plus or minus one unchecked, so a step past either
    // end is dropped here.
    if (index >= 0 && index < count())
        setCurrentIndex(index);
}

void PageView::mousePressEvent(QMouseEvent* e) {
    _pressX = int(e->position().x());
    QStackedWidget::mousePressEvent(e);
}

void PageView::mouseReleaseEvent(QMouseEvent* e) {
    // A _pressX of -1 means no press is pending. A press at 200 released at 160 gives -40, just
    // enough to go forward.
    if (_pressX >= 0) {
        const int dx = int(e->position().x()) - _pressX;
        if (dx <= -kSwipeDistance)
            goTo(currentIndex() + 1);
        else if (dx >= kSwipeDistance)
            goTo(currentIndex() - 1);
    }
    _pressX = -1;
    QStackedWidget::mouseReleaseEvent(e);
}

void PageView::wheelEvent(QWheelEvent* e) {
    const QPoint d = e->angleDelta();
    // The axis with the larger movement decides, and a tie goes to the vertical one.
    const int step = qAbs(d.x()) > qAbs(d.y()) ? d.x() : d.y();
    if (step < 0)
        goTo(currentIndex() + 1);
    else if (step > 0)
        goTo(currentIndex() - 1);
    e->accept();
}

void PageView::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Right)
        goTo(currentIndex() + 1);
    else if (e->key() == Qt::Key_Left)
        goTo(currentIndex() - 1);
    else
        QStackedWidget::keyPressEvent(e);
}

SplashItem::SplashItem(QWidget* child, QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch();
}

} // namespace kavri
