#pragma once
// Small readings of record texts that several records' getters share.
#include <QDateTime>
#include <QString>
#include <optional>

namespace kavri::records {

// The text as a whole decimal number: `unset` stands in for no value, and a text that is no
// whole number gives `fallback`.
qint64 wholeNumber(const std::optional<QString>& t, const QString& unset, qint64 fallback);

// The local date-time of Unix seconds.
QDateTime localFromUnixSeconds(qint64 seconds);

// A stored image path as a full address on the image host; an address already on the host
// stays as it is.
QString imageUrl(const QString& path);

} // namespace kavri::records
