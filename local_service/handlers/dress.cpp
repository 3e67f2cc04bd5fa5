// Dress-up: the cart, wearing, collections, cards and job titles.
#include "seeded.h"

namespace local {
namespace {

const bool dressSteps = seeded::registerSteps({
    {"SKINADDCART", "sid,quantity"},
    {"SKINMODCART", "sid,quantity"},
    {"SKINDELCART", "ids"},
    {"USEDSKIN", "pid"},
    {"SAVEKITS", ""},
    {"SAVETOPKITS", "ids"},
    {"SHARECARDS", "memberId,cardIds"},
    {"SAVEJOBTITLE", "jid"},
    {"RECEIVEJOBTITLE", "jid"},
});

} // namespace
} // namespace local
