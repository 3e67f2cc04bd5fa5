#pragma once
// The comics the service keeps: each comic's record and its chapters, made from the seeds on
// first use and changed by favourites, likes, comments and deletions until a reset.
#include "../service.h"

namespace local::comics {

// The kept chapter with that id, empty when there is none (or it was deleted).
QVariantMap chapter(CommandContext& c, const QString& chapterId);
// A comment on a kept chapter: its "ReviewNum" goes up by one; the new count as text.
QString countComment(CommandContext& c, const QString& chapterId);

} // namespace local::comics
