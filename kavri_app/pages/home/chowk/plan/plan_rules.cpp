#include "kavri_app/pages/home/chowk/plan/plan_rules.h"

#include "kavri_app/utils/money.h"

namespace kavri {

Money planIncome(const QString& amount) {
    const Money fee = money::shown(amount).value_or(Money());
    return fee.times(u"0.95").value_or(Money());
}

QString planDayText(const QDate& day) {
    return QString(QString::number(day.year()) + QLatin1Char('-') + QString::number(day.month()) +
                   QLatin1Char('-') + QString::number(day.day()));
}

QDate planLastStartDay(const QDate& today) {
    int year = today.year();
    int month = today.month() + 6;
    if (month > 12) {
        month -= 12;
        ++year;
    }
    // A day past the month's end runs on into the next month (31 February is 3 March).
    return QDate(year, month, 1).addDays(today.day() - 1);
}

} // namespace kavri
