#pragma once
// The commission plans' texts and days that the offer page, the publishing wizard and the order
// pages read alike.
#include "kavri_app/utils/money.h"

#include <QDate>
#include <QString>

namespace kavri {

// The income of a fee after the 5 % service fee, with two decimals ("99" gives "94.05"); a
// text that is no amount counts as 0.
Money planIncome(const QString& amount);
// "2025-3-7": year, month and day without leading zeros.
QString planDayText(const QDate& day);
// The last day the calendar offers: the same day six months later, rolled over as a calendar does.
QDate planLastStartDay(const QDate& today);

} // namespace kavri
