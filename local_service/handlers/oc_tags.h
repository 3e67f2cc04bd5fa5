#pragma once
// An OC's tag is the topic of its character: following it through the topic commands also moves
// the follow flag and the follower count the OC's record shows.
#include "seeded.h"

namespace local::oc {

bool isOcTag(CommandContext& c, const QString& tag);
void followOcTag(CommandContext& c, const QString& tag, bool on);
// The characters whose tag the member follows now, the member's own first.
QStringList followedOcIds(CommandContext& c);
// A character as the service knows it (the member's own from the state, another member's from the
// seed), with the counts its own pages show, empty when there is none; and whether it is the
// signed-in member's.
QVariantMap characterOf(CommandContext& c, const QString& id);
bool ownsCharacter(CommandContext& c, const QString& id);
// The characters members made here that the search finds (hidden ones left out), each as a search
// row: the keys of the seeded search rows.
QVariantList madeCharacters(CommandContext& c, const QVariantMap& searchRow);
// An OC's design categories with what is left of each ("count"); a new design spends one of its
// category, and fails when none is left or the OC has no such category.
QVariantMap designCatesOf(CommandContext& c, const QString& ocId);
bool spendDesignCate(CommandContext& c, const QString& ocId, const QString& cate);

} // namespace local::oc
