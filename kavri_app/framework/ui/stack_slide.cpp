/*
 * Switches the stack first, then lays a short-lived child over it that paints a picture of the old
 * page at a growing shift. The animation drives that shift and belongs to the child, so deleting
 * the child ends the slide as well. A slide that runs to its end has the child deleted on a later
 * event-loop turn.
 */
#include "kavri_app/framework/ui/stack_slide.h"

#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QVariantAnimation>

namespace kavri {

namespace {

// The page that leaves, painted as a picture: the page itself is already replaced.
class StackSlideCurtain final : public QWidget {
public:
    StackSlideCurtain(QPixmap leaving, bool forward, QWidget* parent)
        : QWidget(parent), _leaving(std::move(leaving)), _forward(forward) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // slideStackTo finds a running slide by this name.
        setObjectName(QStringLiteral("stackSlideCurtain"));
    }

    void setProgress(double progress) {
        _progress = progress;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // At width 400 and progress 0.25 the shift is 100: x = -100 going forward, 100 going back.
        const int shift = int(width() * _progress);
        p.drawPixmap(QPoint(_forward ? -shift : shift, 0), _leaving);
    }

private:
    QPixmap _leaving;
    bool _forward = true;
    double _progress = 0;
};

} // namespace

void slideStackTo(QStackedWidget* stack, int index, int ms) {
    const int from = stack->currentIndex();
    // An empty stack has index -1 and no current widget to grab.
    if (index == from || from < 0 || ms <= 0 || !stack->isVisible() || stack->size().isEmpty()) {
        stack->setCurrentIndex(index);
        return;
    }
    // A slide still running ends first, so two never pile up.
    if (auto* running =
            stack->findChild<QWidget*>(QStringLiteral("stackSlideCurtain"), Qt::FindDirectChildrenOnly))
        delete running;
    // Taken before the switch, after which currentWidget() is the arriving page.
    QPixmap leaving = stack->currentWidget()->grab();
    stack->setCurrentIndex(index);
    auto* curtain = new StackSlideCurtain(std::move(leaving), index > from, stack);
    curtain->setGeometry(stack->rect());
    curtain->show();
    curtain->raise();
    auto* animation = new QVariantAnimation(curtain);
    animation->setDuration(ms);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    QObject::connect(animation, &QVariantAnimation::valueChanged, curtain,
                     [curtain](const QVariant& v) { curtain->setProgress(v.toDouble()); });
    QObject::connect(animation, &QVariantAnimation::finished, curtain, &QObject::deleteLater);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace kavri
