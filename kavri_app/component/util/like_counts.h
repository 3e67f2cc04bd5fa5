#pragma once
// How a post's like count moves, in the feed and in the search results' post list alike.
#include "kavri_app/models/count.h"

#include <QString>
#include <optional>

namespace kavri {

// Like counts are decimal texts: `delta` applied to the count (`absentAs` when there is
// none), never below 0; a text that is not a number is left as it is.
QString adjustCount(const std::optional<QString>& count, int delta, int absentAs);
// The same for a count read as one; one that could not be read counts as `absentAs`.
inline Count adjustCount(const Count& count, int delta, int absentAs) {
    return counts::stepped(count, delta, absentAs);
}

} // namespace kavri
