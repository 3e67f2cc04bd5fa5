#include "kavri_app/models/order_info_entity.h"

namespace kavri {

PostponeState Postponed::state() const {
    return postponeState(State);
}

} // namespace kavri
