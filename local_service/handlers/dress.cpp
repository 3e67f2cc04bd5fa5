// Dress-up: the cart, wearing and collections (the wardrobe's commands are dress_wardrobe.cpp's).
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
});

} // namespace
} // namespace local
