#pragma once
// Runs a stored callback through a copy of it. What a tap does may delete or replace the object
// that holds the callback (a notice that closes itself, a row its own tap rebuilds), and the
// running closure and its captures must outlive that.
#include <functional>
#include <type_traits>

namespace kavri {

namespace detail {
// An argument the callback takes by value or by const reference is held as a copy of its own, so
// one read from the widget (its key, its text) outlives the widget too; one it writes through
// stays a reference.
template <typename A>
using HeldArgument =
    std::conditional_t<std::is_lvalue_reference_v<A> && !std::is_const_v<std::remove_reference_t<A>>, A,
                       std::decay_t<A>>;
} // namespace detail

// True when there was a callback to run.
template <typename... Args>
bool callCopy(const std::function<void(Args...)>& callback, detail::HeldArgument<Args>... args) {
    const std::function<void(Args...)> copy = callback;
    if (!copy)
        return false;
    copy(std::forward<Args>(args)...);
    return true;
}

} // namespace kavri
