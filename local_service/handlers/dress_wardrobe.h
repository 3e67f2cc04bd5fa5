#pragma once
// The member's wardrobe beside the shop: emoji packs and their order, job titles, stickers and the
// sticker avatar, owned items and what is worn, collections and their order, prop cards with their
// used, received and given records, and the friends a card is given to. Each member's lists live
// in the shop's state (dress_state.h), made from the seed file "wardrobe" on first use.
#include "seeded.h"

namespace local::wardrobe {

// USEDCARDS naming a card ("cardId"): the card leaves the member's cards for the used records, a
// VIP voucher makes the member a member for a month. Answers the used card's kind ("vip",
// "design", "oc"), or nothing when the member holds no such card.
std::optional<QString> useCard(CommandContext& c);

// The job title the member wears ("" for none), and how many the member owns.
QString wornJobTitle(CommandContext& c);
int ownedJobTitleCount(CommandContext& c);

} // namespace local::wardrobe
