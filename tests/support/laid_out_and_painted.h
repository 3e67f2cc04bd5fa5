#pragma once
// Whether a widget's first layout and its first paint came in one turn of the event loop. A
// zero-interval timer runs once each time round the loop, so its runs count the turns. The widget
// watched is the first to show with the name asked for, from the watch's start on; its last resize
// before its first paint is the layout giving it its size.
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <utility>

namespace kavri::testing {

class LaidOutAndPainted final : public QObject {
public:
    explicit LaidOutAndPainted(QString name) : _name(std::move(name)) {
        _beat.setInterval(0);
        connect(&_beat, &QTimer::timeout, this, [this] { ++_turn; });
        _beat.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~LaidOutAndPainted() override { QCoreApplication::instance()->removeEventFilter(this); }
    LaidOutAndPainted(const LaidOutAndPainted&) = delete;
    LaidOutAndPainted& operator=(const LaidOutAndPainted&) = delete;

    bool eventFilter(QObject* o, QEvent* e) override {
        if (!o->isWidgetType() || o->objectName() != _name || paintedIn >= 0)
            return false;
        // A widget shown for the first time is given its size just before it shows.
        if (e->type() == QEvent::Resize)
            _resized.insert(o, _turn);
        else if (e->type() == QEvent::Show && !_widget)
            _widget = o;
        else if (e->type() == QEvent::Paint && o == _widget) {
            paintedIn = _turn;
            resizedIn = _resized.value(o, -1);
        }
        return false;
    }

    // The turn of the widget's last resize before its first paint, and of that paint (-1: none yet).
    int resizedIn = -1;
    int paintedIn = -1;

private:
    QString _name;
    QTimer _beat;
    int _turn = 0;
    QPointer<QObject> _widget;
    QHash<QObject*, int> _resized;
};

} // namespace kavri::testing
