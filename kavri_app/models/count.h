#pragma once
// A count as a record holds it: how many were sold, reviewed, backed, are left. Read once, where
// the record is read, so that no page shows what the server sent in its place ("abc 件",
// "支持者 null人") or turns it into a 0 of its own.
//
// A value that is no whole number of zero or more (absent, null, "abc", "-1", "1.5", a
// five-megabyte string) is no count: the record holds none, and the page shows no count.
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <concepts>
#include <optional>

namespace kavri {

class Count {
public:
    // The longest text of a count: more digits than this are no count anyone holds.
    static constexpr qsizetype kLongestText = 15;

    Count() = default;
    // From the value's text as it came (a reader, a stored form, a test's record).
    template <class T>
    requires std::constructible_from<std::optional<QString>, T> Count(T&& sent)
        : _n(read(std::optional<QString>(std::forward<T>(sent)))) {}
    static Count of(qint64 n) {
        Count c;
        if (n >= 0)
            c._n = n;
        return c;
    }

    // The count, or nothing when what came is no count.
    const std::optional<qint64>& value() const { return _n; }
    bool isKnown() const { return _n.has_value(); }
    qint64 valueOr(qint64 fallback) const { return _n.value_or(fallback); }
    // Its digits ("12"), or the empty text when there is no count.
    QString text() const { return _n ? QString::number(*_n) : QString(); }

    // A text's count: digits with blanks around, or a whole real's text ("12.0").
    static std::optional<qint64> read(const std::optional<QString>& sent);

    friend bool operator==(const Count&, const Count&) = default;

private:
    std::optional<qint64> _n;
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
