/*
 * Carries a quit signal out of the handler into the event loop: the handler writes a byte to one
 * end of a socket pair, and a notifier on the other end runs the stored action, or a plain quit.
 */
#include "kavri_app/platform/quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace kavri {

namespace {

std::function<void()>& signalQuitAction() {
    static std::function<void()> action;
    return action;
}

} // namespace

// The action is looked up when the notifier fires, so it may be set before or after the install
// and replaced later.
void setQuitOnSignalAction(std::function<void()> action) {
    signalQuitAction() = std::move(action);
}

#ifdef Q_OS_UNIX

namespace {

int pipeEnds[2] = {-1, -1};

// Only async-signal-safe work here: one byte to the event loop.
void onSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto n = ::write(pipeEnds[1], &byte, 1);
}

} // namespace

void installQuitOnSignals() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || pipeEnds[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return;
    auto* notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, app);
    QObject::connect(notifier, &QSocketNotifier::activated, app, [] {
        char byte = 0;
        [[maybe_unused]] const auto n = ::read(pipeEnds[0], &byte, 1);
        if (const std::function<void()>& action = signalQuitAction())
            action();
        else
            QCoreApplication::quit();
    });
    // The handlers go in last, once the pair and its notifier exist to take the byte.
    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sig, &action, nullptr);
}

#else

void installQuitOnSignals() {}

#endif

} // namespace kavri
