#pragma once
// Base of every page controller ("logic").
//
// The dependency container calls onInit() when it creates the controller, onReady() on the
// next turn of the event loop (when the page's first frame is up) and onClose() just before
// it deletes it. Views follow update(): with no ids every follower rebuilds, with ids only
// the followers bound to one of them.
#include <QObject>
#include <QStringList>

namespace kavri {

class Controller : public QObject {
    Q_OBJECT
public:
    explicit Controller(QObject* parent = nullptr) : QObject(parent) {}

    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}

    void update(const QStringList& ids = {}) { Q_EMIT updated(ids); }
    bool isClosed() const { return _closed; }

Q_SIGNALS:
    void updated(const QStringList& ids);

private:
    friend class DependencyContainer;
    bool _closed = false;
};

} // namespace kavri
