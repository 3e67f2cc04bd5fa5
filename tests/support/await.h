#pragma once
// Runs a coroutine to its end from a test, exceptions included. QCoro 0.8's waitFor never
// returns when the awaited task throws, so tests use this instead.
#include <QCoro/QCoroTask>
#include <QEventLoop>
#include <exception>
#include <optional>

namespace kavri::testing {

namespace detail {
template <typename T, typename V>
QCoro::Task<void> runToEnd(QCoro::Task<T> t, QEventLoop& loop, bool& done, std::exception_ptr& failure,
                           V& value) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(t);
            value.emplace(0);
        } else {
            value.emplace(co_await std::move(t));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    done = true;
    loop.quit();
}
} // namespace detail

template <typename T> T await(QCoro::Task<T>&& task) {
    QEventLoop loop;
    bool done = false;
    std::exception_ptr failure;
    std::optional<std::conditional_t<std::is_void_v<T>, int, T>> value;
    detail::runToEnd(std::move(task), loop, done, failure, value);
    if (!done)
        loop.exec();
    if (failure)
        std::rethrow_exception(failure);
    if constexpr (!std::is_void_v<T>)
        return std::move(*value);
}

} // namespace kavri::testing
