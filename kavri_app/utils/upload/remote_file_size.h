#pragma once
// The byte size of a stored file, asked of the image host with a HEAD request, so nothing of
// the file itself is fetched. Forms that list delivery files they did not upload themselves
// show the sizes this gives.
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace kavri {

// `stored` is a path on the image host or an address there. Nothing when the address is not on
// the image host (it is never asked), the answer is not 200 or carries no "Content-Length", or
// the request fails; 0 for a length that is not a number.
QCoro::Task<std::optional<qint64>> imageHostFileSize(QString stored);

} // namespace kavri
