#pragma once
// An amount of money as a record holds it: the server's decimal text, kept exactly as it came,
// so that what is sent back or stored is what was received.
//
// It has no conversion to text. A page shows an amount only through the money rules
// (kavri_app/utils/money.h), which refuse what is no amount, so a "¥" never stands before a
// pasted "abc", a "-1" or a five-megabyte string, and the compiler finds every place that
// tries to join one.
#include <QString>
#include <concepts>
#include <optional>
#include <utility>

namespace kavri {

class Amount {
public:
    Amount() = default;
    // From the text as it came (a reader, a stored form, a test's record); unset stays unset.
    template <class T>
    requires std::constructible_from<std::optional<QString>, T> Amount(T&& sent)
        : _sent(std::forward<T>(sent)) {}

    // The text as the server sent it, for sending it back or storing it; never for showing.
    const std::optional<QString>& sent() const { return _sent; }
    bool isSet() const { return _sent.has_value(); }

    friend bool operator==(const Amount&, const Amount&) = default;

private:
    std::optional<QString> _sent;
};

} // namespace kavri
