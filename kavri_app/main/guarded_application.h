#pragma once
// The application object of every process: an exception that escapes an event handler, a
// slot or a timer is logged as "Uncaught error: " and the program goes on.
#include <QApplication>

namespace kavri {

class GuardedApplication final : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace kavri
