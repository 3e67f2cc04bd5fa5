#pragma once
// The stories of original characters, kept as state: what the comment handlers need of them.
#include "../service.h"

namespace local::ocstories {

// The story `id`, or an empty map when the service holds none with that id.
QVariantMap story(CommandContext& c, const QString& id);
// A comment on the story was added (`by` 1) or removed (-1 per comment): its "ContactNum" follows.
void countComment(CommandContext& c, const QString& id, int by);

} // namespace local::ocstories
