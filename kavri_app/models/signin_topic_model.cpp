#include "kavri_app/models/signin_topic_model.h"

#include "kavri_app/models/record_hooks.h"

namespace kavri {

// By the server's clock carried in the record, never the device's.
bool WeekDates::isEnd() const {
    return records::integerOrZero(dayEndTimestamp) < records::integerOrZero(currentTimestamp);
}

} // namespace kavri
