/*
 * Parses a count's text, adds the step and formats the sum again.
 */
#include "kavri_app/component/util/like_counts.h"

#include <algorithm>

namespace kavri {

QString adjustCount(const std::optional<QString>& count, int delta, int absentAs) {
    qint64 n = absentAs;
    // Empty text counts as absent: with absentAs 0 and delta -1, the sum -1 becomes "0".
    if (count && !count->isEmpty()) {
        bool ok = false;
        n = count->toLongLong(&ok);
        if (!ok)
            return *count;
    }
    return QString::number(std::max<qint64>(0, n + delta));
}

} // namespace kavri
