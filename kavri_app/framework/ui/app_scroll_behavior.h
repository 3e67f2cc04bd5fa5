#pragma once
// Lets every scrollable view of the application be dragged with the mouse (and pen and touch),
// not only scrolled with the wheel. Scroll bars and wheel scrolling stay as Qt has them.
#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;

namespace kavri {

class AppScrollBehavior final : public QObject {
    Q_OBJECT
public:
    // Installs the behaviour on the whole application; once per process.
    static void install();
    // Installs it on one scroll area only.
    static void attach(QAbstractScrollArea* area);

    // A press that moves further than this is a drag, not a click.
    static constexpr int kDragThreshold = 6;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit AppScrollBehavior(QObject* parent) : QObject(parent) {}
    static AppScrollBehavior* shared();
    static bool wantsDrag(QAbstractScrollArea* area);

    QPointer<QAbstractScrollArea> _area;
    QPoint _pressPos;
    QPoint _lastPos;
    bool _pressed = false;
    bool _dragging = false;
};

} // namespace kavri
