#pragma once
// The guarded zone: errors that no handler took end in one log line and the program goes on.
#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <stdexcept>

namespace kavri {

// An error that carries the stack where it was raised. An expected one (a refusal the user is
// shown) is made without it: walking the stack is the dearest part of raising it, and its log
// line needs none.
class Error : public std::runtime_error {
public:
    enum class Stack { Kept, None };
    explicit Error(const QString& message, Stack stack = Stack::Kept);
    const QString& stack() const { return _stack; }

private:
    QString _stack;
};

QString currentStack(int skipFrames = 0);

// The error's message for a log line.
QString errorText(const std::exception& e);

// Logs "Uncaught error: ", the error, a line break and the stack trace.
void reportUncaught(std::exception_ptr error);
// Logs "PlatformError: ", the error, a line break and the stack trace; the error counts as handled.
void reportPlatformError(const QString& error, const QString& stack = {});

// Installs the framework error hook: Qt's critical messages keep their default output and are
// logged again behind "FrameworkError: ".
void installFrameworkErrorHook();

namespace detail {
// A named coroutine rather than a lambda: g++ 12 mishandles by-value parameters of coroutine lambdas.
template <typename T> QCoro::Task<void> runDetached(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportUncaught(std::current_exception());
    }
}
} // namespace detail

// Runs a coroutine to its end without an owner; an exception ends in reportUncaught.
template <typename T> void spawn(QCoro::Task<T>&& task) {
    detail::runDetached<T>(std::move(task));
}

} // namespace kavri
