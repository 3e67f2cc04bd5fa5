/*
 * Deadline days are computed by carrying: planCarriedDay starts at 1 January and adds months, then
 * days, so the quick choices and the last selectable day need no month lengths of their own, while
 * planPreEndTimeOf reads a stored text back into a day.
 */
#include "kavri_app/pages/home/publish/plan/publish_plan_rules.h"

#include <QDateTime>

namespace kavri {

QDate planCarriedDay(int year, int month, int day) {
    // Months past December and days past (or before) the month's own run on, as a calendar does.
    return QDate(year, 1, 1).addMonths(month - 1).addDays(day - 1);
}

QDate planQuickDay(const QDate& opened, PlanQuickDay which) {
    const int y = opened.year();
    const int m = opened.month();
    switch (which) {
    case PlanQuickDay::week:
        return planCarriedDay(y, m, opened.day() + 7);
    case PlanQuickDay::fortnight:
        return planCarriedDay(y, m, opened.day() + 14);
    case PlanQuickDay::monthEnd:
        // In December 2025 this asks for month 13, day 0: 1 January 2026 less one day, 31
        // December.
        return planCarriedDay(y, m + 1, 0);
    case PlanQuickDay::nextMonthEnd:
        return planCarriedDay(y, m + 2, 0);
    }
    return opened;
}

QDate planLastDeadline(const QDate& opened) {
    return planCarriedDay(opened.year(), opened.month() + 6, opened.day());
}

std::optional<QDate> planPreEndTimeOf(const QString& text) {
    const QString t = text.trimmed();
    // A format has to match the whole text, so a day alone fails the first two and is read by the
    // third.
    for (const QString& format : {QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm"),
                                  QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy-M-d")}) {
        const QDateTime at = QDateTime::fromString(t, format);
        if (at.isValid())
            return at.date();
    }
    return std::nullopt;
}

} // namespace kavri
