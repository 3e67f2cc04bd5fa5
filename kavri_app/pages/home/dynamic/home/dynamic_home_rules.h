#pragma once
// What other features ask of the feed.
#include <optional>

namespace kavri {

// The reading preferences changed (single column, the red tag): every feed open now follows at
// once, also one in a column of the shell, whose own scope a settings page cannot look into.
void followReadingPreferences(std::optional<bool> single, std::optional<bool> tagRed);

} // namespace kavri
