#pragma once
// The days of a commission plan's deadline, which the publishing wizard offers and the order
// pages extend within the same bounds.
#include <QDate>
#include <QString>
#include <optional>

namespace kavri {

// A day from year, month and day with overflow carried: month 13 is January of the next year,
// day 0 the last day of the month before, 31 February early March.
QDate planCarriedDay(int year, int month, int day);
// The deadline's quick choices, from the day the wizard opened.
enum class PlanQuickDay { week, fortnight, monthEnd, nextMonthEnd };
QDate planQuickDay(const QDate& opened, PlanQuickDay which);
// The calendar's last day: the opening day six months on, carried.
QDate planLastDeadline(const QDate& opened);
// A loaded "PreEndTime": "yyyy-MM-dd HH:mm:ss" or a day alone; nothing when unreadable.
std::optional<QDate> planPreEndTimeOf(const QString& text);

} // namespace kavri
