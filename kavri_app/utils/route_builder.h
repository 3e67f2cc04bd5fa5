#pragma once
// Route texts for the navigator. Every value is percent-encoded, so a value can never add a
// parameter or change the path; ids that arrive from outside the program are checked first.
#include <QList>
#include <QString>
#include <utility>

namespace kavri {

using RouteQuery = QList<std::pair<QString, QString>>;

// "/path?k=v&k2=v2", keys and values percent-encoded, in the given order.
QString routeText(const QString& path, const RouteQuery& query = {});

// An id taken from a link, a launch argument or a pending reference: [0-9A-Za-z_-]+.
bool isOutsideId(const QString& id);

// A parameter of a route text from outside (an advertisement's link): an id-like key ("id",
// "pid", "ocId", ...) holds an outside id, and no value climbs a folder ("../"), holds a control
// character or still holds a percent escape after decoding ("%00" sent as "%2500").
bool isOutsideParameter(const QString& key, const QString& value);

// The time tag of a detail route: now in milliseconds, as decimal text.
QString currentTimeTag();

} // namespace kavri
