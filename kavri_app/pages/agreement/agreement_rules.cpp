/*
 * Joins the website base, stripped of trailing slashes, with a path and a day's number.
 */
#include "kavri_app/pages/agreement/agreement_rules.h"

#include "kavri_app/config/app_settings.h"

namespace kavri {

QString agreementUrl(const QString& path, const QDate& day) {
    QString base = AppSettings::webBaseAddress();
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // 5 March 2024 is appended as 202435.
    return base + path + QString::number(day.year()) + QString::number(day.month()) +
           QString::number(day.day());
}

} // namespace kavri
