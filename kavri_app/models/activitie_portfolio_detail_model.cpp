#include "kavri_app/models/activitie_portfolio_detail_model.h"

#include "kavri_app/models/record_hooks.h"

namespace kavri {

void ActivitiePortfolioDetailModel::readMbr(ActivitiePortfolioDetailModel& record, const JsonValue& value) {
    if (records::absentOrNull(value)) {
        // A work without its author still shows: an author of "null" texts.
        thread_local simdjson::dom::parser parser;
        record.mbr = Mbr::fromJson(parser.parse(std::string_view("{}")).value());
        return;
    }
    record.mbr = Mbr::fromJson(*value);
}

void ActivitiePortfolioDetailModel::readTags(ActivitiePortfolioDetailModel& record, const JsonValue& value) {
    record.tags = records::listOrEmpty<ActivitieTag>(value, "ActivitiePortfolioDetailModel", "tags");
}

} // namespace kavri
