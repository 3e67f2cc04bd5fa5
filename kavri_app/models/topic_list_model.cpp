/*
 * Gives the first vpic entry's text as the banner; when that one is empty, later entries are not
 * tried.
 */
#include "kavri_app/models/topic_list_model.h"

namespace kavri {

std::optional<QString> TopicListModel::banner() const {
    if (!this->vpic || this->vpic->isEmpty())
        return std::nullopt;
    const Text& first = this->vpic->first().vpic;
    if (!first || first->isEmpty() || *first == QLatin1String("null"))
        return std::nullopt;
    return first;
}

} // namespace kavri
