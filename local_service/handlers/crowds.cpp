// Crowdfunding: the initiator's and the backers' steps.
#include "seeded.h"

namespace local {
namespace {

const bool crowdSteps = seeded::registerSteps({
    {"DOFOLLOWCROWDS", "cid"},
    {"SAVECROWDS", "title,amount"},
    {"SAVECROWDGOODS", "cid"},
    {"SELLERREMOVECROWDS", "cid"},
    {"BUYERACCEPTCROWDSORDER", "oid"},
    {"BUYERCANCELCROWDSORDER", "oid"},
    {"BUYERREMOVECROWDSORDER", "oid"},
    {"BUYERREVIEWCROWDSORDER", "oid,star"},
    {"SHIPCROWDSORDERS", "oid,code"},
    {"SHIPONLINECROWDSORDER", "oids"},
});

} // namespace
} // namespace local
