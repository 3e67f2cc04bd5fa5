/*
 * Holds one argument map for the whole process, handed out by reference.
 */
#include "kavri_app/pages/home/topic/detail/topic_handover.h"

namespace kavri {

QVariantMap& editInformationArguments() {
    static QVariantMap slot;
    return slot;
}

} // namespace kavri
