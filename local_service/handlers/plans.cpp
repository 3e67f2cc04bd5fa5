// Commission plans: every step of a plan, its applications and its order.
#include "seeded.h"

namespace local {
namespace {

const bool planSteps = seeded::registerSteps({
    {"SAVEPLAN", "Title"},
    {"APPLYPLAN", "pid,Amount"},
    {"DOCANCELENLIST", "id"},
    {"REJECTINVITE", "id"},
    {"DOCANCELINVITE", "id"},
    {"DOSTOPPLAN", "id"},
    {"DOSTARTPLAN", "id"},
    {"DOCANCELPLAN", "id"},
    {"UPLOADNODEIMAGES", "pid"},
    {"CONFIRMNODEIMAGES", "pid"},
    {"APPLYAMOUNTORDER", "id,Amount"},
    {"MEMBERAMOUNTORDER", "id,Amount"},
    {"REJECTAMOUNTORDER", "id"},
    {"CANCELAMOUNTORDER", "id"},
    {"APPLYDAYSORDER", "id,EndTime"},
    {"AGREEDAYSORDER", "id"},
    {"REJECTDAYSORDER", "id"},
    {"CANCELDAYSORDER", "id"},
    {"APPLYENDORDER", "id"},
    {"AGREEENDORDER", "id"},
    {"REJECTENDORDER", "id"},
    {"CANCELENDORDER", "id"},
    {"REVIEWPLAN", "id,star"},
});

} // namespace
} // namespace local
