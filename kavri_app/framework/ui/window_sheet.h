#pragma once
// A sheet that rises from the bottom edge of a whole window, over a dimmed barrier: what a page
// shows when no desktop column takes its sheet.
#include "kavri_app/framework/ui/panel_scope.h"

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kavri {

struct WindowSheetOptions {
    bool scrollControlled = true; // may grow to the window's height; else capped at 9/16 of it
    bool dismissible = true;      // a tap on the barrier closes it
};

class WindowSheet final : public QWidget {
    Q_OBJECT
public:
    // Shows the builder's content over the window of `anchor`. `onComplete` runs once, after the
    // sheet has gone, however it was closed.
    static WindowSheet* show(QWidget* anchor, const PanelBuilder& builder, WindowSheetOptions options = {},
                             std::function<void()> onComplete = {});
    // The newest open sheet of that window, or null.
    static WindowSheet* newestIn(const QWidget* window);

    // Slides out; takes no input meanwhile. Later calls do nothing.
    void dismiss();
    bool isClosing() const { return _closing; }
    QWidget* content() const { return _content; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowSheet(QWidget* window, WindowSheetOptions options, std::function<void()> onComplete);
    void place();

    WindowSheetOptions _options;
    std::function<void()> _onComplete;
    QPointer<QWidget> _content;
    QVariantAnimation* _animation;
    double _t = 0;
    bool _closing = false;
};

} // namespace kavri
