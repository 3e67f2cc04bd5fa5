/*
 * An event filter object parented to the view listens to the view for reparenting and showing, and
 * to the window around it for resizes, and hands that window's width to the callback.
 */
#include "kavri_app/component/util/window_width.h"

#include <QEvent>
#include <QPointer>

namespace kavri {

namespace {

class WindowWidthWatch final : public QObject {
public:
    WindowWidthWatch(QWidget* view, std::function<void(double)> report)
        : QObject(view), _view(view), _report(std::move(report)) {
        view->installEventFilter(this);
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == _view && (type == QEvent::ParentChange || type == QEvent::Show))
            follow();
        else if (watched == _window && type == QEvent::Resize)
            tell();
        return false;
    }

private:
    void follow() {
        QWidget* window = _view->window();
        if (window != _window) {
            // When the view is itself the window, its filter stays on, because that filter is also
            // how a later move into another window gets noticed.
            if (_window && _window != _view)
                _window->removeEventFilter(this);
            _window = window;
            if (window != _view)
                window->installEventFilter(this);
        }
        tell();
    }
    void tell() {
        if (_window)
            _report(double(_window->width()));
    }

    QWidget* _view;
    QPointer<QWidget> _window;
    std::function<void(double)> _report;
};

} // namespace

// The first report arrives during this call, from the constructor, so whatever the callback uses
// must be ready beforehand.
void reportWindowWidth(QWidget* view, std::function<void(double)> report) {
    new WindowWidthWatch(view, std::move(report));
}

} // namespace kavri
