#pragma once
#include <QString>

namespace kavri {

// Repairs an image address whose image-host prefix came doubled ("http://hhttp://h/a.png"
// to "http://h/a.png"): one doubling, at the start only; anything else is returned as is.
QString setUrl(const QString& url);

} // namespace kavri
