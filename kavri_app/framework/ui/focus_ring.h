#pragma once
// The ring that shows which control the keyboard moved to. Controls of ours paint no focus of
// their own (style sheets and painted cards have none), so one overlay per window draws it around
// whatever took the focus by Tab or Backtab, and follows it (installKeyboardUse decides when).
#include <QPointer>
#include <QWidget>

namespace kavri {

class FocusRing final : public QWidget {
    Q_OBJECT
public:
    // The ring of a window while it shows one, else null.
    static FocusRing* shownIn(const QWidget* window);
    // Rings `target` (null: hides the ring of `window`).
    static void ring(QWidget* window, QWidget* target);
    QWidget* target() const { return _target; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusRing(QWidget* window);
    void follow(QWidget* target);
    void place();

    QPointer<QWidget> _target;
};

} // namespace kavri
