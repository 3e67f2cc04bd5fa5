#pragma once
// A task that is over at once, for a callback whose object has gone: a named coroutine in place of
// the coroutine lambda g++ 12 mishandles (a by-value parameter may be destroyed twice).
#include <QCoro/QCoroTask>

namespace kavri {

inline QCoro::Task<void> doneAtOnce() {
    co_return;
}

template <typename T> QCoro::Task<T> doneAtOnce(T value) {
    co_return value;
}

} // namespace kavri
