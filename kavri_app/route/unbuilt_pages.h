#pragma once
// The page and binding names the route table uses that nothing registers yet. Their routes
// open the placeholder page; a test holds the table, this list and the registry in step.
#include <QStringList>

namespace kavri {

const QStringList& notBuiltYet();

} // namespace kavri
