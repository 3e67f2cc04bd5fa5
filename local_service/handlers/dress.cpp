// Dress-up: collections, cards and job titles (the shop and wearing are dress_shop.cpp's).
#include "seeded.h"

namespace local {
namespace {

const bool dressSteps = seeded::registerSteps({
    {"SAVEKITS", ""},
    {"SAVETOPKITS", "ids"},
    {"SHARECARDS", "memberId,cardIds"},
    {"SAVEJOBTITLE", "jid"},
    {"RECEIVEJOBTITLE", "jid"},
});

} // namespace
} // namespace local
