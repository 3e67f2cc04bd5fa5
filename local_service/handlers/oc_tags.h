#pragma once
// An OC's tag is the topic of its character: following it through the topic commands also moves
// the follow flag and the follower count the OC's record shows.
#include "seeded.h"

namespace local::oc {

bool isOcTag(CommandContext& c, const QString& tag);
void followOcTag(CommandContext& c, const QString& tag, bool on);
// The characters whose tag the member follows now, the member's own first.
QStringList followedOcIds(CommandContext& c);

} // namespace local::oc
