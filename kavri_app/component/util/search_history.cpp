/*
 * Edits the caller's keyword list in place, starts a write only after a change, and forms the
 * texts for chips and the results route.
 */
#include "kavri_app/component/util/search_history.h"

#include "kavri_app/config/zorv_config.h"
#include "kavri_app/framework/core/errors.h"
#include "kavri_app/utils/route_builder.h"

namespace kavri::search {

bool recordKeyword(std::optional<QStringList>& history, const QString& keyword) {
    if (!history || history->contains(keyword))
        return false;
    history->append(keyword);
    while (history->size() > kHistoryLimit)
        history->removeFirst();
    return true;
}

void recordAndStore(std::optional<QStringList>& history, const QString& keyword) {
    // True also means the optional holds a list, so it can be dereferenced.
    if (recordKeyword(history, keyword))
        spawn(ZorvConfig::saveLocalKeywords(*history));
}

QString chipText(const QString& keyword) {
    if (keyword.size() <= kChipTextLimit)
        return keyword;
    // A 16-unit keyword keeps 14 units, or 13 when the 14th is the first half of a surrogate pair.
    QString shown = keyword.left(kChipTextLimit - 1);
    // Never half a character: an emoji cut in two would show as a broken glyph.
    if (shown.back().isHighSurrogate())
        shown.chop(1);
    return shown + QStringLiteral("...");
}

QString resultsRoute(const QString& keyword) {
    return routeText(QStringLiteral("/search/common"), {{QStringLiteral("keyword"), keyword}});
}

} // namespace kavri::search
