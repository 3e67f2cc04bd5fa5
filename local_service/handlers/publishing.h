#pragma once
// What the publishing pages change in the service: the demo member's comic series and their
// chapters, works saved for review, activity entries and sponsorship plans.
#include "../service.h"

namespace local::publishing {

// The activity entries the demo member submitted ("ADDGAMESPRODUCTS"), newest first.
inline constexpr const char* kActivityEntries = "publish.activityEntries";

// "SAVEGROUPS" for a comic series ("GroupId" "manga"): a new series (no "gid") heads the
// member's list; an edit changes it. Answers {"gid"}.
CommandReply saveAnthology(CommandContext& c);

} // namespace local::publishing
