#pragma once
// An amount of money as a record holds it: the server's decimal text, kept exactly as it came,
// so that what is sent back or stored is what was received.
//
// It has no conversion to text. A page shows an amount only through the money rules
// (kavri_app/utils/money.h), which refuse what is no amount, so a "¥" never stands before a
// pasted "abc", a "-1" or a five-megabyte string, and the compiler finds every place that
// tries to join one.
//
// A text longer than any amount can be is not kept: the amount is unreadable, and what a record
// holds of a hostile answer is a flag, not megabytes that outlive the page that showed nothing.
#include <QString>
#include <QtGlobal>
#include <concepts>
#include <optional>
#include <utility>

namespace kavri {

class Amount {
public:
    // The longest text that can hold an amount ("-10000000000000.000000" and blanks).
    static constexpr qsizetype kLongestText = 32;

    Amount() = default;
    // From the text as it came (a reader, a stored form, a test's record); unset stays unset.
    template <class T>
    requires std::constructible_from<std::optional<QString>, T> Amount(T&& sent)
        : _sent(std::forward<T>(sent)) {
        if (_sent && _sent->size() > kLongestText) {
            _sent.reset();
            _unreadable = true;
        }
    }
    // An amount whose value came but could be no amount at all (too long to be one).
    static Amount unreadable() {
        Amount a;
        a._unreadable = true;
        return a;
    }

    // The text as the server sent it, for sending it back or storing it; never for showing.
    // Nothing for an unreadable amount.
    const std::optional<QString>& sent() const { return _sent; }
    bool isSet() const { return _sent.has_value() || _unreadable; }
    // A value came that no amount can be: no page shows a figure for it.
    bool isUnreadable() const { return _unreadable; }

    friend bool operator==(const Amount&, const Amount&) = default;

private:
    std::optional<QString> _sent;
    bool _unreadable = false;
};

} // namespace kavri
