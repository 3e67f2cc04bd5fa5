#pragma once
// The artworks section of the home page, answered from the artworks the service keeps.
#include "../service.h"

namespace local {

// "PORTFOLIOS" with a "queryType" and no topics: "follow" (creators the viewer follows),
// "new" (newest first) or "hot" (most liked first, the day's top works ahead of page 1).
CommandReply homeIllustrations(CommandContext& c);

// "LIKECHAPTER" on a chapter of the recently updated list (the comics keep their own).
CommandReply likeRecentChapter(CommandContext& c, const QString& id);

// A comment on a kept comic chapter: its "ReviewNum" goes up by one and is returned as text;
// empty for a chapter the service does not hold.
QString countChapterComment(CommandContext& c, const QString& chapterId);

} // namespace local
