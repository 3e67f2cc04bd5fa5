#include "kavri_app/models/history_dynamic_model.h"

#include "kavri_app/platform/clock.h"

namespace kavri {

std::optional<DynamicListModel> HistoryDynamicModel::dynamicItem() const {
    if (!Dynamics || Dynamics->isEmpty())
        return std::nullopt;
    return Dynamics->first();
}

QString HistoryDynamicModel::dauDayString() const {
    if (!DauDay)
        return QString();
    const QDate day = QDate::fromString(*DauDay, QStringLiteral("yyyy-MM-dd"));
    const QDate today = clock().now().toLocalTime().date();
    if (day.isValid() && day == today)
        return QStringLiteral("今日");
    if (day.isValid() && day == today.addDays(-1))
        return QStringLiteral("昨日");
    // A day that does not read as yyyy-MM-dd is shown as the server sent it.
    return *DauDay;
}

} // namespace kavri
