#pragma once
// The saved search keywords, one list for the installation, shared by the search entry and the
// results pages: oldest first, at most 30, no two alike (exact text, case and blanks count).
#include <QString>
#include <QStringList>
#include <optional>

namespace kavri::search {

inline constexpr int kHistoryLimit = 30;
inline constexpr int kChipTextLimit = 15; // UTF-16 units shown whole on a history chip

// Records `keyword` in `history`: nothing while the list was never read or when it holds the
// keyword already; otherwise appended, the oldest dropped beyond the limit. True when the list
// changed and must be written.
bool recordKeyword(std::optional<QStringList>& history, const QString& keyword);

// Records the keyword and writes the list when it changed, without waiting for the write.
void recordAndStore(std::optional<QStringList>& history, const QString& keyword);

// A history chip's text: a keyword longer than the limit shows its first 14 units and "...".
QString chipText(const QString& keyword);

// The results route for a keyword, the keyword percent-encoded.
QString resultsRoute(const QString& keyword);

} // namespace kavri::search
