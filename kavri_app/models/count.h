#pragma once
// A count as a record holds it: how many were sold, reviewed, backed, are left. Read once, where
// the record is read, so that no page shows what the server sent in its place ("abc 件",
// "支持者 null人") or turns it into a 0 of its own.
//
// A value that is no whole number of zero or more (absent, null, "abc", "-1", "1.5", a
// five-megabyte string) is no count: the record holds none, and the page shows no count. What
// came in its place is still told apart where a page needs it: nothing at all (a page may stand
// its own default in for that, never for a value it could not read), or the server's "-1", its
// word for a stock without limit.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <concepts>
#include <cstdint>
#include <optional>

namespace kavri {

class Count {
public:
    // The longest text of a count: more digits than this are no count anyone holds.
    static constexpr qsizetype kLongestText = 15;

    // Nothing came.
    Count() = default;
    // From the value's text as it came (a reader, a stored form, a test's record): none, or the
    // record's "null" for an absent key, is nothing.
    template <class T>
    requires std::constructible_from<std::optional<QString>, T> Count(T&& sent)
        : Count(fromSent(std::optional<QString>(std::forward<T>(sent)))) {}
    static Count of(qint64 n) {
        Count c;
        c._came = n >= 0 ? Came::count : Came::unreadable;
        if (n >= 0)
            c._n = n;
        return c;
    }
    // Something came that is no count (a value too long to be one, left unread).
    static Count unreadable() {
        Count c;
        c._came = Came::unreadable;
        return c;
    }

    // The count, or nothing when what came is no count.
    const std::optional<qint64>& value() const { return _n; }
    bool isKnown() const { return _n.has_value(); }
    qint64 valueOr(qint64 fallback) const { return _n.value_or(fallback); }
    // True when nothing came in the count's place: no value, null or the record's "null".
    bool isAbsent() const { return _came == Came::nothing; }
    // True when the server sent "-1", which a stock uses for one without limit; still no count.
    bool isWithoutLimit() const { return _came == Came::withoutLimit; }
    // The count, or `fallback` when nothing came: a page's default for a value the server left
    // out never stands in for one it sent unreadable.
    Count absentAs(qint64 fallback) const { return isAbsent() ? of(fallback) : *this; }
    // Its digits ("12"), or the empty text when there is no count.
    QString text() const { return _n ? QString::number(*_n) : QString(); }

    // A text's count: digits with blanks around, or a whole real's text ("12.0").
    static std::optional<qint64> read(const std::optional<QString>& sent);

    friend bool operator==(const Count&, const Count&) = default;

private:
    enum class Came : std::uint8_t { nothing, count, unreadable, withoutLimit };
    static Count fromSent(const std::optional<QString>& sent);

    std::optional<qint64> _n;
    Came _came = Came::nothing;
};

namespace counts {

// A count between its words ("等" 12 "人已购买"), or the empty text when there is no count, so a
// page shows no line rather than "等abc人已购买" or a 0 of its own.
QString shownWith(QStringView before, const Count& count, QStringView after = {});
// A count after the member's own `delta` (a like, a vote, a follow), never below 0; a count that
// could not be read counts as `noneAs` before it, as the answer confirmed the step itself.
Count stepped(const Count& count, qint64 delta, qint64 noneAs = 0);

} // namespace counts
} // namespace kavri
