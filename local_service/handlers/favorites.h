#pragma once
// The member's folders by category ("products", "dynamic-wish", "portfolio-wish", "goods-wish"),
// kept in the service state, for the handlers that also change what a folder holds.
#include "../service.h"

#include <QVariantList>

namespace local::favorites {

// Category -> its folders, in order.
QVariantMap groups(CommandContext& c);
void storeGroups(CommandContext& c, const QVariantMap& all);

// "DELETEGROUPS" of a folder of one of the categories above ("gid", "type").
CommandReply deleteGroup(CommandContext& c);

// The category that holds the folder, or "" when none does.
QString categoryOfGroup(CommandContext& c, const QString& gid);

} // namespace local::favorites
