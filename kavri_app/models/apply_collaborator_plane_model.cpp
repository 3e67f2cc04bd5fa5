/*
 * Derives the apply state from the raw State on each call, so the two cannot drift apart.
 */
#include "kavri_app/models/apply_collaborator_plane_model.h"

namespace kavri {

TalkApplyState TalkApply::state() const {
    return talkApplyState(State);
}

} // namespace kavri
