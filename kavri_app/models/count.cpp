/*
 * Parses sent text into a count and remembers what came when it is none, then builds page texts
 * and adjusted counts from the result.
 */
#include "kavri_app/models/count.h"

#include <algorithm>

namespace kavri {

std::optional<qint64> Count::read(const std::optional<QString>& sent) {
    // The 8 spare characters leave room for blanks and a ".0" tail; the digits alone are measured
    // again below.
    if (!sent || sent->size() > kLongestText + 8)
        return std::nullopt;
    QStringView t = QStringView(*sent).trimmed();
    // The text form of a whole real keeps its ".0" ("12.0"): that is still twelve.
    if (const qsizetype dot = t.indexOf(u'.'); dot >= 0) {
        for (QChar c : t.sliced(dot + 1))
            if (c != u'0')
                return std::nullopt;
        t = t.first(dot);
    }
    // ".0" has no digits before its dot and is refused. At most 15 digits remain, so the sum below
    // cannot overflow qint64.
    if (t.isEmpty() || t.size() > kLongestText)
        return std::nullopt;
    qint64 n = 0;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

Count Count::fromSent(const std::optional<QString>& sent) {
    Count c;
    if (!sent || *sent == QLatin1String("null"))
        return c;
    c._n = read(sent);
    // read refuses "-1" at its sign, so that word is recognised only here.
    if (c._n)
        c._came = Came::count;
    else
        c._came = QStringView(*sent).trimmed() == u"-1" ? Came::withoutLimit : Came::unreadable;
    return c;
}

namespace counts {

QString shownWith(QStringView before, const Count& count, QStringView after) {
    if (!count.isKnown())
        return {};
    return before.toString() + count.text() + after;
}

Count stepped(const Count& count, qint64 delta, qint64 noneAs) {
    // A count of 0 stepped by -1 stays 0; an unread one stepped by 1 becomes 1 with the default
    // noneAs.
    return Count::of(std::max<qint64>(0, count.valueOr(noneAs) + delta));
}

} // namespace counts
} // namespace kavri
