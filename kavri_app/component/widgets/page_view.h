#pragma once
// A horizontal page view: one page at a time, changed by dragging sideways, the mouse
// wheel, the arrow keys (also Page Up/Down, Home and End) or Enter. Pages keep their state while hidden.
#include <QStackedWidget>

namespace kavri {

class PageView final : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);
    void goTo(int index);

Q_SIGNALS:
    void pageChanged(int index);
    // Enter on the last page.
    void finished();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int _pressX = -1;
};

// A page item: a plain page that places its one child at the top centre.
class SplashItem final : public QWidget {
    Q_OBJECT
public:
    explicit SplashItem(QWidget* child, QWidget* parent = nullptr);
};

} // namespace kavri
