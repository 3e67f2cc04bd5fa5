#pragma once
// The member's wardrobe beside the shop: emoji packs and their order, job titles, stickers and the
// sticker avatar, prop cards with their used, received and given records, and the friends a card
// is given to. Everything lives under "wardrobe" in the service state, made from the seed file
// "wardrobe" on first use; a reset brings the seed back.
#include "seeded.h"

namespace local::wardrobe {

inline constexpr const char* kState = "wardrobe";

// The wardrobe as the service keeps it (the seed's copy until something changed).
QVariantMap& stateOf(LocalService& service);

// USEDCARDS naming a card ("cardId"): the card leaves the member's cards for the used records, a
// VIP voucher makes the member a member for a month. Answers the used card's kind ("vip",
// "design", "oc"), or nothing when the member holds no such card.
std::optional<QString> useCard(CommandContext& c);

// The job title the member wears ("" for none), and how many the member owns.
QString wornJobTitle(LocalService& service);
int ownedJobTitleCount(LocalService& service);

} // namespace local::wardrobe
