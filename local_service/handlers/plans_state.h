#pragma once
// What other handler files (plan_publishing.cpp, plan_orders.cpp) may do with the commission-plan
// board of plans.cpp: read and change its plans and enlistments (an order's end changes them too),
// name the member of a request, and address a targeted plan to its creator.
#include "seeded.h"

#include <QVariantList>

namespace local::plans {

// The board's plans and enlistments, oldest first; valid until the next reset.
QVariantList& boardPlans(LocalService& service);
QVariantList& boardEnlists(LocalService& service);
// The member of the request (the demo account, the second creator or another signed-in member),
// "" for an unknown session.
QString viewerOf(CommandContext& c);
// A member's shown name and face.
QString personName(const QString& id);
QString personFace(const QString& id);
// Opens the invitation of `member` to the targeted plan, or moves an open one to another member.
void invite(LocalService& service, const QVariantMap& plan, const QString& member);

} // namespace local::plans
