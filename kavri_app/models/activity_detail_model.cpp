#include "kavri_app/models/activity_detail_model.h"

#include "kavri_app/models/record_hooks.h"

namespace kavri {

std::optional<TopicInfo> ActivityDetailModel::topicInfo() const {
    if (!topicInfos || topicInfos->isEmpty())
        return std::nullopt;
    return topicInfos->first();
}

// Both compare with the server's time carried in the period, never the device clock.
bool PeriodInfo::isCurrent() const {
    const qint64 now = records::integerOrZero(currentTimestamp);
    return records::integerOrZero(startTimestamp) < now && now < records::integerOrZero(endTimestamp);
}

bool PeriodInfo::isEnd() const {
    return records::integerOrZero(endTimestamp) < records::integerOrZero(currentTimestamp);
}

} // namespace kavri
