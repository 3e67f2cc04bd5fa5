#pragma once
// Where the agreements live: the service's own web pages, which the agreement pages and the
// about page both open.
#include <QDate>
#include <QString>

namespace kavri {

// The address of an agreement page: the website base, the path and a date stamp of year,
// month and day without leading zeros or separators.
QString agreementUrl(const QString& path, const QDate& day);

} // namespace kavri
