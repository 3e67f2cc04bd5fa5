#include "kavri_app/models/activity_portfolio_detail_model.h"

#include "kavri_app/models/record_hooks.h"

namespace kavri {

void ActivityPortfolioDetailModel::readMbr(ActivityPortfolioDetailModel& record, const JsonValue& value) {
    if (records::absentOrNull(value)) {
        // A work without its author still shows: an author of "null" texts.
        JsonDocument empty;
        empty.parse("{}");
        record.mbr = Mbr::fromJson(empty.root());
        return;
    }
    record.mbr = Mbr::fromJson(*value);
}

void ActivityPortfolioDetailModel::readTags(ActivityPortfolioDetailModel& record, const JsonValue& value) {
    record.tags = records::listOrEmpty<ActivityTag>(value, "ActivityPortfolioDetailModel", "tags");
}

} // namespace kavri
