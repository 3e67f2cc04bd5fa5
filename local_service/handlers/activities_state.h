#pragma once
// The activities every activity list shows: the official contests and topic activities of the
// activity pages, and the contests the search seeds. The search's counts read the same list.
#include "../service.h"

namespace local::activities {

// The activities that pass the list's filters ("state", "keyword", "tid", "cate"), in the order
// of its "sort" and "sortBy".
QVariantList listed(CommandContext& c, const QVariantMap& filters);

// A topic manager's activity, new (no "id" yet: it gets the next one) or edited, and a removed
// one; every list and detail reads them from then on.
void saveTopicActivity(CommandContext& c, QVariantMap activity);
void removeActivity(CommandContext& c, const QString& id);

} // namespace local::activities
