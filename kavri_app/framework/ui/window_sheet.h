#pragma once
// A sheet that rises from the bottom edge of a whole window, over a dimmed barrier: what a page
// shows when no desktop column takes its sheet.
#include "kavri_app/framework/ui/back_handling.h"
#include "kavri_app/framework/ui/panel_scope.h"

#include <QPointer>
#include <QWidget>

class QVariantAnimation;

namespace kavri {

struct WindowSheetOptions {
    bool scrollControlled = true; // may grow to the window's height; else capped at 9/16 of it
    bool dismissible = true;      // a tap on the barrier closes it
    // The back keys close it even where the barrier does not: a sheet that covers the window as
    // a page does leaves on back as that page's own back arrow would.
    bool closesOnBack = false;
};

// What a sheet and a dialog over a whole window share: a dimmed barrier that follows the
// window's size, the content built with its own close action, an opening and a closing
// animation, and a close that takes no input and runs `onComplete` once, after the layer has gone.
class WindowLayer : public QWidget, public BackDismissible {
    Q_OBJECT
public:
    // The back keys close it as a tap on its barrier would; one that must be answered stays.
    bool isDismissibleNow() const override { return !_closing; }
    void dismissOnBack() override {
        if (closesOnBarrier())
            dismiss();
    }

    // Plays the closing animation; takes no input meanwhile. Later calls do nothing.
    void dismiss();
    bool isClosing() const { return _closing; }
    // Its opening has played to the end and it has not begun to close.
    bool isOpen() const { return !_closing && _t >= 1.0; }
    QWidget* content() const { return _content; }

protected:
    WindowLayer(QWidget* window, const QString& name, int openMs, int closeMs,
                std::function<void()> onComplete);
    // Builds the content with the close action, lays it out and plays the opening.
    void open(const PanelBuilder& builder);
    // The part of the window a layer covers: all of it, except the window's own title bar, which
    // stays usable (moved, minimised, closed) while a layer is open.
    static QRect coveredArea(const QWidget* window);
    // The newest layer of that kind in the window that is not closing, or null.
    template <typename Layer> static Layer* newestOf(const QWidget* window) {
        if (!window)
            return nullptr;
        const auto layers = window->findChildren<Layer*>(Qt::FindDirectChildrenOnly);
        for (auto it = layers.crbegin(); it != layers.crend(); ++it)
            if (!(*it)->isClosing())
                return *it;
        return nullptr;
    }
    // Lays the content out over the window for the current progress.
    virtual void place() = 0;
    virtual bool closesOnBarrier() const { return true; }
    // Each animation step; the default repaints the barrier.
    virtual void progressed() { update(); }
    double progress() const { return _t; }

    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Content whose size hint changed (a sheet that grows a panel) is laid out again.
    bool event(QEvent* event) override;

private:
    int _openMs;
    int _closeMs;
    std::function<void()> _onComplete;
    QPointer<QWidget> _content;
    QVariantAnimation* _animation;
    double _t = 0;
    bool _closing = false;
};

class WindowSheet final : public WindowLayer {
    Q_OBJECT
public:
    // Shows the builder's content over the window of `anchor`. `onComplete` runs once, after the
    // sheet has gone, however it was closed.
    static WindowSheet* show(QWidget* anchor, const PanelBuilder& builder, WindowSheetOptions options = {},
                             std::function<void()> onComplete = {});
    // The newest open sheet of that window, or null.
    static WindowSheet* newestIn(const QWidget* window) { return newestOf<WindowSheet>(window); }
    void dismissOnBack() override {
        if (_options.dismissible || _options.closesOnBack)
            dismiss();
    }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void place() override;
    bool closesOnBarrier() const override { return _options.dismissible; }
    void progressed() override {
        place();
        update();
    }

private:
    WindowSheet(QWidget* window, WindowSheetOptions options, std::function<void()> onComplete);

    WindowSheetOptions _options;
};

} // namespace kavri
